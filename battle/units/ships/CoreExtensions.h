#pragma once
// Geometry for a ship's motion choices. Empty or destroyed targets are accepted: the
// ship's forward direction, or a target radius of 0.

#include <cstdint>

#include "platform/engine/math/Vector.h"

namespace vor {

class Core;
class ShipCore;

// Side from which a ship meets its target.
enum class MeetType : std::int32_t { Positive = 0, LiftWing = 1, RightWing = 2 };

class CoreExtensions {
public:
    static engine::Vector3 CalculateMeerDir(const Core* core, MeetType type, const ShipCore* target);
    // Warm distance plus the target's radius, kept within the ship's weapon ranges (the
    // minimal range wins when the bounds cross).
    static std::int32_t CalculateKeepDistance(const Core* core, const ShipCore* target);
    // The around radius kept within the weapon ranges (the maximal range wins).
    static std::int32_t CalculateAroundDistance(const Core* core, const ShipCore* target);
};

// A normalised ease: sine in up to k1, straight to k2, sine out after k2.
class MathUtils {
public:
    static float Ease(float t, float k1, float k2);
};

} // namespace vor
