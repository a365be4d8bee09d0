/*
 * The camera has two drivers, and m_isExecute says which one is in charge. While it is true,
 * LateUpdate places the camera from focusPoint and zoom, which gestures and a followed transform
 * change; the scripted shots set it to false so that their tweens can move the camera undisturbed.
 * A finished shot sets twIsRunOver, and the next drag or pinch calls HandBack, which returns
 * control to LateUpdate. Both sides mostly share Place, which turns a ground point and the current
 * zoom into a camera position. m_lastPosition changes meaning with the caller: RunMaskCamera keeps
 * the camera's own position there, while TrackCamera and the zoom shots keep the point being
 * looked at.
 */
#include "maps/ExploreMapViewController.h"

#include "core/input/CustomInput.h"
#include "core/input/MapInput.h"
#include "core/util/HelpTools.h"
#include "maps/MapsChecks.h"
#include "net/NetworkHost.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Mathf.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

ExploreMapViewController::ExploreMapViewController() = default;
ExploreMapViewController::~ExploreMapViewController() = default;

void ExploreMapViewController::Awake() {
    VOR_HOOK(&ExploreMapViewController::Awake, this);
    if (!m_originCamera) {
        m_originCamera = GetComponent<engine::Camera>();
    }
    if (engine::Camera* camera = m_originCamera.get()) {
        m_cameraTrans = camera->transform();
        oldPos = m_cameraTrans->position();
    }
    m_isExecute = true;
}

void ExploreMapViewController::Start() {
    VOR_HOOK(&ExploreMapViewController::Start, this);
    const float k = maps::DpiScale(360.0f);
    // The speeds are scaled in place, so running this a second time would apply the factor twice.
    maxMoveSpeed *= k;
    minMoveSpeed *= k;
    if (engine::Transform* cam = m_cameraTrans.get()) {
        oldPos = cam->position();
        m_lastRotate = cam->eulerAngles();
    }
    MapInput* input = MapInput::Get(0.5f, gameObject());
    mGameInput = input;
    if (input != nullptr) {
        input->onMove = [this](Vector2 d) { OnDrag(d); };
        input->onZoom = [this](float g) { OnPinch(g); };
        // Clearing isDrag when a touch ends makes the next drag pass the UI test in OnDrag afresh.
        input->onEnded = [this](int, Vector2) { isDrag = false; };
        input->onBegan = [](int, Vector2) {};
    }
    engine::Object::DontDestroyOnLoad(gameObject());
}

void ExploreMapViewController::OnEnable() {
    VOR_HOOK(&ExploreMapViewController::OnEnable, this);
    // Of the methods here, only LateUpdate checks isRun; drags and pinches still change focusPoint
    // and zoom while it is false.
    isRun = true;
}
void ExploreMapViewController::OnDisable() {
    VOR_HOOK(&ExploreMapViewController::OnDisable, this);
    isRun = false;
}

float ExploreMapViewController::ZoomT() const {
    VOR_HOOK(&ExploreMapViewController::ZoomT, this);
    const float span = zoomRange.y - zoomRange.x;
    // Zoom can lie outside its range while it eases back, so the fraction is clamped. It is 0 at
    // zoomRange.x and 1 at zoomRange.y, and an empty range gives 0.
    return span != 0.0f ? Mathf::Clamp01((zoom - zoomRange.x) / span) : 0.0f;
}

Vector3 ExploreMapViewController::Place(float x, float z) const {
    VOR_HOOK(&ExploreMapViewController::Place, this, x, z);
    const engine::Transform* cam = m_cameraTrans.get();
    const Vector3 forward = cam != nullptr ? cam->forward() : Vector3::forward();
    // Backing away from the ground point along the view direction keeps that point in the centre
    // of the view. Looking straight down with zoom 50, the camera ends 50 above it. The zoom field
    // is read here, so callers must set it first.
    return Vector3{x, 0.0f, z} - forward * zoom;
}

void ExploreMapViewController::ZoomReport() {
    VOR_HOOK(&ExploreMapViewController::ZoomReport, this);
    // The value is a share of the upper limit, not a position within the range: with 20 to 100,
    // zoom 20 reports 0.2 and zoom 50 reports 0.5.
    const float report = zoomRange.y != 0.0f ? zoom / zoomRange.y : 0.0f;
    Network::NetworkHost::CallMethod(DrageCallFun, "OnZoomFun", {lua::Value(report)});
}

Vector3 ExploreMapViewController::FocusShot(Vector3 p) {
    VOR_HOOK(&ExploreMapViewController::FocusShot, this, p);
    focusPoint.x = p.x;
    focusPoint.z = p.z;
    // The clamp has to come before Place and ZoomReport, since both read zoom. Moving focusPoint
    // as well lets LateUpdate carry on from the same spot after the shot.
    zoom = Mathf::Clamp(zoom, zoomRange.x, zoomRange.y);
    ZoomReport();
    return Place(p.x, p.z);
}

void ExploreMapViewController::MoveShot(Vector3 target, float runTime, lua::Function luaFuc, float delay,
                                        tween::Ease ease) {
    VOR_HOOK(&ExploreMapViewController::MoveShot, this, target, runTime, luaFuc, delay, ease);
    tweener = tween::DOMove(
        m_cameraTrans.get(), target, maps::Duration(runTime),
        [this, luaFuc = std::move(luaFuc)] {
            // isAllStop silences only the Lua function; the shot still counts as over, so a
            // gesture can take the camera back.
            if (!isAllStop && luaFuc) {
                luaFuc.Call();
            }
            twIsRunOver = true;
        },
        false, maps::Duration(delay));
    tweener.SetEase(ease);
}

// The rotation runs beside the move and has no end callback, so the move alone decides when a shot
// is over.
void ExploreMapViewController::RotateShot(Vector3 euler, float runTime) {
    VOR_HOOK(&ExploreMapViewController::RotateShot, this, euler, runTime);
    tween::DORotate(m_cameraTrans.get(), euler, maps::Duration(runTime));
}

void ExploreMapViewController::FlowCamer(engine::Transform* trans) {
    VOR_HOOK(&ExploreMapViewController::FlowCamer, this, trans);
    flowTrans = trans;
    // A shot may have left this false, and LateUpdate would then ignore the followed transform.
    m_isExecute = true;
}

void ExploreMapViewController::SetEulerAngles(Vector3 euler) {
    VOR_HOOK(&ExploreMapViewController::SetEulerAngles, this, euler);
    VOR_FAIL_COND(!maps::Finite(euler), "the angles are not finite");
    // This only stores the angles; the camera turns to them when BackMaskCamera or SetBackLastPos
    // next applies them.
    m_lastRotate = euler;
}

void ExploreMapViewController::SetPlayEulerAngles(Vector3 euler, float runTime) {
    VOR_HOOK(&ExploreMapViewController::SetPlayEulerAngles, this, euler, runTime);
    VOR_FAIL_COND(!maps::Finite(euler) || !maps::Finite(runTime), "the angles or the time are not finite");
    // m_isExecute is left alone, so a running LateUpdate reads the changing view direction each
    // frame and swings the camera around the focus point as it turns.
    m_lastRotate = euler;
    RotateShot(euler, runTime);
}

void ExploreMapViewController::RunMaskCamera(Vector3 pos, float runTime, float setzoom, float offSet,
                                             lua::Function luaFuc) {
    VOR_HOOK(&ExploreMapViewController::RunMaskCamera, this, pos, runTime, setzoom, offSet, luaFuc);
    engine::Transform* cam = m_cameraTrans.get();
    VOR_FAIL_NULL(cam);
    VOR_FAIL_COND(!maps::Finite(engine::Vector4{pos.x, pos.y, pos.z, runTime}) ||
                      !maps::Finite(Vector2{setzoom, offSet}),
                  "a value is not finite");
    // BackMaskCamera without a point and SetBackLastPos return to this position, so it is taken
    // before the tween starts.
    m_lastPosition = cam->position();
    // An x angle of 0 is taken to mean that no tilt has been stored yet; any other value is kept
    // as the one to return to.
    if (m_lastRotate.x == 0.0f) {
        m_lastRotate = cam->eulerAngles();
    }
    const Vector3 f = cam->forward();
    // Only the horizontal part of the view direction is used, so the camera ends at the height of
    // pos. With forward (0, -0.6, 0.8), setzoom 10, offSet 1 and pos (5, 2, 30), the target is (6,
    // 2, 22).
    const Vector3 target = Vector3{pos.x + offSet, pos.y, pos.z} - Vector3{f.x * setzoom, 0.0f, f.z * setzoom};
    // The x angle goes to 0 so the camera looks level, while the stored y and z angles are kept.
    RotateShot({0.0f, m_lastRotate.y, m_lastRotate.z}, runTime);
    MoveShot(target, runTime, std::move(luaFuc));
    m_isExecute = false;
}

void ExploreMapViewController::BackMaskCamera(float runTime, lua::Function luaFuc) {
    VOR_HOOK_AS(void (ExploreMapViewController::*)(float, lua::Function), &ExploreMapViewController::BackMaskCamera,
                this, runTime, luaFuc);
    VOR_FAIL_COND(!maps::Finite(runTime), "the time is not finite");
    RotateShot(m_lastRotate, runTime);
    // With the flag cleared, a drag or pinch during the flight cannot make HandBack restart
    // LateUpdate against the tween.
    twIsRunOver = false;
    MoveShot(m_lastPosition, runTime, std::move(luaFuc));
    m_isExecute = false;
}

void ExploreMapViewController::BackMaskCamera(Vector3 pos, float runTime, lua::Function luaFuc) {
    VOR_HOOK_AS(void (ExploreMapViewController::*)(Vector3, float, lua::Function),
                &ExploreMapViewController::BackMaskCamera, this, pos, runTime, luaFuc);
    VOR_FAIL_COND(!maps::Finite(pos) || !maps::Finite(runTime), "a value is not finite");
    RotateShot(m_lastRotate, runTime);
    twIsRunOver = false;
    // Here the camera returns to a view of pos at the current zoom, not to the saved position.
    MoveShot(Place(pos.x, pos.z), runTime, std::move(luaFuc));
    m_isExecute = false;
    ZoomReport();
}

void ExploreMapViewController::SetBackLastPos() {
    VOR_HOOK_AS(void (ExploreMapViewController::*)(), &ExploreMapViewController::SetBackLastPos, this);
    m_isExecute = false;
    engine::Transform* cam = m_cameraTrans.get();
    if (cam == nullptr) {
        return;
    }
    cam->SetEulerAngles(m_lastRotate);
    cam->SetPosition(m_lastPosition);
    focusPoint.x = m_lastPosition.x;
    focusPoint.z = m_lastPosition.z;
    // No tween runs here to report an end, so the flag is set directly; without it HandBack would
    // refuse and gestures could not bring LateUpdate back.
    twIsRunOver = true;
}

void ExploreMapViewController::SetBackLastPos(Vector3 pos) {
    VOR_HOOK_AS(void (ExploreMapViewController::*)(Vector3), &ExploreMapViewController::SetBackLastPos, this, pos);
    VOR_FAIL_COND(!maps::Finite(pos), "the point is not finite");
    m_isExecute = false;
    engine::Transform* cam = m_cameraTrans.get();
    VOR_FAIL_NULL(cam);
    // The rotation is set before the position because Place reads the camera's view direction; the
    // other way round, the point would be placed using the old angles.
    cam->SetEulerAngles(m_lastRotate);
    cam->SetPosition(Place(pos.x, pos.z));
    focusPoint.x = pos.x;
    focusPoint.z = pos.z;
    twIsRunOver = true;
    ZoomReport();
}

void ExploreMapViewController::SetGetPos(Vector3 pos) {
    VOR_HOOK(&ExploreMapViewController::SetGetPos, this, pos);
    VOR_FAIL_COND(!maps::Finite(pos), "the point is not finite");
    engine::Transform* cam = m_cameraTrans.get();
    if (cam == nullptr) {
        return;
    }
    // m_isExecute is not touched, so a running LateUpdate continues from this focus and may still
    // pull it inside the limits.
    cam->SetLocalPosition(Place(pos.x, pos.z));
    focusPoint.x = pos.x;
    focusPoint.z = pos.z;
}

void ExploreMapViewController::TrackCamera(engine::Transform* trans, float runTime, lua::Function luaFuc) {
    VOR_HOOK(&ExploreMapViewController::TrackCamera, this, trans, runTime, luaFuc);
    VOR_FAIL_NULL(trans);
    VOR_FAIL_COND(!maps::Finite(runTime), "the time is not finite");
    // The target's position is stored, not the camera's, so that UnTrackCamera can aim at the same
    // point later even if the transform has moved or gone.
    m_lastPosition = trans->position();
    MoveShot(FocusShot(m_lastPosition), runTime, std::move(luaFuc));
    twIsRunOver = false;
    m_isExecute = false;
}

void ExploreMapViewController::UnTrackCamera(float time, lua::Function luaFuc) {
    VOR_HOOK(&ExploreMapViewController::UnTrackCamera, this, time, luaFuc);
    VOR_FAIL_COND(!maps::Finite(time), "the time is not finite");
    m_isExecute = false;
    twIsRunOver = false;
    // This frames the stored point again with whatever zoom is now set, clamped to its range; it
    // does not restore an earlier camera position.
    MoveShot(FocusShot(m_lastPosition), time, std::move(luaFuc));
}

void ExploreMapViewController::SetMinRange(engine::Vector4 min) {
    VOR_HOOK(&ExploreMapViewController::SetMinRange, this, min);
    VOR_FAIL_COND(!maps::Finite(min), "the range is not finite");
    // The four numbers are lowest x, highest x, lowest z and highest z. These limits apply in full
    // at zoomRange.y, and those of maxFocusRange at zoomRange.x.
    minFocusRange = min;
}

void ExploreMapViewController::SetMaxRange(engine::Vector4 max) {
    VOR_HOOK(&ExploreMapViewController::SetMaxRange, this, max);
    VOR_FAIL_COND(!maps::Finite(max), "the range is not finite");
    maxFocusRange = max;
}

void ExploreMapViewController::SetMinMaxRange(engine::Vector4 min, engine::Vector4 max) {
    VOR_HOOK(&ExploreMapViewController::SetMinMaxRange, this, min, max);
    SetMinRange(min);
    SetMaxRange(max);
}

void ExploreMapViewController::SetZoomRange(Vector2 v_zoom) {
    VOR_HOOK(&ExploreMapViewController::SetZoomRange, this, v_zoom);
    VOR_FAIL_COND(!maps::Finite(v_zoom), "the range is not finite");
    // The current zoom is not changed here; if it now lies outside, LateUpdate eases it in over
    // several frames.
    zoomRange = v_zoom;
}

void ExploreMapViewController::SetCamerMaxZoomMoreMinZoom(engine::Transform* trans, float maxZoom, float midZoom,
                                                          lua::Function luaFuc) {
    VOR_HOOK_AS(void (ExploreMapViewController::*)(engine::Transform*, float, float, lua::Function),
                &ExploreMapViewController::SetCamerMaxZoomMoreMinZoom, this, trans, maxZoom, midZoom, luaFuc);
    SetCamerMaxZoomMoreMinZoom(trans, maxZoom, midZoom, std::move(luaFuc), 1.0f, 0.5f);
}

void ExploreMapViewController::SetCamerMaxZoomMoreMinZoom(engine::Transform* trans, float maxZoom, float midZoom,
                                                          lua::Function luaFuc, float runTime, float delayTime) {
    VOR_HOOK_AS(void (ExploreMapViewController::*)(engine::Transform*, float, float, lua::Function, float, float),
                &ExploreMapViewController::SetCamerMaxZoomMoreMinZoom, this, trans, maxZoom, midZoom, luaFuc, runTime,
                delayTime);
    // Without a transform the shot centres on oldPos, the camera position recorded by Awake and
    // again by Start.
    const Vector3 p = trans != nullptr ? trans->position() : oldPos;
    m_lastPosition = p;
    // Only x and z are passed on, while m_lastPosition keeps the full height.
    SetCamerMaxZoomMoreMinZoom(Vector3{p.x, 0.0f, p.z}, maxZoom, midZoom, std::move(luaFuc), runTime, delayTime);
}

void ExploreMapViewController::SetCamerMaxZoomMoreMinZoom(Vector3 morePos, float maxZoom, float midZoom,
                                                          lua::Function luaFuc, float runTime, float delayTime) {
    VOR_HOOK_AS(void (ExploreMapViewController::*)(Vector3, float, float, lua::Function, float, float),
                &ExploreMapViewController::SetCamerMaxZoomMoreMinZoom, this, morePos, maxZoom, midZoom, luaFuc,
                runTime, delayTime);
    engine::Transform* cam = m_cameraTrans.get();
    VOR_FAIL_NULL(cam);
    VOR_FAIL_COND(!maps::Finite(morePos) || !maps::Finite(engine::Vector4{maxZoom, midZoom, runTime, delayTime}),
                  "a value is not finite");
    focusPoint.x = morePos.x;
    focusPoint.z = morePos.z;
    // Zoom is set twice because Place reads the field: first for the jump to the far view, then
    // for the end of the tween. Looking straight down with maxZoom 100 and midZoom 40, the camera
    // appears at height 100, waits delayTime and sinks to 40. Neither value is clamped here.
    zoom = maxZoom;
    cam->SetPosition(Place(morePos.x, morePos.z));
    m_isExecute = false;
    twIsRunOver = false;
    zoom = midZoom;
    MoveShot(Place(focusPoint.x, focusPoint.z), runTime, std::move(luaFuc), delayTime, tween::Ease::OutSine);
    ZoomReport();
}

void ExploreMapViewController::SetCamerMaxZoom(Vector3 morePos, float midZoom, lua::Function luaFuc, float runTime,
                                               float delayTime) {
    VOR_HOOK(&ExploreMapViewController::SetCamerMaxZoom, this, morePos, midZoom, luaFuc, runTime, delayTime);
    VOR_FAIL_COND(!maps::Finite(morePos) || !maps::Finite(engine::Vector3{midZoom, runTime, delayTime}),
                  "a value is not finite");
    m_isExecute = false;
    twIsRunOver = false;
    focusPoint.x = morePos.x;
    focusPoint.z = morePos.z;
    zoom = midZoom;
    m_lastPosition = morePos;
    // Unlike the shot above, there is no jump first, so the tween starts from wherever the camera
    // is.
    MoveShot(Place(focusPoint.x, focusPoint.z), runTime, std::move(luaFuc), delayTime, tween::Ease::OutSine);
    ZoomReport();
}

void ExploreMapViewController::SetIsClear(bool isStop) {
    VOR_HOOK(&ExploreMapViewController::SetIsClear, this, isStop);
    isAllStop = isStop;
    if (isStop) {
        // Passing false later lets new shots call their Lua functions again but does not revive
        // the killed move.
        tweener.Kill();
    }
}

void ExploreMapViewController::HandBack() {
    VOR_HOOK(&ExploreMapViewController::HandBack, this);
    // Both conditions are needed: a shot still in flight keeps the camera, and with LateUpdate
    // already in charge nothing changes. Clearing the flag makes each finished shot hand back only
    // once.
    if (twIsRunOver && !m_isExecute) {
        m_isExecute = true;
        twIsRunOver = false;
    }
}

void ExploreMapViewController::OnDrag(Vector2 d) {
    VOR_HOOK(&ExploreMapViewController::OnDrag, this, d);
    engine::Transform* cam = m_cameraTrans.get();
    // The UI test applies only until a drag is under way, so a finger that started on the map may
    // slide across a button without stopping the pan.
    if (cam == nullptr || (Common::HelpTools::IsOverUI() && !isDrag) || !maps::Finite(d)) {
        return;
    }
    // A drag ends any following, since LateUpdate would otherwise overwrite the panned focus with
    // the followed position.
    flowTrans.reset();
    m_moveSpeed = Mathf::Lerp(maxMoveSpeed, minMoveSpeed, ZoomT());
    const Vector2 v = d * m_moveSpeed;
    const Vector3 step = -cam->right() * v.x + -cam->forward() * v.y;
    focusPoint += Vector3{step.x, 0.0f, step.z};
    HandBack();
    isDrag = true;
}

void ExploreMapViewController::OnPinch(float g) {
    VOR_HOOK(&ExploreMapViewController::OnPinch, this, g);
    if (!maps::Finite(g)) {
        return;
    }
    HandBack();
    // The minus sign makes a positive g bring the camera closer: at the default speed, g = 5
    // lowers zoom by 5. There is no clamp here, so the reported share can briefly pass 1.
    zoom += zoomSpeed * g * -0.01f;
    ZoomReport();
}

void ExploreMapViewController::LateUpdate() {
    VOR_HOOK(&ExploreMapViewController::LateUpdate, this);
    engine::Transform* cam = m_cameraTrans.get();
    if (!m_isExecute || !isRun || cam == nullptr) {
        return;
    }
    if (const engine::Transform* followed = flowTrans.get()) {
        const Vector3 p = followed->position();
        focusPoint.x = p.x;
        focusPoint.z = p.z;
    }
    const float t = ZoomT();
    // Writing the limit back into focusPoint keeps excess panning from piling up, so dragging back
    // responds at once. With the default ranges, zoom 60 gives t = 0.5 and x limits of -550 and
    // 550.
    focusPoint.x = Mathf::Clamp(focusPoint.x, Mathf::Lerp(maxFocusRange.x, minFocusRange.x, t),
                                Mathf::Lerp(maxFocusRange.y, minFocusRange.y, t));
    focusPoint.z = Mathf::Clamp(focusPoint.z, Mathf::Lerp(maxFocusRange.z, minFocusRange.z, t),
                                Mathf::Lerp(maxFocusRange.w, minFocusRange.w, t));
    const float dt = engine::Time::deltaTime();
    // Inside the range both ends of the blend are equal and zoom stays put. Outside it moves part
    // of the way: from 120 with a limit of 100, a frame of 0.02 s gives 118.
    const float zoomed = Mathf::Lerp(zoom, Mathf::Clamp(zoom, zoomRange.x, zoomRange.y), dt * 5.0f);
    Vector3 place = Vector3{focusPoint.x, 0.0f, focusPoint.z} - cam->forward() * zoomed;
    if (useDamp) {
        place = Vector3::Lerp(cam->localPosition(), place, dt * 10.0f);
    }
    cam->SetLocalPosition(place);
    zoom = zoomed;
}

} // namespace vor
