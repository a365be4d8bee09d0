/*
 * Finds the world and interface cameras by path and carries a point from one camera's view into
 * the other's world. An installed projection takes precedence over the default route through the
 * screen point.
 */
#include "ui/anchor/UICameras.h"

#include "platform/engine/core/GameObject.h"
#include "platform/hook/Hook.h"

namespace vor {
namespace {

UICameras::Projection& Installed() {
    static UICameras::Projection projection;
    return projection;
}

} // namespace

engine::Camera* UICameras::GetCamera(int kind) {
    VOR_HOOK(&UICameras::GetCamera, kind);
    const char* path = kind == 1 ? "CameraRoot/Main Camera" : kind == 2 ? "CameraRoot/UI Root/Camera" : nullptr;
    if (path == nullptr) {
        return nullptr;
    }
    engine::GameObject* go = engine::GameObject::Find(path);
    return go != nullptr ? go->GetComponent<engine::Camera>() : nullptr;
}

engine::Vector3 UICameras::Postion3DTo2D(engine::Vector3 world, engine::Camera* from, engine::Camera* to) {
    VOR_HOOK(&UICameras::Postion3DTo2D, world, from, to);
    if (from == nullptr || to == nullptr) {
        return {};
    }
    // Both cameras are non-null here, and an empty std::function tests false, so the default
    // follows. The installed projection's result is returned unchanged, so it must set z itself.
    if (const Projection& projection = Installed()) {
        return projection(world, from, to);
    }
    engine::Vector3 p = to->ScreenToWorldPoint(from->WorldToScreenPoint(world));
    p.z = 0.0f;
    return p;
}

void UICameras::SetProjection(Projection projection) {
    VOR_HOOK(&UICameras::SetProjection, projection);
    Installed() = std::move(projection);
}

} // namespace vor
