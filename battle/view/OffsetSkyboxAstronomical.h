#pragma once
// Scrolls the "_AstronomicalTex" texture of the scene's sky material itself, so every user
// of that material scrolls with it.

#include "platform/engine/core/Component.h"
#include "platform/engine/rendering/Material.h"

namespace vor {

class OffsetSkyboxAstronomical : public engine::MonoBehaviour {
public:
    float OffsetX = 0.0f;
    float OffsetY = 0.0f;
    engine::Ref<engine::Material> skybox_mat;

protected:
    void Start() override;
    void Update() override;
};

} // namespace vor
