#pragma once
// Every spawn pool, in a global and a local table keyed by the template's path. A behaviour
// singleton whose scene object survives scene loads and holds every free instance. Pools
// idle for their limit time (real time) unload at the periodic check; free instances older
// than 30 s of game time are trimmed when that is switched on; both checks run every 10 s
// of unscaled time. Delayed take-backs wait in a list of reused slots, counted down in the
// frame's routine phase as a routine of this object would be. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/lifecycle/MonoSingleton.h"
#include "resources/common/ResourceTypes.h"
#include "resources/pools/SpawnPool.h"

namespace vor {

class PoolManager : public MonoSingleton<PoolManager> {
public:
    using PoolTable = std::map<std::string, std::unique_ptr<SpawnPool>, std::less<>>;

    PoolManager() = default;

    void CreatePool(std::string_view name, engine::Prefab* go, eResourceType resourceType);
    static std::unique_ptr<SpawnPool> GetPool(std::string_view _path, engine::Prefab* _go, engine::Transform* _parent);
    bool IsExsitPool(std::string_view name, eResourceType resourceType) const;
    engine::Prefab* GetOriginal(std::string_view name, eResourceType resourceType) const;
    bool RemovePool(std::string_view name, eResourceType resourceType);
    void SetPoolLimitTime(std::string_view name, float time, eResourceType resourceType);
    void SetPoolRecycle(bool result) { m_isRecycle = result; }
    void SetPoolRecycleDespawn(bool result) { m_isRecycleDespawn = result; }

    void FullSpawn(std::string_view name, int32_t count, bool isActive, eResourceType resourceType);
    engine::GameObject* CreateSpawn(std::string_view name, bool isActive, eResourceType resourceType, bool limit,
                                    engine::Transform* parent);
    void DestroySpawn(std::string_view name, eResourceType resourceType, engine::GameObject* obj, bool isDespawn);
    // Takes the object back after delayTime seconds of game time, finding the pool again then.
    void DestroySpawnDelay(std::string_view name, eResourceType resourceType, engine::GameObject* obj, float delayTime,
                           bool isDespawn);
    void CheckDestorySoon(std::string_view relativePath, eResourceType resourceType);
    void CheckClear(bool isSoon);
    void CheckClearDespawned();
    // Unloads every global pool (instances in use too) and drops the delayed take-backs.
    void ClearPool();

    // The pool of a path in a table, or nullptr.
    SpawnPool* FindPool(std::string_view name, eResourceType resourceType) const;
    const PoolTable& GlobalPools() const { return m_gloablPools; }
    const PoolTable& LocalPools() const { return m_localPools; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

private:
    PoolTable* Table(eResourceType resourceType);
    const PoolTable* Table(eResourceType resourceType) const;
    void ClearTable(PoolTable& table, bool isSoon);
    // A take-back waiting for its time; the slot keeps its name's buffer for the next one.
    struct DelayedDespawn {
        std::string name;
        eResourceType resourceType = eResourceType::Global;
        engine::Ref<engine::GameObject> obj;
        float wait = 0.0f;
        bool isDespawn = false;
    };
    void TickDelayed();
    void DropDelayed();

    PoolTable m_gloablPools;
    PoolTable m_localPools;
    bool m_isRecycle = true;
    bool m_isRecycleDespawn = false;
    int32_t m_checkInterval = 10;
    float m_checkTimer = 0.0f;
    float m_checkTimer_update = 0.0f;
    std::vector<std::string> strPool;
    std::vector<DelayedDespawn> m_delayed;
    std::vector<std::uint32_t> m_delayOrder; // waiting slots, oldest request first
    std::vector<std::uint32_t> m_delayFree;
    std::string m_delayName; // the name of the take-back being run
    std::uint32_t m_delayDrops = 0;
    int m_frameCallback = 0;
};

} // namespace vor
