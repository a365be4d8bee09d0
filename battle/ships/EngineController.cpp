/*
 * Switches the engine's running flag on and off; repeating either call changes nothing further.
 */
#include "battle/ships/EngineController.h"

#include "platform/hook/Hook.h"

namespace vor {

void EngineController::Launch() {
    VOR_HOOK(&EngineController::Launch, this);
    m_running = true;
}

void EngineController::ShutDown() {
    VOR_HOOK(&EngineController::ShutDown, this);
    m_running = false;
}

} // namespace vor
