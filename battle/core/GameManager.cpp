#include "battle/core/GameManager.h"

#include <algorithm>

#include "battle/core/FightData.h"
#include "battle/ships/Core.h"
#include "platform/hook/Hook.h"

namespace vor {

void GameManager::Awake() {
    VOR_HOOK(&GameManager::Awake, this);
    s_instance = this;
}

bool GameManager::IsNetwork() const {
    VOR_HOOK(&GameManager::IsNetwork, this);
    return m_data != nullptr && m_data->isNetworking;
}

bool GameManager::IsRenderingDamageByClient() const {
    VOR_HOOK(&GameManager::IsRenderingDamageByClient, this);
    return m_data == nullptr || m_data->isRenderingDamage || !m_data->isNetworking;
}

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

void GameManager::BindingData(FightData* data) {
    VOR_HOOK(&GameManager::BindingData, this, data);
    m_data = data;
}

} // namespace vor
