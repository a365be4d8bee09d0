#pragma once
// The production Lua caller: calls into the game's Lua state (installed by the shell once the
// Lua game has started). Script errors are reported by the binding layer as log lines.

#include "net/NetworkHost.h"

namespace vor::lua {
class State;
}

namespace vor::Network {

class LuaStateCaller final : public ILuaCaller {
public:
    explicit LuaStateCaller(lua::State& state) : m_state(state) {}
    void CallMethod(std::string_view module, std::string_view function, std::span<const lua::Value> args) override;
    std::vector<lua::Value> CallObjectMethod(std::string_view module, std::string_view function,
                                             std::span<const lua::Value> args) override;
    // Here a missing function is an error too (the state reports it).
    bool TryCallMethod(std::string_view module, std::string_view function, std::span<const lua::Value> args) override;
    lua::Results TryCallObjectMethod(std::string_view module, std::string_view function,
                                     std::span<const lua::Value> args) override;
    void ReadObjectTable(std::string_view module, std::string_view function, std::span<const lua::Value> args,
                         lua::StackReader read) override;
    lua::Value MakeCallback(std::function<void()> callback) override;

private:
    lua::State& m_state;
};

} // namespace vor::Network
