#pragma once
// ParticleMember: a group of particle effects under one index: the scene objects and the
// particle systems found on them.

#include <memory>
#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/rendering/Renderer.h"

namespace vor {

struct ParticleMember {
    int Index = 0;
    std::vector<engine::Ref<engine::GameObject>> ParticleObjecs;
    std::unique_ptr<std::vector<engine::Ref<engine::ParticleSystem>>> mParticles;

    // Collects anew the particle system of every object that has one.
    void SetParticles();
    std::vector<engine::Ref<engine::ParticleSystem>>& GetParticles();
};

} // namespace vor
