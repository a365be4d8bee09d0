/*
 * Copies the settings of the object's audio source in Awake and writes them back in Reset, so that
 * changes made for one play do not carry into the next.
 */
#include "battle/units/skills/SkillSounder.h"
#include "platform/hook/Hook.h"

namespace vor {

void SkillSounder::Awake() {
    VOR_HOOK(&SkillSounder::Awake, this);
    source = gameObject()->GetComponent<engine::AudioSource>();
    // The source must already be on the object here; otherwise the saved values stay at their zero
    // defaults.
    if (const engine::AudioSource* s = source.get()) {
        m_maxDistance = s->maxDistance;
        m_minDistance = s->minDistance;
        m_mute = s->mute;
        m_pitch = s->pitch;
        m_priority = s->priority;
        m_time = s->time;
        m_volume = s->volume;
    }
}

void SkillSounder::Reset() {
    VOR_HOOK(&SkillSounder::Reset, this);
    engine::AudioSource* s = source.get();
    if (s == nullptr) {
        return;
    }
    s->maxDistance = m_maxDistance;
    s->minDistance = m_minDistance;
    s->mute = m_mute;
    s->pitch = m_pitch;
    s->priority = m_priority;
    s->time = m_time;
    s->volume = m_volume;
}

} // namespace vor
