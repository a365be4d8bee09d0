#pragma once
// WarningMessageController: a text window that closes by itself `durationTime` seconds after
// it became active (warning, information and achievement windows). A new text for a window
// already showing restarts its animations but not its countdown.

#include <string>
#include <string_view>

#include "platform/engine/core/Component.h"
#include "platform/lua/Value.h"
#include "platform/ui/UITweener.h"
#include "platform/ui/UIWidget.h"
#include "ui/anim/UIAnimationGroup.h"

namespace vor {

class WarningMessageController : public engine::MonoBehaviour {
public:
    engine::Ref<ui::UILabel> label;
    float durationTime = 1.5f;
    float mTimer = 0.0f;
    engine::Ref<ui::TweenAlpha> tween;
    engine::Ref<UIAnimationGroup> aniGroup;
    lua::Function luaFun;
    // The field name this window is shown under on the screen log ("warningMessage"); empty:
    // not logged.
    std::string screenName;

    void SetMessage(std::string_view value);
    void SetMessage(std::string_view value, lua::Function callback);
    void CloseWindow();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

} // namespace vor
