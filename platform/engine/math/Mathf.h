/*
 * Wraps the standard maths functions and builds interpolation and angle helpers on a few shared
 * pieces: Clamp01 limits the blend weights, and Repeat brings an angle difference into one turn
 * before the shorter way round is picked. Nothing is stored between calls; the caller owns
 * SmoothDamp's velocity. Angle helpers take degrees, the trigonometric wrappers radians.
 */
#pragma once
// Mathf: the engine's float helpers (degrees, clamping, interpolation, approximate compare).
// Everything is IEEE single precision; rounding follows the engine (Round is half-to-even).

#include <cmath>
#include <cstdint>
#include <limits>

namespace vor::engine {

struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    // The smallest positive (denormal) float, as the engine defines it.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    static float Sin(float f) { return std::sin(f); }
    static float Cos(float f) { return std::cos(f); }
    static float Tan(float f) { return std::tan(f); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Sqrt(float f) { return std::sqrt(f); }
    static float Abs(float f) { return std::fabs(f); }
    static int Abs(int v) { return v < 0 ? -v : v; }
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float p) { return std::exp(p); }
    static float Log(float f) { return std::log(f); }
    static float Log(float f, float p) { return std::log(f) / std::log(p); }
    static float Log10(float f) { return std::log10(f); }
    static float Ceil(float f) { return std::ceil(f); }
    static float Floor(float f) { return std::floor(f); }
    // Half-way cases go to the even neighbour, like the engine's Round.
    static float Round(float f) { return std::nearbyint(f); }
    static int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }
    static int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
    // Follows the current rounding mode; under the default one 2.5 gives 2 and 3.5 gives 4. The
    // result must fit an int.
    static int RoundToInt(float f) { return static_cast<int>(std::nearbyint(f)); }
    // 1 for zero and positive values, -1 for negative ones.
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    // Expects min <= max. A NaN fails both comparisons and comes back unchanged.
    static float Clamp(float value, float min, float max) {
        if (value < min) {
            return min;
        }
        return value > max ? max : value;
    }
    static int Clamp(int value, int min, int max) {
        if (value < min) {
            return min;
        }
        return value > max ? max : value;
    }
    static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Equal ends would divide by zero, so they give 0. Reversed ends work: from 20 to 10, the
    // value 15 gives -5 / -10 = 0.5.
    static float InverseLerp(float a, float b, float value) { return a != b ? Clamp01((value - a) / (b - a)) : 0.0f; }
    static float LerpAngle(float a, float b, float t) {
        // Takes the shorter way round without wrapping the result: from 350 to 10 the delta is 20,
        // so t = 0.5 returns 360, not 0.
        float delta = Repeat(b - a, 360.0f);
        if (delta > 180.0f) {
            delta -= 360.0f;
        }
        return a + delta * Clamp01(t);
    }
    static float MoveTowards(float current, float target, float maxDelta) {
        // Returning the target itself makes the last step land exactly, with no swing around it. A
        // negative maxDelta fails this test and moves away from the target.
        if (Abs(target - current) <= maxDelta) {
            return target;
        }
        return current + Sign(target - current) * maxDelta;
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) {
            return target;
        }
        // Aims at current + delta, not at target, so that the step follows the short way: 350
        // towards 10 by 5 heads for 370 and returns 355.
        return MoveTowards(current, current + delta, maxDelta);
    }
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        // The weight 3t^2 - 2t^3 is flat at both ends: t = 0.25 gives 0.15625 and t = 0.5 stays
        // 0.5.
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // Critically damped spring towards `target`; `currentVelocity` carries state between calls.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    // Floor, unlike truncation, wraps negatives upwards: Repeat(-30, 360) is -30 + 360 = 330. The
    // clamp catches rounding errors, so the result can equal length itself. length must be
    // positive.
    static float Repeat(float t, float length) { return Clamp(t - Floor(t / length) * length, 0.0f, length); }
    static float PingPong(float t, float length) {
        // Folds a double-length cycle: for t = 5 and length 3 it stays 5, and 3 - |5 - 3| gives 1.
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }
    // Shortest signed difference between two angles in degrees, in [-180, 180].
    static float DeltaAngle(float current, float target) {
        // The raw difference lies in 0..360; from 10 to 350 it is 340, which becomes -20. Exactly
        // 180 stays positive.
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) {
            delta -= 360.0f;
        }
        return delta;
    }
    // True when the two values differ by less than a relative tolerance (or a tiny absolute one).
    static bool Approximately(float a, float b) {
        // The absolute floor is needed near zero: comparing 0 with 0 would otherwise ask for 0 < 0
        // and fail.
        return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }
    // A power of two has a single set bit, which value - 1 clears: 8 & 7 is 0, but 6 & 5 is 4.
    // Zero would pass the bit test, hence the sign check.
    static bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
    static int NextPowerOfTwo(int value);
    static int ClosestPowerOfTwo(int value);
};

} // namespace vor::engine
