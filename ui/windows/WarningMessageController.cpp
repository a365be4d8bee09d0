/*
 * Shows a text and hides its object when a countdown runs out. OnEnable loads mTimer, Update
 * counts it down and, on expiry, calls the optional Lua callback once. SetMessage does not touch
 * mTimer, so the time left depends on the activation alone.
 */
#include "ui/windows/WarningMessageController.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/hook/Hook.h"
#include "platform/ui/ScreenLog.h"

namespace vor {

void WarningMessageController::Awake() {
    VOR_HOOK(&WarningMessageController::Awake, this);
    aniGroup = GetComponent<UIAnimationGroup>();
}

void WarningMessageController::OnEnable() {
    VOR_HOOK(&WarningMessageController::OnEnable, this);
    mTimer = durationTime;
}

void WarningMessageController::SetMessage(std::string_view value) {
    VOR_HOOK_AS(void(WarningMessageController::*)(std::string_view), &WarningMessageController::SetMessage, this,
                value);
    if (aniGroup) {
        aniGroup->PlayForward();
    }
    if (tween) {
        // The tween is enabled as well as rewound, so that one which has already stopped plays
        // again.
        tween->SetEnabled(true);
        tween->ResetToBeginning();
    }
    if (label) {
        label->SetText(value);
    }
    if (!screenName.empty()) {
        ui::ScreenLog::Show("MessageManager", screenName, value);
    }
}

void WarningMessageController::SetMessage(std::string_view value, lua::Function callback) {
    VOR_HOOK_AS(void(WarningMessageController::*)(std::string_view, lua::Function),
                &WarningMessageController::SetMessage, this, value, callback);
    SetMessage(value);
    luaFun = std::move(callback);
}

void WarningMessageController::CloseWindow() {
    VOR_HOOK(&WarningMessageController::CloseWindow, this);
    gameObject()->SetActive(false);
}

void WarningMessageController::Update() {
    VOR_HOOK(&WarningMessageController::Update, this);
    // With durationTime 1.5 and frames of 0.5 seconds, mTimer goes 1.0, 0.5, 0.0 and the window
    // closes in the third Update.
    if (mTimer > 0.0f) {
        mTimer -= engine::Time::deltaTime();
    }
    if (mTimer <= 0.0f && gameObject()->activeSelf()) {
        gameObject()->SetActive(false);
        if (luaFun) {
            // The callback leaves the member before it is called, so one that it stores for a
            // following message is not wiped afterwards.
            lua::Function fn = std::move(luaFun);
            luaFun.Reset();
            fn.Call();
        }
    }
}

} // namespace vor
