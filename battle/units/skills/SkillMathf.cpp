/*
 * Holds one optional seeded generator that the float Next draws from, with the engine's generator
 * as the fallback; the integer Next leaves the seeded stream untouched, so its draws do not shift
 * the float sequence.
 */
#include "battle/units/skills/SkillMathf.h"

#include "platform/engine/core/Random.h"
#include "platform/hook/Hook.h"

namespace vor {

void SkillMathf::Seed(std::int64_t seed) {
    VOR_HOOK(&SkillMathf::Seed, seed);
    sMasterLcg.emplace(seed);
}

void SkillMathf::Dispose() {
    VOR_HOOK(&SkillMathf::Dispose);
    sMasterLcg.reset();
}

float SkillMathf::Next() {
    VOR_HOOK_AS(float (*)(), &SkillMathf::Next);
    return sMasterLcg ? sMasterLcg->next() : engine::Random::value();
}

std::int32_t SkillMathf::Next(std::int32_t min, std::int32_t max) {
    VOR_HOOK_AS(std::int32_t(*)(std::int32_t, std::int32_t), &SkillMathf::Next, min, max);
    return engine::Random::Range(min, max);
}

} // namespace vor
