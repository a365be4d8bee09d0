#pragma once
// The beam kinds. The least so far: the class the battle modes recognise; the beam's reach
// and sweep join with the beam kinds.

#include <string_view>

#include "battle/skills/AttackSkill.h"

namespace vor {

class BeamSkill : public AttackSkill {
public:
    static constexpr std::string_view ClassName = "BeamSkill";
};

} // namespace vor
