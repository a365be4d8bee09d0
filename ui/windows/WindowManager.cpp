/*
 * Opens a confirmation panel in two steps. Both public forms pass their texts and callbacks to the
 * Open template, which leaves a filling action with the host and then pushes the panel by name.
 * When the stack runs that action with the panel's object, the action finds or adds the controller
 * and calls its SetBoxMessage.
 */
#include "ui/windows/WindowManager.h"

#include "net/NetworkHost.h"
#include "platform/engine/core/GameObject.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "ui/windows/GuestMessageController.h"

namespace vor {
namespace {

constexpr std::string_view kPanel = "SureContinuePanel";

// Stores the filling as the stack's one-shot action and pushes the panel.
template <class Callback>
void Open(std::string_view operation, std::string_view desc, std::string_view okText, Callback ok,
          std::string_view noText, Callback no) {
    auto& host = Network::NetworkHost::Host();
    // Both hooks are tested before either is used, so a filling is never left behind without a
    // push to go with it.
    if (!host.SetCallBack || !host.Push) {
        log::ErrorAt(operation, "there is no window stack");
        return;
    }
    // The texts are copied into strings because the action may run after the caller's views have
    // ended. It is mutable since it moves the callbacks out, which makes it good for one run.
    host.SetCallBack([desc = std::string(desc), okText = std::string(okText), ok = std::move(ok),
                      noText = std::string(noText), no = std::move(no)](engine::GameObject* go) mutable {
        if (go == nullptr) {
            return;
        }
        auto* panel = go->GetComponent<GuestMessageController>();
        if (panel == nullptr) {
            panel = go->AddComponent<GuestMessageController>();
        }
        if (panel != nullptr) {
            // The type of Callback picks the native or the Lua overload here.
            panel->SetBoxMessage(desc, okText, std::move(ok), noText, std::move(no));
        }
    });
    // The push comes last, so the filling is already in place when the panel appears.
    host.Push(std::string(kPanel), true);
}

} // namespace

void WindowManager::OpenSureContinuePanel(std::string_view desc, std::string_view okText,
                                          std::function<void()> okCallback, std::string_view noText,
                                          std::function<void()> noCallback) {
    VOR_HOOK_AS(
        void (*)(std::string_view, std::string_view, std::function<void()>, std::string_view, std::function<void()>),
        &WindowManager::OpenSureContinuePanel, desc, okText, okCallback, noText, noCallback);
    Open(vor_hook_name_.view(), desc, okText, std::move(okCallback), noText, std::move(noCallback));
}

void WindowManager::OpenSureContinuePanel(std::string_view desc, std::string_view okText, lua::Function okCallback,
                                          std::string_view noText, lua::Function noCallback) {
    VOR_HOOK_AS(void (*)(std::string_view, std::string_view, lua::Function, std::string_view, lua::Function),
                &WindowManager::OpenSureContinuePanel, desc, okText, okCallback, noText, noCallback);
    Open(vor_hook_name_.view(), desc, okText, std::move(okCallback), noText, std::move(noCallback));
}

} // namespace vor
