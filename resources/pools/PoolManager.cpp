/*
 * Routes each request, by name and resource type, to one SpawnPool in one of two tables, and
 * decides when pools are cleaned up. A delayed take-back moves as a slot index from m_delayFree to
 * m_delayOrder and back, and TickDelayed ends it through DestroySpawn. That countdown needs Awake
 * to have registered the frame callback, which OnDestroy removes. LateUpdate drives the unloading
 * of idle pools and Update the trimming of old free instances, each with its own timer.
 */
#include "resources/pools/PoolManager.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Time.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "resources/ResourceMgr.h"

namespace vor {

void PoolManager::Awake() {
    VOR_HOOK(&PoolManager::Awake, this);
    MonoSingleton<PoolManager>::Awake();
    // Free instances live under this object, so pooled instances outlive scene changes.
    engine::Object::DontDestroyOnLoad(gameObject());
    // The callback captures a Ref and tests it on each call, so it does nothing once the manager
    // is gone.
    engine::Ref<PoolManager> self(this);
    m_frameCallback = engine::Engine::AddFrameCallback(engine::FramePhase::Routines, [self] {
        if (PoolManager* pools = self.get()) {
            pools->TickDelayed();
        }
    });
}

void PoolManager::OnDestroy() {
    VOR_HOOK(&PoolManager::OnDestroy, this);
    engine::Engine::RemoveFrameCallback(m_frameCallback);
    m_frameCallback = 0;
    DropDelayed();
    MonoSingleton<PoolManager>::OnDestroy();
}

// Any value other than Global or Local gives nullptr, which callers must test before using the
// table.
PoolManager::PoolTable* PoolManager::Table(eResourceType resourceType) {
    VOR_HOOK_AS(PoolManager::PoolTable * (PoolManager::*)(eResourceType), &PoolManager::Table, this, resourceType);
    switch (resourceType) {
    case eResourceType::Global:
        return &m_gloablPools;
    case eResourceType::Local:
        return &m_localPools;
    default:
        return nullptr;
    }
}

const PoolManager::PoolTable* PoolManager::Table(eResourceType resourceType) const {
    VOR_HOOK_AS(const PoolManager::PoolTable* (PoolManager::*)(eResourceType) const, &PoolManager::Table, this,
                resourceType);
    // The other overload reads no pool, it just picks an address; the return type puts the const
    // back.
    return const_cast<PoolManager*>(this)->Table(resourceType);
}

SpawnPool* PoolManager::FindPool(std::string_view name, eResourceType resourceType) const {
    VOR_HOOK(&PoolManager::FindPool, this, name, resourceType);
    const PoolTable* table = Table(resourceType);
    if (table == nullptr || name.empty()) {
        return nullptr;
    }
    auto it = table->find(name);
    return it == table->end() ? nullptr : it->second.get();
}

std::unique_ptr<SpawnPool> PoolManager::GetPool(std::string_view _path, engine::Prefab* _go,
                                                engine::Transform* _parent) {
    VOR_HOOK(&PoolManager::GetPool, _path, _go, _parent);
    return std::make_unique<SpawnPool>(_path, _go, _parent);
}

// The first pool made for a name stays: a second call leaves it and its template in place. By then
// the new template has already been passed to AddResInstDestroyToPrefab. The manager's own
// transform becomes the holder of the pool's free instances.
void PoolManager::CreatePool(std::string_view name, engine::Prefab* go, eResourceType resourceType) {
    VOR_HOOK(&PoolManager::CreatePool, this, name, go, resourceType);
    if (name.empty() || !engine::Ref<engine::Prefab>(go)) {
        return;
    }
    ResourceMgr::Instance().AddResInstDestroyToPrefab(go);
    PoolTable* table = Table(resourceType);
    if (table == nullptr || table->find(name) != table->end()) {
        return;
    }
    table->emplace(std::string(name), GetPool(name, go, transform()));
}

bool PoolManager::IsExsitPool(std::string_view name, eResourceType resourceType) const {
    VOR_HOOK(&PoolManager::IsExsitPool, this, name, resourceType);
    return FindPool(name, resourceType) != nullptr;
}

engine::Prefab* PoolManager::GetOriginal(std::string_view name, eResourceType resourceType) const {
    VOR_HOOK(&PoolManager::GetOriginal, this, name, resourceType);
    SpawnPool* pool = FindPool(name, resourceType);
    return pool == nullptr ? nullptr : pool->Origin();
}

bool PoolManager::RemovePool(std::string_view name, eResourceType resourceType) {
    VOR_HOOK(&PoolManager::RemovePool, this, name, resourceType);
    PoolTable* table = Table(resourceType);
    if (table == nullptr) {
        return false;
    }
    auto it = table->find(name);
    if (it == table->end()) {
        return false;
    }
    table->erase(it);
    return true;
}

void PoolManager::SetPoolLimitTime(std::string_view name, float time, eResourceType resourceType) {
    VOR_HOOK(&PoolManager::SetPoolLimitTime, this, name, time, resourceType);
    // Written as a negated comparison so that NaN is refused too; time <= 0.0f would let it
    // through.
    if (!(time > 0.0f)) {
        return;
    }
    if (SpawnPool* pool = FindPool(name, resourceType)) {
        pool->SetLimitTime(time);
    }
}

void PoolManager::FullSpawn(std::string_view name, int32_t count, bool isActive, eResourceType resourceType) {
    VOR_HOOK(&PoolManager::FullSpawn, this, name, count, isActive, resourceType);
    if (SpawnPool* pool = FindPool(name, resourceType)) {
        pool->FullSpawn(count); // instances made ahead are always inactive
    }
}

engine::GameObject* PoolManager::CreateSpawn(std::string_view name, bool isActive, eResourceType resourceType,
                                             bool limit, engine::Transform* parent) {
    VOR_HOOK(&PoolManager::CreateSpawn, this, name, isActive, resourceType, limit, parent);
    SpawnPool* pool = FindPool(name, resourceType);
    // Spawn takes limit before isActive, the reverse of this method's order. Both are bool, so a
    // swap would still compile.
    return pool == nullptr ? nullptr : pool->Spawn(limit, isActive, parent);
}

// With no pool under that name the object is left as it is, neither deactivated nor destroyed.
void PoolManager::DestroySpawn(std::string_view name, eResourceType resourceType, engine::GameObject* obj,
                               bool isDespawn) {
    VOR_HOOK(&PoolManager::DestroySpawn, this, name, resourceType, obj, isDespawn);
    if (!engine::Ref<engine::GameObject>(obj)) {
        return;
    }
    if (SpawnPool* pool = FindPool(name, resourceType)) {
        pool->Despawn(obj, isDespawn);
    }
}

// The name is copied into the slot, so the caller's view need not outlive the call. A delay of
// zero or less runs at the next tick that counts it down.
void PoolManager::DestroySpawnDelay(std::string_view name, eResourceType resourceType, engine::GameObject* obj,
                                    float delayTime, bool isDespawn) {
    VOR_HOOK(&PoolManager::DestroySpawnDelay, this, name, resourceType, obj, delayTime, isDespawn);
    if (name.empty() || !engine::Ref<engine::GameObject>(obj)) {
        return;
    }
    // While this object is inactive TickDelayed drops the whole waiting list, so the request is
    // tested against the same condition here.
    VOR_FAIL_COND(!gameObject()->activeInHierarchy(), "the pool manager's object is inactive");
    // An empty free list means that every slot is waiting. The slot count goes 0, 16, 32, 64 and
    // so on.
    if (m_delayFree.empty()) {
        // Slots come in doubling batches, each name with room for a long path, and the two slot
        // lists keep room for all of them: a busier moment later in a battle seldom allocates.
        constexpr std::size_t kFirst = 16;
        constexpr std::size_t kNameRoom = 63;
        const std::size_t had = m_delayed.size();
        const std::size_t now = had == 0 ? kFirst : had * 2;
        m_delayed.resize(now);
        m_delayOrder.reserve(now);
        m_delayFree.reserve(now);
        // Pushed from the top down because slots are taken from the back: growing from 16 to 32
        // pushes 31 to 16, and 16 is handed out next. The test compares before it decrements, so
        // the unsigned index stops at had without wrapping.
        for (std::size_t free = now; free-- > had;) { // handed out lowest first
            m_delayed[free].name.reserve(kNameRoom);
            m_delayFree.push_back(static_cast<std::uint32_t>(free));
        }
        m_delayName.reserve(kNameRoom);
    }
    const std::uint32_t slot = m_delayFree.back();
    m_delayFree.pop_back();
    DelayedDespawn& d = m_delayed[slot];
    d.name.assign(name);
    d.resourceType = resourceType;
    d.obj = obj;
    d.wait = delayTime;
    d.isDespawn = isDespawn;
    m_delayOrder.push_back(slot);
}

void PoolManager::TickDelayed() {
    VOR_HOOK(&PoolManager::TickDelayed, this);
    if (m_delayOrder.empty()) {
        return;
    }
    if (!gameObject()->activeInHierarchy()) {
        DropDelayed(); // as the routines of an inactive object end
        return;
    }
    constexpr std::uint32_t kTaken = ~std::uint32_t{0};
    const float delta = engine::Time::deltaTime();
    // Take-backs asked for meanwhile join behind and wait from the next frame.
    const std::size_t count = m_delayOrder.size();
    // DropDelayed raises this counter, so a changed value after DestroySpawn shows that the list
    // was emptied in the middle of the loop.
    const std::uint32_t drops = m_delayDrops;
    for (std::size_t i = 0; i < count; ++i) {
        // Fetched again in each round and not used after DestroySpawn: a nested request may resize
        // m_delayed and leave the reference dangling.
        DelayedDespawn& d = m_delayed[m_delayOrder[i]];
        d.wait -= delta;
        if (d.wait > 0.0f) {
            continue;
        }
        // Everything is moved out first: the take-back may ask for others, reusing this slot.
        m_delayName.swap(d.name);
        engine::GameObject* obj = d.obj.get();
        d.obj = nullptr;
        const eResourceType type = d.resourceType;
        const bool isDespawn = d.isDespawn;
        m_delayFree.push_back(m_delayOrder[i]);
        // Marked instead of erased, so that the entries behind keep their indices during the loop.
        // The sweep after the loop removes all marks at once and keeps the request order.
        m_delayOrder[i] = kTaken;
        DestroySpawn(m_delayName, type, obj, isDespawn);
        if (m_delayDrops != drops) {
            // Going on would index a cleared list. The marks went with it, so the sweep is not
            // needed either.
            return; // the take-back cleared the pools, and with them the waiting list
        }
    }
    std::erase(m_delayOrder, kTaken);
}

void PoolManager::DropDelayed() {
    VOR_HOOK(&PoolManager::DropDelayed, this);
    for (std::uint32_t slot : m_delayOrder) {
        // Entries marked as taken fail this test. TickDelayed has already put their slots on the
        // free list, and a second push would hand one slot to two requests.
        if (slot < m_delayed.size()) {
            m_delayed[slot].obj = nullptr;
            m_delayFree.push_back(slot);
        }
    }
    m_delayOrder.clear();
    // Compared just for inequality, so a wrap to zero does no harm.
    ++m_delayDrops;
}

// Tries to unload one pool without waiting for its limit time. It does not ask m_isRecycle, as
// CheckClear does.
void PoolManager::CheckDestorySoon(std::string_view relativePath, eResourceType resourceType) {
    VOR_HOOK(&PoolManager::CheckDestorySoon, this, relativePath, resourceType);
    PoolTable* table = Table(resourceType);
    if (table == nullptr) {
        return;
    }
    auto it = table->find(relativePath);
    if (it != table->end() && it->second->CheckDestorySoon()) {
        table->erase(it);
    }
}

// Works in two passes, because erasing inside the range loop would invalidate its iterator. A
// check that returns true has already unloaded the pool, so the second pass just drops the empty
// shell. The paths are copies, since the map's key dies with its entry.
void PoolManager::ClearTable(PoolTable& table, bool isSoon) {
    VOR_HOOK(&PoolManager::ClearTable, this, table, isSoon);
    strPool.clear();
    for (auto& [path, pool] : table) {
        if (isSoon ? pool->CheckDestorySoon() : pool->CheckDestory()) {
            strPool.push_back(path);
        }
    }
    for (const std::string& path : strPool) {
        table.erase(path);
    }
    strPool.clear();
}

// With isSoon a pool with nothing in use goes at once, otherwise after its limit time. While
// recycling is off the timer is not reset and keeps growing, so once it has passed the interval
// the first LateUpdate after switching on runs the check.
void PoolManager::CheckClear(bool isSoon) {
    VOR_HOOK(&PoolManager::CheckClear, this, isSoon);
    if (!m_isRecycle) {
        return;
    }
    m_checkTimer = 0.0f;
    ClearTable(m_gloablPools, isSoon);
    ClearTable(m_localPools, isSoon);
}

// Trims free instances inside the pools; the pools stay in their tables even when nothing is left
// in them.
void PoolManager::CheckClearDespawned() {
    VOR_HOOK(&PoolManager::CheckClearDespawned, this);
    if (!m_isRecycleDespawn) {
        return;
    }
    for (auto& [path, pool] : m_gloablPools) {
        pool->DestoryDespawned();
    }
    for (auto& [path, pool] : m_localPools) {
        pool->DestoryDespawned();
    }
}

// Local pools are kept, but the waiting list is shared, so delayed requests for them are dropped
// as well.
void PoolManager::ClearPool() {
    VOR_HOOK(&PoolManager::ClearPool, this);
    DropDelayed();
    for (auto& [path, pool] : m_gloablPools) {
        pool->UnLoad(false, false);
    }
    m_gloablPools.clear();
}

void PoolManager::Update() {
    VOR_HOOK(&PoolManager::Update, this);
    m_checkTimer_update += engine::Time::unscaledDeltaTime();
    if (m_checkTimer_update > static_cast<float>(m_checkInterval)) {
        CheckClearDespawned();
        // Reset even when trimming is off, so switching it on waits for the rest of the running
        // interval. LateUpdate leaves the reset to CheckClear.
        m_checkTimer_update = 0.0f;
    }
}

void PoolManager::LateUpdate() {
    VOR_HOOK(&PoolManager::LateUpdate, this);
    m_checkTimer += engine::Time::unscaledDeltaTime();
    if (m_checkTimer > static_cast<float>(m_checkInterval)) {
        CheckClear(false);
    }
}

} // namespace vor
