#pragma once
// The orbit staging of the ship showcase: the ship stands still under its holder and the main
// camera travels around it on one of six orbits (CameraRota), chosen by the ship's class. A
// drag moves the camera along the orbit; after the idle delay it drifts backwards by itself.

#include "maps/IShipView.h"
#include "maps/ShowcaseDrag.h"
#include "maps/ShowcaseModel.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Transform.h"

namespace vor {

// One camera orbit: a circle about the world's vertical axis through the origin, at a height,
// with the camera shifted sideways and up from the orbit point and looking at the target.
class CameraRota : public engine::MonoBehaviour {
public:
    float startAngle = 0.0f;
    float rollHeight = 0.0f;
    float radius = 0.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    engine::Ref<engine::Transform> rollTarget;
    engine::Ref<engine::Transform> animationObject;
    float _percentage = 0.0f;
    float _lastPercentage = 0.0f;
    engine::Vector3 _position{};
    engine::Vector3 _direction{};
    engine::Vector3 _offsetDir{};

    float percentage() const { return _percentage; }
    void Seek(float value);
};

class SpaceshipView : public engine::MonoBehaviour,
                      public IShipView,
                      public maps::ShowcaseDrag,
                      public maps::ShowcaseModel {
public:
    SpaceshipView();
    static inline engine::Ref<SpaceshipView> _instance;
    static SpaceshipView* Instance() { return _instance.get(); }

    engine::Ref<engine::Camera> defineCamera;
    engine::Ref<engine::Camera> m_mainCamera;
    engine::Ref<engine::GameObject> lights;
    engine::Ref<engine::Transform> modelTrans;
    engine::Ref<CameraRota> cpAnimator01, cpAnimator02, cpAnimator03, cpAnimator04, cpAnimator05, cpAnimator06;
    engine::Ref<CameraRota> curCpAnimator;
    float percentage = 0.0f;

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

private:
    engine::Camera* MainCamera();
    CameraRota* Orbit(int shipType) const;
};

} // namespace vor
