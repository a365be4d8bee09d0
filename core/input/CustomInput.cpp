/*
 * Hands each call unchanged to the TouchInput made in the constructor. UpdateInput advances the
 * gesture flags and tracked points, which the other methods then read; PointCount, GetDown, GetUp
 * and GetPress ask the engine at the moment of the call instead.
 */
#include "core/input/CustomInput.h"

#include "core/input/TouchInput.h"
#include "platform/hook/Hook.h"

namespace vor {

using engine::Vector2;

CustomInput::CustomInput(engine::Component* /*owner*/) : m_input(std::make_unique<TouchInput>()) {}

int CustomInput::PointCount() {
    VOR_HOOK(&CustomInput::PointCount, this);
    return m_input->PointCount();
}
bool CustomInput::IsDragging() {
    VOR_HOOK(&CustomInput::IsDragging, this);
    return m_input->IsDragging();
}
bool CustomInput::IsDragStarted() {
    VOR_HOOK(&CustomInput::IsDragStarted, this);
    return m_input->IsDragStarted();
}
bool CustomInput::IsDragMoving() {
    VOR_HOOK(&CustomInput::IsDragMoving, this);
    return m_input->IsDragMoving();
}
bool CustomInput::IsPressed() {
    VOR_HOOK(&CustomInput::IsPressed, this);
    return m_input->IsPressed();
}
bool CustomInput::IsLongPressed() {
    VOR_HOOK(&CustomInput::IsLongPressed, this);
    return m_input->IsLongPressed();
}
Vector2 CustomInput::DragStartPoint() {
    VOR_HOOK(&CustomInput::DragStartPoint, this);
    return m_input->DragStartPoint();
}
// Indices 0 and 1 give the movement found by the last UpdateInput; higher ones come straight from
// the engine.
Vector2 CustomInput::GetPointDelta(int index) {
    VOR_HOOK(&CustomInput::GetPointDelta, this, index);
    return m_input->GetPointDelta(index);
}
Vector2 CustomInput::GetPoint(int index) {
    VOR_HOOK(&CustomInput::GetPoint, this, index);
    return m_input->GetPoint(index);
}
bool CustomInput::GetDown() {
    VOR_HOOK(&CustomInput::GetDown, this);
    return m_input->GetDown();
}
bool CustomInput::GetUp() {
    VOR_HOOK(&CustomInput::GetUp, this);
    return m_input->GetUp();
}
bool CustomInput::GetPress() {
    VOR_HOOK(&CustomInput::GetPress, this);
    return m_input->GetPress();
}
// A second call in the same frame would turn a drag just started into a running one and reset the
// movements to zero.
void CustomInput::UpdateInput() {
    VOR_HOOK(&CustomInput::UpdateInput, this);
    m_input->UpdateInput();
}

} // namespace vor
