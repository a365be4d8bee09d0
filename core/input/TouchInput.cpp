/*
 * Works out press, long-press and drag flags for a single finger, and positions and movements for
 * the first two. UpdateInput compares the engine's touches with what the previous call stored, and
 * the getters then return the results. A second finger cancels the single-finger gesture, while
 * Track goes on following both points.
 */
#include "core/input/TouchInput.h"

#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/input/Input.h"
#include "platform/hook/Hook.h"

namespace vor {

using engine::Input;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;

namespace {

// A screen that reports no dpi is taken as a 96-dpi one.
float ScreenDpi() {
    const float dpi = engine::Screen::dpi();
    return dpi > 0.0f ? dpi : 96.0f;
}

bool IsEnd(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

} // namespace

// A tenth of an inch: 40 pixels at 400 dpi, 9.6 when no dpi is reported.
TouchInput::TouchInput() : dragThreshold(ScreenDpi() * 0.1f) {}

int TouchInput::PointCount() {
    VOR_HOOK(&TouchInput::PointCount, this);
    return Input::touchCount();
}

Vector2 TouchInput::GetPointDelta(int index) {
    VOR_HOOK(&TouchInput::GetPointDelta, this, index);
    if (index == 0) {
        return deltaA;
    }
    if (index == 1) {
        return deltaB;
    }
    return Input::GetTouch(index).deltaPosition;
}

Vector2 TouchInput::GetPoint(int index) {
    VOR_HOOK(&TouchInput::GetPoint, this, index);
    if (index == 0) {
        return currPointA;
    }
    if (index == 1) {
        return currPointB;
    }
    return Input::GetTouch(index).position;
}

bool TouchInput::GetDown() {
    VOR_HOOK(&TouchInput::GetDown, this);
    // The count is tested first so that touch 0 is not requested when there is none.
    return Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began;
}

bool TouchInput::GetUp() {
    VOR_HOOK(&TouchInput::GetUp, this);
    return Input::touchCount() > 0 && IsEnd(Input::GetTouch(0).phase);
}

bool TouchInput::GetPress() {
    VOR_HOOK(&TouchInput::GetPress, this);
    return Input::touchCount() > 0;
}

void TouchInput::UpdateInput() {
    VOR_HOOK(&TouchInput::UpdateInput, this);
    const int count = Input::touchCount();
    if (count == 1) {
        const Touch& t = Input::touches()[0];
        // A new press, or the one left after a second finger lifted: start afresh here.
        if (prevPointCount != 1) {
            pressPoint = t.position;
            firstPressTime = engine::Time::realtimeSinceStartup();
        }
        m_isPressed = true;
        // A different finger at index 0 resets the tracking, so the gap between two fingers is not
        // taken for movement.
        Track(t, t.fingerId != fingerId, currPointA, prevPointA, deltaA);
        fingerId = t.fingerId;
        // A long press suspends every drag test until the finger lifts.
        if (!m_isLongPressed) {
            // Reached from the update after the drag started, so IsDragStarted holds for one
            // update and IsDragging takes over in the next.
            if (firstDraged) {
                m_isDragging = true;
                m_isDragStarted = false;
                m_isDragMoving = t.phase == TouchPhase::Moved;
                m_isLongPressed = false;
            } else {
                // Measured from the press point, so slow movement adds up: with a threshold of 40,
                // being 30 pixels away is still a press and 45 starts the drag.
                const bool started = prevPointCount == 1 && Vector2::Distance(pressPoint, t.position) > dragThreshold;
                m_isDragStarted = started;
                firstDraged = started;
                m_isDragMoving = false;
                m_isDragging = false;
                // Uses real time, so a paused or slowed game does not delay the long press.
                if (engine::Time::realtimeSinceStartup() - firstPressTime > LongPressSeconds && !firstDraged) {
                    m_isLongPressed = true;
                }
            }
        }
        // Clears the flags in the lift update itself, so IsPressed is already false while GetUp is
        // true.
        if (IsEnd(t.phase)) {
            ClearGestures();
        }
    } else if (count >= 2) {
        const auto& touches = Input::touches();
        Track(touches[0], touches[0].fingerId != fingerId, currPointA, prevPointA, deltaA);
        Track(touches[1], false, currPointB, prevPointB, deltaB);
        fingerId = touches[0].fingerId;
        ClearGestures();
    } else {
        ClearGestures();
    }
    // Stored last because the tests above need the count of the previous update.
    prevPointCount = count;
}

void TouchInput::Track(const Touch& touch, bool reset, Vector2& curr, Vector2& prev, Vector2& delta) {
    VOR_HOOK(&TouchInput::Track, this, touch, reset, curr, prev, delta);
    if (reset || touch.phase == TouchPhase::Began) {
        curr = touch.position;
        prev = touch.position;
        delta = Vector2::zero();
        return;
    }
    curr = touch.position;
    // prev advances only when the movement counts, so smaller steps accumulate until they pass the
    // threshold. With a threshold of 0, going from (10, 10) to (13, 14) gives (3, 4) at once.
    if (Vector2::Distance(prev, curr) > draggingThreshold) {
        delta = curr - prev;
        prev = curr;
    } else {
        delta = Vector2::zero();
    }
}

void TouchInput::ClearGestures() {
    VOR_HOOK(&TouchInput::ClearGestures, this);
    // The next drag has to cross the threshold again from a new press point.
    firstDraged = false;
    m_isLongPressed = false;
    m_isDragging = false;
    m_isDragStarted = false;
    m_isDragMoving = false;
    m_isPressed = false;
}

} // namespace vor
