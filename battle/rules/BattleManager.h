#pragma once
// One of the battle's ten managers (armies, waves, obstacles ...): a behaviour on a child of
// the scene root that owns one army or one service. The scene root drives every manager
// through these operations only, in the fixed order it created them.

#include <string_view>

#include "battle/rules/ISceneRoot.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"

namespace vor {

class Core;

// Marks the battle's managers; declares nothing.
class IBattleManager {
public:
    virtual ~IBattleManager() = default;
};

class BattleManager : public engine::MonoBehaviour, public IBattleManager {
public:
    virtual void Initialize();
    virtual void Prepare();
    virtual void BeginBattle();
    virtual void RetreatBattle();
    virtual void EndBattle();
    virtual void CheckBattle();
    virtual bool IsInitialized() const { return m_isInitialized; }
    virtual void SetIsInitialized(bool value) { m_isInitialized = value; }

    SceneRootPtr GM() const;
    engine::Transform* CacheTransform() const { return m_currentTrans.get(); }
    void Register(ISceneRoot* manager);

    // A new T on a new child of the root's transform named after T (T::ClassName), at the
    // origin with no turn, registered with the root.
    template <class T> static T* Create(ISceneRoot* gm);

protected:
    void onAddSpaceship(Core* core);
    void onRemoveSpaceship(Core* core);

    engine::Ref<ISceneRoot> m_gameManager;
    bool m_isInitialized = false;
    engine::Ref<engine::Transform> m_currentTrans;

private:
    static engine::GameObject* CreateObject(std::string_view name, ISceneRoot* gm);
};

template <class T> T* BattleManager::Create(ISceneRoot* gm) {
    engine::GameObject* go = CreateObject(T::ClassName, gm);
    T* manager = go->AddComponent<T>();
    manager->Register(gm);
    manager->m_currentTrans = go->transform();
    return manager;
}

} // namespace vor
