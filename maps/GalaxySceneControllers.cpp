/*
 * Drives the cameras of two scenes with two independent controllers. GalaxySpaceController is fed
 * by gestures: Start attaches its handlers to a MapInput, pan and pinch change the local position
 * and raise a flag, and LateUpdate turns that flag into one script call. GalaxyYingHeController
 * polls the pointer in Update, casts a ray and reports clicks on matching names, and it writes
 * focus points into the CameraRationMove beside it. Both fetch their components once in Awake and
 * do not retry, so before that their visibility tests return false.
 */
#include "maps/GalaxySceneControllers.h"

#include <string>

#include "core/input/MapInput.h"
#include "core/util/HelpTools.h"
#include "maps/CameraRationMove.h"
#include "maps/MapsChecks.h"
#include "net/NetworkHost.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

using engine::Vector2;
using engine::Vector3;

namespace {
std::tuple<float, float, float> Tuple(Vector3 v) { return {v.x, v.y, v.z}; }

// A null object stands for the world origin, so the widget position of null is that of the point
// (0, 0, 0).
Vector3 ObjectPosition(const engine::GameObject* obj) {
    return obj != nullptr ? obj->transform()->position() : Vector3{};
}

// The match is case-sensitive and may sit anywhere in the name: "YingHeClick12" and
// "A_YingHeClick" both pass.
bool Contains(const std::string& name) { return name.find("YingHeClick") != std::string::npos; }
} // namespace

// ---- the space scene ----------------------------------------------------------------------

engine::Rect GalaxySpaceController::sceenRect() {
    VOR_HOOK(&GalaxySpaceController::sceenRect);
    // A static local is initialised once, so the size read on the first call is kept for the rest
    // of the run.
    static const engine::Rect rect(0.0f, 0.0f, static_cast<float>(engine::Screen::width()),
                                   static_cast<float>(engine::Screen::height()));
    return rect;
}

void GalaxySpaceController::Awake() {
    VOR_HOOK(&GalaxySpaceController::Awake, this);
    mCamera = GetComponent<engine::Camera>();
    mlineRender = GetComponent<engine::LineRenderer>();
}

void GalaxySpaceController::Start() {
    VOR_HOOK(&GalaxySpaceController::Start, this);
    const engine::Transform* parent = transform()->parent();
    const engine::Transform* grand = parent != nullptr ? parent->parent() : nullptr;
    // The cube is searched from the grandparent, two levels above the camera. If either level or
    // the path is absent the reference stays empty and OnRotate does nothing.
    mSpaceTrans = grand != nullptr ? grand->Find("Universe/scene/Cube") : nullptr;
    MapInput* input = MapInput::Get(0.5f, gameObject());
    mGameInput = input;
    if (input != nullptr) {
        // The handlers capture this controller by pointer, so they are valid only for as long as
        // it lives.
        input->onMove = [this](Vector2 d) { OnPan(d); };
        // A touch that begins needs no action, because isDrag is set by the first accepted pan and
        // not by the press.
        input->onBegan = [](int, Vector2) {};
        input->onZoom = [this](float z) { OnPinch(z); };
        input->onEnded = [this](int, Vector2) { isDrag = false; };
        input->onRotate = [this](Vector2 r) { OnRotate(r); };
    }
    engine::Object::DontDestroyOnLoad(gameObject());
}

void GalaxySpaceController::OnPan(Vector2 d) {
    VOR_HOOK(&GalaxySpaceController::OnPan, this, d);
    // The interface blocks a pan only while no drag is running. A drag begun on the map therefore
    // continues when the finger slides over a button, until onEnded clears isDrag.
    if ((Common::HelpTools::IsOverUI() && !isDrag) || !maps::Finite(d)) {
        return;
    }
    const Vector3 p = transform()->localPosition();
    // The camera moves against the drag, so the scene appears to follow the finger: d.x = 10 at
    // speed 0.1 lowers the local x by 1. The local z is kept.
    transform()->SetLocalPosition({p.x - d.x * xMoveSpeed, p.y - d.y * yMoveSpeed, p.z});
    isDrag = true;
    isNeedChangePos = true;
}

void GalaxySpaceController::OnPinch(float z) {
    VOR_HOOK(&GalaxySpaceController::OnPinch, this, z);
    // The position is built up from its previous value, so one NaN let in here would stay in it
    // for every later gesture.
    if (!maps::Finite(z)) {
        return;
    }
    Vector3 p = transform()->localPosition();
    p.x += zMoveSpeed * z;
    transform()->SetLocalPosition(p);
    isNeedChangePos = true;
}

void GalaxySpaceController::OnRotate(Vector2 r) {
    VOR_HOOK(&GalaxySpaceController::OnRotate, this, r);
    engine::Transform* parent = transform()->parent();
    const engine::Transform* centre = mSpaceTrans.get();
    if (parent != nullptr && centre != nullptr && maps::Finite(r)) {
        // Turning the parent about the cube carries the camera round with it and leaves the
        // camera's own local position, which panning works on, unchanged. Only the horizontal part
        // of the gesture is used.
        parent->RotateAround(centre->position(), Vector3::up(), r.x);
    }
}

void GalaxySpaceController::LateUpdate() {
    VOR_HOOK(&GalaxySpaceController::LateUpdate, this);
    // Several pans and pinches in one frame collapse into a single call, and a frame without them
    // makes none.
    if (isNeedChangePos) {
        Network::NetworkHost::CallMethod("GalaxySpaceCtrl", "GameraMove");
    }
    isNeedChangePos = false;
}

GalaxySpaceController::Point GalaxySpaceController::GetWidgetPos(float x, float y, float z) const {
    VOR_HOOK_AS(Point (GalaxySpaceController::*)(float, float, float) const, &GalaxySpaceController::GetWidgetPos, this,
                x, y, z);
    return Tuple(maps::WidgetPos(mCamera.get(), {x, y, z}));
}

GalaxySpaceController::Point GalaxySpaceController::GetWidgetPos(engine::GameObject* obj) const {
    VOR_HOOK_AS(Point (GalaxySpaceController::*)(engine::GameObject*) const, &GalaxySpaceController::GetWidgetPos,
                this, obj);
    return Tuple(maps::WidgetPos(mCamera.get(), ObjectPosition(obj)));
}

bool GalaxySpaceController::IsInCameraViewPoint(float x, float y, float z) const {
    VOR_HOOK(&GalaxySpaceController::IsInCameraViewPoint, this, x, y, z);
    const engine::Camera* camera = mCamera.get();
    if (camera == nullptr) {
        return false;
    }
    const Vector3 s = camera->WorldToScreenPoint({x, y, z});
    // Screen points are in pixels, so on a 1920 by 1080 screen (960, 540) is inside and (2000,
    // 540) is outside. Unlike the test in GalaxyYingHeController, this one has no margin.
    return sceenRect().Contains(Vector2{s.x, s.y});
}

void GalaxySpaceController::DrawCircle(float x, float y, float z) {
    VOR_HOOK(&GalaxySpaceController::DrawCircle, this, x, y, z);
    (void)x, (void)y, (void)z;
    // Uses the renderer found in Awake; the coordinates have no influence on the circle.
    maps::DrawCircle(mlineRender.get());
}

// ---- the galaxy ("YingHe") scene ------------------------------------------------------------

void GalaxyYingHeController::Awake() {
    VOR_HOOK(&GalaxyYingHeController::Awake, this);
    mCamera = GetComponent<engine::Camera>();
    if (engine::Camera* camera = mCamera.get()) {
        // Per-layer cull distances are then measured against a flat plane instead of a sphere
        // around the camera.
        camera->layerCullSpherical = false;
    }
    moveComp = GetComponent<CameraRationMove>();
    cameraMoveComp = moveComp;
    mlineRender = GetComponent<engine::LineRenderer>();
}

float GalaxyYingHeController::GetZoomP() const {
    VOR_HOOK(&GalaxyYingHeController::GetZoomP, this);
    const CameraRationMove* move = cameraMoveComp.get();
    // Without the move component the zoom reads as 1, a neutral factor.
    return move != nullptr ? move->ZoomP() : 1.0f;
}

GalaxyYingHeController::Point GalaxyYingHeController::GetWidgetPos(float x, float y, float z) const {
    VOR_HOOK_AS(Point (GalaxyYingHeController::*)(float, float, float) const, &GalaxyYingHeController::GetWidgetPos,
                this, x, y, z);
    return Tuple(maps::WidgetPos(Camera(), {x, y, z}));
}

GalaxyYingHeController::Point GalaxyYingHeController::GetWidgetPos(engine::GameObject* obj) const {
    VOR_HOOK_AS(Point (GalaxyYingHeController::*)(engine::GameObject*) const, &GalaxyYingHeController::GetWidgetPos,
                this, obj);
    return Tuple(maps::WidgetPos(Camera(), ObjectPosition(obj)));
}

bool GalaxyYingHeController::IsInCameraViewPoint(float x, float y, float z) const {
    VOR_HOOK(&GalaxyYingHeController::IsInCameraViewPoint, this, x, y, z);
    const engine::Camera* camera = Camera();
    if (camera == nullptr) {
        return false;
    }
    const Vector3 v = camera->WorldToViewportPoint({x, y, z});
    // The margin is a tenth of the screen on each side, so an object just past the edge still
    // counts as visible: x = 1.05 passes, x = 1.2 does not.
    return v.x >= -0.1f && v.x <= 1.1f && v.y >= -0.1f && v.y <= 1.1f;
}

void GalaxyYingHeController::DrawCircle(float x, float y, float z) {
    VOR_HOOK(&GalaxyYingHeController::DrawCircle, this, x, y, z);
    (void)x, (void)y, (void)z;
    maps::DrawCircle(mlineRender.get());
}

void GalaxyYingHeController::SetXVecPos(float lx, float ly, float lz, float rx, float ry, float rz) {
    VOR_HOOK(&GalaxyYingHeController::SetXVecPos, this, lx, ly, lz, rx, ry, rz);
    if (CameraRationMove* move = cameraMoveComp.get()) {
        move->SetXVecPos({lx, ly, lz}, {rx, ry, rz});
    }
}

void GalaxyYingHeController::SetYVecPos(float ux, float uy, float uz, float dx, float dy, float dz) {
    VOR_HOOK(&GalaxyYingHeController::SetYVecPos, this, ux, uy, uz, dx, dy, dz);
    if (CameraRationMove* move = cameraMoveComp.get()) {
        move->SetYVecPos({ux, uy, uz}, {dx, dy, dz});
    }
}

void GalaxyYingHeController::FocusAt(Vector3 world, float back, bool jump) {
    VOR_HOOK(&GalaxyYingHeController::FocusAt, this, world, back, jump);
    CameraRationMove* move = cameraMoveComp.get();
    const engine::Camera* camera = Camera();
    // Both are needed: the camera supplies the direction and the parent space, the move component
    // receives the result.
    if (move == nullptr || camera == nullptr) {
        return;
    }
    const engine::Transform* cam = camera->transform();
    // The target lies `back` units before the point on the view axis: forward (1, 0, 0), back 10
    // and the point (50, 0, 0) give (40, 0, 0) before conversion. The camera and the move
    // component sit on the same object, so a position computed in the camera's parent space also
    // fits the move component's transform below.
    move->focusPoint = maps::InParentSpace(cam, world - cam->forward() * back);
    if (jump) {
        move->transform()->SetLocalPosition(move->focusPoint);
    }
}

void GalaxyYingHeController::SetFocusPointDirectly(engine::Transform* trans) {
    VOR_HOOK_AS(void (GalaxyYingHeController::*)(engine::Transform*), &GalaxyYingHeController::SetFocusPointDirectly,
                this, trans);
    // Stored even when null, which ends any following; the jump below then has no target and is
    // skipped.
    focusTrans = trans;
    if (trans != nullptr) {
        // The same distance of 10 as in Update, so following continues from exactly the position
        // jumped to.
        FocusAt(trans->position(), 10.0f, true);
    }
}

void GalaxyYingHeController::SetFocusPoint(float x, float y, float z) {
    VOR_HOOK_AS(void (GalaxyYingHeController::*)(float, float, float), &GalaxyYingHeController::SetFocusPoint, this, x,
                y, z);
    // Rejected here because FocusAt stores whatever it is given.
    VOR_FAIL_COND(!maps::Finite(Vector3{x, y, z}), "the point is not finite");
    const CameraRationMove* move = cameraMoveComp.get();
    // The distance is the component's zoomMoveMin; the 0 fallback is never used for a focus, since
    // FocusAt gives up without the component. A followed transform overrides this point at the
    // next Update.
    FocusAt({x, y, z}, move != nullptr ? move->zoomMoveMin : 0.0f, false);
}

void GalaxyYingHeController::SetFocusPointDirectly(float x, float y, float z) {
    VOR_HOOK_AS(void (GalaxyYingHeController::*)(float, float, float), &GalaxyYingHeController::SetFocusPointDirectly,
                this, x, y, z);
    VOR_FAIL_COND(!maps::Finite(Vector3{x, y, z}), "the point is not finite");
    const CameraRationMove* move = cameraMoveComp.get();
    // Works like SetFocusPoint but also moves the component there at once, without waiting for
    // later frames.
    FocusAt({x, y, z}, move != nullptr ? move->zoomMoveMin : 0.0f, true);
}

void GalaxyYingHeController::SetCameraBornPos(float x, float y, float z) {
    VOR_HOOK(&GalaxyYingHeController::SetCameraBornPos, this, x, y, z);
    if (CameraRationMove* move = cameraMoveComp.get()) {
        move->SetBornPos({}, {x, y, z});
    }
}

void GalaxyYingHeController::SetCanOperateCamera(bool value) {
    VOR_HOOK(&GalaxyYingHeController::SetCanOperateCamera, this, value);
    if (CameraRationMove* move = cameraMoveComp.get()) {
        move->SetCanOperate(value);
    }
}

void GalaxyYingHeController::Update() {
    VOR_HOOK(&GalaxyYingHeController::Update, this);
    if (const engine::Transform* followed = focusTrans.get()) {
        FocusAt(followed->position(), 10.0f, false);
    }
    // Runs before the returns below so that the tracker's time also passes in frames without
    // pointer events or with the pointer over the interface.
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
    const engine::GameObject* hitObject = maps::HitObject(hit);
    if (hitObject == nullptr) {
        return;
    }
    if (pointer.down) {
        m_clicks.Press(hit);
    }
    // The order of the test matters: Release is called only when the pointer went up, after a
    // press from the same frame has been recorded.
    if (!pointer.up || !m_clicks.Release()) {
        return;
    }
    engine::GameObject* grand = maps::GrandParent(hit);
    // Assigned without a null test, so after a click on an object with no grandparent clickObj()
    // returns null.
    m_clickObj = grand;
    // The hit object's own name goes first and the grandparent's is the fallback, so a click sends
    // at most one call. A hit on "Body" under the grandparent "YingHeClick7" reports
    // "YingHeClick7"; if neither name matches, the script hears nothing.
    if (Contains(hitObject->name())) {
        Network::NetworkHost::CallMethod("GalaxyYingHeSceneCtrl", "OnSpaceClick", {lua::Value(hitObject->name())});
    } else if (grand != nullptr && Contains(grand->name())) {
        Network::NetworkHost::CallMethod("GalaxyYingHeSceneCtrl", "OnSpaceClick", {lua::Value(grand->name())});
    }
}

void GalaxyYingHeController::LateUpdate() {
    VOR_HOOK(&GalaxyYingHeController::LateUpdate, this);
    // Sent every frame whether or not anything moved, unlike the flagged call of
    // GalaxySpaceController.
    Network::NetworkHost::CallMethod("GalaxyYingHeSceneCtrl", "LateUpdate");
}

} // namespace vor
