// What the scene root's fleet, wave, combat, load-queue and touch operations do so far: the
// least the battle's phases rely on. Their full forms join with those operations.

#include <algorithm>

#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/core/SpaceshipData.h"
#include "battle/ships/Core.h"
#include "platform/hook/Hook.h"

namespace vor {

void GameManager::HintSkill(bool show, Core* core, DeviceData* deviceData) {
    VOR_HOOK(&GameManager::HintSkill, this, show, core, deviceData);
    if (core == nullptr || core->IsDead() || deviceData == nullptr) {
        return;
    }
    const auto& tactics = core->Device()->TacticDeviceCores();
    if (std::none_of(tactics.begin(), tactics.end(), [deviceData](const auto& d) { return d.get() == deviceData; })) {
        return;
    }
    core->IsOperatingSkill = show;
    if (core->GetTacticSkillLockTime(deviceData->Skill()) > 0.0f) {
        core->IsMarking = show;
    }
}

void GameManager::ReleaseSkill(Core* core, DeviceData* deviceData) {
    VOR_HOOK(&GameManager::ReleaseSkill, this, core, deviceData);
    // Handed to the battle façade once it is built.
}

void GameManager::PlaySound(engine::GameObject* go) {
    VOR_HOOK(&GameManager::PlaySound, this, go);
    // Played through the battle's sound limiter once it is built.
}

void GameManager::RefreshPlayerFleet() {
    VOR_HOOK(&GameManager::RefreshPlayerFleet, this);
}

void GameManager::RefreshPlayerSupportFleet() {
    VOR_HOOK(&GameManager::RefreshPlayerSupportFleet, this);
}

void GameManager::RefreshEnemyWaveFleet() {
    VOR_HOOK(&GameManager::RefreshEnemyWaveFleet, this);
}

void GameManager::RefreshNeutralWaveFleet() {
    VOR_HOOK(&GameManager::RefreshNeutralWaveFleet, this);
}

void GameManager::ReleaseShield(Core* core, bool sync) {
    VOR_HOOK(&GameManager::ReleaseShield, this, core, sync);
}

void GameManager::AddSpaceship(Core* core) {
    VOR_HOOK(&GameManager::AddSpaceship, this, core);
    VOR_FAIL_NULL(core);
    m_absoluteAllArmyList.emplace_back(core);
    m_relativeAllArmyList.emplace_back(core);
}

void GameManager::RemoveSpaceship(Core* core) {
    VOR_HOOK(&GameManager::RemoveSpaceship, this, core);
    VOR_FAIL_NULL(core);
    const auto same = [core](const engine::Ref<Core>& entry) { return entry.get() == core; };
    std::erase_if(m_absoluteAllArmyList, same);
    std::erase_if(m_relativeAllArmyList, same);
    m_deathAllArmyList.emplace_back(core);
}

} // namespace vor
