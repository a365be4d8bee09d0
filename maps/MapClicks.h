#pragma once
// What the galaxy cameras share: the primary pointer of the frame, the press-and-release click
// of a map object (within 0.4 s, a press forgotten after 2 s), points taken into a parent's
// space, interface positions over map points and the four-point debug circle.

#include "platform/engine/camera/Camera.h"
#include "platform/engine/math/Vector.h"
#include "platform/engine/physics/Physics.h"

namespace vor::engine {
class GameObject;
class LineRenderer;
class Transform;
} // namespace vor::engine

namespace vor::maps {

// The first touch, else the left mouse button, in this frame.
struct PointerFrame {
    bool down = false;
    bool up = false;
    engine::Vector3 position{};
    static PointerFrame Read();
};

// A click: the object released on, armed by a press on any object shortly before.
class ClickTracker {
public:
    static constexpr float kClickTime = 0.4f;
    static constexpr float kForgetTime = 2.0f;

    int downClickObjId = 0;
    float fpsTime = 0.0f;

    // Ages the pending press by the frame.
    void Tick(float dt);
    // A press on the hit object arms the click.
    void Press(const engine::RaycastHit& hit);
    // A release: true when it completes a click (the pending press is then disarmed); false
    // otherwise, and the press is forgotten.
    bool Release();
};

// `point` (world) in the local space of `t`'s parent; the point itself without one.
engine::Vector3 InParentSpace(const engine::Transform* t, engine::Vector3 point);
// The interface point over a world point: projected by `camera`, unprojected by the toolkit's
// current event camera at the same screen depth; the point itself without those cameras.
engine::Vector3 WidgetPos(const engine::Camera* camera, engine::Vector3 world);
// The debug circle: four open points around the origin, width 10.
void DrawCircle(engine::LineRenderer* line);
// The hit collider's scene object, and its grandparent (nullptr without one).
engine::GameObject* HitObject(const engine::RaycastHit& hit);
engine::GameObject* GrandParent(const engine::RaycastHit& hit);

} // namespace vor::maps
