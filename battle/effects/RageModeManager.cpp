/*
 * Holds the two static entry points of the rage mode, both hookable.
 */
#include "battle/effects/RageModeManager.h"

#include "platform/hook/Hook.h"

namespace vor {

void RageModeManager::Update1s() {
    VOR_HOOK(&RageModeManager::Update1s);
}

void RageModeManager::Reset() {
    VOR_HOOK(&RageModeManager::Reset);
}

} // namespace vor
