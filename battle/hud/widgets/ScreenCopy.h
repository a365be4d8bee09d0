#pragma once
// Layout paths and copies: an object (or its component) at a path below a root, and a row or
// number copied from a layout template under `parent`, at the origin, unrotated, unscaled and
// switched on (nothing when the template is missing or was not built clonable).

#include <string_view>

#include "platform/engine/assets/TemplateSource.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

namespace vor::hud {

inline engine::GameObject* At(engine::GameObject* root, std::string_view path) {
    engine::Transform* t = root != nullptr ? root->transform()->Find(path) : nullptr;
    return t != nullptr ? t->gameObject() : nullptr;
}

template <class T> T* ComponentAt(engine::GameObject* root, std::string_view path) {
    engine::GameObject* go = At(root, path);
    return go != nullptr ? go->GetComponent<T>() : nullptr;
}

inline engine::GameObject* CopyRow(const engine::GameObject* templateGo, engine::Transform* parent) {
    if (templateGo == nullptr) {
        return nullptr;
    }
    engine::GameObject* go = engine::InstantiateClone(templateGo, parent);
    if (go == nullptr) {
        return nullptr;
    }
    engine::Transform* t = go->transform();
    t->SetLocalPosition(engine::Vector3{});
    t->SetLocalRotation(engine::Quaternion::identity());
    t->SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f});
    go->SetActive(true);
    return go;
}

} // namespace vor::hud
