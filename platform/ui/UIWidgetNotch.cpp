/*
 * Counts layout calls, and clears that count and the notch flag on an engine reset.
 */
#include "platform/engine/core/Engine.h"
#include "platform/ui/UIWidget.h"

namespace vor::ui {

namespace {
int& NotchCount() {
    static int count = 0;
    // A static initializer runs once, so repeated calls add no second hook.
    static const bool hooked = [] {
        engine::Engine::AddResetHook([] {
            NotchCount() = 0;
            UIWidget::IsNotchPhone = false;
        });
        return true;
    }();
    (void)hooked;
    return count;
}
} // namespace

void UIWidget::AdaptNotchScreen() {
    ++NotchCount();
}
int UIWidget::adaptNotchScreenCount() {
    return NotchCount();
}

} // namespace vor::ui
