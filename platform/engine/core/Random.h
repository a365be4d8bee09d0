#pragma once
// Random: the engine's random source (xorshift128), seedable with InitState, and
// injectable: SetSource replaces the generator of 32-bit values for every draw.

#include <cstdint>
#include <functional>

#include "platform/engine/math/Quaternion.h"

namespace vor::engine {

class Random {
public:
    struct State {
        uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        friend bool operator==(const State&, const State&) = default;
    };

    static void InitState(int seed);
    static State state();
    static void SetState(const State& value);
    // Replaces the generator (nullptr: back to the seeded xorshift128).
    static void SetSource(std::function<uint32_t()> source);

    static uint32_t NextUInt();
    // A float in [0, 1] (both ends included).
    static float value();
    // Floats: in [min, max]; integers: in [min, max), or min when max <= min.
    static float Range(float min, float max);
    static int Range(int min, int max);
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Quaternion rotation();
};

} // namespace vor::engine
