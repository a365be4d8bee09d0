// Util: scene objects and components.
#include "shell/host/Util.h"

#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/ComponentRegistry.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/Template.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/ui/UIEventListener.h"

namespace vor {

namespace {

engine::GameObject* ObjectOf(engine::Transform* t) {
    return t != nullptr ? t->gameObject() : nullptr;
}

void SetLayerDown(engine::Transform* t, int layer) {
    for (int i = 0; i < t->childCount(); ++i) {
        engine::Transform* child = t->GetChild(i);
        child->gameObject()->SetLayer(layer);
        SetLayerDown(child, layer);
    }
}

} // namespace

engine::GameObject* Util::Child(const engine::GameObject* go, std::string_view subnode) {
    VOR_HOOK_AS(engine::GameObject * (*)(const engine::GameObject*, std::string_view), &Util::Child, go, subnode);
    return go != nullptr ? ObjectOf(go->transform()->Find(subnode)) : nullptr;
}

engine::GameObject* Util::Child(const engine::Transform* go, std::string_view subnode) {
    VOR_HOOK_AS(engine::GameObject * (*)(const engine::Transform*, std::string_view), &Util::Child, go, subnode);
    return go != nullptr ? ObjectOf(go->Find(subnode)) : nullptr;
}

engine::GameObject* Util::Peer(const engine::GameObject* go, std::string_view subnode) {
    VOR_HOOK_AS(engine::GameObject * (*)(const engine::GameObject*, std::string_view), &Util::Peer, go, subnode);
    return go != nullptr ? Peer(go->transform(), subnode) : nullptr;
}

engine::GameObject* Util::Peer(const engine::Transform* go, std::string_view subnode) {
    VOR_HOOK_AS(engine::GameObject * (*)(const engine::Transform*, std::string_view), &Util::Peer, go, subnode);
    // An object without a parent has no peers.
    engine::Transform* parent = go != nullptr ? go->parent() : nullptr;
    return parent != nullptr ? ObjectOf(parent->Find(subnode)) : nullptr;
}

void Util::ClearChild(engine::Transform* go) {
    VOR_HOOK(&Util::ClearChild, go);
    if (go == nullptr) {
        return;
    }
    for (int i = go->childCount() - 1; i >= 0; --i) {
        engine::Object::Destroy(go->GetChild(i)->gameObject());
    }
}

engine::Component* Util::AddComponent(engine::GameObject* go, std::string_view assembly, std::string_view classname) {
    VOR_HOOK(&Util::AddComponent, go, assembly, classname);
    VOR_FAIL_NULL_V(go, nullptr);
    const std::string name = std::string(assembly) + "." + std::string(classname);
    engine::Component* added = engine::ComponentRegistry::Add(*go, name);
    VOR_FAIL_COND_V(added == nullptr, nullptr, "错误是 no component type named " + name);
    return added;
}

std::optional<std::vector<engine::Component*>> Util::GetComponentsInChildren(engine::GameObject* go,
                                                                             std::string_view typeName) {
    VOR_HOOK(&Util::GetComponentsInChildren, go, typeName);
    VOR_FAIL_COND_V(go == nullptr, std::nullopt, "错误是 no scene object");
    std::vector<engine::Component*> found;
    VOR_FAIL_COND_V(!engine::ComponentRegistry::FindInChildren(*go, typeName, true, found), std::nullopt,
                    "错误是 no component type named " + std::string(typeName));
    return found;
}

const engine::Template* Util::LoadAsset(engine::AssetBundle* bundle, std::string_view name) {
    VOR_HOOK(&Util::LoadAsset, bundle, name);
    if (bundle == nullptr) {
        return nullptr;
    }
    auto* prefab = bundle->LoadAsset<engine::Prefab>(name);
    return prefab != nullptr ? &prefab->GetTemplate() : nullptr;
}

const engine::Template* Util::LoadPrefab(std::string_view path) {
    VOR_HOOK(&Util::LoadPrefab, path);
    return engine::Resources::LoadTemplate(path);
}

engine::GameObject* Util::InstantiateGameObject(const engine::Template* prefab) {
    VOR_HOOK(&Util::InstantiateGameObject, prefab);
    return prefab != nullptr ? engine::Object::Instantiate(*prefab) : nullptr;
}

void Util::SetIdentityPosition(engine::GameObject* go) {
    VOR_HOOK(&Util::SetIdentityPosition, go);
    if (go == nullptr) {
        return;
    }
    engine::Transform* t = go->transform();
    t->SetLocalPosition({0.0f, 0.0f, 0.0f});
    t->SetLocalRotation(engine::Quaternion::identity());
    t->SetLocalScale({1.0f, 1.0f, 1.0f});
}

void Util::ChangeLayer(engine::GameObject* obj, std::string_view layerName) {
    VOR_HOOK_AS(void (*)(engine::GameObject*, std::string_view), &Util::ChangeLayer, obj, layerName);
    if (obj == nullptr) {
        return;
    }
    const int layer = engine::LayerMask::NameToLayer(layerName);
    VOR_FAIL_COND(layer < 0, "no layer named " + std::string(layerName));
    if (obj->layer() == layer) {
        return; // already there: the children keep their own layers
    }
    SetLayerDown(obj->transform(), layer);
    obj->SetLayer(layer);
}

void Util::ChangeLayer(engine::GameObject* obj, int layer) {
    VOR_HOOK_AS(void (*)(engine::GameObject*, int), &Util::ChangeLayer, obj, layer);
    if (obj == nullptr) {
        return;
    }
    SetLayerDown(obj->transform(), layer);
    obj->SetLayer(layer);
}

std::string Util::GetUIFullPath(const engine::GameObject* go) {
    VOR_HOOK(&Util::GetUIFullPath, go);
    std::string path;
    for (const engine::Transform* t = go != nullptr ? go->transform() : nullptr; t != nullptr; t = t->parent()) {
        if (t->gameObject()->name() == "UI Root") {
            break;
        }
        path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
    }
    return path;
}

void Util::AddClick(engine::GameObject* go, lua::Function luafunc) {
    VOR_HOOK(&Util::AddClick, go, luafunc);
    if (go == nullptr || !luafunc) {
        return;
    }
    // Every call adds one more handler to those already there.
    ui::UIEventListener::Combine(ui::UIEventListener::Get(go)->onClick,
                                 [luafunc = std::move(luafunc)](engine::GameObject*) {
                                     if (luafunc) {
                                         luafunc.Call();
                                     }
                                 });
}

} // namespace vor
