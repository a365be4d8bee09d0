/*
 * Asks the holder on each use whether the remembered pointer and serial are still listed, and
 * keeps no answer between calls.
 */
#include "battle/units/effects/EffectRef.h"

#include "battle/units/effects/BaseEffect.h"
#include "battle/units/effects/BufferTrigger.h"
#include "platform/hook/Hook.h"

namespace vor {

// An effect without a holder leaves the fields at their defaults, so the result equals an empty
// EffectRef.
EffectRef::EffectRef(const BaseEffect* effect) {
    if (effect != nullptr && effect->heldBy() != nullptr) {
        m_holder = effect->heldBy();
        m_effect = effect;
        m_serial = effect->serial();
    }
}

BaseEffect* EffectRef::get() const {
    VOR_HOOK_AS(BaseEffect * (EffectRef::*)() const, &EffectRef::get, this);
    const BufferTrigger* holder = m_holder.get();
    return holder != nullptr ? holder->Listed(m_effect, m_serial) : nullptr;
}

} // namespace vor
