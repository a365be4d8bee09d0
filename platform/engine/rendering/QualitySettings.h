#pragma once
// QualitySettings: the engine's quality level and the global maximum shader level of detail.
// Headless, both are recorded only. Engine::Reset goes back to level 0 and no limit.

namespace vor::engine {

class QualitySettings {
public:
    static int GetQualityLevel();
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    // Whether the last change asked for the expensive changes.
    static bool lastChangeExpensive();
    // Shader.globalMaximumLOD.
    static int globalMaximumLOD();
    static void SetGlobalMaximumLOD(int value);
};

} // namespace vor::engine
