/*
 * Evaluates a keyframe curve: a cubic Hermite blend between neighbouring keys, and outside them
 * either the end key's value or a straight line through the two end keys. The search expects the
 * keys sorted by time.
 */
#include "platform/engine/animation/Animation.h"

namespace vor::engine {

namespace {

// The line through two keys, evaluated at `time`; the nearer key's value when they coincide.
float Extrapolate(const Keyframe& a, const Keyframe& b, float time) {
    const float span = b.time - a.time;
    if (span <= 0.0f) {
        return time <= a.time ? a.value : b.value;
    }
    // Keys (0, 0) and (2, 4) at time 3 give 0 + 4 * 3 / 2 = 6.
    return a.value + (b.value - a.value) * (time - a.time) / span;
}

} // namespace

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) {
        return 0.0f;
    }
    const bool extrapolate = wrap == CurveWrap::Extrapolate && keys.size() > 1;
    if (time <= keys.front().time) {
        return extrapolate ? Extrapolate(keys[0], keys[1], time) : keys.front().value;
    }
    if (time >= keys.back().time) {
        return extrapolate ? Extrapolate(keys[keys.size() - 2], keys.back(), time) : keys.back().value;
    }
    std::size_t i = 1;
    while (i < keys.size() && keys[i].time < time) {
        ++i;
    }
    const Keyframe& a = keys[i - 1];
    const Keyframe& b = keys[i];
    const float span = b.time - a.time;
    if (span <= 0.0f) {
        return b.value;
    }
    const float t = (time - a.time) / span;
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    const float h10 = t3 - 2.0f * t2 + t;
    const float h01 = -2.0f * t3 + 3.0f * t2;
    const float h11 = t3 - t2;
    // Tangents are slopes per unit of time, so span scales them to the 0..1 range of t. With flat
    // tangents, values 0 and 10 and t = 0.5, h01 is 0.5 and the result is 5.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

} // namespace vor::engine
