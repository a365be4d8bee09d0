#pragma once
// GuestMessageController: the yes/no confirmation panel ("SureContinuePanel"), a window of the
// window stack. Yes and no go back one window first, then run their callbacks, then close.
// Its children are found by path when it is created.

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/core/Component.h"
#include "platform/lua/Value.h"
#include "platform/ui/UITweener.h"
#include "platform/ui/UIWidget.h"

namespace vor {

class IUIDepthOwner;

class GuestMessageController : public engine::MonoBehaviour {
public:
    using Action = std::function<void()>;

    engine::Ref<ui::UILabel> labDesc;
    engine::Ref<engine::GameObject> btnYes;
    engine::Ref<ui::UILabel> labYes;
    engine::Ref<engine::GameObject> btnNo;
    engine::Ref<ui::UILabel> labNo;
    engine::Ref<ui::TweenAlpha> tween;
    Action okAction;
    Action cancelACtion;
    lua::Function okLuaAction;
    lua::Function canceLualACtion;
    engine::Ref<engine::Component> theSceneController; // implements IUIDepthOwner
    bool isOpen = false;

    void SetBoxMessage(std::string_view message, std::string_view okBtnText, Action okCallBack,
                       std::string_view cancelBtnText, Action cancelCallBack);
    void SetBoxMessage(std::string_view message, std::string_view okBtnText, lua::Function okCallBack,
                       std::string_view cancelBtnText, lua::Function cancelCallBack);
    void SetBoxMessage(std::string_view message, std::string_view okBtnText, Action okCallBack);

    void OnClickYes();
    void OnClickNo();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // False when the panel is open already.
    bool Open(std::string_view message, std::string_view okText, std::string_view cancelText, bool showNo);
    void Answer(bool yes);
    void Close();
    IUIDepthOwner* DepthOwner() const;
};

} // namespace vor
