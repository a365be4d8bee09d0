#pragma once
// Checks of the values scripts hand to the map cameras: a non-finite number would carry the
// camera off the map for good, so such a call is refused and logged.

#include <cmath>

#include "platform/engine/Vector.h"

namespace vor::maps {

inline bool Finite(float v) { return std::isfinite(v); }
inline bool Finite(engine::Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline bool Finite(engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool Finite(engine::Vector4 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}
// A script's duration: a negative one counts as none.
inline float Duration(float seconds) { return seconds > 0.0f ? seconds : 0.0f; }

} // namespace vor::maps
