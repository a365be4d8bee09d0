#pragma once
// The planet shader's property values on a planet model, each with an ignore switch; written
// into the renderer's property block when the component starts.

#include "platform/engine/Component.h"

namespace vor {

class Custom_Environment_Planet_Illum_Rim_Glow_PointLight : public engine::MonoBehaviour {
public:
    float _Indensity = 1.0f;
    bool _Indensity_Ignore = false;

    // Writes the values not ignored into the renderer's property block.
    void Apply();

protected:
    void Start() override;
};

} // namespace vor
