/*
 * Gestures and setters only change the zoom, yaw and ground focus, and a transform is built from
 * them later. LateUpdate moves the focus towards any followed ship and then calls UpdateCamera,
 * which limits the values, sets the rotation and derives the position from it. ChangedState
 * brackets a two-finger gesture, during which the accumulated turn and pinch decide whether it is
 * locked to one of the two. Reset and ResetStep work the other way: they begin from a rig position
 * and find the focus that suits it.
 */
#include "battle/view/FightCameraController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "battle/rules/BattleHost.h"
#include "core/util/GameObjectExtensions.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/physics/Physics.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/ui/ScreenLog.h"

namespace vor::Logic::Fight {

namespace {

constexpr float kSpringBack = 5.0f; // zoom back into range, per second
constexpr float kFollow = 5.0f;     // focus towards the followed ship, per second
constexpr float kResetZoom = 5.0f;  // ResetStep's rates, per second
constexpr float kResetAngle = 12.0f;
constexpr float kResetMove = 8.0f;
constexpr float kHotspotBorder = 0.5f * 0.3f; // of each dimension
// Widths up to this are left alone, and a lowered width never falls below it.
constexpr int kLeastLoweredWidth = 960;

bool Finite(float v) {
    return std::isfinite(v);
}

// Gives the shortest text that reads back as the same float, whatever the locale, or "?" if the
// conversion fails.
std::string Number(float v) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), v);
    return ec == std::errc{} ? std::string(buffer, end) : std::string("?");
}

// The factor by which a quality level lowers the resolution; 0 for none.
float QualityFactor(std::int32_t quality) {
    // Levels 1 and below, negatives included, give 0.7, levels 2 and 3 give 0.8, and from 4 up
    // nothing is lowered.
    if (quality <= 1) {
        return 0.7f;
    }
    if (quality <= 3) {
        return 0.8f;
    }
    return 0.0f;
}

} // namespace

FightCameraController::FightCameraController() {
    // A pinch past the zoom range reads the pitch beyond the curve's end keys.
    zoomPitchCurve.wrap = engine::CurveWrap::Extrapolate;
    // Taken here as well as in Awake, so that a Reset before waking returns to the defaults and
    // not to a zoom of 0.
    originZoom = zoom;
    originRotateAngle = rotateAngle;
}

void FightCameraController::Awake() {
    VOR_HOOK(&FightCameraController::Awake, this);
    // Scene data may have set them before the object woke.
    originZoom = zoom;
    originRotateAngle = rotateAngle;
}

void FightCameraController::Start() {
    VOR_HOOK(&FightCameraController::Start, this);
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    // The size must be recorded before SetResolution changes it, since OnDestroy restores these
    // values. The flag tells OnDestroy that they are real and not the initial zeros.
    m_ResolutionWidth = width;
    m_ResolutionHeight = height;
    m_resolutionTaken = true;
    float factor = QualityFactor(BattleHost::Instance().modelRanderer);
    if (factor > 0.0f && width > kLeastLoweredWidth) {
        int newWidth = static_cast<int>(static_cast<float>(width) * factor);
        if (newWidth < kLeastLoweredWidth) {
            // The factor is worked out again so that the height shrinks in proportion. At level 1,
            // 1280 by 720 would become 896 wide, so the width is held at 960, the factor becomes
            // 0.75 and the height 540. 1920 by 1080 stays above the limit and becomes 1344 by 756.
            newWidth = kLeastLoweredWidth;
            factor = static_cast<float>(kLeastLoweredWidth) / static_cast<float>(width);
        }
        const int newHeight = static_cast<int>(static_cast<float>(height) * factor);
        engine::Screen::SetResolution(newWidth, newHeight, engine::Screen::fullScreen());
        ui::ScreenLog::Write("FightCameraController: resolution " + std::to_string(width) + "\u00d7" +
                             std::to_string(height) + " -> " + std::to_string(newWidth) + "\u00d7" +
                             std::to_string(newHeight));
    }
    // Overwrites the field with its scaled value, so this must run once only: a second pass would
    // scale it again.
    moveSpeed = AdjustByDPI(moveSpeed);
}

void FightCameraController::OnDestroy() {
    VOR_HOOK(&FightCameraController::OnDestroy, this);
    if (m_resolutionTaken &&
        (engine::Screen::width() != m_ResolutionWidth || engine::Screen::height() != m_ResolutionHeight)) {
        engine::Screen::SetResolution(m_ResolutionWidth, m_ResolutionHeight, engine::Screen::fullScreen());
    }
}

void FightCameraController::LateUpdate() {
    VOR_HOOK(&FightCameraController::LateUpdate, this);
    // The follow step comes before UpdateCamera so that a ship outside the focus range cannot pull
    // the focus out with it. The focus is a ground point, so its y holds the world z. At 60 frames
    // per second each frame covers about a twelfth of the remaining way.
    if (const engine::Transform* followed = m_followTrans.get()) {
        const engine::Vector3 p = followed->position();
        const float t = kFollow * engine::Time::deltaTime();
        focusPoint.x = engine::Mathf::Lerp(focusPoint.x, p.x, t);
        focusPoint.y = engine::Mathf::Lerp(focusPoint.y, p.z, t);
    }
    UpdateCamera();
}

// Turns the zoom into a curve position, 0 at the near end of the range and 1 at the far end: with
// 20 to 100, a zoom of 50 reads the curve at 0.375 and a pinch out to 120 at 1.25. An empty range
// reads it at 0 instead of dividing by zero.
void FightCameraController::PlaceRotation() {
    VOR_HOOK(&FightCameraController::PlaceRotation, this);
    const float span = zoomRange.y - zoomRange.x;
    const float at = span != 0.0f ? (zoom - zoomRange.x) / span : 0.0f;
    const float pitch = zoomPitchCurve.Evaluate(at);
    transform()->SetLocalRotation(engine::Quaternion::Euler(pitch, rotateAngle, 0.0f));
}

void FightCameraController::UpdateCamera() {
    VOR_HOOK(&FightCameraController::UpdateCamera, this);
    // During a two-finger gesture the zoom may stay outside its range; otherwise it eases back.
    // From 120 with a limit of 100 and a frame of 0.02 s, a tenth of the excess goes and 118 is
    // left.
    if (!isZoomOrRota) {
        const float clamped = engine::Mathf::Clamp(zoom, zoomRange.x, zoomRange.y);
        zoom = engine::Mathf::Lerp(zoom, clamped, kSpringBack * engine::Time::deltaTime());
    }
    // The sums are signed, so pinching out and back cancels, and only a net change above the
    // threshold claims the gesture. The flags are only set here; ChangedState clears them when the
    // next two-finger gesture begins.
    if (std::fabs(zoomAcc) > zoomRotaThreshold) {
        m_isOnlyZoom = true;
    }
    if (std::fabs(rotaAcc) > rotaZoomThreshold) {
        m_isOnlyRota = true;
    }
    focusPoint.x = engine::Mathf::Clamp(focusPoint.x, focusRange.x, focusRange.y);
    focusPoint.y = engine::Mathf::Clamp(focusPoint.y, focusRange.z, focusRange.w);
    // Must come before the position, which is found by backing away from the focus along the new
    // forward direction. With a forward of (0, -1, 0) and a zoom of 50, the rig sits 50 above the
    // focus.
    PlaceRotation();
    engine::Transform* t = transform();
    const engine::Vector3 forward = t->localRotation() * engine::Vector3::forward();
    t->SetLocalPosition(engine::Vector3{focusPoint.x, 0.0f, focusPoint.y} - forward * zoom);
}

void FightCameraController::SetAngle(float angle) {
    VOR_HOOK(&FightCameraController::SetAngle, this, angle);
    VOR_FAIL_COND(!Finite(angle), "angle is not finite");
    rotateAngle = angle;
    // The new yaw also becomes the one that Reset and ResetStep return to.
    originRotateAngle = angle;
}

// Takes x and z and drops the height, which is why y is not checked. The point is not limited
// here; the next UpdateCamera clamps it to the focus range.
void FightCameraController::SetFocus(engine::Vector3 point) {
    VOR_HOOK(&FightCameraController::SetFocus, this, point);
    VOR_FAIL_COND(!Finite(point.x) || !Finite(point.z), "point is not finite");
    focusPoint = engine::Vector2{point.x, point.z};
}

void FightCameraController::SetFocusRange(engine::Vector2 center, engine::Vector2 size) {
    VOR_HOOK(&FightCameraController::SetFocusRange, this, center, size);
    VOR_FAIL_COND(!Finite(center.x) || !Finite(center.y) || !Finite(size.x) || !Finite(size.y), "range is not finite");
    // Packed as least x, greatest x, least z, greatest z. A center of (10, 20) and a size of (40,
    // 60) give (-10, 30, -10, 50).
    focusRange = engine::Vector4{center.x - size.x / 2.0f, center.x + size.x / 2.0f, center.y - size.y / 2.0f,
                                 center.y + size.y / 2.0f};
}

void FightCameraController::FollowTrans(engine::Transform* trans) {
    VOR_HOOK(&FightCameraController::FollowTrans, this, trans);
    m_followTrans = trans;
}

void FightCameraController::ResetFollow() {
    VOR_HOOK(&FightCameraController::ResetFollow, this);
    m_followTrans = nullptr;
}

// Both axes are divided by the same side, so the direction of a drag is kept. On a 1920 by 1080
// screen, 108 pixels become 0.1 along either axis. A screen without a size gives a zero vector.
engine::Vector2 FightCameraController::Transition(engine::Vector2 v) {
    VOR_HOOK(&FightCameraController::Transition, v);
    const int side = std::min(engine::Screen::width(), engine::Screen::height());
    if (side <= 0) {
        return engine::Vector2{};
    }
    return v / static_cast<float>(side);
}

void FightCameraController::TransitionMove(engine::Vector3 delta) {
    VOR_HOOK(&FightCameraController::TransitionMove, this, delta);
    AccumulativeMove(Transition(engine::Vector2{delta.x, delta.y}));
}

void FightCameraController::AccumulativeMove(engine::Vector2 delta) {
    VOR_HOOK(&FightCameraController::AccumulativeMove, this, delta);
    // Comes before the checks, so even a drag that is refused or has no effect ends the following.
    // The modifier likewise sees the drag while useMove is off.
    ResetFollow();
    VOR_FAIL_COND(!Finite(delta.x) || !Finite(delta.y), "delta is not finite");
    if (deltaModifier) {
        delta = deltaModifier(delta);
    }
    if (!useMove) {
        return;
    }
    const engine::Transform* t = transform();
    // The camera's right and forward are flattened onto the ground and brought back to length 1,
    // so the pitch does not slow the pan.
    engine::Vector3 r = t->right();
    r.y = 0.0f;
    r = r.normalized();
    engine::Vector3 f = t->forward();
    f.y = 0.0f;
    f = f.normalized();
    // Subtracted, so the focus moves against the drag and the ground seems to go with the finger.
    // With a yaw of 0 and a speed of 100, a delta of (0.1, 0) moves the focus by -10 in x.
    focusPoint.x -= (r.x * delta.x + f.x * delta.y) * moveSpeed;
    focusPoint.y -= (r.z * delta.x + f.z * delta.y) * moveSpeed;
}

void FightCameraController::AccumulativeRotate(float angle) {
    VOR_HOOK(&FightCameraController::AccumulativeRotate, this, angle);
    ResetFollow();
    VOR_FAIL_COND(!Finite(angle), "angle is not finite");
    // A turn refused because the gesture is locked to zooming does not count towards rotaAcc
    // either.
    if (!useRotation || m_isOnlyZoom) {
        return;
    }
    float v = rotaSpeed * angle;
    if (rotaModifier) {
        v = rotaModifier(v);
    }
    rotaAcc += v;
    rotateAngle += v;
}

void FightCameraController::AccumulativePinch(float amount) {
    VOR_HOOK(&FightCameraController::AccumulativePinch, this, amount);
    ResetFollow();
    VOR_FAIL_COND(!Finite(amount), "amount is not finite");
    if (!useZoom || m_isOnlyRota) {
        return;
    }
    float v = zoomSpeed * amount;
    if (zoomModifier) {
        v = zoomModifier(-v);
    }
    // The zoom is deliberately not clamped here: UpdateCamera eases it back once the gesture is
    // over.
    zoomAcc += v;
    zoom += v;
}

// Not ends a gesture and lets the zoom spring back; Multiply starts one with neither lock set.
// Single changes nothing, so after Multiply the spring stays held off until Not arrives.
void FightCameraController::ChangedState(OperateState state) {
    VOR_HOOK(&FightCameraController::ChangedState, this, state);
    switch (state) {
    case OperateState::Not:
        zoomAcc = 0.0f;
        rotaAcc = 0.0f;
        isZoomOrRota = false;
        break;
    case OperateState::Multiply:
        m_isOnlyZoom = false;
        m_isOnlyRota = false;
        isZoomOrRota = true;
        break;
    case OperateState::Single:
        break;
    }
}

// The inverse of the placement in UpdateCamera: from a rig position it finds the focus that the
// current rotation and zoom look at. The rotation must therefore be set first.
void FightCameraController::FocusAhead(engine::Vector3 from) {
    VOR_HOOK(&FightCameraController::FocusAhead, this, from);
    const engine::Vector3 forward = transform()->localRotation() * engine::Vector3::forward();
    const engine::Vector3 ahead = from + forward * zoom;
    focusPoint.x = engine::Mathf::Clamp(ahead.x, focusRange.x, focusRange.y);
    focusPoint.y = engine::Mathf::Clamp(ahead.z, focusRange.z, focusRange.w);
}

void FightCameraController::Reset() {
    VOR_HOOK(&FightCameraController::Reset, this);
    ResetFollow();
    zoom = originZoom;
    rotateAngle = originRotateAngle;
    // The new rotation has to be in place before FocusAhead reads it. The rig then keeps its
    // ground position and the focus moves, unless the focus range cuts it short.
    PlaceRotation();
    FocusAhead(transform()->localPosition());
    UpdateCamera();
}

void FightCameraController::ResetStep(engine::Vector3 pos) {
    VOR_HOOK(&FightCameraController::ResetStep, this, pos);
    ResetFollow();
    const float dt = engine::Time::deltaTime();
    zoom = engine::Mathf::Lerp(zoom, originZoom, kResetZoom * dt);
    // The yaw is eased as a plain number, so a rig turned by 720 degrees unwinds both turns. Each
    // step covers a share of what is left, so the caller decides when the return is done.
    rotateAngle = engine::Mathf::Lerp(rotateAngle, originRotateAngle, kResetAngle * dt);
    PlaceRotation();
    FocusAhead(engine::Vector3::Lerp(transform()->localPosition(), pos, kResetMove * dt));
    UpdateCamera();
}

bool FightCameraController::InHotspot(engine::Vector3 point) const {
    VOR_HOOK(&FightCameraController::InHotspot, this, point);
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    constexpr std::string_view where = "FightCameraController.InHotspot";
    // A point off the screen is only logged here; the margin test below then returns false for it.
    if (point.x < 0.0f) {
        log::ErrorAt(where, "mousePos.x < 0 : " + Number(point.x));
    }
    if (point.x > static_cast<float>(width)) {
        log::ErrorAt(where, "mousePos.x > Screen.width : " + Number(point.x));
    }
    if (point.y < 0.0f) {
        log::ErrorAt(where, "mousePos.y < 0 : " + Number(point.y));
    }
    if (point.y > static_cast<float>(height)) {
        log::ErrorAt(where, "mousePos.y > Screen.height : " + Number(point.y));
    }
    // On 1920 by 1080 the margins are 288 and 162, so x from 288 to 1632 and y from 162 to 918
    // count as inside, ends included.
    const float bx = std::floor(static_cast<float>(width) * kHotspotBorder);
    const float by = std::floor(static_cast<float>(height) * kHotspotBorder);
    return bx <= point.x && point.x <= static_cast<float>(width) - bx && by <= point.y &&
           point.y <= static_cast<float>(height) - by;
}

bool FightCameraController::InRangeWithScreen(engine::Vector3 point, engine::Vector4 rangeOffset) const {
    VOR_HOOK(&FightCameraController::InRangeWithScreen, this, point, rangeOffset);
    engine::Camera* camera = Common::GameObjectExtensions::FindChild<engine::Camera>(gameObject(), "Main Camera");
    if (camera == nullptr) {
        camera = engine::Camera::main();
    }
    VOR_FAIL_NULL_V(camera, false);
    const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3{point.x, point.y, 0.0f});
    float x = point.x;
    float z = point.y;
    if (ray.direction.y != 0.0f) {
        // The distance along the ray to height 0: from a height of 50 with a downward slope of
        // -0.5 it is 100.
        const float t = -ray.origin.y / ray.direction.y;
        x = ray.origin.x + t * ray.direction.x;
        z = ray.origin.z + t * ray.direction.z;
    }
    // The offset is added to each bound, so widening takes negative x and z: (-10, 10, -10, 10)
    // turns a range of -100 to 100 into -110 to 110.
    return x >= focusRange.x + rangeOffset.x && x <= focusRange.y + rangeOffset.y &&
           z >= focusRange.z + rangeOffset.z && z <= focusRange.w + rangeOffset.w;
}

float FightCameraController::AdjustByDPI(float value) {
    VOR_HOOK(&FightCameraController::AdjustByDPI, value);
    const float dpi = engine::Screen::dpi();
    // A density of 0 would make the division below infinite, so the value is kept as it is.
    if (dpi == 0.0f) {
        return value;
    }
    const engine::RuntimePlatform platform = engine::Application::platform();
    const bool phone =
        platform == engine::RuntimePlatform::IPhonePlayer || platform == engine::RuntimePlatform::Android;
    // Denser screens get smaller values: 100 becomes 75 on a phone at 480 dpi and 50 on a desktop
    // at 192.
    return (phone ? 360.0f : 96.0f) / dpi * value;
}

// Scales by the width against 1136, without shrinking on narrower screens and with a cap of 240.
// For 100, a width of 1000 gives 100, 1920 about 169, and 2840 would give 250 but returns 240.
float FightCameraController::ScreenByDPI(float value) {
    VOR_HOOK(&FightCameraController::ScreenByDPI, value);
    const float scaled = static_cast<float>(engine::Screen::width()) * value / 1136.0f;
    if (scaled < value) {
        return value;
    }
    return scaled > 240.0f ? 240.0f : scaled;
}

} // namespace vor::Logic::Fight
