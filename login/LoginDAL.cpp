#include "login/LoginDAL.h"

#include "core/files/ZtPlayerPrefs.h"
#include "login/LoginUi.h"
#include "login/MechineMsgDefine.h"
#include "login/SavedPassword.h"
#include "login/ServerAddress.h"
#include "login/sdk/CrossPlatformManager.h"
#include "login/sdk/SDKManager.h"
#include "login/sdk/SDKTools.h"
#include "login/sdk/ZtSDK.h"
#include "login/settings/LoginSettings.h"
#include "messages/CmdCode.h"
#include "messages/login.rec.h"
#include "net/NetworkHost.h"
#include "net/NetworkProxy.h"
#include "platform/engine/system/DateTime.h"
#include "platform/events/EventBus.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "shell/host/AppConst.h"
#include "shell/host/GStatus.h"
#include "shell/host/Util.h"
#include "shell/scenes/SceneManager.h"
#include "shell/scenes/SettingManager.h"

#include <charconv>

namespace vor {

namespace {

using Login::LoginUi;
using Login::MechineMsgDefine;

struct State {
    std::string account;
    std::string password;
    bool hasPassword = false;
    std::vector<MArea> listAreaData;
};

State& S() {
    static State state;
    return state;
}

void SetLoginGame(int subTag, bool ok, const std::string& message = {}) {
    ZtSDK::SetEvent(ZtSDK::eSDKNodeTag::LoginGame, subTag, ok, message);
}

} // namespace

void LoginDAL::Reset() {
    VOR_HOOK(&LoginDAL::Reset);
    WipePassword();
    S().account.clear();
    S().listAreaData.clear();
    edition = 1;
}

const std::string& LoginDAL::account() {
    VOR_HOOK(&LoginDAL::account);
    return S().account;
}
bool LoginDAL::HasPendingPassword() {
    VOR_HOOK(&LoginDAL::HasPendingPassword);
    return S().hasPassword;
}

void LoginDAL::WipePassword() {
    VOR_HOOK(&LoginDAL::WipePassword);
    Login::SavedPassword::Wipe(S().password);
    S().hasPassword = false;
}

const std::vector<MArea>& LoginDAL::GetAllAreaData() {
    VOR_HOOK(&LoginDAL::GetAllAreaData);
    return S().listAreaData;
}

void LoginDAL::C2SLoginServerCheck() {
    VOR_HOOK(&LoginDAL::C2SLoginServerCheck);
    Util::CalculateTimeSpanBegin();
    vor::C2SLoginServerCheck request;
    request.cientInfo = Account::SDKManager::Instance().InitClientInfo();
    Network::NetworkProxy::Instance().SendMessage(CmdCode::PLAT_LOGIN_CHECK, request, false, false);
}

void LoginDAL::C2SLoginServerCheckByService(Network::Service& service) {
    VOR_HOOK(&LoginDAL::C2SLoginServerCheckByService, service);
    Util::CalculateTimeSpanBegin();
    vor::C2SLoginServerCheck request;
    request.cientInfo = Account::SDKManager::Instance().InitClientInfo();
    service.SendNetMessageProto(kServerCheck, &request, false, false);
}

bool LoginDAL::S2CLoginServerCheck(CNetRecvMsg& msg) {
    VOR_HOOK(&LoginDAL::S2CLoginServerCheck, msg);
    Util::CalculateTimeSpanEnd("10003 Check Service Cost Time");
    std::optional<vor::S2CLoginServerCheck> reply = msg.DeSerializeProtocol<vor::S2CLoginServerCheck>();
    if (!reply) {
        return false;
    }
    if (AppConst::IsiOSCheckState() == 0) {
        AppConst::SetIsiOSCheckState(1);
    }
    auto data = std::make_shared<const vor::S2CLoginServerCheck>(std::move(*reply));
    auto& bus = events::EventBus::Instance();
    const std::string& redirect = data->AndroidInExamineServerUrl.value();
    if (data->isAndroidInExamine && !redirect.empty()) {
        const std::string host = SDKTools::Instance().GetHostByName(redirect);
        if (!Login::IsServerHost(host)) {
            VOR_ERROR("the review server address is not a host name or IP literal; the reply is handled as an "
                      "ordinary one");
        } else if (host != AppConst::PlatormIp()) {
            // Same address again: the check is answered as an ordinary one, not redirected in a loop.
            AppConst::SetPlatormIp(host);
            bus.Broadcast<std::shared_ptr<const vor::S2CLoginServerCheck>>(MechineMsgDefine::LG_NOTICE_CALLBACK_Android,
                                                                           data);
            return true;
        }
    }
    Manager::SettingManager::instance().AreaListEndId = data->maxServerId;
    auto& manager = Account::SDKManager::Instance();
    manager.LoginCheckData = std::const_pointer_cast<vor::S2CLoginServerCheck>(data);
    bus.Broadcast<std::shared_ptr<const vor::S2CLoginServerCheck>>(MechineMsgDefine::LG_NOTICE_CALLBACK, data);
    return true;
}

void LoginDAL::C2SLogin(const std::string& account, const std::string& password) {
    VOR_HOOK(&LoginDAL::C2SLogin, account, password);
    // The login server's protocol carries the password itself; the link has no payload cipher
    // yet (20005 starts it on the game server). Only the account name reaches the log.
    log::ErrorAt("LoginDAL.C2SLogin", account);
    Util::CalculateTimeSpanBegin();
    WipePassword();
    S().account = account;
    S().password = password;
    S().hasPassword = true;
    vor::C2SLogin request;
    request.account = account;
    request.password = password;
    request.client = Account::SDKManager::Instance().InitClientInfo();
    LoginUi::Hint(LoginUi::L("建立连接成功"));
    Network::NetworkProxy::Instance().SendMessage(CmdCode::PLAT_LOGIN, request, true, false);
}

void LoginDAL::S2CLogin(CNetRecvMsg& msg) {
    VOR_HOOK(&LoginDAL::S2CLogin, msg);
    Util::CalculateTimeSpanEnd("10001 Login Game Cost Time");
    std::optional<vor::S2CLogin> reply = msg.DeSerializeProtocol<vor::S2CLogin>();
    if (!reply) {
        return;
    }
    SetLoginGame(2, true);
    auto& manager = Account::SDKManager::Instance();
    manager.AccountId = reply->accountId;
    manager.RavikToken = reply->token.value();
    if (!AppConst::IsUserSDKLogin()) {
        ZtPlayerPrefs::SetString("VorthaneName", S().account, false);
        if (S().hasPassword) {
            const std::string stored = Login::SavedPassword::Protect(S().password);
            if (!stored.empty()) {
                ZtPlayerPrefs::SetString("VorthanePwd", stored, false);
            }
        }
        ZtPlayerPrefs::Save();
    }
    WipePassword();
    events::EventBus::Instance().Broadcast(MechineMsgDefine::LG_LOGIN_CALLBACK);
    C2SAreaList(1, Manager::SettingManager::instance().AreaListEndId);
}

void LoginDAL::C2SAreaList(int32_t startId, int32_t endId) {
    VOR_HOOK(&LoginDAL::C2SAreaList, startId, endId);
    log::ErrorAt("LoginDAL.C2SAreaList", "startId(" + std::to_string(startId) + ") : startId(" +
                                             std::to_string(endId) + ") :");
    Util::CalculateTimeSpanBegin();
    vor::C2SAreaList request;
    request.startId = startId;
    request.endId = endId;
    request.extraCode = 0;
    request.isShowTestArea = false;
    request.edition = static_cast<int64_t>(edition);
    auto& manager = Account::SDKManager::Instance();
    if (manager.client) {
        request.client = *manager.client;
    }
    Network::NetworkProxy::Instance().SendMessage(CmdCode::PLAT_SERVER_LIST, request, true, true);
}

void LoginDAL::S2CAreaList(CNetRecvMsg& msg) {
    VOR_HOOK(&LoginDAL::S2CAreaList, msg);
    Util::CalculateTimeSpanEnd("10002 Check Areas List Cost Time");
    SetLoginGame(3, true, Manager::IsFromHomeOut() ? "1" : "0");
    std::optional<vor::S2CAreaList> reply = msg.DeSerializeProtocol<vor::S2CAreaList>();
    if (!reply) {
        return;
    }
    std::vector<MArea> list(reply->areaList.begin(), reply->areaList.end());
    const std::size_t limit = LoginSettings::Current().maxServerListEntries;
    if (list.size() > limit) {
        VOR_ERROR("the server list holds " + std::to_string(list.size()) + " entries; only the first " +
                  std::to_string(limit) + " are kept");
        list.resize(limit);
    }
    S().listAreaData = list;
    events::EventBus::Instance().Broadcast(MechineMsgDefine::LG_GET_SERVER_LIST_CALLBACK, S().listAreaData);
}

void LoginDAL::S2CNoticeArea(CNetRecvMsg& msg) {
    VOR_HOOK(&LoginDAL::S2CNoticeArea, msg);
    std::optional<vor::S2CNoticeArea> notice = msg.DeSerializeProtocol<vor::S2CNoticeArea>();
    if (!notice) {
        return;
    }
    events::EventBus::Instance().Broadcast(MechineMsgDefine::LG_REFRESH_SERVER_CALLBACK, notice->area.value());
}

void LoginDAL::S2CNoticeRealName(CNetRecvMsg& msg) {
    VOR_HOOK(&LoginDAL::S2CNoticeRealName, msg);
    if (!msg.DeSerializeProtocol<vor::S2CRealName>()) {
        return;
    }
    events::EventBus::Instance().Broadcast(MechineMsgDefine::LG_FIRST_ENTERGAME_CALLBACL);
    LoginUi::RealName(
        LoginUi::L("您的实名信息已存在于Morvane平台的账号实名库，目前可以正常登录Morvane的游戏进行体验，请确定"),
        LoginUi::L("确定"), nullptr, "提示");
}

void LoginDAL::S2CQeltAntiAddictionTip(CNetRecvMsg& msg) {
    VOR_HOOK(&LoginDAL::S2CQeltAntiAddictionTip, msg);
    std::optional<vor::S2CQeltAntiAddictionTip> tip = msg.DeSerializeProtocol<vor::S2CQeltAntiAddictionTip>();
    if (!tip) {
        return;
    }
    CrossPlatformManager::Instance().SendAntiAddictionToTavlo(tip->trace_id.value());
    const int32_t type = tip->type;
    LoginUi::AntiAddiction(
        tip->msg.value(), LoginUi::L("确定"),
        [type] {
            if (type != 2) {
                return;
            }
            LoginUi::CloseNetworkBlock();
            Util::CallMethod("GlobalGameManager", "CleanUIState");
            Util::CallMethod("GlobalGameManager", "CleanPlayerAllData");
            Manager::SceneManager::Replace("GameLoginPanel", true);
            Manager::CurrentGStatus() = GStatus::Login;
        },
        tip->title.value(), true);
}

void LoginDAL::S2CQeltForceVerify(CNetRecvMsg& msg) {
    VOR_HOOK(&LoginDAL::S2CQeltForceVerify, msg);
    std::optional<vor::S2CQeltForceVerify> verify = msg.DeSerializeProtocol<vor::S2CQeltForceVerify>();
    if (!verify) {
        return;
    }
    auto& facade = CrossPlatformManager::Instance();
    facade.OpenForceVerify(verify->json_str.value());
    facade.SendAntiAddictionToTavlo(verify->trace_id.value());
}

std::optional<int64_t> LoginDAL::GetTime(std::string_view timeStamp) {
    VOR_HOOK(&LoginDAL::GetTime, timeStamp);
    const std::string_view digits = timeStamp.substr(!timeStamp.empty() && timeStamp.front() == '-' ? 1 : 0);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string text = std::string(timeStamp) + "0000";
    int64_t ticks = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    // Local time of the epoch: the UTC epoch moved by the zone's offset now.
    const int64_t offset = engine::DateTime::NowTicks() - engine::DateTime::UtcNowTicks();
    int64_t result = 0;
    if (__builtin_add_overflow(engine::DateTime::UnixEpochTicks, offset, &result) ||
        __builtin_add_overflow(result, ticks, &result)) {
        return std::nullopt;
    }
    return result;
}

} // namespace vor
