#pragma once
// The hangar's companions: HomeDragCtrl moves the camera along its camera path as one finger
// drags sideways; HomeLabPosition keeps an interface element over a point of the 3D hangar.

#include <memory>
#include <string>

#include "platform/engine/camera/Camera.h"
#include "platform/engine/camera/CameraPath.h"
#include "platform/engine/core/Component.h"

namespace vor {

class CustomInput;

class HomeDragCtrl : public engine::MonoBehaviour {
public:
    HomeDragCtrl();
    ~HomeDragCtrl() override;

    engine::Ref<engine::CameraPathAnimator> pathAnimator;
    std::unique_ptr<CustomInput> m_customInput;
    float moverate = 0.0f;

    // Position on the path, 0 to 1.
    void SetProcess(float pc);

protected:
    void Awake() override;
    void Update() override;
};

class HomeLabPosition : public engine::MonoBehaviour {
public:
    std::string widgetCameraPath;
    std::string wroldCameraPath;
    std::string anchorPath;
    engine::Ref<engine::Camera> widgetCamera;
    engine::Ref<engine::Camera> wroldCamera;
    engine::Ref<engine::Transform> anchorTran;

protected:
    void Start() override;
    void Update() override;
};

} // namespace vor
