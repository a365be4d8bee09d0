/*
 * Keeps the instances of one template in two lists, in use and free, and moves them between the
 * two. Spawn takes from the free list through Reuse or makes a new instance; Despawn sends one
 * back through RemoveSpawn, which stamps it for later trimming. Both also update despawnedTime and
 * m_alreadyCheck, from which Check and the two CheckDestory methods decide whether the pool may
 * unload. After UnLoad the template is gone, and Spawn, Despawn and FullSpawn return early.
 */
#include "resources/pools/SpawnPool.h"

#include <algorithm>

#include "platform/engine/core/ObjectState.h"
#include "platform/engine/core/Time.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "resources/ResourceMgr.h"

namespace vor {
namespace {

float RealNow() {
    return engine::Time::realtimeSinceStartup();
}

float GameNow() {
    return engine::Time::time();
}

// Removes the first match at most and keeps the order of the rest; finding none is no error. A
// null obj takes the slower branch, where it matches the first reference whose object is gone.
template <class List> void EraseObject(List& list, const engine::GameObject* obj) {
    auto it = list.end();
    const engine::detail::Handle handle = obj != nullptr ? obj->handle() : engine::detail::Handle{};
    if (obj != nullptr && engine::detail::Resolve(handle) == static_cast<const engine::Object*>(obj)) {
        // The references to a live object are those that hold its handle: nothing to look up
        // per entry, however many the pool has out.
        it = std::find_if(list.begin(), list.end(), [handle](const auto& r) { return r.handle() == handle; });
    } else {
        it = std::find_if(list.begin(), list.end(), [obj](const auto& r) { return r.get() == obj; });
    }
    if (it != list.end()) {
        list.erase(it);
    }
}

// At the end of the frame, releasing the instance's reference on its template now: an
// instance made ahead that never woke would not release it from its own destruction.
void DestroyInstance(engine::GameObject* inst) {
    ResourceMgr::Instance().DestroyInstGameObj(inst, false);
}

} // namespace

SpawnPool::SpawnPool() = default;

SpawnPool::SpawnPool(std::string_view name, engine::Prefab* go, engine::Transform* parent) : m_name(name) {
    // Without a live template m_origin stays empty, and that alone makes Spawn return nullptr.
    if (engine::Ref<engine::Prefab>(go)) {
        m_canSpawn = true;
        m_origin = go;
        m_parent = parent;
        go->GetTemplate().root().active = false;
    }
}

void SpawnPool::AddSpawn(engine::GameObject* inst) {
    VOR_HOOK(&SpawnPool::AddSpawn, this, inst);
    m_spawned.emplace_back(inst);
    EraseObject(m_despawned, inst);
    m_despawnedGODic.erase(inst->GetInstanceID());
}

// An existing stamp is not renewed, so whoever hands an instance out must erase it. Otherwise one
// freed at 10, reused, and freed again at 41 would keep the 10, and 10 + 30 < 41 would trim it
// right away.
void SpawnPool::Stamp(engine::GameObject* inst) {
    VOR_HOOK(&SpawnPool::Stamp, this, inst);
    m_despawnedGODic.try_emplace(inst->GetInstanceID(), GameNow());
}

void SpawnPool::RemoveSpawn(engine::GameObject* inst, bool isDespawn) {
    VOR_HOOK(&SpawnPool::RemoveSpawn, this, inst, isDespawn);
    EraseObject(m_spawned, inst);
    if (isDespawn) {
        m_despawned.emplace_back(inst);
        Stamp(inst);
    } else {
        ResourceMgr::Instance().DestroyInstGameObj(inst, false);
    }
}

// Needs a live m_origin, which callers check first. With a null parent neither the parent nor the
// scale is touched.
void SpawnPool::PlaceUnder(engine::GameObject* inst, engine::Transform* parent) const {
    VOR_HOOK(&SpawnPool::PlaceUnder, this, inst, parent);
    if (parent == nullptr) {
        return;
    }
    inst->transform()->SetParent(parent, true);
    // Set after SetParent, because keeping the world position under a new parent can change the
    // local scale.
    inst->transform()->SetLocalScale(m_origin->GetTemplate().root().localScale);
}

// The free list must not be empty, which Spawn tests before the call.
engine::GameObject* SpawnPool::Reuse(bool isActive) {
    VOR_HOOK(&SpawnPool::Reuse, this, isActive);
    engine::Ref<engine::GameObject> inst = m_despawned.back();
    m_despawned.pop_back();
    m_spawned.push_back(inst);
    if (inst) {
        m_despawnedGODic.erase(inst->GetInstanceID());
        inst->SetActive(isActive);
        return inst.get();
    }
    // Destroyed from outside while free: the next scan drops it from the in-use list.
    log::Error("怎么会报错呢？？ null  name:" + m_name + "  this.m_despawned.Count:" +
               std::to_string(m_despawned.size()) + "   this.m_spawned.Count:" + std::to_string(m_spawned.size()) +
               "   this.m_maxCount:" + std::to_string(m_maxCount) + "  origin:" +
               (m_origin ? m_origin->name() : std::string("null")) + "   the free instance was destroyed");
    return nullptr;
}

// Reuse depends on the bound: after FullSpawn(2) two calls reuse the free instances, and a third,
// with 2 in use and a bound of 2, makes a new one if limit is true and raises the bound to 3. With
// limit false it returns nullptr. The parent applies to new instances; a reused one keeps the
// parent it has.
engine::GameObject* SpawnPool::Spawn(bool limit, bool isActive, engine::Transform* parent) {
    VOR_HOOK(&SpawnPool::Spawn, this, limit, isActive, parent);
    // -1 stands for no idle time running.
    despawnedTime = -1.0f;
    if (!m_origin) {
        return nullptr;
    }
    m_alreadyCheck = false;
    if (static_cast<int32_t>(m_spawned.size()) < m_maxCount && !m_despawned.empty()) {
        return Reuse(isActive);
    }
    if (!limit) {
        return nullptr;
    }
    engine::GameObject* inst = ResourceMgr::Instance().InstantiateGameObj(m_origin.get());
    if (inst == nullptr) {
        return nullptr;
    }
    PlaceUnder(inst, parent != nullptr ? parent : m_parent.get());
    inst->SetActive(isActive);
    m_spawned.emplace_back(inst);
    ++m_maxCount;
    return inst;
}

void SpawnPool::Despawn(engine::GameObject* obj, bool isDespawn) {
    VOR_HOOK(&SpawnPool::Despawn, this, obj, isDespawn);
    if (!m_origin || !engine::Ref<engine::GameObject>(obj)) {
        return;
    }
    m_alreadyCheck = false;
    // Set at each take-back, even with others still in use, so idle time counts from the latest
    // one.
    despawnedTime = RealNow();
    // An instance torn down with its parent (or with the pool's holder) cannot be kept: it is
    // released as destroyed, so its template's reference goes back too.
    const engine::Transform* holder = m_parent.get();
    if (!isDespawn || engine::BeingDestroyed(obj) || (holder != nullptr && engine::BeingDestroyed(holder->gameObject()))) {
        RemoveSpawn(obj, false);
        return;
    }
    obj->SetActive(false);
    PlaceUnder(obj, m_parent.get());
    RemoveSpawn(obj, true);
}

// maxCount is a target for free instances, not an amount to add, and becomes the new bound: 5 with
// 2 free makes 3 more, 5 with 8 free destroys 3. Instances in use are not counted.
void SpawnPool::FullSpawn(int32_t maxCount) {
    VOR_HOOK(&SpawnPool::FullSpawn, this, maxCount);
    if (!m_canSpawn || !m_origin) {
        return;
    }
    m_maxCount = maxCount;
    const auto freeCount = static_cast<int32_t>(m_despawned.size());
    if (freeCount > maxCount) {
        // Runs from the back so that an erase leaves the lower indices valid. The lower limit of 0
        // covers a negative maxCount, and entries whose object is gone are passed over.
        for (int32_t i = freeCount - 1; i >= std::max(maxCount, 0); --i) {
            if (engine::GameObject* inst = m_despawned[static_cast<std::size_t>(i)].get()) {
                m_despawnedGODic.erase(inst->GetInstanceID());
                m_despawned.erase(m_despawned.begin() + i);
                DestroyInstance(inst);
            }
        }
        return;
    }
    for (int32_t n = 0; n < maxCount - freeCount; ++n) {
        engine::GameObject* inst = ResourceMgr::Instance().InstantiateGameObj(m_origin.get());
        // A failed instantiation is not retried, so fewer free instances than asked for may
        // result.
        if (inst == nullptr) {
            continue;
        }
        inst->SetName(m_origin->name() + std::to_string(n));
        PlaceUnder(inst, m_parent.get());
        inst->SetActive(false);
        m_despawned.emplace_back(inst);
        Stamp(inst);
    }
}

// Collects first and destroys afterwards, since erasing during the scan would invalidate the loop
// over m_despawned. An instance freed at 100 with a limit of 30 survives a check at exactly 130
// and goes at the next one after that.
void SpawnPool::DestoryDespawned() {
    VOR_HOOK(&SpawnPool::DestoryDespawned, this);
    const float now = GameNow();
    keyList.clear();
    for (const auto& free : m_despawned) {
        engine::GameObject* inst = free.get();
        if (inst == nullptr) {
            continue;
        }
        const float* stamp = m_despawnedGODic.find(inst->GetInstanceID());
        if (stamp != nullptr && *stamp + destoryDespawnedLimitTime < now) {
            keyList.push_back(inst);
        }
    }
    for (engine::GameObject* inst : keyList) {
        EraseObject(m_despawned, inst);
        m_despawnedGODic.erase(inst->GetInstanceID());
        DestroyInstance(inst);
    }
    keyList.clear();
}

// Destroys instances in use as well as free ones, then gives back the template. A second call
// finds empty lists and no template, so it destroys nothing more.
void SpawnPool::UnLoad(bool /*_isLimit*/, bool isImm) {
    VOR_HOOK(&SpawnPool::UnLoad, this, false, isImm);
    ResourceMgr& mgr = ResourceMgr::Instance();
    for (const auto& free : m_despawned) {
        mgr.DestroyInstGameObj(free.get(), isImm);
    }
    for (const auto& used : m_spawned) {
        mgr.DestroyInstGameObj(used.get(), isImm);
    }
    m_despawned.clear();
    m_spawned.clear();
    m_despawnedGODic.clear();
    if (m_origin) {
        mgr.DestroyObject(m_origin.get(), false);
    }
    m_origin.reset();
    despawnedTime = 0.0f;
    m_maxCount = 0;
    m_canSpawn = false;
    // The manager's table has its own copy of the path as key, so its entry can still be found and
    // erased.
    m_name.clear();
    m_alreadyCheck = false;
}

// Scans once, then returns early until Spawn, Despawn or UnLoad resets the flag.
void SpawnPool::Check() {
    VOR_HOOK(&SpawnPool::Check, this);
    if (m_alreadyCheck) {
        return;
    }
    std::erase_if(m_spawned, [](const engine::Ref<engine::GameObject>& r) { return !r; });
    // Must follow the removal of dead references above. It starts the idle time when nothing is in
    // use but no take-back set it: a fresh pool, a failed Spawn, or instances destroyed from
    // outside.
    if (despawnedTime == -1.0f && m_spawned.empty()) {
        despawnedTime = RealNow();
    }
    std::erase_if(m_despawned, [](const engine::Ref<engine::GameObject>& r) { return !r; });
    m_alreadyCheck = true;
    // The bound becomes the live total, so 2 free and 3 in use give 5 and both free ones can be
    // reused.
    m_maxCount = static_cast<int32_t>(m_despawned.size() + m_spawned.size());
}

// True means the pool has unloaded and its owner should drop it. With the default limit of 15 and
// a last take-back at 100, it stays at 114 and unloads from 115 on, provided nothing is in use.
bool SpawnPool::CheckDestory() {
    VOR_HOOK(&SpawnPool::CheckDestory, this);
    Check();
    if (despawnedTime >= 0.0f && RealNow() - despawnedTime >= limitTime && m_spawned.empty()) {
        UnLoad(false, false);
        return true;
    }
    return false;
}

// Skips the limit time but still waits for instances in use. Since Check can start the idle time
// itself, a pool that was never used can unload in this same call.
bool SpawnPool::CheckDestorySoon() {
    VOR_HOOK(&SpawnPool::CheckDestorySoon, this);
    Check();
    if (despawnedTime >= 0.0f && m_spawned.empty()) {
        UnLoad(false, false);
        return true;
    }
    return false;
}

} // namespace vor
