#pragma once
// The battle's classes as the scripts see them. One function binds them all; the headless
// run and the tests call it on their Lua state.

#include "platform/lua/State.h"

namespace vor {

void InstallBattleLua(lua::State& lua);

} // namespace vor
