#pragma once
// What the battle asks of the layers above it (the shell's player settings and the sound an
// object carries). The shell fills
// the seam when it starts; until then every answer is neutral (a setting reads off).

#include <functional>
#include <string_view>

#include "platform/engine/GameObject.h"

namespace vor {

struct BattleHost {
    // A switch of the player's settings ("StartLense", "CameraRotate", "LineUp", "SeniorCommand").
    std::function<bool(std::string_view name)> GetPlayerSetting;
    // Util.PlaySound: plays the sound an object carries, outside a battle's sound limiter.
    std::function<void(engine::GameObject* go)> PlaySound;

    static BattleHost& Instance();
    static bool PlayerSetting(std::string_view name);
    static void PlaySoundOf(engine::GameObject* go);
};

} // namespace vor
