/*
 * Forwards the messages of the login flow to the notice centre, and text lookups to the
 * localisation. The centre is fetched anew on each call and tested before use, so it may appear or
 * go away between calls. Without one, the actions passed in are dropped and never run, so a flow
 * that waits for a button gets no answer.
 */
#include "login/LoginUi.h"

#include "platform/hook/Hook.h"
#include "platform/ui/Localization.h"
#include "ui/notice/MessageManager.h"

namespace vor::Login {

namespace {
MessageManager* M() { return MessageManager::Instance(); }
} // namespace

// Does not need the notice centre, so texts resolve without one.
std::string LoginUi::L(std::string_view key) {
    VOR_HOOK(&LoginUi::L, key);
    return ui::Localization::Get(key);
}

void LoginUi::Hint(std::string_view text) {
    VOR_HOOK(&LoginUi::Hint, text);
    if (MessageManager* m = M()) {
        m->CommonHint(text);
    }
}
void LoginUi::SpecialHint(std::string_view text, float time) {
    VOR_HOOK(&LoginUi::SpecialHint, text, time);
    if (MessageManager* m = M()) {
        m->SpecailHint(text, time);
    }
}
void LoginUi::Warning(std::string_view text) {
    VOR_HOOK(&LoginUi::Warning, text);
    if (MessageManager* m = M()) {
        m->ShowWarning(text);
    }
}
void LoginUi::Box(std::string_view text, std::string_view ok, Action onOk) {
    // The hook line comes before the move, as onOk has no dependable content afterwards; the other
    // methods that take actions keep the same order.
    VOR_HOOK(&LoginUi::Box, text, ok, onOk);
    if (MessageManager* m = M()) {
        m->ShowMessageBox(text, ok, std::move(onOk));
    }
}
void LoginUi::Confirm(std::string_view text, std::string_view ok, Action onOk, std::string_view cancel,
                      Action onCancel) {
    VOR_HOOK(&LoginUi::Confirm, text, ok, onOk, cancel, onCancel);
    if (MessageManager* m = M()) {
        m->ShowMessageBox(text, ok, std::move(onOk), cancel, std::move(onCancel));
    }
}
// Uses the centre's second box, the one that CloseBox2 closes; boxes from Box and Confirm have no
// closing call here.
void LoginUi::Box2(std::string_view text, std::string_view ok, Action onOk, std::string_view cancel,
                   Action onCancel) {
    VOR_HOOK(&LoginUi::Box2, text, ok, onOk, cancel, onCancel);
    if (MessageManager* m = M()) {
        m->ShowMessageBox2(text, ok, std::move(onOk), cancel, std::move(onCancel));
    }
}
void LoginUi::CloseBox2() {
    VOR_HOOK(&LoginUi::CloseBox2);
    if (MessageManager* m = M()) {
        m->CloseMessageBox2();
    }
}
// The title comes last, after the action. Since text, ok and title share one type, swapped
// arguments would still compile.
void LoginUi::RealName(std::string_view text, std::string_view ok, Action onOk, std::string_view title) {
    VOR_HOOK(&LoginUi::RealName, text, ok, onOk, title);
    if (MessageManager* m = M()) {
        m->ShowRealNameSystem(text, ok, std::move(onOk), title);
    }
}
void LoginUi::AntiAddiction(std::string_view text, std::string_view ok, Action onOk, std::string_view title,
                            bool isOKType) {
    VOR_HOOK(&LoginUi::AntiAddiction, text, ok, onOk, title, isOKType);
    if (MessageManager* m = M()) {
        m->ShowAntiAddictionMsg(text, ok, std::move(onOk), title, isOKType);
    }
}
void LoginUi::CloseAntiAddiction() {
    VOR_HOOK(&LoginUi::CloseAntiAddiction);
    if (MessageManager* m = M()) {
        m->CloseAntiAddictionMsg();
    }
}
void LoginUi::NetworkBlock(float seconds) {
    VOR_HOOK(&LoginUi::NetworkBlock, seconds);
    if (MessageManager* m = M()) {
        m->ShowNetworkBlock(seconds);
    }
}
// NoticeMechine calls this on a failed connection without checking that a block is showing.
void LoginUi::CloseNetworkBlock() {
    VOR_HOOK(&LoginUi::CloseNetworkBlock);
    if (MessageManager* m = M()) {
        m->CloseNetworkBlock();
    }
}

} // namespace vor::Login
