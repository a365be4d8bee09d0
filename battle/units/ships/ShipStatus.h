#pragma once
// The ids of a ship's status machine and of its engine's pattern machine, and the ship's
// ways of fighting.

#include <cstdint>

namespace vor {

enum class ShipStatus : std::int32_t {
    Idle = 0,
    JumpIn = 1,
    JumpOut = 2,
    AI = 3,
    Custom = 4,
    Lock = 5,
    RunAway = 6,
    Death = 7
};

enum class MotionPattern : std::int32_t {
    None = 0,
    Immobility = 1,
    MoveToPoint = 2,
    MoveToWing = 3,
    MoveToRear = 4,
    Mobility = 5,
    MobilityWithHead = 6,
    KeepDistance = 7,
    Dive = 8,
    Guard = 9,
    ImmobilityLook = 10,
    Guerrilla = 11,
    DontMove = 12,
};

// Any value outside the list (from the server, the other player or a script) is taken as
// Immobility by the ship's AI status.
enum class CombatPreferences : std::int32_t {
    Immobility = 0,
    DontMove = 1,
    Mobility = 2,
    AttackTwoWing = 3,
    AttackEngine = 4,
    KeepDistance = 5,
    MoveToPoint = 6,
    FollowShip = 7,
    Guerrilla = 8,
    Guard = 9,
    StandOfDistance = 10,
    ImmobilityLook = 11,
};

} // namespace vor
