#pragma once
// LuaFramework.LuaManager: owns the one Lua state of the application, registered with the
// facade as "LuaScriptMgr". InitManager creates the state with its native libraries, the
// script reader and the bindings (BindScripts); InitStart (the Lua game's start) sets the script folders,
// runs "Main.lua" and its Main, and starts the per-frame loop. Afterwards it runs files and
// calls functions by dotted name for the gate (Util.CallMethod).
//
// Script errors are reported by the binding layer as one error line with the traceback; the
// host hands back the neutral result, so a caller's next step always runs. Main thread only.

#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "platform/engine/core/Object.h"
#include "platform/lua/LuaLooper.h"
#include "platform/lua/State.h"
#include "shell/host/Base.h"
#include "shell/host/LuaLoader.h"

namespace vor::LuaFramework {

class LuaManager : public Base {
public:
    ~LuaManager() override;

    void InitManager() override;
    void InitStart();
    lua::Results DoFile(std::string_view filename);
    lua::Results Require(std::string_view filename);
    lua::Results DoString(std::string_view chunk);
    // The function's results; none (not ok) when there is no state or no such function.
    // `raised`, when given, tells whether the function was called and raised an error.
    lua::Results CallFunction(std::string_view funcName, std::span<const lua::Value> args = {}, bool* raised = nullptr);
    // True once the function was found and called (even when it raised); `raised` as above.
    bool CallVoidFunction(std::string_view funcName, std::span<const lua::Value> args = {}, bool* raised = nullptr);
    void LuaGC();
    void ClearManager() override;

    // The loader of "socket.core" on demand: opens the LuaSocket core.
    static int LuaOpen_Socket_Core(lua_State* L);

    // The manager registered with the facade as "LuaScriptMgr", or nullptr.
    static LuaManager* Registered();

    // The state, or nullptr before InitManager and after ClearManager.
    lua::State* lua() const { return m_lua.get(); }
    LuaLoader* loader() const { return m_loader.get(); }
    lua::LuaLooper* loop() const { return m_loop.get(); }

    // The bindings InitManager gives each new state: the shell's install step fills it with the
    // client's classes (InstallLuaHost); empty, the state has its native libraries only.
    static inline std::function<void(lua::State&)> BindScripts;

    // What InitManager reports once the state is ready.
    static constexpr std::string_view kReadyLine =
        "Lua 5.4 ready: pb, lpeg, bit, socket.core, cjson, cjson.safe; not available: sproto.core, pbc";

protected:
    void OnDestroy() override;

private:
    void DropLoop();

    std::unique_ptr<lua::State> m_lua;
    std::unique_ptr<LuaLoader> m_loader;
    engine::Ref<lua::LuaLooper> m_loop;
};

} // namespace vor::LuaFramework
