#include "resources/PoolManager.h"

#include "platform/hook/Hook.h"

namespace vor {

void PoolManager::CheckClear(bool isAll) {
    VOR_HOOK(&PoolManager::CheckClear, this, isAll);
    ++m_checkClearCount; // no pools exist yet
}

} // namespace vor
