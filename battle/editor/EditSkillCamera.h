#pragma once
// The bench camera: the mouse wheel raises and lowers it between 100 below and 200 above
// its rest height.

#include <cstdint>

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector.h"

namespace vor::SkillEditor {

class EditSkillCamera : public engine::MonoBehaviour {
public:
    std::int32_t m_amount = 0;
    float m_value = 0.0f;
    engine::Vector3 m_Vector{0.0f, 250.0f, -10.0f};

protected:
    void Update() override;
};

} // namespace vor::SkillEditor
