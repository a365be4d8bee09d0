/*
 * Keeps one program-wide random stream, which Seed starts afresh and Dispose drops.
 */
#include "battle/skills/SkillMathf.h"

#include "platform/hook/Hook.h"

namespace vor {

void SkillMathf::Seed(std::int64_t seed) {
    VOR_HOOK(&SkillMathf::Seed, seed);
    s_random.emplace(seed);
}

void SkillMathf::Dispose() {
    VOR_HOOK(&SkillMathf::Dispose);
    s_random.reset();
}

} // namespace vor
