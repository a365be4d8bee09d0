#include "resources/ResourcesManager.h"

#include "platform/hook/Hook.h"

namespace vor {

namespace {
bool g_poolRecycle = true;
bool g_poolRecycleDespawn = false;
} // namespace

void ResourcesManager::SetPoolRecycle(bool value) {
    VOR_HOOK(&ResourcesManager::SetPoolRecycle, value);
    g_poolRecycle = value;
}

void ResourcesManager::SetPoolRecycleDespawn(bool value) {
    VOR_HOOK(&ResourcesManager::SetPoolRecycleDespawn, value);
    g_poolRecycleDespawn = value;
}

bool ResourcesManager::PoolRecycle() {
    return g_poolRecycle;
}

bool ResourcesManager::PoolRecycleDespawn() {
    return g_poolRecycleDespawn;
}

} // namespace vor
