#include "shell/HotFixManager.h"

#include "platform/hook/Hook.h"

namespace vor {

void HotFixManager::InitOrReLoad() {
    VOR_HOOK(&HotFixManager::InitOrReLoad, this);
    ++m_initCount; // no hot-fix files are shipped: nothing to load
}

void HotFixManager::OnDestroy() {
    VOR_HOOK(&HotFixManager::OnDestroy, this);
    // No hot-fix assembly runs in this client: there is no loop to stop.
}

} // namespace vor
