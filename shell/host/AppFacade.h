#pragma once
// AppFacade: the shell's façade. It puts the three long-lived managers on the persistent
// "GameManager" object (network, Lua host, tweens), initialises them, and starts the Lua game
// at most once per run. Main thread.

#include "core/framework/Facade.h"
#include "platform/engine/core/Object.h"

#include <memory>
#include <string_view>

namespace vor {

namespace LuaFramework {
class LuaManager;
class NetworkManager;
class TweenManager;
} // namespace LuaFramework

class AppFacade : public Facade {
public:
    static constexpr std::string_view GAME_SETTING_FRAME_RATE_KEY = "GAME_SETTING_FRAME_RATE_KEY";

    static AppFacade& Instance();
    // A fresh instance and an empty manager table (tests).
    static void ResetInstance();

    AppFacade();
    void InitFramework() override;

    void StartUp();
    void InitManager();
    void StartLuaGame();
    void ResetManager();
    void ResetLoadLuaState();

    engine::Ref<LuaFramework::LuaManager> myLuaManager;
    engine::Ref<LuaFramework::TweenManager> myTweenManager;
    engine::Ref<LuaFramework::NetworkManager> myNetworkManager;
    bool hasLoadLua() const { return m_hasLoadLua; }

private:
    bool m_hasLoadLua = false;
    static std::unique_ptr<AppFacade>& Slot();
};

} // namespace vor
