// The least forms of the controllers a ship creates; their owners complete them.

#include <algorithm>

#include "battle/core/SpaceshipData.h"
#include "battle/effects/CharacterController.h"
#include "battle/effects/TalentController.h"
#include "battle/ships/AIController.h"
#include "battle/ships/Core.h"
#include "battle/ships/DefenseController.h"
#include "battle/ships/DroneController.h"
#include "battle/ships/RadarController.h"
#include "platform/hook/Hook.h"

namespace vor {

void RadarController::Initialize(Core* core, float radius) {
    VOR_HOOK(&RadarController::Initialize, this, core, radius);
    m_core = core;
    m_radius = radius;
}

void RadarController::Launch() {
    VOR_HOOK(&RadarController::Launch, this);
    m_running = true;
}

void RadarController::ShutDown() {
    VOR_HOOK(&RadarController::ShutDown, this);
    m_running = false;
}

void RadarController::Scan() {
    VOR_HOOK(&RadarController::Scan, this);
}

void AIController::Initialize(Core* core, bool isRead) {
    VOR_HOOK(&AIController::Initialize, this, core, isRead);
    m_core = core;
    const SpaceshipData* data = core != nullptr ? core->Data() : nullptr;
    const std::int32_t mode = data != nullptr ? data->defaultAiMode : 1;
    ChangeAI(mode == 3 ? AiType::OffLine : (mode == 2 ? AiType::Caution : AiType::Moving));
}

void AIController::ChangeAI(AiType type) {
    VOR_HOOK(&AIController::ChangeAI, this, type);
    m_aiType = type;
}

void AIController::Check() {
    VOR_HOOK(&AIController::Check, this);
}

void AIController::ChangeAIByIsHosting(bool isHosting) {
    VOR_HOOK(&AIController::ChangeAIByIsHosting, this, isHosting);
    const SpaceshipData* data = m_core != nullptr ? m_core->Data() : nullptr;
    const bool moving = data != nullptr && data->defaultAiMode == 1;
    ChangeAI(isHosting ? AiType::OffLine : (moving ? AiType::Moving : AiType::Caution));
}

void AIController::ChangeSelfDiscipline(bool on) {
    VOR_HOOK(&AIController::ChangeSelfDiscipline, this, on);
    m_selfDiscipline = on;
}

void AIController::Dispose() {
    VOR_HOOK(&AIController::Dispose, this);
}

void DefenseController::Initialize(Core* core) {
    VOR_HOOK(&DefenseController::Initialize, this, core);
    m_core = core;
    m_shield = core != nullptr && core->Data() != nullptr ? core->Data()->shield : nullptr;
}

void DefenseController::Produce() {
    VOR_HOOK(&DefenseController::Produce, this);
}

void DefenseController::Dispose() {
    VOR_HOOK(&DefenseController::Dispose, this);
    isProtecting = false;
}

void DefenseController::LaunchImmediately() {
    VOR_HOOK(&DefenseController::LaunchImmediately, this);
    isProtecting = true;
}

void DefenseController::Launch() {
    VOR_HOOK(&DefenseController::Launch, this);
    if (isReady && hp >= maxHp && !isBlocked) {
        isProtecting = true;
    }
}

void DefenseController::ShutDown() {
    VOR_HOOK(&DefenseController::ShutDown, this);
    isProtecting = false;
}

void DefenseController::Refresh(std::int32_t value) {
    VOR_HOOK(&DefenseController::Refresh, this, value);
    hp = value;
}

void DefenseController::ApplyDamage(std::int32_t damage) {
    VOR_HOOK(&DefenseController::ApplyDamage, this, damage);
    hp = static_cast<std::int32_t>(std::clamp<std::int64_t>(static_cast<std::int64_t>(hp) - damage, 0, maxHp));
}

engine::Vector3 DefenseController::GetLocationPointWithDefense(engine::Vector3 point) const {
    VOR_HOOK(&DefenseController::GetLocationPointWithDefense, this, point);
    return point;
}

void DroneController::Initialize(Core* core) {
    VOR_HOOK(&DroneController::Initialize, this, core);
    m_core = core;
}

void DroneController::Produce() {
    VOR_HOOK(&DroneController::Produce, this);
}

void DroneController::Release(std::int32_t droneIndex) {
    VOR_HOOK(&DroneController::Release, this, droneIndex);
    // The drones' creation joins with the bay.
}

void CharacterController::Initialize(Core* core, bool isNet) {
    VOR_HOOK(&CharacterController::Initialize, this, core, isNet);
    m_core = core;
    m_isNet = isNet;
}

void CharacterController::Refresh() {
    VOR_HOOK(&CharacterController::Refresh, this);
}

void CharacterController::Valide() {
    VOR_HOOK(&CharacterController::Valide, this);
    m_valid = true;
}

BaseCharacterAction* CharacterController::GetAction(std::int32_t index, std::int32_t trigger,
                                                    std::int32_t characterId) const {
    VOR_HOOK(&CharacterController::GetAction, this, index, trigger, characterId);
    for (const auto& a : m_actions) {
        if (a->index == index && a->trigger == trigger && a->characterId == characterId) {
            return a.get();
        }
    }
    return nullptr;
}

void CharacterController::Sync(std::int32_t index, std::int32_t trigger, std::int32_t characterId, std::int64_t seed,
                               const std::string& param, const std::string& param2) {
    VOR_HOOK(&CharacterController::Sync, this, index, trigger, characterId, seed, param, param2);
    // The trait actions' runs join with the traits.
}

void TalentController::Initialize(Core* core, bool isNet) {
    VOR_HOOK(&TalentController::Initialize, this, core, isNet);
    m_core = core;
    m_isNet = isNet;
}

void TalentController::Refresh() {
    VOR_HOOK(&TalentController::Refresh, this);
}

void TalentController::Valide() {
    VOR_HOOK(&TalentController::Valide, this);
    m_valid = true;
}

void TalentController::Dispose() {
    VOR_HOOK(&TalentController::Dispose, this);
    m_valid = false;
}

void TalentController::Callback(std::int32_t triggerIndex, std::int32_t actionIndex, bool valide,
                                const std::vector<Core*>& targets, const std::vector<std::int32_t>& parts) {
    VOR_HOOK(&TalentController::Callback, this, triggerIndex, actionIndex, valide, targets, parts);
    // The talent's actions join with the talents.
}

} // namespace vor
