#pragma once
// The finger-drag state the ship showcases share: the orbit staging, the hangar rotator and the
// stand-alone rotator each keep these fields under their own names and track a press, its
// movement and release the same way, then spend the smoothed drag differently.

#include <limits>

#include "platform/engine/math/Vector.h"

namespace vor::maps {

// Which touches may press and drag: a device needs from `minTouches` to `maxTouches` down.
struct TouchRange {
    int minTouches = 1;
    int maxTouches = 2;
};

struct ShowcaseDrag {
    bool isRotate = true;
    float speed = 20.0f;
    float smooth = 0.2f;
    float mNowRotate = 0.0f;
    float mDragValue = 0.0f;
    float mVelocity = 0.0f;
    bool move = false;
    engine::Vector3 delta{};
    engine::Vector3 touchBeginPoint{};
    bool isTouch = false;
    bool isTouchDown = false;
    float autoRotateDelta = 10.0f;
    float autoRotateTime = 10.0f;
    float autoRotateSpeed = 0.1f;

    // The pointer now: the first touch on a device, the mouse elsewhere.
    static engine::Vector3 PointerPosition();
    // mNowRotate, mDragValue and delta back to rest (no model, or rotation switched off).
    void Rest();
    // What an enable (and a regained focus) restores.
    void Restart(float gain);
    // One frame of press, movement, release, drag accumulation and smoothing.
    void Track(TouchRange touches, float dt);
    // The idle step: `idleStep` once the idle delay ran out while nothing is pressed, else `drag`.
    float IdleOr(float drag, float idleStep, float dt);
};

} // namespace vor::maps
