// The scene root's share of the talents and traits: requests to the façade and talent links.

#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/effects/TalentEffectManager.h"
#include "platform/hook/Hook.h"

namespace vor {

bool GameManager::TriggerTalent(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core,
                                const std::vector<Core*>& targets, const std::vector<std::int32_t>& parts,
                                bool isServer) {
    VOR_HOOK(&GameManager::TriggerTalent, this, triggerIndex, actionIndex, core, targets, parts, isServer);
    if (IsNetwork() && isServer) {
        return false;
    }
    GameProxy::Instance().NoticeTriggerTalent(triggerIndex, actionIndex, core, targets, parts);
    return true;
}

void GameManager::TriggerCharacter(std::int32_t characterId, std::int32_t index, std::int32_t triggerType, Core* core,
                                   const std::string& param, const std::string& param2) {
    VOR_HOOK(&GameManager::TriggerCharacter, this, characterId, index, triggerType, core, param, param2);
    GameProxy::Instance().NoticeTriggerCharacter(characterId, index, triggerType, core, param, param2);
}

void GameManager::AddTalentEffect(TalentEffectType type, const std::string& effectName, Core* sourceCore,
                                  Core* targetCore) {
    VOR_HOOK(&GameManager::AddTalentEffect, this, type, effectName, sourceCore, targetCore);
    if (TalentEffectManager* links = m_talentEffectManager.get()) {
        links->AddTalentEffect(type, effectName, sourceCore, targetCore);
    }
}

} // namespace vor
