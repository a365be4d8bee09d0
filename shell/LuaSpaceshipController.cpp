/*
 * Forwards each frame update to the object's Lua table.
 */
#include "shell/LuaSpaceshipController.h"

namespace vor::LuaFramework {

void LuaSpaceshipController::Update() {
    Forward("Update");
}

} // namespace vor::LuaFramework
