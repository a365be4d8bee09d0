#pragma once
// The sound clips of an effect object and the audio settings its template gave it: pooled
// effects are reused, so a player puts the settings back (Reset) before each play.

#include <vector>

#include "battle/units/skills/SkillCollider.h"
#include "platform/engine/media/Audio.h"
#include "platform/engine/media/AudioClip.h"

namespace vor {

class SkillSounder : public SkillComponent {
public:
    // The seven saved settings back on the source; nothing without one.
    void Reset();
    engine::AudioSource* Source() const { return source.get(); }

    std::vector<engine::Ref<engine::AudioClip>> audioClips; // from the effect's template
    engine::Ref<engine::AudioSource> source;

protected:
    void Awake() override;

private:
    float m_maxDistance = 0.0f;
    float m_minDistance = 0.0f;
    bool m_mute = false;
    float m_pitch = 0.0f;
    int m_priority = 0;
    float m_time = 0.0f;
    float m_volume = 0.0f;
};

} // namespace vor
