#pragma once
// The fire halos that cannon, mine, EMP and beam hits leave behind. The least so far: the
// classes the factory builds; their area checks join with the halo kinds.

#include <string_view>

#include "battle/skills/AuxiliarySkill.h"

namespace vor {

class HaloSkill : public AuxiliarySkill {
public:
    static constexpr std::string_view ClassName = "HaloSkill";
};

class BlackHoleHaloSkill : public HaloSkill {
public:
    static constexpr std::string_view ClassName = "BlackHoleHaloSkill";
};

} // namespace vor
