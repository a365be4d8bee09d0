#pragma once
// The legacy animation component: named states over clips, each with a time, a length and a
// speed. Headless: nothing is evaluated; play and stop are recorded, time only moves when set.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Component.h"

namespace vor::engine {

struct AnimationState {
    std::string name;
    float time = 0.0f;
    float length = 0.0f;
    float speed = 1.0f;
    bool enabled = false;
};

class Animation : public Behaviour {
public:
    Animation() = default;

    // A state named `name` of the given length (replacing one of that name).
    AnimationState& AddClip(std::string_view name, float length);
    AnimationState* GetState(std::string_view name);
    std::vector<AnimationState>& states() { return m_states; }

    bool isPlaying() const { return m_playing; }
    // Plays the first state, or the named one; false when there is none of that name.
    bool Play();
    bool Play(std::string_view name);
    void Stop();
    int playCount() const { return m_playCount; }
    int stopCount() const { return m_stopCount; }

private:
    std::vector<AnimationState> m_states;
    bool m_playing = false;
    int m_playCount = 0;
    int m_stopCount = 0;
};

} // namespace vor::engine
