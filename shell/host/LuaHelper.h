#pragma once
// LuaFramework.LuaHelper: what scripts reach of the managers and services, and the adapters
// that turn Lua functions into the system's callbacks. Main thread.

#include "platform/engine/assets/ComponentRegistry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/lua/Value.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace vor {
class ResourcesManager;
class TimeManager;
namespace Manager {
class SceneManager;
}
} // namespace vor

namespace vor::LuaFramework {

class NetworkManager;
class TweenManager;

class LuaHelper {
public:
    // The registered component kind of that name, or null.
    static const engine::ComponentRegistry::Kind* GetType(std::string_view classname);
    static NetworkManager* GetNetManager();
    // No "PanelManager" is registered: always null.
    static engine::Component* GetPanelManager();
    static TweenManager* GetTweenManager();
    static ResourcesManager& GetResManager();
    static TimeManager& GetTimeManager();
    // The SDK façade object of the login layer, null until it is installed.
    static void* GetSDKManager();
    // Held as a reference that reads as absent once that scene manager is gone.
    static void SetSceneManager(engine::Ref<::vor::Manager::SceneManager> value);
    static engine::Ref<::vor::Manager::SceneManager> GetSceneManager();
    // False before the area list has arrived.
    static bool IsExitInAreaList(int32_t areaId);

    static std::function<void()> Action(lua::Function func);
    static std::function<void(engine::GameObject*)> VoidDelegate(lua::Function func);
    static void OnCallLuaFunc(const lua::Bytes& data, const lua::Function& func);
    static void OnJsonCallFunc(const std::string& data, const lua::Function& func);

private:
    static inline engine::Ref<::vor::Manager::SceneManager> s_sceneManager;
};

// LuaFramework.ByteBuffer: carries one byte array between scripts and the file helpers.
class ByteBuffer {
public:
    ByteBuffer() = default;
    explicit ByteBuffer(lua::Bytes data) : reader(std::move(data)) {}
    void WriteBuffer(lua::Bytes data) { reader = std::move(data); }
    const lua::Bytes& ReadBytes() const { return reader; }
    // A new Lua byte buffer over the held bytes.
    lua::Bytes ReadBuffer() const { return reader; }

private:
    lua::Bytes reader;
};

} // namespace vor::LuaFramework
