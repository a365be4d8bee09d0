/*
 * Keeps a staged model together with its pool path, and gives the stagings small helpers for
 * camera, sky box and activation. Attach sets target and modelPath as a pair, ClearModel hands the
 * object back and empties both, and ModelPath and HideEffects read what is held. Attach does not
 * release an earlier model, so ClearModel has to run first, as SpaceshipView::LoadSpaceship does.
 */
#include "maps/ShowcaseModel.h"

#include "battle/rules/BattleHost.h"
#include "battle/rules/LayerManager.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/engine/rendering/Skybox.h"
#include "resources/facade/ResourcesManager.h"

namespace vor::maps {

void ShowcaseModel::Attach(engine::GameObject* go, engine::Transform* holder, std::string_view path) {
    VOR_HOOK(&ShowcaseModel::Attach, this, go, holder, path);
    target = go;
    if (go == nullptr) {
        return;
    }
    engine::Transform* t = go->transform();
    // With false the object keeps its local values rather than its world pose; the next three
    // lines then reset those, so a reused object loses any offset, scale or turn it had.
    t->SetParent(holder, false);
    t->SetLocalPosition(engine::Vector3::zero());
    t->SetLocalScale(engine::Vector3::one());
    t->SetLocalRotation(engine::Quaternion::identity());
    go->SetActive(true);
    modelPath.assign(path);
}

void ShowcaseModel::ClearModel() {
    VOR_HOOK(&ShowcaseModel::ClearModel, this);
    engine::GameObject* go = target.get();
    if (go == nullptr) {
        return;
    }
    if (!modelPath.empty()) {
        ResourcesManager::Instance().DestroyGameObject(modelPath, eResourceType::Global, go, true);
    }
    modelPath.clear();
    target.reset();
}

std::string ShowcaseModel::ModelPath() const {
    VOR_HOOK(&ShowcaseModel::ModelPath, this);
    // An Attach with null empties target but leaves an earlier modelPath in place, so the path
    // counts only while target is set.
    return target ? modelPath : std::string();
}

void ShowcaseModel::HideEffects() const {
    VOR_HOOK(&ShowcaseModel::HideEffects, this);
    const engine::GameObject* go = target.get();
    if (go == nullptr) {
        return;
    }
    const engine::Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        engine::GameObject* child = t->GetChild(i)->gameObject();
        // Only direct children are tested: a child without its own MeshRenderer is switched off
        // even if a mesh sits deeper below it.
        if (child->GetComponent<engine::MeshRenderer>() == nullptr) {
            child->SetActive(false);
        }
    }
}

engine::Camera* MainCamera() {
    return BattleHost::Camera(CameraType::CT_MainCamera);
}

int ShowcaseCullingMask(int mask) {
    return mask == -1 ? LayerManager::uavLayerMask() : mask;
}

void CopyCamera(const engine::Camera* templ, engine::Camera* main) {
    if (templ == nullptr || main == nullptr) {
        return;
    }
    main->CopyFrom(*templ);
    main->transform()->SetPosition(templ->transform()->position());
    main->transform()->SetEulerAngles(templ->transform()->eulerAngles());
}

engine::Material* FirstSkyBox(const engine::Transform* root) {
    if (root == nullptr) {
        return nullptr;
    }
    const engine::Skybox* sky = root->gameObject()->GetComponentInChildren<engine::Skybox>(true);
    return sky != nullptr ? sky->material() : nullptr;
}

void SetActive(engine::GameObject* go, bool active) {
    if (go != nullptr) {
        go->SetActive(active);
    }
}

} // namespace vor::maps
