// The managers whose own subsystems join later: what the scene root drives of them.

#include "battle/core/ARKitManager.h"
#include "battle/core/ObstacleManager.h"
#include "battle/core/SpecialManager.h"
#include "platform/hook/Hook.h"

namespace vor {

void ObstacleManager::Initialize() {
    VOR_HOOK(&ObstacleManager::Initialize, this);
    m_isInitialized = true;
}

void SpecialManager::SetConverge(std::int32_t convergeMode) {
    VOR_HOOK(&SpecialManager::SetConverge, this, convergeMode);
    m_convergeMode = convergeMode;
}

void ARKitManager::onShowThrounghDoor(bool isAction) {
    VOR_HOOK(&ARKitManager::onShowThrounghDoor, this, isAction);
}

void ARKitManager::Dispose() {
    VOR_HOOK(&ARKitManager::Dispose, this);
}

} // namespace vor
