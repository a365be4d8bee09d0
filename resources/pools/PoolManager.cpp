#include "resources/pools/PoolManager.h"

#include "core/time/HostCoroutineManager.h"
#include "platform/engine/Time.h"
#include "platform/hook/Hook.h"
#include "resources/ResourceMgr.h"

namespace vor {

void PoolManager::Awake() {
    MonoSingleton<PoolManager>::Awake();
    // Free instances live under this object, so pooled instances outlive scene changes.
    engine::Object::DontDestroyOnLoad(gameObject());
}

void PoolManager::OnDestroy() {
    MonoSingleton<PoolManager>::OnDestroy();
}

PoolManager::PoolTable* PoolManager::Table(eResourceType resourceType) {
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
    return const_cast<PoolManager*>(this)->Table(resourceType);
}

SpawnPool* PoolManager::FindPool(std::string_view name, eResourceType resourceType) const {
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
    return pool == nullptr ? nullptr : pool->Spawn(limit, isActive, parent);
}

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

void PoolManager::DestroySpawnDelay(std::string_view name, eResourceType resourceType, engine::GameObject* obj,
                                    float delayTime, bool isDespawn) {
    VOR_HOOK(&PoolManager::DestroySpawnDelay, this, name, resourceType, obj, delayTime, isDespawn);
    if (name.empty() || !engine::Ref<engine::GameObject>(obj)) {
        return;
    }
    HostCoroutineManager::StartCoroutine(
        this, onDestroySpawnDelay(std::string(name), resourceType, obj, delayTime, isDespawn));
}

Routine PoolManager::onDestroySpawnDelay(std::string name, eResourceType resourceType,
                                         engine::Ref<engine::GameObject> obj, float delayTime, bool isDespawn) {
    co_yield WaitForSeconds(delayTime);
    DestroySpawn(name, resourceType, obj.get(), isDespawn);
}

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

void PoolManager::ClearTable(PoolTable& table, bool isSoon) {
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

void PoolManager::CheckClear(bool isSoon) {
    VOR_HOOK(&PoolManager::CheckClear, this, isSoon);
    if (!m_isRecycle) {
        return;
    }
    m_checkTimer = 0.0f;
    ClearTable(m_gloablPools, isSoon);
    ClearTable(m_localPools, isSoon);
}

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

void PoolManager::ClearPool() {
    VOR_HOOK(&PoolManager::ClearPool, this);
    HostCoroutineManager::StopAllCoroutines(this);
    for (auto& [path, pool] : m_gloablPools) {
        pool->UnLoad(false, false);
    }
    m_gloablPools.clear();
}

void PoolManager::Update() {
    m_checkTimer_update += engine::Time::unscaledDeltaTime();
    if (m_checkTimer_update > static_cast<float>(m_checkInterval)) {
        CheckClearDespawned();
        m_checkTimer_update = 0.0f;
    }
}

void PoolManager::LateUpdate() {
    m_checkTimer += engine::Time::unscaledDeltaTime();
    if (m_checkTimer > static_cast<float>(m_checkInterval)) {
        CheckClear(false);
    }
}

} // namespace vor
