#pragma once
// A ship's behaviour-tree host. The least the ship unit and the battle modes drive so far:
// the AI type, the per-frame check, the hosting switch and self discipline; the trees and
// the preferences join with the AI.

#include <cstdint>

namespace vor {

class Core;

enum class AiType : std::int32_t { Moving = 0, Caution = 1, OffLine = 2 };

class AIController {
public:
    void Initialize(Core* core, bool isRead);
    void ChangeAI(AiType type);
    void Check();
    void ChangeAIByIsHosting(bool isHosting);
    void Dispose();
    // Automatic control of the ship on or off.
    void ChangeSelfDiscipline(bool on);

    AiType Type() const { return m_aiType; }
    bool SelfDiscipline() const { return m_selfDiscipline; }

private:
    Core* m_core = nullptr; // the owning ship, which owns this controller
    AiType m_aiType = AiType::Moving;
    bool m_selfDiscipline = false;
};

} // namespace vor
