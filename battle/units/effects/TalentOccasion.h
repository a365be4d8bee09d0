#pragma once
// The battle events offered to a captain's talent, and the names of the first trigger kinds.

#include <cstdint>

namespace vor {

enum class TalentOccasion : std::int32_t {
    None = 0,
    BeHit = 1,
    Hit = 2,
    Playing = 3,
    Invertal = 4,
    ShipDead = 5,
    Kill = 6,
    Frame = 7,
    TacticRelease = 8,
    Miss = 9,
    DeadBefore = 11,
    ShieldDestory = 12,
};

// Kinds 6 to 14 have no name; a row carries its trigger as a plain number.
enum class TalentTrigger : std::int32_t {
    None = 0,
    RangeNoEnemy = 1,
    HasTactic = 2,
    LiveShip = 3,
    MissileInRadar = 4,
    HasBuff = 5,
};

} // namespace vor
