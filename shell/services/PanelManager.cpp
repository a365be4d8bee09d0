#include "shell/services/PanelManager.h"

#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Template.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/hook/Hook.h"
#include "shell/host/LuaBehaviour.h"
#include "shell/host/Util.h"

namespace vor::LuaFramework {

engine::Transform* PanelManager::Parent() {
    VOR_HOOK(&PanelManager::Parent, this);
    if (!parent) {
        if (engine::GameObject* go = engine::GameObject::FindWithTag("GuiCamera")) {
            parent = engine::Ref<engine::Transform>(go->transform());
        }
    }
    return parent.get();
}

Routine PanelManager::StartCreatePanel(std::string name, engine::AssetBundle* bundle, lua::Function func) {
    const std::string assetName = name + "Panel";
    const engine::Template* prefab = Util::LoadAsset(bundle, assetName);
    co_yield WaitForEndOfFrame{};
    engine::Transform* at = Parent();
    if (at == nullptr || at->Find(assetName) != nullptr || prefab == nullptr) {
        co_return;
    }
    engine::GameObject* go = engine::Object::Instantiate(*prefab);
    go->SetName(assetName);
    go->SetLayer(engine::LayerMask::NameToLayer("Default"));
    go->transform()->SetParent(at);
    go->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    go->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    const engine::Ref<engine::GameObject> made(go);
    co_yield WaitForEndOfFrame{};
    if (!made) {
        co_return;
    }
    made->AddComponent<LuaBehaviour>()->data.clear();
    if (func) {
        func.Call({LuaBehaviour::ToLua(made.get())});
    }
}

} // namespace vor::LuaFramework
