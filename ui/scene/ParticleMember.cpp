/*
 * Gathers the particle systems on a group's scene objects into a list of references, skipping
 * empty entries and objects without one.
 */
#include "ui/scene/ParticleMember.h"

#include "platform/hook/Hook.h"

namespace vor {

void ParticleMember::SetParticles() {
    VOR_HOOK(&ParticleMember::SetParticles, this);
    mParticles = std::make_unique<std::vector<engine::Ref<engine::ParticleSystem>>>();
    for (const auto& go : ParticleObjecs) {
        if (go) {
            if (auto* ps = go->GetComponent<engine::ParticleSystem>()) {
                mParticles->push_back(ps);
            }
        }
    }
}

// Before the first SetParticles this makes an empty list. The reference holds only until
// SetParticles runs again, since that replaces the whole vector.
std::vector<engine::Ref<engine::ParticleSystem>>& ParticleMember::GetParticles() {
    VOR_HOOK(&ParticleMember::GetParticles, this);
    if (!mParticles) {
        mParticles = std::make_unique<std::vector<engine::Ref<engine::ParticleSystem>>>();
    }
    return *mParticles;
}

} // namespace vor
