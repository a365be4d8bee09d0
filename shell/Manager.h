#pragma once
// LuaFramework.Manager: the base of the template's small managers.

#include "shell/Base.h"

namespace vor::LuaFramework {

class Manager : public Base {};

} // namespace vor::LuaFramework
