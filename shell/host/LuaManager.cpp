/*
 * Runs the application's Lua state from creation to shutdown. InitManager must come first, then
 * InitStart, which needs both the state and its loader; calls by dotted name are split into table
 * and function and passed to the state's TryCall. The per-frame looper holds a plain pointer to
 * the state, so both ways of shutting down detach it before closing the state.
 */
#include "shell/host/LuaManager.h"

#include <lua.hpp>

#include "messages/lua/RecordTables.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "shell/host/AppFacade.h"
#include "shell/host/HotFixManager.h"
#include "shell/host/Util.h"

extern "C" {
// Entry points of C libraries, declared by hand; each has the lua_CFunction signature that Lua
// needs to call it.
int luaopen_lpeg(lua_State* L);
int luaopen_bit(lua_State* L);
int luaopen_socket_core(lua_State* L);
int luaopen_cjson(lua_State* L);
int luaopen_cjson_safe(lua_State* L);
}

namespace vor::LuaFramework {

namespace {

// Splits "a.b.f" into the table path "a.b" and the function "f".
void SplitName(std::string_view dotted, std::string_view& module, std::string_view& function) {
    // The split is at the last dot; a plain "Main" gives an empty module and the function "Main".
    // Both results are views into `dotted`, so its text must outlive them.
    const auto dot = dotted.rfind('.');
    if (dot == std::string_view::npos) {
        module = {};
        function = dotted;
    } else {
        module = dotted.substr(0, dot);
        function = dotted.substr(dot + 1);
    }
}

// Opens the linked native libraries, in the scripts' order; runs protected.
int OpenNatives(lua_State* L) {
    // Our own records' codec; sproto and pbc have no library here (their require fails).
    luaL_requiref(L, "pb", &wire::lua::luaopen_pb, 1);
    // The final 1 also sets a global of the same name, so scripts can use the module without
    // require. Each call leaves the module on the stack, which the settop below clears.
    luaL_requiref(L, "lpeg", &luaopen_lpeg, 1);
    luaL_requiref(L, "bit", &luaopen_bit, 1);
    lua_settop(L, 0);
    // The socket core is opened once here and then loaded on demand by require.
    lua_pushcfunction(L, &luaopen_socket_core);
    // An error raised in here unwinds to the lua_pcall in InitManager, and the steps after it are
    // not run.
    lua_call(L, 0, 0);
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "preload");
    lua_pushcfunction(L, &LuaManager::LuaOpen_Socket_Core);
    lua_setfield(L, -2, "socket.core");
    lua_settop(L, 0);
    // The cjson modules go straight into the table of loaded modules, where require looks first;
    // this code sets no globals for them. Each open function leaves its module on top, and
    // lua_setfield stores and pops it.
    luaL_getsubtable(L, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
    luaopen_cjson(L);
    lua_setfield(L, -2, "cjson");
    luaopen_cjson_safe(L);
    lua_setfield(L, -2, "cjson.safe");
    lua_settop(L, 0);
    return 0;
}

} // namespace

LuaManager::~LuaManager() = default;

LuaManager* LuaManager::Registered() {
    VOR_HOOK(&LuaManager::Registered);
    static const std::string kName = "LuaScriptMgr";
    return AppFacade::Instance().GetManager<LuaManager>(kName);
}

void LuaManager::InitManager() {
    VOR_HOOK(&LuaManager::InitManager, this);
    Base::InitManager();
    m_lua = std::make_unique<lua::State>();
    m_loader = std::make_unique<LuaLoader>(*m_lua);
    lua_State* L = m_lua->Raw();
    // The loader was built on this state, so both are dropped together; with m_lua null, the call
    // methods return neutral results.
    if (L == nullptr) {
        VOR_ERROR("the Lua state could not be created");
        m_loader.reset();
        m_lua.reset();
        return;
    }
    const int top = lua_gettop(L);
    lua_pushcfunction(L, &OpenNatives);
    // Outside a protected call, a Lua error would reach the panic handler and abort the process.
    // Here a failure is logged and setup continues with the libraries opened so far.
    if (lua_pcall(L, 0, 0, 0) != LUA_OK) {
        const char* why = lua_tostring(L, -1);
        VOR_ERROR(std::string("the native libraries did not open: ") + (why != nullptr ? why : "?"));
    }
    // Pops the error message, which must wait until the log line is built because `why` points
    // into that Lua string.
    lua_settop(L, top);
    if (BindScripts) {
        BindScripts(*m_lua);
    }
    lua::OpenRoutines(*m_lua);
    log::Info(std::string("LuaManager.InitManager : ").append(kReadyLine));
}

void LuaManager::InitStart() {
    VOR_HOOK(&LuaManager::InitStart, this);
    VOR_FAIL_NULL(m_lua);
    const std::string& root = Util::WritePath();
    for (const char* folder : {"lua", "lua/protobuf", "lua/3rd/pblua"}) {
        std::string dir = root + folder;
        // Both lists need the same folders: the state searches its own paths, and the loader
        // refuses a file outside its roots. `dir` is moved by the second call, so the loader has
        // to be given it first.
        m_loader->AddSearchDirectory(dir);
        m_lua->AddSearchPath(std::move(dir));
    }
    // Bundle mode stays off: no script bundles to add.
    m_lua->DoFile("Main.lua");
    if (lua::Function main = m_lua->GetFunction({}, "Main")) {
        main.Call();
    }
    engine::GameObject* go = gameObject();
    // A looper already on the object is reused, so a second start does not add another one.
    lua::LuaLooper* loop = go->GetComponent<lua::LuaLooper>();
    if (loop == nullptr) {
        loop = go->AddComponent<lua::LuaLooper>();
    }
    m_loop = engine::Ref<lua::LuaLooper>(loop);
    if (loop != nullptr) {
        loop->SetLuaState(m_lua.get());
    }
}

lua::Results LuaManager::DoFile(std::string_view filename) {
    VOR_HOOK(&LuaManager::DoFile, this, filename);
    VOR_FAIL_NULL_V(m_lua, lua::Results{});
    return m_lua->DoFile(filename);
}

lua::Results LuaManager::Require(std::string_view filename) {
    VOR_HOOK(&LuaManager::Require, this, filename);
    VOR_FAIL_NULL_V(m_lua, lua::Results{});
    return m_lua->Require(filename);
}

lua::Results LuaManager::DoString(std::string_view chunk) {
    VOR_HOOK(&LuaManager::DoString, this, chunk);
    VOR_FAIL_NULL_V(m_lua, lua::Results{});
    return m_lua->DoString(chunk, "LuaState");
}

lua::Results LuaManager::CallFunction(std::string_view funcName, std::span<const lua::Value> args, bool* raised) {
    VOR_HOOK(&LuaManager::CallFunction, this, funcName, args, raised);
    lua::Results results;
    bool found = false;
    if (m_lua != nullptr) {
        std::string_view module, function;
        SplitName(funcName, module, function);
        found = m_lua->TryCall(module, function, args, &results);
    }
    // Separates a missing function from a failing one, since the results are not ok in both cases:
    // a missing one gives found false and raised false, a failing one found true and raised true.
    if (raised != nullptr) {
        *raised = found && !results.ok;
    }
    return results;
}

bool LuaManager::CallVoidFunction(std::string_view funcName, std::span<const lua::Value> args, bool* raised) {
    VOR_HOOK(&LuaManager::CallVoidFunction, this, funcName, args, raised);
    // Cleared before the early return, so a caller never reads an old value when there is no
    // state.
    if (raised != nullptr) {
        *raised = false;
    }
    if (m_lua == nullptr) {
        return false;
    }
    std::string_view module, function;
    SplitName(funcName, module, function);
    // Without `raised` nobody needs the outcome, so TryCall is not asked for results.
    if (raised == nullptr) {
        return m_lua->TryCall(module, function, args);
    }
    lua::Results results; // a function that raised leaves it not ok
    const bool found = m_lua->TryCall(module, function, args, &results);
    *raised = found && !results.ok;
    return found;
}

void LuaManager::LuaGC() {
    VOR_HOOK(&LuaManager::LuaGC, this);
    if (m_lua != nullptr) {
        m_lua->Collect();
    }
}

// Has to run before the state is closed. The reference yields null if the looper is already gone,
// and it is emptied at the end, so a repeated call does nothing.
void LuaManager::DropLoop() {
    VOR_HOOK(&LuaManager::DropLoop, this);
    if (lua::LuaLooper* loop = m_loop.get()) {
        loop->SetLuaState(nullptr); // its destruction waits for the end of the frame
        engine::Object::Destroy(loop);
    }
    m_loop = {};
}

void LuaManager::ClearManager() {
    VOR_HOOK(&LuaManager::ClearManager, this);
    DropLoop();
    if (m_lua != nullptr) {
        m_lua->Close();
    }
    // The state goes before the loader because its file reader points into the loader.
    m_lua.reset();
    m_loader.reset();
}

void LuaManager::OnDestroy() {
    VOR_HOOK(&LuaManager::OnDestroy, this);
    DropLoop();
    // After ClearManager the state is already null, so this block is skipped and only the
    // HotFixManager is still told.
    if (m_lua != nullptr) {
        m_lua->Collect();
        m_lua->Close();
        m_lua.reset();
        m_loader.reset();
    }
    HotFixManager::Instance().OnDestroy();
}

// Static, so that OpenNatives can register its address in package.preload; require("socket.core")
// then calls it. The return value is the number of results left on the Lua stack.
int LuaManager::LuaOpen_Socket_Core(lua_State* L) {
    VOR_HOOK(&LuaManager::LuaOpen_Socket_Core, L);
    return luaopen_socket_core(L);
}

} // namespace vor::LuaFramework
