#pragma once
// Moves the "_Mask_UV" texture of its renderer's own material by a progress in [0, 1] that
// scripts set through ValueChange.

#include "platform/engine/core/Component.h"
#include "platform/engine/rendering/Renderer.h"

namespace vor {

class ShaderPropertyCom : public engine::MonoBehaviour {
public:
    engine::Ref<engine::MeshRenderer> TexRender;
    float startValue = 0.6f;
    float endValue = -0.312f;

    // Not a number counts as 0.
    void ValueChange(float value);

protected:
    void Start() override;
};

} // namespace vor
