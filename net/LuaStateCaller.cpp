/*
 * Forwards calls into one Lua state, held by reference, so that state must outlive this object. A
 * state that is not open turns each call into a quiet no-op instead of an error. The Try variants
 * pass script failures on to the caller, while the plain ones drop them.
 */
#include "net/LuaStateCaller.h"

#include "platform/hook/Hook.h"
#include "platform/lua/Binder.h"
#include "platform/lua/State.h"

namespace vor::Network {

void LuaStateCaller::CallMethod(std::string_view module, std::string_view function, std::span<const lua::Value> args) {
    VOR_HOOK(&LuaStateCaller::CallMethod, this, module, function, args);
    if (m_state.IsOpen()) {
        m_state.Call(module, function, args);
    }
}

std::vector<lua::Value> LuaStateCaller::CallObjectMethod(std::string_view module, std::string_view function,
                                                         std::span<const lua::Value> args) {
    VOR_HOOK(&LuaStateCaller::CallObjectMethod, this, module, function, args);
    if (!m_state.IsOpen()) {
        return {};
    }
    lua::Results results = m_state.Call(module, function, args);
    if (!results.ok) {
        return {};
    }
    // `results.values` is a member of a local, which a plain return would copy, hence the explicit
    // move.
    return std::move(results.values);
}

bool LuaStateCaller::TryCallMethod(std::string_view module, std::string_view function,
                                   std::span<const lua::Value> args) {
    VOR_HOOK(&LuaStateCaller::TryCallMethod, this, module, function, args);
    // A closed state counts as success, so false means that a call was really made and failed.
    return !m_state.IsOpen() || m_state.Call(module, function, args).ok;
}

lua::Results LuaStateCaller::TryCallObjectMethod(std::string_view module, std::string_view function,
                                                 std::span<const lua::Value> args) {
    VOR_HOOK(&LuaStateCaller::TryCallObjectMethod, this, module, function, args);
    if (!m_state.IsOpen()) {
        // Reports success with no values, so callers must check the count before taking the first
        // result.
        lua::Results none;
        none.ok = true;
        return none;
    }
    return m_state.Call(module, function, args);
}

void LuaStateCaller::ReadObjectTable(std::string_view module, std::string_view function,
                                     std::span<const lua::Value> args, lua::StackReader read) {
    VOR_HOOK(&LuaStateCaller::ReadObjectTable, this, module, function, args, read);
    if (m_state.IsOpen()) {
        m_state.CallAndRead(module, function, args, [read](lua_State* L, int index) {
            // `read` runs only for a table; for another result type, or a closed state, it is
            // never called, and the caller's output keeps its initial content.
            if (lua_type(L, index) == LUA_TTABLE) {
                read(L, index);
            }
        });
    }
}

lua::Value LuaStateCaller::MakeCallback(std::function<void()> callback) {
    VOR_HOOK(&LuaStateCaller::MakeCallback, this, callback);
    lua_State* L = m_state.Raw();
    if (L == nullptr) {
        return {};
    }
    lua::detail::PushCallable(L, std::move(callback), "LuaStateCaller.MakeCallback");
    lua::Value value = lua::Value::FromStack(L, -1);
    // The value is taken from the top of the stack first; the pop then restores the stack height.
    lua_pop(L, 1);
    return value;
}

} // namespace vor::Network
