#pragma once
// The skill random stream: seeded by the façade when a battle is built, dropped when it is
// unbound. Main thread only.

#include <cstdint>
#include <optional>

#include "core/random/LCG.h"

namespace vor {

class SkillMathf {
public:
    // A new stream from the seed, replacing any earlier one.
    static void Seed(std::int64_t seed);
    static void Dispose();
    // The stream, nullptr while none is seeded.
    static LCG* Stream() { return sMasterLcg ? &*sMasterLcg : nullptr; }
    // The stream's next value (0 to 1 in steps of 0.01); the engine's generator without one.
    static float Next();
    // Always the engine's generator, min included, max excluded: clients may differ here.
    static std::int32_t Next(std::int32_t min, std::int32_t max);

private:
    static inline std::optional<LCG> sMasterLcg;
};

} // namespace vor
