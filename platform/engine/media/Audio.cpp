/*
 * Reports whether a started source would still be sounding by comparing scaled engine time with
 * the recorded start, delay and clip length, so no per-frame update is needed.
 */
#include "platform/engine/media/Audio.h"

#include "platform/engine/core/Time.h"

namespace vor::engine {

bool AudioSource::isPlaying() const {
    if (!m_playing) {
        return false;
    }
    const AudioClip* c = clip.get();
    // Started at 10 with delay 0.5 and length 2, it reads true until time reaches 12.5; a pause
    // does not move that end.
    return c == nullptr || loop || Time::time() - m_startTime < m_lastDelay + c->length;
}

AudioClip* AudioSource::UseOwnClip(std::string_view name) {
    if (!m_ownClip) {
        m_ownClip = std::make_unique<AudioClip>(name);
    } else {
        m_ownClip->SetName(name);
    }
    clip = m_ownClip.get();
    return m_ownClip.get();
}

std::string_view AudioSource::clipName() const {
    const AudioClip* c = clip.get();
    return c != nullptr ? std::string_view(c->name()) : std::string_view();
}

void AudioSource::PlayDelayed(float delay) {
    m_playing = true;
    m_paused = false;
    m_startTime = Time::time();
    m_lastDelay = delay;
    ++m_starts;
}

} // namespace vor::engine
