#pragma once
// Manager.SettingManager, the player's client settings: what the sound classes and the login
// layer read of them so far (the music and effect volume scales, 0.5 in a new instance; the
// engine's system-language number).

#include <cstdint>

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
    int32_t currentLanguage = 10;
    // The last server id of the server-list request (the server check's maxServerId).
    int32_t AreaListEndId = 1;
};

} // namespace vor::Manager
