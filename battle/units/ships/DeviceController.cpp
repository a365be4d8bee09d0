/*
 * Moves a ship's common weapons through a cycle of cooling down, waiting in stock, being taken by
 * a muzzle and cooling down again, and works out the release point and target of tactics.
 * Initialize must run first, because it fills the lists that the other methods walk. Produce then
 * advances the timers and stocks ready weapons, GetSkill and GetSkillWithoutMuzzleCD search that
 * stock, and both remove their find through Take. ReturnSkill undoes a Take. GetReleaseObject
 * stands apart from the stock and picks a wing, the bow or the ship itself by the skill's launch
 * type.
 */
#include "battle/units/ships/DeviceController.h"

#include <algorithm>
#include <limits>

#include "battle/rules/FightRuntimes.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/GameMathf.h"
#include "battle/rules/SkillTypeHelper.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/units/effects/BufferProperties.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/RadarController.h"
#include "battle/units/ships/ShipViews.h"
#include "battle/units/skills/SkillFactory.h"
#include "battle/units/skills/VirtualSkill.h"
#include "battle/units/skills/WeaponController.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

const DeviceCoreComparer& DeviceCoreComparer::Default() {
    VOR_HOOK(&DeviceCoreComparer::Default);
    // One stateless instance lasts for the whole program, so the pointer that Initialize stores in
    // m_deviceCoreComparer stays valid.
    static const DeviceCoreComparer comparer;
    return comparer;
}

// Both devices need a skill, which holds here because Initialize drops devices without one before
// sorting. Full ties compare false both ways, and the stable sort then leaves them in the order of
// the ship's data. The result matters in battle: weapons that become ready in the same Produce
// call enter the stock in this order, and the searches read the stock from the front.
bool DeviceCoreComparer::operator()(const std::shared_ptr<DeviceData>& a, const std::shared_ptr<DeviceData>& b) const {
    if (a->rare != b->rare) {
        return a->rare > b->rare;
    }
    if (a->priority != b->priority) {
        return a->priority > b->priority;
    }
    return a->Skill()->templateId > b->Skill()->templateId;
}

namespace {
constexpr float kDestroyedPartDelay = 3.0f;

// Orders by the numeric value of the part. It dereferences both refs unchecked, unlike the loops
// below, which skip empty ones.
bool ByPart(const engine::Ref<WeaponController>& a, const engine::Ref<WeaponController>& b) {
    return static_cast<std::int32_t>(a->Part()) < static_cast<std::int32_t>(b->Part());
}
} // namespace

DeviceController::DeviceController(Core* core) : m_core(core) {
    // Without a core the controller list stays empty, and the part lookups then return null, 0 or
    // false.
    if (core == nullptr) {
        return;
    }
    for (WeaponController* ctrl : core->GetComponentsInChildren<WeaponController>(true)) {
        m_weaponControllers.emplace_back(ctrl);
    }
    // The order is fixed once here. If two controllers share a part, the stable sort keeps the one
    // collected first in front, and that is the one GetWeaponController returns.
    std::stable_sort(m_weaponControllers.begin(), m_weaponControllers.end(), ByPart);
}

DeviceController::~DeviceController() = default;

// Rebuilds the device state from the ship's data and may run again on the same object. The weapon
// controllers are kept from the constructor and merely initialized anew. The ranges have to come
// after the loop that fills the lists they are computed from.
void DeviceController::Initialize(Core* core) {
    VOR_HOOK(&DeviceController::Initialize, this, core);
    m_core = core;
    m_deviceCoreComparer = &DeviceCoreComparer::Default();
    m_comDeviceCores.clear();
    m_tacticDeviceCores.clear();
    // The stock holds raw pointers to devices owned by m_comDeviceCores, so it has to be emptied
    // whenever that list is.
    m_comProducedDeviceCores.clear();
    m_hasSkillTarget = false;
    for (const auto& ctrl : m_weaponControllers) {
        if (ctrl) {
            ctrl->Initialize(core);
        }
    }
    const SpaceshipData* data = core != nullptr ? core->Data() : nullptr;
    // A null core leaves data null as well, so the code inside this block can use core without
    // testing it again.
    if (data != nullptr) {
        for (const auto& device : data->devices()) {
            // Later code calls Skill() on list members and uses the result unchecked, in FirstOf,
            // Produce and the range calculation among others. This filter is what makes that
            // possible.
            if (device == nullptr || device->Skill() == nullptr) {
                continue;
            }
            const SkillData* skill = device->Skill();
            switch (skill->deviceType()) {
            case DeviceType::Tactical:
                m_tacticDeviceCores.push_back(device);
                break;
            case DeviceType::Common:
                m_comDeviceCores.push_back(device);
                // One common weapon whose attack mask includes skills is enough to set the flag,
                // and later weapons cannot clear it.
                m_hasSkillTarget = m_hasSkillTarget || UnitTypeHelper::HasSkill(skill->attackMask());
                break;
            // Auxiliary devices enter neither list, so Produce does not tick them and the lookups
            // by id or template do not find them.
            case DeviceType::Auxiliary:
                // The lasting auxiliary skill pays once, at the start.
                if (skill->auxiliaryDeviceType == 3) {
                    engine::Transform* t = core->transform();
                    // The ship is owner, releaser and target at once, and the target point is its
                    // own position, marked as not valid.
                    SkillFactory::CreateDef<VirtualSkill>()
                        .SetName(device->name.value_or(std::string()))
                        .SetTag(core->gameObject()->tag())
                        .SetPosition(t->position())
                        .SetForward(t->forward())
                        .SetSkill(device->Skill())
                        .SetOwner(core->gameObject())
                        .SetReleaser(t)
                        .SetTarget(core)
                        .SetTargetPoint(t->position())
                        .SetValideTargetPoint(false)
                        .SetBufferProps()
                        .Create();
                    core->CostEnergy(device.get());
                    device->release();
                }
                break;
            default:
                break;
            }
        }
    }
    std::stable_sort(m_comDeviceCores.begin(), m_comDeviceCores.end(), *m_deviceCoreComparer);
    std::stable_sort(m_tacticDeviceCores.begin(), m_tacticDeviceCores.end(), *m_deviceCoreComparer);
    // The stock can't outgrow this reservation, because a device is added only while it is not
    // already in stock. With 6 common devices it holds at most 6 entries, so adding to it does not
    // reallocate.
    m_comProducedDeviceCores.reserve(m_comDeviceCores.size());
    // The remembered device belongs to the previous list, so it has to be forgotten together with
    // that list.
    m_lastTryDevice = nullptr;
    m_tryCount = 0;
    CalculateCommonRange();
    m_maxTacticRange = 0.0f;
    for (const auto& device : m_tacticDeviceCores) {
        // Tactics that have no use left at this moment do not widen the range. Unlike the common
        // range, this value is not recomputed when a use is spent later.
        if (device->checkUseage()) {
            m_maxTacticRange = std::max(m_maxTacticRange, static_cast<float>(device->Skill()->maxShootRange));
        }
    }
    // Uses the bounds before the shoot-range buff and is set only here. With a common range of 40,
    // a tactic range of 60 and a radar area of 50 the radius is 60.
    m_maxRadarRadius = std::max({m_maxCommonRange, m_maxTacticRange, data != nullptr ? data->radarArea : 0.0f});
}

// A linear search by pointer identity. It keeps the stock free of duplicates, which Produce and
// ReturnSkill both rely on.
bool DeviceController::InStock(const DeviceData* device) const {
    VOR_HOOK(&DeviceController::InStock, this, device);
    return std::find(m_comProducedDeviceCores.begin(), m_comProducedDeviceCores.end(), device) !=
           m_comProducedDeviceCores.end();
}

// Advances the timers by one frame and stocks the weapons that have become usable. It does not
// look at m_switch, so the stock goes on filling after ShutDown.
void DeviceController::Produce() {
    VOR_HOOK(&DeviceController::Produce, this);
    // A ship without a switch object produces normally; it takes an existing one with
    // produceDeviceSwitch off to stop it.
    if (m_core == nullptr || (m_core->Switch() != nullptr && !m_core->Switch()->produceDeviceSwitch)) {
        return;
    }
    const float dt = FightTime::deltaTime();
    // Tactics are only ticked. They are not stocked, since they are found by id or template and
    // released through GetReleaseObject.
    for (const auto& device : m_tacticDeviceCores) {
        device->update(dt);
    }
    const BufferProperties* buffs = m_core->bufferProperties();
    const float cdPercent = buffs != nullptr ? buffs->deviceCDPercent : 0.0f;
    for (const auto& device : m_comDeviceCores) {
        // A stocked weapon is skipped entirely, so its timer stands still while it waits for a
        // muzzle. Without this test it would also be pushed a second time.
        if (InStock(device.get())) {
            continue;
        }
        device->update(dt);
        if (device->canUse()) {
            // The next cool-down is set now but runs only once a muzzle takes the weapon.
            device->resetCoolDown(device->Skill()->coolDown * (1.0f + cdPercent));
            m_comProducedDeviceCores.push_back(device.get());
        }
    }
}

// Launch and ShutDown merely flip the flag that AutoUpdateWeaponController tests; the stock, the
// timers and the muzzles keep their state.
void DeviceController::Launch() {
    VOR_HOOK(&DeviceController::Launch, this);
    m_switch = true;
}

void DeviceController::ShutDown() {
    VOR_HOOK(&DeviceController::ShutDown, this);
    m_switch = false;
}

void DeviceController::AutoUpdateWeaponController() {
    VOR_HOOK(&DeviceController::AutoUpdateWeaponController, this);
    const vor::Properties* props = m_core != nullptr ? m_core->Properties() : nullptr;
    // The regular update needs muzzle fire allowed, weapons not frozen and the controller
    // launched. A missing core or missing properties counts as not allowed.
    if (props == nullptr || !props->isMuzzleFire || props->isFreezeWeapon || !m_switch) {
        return;
    }
    for (const auto& ctrl : m_weaponControllers) {
        if (ctrl) {
            ctrl->OnUpdate();
        }
    }
}

// Skips the fire, freeze and launch conditions of AutoUpdateWeaponController, so a caller that
// wants them respected must test them itself.
void DeviceController::ImmediatelyUpdateWeaponController() {
    VOR_HOOK(&DeviceController::ImmediatelyUpdateWeaponController, this);
    for (const auto& ctrl : m_weaponControllers) {
        if (ctrl) {
            ctrl->ImmediatelyUpdate();
        }
    }
}

namespace {
// Returns the first match in comparer order, so of several devices with the same template the one
// with the highest rare, then priority, wins. The pointer is borrowed from the list and lasts no
// longer than the list's entry.
template <class Pred> DeviceData* FirstOf(const std::vector<std::shared_ptr<DeviceData>>& list, Pred pred) {
    for (const auto& device : list) {
        if (pred(*device->Skill())) {
            return device.get();
        }
    }
    return nullptr;
}
} // namespace

DeviceData* DeviceController::GetTacticDeviceCore(std::int64_t deviceId) const {
    VOR_HOOK(&DeviceController::GetTacticDeviceCore, this, deviceId);
    return FirstOf(m_tacticDeviceCores, [deviceId](const SkillData& s) { return s.uniqueId == deviceId; });
}

DeviceData* DeviceController::GetCommonDeviceCore(std::int64_t deviceId) const {
    VOR_HOOK(&DeviceController::GetCommonDeviceCore, this, deviceId);
    return FirstOf(m_comDeviceCores, [deviceId](const SkillData& s) { return s.uniqueId == deviceId; });
}

DeviceData* DeviceController::GetTacticDeviceByTemplateId(std::int32_t deviceTemplateId) const {
    VOR_HOOK(&DeviceController::GetTacticDeviceByTemplateId, this, deviceTemplateId);
    return FirstOf(m_tacticDeviceCores,
                   [deviceTemplateId](const SkillData& s) { return s.templateId == deviceTemplateId; });
}

DeviceData* DeviceController::GetCommonDeviceCoreByTemplate(std::int32_t templateId) const {
    VOR_HOOK(&DeviceController::GetCommonDeviceCoreByTemplate, this, templateId);
    return FirstOf(m_comDeviceCores, [templateId](const SkillData& s) { return s.templateId == templateId; });
}

bool DeviceController::HasTactic(std::int32_t templateId) const {
    VOR_HOOK_AS(bool(DeviceController::*)(std::int32_t) const, &DeviceController::HasTactic, this, templateId);
    return GetTacticDeviceByTemplateId(templateId) != nullptr;
}

bool DeviceController::HasTactic(SkillType type) const {
    VOR_HOOK_AS(bool(DeviceController::*)(SkillType) const, &DeviceController::HasTactic, this, type);
    return FirstOf(m_tacticDeviceCores, [type](const SkillData& s) { return s.type() == type; }) != nullptr;
}

// Recomputes the common bounds from the weapons that still have uses. The tactic range and the
// radar radius keep the values Initialize gave them.
void DeviceController::UpdateCommonWeaponRange() {
    VOR_HOOK(&DeviceController::UpdateCommonWeaponRange, this);
    CalculateCommonRange();
}

void DeviceController::CalculateCommonRange() {
    VOR_HOOK(&DeviceController::CalculateCommonRange, this);
    bool any = false;
    m_maxCommonRange = 0.0f;
    m_minCommonRange = 0.0f;
    for (const auto& device : m_comDeviceCores) {
        if (!device->checkUseage()) {
            continue;
        }
        const SkillData* skill = device->Skill();
        // The first usable device sets both bounds, and later ones widen them. Starting the
        // minimum from 0 would pin it there: weapons spanning 20 to 40 and 30 to 70 must give 20
        // to 70, not 0 to 70. The two bounds may thus come from different weapons.
        m_maxCommonRange = any ? std::max(m_maxCommonRange, static_cast<float>(skill->maxShootRange)) : static_cast<float>(skill->maxShootRange);
        m_minCommonRange = any ? std::min(m_minCommonRange, static_cast<float>(skill->minShootRange)) : static_cast<float>(skill->minShootRange);
        any = true;
    }
}

// The buff is applied on each read and not stored, so a change of shootRangePercent shows at the
// next call without recomputing the bounds.
float DeviceController::Raised(float bound) const {
    VOR_HOOK(&DeviceController::Raised, this, bound);
    const BufferProperties* buff = m_core != nullptr ? m_core->bufferProperties() : nullptr;
    if (buff == nullptr || buff->shootRangePercent == 0.0f) {
        return bound;
    }
    return GameMathf::Calculate(bound, 0.0f, buff->shootRangePercent);
}

float DeviceController::GetCommonMaxWeaponRange() {
    VOR_HOOK(&DeviceController::GetCommonMaxWeaponRange, this);
    return Raised(m_maxCommonRange);
}

float DeviceController::GetCommonMinWeaponRange() {
    VOR_HOOK(&DeviceController::GetCommonMinWeaponRange, this);
    return Raised(m_minCommonRange);
}

void DeviceController::SetWeaponTimes(const SpaceshipData* spData) {
    VOR_HOOK(&DeviceController::SetWeaponTimes, this, spData);
    if (spData == nullptr) {
        return;
    }
    for (const auto& ctrl : m_weaponControllers) {
        if (!ctrl) {
            continue;
        }
        float cd = 0.0f;
        std::int32_t life = 0;
        switch (ctrl->Part()) {
        case SpaceshipPart::Core:
            cd = spData->coreMuzzleCd;
            life = spData->curHp();
            break;
        case SpaceshipPart::Bow:
            cd = spData->bowMuzzleCd;
            life = spData->curBowLife;
            break;
        case SpaceshipPart::Poop:
            cd = spData->poopMuzzleCd;
            life = spData->curPoopLife;
            break;
        case SpaceshipPart::LeftWing:
            cd = spData->leftMuzzleCd;
            life = spData->curLeftWingLife;
            break;
        case SpaceshipPart::RightWing:
            cd = spData->rightMuzzleCd;
            life = spData->curRightWingLife;
            break;
        }
        // Zero life marks the part as destroyed. A bow with a cool time of 0.5 gets 0.5 while it
        // has life and 3.5 once it has none. A part that matches no case above keeps life 0 and cd
        // 0, and so gets 3.
        ctrl->SetMuzzles(life > 0 ? cd : cd + kDestroyedPartDelay, spData->muzzleRadarCycle);
    }
}

WeaponController* DeviceController::GetWeaponController(SpaceshipPart part) const {
    VOR_HOOK(&DeviceController::GetWeaponController, this, part);
    for (const auto& ctrl : m_weaponControllers) {
        if (ctrl && ctrl->Part() == part) {
            return ctrl.get();
        }
    }
    return nullptr;
}

float DeviceController::GetWeaponControllerRange(SpaceshipPart part) const {
    VOR_HOOK(&DeviceController::GetWeaponControllerRange, this, part);
    const WeaponController* ctrl = GetWeaponController(part);
    // The value returned is the controller's angle, not a distance; 0 stands for a part without a
    // controller.
    return ctrl != nullptr ? static_cast<float>(ctrl->angle) : 0.0f;
}

engine::GameObject* DeviceController::GetWeaponControllerTactical(SpaceshipPart part) const {
    VOR_HOOK(&DeviceController::GetWeaponControllerTactical, this, part);
    const WeaponController* ctrl = GetWeaponController(part);
    return ctrl != nullptr ? ctrl->GetTactical() : nullptr;
}

bool DeviceController::HasWeaponContrllerTarget(SpaceshipPart part) const {
    VOR_HOOK(&DeviceController::HasWeaponContrllerTarget, this, part);
    const WeaponController* ctrl = GetWeaponController(part);
    return ctrl != nullptr && ctrl->HasTarget();
}

void DeviceController::ResetAllWeaponMuzzle(float time) {
    VOR_HOOK(&DeviceController::ResetAllWeaponMuzzle, this, time);
    for (const auto& ctrl : m_weaponControllers) {
        if (ctrl) {
            ctrl->IgnorePartTime(time);
            ctrl->ResetMuzzles();
        }
    }
}

// Looks for the muzzle's own MuzzleTag, not for a position in a list. If a tag occurs twice, the
// controller with the lower part value wins.
Muzzle* DeviceController::GetWeaponMuzzle(std::int32_t muzzleIndex) const {
    VOR_HOOK(&DeviceController::GetWeaponMuzzle, this, muzzleIndex);
    for (const auto& ctrl : m_weaponControllers) {
        if (!ctrl) {
            continue;
        }
        for (const auto& muzzle : ctrl->Muzzles()) {
            if (muzzle && muzzle->MuzzleTag == muzzleIndex) {
                return muzzle.get();
            }
        }
    }
    return nullptr;
}

// The shared end of both searches: removes the weapon from the stock and spends one use. The
// caller must return at once, since the erase shifts the indices behind it. Once out of stock, the
// weapon is ticked by Produce again, which starts the cool-down set when it was stocked.
DeviceData* DeviceController::Take(std::size_t index, BaseCore* target, BaseCore*& tgt) {
    VOR_HOOK(&DeviceController::Take, this, index, target, tgt);
    DeviceData* device = m_comProducedDeviceCores[index];
    tgt = target;
    m_comProducedDeviceCores.erase(m_comProducedDeviceCores.begin() + static_cast<std::ptrdiff_t>(index));
    device->release();
    // If that was the last use, the weapon no longer counts for the common range, so the bounds
    // may shrink.
    if (!device->checkUseage()) {
        CalculateCommonRange();
    }
    // A successful pick lifts the skip, so the next search may try every template again.
    m_lastTryDevice = nullptr;
    return device;
}

// Walks the stock from the front and takes the first weapon that suits the mask, can be paid for
// and has a target. On failure it returns null and leaves tgt as it was. Energy is only tested
// here, not charged.
DeviceData* DeviceController::GetSkill(WeaponController* ctrl, SkillMask skillMask, BaseCore*& tgt) {
    VOR_HOOK(&DeviceController::GetSkill, this, ctrl, skillMask, tgt);
    if (ctrl == nullptr || m_core == nullptr) {
        return nullptr;
    }
    for (std::size_t i = 0; i < m_comProducedDeviceCores.size(); ++i) {
        DeviceData* device = m_comProducedDeviceCores[i];
        const SkillData* skill = device->Skill();
        // Weapons with isCoolTime 0 are left to GetSkillWithoutMuzzleCD, which in turn skips those
        // with 1. A weapon passed over here does not advance m_tryCount.
        if (skill->isCoolTime == 0.0f || !m_core->CanEnergy(device)) {
            continue;
        }
        // True when the weapon is to be tried now: its template is not the one that failed last
        // and its type is in the mask. The comparison is by template, so copies of the failed
        // weapon are passed over as well.
        const bool tried = (m_lastTryDevice == nullptr || m_lastTryDevice->Skill()->templateId != skill->templateId) &&
                           SkillTypeHelper::Any(skillMask, skill->type());
        if (tried) {
            if (BaseCore* target = ctrl->GetValideTarget(skill)) {
                return Take(i, target, tgt);
            }
            // With at least 4 weapons in stock, one that found no target is remembered and passed
            // over. With 3 or fewer nothing new is remembered, so a small stock is retried in
            // full.
            if (m_comProducedDeviceCores.size() >= 4) {
                m_lastTryDevice = device;
            }
        }
        // The count runs on across calls and across controllers. With four different weapons A to
        // D and no targets, the first call ends at 4 with D remembered. In the next call A fails,
        // is remembered and brings the count to 5, which clears the memory, so the following
        // weapon is tried whatever its template.
        if (++m_tryCount >= 5) {
            m_lastTryDevice = nullptr;
            m_tryCount = 0;
        }
    }
    return nullptr;
}

// Respects the remembered failure of GetSkill but neither records one nor advances the count. Only
// a success changes that state, through Take.
DeviceData* DeviceController::GetSkillWithoutMuzzleCD(WeaponController* ctrl, SkillMask skillMask, BaseCore*& tgt) {
    VOR_HOOK(&DeviceController::GetSkillWithoutMuzzleCD, this, ctrl, skillMask, tgt);
    if (ctrl == nullptr || m_core == nullptr) {
        return nullptr;
    }
    for (std::size_t i = 0; i < m_comProducedDeviceCores.size(); ++i) {
        DeviceData* device = m_comProducedDeviceCores[i];
        const SkillData* skill = device->Skill();
        if (skill->isCoolTime == 1.0f || !m_core->CanEnergy(device)) {
            continue;
        }
        if ((m_lastTryDevice != nullptr && m_lastTryDevice->Skill()->templateId == skill->templateId) ||
            !SkillTypeHelper::Any(skillMask, skill->type())) {
            continue;
        }
        if (BaseCore* target = ctrl->GetValideTarget(skill)) {
            return Take(i, target, tgt);
        }
    }
    return nullptr;
}

void DeviceController::ReturnSkill(DeviceData* device) {
    VOR_HOOK(&DeviceController::ReturnSkill, this, device);
    const auto owned = std::find_if(m_comDeviceCores.begin(), m_comDeviceCores.end(),
                                    [device](const auto& d) { return d.get() == device; });
    // Accepts just a common device of this ship that is currently out of stock. Putting a stocked
    // one back would enter it twice and let it be taken twice.
    VOR_FAIL_COND(device == nullptr || owned == m_comDeviceCores.end() || InStock(device),
                  "the device is not a taken weapon of this ship");
    // Has to be read before increase(), which gives back the use. If the weapon was spent, it had
    // dropped out of the common range and must be counted again.
    const bool wasSpent = !device->checkUseage();
    device->increase();
    if (wasSpent) {
        CalculateCommonRange();
    }
    m_comProducedDeviceCores.insert(m_comProducedDeviceCores.begin(), device);
}

std::int32_t DeviceController::GetSkillStackPercent() const {
    VOR_HOOK(&DeviceController::GetSkillStackPercent, this);
    if (m_comDeviceCores.empty()) {
        return 0;
    }
    // The cast cuts off the fraction, so 2 of 3 stocked gives 66. Spent weapons stay in the total,
    // and the empty list returns early to avoid dividing by zero.
    return static_cast<std::int32_t>(static_cast<float>(m_comProducedDeviceCores.size()) /
                                     static_cast<float>(m_comDeviceCores.size()) * 100.0f);
}

DeviceController::Side DeviceController::SideOf(engine::Vector3 to) const {
    VOR_HOOK(&DeviceController::SideOf, this, to);
    const engine::Vector3 forward = m_core->transform()->forward();
    // The y part of the cross product tells the side and depends only on the horizontal
    // directions. Facing (0,0,1) with the target towards (1,0,0) gives y = 1, which is Right. A
    // target straight ahead or behind gives 0 and counts as Left.
    return engine::Vector3::Cross(forward, to.normalized()).y > 0.0f ? Side::Right : Side::Left;
}

// Prefers the wing on the given side and falls back to the other one. releasePart follows the wing
// actually chosen, so a ship with just a left wing reports 1 even when asked for Right. With no
// wing at all the result is null and releasePart -1.
engine::GameObject* DeviceController::PartRelease(Side side, std::int32_t& releasePart) const {
    VOR_HOOK(&DeviceController::PartRelease, this, side, releasePart);
    releasePart = -1;
    const WeaponController* first =
        GetWeaponController(side == Side::Right ? SpaceshipPart::RightWing : SpaceshipPart::LeftWing);
    const WeaponController* second =
        GetWeaponController(side == Side::Right ? SpaceshipPart::LeftWing : SpaceshipPart::RightWing);
    const WeaponController* chosen = first != nullptr ? first : second;
    if (chosen == nullptr) {
        return nullptr;
    }
    releasePart = chosen->Part() == SpaceshipPart::RightWing ? 2 : 1;
    return chosen->GetTactical();
}

ShipCore* DeviceController::FirstValideTacticalTarget(const SkillData* skill) const {
    VOR_HOOK(&DeviceController::FirstValideTacticalTarget, this, skill);
    if (m_core == nullptr || m_core->IsDead()) {
        return nullptr;
    }
    // A skill that cannot hit ships needs no radar search: it targets the ship itself if the mask
    // allows that, and otherwise nothing.
    if (!UnitTypeHelper::HasShipNoUav(skill->attackMask())) {
        return UnitTypeHelper::HasSelf(skill->attackMask()) ? m_core : nullptr;
    }
    const RadarController* radar = m_core->Radar();
    if (radar == nullptr) {
        return nullptr;
    }
    for (const auto& entry : radar->GetEnemySpaceShips()) {
        Core* ship = entry->iObject.get();
        if (ship == nullptr || ship->IsDead() || ship->Data() == nullptr) {
            continue;
        }
        const std::int32_t kind = ship->Data()->subType;
        // The ship's kind must be in both masks, and the distance strictly between the bounds:
        // with 10 and 50, a ship at exactly 10 or 50 is refused. The first match in radar order is
        // returned, which need not be the nearest.
        if (UnitTypeHelper::Any(skill->attackMask(), kind) && UnitTypeHelper::Any(skill->enemyValideMask(), kind) &&
            entry->iDistance > skill->minShootRange && entry->iDistance < skill->maxShootRange) {
            return ship;
        }
    }
    return nullptr;
}

engine::GameObject* DeviceController::AimedRelease(const SkillData* skill, ShipCore*& tgt, std::int32_t& releasePart) {
    VOR_HOOK(&DeviceController::AimedRelease, this, skill, tgt, releasePart);
    const engine::Vector3 self = m_core->transform()->position();
    // The caller's target is kept while it lives, has an object and lies within the maximum range.
    // Otherwise it is replaced by a radar search, so tgt may come back as a different ship. The
    // minimum range applies to the search only.
    if (tgt == nullptr || tgt->IsDead() || tgt->GoObject() == nullptr ||
        (tgt->GoObject()->transform()->position() - self).magnitude() > skill->maxShootRange) {
        tgt = FirstValideTacticalTarget(skill);
    }
    if (tgt == nullptr || tgt->GoObject() == nullptr) {
        tgt = nullptr;
        releasePart = -1;
        return nullptr;
    }
    return PartRelease(SideOf(tgt->GoObject()->transform()->position() - self), releasePart);
}

engine::GameObject* DeviceController::SpecificRangeRelease(const SkillData* skill, ShipCore* tgt,
                                                           engine::Vector3& tgtPoint, bool& validePoint,
                                                           std::int32_t& releasePart) {
    VOR_HOOK(&DeviceController::SpecificRangeRelease, this, skill, tgt, tgtPoint, validePoint, releasePart);
    releasePart = -1;
    const engine::Vector3 self = m_core->transform()->position();
    const float range = static_cast<float>(skill->maxShootRange);
    validePoint = true;
    if (tgt != nullptr && tgt->GoObject() != nullptr) {
        const engine::Vector3 target = tgt->GoObject()->transform()->position();
        const engine::Vector3 d = target - self;
        // The point is pulled back onto the range circle when the target is too far. With a range
        // of 50 and a target 80 away it lies 50 along the line to the target.
        tgtPoint = d.magnitude() > range ? self + d.normalized() * range : target;
        return PartRelease(SideOf(d), releasePart);
    }
    EngineController* engineCtrl = m_core->Engine();
    const std::vector<engine::Vector3>* path = engineCtrl != nullptr ? &engineCtrl->Path().Points() : nullptr;
    // Without a target the end of the ship's movement path serves as the point, clamped in the
    // same way. Without a path it lies straight ahead at full range.
    if (path != nullptr && !path->empty()) {
        const engine::Vector3 last = path->back();
        const engine::Vector3 d = last - self;
        tgtPoint = d.magnitude() <= range ? last : self + d.normalized() * range;
    } else {
        tgtPoint = self + m_core->transform()->forward() * range;
    }
    return PartRelease(Side::Right, releasePart);
}

// The out parameters are also inputs: tgt brings the caller's wish and may be replaced or cleared.
// tgtPoint and validePoint are written only by the launch types that aim at a point, so the caller
// must set them beforehand.
engine::GameObject* DeviceController::GetReleaseObject(DeviceData* dc, ShipCore*& tgt, engine::Vector3& tgtPoint,
                                                       bool& validePoint, std::int32_t& releasePart) {
    VOR_HOOK(&DeviceController::GetReleaseObject, this, dc, tgt, tgtPoint, validePoint, releasePart);
    releasePart = -1;
    if (dc == nullptr || dc->Skill() == nullptr || m_core == nullptr) {
        return nullptr;
    }
    const bool prompts = m_core->Switch() == nullptr || m_core->Switch()->skillMessageSwitch;
    const auto& texts = FightRuntimes::Text();
    // Energy is tested before aiming, so a ship short of energy gets that prompt alone, and tgt
    // stays untouched.
    if (!m_core->CanEnergy(dc)) {
        if (prompts) {
            m_core->SetPrompt(texts.Tactic_NotEnoughEnergy);
        }
        return nullptr;
    }
    const SkillData* skill = dc->Skill();
    engine::GameObject* self = m_core->gameObject();
    const engine::Vector3 selfPos = m_core->transform()->position();
    HintController* hint = m_core->Hint();
    engine::GameObject* result = nullptr;
    switch (skill->tacticalLaunchType()) {
    case TacticalLaunchType::Line: {
        result = self;
        if (const WeaponController* bow = GetWeaponController(SpaceshipPart::Bow)) {
            result = bow->GetTactical();
            releasePart = 0;
        }
        break;
    }
    case TacticalLaunchType::Sides: {
        const bool hasTarget = tgt != nullptr && tgt->GoObject() != nullptr;
        // The old target decides just which wing is asked first. It is then cleared, because each
        // wing looks for a target of its own.
        const Side side = hasTarget ? SideOf(tgt->GoObject()->transform()->position() - selfPos) : Side::Right;
        tgt = nullptr;
        WeaponController* left = GetWeaponController(SpaceshipPart::LeftWing);
        WeaponController* right = GetWeaponController(SpaceshipPart::RightWing);
        ShipCore* leftTarget = left != nullptr ? left->GetValideTargetShip(skill) : nullptr;
        ShipCore* rightTarget = right != nullptr ? right->GetValideTargetShip(skill) : nullptr;
        engine::GameObject* leftObj = left != nullptr ? left->GetTactical() : nullptr;
        engine::GameObject* rightObj = right != nullptr ? right->GetTactical() : nullptr;
        const bool leftPair = leftTarget != nullptr && leftObj != nullptr;
        const bool rightPair = rightTarget != nullptr && rightObj != nullptr;
        // Tries the preferred wing for true and the opposite one for false. With side Left,
        // pick(true) compares true with false and so uses the left wing. A wing needs both a
        // target and a tactical object; if neither qualifies, tgt stays null and the range prompt
        // follows.
        const auto pick = [&](bool first) {
            const bool useRight = first == (side == Side::Right);
            if (useRight ? rightPair : leftPair) {
                tgt = useRight ? rightTarget : leftTarget;
                releasePart = useRight ? 2 : 1;
                result = useRight ? rightObj : leftObj;
                return true;
            }
            return false;
        };
        if (!pick(true)) {
            pick(false);
        }
        break;
    }
    case TacticalLaunchType::None:
    case TacticalLaunchType::RangeRease:
    case TacticalLaunchType::FullRing:
        result = self;
        break;
    case TacticalLaunchType::RangeNone:
        result = AimedRelease(skill, tgt, releasePart);
        break;
    case TacticalLaunchType::SpecificRange:
        result = SpecificRangeRelease(skill, tgt, tgtPoint, validePoint, releasePart);
        break;
    case TacticalLaunchType::FreeRingNone:
    case TacticalLaunchType::SpecificDir: {
        engine::Vector3 point;
        // A valid point from the hint takes precedence and leaves tgt alone. Without one the
        // tactic aims at a ship, and the point arguments stay as they came in.
        if (hint != nullptr && hint->GetFreeTactialValide(point)) {
            tgtPoint = point;
            validePoint = true;
            result = PartRelease(SideOf(point - selfPos), releasePart);
        } else {
            result = AimedRelease(skill, tgt, releasePart);
        }
        break;
    }
    case TacticalLaunchType::FreeSpecificRange: {
        engine::Vector3 point;
        if (hint != nullptr && hint->GetFreeTactialValide(point)) {
            tgtPoint = point;
            validePoint = true;
            // The hint's point is used as given, with no clamping to the range here, and the right
            // wing is asked first wherever the point lies.
            result = PartRelease(Side::Right, releasePart);
        } else {
            result = SpecificRangeRelease(skill, tgt, tgtPoint, validePoint, releasePart);
        }
        break;
    }
    default:
        break;
    }
    // Any launch type that ends without a release object shares this prompt, be it for lack of a
    // target, a wing or a known type.
    if (result == nullptr && prompts) {
        m_core->SetPrompt(texts.NotInRange);
    }
    return result;
}

} // namespace vor
