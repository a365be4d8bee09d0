#include "resources/ResourceMgr.h"

#include "core/lifecycle/ObjectDestroyer.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/hook/Hook.h"
#include "resources/loaders/AssetLoader.h"
#include "resources/loaders/ResourcesLoader.h"

namespace vor {

ResourceMgr::ResourceMgr()
    : m_AssetLoader(std::make_unique<AssetLoader>()), m_ResLoader(std::make_unique<ResourcesLoader>()) {
    ObjectDestroyer::Set([](engine::GameObject* go) { ResourceMgr::Instance().DestroyObject(go, false); });
}

ResourceMgr::~ResourceMgr() {
    ObjectDestroyer::Set(nullptr);
}

void ResourceMgr::DestroyObject(engine::Object* obj, bool isUnloadAsset) {
    VOR_HOOK(&ResourceMgr::DestroyObject, this, obj, isUnloadAsset);
    if (obj == nullptr) {
        return;
    }
    engine::GameObject* go = dynamic_cast<engine::GameObject*>(obj);
    if (go == nullptr) {
        if (auto* component = dynamic_cast<engine::Component*>(obj)) {
            go = component->gameObject();
        }
    }
    if (go != nullptr) {
        engine::Object::Destroy(go);
    }
}

} // namespace vor
