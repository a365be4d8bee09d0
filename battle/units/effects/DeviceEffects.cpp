/*
 * Changes a ship's devices when a buff is enabled: cooldown timers, usage counters and a count
 * increase; a further effect refills the shield on interval ticks. Each effect fetches the host
 * ship and leaves early if a part it needs is absent. ResetCD and BuffResetTimes pass over the
 * device the buff came from, using a shared test, while the other two device effects treat the
 * whole tactic list alike. Cooldown and usage changes on tactic devices are followed by a
 * broadcast for that device.
 */
#include "battle/units/effects/DeviceEffects.h"

#include <algorithm>

#include "battle/rules/DeviceData.h"
#include "battle/rules/FightMessage.h"
#include "battle/rules/GameMathf.h"
#include "battle/rules/IBattleFacade.h"
#include "battle/rules/SkillData.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/DefenseController.h"
#include "battle/units/ships/DeviceController.h"
#include "battle/units/ships/DroneController.h"
#include "battle/units/ships/ShipViews.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {

// Reads the skill without a test, so callers must have ruled out a device whose skill is null.
void Refreshed(const DeviceData& device, Core* ship) {
    IBattleFacade::Instance().Broadcast(FIGHT_MESSAGE::SKILL_SPECAIL_EFFECT, device.Skill()->uniqueId, ship);
}

} // namespace

// Needs both a matching device and a matching ship. For device id 7 released by ship 2, a skill
// with template or unique id 7 matches on ship 2 but not on ship 3. A template match covers each
// device of that template on the ship. A missing skill, releaser or ship data gives false, so the
// device is not spared.
bool IsBuffSourceDevice(const BaseEffect& effect, const Core& host, const DeviceData& device) {
    const SkillData* skill = device.Skill();
    if (skill == nullptr || (skill->templateId != effect.deviceId() && skill->uniqueId != effect.deviceId())) {
        return false;
    }
    const ShipCore* releaser = effect.releaseCore();
    return releaser != nullptr && host.Data() != nullptr && releaser->Index() == host.Data()->index;
}

void ResetCD::onEnableContent() {
    VOR_HOOK(&ResetCD::onEnableContent, this);
    Core* ship = hostShip();
    if (ship == nullptr || ship->Device() == nullptr) {
        return;
    }
    for (const auto& device : ship->Device()->TacticDeviceCores()) {
        if (device == nullptr || device->Skill() == nullptr || IsBuffSourceDevice(*this, *ship, *device)) {
            continue;
        }
        if (device->checkUseage() && device->isCooling()) {
            // The cut is a share of the full cooldown, not of the current timer. With a cooldown
            // of 20 and 0.25, a timer of 6 becomes 1, and a timer of 3 stops at 0 instead of going
            // negative.
            device->resetCoolDown(
                std::max(0.0f, device->currentCoolDownTimer() - device->coolDown() * numericPercent()));
            Refreshed(*device, ship);
        }
    }
}

void TacticCoolDownImmediately::onEnableContent() {
    VOR_HOOK(&TacticCoolDownImmediately::onEnableContent, this);
    Core* ship = hostShip();
    if (ship == nullptr || ship->IsDead() || ship->Device() == nullptr) {
        return;
    }
    // Here the current timer is scaled: 0.25 keeps 0.75, so 8 becomes 6. The clamp means a percent
    // above 1 gives 0 and a negative one cannot lengthen the timer.
    const float keep = std::clamp(1.0f - numericPercent(), 0.0f, 1.0f);
    for (const auto& device : ship->Device()->TacticDeviceCores()) {
        if (device == nullptr || device->Skill() == nullptr) {
            continue;
        }
        device->resetCoolDown(device->currentCoolDownTimer() * keep);
        Refreshed(*device, ship);
    }
}

void BuffResetTimes::onEnableContent() {
    VOR_HOOK(&BuffResetTimes::onEnableContent, this);
    Core* ship = hostShip();
    if (ship == nullptr) {
        return;
    }
    if (DeviceController* devices = ship->Device()) {
        for (const auto& device : devices->CommonDeviceCores()) {
            // A common device needs no skill here, since nothing is broadcast for it; without one
            // it cannot be the source and is cleared.
            if (device != nullptr && !IsBuffSourceDevice(*this, *ship, *device)) {
                device->ClearUsageCounter();
                devices->UpdateCommonWeaponRange();
            }
        }
        for (const auto& device : devices->TacticDeviceCores()) {
            // The skill test protects the broadcast, which reads the skill's id.
            if (device != nullptr && device->Skill() != nullptr && !IsBuffSourceDevice(*this, *ship, *device)) {
                device->ClearUsageCounter();
                Refreshed(*device, ship);
            }
        }
    }
    // Stands outside the device block, so drones are reset even on a ship without a device
    // controller.
    if (DroneController* drones = ship->Drone()) {
        drones->ResetNum();
    }
}

void ShieldRecover::onIntervalUpdateContent() {
    VOR_HOOK(&ShieldRecover::onIntervalUpdateContent, this);
    Core* ship = hostShip();
    // A missing ship gives a null scene root, so the one test below covers both and ship can be
    // used after it.
    ISceneRoot* gm = ship != nullptr ? ship->GM() : nullptr;
    if (gm == nullptr || gm->IsNetwork()) {
        return;
    }
    if ( ship->Defense() == nullptr || ship->Defense()->IsEmpty() || ship->Data() == nullptr ||
        ship->Data()->shield == nullptr) {
        return;
    }
    // The product in single precision, then cut to a whole number.
    ship->Defense()->Recover(GameMathf::TruncateToInt(
        static_cast<double>(static_cast<float>(ship->Data()->shield->maxHp) * numericPercent())));
}

void RageTacticNumberRise_int::onEnableContent() {
    VOR_HOOK(&RageTacticNumberRise_int::onEnableContent, this);
    Core* ship = hostShip();
    if (ship == nullptr || ship->Device() == nullptr) {
        return;
    }
    // The source device and devices without a skill are included, as no broadcast follows.
    for (const auto& device : ship->Device()->TacticDeviceCores()) {
        if (device != nullptr) {
            device->increase(numericValue());
        }
    }
    // The hint is optional and comes after the loop, so it shows once per enable, however many
    // devices there are.
    if (HintController* hint = ship->Hint()) {
        hint->ActiveSpecial(SpecialEffectID::buff_effect_reload, 0.9f);
    }
}

} // namespace vor
