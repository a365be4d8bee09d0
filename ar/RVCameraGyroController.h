#pragma once
// RVCameraGyroController: sways its object (and optionally a model) with the device's gyroscope
// and lets both spring back at their restore rates.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Mathf.h"

namespace vor {

class RVCameraGyroController : public engine::MonoBehaviour {
public:
    engine::Quaternion _cameraInitRotation = engine::Quaternion::identity();
    engine::Quaternion _cameraLastRotation = engine::Quaternion::identity();
    float cameraVertRotateRateScale = 0.0f;
    float cameraHoriRotateRateScale = 0.0f;
    float cameraRestoreRate = 0.0f;
    float CameraMaxRotateRate = engine::Mathf::PI;
    engine::Ref<engine::Transform> ModelTransform;
    engine::Vector3 _modelInitPos{};
    float modelVertRotateRateScale = 0.0f;
    float modelHoriRotateRateScale = 0.0f;
    float modelRestoreRate = 0.0f;
    bool _isStartGyro = false;

    void StartGyro();
    void StopGyro();

protected:
    void Update() override;
};

} // namespace vor
