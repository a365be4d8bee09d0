#pragma once
// The occasions on which talents fire. Holds the members the battle raises so far; the rest
// join with the talents.

#include <cstdint>

namespace vor {

enum class TalentOccasion : std::int32_t {
    ShieldDestory = 12,
};

} // namespace vor
