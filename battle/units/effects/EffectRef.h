#pragma once
// How anything outside the holder keeps an effect across frames (a buff icon, a tooltip, a
// script): the effect's holder by engine reference and the effect's serial. It reads as absent
// once the holder takes the effect out (run out, cleared, purged, replaced by the server) or
// the holder itself is destroyed, and never touches a freed effect to find that out:
//     EffectRef m_shown = effect;                // while the holder lists it
//     if (BaseEffect* e = m_shown.get()) { ... } // nullptr once it left; use for this call only
// A raw BaseEffect* may live for one call, never in a field.

#include <cstdint>

#include "platform/engine/core/Object.h"

namespace vor {

class BaseEffect;
class BufferTrigger;

class EffectRef {
public:
    EffectRef() = default;
    EffectRef(std::nullptr_t) {}
    // Absent for an effect that no holder lists.
    EffectRef(const BaseEffect* effect);

    BaseEffect* get() const;
    BaseEffect* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = EffectRef(); }

    // The same effect, whether or not it is still listed.
    friend bool operator==(const EffectRef& a, const EffectRef& b) {
        return a.m_holder.handle() == b.m_holder.handle() && a.m_serial == b.m_serial;
    }

private:
    engine::Ref<BufferTrigger> m_holder;
    const BaseEffect* m_effect = nullptr; // compared, never read: the holder says whether it lives
    std::uint64_t m_serial = 0;
};

} // namespace vor
