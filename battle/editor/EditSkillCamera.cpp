/*
 * Moves its object along the local y axis with the mouse wheel, starting from the base position
 * m_Vector.
 */
#include "battle/editor/EditSkillCamera.h"

#include <algorithm>

#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/input/Input.h"
#include "platform/hook/Hook.h"

namespace vor::SkillEditor {

void EditSkillCamera::Update() {
    VOR_HOOK(&EditSkillCamera::Update, this);
    m_value += engine::Input::GetAxis("Mouse ScrollWheel") * 1200.0f * engine::Time::deltaTime();
    m_value = std::clamp(m_value, -100.0f, 200.0f);
    // The height changes in whole units, 12.9 giving 12 and -12.9 giving -12, while m_value keeps
    // the fraction so that small scrolls add up.
    m_amount = static_cast<std::int32_t>(m_value);
    transform()->SetLocalPosition(m_Vector + engine::Vector3{0.0f, static_cast<float>(m_amount), 0.0f});
}

} // namespace vor::SkillEditor
