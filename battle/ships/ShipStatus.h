#pragma once
// The states of a ship's status machine.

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

} // namespace vor
