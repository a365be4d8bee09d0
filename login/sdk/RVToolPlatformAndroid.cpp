/*
 * Forwards the device-tool operations to static methods of the native classes. Questions answered
 * at once go through Text, Int or a typed CallStatic and return the native value. Questions
 * answered later pass an adapter, and their result reaches a slot of RVToolPlatform or the
 * request's own callback, so the caller has to set its slot before asking. The class holds no
 * state: what outlives a call is the answer object with its receivers. Two clipboard operations
 * have no native counterpart here and end in an error line.
 */
#include "login/sdk/RVToolPlatformAndroid.h"

#include "login/sdk/RVToolCallbacks.h"
#include "login/sdk/RVToolPlatform.h"
#include "platform/hook/Hook.h"
#include "platform/native/NativeBridge.h"

namespace vor::com::ravik508::RVTool {

namespace {
using native::NativeBridge;
using native::NativeValue;
constexpr std::string_view kTool = RVToolPlatformAndroid::RVToolAndroid;
constexpr std::string_view kWebView = RVToolPlatformAndroid::RVWebViewAndroid;

std::optional<std::string> Text(std::string_view method) {
    NativeValue v = NativeBridge::CallStatic(kTool, method);
    // A native answer of another type, such as an empty value, becomes nullopt instead of an
    // exception. The text is moved out, as the local variant is not used again.
    if (auto* s = std::get_if<std::string>(&v)) {
        return std::move(*s);
    }
    return std::nullopt;
}

int Int(std::string_view method) {
    // Leaves the conversion to the typed CallStatic, so there is no "no value" result as in Text.
    return NativeBridge::CallStatic<int32_t>(kTool, method);
}

// For calls on the tool class whose direct result is not needed. A null adapter means that no
// later answer is expected.
void Call(std::string_view method, std::vector<NativeValue> args = {},
          std::shared_ptr<native::NativeCallbackProxy> adapter = nullptr) {
    NativeBridge::CallStatic(kTool, method, std::move(args), std::move(adapter));
}

// The adapters deliver on the main thread through the answer object.
template <class Adapter> std::shared_ptr<Adapter> MakeAdapter() {
    // The receivers have to be in place before the native side gets the adapter, since it may
    // answer from its own thread straight away. Each call makes a new adapter, but they all post
    // to the same named receiver of their type.
    EnsureAnswerObject();
    return std::make_shared<Adapter>();
}
} // namespace

std::optional<std::string> RVToolPlatformAndroid::RVGetSystemVersion() {
    VOR_HOOK_AS(std::optional<std::string>(RVToolPlatformAndroid::*)(), &RVToolPlatformAndroid::RVGetSystemVersion,
                this);
    // None here means that the native answer was not a text; an empty text is passed on as an
    // empty text.
    return Text("getSystemVersion");
}
std::optional<std::string> RVToolPlatformAndroid::RVGetMobileModel() {
    VOR_HOOK_AS(std::optional<std::string>(RVToolPlatformAndroid::*)(), &RVToolPlatformAndroid::RVGetMobileModel, this);
    return Text("getMobileModel");
}
std::optional<std::string> RVToolPlatformAndroid::RVGetNetworkStateName() {
    VOR_HOOK_AS(std::optional<std::string>(RVToolPlatformAndroid::*)(), &RVToolPlatformAndroid::RVGetNetworkStateName,
                this);
    return Text("getNetworkStateName");
}
int RVToolPlatformAndroid::RVGetNetworkState() {
    VOR_HOOK_AS(int(RVToolPlatformAndroid::*)(), &RVToolPlatformAndroid::RVGetNetworkState, this);
    return Int("getNetworkState");
}
int RVToolPlatformAndroid::RVGetOperatingSystem() {
    VOR_HOOK_AS(int(RVToolPlatformAndroid::*)(), &RVToolPlatformAndroid::RVGetOperatingSystem, this);
    return Int("getOperatingSystem");
}
std::optional<std::string> RVToolPlatformAndroid::RVGetDeviceID() {
    VOR_HOOK_AS(std::optional<std::string>(RVToolPlatformAndroid::*)(), &RVToolPlatformAndroid::RVGetDeviceID, this);
    return Text("getDeviceID");
}
std::optional<std::string> RVToolPlatformAndroid::RVGetTextFromClipboard() {
    VOR_HOOK_AS(std::optional<std::string>(RVToolPlatformAndroid::*)(), &RVToolPlatformAndroid::RVGetTextFromClipboard,
                this);
    return Text("getTextFromClipboard");
}
void RVToolPlatformAndroid::RVSetTextToClipboard(const std::string& text) {
    VOR_HOOK_AS(void(RVToolPlatformAndroid::*)(const std::string& text), &RVToolPlatformAndroid::RVSetTextToClipboard,
                this, text);
    Call("setTextToClipboard", {text});
}
// The 0 only fills the return value: it is the same on each call, so comparing two counts cannot
// show a clipboard change on Android.
int RVToolPlatformAndroid::RVGetClipboardChangeCount() {
    VOR_HOOK_AS(int(RVToolPlatformAndroid::*)(), &RVToolPlatformAndroid::RVGetClipboardChangeCount, this);
    NotImplemented("RVToolPlatformAndroid.RVGetClipboardChangeCount");
    return 0;
}
// Logs the error line and gives no answer, so a caller must not wait for the callback.
void RVToolPlatformAndroid::RVGetClipboardPattern(std::function<void(int)> callback) {
    VOR_HOOK(&RVToolPlatformAndroid::RVGetClipboardPattern, this, std::move(callback));
    NotImplemented("RVToolPlatformAndroid.RVGetClipboardPattern");
}
void RVToolPlatformAndroid::RVHasNotch() {
    VOR_HOOK_AS(void(RVToolPlatformAndroid::*)(), &RVToolPlatformAndroid::RVHasNotch, this);
    // The result comes in a later frame through hasNotchCallback. If that slot is empty when the
    // message is handled, the answer is lost and has to be asked for again.
    Call("hasNotch", {}, MakeAdapter<OnHasNotchCallback>());
}
void RVToolPlatformAndroid::RVGetNotchScale() {
    VOR_HOOK_AS(void(RVToolPlatformAndroid::*)(), &RVToolPlatformAndroid::RVGetNotchScale, this);
    // Independent of RVHasNotch: the scale is asked for and answered separately, through
    // getNotchScaleCallback, and no order between the two answers is ensured here.
    Call("getNotchScale", {}, MakeAdapter<OnGetNotchScaleCallback>());
}
void RVToolPlatformAndroid::RVSetFullScreen() {
    VOR_HOOK_AS(void(RVToolPlatformAndroid::*)(), &RVToolPlatformAndroid::RVSetFullScreen, this);
    Call("setFullScreen");
}
int RVToolPlatformAndroid::RVGetBatteryLevel() {
    VOR_HOOK_AS(int(RVToolPlatformAndroid::*)(), &RVToolPlatformAndroid::RVGetBatteryLevel, this);
    return Int("getBatteryLevel");
}
void RVToolPlatformAndroid::RVIsEmulator() {
    VOR_HOOK_AS(void(RVToolPlatformAndroid::*)(), &RVToolPlatformAndroid::RVIsEmulator, this);
    // Answered through isEmulatorCallback with the integer the native side sent, not reduced to
    // true or false.
    Call("isEmulator", {}, MakeAdapter<IsEmulatorCallback>());
}
void RVToolPlatformAndroid::RVReview(const std::string& storeId) {
    VOR_HOOK_AS(void(RVToolPlatformAndroid::*)(const std::string& storeId), &RVToolPlatformAndroid::RVReview, this,
                storeId);
    // The store id only selects the native method and is not passed on. Just the exact text "1"
    // leads to Google Play; "2" or an empty id uses the general one.
    Call(storeId == "1" ? "ReviewOnGooglePlay" : "Review");
}
// Android's vibrator takes its duration as a 64-bit count of milliseconds, hence the widening: 500
// is half a second. The target is the system service, not the tool class, so the Call helper does
// not fit.
void RVToolPlatformAndroid::RVVibration(int param) {
    VOR_HOOK_AS(void(RVToolPlatformAndroid::*)(int param), &RVToolPlatformAndroid::RVVibration, this, param);
    // The current activity's system service "vibrator".
    NativeBridge::CallStatic(kVibratorService, "vibrate", {static_cast<int64_t>(param)});
}
bool RVToolPlatformAndroid::RVCheckPermission(const std::string& permission) {
    VOR_HOOK_AS(bool(RVToolPlatformAndroid::*)(const std::string& permission),
                &RVToolPlatformAndroid::RVCheckPermission, this, permission);
    // Answers in the same call, unlike RVRequestPermission, whose result comes later through its
    // callback.
    return NativeBridge::CallStatic<bool>(kTool, "checkPermission", {permission});
}
void RVToolPlatformAndroid::RVRequestPermission(const std::string& permissions, requestPermissionCallback callBack) {
    VOR_HOOK_AS(void(RVToolPlatformAndroid::*)(const std::string& permissions, requestPermissionCallback callBack),
                &RVToolPlatformAndroid::RVRequestPermission, this, permissions, callBack);
    // Made directly and not with MakeAdapter, because the constructor takes the callback and makes
    // the answer object itself. Its receiver is registered before the native call starts. The
    // callback belongs to this one request, so a second request does not replace it, as it would
    // with a shared slot.
    Call("requestPermission", {permissions}, std::make_shared<RequestPermissionCallback>(std::move(callBack)));
}
int RVToolPlatformAndroid::RVSaveImageToGallery(std::span<const uint8_t> data, const std::string& fileName) {
    VOR_HOOK_AS(int(RVToolPlatformAndroid::*)(std::span<const uint8_t> data, const std::string& fileName),
                &RVToolPlatformAndroid::RVSaveImageToGallery, this, data, fileName);
    // The bytes are copied into a vector that the argument owns, so the native value does not
    // point into the caller's buffer. The native result code is returned as it is.
    return NativeBridge::CallStatic<int32_t>(kTool, "saveImageToGallery",
                                             {std::vector<uint8_t>(data.begin(), data.end()), fileName});
}
void RVToolPlatformAndroid::RVOpenWebView(const std::string& url, const std::string& title) {
    // The signature is spelled out because RVOpenWebView has two overloads, and the bare address
    // would be ambiguous.
    VOR_HOOK_AS(void(RVToolPlatformAndroid::*)(const std::string& url, const std::string& title),
                &RVToolPlatformAndroid::RVOpenWebView, this, url, title);
    // Goes to the web-view class, so it bypasses Call, which is bound to the tool class. The
    // adapter reports through closeWebViewCallback, one slot for both overloads: with two pages
    // opened, the handler cannot tell which one answered.
    NativeBridge::CallStatic(kWebView, "OpenWebView", {url, title}, MakeAdapter<CloseWebViewCallback>());
}
void RVToolPlatformAndroid::RVOpenWebView(const std::string& url, const std::string& title, int type) {
    VOR_HOOK_AS(void(RVToolPlatformAndroid::*)(const std::string& url, const std::string& title, int type),
                &RVToolPlatformAndroid::RVOpenWebView, this, url, title, type);
    // The same native method name as the overload above; the third argument tells them apart. The
    // int32_t keeps the type a 32-bit value, where RVVibration sends a 64-bit one.
    NativeBridge::CallStatic(kWebView, "OpenWebView", {url, title, int32_t{type}}, MakeAdapter<CloseWebViewCallback>());
}
int RVToolPlatformAndroid::RVCheckObbDirRW() {
    VOR_HOOK_AS(int(RVToolPlatformAndroid::*)(), &RVToolPlatformAndroid::RVCheckObbDirRW, this);
    return Int("checkObbDirRW");
}
void RVToolPlatformAndroid::RVShowLoading(int timeout) {
    VOR_HOOK_AS(void(RVToolPlatformAndroid::*)(int timeout), &RVToolPlatformAndroid::RVShowLoading, this, timeout);
    // The timeout is passed on unchecked, zero and negative values included.
    Call("showLoading", {int32_t{timeout}});
}
void RVToolPlatformAndroid::RVHideLoading() {
    VOR_HOOK_AS(void(RVToolPlatformAndroid::*)(), &RVToolPlatformAndroid::RVHideLoading, this);
    Call("hideLoading");
}
void RVToolPlatformAndroid::RVShowToast(const std::string& message) {
    VOR_HOOK_AS(void(RVToolPlatformAndroid::*)(const std::string& message), &RVToolPlatformAndroid::RVShowToast, this,
                message);
    // The first argument stands for the current activity, which the native side owns.
    Call("showToast", {std::string("currentActivity"), message});
}
void RVToolPlatformAndroid::RVShareText(const std::string& title, const std::string& content) {
    VOR_HOOK_AS(void(RVToolPlatformAndroid::*)(const std::string& title, const std::string& content),
                &RVToolPlatformAndroid::RVShareText, this, title, content);
    Call("shareText", {title, content});
}
void RVToolPlatformAndroid::RVShareImage(const std::string& imageBase64, const std::string& title,
                                         const std::string& content) {
    VOR_HOOK(&RVToolPlatformAndroid::RVShareImage, this, imageBase64, title, content);
    // All three arguments are texts, so the compiler would not notice a swap: image first, then
    // title, then content. The image stays Base64 text here and is not decoded.
    Call("shareImage", {imageBase64, title, content});
}
void RVToolPlatformAndroid::RVRegisterScreenShotWatcher() {
    VOR_HOOK_AS(void(RVToolPlatformAndroid::*)(), &RVToolPlatformAndroid::RVRegisterScreenShotWatcher, this);
    // The receiver stays in place after an answer, unlike that of a permission request, so
    // repeated reports would each call screenShotWatcherCallback.
    Call("registerScreenShotWatcher", {}, MakeAdapter<OnScreenShotWatcherCallback>());
}
void RVToolPlatformAndroid::RVUnregisterScreenShotWatcher() {
    VOR_HOOK_AS(void(RVToolPlatformAndroid::*)(), &RVToolPlatformAndroid::RVUnregisterScreenShotWatcher, this);
    // Only tells the native side to stop. The receiver and screenShotWatcherCallback stay as they
    // are, so a report already posted still calls the handler; clear the slot to prevent that.
    Call("unregisterScreenShotWatcher");
}
std::optional<std::string> RVToolPlatformAndroid::RVGetVersionName() {
    VOR_HOOK_AS(std::optional<std::string>(RVToolPlatformAndroid::*)(), &RVToolPlatformAndroid::RVGetVersionName, this);
    return Text("getVersionName");
}
int RVToolPlatformAndroid::RVGetVersionCode() {
    VOR_HOOK_AS(int(RVToolPlatformAndroid::*)(), &RVToolPlatformAndroid::RVGetVersionCode, this);
    // A native integer, where iOS gives a fixed 0 with an error line.
    return Int("getVersionCode");
}

} // namespace vor::com::ravik508::RVTool
