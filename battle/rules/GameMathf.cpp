/*
 * Turns seeded draws and plain arithmetic into battle outcomes such as hits, crits, limited rates
 * and damage amounts. Hit, crit and random damage go through Next or NextInt, which pick a stream
 * by SeedType, count the draw and advance that stream. The streams, their flags and the counter
 * are static state shared by all callers, so Seed and Obstacle must run before the first draw, and
 * adding, dropping or reordering a seeded draw shifts the later results of that stream. Float
 * results become integers through TruncateToInt.
 */
#include "battle/rules/GameMathf.h"

#include <cmath>
#include <limits>

#include "platform/engine/core/Random.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {

// NaN fails both comparisons and comes back as NaN, so callers must expect it.
float Clamp01(float x) {
    return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x);
}

// The engine's clamp: lo when below, else hi when above (also when lo > hi).
float Clamp(float v, float lo, float hi) {
    if (v < lo) {
        return lo;
    }
    return v > hi ? hi : v;
}

// Signed overflow is undefined, so the sum is taken unsigned, modulo 2^32: 2147483647 + 1 gives
// -2147483648.
std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

} // namespace

std::int32_t GameMathf::TruncateToInt(double value) {
    VOR_HOOK(&GameMathf::TruncateToInt, value);
    constexpr double lo = static_cast<double>(std::numeric_limits<std::int32_t>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<std::int32_t>::max());
    // A double holds both limits exactly, and the margin of 1 keeps fractions that still truncate
    // into range: 2147483647.5 gives 2147483647, while 2147483648.0 is refused.
    if (!std::isfinite(value) || value <= lo - 1.0 || value >= hi + 1.0) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

// The obstacle stream and its flag are left alone; Obstacle has to be called separately.
void GameMathf::Seed(std::int64_t masterSeed, std::int64_t clientSeed, std::int64_t rivalrySeed) {
    VOR_HOOK(&GameMathf::Seed, masterSeed, clientSeed, rivalrySeed);
    if (masterSeed == 0) {
        VOR_WARNING("the master seed is 0: every master draw is 0 and every hit test passes");
    }
    s_masterLcg = LCG(masterSeed);
    s_clientLcg = LCG(clientSeed);
    s_rivalryLcg = LCG(rivalrySeed);
    s_randomIndex = 0;
    s_seeded = true;
}

void GameMathf::Obstacle(std::int64_t seed) {
    VOR_HOOK(&GameMathf::Obstacle, seed);
    s_obstacleLcg = LCG(seed);
    s_obstacleSeeded = true;
}

// Obstacle draws do not touch s_randomIndex, so GetSeedRandomIndex cannot show whether two peers
// differ in them.
float GameMathf::NextObstacle() {
    VOR_HOOK_AS(float (*)(), &GameMathf::NextObstacle);
    if (!s_obstacleSeeded) {
        VOR_ERROR("stream not seeded");
    }
    return s_obstacleLcg.next();
}

std::int32_t GameMathf::NextObstacle(std::int32_t min, std::int32_t max) {
    // The name is overloaded, so the function pointer type is what selects this version.
    VOR_HOOK_AS(std::int32_t(*)(std::int32_t, std::int32_t), &GameMathf::NextObstacle, min, max);
    if (!s_obstacleSeeded) {
        VOR_ERROR("stream not seeded");
    }
    return s_obstacleLcg.nextInt(min, max);
}

std::int32_t GameMathf::GetSeedRandomIndex() {
    VOR_HOOK(&GameMathf::GetSeedRandomIndex);
    return s_randomIndex;
}

float GameMathf::Next(SeedType type) {
    VOR_HOOK(&GameMathf::Next, type);
    LCG* stream = Stream(type);
    // Leaving before the counter keeps unseeded draws out of both the count and the seeded order.
    if (stream == nullptr) {
        return engine::Random::value();
    }
    if (!s_seeded) {
        VOR_ERROR("stream not seeded");
    }
    ++s_randomIndex;
    return stream->next();
}

std::int32_t GameMathf::NextInt(std::int32_t min, std::int32_t max, SeedType type) {
    VOR_HOOK(&GameMathf::NextInt, min, max, type);
    LCG* stream = Stream(type);
    if (stream == nullptr) {
        // The upper bound differs by path: for 1 and 3 this can give 1 or 2, the seeded stream
        // also 3.
        return engine::Random::Range(min, max);
    }
    if (!s_seeded) {
        VOR_ERROR("stream not seeded");
    }
    ++s_randomIndex;
    return stream->nextInt(min, max);
}

// The percentage applies to the base value alone, not to extraRange: 100, 20 and 0.5 give 100 + 20
// + 50 = 170.
float GameMathf::Calculate(float value, float extraRange, float extraPercent) {
    VOR_HOOK_AS(float (*)(float, float, float), &GameMathf::Calculate, value, extraRange, extraPercent);
    return value + extraRange + value * extraPercent;
}

std::int32_t GameMathf::Calculate(std::int32_t value, std::int32_t extraRange, float extraPercent) {
    VOR_HOOK_AS(std::int32_t(*)(std::int32_t, std::int32_t, float), &GameMathf::Calculate, value, extraRange,
                extraPercent);
    float sum = static_cast<float>(WrapAdd(value, extraRange)) + static_cast<float>(value) * extraPercent;
    // Written as a negated test because NaN fails every comparison and would slip past sum <= 0.
    if (!(sum > 0.0f)) {
        return 0; // NaN too
    }
    // As a float the constant rounds to 2147483648, and the next float below is 2147483520, so
    // whatever passes this test fits in 32 bits.
    if (sum >= 2147483647.0f) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return TruncateToInt(sum);
}

float GameMathf::CalculateDecayRate(float baseValue, float fullValue) {
    VOR_HOOK(&GameMathf::CalculateDecayRate, baseValue, fullValue);
    // The guard avoids dividing by zero; the ratio has no upper limit, so 150 of 100 gives 1.5.
    return fullValue <= 0.0f ? 0.0f : baseValue / fullValue;
}

bool GameMathf::CalculateHit(float hitRate, float evasive, SeedType type) {
    VOR_HOOK(&GameMathf::CalculateHit, hitRate, evasive, type);
    // The draw is taken whatever the chance, even at 0 or 1, so the stream advances equally on all
    // peers. With 0.75 against 0.25 the chance is 0.5, and a draw of 0.4 hits.
    return Next(type) <= Clamp01(hitRate - evasive);
}

bool GameMathf::CalculateCrit(float critRate, SeedType type) {
    VOR_HOOK(&GameMathf::CalculateCrit, critRate, type);
    // The rate is not clamped here, so a draw of 0 passes at rate 0 but fails at a negative rate.
    return Next(type) <= critRate;
}

float GameMathf::Calculate01(float value, float extraRange, float extraPercent) {
    VOR_HOOK_AS(float (*)(float, float, float), &GameMathf::Calculate01, value, extraRange, extraPercent);
    return Clamp01(Calculate(value, extraRange, extraPercent));
}

float GameMathf::CalculateLimit(float value, float extraRange, float extraPercent, float limit) {
    VOR_HOOK(&GameMathf::CalculateLimit, value, extraRange, extraPercent, limit);
    float v = Calculate(value, extraRange, extraPercent);
    // Only an upper limit; a NaN result fails the comparison and yields the limit.
    return v < limit ? v : limit;
}

float GameMathf::CalculateLimit01(float value, float extraRange, float extraPercent, float limit) {
    VOR_HOOK(&GameMathf::CalculateLimit01, value, extraRange, extraPercent, limit);
    return Clamp01(CalculateLimit(value, extraRange, extraPercent, limit));
}

float GameMathf::Calculate01(float before, float after) {
    VOR_HOOK_AS(float (*)(float, float), &GameMathf::Calculate01, before, after);
    return Clamp01(before - after);
}

float GameMathf::Calculate01(float value) {
    VOR_HOOK_AS(float (*)(float), &GameMathf::Calculate01, value);
    return Clamp01(value);
}

// With min 100, max 200 and a rate of 0.25, Line falls from the maximum to 175 and ReverseLine
// climbs from the minimum to 125. Only Random consumes a draw, so changing a skill's type also
// changes the draw order.
std::int32_t GameMathf::CalculateHurt(std::int32_t min, std::int32_t max, float rate, float lifeSurplus,
                                      float energySurplus, DaDcoefficientType daDcoefficient, SeedType type) {
    VOR_HOOK(&GameMathf::CalculateHurt, min, max, rate, lifeSurplus, energySurplus, daDcoefficient, type);
    const float fmin = static_cast<float>(min);
    const float fmax = static_cast<float>(max);
    // Wraps when the span exceeds 32 bits; the two line cases subtract the floats instead.
    const float diff = static_cast<float>(WrapSub(max, min));
    switch (daDcoefficient) {
    case DaDcoefficientType::Fixed:
        return min;
    case DaDcoefficientType::Line:
        return TruncateToInt(Clamp(fmax + (fmin - fmax) * Clamp01(rate), fmin, fmax));
    case DaDcoefficientType::Random:
        return NextInt(min, max, type);
    case DaDcoefficientType::ReverseLine:
        return TruncateToInt(Clamp(fmin + (fmax - fmin) * Clamp01(rate), fmin, fmax));
    case DaDcoefficientType::EnergySurplus:
        // The share is not clamped here: with 100 to 200, a surplus of 1.5 gives 250.
        return TruncateToInt(fmin + diff * energySurplus);
    case DaDcoefficientType::EnergyConsume:
        return TruncateToInt(fmin + diff * (1.0f - energySurplus));
    case DaDcoefficientType::LifePercent:
        return TruncateToInt(fmin + diff * (1.0f - lifeSurplus));
    case DaDcoefficientType::ReverseLifePercent:
        return TruncateToInt(fmin + diff * Clamp01(lifeSurplus));
    }
    // Reached only by a value outside the enumerators.
    return 0;
}

} // namespace vor
