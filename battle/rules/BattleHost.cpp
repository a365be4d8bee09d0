/*
 * Forwards the battle's requests for settings, sound, cameras and scenery to handlers stored in
 * one shared object. Each forwarder tests its handler first, so a battle can run with none
 * installed: queries then answer false or null and actions do nothing, except PlaySE, which can
 * play through the given source itself.
 */
#include "battle/rules/BattleHost.h"

#include "platform/engine/media/Audio.h"
#include "platform/hook/Hook.h"
#include "platform/ui/UIWidget.h"

namespace vor {

BattleHost& BattleHost::Instance() {
    VOR_HOOK(&BattleHost::Instance);
    static BattleHost host;
    return host;
}

void BattleHost::Reset() {
    VOR_HOOK(&BattleHost::Reset);
    // Assigns over the same object, so references from Instance() stay valid while the handlers
    // return to their defaults.
    Instance() = BattleHost{};
}

bool BattleHost::PlayerSetting(std::string_view name) {
    VOR_HOOK(&BattleHost::PlayerSetting, name);
    const auto& get = Instance().GetPlayerSetting;
    return get ? get(name) : false;
}

void BattleHost::PlaySoundOf(engine::GameObject* go) {
    VOR_HOOK(&BattleHost::PlaySoundOf, go);
    if (const auto& play = Instance().PlaySound) {
        play(go);
    }
}

void BattleHost::PlayTouch(TouchSound cue) {
    VOR_HOOK(&BattleHost::PlayTouch, cue);
    if (const auto& play = Instance().PlayTouchSound) {
        play(cue);
    }
}

void BattleHost::PlaySE(engine::AudioClip* clip, engine::AudioSource* source, float volume) {
    VOR_HOOK(&BattleHost::PlaySE, clip, source, volume);
    if (const auto& play = Instance().PlaySEImmediate) {
        play(clip, source, volume);
    } else if (source != nullptr) {
        // The fallback changes the source for good: clip and volume stay set after the sound has
        // played.
        source->clip = clip;
        source->volume = volume;
        source->Play();
    }
}

engine::Camera* BattleHost::Camera(CameraType type) {
    VOR_HOOK(&BattleHost::Camera, type);
    const auto& get = Instance().GetCamera;
    return get ? get(type) : nullptr;
}

void BattleHost::SkyBox(engine::Material* material) {
    VOR_HOOK(&BattleHost::SkyBox, material);
    if (const auto& set = Instance().SetSkyBox) {
        set(material);
    }
}

void BattleHost::CameraProperty(std::string_view fileName, engine::Camera* camera, std::function<void()> done) {
    VOR_HOOK(&BattleHost::CameraProperty, fileName, camera, done);
    // Without a handler, done is dropped and never runs.
    if (const auto& apply = Instance().SetCameraProperty) {
        apply(fileName, camera, std::move(done));
    }
}

std::string BattleHost::ScreenName(std::string_view name) {
    VOR_HOOK(&BattleHost::ScreenName, name);
    // Cut before escaping, so an escape is never cut in half.
    const std::size_t limit = Instance().killLineNameLength;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Counts UTF-8 characters by skipping continuation bytes (10xxxxxx) and cuts where the
        // first character over the limit starts. With limit 2, a two-byte letter followed by "ab"
        // is cut at byte 3, which keeps the letter and the "a".
        if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80 && chars++ == limit) {
            name = name.substr(0, i);
            break;
        }
    }
    return ui::UILabel::EscapeSymbols(name);
}

} // namespace vor
