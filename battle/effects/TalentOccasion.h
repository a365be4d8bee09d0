#pragma once
// The occasions on which talents fire. Holds the members the battle raises so far; the rest
// join with the talents.

#include <cstdint>

namespace vor {

enum class TalentOccasion : std::int32_t {
    None = 0,
    Invertal = 4,
    ShipDead = 5,
    Kill = 6,
    TacticRelease = 8,
    ShieldDestory = 12,
};

} // namespace vor
