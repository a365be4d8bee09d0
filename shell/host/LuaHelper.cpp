/*
 * Scripts get the managers and services through static methods here, and their Lua functions are
 * adapted to the callbacks C++ code expects. Some managers are looked up by name in AppFacade,
 * others are singletons, and what belongs to the login layer is asked for through LoginBridge with
 * a fallback value. The only state is the scene manager reference, which reads as absent until
 * SetSceneManager has been called.
 */
#include "shell/host/LuaHelper.h"

#include "core/time/TimeManager.h"
#include "net/NetworkManager.h"
#include "platform/hook/Hook.h"
#include "resources/facade/ResourcesManager.h"
#include "shell/host/AppFacade.h"
#include "shell/host/LoginBridge.h"
#include "shell/host/LuaBehaviour.h"
#include "shell/host/ManagerName.h"
#include "shell/host/TweenManager.h"

#include <algorithm>

namespace vor::LuaFramework {

const engine::ComponentRegistry::Kind* LuaHelper::GetType(std::string_view classname) {
    VOR_HOOK(&LuaHelper::GetType, classname);
    return engine::ComponentRegistry::Find(classname);
}

NetworkManager* LuaHelper::GetNetManager() {
    VOR_HOOK(&LuaHelper::GetNetManager);
    return AppFacade::Instance().GetManager<NetworkManager>(std::string(ManagerName::Network));
}

engine::Component* LuaHelper::GetPanelManager() {
    VOR_HOOK(&LuaHelper::GetPanelManager);
    return AppFacade::Instance().GetManager<engine::Component>(std::string(ManagerName::Panel));
}

TweenManager* LuaHelper::GetTweenManager() {
    VOR_HOOK(&LuaHelper::GetTweenManager);
    return AppFacade::Instance().GetManager<TweenManager>(std::string(ManagerName::GameTween));
}

ResourcesManager& LuaHelper::GetResManager() {
    VOR_HOOK(&LuaHelper::GetResManager);
    return ResourcesManager::Instance();
}

TimeManager& LuaHelper::GetTimeManager() {
    VOR_HOOK(&LuaHelper::GetTimeManager);
    return TimeManager::Instance();
}

void* LuaHelper::GetSDKManager() {
    VOR_HOOK(&LuaHelper::GetSDKManager);
    return LoginBridge::Ask<void*>(LoginBridge::SDKManagerInstance, nullptr);
}

void LuaHelper::SetSceneManager(engine::Ref<::vor::Manager::SceneManager> value) {
    s_sceneManager = value;
}

engine::Ref<::vor::Manager::SceneManager> LuaHelper::GetSceneManager() {
    return s_sceneManager;
}

bool LuaHelper::IsExitInAreaList(int32_t areaId) {
    VOR_HOOK(&LuaHelper::IsExitInAreaList, areaId);
    // The fallback is an empty optional, so a list not yet there and a list without the id both
    // give false. With ids {3, 7}, area 7 gives true and area 5 gives false.
    const auto ids = LoginBridge::Ask<std::optional<std::vector<int32_t>>>(LoginBridge::GetAllAreaIds, std::nullopt);
    return ids && std::find(ids->begin(), ids->end(), areaId) != ids->end();
}

std::function<void()> LuaHelper::Action(lua::Function func) {
    VOR_HOOK(&LuaHelper::Action, func);
    // The closure owns the function, so the callback may outlive this call. An empty `func` still
    // yields a callable that does nothing, so testing the returned std::function does not tell
    // whether a Lua function is behind it.
    return [fn = std::move(func)] {
        if (fn) {
            fn.Call();
        }
    };
}

std::function<void(engine::GameObject*)> LuaHelper::VoidDelegate(lua::Function func) {
    VOR_HOOK(&LuaHelper::VoidDelegate, func);
    return [fn = std::move(func)](engine::GameObject* go) {
        if (!fn) {
            return;
        }
        fn.Call({LuaBehaviour::ToLua(go)});
    };
}

// Calls at once and keeps neither argument; an empty function is skipped.
void LuaHelper::OnCallLuaFunc(const lua::Bytes& data, const lua::Function& func) {
    VOR_HOOK(&LuaHelper::OnCallLuaFunc, data, func);
    if (func) {
        func.Call({lua::Value(data)});
    }
}

void LuaHelper::OnJsonCallFunc(const std::string& data, const lua::Function& func) {
    VOR_HOOK(&LuaHelper::OnJsonCallFunc, data, func);
    if (func) {
        func.Call({lua::Value(data)});
    }
}

} // namespace vor::LuaFramework
