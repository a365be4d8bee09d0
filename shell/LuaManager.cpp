/*
 * Owns the Lua state and its life: InitManager creates it, InitStart runs the main script, and the
 * frame update then calls into it until ClearManager closes it. InitManager must come before
 * InitStart and DoFile, while CallMethod and LuaGC do nothing without a state.
 */
#include "shell/LuaManager.h"

#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/ui/ScreenLog.h"
#include "shell/Util.h"

namespace vor::LuaFramework {

void LuaManager::InitManager() {
    VOR_HOOK(&LuaManager::InitManager, this);
    m_lua = std::make_unique<lua::State>();
    m_started = false;
}

void LuaManager::ClearManager() {
    VOR_HOOK(&LuaManager::ClearManager, this);
    m_started = false;
    m_lua.reset();
}

void LuaManager::InitStart() {
    VOR_HOOK(&LuaManager::InitStart, this);
    VOR_FAIL_NULL(m_lua);
    const std::string root = Util::WritePath();
    for (const char* sub : {"lua", "lua/protobuf", "lua/3rd/pblua"}) {
        // The parts are joined without a separator, so the root has to end in one.
        m_lua->AddSearchPath(root + sub);
    }
    m_lua->DoFile("Main.lua");
    m_lua->CallFunction("Main");
    // Set last, so no frame reaches the script Update before Main has returned.
    m_started = true;
}

void LuaManager::DoFile(std::string_view fileName) {
    VOR_HOOK(&LuaManager::DoFile, this, fileName);
    VOR_FAIL_NULL(m_lua);
    m_lua->Require(fileName);
}

void LuaManager::CallMethod(std::string_view module, std::string_view function, std::span<const lua::Value> args) {
    VOR_HOOK(&LuaManager::CallMethod, this, module, function, args);
    // A function the scripts do not define is skipped quietly.
    if (m_lua && m_lua->Exists(module, function)) {
        m_lua->Call(module, function, args);
    }
}

void LuaManager::LuaGC() {
    VOR_HOOK(&LuaManager::LuaGC, this);
    if (m_lua) {
        m_lua->Collect();
    }
}

void LuaManager::Update() {
    VOR_HOOK(&LuaManager::Update, this);
    if (m_started && m_lua && m_lua->Exists("", "Update")) {
        m_lua->CallFunction("Update");
    }
}

void LuaManager::OnDestroy() {
    VOR_HOOK(&LuaManager::OnDestroy, this);
    ClearManager();
    Manager::OnDestroy();
}

} // namespace vor::LuaFramework
