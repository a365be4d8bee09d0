#pragma once
// Manager.SettingManager, the player's client settings: what the sound classes read of them so
// far (the music and effect volume scales, 0.5 in a new instance).

namespace vor::Manager {

class SettingManager {
public:
    static SettingManager& instance() {
        static SettingManager current;
        return current;
    }
    float SoundVolume() const { return soundVolume; }
    float EffectVolume() const { return effectVolume; }

    float soundVolume = 0.5f;
    float effectVolume = 0.5f;
};

} // namespace vor::Manager
