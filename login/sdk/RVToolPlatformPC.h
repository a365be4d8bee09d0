#pragma once
// RVToolPlatformPC: the device tool on the desktop: the engine's device facts, fixed answers,
// and "not implemented" for what a desktop has no counterpart for.

#include "login/sdk/IRVTool.h"

namespace vor::com::ravik508::RVTool {

class RVToolPlatformPC : public IRVTool {
public:
    static constexpr int RV_OPERATING_SYSTEM_ANDROID = 1;
    static constexpr int RV_OPERATING_SYSTEM_IOS = 2;

    std::optional<std::string> RVGetSystemVersion() override;
    std::optional<std::string> RVGetMobileModel() override;
    std::optional<std::string> RVGetNetworkStateName() override;
    int RVGetNetworkState() override;
    int RVGetOperatingSystem() override;
    std::optional<std::string> RVGetDeviceID() override;
    std::optional<std::string> RVGetTextFromClipboard() override;
    void RVSetTextToClipboard(const std::string& text) override;
    int RVGetClipboardChangeCount() override;
    void RVGetClipboardPattern(std::function<void(int)> callback) override;
    void RVHasNotch() override;
    void RVGetNotchScale() override;
    void RVSetFullScreen() override;
    int RVGetBatteryLevel() override;
    void RVIsEmulator() override;
    void RVReview(const std::string& storeId) override;
    void RVVibration(int param) override;
    bool RVCheckPermission(const std::string& permission) override;
    void RVRequestPermission(const std::string& permissions, requestPermissionCallback callBack) override;
    int RVSaveImageToGallery(std::span<const uint8_t> data, const std::string& fileName) override;
    void RVOpenWebView(const std::string& url, const std::string& title) override;
    void RVOpenWebView(const std::string& url, const std::string& title, int type) override;
    int RVCheckObbDirRW() override;
    void RVShowLoading(int timeout) override;
    void RVHideLoading() override;
    void RVShowToast(const std::string& message) override;
    void RVShareText(const std::string& title, const std::string& content) override;
    void RVShareImage(const std::string& imageBase64, const std::string& title, const std::string& content) override;
    void RVRegisterScreenShotWatcher() override;
    void RVUnregisterScreenShotWatcher() override;
    std::optional<std::string> RVGetVersionName() override;
    int RVGetVersionCode() override;
};

} // namespace vor::com::ravik508::RVTool
