#pragma once
// UICamera: the widget toolkit's record of the pointers it tracks. Each active touch (or
// mouse pointer) knows the interface element it is over, if any. The toolkit's input pass
// (or a test) fills the list.

#include <functional>
#include <vector>

#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Vector.h"
#include "platform/engine/physics/Physics.h"

namespace vor::ui {

class UICamera {
public:
    // The input scheme in use: what the player last used (mouse, touch or controller).
    enum class ControlScheme { Mouse = 0, Touch = 1, Controller = 2 };
    static ControlScheme currentScheme();
    static void SetCurrentScheme(ControlScheme scheme);

    struct MouseOrTouch {
        engine::Vector2 pos;
        engine::Ref<engine::GameObject> current; // the element under the pointer
        bool isOverUI() const { return static_cast<bool>(current); }
    };

    static const std::vector<MouseOrTouch>& activeTouches();
    static void SetActiveTouches(std::vector<MouseOrTouch> touches);
    // The camera whose view the toolkit's events are in (its root's camera); nullptr when
    // the toolkit has none or that camera is gone.
    static engine::Camera* currentCamera();
    static void SetCurrentCamera(engine::Camera* camera);
    // The object the pointer went down on, until it is released (the listener's press).
    static bool IsPressed(const engine::GameObject* go);
    static void SetPressed(engine::GameObject* go);
    static void Reset();

    // The object the pointer is over now, as the toolkit's hover tracking reports it.
    static engine::GameObject* hoveredObject();
    static void SetHoveredObject(engine::GameObject* go);
    // The ray of the current touch (the first active touch) from the toolkit's camera; a ray
    // along +z from the origin when either is missing.
    static engine::Ray currentRay();

    // The interface element under a screen point, as the toolkit's ray cast finds it; headless,
    // a test or a layout answers through the handler (none: nothing is hit).
    using RaycastHandler = std::function<engine::GameObject*(engine::Vector3 screenPos)>;
    static bool Raycast(engine::Vector3 inPos);
    static void SetRaycastHandler(RaycastHandler handler);
};

} // namespace vor::ui
