#pragma once
// What the battle asks of the layers above it (the shell's player settings). The shell fills
// the seam when it starts; until then every answer is neutral (a setting reads off).

#include <functional>
#include <string_view>

namespace vor {

struct BattleHost {
    // A switch of the player's settings ("StartLense", "CameraRotate", "LineUp", "SeniorCommand").
    std::function<bool(std::string_view name)> GetPlayerSetting;

    static BattleHost& Instance();
    static bool PlayerSetting(std::string_view name);
};

} // namespace vor
