#pragma once
// The battle scene with the real view under its root, as the scene template names its parts:
// the camera rig with the main camera, the gesture recogniser and the view camera, each added by
// its registered name; the caller adds the scene root.

#include <gtest/gtest.h>

#include "battle/view/FightCameraController.h"
#include "platform/engine/assets/ComponentRegistry.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/GameObject.h"

namespace vor::test {

struct ViewScene {
    engine::GameObject* scene = nullptr;
    Logic::Fight::FightCameraController* rig = nullptr;
    engine::Camera* mainCamera = nullptr;
};

inline ViewScene MakeViewScene() {
    ViewScene v;
    v.scene = engine::GameObject::Create("BattleScene");
    auto* rigObject = engine::GameObject::Create("CameraController", v.scene->transform());
    v.rig = static_cast<Logic::Fight::FightCameraController*>(
        engine::ComponentRegistry::AddComponent(*rigObject, "FightCameraController"));
    v.rig->zoomPitchCurve.keys = {{0.0f, 30.0f, 30.0f, 30.0f}, {1.0f, 60.0f, 30.0f, 30.0f}};
    auto* mainObject = engine::GameObject::Create("Main Camera", rigObject->transform());
    mainObject->SetTag("MainCamera");
    v.mainCamera = mainObject->AddComponent<engine::Camera>();
    auto* inputObject = engine::GameObject::Create("Input", v.scene->transform());
    EXPECT_NE(engine::ComponentRegistry::AddComponent(*inputObject, "FightEventSystem"), nullptr);
    auto* viewerObject = engine::GameObject::Create("Viewer", v.scene->transform());
    EXPECT_NE(engine::ComponentRegistry::AddComponent(*viewerObject, "FightCameraViewer"), nullptr);
    return v;
}

} // namespace vor::test
