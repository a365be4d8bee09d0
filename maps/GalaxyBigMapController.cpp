/*
 * Links scripts to the CamearMove rig and the camera on the same object. Setters write into the
 * rig's vecList and focusPoint; getters read its zoom or project world points through the camera.
 * Focus requests all end in FocusAt, which without a jump stores the target and leaves the
 * position alone. Update first refreshes the focus from a followed transform, then turns a press
 * and release on a map object into script calls. Only Awake fills the rig reference, so before it
 * runs the rig setters do nothing.
 */
#include "maps/GalaxyBigMapController.h"

#include <string>

#include "core/util/HelpTools.h"
#include "maps/CamearMove.h"
#include "maps/MapsChecks.h"
#include "net/NetworkHost.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "resources/facade/ResourcesManager.h"

namespace vor {

using engine::Vector3;

namespace {
GalaxyBigMapController::Point Tuple(Vector3 v) { return {v.x, v.y, v.z}; }
} // namespace

void GalaxyBigMapController::Awake() {
    VOR_HOOK(&GalaxyBigMapController::Awake, this);
    mCamera = GetComponent<engine::Camera>();
    moveComp = GetComponent<CamearMove>();
    cameraMoveComp = moveComp;
}

engine::Camera* GalaxyBigMapController::Camera() const {
    VOR_HOOK(&GalaxyBigMapController::Camera, this);
    // The lookup is repeated while the reference is empty, so a call that comes before Awake still
    // finds the camera. This caching inside a const method is why mCamera is mutable. The result
    // can still be null when the object has no camera.
    if (!mCamera) {
        mCamera = GetComponent<engine::Camera>();
    }
    return mCamera.get();
}

float GalaxyBigMapController::GetZoomP() const {
    VOR_HOOK(&GalaxyBigMapController::GetZoomP, this);
    const CamearMove* rig = cameraMoveComp.get();
    // Without a rig the zoom reads as 1.
    return rig != nullptr ? rig->ZoomP() : 1.0f;
}

GalaxyBigMapController::Point GalaxyBigMapController::GetViewPoint(float x, float y, float z) const {
    VOR_HOOK(&GalaxyBigMapController::GetViewPoint, this, x, y, z);
    const engine::Camera* camera = Camera();
    return Tuple(camera != nullptr ? camera->WorldToViewportPoint({x, y, z}) : Vector3{});
}

GalaxyBigMapController::Point GalaxyBigMapController::GetWidgetPos(float x, float y, float z) const {
    // GetWidgetPos is overloaded, so its bare address would be ambiguous; spelling out the
    // signature picks this overload.
    VOR_HOOK_AS(Point (GalaxyBigMapController::*)(float, float, float) const, &GalaxyBigMapController::GetWidgetPos,
                this, x, y, z);
    return Tuple(maps::WidgetPos(Camera(), {x, y, z}));
}

GalaxyBigMapController::Point GalaxyBigMapController::GetWidgetPos(engine::GameObject* obj) const {
    VOR_HOOK_AS(Point (GalaxyBigMapController::*)(engine::GameObject*) const, &GalaxyBigMapController::GetWidgetPos,
                this, obj);
    // A null object gives (0, 0, 0) before its transform is touched.
    VOR_FAIL_NULL_V(obj, Point{});
    return Tuple(maps::WidgetPos(Camera(), obj->transform()->position()));
}

bool GalaxyBigMapController::IsInCameraViewPoint(float x, float y, float z) const {
    VOR_HOOK(&GalaxyBigMapController::IsInCameraViewPoint, this, x, y, z);
    const engine::Camera* camera = Camera();
    if (camera == nullptr) {
        return false;
    }
    const Vector3 v = camera->WorldToViewportPoint({x, y, z});
    // The screen spans 0 to 1 in viewport units, so this accepts one extra screen width or height
    // on each side: x = -0.5 passes, x = 2.1 does not. Only x and y decide.
    return v.x >= -1.0f && v.x <= 2.0f && v.y >= -1.0f && v.y <= 2.0f;
}

void GalaxyBigMapController::SetXVecPos(float lx, float ly, float lz, float rx, float ry, float rz) {
    VOR_HOOK(&GalaxyBigMapController::SetXVecPos, this, lx, ly, lz, rx, ry, rz);
    if (CamearMove* rig = cameraMoveComp.get()) {
        // This setter owns slots 0 and 1 of vecList and SetYVecPos owns 2 and 3, so the two can be
        // called in either order without overwriting each other.
        rig->vecList[0] = {lx, ly, lz};
        rig->vecList[1] = {rx, ry, rz};
    }
}

void GalaxyBigMapController::SetYVecPos(float ux, float uy, float uz, float dx, float dy, float dz) {
    VOR_HOOK(&GalaxyBigMapController::SetYVecPos, this, ux, uy, uz, dx, dy, dz);
    if (CamearMove* rig = cameraMoveComp.get()) {
        rig->vecList[2] = {ux, uy, uz};
        rig->vecList[3] = {dx, dy, dz};
    }
}

void GalaxyBigMapController::FocusAt(Vector3 world, float back, bool jump) {
    VOR_HOOK(&GalaxyBigMapController::FocusAt, this, world, back, jump);
    CamearMove* rig = cameraMoveComp.get();
    if (rig == nullptr) {
        return;
    }
    engine::Transform* t = rig->transform();
    // Stepping back along the view direction keeps the world point on the view axis. With forward
    // (0, 0, 1), back 20 and the point (0, 0, 100), the result is (0, 0, 80) before conversion. It
    // must be in the parent's space because the jump below assigns it as a local position.
    rig->focusPoint = maps::InParentSpace(t, world - t->forward() * back);
    if (jump) {
        t->SetLocalPosition(rig->focusPoint);
    }
}

void GalaxyBigMapController::SetFocusPoint(float posX, float posY, float posZ) {
    VOR_HOOK_AS(void (GalaxyBigMapController::*)(float, float, float), &GalaxyBigMapController::SetFocusPoint, this,
                posX, posY, posZ);
    // FocusAt does no check of its own, so a NaN or infinity has to be stopped here before it is
    // stored in the rig.
    VOR_FAIL_COND(!maps::Finite(Vector3{posX, posY, posZ}), "the point is not finite");
    const CamearMove* rig = cameraMoveComp.get();
    // The distance is the rig's minCountTimer; the 0 fallback has no effect, since FocusAt returns
    // at once without a rig. While a transform is being followed, the next Update replaces this
    // point with that transform's position.
    FocusAt({posX, posY, posZ}, rig != nullptr ? rig->minCountTimer : 0.0f, false);
}

void GalaxyBigMapController::SetFocusPointDirectly(float posX, float posY, float posZ) {
    VOR_HOOK_AS(void (GalaxyBigMapController::*)(float, float, float), &GalaxyBigMapController::SetFocusPointDirectly,
                this, posX, posY, posZ);
    VOR_FAIL_COND(!maps::Finite(Vector3{posX, posY, posZ}), "the point is not finite");
    const CamearMove* rig = cameraMoveComp.get();
    FocusAt({posX, posY, posZ}, rig != nullptr ? rig->minCountTimer : 0.0f, true);
}

void GalaxyBigMapController::ChangeFocusPoint(float x, float y, float z) {
    VOR_HOOK(&GalaxyBigMapController::ChangeFocusPoint, this, x, y, z);
    VOR_FAIL_COND(!maps::Finite(Vector3{x, y, z}), "the point is not finite");
    FocusAt({x, y, z}, 20.0f, false);
}

void GalaxyBigMapController::SetFocusPoint(engine::Transform* trans) {
    VOR_HOOK_AS(void (GalaxyBigMapController::*)(engine::Transform*), &GalaxyBigMapController::SetFocusPoint, this,
                trans);
    // Nothing moves here; the next Update reads the reference and computes the focus with a
    // distance of 20.
    focusTrans = trans;
}

void GalaxyBigMapController::SetFocusPointDirectly(engine::Transform* trans) {
    VOR_HOOK_AS(void (GalaxyBigMapController::*)(engine::Transform*), &GalaxyBigMapController::SetFocusPointDirectly,
                this, trans);
    focusTrans = trans;
    if (trans != nullptr) {
        // The distance matches the one Update uses for a followed transform, so the first followed
        // frame does not shift the target away from where the jump put it.
        FocusAt(trans->position(), 20.0f, true);
    }
}

void GalaxyBigMapController::RemoveFocusPoint() {
    VOR_HOOK(&GalaxyBigMapController::RemoveFocusPoint, this);
    // Only the following ends; the rig keeps the last focusPoint it was given.
    focusTrans.reset();
}

void GalaxyBigMapController::SetCameraBornPos(float posX, float posY, float posZ) {
    VOR_HOOK(&GalaxyBigMapController::SetCameraBornPos, this, posX, posY, posZ);
    if (CamearMove* rig = cameraMoveComp.get()) {
        rig->SetCameraBornPos({posX, posY, posZ});
    }
}

void GalaxyBigMapController::DrawCircle(float x, float y, float z) {
    VOR_HOOK(&GalaxyBigMapController::DrawCircle, this, x, y, z);
    (void)x, (void)y, (void)z;
    // Awake does not fetch the line renderer, so it is looked up on the first call. The
    // coordinates play no part in the drawing.
    if (!mlineRender) {
        mlineRender = GetComponent<engine::LineRenderer>();
    }
    maps::DrawCircle(mlineRender.get());
}

void GalaxyBigMapController::Update() {
    VOR_HOOK(&GalaxyBigMapController::Update, this);
    // The target may move, so its focus is computed again each frame, ahead of the early returns
    // below.
    if (const engine::Transform* followed = focusTrans.get()) {
        FocusAt(followed->position(), 20.0f, false);
    }
    // The tracker's clock has to advance in frames without a press or release too, so this stays
    // above the returns.
    m_clicks.Tick(engine::Time::deltaTime());
    const maps::PointerFrame pointer = maps::PointerFrame::Read();
    if ((!pointer.down && !pointer.up) || Common::HelpTools::IsOverUI()) {
        return;
    }
    const engine::Camera* camera = Camera();
    engine::RaycastHit hit;
    if (camera == nullptr || !engine::Physics::Raycast(camera->ScreenPointToRay(pointer.position), hit)) {
        return;
    }
    engine::GameObject* hitObject = maps::HitObject(hit);
    if (hitObject == nullptr) {
        return;
    }
    log::Info(hitObject->name());
    if (pointer.down) {
        m_clicks.Press(hit);
    }
    // Release is asked only in a frame where the pointer went up, and it decides whether the press
    // and release count as a click. If both fall in one frame, the press above is recorded first.
    if (!pointer.up || !m_clicks.Release()) {
        return;
    }
    engine::GameObject* target = maps::GrandParent(hit);
    if (target == nullptr) {
        return;
    }
    // Stored only once a grandparent is known, so a click without one leaves the previous object
    // in place.
    m_clickObj = target;
    const std::string name = target->name();
    // These two names get an additional call, not a replacement. A hit on "YingHeClick3" whose
    // grandparent is "One" sends OnClickSpace with the hit's parent, then OnClickGalaxy with
    // "One", then OnClickShip with "YingHeClick3".
    if (name == "One" || name == "Tow") {
        Network::NetworkHost::CallMethod("GalaxyCtrl", "OnClickSpace",
                                         {ResourcesManager::WrapForLua(hitObject->transform()->parent())});
    }
    Network::NetworkHost::CallMethod("GalaxyCtrl", "OnClickGalaxy", {lua::Value(name)});
    if (hitObject->name().find("YingHeClick") != std::string::npos) {
        Network::NetworkHost::CallMethod("GalaxyCtrl", "OnClickShip", {lua::Value(hitObject->name())});
    }
}

void GalaxyBigMapController::LateUpdate() {
    VOR_HOOK(&GalaxyBigMapController::LateUpdate, this);
    Network::NetworkHost::CallMethod("GalaxyCtrl", "LateUpdate");
}

} // namespace vor
