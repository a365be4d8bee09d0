#pragma once
// Checks of the values scripts hand to the map cameras: a non-finite number would carry the
// camera off the map for good, so such a call is refused and logged.

#include <cmath>

#include "platform/engine/math/Vector.h"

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

namespace vor::maps {

// Bounds on the lists scripts build up (route points, line points, ring segments); a call
// that would pass one does nothing and logs.
struct MapSettings {
    static inline int maxListLength = 4096;
};

} // namespace vor::maps

#include "platform/engine/core/Application.h"
#include "platform/engine/core/Screen.h"

namespace vor::maps {

// The drag scaling of a map view: k / dpi, k on phones or 96 elsewhere; 1 while the screen's
// dpi is unknown.
inline float DpiScale(float phoneK) {
    const float dpi = engine::Screen::dpi();
    if (dpi == 0.0f) {
        return 1.0f;
    }
    const engine::RuntimePlatform p = engine::Application::platform();
    const bool phone = p == engine::RuntimePlatform::IPhonePlayer || p == engine::RuntimePlatform::Android;
    return (phone ? phoneK : 96.0f) / dpi;
}

} // namespace vor::maps
