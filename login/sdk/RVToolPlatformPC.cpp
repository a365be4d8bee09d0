#include "login/sdk/RVToolPlatformPC.h"

#include "login/sdk/RVToolPlatform.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/system/SystemInfo.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor::com::ravik508::RVTool {

std::optional<std::string> RVToolPlatformPC::RVGetSystemVersion() {
    VOR_HOOK_AS(std::optional<std::string>(RVToolPlatformPC::*)(), &RVToolPlatformPC::RVGetSystemVersion, this);
    return engine::SystemInfo::operatingSystem();
}
std::optional<std::string> RVToolPlatformPC::RVGetMobileModel() {
    VOR_HOOK_AS(std::optional<std::string>(RVToolPlatformPC::*)(), &RVToolPlatformPC::RVGetMobileModel, this);
    return engine::SystemInfo::deviceModel();
}
std::optional<std::string> RVToolPlatformPC::RVGetNetworkStateName() {
    VOR_HOOK_AS(std::optional<std::string>(RVToolPlatformPC::*)(), &RVToolPlatformPC::RVGetNetworkStateName, this);
    switch (engine::Application::internetReachability()) {
    case engine::NetworkReachability::NotReachable:
        return "NotReachable";
    case engine::NetworkReachability::ReachableViaLocalAreaNetwork:
        return "WIFI";
    case engine::NetworkReachability::ReachableViaCarrierDataNetwork:
        return "4G";
    }
    return "UnKnown";
}
int RVToolPlatformPC::RVGetNetworkState() {
    VOR_HOOK_AS(int(RVToolPlatformPC::*)(), &RVToolPlatformPC::RVGetNetworkState, this);
    return -1;
}
int RVToolPlatformPC::RVGetOperatingSystem() {
    VOR_HOOK_AS(int(RVToolPlatformPC::*)(), &RVToolPlatformPC::RVGetOperatingSystem, this);
    return RV_OPERATING_SYSTEM_ANDROID;
}
std::optional<std::string> RVToolPlatformPC::RVGetDeviceID() {
    VOR_HOOK_AS(std::optional<std::string>(RVToolPlatformPC::*)(), &RVToolPlatformPC::RVGetDeviceID, this);
    return engine::SystemInfo::deviceUniqueIdentifier();
}
std::optional<std::string> RVToolPlatformPC::RVGetTextFromClipboard() {
    VOR_HOOK_AS(std::optional<std::string>(RVToolPlatformPC::*)(), &RVToolPlatformPC::RVGetTextFromClipboard, this);
    NotImplemented("RVToolPlatformPC.RVGetTextFromClipboard");
    return std::nullopt;
}
void RVToolPlatformPC::RVSetTextToClipboard(const std::string& text) {
    VOR_HOOK_AS(void(RVToolPlatformPC::*)(const std::string&), &RVToolPlatformPC::RVSetTextToClipboard, this, text);
    NotImplemented("RVToolPlatformPC.RVSetTextToClipboard");
}
int RVToolPlatformPC::RVGetClipboardChangeCount() {
    VOR_HOOK_AS(int(RVToolPlatformPC::*)(), &RVToolPlatformPC::RVGetClipboardChangeCount, this);
    NotImplemented("RVToolPlatformPC.RVGetClipboardChangeCount");
    return 0;
}
void RVToolPlatformPC::RVGetClipboardPattern(std::function<void(int)> callback) {
    VOR_HOOK(&RVToolPlatformPC::RVGetClipboardPattern, this, std::move(callback));
    NotImplemented("RVToolPlatformPC.RVGetClipboardPattern");
}
void RVToolPlatformPC::RVHasNotch() {
    VOR_HOOK_AS(void(RVToolPlatformPC::*)(), &RVToolPlatformPC::RVHasNotch, this);
    NotImplemented("RVToolPlatformPC.RVHasNotch");
}
void RVToolPlatformPC::RVGetNotchScale() {
    VOR_HOOK_AS(void(RVToolPlatformPC::*)(), &RVToolPlatformPC::RVGetNotchScale, this);
    NotImplemented("RVToolPlatformPC.RVGetNotchScale");
}
void RVToolPlatformPC::RVSetFullScreen() {
    VOR_HOOK_AS(void(RVToolPlatformPC::*)(), &RVToolPlatformPC::RVSetFullScreen, this);
    NotImplemented("RVToolPlatformPC.RVSetFullScreen");
}
int RVToolPlatformPC::RVGetBatteryLevel() {
    VOR_HOOK_AS(int(RVToolPlatformPC::*)(), &RVToolPlatformPC::RVGetBatteryLevel, this);
    return -1;
}
void RVToolPlatformPC::RVIsEmulator() {
    VOR_HOOK_AS(void(RVToolPlatformPC::*)(), &RVToolPlatformPC::RVIsEmulator, this);
}
void RVToolPlatformPC::RVReview(const std::string& storeId) {
    VOR_HOOK_AS(void(RVToolPlatformPC::*)(const std::string&), &RVToolPlatformPC::RVReview, this, storeId);
    NotImplemented("RVToolPlatformPC.RVReview");
}
void RVToolPlatformPC::RVVibration(int param) {
    VOR_HOOK_AS(void(RVToolPlatformPC::*)(int), &RVToolPlatformPC::RVVibration, this, param);
    log::Info("PC平台不能使用震动");
}
bool RVToolPlatformPC::RVCheckPermission(const std::string& permission) {
    VOR_HOOK_AS(bool(RVToolPlatformPC::*)(const std::string&), &RVToolPlatformPC::RVCheckPermission, this, permission);
    return true;
}
void RVToolPlatformPC::RVRequestPermission(const std::string& permissions, requestPermissionCallback callBack) {
    VOR_HOOK_AS(void(RVToolPlatformPC::*)(const std::string&, requestPermissionCallback),
                &RVToolPlatformPC::RVRequestPermission, this, permissions, callBack);
    NotImplemented("RVToolPlatformPC.RVRequestPermission");
}
int RVToolPlatformPC::RVSaveImageToGallery(std::span<const uint8_t> data, const std::string& fileName) {
    VOR_HOOK_AS(int(RVToolPlatformPC::*)(std::span<const uint8_t>, const std::string&),
                &RVToolPlatformPC::RVSaveImageToGallery, this, data, fileName);
    NotImplemented("RVToolPlatformPC.RVSaveImageToGallery");
    return 0;
}
void RVToolPlatformPC::RVOpenWebView(const std::string& url, const std::string& title) {
    VOR_HOOK_AS(void(RVToolPlatformPC::*)(const std::string&, const std::string&), &RVToolPlatformPC::RVOpenWebView,
                this, url, title);
    log::Info("打开webview");
}
void RVToolPlatformPC::RVOpenWebView(const std::string& url, const std::string& title, int type) {
    VOR_HOOK_AS(void(RVToolPlatformPC::*)(const std::string&, const std::string&, int type),
                &RVToolPlatformPC::RVOpenWebView, this, url, title, type);
    log::Info("打开webview" + std::to_string(type));
}
int RVToolPlatformPC::RVCheckObbDirRW() {
    VOR_HOOK_AS(int(RVToolPlatformPC::*)(), &RVToolPlatformPC::RVCheckObbDirRW, this);
    NotImplemented("RVToolPlatformPC.RVCheckObbDirRW");
    return 0;
}
void RVToolPlatformPC::RVShowLoading(int timeout) {
    VOR_HOOK_AS(void(RVToolPlatformPC::*)(int), &RVToolPlatformPC::RVShowLoading, this, timeout);
    NotImplemented("RVToolPlatformPC.RVShowLoading");
}
void RVToolPlatformPC::RVHideLoading() {
    VOR_HOOK_AS(void(RVToolPlatformPC::*)(), &RVToolPlatformPC::RVHideLoading, this);
    NotImplemented("RVToolPlatformPC.RVHideLoading");
}
void RVToolPlatformPC::RVShowToast(const std::string& message) {
    VOR_HOOK_AS(void(RVToolPlatformPC::*)(const std::string&), &RVToolPlatformPC::RVShowToast, this, message);
    NotImplemented("RVToolPlatformPC.RVShowToast");
}
void RVToolPlatformPC::RVShareText(const std::string& title, const std::string& content) {
    VOR_HOOK_AS(void(RVToolPlatformPC::*)(const std::string&, const std::string&), &RVToolPlatformPC::RVShareText, this,
                title, content);
    NotImplemented("RVToolPlatformPC.RVShareText");
}
void RVToolPlatformPC::RVShareImage(const std::string& imageBase64, const std::string& title,
                                    const std::string& content) {
    VOR_HOOK_AS(void(RVToolPlatformPC::*)(const std::string&, const std::string&, const std::string&),
                &RVToolPlatformPC::RVShareImage, this, imageBase64, title, content);
    NotImplemented("RVToolPlatformPC.RVShareImage");
}
void RVToolPlatformPC::RVRegisterScreenShotWatcher() {
    VOR_HOOK_AS(void(RVToolPlatformPC::*)(), &RVToolPlatformPC::RVRegisterScreenShotWatcher, this);
    NotImplemented("RVToolPlatformPC.RVRegisterScreenShotWatcher");
}
void RVToolPlatformPC::RVUnregisterScreenShotWatcher() {
    VOR_HOOK_AS(void(RVToolPlatformPC::*)(), &RVToolPlatformPC::RVUnregisterScreenShotWatcher, this);
    NotImplemented("RVToolPlatformPC.RVUnregisterScreenShotWatcher");
}
std::optional<std::string> RVToolPlatformPC::RVGetVersionName() {
    VOR_HOOK_AS(std::optional<std::string>(RVToolPlatformPC::*)(), &RVToolPlatformPC::RVGetVersionName, this);
    NotImplemented("RVToolPlatformPC.RVGetVersionName");
    return std::nullopt;
}
int RVToolPlatformPC::RVGetVersionCode() {
    VOR_HOOK_AS(int(RVToolPlatformPC::*)(), &RVToolPlatformPC::RVGetVersionCode, this);
    NotImplemented("RVToolPlatformPC.RVGetVersionCode");
    return 0;
}

} // namespace vor::com::ravik508::RVTool
