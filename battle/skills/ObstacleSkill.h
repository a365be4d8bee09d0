#pragma once
// The base of obstacle skill objects (falling stones, mines): attack skills released by no
// ship. Adds nothing of its own.

#include <string_view>

#include "battle/skills/AttackSkill.h"

namespace vor {

class ObstacleSkill : public AttackSkill {
public:
    static constexpr std::string_view ClassName = "ObstacleSkill";
};

} // namespace vor
