/*
 * Writes the component's value into the property block of the renderer on its own object, at start
 * and on each call of Apply.
 */
#include "battle/view/Custom_Environment_Planet_Illum_Rim_Glow_PointLight.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Shader.h"
#include "platform/hook/Hook.h"

namespace vor {

void Custom_Environment_Planet_Illum_Rim_Glow_PointLight::Apply() {
    VOR_HOOK(&Custom_Environment_Planet_Illum_Rim_Glow_PointLight::Apply, this);
    engine::Renderer* renderer = GetComponent<engine::Renderer>();
    if (renderer == nullptr) {
        return;
    }
    static const int kIndensity = engine::Shader::PropertyToID("_Indensity");
    engine::MaterialPropertyBlock block;
    // The present block is read first because SetPropertyBlock replaces the whole block; without
    // this, properties set elsewhere would be lost.
    renderer->GetPropertyBlock(block);
    if (!_Indensity_Ignore) {
        block.SetFloat(kIndensity, _Indensity);
    }
    renderer->SetPropertyBlock(block);
}

void Custom_Environment_Planet_Illum_Rim_Glow_PointLight::Start() {
    VOR_HOOK(&Custom_Environment_Planet_Illum_Rim_Glow_PointLight::Start, this);
    Apply();
}

} // namespace vor
