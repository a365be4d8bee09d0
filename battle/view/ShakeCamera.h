#pragma once
// Shakes one scene object, as a rule a camera, around its rest position for a number of
// milliseconds; the scripts call it too.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/math/Vector.h"

namespace vor {

class ShakeCamera : public engine::MonoBehaviour {
public:
    ShakeCamera() = default;

    void SetCamera(engine::GameObject* obj);
    // shakTime in milliseconds (a negative one counts as 0); fps 30 and delta 10 when absent.
    void ShowShake(int shakTime);
    void ShowShake(int shakTime, int fps);
    void ShowShake(int shakTime, int fps, int delta);
    void StopShake();
    bool isShaking() const { return _isshakeCamera; }

    float shakeTime = 0.0f;
    float fps = 20.0f;
    float frameTime = 0.0f;
    float shakeDelta = 10.0f;
    engine::Ref<engine::GameObject> shakeObj;

protected:
    void Start() override;
    void Update() override;

private:
    bool _isshakeCamera = false;
    float resetTime = 0.0f;
    float resetDelta = 0.0f;
    engine::Vector3 oldPos{};
};

} // namespace vor
