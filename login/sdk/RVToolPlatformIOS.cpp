/*
 * Answers the device-tool interface on iOS with fixed values and calls no native code. Operations
 * fall into two groups: some return their constant or do nothing in silence, others also write an
 * error line through NotImplemented. No answer slot and no callback is called from here, so code
 * shared with Android must not wait for one. The class keeps no state, and the order of calls does
 * not matter.
 */
#include "login/sdk/RVToolPlatformIOS.h"

#include "login/sdk/RVToolPlatform.h"
#include "platform/hook/Hook.h"

namespace vor::com::ravik508::RVTool {

std::optional<std::string> RVToolPlatformIOS::RVGetSystemVersion() {
    VOR_HOOK_AS(std::optional<std::string>(RVToolPlatformIOS::*)(), &RVToolPlatformIOS::RVGetSystemVersion, this);
    // None without an error line, so the caller has to handle a missing text itself.
    return std::nullopt;
}
std::optional<std::string> RVToolPlatformIOS::RVGetMobileModel() {
    VOR_HOOK_AS(std::optional<std::string>(RVToolPlatformIOS::*)(), &RVToolPlatformIOS::RVGetMobileModel, this);
    return std::nullopt;
}
std::optional<std::string> RVToolPlatformIOS::RVGetNetworkStateName() {
    VOR_HOOK_AS(std::optional<std::string>(RVToolPlatformIOS::*)(), &RVToolPlatformIOS::RVGetNetworkStateName, this);
    return std::nullopt;
}
int RVToolPlatformIOS::RVGetNetworkState() {
    VOR_HOOK_AS(int(RVToolPlatformIOS::*)(), &RVToolPlatformIOS::RVGetNetworkState, this);
    // Silent as well; -1 marks the state as unknown.
    return -1;
}
int RVToolPlatformIOS::RVGetOperatingSystem() {
    VOR_HOOK_AS(int(RVToolPlatformIOS::*)(), &RVToolPlatformIOS::RVGetOperatingSystem, this);
    return -1;
}
std::optional<std::string> RVToolPlatformIOS::RVGetDeviceID() {
    VOR_HOOK_AS(std::optional<std::string>(RVToolPlatformIOS::*)(), &RVToolPlatformIOS::RVGetDeviceID, this);
    return std::nullopt;
}
std::optional<std::string> RVToolPlatformIOS::RVGetTextFromClipboard() {
    VOR_HOOK_AS(std::optional<std::string>(RVToolPlatformIOS::*)(), &RVToolPlatformIOS::RVGetTextFromClipboard, this);
    return std::nullopt;
}
// The text is dropped, so a later RVGetTextFromClipboard still gives none.
void RVToolPlatformIOS::RVSetTextToClipboard(const std::string& text) {
    VOR_HOOK_AS(void(RVToolPlatformIOS::*)(const std::string&), &RVToolPlatformIOS::RVSetTextToClipboard, this, text);
}
int RVToolPlatformIOS::RVGetClipboardChangeCount() {
    VOR_HOOK_AS(int(RVToolPlatformIOS::*)(), &RVToolPlatformIOS::RVGetClipboardChangeCount, this);
    // The same 0 as on Android, but without the error line. As it never changes, it cannot be used
    // to notice new clipboard content.
    return 0;
}
void RVToolPlatformIOS::RVGetClipboardPattern(std::function<void(int)> callback) {
    // The callback gets no answer, not even a default one.
    VOR_HOOK(&RVToolPlatformIOS::RVGetClipboardPattern, this, std::move(callback));
}
void RVToolPlatformIOS::RVHasNotch() {
    // hasNotchCallback is not called, not even with false. A caller keeps whatever notch value it
    // had before asking.
    VOR_HOOK_AS(void(RVToolPlatformIOS::*)(), &RVToolPlatformIOS::RVHasNotch, this);
}
void RVToolPlatformIOS::RVGetNotchScale() {
    // The same holds for getNotchScaleCallback, so a layout needs a usable scale without this
    // answer.
    VOR_HOOK_AS(void(RVToolPlatformIOS::*)(), &RVToolPlatformIOS::RVGetNotchScale, this);
}
void RVToolPlatformIOS::RVSetFullScreen() {
    VOR_HOOK_AS(void(RVToolPlatformIOS::*)(), &RVToolPlatformIOS::RVSetFullScreen, this);
    NotImplemented("RVToolPlatformIOS.RVSetFullScreen");
}
int RVToolPlatformIOS::RVGetBatteryLevel() {
    VOR_HOOK_AS(int(RVToolPlatformIOS::*)(), &RVToolPlatformIOS::RVGetBatteryLevel, this);
    // Below the range of a percentage, so it cannot be mistaken for an empty battery, which would
    // be 0. Test for it before showing or comparing the level.
    return -1;
}
void RVToolPlatformIOS::RVIsEmulator() {
    // isEmulatorCallback stays uncalled, so silence must not be read as either answer.
    VOR_HOOK_AS(void(RVToolPlatformIOS::*)(), &RVToolPlatformIOS::RVIsEmulator, this);
}
void RVToolPlatformIOS::RVReview(const std::string& storeId) {
    VOR_HOOK_AS(void(RVToolPlatformIOS::*)(const std::string&), &RVToolPlatformIOS::RVReview, this, storeId);
}
void RVToolPlatformIOS::RVVibration(int param) {
    VOR_HOOK_AS(void(RVToolPlatformIOS::*)(int), &RVToolPlatformIOS::RVVibration, this, param);
}
bool RVToolPlatformIOS::RVCheckPermission(const std::string& permission) {
    VOR_HOOK_AS(bool(RVToolPlatformIOS::*)(const std::string&), &RVToolPlatformIOS::RVCheckPermission, this,
                permission);
    NotImplemented("RVToolPlatformIOS.RVCheckPermission");
    // Means that the check is not offered, not that the user refused. Code that asks for a
    // permission after a false ends in RVRequestPermission below, which gives no answer.
    return false;
}
void RVToolPlatformIOS::RVRequestPermission(const std::string& permissions, requestPermissionCallback callBack) {
    VOR_HOOK_AS(void(RVToolPlatformIOS::*)(const std::string&, requestPermissionCallback),
                &RVToolPlatformIOS::RVRequestPermission, this, permissions, callBack);
    // callBack is not called, neither with true nor with false, so a flow that continues inside it
    // stops here.
    NotImplemented("RVToolPlatformIOS.RVRequestPermission");
}
int RVToolPlatformIOS::RVSaveImageToGallery(std::span<const uint8_t> data, const std::string& fileName) {
    VOR_HOOK_AS(int(RVToolPlatformIOS::*)(std::span<const uint8_t>, const std::string&),
                &RVToolPlatformIOS::RVSaveImageToGallery, this, data, fileName);
    // A constant that depends on neither the data nor the name: nothing is saved, and an empty
    // image gets the same 1.
    return 1;
}
void RVToolPlatformIOS::RVOpenWebView(const std::string& url, const std::string& title) {
    VOR_HOOK_AS(void(RVToolPlatformIOS::*)(const std::string&, const std::string&), &RVToolPlatformIOS::RVOpenWebView,
                this, url, title);
    // This overload writes an error line, while the one with a type does nothing in silence. No
    // page opens in either case, and closeWebViewCallback is not called.
    NotImplemented("RVToolPlatformIOS.RVOpenWebView");
}
void RVToolPlatformIOS::RVOpenWebView(const std::string& url, const std::string& title, int type) {
    VOR_HOOK_AS(void(RVToolPlatformIOS::*)(const std::string&, const std::string&, int),
                &RVToolPlatformIOS::RVOpenWebView, this, url, title, type);
}
int RVToolPlatformIOS::RVCheckObbDirRW() {
    VOR_HOOK_AS(int(RVToolPlatformIOS::*)(), &RVToolPlatformIOS::RVCheckObbDirRW, this);
    NotImplemented("RVToolPlatformIOS.RVCheckObbDirRW");
    // The error line is what sets this 0 apart from a real result.
    return 0;
}
void RVToolPlatformIOS::RVShowLoading(int timeout) {
    VOR_HOOK_AS(void(RVToolPlatformIOS::*)(int), &RVToolPlatformIOS::RVShowLoading, this, timeout);
}
void RVToolPlatformIOS::RVHideLoading() {
    VOR_HOOK_AS(void(RVToolPlatformIOS::*)(), &RVToolPlatformIOS::RVHideLoading, this);
}
void RVToolPlatformIOS::RVShowToast(const std::string& message) {
    VOR_HOOK_AS(void(RVToolPlatformIOS::*)(const std::string&), &RVToolPlatformIOS::RVShowToast, this, message);
}
void RVToolPlatformIOS::RVShareText(const std::string& title, const std::string& content) {
    VOR_HOOK_AS(void(RVToolPlatformIOS::*)(const std::string&, const std::string&), &RVToolPlatformIOS::RVShareText,
                this, title, content);
}
void RVToolPlatformIOS::RVShareImage(const std::string& imageBase64, const std::string& title,
                                     const std::string& content) {
    VOR_HOOK_AS(void(RVToolPlatformIOS::*)(const std::string&, const std::string&, const std::string&),
                &RVToolPlatformIOS::RVShareImage, this, imageBase64, title, content);
}
void RVToolPlatformIOS::RVRegisterScreenShotWatcher() {
    // Nothing is watched, so screenShotWatcherCallback stays uncalled and the matching unregister
    // has nothing to undo.
    VOR_HOOK_AS(void(RVToolPlatformIOS::*)(), &RVToolPlatformIOS::RVRegisterScreenShotWatcher, this);
}
void RVToolPlatformIOS::RVUnregisterScreenShotWatcher() {
    VOR_HOOK_AS(void(RVToolPlatformIOS::*)(), &RVToolPlatformIOS::RVUnregisterScreenShotWatcher, this);
}
std::optional<std::string> RVToolPlatformIOS::RVGetVersionName() {
    VOR_HOOK_AS(std::optional<std::string>(RVToolPlatformIOS::*)(), &RVToolPlatformIOS::RVGetVersionName, this);
    NotImplemented("RVToolPlatformIOS.RVGetVersionName");
    // Returns none like RVGetSystemVersion, but each call also logs an error, so polling it would
    // fill the log.
    return std::nullopt;
}
int RVToolPlatformIOS::RVGetVersionCode() {
    VOR_HOOK_AS(int(RVToolPlatformIOS::*)(), &RVToolPlatformIOS::RVGetVersionCode, this);
    NotImplemented("RVToolPlatformIOS.RVGetVersionCode");
    // A placeholder, so comparing it with a minimum version makes this client look older than any
    // positive one.
    return 0;
}

} // namespace vor::com::ravik508::RVTool
