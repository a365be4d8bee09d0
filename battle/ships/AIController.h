#pragma once
// A ship's AI. Holds what the battle modes use so far: the AI type and the automatic-control
// flag; the behaviour trees join with the AI.

#include <cstdint>

namespace vor {

class Core;

// Other values leave the ship without AI.
enum class AiType : std::int32_t { Moving = 0, Caution = 1, OffLine = 2 };

class AIController {
public:
    explicit AIController(Core* core) : m_core(core) {}

    Core* Owner() const { return m_core; }
    void ChangeAI(AiType type) { m_type = type; }
    void ChangeSelfDiscipline(bool on) { m_selfDiscipline = on; }
    AiType Type() const { return m_type; }
    bool SelfDiscipline() const { return m_selfDiscipline; }

private:
    Core* m_core; // the owning ship, which owns this controller
    AiType m_type = AiType::Moving;
    bool m_selfDiscipline = false;
};

} // namespace vor
