#pragma once
// The side of a ship that a hint or weapon faces.

#include <cstdint>

namespace vor::Logic::Fight {

enum class WeaponDir : std::int32_t { Forward = 0, Back = 1, Left = 2, Right = 3 };

} // namespace vor::Logic::Fight
