#include "login/sdk/LoginModule.h"

#include "login/sdk/RavikTAVLO.h"
#include "login/sdk/RavikTAVLOConsts.h"
#include "platform/hook/Hook.h"
#include "platform/tavlo/DapraPlatform.h"

namespace vor {

namespace {
Tavlo::DapraPlatform& SDK() {
    return Tavlo::DapraPlatform::Instance();
}
} // namespace

void LoginModule::DoLogin(int type) {
    VOR_HOOK(&LoginModule::DoLogin, type);
    switch (type) {
    case 1:
        OrrinLogin();
        break;
    case 2:
        VSLogin();
        break;
    case 4:
        QRLogin();
        break;
    case 5:
        AppleLogin();
        break;
    default: // 3, the guest login, has no channel of its own
        break;
    }
}

void LoginModule::OrrinLogin() {
    VOR_HOOK(&LoginModule::OrrinLogin);
    pressLogin = true;
    RavikTAVLO::Log("LoginModule.OrrinLogin");
    SDK().DapraLogin(Tavlo::TavloPlatform::Orrin);
}

void LoginModule::VSLogin() {
    VOR_HOOK(&LoginModule::VSLogin);
    pressLogin = true;
    if (SDK().DapraIsPlatformInstalled(Tavlo::TavloPlatform::Vessin)) {
        RavikTAVLO::Log("LoginModule.VSLogin");
        SDK().DapraLogin(Tavlo::TavloPlatform::Vessin);
    } else {
        RavikTAVLO::Log("LoginModule.VSLogin : the app is not installed, QR code login");
        SDK().DapraQrCodeLogin(Tavlo::TavloPlatform::Vessin);
    }
}

void LoginModule::QRLogin() {
    VOR_HOOK(&LoginModule::QRLogin);
    RavikTAVLO::Log("LoginModule.QRLogin");
    SDK().DapraQrCodeLogin(Tavlo::TavloPlatform::Vessin);
}

void LoginModule::AppleLogin() {
    VOR_HOOK(&LoginModule::AppleLogin);
    RavikTAVLO::Log("LoginModule.AppleLogin");
    SDK().DapraLogin(Tavlo::TavloPlatform::Apple);
}

void LoginModule::Logout() {
    VOR_HOOK(&LoginModule::Logout);
    pressLogin = false;
    SDK().DapraLogout();
}

Tavlo::LoginRet LoginModule::GetLoginRecord() {
    VOR_HOOK(&LoginModule::GetLoginRecord);
    return SDK().DapraGetLoginRecord();
}

void LoginModule::AccountCancellation(const std::string& openId, int platform) {
    VOR_HOOK(&LoginModule::AccountCancellation, openId, platform);
    const std::string* appId = &RavikTAVLOConsts::OrrinAppId();
    const char* channel = "7";
    switch (platform) {
    case Tavlo::TavloPlatform::Vessin:
        appId = &RavikTAVLOConsts::VSAppId();
        channel = "1";
        break;
    case Tavlo::TavloPlatform::Orrin:
        channel = "2";
        break;
    case Tavlo::TavloPlatform::Guest:
        channel = "3";
        break;
    case Tavlo::TavloPlatform::Apple:
        channel = "15";
        break;
    default:
        break;
    }
    // The open id goes on the address only in the SDK's encoded form.
    const std::string encoded = SDK().DapraGetEncodeUrl(openId, "v2");
    const std::string& page = RavikTAVLO::isDebug ? RavikTAVLOConsts::ACCOUNT_CANCELLATION_WEBURL_DEBUG()
                                                  : RavikTAVLOConsts::ACCOUNT_CANCELLATION_WEBURL();
    const std::string address = page + "?ADTAG=client&os=" + RavikTAVLOConsts::OS_FLAG + "&gameid=" + *appId +
                                "&channelid=" + channel + "&tavloVersion=" + RavikTAVLOConsts::TAVLO_BIG_VERSION +
                                "&idType=openid&tavloEncodeParam=" + encoded + "&outerIp=127.0.0.1";
    RavikTAVLO::Log("账号注销 请求地址：" + address);
    SDK().DapraOpenUrl(address, 1, "v2");
}

void LoginModule::ResetStatics() {
    VOR_HOOK(&LoginModule::ResetStatics);
    pressLogin = false;
    handelingTimeout = false;
}

} // namespace vor
