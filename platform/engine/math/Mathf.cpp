/*
 * Holds the longer Mathf routines: a spring advanced one time step per call, and rounding to
 * powers of two.
 */
#include "platform/engine/math/Mathf.h"

namespace vor::engine {

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // A rational approximation of exp(-x): 1 at x = 0, falling as the step grows.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    // Limits the distance worked on: with maxSpeed 5 and smoothTime 1, going from 0 to 10 aims at
    // 5 in this step.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = deltaTime > 0.0f ? (output - originalTarget) / deltaTime : 0.0f;
    }
    return output;
}

int Mathf::NextPowerOfTwo(int value) {
    if (value <= 1) {
        return 1;
    }
    // Subtracting first keeps exact powers: 8 becomes 7 and returns 8, while 9 becomes 8, fills to
    // 15 and returns 16.
    unsigned v = static_cast<unsigned>(value - 1);
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1);
}

int Mathf::ClosestPowerOfTwo(int value) {
    if (value <= 1) {
        return 1;
    }
    int next = NextPowerOfTwo(value);
    int prev = next >> 1;
    // A tie goes up: 6 is 2 away from both 4 and 8 and gives 8.
    return (value - prev) < (next - value) ? prev : next;
}

} // namespace vor::engine
