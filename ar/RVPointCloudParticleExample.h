#pragma once
// RVPointCloudParticleExample: shows the session's feature points as particles.

#include <memory>
#include <vector>

#include "platform/ar/ARSession.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Template.h"
#include "platform/engine/rendering/Renderer.h"

namespace vor {

class RVPointCloudParticleExample : public engine::MonoBehaviour {
public:
    std::shared_ptr<const engine::Template> pointCloudParticlePrefab;
    int maxPointsToShow = 0;
    float particleSize = 1.0f;
    // The last frame's points; empty with hasPoints false before any.
    std::vector<engine::Vector3> m_PointCloudData;
    bool m_HasPointCloud = false;
    bool frameUpdated = false;
    engine::Ref<engine::ParticleSystem> currentPS;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ARFrameUpdated(const ar::Frame& frame);
    bool m_subscribed = false;
    std::vector<engine::ParticleSystem::Particle> m_particles;
};

} // namespace vor
