/*
 * Keeps the toolkit's pointer state for the whole process: touches, camera, pressed and hovered
 * objects, and the ray-cast handler. The input side writes it through the setters, queries such as
 * currentRay combine what was last stored, and Reset empties all five.
 */
#include "platform/ui/UICamera.h"

namespace vor::ui {
namespace {

std::vector<UICamera::MouseOrTouch>& Touches() {
    static std::vector<UICamera::MouseOrTouch> touches;
    return touches;
}

engine::Ref<engine::Camera>& Current() {
    static engine::Ref<engine::Camera> camera;
    return camera;
}

engine::Ref<engine::GameObject>& Pressed() {
    static engine::Ref<engine::GameObject> pressed;
    return pressed;
}

} // namespace

bool UICamera::IsPressed(const engine::GameObject* go) {
    // Without the null test, a null argument would match whenever nothing is pressed.
    return go != nullptr && Pressed().get() == go;
}
void UICamera::SetPressed(engine::GameObject* go) {
    Pressed() = go;
}
engine::Camera* UICamera::currentCamera() {
    return Current().get();
}
void UICamera::SetCurrentCamera(engine::Camera* camera) {
    Current() = camera;
}
// Gives the live list, so a reference kept by the caller changes with the next SetActiveTouches or
// Reset.
const std::vector<UICamera::MouseOrTouch>& UICamera::activeTouches() {
    return Touches();
}
void UICamera::SetActiveTouches(std::vector<MouseOrTouch> touches) {
    Touches() = std::move(touches);
}
namespace {
UICamera::RaycastHandler& Handler() {
    static UICamera::RaycastHandler handler;
    return handler;
}
} // namespace

bool UICamera::Raycast(engine::Vector3 inPos) {
    const RaycastHandler& handler = Handler();
    // An empty std::function throws when called, so it is tested first.
    return handler && handler(inPos) != nullptr;
}

void UICamera::SetRaycastHandler(RaycastHandler handler) {
    Handler() = std::move(handler);
}

namespace {
engine::Ref<engine::GameObject>& Hovered() {
    static engine::Ref<engine::GameObject> hovered;
    return hovered;
}
} // namespace

engine::GameObject* UICamera::hoveredObject() {
    return Hovered().get();
}
void UICamera::SetHoveredObject(engine::GameObject* go) {
    Hovered() = go;
}

engine::Ray UICamera::currentRay() {
    engine::Camera* cam = currentCamera();
    if (cam == nullptr || Touches().empty()) {
        return {};
    }
    const engine::Vector2 pos = Touches().front().pos;
    return cam->ScreenPointToRay({pos.x, pos.y, 0.0f});
}

void UICamera::Reset() {
    // The handler goes too, so it must be set again before Raycast can hit anything.
    Handler() = nullptr;
    Hovered().reset();
    Touches().clear();
    Current().reset();
    Pressed().reset();
}

} // namespace vor::ui
