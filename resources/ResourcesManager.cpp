/*
 * Queues requests for window templates and turns them into instances a few per pump: LoadUI only
 * appends to m_queue, and nothing is created until LoadedCB takes entries from its front. The
 * other methods count calls, hand deletion and asset unloading to the engine, or keep two pool
 * switches that live outside the object.
 */
#include "resources/ResourcesManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

void ResourcesManager::LoadConfigs(std::function<void(bool)> OnFinish) {
    VOR_HOOK(&ResourcesManager::LoadConfigs, this, OnFinish);
    (void)OnFinish; // no bundle loader: nothing to configure, no answer
    ++m_loadConfigsCount;
}

void ResourcesManager::LoadedCB() {
    VOR_HOOK(&ResourcesManager::LoadedCB, this);
    // With the default limit of 5 and 7 entries queued, this call serves 5 and the next one 2. A
    // template that fails to load still uses up a turn.
    for (int started = 0; started < m_maxLoadCount && !m_queue.empty(); ++started) {
        // The entry leaves the queue before its callback runs, so a callback may call LoadUI; the
        // new entry is served in this same pump if turns remain.
        Pending next = std::move(m_queue.front());
        m_queue.pop_front();
        const engine::Template* original = engine::Resources::LoadTemplate("Prefabs/UI/" + next.name);
        if (original == nullptr) {
            log::Error("limit is null." + next.name);
            continue;
        }
        engine::GameObject* instance = engine::Object::Instantiate(*original);
        if (next.callback) {
            next.callback(instance);
        }
    }
}

void ResourcesManager::LoadUI(const std::string& fileName, bool isAsync, UICallback callback) {
    VOR_HOOK(&ResourcesManager::LoadUI, this, fileName, isAsync, callback);
    // isAsync makes no difference here: both kinds wait for the pump.
    m_queue.push_back({fileName, std::move(callback)});
}

void ResourcesManager::DeleteUI(engine::GameObject* go) {
    VOR_HOOK(&ResourcesManager::DeleteUI, this, go);
    if (go != nullptr) {
        engine::Object::Destroy(go);
    }
}

bool ResourcesManager::PreLoadAndBuildAssetBundleShadersAsync(const std::string& abFileName,
                                                              std::function<void()> onEnd, int priority) {
    VOR_HOOK(&ResourcesManager::PreLoadAndBuildAssetBundleShadersAsync, this, abFileName, onEnd, priority);
    return false;
}

void ResourcesManager::UnloadUnUsed() {
    VOR_HOOK(&ResourcesManager::UnloadUnUsed, this);
    ++m_unloadUnUsedCount;
    engine::Resources::UnloadUnusedAssets();
}

namespace {
// File-level state, so Reset() leaves both switches as they were last set.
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
