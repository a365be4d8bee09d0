#pragma once
// A ship's behaviour-tree host: chooses the tree of the ship's AI type, keeps the player's
// choices for the ship in the preference store, loads the chosen tree a little later (spread
// over frames, in unscaled time) and evaluates the running tree once per frame.

#include <cstdint>
#include <memory>
#include <string>

#include "battle/units/ai/AINode.h"

namespace vor {

namespace AINamespace {
class SpaceshipAi;
}

class Core;

enum class AiType : std::int32_t { Moving = 0, Caution = 1, OffLine = 2 };

class AIController {
public:
    static constexpr const char* AISAVEFORMAT = "{0}_AI_Type";
    static constexpr const char* CSAVEFORMAT = "{0}_AI_Captain";
    // The delayed load is drawn from [0, LoadDelayMax] seconds.
    static constexpr float LoadDelayMax = 0.65f;

    AIController();
    ~AIController();

    void Initialize(Core* core, bool isRead);
    void ChangeAI(AiType type);
    void Check();
    void ChangeAIByIsHosting(bool isHosting);
    AiType GetAiTypeFromRecord() const;
    void Dispose();
    // Automatic control of the ship on or off.
    void ChangeSelfDiscipline(bool on);

    AiType Type() const { return m_aiType; }
    bool SelfDiscipline() const { return m_selfDiscipline; }
    std::int32_t AiId() const { return m_AiId; }
    AINamespace::AINode* RunningNode() const { return m_AiNode; }
    const AINamespace::AIObject& LastResult() const { return m_AiResult; }
    AINamespace::SpaceshipAi* Tree(AiType type) const;
    const std::string& AiKey() const { return m_aiKey; }
    const std::string& CaptainKey() const { return m_zilvKey; }

private:
    std::int32_t m_AiId = 0;
    AINamespace::AINode* m_AiNode = nullptr; // a node of the current tree, which owns it
    AINamespace::AIObject m_AiResult;
    std::shared_ptr<AINamespace::SpaceshipAi> m_shipAI;
    std::shared_ptr<AINamespace::SpaceshipAi> m_shipAI2;
    std::shared_ptr<AINamespace::SpaceshipAi> m_shipAI3;
    std::shared_ptr<AINamespace::SpaceshipAi> m_curShipAI;
    Core* m_core = nullptr; // the owning ship, which owns this controller
    AiType m_aiType = AiType::Moving;
    bool m_selfDiscipline = false;
    std::string m_zilvKey;
    std::string m_aiKey;
    // Pending delayed loads hold this weakly, so a disposed controller is never reached.
    std::shared_ptr<AIController*> m_self;
};

} // namespace vor
