/*
 * Keeps a list of named states and records play and stop requests against it. Playing by name
 * enables one state and leaves the others as they are, while stopping disables and rewinds them
 * all.
 */
#include "platform/engine/animation/AnimationComponent.h"

namespace vor::engine {

AnimationState& Animation::AddClip(std::string_view name, float length) {
    if (AnimationState* existing = GetState(name)) {
        // Only the length changes here; time, speed and enabled keep their values.
        existing->length = length;
        return *existing;
    }
    // The returned reference points into m_states, so adding another state may invalidate it.
    AnimationState& state = m_states.emplace_back();
    state.name = std::string(name);
    state.length = length;
    return state;
}

AnimationState* Animation::GetState(std::string_view name) {
    for (AnimationState& s : m_states) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

bool Animation::Play() {
    if (m_states.empty()) {
        return false;
    }
    return Play(m_states.front().name);
}

bool Animation::Play(std::string_view name) {
    AnimationState* state = GetState(name);
    if (state == nullptr) {
        return false;
    }
    state->enabled = true;
    m_playing = true;
    ++m_playCount;
    return true;
}

void Animation::Stop() {
    for (AnimationState& s : m_states) {
        s.enabled = false;
        s.time = 0.0f;
    }
    m_playing = false;
    ++m_stopCount;
}

} // namespace vor::engine
