/*
 * Switches states of a ship or skill on while a buff is enabled and back when it is disabled. Most
 * effects write a flag in the ship's Properties; some also act on the buff holder, the target, a
 * skill's speed or the ship's decals. The flags are plain values without a count, so the last
 * write decides the state when two buffs of one kind overlap. An effect whose host is absent does
 * nothing.
 */
#include "battle/units/effects/StateEffects.h"

#include "battle/units/effects/BufferProperties.h"
#include "battle/units/effects/BufferTrigger.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/ShipViews.h"
#include "battle/units/skills/AbstractSkill.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {

constexpr float kInvincibleShare = 100.0f;

// The host ship's state record; nullptr without a live host ship.
vor::Properties* StateOf(Core* ship) {
    return ship != nullptr ? ship->Properties() : nullptr;
}

} // namespace

// Generates both methods of an effect that does no more than write one flag. on is the value
// during the effect, and disabling writes its opposite; the value from before the effect is not
// remembered.
#define VOR_FLAG_EFFECT(Name, field, on)                                                                               \
    void Name::onEnableContent() {                                                                                     \
        VOR_HOOK(&Name::onEnableContent, this);                                                                        \
        if (vor::Properties* p = StateOf(hostShip())) {                                                                \
            p->field = (on);                                                                                           \
        }                                                                                                              \
    }                                                                                                                  \
    void Name::onDisableContent() {                                                                                    \
        VOR_HOOK(&Name::onDisableContent, this);                                                                       \
        if (vor::Properties* p = StateOf(hostShip())) {                                                                \
            p->field = !(on);                                                                                          \
        }                                                                                                              \
    }

// The one flag here with reversed sense: isMuzzleFire goes false while the effect lasts and true
// when it ends, whereas the rows below go true and then false.
VOR_FLAG_EFFECT(MuzzleFailure, isMuzzleFire, false)
VOR_FLAG_EFFECT(DefenseUnmendable, isDefenseUnmendable, true)
VOR_FLAG_EFFECT(FreezeWeapon, isFreezeWeapon, true)
VOR_FLAG_EFFECT(Confusion, isConfusion, true)
VOR_FLAG_EFFECT(OffCurative, isOffCurative, true)

#undef VOR_FLAG_EFFECT

void ImmunityNegative::onEnableContent() {
    VOR_HOOK(&ImmunityNegative::onEnableContent, this);
    Core* ship = hostShip();
    if (ship == nullptr) {
        return;
    }
    ship->Properties()->isImmunityNegative = true;
    // The flag is already up when the holder is called, so code that runs inside the call sees the
    // ship as immune. Disabling only lowers the flag.
    if (BufferTrigger* holder = BufferTrigger::Get(ship->gameObject())) {
        holder->ImmunityNegative();
    }
}

void ImmunityNegative::onDisableContent() {
    VOR_HOOK(&ImmunityNegative::onDisableContent, this);
    if (vor::Properties* p = StateOf(hostShip())) {
        p->isImmunityNegative = false;
    }
}

void SignalInterference::onEnableContent() {
    VOR_HOOK(&SignalInterference::onEnableContent, this);
    Core* ship = hostShip();
    if (ship == nullptr) {
        return;
    }
    // Turns the ship on whoever released the buff. Without a releaser the target stays, but the
    // ship is still marked as interfered with. Disabling does not bring the earlier target back.
    if (ShipCore* releaser = releaseCore()) {
        ship->SetTarget(releaser);
    }
    ship->Properties()->isInterferenced = true;
}

void SignalInterference::onDisableContent() {
    VOR_HOOK(&SignalInterference::onDisableContent, this);
    if (vor::Properties* p = StateOf(hostShip())) {
        p->isInterferenced = false;
    }
}

void LockLoseAcceleration::onEnableContent() {
    VOR_HOOK(&LockLoseAcceleration::onEnableContent, this);
    if (AbstractSkill* skill = hostSkill()) {
        // Enable and disable pass the same amount with opposite signs: 30 gives -30 and later 30.
        // The conversion to float comes before the minus, so even the smallest integer can be
        // negated without overflow.
        skill->LockSpeed(-static_cast<float>(numericValue()));
    }
}

void LockLoseAcceleration::onDisableContent() {
    VOR_HOOK(&LockLoseAcceleration::onDisableContent, this);
    if (AbstractSkill* skill = hostSkill()) {
        skill->LockSpeed(static_cast<float>(numericValue()));
    }
}

void FreezeTactic::onEnableContent() {
    VOR_HOOK(&FreezeTactic::onEnableContent, this);
    if (Core* ship = hostShip()) {
        ship->Properties()->isFreezeTactic = true;
        ship->UsedContinueSkill = false;
    }
}

void FreezeTactic::onDisableContent() {
    VOR_HOOK(&FreezeTactic::onDisableContent, this);
    if (Core* ship = hostShip()) {
        ship->Properties()->isFreezeTactic = false;
        // Written as true whatever it was before the freeze, since enabling did not save the old
        // value.
        ship->UsedContinueSkill = true;
    }
}

void Invisible::onEnableContent() {
    VOR_HOOK(&Invisible::onEnableContent, this);
    if (Core* ship = hostShip()) {
        ship->Properties()->isHiding = true;
        // The decal controller is optional: without one the ship still counts as hiding, just with
        // no visual change.
        if (DecalController* decal = ship->Decal()) {
            decal->BeginInvisible();
        }
    }
}

void Invisible::onDisableContent() {
    VOR_HOOK(&Invisible::onDisableContent, this);
    if (Core* ship = hostShip()) {
        ship->Properties()->isHiding = false;
        if (DecalController* decal = ship->Decal()) {
            decal->EndInvisible();
        }
    }
}

void Invincible::onEnableContent() {
    VOR_HOOK(&Invincible::onEnableContent, this);
    Core* ship = hostShip();
    // Without a value block the whole effect is skipped, decals included; onDisableContent tests
    // the same, so both halves agree.
    if (ship == nullptr || ship->bufferProperties() == nullptr) {
        return;
    }
    BufferProperties& values = *ship->bufferProperties();
    // Shifted and not assigned, because the SufferAllDamage buffs add to the same field. With 0.25
    // already there it becomes -99.75, and adding the constant back on disable gives 0.25 again.
    // Both methods must use the same constant.
    values.sufferAllDamagePercent -= kInvincibleShare;
    values.ImmuneDeath = true;
    if (DecalController* decal = ship->Decal()) {
        // A ship without data passes an empty model name, which avoids reading through a null
        // pointer.
        decal->BeginInvincible(ship->Data() != nullptr ? ship->Data()->model : std::string());
    }
}

void Invincible::onDisableContent() {
    VOR_HOOK(&Invincible::onDisableContent, this);
    Core* ship = hostShip();
    if (ship == nullptr || ship->bufferProperties() == nullptr) {
        return;
    }
    BufferProperties& values = *ship->bufferProperties();
    values.sufferAllDamagePercent += kInvincibleShare;
    values.ImmuneDeath = false;
    if (DecalController* decal = ship->Decal()) {
        decal->EndInvincible();
    }
}

} // namespace vor
