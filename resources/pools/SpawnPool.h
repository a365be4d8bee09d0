#pragma once
// One spawn pool: the instances of one loaded template. Handing out reuses the last free
// instance (a stack) while the in-use count is below the bound, else makes a new one when
// allowed; taking back deactivates the instance under the holder. The pool owns the one
// counted reference on its template and gives it back when it unloads. Idle time is real
// time, the age of free instances game time. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Template.h"
#include "platform/engine/core/Transform.h"

namespace vor {

class SpawnPool {
public:
    // A free instance older than this (game time, strictly) goes at the next trimming.
    static inline float destoryDespawnedLimitTime = 30.0f;

    // An empty pool that hands out nothing.
    SpawnPool();
    // With a live template the pool can hand out; it takes the template (and deactivates it).
    SpawnPool(std::string_view name, engine::Prefab* go, engine::Transform* parent);
    SpawnPool(const SpawnPool&) = delete;
    SpawnPool& operator=(const SpawnPool&) = delete;

    engine::Prefab* Origin() const { return m_origin.get(); }
    const std::string& Name() const { return m_name; }
    void SetLimitTime(float time) { limitTime = time; }

    engine::GameObject* Spawn(bool limit, bool isActive, engine::Transform* parent);
    void Despawn(engine::GameObject* obj, bool isDespawn);
    void FullSpawn(int32_t maxCount);
    void DestoryDespawned();
    void UnLoad(bool _isLimit, bool isImm);
    void Check();
    bool CheckDestory();
    bool CheckDestorySoon();

    int SpawnedCount() const { return static_cast<int>(m_spawned.size()); }
    int DespawnedCount() const { return static_cast<int>(m_despawned.size()); }
    int32_t MaxCount() const { return m_maxCount; }
    const std::vector<engine::Ref<engine::GameObject>>& Despawned() const { return m_despawned; }

private:
    void AddSpawn(engine::GameObject* inst);
    void RemoveSpawn(engine::GameObject* inst, bool isDespawn);
    // Under the holder (keeping the world position) with the template's local scale.
    void PlaceUnder(engine::GameObject* inst, engine::Transform* parent) const;
    void Stamp(engine::GameObject* inst);
    engine::GameObject* Reuse(bool isActive);

    std::string m_name;
    engine::Ref<engine::Prefab> m_origin;
    engine::Ref<engine::Transform> m_parent;
    bool m_canSpawn = false;
    std::vector<engine::Ref<engine::GameObject>> m_spawned;
    std::vector<engine::Ref<engine::GameObject>> m_despawned;
    // Instance id -> game time it became free; flat, so stamping a free instance allocates
    // nothing once warm (free lists are short).
    struct StampMap {
        std::vector<std::pair<int32_t, float>> items;
        const float* find(int32_t id) const {
            for (const auto& [key, time] : items) {
                if (key == id) {
                    return &time;
                }
            }
            return nullptr;
        }
        void try_emplace(int32_t id, float time) {
            if (find(id) == nullptr) {
                items.emplace_back(id, time);
            }
        }
        void erase(int32_t id) {
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (items[i].first == id) {
                    items[i] = items.back();
                    items.pop_back();
                    return;
                }
            }
        }
        void clear() { items.clear(); }
    };
    StampMap m_despawnedGODic;
    std::vector<engine::GameObject*> keyList;
    int32_t m_maxCount = 0;
    float despawnedTime = -1.0f;
    float limitTime = 15.0f;
    bool m_alreadyCheck = false;
};

} // namespace vor
