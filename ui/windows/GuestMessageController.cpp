/*
 * Drives a confirmation panel from filling to answer. A SetBoxMessage form calls Open, which
 * refuses while isOpen is set, and stores its callbacks only when Open accepted. A tap goes
 * through OnClickYes or OnClickNo to Answer, which pops the window stack, runs the chosen callback
 * and ends in Close. Open and Close also hand the host's shared running depth to the depth owner
 * found in Awake, so the two calls have to stay paired.
 */
#include "ui/windows/GuestMessageController.h"

#include "net/NetworkHost.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"
#include "platform/ui/Localization.h"
#include "platform/ui/ScreenLog.h"
#include "platform/ui/UIEventListener.h"
#include "ui/windows/IUIDepthOwner.h"

namespace vor {
namespace {

// Gives null when the path has no child, so a layout lacking a label or button only leaves that
// field empty; the users of these fields test them first.
template <class T> T* ChildComponent(engine::Transform* root, std::string_view path) {
    engine::Transform* child = root->Find(path);
    return child ? child->gameObject()->GetComponent<T>() : nullptr;
}

engine::GameObject* Child(engine::Transform* root, std::string_view path) {
    engine::Transform* child = root->Find(path);
    return child ? child->gameObject() : nullptr;
}

// The host's CurrentDepth hook may be unset, and it may itself return null; in both cases the
// callers leave out the depth step. The result points at the shared counter, not at a copy.
int* RunningDepth() {
    const auto& depth = Network::NetworkHost::Host().CurrentDepth;
    return depth ? depth() : nullptr;
}

} // namespace

void GuestMessageController::Awake() {
    VOR_HOOK(&GuestMessageController::Awake, this);
    engine::Transform* root = transform();
    labDesc = ChildComponent<ui::UILabel>(root, "Label_Desc");
    btnYes = Child(root, "UI_Btn/Btn_Yes");
    labYes = ChildComponent<ui::UILabel>(root, "UI_Btn/Btn_Yes/Label_Confirm");
    btnNo = Child(root, "UI_Btn/Btn_No");
    labNo = ChildComponent<ui::UILabel>(root, "UI_Btn/Btn_No/Label_No");
    // The depth manager is known only by its interface, so the components are tested one by one
    // with dynamic_cast and the first match wins.
    for (int i = 0; i < gameObject()->componentCount(); ++i) {
        engine::Component* c = gameObject()->GetComponentAtIndex(i);
        if (dynamic_cast<IUIDepthOwner*>(c) != nullptr) {
            theSceneController = c;
            break;
        }
    }
}

IUIDepthOwner* GuestMessageController::DepthOwner() const {
    VOR_HOOK(&GuestMessageController::DepthOwner, this);
    return dynamic_cast<IUIDepthOwner*>(theSceneController.get());
}

void GuestMessageController::OnEnable() {
    VOR_HOOK(&GuestMessageController::OnEnable, this);
    const engine::Ref<GuestMessageController> self(this);
    if (btnYes) {
        // Assigning onClick, rather than adding to it, means that enabling the panel again
        // replaces the handler and a tap still gives one answer.
        ui::UIEventListener::Get(btnYes.get())->onClick = [self](engine::GameObject*) {
            if (self) {
                self->OnClickYes();
            }
        };
    }
    if (btnNo) {
        ui::UIEventListener::Get(btnNo.get())->onClick = [self](engine::GameObject*) {
            if (self) {
                self->OnClickNo();
            }
        };
    }
}

void GuestMessageController::OnDisable() {
    VOR_HOOK(&GuestMessageController::OnDisable, this);
    // A panel hidden by something other than Close must not stay marked as open, or Open would
    // refuse each later request.
    isOpen = false;
}

bool GuestMessageController::Open(std::string_view message, std::string_view okText, std::string_view cancelText,
                                  bool showNo) {
    VOR_HOOK(&GuestMessageController::Open, this, message, okText, cancelText, showNo);
    if (isOpen) {
        return false;
    }
    isOpen = true;
    if (IUIDepthOwner* owner = DepthOwner()) {
        // The depth is passed by reference: SetUIDepth raises the running value itself, and
        // ResetUIDepth in Close takes it down again.
        if (int* depth = RunningDepth()) {
            owner->SetUIDepth(*depth);
        }
    }
    gameObject()->SetActive(true);
    // An empty message keeps the text the label already has.
    if (labDesc && !message.empty()) {
        labDesc->SetText(message);
    }
    const std::string yes = okText.empty() ? ui::Localization::Get("确定") : std::string(okText);
    const std::string no = cancelText.empty() ? ui::Localization::Get("取消") : std::string(cancelText);
    if (labYes) {
        labYes->SetText(yes);
    }
    if (labNo) {
        labNo->SetText(no);
    }
    // Close switches both buttons off, so they have to be set again at each opening.
    if (btnYes) {
        btnYes->SetActive(true);
    }
    if (btnNo) {
        btnNo->SetActive(showNo);
    }
    if (ui::ScreenLog::HasSink()) {
        // The log line is built from the label, so it holds the kept text when the message was
        // empty. With message "Quit?" and buttons "Yes" and "No" it reads "Quit?|Yes|No"; without
        // the no button it ends after "Yes".
        std::string line = labDesc ? labDesc->text() : std::string(message);
        line.append("|").append(yes);
        if (showNo) {
            line.append("|").append(no);
        }
        ui::ScreenLog::Show("WindowManager", "SureContinuePanel", line);
    }
    return true;
}

void GuestMessageController::SetBoxMessage(std::string_view message, std::string_view okBtnText, Action okCallBack,
                                           std::string_view cancelBtnText, Action cancelCallBack) {
    VOR_HOOK_AS(void(GuestMessageController::*)(std::string_view, std::string_view, Action, std::string_view, Action),
                &GuestMessageController::SetBoxMessage, this, message, okBtnText, okCallBack, cancelBtnText,
                cancelCallBack);
    // When Open refuses, the callbacks of the panel already showing stay as they are.
    if (Open(message, okBtnText, cancelBtnText, true)) {
        okAction = std::move(okCallBack);
        cancelACtion = std::move(cancelCallBack);
    }
}

void GuestMessageController::SetBoxMessage(std::string_view message, std::string_view okBtnText,
                                           lua::Function okCallBack, std::string_view cancelBtnText,
                                           lua::Function cancelCallBack) {
    VOR_HOOK_AS(void(GuestMessageController::*)(std::string_view, std::string_view, lua::Function, std::string_view,
                                                lua::Function),
                &GuestMessageController::SetBoxMessage, this, message, okBtnText, okCallBack, cancelBtnText,
                cancelCallBack);
    if (Open(message, okBtnText, cancelBtnText, true)) {
        okLuaAction = std::move(okCallBack);
        canceLualACtion = std::move(cancelCallBack);
    }
}

void GuestMessageController::SetBoxMessage(std::string_view message, std::string_view okBtnText, Action okCallBack) {
    VOR_HOOK_AS(void(GuestMessageController::*)(std::string_view, std::string_view, Action),
                &GuestMessageController::SetBoxMessage, this, message, okBtnText, okCallBack);
    // The empty cancel text becomes the default one on a button that is kept hidden.
    if (Open(message, okBtnText, {}, false)) {
        okAction = std::move(okCallBack);
    }
}

void GuestMessageController::Answer(bool yes) {
    VOR_HOOK(&GuestMessageController::Answer, this, yes);
    if (const auto& pop = Network::NetworkHost::Host().Pop) {
        pop("", false);
    }
    // The callback is moved to a local before it runs, so a change to the members during the call
    // cannot destroy the function being executed. The member is then set to null because a
    // moved-from std::function has no specified content.
    Action native = std::move(yes ? okAction : cancelACtion);
    (yes ? okAction : cancelACtion) = nullptr;
    lua::Function script = std::move(yes ? okLuaAction : canceLualACtion);
    (yes ? okLuaAction : canceLualACtion).Reset();
    if (native) {
        native();
    }
    if (script) {
        script.Call();
    }
    Close();
}

void GuestMessageController::OnClickYes() {
    VOR_HOOK(&GuestMessageController::OnClickYes, this);
    Answer(true);
}

void GuestMessageController::OnClickNo() {
    VOR_HOOK(&GuestMessageController::OnClickNo, this);
    Answer(false);
}

void GuestMessageController::Close() {
    VOR_HOOK(&GuestMessageController::Close, this);
    if (IUIDepthOwner* owner = DepthOwner()) {
        if (int* depth = RunningDepth()) {
            owner->ResetUIDepth(*depth);
        }
    }
    // Both answers are dropped, including the one not chosen, so nothing carries over to the next
    // question and whatever the callbacks captured is released.
    okAction = nullptr;
    cancelACtion = nullptr;
    okLuaAction.Reset();
    canceLualACtion.Reset();
    gameObject()->SetActive(false);
    if (btnYes) {
        btnYes->SetActive(false);
    }
    if (btnNo) {
        btnNo->SetActive(false);
    }
    isOpen = false;
}

} // namespace vor
