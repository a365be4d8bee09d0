#pragma once
// The parameters of a ship's current motion pattern: filled by the engine's orders, read by
// the patterns.

#include "platform/engine/core/Object.h"
#include "platform/engine/math/Vector.h"

namespace vor {

class ShipCore;

class MotionData {
public:
    engine::Vector3 point;
    engine::Ref<ShipCore> target;
    float aroundDistance = 0.0f;
    engine::Vector3 meetDir;
    float keepDistance = 0.0f;
    engine::Vector3 lockDir{1.0f, 1.0f, 1.0f};
    float diveDistance = 0.0f;
    float guardDistance = 0.0f;

    // Clears the target and the four distances; the three vectors stay.
    void reset() {
        target.reset();
        aroundDistance = 0.0f;
        keepDistance = 0.0f;
        diveDistance = 0.0f;
        guardDistance = 0.0f;
    }
};

} // namespace vor
