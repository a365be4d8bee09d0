/*
 * Turns positions, ship records and weapon ranges into a heading, two whole-number distances and a
 * progress curve. The functions keep no state, so each result depends on the arguments and on what
 * the ships report at that moment. Both distances read the ranges through one helper but apply the
 * two bounds in opposite order.
 */
#include "battle/units/ships/CoreExtensions.h"

#include <algorithm>
#include <cmath>

#include "battle/rules/GameMathf.h"
#include "battle/units/ships/Core.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {

// A ship counts as usable once it has a transform, because the callers read its position or
// heading next.
bool Live(const ShipCore* unit) {
    return unit != nullptr && unit->CacheTransform() != nullptr;
}

struct Ranges {
    float max = 0.0f;
    float min = 0.0f;
};

Ranges WeaponRanges(const Core* core) {
    DeviceController* device = core->Device();
    return {device->GetCommonMaxWeaponRange(), device->GetCommonMinWeaponRange()};
}

} // namespace

engine::Vector3 CoreExtensions::CalculateMeerDir(const Core* core, MeetType type, const ShipCore* target) {
    VOR_HOOK(&CoreExtensions::CalculateMeerDir, core, type, target);
    if (!Live(core)) {
        return engine::Vector3::forward();
    }
    if (!Live(target)) {
        return core->CacheTransform()->forward();
    }
    engine::Vector3 d = (target->CacheTransform()->position() - core->CacheTransform()->position()).normalized();
    switch (type) {
    case MeetType::Positive:
        return d;
    case MeetType::LiftWing:
        // With the target straight ahead, d = (0,0,1), up x d gives (1,0,0) and down x d in the
        // default case gives (-1,0,0). A target above or below gives a sideways vector shorter
        // than 1, as the product is not normalised again.
        return engine::Vector3::Cross(engine::Vector3::up(), d);
    default:
        return engine::Vector3::Cross(engine::Vector3::down(), d);
    }
}

std::int32_t CoreExtensions::CalculateKeepDistance(const Core* core, const ShipCore* target) {
    VOR_HOOK(&CoreExtensions::CalculateKeepDistance, core, target);
    if (core == nullptr || core->Data() == nullptr) {
        return 0;
    }
    float a = static_cast<float>(core->Data()->warmDistance) + (Live(target) ? target->MaxRadius() : 0.0f);
    Ranges r = WeaponRanges(core);
    // Two zero ranges mean there is nothing to clamp to; clamping anyway would force the distance
    // to 0.
    if (r.max != 0.0f || r.min != 0.0f) {
        // With ranges 100 and 90 the bounds cross at 80 and 99: a wish of 150 drops to 80 and is
        // then raised to 99.
        a = std::max(std::min(a, r.max * 0.8f), r.min * 1.1f);
    }
    return GameMathf::TruncateToInt(a);
}

std::int32_t CoreExtensions::CalculateAroundDistance(const Core* core, const ShipCore* target) {
    VOR_HOOK(&CoreExtensions::CalculateAroundDistance, core, target);
    if (core == nullptr || core->Data() == nullptr) {
        return 0;
    }
    float r = static_cast<float>(core->Data()->arroundRadius);
    Ranges w = WeaponRanges(core);
    if (w.max != 0.0f || w.min != 0.0f) {
        // The upper bound is applied last here, so the same ranges of 100 and 90 give 80.
        r = std::min(std::max(r, w.min * 1.1f), w.max * 0.8f);
    }
    return GameMathf::TruncateToInt(r);
}

float MathUtils::Ease(float t, float k1, float k2) {
    VOR_HOOK(&MathUtils::Ease, t, k1, k2);
    constexpr float kTwoOverPi = 0.63661975f;
    constexpr float kHalfPi = 1.5707963f;
    // The factor 2/pi makes the slope of both sine parts 1 where they meet the straight part, so
    // the speed does not jump at k1 or k2.
    const float a = k1 * kTwoOverPi;
    const float b = 1.0f - k2;
    float c = 0.0f;
    if (t < k1) {
        c = k1 * kTwoOverPi * (std::sin((t / k1) * kHalfPi - kHalfPi) + 1.0f);
    } else if (t < k2) {
        c = a + t - k1;
    } else {
        c = a + k2 - k1 + b * kTwoOverPi * std::sin(((t - k2) / b) * kHalfPi);
    }
    // Dividing by the value reached at t = 1 scales the curve to end at 1. For k1 = 0.25 and k2 =
    // 0.75, t = 0.5 gives about 0.409 / 0.818 = 0.5.
    return c / (a + k2 - k1 + b * kTwoOverPi);
}

} // namespace vor
