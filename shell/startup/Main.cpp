/*
 * On start, passes the hook point first, then starts up the shared AppFacade.
 */
#include "shell/startup/Main.h"

#include "platform/hook/Hook.h"
#include "shell/host/AppFacade.h"

namespace vor::LuaFramework {

void Main::Start() {
    VOR_HOOK(&Main::Start, this);
    AppFacade::Instance().StartUp();
}

} // namespace vor::LuaFramework
