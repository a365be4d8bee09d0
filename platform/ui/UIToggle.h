#pragma once
// UIToggle: the toolkit's check box. Set changes the state and runs the change list with
// `current` naming the toggle being changed; SetValue only stores the state (as a template
// loads it).

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Object.h"
#include "platform/ui/EventDelegate.h"

#include <vector>

namespace vor::ui {

class UIToggle : public engine::MonoBehaviour {
public:
    bool value() const { return m_value; }
    void SetValue(bool v) { m_value = v; }
    // A change of state runs onChange once.
    void Set(bool state);

    std::vector<EventDelegate> onChange;
    // The toggle whose change list runs now; null outside one.
    static inline engine::Ref<UIToggle> current;

private:
    bool m_value = false;
};

} // namespace vor::ui
