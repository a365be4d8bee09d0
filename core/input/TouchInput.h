#pragma once
// Reads the engine's touch list once per frame into the single-finger gesture flags and the
// positions and movements of the first two touches.

#include "core/input/InputInterface.h"

namespace vor::engine {
struct Touch;
}

namespace vor {

class TouchInput : public InputInterface {
public:
    // A press held still longer than this (seconds of real time) is a long press.
    static constexpr float LongPressSeconds = 0.75f;

    TouchInput();

    int PointCount() override;
    bool IsDragging() override { return m_isDragging; }
    bool IsDragStarted() override { return m_isDragStarted; }
    bool IsDragMoving() override { return m_isDragMoving; }
    bool IsPressed() override { return m_isPressed; }
    bool IsLongPressed() override { return m_isLongPressed; }
    engine::Vector2 DragStartPoint() override { return pressPoint; }
    engine::Vector2 GetPointDelta(int index) override;
    engine::Vector2 GetPoint(int index) override;
    bool GetDown() override;
    bool GetUp() override;
    bool GetPress() override;
    void UpdateInput() override;

private:
    // Follows one touch: current position, the last moved-from position and the last movement.
    void Track(const engine::Touch& touch, bool reset, engine::Vector2& curr, engine::Vector2& prev,
               engine::Vector2& delta);
    void ClearGestures();

    float dragThreshold = 0.0f;     // pixels: screen dpi x 0.1
    float draggingThreshold = 0.0f; // least movement per update that counts as movement
    int prevPointCount = 0;
    int fingerId = 0;
    engine::Vector2 pressPoint;
    engine::Vector2 prevPointA, currPointA, deltaA;
    engine::Vector2 prevPointB, currPointB, deltaB;
    bool firstDraged = false;
    float firstPressTime = 0.0f;
    bool m_isDragging = false;
    bool m_isDragStarted = false;
    bool m_isDragMoving = false;
    bool m_isPressed = false;
    bool m_isLongPressed = false;
};

} // namespace vor
