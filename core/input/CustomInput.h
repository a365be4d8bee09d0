#pragma once
// The touch input that gesture code holds: forwards every reading to a TouchInput.

#include <memory>

#include "core/input/InputInterface.h"

namespace vor::engine {
class Component;
}

namespace vor {

class CustomInput : public InputInterface {
public:
    // The owner is the component that holds this input; it is not used.
    explicit CustomInput(engine::Component* owner);

    InputInterface* Input() const { return m_input.get(); }

    int PointCount() override;
    bool IsDragging() override;
    bool IsDragStarted() override;
    bool IsDragMoving() override;
    bool IsPressed() override;
    bool IsLongPressed() override;
    engine::Vector2 DragStartPoint() override;
    engine::Vector2 GetPointDelta(int index) override;
    engine::Vector2 GetPoint(int index) override;
    bool GetDown() override;
    bool GetUp() override;
    bool GetPress() override;
    void UpdateInput() override;

private:
    std::unique_ptr<InputInterface> m_input;
};

} // namespace vor
