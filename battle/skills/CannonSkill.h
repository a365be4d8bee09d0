#pragma once
// Bullets, missiles and meteorites: fly from the muzzle, optionally guided towards the target,
// and explode on contact, at the end of their reach or life.

#include <string_view>

#include "battle/skills/AttackSkill.h"

namespace vor {

class CannonSkill : public AttackSkill {
public:
    static constexpr std::string_view ClassName = "CannonSkill";
};

} // namespace vor
