#pragma once
// Data-only audio: a source records what it would play and when.

#include <string>
#include <vector>

#include "platform/engine/AudioClip.h"
#include "platform/engine/Component.h"

namespace vor::engine {

class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    const AudioClip* clip = nullptr; // not owned
    // Playback settings, kept as set.
    float maxDistance = 500.0f;
    float minDistance = 1.0f;
    bool mute = false;
    float pitch = 1.0f;
    int priority = 128;
    float time = 0.0f; // playback position in seconds
    float volume = 1.0f;
    bool isPlaying() const { return m_playing; }
    void Play() { PlayDelayed(0.0f); }
    // Recorded: the delay of the last start.
    void PlayDelayed(float delay) {
        m_playing = true;
        m_lastDelay = delay;
        ++m_starts;
    }
    void Stop() { m_playing = false; }
    void PlayOneShot(const AudioClip* shot) { m_oneShots.push_back(shot); }

    float lastDelay() const { return m_lastDelay; }
    int starts() const { return m_starts; }
    const std::vector<const AudioClip*>& oneShots() const { return m_oneShots; }

private:
    bool m_playing = false;
    float m_lastDelay = 0.0f;
    int m_starts = 0;
    std::vector<const AudioClip*> m_oneShots;
};

} // namespace vor::engine
