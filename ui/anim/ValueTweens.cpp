/*
 * Turns a tween's progress factor into a value handed to SetValue. The bool tweens write only at
 * an end, a wrap or a turn, while the float and int tweens write at each step.
 */
#include "ui/anim/ValueTweens.h"

#include <cmath>

#include "platform/hook/Hook.h"

namespace vor {

void TweenBool::LerpValue(float factor) {
    VOR_HOOK(&TweenBool::LerpValue, this, factor);
    switch (style) {
    case Style::Once:
        if (factor == 0.0f) {
            SetValue(from);
        } else if (factor == 1.0f) {
            SetValue(to);
        }
        break;
    case Style::Loop:
        // A small factor right after a large one: the loop has wrapped.
        if (factor == 0.0f || (factor < 0.1f && mLatedFactor > 0.9f)) {
            SetValue(from);
        }
        // Stored after the test, so the next step compares with this one: 0.95 then 0.05 is a
        // wrap, 0.5 then 0.05 is not.
        mLatedFactor = factor;
        break;
    case Style::PingPong: {
        const Direction now = direction();
        // A step can skip the exact 0 or 1, so a change of direction also counts as reaching an
        // end.
        const bool turned = now != mLatedDirection;
        if (factor == 0.0f || (turned && now == Direction::Reverse)) {
            SetValue(from);
        } else if (factor == 1.0f || (turned && now == Direction::Forward)) {
            SetValue(to);
        }
        mLatedDirection = now;
        break;
    }
    }
}

void TweenEnable::OnCreate() {
    VOR_HOOK(&TweenEnable::OnCreate, this);
    TweenParameter<bool>::OnCreate();
    // Set after the base set-up, which therefore cannot replace the zero.
    duration = 0.0f;
}

void TweenEnable::LerpValue(float factor) {
    VOR_HOOK(&TweenEnable::LerpValue, this, factor);
    if (factor == 1.0f && direction() == Direction::Forward) {
        SetValue(from);
    }
    if (factor == 0.0f && direction() == Direction::Reverse) {
        SetValue(to);
    }
}

void TweenFloat::LerpValue(float factor) {
    VOR_HOOK(&TweenFloat::LerpValue, this, factor);
    // The factor is not clamped: from 0 to 10, a factor of 1.1 gives 11.
    SetValue((1.0f - factor) * from + factor * to);
}

void TweenInt::LerpValue(float factor) {
    VOR_HOOK(&TweenInt::LerpValue, this, factor);
    const float t = factor < 0.0f ? 0.0f : factor > 1.0f ? 1.0f : factor;
    // Truncation drops the fraction: from 0 to 10, 0.99 still gives 9.
    SetValue(static_cast<int>(std::trunc(static_cast<float>(from) + (static_cast<float>(to - from)) * t)));
}

} // namespace vor
