#pragma once
// Extension operations on scene objects: tags and layers, child search, get-or-add of
// components and position setters.

#include <string_view>

#include "core/util/TransformExtensions.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"

namespace vor::Common {

class GameObjectExtensions {
public:
    using GameObject = engine::GameObject;
    using Vector3 = engine::Vector3;

    static void SetTag(GameObject* go, std::string_view tag, bool children);
    static void SetTagAndLayer(GameObject* go, std::string_view tag, int layer, bool children);
    // The scene object of what TransformExtensions::FindChild finds, or nullptr.
    static GameObject* FindChild(GameObject* go, std::string_view name, bool recursion);

    // The T component of the direct child (or child path) `name`.
    template <class T> static T* FindChild(GameObject* go, std::string_view name) {
        VOR_HOOK_AS(T * (*)(GameObject*, std::string_view), &GameObjectExtensions::FindChild<T>, go, name);
        if (go == nullptr) {
            return nullptr;
        }
        return TransformExtensions::FindChild<T>(go->transform(), name);
    }
    // The T component of what the plain FindChild finds.
    template <class T> static T* FindChild(GameObject* go, std::string_view name, bool recursion) {
        VOR_HOOK_AS(T * (*)(GameObject*, std::string_view, bool), &GameObjectExtensions::FindChild<T>, go, name,
                    recursion);
        GameObject* found = FindChild(go, name, recursion);
        return found != nullptr ? found->GetComponent<T>() : nullptr;
    }
    // The object's T component, added when it has none; nullptr for a missing object.
    template <class T> static T* GetOrAddComp(GameObject* go) {
        VOR_HOOK(&GameObjectExtensions::GetOrAddComp<T>, go);
        if (go == nullptr) {
            return nullptr;
        }
        if (T* c = go->GetComponent<T>()) {
            return c;
        }
        return go->AddComponent<T>();
    }

    // World position, one coordinate or all.
    static void SetPosX(GameObject* go, float v);
    static void SetPosY(GameObject* go, float v);
    static void SetPosZ(GameObject* go, float v);
    static void SetPos(GameObject* go, Vector3 position);
    static void SetPos(GameObject* go, float x, float y, float z);
    // Local position, one coordinate or all.
    static void SetLocalPosX(GameObject* go, float v);
    static void SetLocalPosY(GameObject* go, float v);
    static void SetLocalPosZ(GameObject* go, float v);
    static void SetLocalPos(GameObject* go, Vector3 position);
    static void SetLocalPos(GameObject* go, float x, float y, float z);
};

} // namespace vor::Common
