#include "battle/core/FightData.h"
#include "battle/core/GameManager.h"
#include "platform/hook/Hook.h"

namespace vor {

const CoreList& GameManager::GetOppositionArmy(const engine::GameObject* go) const {
    VOR_HOOK(&GameManager::GetOppositionArmy, this, go);
    const bool rival = go != nullptr && (go->tag() == "Rivalry" || go->tag() == "RivalryNeutral");
    return rival ? m_ownArmyList : m_enemyArmyList;
}

void GameManager::CheckSpaceshipDead(Core* deadSpaceship) {
    VOR_HOOK(&GameManager::CheckSpaceshipDead, this, deadSpaceship);
    // Reported to the battle façade once the player manager is built.
}

void GameManager::CancelShield(Core* core) {
    VOR_HOOK(&GameManager::CancelShield, this, core);
    // Handed to the battle façade once it is built.
}

} // namespace vor
