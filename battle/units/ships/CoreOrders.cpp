// The ship's targets, orders, buff look-ups and the questions the battle asks of it.

#include <algorithm>
#include <cmath>

#include "battle/rules/FightData.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/rules/IBattleFacade.h"
#include "battle/rules/ISceneRoot.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/units/effects/BufferProperties.h"
#include "battle/units/effects/CharacterController.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/effects/Talent.h"
#include "battle/units/effects/TalentController.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/DroneController.h"
#include "battle/units/ships/ShipExtensions.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

using engine::Vector3;

// The ordered target goes first; once Valid no longer accepts it, the AI's foe takes its place
// without m_target being changed.
ShipCore* Core::GetAttackTarget() {
    VOR_HOOK(&Core::GetAttackTarget, this);
    if (ShipCore* target = Valid(m_target.get())) {
        return target;
    }
    return GetAiFoeTarget();
}

void Core::SetTarget(ShipCore* tgt) {
    VOR_HOOK(&Core::SetTarget, this, tgt);
    // The path is replaced just for a valid target. A null target leaves the path as it is, and
    // SetPath relies on this when it drops the targets after adding its points.
    if (Valid(tgt) != nullptr && m_engineController != nullptr) {
        m_engineController->Path().ClearTarget();
        m_engineController->Path().AddTarget(tgt);
    }
    ISceneRoot* gm = GM();
    // The comparison needs the old target, so m_target is written after it. Setting the same
    // target again sends nothing, and the message carries both targets because one call reports
    // the pair.
    if (gm != nullptr && gm->IsNetwork() && m_target.get() != tgt) {
        gm->ChangeAttackTarget(this, tgt, m_aiFoeTarget.get());
    }
    m_target = tgt;
}

// Works like SetTarget for the other half of the pair, but leaves the engine's path alone.
void Core::SetAiFoeTarget(ShipCore* target) {
    VOR_HOOK(&Core::SetAiFoeTarget, this, target);
    ISceneRoot* gm = GM();
    if (gm != nullptr && gm->IsNetwork() && m_aiFoeTarget.get() != target) {
        gm->ChangeAttackTarget(this, m_target.get(), target);
    }
    m_aiFoeTarget = target;
}

void Core::SetPath(const std::vector<Vector3>* path) {
    VOR_HOOK(&Core::SetPath, this, path);
    if (!CanControl() || m_engineController == nullptr) {
        return;
    }
    // The old path goes even when the argument is null, so a null path leaves the ship with no
    // points.
    m_engineController->Path().Reset();
    if (path != nullptr) {
        m_engineController->Path().AddPoints(*path);
    }
    TryChangeState(ShipStatus::Custom);
    // Dropping the targets keeps GetAttackTarget from returning one chosen before this order. In a
    // network battle with both targets set, this sends two changes: first the target becomes null
    // with the foe kept, then both are null.
    SetTarget(nullptr);
    SetAiFoeTarget(nullptr);
}

void Core::SetPathPoints(const std::vector<Vector3>& points) {
    VOR_HOOK(&Core::SetPathPoints, this, points);
    if (!CanControl() || m_engineController == nullptr) {
        return;
    }
    // Checked before the clamp below, which would let NaN through and would turn an infinite x or
    // z into a border point. One bad coordinate refuses the whole path, and the current one stays.
    const bool finite = std::all_of(points.begin(), points.end(), [](const Vector3& p) {
        return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
    });
    VOR_FAIL_COND(!finite, "a path point is not finite; the path is refused");
    // One point more than the count is accepted: were the count 4, a list of 6 would keep its
    // first 5 points.
    const auto most = static_cast<std::size_t>(FightRuntimes::PathSystemCount) + 1;
    if (points.size() > most) {
        VOR_ERROR("the path holds " + std::to_string(points.size()) + " points; the first " + std::to_string(most) +
                  " are kept");
    }
    std::vector<Vector3> kept(points.begin(),
                              points.begin() + static_cast<std::ptrdiff_t>(std::min(most, points.size())));
    // Points outside the battlefield are pulled to its border on x and z, while y stays as given.
    // The corners must be ordered, bottom left not above top right, since std::clamp requires it.
    // The work is done on a copy because the caller's list is const.
    for (Vector3& p : kept) {
        p.x = std::clamp(p.x, m_warBottomLeft.x, m_warTopRight.x);
        p.z = std::clamp(p.z, m_warBottomLeft.z, m_warTopRight.z);
    }
    SetPath(&kept);
}

bool Core::IsTitan() const {
    VOR_HOOK(&Core::IsTitan, this);
    return m_spData != nullptr && m_spData->templateId == FightDefines::TitanTemplateId;
}

namespace {
// Both conditions are needed: a GVG battle in which the client does not use a titan follows the
// ordinary control rules.
bool TitanBattle() {
    IBattleFacade& proxy = IBattleFacade::Instance();
    return proxy.getBattleState() == BattleState::GVG && proxy.IsClientUseTitan();
}
} // namespace

// A war cry blocks control first, for a titan as well. After that, a titan battle leaves control
// to the titan alone, while in other battles each ship can be controlled. Missing properties count
// as no war cry.
bool Core::CanControl() const {
    VOR_HOOK(&Core::CanControl, this);
    if (m_properties != nullptr && m_properties->isWarCry) {
        return false;
    }
    return !TitanBattle() || IsTitan();
}

// Picks out the client's ships that CanControl refuses during a titan battle because they are not
// the titan.
bool Core::IsClientTitanRetinue() const {
    VOR_HOOK(&Core::IsClientTitanRetinue, this);
    return TitanBattle() && ShipExtensions::IsClient(this) && !IsTitan();
}

void Core::OmenSkill(std::int32_t subType) {
    VOR_HOOK(&Core::OmenSkill, this, subType);
    // The timer restarts even when there are no properties to hold the type.
    m_omenSkillTimer = 0.0f;
    if (m_properties != nullptr) {
        m_properties->omenkillType = subType;
    }
}

void Core::RestoreTacticSkillCost(DeviceData* device) {
    VOR_HOOK(&Core::RestoreTacticSkillCost, this, device);
    if (device == nullptr) {
        return;
    }
    RestoreEnergy(device);
    device->increase();
    device->resetCoolDown(0.0f);
}

// The action picks one source, and there is no fallback to another: a talent buff that is not
// found gives null even if a device's skill has the same id. Normal and Tactic share the search
// through the devices.
std::shared_ptr<BufferData> Core::GetBuffData(std::int32_t buffId, BuffAction action) const {
    VOR_HOOK(&Core::GetBuffData, this, buffId, action);
    if (action == BuffAction::Talent) {
        const vor::Talent* talent = m_talentController != nullptr ? m_talentController->Talent() : nullptr;
        return talent != nullptr ? talent->GetBufferData(buffId) : nullptr;
    }
    if (action == BuffAction::Character) {
        return m_characterController != nullptr ? m_characterController->GetBufferData(buffId) : nullptr;
    }
    if ((action != BuffAction::Normal && action != BuffAction::Tactic) || m_spData == nullptr) {
        return nullptr;
    }
    for (const auto& device : m_spData->devices()) {
        if (device == nullptr || device->Skill() == nullptr) {
            continue;
        }
        // The first match in device order wins, so an id carried by two skills gives the buff of
        // the earlier device.
        for (const auto& buff : device->Skill()->bufferDatas()) {
            if (buff != nullptr && buff->id == buffId) {
                return buff;
            }
        }
    }
    return nullptr;
}

// The record's base value and the current buff value are added, and a missing part counts as 0:
// 0.2 from the record and 0.1 from buffs give 0.3. No bounds are applied here.
float Core::GetDebuffResist() const {
    VOR_HOOK(&Core::GetDebuffResist, this);
    const BufferProperties* b = bufferProperties();
    return (m_spData != nullptr ? m_spData->debuffResist : 0.0f) + (b != nullptr ? b->debuffResistRange : 0.0f);
}

float Core::GetDebuffEnhance() const {
    VOR_HOOK(&Core::GetDebuffEnhance, this);
    const BufferProperties* b = bufferProperties();
    return (m_spData != nullptr ? m_spData->debuffEnhance : 0.0f) + (b != nullptr ? b->debuffEnhanceRange : 0.0f);
}

std::vector<std::int64_t> Core::GetEqualNumTactics(std::int32_t num) const {
    VOR_HOOK(&Core::GetEqualNumTactics, this, num);
    std::vector<std::int64_t> ids;
    if (m_deviceController == nullptr) {
        return ids;
    }
    for (const auto& device : m_deviceController->TacticDeviceCores()) {
        // The match is exact: asking for 2 leaves out a device with a surplus of 3.
        if (device->surplus() == num) {
            ids.push_back(device->Skill()->uniqueId);
        }
    }
    return ids;
}

// The ship's own devices are searched before those of its drones, so a template present in both
// gives the ship's skill. Null means that neither has it.
SkillData* Core::GetSkillDataByTemplateId(std::int32_t templateId) const {
    VOR_HOOK(&Core::GetSkillDataByTemplateId, this, templateId);
    if (m_spData == nullptr) {
        return nullptr;
    }
    for (const auto& device : m_spData->devices()) {
        if (device != nullptr && device->Skill() != nullptr && device->Skill()->templateId == templateId) {
            return device->Skill();
        }
    }
    for (const auto& uav : m_spData->uavs()) {
        if (uav == nullptr) {
            continue;
        }
        for (const auto& device : uav->devices()) {
            // A drone device without a weapon record is passed over.
            if (device != nullptr && device->Skill() != nullptr && device->Skill()->templateId == templateId) {
                return device->Skill();
            }
        }
    }
    return nullptr;
}

void Core::SetColliderState(bool state) {
    VOR_HOOK(&Core::SetColliderState, this, state);
    // The two colliders are handled independently, so a ship may have either, both or neither.
    if (engine::BoxCollider* box = m_boxCollider.get()) {
        box->enabled = state;
    }
    if (engine::SphereCollider* sphere = m_sphereCollider.get()) {
        sphere->enabled = state;
    }
}

void Core::IncOrDecDroneBuffPropertie(BufferType type, std::int32_t value) {
    // The function is overloaded on the value's type, so its address is ambiguous until the
    // signature is spelled out; the same holds for the three functions below.
    VOR_HOOK_AS(void(Core::*)(BufferType, std::int32_t), &Core::IncOrDecDroneBuffPropertie, this, type, value);
    if (m_droneController != nullptr) {
        m_droneController->IncOrDecBuffPropertie(type, value);
    }
}

void Core::IncOrDecDroneBuffPropertie(BufferType type, float value) {
    VOR_HOOK_AS(void(Core::*)(BufferType, float), &Core::IncOrDecDroneBuffPropertie, this, type, value);
    if (m_droneController != nullptr) {
        m_droneController->IncOrDecBuffPropertie(type, value);
    }
}

void Core::SetDroneBuffPropertie(BufferType type, std::int32_t value) {
    VOR_HOOK_AS(void(Core::*)(BufferType, std::int32_t), &Core::SetDroneBuffPropertie, this, type, value);
    if (m_droneController != nullptr) {
        m_droneController->SetBuffPropertie(type, value);
    }
}

void Core::SetDroneBuffPropertie(BufferType type, float value) {
    VOR_HOOK_AS(void(Core::*)(BufferType, float), &Core::SetDroneBuffPropertie, this, type, value);
    if (m_droneController != nullptr) {
        m_droneController->SetBuffPropertie(type, value);
    }
}

bool Core::MuzzleFire(engine::Transform* muzzle, DeviceData* device, BaseCore* target) {
    VOR_HOOK(&Core::MuzzleFire, this, muzzle, device, target);
    ISceneRoot* gm = GM();
    // Without a scene nothing is fired and the answer is false; otherwise the scene decides.
    return gm != nullptr && gm->MuzzleFire(this, muzzle, device, target);
}

void Core::Retreat() {
    VOR_HOOK(&Core::Retreat, this);
    if (ISceneRoot* gm = GM()) {
        gm->TriggerRetreat(this);
    }
}

void Core::SwtichAIType(AiType type) {
    VOR_HOOK(&Core::SwtichAIType, this, type);
    ISceneRoot* gm = GM();
    // A dead ship's request is dropped here, before the scene hears of it. Retreat and AsyncAi
    // have no such test and pass the call on for dead ships too.
    if (gm != nullptr && !IsDead()) {
        gm->SwtichAIType(this, type);
    }
}

void Core::SwtichEngine() {
    VOR_HOOK(&Core::SwtichEngine, this);
    ISceneRoot* gm = GM();
    if (gm != nullptr && !IsDead()) {
        gm->SwtichEngine(this);
    }
}

void Core::SwtichSelfDiscipline() {
    VOR_HOOK(&Core::SwtichSelfDiscipline, this);
    ISceneRoot* gm = GM();
    // This switch also needs a captain, unlike the AI type and engine switches.
    if (gm != nullptr && !IsDead() && ExistCaptain()) {
        gm->SwtichSelfDiscipline(this);
    }
}

void Core::AsyncAi(std::int32_t id) {
    VOR_HOOK(&Core::AsyncAi, this, id);
    if (ISceneRoot* gm = GM()) {
        gm->AsyncAi(this, id);
    }
}

} // namespace vor
