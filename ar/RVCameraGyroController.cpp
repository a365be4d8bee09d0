/*
 * Sways a camera and an optional model against the device's rotation while easing both back to
 * their rest poses. StartGyro records those poses and enables the gyroscope, Update applies the
 * motion, and StopGyro ends it, leaving both where they are.
 */
#include "ar/RVCameraGyroController.h"

#include "platform/engine/core/Time.h"
#include "platform/engine/input/Input.h"
#include "platform/hook/Hook.h"

namespace vor {

void RVCameraGyroController::StartGyro() {
    VOR_HOOK(&RVCameraGyroController::StartGyro, this);
    _isStartGyro = true;
    // The rest position is taken just here, so ModelTransform has to be set before StartGyro.
    if (const engine::Transform* model = ModelTransform.get()) {
        _modelInitPos = model->localPosition();
    }
    _cameraInitRotation = transform()->localRotation();
    _cameraLastRotation = _cameraInitRotation;
    engine::Input::gyro().enabled = true;
}

void RVCameraGyroController::StopGyro() {
    VOR_HOOK(&RVCameraGyroController::StopGyro, this);
    _isStartGyro = false;
    engine::Input::gyro().enabled = false;
}

void RVCameraGyroController::Update() {
    VOR_HOOK(&RVCameraGyroController::Update, this);
    const engine::Gyroscope& gyro = engine::Input::gyro();
    if (!_isStartGyro || !gyro.enabled) {
        return;
    }
    const float rx = gyro.rotationRateUnbiased.x;
    const float ry = gyro.rotationRateUnbiased.y;
    const float dt = engine::Time::deltaTime();
    engine::Transform* t = transform();
    t->Rotate({cameraVertRotateRateScale * -rx, cameraHoriRotateRateScale * -ry, 0.0f}, engine::Space::Self);
    // Closes a fraction of the remaining angle: a rate of 2 at 0.02 s gives 4 percent per frame.
    t->SetLocalRotation(engine::Quaternion::Slerp(t->localRotation(), _cameraInitRotation, cameraRestoreRate * dt));
    if (engine::Transform* model = ModelTransform.get()) {
        // The axes cross over: turning about y shifts the model along x, and turning about x
        // shifts it along y.
        model->SetLocalPosition(model->localPosition() +
                                engine::Vector3{modelHoriRotateRateScale * -ry, modelVertRotateRateScale * -rx, 0.0f});
        model->SetLocalPosition(engine::Vector3::Lerp(model->localPosition(), _modelInitPos, modelRestoreRate * dt));
    }
}

} // namespace vor
