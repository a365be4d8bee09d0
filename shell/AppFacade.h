#pragma once
// The application's façade: the manager registry of the shell, and the start and tear-down of
// the Lua game.

#include "core/framework/Facade.h"
#include "shell/LuaManager.h"
#include "shell/Util.h"

namespace vor {

class AppFacade : public Facade {
public:
    static AppFacade& Instance() {
        static AppFacade facade;
        return facade;
    }

    // Starts the scripts once until ResetLoadLuaState: Main, then the gate opens, then the
    // global game manager's file and its LoadLuaFile.
    void StartLuaGame() {
        if (m_hasLoadLua) {
            return;
        }
        m_hasLoadLua = true;
        auto* lua = GetManager<LuaFramework::LuaManager>("LuaScriptMgr");
        if (lua == nullptr) {
            return;
        }
        lua->InitStart();
        Util::isLuaInit = true;
        lua->DoFile("Logic/GlobalGameManager");
        Util::CallMethod("GlobalGameManager", "LoadLuaFile");
    }
    // Closes the gate, then the state, then drops the manager.
    void ResetManager() {
        Util::isLuaInit = false;
        if (auto* lua = GetManager<LuaFramework::LuaManager>("LuaScriptMgr")) {
            lua->ClearManager();
        }
        RemoveManager("LuaScriptMgr");
    }
    void ResetLoadLuaState() { m_hasLoadLua = false; }

private:
    bool m_hasLoadLua = false;
};

} // namespace vor
