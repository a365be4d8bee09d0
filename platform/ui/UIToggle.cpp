/*
 * Runs the change list only when the state differs, restoring the previous current after nested
 * changes.
 */
#include "platform/ui/UIToggle.h"

namespace vor::ui {

void UIToggle::Set(bool state) {
    if (m_value == state) {
        return;
    }
    m_value = state;
    const engine::Ref<UIToggle> previous = current;
    current = this;
    EventDelegate::Execute(onChange);
    current = previous;
}

} // namespace vor::ui
