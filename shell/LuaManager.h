#pragma once
// LuaFramework.LuaManager: the one Lua state of the shell, on the "GameManager" object. What
// the start-up needs of it so far: the state's creation and close, the start of the scripts
// ("Main.lua" and its Main, then the script Update each frame), files and calls by name.

#include "shell/Manager.h"

#include "platform/lua/State.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace vor::LuaFramework {

class LuaManager : public Manager {
public:
    void InitManager() override;  // creates the state
    void ClearManager() override; // closes it
    void InitStart();
    void DoFile(std::string_view fileName);
    void CallMethod(std::string_view module, std::string_view function, std::span<const lua::Value> args);
    void LuaGC();
    // Null before InitManager and after ClearManager.
    lua::State* Lua() { return m_lua.get(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    std::unique_ptr<lua::State> m_lua;
    bool m_started = false;
};

} // namespace vor::LuaFramework
