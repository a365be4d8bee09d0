#pragma once
// One contact of a radar scan. The radar takes these from pools and gives them back at its
// next scan, so a holder must not keep one beyond that.

#include "platform/engine/math/Vector.h"

namespace vor::Logic::Fight {

template <class T> class RadarInfo {
public:
    T iObject{};                // the unit or skill object seen
    float iDistance = 0.0f;     // from the scanning ship at the scan
    engine::Vector3 iDirection; // unit vector from the scanning ship towards it
};

} // namespace vor::Logic::Fight
