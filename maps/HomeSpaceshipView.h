#pragma once
// The hangar staging of the ship showcase: the ship stands on a pedestal; the scripts give its
// display scale and height by class; HomeSpaceshipRotate turns the whole staging and the
// pedestal under the finger and slowly by itself after the idle delay.

#include "maps/IShipView.h"
#include "maps/ShowcaseDrag.h"
#include "maps/ShowcaseModel.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Transform.h"

namespace vor {

class HomeSpaceshipRotate : public engine::MonoBehaviour, public maps::ShowcaseDrag {
public:
    static inline engine::Ref<HomeSpaceshipRotate> _instance;
    static HomeSpaceshipRotate* Instance() { return _instance.get(); }

    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::GameObject> yuantai;

    void Init(engine::GameObject* theTarget, engine::GameObject* pedestal);
    void StartDragProjection();
    void ShotPause();
    void SetAutoRotateDelta(float time);
    void Run();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void OnFocus(bool hasFocus);
};

class HomeSpaceshipView : public engine::MonoBehaviour, public IShipView, public maps::ShowcaseModel {
public:
    static inline engine::Ref<HomeSpaceshipView> _instance;
    static HomeSpaceshipView* Instance() { return _instance.get(); }

    engine::Ref<engine::Transform> modelTrans;
    engine::Ref<HomeSpaceshipRotate> m_rotater;
    engine::Ref<engine::Camera> defineCamera;
    engine::Ref<engine::GameObject> lights;
    engine::Ref<engine::GameObject> yuantai;

    bool isRotate() const;
    void SetIsRotate(bool value);

    void LoadSpaceship(engine::GameObject* go, std::string_view path) override;
    void AdapteScene(int shipType) override;
    void StartDragProjection() override;
    void ClearGameObject() override;
    void ShotPause() override;
    std::string GetModelPath() override;
    void SetCameraCullingMask(int mask) override;
    void DisableEffects() override;
    void SetAutoRotateDelta(float time) override;
    void StopAnimation() override;
    void Run() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace vor
