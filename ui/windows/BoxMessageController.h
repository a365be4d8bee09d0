#pragma once
// BoxMessageController: a message box with a title, a message and an OK and a cancel button,
// answering with native or Lua callbacks. An open box ignores new requests (except the forced
// one-button form). BoxMessageController2 is the same box under a second name, so that the
// notice centre's second box can be open together with the first.

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/core/Component.h"
#include "platform/lua/Value.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UITable.h"
#include "platform/ui/UITweener.h"
#include "platform/ui/UIWidget.h"

namespace vor {

class BoxMessageController : public engine::MonoBehaviour {
public:
    using Action = std::function<void()>;

    engine::Ref<ui::UIPanel> panel;
    engine::Ref<ui::UILabel> labelTitle;
    engine::Ref<ui::UILabel> labelMessgge;
    engine::Ref<ui::UILabel> labelOk;
    engine::Ref<ui::UILabel> labelCancel;
    engine::Ref<engine::GameObject> btnOkGo;
    engine::Ref<engine::GameObject> btnCancelGo;
    engine::Ref<ui::UITable> btnTable;
    engine::Ref<ui::TweenAlpha> tween;
    Action okAction;
    Action cancelACtion;
    lua::Function okLuaAction;
    lua::Function canceLualACtion;
    int originPanelDepth = 1;
    bool isOpen = false;
    // The field name the box is shown under on the screen log ("boxMessage"); empty: not logged.
    std::string screenName;

    // OK and cancel, native callbacks; the title is empty when not given.
    void SetBoxMessage(std::string_view message, std::string_view okBtnText, Action okCallBack,
                       std::string_view cancelBtnText, Action cancelCallBack, std::string_view title);
    // One button (OK when `isOKType`, else cancel); `forceUpdate` also rewrites an open box.
    void SetBoxMessage(std::string_view message, std::string_view btnText, Action callBack, std::string_view title,
                       bool forceUpdate, bool isOKType);
    // OK only, Lua callback, with title.
    void SetBoxMessage(std::string_view message, std::string_view okBtnText, lua::Function okCallBack,
                       std::string_view title);
    // OK and cancel, Lua callbacks; the title stays.
    void SetBoxMessage(std::string_view message, std::string_view okBtnText, lua::Function okCallBack,
                       std::string_view cancelBtnText, lua::Function cancelCallBack);
    void SetPanelDepth(int val);
    void closeWin();

    // The button handlers (what a tap on the buttons runs).
    void OnClickOk();
    void OnClickCancel();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    // Shows the window with its texts and the chosen buttons (the common part of the forms).
    void Open(std::string_view message, std::string_view okText, std::string_view cancelText, bool showOk,
              bool showCancel);
    void Press(bool ok);
    void BindButtons();
    void LogShown() const;
};

class BoxMessageController2 final : public BoxMessageController {};

} // namespace vor
