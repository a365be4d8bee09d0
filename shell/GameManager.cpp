/*
 * Creates the persistent game object and starts the application façade with it, then runs the
 * scene manager's clear step if a reload is flagged.
 */
#include "shell/GameManager.h"

#include "platform/engine/GameObject.h"
#include "platform/hook/Hook.h"
#include "shell/AppFacade.h"
#include "shell/ManagerName.h"
#include "shell/SceneManager.h"

namespace vor::LuaFramework {

void GameManager::ActionGame() {
    VOR_HOOK(&GameManager::ActionGame, this);
    // While an object of this name is found, StartUp is not run again.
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
