/*
 * Turns a press and its horizontal movement into mDragValue, a goal that mNowRotate eases towards,
 * and leaves it to the caller to apply the smoothed value. Track is the per-frame step and keeps
 * the press flags. IdleOr reads isTouchDown and the countdown that Track rearms, so it belongs
 * after Track in the same frame.
 */
#include "maps/ShowcaseDrag.h"

#include "core/util/HelpTools.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/math/Mathf.h"
#include "platform/hook/Hook.h"

namespace vor::maps {

namespace {
bool Device() {
    return engine::Application::isMobilePlatform();
}
} // namespace

engine::Vector3 ShowcaseDrag::PointerPosition() {
    VOR_HOOK(&ShowcaseDrag::PointerPosition);
    if (Device()) {
        if (engine::Input::touchCount() == 0) {
            return engine::Input::mousePosition();
        }
        const engine::Vector2 p = engine::Input::GetTouch(0).position;
        return {p.x, p.y, 0.0f};
    }
    return engine::Input::mousePosition();
}

void ShowcaseDrag::Rest() {
    VOR_HOOK(&ShowcaseDrag::Rest, this);
    mNowRotate = 0.0f;
    mDragValue = 0.0f;
    delta = {};
}

void ShowcaseDrag::Restart(float gain) {
    VOR_HOOK(&ShowcaseDrag::Restart, this, gain);
    speed = gain;
    smooth = 0.2f;
    mNowRotate = 0.0f;
    mDragValue = 0.0f;
    move = false;
}

void ShowcaseDrag::Track(TouchRange touches, float dt) {
    VOR_HOOK(&ShowcaseDrag::Track, this, touches, dt);
    const bool device = Device();
    const int count = device ? engine::Input::touchCount() : 0;
    const bool inRange = count >= touches.minTouches && count <= touches.maxTouches;
    const bool pressed = device ? inRange && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began
                                : engine::Input::GetMouseButtonDown(0);
    if (pressed && !Common::HelpTools::IsOverUI()) {
        touchBeginPoint = PointerPosition();
        isTouchDown = true;
    }
    if (isTouchDown && (!device || inRange)) {
        const engine::Vector3 pointer = PointerPosition();
        if (move) {
            delta = pointer - touchBeginPoint;
            touchBeginPoint = pointer;
        } else if (engine::Vector3::Distance(pointer, touchBeginPoint) > 1.0f) {
            move = true;
        }
    }
    // A device releases at zero touches, so under the default range lifting one of two fingers
    // keeps the drag going.
    if (device ? count == 0 : engine::Input::GetMouseButtonUp(0)) {
        move = false;
        isTouchDown = false;
    }
    if (move) {
        if (!isTouch) {
            // These values are offsets that start from zero with each drag, not angles read from a
            // model.
            mNowRotate = 0.0f;
            mDragValue = 0.0f;
            delta = {};
            isTouch = true;
        }
        const int width = engine::Screen::width();
        if (width > 0) {
            // At speed 20, a movement of 108 on a width of 1080 lowers the goal by 2. Frame time
            // is no factor here, as delta is already one frame's movement.
            mDragValue -= speed * delta.x / static_cast<float>(width);
        }
        // Rearmed on each moving frame, so the idle delay counts from the end of the drag.
        autoRotateTime = autoRotateDelta;
    } else {
        isTouch = false;
    }
    // Runs without a press too, so the value goes on easing to its goal after the release.
    mNowRotate = engine::Mathf::SmoothDamp(mNowRotate, mDragValue, mVelocity, smooth,
                                           std::numeric_limits<float>::infinity(), dt);
}

float ShowcaseDrag::IdleOr(float drag, float idleStep, float dt) {
    VOR_HOOK(&ShowcaseDrag::IdleOr, this, drag, idleStep, dt);
    if (isTouchDown) {
        return drag;
    }
    autoRotateTime -= dt;
    // With 0.01 s left, a frame of 0.016 s brings the countdown to -0.006 and the idle step takes
    // over. A press without movement only interrupts it, because the countdown isn't rearmed.
    return autoRotateTime < 0.0f ? idleStep : drag;
}

} // namespace vor::maps
