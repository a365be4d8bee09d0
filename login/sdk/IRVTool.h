#pragma once
// com.ravik508.RVTool.IRVTool: the game-side face of the maker's device tool library (device and
// network queries, clipboard, notched screens, emulator test, permissions, gallery, web view,
// loading indicator, toasts, sharing, screenshot watch, review, vibration, version). One
// implementation per platform; RVToolPlatform hands out the one in use.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

// Every member once: the interface declares them pure, each platform's class overrides them all
// (VOR_RVTOOL_OVERRIDES), so a member added here reaches every platform.
#define VOR_RVTOOL_MEMBERS(X)                                                                                          \
    X(std::optional<std::string>, RVGetSystemVersion, ())                                                              \
    X(std::optional<std::string>, RVGetMobileModel, ())                                                                \
    X(std::optional<std::string>, RVGetNetworkStateName, ())                                                           \
    X(int, RVGetNetworkState, ())                                                                                      \
    X(int, RVGetOperatingSystem, ())                                                                                   \
    X(std::optional<std::string>, RVGetDeviceID, ())                                                                   \
    X(std::optional<std::string>, RVGetTextFromClipboard, ())                                                          \
    X(void, RVSetTextToClipboard, (const std::string& text))                                                           \
    X(int, RVGetClipboardChangeCount, ())                                                                              \
    X(void, RVGetClipboardPattern, (std::function<void(int)> callback))                                                \
    X(void, RVHasNotch, ())                                                                                            \
    X(void, RVGetNotchScale, ())                                                                                       \
    X(void, RVSetFullScreen, ())                                                                                       \
    X(int, RVGetBatteryLevel, ())                                                                                      \
    X(void, RVIsEmulator, ())                                                                                          \
    X(void, RVReview, (const std::string& storeId))                                                                    \
    X(void, RVVibration, (int param))                                                                                  \
    X(bool, RVCheckPermission, (const std::string& permission))                                                        \
    X(void, RVRequestPermission, (const std::string& permissions, requestPermissionCallback callBack))                 \
    X(int, RVSaveImageToGallery, (std::span<const uint8_t> data, const std::string& fileName))                         \
    X(void, RVOpenWebView, (const std::string& url, const std::string& title))                                         \
    X(void, RVOpenWebView, (const std::string& url, const std::string& title, int type))                               \
    X(int, RVCheckObbDirRW, ())                                                                                        \
    X(void, RVShowLoading, (int timeout))                                                                              \
    X(void, RVHideLoading, ())                                                                                         \
    X(void, RVShowToast, (const std::string& message))                                                                 \
    X(void, RVShareText, (const std::string& title, const std::string& content))                                       \
    X(void, RVShareImage, (const std::string& imageBase64, const std::string& title, const std::string& content))      \
    X(void, RVRegisterScreenShotWatcher, ())                                                                           \
    X(void, RVUnregisterScreenShotWatcher, ())                                                                         \
    X(std::optional<std::string>, RVGetVersionName, ())                                                                \
    X(int, RVGetVersionCode, ())
#define VOR_RVTOOL_PURE(R, NAME, PARAMS) virtual R NAME PARAMS = 0;
#define VOR_RVTOOL_OVERRIDE(R, NAME, PARAMS) R NAME PARAMS override;
#define VOR_RVTOOL_OVERRIDES VOR_RVTOOL_MEMBERS(VOR_RVTOOL_OVERRIDE)

namespace vor::com::ravik508::RVTool {

class IRVTool {
public:
    // (status, denied permissions joined by ";")
    using requestPermissionCallback = std::function<void(bool status, const std::string& deniedPermissions)>;

    virtual ~IRVTool() = default;
    VOR_RVTOOL_MEMBERS(VOR_RVTOOL_PURE)
};

} // namespace vor::com::ravik508::RVTool
