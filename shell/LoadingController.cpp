/*
 * Drives the loading bar with two values: the target and the shown fill, which the frame update
 * moves towards it. A scene load sets both directly over the first half of the bar. The rest is
 * glided, and reaches the end only once the scene is loaded and the block is released.
 */
#include "shell/LoadingController.h"

#include "platform/engine/Time.h"
#include "platform/hook/Hook.h"

#include <algorithm>

namespace vor {

void LoadingController::Awake() {
    VOR_HOOK(&LoadingController::Awake, this);
    s_instance = this;
}

void LoadingController::OnDestroy() {
    VOR_HOOK(&LoadingController::OnDestroy, this);
    if (s_instance.get() == this) {
        s_instance.reset();
    }
}

void LoadingController::Update() {
    VOR_HOOK(&LoadingController::Update, this);
    if (curPercent < percent) {
        // The target is the upper bound, so a long frame cannot overshoot it. From 0.5 to 1.0 at
        // speed 0.2 takes 2.5 seconds.
        curPercent = std::clamp(curPercent + speed * engine::Time::deltaTime(), 0.0f, percent);
    }
}

void LoadingController::MaskShow(bool isShowMaskBg, bool isShowWaitCircle, bool siCtrlMask) {
    VOR_HOOK(&LoadingController::MaskShow, this, isShowMaskBg, isShowWaitCircle, siCtrlMask);
    percent = curPercent = 0.0f;
    speed = 0.2f;
    gameObject()->SetActive(true);
    if (waitCircle) {
        waitCircle->SetActive(isShowWaitCircle);
    }
    if (isShowMaskBg) {
        if (maskBg) {
            maskBg->SetActive(true); // the tips are ready at once here
        }
    } else {
        // With no background the bar reads full at once, so nothing waits on it.
        percent = curPercent = 1.0f;
        if (siCtrlMask && maskBg) {
            maskBg->SetActive(false);
        }
    }
}

void LoadingController::MaskClose() {
    VOR_HOOK(&LoadingController::MaskClose, this);
    // Scene type 5 survives the close; any other goes back to 1.
    if (sceneType != 5) {
        sceneType = 1;
    }
    gameObject()->SetActive(false);
}

void LoadingController::SetRealProgress(float value) {
    VOR_HOOK(&LoadingController::SetRealProgress, this, value);
    // A load of 0.6 shows as 0.3, a finished one as 0.5.
    const float v = value * RelativeScenePercent;
    percent = curPercent = v;
    _isSceneLoadComplete = value == 1.0f;
    if (_isSceneLoadComplete) {
        if (_isUnblocked) {
            SetPercentAndSpeed(1.0f, 0.2f);
        } else {
            // Still blocked: creep towards 0.9, about 40 seconds from 0.5, until SetIsCompleteLoad
            // releases it.
            SetPercentAndSpeed(0.9f, 0.01f);
        }
    }
}

void LoadingController::SetProgress(float value, float normalSpeed, float limitNum, float maxSpeed) {
    VOR_HOOK(&LoadingController::SetProgress, this, value, normalSpeed, limitNum, maxSpeed);
    SetPercentAndSpeed(value, value - curPercent > limitNum ? maxSpeed : normalSpeed);
}

void LoadingController::SetPercentAndSpeed(float newPercenr, float newSpeed) {
    VOR_HOOK(&LoadingController::SetPercentAndSpeed, this, newPercenr, newSpeed);
    percent = newPercenr;
    speed = newSpeed;
}

void LoadingController::SetIsCompleteLoad(bool value) {
    VOR_HOOK(&LoadingController::SetIsCompleteLoad, this, value);
    _isUnblocked = value;
    // Covers a release that comes after the load; SetRealProgress covers the opposite order.
    if (value && _isSceneLoadComplete) {
        SetPercentAndSpeed(1.0f, 0.7f);
    }
}

} // namespace vor
