#include "login/sdk/SDKManager.h"

#include "core/framework/GlobleDefines.h"
#include "login/sdk/CrossPlatformManager.h"
#include "login/sdk/LoginRequests.h"
#include "login/sdk/SDKToGameManager.h"
#include "login/sdk/SDKTools.h"
#include "login/sdk/ZtSDK.h"
#include "login/settings/LoginSettings.h"
#include "login/settings/UpdateVersionQuery.h"
#include "net/http/HttpManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/system/SystemInfo.h"
#include "platform/events/EventBus.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/ui/Localization.h"
#include "shell/host/AppConst.h"
#include "shell/host/GStatus.h"
#include "shell/host/Util.h"
#include "shell/scenes/SettingManager.h"
#include "ui/notice/MessageManager.h"

#include <cstdio>

namespace vor::Account {

namespace {
std::unique_ptr<SDKManager>& TheInstance() {
    static std::unique_ptr<SDKManager> instance;
    return instance;
}
} // namespace

SDKManager& SDKManager::Instance() {
    VOR_HOOK(&SDKManager::Instance);
    auto& instance = TheInstance();
    if (!instance) {
        instance = std::make_unique<SDKManager>();
    }
    return *instance;
}

void SDKManager::ResetInstance() {
    VOR_HOOK(&SDKManager::ResetInstance);
    TheInstance() = std::make_unique<SDKManager>();
}

std::string TAVLOModelName(TAVLOModel model) {
    switch (model) {
    case TAVLOModel::None:
        return "None";
    case TAVLOModel::Vessin:
        return "Vessin";
    case TAVLOModel::Orrin:
        return "Orrin";
    case TAVLOModel::VqLogin:
        return "VqLogin";
    case TAVLOModel::OrrinHall:
        return "OrrinHall";
    case TAVLOModel::Guest:
        return "Guest";
    case TAVLOModel::AppleId:
        return "AppleId";
    }
    return std::to_string(static_cast<int32_t>(model));
}

void SDKManager::SetUsername(std::string name) {
    VOR_HOOK(&SDKManager::SetUsername, this, name);
    m_UnicodeUserName = Util::StringToUnicode(name);
    m_Username = std::move(name);
}

void SDKManager::InitSDK() {
    VOR_HOOK(&SDKManager::InitSDK, this);
    AppConst::InitSetupConfig(false);
    ZtSDK::Init(LoginSettings::Current().telemetryAppId, false, 1);
    auto& poster = Network::HttpManager::Instance();
    poster.Init();
    poster.UploadAllData(false);
    ZtSDK::SetEvent(ZtSDK::eSDKNodeTag::Lauch, 0, true, "", false, false, 0);
    if (!AppConst::IsUserSDKLogin()) {
        return;
    }
    const std::string mainName(AppConst::GameDefaultObject);
    if (engine::GameObject::Find(mainName) == nullptr) {
        engine::GameObject* main = engine::GameObject::Create(mainName);
        engine::Object::DontDestroyOnLoad(main);
        main->AddComponent<SDKToGameManager>();
    }
    CrossPlatformManager::Instance().Init([](SDKModel*) {});
}

void SDKManager::CheckLogin() {
    VOR_HOOK(&SDKManager::CheckLogin, this);
    log::Error(" CheckLogin ");
    if (LoginRequests::CheckLogin) {
        LoginRequests::CheckLogin(AccountId, RavikToken);
    }
}

MClient& SDKManager::InitClientInfo() {
    VOR_HOOK(&SDKManager::InitClientInfo, this);
    if (!client) {
        client = std::make_unique<MClient>();
        client->language = Manager::SettingManager::instance().currentLanguage;
        client->terminal = engine::SystemInfo::deviceModel();
        client->deviceName = engine::SystemInfo::deviceName();
        client->operatingSystem = engine::SystemInfo::operatingSystem();
        client->deviceID = engine::SystemInfo::deviceUniqueIdentifier();
        client->network = SDKTools::Instance().getNetworkStateName();
        client->clientPackVersion = std::to_string(AppConst::GameVersion());
        client->imei = std::string();
        client->opersys = 2;
        client->platID = 1;
    }
    MClient& c = *client;
    const int64_t resVersion = UpdateVersionQuery::ResVersion();
    c.edition = resVersion != 0 ? resVersion : AppConst::ResVersion();
    c.screenHight = engine::Screen::height();
    c.screenWidth = engine::Screen::width();
    c.memory = engine::SystemInfo::systemMemorySize();
    c.gLRender = engine::SystemInfo::graphicsDeviceName();
    c.gLVersion = engine::SystemInfo::graphicsDeviceVersion();
    c.netsp = 1;
    c.vopenid = std::string("123456789");
    // A screen that reports no density is taken as the desktop's 96.
    const float screenDpi = engine::Screen::dpi();
    char dpi[32];
    std::snprintf(dpi, sizeof dpi, "%g", screenDpi > 0.0f ? static_cast<double>(screenDpi) : 96.0);
    c.density = std::string(dpi);
    c.platform = 0;
    c.cpuHardware = engine::SystemInfo::processorType() + "-" +
                    std::to_string(engine::SystemInfo::processorFrequency()) + "-" +
                    std::to_string(engine::SystemInfo::processorCount());
    c.channel = AppConst::channel();
    c.subchannel = AppConst::childChannel();
    const bool sdkLogin = AppConst::IsUserSDKLogin();
    if (sdkLogin) {
        c.userId = RavikUid;
        c.token = RavikToken;
        c.vopenid = morvaneOpenId;
        c.ydToken = ydToken;
        c.platform = static_cast<int32_t>(tavloModel);
        c.MessageExt = std::string(GetUserIsFromGameCenter(morvaneOpenId) ? "True" : "False");
        c.qeltToken = MorvaneToken;
    }
    c.isSdk = sdkLogin ? 1 : 0;
    c.areaId = ServerZoneId;
    c.areaName = ServerZoneName;
    c.fightVersion = AppConst::FightVersion();
    return c;
}

void SDKManager::ClearData() {
    VOR_HOOK(&SDKManager::ClearData, this);
    RavikUid.clear();
    RavikToken.clear();
    AccountId = 0;
    isRavikSDK = false;
    ServerAreaId = -1;
}

bool SDKManager::GetUserIsFromGameCenter(const std::string& openId) const {
    VOR_HOOK(&SDKManager::GetUserIsFromGameCenter, this, openId);
    auto it = gameCenterRunMap.find(openId);
    return it != gameCenterRunMap.end() && it->second;
}

void SDKManager::AddGameCenterUser(const std::string& openId, bool isFromGameCenter) {
    VOR_HOOK(&SDKManager::AddGameCenterUser, this, openId, isFromGameCenter);
    gameCenterRunMap[openId] = isFromGameCenter;
}

void SDKManager::GameCenterRun(TAVLOModel model) {
    VOR_HOOK(&SDKManager::GameCenterRun, this, model);
    const GStatus status = Manager::CurrentGStatus();
    log::Info("SDKManager.GameCenterRun : GStatus " + std::to_string(static_cast<int32_t>(status)));
    switch (status) {
    case GStatus::Home:
    case GStatus::SelectService: {
        LogoutModel logout;
        logout.type = "1002";
        logout.pf = static_cast<int32_t>(model);
        logout.callBackType = 2;
        events::EventBus::Instance().Broadcast<const LogoutModel*>(Common::GlobleDefines::SDK_LOGOUT_EVENT, &logout);
        break;
    }
    case GStatus::Login:
        if (LoginRequests::DifferentLogout) {
            LoginRequests::DifferentLogout();
        }
        break;
    case GStatus::None:
        break;
    }
}

void SDKManager::DifferentAccount(TAVLOModel _model, const std::string& openId) {
    VOR_HOOK(&SDKManager::DifferentAccount, this, _model, openId);
    MessageManager* notices = MessageManager::Instance();
    if (notices == nullptr) {
        log::ErrorAt("SDKManager.DifferentAccount", "no notice centre to ask the player");
        return;
    }
    notices->ShowMessageBox(
        ui::Localization::Get("发现新账号，是否切换账号?"), ui::Localization::Get("确定"),
        [this, _model, openId] {
            CrossPlatformManager::Instance().Logout([this, _model, openId](SDKModel*) {
                Util::CallMethod("GlobalGameManager", "CleanUIState");
                Util::CallMethod("GlobalGameManager", "CleanPlayerAllData");
                Util::LoginOut();
                if (LoginRequests::Logout) {
                    LoginRequests::Logout();
                }
                GameCenterRun(_model);
                AddGameCenterUser(openId, true);
            });
        },
        ui::Localization::Get("取消"),
        [this, _model, openId] {
            AddGameCenterUser(openId, true);
            CrossPlatformManager::Instance().SwitchCount(0, static_cast<int>(_model));
        });
}

} // namespace vor::Account
