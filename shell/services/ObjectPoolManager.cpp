#include "shell/services/ObjectPoolManager.h"

#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor::LuaFramework {

GameObjectPool::GameObjectPool(std::string name, const engine::Template* prefab, int initSize, int max,
                               engine::Transform* pool)
    : maxSize(max), poolName(std::move(name)), poolRoot(pool), poolObjectPrefab(prefab) {
    for (int i = 0; i < initSize; ++i) {
        if (engine::GameObject* go = NewObjectInstance()) {
            AddObjectToPool(go);
        }
    }
}

engine::GameObject* GameObjectPool::NewObjectInstance() {
    VOR_HOOK(&GameObjectPool::NewObjectInstance, this);
    VOR_FAIL_NULL_V(poolObjectPrefab, nullptr);
    return engine::Object::Instantiate(*poolObjectPrefab, poolRoot.get());
}

void GameObjectPool::AddObjectToPool(engine::GameObject* go) {
    VOR_HOOK(&GameObjectPool::AddObjectToPool, this, go);
    go->SetActive(false);
    availableObjStack.emplace_back(go);
    go->transform()->SetParent(poolRoot.get(), false);
}

engine::GameObject* GameObjectPool::NextAvailableObject() {
    VOR_HOOK(&GameObjectPool::NextAvailableObject, this);
    engine::GameObject* go = nullptr;
    while (go == nullptr && !availableObjStack.empty()) {
        go = availableObjStack.back().get(); // one destroyed while pooled is dropped
        availableObjStack.pop_back();
    }
    if (go == nullptr) {
        go = NewObjectInstance();
    }
    if (go != nullptr) {
        go->SetActive(true);
    }
    return go;
}

void GameObjectPool::ReturnObjectToPool(const std::string& pool, engine::GameObject* po) {
    VOR_HOOK(&GameObjectPool::ReturnObjectToPool, this, pool, po);
    VOR_FAIL_NULL(po);
    if (poolName != pool) {
        VOR_ERROR("trying to add object to the wrong pool " + pool);
        return;
    }
    AddObjectToPool(po);
}

engine::Transform* ObjectPoolManager::PoolRootObject() {
    VOR_HOOK(&ObjectPoolManager::PoolRootObject, this);
    if (!m_PoolRootObject) {
        m_PoolRootObject = engine::GameObject::Create("ObjectPool")->transform();
    }
    return m_PoolRootObject.get();
}

GameObjectPool* ObjectPoolManager::CreatePool(const std::string& poolName, int initSize, int maxSize,
                                              const engine::Template* prefab) {
    VOR_HOOK(&ObjectPoolManager::CreatePool, this, poolName, initSize, maxSize, prefab);
    auto pool = std::make_unique<GameObjectPool>(poolName, prefab, initSize, maxSize, PoolRootObject());
    GameObjectPool* raw = pool.get();
    m_GameObjectPools[poolName] = std::move(pool);
    return raw;
}

GameObjectPool* ObjectPoolManager::GetPool(const std::string& poolName) {
    VOR_HOOK(&ObjectPoolManager::GetPool, this, poolName);
    auto it = m_GameObjectPools.find(poolName);
    return it == m_GameObjectPools.end() ? nullptr : it->second.get();
}

engine::GameObject* ObjectPoolManager::Get(const std::string& poolName) {
    VOR_HOOK(&ObjectPoolManager::Get, this, poolName);
    GameObjectPool* pool = GetPool(poolName);
    VOR_FAIL_COND_V(pool == nullptr, nullptr, "no pool \"" + poolName + "\"");
    return pool->NextAvailableObject();
}

void ObjectPoolManager::Release(const std::string& poolName, engine::GameObject* go) {
    VOR_HOOK(&ObjectPoolManager::Release, this, poolName, go);
    GameObjectPool* pool = GetPool(poolName);
    VOR_FAIL_COND(pool == nullptr, "no pool \"" + poolName + "\"");
    pool->ReturnObjectToPool(poolName, go);
}

} // namespace vor::LuaFramework
