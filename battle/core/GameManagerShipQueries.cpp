#include "battle/core/FightData.h"
#include "battle/core/GameManager.h"
#include "platform/hook/Hook.h"

namespace vor {

const CoreList& GameManager::GetOppositionArmy(const engine::GameObject* go) const {
    VOR_HOOK(&GameManager::GetOppositionArmy, this, go);
    const bool rival = go != nullptr && (go->tag() == "Rivalry" || go->tag() == "RivalryNeutral");
    return rival ? m_ownArmyList : m_enemyArmyList;
}

const CoreList& GameManager::GetUniteArmy(const engine::GameObject* go) const {
    VOR_HOOK(&GameManager::GetUniteArmy, this, go);
    const bool rival = go != nullptr && (go->tag() == "Rivalry" || go->tag() == "RivalryNeutral");
    return rival ? m_enemyArmyList : m_ownArmyList;
}

void GameManager::ChangeAttackTarget(Core* core, ShipCore* target, ShipCore* aiTarget) {
    VOR_HOOK(&GameManager::ChangeAttackTarget, this, core, target, aiTarget);
    // Handed to the battle façade once it is built.
}

bool GameManager::MuzzleFire(Core* core, engine::Transform* muzzle, DeviceData* device, BaseCore* target) {
    VOR_HOOK(&GameManager::MuzzleFire, this, core, muzzle, device, target);
    return false;
}

void GameManager::ReleaseUav(Core* core, std::int32_t index) {
    VOR_HOOK(&GameManager::ReleaseUav, this, core, index);
    // Handed to the battle façade once it is built.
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
