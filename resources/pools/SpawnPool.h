#pragma once
// One spawn pool: the instances of one loaded template. Handing out reuses the last free
// instance (a stack) while the in-use count is below the bound, else makes a new one when
// allowed; taking back deactivates the instance under the holder. The pool owns the one
// counted reference on its template and gives it back when it unloads. Idle time is real
// time, the age of free instances game time. Main thread only.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Template.h"
#include "platform/engine/core/Transform.h"

namespace vor {

namespace detail {

// A pool's free instances: instance id -> game time it became free. Open addressing in one flat table, so that
// stamping and unstamping cost the same however many instances a crowded battle has free,
// and allocate nothing once the table has its working size.
class StampMap {
public:
    const float* find(int32_t id) const {
        if (m_count == 0) {
            return nullptr;
        }
        for (std::size_t i = Home(id);; i = Next(i)) {
            const Slot& s = m_slots[i];
            if (!s.used) {
                return nullptr;
            }
            if (s.id == id) {
                return &s.time;
            }
        }
    }
    void try_emplace(int32_t id, float time) {
        if (2 * (m_count + 1) > m_slots.size()) {
            Grow();
        }
        std::size_t i = Home(id);
        for (; m_slots[i].used; i = Next(i)) {
            if (m_slots[i].id == id) {
                return;
            }
        }
        m_slots[i] = {id, time, true};
        ++m_count;
    }
    void erase(int32_t id) {
        if (m_count == 0) {
            return;
        }
        std::size_t hole = Home(id);
        for (; m_slots[hole].id != id || !m_slots[hole].used; hole = Next(hole)) {
            if (!m_slots[hole].used) {
                return;
            }
        }
        // Backward shift: each entry after the hole that may sit there moves up, so that no
        // probe run is cut short and no tombstones pile up.
        for (std::size_t j = Next(hole); m_slots[j].used; j = Next(j)) {
            const std::size_t home = Home(m_slots[j].id);
            if (((j - home) & Mask()) >= ((j - hole) & Mask())) {
                m_slots[hole] = m_slots[j];
                hole = j;
            }
        }
        m_slots[hole].used = false;
        --m_count;
    }
    void clear() {
        for (Slot& s : m_slots) {
            s.used = false;
        }
        m_count = 0;
    }
    std::size_t size() const { return m_count; }

private:
    struct Slot {
        int32_t id = 0;
        float time = 0.0f;
        bool used = false;
    };
    std::size_t Mask() const { return m_slots.size() - 1; }
    std::size_t Home(int32_t id) const {
        // Fibonacci hashing: ids are handed out in sequence, the high bits of the product spread them.
        const uint64_t h = static_cast<uint64_t>(static_cast<uint32_t>(id)) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(h >> 32) & Mask();
    }
    std::size_t Next(std::size_t i) const { return (i + 1) & Mask(); }
    void Grow() {
        std::vector<Slot> old(std::max<std::size_t>(16, 2 * m_slots.size()));
        old.swap(m_slots);
        m_count = 0;
        for (const Slot& s : old) {
            if (s.used) {
                try_emplace(s.id, s.time);
            }
        }
    }
    std::vector<Slot> m_slots;
    std::size_t m_count = 0;
};

} // namespace detail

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
    detail::StampMap m_despawnedGODic;
    std::vector<engine::GameObject*> keyList;
    int32_t m_maxCount = 0;
    float despawnedTime = -1.0f;
    float limitTime = 15.0f;
    bool m_alreadyCheck = false;
};

} // namespace vor
