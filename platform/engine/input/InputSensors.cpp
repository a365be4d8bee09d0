/*
 * Keeps the scripted gyroscope and acceleration in one function-local store, which the setters
 * write and the getters read directly, without the frame delay of the touch and key feed. An
 * engine reset puts the defaults back.
 */
#include "platform/engine/core/Engine.h"
#include "platform/engine/input/Input.h"

namespace vor::engine {

namespace {
struct Sensors {
    bool gyroAvailable = false;
    Gyroscope gyro;
    Vector3 acceleration;
};
Sensors& S() {
    static Sensors sensors;
    return sensors;
}
[[maybe_unused]] const bool g_resetHook = (Engine::AddResetHook([] { S() = Sensors{}; }), true);
} // namespace

bool Input::gyroAvailable() {
    return S().gyroAvailable;
}
Gyroscope& Input::gyro() {
    // A phone without a gyroscope reads it as off, whatever was asked of it.
    if (!S().gyroAvailable) {
        // Stored, not just reported: the gyroscope stays off once it becomes available, until it
        // is enabled again.
        S().gyro.enabled = false;
    }
    return S().gyro;
}
Vector3 Input::acceleration() {
    return S().acceleration;
}
void Input::SetGyroAvailable(bool value) {
    S().gyroAvailable = value;
}
void Input::SetGyroRotationRate(Vector3 rateUnbiased) {
    S().gyro.rotationRateUnbiased = rateUnbiased;
}
void Input::SetAcceleration(Vector3 value) {
    S().acceleration = value;
}

} // namespace vor::engine
