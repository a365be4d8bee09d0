#include "platform/ui/UICamera.h"

namespace vor::ui {
namespace {

std::vector<UICamera::MouseOrTouch>& Touches() {
    static std::vector<UICamera::MouseOrTouch> touches;
    return touches;
}

} // namespace

const std::vector<UICamera::MouseOrTouch>& UICamera::activeTouches() {
    return Touches();
}
void UICamera::SetActiveTouches(std::vector<MouseOrTouch> touches) {
    Touches() = std::move(touches);
}
void UICamera::Reset() {
    Touches().clear();
}

} // namespace vor::ui
