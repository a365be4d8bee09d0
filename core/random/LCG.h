#pragma once
// The battle's reproducible generator: a Lehmer step modulo 2^31 + 1 in signed 64-bit
// arithmetic. Client, server and replays must draw the same values from the same seed, so
// every operation here is bit-exact; do not "fix" the modulus to 2^31 - 1.

#include <cstdint>

namespace vor {

class LCG {
public:
    explicit LCG(std::int64_t seed);
    // Seeds from the local date and time in 100 ns ticks since the start of year 1.
    LCG();

    // An integer from min to max inclusive (for a positive state).
    std::int32_t nextInt(std::int32_t min, std::int32_t max);
    // 0.00 to 1.00 in steps of 0.01 (for a positive state).
    float next();
    // An integer from min to max inclusive, divided by 100.
    float next(std::int32_t min, std::int32_t max);

    std::int64_t seed;
    std::int32_t inde = 0;

private:
    std::int64_t rand();
};

} // namespace vor
