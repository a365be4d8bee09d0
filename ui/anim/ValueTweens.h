/*
 * Declares four components that differ in how LerpValue turns the progress factor into a value;
 * each Begin passes its own type to the shared TweenValue::Begin, which gets the object, duration
 * and target value.
 */
#pragma once
// The value tweens bound by name: a switch (bool), an enable switch that completes at once,
// a float and an int.

#include "ui/anim/TweenValue.h"

namespace vor {

class TweenBool : public TweenParameter<bool> {
public:
    // Factor of the previous Loop step; a fall from above 0.9 to below 0.1 marks a wrap.
    float mLatedFactor = 0.0f;
    // Direction of the previous PingPong step. It starts as Forward, so a first forward step is
    // not taken for a turn.
    Direction mLatedDirection = Direction::Forward;

    static TweenBool* Begin(engine::GameObject* go, float duration, bool value) {
        return TweenValue<bool>::Begin<TweenBool>(go, duration, value);
    }

protected:
    void LerpValue(float factor) override;
};

class TweenEnable : public TweenParameter<bool> {
public:
    static TweenEnable* Begin(engine::GameObject* go, float duration, bool value) {
        return TweenValue<bool>::Begin<TweenEnable>(go, duration, value);
    }

protected:
    void OnCreate() override;
    void LerpValue(float factor) override;
};

class TweenFloat : public TweenParameter<float> {
public:
    static TweenFloat* Begin(engine::GameObject* go, float duration, float value) {
        return TweenValue<float>::Begin<TweenFloat>(go, duration, value);
    }

protected:
    void LerpValue(float factor) override;
};

class TweenInt : public TweenParameter<int> {
public:
    static TweenInt* Begin(engine::GameObject* go, float duration, int value) {
        return TweenValue<int>::Begin<TweenInt>(go, duration, value);
    }

protected:
    void LerpValue(float factor) override;
};

} // namespace vor
