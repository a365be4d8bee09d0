#pragma once
// The shield and defense skill kinds. The least so far: the classes a projectile recognises
// when a hostile shield bubble reflects it; their bubble and buffs join with the kinds.

#include <string_view>

#include "battle/skills/AbstractSkill.h"

namespace vor {

class DefenseSkill : public AbstractSkill {
public:
    static constexpr std::string_view ClassName = "DefenseSkill";
};

class ShieldSkill : public DefenseSkill {
public:
    static constexpr std::string_view ClassName = "ShieldSkill";
};

} // namespace vor
