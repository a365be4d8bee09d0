#pragma once
// LuaFramework.Manager: the base of the managers on "GameManager"; its start and frame calls
// do nothing.

#include "shell/host/Base.h"

namespace vor::LuaFramework {

class Manager : public Base {};

} // namespace vor::LuaFramework
