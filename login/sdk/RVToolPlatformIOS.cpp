#include "login/sdk/RVToolPlatformIOS.h"

#include "login/sdk/RVToolPlatform.h"

namespace vor::com::ravik508::RVTool {

std::optional<std::string> RVToolPlatformIOS::RVGetSystemVersion() {
    return std::nullopt;
}
std::optional<std::string> RVToolPlatformIOS::RVGetMobileModel() {
    return std::nullopt;
}
std::optional<std::string> RVToolPlatformIOS::RVGetNetworkStateName() {
    return std::nullopt;
}
int RVToolPlatformIOS::RVGetNetworkState() {
    return -1;
}
int RVToolPlatformIOS::RVGetOperatingSystem() {
    return -1;
}
std::optional<std::string> RVToolPlatformIOS::RVGetDeviceID() {
    return std::nullopt;
}
std::optional<std::string> RVToolPlatformIOS::RVGetTextFromClipboard() {
    return std::nullopt;
}
void RVToolPlatformIOS::RVSetTextToClipboard(const std::string&) {}
int RVToolPlatformIOS::RVGetClipboardChangeCount() {
    return 0;
}
void RVToolPlatformIOS::RVGetClipboardPattern(std::function<void(int)>) {}
void RVToolPlatformIOS::RVHasNotch() {}
void RVToolPlatformIOS::RVGetNotchScale() {}
void RVToolPlatformIOS::RVSetFullScreen() {
    NotImplemented("RVToolPlatformIOS.RVSetFullScreen");
}
int RVToolPlatformIOS::RVGetBatteryLevel() {
    return -1;
}
void RVToolPlatformIOS::RVIsEmulator() {}
void RVToolPlatformIOS::RVReview(const std::string&) {}
void RVToolPlatformIOS::RVVibration(int) {}
bool RVToolPlatformIOS::RVCheckPermission(const std::string&) {
    NotImplemented("RVToolPlatformIOS.RVCheckPermission");
    return false;
}
void RVToolPlatformIOS::RVRequestPermission(const std::string&, requestPermissionCallback) {
    NotImplemented("RVToolPlatformIOS.RVRequestPermission");
}
int RVToolPlatformIOS::RVSaveImageToGallery(std::span<const uint8_t>, const std::string&) {
    return 1;
}
void RVToolPlatformIOS::RVOpenWebView(const std::string&, const std::string&) {
    NotImplemented("RVToolPlatformIOS.RVOpenWebView");
}
void RVToolPlatformIOS::RVOpenWebView(const std::string&, const std::string&, int) {}
int RVToolPlatformIOS::RVCheckObbDirRW() {
    NotImplemented("RVToolPlatformIOS.RVCheckObbDirRW");
    return 0;
}
void RVToolPlatformIOS::RVShowLoading(int) {}
void RVToolPlatformIOS::RVHideLoading() {}
void RVToolPlatformIOS::RVShowToast(const std::string&) {}
void RVToolPlatformIOS::RVShareText(const std::string&, const std::string&) {}
void RVToolPlatformIOS::RVShareImage(const std::string&, const std::string&, const std::string&) {}
void RVToolPlatformIOS::RVRegisterScreenShotWatcher() {}
void RVToolPlatformIOS::RVUnregisterScreenShotWatcher() {}
std::optional<std::string> RVToolPlatformIOS::RVGetVersionName() {
    NotImplemented("RVToolPlatformIOS.RVGetVersionName");
    return std::nullopt;
}
int RVToolPlatformIOS::RVGetVersionCode() {
    NotImplemented("RVToolPlatformIOS.RVGetVersionCode");
    return 0;
}

} // namespace vor::com::ravik508::RVTool
