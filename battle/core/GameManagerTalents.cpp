// The scene root's talent links.

#include "battle/core/GameManager.h"
#include "battle/units/effects/TalentEffectManager.h"
#include "platform/hook/Hook.h"

namespace vor {

// The source goes before the target. Without a talent effect manager the request is dropped
// without notice, so callers need not test for one and cannot tell.
void GameManager::AddTalentEffect(TalentEffectType type, const std::string& effectName, Core* sourceCore,
                                  Core* targetCore) {
    VOR_HOOK(&GameManager::AddTalentEffect, this, type, effectName, sourceCore, targetCore);
    if (TalentEffectManager* links = m_talentEffectManager.get()) {
        links->AddTalentEffect(type, effectName, sourceCore, targetCore);
    }
}

} // namespace vor
