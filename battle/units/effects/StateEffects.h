#pragma once
// Buffs that put a unit into a state: each sets it when it becomes valid and takes it back
// when it becomes invalid. The flags are plain flags, not counts.

#include "battle/units/effects/BaseEffect.h"

namespace vor {

#define VOR_STATE_EFFECT(Name)                                                                                         \
    class Name final : public BaseEffect {                                                                             \
    protected:                                                                                                         \
        void onEnableContent() override;                                                                               \
        void onDisableContent() override;                                                                              \
    }

VOR_STATE_EFFECT(ImmunityNegative);     // 301: no debuff takes hold; the held ones are purged
VOR_STATE_EFFECT(MuzzleFailure);        // 302: the automatic weapons stop
VOR_STATE_EFFECT(SignalInterference);   // 303: jammed, and turned onto the releaser
VOR_STATE_EFFECT(LockLoseAcceleration); // 304: a skill object's acceleration falls
VOR_STATE_EFFECT(FreezeTactic);         // 305: no tactics
VOR_STATE_EFFECT(DefenseUnmendable);    // 306: the shield does not regenerate
VOR_STATE_EFFECT(FreezeWeapon);         // 307: no weapons, no drone launch
VOR_STATE_EFFECT(Invisible);            // 310: hidden
VOR_STATE_EFFECT(Confusion);            // 312: fights its own side
VOR_STATE_EFFECT(OffCurative);          // 313: no healing
VOR_STATE_EFFECT(Invincible);           // 318: takes no damage, cannot die

#undef VOR_STATE_EFFECT

} // namespace vor
