#pragma once
// LuaFramework.LuaSpaceshipController: a script-driven scene object whose Lua table also hears
// "Update" every frame.

#include "shell/host/LuaBehaviour.h"

namespace vor::LuaFramework {

class LuaSpaceshipController : public LuaBehaviour {
protected:
    void Update() override;
};

} // namespace vor::LuaFramework
