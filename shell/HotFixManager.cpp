#include "shell/HotFixManager.h"

#include "platform/hook/Hook.h"

namespace vor {

void HotFixManager::InitOrReLoad() {
    VOR_HOOK(&HotFixManager::InitOrReLoad, this);
    ++m_initCount; // no hot-fix files are shipped: nothing to load
}

} // namespace vor
