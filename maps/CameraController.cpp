/*
 * Keeps a map camera at a distance from a look-at point and rebuilds its position from those two
 * values and its current rotation. Gestures and scripts change the values at once or begin a timed
 * action, and LateUpdate advances the running actions and then places the camera through
 * UpdatePosition. Code that changes the rotation does so before that call, because the position is
 * derived from the forward axis. Awake has to run first, since it fetches the transform, measures
 * the starting distance and attaches the input callbacks.
 */
#include "maps/CameraController.h"

#include <algorithm>
#include <cmath>

#include "core/input/MapInput.h"
#include "maps/MapsChecks.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Mathf.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

using engine::Vector2;
using engine::Vector3;

namespace {
// A function-local static is built on first use, so the reference does not depend on the
// initialisation order of other globals.
engine::Ref<CameraController>& InstanceRef() {
    static engine::Ref<CameraController> instance;
    return instance;
}
const engine::Plane kGround(Vector3{0.0f, 1.0f, 0.0f}, Vector3{0.0f, 0.0f, 0.0f});
} // namespace

CameraController* CameraController::Instance() {
    VOR_HOOK(&CameraController::Instance);
    return InstanceRef().get();
}

MapInput* CameraController::GameInput() const {
    VOR_HOOK(&CameraController::GameInput, this);
    return mGameInput.get();
}

void CameraController::Awake() {
    VOR_HOOK(&CameraController::Awake, this);
    mTransform = transform();
    mCamera = GetComponent<engine::Camera>();
    // Taken before UpdatePosition moves the camera, so ResetTransform returns to the pose the
    // object was placed with.
    mDefaultPosition = mTransform->position();
    mDefaultRotation = mTransform->rotation();
    mDistance = MinDistance;
    // The growth factors of the pan area: the default rectangles give 1 - (-750 / -1000) = 0.25
    // for both axes.
    zoomDisX = minRect.x != 0.0f ? 1.0f - maxRect.x / minRect.x : 0.0f;
    zoomDisZ = minRect.y != 0.0f ? 1.0f - maxRect.y / minRect.y : 0.0f;
    // The order matters: the camera is first put at FirstZoomDistance from the pivot, then the
    // distance and the look-at point are measured from that pose.
    UpdatePosition(true);
    UpdateLookAt();
    MapInput* input = MapInput::Get(0.5f, gameObject());
    mGameInput = input;
    if (input != nullptr) {
        input->onMove = [this](Vector2 d) { Move(d); };
        input->onMoveEnd = [this](Vector2 d) { MoveEnd(d); };
        input->onRotate = [this](Vector2 d) { Rotate(d); };
        input->onZoom = [this](float d) { Zoom(d); };
    }
    engine::Object::DontDestroyOnLoad(gameObject());
}

void CameraController::OnEnable() {
    VOR_HOOK(&CameraController::OnEnable, this);
    InstanceRef() = this;
}

void CameraController::Start() {
    VOR_HOOK(&CameraController::Start, this);
    // A first take for UnTrackCamera; LateUpdate takes the position again once the 0.52 seconds
    // have run out.
    m_lastPosition = mTransform->position();
    m_lastPositionTimer = 0.52f;
}

void CameraController::OnDestroy() {
    VOR_HOOK(&CameraController::OnDestroy, this);
    // The callbacks capture this controller, so they are detached before the input object is
    // destroyed.
    if (MapInput* input = mGameInput.get()) {
        input->onMove = nullptr;
        input->onMoveEnd = nullptr;
        input->onRotate = nullptr;
        input->onZoom = nullptr;
        engine::Object::Destroy(input->gameObject());
    }
    mGameInput.reset();
}

// Turns a gesture vector by the camera's yaw alone, so a pan stays level whatever the pitch. At
// yaw 0 the delta (3, 5) becomes (3, 0, 5).
Vector3 CameraController::Offset(Vector2 d) const {
    VOR_HOOK(&CameraController::Offset, this, d);
    const engine::Quaternion q = engine::Quaternion::AngleAxis(mTransform->eulerAngles().y, Vector3::up());
    return q * Vector3{0.0f, 0.0f, 1.0f} * d.y + q * Vector3{1.0f, 0.0f, 0.0f} * d.x;
}

Vector3 CameraController::ClampLookAt(Vector3 p) const {
    VOR_HOOK(&CameraController::ClampLookAt, this, p);
    const float span = MaxDistance - MinDistance;
    // t is 1 at MinDistance and 0 at MaxDistance. By default the left limit is -750 at distance
    // 500, -750 * 1.125 = -843.75 at 300 and -937.5 at 100.
    const float t = span != 0.0f ? 1.0f - (mDistance - MinDistance) / span : 1.0f;
    const float outer = std::fabs(minRect.x);
    float xMin = maxRect.xMin() * (zoomDisX * t + 1.0f);
    // The distance can lie below MinDistance, which makes t exceed 1; the x limits then stop at
    // the edge of minRect.
    if (std::fabs(xMin) > outer) {
        xMin = minRect.x;
    }
    float xMax = maxRect.xMax() * (zoomDisX * t + 1.0f);
    if (xMax > outer) {
        xMax = outer;
    }
    const float zGrow = zoomDisZ * t + 1.0f;
    return {engine::Mathf::Clamp(p.x, xMin, xMax), p.y,
            engine::Mathf::Clamp(p.z, maxRect.yMin() * zGrow, maxRect.yMax() * zGrow)};
}

// Moves back from the pivot along the current forward axis, then aims at the pivot with the
// world's up, which removes any roll. The onUpdate listener runs after the pose is complete.
void CameraController::UpdatePosition(bool isFrst) {
    VOR_HOOK(&CameraController::UpdatePosition, this, isFrst);
    const float distance = isFrst ? FirstZoomDistance : mDistance;
    const Vector3 pivot = Pivot();
    mTransform->SetPosition(pivot - mTransform->forward() * distance);
    mTransform->LookAt(pivot, Vector3::up());
    if (onUpdate) {
        onUpdate();
    }
}

// The reverse of UpdatePosition: follows the view axis to the ground and takes distance and
// look-at from the pose. The look-at point changes only on a hit.
void CameraController::UpdateLookAt() {
    VOR_HOOK(&CameraController::UpdateLookAt, this);
    const engine::Ray ray(mTransform->position(), mTransform->forward());
    float enter = 0.0f;
    const bool hit = kGround.Raycast(ray, enter);
    mDistance = enter;
    if (hit) {
        mLookAt = ray.GetPoint(enter);
    }
}

void CameraController::ResetTransform() {
    VOR_HOOK(&CameraController::ResetTransform, this);
    mTransform->SetPositionAndRotation(mDefaultPosition, mDefaultRotation);
    // Without this, the next UpdatePosition would move the camera back to the old look-at point.
    UpdateLookAt();
}

void CameraController::MoveLookAt(Vector3 target, std::function<void()> callback, float duration) {
    VOR_HOOK(&CameraController::MoveLookAt, this, target, callback, duration);
    // Begin does not touch the callback, so it is set here; one still waiting from an earlier move
    // is replaced without being called.
    mMoveAction.Callback = std::move(callback);
    mMoveAction.Begin(mLookAt, target, duration);
}

void CameraController::MoveTo(Vector3 lookAt, std::function<void()> callback) {
    VOR_HOOK(&CameraController::MoveTo, this, lookAt, callback);
    VOR_FAIL_COND(!maps::Finite(lookAt), "the point is not finite");
    const Vector3 target = ClampLookAt(lookAt);
    // The distance in units is used as seconds: 0.3 units take 0.3 s, and anything from 0.5 up
    // takes the default MaxMoveTime. The lower bound matters when the camera is already there,
    // because an action of zero length never runs and its callback would not be called.
    const float duration = engine::Mathf::Clamp(Vector3::Distance(mLookAt, target), 0.001f, MaxMoveTime);
    MoveLookAt(target, std::move(callback), duration);
}

// Unlike MoveTo, the target is not limited to the pan area, and the glide lasts at most 0.2 s.
void CameraController::ForceTo(Vector3 lookAt) {
    VOR_HOOK(&CameraController::ForceTo, this, lookAt);
    VOR_FAIL_COND(!maps::Finite(lookAt), "the point is not finite");
    mMoveAction.Begin(mLookAt, lookAt, std::min(0.2f, Vector3::Distance(mLookAt, lookAt)));
}

void CameraController::EnableInput(bool enable) {
    VOR_HOOK(&CameraController::EnableInput, this, enable);
    if (MapInput* input = mGameInput.get()) {
        input->SetEnabled(enable);
    }
}

// Projects four screen corners onto the ground and tests whether the point's x and z lie inside
// the resulting quadrilateral. UISize 0 uses the whole screen; otherwise it is half the side, in
// pixels, of a square around the centre. The point's height is ignored.
bool CameraController::IsPointInView(Vector3 v3, unsigned worldOffSize, unsigned UISize) const {
    VOR_HOOK(&CameraController::IsPointInView, this, v3, worldOffSize, UISize);
    const engine::Camera* camera = mCamera.get();
    if (camera == nullptr) {
        return false;
    }
    const int w = engine::Screen::width();
    const int h = engine::Screen::height();
    const long ui = static_cast<long>(UISize);
    const long cx = w / 2;
    const long cy = h / 2;
    Vector2 screen[4];
    if (UISize == 0) {
        screen[0] = {0.0f, 0.0f};
        screen[1] = {0.0f, static_cast<float>(h)};
        screen[2] = {static_cast<float>(w), static_cast<float>(h)};
        screen[3] = {static_cast<float>(w), 0.0f};
    } else {
        screen[0] = {static_cast<float>(cx - ui), static_cast<float>(cy - ui)};
        screen[1] = {static_cast<float>(cx - ui), static_cast<float>(cy + ui)};
        screen[2] = {static_cast<float>(cx + ui), static_cast<float>(cy + ui)};
        screen[3] = {static_cast<float>(cx + ui), static_cast<float>(cy - ui)};
    }
    // The camera's rays, from one read of its transform.
    const engine::Transform* t = camera->transform();
    const Vector3 position = t->position();
    const engine::Quaternion rotation = t->rotation();
    const float aspect = camera->aspect();
    // Half the height of the near plane in world units: a near distance of 1 and a 60 degree field
    // of view give tan(30°), about 0.577.
    const float halfH = camera->orthographic
                            ? camera->orthographicSize
                            : camera->nearClipPlane * std::tan(camera->fieldOfView * engine::Mathf::Deg2Rad * 0.5f);
    const float halfW = halfH * aspect;
    const Vector3 forward = rotation * Vector3::forward();
    const float off = static_cast<float>(worldOffSize);
    // The signs follow the corner order bottom left, top left, top right, bottom right, and push
    // each corner outwards along the world axes by worldOffSize.
    static constexpr float kSignX[4] = {-1.0f, -1.0f, 1.0f, 1.0f};
    static constexpr float kSignZ[4] = {-1.0f, 1.0f, 1.0f, -1.0f};
    Vector2 c[4];
    for (int i = 0; i < 4; ++i) {
        // Pixels become -1 to 1 across the screen: on a width of 1920, x = 0 gives -1, 960 gives 0
        // and 1920 gives 1.
        const float vx = w > 0 ? screen[i].x / static_cast<float>(w) * 2.0f - 1.0f : 0.0f;
        const float vy = h > 0 ? screen[i].y / static_cast<float>(h) * 2.0f - 1.0f : 0.0f;
        const Vector3 world = rotation * Vector3{vx * halfW, vy * halfH, camera->nearClipPlane};
        const Vector3 origin = position + world;
        // In perspective the offset from the eye to the near plane is also the ray's direction;
        // orthographic rays are all parallel to the view axis.
        const Vector3 dir = camera->orthographic ? forward : world;
        // The ground plane y = 0 straight from the ray (its length does not matter here).
        const float enter = dir.y != 0.0f ? -origin.y / dir.y : -1.0f;
        // A positive value means that the ground lies ahead: an origin at height 100 with dir.y =
        // -0.5 gives 200.
        if (enter > 0.0f) {
            c[i] = {origin.x + dir.x * enter + kSignX[i] * off, origin.z + dir.z * enter + kSignZ[i] * off};
        } else {
            c[i] = {0.0f, 0.0f};
        }
    }
    // Edges c4→c1, c1→c2, c2→c3, c3→c4: strictly on one side of all four.
    int positive = 0;
    int negative = 0;
    for (int i = 0; i < 4; ++i) {
        const Vector2 a = c[(i + 3) % 4];
        const Vector2 b = c[i];
        // The sign tells the side of the edge, with Vector2.y holding world z. For the edge (0, 0)
        // to (0, 10) and the point (3, 5) it is 5 * 0 - 3 * 10 = -30. Either sign is accepted in
        // the end, so the winding does not matter, and a point exactly on an edge gives 0 and
        // counts as outside.
        const float s = (v3.z - a.y) * (b.x - a.x) - (v3.x - a.x) * (b.y - a.y);
        positive += s > 0.0f ? 1 : 0;
        negative += s < 0.0f ? 1 : 0;
    }
    return positive == 4 || negative == 4;
}

void CameraController::Shake(Vector3 offset) {
    VOR_HOOK(&CameraController::Shake, this, offset);
    VOR_FAIL_COND(!maps::Finite(offset), "the offset is not finite");
    // The offset is applied to the rest position, not the current one, so repeated calls do not
    // add up. The next UpdatePosition removes it.
    mTransform->SetPosition(Pivot() - mTransform->forward() * mDistance + offset);
}

Vector3 CameraController::WorldToScreenPoint(Vector3 worldPosition) const {
    VOR_HOOK(&CameraController::WorldToScreenPoint, this, worldPosition);
    return mCamera ? mCamera->WorldToScreenPoint(worldPosition) : Vector3{};
}

engine::Ray CameraController::ScreenPointToRay(Vector3 screenPosition) const {
    VOR_HOOK(&CameraController::ScreenPointToRay, this, screenPosition);
    return mCamera ? mCamera->ScreenPointToRay(screenPosition) : engine::Ray{};
}

void CameraController::TrackCamera(engine::Transform* trans, float radius, lua::Function luaFuc) {
    VOR_HOOK_AS(void (CameraController::*)(engine::Transform*, float, lua::Function), &CameraController::TrackCamera,
                this, trans, radius, luaFuc);
    TrackCamera(trans, radius, std::move(luaFuc), true);
}

void CameraController::TrackCamera(engine::Transform* trans, float radius, lua::Function luaFuc, bool isSetLastPos) {
    VOR_HOOK_AS(void (CameraController::*)(engine::Transform*, float, lua::Function, bool),
                &CameraController::TrackCamera, this, trans, radius, luaFuc, isSetLastPos);
    (void)radius;
    VOR_FAIL_NULL(trans);
    if (isSetLastPos) {
        m_lastPosition = Vector3{};
    }
    // The target may be destroyed while the camera is on its way, so the callback holds a Ref and
    // tests it before reading the position.
    const engine::Ref<engine::Transform> target(trans);
    MoveTo(trans->position(), [this, target, luaFuc = std::move(luaFuc), isSetLastPos] {
        if (luaFuc) {
            luaFuc.Call();
        }
        if (!isSetLastPos && target) {
            m_lastPosition = target->position();
        }
    });
}

void CameraController::UnTrackCamera(float time, lua::Function luaFuc) {
    VOR_HOOK(&CameraController::UnTrackCamera, this, time, luaFuc);
    (void)time;
    // Goes through MoveTo, so the pan limits and its rule for the duration apply to the way back
    // as well.
    MoveTo(m_lastPosition, [luaFuc = std::move(luaFuc)] {
        if (luaFuc) {
            luaFuc.Call();
        }
    });
}

void CameraController::Move(Vector2 delta) {
    VOR_HOOK(&CameraController::Move, this, delta);
    // A move with a callback belongs to a script, and stopping it would drop the callback, so
    // drags wait until it ends. A glide without one is cut short by the new drag.
    if (mMoveAction.HasAction() && mMoveAction.Callback) {
        return;
    }
    // Kept for Zoom, which uses the last drag to shift the look-at point at the border.
    olddelta = delta;
    mMoveAction.Stop();
    // The delta is subtracted so that the map follows the finger: by default a drag of 50 moves
    // the look-at point 5 units the other way.
    mLookAt = ClampLookAt(mLookAt - Offset(delta / MoveScale));
    UpdatePosition(false);
}

void CameraController::MoveEnd(Vector2 delta) {
    VOR_HOOK(&CameraController::MoveEnd, this, delta);
    const Vector3 target = ClampLookAt(mLookAt - Offset(delta / MoveScale));
    // The glide repeats the last delta once more, within at most 0.5 s; when the clamp leaves no
    // way to go, the duration is 0 and nothing runs.
    mMoveAction.Begin(mLookAt, target, std::min(0.5f, Vector3::Distance(mLookAt, target)));
}

void CameraController::Rotate(Vector2 delta) {
    VOR_HOOK(&CameraController::Rotate, this, delta);
    if (FreezeRotation) {
        return;
    }
    const engine::Quaternion turned =
        engine::Quaternion::AngleAxis(delta.x / RotateScale, Vector3::up()) * mTransform->rotation();
    Vector3 euler = turned.eulerAngles();
    // Euler angles may come as 0 to 360, while the limits lie around 0. A yaw of 350 becomes -10
    // and stays; without this step the default clamp would turn it to 90.
    if (euler.y > 180.0f) {
        euler.y -= 360.0f;
    }
    euler.y = engine::Mathf::Clamp(euler.y, MinYaw, MaxYaw);
    mTransform->SetEulerAngles(euler);
    UpdatePosition(false);
}

void CameraController::Zoom(float delta) {
    VOR_HOOK(&CameraController::Zoom, this, delta);
    if (!IsZoom) {
        return;
    }
    const Vector3 own = mTransform->position();
    // True when the camera itself is beyond the inner pan rectangle and the pinch asks for more
    // distance, since a negative delta zooms out.
    const bool border = (std::fabs(own.x) > std::fabs(maxRect.x) || std::fabs(own.z) > std::fabs(maxRect.y)) &&
                        delta < 0.0f;
    if (border && std::fabs(delta) > 50.0f) {
        delta = -50.0f;
    }
    // With the default scale, a delta of 20 at distance 300 gives 298, and the capped -50 gives
    // 305.
    const float target = engine::Mathf::Clamp(mDistance - delta / ZoomScale, MinDistance, MaxDistance);
    if (border) {
        const Vector3 look = ClampLookAt(mLookAt - Offset(olddelta / 5.0f));
        mMoveAction.Callback = nullptr;
        // At the border one action carries both the distance and the look-at point, so they arrive
        // together.
        mMoveAction.SetRunDis(mDistance, target);
        // The lower bound keeps the action alive for a frame even when the look-at point does not
        // move; the distance would otherwise stay as it was.
        mMoveAction.Begin(mLookAt, look, engine::Mathf::Clamp(Vector3::Distance(mLookAt, look), 0.0002f, 0.5f));
        return;
    }
    mZoomAction.Begin(mDistance, target, 0.5f);
}

void CameraController::LateUpdate() {
    VOR_HOOK(&CameraController::LateUpdate, this);
    const float dt = engine::Time::deltaTime();
    if (m_lastPositionTimer >= 0.0f) {
        m_lastPositionTimer -= dt;
        // Taken once: the timer is negative afterwards and the outer test fails from then on.
        if (m_lastPositionTimer < 0.0f) {
            m_lastPosition = mTransform->position();
        }
    }
    bool moved = false;
    if (mZoomAction.HasAction()) {
        mZoomAction.Update(dt);
        mDistance = engine::Mathf::Lerp(mZoomAction.From, mZoomAction.Target, mZoomAction.NormalizeTime());
        if (ZoomPitch) {
            const float span = MaxDistance - MinDistance;
            const float k = span != 0.0f ? (mDistance - MinDistance) / span : 0.0f;
            Vector3 euler = mTransform->eulerAngles();
            // The pitch follows the distance: 300 is halfway between 100 and 500, so the defaults
            // give 45 degrees. It is set before UpdatePosition, which derives the position from
            // it.
            euler.x = engine::Mathf::Lerp(MinPitch, MaxPitch, k);
            mTransform->SetEulerAngles(euler);
        }
        moved = true;
    }
    if (mMoveAction.HasAction()) {
        // A callback fired here runs before mLookAt takes this frame's value, so LookAt() still
        // gives the previous frame's point inside it.
        mMoveAction.Update(dt);
        if (mMoveAction.runDist) {
            // Comes after the zoom action, so a move that carries a distance has the last word on
            // mDistance.
            mDistance =
                engine::Mathf::Lerp(mMoveAction.nowDistance, mMoveAction.nextDistance, mMoveAction.NormalizeTime());
        }
        mLookAt = Vector3::Lerp(mMoveAction.From, mMoveAction.Target, mMoveAction.NormalizeTime());
        moved = true;
    }
    // Both actions share one placement, so onUpdate runs once for them in a frame.
    if (moved) {
        UpdatePosition(false);
    }
}

} // namespace vor
