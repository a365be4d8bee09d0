#pragma once
// Sets the playback speed of the particle systems on its object and below whenever
// particleSpeed changes (an animation drives it); the starting value is never applied.

#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/rendering/Renderer.h"

namespace vor {

class ParticleSpeed : public engine::MonoBehaviour {
public:
    float particleSpeed = 1.0f;
    float prevSpeed = 1.0f;
    std::vector<engine::Ref<engine::ParticleSystem>> tSystems;

protected:
    void Start() override;
    void Update() override;
};

} // namespace vor
