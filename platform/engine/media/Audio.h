#pragma once
// Data-only audio: a source records what it would play and when; nothing is mixed. A started
// clip that does not loop ends after its length of scaled engine time. A source made from a
// template owns the clip the template names ("clip", "clipLength").

#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/media/AudioClip.h"

namespace vor::engine {

class AudioSource : public Behaviour {
public:
    struct OneShot {
        const AudioClip* clip;
        float volumeScale;
    };

    AudioSource() = default;
    Ref<AudioClip> clip;
    // Playback settings, kept as set.
    float maxDistance = 500.0f;
    float minDistance = 1.0f;
    bool mute = false;
    float pitch = 1.0f;
    int priority = 128;
    float time = 0.0f; // playback position in seconds
    float volume = 1.0f;
    bool loop = false;

    // Without a clip a started source plays until stopped.
    bool isPlaying() const;
    void Play() { PlayDelayed(0.0f); }
    // Recorded: the delay of the last start.
    void PlayDelayed(float delay);
    void Stop() { m_playing = false; }
    void Pause() { m_paused = true; }
    void UnPause() { m_paused = false; }
    bool paused() const { return m_paused; }
    void PlayOneShot(const AudioClip* shot, float volumeScale = 1.0f) {
        m_oneShots.push_back({shot, volumeScale});
    }

    // Gives the source a clip of its own with that name (kept when one exists); the clip
    // stays with the source.
    AudioClip* UseOwnClip(std::string_view name);
    // The clip's name; empty without a clip.
    std::string_view clipName() const;

    float lastDelay() const { return m_lastDelay; }
    int starts() const { return m_starts; }
    const std::vector<OneShot>& oneShots() const { return m_oneShots; }
    void ClearOneShots() { m_oneShots.clear(); }

private:
    bool m_playing = false;
    bool m_paused = false;
    float m_startTime = 0.0f;
    float m_lastDelay = 0.0f;
    int m_starts = 0;
    std::vector<OneShot> m_oneShots;
    std::unique_ptr<AudioClip> m_ownClip;
};

// The ear of the scene; only its presence matters here.
class AudioListener : public Behaviour {
public:
    AudioListener() = default;
};

} // namespace vor::engine
