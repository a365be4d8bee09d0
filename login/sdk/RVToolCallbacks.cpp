/*
 * Carries answers of the native device tool from the native thread to the game's handlers. A
 * proxy's onCallback only posts the text to a named receiver on the answer object; that receiver
 * is a static Handle, which reads the JSON and calls a slot of RVToolPlatform, or the handler
 * bound to one permission request. The answer object has to exist before the native call is made,
 * so that the posted message finds its receiver. Slots are read when the message is handled, not
 * when the question is asked.
 */
#include "login/sdk/RVToolCallbacks.h"

#include "login/sdk/JsonText.h"
#include "login/sdk/RVToolPlatform.h"
#include "login/sdk/RVToolPlatformAndroid.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectMessages.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

#include <charconv>
#include <cstdlib>
#include <stdexcept>

namespace vor::com::ravik508::RVTool {

namespace {
constexpr std::string_view kObject = RVToolPlatformAndroid::kAnswerObject;

// The "status" text of an answer {"function", "status"}; an error when it is missing or not a text.
std::string StatusText(const std::string& msg) {
    // With exceptions switched off, broken JSON parses to a discarded value, which is not an
    // object, so it fails in the same test as a bare number or list.
    const nlohmann::json root = nlohmann::json::parse(msg, nullptr, false);
    if (!root.is_object()) {
        throw std::runtime_error("the answer is not a JSON object");
    }
    auto it = root.find("status");
    if (it == root.end() || !it->is_string()) {
        throw std::runtime_error("\"status\" is not a text");
    }
    return it->get<std::string>();
}

// Runs a handler step, turning a failure into the adapter's error line.
template <class F> void Guarded(const char* where, F&& step) {
    try {
        // The step includes the call of the stored handler, so a std::exception thrown there is
        // logged under the adapter's name too and does not reach the message dispatch.
        step();
    } catch (const std::exception& e) {
        log::ErrorAt(where, e.what());
    }
}

// Gives each permission request a receiver name of its own (#1, #2 and so on), so overlapping
// requests do not get each other's answers. The counter is a plain int: call it on the main thread
// only.
std::string NextRequestMethod() {
    static int serial = 0;
    return "RequestPermissionCallback#" + std::to_string(++serial);
}
} // namespace

void RVToolAnswerProxy::onCallback(std::string msg) {
    VOR_HOOK(&RVToolAnswerProxy::onCallback, this, msg);
    // Touches no slot or game object directly, because this runs off the main thread.
    native::NativeBridge::SendMessageToObject(kObject, m_method, std::move(msg));
}

void OnHasNotchCallback::Handle(const std::string& msg) {
    VOR_HOOK(&OnHasNotchCallback::Handle, msg);
    Guarded("OnHasNotchCallback.onCallback", [&] {
        // Only the exact text "1" means notched. Another text, such as "0" or "true", counts as no
        // notch, while an unquoted 1 is an error from StatusText.
        const bool notched = StatusText(msg) == "1";
        if (RVToolPlatform::hasNotchCallback) {
            RVToolPlatform::hasNotchCallback(notched);
        }
    });
}

void OnGetNotchScaleCallback::Handle(const std::string& msg) {
    VOR_HOOK(&OnGetNotchScaleCallback::Handle, msg);
    Guarded("OnGetNotchScaleCallback.onCallback", [&] {
        const std::string status = StatusText(msg);
        char* end = nullptr;
        const float scale = std::strtof(status.c_str(), &end);
        // The whole text has to be a number: "0.5" passes, "12px" stops at the p and fails. Empty
        // text needs its own test, since there the end pointer equals the end of the text.
        if (status.empty() || end != status.c_str() + status.size()) {
            throw std::runtime_error("status '" + status + "' is not a number");
        }
        if (RVToolPlatform::getNotchScaleCallback) {
            RVToolPlatform::getNotchScaleCallback(scale);
        }
    });
}

void IsEmulatorCallback::Handle(const std::string& msg) {
    VOR_HOOK(&IsEmulatorCallback::Handle, msg);
    Guarded("IsEmulatorCallback.onCallback", [&] {
        const std::string status = StatusText(msg);
        int value = 0;
        const auto [end, err] = std::from_chars(status.data(), status.data() + status.size(), value);
        // Stricter than the scale: no leading space or plus sign, "1.5" stops at the point, and a
        // value too large for an int comes back as an error code.
        if (status.empty() || err != std::errc() || end != status.data() + status.size()) {
            throw std::runtime_error("status '" + status + "' is not an integer");
        }
        if (RVToolPlatform::isEmulatorCallback) {
            RVToolPlatform::isEmulatorCallback(value);
        }
    });
}

void OnScreenShotWatcherCallback::Handle(const std::string& msg) {
    VOR_HOOK(&OnScreenShotWatcherCallback::Handle, msg);
    // The text is not read, so whatever message arrives counts as the event.
    if (RVToolPlatform::screenShotWatcherCallback) {
        RVToolPlatform::screenShotWatcherCallback();
    }
}

void CloseWebViewCallback::Handle(const std::string& msg) {
    VOR_HOOK(&CloseWebViewCallback::Handle, msg);
    if (RVToolPlatform::closeWebViewCallback) {
        RVToolPlatform::closeWebViewCallback();
    }
}

RequestPermissionCallback::RequestPermissionCallback(IRVTool::requestPermissionCallback callBack)
    : RVToolAnswerProxy(NextRequestMethod()) {
    // The receiver is bound now, on the main thread; it goes after its one answer.
    EnsureAnswerObject();
    // The lambda keeps copies of the name and the handler, so it does not depend on the lifetime
    // of this proxy.
    const std::string method = m_method;
    if (auto* host = engine::GameObject::Find(kObject)) {
        engine::ObjectMessages::AddReceiver(host, method, [method, callBack](const std::string& msg) {
            // A text that does not read is logged inside Handle, so the receiver is still removed
            // afterwards. The object is looked up again in case it has gone since.
            Handle(msg, callBack);
            if (auto* owner = engine::GameObject::Find(kObject)) {
                engine::ObjectMessages::RemoveReceiver(owner, method);
            }
        });
    }
}

void RequestPermissionCallback::Handle(const std::string& msg, const IRVTool::requestPermissionCallback& callBack) {
    VOR_HOOK(&RequestPermissionCallback::Handle, msg, callBack);
    Guarded("RequestPermissionCallback.onCallback", [&] {
        const nlohmann::json root = nlohmann::json::parse(msg, nullptr, false);
        if (!root.is_object()) {
            throw std::runtime_error("the answer is not a JSON object");
        }
        auto status = root.find("status");
        // Here "status" is a JSON boolean, unlike the text that the other answers carry, so
        // StatusText does not fit.
        if (status == root.end() || !status->is_boolean()) {
            throw std::runtime_error("\"status\" is not a boolean");
        }
        const std::string denied = MemberText(root, "deniedPermissions").value_or("");
        if (callBack) {
            callBack(status->get<bool>(), denied);
        }
    });
}

void EnsureAnswerObject() {
    // Returning early keeps the receivers from being added twice to one object.
    if (engine::GameObject::Find(kObject) != nullptr) {
        return;
    }
    engine::GameObject* host = engine::GameObject::Create(kObject);
    engine::Object::DontDestroyOnLoad(host);
    using engine::ObjectMessages;
    // These names have to match the ones the adapters pass to RVToolAnswerProxy, or their answers
    // find no receiver.
    ObjectMessages::AddReceiver(host, "OnHasNotchCallback", &OnHasNotchCallback::Handle);
    ObjectMessages::AddReceiver(host, "OnGetNotchScaleCallback", &OnGetNotchScaleCallback::Handle);
    ObjectMessages::AddReceiver(host, "IsEmulatorCallback", &IsEmulatorCallback::Handle);
    ObjectMessages::AddReceiver(host, "OnScreenShotWatcherCallback", &OnScreenShotWatcherCallback::Handle);
    ObjectMessages::AddReceiver(host, "CloseWebViewCallback", &CloseWebViewCallback::Handle);
}

} // namespace vor::com::ravik508::RVTool
