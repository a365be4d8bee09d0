#include "battle/core/BattleHost.h"

namespace vor {

BattleHost& BattleHost::Instance() {
    static BattleHost host;
    return host;
}

void BattleHost::Reset() {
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

engine::Camera* BattleHost::Camera(CameraType type) {
    const auto& get = Instance().GetCamera;
    return get ? get(type) : nullptr;
}

} // namespace vor
