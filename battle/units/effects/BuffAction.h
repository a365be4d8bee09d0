#pragma once

#include <cstdint>

namespace vor {

// Why a buff is applied.
enum class BuffAction : std::int32_t {
    None = 0,
    Talent = 1,
    Normal = 2,
    Tactic = 3,
    Character = 4,
    Rage = 5,
    SpecialAttack = 6
};

} // namespace vor
