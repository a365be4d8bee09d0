/*
 * Applies buff effects to the energy, shield and hull of ships and drones, and sends damage buffs
 * to the battle facade. The enable and interval variants share two helpers, so a one-time and a
 * repeating energy change compute the same amount. Restoring energy or hull runs in each mode,
 * while draining energy and the instant shield refill are left out in a networked battle. A host
 * may be a ship or a drone, so each is tested on its own.
 */
#include "battle/units/effects/DamageOverTimeEffects.h"

#include <algorithm>

#include "battle/rules/IBattleFacade.h"
#include "battle/rules/ISceneRoot.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/DefenseController.h"
#include "battle/units/ships/UAVCore.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {

// Without a scene root the battle counts as offline, so DrainEnergy still works then. The shield
// refill below treats that case the other way and does nothing.
bool IsNetworked() {
    ISceneRoot* gm = ISceneRoot::Instance();
    return gm != nullptr && gm->IsNetwork();
}

// A fraction of a maximum, cut towards zero.
std::int32_t PartOf(std::int32_t maximum, float fraction) {
    // For a maximum of 250 and a fraction of 0.25 the product is 62.5 and the result 62.
    return static_cast<std::int32_t>(static_cast<float>(maximum) * fraction);
}

// The drone must not be null; both callers test it first. Its data is written directly, whereas a
// ship goes through its own methods.
void ChangeDroneEnergy(UAVCore* drone, float change) {
    UavData* data = drone->Data();
    if (data == nullptr) {
        return;
    }
    // The upper bound is raised to at least 0 because std::clamp needs its bounds in order. With
    // 90 of 100, a change of 25 ends at 100; with 10, a change of -25 ends at 0.
    const float next = std::clamp(static_cast<float>(data->curEnergy) + change, 0.0f,
                                  static_cast<float>(std::max(data->maxEnergy, 0)));
    // The cut comes after the sum, so a fractional drain rounds against the drone: 90 less 2.5 is
    // 87.5 and is stored as 87.
    data->curEnergy = static_cast<std::int32_t>(next);
}

// Energy restored by a fraction of the unit's maximum.
void RestoreEnergy(Core* ship, UAVCore* drone, float fraction) {
    if (ship != nullptr && ship->Data() != nullptr) {
        ship->RecoverEnergy(PartOf(ship->Data()->maxEnergy, fraction));
    }
    if (drone != nullptr && drone->Data() != nullptr) {
        ChangeDroneEnergy(drone, static_cast<float>(drone->Data()->maxEnergy) * fraction);
    }
}

// Energy drained by a fraction of the maximum, or by a whole amount; offline only.
void DrainEnergy(Core* ship, UAVCore* drone, float fraction, const std::int32_t* whole) {
    if (IsNetworked()) {
        return;
    }
    if (ship != nullptr && ship->Data() != nullptr) {
        // The pointer chooses the mode: null means the fraction counts, and a pointer to 0 is
        // still a whole amount of 0.
        ship->CostEnergy(whole != nullptr ? *whole : PartOf(ship->Data()->maxEnergy, fraction));
    }
    if (drone != nullptr && drone->Data() != nullptr) {
        const float amount =
            whole != nullptr ? static_cast<float>(*whole) : static_cast<float>(drone->Data()->maxEnergy) * fraction;
        // The amount is negated here, so callers pass drains as positive numbers.
        ChangeDroneEnergy(drone, -amount);
    }
}

} // namespace

void HurtDamageEffect::onIntervalUpdateContent() {
    VOR_HOOK(&HurtDamageEffect::onIntervalUpdateContent, this);
    // A percent is passed on as a fraction with the flag beside it; it is not turned into points
    // here.
    const float amount = m_isPercent ? numericPercent() : static_cast<float>(numericValue());
    const float hot = m_kind == Kind::Hot ? amount : 0.0f;
    const float elect = m_kind == Kind::Elect ? amount : 0.0f;
    const float kinetic = m_kind == Kind::Kinetic ? amount : 0.0f;
    IBattleFacade& proxy = IBattleFacade::Instance();
    // One tick makes three requests, one per possible host, with the same split. One of the three
    // damage kinds carries the amount and the other two are 0.
    proxy.LogicRequestEffectDamageSpaceship(this, hostShip(), hot, elect, kinetic, m_isPercent);
    proxy.LogicRequestEffectDamageUav(this, hostUav(), hot, elect, kinetic, m_isPercent);
    proxy.LogicRequestEffectDamageSkill(this, hostSkill(), hot, elect, kinetic, m_isPercent);
}

void RestoredEnergy_percent::onEnableContent() {
    VOR_HOOK(&RestoredEnergy_percent::onEnableContent, this);
    RestoreEnergy(hostShip(), hostUav(), numericPercent());
}

void CycleRestoredEnergy_percent::onIntervalUpdateContent() {
    VOR_HOOK(&CycleRestoredEnergy_percent::onIntervalUpdateContent, this);
    RestoreEnergy(hostShip(), hostUav(), numericPercent());
}

void ReducedEnergy_percent::onEnableContent() {
    VOR_HOOK(&ReducedEnergy_percent::onEnableContent, this);
    DrainEnergy(hostShip(), hostUav(), numericPercent(), nullptr);
}

void CycleReducedEnergy_percent::onIntervalUpdateContent() {
    VOR_HOOK(&CycleReducedEnergy_percent::onIntervalUpdateContent, this);
    DrainEnergy(hostShip(), hostUav(), numericPercent(), nullptr);
}

void ReducedEnergy_int::onEnableContent() {
    VOR_HOOK(&ReducedEnergy_int::onEnableContent, this);
    // A local copy gives DrainEnergy something to point at; the pointer is used just during the
    // call, and the 0 fraction is ignored.
    const std::int32_t whole = numericValue();
    DrainEnergy(hostShip(), hostUav(), 0.0f, &whole);
}

void CycleReducedEnergy_int::onIntervalUpdateContent() {
    VOR_HOOK(&CycleReducedEnergy_int::onIntervalUpdateContent, this);
    const std::int32_t whole = numericValue();
    DrainEnergy(hostShip(), hostUav(), 0.0f, &whole);
}

void ShieldImmediatelyRecover_percent::onEnableContent() {
    VOR_HOOK(&ShieldImmediatelyRecover_percent::onEnableContent, this);
    ISceneRoot* gm = ISceneRoot::Instance();
    Core* ship = hostShip();
    if (gm == nullptr || gm->IsNetwork() || ship == nullptr || ship->Data() == nullptr) {
        return;
    }
    DefenseController* shield = ship->Defense();
    // Both the shield controller and the shield data are needed: the first receives the points,
    // the second gives the maximum. A maximum of 800 at 0.25 recovers 200.
    if (shield == nullptr || shield->IsEmpty() || ship->Data()->shield == nullptr) {
        return;
    }
    shield->Recover(PartOf(ship->Data()->shield->maxHp, numericPercent()));
}

void CycleRecoverHp_percent::onIntervalUpdateContent() {
    VOR_HOOK(&CycleRecoverHp_percent::onIntervalUpdateContent, this);
    Core* ship = hostShip();
    // No network test here, so the call is made in each mode; a drone host gets nothing.
    if (ship != nullptr && ship->Data() != nullptr) {
        ship->RecoverHp(PartOf(ship->Data()->maxHp, numericPercent()));
    }
}

} // namespace vor
