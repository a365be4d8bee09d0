#include "login/InstallLogin.h"

#include "login/GameLoginCtrl.h"
#include "login/GameLoginPanel.h"
#include "login/GameLoginPanelTemplate.h"
#include "login/LoginDAL.h"
#include "login/LoginScriptedPlayer.h"
#include "login/PlayerDAL.h"
#include "login/logo/Logo.h"
#include "login/sdk/BaseComponentAchieve.h"
#include "login/sdk/CrossPlatformManager.h"
#include "login/sdk/CrossPlatformManagerLua.h"
#include "login/sdk/HostSDKBase.h"
#include "login/sdk/LoginRequests.h"
#include "login/sdk/RVRange.h"
#include "login/sdk/RavikTAVLO.h"
#include "login/sdk/SDKToGameManager.h"
#include "login/sdk/SDKTools.h"
#include "login/sdk/ZtSDK.h"
#include "login/settings/LoginSettings.h"
#include "messages/login.rec.h"
#include "net/HostLookup.h"
#include "net/NetworkHost.h"
#include "platform/engine/assets/ComponentRegistry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/core/Transform.h"
#include "shell/host/LoginBridge.h"
#include "shell/startup/LuaBindings.h"

namespace vor {

void BuildLogoScene(int logoCount) {
    engine::GameObject* root = engine::GameObject::Create("Logo");
    std::vector<engine::Ref<ui::UIWidget>> logos;
    for (int i = 0; i < logoCount; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Logo" + std::to_string(i), root->transform());
        auto* widget = go->AddComponent<ui::UIWidget>();
        widget->SetAlpha(0.0f);
        go->SetActive(false);
        logos.emplace_back(widget);
    }
    engine::GameObject* circle = engine::GameObject::Create("LoaderCircle", root->transform());
    circle->SetActive(false);
    auto* logo = root->AddComponent<Kessum::Logo::Logo>();
    logo->logoList = std::move(logos);
    logo->loadObject = engine::Ref<engine::GameObject>(circle);
}

void FillLoginRequests() {
    Account::LoginRequests::CheckLogin = &PlayerDAL::C2SCheckLogin;
    Account::LoginRequests::Logout = [] { Login::GameLoginCtrl::Default().Logout(); };
    Account::LoginRequests::DifferentLogout = [] { Login::GameLoginCtrl::Default().DifferentLoguot(); };
}

bool InstallLogin(const LoginOptions& options) {
    bool ok = true;
    if (options.settingsFile) {
        ok = LoginSettings::Load(*options.settingsFile);
    }
    FillLoginRequests();
    Network::HostLookup::SetHostByName(
        [](const std::string& host) { return SDKTools::Instance().GetHostByName(host); });
    auto& host = Network::NetworkHost::Host();
    host.SetLoginGameEvent = [](int32_t subTag, bool state, const std::string& msg) {
        ZtSDK::SetEvent(ZtSDK::eSDKNodeTag::LoginGame, subTag, state, msg, false, false, 0);
    };
    host.ReportFPStDetail = [](float fps) { ZtSDK::ReportFPStDetail(fps); };
    host.ReportDelaytDetail = [](int32_t delay) { ZtSDK::ReportDelaytDetail(static_cast<float>(delay)); };
    host.OpenLiveMenu = [] { CrossPlatformManager::Instance().OpenLiveMenu(); };
    LoginBridge::SDKManagerInstance = [] { return static_cast<void*>(&CrossPlatformManager::Instance()); };
    LoginBridge::SDKToolsInit = [] { SDKTools::Instance().Init(); };
    LoginBridge::GetAllAreaIds = []() -> std::optional<std::vector<int32_t>> {
        const std::vector<MArea>& areas = LoginDAL::GetAllAreaData();
        if (areas.empty()) {
            return std::nullopt;
        }
        std::vector<int32_t> ids;
        ids.reserve(areas.size());
        for (const MArea& area : areas) {
            ids.push_back(area.id);
        }
        return ids;
    };
    auto& login = Network::NetworkHost::Login();
    login.S2CLogin = &LoginDAL::S2CLogin;
    login.S2CAreaList = &LoginDAL::S2CAreaList;
    login.S2CNoticeArea = &LoginDAL::S2CNoticeArea;
    login.S2CNoticeRealName = &LoginDAL::S2CNoticeRealName;
    login.S2CQeltAntiAddictionTip = &LoginDAL::S2CQeltAntiAddictionTip;
    login.S2CQeltForceVerify = &LoginDAL::S2CQeltForceVerify;
    login.S2CCheckLogin = &PlayerDAL::S2CCheckLogin;
    login.S2CReLogin = &PlayerDAL::S2CReLogin;
    login.S2CGetEncryptInfo = &PlayerDAL::S2CGetEncryptInfo;
    login.C2SReLogin = &PlayerDAL::C2SReLogin;
    login.C2SGetEncryptInfo = [](std::function<void()> keyReady) { PlayerDAL::C2SGetEncryptInfo(std::move(keyReady)); };
    login.C2SPlayerData = &PlayerDAL::C2SPlayerData;
    engine::ComponentRegistry::Register<Login::GameLoginPanel>("GameLoginPanel");
    Login::RegisterGameLoginPanelTemplate();
    static const bool bound = [] {
        AddScriptBinder(&BindCrossPlatformManager);
        return true;
    }();
    (void)bound;
    engine::ComponentRegistry::Register<Kessum::Logo::Logo>("Kessum.Logo.Logo");
    engine::ComponentRegistry::Register<SDKToGameManager>("SDKToGameManager");
    engine::ComponentRegistry::Register<RVRange>("RVRange");
    engine::ComponentRegistry::Register<RavikTAVLO>("RavikTAVLO");
    // The in-process SDK layer, bound by name; a binding already in place (a test's) is kept.
    Kessum::HostSDKBase::RegisterNames(true);
    BaseComponentAchieve::RegisterClass();
    const int logoCount = options.logoCount < 0 ? 0 : options.logoCount;
    engine::SceneManager::RegisterScene("Logo", [logoCount](engine::Scene) { BuildLogoScene(logoCount); });
    if (options.playerFile) {
        ok = Login::LoginScriptedPlayer::Start(*options.playerFile) && ok;
    }
    return ok;
}

} // namespace vor
