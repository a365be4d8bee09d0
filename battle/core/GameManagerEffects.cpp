/*
 * Passes effect changes and the request for a random seed type on to the GameProxy singleton, each
 * behind a hook point. The manager's own fields are neither read nor changed here, and pointers go
 * on as given.
 */
#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/units/effects/BuffAction.h"
#include "platform/hook/Hook.h"

namespace vor {

void GameManager::AddEffect(BaseEffect* effect, std::int32_t number, BuffAction action, std::int32_t param) {
    VOR_HOOK(&GameManager::AddEffect, this, effect, number, action, param);
    GameProxy::Instance().NoticeAddEffect(effect, number, action, param);
}

void GameManager::RemoveEffect(BaseEffect* effect) {
    VOR_HOOK(&GameManager::RemoveEffect, this, effect);
    GameProxy::Instance().NoticeRemoveEffect(effect);
}

SeedType GameManager::RandomSeedType(std::int64_t playerId) {
    VOR_HOOK(&GameManager::RandomSeedType, this, playerId);
    return GameProxy::Instance().LogicRequestRandomSeedType(playerId);
}

} // namespace vor
