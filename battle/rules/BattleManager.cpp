/*
 * Holds the root reference each manager is registered with and passes ship arrivals and departures
 * on to that root. The phase steps have no behaviour of their own here, so a derived manager
 * overrides those it takes part in. Create must register the manager before ship calls can reach
 * the root.
 */
#include "battle/rules/BattleManager.h"

#include "battle/rules/ISceneRoot.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/hook/Hook.h"

namespace vor {

SceneRootPtr BattleManager::GM() const {
    VOR_HOOK(&BattleManager::GM, this);
    return m_gameManager.get();
}

void BattleManager::Initialize() {
    VOR_HOOK(&BattleManager::Initialize, this);
}

void BattleManager::Prepare() {
    VOR_HOOK(&BattleManager::Prepare, this);
}

void BattleManager::BeginBattle() {
    VOR_HOOK(&BattleManager::BeginBattle, this);
}

void BattleManager::RetreatBattle() {
    VOR_HOOK(&BattleManager::RetreatBattle, this);
}

void BattleManager::EndBattle() {
    VOR_HOOK(&BattleManager::EndBattle, this);
}

void BattleManager::CheckBattle() {
    VOR_HOOK(&BattleManager::CheckBattle, this);
}

void BattleManager::Register(ISceneRoot* manager) {
    VOR_HOOK(&BattleManager::Register, this, manager);
    m_gameManager = manager;
}

void BattleManager::onAddSpaceship(Core* core) {
    VOR_HOOK(&BattleManager::onAddSpaceship, this, core);
    // With no root registered, or one the reference no longer yields, the ship is not reported and
    // nothing fails.
    if (ISceneRoot* gm = m_gameManager.get()) {
        gm->AddSpaceship(core);
    }
}

void BattleManager::onRemoveSpaceship(Core* core) {
    VOR_HOOK(&BattleManager::onRemoveSpaceship, this, core);
    if (ISceneRoot* gm = m_gameManager.get()) {
        gm->RemoveSpaceship(core);
    }
}

engine::GameObject* BattleManager::CreateObject(std::string_view name, ISceneRoot* gm) {
    VOR_HOOK(&BattleManager::CreateObject, name, gm);
    engine::GameObject* go = engine::GameObject::Create(name, gm != nullptr ? gm->CacheTransform() : nullptr);
    // Position and turn are local, so the child sits exactly on its parent. A null root gives a
    // null parent.
    go->transform()->SetLocalPosition(engine::Vector3{});
    go->transform()->SetLocalRotation(engine::Quaternion::identity());
    return go;
}

} // namespace vor
