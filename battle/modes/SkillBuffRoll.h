#pragma once
// The decision of a skill-buff trigger shared by the single-side and training modes: the
// draw, the buff action, the rate and the units as ship or drone.

#include "battle/units/effects/BuffAction.h"

namespace vor {

class Core;
class ShipCore;
class SkillData;
class UAVCore;

struct SkillBuffRoll {
    float draw = 0.0f;
    float rate = 0.0f;
    float flag = 0.0f; // 1 when the draw is below the rate
    BuffAction action = BuffAction::Normal;
    Core* releaseShip = nullptr;
    UAVCore* releaseUav = nullptr;
    Core* targetShip = nullptr;
    UAVCore* targetUav = nullptr;

    // False (nothing drawn) when the releaser, the target or the weapon record is missing.
    // A tactic weapon draws the first value of a generator seeded with its use count, any
    // other weapon from the engine's random source.
    static bool Roll(ShipCore* releaseCore, SkillData* skill, ShipCore* target, SkillBuffRoll& out);
};

} // namespace vor
