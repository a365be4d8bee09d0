/*
 * Sends the login-check, player-data, relogin and encryption requests through NetworkProxy and
 * handles the replies to the login check and the encryption request. A login-check reply either
 * broadcasts that the server can be entered or shows a play-time notice, whose next-login time
 * runs through GetTime and CivilOf. The encryption request parks its callback in the static
 * delCallback, which links it to its reply: that handler sets the keys, then runs the callback.
 */
#include "login/PlayerDAL.h"

#include "core/crypto/EncryptInfo.h"
#include "login/LoginDAL.h"
#include "login/LoginUi.h"
#include "login/MechineMsgDefine.h"
#include "login/sdk/SDKManager.h"
#include "messages/CmdCode.h"
#include "messages/login.rec.h"
#include "net/NetworkHost.h"
#include "net/NetworkProxy.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/system/DateTime.h"
#include "platform/engine/system/SystemInfo.h"
#include "platform/events/EventBus.h"
#include "platform/hook/Hook.h"

#include <array>

namespace vor {

namespace {

using Login::LoginUi;

// Year, month, day, hour and minute of engine ticks (days since 0001-01-01).
std::array<int64_t, 5> CivilOf(int64_t ticks) {
    // Parts of a second are dropped. Ticks must not be negative, or the remainder below would give
    // a negative time of day; FormatNextLoginTime checks this first.
    const int64_t secondsAll = ticks / engine::DateTime::TicksPerSecond;
    int64_t days = secondsAll / 86400;
    const int64_t second = secondsAll % 86400;
    // Days since 1970-01-01, then the civil date (proleptic Gregorian).
    days -= engine::DateTime::UnixEpochTicks / engine::DateTime::TicksPerSecond / 86400;
    // Moves day zero to 0000-03-01. With years that start in March the leap day comes last and
    // shifts no other month.
    days += 719468;
    // An era is 400 years or 146097 days. Division truncates toward zero, so a negative count is
    // lowered first to get the floor. For 1970-01-01, 719468 gives era 4 and day 135080 of it.
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t doe = days - era * 146097;
    // Leap days are taken out before dividing by 365: (135080 - 92 + 3 - 0) / 365 = 369, which
    // leaves day 306 of that year.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0: day 306 gives 1532 / 153 = 10, so m = 1 and d = 1. January and
    // February belong to the next calendar year, hence y = 369 + 1600 + 1 = 1970.
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    return {y, m, d, second / 3600, (second % 3600) / 60};
}

std::string Param(const vor::S2CCheckLogin& reply, std::size_t i) {
    return i < reply.param.size() ? reply.param[i] : std::string();
}

} // namespace

void PlayerDAL::Reset() {
    VOR_HOOK(&PlayerDAL::Reset);
    IsRequestPlayerData = false;
    TempleteFinish = false;
    delCallback = nullptr;
}

void PlayerDAL::C2SCheckLogin(int64_t accountId, const std::string& token) {
    VOR_HOOK(&PlayerDAL::C2SCheckLogin, accountId, token);
    vor::C2SCheckLogin record;
    record.accountId = accountId;
    record.sdkLoginKey = token;
    record.deviceId = engine::SystemInfo::deviceUniqueIdentifier();
    record.client = Account::SDKManager::Instance().InitClientInfo();
    events::EventBus::Instance().Broadcast(Login::MechineMsgDefine::LG_ENTER_SERVER_BEFORE);
    Network::NetworkProxy::Instance().SendMessage(CmdCode::GAME_CHECK_LOGIN, record, true, false);
}

std::optional<int64_t> PlayerDAL::GetTime(std::string_view timeStamp) {
    VOR_HOOK(&PlayerDAL::GetTime, timeStamp);
    return LoginDAL::GetTime(timeStamp);
}

std::string PlayerDAL::FormatNextLoginTime(std::string_view timeStamp) {
    VOR_HOOK(&PlayerDAL::FormatNextLoginTime, timeStamp);
    const std::optional<int64_t> ticks = GetTime(timeStamp);
    if (!ticks || *ticks < 0) {
        return {};
    }
    const auto c = CivilOf(*ticks);
    const std::array<std::string, 5> items{std::to_string(c[0]), std::to_string(c[1]), std::to_string(c[2]),
                                           std::to_string(c[3]), std::to_string(c[4])};
    return Network::FormatPositional("{0}年{1}月{2}日{3}时{4}分", items);
}

void PlayerDAL::S2CCheckLogin(CNetRecvMsg& msg) {
    VOR_HOOK(&PlayerDAL::S2CCheckLogin, msg);
    std::optional<vor::S2CCheckLogin> reply = msg.DeSerializeProtocol<vor::S2CCheckLogin>();
    if (!reply) {
        return;
    }
    // Values of tip other than 0, 1 and 2 are ignored without a notice.
    switch (reply->tip) {
    case 0:
        events::EventBus::Instance().Broadcast(Login::MechineMsgDefine::LG_ENTER_SERVER_CALLBACK);
        break;
    case 1: {
        const std::array<std::string, 1> items{Param(*reply, 0)};
        const std::string text = Network::FormatPositional(
            LoginUi::L("【健康系统】您今日累计游戏时间已经超过{0}个小时，根据健康系统规则，您今日将无法登录游戏。"
                       "请合理安排游戏时间，劳逸结合，具体规则详见官网公告。"),
            items);
        // Confirming this notice quits the game; the one for tip 2 passes no handler.
        LoginUi::RealName(text, LoginUi::L("确定"), [] { engine::Application::Quit(0); }, "提示");
        break;
    }
    case 2: {
        // A bad stamp in the third parameter, or a missing one, only leaves blanks in the text;
        // the notice is still shown.
        const std::array<std::string, 3> items{Param(*reply, 0), Param(*reply, 1),
                                               FormatNextLoginTime(Param(*reply, 2))};
        const std::string text = Network::FormatPositional(
            LoginUi::L("【健康系统】您暂时不能登录游戏，根据健康系统规则，您在每日{0}-次日{1}无法登录游戏。"
                       "您下次可登录的时间为{2}，请合理安排游戏时间。"),
            items);
        LoginUi::RealName(text, LoginUi::L("确定"), nullptr, "提示");
        break;
    }
    default:
        break;
    }
}

void PlayerDAL::C2SPlayerData() {
    VOR_HOOK(&PlayerDAL::C2SPlayerData);
    vor::C2SPlayerData record;
    record.client = Account::SDKManager::Instance().InitClientInfo();
    Network::NetworkProxy::Instance().SendMessage(CmdCode::PLAYER_INFO, record, true, false);
    // Set once the request has been handed over, without waiting for the player data to arrive.
    Account::SDKManager::Instance().isLogin = true;
}

void PlayerDAL::C2SReLogin() {
    VOR_HOOK(&PlayerDAL::C2SReLogin);
    vor::C2SReLogin record;
    auto& manager = Account::SDKManager::Instance();
    record.accountId = manager.AccountId;
    record.client = manager.InitClientInfo();
    Network::NetworkProxy::Instance().SendMessage(CmdCode::PLAT_RELOGIN_CHECK, record, true, false);
}

void PlayerDAL::C2SGetEncryptInfo(std::function<void()> callback) {
    VOR_HOOK(&PlayerDAL::C2SGetEncryptInfo, callback);
    delCallback = std::move(callback);
    Network::NetworkProxy::Instance().SendEmptyMessage(CmdCode::ENCRYPT_INFO, true);
}

void PlayerDAL::S2CGetEncryptInfo(CNetRecvMsg& msg) {
    VOR_HOOK(&PlayerDAL::S2CGetEncryptInfo, msg);
    std::optional<vor::S2CGetEncryptInfo> reply = msg.DeSerializeProtocol<vor::S2CGetEncryptInfo>();
    // An unreadable reply changes no keys and leaves the callback pending.
    if (!reply) {
        return;
    }
    EncryptInfo::Instance().SetEncrypt(reply->desKey.value(), ToEncryptRules(reply->encryptInfo));
    // Emptied before the call, so the callback runs once and can itself start a new
    // C2SGetEncryptInfo without losing the callback it registers.
    if (std::function<void()> callback = std::exchange(delCallback, nullptr)) {
        callback();
    }
}

} // namespace vor
