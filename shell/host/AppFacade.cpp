#include "shell/host/AppFacade.h"

#include "core/framework/ControllerCommand.h"
#include "net/NetworkManager.h"
#include "platform/engine/core/Screen.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/ui/UIWidget.h"
#include "shell/host/LuaManager.h"
#include "shell/host/ManagerName.h"
#include "shell/host/NotiConst.h"
#include "shell/host/TweenManager.h"
#include "shell/host/Util.h"

#include <exception>

namespace vor {

using LuaFramework::ManagerName;

std::unique_ptr<AppFacade>& AppFacade::Slot() {
    VOR_HOOK(&AppFacade::Slot);
    static std::unique_ptr<AppFacade> instance;
    return instance;
}

AppFacade& AppFacade::Instance() {
    VOR_HOOK(&AppFacade::Instance);
    if (!Slot()) {
        Slot() = std::make_unique<AppFacade>();
    }
    return *Slot();
}

void AppFacade::ResetInstance() {
    VOR_HOOK(&AppFacade::ResetInstance);
    Slot().reset();
    ClearManagers();
}

AppFacade::AppFacade() {
    AppFacade::InitFramework();
}

void AppFacade::InitFramework() {
    VOR_HOOK(&AppFacade::InitFramework, this);
    Facade::InitFramework();
    RegisterCommand(std::string(NotiConst::START_UP), CommandType::Of<StartUpCommand>());
}

void AppFacade::StartUp() {
    VOR_HOOK(&AppFacade::StartUp, this);
    myNetworkManager = AddManager<LuaFramework::NetworkManager>(std::string(ManagerName::Network));
    myLuaManager = AddManager<LuaFramework::LuaManager>(std::string(ManagerName::Lua));
    myTweenManager = AddManager<LuaFramework::TweenManager>(std::string(ManagerName::GameTween));
    if (myLuaManager) {
        myLuaManager->InitManager();
    }
    if (myNetworkManager) {
        myNetworkManager->InitManager();
    }
    if (myTweenManager) {
        myTweenManager->InitManager();
    }
    engine::Screen::SetSleepTimeout(-1); // never sleep: the screen stays on
    ui::UIWidget::AdaptNotchScreen();
}

void AppFacade::InitManager() {
    VOR_HOOK(&AppFacade::InitManager, this);
    myLuaManager = AddManager<LuaFramework::LuaManager>(std::string(ManagerName::Lua));
    if (myLuaManager) {
        myLuaManager->InitManager();
    }
}

void AppFacade::StartLuaGame() {
    VOR_HOOK(&AppFacade::StartLuaGame, this);
    if (m_hasLoadLua) {
        return;
    }
    m_hasLoadLua = true;
    auto* lua = GetManager<LuaFramework::LuaManager>(std::string(ManagerName::Lua));
    VOR_FAIL_NULL(lua);
    lua->InitStart();
    Util::isLuaInit = true;
    lua->DoFile("Logic/GlobalGameManager");
    if (auto* tween = GetManager<LuaFramework::TweenManager>(std::string(ManagerName::GameTween))) {
        tween->Init();
    }
    // The loading waits for the rate this sets: say why it never comes.
    VOR_FAIL_COND(!Util::CallMethod("GlobalGameManager", "LoadLuaFile").ok,
                  "GlobalGameManager.LoadLuaFile raised an error; the Lua load rate stays where it is");
}

void AppFacade::ResetManager() {
    VOR_HOOK(&AppFacade::ResetManager, this);
    try {
        Util::isLuaInit = false;
        if (auto* lua = GetManager<LuaFramework::LuaManager>(std::string(ManagerName::Lua))) {
            lua->ClearManager();
        }
        RemoveManager(std::string(ManagerName::Lua));
    } catch (const std::exception&) {
        // a reload's tear-down never fails outward
    }
}

void AppFacade::ResetLoadLuaState() {
    VOR_HOOK(&AppFacade::ResetLoadLuaState, this);
    m_hasLoadLua = false;
}

} // namespace vor
