#pragma once
// A slider as data: the value it shows, 0..1.

#include <algorithm>

#include "platform/engine/core/Component.h"

namespace vor::ui {

class UISlider : public engine::MonoBehaviour {
public:
    float value() const { return m_value; }
    void SetValue(float v) { m_value = std::clamp(v, 0.0f, 1.0f); }

private:
    float m_value = 0.0f;
};

} // namespace vor::ui
