/*
 * Starts the façade's managers once, taking the persistent ManagerName::Game object as the sign
 * that this was done, and clears the game when the root scene manager reports a reload.
 */
#include "shell/startup/GameManager.h"

#include "platform/engine/core/GameObject.h"
#include "platform/hook/Hook.h"
#include "shell/host/AppFacade.h"
#include "shell/host/ManagerName.h"
#include "shell/scenes/SceneManager.h"

namespace vor::LuaFramework {

void GameManager::ActionGame() {
    VOR_HOOK(&GameManager::ActionGame, this);
    // The object survives scene loads, so a later call finds it and skips StartUp.
    if (engine::GameObject::Find(ManagerName::Game) == nullptr) {
        engine::GameObject* go = engine::GameObject::Create(ManagerName::Game);
        engine::Object::DontDestroyOnLoad(go);
        AppFacade::Instance().StartUp();
    }
    auto* root = ::vor::Manager::SceneManager::Instance();
    if (root != nullptr && root->IsReloadGame()) {
        ::vor::Manager::SceneManager::OnClearGame();
    }
}

} // namespace vor::LuaFramework
