#pragma once
// LuaFramework.ObjectPoolManager and GameObjectPool: pools of inactive instances of a template
// under one root object, "ObjectPool", made on first use. Main thread.

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Template.h"
#include "platform/engine/core/Transform.h"
#include "shell/host/Manager.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vor::LuaFramework {

struct PoolInfo {
    std::string poolName;
    const engine::Template* prefab = nullptr;
    int poolSize = 0;
    bool fixedSize = false;
};

class GameObjectPool {
public:
    // Makes `initSize` inactive instances of the template under `pool`.
    GameObjectPool(std::string poolName, const engine::Template* poolObjectPrefab, int initSize, int maxSize,
                   engine::Transform* pool);

    // The next pooled object, activated; a new instance when the pool is empty; null without a
    // template.
    engine::GameObject* NextAvailableObject();
    // Puts `po` back (inactive, under the pool root) when `pool` is this pool's name.
    void ReturnObjectToPool(const std::string& pool, engine::GameObject* po);
    std::size_t AvailableCount() const { return availableObjStack.size(); }

private:
    void AddObjectToPool(engine::GameObject* go);
    engine::GameObject* NewObjectInstance();

    int maxSize = 0;
    int poolSize = 0;
    std::string poolName;
    engine::Ref<engine::Transform> poolRoot;
    const engine::Template* poolObjectPrefab = nullptr;
    std::vector<engine::Ref<engine::GameObject>> availableObjStack;
};

class ObjectPoolManager : public Manager {
public:
    GameObjectPool* CreatePool(const std::string& poolName, int initSize, int maxSize,
                               const engine::Template* prefab);
    GameObjectPool* GetPool(const std::string& poolName);
    engine::GameObject* Get(const std::string& poolName);
    void Release(const std::string& poolName, engine::GameObject* go);

private:
    engine::Transform* PoolRootObject();

    engine::Ref<engine::Transform> m_PoolRootObject;
    std::map<std::string, std::unique_ptr<GameObjectPool>, std::less<>> m_GameObjectPools;
};

} // namespace vor::LuaFramework
