/*
 * Forwards the battle's questions and sound requests to callbacks held in one shared host, testing
 * each callback before calling it. An empty one gives a neutral result: false, null or silence.
 * PlaySE alone has a fallback and plays the clip on the given source.
 */
#include "battle/core/BattleHost.h"

#include "platform/engine/Audio.h"

namespace vor {

BattleHost& BattleHost::Instance() {
    static BattleHost host;
    return host;
}

void BattleHost::Reset() {
    // The host object stays in place; its callbacks become empty.
    Instance() = BattleHost{};
}

bool BattleHost::PlayerSetting(std::string_view name) {
    const auto& get = Instance().GetPlayerSetting;
    return get ? get(name) : false;
}

void BattleHost::PlaySoundOf(engine::GameObject* go) {
    if (const auto& play = Instance().PlaySound) {
        play(go);
    }
}

void BattleHost::PlayTouch(TouchSound cue) {
    if (const auto& play = Instance().PlayTouchSound) {
        play(cue);
    }
}

void BattleHost::PlaySE(engine::AudioClip* clip, engine::AudioSource* source, float volume) {
    if (const auto& play = Instance().PlaySEImmediate) {
        play(clip, source, volume);
    } else if (source != nullptr) {
        source->clip = clip;
        source->volume = volume;
        source->Play();
    }
}

engine::Camera* BattleHost::Camera(CameraType type) {
    const auto& get = Instance().GetCamera;
    return get ? get(type) : nullptr;
}

} // namespace vor
