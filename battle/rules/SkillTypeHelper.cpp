/*
 * Tests one skill kind against a bit set: Beam (2) gives 4, found in Bullet|Beam (2|4 = 6).
 */
#include "battle/rules/SkillTypeHelper.h"

#include "platform/hook/Hook.h"

namespace vor {

bool SkillTypeHelper::Any(SkillMask mask, SkillType type) {
    VOR_HOOK(&SkillTypeHelper::Any, mask, type);
    std::uint32_t bit = 1u << (static_cast<std::uint32_t>(type) & 31u);
    return (static_cast<std::uint32_t>(mask) & bit) != 0;
}

} // namespace vor
