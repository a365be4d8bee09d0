#pragma once
// The battle's seeded random streams and formulas. Peers and the server draw the same
// values from the same seeds in the same order, so every draw here is bit-exact with the
// battle's LCG, its quirks included: a seed of 0 stays 0, the seed's remainder by 3 never
// changes, a negative seed gives negative draws.

#include <cstdint>

#include "core/random/LCG.h"

namespace vor {

enum class SeedType { None = 0, Master = 1, Client = 2, Rivalry = 3 };

// How a damage value is picked between a minimum and a maximum.
enum class DaDcoefficientType {
    Fixed = 1,
    Line = 2,
    Random = 3,
    ReverseLine = 4,
    EnergySurplus = 5,
    EnergyConsume = 6,
    LifePercent = 7,
    ReverseLifePercent = 8,
};

class GameMathf {
public:
    // New master, client and rivalry streams; the draw counter restarts at 0.
    static void Seed(std::int64_t masterSeed, std::int64_t clientSeed, std::int64_t rivalrySeed);
    // A new obstacle stream; the draw counter is unchanged.
    static void Obstacle(std::int64_t seed);
    static float NextObstacle();
    static std::int32_t NextObstacle(std::int32_t min, std::int32_t max);
    // Draws taken from the master, client and rivalry streams since the last Seed.
    static std::int32_t GetSeedRandomIndex();

    // A seeded type draws (and counts) from its stream; any other draws from engine::Random.
    static float Next(SeedType type);
    // Seeded: min to max inclusive. Otherwise engine::Random, max excluded.
    static std::int32_t NextInt(std::int32_t min, std::int32_t max, SeedType type);

    static float Calculate(float value, float extraRange, float extraPercent);
    // The 32-bit sum (wrapping) plus value x extraPercent, clamped to [0, 2147483647].
    static std::int32_t Calculate(std::int32_t value, std::int32_t extraRange, float extraPercent);
    static float CalculateDecayRate(float baseValue, float fullValue);
    static bool CalculateHit(float hitRate, float evasive, SeedType type);
    static bool CalculateCrit(float critRate, SeedType type);
    static float Calculate01(float value, float extraRange, float extraPercent);
    static float CalculateLimit(float value, float extraRange, float extraPercent, float limit);
    static float CalculateLimit01(float value, float extraRange, float extraPercent, float limit);
    static float Calculate01(float before, float after);
    static float Calculate01(float value);
    static std::int32_t CalculateHurt(std::int32_t min, std::int32_t max, float rate, float lifeSurplus,
                                      float energySurplus, DaDcoefficientType daDcoefficient, SeedType type);

    // The battle's one float-to-integer conversion, truncating toward zero; a value that is
    // not finite or lies outside the 32-bit range gives INT32_MIN.
    static std::int32_t TruncateToInt(double value);

private:
    // The battle stream of a seeded type; nullptr for any other.
    static LCG* Stream(SeedType type) {
        switch (type) {
        case SeedType::Master:
            return &s_masterLcg;
        case SeedType::Client:
            return &s_clientLcg;
        case SeedType::Rivalry:
            return &s_rivalryLcg;
        default:
            return nullptr;
        }
    }

    static inline LCG s_masterLcg{0};
    static inline LCG s_clientLcg{0};
    static inline LCG s_rivalryLcg{0};
    static inline std::int32_t s_randomIndex = 0;
    static inline LCG s_obstacleLcg{0};
    static inline bool s_seeded = false;
    static inline bool s_obstacleSeeded = false;
};

} // namespace vor
