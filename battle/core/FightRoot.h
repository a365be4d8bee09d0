#pragma once
// The persistent battle root's services as the scene root reaches them: the visual-aid
// managers (filled by the view; neutral until then) and overlap correction. The battle
// objects and resources join with the battle root.

namespace vor {

class AssistRendererManager;
class PathRendererManager;

class OverlapCorrectionManager {
public:
    void Toggle(bool on) { m_on = on; }
    void Reset() { m_resets += 1; }
    bool IsOn() const { return m_on; }
    int ResetCount() const { return m_resets; }

private:
    bool m_on = false;
    int m_resets = 0;
};

class FightRoot {
public:
    static AssistRendererManager& AssistRenderer();
    static PathRendererManager& PathRenderer();
    static OverlapCorrectionManager& OverlapCorrection();
    // The view installs its managers; nullptr restores the neutral ones.
    static void SetAssistRenderer(AssistRendererManager* manager);
    static void SetPathRenderer(PathRendererManager* manager);
    // The battle root's own pre-loading: loaded over to load, 1 when nothing is to load.
    static float LoadRate();
    // Destroys the battle's root scene object ("FightRoot"), when there is one.
    static void Clear();
};

} // namespace vor
