#pragma once
// ResourcesManager: the resource façade. What the shell's start-up needs of it so far: the
// configuration flag, the load queue of window templates pumped once per frame with its
// per-frame limit, window deletion, the bundle configuration and shader preloads (both need a
// bundle loader, which the packaged-only build does not have), the unload of unused assets,
// and the script-set load progress values. Main thread.

#include "core/lifecycle/Singleton.h"
#include "platform/engine/Object.h"

#include <deque>
#include <functional>
#include <string>

namespace vor {

namespace engine {
class GameObject;
}

class ResourcesManager : public Singleton<ResourcesManager> {
public:
    using UICallback = std::function<void(engine::GameObject*)>;

    bool isInitConfig = false;

    int MaxLoadCount() const { return m_maxLoadCount; }
    void SetMaxLoadCount(int value) { m_maxLoadCount = value; }

    // The bundle loader's configuration; does nothing (never calls back) without a bundle loader.
    void LoadConfigs(std::function<void(bool)> OnFinish);
    int loadConfigsCount() const { return m_loadConfigsCount; }
    bool hasBundleLoader() const { return false; }
    // Starts up to MaxLoadCount queued loads and serves their callbacks.
    void LoadedCB();
    // Queues the load of the window template "Prefabs/UI/<name>"; a later pump instantiates it
    // and calls back with the instance. Nothing loads: "limit is null." + name, no callback.
    void LoadUI(const std::string& fileName, bool isAsync, UICallback callback);
    void DeleteUI(engine::GameObject* go);
    // False (and onEnd never runs) without a bundle loader.
    bool PreLoadAndBuildAssetBundleShadersAsync(const std::string& abFileName, std::function<void()> onEnd,
                                                int priority);
    void UnloadUnUsed();
    int unloadUnUsedCount() const { return m_unloadUnUsedCount; }

    float LuaLoadRate = 0.0f;
    float PlayerLoadRate = 0.0f;
    float PrefabLoadRate = 0.0f;
    void LoadLuaRate(float flag) { LuaLoadRate = flag; }
    void LoadPlayerInfo(float flag) { PlayerLoadRate = flag; }
    void LoadPrefabRate(float flag) { PrefabLoadRate = flag; }

    // The resource pools' switches the battle sets: whether released instances go back to
    // their pools, and whether despawned ones do.
    static void SetPoolRecycle(bool value);
    static void SetPoolRecycleDespawn(bool value);
    static bool PoolRecycle();
    static bool PoolRecycleDespawn();

    // Back to a fresh façade (tests).
    void Reset() {
        isInitConfig = false;
        m_queue.clear();
        m_maxLoadCount = 5;
        m_unloadUnUsedCount = 0;
        m_loadConfigsCount = 0;
        LuaLoadRate = PlayerLoadRate = PrefabLoadRate = 0.0f;
    }

private:
    struct Pending {
        std::string name;
        UICallback callback;
    };
    std::deque<Pending> m_queue;
    int m_maxLoadCount = 5;
    int m_unloadUnUsedCount = 0;
    int m_loadConfigsCount = 0;
};

} // namespace vor
