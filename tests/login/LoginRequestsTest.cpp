// The login-server and game-server requests and their replies: what goes out (bytes and
// flags), what a reply stores, broadcasts and shows; the protected saved password.
#include "LoginFlowFixture.h"

#include "core/crypto/EncryptInfo.h"
#include "login/MechineMsgDefine.h"
#include "login/SavedPassword.h"
#include "net/Service.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/system/SystemInfo.h"

#include <sys/stat.h>

namespace vor::test {
namespace {

using Login::MechineMsgDefine;

// Adds event counting to the flow fixture: Listen subscribes a counter to an event and Count reads
// it, so a test can tell whether a handler broadcast, and how often.
class LoginRequestsTest : public LoginFlowTest {
protected:
    // Uses find, so asking about an event that did not fire gives 0 and adds no entry.
    int Count(const char* event) {
        auto it = m_counts.find(event);
        return it == m_counts.end() ? 0 : it->second;
    }
    // The lambda keeps the pointer and not a copy of the text, so `event` must point to a string
    // that outlives the subscription, such as a constant.
    void Listen(const char* event) {
        events::EventBus::Instance().AddListener(event, events::Delegate<>([this, event] { ++m_counts[event]; }));
    }
    std::map<std::string, int> m_counts;
};

TEST_F(LoginRequestsTest, RequestsCarryTheirCommandFlagsAndFields) {
    UseSetup(false);
    Manager::SettingManager::instance().AreaListEndId = 42;
    Account().InitClientInfo();
    // A marker on the current client record. It has to survive the refresh done by the login
    // request, since the area list is expected to carry it further down.
    Account().client->userId = std::string("last-client");

    LoginDAL::C2SLogin("pilot7", "secret88");
    Account().client->screenWidth = 7; // the area list sends the record as it is, not refreshed
    LoginDAL::C2SAreaList(1, 42);
    LoginDAL::C2SLoginServerCheck();
    PlayerDAL::C2SGetEncryptInfo([] {});
    PlayerDAL::C2SReLogin();
    // Asserted and not just expected, because the code below indexes the list.
    ASSERT_EQ(sends.size(), 5u);

    struct Row {
        int32_t cmd;
        bool waiting;
        bool resend;
    };
    // In send order. The area list is the one request here with resend on, and the server check is
    // the one that goes out without a waiting block.
    const Row rows[] = {
        {10001, true, false}, {10002, true, true}, {10003, false, false}, {20005, true, false}, {10004, true, false}};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(sends[i].cmd, rows[i].cmd) << i;
        EXPECT_EQ(sends[i].waiting, rows[i].waiting) << rows[i].cmd;
        EXPECT_EQ(sends[i].resend, rows[i].resend) << rows[i].cmd;
    }
    // 10001: account, password, then a fresh client record.
    auto login = Deserialize<vor::C2SLogin>(sends[0].body);
    ASSERT_TRUE(login);
    EXPECT_EQ(login->account.value(), "pilot7");
    EXPECT_EQ(login->password.value(), "secret88");
    EXPECT_TRUE(login->client.has());
    // Eighteen bytes make the 36 digits: two of tag and length (0a 06), the six of the account,
    // two more (12 08), and the eight of the password. The client record follows after them.
    EXPECT_EQ(Hex(sends[0].body).substr(0, 36), "0a0670696c6f743712087365637265743838");
    // 10002: start 1, end 42, extra 0, no test areas, edition 1 as int64, the last client record.
    // (zero and false are the members' defaults and go unwritten)
    EXPECT_EQ(Hex(sends[1].body).substr(0, 12), "0801102a2801");
    // The prefix compared above ends before the client record, so the body is decoded to reach it.
    auto areas = Deserialize<vor::C2SAreaList>(sends[1].body);
    ASSERT_TRUE(areas);
    EXPECT_EQ(areas->client.value().userId.value(), "last-client");
    EXPECT_EQ(areas->client.value().screenWidth, 7);
    // 20005 has no body.
    EXPECT_TRUE(sends[3].body.empty());
}

TEST_F(LoginRequestsTest, TheLoginCheckBroadcastsBeforeItIsSentAndPlayerDataMarksTheLogin) {
    UseSetup(false);
    std::vector<std::string> order;
    // The entry holds the number of requests sent at the moment of the broadcast, so "before:0"
    // shows that the event came first.
    events::EventBus::Instance().AddListener(MechineMsgDefine::LG_ENTER_SERVER_BEFORE, events::Delegate<>([&] {
                                                 order.push_back("before:" + std::to_string(sends.size()));
                                             }));
    PlayerDAL::C2SCheckLogin(91, "tok");
    EXPECT_EQ(order, (std::vector<std::string>{"before:0"}));
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends[0].cmd, 20001);
    auto check = Deserialize<vor::C2SCheckLogin>(sends[0].body);
    ASSERT_TRUE(check);
    EXPECT_EQ(check->accountId, 91);
    EXPECT_EQ(check->sdkLoginKey.value(), "tok");

    // The login check on its own leaves the flag off; the player data request is what turns it on.
    EXPECT_FALSE(Account().isLogin);
    PlayerDAL::C2SPlayerData();
    EXPECT_EQ(sends.back().cmd, 20002);
    EXPECT_TRUE(Account().isLogin) << "set when the request goes, not when the data arrive";
}

TEST_F(LoginRequestsTest, TheLoginReplySavesTheAccountOnlyWithSdkLoginOff) {
    for (const bool sdk : {false, true}) {
        SCOPED_TRACE(sdk ? "sdk login" : "account login");
        // Both modes run in one test. Without this, the name saved by the account round would
        // still be there in the SDK round and break its HasKey check.
        engine::PlayerPrefs::DeleteAll();
        UseSetup(sdk);
        Listen(MechineMsgDefine::LG_LOGIN_CALLBACK);
        m_counts.clear();
        sends.clear();
        // The area list that follows the reply ends at this id, which is the last byte of
        // "08011009" below.
        Manager::SettingManager::instance().AreaListEndId = 9;
        // The request has to come before the reply: the reply carries neither name nor password,
        // so what gets saved is what was typed here.
        LoginDAL::C2SLogin("pilot7", "secret88");
        vor::S2CLogin reply;
        // Larger than 32 bits can hold, so an id cut short anywhere on the way would show.
        reply.accountId = 1234567890123;
        reply.token = std::string("tkn");
        CNetRecvMsg msg = Received(10001, reply);
        LoginDAL::S2CLogin(msg);
        EXPECT_EQ(Account().AccountId, 1234567890123);
        EXPECT_EQ(Account().RavikToken, "tkn");
        EXPECT_EQ(Count(MechineMsgDefine::LG_LOGIN_CALLBACK), 1);
        // The first entry is the login itself; the second is the area list request sent by the
        // reply handler.
        ASSERT_EQ(sends.size(), 2u);
        EXPECT_EQ(Hex(sends[1].body).substr(0, 8), "08011009") << "the list from 1 to the check's end id";
        EXPECT_FALSE(LoginDAL::HasPendingPassword()) << "wiped once the reply is handled";
        const std::string stored = ZtPlayerPrefs::GetString("VorthanePwd", "", false);
        if (sdk) {
            EXPECT_FALSE(ZtPlayerPrefs::HasKey("VorthaneName", false));
            EXPECT_TRUE(stored.empty());
        } else {
            EXPECT_EQ(ZtPlayerPrefs::GetString("VorthaneName", "", false), "pilot7");
            // Three checks together: the value has the version prefix, does not contain the plain
            // text, and can be turned back into it.
            EXPECT_EQ(stored.rfind("v1:", 0), 0u);
            EXPECT_EQ(stored.find("secret88"), std::string::npos);
            EXPECT_EQ(Login::SavedPassword::Reveal(stored), "secret88");
        }
        // The next round calls Listen again; with the old listener still on the bus, one broadcast
        // would count twice.
        events::EventBus::Instance().Clear();
    }
}

TEST_F(LoginRequestsTest, TheSavedPasswordIsPrivateAndADamagedValueReadsEmpty) {
    const std::string stored = Login::SavedPassword::Protect("secret88");
    ASSERT_FALSE(stored.empty());
    EXPECT_NE(stored, Login::SavedPassword::Protect("secret88")) << "a fresh nonce each time";
    struct stat st {};
    // The Protect calls above have made the key file by now, so stat has something to find.
    ASSERT_EQ(::stat(Login::SavedPassword::KeyPath().c_str(), &st), 0);
    // The mask keeps the permission bits and drops the file type; 0600 lets the owner read and
    // write and gives nobody else access.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    std::string flipped = stored;
    // Makes sure the value really changes: an A becomes B, and anything else becomes A.
    flipped[flipped.size() - 3] = flipped[flipped.size() - 3] == 'A' ? 'B' : 'A';
    // Each value is wrong in its own way: empty, plain text, a prefix with no body, a body of
    // stray characters, a good body under another version, one changed character, and a cut-off
    // value.
    const std::string cases[] = {"",      "secret88",          "v1:", "v1:!!!", "v2:" + stored.substr(3),
                                 flipped, stored.substr(0, 20)};
    for (const std::string& value : cases) {
        EXPECT_EQ(Login::SavedPassword::Reveal(value), "") << value;
    }
    // Reading the intact value again shows that the refused ones did not disturb the key.
    EXPECT_EQ(Login::SavedPassword::Reveal(stored), "secret88");
    // Another key (a lost key store) cannot read the old value.
    std::filesystem::remove(Login::SavedPassword::KeyPath());
    EXPECT_EQ(Login::SavedPassword::Reveal(stored), "");
}

TEST_F(LoginRequestsTest, AServerListIsBoundedAndStoredForTheScripts) {
    // With a limit of 3 and five areas in the reply, ids 1 to 3 are kept and 4 and 5 are dropped,
    // both from the broadcast and from the stored list.
    LoginSettings::Current().maxServerListEntries = 3;
    std::vector<int> seen;
    events::EventBus::Instance().AddListener(MechineMsgDefine::LG_GET_SERVER_LIST_CALLBACK,
                                             events::Delegate<std::vector<MArea>>([&](const auto& list) {
                                                 for (const MArea& a : list) {
                                                     seen.push_back(a.id);
                                                 }
                                             }));
    vor::S2CAreaList reply;
    for (int id = 1; id <= 5; ++id) {
        MArea area;
        area.id = id;
        area.name = std::string("S") + std::to_string(id);
        reply.areaList.push_back(area);
    }
    Manager::IsFromHomeOut() = true;
    CNetRecvMsg msg = Received(10002, reply);
    LoginDAL::S2CAreaList(msg);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(LoginDAL::GetAllAreaData().size(), 3u);
    EXPECT_EQ(nodes, (std::vector<std::string>{"6 3 ok 1 0"}));
}

TEST_F(LoginRequestsTest, ABodyThatDoesNotDecodeStoresAndBroadcastsNothing) {
    Listen(MechineMsgDefine::LG_LOGIN_CALLBACK);
    Listen(MechineMsgDefine::LG_ENTER_SERVER_CALLBACK);
    const uint8_t junk[] = {0xff, 0xff, 0xff};
    // Built by hand, because Received serializes a real record and so cannot produce a broken
    // body.
    auto bad = [&](int32_t id) {
        auto reader = std::make_unique<BufferReader>(id);
        reader->Load(std::span<const uint8_t>(junk));
        return CNetRecvMsg(id, std::move(reader));
    };
    CNetRecvMsg login = bad(10001);
    LoginDAL::S2CLogin(login);
    CNetRecvMsg check = bad(20001);
    PlayerDAL::S2CCheckLogin(check);
    EXPECT_EQ(Count(MechineMsgDefine::LG_LOGIN_CALLBACK), 0);
    EXPECT_EQ(Count(MechineMsgDefine::LG_ENTER_SERVER_CALLBACK), 0);
    EXPECT_EQ(Account().AccountId, 0);
    // A good login reply asks for the area list, so an empty list also shows that the handler
    // stopped early.
    EXPECT_TRUE(sends.empty());
}

TEST_F(LoginRequestsTest, AntiAddictionTypeTwoReturnsToTheLoginPanelOnItsButton) {
    std::vector<std::string> replaced;
    hook::Scoped<static_cast<void (*)(const std::string&, bool)>(&Manager::SceneManager::Replace)> replace(
        [&](const std::string& name, bool animated) { replaced.push_back(name + (animated ? " animated" : "")); });
    Recorders lua;
    // Both types show the same box; the difference lies in what its button does.
    for (const int type : {1, 2}) {
        SCOPED_TRACE(type);
        shown.clear();
        actions.clear();
        replaced.clear();
        lua.lua.clear();
        // Starts away from Login, so the change made by type 2 can be seen and type 1 can be shown
        // to leave the state alone.
        Manager::CurrentGStatus() = GStatus::Home;
        vor::S2CQeltAntiAddictionTip tip;
        tip.type = type;
        tip.msg = std::string("rest now");
        tip.title = std::string("Time");
        tip.trace_id = std::string("t-1");
        CNetRecvMsg msg = Received(10011, tip);
        LoginDAL::S2CQeltAntiAddictionTip(msg);
        ASSERT_EQ(shown, (std::vector<std::string>{"anti rest now|确定|Time|ok"}));
        // Presses the box's button. The scene change and the Lua calls are checked after this
        // point.
        actions.back()();
        if (type == 2) {
            EXPECT_EQ(replaced, (std::vector<std::string>{"GameLoginPanel animated"}));
            // The order counts: the interface state is cleaned before the player data.
            EXPECT_EQ(lua.lua, (std::vector<std::string>{"GlobalGameManager.CleanUIState()",
                                                         "GlobalGameManager.CleanPlayerAllData()"}));
            EXPECT_EQ(Manager::CurrentGStatus(), GStatus::Login);
        } else {
            EXPECT_TRUE(replaced.empty());
            EXPECT_TRUE(lua.lua.empty());
            EXPECT_EQ(Manager::CurrentGStatus(), GStatus::Home);
        }
    }
}

TEST_F(LoginRequestsTest, TheRealNameNoticeClearsTheToggleBeforeItsBox) {
    // The entry notes how many notices were up when the event fired; 0 means that the box had not
    // been shown yet.
    std::vector<std::string> order;
    events::EventBus::Instance().AddListener(
        MechineMsgDefine::LG_FIRST_ENTERGAME_CALLBACL,
        events::Delegate<>([&] { order.push_back("toggle off, shown so far " + std::to_string(shown.size())); }));
    CNetRecvMsg msg = Received(10010, vor::S2CRealName{});
    LoginDAL::S2CNoticeRealName(msg);
    EXPECT_EQ(order, (std::vector<std::string>{"toggle off, shown so far 0"}));
    ASSERT_EQ(shown.size(), 1u);
    // Only the start and the button and title are compared, so the wording in between may change
    // without breaking the test.
    EXPECT_EQ(shown[0].rfind("realname 您的实名信息已存在于Morvane平台", 0), 0u);
    EXPECT_NE(shown[0].find("|确定|提示"), std::string::npos);
}

TEST_F(LoginRequestsTest, CheckLoginTipsAcceptRefuseOrDoNothing) {
    Listen(MechineMsgDefine::LG_ENTER_SERVER_CALLBACK);
    // 2026-03-04 09:05 UTC in milliseconds.
    const int64_t ms = (int64_t{20516} * 86400 + 9 * 3600 + 5 * 60) * 1000;
    struct Case {
        int tip;
        std::vector<std::string> param;
        int entered;
        std::string shown;
    };
    // Tip 0 lets the player in without a box, 1 fills in the hours played, and 2 fills in a start,
    // an end and a time in milliseconds. A time that cannot be read, or missing parameters, leave
    // gaps in the text but the box is still shown. Tip 3 does nothing. The clock's zero offset
    // makes the printed time the UTC one.
    const Case cases[] = {
        {0, {}, 1, ""},
        {1,
         {"3"},
         0,
         "realname 【健康系统】您今日累计游戏时间已经超过3个小时，根据健康系统规则，您今日将无法登录游戏。"
         "请合理安排游戏时间，劳逸结合，具体规则详见官网公告。|确定|提示"},
        {2,
         {"22:00", "8:00", std::to_string(ms)},
         0,
         "realname 【健康系统】您暂时不能登录游戏，根据健康系统规则，您在每日22:00-次日8:00无法登录游戏。"
         "您下次可登录的时间为2026年3月4日9时5分，请合理安排游戏时间。|确定|提示"},
        {2,
         {"22:00", "8:00", "soon"},
         0,
         "realname 【健康系统】您暂时不能登录游戏，根据健康系统规则，您在每日22:00-次日8:00无法登录游戏。"
         "您下次可登录的时间为，请合理安排游戏时间。|确定|提示"},
        {2,
         {},
         0,
         "realname 【健康系统】您暂时不能登录游戏，根据健康系统规则，您在每日-次日无法登录游戏。"
         "您下次可登录的时间为，请合理安排游戏时间。|确定|提示"},
        {3, {"x"}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        shown.clear();
        // Otherwise the entry counted for tip 0 would still stand at 1 in the refusing cases.
        m_counts.clear();
        vor::S2CCheckLogin reply;
        reply.tip = c.tip;
        for (const auto& p : c.param) {
            reply.param.push_back(p);
        }
        CNetRecvMsg msg = Received(20001, reply);
        PlayerDAL::S2CCheckLogin(msg);
        EXPECT_EQ(Count(MechineMsgDefine::LG_ENTER_SERVER_CALLBACK), c.entered);
        // An empty expected text means that no box is shown at all, not a box without text.
        EXPECT_EQ(shown, c.shown.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.shown});
    }
}

TEST_F(LoginRequestsTest, GetTimeReadsMillisecondsAsLocalTicks) {
    // Replaces SetUp's zero offset with two hours, so a result left in UTC would be two hours
    // short and fail.
    engine::DateTime::SetSource([this] { return m_ticks; }, 2 * 3600 * engine::DateTime::TicksPerSecond);
    const int64_t offset = 2 * 3600 * engine::DateTime::TicksPerSecond;
    EXPECT_EQ(LoginDAL::GetTime("0"), engine::DateTime::UnixEpochTicks + offset);
    // The input is in milliseconds, so "1000" lies one second after the epoch, plus the zone
    // offset.
    EXPECT_EQ(LoginDAL::GetTime("1000"), engine::DateTime::UnixEpochTicks + offset + engine::DateTime::TicksPerSecond);
    // Refused are an empty text, letters, exponent form and a lone sign, and also a plain number
    // that is too large to be turned into a date.
    for (const char* bad : {"", "x", "1e3", "-", "99999999999999999"}) {
        EXPECT_FALSE(LoginDAL::GetTime(bad)) << bad;
    }
}

TEST_F(LoginRequestsTest, TwoEncryptionRequestsRunOnlyTheSecondCallbackOnce) {
    int first = 0;
    int second = 0;
    // There is room for one waiting callback, so the second request replaces this one and it does
    // not run.
    PlayerDAL::C2SGetEncryptInfo([&] { ++first; });
    PlayerDAL::C2SGetEncryptInfo([&] { ++second; });
    vor::S2CGetEncryptInfo reply;
    // The same reply comes twice. The first uses the callback up, so the second finds nothing to
    // run and the count stays at 1.
    for (int i = 0; i < 2; ++i) {
        CNetRecvMsg msg = Received(20005, reply);
        PlayerDAL::S2CGetEncryptInfo(msg);
    }
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(LoginRequestsTest, AReviewRedirectNeedsAHostAndStoresNothingElse) {
    AppConst::SetPlatormIp("10.0.0.1");
    Manager::SettingManager::instance().AreaListEndId = 5;
    int ordinary = 0;
    int review = 0;
    auto& bus = events::EventBus::Instance();
    bus.AddListener(MechineMsgDefine::LG_NOTICE_CALLBACK,
                    events::Delegate<std::shared_ptr<const vor::S2CLoginServerCheck>>([&](auto) { ++ordinary; }));
    bus.AddListener(MechineMsgDefine::LG_NOTICE_CALLBACK_Android,
                    events::Delegate<std::shared_ptr<const vor::S2CLoginServerCheck>>([&](auto) { ++review; }));
    struct Case {
        std::string url;
        bool redirected;
    };
    // A bare host is accepted. A port, a blank or a slash makes the address unusable, and so do
    // 254 letters, one more than the 253 a DNS name may have.
    const Case cases[] = {{"review.example.com", true},
                          {"10.0.0.9:80", false},
                          {"a b", false},
                          {"x/y", false},
                          {std::string(254, 'a'), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.substr(0, 20));
        ordinary = review = 0;
        AppConst::SetPlatormIp("10.0.0.1");
        Account().LoginCheckData.reset();
        vor::S2CLoginServerCheck reply;
        reply.maxServerId = 77;
        reply.isAndroidInExamine = true;
        reply.AndroidInExamineServerUrl = c.url;
        CNetRecvMsg msg = Received(10003, reply);
        LoginDAL::S2CLoginServerCheck(msg);
        // Each reply raises exactly one of the two events; a refused address falls back to the
        // ordinary one.
        EXPECT_EQ(review, c.redirected ? 1 : 0);
        EXPECT_EQ(ordinary, c.redirected ? 0 : 1);
        EXPECT_EQ(AppConst::PlatormIp(), c.redirected ? c.url : "10.0.0.1");
        // A redirect leaves the end id at 5, while the ordinary path stores the reply's 77. The
        // check data below follow the same split.
        EXPECT_EQ(Manager::SettingManager::instance().AreaListEndId, c.redirected ? 5 : 77);
        EXPECT_EQ(Account().LoginCheckData != nullptr, !c.redirected);
        // Back to the starting value, so a redirected row added after a refused one would still
        // begin at 5.
        Manager::SettingManager::instance().AreaListEndId = 5;
    }
}

TEST_F(LoginRequestsTest, TheGameServerRequestsCarryTheDeviceAndClient) {
    // C2SReLogin takes no argument, so the id in its body has to come from the account manager.
    Account().AccountId = 55;
    LoginDAL::C2SLoginServerCheck();
    PlayerDAL::C2SCheckLogin(91, "tok");
    PlayerDAL::C2SPlayerData();
    PlayerDAL::C2SReLogin();
    ASSERT_EQ(sends.size(), 4u);
    auto check = Deserialize<vor::C2SLoginServerCheck>(sends[0].body);
    ASSERT_TRUE(check);
    EXPECT_TRUE(check->cientInfo.has());
    auto login = Deserialize<vor::C2SCheckLogin>(sends[1].body);
    ASSERT_TRUE(login);
    EXPECT_EQ(login->deviceId.value(), engine::SystemInfo::deviceUniqueIdentifier());
    EXPECT_TRUE(login->client.has());
    auto data = Deserialize<vor::C2SPlayerData>(sends[2].body);
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->client.has());
    auto relogin = Deserialize<vor::C2SReLogin>(sends[3].body);
    ASSERT_TRUE(relogin);
    EXPECT_EQ(relogin->accountId, 55);
    // Starts at 1 because entry 0 is the server check, which goes out without the waiting block.
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_TRUE(sends[i].waiting) << sends[i].cmd;
        EXPECT_FALSE(sends[i].resend) << sends[i].cmd;
    }
}

TEST_F(LoginRequestsTest, TheLoginRequestAndReplyShowAndReport) {
    LoginDAL::C2SLogin("pilot7", "secret88");
    // The hint appears on the request, before any reply has come.
    EXPECT_EQ(shown, (std::vector<std::string>{"hint 建立连接成功"}));
    // Drops nodes recorded during the request, so the check below sees just the one from the
    // reply.
    nodes.clear();
    vor::S2CLogin reply;
    reply.accountId = 7;
    CNetRecvMsg msg = Received(10001, reply);
    LoginDAL::S2CLogin(msg);
    EXPECT_EQ(nodes, (std::vector<std::string>{"6 2 ok  0"}));
}

TEST_F(LoginRequestsTest, AnOrdinaryCheckLeavesTheReviewStateAndIgnoresAnAddressOutsideReview) {
    AppConst::SetPlatormIp("10.0.0.1");
    // Set to 0 first, so the 1 expected below can only come from the handler.
    AppConst::SetIsiOSCheckState(0);
    vor::S2CLoginServerCheck reply;
    reply.maxServerId = 12;
    reply.isAndroidInExamine = false;
    // A usable host is given on purpose: with the review flag off it must be ignored, and the
    // ordinary path stores the end id 12.
    reply.AndroidInExamineServerUrl = std::string("review.example.com");
    CNetRecvMsg msg = Received(10003, reply);
    LoginDAL::S2CLoginServerCheck(msg);
    EXPECT_EQ(AppConst::IsiOSCheckState(), 1);
    EXPECT_EQ(AppConst::PlatormIp(), "10.0.0.1");
    EXPECT_EQ(Manager::SettingManager::instance().AreaListEndId, 12);
}

TEST_F(LoginRequestsTest, NoticesReachTheDriverAndTheSdk) {
    std::vector<int> refreshed;
    events::EventBus::Instance().AddListener(
        MechineMsgDefine::LG_REFRESH_SERVER_CALLBACK,
        events::Delegate<MArea>([&](const MArea& a) { refreshed.push_back(a.id); }));
    vor::S2CNoticeArea area;
    MArea changed;
    changed.id = 31;
    area.area = changed;
    CNetRecvMsg areaMsg = Received(10008, area);
    LoginDAL::S2CNoticeArea(areaMsg);
    EXPECT_EQ(refreshed, (std::vector<int>{31}));

    std::vector<std::string> sdk;
    // These two hooks note the calls in one list and keep them from reaching the SDK, so their
    // order can be compared.
    hook::Scoped<&CrossPlatformManager::SendAntiAddictionToTavlo> trace(
        [&](CrossPlatformManager*, const std::string& id) { sdk.push_back("trace " + id); });
    hook::Scoped<&CrossPlatformManager::OpenForceVerify> verify(
        [&](CrossPlatformManager*, const std::string& json) { sdk.push_back("verify " + json); });
    vor::S2CQeltForceVerify force;
    force.trace_id = std::string("t-2");
    force.json_str = std::string("{\"a\":1}");
    CNetRecvMsg forceMsg = Received(10014, force);
    LoginDAL::S2CQeltForceVerify(forceMsg);
    vor::S2CQeltAntiAddictionTip tip;
    tip.type = 2;
    tip.trace_id = std::string("t-3");
    CNetRecvMsg tipMsg = Received(10011, tip);
    LoginDAL::S2CQeltAntiAddictionTip(tipMsg);
    // The forced check sends its JSON before its trace id. The tip reports its trace as soon as it
    // arrives, before its button is pressed.
    EXPECT_EQ(sdk, (std::vector<std::string>{"verify {\"a\":1}", "trace t-2", "trace t-3"}));
    // The type 2 button changes the scene, which this test does not need, so the change is
    // swallowed.
    hook::Scoped<static_cast<void (*)(const std::string&, bool)>(&Manager::SceneManager::Replace)> replace(
        [](const std::string&, bool) {});
    shown.clear();
    // The tip's box was the last one shown, so its button is at the back of the list.
    actions.back()();
    EXPECT_EQ(shown, (std::vector<std::string>{"unblock"})) << "type 2's button closes the network wait";
}

TEST_F(LoginRequestsTest, TheEncryptionReplySwitchesTheCipherOn) {
    std::vector<std::string> keys;
    // Records the key and the number of rules in place of setting up the cipher, and answers true
    // as if the key had been accepted.
    hook::Scoped<&EncryptInfo::SetEncrypt> set([&](EncryptInfo*, std::string_view key, std::vector<EncryptRule> rules) {
        keys.push_back(std::string(key) + " " + std::to_string(rules.size()));
        return true;
    });
    vor::S2CGetEncryptInfo reply;
    reply.desKey = std::string("k64");
    // One default rule is enough, since the entry holds the count: "k64 1".
    reply.encryptInfo.push_back(vor::MEncryptInfo{});
    CNetRecvMsg msg = Received(20005, reply);
    PlayerDAL::S2CGetEncryptInfo(msg);
    EXPECT_EQ(keys, (std::vector<std::string>{"k64 1"}));
}

TEST_F(LoginRequestsTest, AnOutsideHoursNoticeOnlyClosesOnItsButton) {
    vor::S2CCheckLogin reply;
    // The parameters are left out; the notice still appears, as its text does not matter here.
    reply.tip = 2;
    CNetRecvMsg msg = Received(20001, reply);
    PlayerDAL::S2CCheckLogin(msg);
    ASSERT_EQ(actions.size(), 1u);
    // The button may come without an action, in which case there is nothing to run. Either way the
    // game must not be quitting afterwards.
    if (actions[0]) {
        actions[0]();
    }
    EXPECT_FALSE(engine::Application::isQuitting());
}

TEST_F(LoginRequestsTest, TheUpdateFlowsCheckGoesOutOnItsOwnConnection) {
    std::vector<std::string> sentOn;
    // Hooked at the service, below the proxy that NetHooks covers, so a request that bypasses the
    // proxy is caught here.
    hook::Scoped<&Network::Service::SendNetMessage> send(
        [&](Network::Service*, uint32_t id, std::vector<uint8_t> body, bool waiting, bool resend) {
            // At this level the body is raw bytes, so it is decoded to see whether the client
            // record is present.
            auto check = Deserialize<vor::C2SLoginServerCheck>(body);
            sentOn.push_back(std::to_string(id) + (waiting ? " waiting" : "") + (resend ? " resend" : "") +
                             (check && check->cientInfo.has() ? " with client" : ""));
        });
    Network::Service service;
    LoginDAL::C2SLoginServerCheckByService(service);
    // Flags are added to the text when they are set, so their absence shows that both waiting and
    // resend were off.
    EXPECT_EQ(sentOn, (std::vector<std::string>{"10003 with client"}));
    EXPECT_TRUE(sends.empty()) << "not on the main connection";
}

} // namespace
} // namespace vor::test
