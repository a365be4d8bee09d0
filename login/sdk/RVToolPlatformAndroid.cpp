#include "login/sdk/RVToolPlatformAndroid.h"

#include "login/sdk/RVToolCallbacks.h"
#include "login/sdk/RVToolPlatform.h"
#include "platform/native/NativeBridge.h"

namespace vor::com::ravik508::RVTool {

namespace {
using native::NativeBridge;
using native::NativeValue;
constexpr std::string_view kTool = RVToolPlatformAndroid::RVToolAndroid;
constexpr std::string_view kWebView = RVToolPlatformAndroid::RVWebViewAndroid;

std::optional<std::string> Text(std::string_view method) {
    NativeValue v = NativeBridge::CallStatic(kTool, method);
    if (auto* s = std::get_if<std::string>(&v)) {
        return std::move(*s);
    }
    return std::nullopt;
}

int Int(std::string_view method) {
    return NativeBridge::CallStatic<int32_t>(kTool, method);
}

void Call(std::string_view method, std::vector<NativeValue> args = {},
          std::shared_ptr<native::NativeCallbackProxy> adapter = nullptr) {
    NativeBridge::CallStatic(kTool, method, std::move(args), std::move(adapter));
}

// The adapters deliver on the main thread through the answer object.
template <class Adapter> std::shared_ptr<Adapter> MakeAdapter() {
    EnsureAnswerObject();
    return std::make_shared<Adapter>();
}
} // namespace

std::optional<std::string> RVToolPlatformAndroid::RVGetSystemVersion() {
    return Text("getSystemVersion");
}
std::optional<std::string> RVToolPlatformAndroid::RVGetMobileModel() {
    return Text("getMobileModel");
}
std::optional<std::string> RVToolPlatformAndroid::RVGetNetworkStateName() {
    return Text("getNetworkStateName");
}
int RVToolPlatformAndroid::RVGetNetworkState() {
    return Int("getNetworkState");
}
int RVToolPlatformAndroid::RVGetOperatingSystem() {
    return Int("getOperatingSystem");
}
std::optional<std::string> RVToolPlatformAndroid::RVGetDeviceID() {
    return Text("getDeviceID");
}
std::optional<std::string> RVToolPlatformAndroid::RVGetTextFromClipboard() {
    return Text("getTextFromClipboard");
}
void RVToolPlatformAndroid::RVSetTextToClipboard(const std::string& text) {
    Call("setTextToClipboard", {text});
}
int RVToolPlatformAndroid::RVGetClipboardChangeCount() {
    NotImplemented("RVToolPlatformAndroid.RVGetClipboardChangeCount");
    return 0;
}
void RVToolPlatformAndroid::RVGetClipboardPattern(std::function<void(int)>) {
    NotImplemented("RVToolPlatformAndroid.RVGetClipboardPattern");
}
void RVToolPlatformAndroid::RVHasNotch() {
    Call("hasNotch", {}, MakeAdapter<OnHasNotchCallback>());
}
void RVToolPlatformAndroid::RVGetNotchScale() {
    Call("getNotchScale", {}, MakeAdapter<OnGetNotchScaleCallback>());
}
void RVToolPlatformAndroid::RVSetFullScreen() {
    Call("setFullScreen");
}
int RVToolPlatformAndroid::RVGetBatteryLevel() {
    return Int("getBatteryLevel");
}
void RVToolPlatformAndroid::RVIsEmulator() {
    Call("isEmulator", {}, MakeAdapter<IsEmulatorCallback>());
}
void RVToolPlatformAndroid::RVReview(const std::string& storeId) {
    Call(storeId == "1" ? "ReviewOnGooglePlay" : "Review");
}
void RVToolPlatformAndroid::RVVibration(int param) {
    // The current activity's system service "vibrator".
    NativeBridge::CallStatic(kVibratorService, "vibrate", {static_cast<int64_t>(param)});
}
bool RVToolPlatformAndroid::RVCheckPermission(const std::string& permission) {
    return NativeBridge::CallStatic<bool>(kTool, "checkPermission", {permission});
}
void RVToolPlatformAndroid::RVRequestPermission(const std::string& permissions, requestPermissionCallback callBack) {
    Call("requestPermission", {permissions}, std::make_shared<RequestPermissionCallback>(std::move(callBack)));
}
int RVToolPlatformAndroid::RVSaveImageToGallery(std::span<const uint8_t> data, const std::string& fileName) {
    return NativeBridge::CallStatic<int32_t>(kTool, "saveImageToGallery",
                                             {std::vector<uint8_t>(data.begin(), data.end()), fileName});
}
void RVToolPlatformAndroid::RVOpenWebView(const std::string& url, const std::string& title) {
    NativeBridge::CallStatic(kWebView, "OpenWebView", {url, title}, MakeAdapter<CloseWebViewCallback>());
}
void RVToolPlatformAndroid::RVOpenWebView(const std::string& url, const std::string& title, int type) {
    NativeBridge::CallStatic(kWebView, "OpenWebView", {url, title, int32_t{type}}, MakeAdapter<CloseWebViewCallback>());
}
int RVToolPlatformAndroid::RVCheckObbDirRW() {
    return Int("checkObbDirRW");
}
void RVToolPlatformAndroid::RVShowLoading(int timeout) {
    Call("showLoading", {int32_t{timeout}});
}
void RVToolPlatformAndroid::RVHideLoading() {
    Call("hideLoading");
}
void RVToolPlatformAndroid::RVShowToast(const std::string& message) {
    // The first argument stands for the current activity, which the native side owns.
    Call("showToast", {std::string("currentActivity"), message});
}
void RVToolPlatformAndroid::RVShareText(const std::string& title, const std::string& content) {
    Call("shareText", {title, content});
}
void RVToolPlatformAndroid::RVShareImage(const std::string& imageBase64, const std::string& title,
                                         const std::string& content) {
    Call("shareImage", {imageBase64, title, content});
}
void RVToolPlatformAndroid::RVRegisterScreenShotWatcher() {
    Call("registerScreenShotWatcher", {}, MakeAdapter<OnScreenShotWatcherCallback>());
}
void RVToolPlatformAndroid::RVUnregisterScreenShotWatcher() {
    Call("unregisterScreenShotWatcher");
}
std::optional<std::string> RVToolPlatformAndroid::RVGetVersionName() {
    return Text("getVersionName");
}
int RVToolPlatformAndroid::RVGetVersionCode() {
    return Int("getVersionCode");
}

} // namespace vor::com::ravik508::RVTool
