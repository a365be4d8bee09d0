#pragma once
// UIToggle: the toolkit's check box; only its state is kept.

#include "platform/engine/Component.h"

namespace vor::ui {

class UIToggle : public engine::MonoBehaviour {
public:
    bool value() const { return m_value; }
    void SetValue(bool v) { m_value = v; }

private:
    bool m_value = false;
};

} // namespace vor::ui
