/*
 * Jitters one object around a stored rest position until a countdown runs out. SetCamera records
 * the object and its local position, ShowShake loads the countdown, step rate and amplitude, and
 * Update spends frame time on them, moving the object at the requested rate and putting it back at
 * the end. Duration and amplitude are also kept in reset copies, from which Update reloads them
 * when the countdown ends.
 */
#include "battle/view/ShakeCamera.h"

#include <string>

#include "platform/engine/core/Random.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"
#include "platform/ui/ScreenLog.h"

namespace vor {

namespace {

constexpr float kDefaultFps = 20.0f;
constexpr float kDefaultDelta = 10.0f;
constexpr float kRestFrameTime = 0.03f;

} // namespace

void ShakeCamera::Start() {
    VOR_HOOK(&ShakeCamera::Start, this);
    fps = kDefaultFps;
    frameTime = kRestFrameTime;
    shakeDelta = kDefaultDelta;
}

void ShakeCamera::SetCamera(engine::GameObject* obj) {
    VOR_HOOK(&ShakeCamera::SetCamera, this, obj);
    shakeObj = obj;
    if (obj != nullptr) {
        // Every offset is added to this position and not to the current one, so steps do not
        // accumulate.
        oldPos = obj->transform()->localPosition();
    }
}

void ShakeCamera::ShowShake(int shakTime) {
    VOR_HOOK_AS(void(ShakeCamera::*)(int), &ShakeCamera::ShowShake, this, shakTime);
    ShowShake(shakTime, 30, 10);
}

void ShakeCamera::ShowShake(int shakTime, int fpsValue) {
    VOR_HOOK_AS(void(ShakeCamera::*)(int, int), &ShakeCamera::ShowShake, this, shakTime, fpsValue);
    ShowShake(shakTime, fpsValue, 10);
}

void ShakeCamera::ShowShake(int shakTime, int fpsValue, int delta) {
    VOR_HOOK_AS(void(ShakeCamera::*)(int, int, int), &ShakeCamera::ShowShake, this, shakTime, fpsValue, delta);
    const int ms = shakTime < 0 ? 0 : shakTime;
    shakeTime = static_cast<float>(ms) * 0.001f;
    resetTime = shakeTime;
    fps = static_cast<float>(fpsValue);
    shakeDelta = static_cast<float>(delta);
    resetDelta = shakeDelta;
    _isshakeCamera = true;
    ui::ScreenLog::Write("ShakeCamera: shake " + std::to_string(ms) + " ms");
}

void ShakeCamera::StopShake() {
    VOR_HOOK(&ShakeCamera::StopShake, this);
    _isshakeCamera = false;
}

void ShakeCamera::Update() {
    VOR_HOOK(&ShakeCamera::Update, this);
    if (!_isshakeCamera || shakeTime <= 0.0f) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    engine::GameObject* obj = shakeObj.get();
    shakeTime -= dt;
    if (shakeTime <= 0.0f) {
        _isshakeCamera = false;
        // The countdown is positive again after this, so it is the cleared flag that keeps Update
        // idle.
        shakeTime = resetTime;
        // Starting above zero brings the next shake's first step forward: at 30 fps the interval
        // is about 0.0333 s, so a first frame of 0.004 s is already enough.
        frameTime = kRestFrameTime;
        shakeDelta = resetDelta;
        if (obj != nullptr) {
            obj->transform()->SetLocalPosition(oldPos);
        }
        return;
    }
    frameTime += dt;
    // A rate of 0 waits for ever; a negative one steps every frame.
    if (fps == 0.0f || frameTime <= 1.0f / fps) {
        return;
    }
    // The surplus is dropped, so fps is an upper limit: with 0.016 s frames and 30 fps a step
    // comes every third frame, about 21 a second.
    frameTime = 0.0f;
    if (obj == nullptr) {
        return;
    }
    // Separate draws keep the axes independent; a draw of 0.75 with a delta of 10 moves its axis
    // by 10 * 0.5 = 5.
    const float r1 = engine::Random::value();
    const float r2 = engine::Random::value();
    // The depth stays at rest: a camera not at z = 0 must not jump for the shake.
    obj->transform()->SetLocalPosition(engine::Vector3{oldPos.x + shakeDelta * (2.0f * r1 - 1.0f),
                                                       oldPos.y + shakeDelta * (2.0f * r2 - 1.0f), oldPos.z});
}

} // namespace vor
