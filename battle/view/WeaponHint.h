#pragma once
// The weapon-range ring under the selected ship: grows toward twice the ship's weapon range
// and flashes for a second on request, then gets the material's alpha back.

#include <memory>

#include "battle/view/BaseHint.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/rendering/Renderer.h"

namespace vor::Logic::Fight {

class WeaponHint : public BaseHint {
public:
    static std::unique_ptr<engine::MaterialPropertyBlock> s_MaterialPropertyBlock; // shared by every ring

    engine::Ref<engine::Renderer> m_animationRender;
    float m_animationTime = 0.0f;
    std::int32_t m_animationPropertyId = 0;
    engine::Color m_animationColor{};
    float m_animationAlpha = 0.0f;
    float m_aniamtionPingpong = 0.0f; // never reset

    WeaponHint();
    void SetAnimation();

protected:
    void Awake() override;
    void Update() override;
};

} // namespace vor::Logic::Fight
