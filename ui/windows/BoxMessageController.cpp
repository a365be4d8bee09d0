/*
 * Runs a reusable message box with up to two buttons. A SetBoxMessage overload stores the
 * callbacks, fills the labels, shows the object and writes a log line. A click goes through Press,
 * which closes the box and then runs the callbacks of that button. Native and Lua callbacks have
 * separate slots, and isOpen decides whether a new message is accepted.
 */
#include "ui/windows/BoxMessageController.h"

#include "platform/engine/core/GameObject.h"
#include "platform/hook/Hook.h"
#include "platform/ui/Localization.h"
#include "platform/ui/ScreenLog.h"
#include "platform/ui/UIEventListener.h"

namespace vor {
namespace {

// The fallback is itself a localization key, so a default caption follows the current language.
std::string TextOr(std::string_view text, std::string_view key) {
    return text.empty() ? ui::Localization::Get(key) : std::string(text);
}

void SetText(const engine::Ref<ui::UILabel>& label, std::string_view text) {
    if (label) {
        label->SetText(text);
    }
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool value) {
    if (go) {
        go->SetActive(value);
    }
}

} // namespace

void BoxMessageController::Awake() {
    VOR_HOOK(&BoxMessageController::Awake, this);
    panel = GetComponent<ui::UIPanel>();
    // closeWin puts this depth back, undoing any SetPanelDepth made for one message.
    originPanelDepth = panel ? panel->depth : 1;
    BindButtons();
}

void BoxMessageController::OnDisable() {
    VOR_HOOK(&BoxMessageController::OnDisable, this);
    // Covers the object being switched off from outside: without this, later messages would be
    // refused as if the box were still showing.
    isOpen = false;
}

void BoxMessageController::BindButtons() {
    VOR_HOOK(&BoxMessageController::BindButtons, this);
    // Assigned, not added: binding twice leaves one handler.
    if (btnOkGo) {
        ui::UIEventListener::Get(btnOkGo.get())->onClick =
            [self = engine::Ref<BoxMessageController>(this)](engine::GameObject*) {
                if (self) {
                    self->OnClickOk();
                }
            };
    }
    if (btnCancelGo) {
        ui::UIEventListener::Get(btnCancelGo.get())->onClick =
            [self = engine::Ref<BoxMessageController>(this)](engine::GameObject*) {
                if (self) {
                    self->OnClickCancel();
                }
            };
    }
}

void BoxMessageController::Open(std::string_view message, std::string_view okText, std::string_view cancelText,
                                bool showOk, bool showCancel) {
    VOR_HOOK(&BoxMessageController::Open, this, message, okText, cancelText, showOk, showCancel);
    isOpen = true;
    gameObject()->SetActive(true);
    // An empty message leaves the label as it is, which after closeWin means blank.
    if (!message.empty()) {
        SetText(labelMessgge, message);
    }
    SetText(labelOk, TextOr(okText, "确定"));
    SetText(labelCancel, TextOr(cancelText, "取消"));
    if (tween) {
        tween->SetEnabled(true);
        tween->ResetToBeginning();
    }
    // The buttons are switched before the table is laid out, so that the row fits the ones
    // showing.
    SetActive(btnOkGo, showOk);
    SetActive(btnCancelGo, showCancel);
    if (btnTable) {
        btnTable->Reposition();
    }
}

void BoxMessageController::SetBoxMessage(std::string_view message, std::string_view okBtnText, Action okCallBack,
                                         std::string_view cancelBtnText, Action cancelCallBack,
                                         std::string_view title) {
    VOR_HOOK_AS(void(BoxMessageController::*)(std::string_view, std::string_view, Action, std::string_view, Action,
                                              std::string_view),
                &BoxMessageController::SetBoxMessage, this, message, okBtnText, okCallBack, cancelBtnText,
                cancelCallBack, title);
    // A message that arrives while the box is open is dropped together with its callbacks; it
    // isn't queued.
    if (isOpen) {
        return;
    }
    SetText(labelTitle, title);
    okAction = std::move(okCallBack);
    cancelACtion = std::move(cancelCallBack);
    Open(message, okBtnText, cancelBtnText, true, true);
    LogShown();
}

// One-button form: isOKType picks which button, caption and callback slot are used. With
// forceUpdate it rewrites a box that is already open, where the other overloads give up.
void BoxMessageController::SetBoxMessage(std::string_view message, std::string_view btnText, Action callBack,
                                         std::string_view title, bool forceUpdate, bool isOKType) {
    VOR_HOOK_AS(void(BoxMessageController::*)(std::string_view, std::string_view, Action, std::string_view, bool, bool),
                &BoxMessageController::SetBoxMessage, this, message, btnText, callBack, title, forceUpdate, isOKType);
    if (isOpen && !forceUpdate) {
        return;
    }
    // Read before isOpen is set below, so that a forced update changes the contents in place
    // without replaying the opening tween.
    const bool wasOpen = isOpen;
    gameObject()->SetActive(true);
    if (!message.empty()) {
        SetText(labelMessgge, message);
    }
    if (isOKType) {
        SetText(labelOk, btnText.empty() ? std::string_view("确定") : btnText);
        okAction = std::move(callBack);
    } else {
        SetText(labelCancel, btnText.empty() ? std::string_view("取消") : btnText);
        cancelACtion = std::move(callBack);
    }
    SetActive(btnOkGo, isOKType);
    SetActive(btnCancelGo, !isOKType);
    SetText(labelTitle, title);
    if (!wasOpen && tween) {
        tween->SetEnabled(true);
        tween->ResetToBeginning();
    }
    if (btnTable) {
        btnTable->Reposition();
    }
    isOpen = true;
    LogShown();
}

void BoxMessageController::SetBoxMessage(std::string_view message, std::string_view okBtnText, lua::Function okCallBack,
                                         std::string_view title) {
    VOR_HOOK_AS(void(BoxMessageController::*)(std::string_view, std::string_view, lua::Function, std::string_view),
                &BoxMessageController::SetBoxMessage, this, message, okBtnText, okCallBack, title);
    if (isOpen) {
        return;
    }
    SetText(labelTitle, title);
    okLuaAction = std::move(okCallBack);
    // The cancel button is hidden, so its empty text merely falls back to the default caption.
    Open(message, okBtnText, {}, true, false);
    LogShown();
}

// Takes no title, so the title label keeps its contents, which closeWin has blanked if it closed
// the last box.
void BoxMessageController::SetBoxMessage(std::string_view message, std::string_view okBtnText, lua::Function okCallBack,
                                         std::string_view cancelBtnText, lua::Function cancelCallBack) {
    VOR_HOOK_AS(void(BoxMessageController::*)(std::string_view, std::string_view, lua::Function, std::string_view,
                                              lua::Function),
                &BoxMessageController::SetBoxMessage, this, message, okBtnText, okCallBack, cancelBtnText,
                cancelCallBack);
    if (isOpen) {
        return;
    }
    okLuaAction = std::move(okCallBack);
    canceLualACtion = std::move(cancelCallBack);
    Open(message, okBtnText, cancelBtnText, true, true);
    LogShown();
}

void BoxMessageController::SetPanelDepth(int val) {
    VOR_HOOK(&BoxMessageController::SetPanelDepth, this, val);
    if (panel) {
        panel->depth = val;
    }
}

// Hides the box without running or clearing callbacks; Press deals with those after this returns.
// A second call does nothing.
void BoxMessageController::closeWin() {
    VOR_HOOK(&BoxMessageController::closeWin, this);
    if (!isOpen) {
        return;
    }
    if (tween) {
        tween->ResetToBeginning();
    }
    // Blanked so that a later box opened with an empty message doesn't show the old one.
    SetText(labelMessgge, "");
    SetText(labelTitle, "");
    gameObject()->SetActive(false);
    SetActive(btnOkGo, false);
    SetActive(btnCancelGo, false);
    isOpen = false;
    if (panel) {
        panel->depth = originPanelDepth;
    }
}

void BoxMessageController::Press(bool ok) {
    VOR_HOOK(&BoxMessageController::Press, this, ok);
    // Closing comes first because it clears isOpen. A callback that opens another box would
    // otherwise be refused.
    closeWin();
    // Taken out before they run: a box opened from a callback keeps the callbacks it stores.
    Action native = std::move(ok ? okAction : cancelACtion);
    lua::Function script = std::move(ok ? okLuaAction : canceLualACtion);
    // The slots of both buttons are emptied, so the callback of the button that wasn't pressed
    // can't fire in a later box. After Cancel, for example, okAction and okLuaAction are discarded
    // unused.
    okAction = nullptr;
    cancelACtion = nullptr;
    okLuaAction.Reset();
    canceLualACtion.Reset();
    // When both kinds are set for the button, the native callback runs before the Lua one.
    if (native) {
        native();
    }
    if (script) {
        script.Call();
    }
}

void BoxMessageController::OnClickOk() {
    VOR_HOOK(&BoxMessageController::OnClickOk, this);
    Press(true);
}

void BoxMessageController::OnClickCancel() {
    VOR_HOOK(&BoxMessageController::OnClickCancel, this);
    Press(false);
}

// Reads the labels and buttons back instead of taking arguments, so it has to be called after they
// are set. It then records what is really displayed, including a message that was kept.
void BoxMessageController::LogShown() const {
    VOR_HOOK(&BoxMessageController::LogShown, this);
    if (screenName.empty() || !ui::ScreenLog::HasSink()) {
        return;
    }
    std::string line = labelTitle ? labelTitle->text() : std::string();
    line += '|';
    line += labelMessgge ? labelMessgge->text() : std::string();
    // Hidden buttons are left out: title "A", message "B" and a lone OK button captioned "C" give
    // "A|B|C".
    if (btnOkGo && btnOkGo->activeSelf()) {
        line += '|';
        line += labelOk ? labelOk->text() : std::string();
    }
    if (btnCancelGo && btnCancelGo->activeSelf()) {
        line += '|';
        line += labelCancel ? labelCancel->text() : std::string();
    }
    ui::ScreenLog::Show("MessageManager", screenName, line);
}

} // namespace vor
