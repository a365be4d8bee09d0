/*
 * Answers device questions by calling static methods of a native tool class, which is used only on
 * Android. Each query runs Init first and then looks at m_hasTool; without the tool it returns a
 * fixed fallback. Native results arrive as a variant, and a result of an unexpected type is
 * treated like a missing one.
 */
#include "login/sdk/SDKTools.h"

#include "platform/engine/core/Application.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/native/NativeBridge.h"

namespace vor {

namespace {
bool OnAndroid() {
    return engine::Application::platform() == engine::RuntimePlatform::Android;
}
} // namespace

// Cheap to repeat: once the flag is set the platform is not asked again, so callers need no set-up
// order.
void SDKTools::Init() {
    VOR_HOOK(&SDKTools::Init, this);
    if (!m_hasTool && OnAndroid()) {
        m_hasTool = true;
    }
}

int SDKTools::getBatteryLevel() {
    VOR_HOOK(&SDKTools::getBatteryLevel, this);
    Init();
    if (!m_hasTool) {
        return 1;
    }
    const native::NativeValue v = native::NativeBridge::CallStatic(kToolClass, "getBatteryLevel");
    // get_if gives null when the variant holds another type, which leads to the fallback 1 instead
    // of an exception.
    const auto* level = std::get_if<int32_t>(&v);
    return level ? *level : 1;
}

std::string SDKTools::getNetworkStateName() {
    VOR_HOOK(&SDKTools::getNetworkStateName, this);
    Init();
    if (!m_hasTool) {
        return "UnKnown";
    }
    const native::NativeValue v = native::NativeBridge::CallStatic(kToolClass, "getNetworkStateName");
    const auto* name = std::get_if<std::string>(&v);
    return name ? *name : std::string("UnKnown");
}

// Matching is exact and case-sensitive. WIFI and WiFi are both accepted, while a name outside the
// list, such as 5G or wifi, ends as NET_NONE, the same code as UnKnown.
int SDKTools::NetworkCode(std::string_view name) {
    VOR_HOOK(&SDKTools::NetworkCode, name);
    if (name == "NotReachable") {
        return NET_NotReachable;
    }
    if (name == "UnKnown") {
        return NET_NONE;
    }
    if (name == "WiFi" || name == "WIFI") {
        return NET_WIFI;
    }
    if (name == "2G") {
        return NET_2G;
    }
    if (name == "3G") {
        return NET_3G;
    }
    if (name == "4G") {
        return NET_4G;
    }
    return NET_NONE;
}

int SDKTools::getNetworkState() {
    VOR_HOOK(&SDKTools::getNetworkState, this);
    // Without the tool the name is UnKnown, so the result is NET_NONE and not NET_NotReachable.
    return NetworkCode(getNetworkStateName());
}

void SDKTools::openThirdBox() {
    VOR_HOOK(&SDKTools::openThirdBox, this);
    Init();
    if (!m_hasTool) {
        log::ErrorAt("SDKTools.openThirdBox", "no native tool class on this platform");
        return;
    }
    // Asks for notification permission; the call's result is not used. checkNotifyAuth reads the
    // state separately.
    native::NativeBridge::CallStatic(kToolClass, "requestNotificationAuthorization");
}

bool SDKTools::checkNotifyAuth() {
    VOR_HOOK(&SDKTools::checkNotifyAuth, this);
    Init();
    if (!m_hasTool) {
        log::ErrorAt("SDKTools.checkNotifyAuth", "no native tool class on this platform");
        return false;
    }
    const native::NativeValue v = native::NativeBridge::CallStatic(kToolClass, "remoteNotificationStatus");
    const auto* status = std::get_if<int32_t>(&v);
    if (status == nullptr) {
        log::ErrorAt("SDKTools.checkNotifyAuth", "the native call gave no status");
        return false;
    }
    // Only status 1 counts as granted. False also covers a missing tool and a missing status,
    // which are told apart only by the log.
    return *status == 1;
}

std::string SDKTools::GetHostByName(const std::string& domain) {
    VOR_HOOK(&SDKTools::GetHostByName, this, domain);
    return domain;
}

} // namespace vor
