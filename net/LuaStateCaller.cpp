#include "net/LuaStateCaller.h"

#include "platform/hook/Hook.h"
#include "platform/lua/State.h"

namespace vor::Network {

void LuaStateCaller::CallMethod(std::string_view module, std::string_view function, std::span<const lua::Value> args) {
    VOR_HOOK(&LuaStateCaller::CallMethod, this, module, function, args);
    if (m_state.IsOpen()) {
        m_state.Call(module, function, args);
    }
}

} // namespace vor::Network
