/*
 * Turns mouse and modifier key state into one or two touch points that callers read back through
 * the getters. UpdateInput samples the keys and the mouse position, then hands over to the
 * two-finger or the one-finger routine, which keep current and previous positions so that
 * GetPointDelta can subtract them. The point answers therefore describe the last UpdateInput call,
 * while GetDown, GetUp and GetPress query the mouse directly.
 */
#include "core/input/TouchSimulator.h"

#include "core/input/TouchInput.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/rendering/GUI.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

using engine::Input;
using engine::KeyCode;
using engine::Vector2;
using engine::Vector3;

void TouchSimulator::Awake() {
    VOR_HOOK(&TouchSimulator::Awake, this);
    // A dpi of zero or below falls back to 96, which gives a drag threshold of 9.6 pixels, a tenth
    // of an inch.
    const float dpi = engine::Screen::dpi() > 0.0f ? engine::Screen::dpi() : 96.0f;
    dragThreshold = dpi * 0.1f;
}

void TouchSimulator::Start() {
    VOR_HOOK(&TouchSimulator::Start, this);
    if (!vTexture) {
        vTexture = engine::Resources::Load<engine::Texture>(MarkerTexturePath);
    }
}

void TouchSimulator::OnDestroy() {
    VOR_HOOK(&TouchSimulator::OnDestroy, this);
    vTexture.reset();
}

Vector2 TouchSimulator::GetPointDelta(int index) {
    VOR_HOOK(&TouchSimulator::GetPointDelta, this, index);
    if (index == 0) {
        return currPointA - prevPointA;
    }
    if (index == 1) {
        return currPointB - prevPointB;
    }
    VOR_ERROR("index is out of range");
    return Vector2::zero();
}

Vector2 TouchSimulator::GetPoint(int index) {
    VOR_HOOK(&TouchSimulator::GetPoint, this, index);
    if (index == 0) {
        return currPointA;
    }
    if (index == 1) {
        return currPointB;
    }
    VOR_ERROR("index is out of range");
    return Vector2::zero();
}

bool TouchSimulator::GetDown() {
    VOR_HOOK(&TouchSimulator::GetDown, this);
    return Input::GetMouseButtonDown(mouseButton);
}

bool TouchSimulator::GetUp() {
    VOR_HOOK(&TouchSimulator::GetUp, this);
    return Input::GetMouseButtonUp(mouseButton);
}

bool TouchSimulator::GetPress() {
    VOR_HOOK(&TouchSimulator::GetPress, this);
    return Input::GetMouseButton(mouseButton);
}

void TouchSimulator::UpdateInput() {
    VOR_HOOK(&TouchSimulator::UpdateInput, this);
    pressControl = Input::GetKey(KeyCode::LeftControl);
    pressShift = Input::GetKey(KeyCode::LeftShift);
    const Vector2 mouse(Input::mousePosition());
    if (pressControl || pressShift) {
        UpdateTwoFingers(mouse);
    } else {
        UpdateOneFinger(mouse);
    }
}

void TouchSimulator::UpdateTwoFingers(Vector2 mouse) {
    VOR_HOOK(&TouchSimulator::UpdateTwoFingers, this, mouse);
    if (!hasVPoint) {
        // The first click places the virtual finger.
        if (Input::GetMouseButtonDown(0)) {
            vPoint = mouse;
            currPointA = prevPointA = mouse;
            currPointB = prevPointB = mouse;
            hasVPoint = true;
        }
        return;
    }
    pointCount = Input::GetMouseButton(0) ? 2 : 0;
    if (Input::GetMouseButtonDown(0)) {
        // On the press frame both B points jump to the mouse, so its delta is zero instead of the
        // distance from the last release.
        prevPointB = currPointB = mouse;
    } else if (Input::GetMouseButton(0)) {
        prevPointB = currPointB;
        currPointB = mouse;
        prevPointA = currPointA;
        // With A at x 300 and B going from 500 to 510, A moves to 290 and the midpoint stays at
        // 400. Without Shift, A keeps its place and its delta is zero.
        if (pressShift) {
            // A mirrors B's movement: a pinch about the midpoint.
            currPointA = currPointA - (currPointB - prevPointB);
        }
    } else {
        // Undoes the drift a pinch gave A, so the next press starts from the placed point again.
        currPointA = prevPointA = vPoint;
    }
}

void TouchSimulator::UpdateOneFinger(Vector2 mouse) {
    VOR_HOOK(&TouchSimulator::UpdateOneFinger, this, mouse);
    // Forgets the virtual finger: the next time a modifier is held, a new click has to place it.
    hasVPoint = false;
    pointCount = Input::GetMouseButton(0) ? 1 : 0;
    if (!Input::GetMouseButton(0)) {
        m_isDragging = m_isDragStarted = m_isDragMoving = m_isPressed = false;
        firstDraged = false;
        longPress = false;
        return;
    }
    m_isPressed = true;
    if (Input::GetMouseButtonDown(0)) {
        prevPointA = currPointA = mouse;
        pressPoint = Vector3(mouse.x, mouse.y, 0.0f);
        firstPressTime = engine::Time::realtimeSinceStartup();
        return;
    }
    prevPointA = currPointA;
    currPointA = mouse;
    // A long press rules out a drag until the button is released, though the points above keep
    // following the mouse.
    if (longPress) {
        return;
    }
    if (firstDraged) {
        m_isDragging = true;
        m_isDragStarted = false;
        m_isDragMoving = currPointA != prevPointA;
        longPress = false;
        return;
    }
    // Measured from the press point, not the previous frame, so slow movement adds up. At a
    // threshold of 9.6, going from x 100 to 110 starts the drag; the next update clears the
    // started flag and sets dragging.
    const bool started = Vector3::Distance(pressPoint, Vector3(currPointA.x, currPointA.y, 0.0f)) > dragThreshold;
    m_isDragStarted = started;
    firstDraged = started;
    m_isDragMoving = false;
    m_isDragging = false;
    // A drag that starts in this same update wins over the long press.
    if (engine::Time::realtimeSinceStartup() - firstPressTime > TouchInput::LongPressSeconds && !firstDraged) {
        longPress = true;
    }
}

void TouchSimulator::DrawVirtualPoint(Vector2 point) {
    VOR_HOOK(&TouchSimulator::DrawVirtualPoint, this, point);
    VOR_FAIL_COND(!vTexture, "no marker texture");
    const float half = texSize / 2.0f;
    // Flips y for the GUI's top-left origin: on a 1080 pixel high screen, y 200 becomes 880.
    const float top = static_cast<float>(engine::Screen::height()) - point.y;
    engine::GUI::DrawTexture(engine::Rect(point.x - half, top - half, texSize, texSize), vTexture.get());
}

} // namespace vor
