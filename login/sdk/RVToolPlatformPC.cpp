#include "login/sdk/RVToolPlatformPC.h"

#include "login/sdk/RVToolPlatform.h"
#include "platform/engine/Application.h"
#include "platform/engine/SystemInfo.h"
#include "platform/log/Log.h"

namespace vor::com::ravik508::RVTool {

std::optional<std::string> RVToolPlatformPC::RVGetSystemVersion() {
    return engine::SystemInfo::operatingSystem();
}
std::optional<std::string> RVToolPlatformPC::RVGetMobileModel() {
    return engine::SystemInfo::deviceModel();
}
std::optional<std::string> RVToolPlatformPC::RVGetNetworkStateName() {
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
    return -1;
}
int RVToolPlatformPC::RVGetOperatingSystem() {
    return RV_OPERATING_SYSTEM_ANDROID;
}
std::optional<std::string> RVToolPlatformPC::RVGetDeviceID() {
    return engine::SystemInfo::deviceUniqueIdentifier();
}
std::optional<std::string> RVToolPlatformPC::RVGetTextFromClipboard() {
    NotImplemented("RVToolPlatformPC.RVGetTextFromClipboard");
    return std::nullopt;
}
void RVToolPlatformPC::RVSetTextToClipboard(const std::string&) {
    NotImplemented("RVToolPlatformPC.RVSetTextToClipboard");
}
int RVToolPlatformPC::RVGetClipboardChangeCount() {
    NotImplemented("RVToolPlatformPC.RVGetClipboardChangeCount");
    return 0;
}
void RVToolPlatformPC::RVGetClipboardPattern(std::function<void(int)>) {
    NotImplemented("RVToolPlatformPC.RVGetClipboardPattern");
}
void RVToolPlatformPC::RVHasNotch() {
    NotImplemented("RVToolPlatformPC.RVHasNotch");
}
void RVToolPlatformPC::RVGetNotchScale() {
    NotImplemented("RVToolPlatformPC.RVGetNotchScale");
}
void RVToolPlatformPC::RVSetFullScreen() {
    NotImplemented("RVToolPlatformPC.RVSetFullScreen");
}
int RVToolPlatformPC::RVGetBatteryLevel() {
    return -1;
}
void RVToolPlatformPC::RVIsEmulator() {}
void RVToolPlatformPC::RVReview(const std::string&) {
    NotImplemented("RVToolPlatformPC.RVReview");
}
void RVToolPlatformPC::RVVibration(int) {
    log::Info("PC平台不能使用震动");
}
bool RVToolPlatformPC::RVCheckPermission(const std::string&) {
    return true;
}
void RVToolPlatformPC::RVRequestPermission(const std::string&, requestPermissionCallback) {
    NotImplemented("RVToolPlatformPC.RVRequestPermission");
}
int RVToolPlatformPC::RVSaveImageToGallery(std::span<const uint8_t>, const std::string&) {
    NotImplemented("RVToolPlatformPC.RVSaveImageToGallery");
    return 0;
}
void RVToolPlatformPC::RVOpenWebView(const std::string&, const std::string&) {
    log::Info("打开webview");
}
void RVToolPlatformPC::RVOpenWebView(const std::string&, const std::string&, int type) {
    log::Info("打开webview" + std::to_string(type));
}
int RVToolPlatformPC::RVCheckObbDirRW() {
    NotImplemented("RVToolPlatformPC.RVCheckObbDirRW");
    return 0;
}
void RVToolPlatformPC::RVShowLoading(int) {
    NotImplemented("RVToolPlatformPC.RVShowLoading");
}
void RVToolPlatformPC::RVHideLoading() {
    NotImplemented("RVToolPlatformPC.RVHideLoading");
}
void RVToolPlatformPC::RVShowToast(const std::string&) {
    NotImplemented("RVToolPlatformPC.RVShowToast");
}
void RVToolPlatformPC::RVShareText(const std::string&, const std::string&) {
    NotImplemented("RVToolPlatformPC.RVShareText");
}
void RVToolPlatformPC::RVShareImage(const std::string&, const std::string&, const std::string&) {
    NotImplemented("RVToolPlatformPC.RVShareImage");
}
void RVToolPlatformPC::RVRegisterScreenShotWatcher() {
    NotImplemented("RVToolPlatformPC.RVRegisterScreenShotWatcher");
}
void RVToolPlatformPC::RVUnregisterScreenShotWatcher() {
    NotImplemented("RVToolPlatformPC.RVUnregisterScreenShotWatcher");
}
std::optional<std::string> RVToolPlatformPC::RVGetVersionName() {
    NotImplemented("RVToolPlatformPC.RVGetVersionName");
    return std::nullopt;
}
int RVToolPlatformPC::RVGetVersionCode() {
    NotImplemented("RVToolPlatformPC.RVGetVersionCode");
    return 0;
}

} // namespace vor::com::ravik508::RVTool
