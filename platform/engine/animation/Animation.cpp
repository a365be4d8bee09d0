/*
 * Stores scripted animator layers, played states and parameters, and answers queries from them; no
 * playback is simulated. Layer readers go through Find and fall back to defaults, while the layer
 * writers create missing layers.
 */
#include "platform/engine/animation/Animation.h"

#include <cstdint>

#include "platform/log/Log.h"

namespace vor::engine {

// `operation` names the public caller in the error line. The pointer holds only until m_layers
// next grows.
const Animator::Layer* Animator::Find(int layerIndex, const char* operation) const {
    if (layerIndex < 0 || layerIndex >= static_cast<int>(m_layers.size())) {
        log::ErrorAt(operation, "invalid layer index");
        return nullptr;
    }
    return &m_layers[static_cast<std::size_t>(layerIndex)];
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
    const Layer* layer = Find(layerIndex, "Animator.GetCurrentAnimatorStateInfo");
    return layer != nullptr ? layer->state : AnimatorStateInfo{};
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layerIndex) const {
    const Layer* layer = Find(layerIndex, "Animator.GetCurrentAnimatorClipInfo");
    return layer != nullptr ? layer->clips : std::vector<AnimatorClipInfo>{};
}

int Animator::GetCurrentAnimatorClipInfoCount(int layerIndex) const {
    const Layer* layer = Find(layerIndex, "Animator.GetCurrentAnimatorClipInfoCount");
    return layer != nullptr ? static_cast<int>(layer->clips.size()) : 0;
}

void Animator::SetCurrentState(int layerIndex, AnimatorStateInfo state, std::vector<AnimatorClipInfo> clips) {
    if (layerIndex < 0) {
        log::ErrorAt("Animator.SetCurrentState", "invalid layer index");
        return;
    }
    // Layers below the index are made too: with one layer, index 3 grows the list to four, and
    // layers 1 and 2 hold default states without clips.
    if (layerIndex >= static_cast<int>(m_layers.size())) {
        m_layers.resize(static_cast<std::size_t>(layerIndex) + 1);
    }
    m_layers[static_cast<std::size_t>(layerIndex)] = Layer{state, std::move(clips)};
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    // Tested before the play is recorded, so a refused call leaves playCount unchanged.
    if (layer < 0) {
        log::ErrorAt("Animator.Play", "invalid layer index");
        return;
    }
    Play(stateName);
    if (layer >= static_cast<int>(m_layers.size())) {
        m_layers.resize(static_cast<std::size_t>(layer) + 1);
    }
    // Only the hash and time change; length, speed, loop and clips stay as they were.
    AnimatorStateInfo& state = m_layers[static_cast<std::size_t>(layer)].state;
    state.shortNameHash = StringToHash(stateName);
    state.normalizedTime = normalizedTime;
}

int Animator::StringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        // The unsigned cast keeps bytes above 127 from sign-extending into the upper bits, and the
        // product wraps at 32 bits; "a" gives 0xE40C292C, a negative int.
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return static_cast<int>(hash);
}

} // namespace vor::engine

namespace vor::engine {

float Animator::GetFloat(int id) const {
    for (const Parameter& p : m_parameters) {
        if (p.id == id) {
            return p.value;
        }
    }
    return 0.0f;
}

// Appends a zero parameter for a new id. That may move the others, so use the reference before the
// next call.
Animator::Parameter& Animator::Slot(int id) {
    for (Parameter& p : m_parameters) {
        if (p.id == id) {
            return p;
        }
    }
    return m_parameters.emplace_back(Parameter{id, 0.0f});
}

} // namespace vor::engine
