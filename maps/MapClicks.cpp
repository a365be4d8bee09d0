/*
 * Turns raw pointer input and ray hits into map clicks, and holds small geometry helpers beside
 * them. PointerFrame samples the pointer, and its down and up flags match ClickTracker's Press and
 * Release. Tick has to run with the frame time in between, because the tracker has no clock of its
 * own.
 */
#include "maps/MapClicks.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/hook/Hook.h"
#include "platform/ui/UICamera.h"

namespace vor::maps {

PointerFrame PointerFrame::Read() {
    VOR_HOOK(&PointerFrame::Read);
    PointerFrame f;
    // Any touch hides the mouse for this frame. A finger that is merely held or moving leaves both
    // flags false, and a cancelled touch counts as up, so a press still gets its end.
    if (engine::Input::touchCount() > 0) {
        const engine::Touch t = engine::Input::GetTouch(0);
        f.down = t.phase == engine::TouchPhase::Began;
        f.up = t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
        f.position = {t.position.x, t.position.y, 0.0f};
        return f;
    }
    f.down = engine::Input::GetMouseButtonDown(0);
    f.up = engine::Input::GetMouseButtonUp(0);
    f.position = engine::Input::mousePosition();
    return f;
}

void ClickTracker::Tick(float dt) {
    VOR_HOOK(&ClickTracker::Tick, this, dt);
    fpsTime += dt;
    // The timer also runs with nothing armed; it then just wraps to zero.
    if (fpsTime > kForgetTime) {
        downClickObjId = 0;
        fpsTime = 0.0f;
    }
}

void ClickTracker::Press(const engine::RaycastHit& hit) {
    VOR_HOOK(&ClickTracker::Press, this, hit);
    engine::GameObject* go = HitObject(hit);
    // Id 0 stands for "nothing armed", so a press on empty space also drops an earlier press.
    downClickObjId = go != nullptr ? go->GetInstanceID() : 0;
    fpsTime = 0.0f;
}

bool ClickTracker::Release() {
    VOR_HOOK(&ClickTracker::Release, this);
    // A release 0.3 s after the press is a click; one after 0.5 s is not.
    if (fpsTime <= kClickTime && downClickObjId != 0) {
        downClickObjId = 0;
        return true;
    }
    downClickObjId = 0;
    fpsTime = 0.0f;
    return false;
}

engine::Vector3 InParentSpace(const engine::Transform* t, engine::Vector3 point) {
    const engine::Transform* parent = t != nullptr ? t->parent() : nullptr;
    return parent != nullptr ? parent->InverseTransformPoint(point) : point;
}

engine::Vector3 WidgetPos(const engine::Camera* camera, engine::Vector3 world) {
    const engine::Camera* ui = ui::UICamera::currentCamera();
    if (camera == nullptr || ui == nullptr) {
        return world;
    }
    return ui->ScreenToWorldPoint(camera->WorldToScreenPoint(world));
}

void DrawCircle(engine::LineRenderer* line) {
    if (line == nullptr) {
        return;
    }
    static constexpr engine::Vector3 kPoints[] = {{-20, 0, 0}, {0, 0, -20}, {20, 0, 0}, {0, 0, 20}};
    // The points are world coordinates, so moving the line's own object does not shift the figure.
    // Four points give three segments, leaving one side open.
    line->useWorldSpace = true;
    line->SetPositions(kPoints);
    line->startWidth = 10.0f;
    line->endWidth = 10.0f;
}

engine::GameObject* HitObject(const engine::RaycastHit& hit) {
    const engine::Collider* c = hit.collider.get();
    return c != nullptr ? c->gameObject() : nullptr;
}

engine::GameObject* GrandParent(const engine::RaycastHit& hit) {
    engine::GameObject* go = HitObject(hit);
    engine::Transform* parent = go != nullptr ? go->transform()->parent() : nullptr;
    engine::Transform* grand = parent != nullptr ? parent->parent() : nullptr;
    return grand != nullptr ? grand->gameObject() : nullptr;
}

} // namespace vor::maps
