/*
 * Copies the session's feature points into a particle system. The frame callback only stores the
 * points and raises frameUpdated; Update lowers the flag and rebuilds the particles, so several
 * session frames between two updates cost one rebuild with the newest points.
 */
#include "ar/RVPointCloudParticleExample.h"

#include <algorithm>

#include "ar/RVARGlobalData.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"

namespace vor {

void RVPointCloudParticleExample::Start() {
    VOR_HOOK(&RVPointCloudParticleExample::Start, this);
    ar::Session::Get().frameUpdated.Add({this, &RVPointCloudParticleExample::ARFrameUpdated});
    m_subscribed = true;
    if (pointCloudParticlePrefab) {
        // The particle object is created beside this one, under the same parent. Without a prefab
        // currentPS is not set here, and Update does nothing while it is empty.
        engine::GameObject* ps = engine::Object::Instantiate(*pointCloudParticlePrefab, transform()->parent());
        currentPS = ps->GetComponent<engine::ParticleSystem>();
    }
    m_PointCloudData.clear();
    m_HasPointCloud = false;
    frameUpdated = false;
}

void RVPointCloudParticleExample::OnDestroy() {
    VOR_HOOK(&RVPointCloudParticleExample::OnDestroy, this);
    if (m_subscribed) {
        ar::Session::Get().frameUpdated.Remove({this, &RVPointCloudParticleExample::ARFrameUpdated});
        m_subscribed = false;
    }
}

void RVPointCloudParticleExample::ARFrameUpdated(const ar::Frame& frame) {
    VOR_HOOK(&RVPointCloudParticleExample::ARFrameUpdated, this, frame);
    // A frame without a point cloud leaves the earlier points in place but still triggers a
    // rebuild.
    if (frame.hasPointCloud) {
        m_PointCloudData.assign(frame.pointCloud.begin(), frame.pointCloud.end());
        m_HasPointCloud = true;
    }
    frameUpdated = true;
}

void RVPointCloudParticleExample::Update() {
    VOR_HOOK(&RVPointCloudParticleExample::Update, this);
    if (!frameUpdated) {
        return;
    }
    frameUpdated = false;
    engine::ParticleSystem* ps = currentPS.get();
    if (ps == nullptr) {
        return;
    }
    const int limit = std::min(maxPointsToShow, ARSettings::maxPointCloudPoints);
    // The limit must be positive before the cast to size_t, where a negative value would become
    // huge. With 300 points and a limit of 100, the first 100 are shown.
    if (m_HasPointCloud && !m_PointCloudData.empty() && limit > 0) {
        const std::size_t n = std::min(m_PointCloudData.size(), static_cast<std::size_t>(limit));
        m_particles.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            engine::ParticleSystem::Particle& p = m_particles[i];
            p.position = m_PointCloudData[i];
            p.startColor = engine::Color::white();
            p.startSize = particleSize;
        }
        ps->SetParticles(m_particles.data(), static_cast<int>(n));
        return;
    }
    // With nothing to show, one particle of size zero is handed over in place of the points.
    // Assigning a fresh Particle first clears the position and colour left from an earlier
    // rebuild.
    m_particles.resize(1);
    m_particles[0] = engine::ParticleSystem::Particle{};
    m_particles[0].startSize = 0.0f;
    ps->SetParticles(m_particles.data(), 1);
}

} // namespace vor
