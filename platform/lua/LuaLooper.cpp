#include "platform/lua/LuaLooper.h"

#include "platform/lua/State.h"

namespace vor::lua {

void LuaLooper::Update() {
    if (m_state != nullptr) {
        m_state->TryCall({}, "Update", {});
    }
}

} // namespace vor::lua
