/*
 * Each draw advances one shared state, the public seed field, by a multiply and a remainder, then
 * folds the new state into the caller's range. Integer and float draws use the same state and each
 * adds one to inde, so the results depend on the order in which the calls are mixed. A draw with
 * an empty range still uses up a state before it returns its fallback.
 */
#include "core/random/LCG.h"

#include <chrono>
#include <ctime>

#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {

constexpr std::int64_t kMultiplier = 16807;
constexpr std::int64_t kModulus = 2147483649; // 2^31 + 1

// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar, as 100 ns ticks.
constexpr std::int64_t kUnixEpochTicks = 621355968000000000;

std::int64_t LocalDateTimeTicks() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
    // Dividing nanoseconds by 100 gives ticks, and the UTC offset in seconds is scaled by
    // 10,000,000 to match: an offset of one hour adds 36,000,000,000.
    return kUnixEpochTicks + since / 100 + static_cast<std::int64_t>(local.tm_gmtoff) * 10000000;
}

// Range width as the 32-bit sum max + 1 - min, wrapping like the original arithmetic.
std::int32_t Width(std::int32_t min, std::int32_t max) {
    // The range 1 to 6 gives 6 and 5 to 3 gives -1. The full 32-bit range wraps to 0, so callers
    // must reject widths of 0 or less before using % on them.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(max) + 1u - static_cast<std::uint32_t>(min));
}

std::int32_t Add32(std::int32_t a, std::int64_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

} // namespace

LCG::LCG(std::int64_t seed) : seed(seed) {}

// A present-day tick count times the multiplier exceeds 64 bits, so the first product wraps and
// the first state can be negative.
LCG::LCG() : seed(LocalDateTimeTicks()) {}

std::int64_t LCG::rand() {
    VOR_HOOK(&LCG::rand, this);
    // The product wraps modulo 2^64 (only possible for a seed beyond 2^31); % keeps the
    // dividend's sign, as the generator's definition requires.
    auto product =
        static_cast<std::int64_t>(static_cast<std::uint64_t>(seed) * static_cast<std::uint64_t>(kMultiplier));
    // From seed 1 the states are 16807, then 282475249. A state of 0 stays 0.
    seed = product % kModulus;
    return seed;
}

std::int32_t LCG::nextInt(std::int32_t min, std::int32_t max) {
    VOR_HOOK(&LCG::nextInt, this, min, max);
    std::int64_t state = rand();
    ++inde;
    std::int32_t width = Width(min, max);
    VOR_FAIL_COND_V(width <= 0, min, "the range is empty");
    // With state 16807 and the range 1 to 6, 16807 % 6 is 1, so the result is 2.
    return Add32(min, state % width);
}

float LCG::next() {
    VOR_HOOK_AS(float(LCG::*)(), &LCG::next, this);
    std::int64_t state = rand();
    ++inde;
    // The remainder by 101 runs up to 100, which makes 1.00 reachable; state 16807 leaves 41 and
    // gives 0.41.
    return static_cast<float>(static_cast<double>(state % 101) / 100.0);
}

float LCG::next(std::int32_t min, std::int32_t max) {
    VOR_HOOK_AS(float(LCG::*)(std::int32_t, std::int32_t), &LCG::next, this, min, max);
    std::int64_t state = rand();
    ++inde;
    std::int32_t width = Width(min, max);
    VOR_FAIL_COND_V(width <= 0, static_cast<float>(static_cast<double>(min) / 100.0), "the range is empty");
    return static_cast<float>(static_cast<double>(Add32(min, state % width)) / 100.0);
}

} // namespace vor
