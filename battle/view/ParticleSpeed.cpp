/*
 * Collects the particle systems once at the start, then passes a changed speed on to those still
 * alive.
 */
#include "battle/view/ParticleSpeed.h"

#include "platform/hook/Hook.h"

namespace vor {

void ParticleSpeed::Start() {
    VOR_HOOK(&ParticleSpeed::Start, this);
    prevSpeed = particleSpeed;
    tSystems.clear();
    for (engine::ParticleSystem* ps : GetComponentsInChildren<engine::ParticleSystem>(false)) {
        tSystems.emplace_back(ps);
    }
}

void ParticleSpeed::Update() {
    VOR_HOOK(&ParticleSpeed::Update, this);
    if (particleSpeed == prevSpeed) {
        return;
    }
    for (const auto& ref : tSystems) {
        if (engine::ParticleSystem* ps = ref.get()) {
            ps->playbackSpeed = particleSpeed;
        }
    }
    // Recorded after the loop, so an unchanged speed costs one comparison per frame and leaves the
    // systems untouched.
    prevSpeed = particleSpeed;
}

} // namespace vor
