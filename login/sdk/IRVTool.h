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

namespace vor::com::ravik508::RVTool {

class IRVTool {
public:
    // (status, denied permissions joined by ";")
    using requestPermissionCallback = std::function<void(bool status, const std::string& deniedPermissions)>;

    virtual ~IRVTool() = default;
    virtual std::optional<std::string> RVGetSystemVersion() = 0;
    virtual std::optional<std::string> RVGetMobileModel() = 0;
    virtual std::optional<std::string> RVGetNetworkStateName() = 0;
    virtual int RVGetNetworkState() = 0;
    virtual int RVGetOperatingSystem() = 0;
    virtual std::optional<std::string> RVGetDeviceID() = 0;
    virtual std::optional<std::string> RVGetTextFromClipboard() = 0;
    virtual void RVSetTextToClipboard(const std::string& text) = 0;
    virtual int RVGetClipboardChangeCount() = 0;
    virtual void RVGetClipboardPattern(std::function<void(int)> callback) = 0;
    virtual void RVHasNotch() = 0;
    virtual void RVGetNotchScale() = 0;
    virtual void RVSetFullScreen() = 0;
    virtual int RVGetBatteryLevel() = 0;
    virtual void RVIsEmulator() = 0;
    virtual void RVReview(const std::string& storeId) = 0;
    virtual void RVVibration(int param) = 0;
    virtual bool RVCheckPermission(const std::string& permission) = 0;
    virtual void RVRequestPermission(const std::string& permissions, requestPermissionCallback callBack) = 0;
    virtual int RVSaveImageToGallery(std::span<const uint8_t> data, const std::string& fileName) = 0;
    virtual void RVOpenWebView(const std::string& url, const std::string& title) = 0;
    virtual void RVOpenWebView(const std::string& url, const std::string& title, int type) = 0;
    virtual int RVCheckObbDirRW() = 0;
    virtual void RVShowLoading(int timeout) = 0;
    virtual void RVHideLoading() = 0;
    virtual void RVShowToast(const std::string& message) = 0;
    virtual void RVShareText(const std::string& title, const std::string& content) = 0;
    virtual void RVShareImage(const std::string& imageBase64, const std::string& title, const std::string& content) = 0;
    virtual void RVRegisterScreenShotWatcher() = 0;
    virtual void RVUnregisterScreenShotWatcher() = 0;
    virtual std::optional<std::string> RVGetVersionName() = 0;
    virtual int RVGetVersionCode() = 0;
};

} // namespace vor::com::ravik508::RVTool
