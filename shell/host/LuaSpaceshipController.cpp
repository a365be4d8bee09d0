/*
 * Passes each update on to the object's Lua table under the name "Update".
 */
#include "shell/host/LuaSpaceshipController.h"

#include "platform/hook/Hook.h"

namespace vor::LuaFramework {

void LuaSpaceshipController::Update() {
    VOR_HOOK(&LuaSpaceshipController::Update, this);
    Forward("Update");
}

} // namespace vor::LuaFramework
