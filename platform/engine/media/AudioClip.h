#pragma once
// Audio clips as data: a length and the state of their sample data, which a test sets.

#include <string_view>

#include "platform/engine/core/Object.h"

namespace vor::engine {

enum class AudioDataLoadState { Unloaded = 0, Loading = 1, Loaded = 2, Failed = 3 };

class AudioClip : public Object {
public:
    explicit AudioClip(std::string_view name = "", float length = 0.0f,
                       AudioDataLoadState state = AudioDataLoadState::Loaded)
        : Object(name), length(length), loadState(state) {}
    float length = 0.0f;
    AudioDataLoadState loadState = AudioDataLoadState::Loaded;

    // The clip stays; only its samples go (they load again when it plays).
    bool UnloadAudioData() {
        loadState = AudioDataLoadState::Unloaded;
        return true;
    }
};

} // namespace vor::engine
