/*
 * Notes when a source was started and derives from the clock whether it still plays.
 */
#include "platform/engine/Audio.h"

#include "platform/engine/Time.h"

namespace vor::engine {

bool AudioSource::isPlaying() const {
    if (!m_playing) {
        return false;
    }
    const AudioClip* c = clip.get();
    // Without a clip it plays until stopped; delay 1 and length 2 end 3 seconds after the start.
    return c == nullptr || loop || Time::time() - m_startTime < m_lastDelay + c->length;
}

void AudioSource::PlayDelayed(float delay) {
    m_playing = true;
    m_paused = false;
    m_startTime = Time::time();
    m_lastDelay = delay;
    ++m_starts;
}

} // namespace vor::engine
