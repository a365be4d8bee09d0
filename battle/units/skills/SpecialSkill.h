#pragma once
// The skill kinds the skill manager never lists: combination, virtual, teleport and remote
// drone explosion skills.

#include "battle/units/skills/AbstractSkill.h"

namespace vor {

class SpecialSkill : public AbstractSkill {};

} // namespace vor
