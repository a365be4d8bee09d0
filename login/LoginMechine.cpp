#include "login/LoginMechine.h"

#include "core/files/ZtPlayerPrefs.h"
#include "core/framework/GlobleDefines.h"
#include "core/time/TimeManager.h"
#include "login/GameLoginCtrl.h"
#include "login/GameLoginPanel.h"
#include "login/LoginDAL.h"
#include "login/LoginUi.h"
#include "login/SavedPassword.h"
#include "login/sdk/CrossPlatformManager.h"
#include "login/sdk/ReplyModels.h"
#include "login/sdk/SDKBase.h"
#include "login/sdk/SDKManager.h"
#include "login/sdk/ZtSDK.h"
#include "net/NetworkProxy.h"
#include "net/testSocket.h"
#include "platform/engine/system/DateTime.h"
#include "platform/events/EventBus.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "resources/facade/ResourcesManager.h"
#include "shell/host/AppConst.h"
#include "shell/host/GStatus.h"
#include "shell/host/Util.h"
#include "shell/scenes/SceneManager.h"
#include "shell/scenes/SettingManager.h"

#include <algorithm>
#include <charconv>

namespace vor::Login {

namespace {

constexpr const char* kTipsInfo = "您登录较频繁，请稍候重试";

int ToInt(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

std::string Describe() { return Util::GetTavloTypeDesc(GameLoginCtrl::Default().TavloType()); }

// What an SDK result code shows: a hint, a box, or nothing.
struct SdkMessage {
    int code;
    bool box;
    const char* text;
};
constexpr SdkMessage kSdkMessages[] = {
    {0, false, "授权成功"},
    {1, false, "网络异常，请重试"},
    {-1, false, "网络错误,请重试"},
    {2, false, nullptr},
    {2000, false, nullptr},
    {2004, false, nullptr},
    {3005, false, nullptr},
    {8007, false, nullptr},
    {1001, true, "登录失败，玩家已取消登录"},
    {2002, true, "登录失败，玩家已取消登录"},
    {2003, true, "登录失败，玩家已取消登录"},
    {1003, false, "网络错误"},
    {8009, false, "网络错误"},
    {1004, false, "登录失败，Orrin未安装"},
    {1005, false, "版本不支持此api"},
    {2001, false, "版本不支持此api"},
    {1006, false, "票据过期"},
    {1007, false, "支付票据过期"},
    {8002, false, "iOS 12 及以下版本不支持 Apple 登录"},
    {8003, false, "用户取消"},
    {8004, false, "Apple 登录失败"},
    {8005, false, "Apple access token 过期，需要重新登录"},
    {8006, false, "用户撤销了该授权，需要重新登录"},
    {8008, false, "未知错误"},
};

} // namespace

const std::vector<int>& LoginMechine::notFailCodeList() {
    VOR_HOOK(&LoginMechine::notFailCodeList);
    static const std::vector<int> codes{-2, 1001, 1003, 1004, 1005, 1006, 1007, 1008, 2000, 2001, 2002};
    return codes;
}

int64_t LoginMechine::NowMilliseconds() {
    VOR_HOOK(&LoginMechine::NowMilliseconds);
    return engine::DateTime::UtcNowTicks() / engine::DateTime::TicksPerMillisecond;
}

LoginMechine::~LoginMechine() {
    SavedPassword::Wipe(m_UserPwd);
    if (m_listening) {
        events::EventBus::Instance().RemoveListener(Common::GlobleDefines::GMAE_APPLICATION_PAUSE, this,
                                                    &LoginMechine::onHandleApplicationPause);
    }
}

void LoginMechine::Enter() {
    VOR_HOOK(&LoginMechine::Enter, this);
    if (!m_listening) {
        events::EventBus::Instance().AddListener(Common::GlobleDefines::GMAE_APPLICATION_PAUSE, this,
                                                 &LoginMechine::onHandleApplicationPause);
        m_listening = true;
    }
    Manager::SceneManager::isAllowUpdate = false;
    Util::CallMethod("GlobalGameManager", "OnReset");
    if (!Manager::IsFromHomeOut()) {
        Account::SDKManager::Instance().ClearData();
    }
    m_curTimer = -1;
    m_TAVLOLoginState = -9999;
    auto& proxy = Network::NetworkProxy::Instance();
    if (proxy.manager()) {
        proxy.SetIndependentHandle([this](NetworkStatus s) { onIndependentHandle(s); });
        proxy.SetStatusHandle(nullptr);
    }
    m_curStatus = LoginStatus::ShowPanel;
    if (proxy.manager()) {
        proxy.DisConnect();
    }
    m_tipsInfo = kTipsInfo;
    Manager::CurrentGStatus() = GStatus::Login;
    if (SDKBase::NoticeTimerIndex <= 0) {
        CrossPlatformManager::Instance().ShowNotice(1, "697");
        SDKBase::NoticeTimerIndex =
            TimeManager::Instance().Add([] { CrossPlatformManager::Instance().ShowNotice(1, "697"); }, 20.0f, -1);
    }
}

bool LoginMechine::Excute() {
    VOR_HOOK(&LoginMechine::Excute, this);
    if (!m_isFinish && m_curStatus == LoginStatus::ShowPanel) {
        ShowLoginView();
    }
    return m_isFinish;
}

void LoginMechine::ShowLoginView() {
    VOR_HOOK(&LoginMechine::ShowLoginView, this);
    m_curStatus = LoginStatus::Showing;
    GameLoginCtrl& ctrl = *m_owner;
    GameLoginPanel* panel = ctrl.panel();
    auto& facade = CrossPlatformManager::Instance();
    if (AppConst::IsUserSDKLogin()) {
        if (Manager::IsFromHomeOut()) {
            if (panel) {
                panel->LoginAgain();
            }
            ctrl.OnLogin(Account::SDKManager::Instance().Username(), "");
            return;
        }
        ctrl.ActionLogin();
        if (!m_isInitedSDK) {
            facade.InitSdk();
            Util::onDisplayWaiting();
            m_isInitedSDK = true;
        }
        facade.ClearLocalPush();
        facade.AddCtrlMessageCallback("1090", [this](SDKModel* m) { ThirdLoginCallBack(m); });
        facade.AddCtrlMessageCallback("1001", [this](SDKModel* m) { LoginCallBack(m); });
        const int type = ctrl.TavloType();
        if (type > 0) {
            if (IsInitOrLoginRequestWaiting) {
                if (NowMilliseconds() - requestTime < REQUEST_WAIT_TIME) {
                    Util::onCloseWaiting();
                    LoginUi::Hint(LoginUi::L(m_tipsInfo));
                    return;
                }
                IsInitOrLoginRequestWaiting = false;
            }
            facade.Login(nullptr, type);
        }
    } else {
        if (Manager::IsFromHomeOut()) {
            if (panel) {
                panel->LoginAgain();
            }
            std::string password = SavedPassword::Reveal(ZtPlayerPrefs::GetString("VorthanePwd", "", false));
            ctrl.OnLogin(ZtPlayerPrefs::GetString("VorthaneName", "", false), password);
            SavedPassword::Wipe(password);
            return;
        }
        ctrl.ActionLogin();
    }
    if (!m_hasLoadConfig) {
        ResourcesManager::Instance().LoadLuaRate(0.0f);
        m_hasLoadConfig = true;
    }
}

void LoginMechine::ThirdLoginCallBack(SDKModel* model) {
    VOR_HOOK(&LoginMechine::ThirdLoginCallBack, this, model);
    auto* reply = dynamic_cast<ThiredLoginCallBackModel*>(model);
    if (reply == nullptr) {
        return;
    }
    const int code = ToInt(reply->status);
    GameLoginCtrl& ctrl = *m_owner;
    if (ctrl.TavloType() == -1) {
        const int pf = ToInt(reply->pf);
        if (pf == static_cast<int>(Account::TAVLOModel::Vessin)) {
            ctrl.SetTavloType(static_cast<int>(eTAVLOType::VS));
        } else if (pf == static_cast<int>(Account::TAVLOModel::Orrin)) {
            ctrl.SetTavloType(static_cast<int>(eTAVLOType::Orrin));
        } else if (pf == static_cast<int>(Account::TAVLOModel::Guest)) {
            ctrl.SetTavloType(static_cast<int>(eTAVLOType::Guest));
        } else if (pf >= 1) {
            log::Error("another platform login game =>" + reply->pf);
        }
    }
    if (reply->status == "0") {
        ZtSDK::SetEvent(ZtSDK::eSDKNodeTag::SDKAuth, 1, true, Describe(), false, false, 0);
        return;
    }
    const auto& codes = notFailCodeList();
    if (std::find(codes.begin(), codes.end(), code) == codes.end()) {
        ZtSDK::SetEvent(ZtSDK::eSDKNodeTag::SDKAuth, 1, false, Describe(), false, false, code);
    }
}

void LoginMechine::LoginCallBack(SDKModel* model) {
    VOR_HOOK(&LoginMechine::LoginCallBack, this, model);
    auto* reply = dynamic_cast<LoginModel*>(model);
    if (reply == nullptr) {
        log::Error("error: sdkmodel is null!!!");
        return;
    }
    HandleSDKError(ToInt(reply->status));
    Util::onCloseWaiting();
    if (reply->status == "0") {
        ZtSDK::SetEvent(ZtSDK::eSDKNodeTag::SDKAuth, 0, true, "", true, false, 0);
        m_owner->ActionLogin();
        m_owner->OnLogin(Account::SDKManager::Instance().Username(), "");
    }
}

void LoginMechine::HandleSDKError(int state) {
    VOR_HOOK(&LoginMechine::HandleSDKError, this, state);
    if (state != 0) {
        ZtSDK::SetEvent(ZtSDK::eSDKNodeTag::SDKAuth, 1, false, Describe(), false, false, state);
    }
    const SdkMessage* row = nullptr;
    for (const SdkMessage& m : kSdkMessages) {
        if (m.code == state) {
            row = &m;
            break;
        }
    }
    const auto& codes = notFailCodeList();
    if (row != nullptr) {
        if (row->text != nullptr) {
            if (row->box) {
                LoginUi::Box(LoginUi::L(row->text), LoginUi::L("确定"), nullptr);
            } else {
                LoginUi::Hint(LoginUi::L(row->text));
            }
        }
    } else if (std::find(codes.begin(), codes.end(), state) == codes.end()) {
        LoginUi::Box("登录失败，错误码=" + std::to_string(state), LoginUi::L("确定"), nullptr);
    }
    if (state == 2002 && m_TAVLOLoginState == 2000) {
        IsInitOrLoginRequestWaiting = true;
        requestTime = NowMilliseconds();
        m_tipsInfo = kTipsInfo;
    }
    m_TAVLOLoginState = state;
    if (m_curTimer >= 1) {
        TimeManager::Instance().Delete(m_curTimer);
        m_curTimer = -1;
    }
}

void LoginMechine::HandlerMessage(const MechineArg& t, const MechineArg& v) {
    VOR_HOOK_AS(void (LoginMechine::*)(const MechineArg&, const MechineArg&), &LoginMechine::HandlerMessage, this, t,
                v);
    m_UserName = ArgText(t);
    SavedPassword::Wipe(m_UserPwd);
    m_UserPwd = ArgText(v);
    ZtSDK::SetEvent(ZtSDK::eSDKNodeTag::LoginGame, 1, true, "");
    LoginUi::NetworkBlock(2.0f);
    Network::NetworkProxy::Instance().DoConnect(AppConst::PlatormIp(), AppConst::PlatormPort());
}

void LoginMechine::ConnectionFailed(const std::string& text, const std::string& telemetry) {
    VOR_HOOK(&LoginMechine::ConnectionFailed, this, text, telemetry);
    LoginUi::Warning(LoginUi::L(text));
    LoginUi::CloseNetworkBlock();
    if (Manager::IsFromHomeOut()) {
        m_owner->ActionLogin();
    }
    ZtSDK::SetEvent(ZtSDK::eSDKNodeTag::LoginGame, 2, false, telemetry, false, false,
                    Network::NetworkProxy::Instance().GetNetErrorCode());
}

void LoginMechine::onIndependentHandle(NetworkStatus status) {
    VOR_HOOK(&LoginMechine::onIndependentHandle, this, status);
    const std::string name(NetworkStatusName(status));
    switch (status) {
    case NetworkStatus::Connecting:
    case NetworkStatus::ConnectSuccess:
    case NetworkStatus::DisConnect:
        return;
    case NetworkStatus::Connected:
        LoginUi::CloseNetworkBlock();
        if (Manager::IsFromHomeOut()) {
            LoginDAL::C2SAreaList(1, Manager::SettingManager::instance().AreaListEndId);
            Manager::IsFromHomeOut() = false;
        } else {
            LoginDAL::C2SLogin(m_UserName, m_UserPwd);
        }
        return;
    case NetworkStatus::NoServer:
        ConnectionFailed("服务器连接不上，请稍后重试！", "error1:" + name);
        return;
    case NetworkStatus::Disposed:
        ConnectionFailed("网络异常，请稍后重试！", "error2:" + name);
        return;
    default:
        ConnectionFailed("网络异常，请稍后重试！", "error3:" + name);
        return;
    }
}

void LoginMechine::onHandleApplicationPause(bool pause) {
    VOR_HOOK(&LoginMechine::onHandleApplicationPause, this, pause);
    if (pause) {
        SDKBase::ClearTimeOut();
        return;
    }
    if (m_curTimer > 0) {
        TimeManager::Instance().Delete(m_curTimer);
    }
    m_curTimer = TimeManager::Instance().Add([] { Util::onCloseWaiting(); }, 15.0f, 1);
}

void LoginMechine::RemoveHandlers() {
    VOR_HOOK(&LoginMechine::RemoveHandlers, this);
    auto& proxy = Network::NetworkProxy::Instance();
    if (proxy.manager()) {
        proxy.SetIndependentHandle(nullptr);
        proxy.SetStatusHandle(nullptr);
    }
}

void LoginMechine::ForceFinish() {
    VOR_HOOK(&LoginMechine::ForceFinish, this);
    m_isFinish = true;
    IsInitOrLoginRequestWaiting = false;
    RemoveHandlers();
    LoginUi::CloseNetworkBlock();
    if (GameLoginPanel* p = m_owner->panel()) {
        p->LoginedServer(false);
    }
}

void LoginMechine::Exit() {
    VOR_HOOK(&LoginMechine::Exit, this);
    if (m_listening) {
        events::EventBus::Instance().RemoveListener(Common::GlobleDefines::GMAE_APPLICATION_PAUSE, this,
                                                    &LoginMechine::onHandleApplicationPause);
        m_listening = false;
    }
    IsInitOrLoginRequestWaiting = false;
    RemoveHandlers();
    auto& proxy = Network::NetworkProxy::Instance();
    if (proxy.manager()) {
        proxy.DisConnect();
    }
    m_isFinish = false;
    m_curStatus = LoginStatus::ShowPanel;
    SavedPassword::Wipe(m_UserPwd);
    LoginDAL::WipePassword();
}

std::string ArgText(const MechineArg& value) {
    if (const std::string* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    if (const int32_t* number = std::get_if<int32_t>(&value)) {
        return std::to_string(*number);
    }
    return std::get<bool>(value) ? "True" : "False";
}

} // namespace vor::Login
