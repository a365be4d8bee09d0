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
    static LCG* Stream() { return s_random ? &*s_random : nullptr; }

private:
    static inline std::optional<LCG> s_random;
};

} // namespace vor
