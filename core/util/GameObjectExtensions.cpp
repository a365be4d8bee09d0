#include "core/util/GameObjectExtensions.h"

#include "platform/log/Log.h"

namespace vor::Common {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

void GameObjectExtensions::SetTag(GameObject* go, std::string_view tag, bool children) {
    VOR_HOOK(&GameObjectExtensions::SetTag, go, tag, children);
    VOR_FAIL_NULL(go);
    TransformExtensions::SetTag(go->transform(), tag, children);
}

void GameObjectExtensions::SetTagAndLayer(GameObject* go, std::string_view tag, int layer, bool children) {
    VOR_HOOK(&GameObjectExtensions::SetTagAndLayer, go, tag, layer, children);
    VOR_FAIL_NULL(go);
    TransformExtensions::SetTagAndLayer(go->transform(), tag, layer, children);
}

GameObject* GameObjectExtensions::FindChild(GameObject* go, std::string_view name, bool recursion) {
    VOR_HOOK_AS(GameObject * (*)(GameObject*, std::string_view, bool), &GameObjectExtensions::FindChild, go, name,
                recursion);
    if (go == nullptr) {
        return nullptr;
    }
    Transform* found = TransformExtensions::FindChild(go->transform(), name, recursion);
    return found != nullptr ? found->gameObject() : nullptr;
}

void GameObjectExtensions::SetPosX(GameObject* go, float v) {
    VOR_HOOK(&GameObjectExtensions::SetPosX, go, v);
    VOR_FAIL_NULL(go);
    Vector3 p = go->transform()->position();
    p.x = v;
    go->transform()->SetPosition(p);
}

void GameObjectExtensions::SetPosY(GameObject* go, float v) {
    VOR_HOOK(&GameObjectExtensions::SetPosY, go, v);
    VOR_FAIL_NULL(go);
    Vector3 p = go->transform()->position();
    p.y = v;
    go->transform()->SetPosition(p);
}

void GameObjectExtensions::SetPosZ(GameObject* go, float v) {
    VOR_HOOK(&GameObjectExtensions::SetPosZ, go, v);
    VOR_FAIL_NULL(go);
    Vector3 p = go->transform()->position();
    p.z = v;
    go->transform()->SetPosition(p);
}

void GameObjectExtensions::SetPos(GameObject* go, Vector3 position) {
    VOR_HOOK_AS(void (*)(GameObject*, Vector3), &GameObjectExtensions::SetPos, go, position);
    VOR_FAIL_NULL(go);
    go->transform()->SetPosition(position);
}

void GameObjectExtensions::SetPos(GameObject* go, float x, float y, float z) {
    VOR_HOOK_AS(void (*)(GameObject*, float, float, float), &GameObjectExtensions::SetPos, go, x, y, z);
    SetPos(go, Vector3(x, y, z));
}

void GameObjectExtensions::SetLocalPosX(GameObject* go, float v) {
    VOR_HOOK(&GameObjectExtensions::SetLocalPosX, go, v);
    VOR_FAIL_NULL(go);
    Vector3 p = go->transform()->localPosition();
    p.x = v;
    go->transform()->SetLocalPosition(p);
}

void GameObjectExtensions::SetLocalPosY(GameObject* go, float v) {
    VOR_HOOK(&GameObjectExtensions::SetLocalPosY, go, v);
    VOR_FAIL_NULL(go);
    Vector3 p = go->transform()->localPosition();
    p.y = v;
    go->transform()->SetLocalPosition(p);
}

void GameObjectExtensions::SetLocalPosZ(GameObject* go, float v) {
    VOR_HOOK(&GameObjectExtensions::SetLocalPosZ, go, v);
    VOR_FAIL_NULL(go);
    Vector3 p = go->transform()->localPosition();
    p.z = v;
    go->transform()->SetLocalPosition(p);
}

void GameObjectExtensions::SetLocalPos(GameObject* go, Vector3 position) {
    VOR_HOOK_AS(void (*)(GameObject*, Vector3), &GameObjectExtensions::SetLocalPos, go, position);
    VOR_FAIL_NULL(go);
    go->transform()->SetLocalPosition(position);
}

void GameObjectExtensions::SetLocalPos(GameObject* go, float x, float y, float z) {
    VOR_HOOK_AS(void (*)(GameObject*, float, float, float), &GameObjectExtensions::SetLocalPos, go, x, y, z);
    SetLocalPos(go, Vector3(x, y, z));
}

} // namespace vor::Common
