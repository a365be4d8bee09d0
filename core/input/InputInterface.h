#pragma once
// The contract of a polled touch source: finger count, the first two points and their
// movement, and the single-finger gesture flags. Call UpdateInput once per frame, then read.
// Positions are screen pixels, origin at the bottom left.

#include "platform/engine/math/Vector.h"

namespace vor {

class InputInterface {
public:
    virtual ~InputInterface() = default;

    virtual int PointCount() = 0;
    // The single finger is in a drag that started in an earlier update.
    virtual bool IsDragging() = 0;
    // The single finger crossed the drag threshold in this update.
    virtual bool IsDragStarted() = 0;
    virtual bool IsDragMoving() = 0;
    // Exactly one finger is down.
    virtual bool IsPressed() = 0;
    // The press has lasted more than 0.75 s without becoming a drag.
    virtual bool IsLongPressed() = 0;
    virtual engine::Vector2 DragStartPoint() = 0;
    virtual engine::Vector2 GetPointDelta(int index) = 0;
    virtual engine::Vector2 GetPoint(int index) = 0;
    virtual bool GetDown() = 0;
    virtual bool GetUp() = 0;
    virtual bool GetPress() = 0;
    virtual void UpdateInput() = 0;
};

} // namespace vor
