// The managers whose own subsystems join later: what the scene root drives of them.

#include "battle/core/ARKitManager.h"
#include "platform/hook/Hook.h"

namespace vor {

void ARKitManager::onShowThrounghDoor(bool isAction) {
    VOR_HOOK(&ARKitManager::onShowThrounghDoor, this, isAction);
}

void ARKitManager::Dispose() {
    VOR_HOOK(&ARKitManager::Dispose, this);
}

void ARKitManager::OpenARDoor() {
    VOR_HOOK(&ARKitManager::OpenARDoor, this);
}

} // namespace vor
