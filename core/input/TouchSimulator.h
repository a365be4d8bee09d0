#pragma once
// Produces the touch facts from the mouse and the keyboard on a desktop: the left button
// is one finger; with Left Control or Left Shift held, a fixed virtual finger placed by the
// first click and the mouse make two (Shift pinches about their midpoint, Control twists
// about the virtual finger).

#include "core/input/InputInterface.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector.h"
#include "platform/engine/rendering/Texture.h"

namespace vor {

class TouchSimulator : public engine::MonoBehaviour, public InputInterface {
public:
    static constexpr const char* MarkerTexturePath = "Textures/Misc/Misc0001t_0001";

    TouchSimulator() = default;

    int PointCount() override { return pointCount; }
    bool IsDragging() override { return m_isDragging; }
    bool IsDragStarted() override { return m_isDragStarted; }
    bool IsDragMoving() override { return m_isDragMoving; }
    bool IsPressed() override { return m_isPressed; }
    bool IsLongPressed() override { return longPress; }
    engine::Vector2 DragStartPoint() override { return engine::Vector2(pressPoint); }
    engine::Vector2 GetPointDelta(int index) override;
    engine::Vector2 GetPoint(int index) override;
    bool GetDown() override;
    bool GetUp() override;
    bool GetPress() override;
    void UpdateInput() override;

    // Draws the marker texture centred on the point (screen pixels, origin bottom left).
    void DrawVirtualPoint(engine::Vector2 point);

    engine::Ref<engine::Texture> vTexture;
    float texSize = 64.0f;
    int mouseButton = 0;
    bool hasVPoint = false;
    engine::Vector2 vPoint;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void UpdateTwoFingers(engine::Vector2 mouse);
    void UpdateOneFinger(engine::Vector2 mouse);

    engine::Vector3 pressPoint;
    engine::Vector2 prevPointA, currPointA, prevPointB, currPointB;
    int pointCount = 0;
    bool pressControl = false;
    bool pressShift = false;
    bool firstDraged = false;
    bool longPress = false;
    float firstPressTime = 0.0f;
    float dragThreshold = 0.0f;
    bool m_isDragging = false;
    bool m_isDragStarted = false;
    bool m_isDragMoving = false;
    bool m_isPressed = false;
};

} // namespace vor
