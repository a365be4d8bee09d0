// The account login step, the server step with the login queue, and the pre-loading step.
#include "LoginFlowFixture.h"

#include "battle/units/ships/FightRoot.h"

#include "core/framework/GlobleDefines.h"
#include "login/LoginMechine.h"
#include "login/MechineMsgDefine.h"
#include "login/PreLoadMechine.h"
#include "login/SavedPassword.h"
#include "login/ServerSelMechine.h"
#include "login/sdk/ReplyModels.h"
#include "net/NetworkManager.h"
#include "shell/host/AppFacade.h"

namespace vor::test {
namespace {

using Login::GameLoginCtrl;
using Login::LoginMechine;

// The tests poll the steps by hand and then compare the fixture's recorded lists: shown for
// messages, actions for button callbacks, connects, sends, and nodes for telemetry. A node reads
// as tag, sub-step, ok or fail, text and code, so an empty text leaves two spaces, as in "6 4 ok
// 0". The lists keep growing, hence the clears just before the call under test.
class LoginStepsTest : public LoginFlowTest {
protected:
    // The unchecked cast relies on the driver holding a LoginMechine at the Login position. Inside
    // the tests Account() is this helper, while Account::SDKManager still finds the outer scope,
    // since a lookup before :: skips functions.
    LoginMechine& Account() { return *static_cast<LoginMechine*>(Ctrl().Step(GameLoginCtrl::eShowPanelType::Login)); }
    static MArea Area(int id, const std::string& name, int status = 3, int tag = 0) {
        MArea a;
        a.id = id;
        a.name = name;
        a.areaIp = std::string("127.0.0.") + std::to_string(id);
        a.areaPort = 9000 + id;
        a.status = status;
        a.tag = tag;
        return a;
    }
    // The driver at the server step with `list`.
    void ToServerStep(const std::vector<MArea>& list) {
        // At most 60 polls, or 6 s of engine time. The bound makes a driver that never reaches the
        // login step fail at the assertion below instead of looping forever.
        for (int i = 0; i < 60 && Ctrl().curStatus() != GameLoginCtrl::eShowPanelType::Login; ++i) {
            engine::Engine::Step(0.1f);
            Ctrl().UpdateStateMachine();
        }
        // The broadcast takes the place of the server's reply. The move to the server step happens
        // in the poll after it, not in the broadcast.
        events::EventBus::Instance().Broadcast(Login::MechineMsgDefine::LG_GET_SERVER_LIST_CALLBACK, list);
        Ctrl().UpdateStateMachine();
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_EQ(Ctrl().curStatus(), GameLoginCtrl::eShowPanelType::ServerArea);
        // Drops what the login step recorded on the way here. nodes and sends are not cleared, so
        // a test that needs those empty clears them itself.
        shown.clear();
        actions.clear();
        connects.clear();
    }
};

TEST_F(LoginStepsTest, EverySdkResultShowsItsMessage) {
    struct Row {
        int code;
        const char* shown; // nullptr: nothing
    };
    // A nullptr row is silent on screen but still expects a failure node. The text after | is the
    // button label. The last two rows show the general form, where the code itself goes into the
    // message: 77 gives 错误码=77.
    const Row rows[] = {
        {0, "hint 授权成功"},
        {1, "hint 网络异常，请重试"},
        {-1, "hint 网络错误,请重试"},
        {2, nullptr},
        {2000, nullptr},
        {2004, nullptr},
        {3005, nullptr},
        {8007, nullptr},
        {1001, "box 登录失败，玩家已取消登录|确定"},
        {2002, "box 登录失败，玩家已取消登录|确定"},
        {2003, "box 登录失败，玩家已取消登录|确定"},
        {1003, "hint 网络错误"},
        {8009, "hint 网络错误"},
        {1004, "hint 登录失败，Orrin未安装"},
        {1005, "hint 版本不支持此api"},
        {2001, "hint 版本不支持此api"},
        {1006, "hint 票据过期"},
        {1007, "hint 支付票据过期"},
        {8002, "hint iOS 12 及以下版本不支持 Apple 登录"},
        {8003, "hint 用户取消"},
        {8004, "hint Apple 登录失败"},
        {8005, "hint Apple access token 过期，需要重新登录"},
        {8006, "hint 用户撤销了该授权，需要重新登录"},
        {8008, "hint 未知错误"},
        {-2, nullptr},
        {1008, nullptr},
        {1002, "box 登录失败，错误码=1002|确定"},
        {77, "box 登录失败，错误码=77|确定"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        shown.clear();
        nodes.clear();
        Account().HandleSDKError(r.code);
        // The whole list is compared, so a second message for the same code would fail as well.
        EXPECT_EQ(shown, r.shown ? std::vector<std::string>{r.shown} : std::vector<std::string>{});
        EXPECT_EQ(nodes.size(), r.code == 0 ? 0u : 1u) << "a failure node for every code but 0";
        // The code is kept for each row, the silent ones included.
        EXPECT_EQ(Account().TAVLOLoginState(), r.code);
    }
}

TEST_F(LoginStepsTest, ACancelAfterAnInitResultHoldsTheNextSdkLoginFiveSeconds) {
    UseSetup(true);
    int logins = 0;
    // Login is overloaded, so the cast picks the variant that takes a callback and a platform
    // number.
    hook::Scoped<static_cast<void (CrossPlatformManager::*)(SDKBase::DelSdkParseFun, int)>(
        &CrossPlatformManager::Login)>
        login([&](CrossPlatformManager*, SDKBase::DelSdkParseFun, int) { ++logins; });
    // The SDK login is called only with a platform chosen; without this the count would stay 0 in
    // both cases.
    Ctrl().SetTavloType(1);
    // The step compares with the code before: 2001 then 2002 raises no hold, while 2000 then 2002
    // does.
    Account().HandleSDKError(2001);
    Account().HandleSDKError(2002);
    EXPECT_FALSE(Account().IsInitOrLoginRequestWaiting) << "2002 after another code";
    Account().HandleSDKError(2000);
    Account().HandleSDKError(2002);
    ASSERT_TRUE(Account().IsInitOrLoginRequestWaiting);
    struct Case {
        int64_t afterMs;
        int logins;
        bool hinted;
    };
    // The limit is inclusive. At 4999 ms the login is held, the hint shows and the flag stays; at
    // 5000 ms the login goes out and the flag is cleared.
    for (const Case& c : {Case{4999, 0, true}, Case{5000, 1, false}}) {
        SCOPED_TRACE(c.afterMs);
        // Each case starts from the same instant, so the age set through requestTime is exact to
        // the millisecond.
        m_ticks = 0;
        SetClock(engine::DateTime::UnixEpochTicks);
        logins = 0;
        shown.clear();
        // (a restart of the step through its Exit drops the hold; the routine of this entry keeps it)
        Account().Exit();
        Account().Enter();
        // Both values are set after the re-entry, because Exit clears the hold.
        Account().requestTime = LoginMechine::NowMilliseconds() - c.afterMs;
        Account().IsInitOrLoginRequestWaiting = true;
        Account().Excute();
        EXPECT_EQ(logins, c.logins);
        // Searched for rather than compared as a whole list, since the entry may record other
        // messages too.
        EXPECT_EQ(std::find(shown.begin(), shown.end(), "hint 您登录较频繁，请稍候重试") != shown.end(), c.hinted);
        EXPECT_EQ(Account().IsInitOrLoginRequestWaiting, c.hinted);
    }
}

TEST_F(LoginStepsTest, ConnectionStatusesWarnAndReport) {
    struct Row {
        NetworkStatus status;
        const char* warning; // nullptr: nothing
        const char* node;
    };
    // The first three statuses leave no trace. Among the failures NoServer has a warning text of
    // its own, the others share one, and Kick and ConnectTimeOut also share the error3 prefix.
    const Row rows[] = {
        {NetworkStatus::Connecting, nullptr, nullptr},
        {NetworkStatus::ConnectSuccess, nullptr, nullptr},
        {NetworkStatus::DisConnect, nullptr, nullptr},
        {NetworkStatus::NoServer, "warning 服务器连接不上，请稍后重试！", "6 2 fail error1:NoServer 10061"},
        {NetworkStatus::Disposed, "warning 网络异常，请稍后重试！", "6 2 fail error2:Disposed 10061"},
        {NetworkStatus::Kick, "warning 网络异常，请稍后重试！", "6 2 fail error3:Kick 10061"},
        {NetworkStatus::ConnectTimeOut, "warning 网络异常，请稍后重试！", "6 2 fail error3:ConnectTimeOut 10061"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.status));
        shown.clear();
        nodes.clear();
        // The handler is called directly, so no connection is needed to produce a status.
        Account().onIndependentHandle(r.status);
        if (r.warning) {
            // The order counts: the warning comes first, then the input block is lifted.
            EXPECT_EQ(shown, (std::vector<std::string>{r.warning, "unblock"}));
            EXPECT_EQ(nodes, (std::vector<std::string>{r.node}));
        } else {
            EXPECT_TRUE(shown.empty());
            EXPECT_TRUE(nodes.empty());
        }
    }
}

TEST_F(LoginStepsTest, AReturnFromHomeUsesTheSavedAccountAndAsksForTheServerListFirst) {
    UseSetup(false);
    // This value comes back below as the last byte of the checked request: 12 is 0c in hex.
    Manager::SettingManager::instance().AreaListEndId = 12;
    ZtPlayerPrefs::SetString("VorthaneName", "pilot7", false);
    // The password is stored in protected form; the login message at the end must carry the plain
    // "secret88" again.
    ZtPlayerPrefs::SetString("VorthanePwd", Login::SavedPassword::Protect("secret88"), false);
    Manager::IsFromHomeOut() = true;
    for (int i = 0; i < 60 && Ctrl().curStatus() != GameLoginCtrl::eShowPanelType::Login; ++i) {
        engine::Engine::Step(0.1f);
        Ctrl().UpdateStateMachine();
    }
    // Only the connection opened by the next poll is of interest, not those made on the way to the
    // login step.
    connects.clear();
    Ctrl().UpdateStateMachine();
    EXPECT_EQ(connects, (std::vector<std::string>{AppConst::PlatormIp() + ":7001"}));
    EXPECT_EQ(Ctrl().userName(), "pilot7");
    // The first Connected after a return from home sends the list request 10002 and clears the
    // home flag. With the flag down, the second one sends the login 10001.
    Account().onIndependentHandle(NetworkStatus::Connected);
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends[0].cmd, 10002);
    // Eight hex digits are the first four bytes; the rest of the body is not checked.
    EXPECT_EQ(Hex(sends[0].body).substr(0, 8), "0801100c");
    EXPECT_FALSE(Manager::IsFromHomeOut());
    Account().onIndependentHandle(NetworkStatus::Connected);
    ASSERT_EQ(sends.size(), 2u);
    EXPECT_EQ(sends[1].cmd, 10001);
    auto login = Deserialize<vor::C2SLogin>(sends[1].body);
    ASSERT_TRUE(login);
    EXPECT_EQ(login->account.value(), "pilot7");
    EXPECT_EQ(login->password.value(), "secret88");
}

TEST_F(LoginStepsTest, AResumeClosesOneWaitingLevelFifteenSecondsLater) {
    Recorders waits;
    Account().onHandleApplicationPause(false);
    // The first resume is 20 s old when the count is read, the second only 10 s. A timer that did
    // not start over would have closed a level by then; 5.5 s more bring the second one to 15.5 s.
    Frames(1, 10.0f);
    Account().onHandleApplicationPause(false); // a second resume starts over
    Frames(1, 10.0f);
    EXPECT_EQ(waits.closed, 0);
    Frames(1, 5.5f);
    EXPECT_EQ(waits.closed, 1);
    // An SDK result first cancels it.
    Account().onHandleApplicationPause(false);
    // The 20 s that follow would be enough for the timer just started, so an unchanged count means
    // the result removed it.
    Account().HandleSDKError(2000);
    Frames(2, 10.0f);
    EXPECT_EQ(waits.closed, 1);
}

TEST_F(LoginStepsTest, AnSdkResultCancelsTheResumeTimerWhateverItsId) {
    Recorders waits;
    // With the lowest id a timer can have here, a cancel that took id 1 for "no timer" would let
    // the level close and fail the count.
    TimeManager::Instance().Clear(); // the resume timer is the table's first: id 1
    Account().onHandleApplicationPause(false);
    Account().HandleSDKError(2000);
    Frames(2, 10.0f);
    EXPECT_EQ(waits.closed, 0);
}

TEST_F(LoginStepsTest, ThePlatformReplyChoosesAPlatformOnlyWhenNoneIsChosen) {
    struct Case {
        const char* pf;
        int chosen;
    };
    // The reply's numbers are not the driver's: "1" becomes 2, "2" becomes 1 and "5" becomes 3.
    // Other values, a non-numeric one included, leave -1 in place.
    for (const Case& c : {Case{"1", 2}, Case{"2", 1}, Case{"5", 3}, Case{"3", -1}, Case{"4", -1}, Case{"9", -1},
                          Case{"0", -1}, Case{"x", -1}}) {
        SCOPED_TRACE(c.pf);
        // Put back for each case, because a platform chosen by the case before would make the next
        // pf ignored.
        Ctrl().SetTavloType(-1);
        ThiredLoginCallBackModel reply;
        reply.pf = c.pf;
        reply.status = "0";
        Account().ThirdLoginCallBack(&reply);
        EXPECT_EQ(Ctrl().TavloType(), c.chosen);
    }
    Ctrl().SetTavloType(4);
    ThiredLoginCallBackModel reply;
    // Taken into account, this pf would have changed the platform to 2.
    reply.pf = "1";
    reply.status = "2000";
    nodes.clear();
    Account().ThirdLoginCallBack(&reply);
    EXPECT_EQ(Ctrl().TavloType(), 4) << "with a platform chosen pf is ignored";
    // The two paths differ here: HandleSDKError(2000) called directly records a failure node,
    // while this reply with status 2000 records none.
    EXPECT_TRUE(nodes.empty()) << "2000 is not a failure";
}

TEST_F(LoginStepsTest, ServerHistoryIsKeptPerNameAndPlatform) {
    Ctrl().OnLogin("pilot7", "");
    const std::vector<MArea> list{Area(1, "One"), Area(2, "Two")};
    ToServerStep(list);
    struct Case {
        Account::TAVLOModel model;
        int id;
    };
    // The key ends in the platform number, so one account keeps a server for each platform.
    // Orrin's choice of server 1 lands under _2 and Vessin's choice of server 2 under _1.
    for (const Case& c : {Case{Account::TAVLOModel::Orrin, 1}, Case{Account::TAVLOModel::Vessin, 2}}) {
        Account::SDKManager::Instance().tavloModel = c.model;
        // Ids start at 1 and the list at 0, hence the offset.
        Ctrl().OnSelectServer(&list[c.id - 1]);
        Ctrl().OnEnterServer();
    }
    EXPECT_EQ(ZtPlayerPrefs::GetInt("Vorthane_HistroyServer_pilot7_2", false), 1);
    EXPECT_EQ(ZtPlayerPrefs::GetInt("Vorthane_HistroyServer_pilot7_1", false), 2);
    // The area name has a single key for all platforms, so the later entry overwrites the earlier
    // one.
    EXPECT_EQ(ZtPlayerPrefs::GetString("CUR_SERVERAREA_NAME", false), "Two");
    EXPECT_EQ(connects.back(), "127.0.0.2:9002");
    EXPECT_EQ(Account::SDKManager::Instance().ServerAreaId, 2);
}

TEST_F(LoginStepsTest, ARefreshCopiesOnlyTheStatus) {
    ToServerStep({Area(1, "One"), Area(2, "Two")});
    // Differs from the stored row in name, address, status and tag, so a copy of the whole row
    // would show in the checks below.
    MArea changed = Area(2, "Renamed", 5, 8);
    changed.areaIp = std::string("10.9.9.9");
    events::EventBus::Instance().Broadcast(Login::MechineMsgDefine::LG_REFRESH_SERVER_CALLBACK, changed);
    const MArea& kept = Ctrl().serverAreas()[1];
    EXPECT_EQ(kept.status, 5);
    EXPECT_EQ(kept.name.value(), "Two");
    EXPECT_EQ(kept.areaIp.value(), "127.0.0.2");
    EXPECT_EQ(kept.tag, 0);
    // An id that is not in the list is dropped, not appended.
    events::EventBus::Instance().Broadcast(Login::MechineMsgDefine::LG_REFRESH_SERVER_CALLBACK, Area(9, "None"));
    EXPECT_EQ(Ctrl().serverAreas().size(), 2u);
}

TEST_F(LoginStepsTest, EnteringAServerChecksItsTextTheNetworkAndTheAddress) {
    // The list may be empty, since the tests below pick their own server objects.
    ToServerStep({});
    MArea extra = Area(3, "Three");
    extra.extraInfo = std::string("Test server, data resets.");
    Ctrl().OnSelectServer(&extra);
    Ctrl().OnEnterServer();
    // With an extra text the connection waits for the player's answer; it is opened by the button
    // callback run below.
    EXPECT_TRUE(connects.empty() || connects.back() == "disconnect");
    ASSERT_EQ(shown, (std::vector<std::string>{"box Test server, data resets.|确定"}));
    actions.back()();
    EXPECT_EQ(connects.back(), "127.0.0.3:9003");

    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    const std::size_t before = connects.size();
    // The entry above may have stored an area name; emptied here, the key check below speaks for
    // the offline attempt only.
    ZtPlayerPrefs::DeleteAll();
    nodes.clear();
    MArea plain = Area(4, "Four");
    Ctrl().OnSelectServer(&plain);
    Ctrl().OnEnterServer();
    // Offline, the step neither connects nor stores the chosen area; it only records the failure
    // node.
    EXPECT_EQ(connects.size(), before);
    EXPECT_EQ(nodes, (std::vector<std::string>{"6 2 fail error6:SocketError10051 10051"}));
    EXPECT_FALSE(ZtPlayerPrefs::HasKey("CUR_SERVERAREA_NAME", false));
    // Reachability belongs to the whole application, so it must be restored before the cases
    // below, two of which expect a connection.
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);

    struct Case {
        std::string host;
        Login::MechineArg port;
        bool connects;
    };
    // A port may be a number or a string of digits. 0 and 65536 lie just outside the range 1 to
    // 65535, "90x1" is no number, and a host with a port or a space in it is refused.
    const Case cases[] = {{"game.example.com", int32_t{9001}, true}, {"10.0.0.1", std::string("9001"), true},
                          {"10.0.0.1", std::string("90x1"), false},  {"10.0.0.1", int32_t{0}, false},
                          {"10.0.0.1", int32_t{65536}, false},       {"10.0.0.1:80", int32_t{9001}, false},
                          {"bad host", int32_t{9001}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        const std::size_t n = connects.size();
        Ctrl().curStep()->HandlerMessage(Login::MechineArg(c.host), c.port);
        // Compared with the count taken before the call, since earlier cases have left their
        // entries in the list.
        EXPECT_EQ(connects.size(), n + (c.connects ? 1 : 0));
    }
}

TEST_F(LoginStepsTest, TheQueueBoxAndItsLeaveQuestion) {
    ToServerStep({Area(1, "One")});
    events::EventBus::Instance().Broadcast(Login::MechineMsgDefine::LG_ENTER_SERVER_BEFORE);
    vor::S2CNoticeQueue notice;
    notice.playerNum = 12;
    // Given in seconds, while the formatter takes milliseconds: 75 * 1000 = 75000 in the expected
    // text.
    notice.time = 75;
    // Captures the notice by reference, so each call broadcasts the same place and waiting time.
    auto queue = [&] {
        events::EventBus::Instance().Broadcast(Login::MechineMsgDefine::LG_ENTER_SERVER_QUEUE, notice);
    };
    queue();
    const std::string box =
        "anti 服务器当前过于拥挤，已为您排队，请稍作等待\n你当前排在第 [FFED00]12[-] 位，预计等待 [FFED00]" +
        Util::FormatLongToTimeStr(75000) + "[-]|取消||cancel";
    ASSERT_EQ(shown, (std::vector<std::string>{"unblock", box}));
    EXPECT_EQ(nodes, (std::vector<std::string>{"6 4 ok  0"}));
    // "取消" opens the leave question; notices meanwhile are ignored.
    Login::LoginUi::Action cancel = actions.back();
    // The callback was copied out first, because the question opened here adds its own two actions
    // and moves the end of the list.
    cancel();
    EXPECT_EQ(shown.back(), "box2 您将离开队列，可选择其他服务器登入，如再选择本服需重新排队，是否确定？|确定|取消");
    // The question adds leave, then stay, so leave is the last but one.
    const auto leave = actions[actions.size() - 2];
    const auto stay = actions.back();
    shown.clear();
    queue();
    // A queue notice that arrives while the question is open must not cover it with the queue box.
    EXPECT_TRUE(shown.empty());
    // Staying only blocks input for a moment; the box comes back with the next notice.
    stay();
    EXPECT_EQ(shown, (std::vector<std::string>{"block 1.5"}));
    queue();
    EXPECT_EQ(shown.back(), box) << "the box again after staying";
    cancel();
    connects.clear();
    // Read from the list again, because the second cancel opened a new question with new
    // callbacks.
    actions[actions.size() - 2]();
    EXPECT_EQ(connects, (std::vector<std::string>{"disconnect"}));
    EXPECT_TRUE(Ctrl().isLoginWaitingAction());
    // The queue box was shown twice by now, but its node is recorded once.
    EXPECT_EQ(std::count(nodes.begin(), nodes.end(), "6 4 ok  0"), 1) << "the queue node once per driver";
    (void)leave;

    // The accepted check ends the step.
    nodes.clear();
    // The status turns to Home during the broadcast; the step itself changes only with the poll
    // that follows.
    events::EventBus::Instance().Broadcast(Login::MechineMsgDefine::LG_ENTER_SERVER_CALLBACK);
    EXPECT_EQ(Manager::CurrentGStatus(), GStatus::Home);
    EXPECT_EQ(nodes, (std::vector<std::string>{"6 0 ok  0"}));
    Ctrl().UpdateStateMachine();
    EXPECT_EQ(Ctrl().curStatus(), GameLoginCtrl::eShowPanelType::PreLoad);
}

TEST_F(LoginStepsTest, ARefusedLoginCheckKeepsTheServerStep) {
    ToServerStep({Area(1, "One")});
    vor::S2CCheckLogin refused;
    refused.tip = 1;
    refused.param.push_back("3");
    // The refusal goes in through the message handler, so the path from the received message to
    // the unchanged step is covered.
    CNetRecvMsg msg = Received(20001, refused);
    PlayerDAL::S2CCheckLogin(msg);
    Ctrl().UpdateStateMachine();
    EXPECT_EQ(Ctrl().curStatus(), GameLoginCtrl::eShowPanelType::ServerArea);
    EXPECT_EQ(Manager::CurrentGStatus(), GStatus::SelectService);
    // One action means one box with a single button, which is the one run at the end.
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_FALSE(engine::Application::isQuitting());
    actions.back()();
    EXPECT_TRUE(engine::Application::isQuitting()) << "its button quits the application";
}

TEST_F(LoginStepsTest, PreLoadingWaitsForEachRate) {
    using P = Login::PreLoadMechine;
    using S = P::PreLoadStatus;
    Recorders lua;
    int luaStarts = 0;
    hook::Scoped<&AppFacade::StartLuaGame> start([&](AppFacade*) { ++luaStarts; });
    // The list is stored before the preload starts; its rows reach AreaPackage.Add in this order,
    // 5 before 2, not sorted by id.
    vor::S2CAreaList reply;
    reply.areaList.push_back(Area(5, "Five"));
    reply.areaList.push_back(Area(2, "Two"));
    CNetRecvMsg msg = Received(10002, reply);
    LoginDAL::S2CAreaList(msg);
    auto& rates = ResourcesManager::Instance();
    // A separate step object, so that polling it by hand does not move the driver's own state
    // machine.
    P step(&Ctrl());
    step.Enter();
    step.Excute();
    EXPECT_EQ(step.status(), S::LoadLua);
    EXPECT_EQ(luaStarts, 1);
    // As a float this is about 0.00000012 below 1. The exact Lua test refuses it, while the player
    // test further down accepts the same value, being within 0.000001.
    rates.LuaLoadRate = 0.9999999f;
    step.Excute();
    EXPECT_EQ(step.status(), S::LoadLua) << "the Lua rate is compared exactly";
    rates.LuaLoadRate = 1.0f;
    step.Excute();
    EXPECT_EQ(step.status(), S::LoadLuaFinish);
    // A rate left over from earlier must not count as loaded. This poll sets it back to 0 and
    // sends the request, and the wait starts from there.
    rates.PlayerLoadRate = 1.0f;
    step.Excute();
    EXPECT_EQ(step.status(), S::LoadData);
    EXPECT_EQ(rates.PlayerLoadRate, 0.0f) << "reset before the wait";
    EXPECT_EQ(sends.back().cmd, 20005);
    step.Excute();
    EXPECT_EQ(step.status(), S::LoadData);
    rates.PlayerLoadRate = 0.9999999f;
    step.Excute();
    EXPECT_EQ(step.status(), S::LoadDataFinish) << "the player rate is 1 within 0.000001";
    // The recorder writes ? in the place of the id, so this list proves order and names only.
    EXPECT_EQ(lua.lua, (std::vector<std::string>{"GlobalGameManager.OnInitOK()", "AreaPackage.Add(?Five)",
                                                 "AreaPackage.Add(?Two)"}));
    rates.PrefabLoadRate = 1.0f;
    // Asking makes the battle root, which loads the shipped templates over its first frames.
    engine::Resources::SetRoot(VOR_SOURCE_DIR "/data");
    step.Excute();
    step.Excute();
    EXPECT_EQ(step.status(), S::LoadFightPrefab) << "waits for the battle root's templates";
    ASSERT_TRUE(FightRoot::HasInstance());
    // Loading takes several frames, and LoadedCB is called by hand after each. The bound of 40
    // keeps a stuck load from hanging the test.
    for (int i = 0; i < 40 && FightRoot::Instance()->LoadRate() < 1.0f; ++i) {
        Frames(1);
        rates.LoadedCB();
    }
    ASSERT_EQ(FightRoot::Instance()->LoadRate(), 1.0f);
    for (int i = 0; i < 4; ++i) {
        step.Excute();
    }
    EXPECT_EQ(step.status(), S::Finish);
    // Excute returns false even at Finish, so reaching the end does not by itself report the step
    // as done.
    EXPECT_FALSE(step.Excute()) << "the step stays current";

    // A second pass: Lua is not started again, a rate left at 1 passes at once.
    step.Exit();
    // LuaLoadRate is still 1 from the first pass, so one poll enters the Lua wait and the next
    // leaves it.
    step.Enter();
    step.Excute();
    step.Excute();
    EXPECT_EQ(step.status(), S::LoadLuaFinish);
}

TEST_F(LoginStepsTest, AreaPackageAddGetsTheIdAsAnInt) {
    std::vector<std::string> calls;
    // Hooked below the point where the call becomes text, so the type of the first argument can be
    // read.
    hook::Scoped<&Util::CallMethod> call(
        [&](std::string_view module, std::string_view func, std::span<const lua::Value> args) {
            // Other script calls pass through here too; only Add is recorded.
            if (func == "Add") {
                calls.push_back(std::string(module) + " " + (args[0].GetType() == lua::Type::Integer ? "int " : "? ") +
                                std::to_string(args[0].AsInteger()) + " " + std::string(args[1].AsString()));
            }
            lua::Results answered;
            // Answers as a successful call, so the step goes on as if the script had run.
            answered.ok = true;
            return answered;
        });
    vor::S2CAreaList reply;
    reply.areaList.push_back(Area(5, "Five"));
    reply.areaList.push_back(Area(2, "Two"));
    CNetRecvMsg msg = Received(10002, reply);
    LoginDAL::S2CAreaList(msg);
    Login::PreLoadMechine step(&Ctrl());
    ResourcesManager::Instance().LuaLoadRate = 1.0f;
    step.Enter();
    // The polls go into the Lua wait, through it, and into the player wait. The third one resets
    // PlayerLoadRate to 0, so setting the rate to 1 any earlier would be lost.
    for (int i = 0; i < 3; ++i) {
        step.Excute();
    }
    ResourcesManager::Instance().PlayerLoadRate = 1.0f;
    step.Excute();
    EXPECT_EQ(calls, (std::vector<std::string>{"AreaPackage int 5 Five", "AreaPackage int 2 Two"}));
}

// The connection's handlers as the steps set them: "independent"/"status" with "+" installed, "-" removed.
struct HandlerLog {
    using Proxy = Network::NetworkProxy;
    // Declared before the hooks on purpose: members are destroyed in reverse order, so the list
    // outlives the hooks that write to it.
    std::vector<std::string> calls;
    // The hook captures this, so a HandlerLog must stay where it was created and not be copied or
    // moved. A null handler counts as removal.
    hook::Scoped<&Proxy::SetIndependentHandle> independent{[this](Proxy*, NetworkImp::NetworkStatusHandle h) {
        calls.push_back(std::string("independent") + (h ? "+" : "-"));
    }};
    hook::Scoped<&Proxy::SetStatusHandle> status{[this](Proxy*, NetworkImp::NetworkStatusHandle h) {
        calls.push_back(std::string("status") + (h ? "+" : "-"));
    }};
};

TEST_F(LoginStepsTest, EnteringTheAccountStepStartsItOver) {
    Recorders lua;
    std::vector<std::string> notices;
    hook::Scoped<&CrossPlatformManager::ShowNotice> notice([&](CrossPlatformManager*, int type, const std::string& id) {
        notices.push_back(std::to_string(type) + " " + id);
        return true;
    });
    int clears = 0;
    hook::Scoped<&Account::SDKManager::ClearData> clear([&](Account::SDKManager*) { ++clears; });
    Manager::SceneManager::isAllowUpdate = true;
    // Leaves 2000 as the last code. If the entry did not forget it, the 2002 sent below would
    // raise the hold.
    Account().HandleSDKError(2000);
    Network::NetworkProxy::Instance().RegisterManager(
        engine::GameObject::Create("GameManager")->AddComponent<LuaFramework::NetworkManager>());
    // Created after the manager is registered, so the log begins with the calls made by Enter.
    HandlerLog handlers;
    connects.clear();
    Account().Enter();
    EXPECT_FALSE(Manager::SceneManager::isAllowUpdate);
    EXPECT_EQ(lua.lua, (std::vector<std::string>{"GlobalGameManager.OnReset()"}));
    EXPECT_EQ(clears, 1);
    // The account step listens through the independent handler and removes the status handler,
    // which the server step uses.
    EXPECT_EQ(handlers.calls, (std::vector<std::string>{"independent+", "status-"}));
    EXPECT_EQ(connects, (std::vector<std::string>{"disconnect"}));
    EXPECT_EQ(Manager::CurrentGStatus(), GStatus::Login);
    Account().HandleSDKError(2002);
    EXPECT_FALSE(Account().IsInitOrLoginRequestWaiting) << "the entry forgot the 2000";
    // The SDK's notice at once and every 20 s, one timer for all entries.
    EXPECT_EQ(notices, (std::vector<std::string>{"1 697"}));
    // 19.5 s are just short of the interval; one second more makes 20.5 s and brings the second
    // notice.
    Frames(1, 19.5f);
    EXPECT_EQ(notices.size(), 1u);
    Frames(1, 1.0f);
    EXPECT_EQ(notices.size(), 2u);
    Account().Exit();
    Account().Enter();
    // Entering again neither shows a notice at once nor starts a second timer, which would double
    // the notices.
    EXPECT_EQ(notices.size(), 2u) << "a running notice timer is kept";
    // On a return from home the account values stay.
    Manager::IsFromHomeOut() = true;
    Account().Exit();
    Account().Enter();
    // Two ordinary entries cleared the account data once each; the entry from home added nothing.
    EXPECT_EQ(clears, 2);
}

TEST_F(LoginStepsTest, TheAccountStepHearsThePauseOnlyWhileEntered) {
    Recorders waits;
    int timeouts = 0;
    // ClearTimeOut is static, so the hook receives no object.
    hook::Scoped<&SDKBase::ClearTimeOut> clearTimeOut([&] { ++timeouts; });
    auto& bus = events::EventBus::Instance();
    Account().Enter();
    bus.Broadcast(Common::GlobleDefines::GMAE_APPLICATION_PAUSE, true);
    EXPECT_EQ(timeouts, 1) << "a pause stops the SDK call's time-out";
    bus.Broadcast(Common::GlobleDefines::GMAE_APPLICATION_PAUSE, false);
    Frames(1, 15.5f);
    EXPECT_EQ(waits.closed, 1);
    // After Exit the same broadcast starts no resume timer: another 15.5 s pass and the count
    // stays at 1.
    Account().Exit();
    bus.Broadcast(Common::GlobleDefines::GMAE_APPLICATION_PAUSE, false);
    Frames(1, 15.5f);
    EXPECT_EQ(waits.closed, 1);
}

TEST_F(LoginStepsTest, TheSdkLoginViewInitialisesOnceAndLogsInWithThePlatform) {
    UseSetup(true);
    Recorders waits;
    int inits = 0;
    hook::Scoped<&CrossPlatformManager::InitSdk> init([&](CrossPlatformManager*) { ++inits; });
    std::vector<std::string> codes;
    hook::Scoped<&CrossPlatformManager::AddCtrlMessageCallback> add(
        [&](CrossPlatformManager*, const std::string& act, SDKBase::DelSdkParseFun) { codes.push_back(act); });
    std::vector<int> logins;
    hook::Scoped<static_cast<void (CrossPlatformManager::*)(SDKBase::DelSdkParseFun, int)>(
        &CrossPlatformManager::Login)>
        login([&](CrossPlatformManager*, SDKBase::DelSdkParseFun, int type) { logins.push_back(type); });
    // Neither 0 nor 1, so that the reset to 0 checked below is visible.
    ResourcesManager::Instance().LuaLoadRate = 0.5f;
    struct Case {
        int platform;
        std::vector<int> logins;
    };
    // Without a platform the view registers its callbacks but does not log in; with platform 4 it
    // logs in with 4.
    for (const Case& c : {Case{0, {}}, Case{4, {4}}}) {
        SCOPED_TRACE(c.platform);
        Ctrl().SetTavloType(c.platform);
        logins.clear();
        codes.clear();
        Account().Exit();
        Account().Enter();
        Account().Excute();
        // The second poll would repeat the login or the registrations if they were not limited to
        // one per entry.
        Account().Excute();
        EXPECT_EQ(logins, c.logins) << "once per entry, only with a platform chosen";
        EXPECT_EQ(codes, (std::vector<std::string>{"1090", "1001"}));
    }
    // Counted over both cases: the callbacks are registered at each entry, but the SDK is
    // initialised, and a waiting level opened, only the first time.
    EXPECT_EQ(inits, 1);
    EXPECT_EQ(waits.opened, 1);
    EXPECT_EQ(ResourcesManager::Instance().LuaLoadRate, 0.0f) << "the script load rate starts over the first time";
    // A held-back login closes one waiting level.
    Account().Exit();
    Account().Enter();
    // A request made just now is within the five-second hold, so this poll does not log in.
    Account().requestTime = LoginMechine::NowMilliseconds();
    Account().IsInitOrLoginRequestWaiting = true;
    Account().Excute();
    EXPECT_EQ(waits.closed, 1);
    // A return from home logs in again with the SDK's name.
    Account::SDKManager::Instance().SetUsername("sdk-user");
    Manager::IsFromHomeOut() = true;
    Account().Exit();
    Account().Enter();
    Account().Excute();
    EXPECT_EQ(Ctrl().userName(), "sdk-user");
}

TEST_F(LoginStepsTest, AnSdkResultRemembersItsTimeAndStopsTheResumeTimer) {
    Account().HandleSDKError(2000);
    // Moves the clock between two results, so that the time of the first cannot pass for that of
    // the second.
    AdvanceMs(1234);
    Account().HandleSDKError(2002);
    EXPECT_EQ(Account().requestTime, LoginMechine::NowMilliseconds());
}

TEST_F(LoginStepsTest, ThePlatformReplyReportsTheAuthorisation) {
    Ctrl().SetTavloType(1);
    ThiredLoginCallBackModel reply;
    // pf is left unset, which is allowed because a platform is already chosen.
    reply.status = "0";
    nodes.clear();
    Account().ThirdLoginCallBack(&reply);
    // Success here has sub-step 1, the same as the failure below; only ok or fail and the code
    // tell them apart.
    EXPECT_EQ(nodes, (std::vector<std::string>{"5 1 ok " + Util::GetTavloTypeDesc(1) + " 0"}));
    reply.status = "1009";
    nodes.clear();
    Account().ThirdLoginCallBack(&reply);
    EXPECT_EQ(nodes, (std::vector<std::string>{"5 1 fail " + Util::GetTavloTypeDesc(1) + " 1009"}));
}

TEST_F(LoginStepsTest, AnSdkLoginReplyShowsItsCodeAndLogsInOnZero) {
    Recorders waits;
    std::vector<bool> authorised;
    // Writes a shorter node than the fixture, without text and code, and keeps the authorised flag
    // in a list of its own.
    hook::Scoped<&ZtSDK::SetEvent> telemetry([&](ZtSDK::eSDKNodeTag tag, int sub, bool ok, const std::string&,
                                                 bool auth, bool, int) {
        nodes.push_back(std::to_string(static_cast<int>(tag)) + " " + std::to_string(sub) + " " + (ok ? "ok" : "fail"));
        authorised.push_back(auth);
    });
    Account::SDKManager::Instance().SetUsername("sdk-user");
    struct Case {
        const char* status;
        std::vector<std::string> shown;
        std::vector<std::string> nodes;
        const char* user;
    };
    // The failing case comes first, because its empty user name could no longer be checked after
    // the successful one has logged in.
    const Case cases[] = {
        {"1003", {"hint 网络错误"}, {"5 1 fail"}, ""},
        {"0", {"hint 授权成功", "block 2.0"}, {"5 0 ok"}, "sdk-user"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        shown.clear();
        nodes.clear();
        authorised.clear();
        waits.closed = 0;
        LoginModel reply;
        reply.status = c.status;
        Account().LoginCallBack(&reply);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(nodes, c.nodes);
        // The waiting level is closed on failure as well as on success.
        EXPECT_EQ(waits.closed, 1);
        EXPECT_EQ(Ctrl().userName(), c.user);
    }
    // Cleared for each case, so this holds the flag of the last case alone.
    EXPECT_EQ(authorised, (std::vector<bool>{true})) << "the success node is authorised";
}

TEST_F(LoginStepsTest, ATypedAccountReportsWaitsAndConnectsAsText) {
    nodes.clear();
    shown.clear();
    // The account arrives as an integer, the password as a string; both are accepted in the same
    // argument type.
    Account().HandlerMessage(Login::MechineArg(int32_t{1234}), Login::MechineArg(std::string("pw")));
    EXPECT_EQ(nodes, (std::vector<std::string>{"6 1 ok  0"}));
    EXPECT_EQ(shown, (std::vector<std::string>{"block 2.0"}));
    shown.clear();
    Account().onIndependentHandle(NetworkStatus::Connected);
    ASSERT_FALSE(shown.empty());
    // The block is lifted before anything else is shown; the login message goes out on the same
    // Connected status.
    EXPECT_EQ(shown.front(), "unblock");
    ASSERT_EQ(sends.size(), 1u);
    auto login = Deserialize<vor::C2SLogin>(sends[0].body);
    ASSERT_TRUE(login);
    EXPECT_EQ(login->account.value(), "1234") << "a number reaches the step as decimal text";
}

TEST_F(LoginStepsTest, AFailedConnectOnAReturnFromHomeShowsTheLoginViewAgain) {
    int views = 0;
    hook::Scoped<&GameLoginCtrl::ActionLogin> view([&](GameLoginCtrl*) { ++views; });
    // The same failure without the home flag does not bring the view back, so the flag alone makes
    // the difference.
    Account().onIndependentHandle(NetworkStatus::NoServer);
    EXPECT_EQ(views, 0);
    Manager::IsFromHomeOut() = true;
    Account().onIndependentHandle(NetworkStatus::NoServer);
    EXPECT_EQ(views, 1);
}

TEST_F(LoginStepsTest, TheAccountLoginViewShowsOncePerEntry) {
    UseSetup(false);
    int views = 0;
    hook::Scoped<&GameLoginCtrl::ActionLogin> view([&](GameLoginCtrl*) { ++views; });
    Account().Enter();
    Account().Excute();
    Account().Excute();
    EXPECT_EQ(views, 1);
    Account().Exit();
    // Exit resets the mark that the view was shown, so even a poll without a new Enter shows it
    // again.
    Account().Excute();
    EXPECT_EQ(views, 2) << "a step left shows its view when next polled";
    Account().Enter();
    Account().Excute();
    EXPECT_EQ(views, 3);
}

TEST_F(LoginStepsTest, EndingOrLeavingTheAccountStepTidiesUp) {
    MakePanel();
    std::vector<std::string> panel;
    hook::Scoped<&Login::GameLoginPanel::LoginedServer> logined(
        [&](Login::GameLoginPanel*, bool on) { panel.push_back(on ? "logined true" : "logined false"); });
    // Raised by hand, so that the checks can see it being lowered.
    Account().IsInitOrLoginRequestWaiting = true;
    Network::NetworkProxy::Instance().RegisterManager(
        engine::GameObject::Create("GameManager")->AddComponent<LuaFramework::NetworkManager>());
    HandlerLog handlers;
    shown.clear();
    Account().ForceFinish();
    // Once finished by force, the poll returns true. The checks below cover the two calls
    // together, not which of them tidies up.
    EXPECT_TRUE(Account().Excute());
    EXPECT_FALSE(Account().IsInitOrLoginRequestWaiting);
    EXPECT_EQ(handlers.calls, (std::vector<std::string>{"independent-", "status-"}));
    EXPECT_EQ(shown, (std::vector<std::string>{"unblock"}));
    EXPECT_EQ(panel, (std::vector<std::string>{"logined false"}));
    handlers.calls.clear();
    connects.clear();
    // Raised again, because leaving has to clear it without relying on a forced finish before.
    Account().IsInitOrLoginRequestWaiting = true;
    Account().Exit();
    EXPECT_FALSE(Account().IsInitOrLoginRequestWaiting);
    EXPECT_EQ(handlers.calls, (std::vector<std::string>{"independent-", "status-"}));
    // connects was emptied just before Exit, so the disconnect belongs to leaving the step.
    EXPECT_EQ(connects, (std::vector<std::string>{"disconnect"}));
}

TEST_F(LoginStepsTest, APlatformButtonNeedsTheNetwork) {
    ToServerStep({Area(1, "One")});
    Recorders waits;
    Manager::IsFromHomeOut() = true;
    // Starts from the server step and goes back without a poll: the status is already Login when
    // the call returns.
    Ctrl().MorvaneLogin(static_cast<int>(eTAVLOType::Orrin));
    EXPECT_FALSE(Manager::IsFromHomeOut());
    EXPECT_EQ(waits.opened, 1);
    EXPECT_EQ(Ctrl().curStatus(), GameLoginCtrl::eShowPanelType::Login) << "the login step starts over";
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    nodes.clear();
    shown.clear();
    Ctrl().MorvaneLogin(static_cast<int>(eTAVLOType::Guest));
    // Still the level from the online call: offline, no waiting level is opened that nothing would
    // close.
    EXPECT_EQ(waits.opened, 1);
    EXPECT_EQ(nodes,
              (std::vector<std::string>{"5 1 fail error:SocketError10051," + Util::GetTavloTypeDesc(3) + " 10051"}));
    EXPECT_EQ(shown, (std::vector<std::string>{"warning 你的网络不给力，请检查网络连接。"}));
    // Set back because the value is shared by the whole application.
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST_F(LoginStepsTest, PreLoadingShowsEachWaitWithItsRate) {
    using P = Login::PreLoadMechine;
    using S = P::PreLoadStatus;
    Recorders lua;
    std::vector<std::string> calls;
    // Cuts the text after four characters and does not round: 0.5 prints as 0.500000 and becomes
    // 0.50.
    auto rate = [](float v) { return std::to_string(v).substr(0, 4); };
    hook::Scoped<&AppFacade::StartLuaGame> start([&](AppFacade*) { calls.push_back("start lua"); });
    hook::Scoped<&GameLoginCtrl::ActionPreLoad> show([&](GameLoginCtrl*) { calls.push_back("show"); });
    hook::Scoped<&GameLoginCtrl::ActionCheckPreLoadLua> luaWait(
        [&](GameLoginCtrl*, const std::string& t, float v) { calls.push_back("lua " + t + " " + rate(v)); });
    hook::Scoped<&GameLoginCtrl::ActionCheckPreLoadPlayerInfo> playerWait(
        [&](GameLoginCtrl*, float v) { calls.push_back("player " + rate(v)); });
    hook::Scoped<&GameLoginCtrl::ActionPreLoadPlayerInfo> ask([&](GameLoginCtrl*) { calls.push_back("ask player"); });
    hook::Scoped<&GameLoginCtrl::ActionCheckPreLoadFightPrefab> fightWait(
        [&](GameLoginCtrl*, float v) { calls.push_back("fight " + rate(v)); });
    hook::Scoped<&GameLoginCtrl::ActionCheckPreLoadPrefab> prefabWait(
        [&](GameLoginCtrl*, float v) { calls.push_back("prefab " + rate(v)); });
    hook::Scoped<&GameLoginCtrl::ActionPreLoadPrefab> prefab([&](GameLoginCtrl*) { calls.push_back("ask prefab"); });
    hook::Scoped<&GameLoginCtrl::ActionPreLoadFinish> finish([&](GameLoginCtrl*) { calls.push_back("finish"); });
    auto& rates = ResourcesManager::Instance();
    P step(&Ctrl());
    step.Enter();
    // The first poll shows the view and starts Lua without reporting a rate; the rates follow from
    // the second poll on.
    step.Excute();
    rates.LuaLoadRate = 0.5f;
    step.Excute();
    rates.LuaLoadRate = 1.0f;
    step.Excute();
    step.Excute();
    rates.PlayerLoadRate = 0.25f;
    step.Excute();
    // Emptied just before the player data is complete, so the node comes from that poll.
    nodes.clear();
    rates.PlayerLoadRate = 1.0f;
    step.Excute();
    EXPECT_EQ(nodes, (std::vector<std::string>{"7 1 ok  0"}));
    // The wait is announced as 0.00 before the request goes out. A full rate is still shown once,
    // in the poll that ends the wait.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"show", "start lua", "lua 正在加载文件... 0.50", "lua 正在加载文件... 1.00",
                                        "player 0.00", "ask player", "player 0.25", "player 1.00"}));
    // The battle root's wait shows the root's own rate.
    engine::Resources::SetRoot(VOR_SOURCE_DIR "/data");
    step.Excute();
    // Stops as soon as some templates are in. The two assertions after it make sure the rate is a
    // true fraction, because 0 or 1 could not show whose rate is displayed.
    for (int i = 0; i < 40 && FightRoot::Instance()->LoadRate() <= 0.0f; ++i) {
        Frames(1);
        rates.LoadedCB();
    }
    const float part = FightRoot::Instance()->LoadRate();
    ASSERT_GT(part, 0.0f);
    ASSERT_LT(part, 1.0f);
    calls.clear();
    step.Excute();
    EXPECT_EQ(calls, (std::vector<std::string>{"fight " + rate(part)}));
    for (int i = 0; i < 40 && FightRoot::Instance()->LoadRate() < 1.0f; ++i) {
        Frames(1);
        rates.LoadedCB();
    }
    step.Excute();
    ASSERT_EQ(step.status(), S::LoadFightPrefabFinish);
    calls.clear();
    // Set before the request, yet the first line reads 0.00 and the second 0.40: the opening value
    // is fixed, and unlike the player rate this one is not reset.
    rates.PrefabLoadRate = 0.4f;
    step.Excute();
    step.Excute();
    EXPECT_EQ(step.status(), S::LoadPrefab) << "waits for the templates";
    rates.PrefabLoadRate = 1.0f;
    step.Excute();
    step.Excute();
    EXPECT_EQ(calls, (std::vector<std::string>{"prefab 0.00", "ask prefab", "prefab 0.40", "prefab 1.00", "finish"}));
    EXPECT_EQ(step.status(), S::Finish);
    step.Exit();
    EXPECT_EQ(step.status(), S::ShowUI) << "a step left starts over";
    // Moves the step off ShowUI again, since otherwise the check after Enter would hold whether or
    // not Enter resets it.
    step.Excute();
    ASSERT_NE(step.status(), S::ShowUI);
    step.Enter();
    EXPECT_EQ(step.status(), S::ShowUI) << "and so does one entered";
}

TEST_F(LoginStepsTest, GoingBackLeavesTheServerStepFirst) {
    ToServerStep({Area(1, "One")});
    Network::NetworkProxy::Instance().RegisterManager(
        engine::GameObject::Create("GameManager")->AddComponent<LuaFramework::NetworkManager>());
    HandlerLog handlers;
    Ctrl().ActiveStateMachine();
    // The first two entries come from leaving the server step, the last two from entering the
    // account step. In the other order, leaving would remove the handler that the account step has
    // just installed.
    EXPECT_EQ(handlers.calls, (std::vector<std::string>{"status-", "independent-", "independent+", "status-"}));
}

TEST_F(LoginStepsTest, TheServerListPreselectsTheRememberedServer) {
    MakePanel();
    std::vector<std::string> panel;
    // Prints a null row as "none", so the log shows when no server is preselected.
    auto id = [](const MArea* a) { return a ? std::to_string(a->id) : std::string("none"); };
    hook::Scoped<&Login::GameLoginPanel::SetServerArea> set(
        [&](Login::GameLoginPanel*, const MArea* history, const std::vector<MArea>& list) {
            panel.push_back("list " + id(history) + " of " + std::to_string(list.size()));
        });
    hook::Scoped<&Login::GameLoginPanel::SetCurrentSelectServerArea> select(
        [&](Login::GameLoginPanel*, const MArea* a) { panel.push_back("select " + id(a)); });
    Ctrl().OnLogin("pilot7", "");
    // Built from the name and the current platform; a value under another platform's key would not
    // be found.
    const std::string key = GameLoginCtrl::HistoryKey("pilot7", Facade().TAVLOLoginType());
    struct Case {
        int stored;
        const char* picked;
    };
    // 2 is in the list and is picked. 9 names a server that is no longer offered and 0 is no id in
    // the list, so both pick none.
    for (const Case& c : {Case{2, "2"}, Case{9, "none"}, Case{0, "none"}}) {
        SCOPED_TRACE(c.stored);
        ZtPlayerPrefs::SetInt(key, c.stored, false);
        panel.clear();
        Ctrl().GetServerAreaListCallback({Area(1, "One"), Area(2, "Two"), Area(3, "Three")});
        // The list is set before the selection, and both calls get the same row.
        EXPECT_EQ(panel, (std::vector<std::string>{std::string("list ") + c.picked + " of 3",
                                                   std::string("select ") + c.picked}));
    }
}

TEST_F(LoginStepsTest, ARefreshTellsThePanelTheRowAndWhetherItIsPicked) {
    ToServerStep({Area(1, "One"), Area(2, "Two"), Area(3, "Three")});
    MakePanel();
    std::vector<std::string> rows;
    hook::Scoped<&Login::GameLoginPanel::RefreshServerArea> refresh(
        [&](Login::GameLoginPanel*, const MArea& a, int index, bool current) {
            rows.push_back(std::to_string(a.id) + "@" + std::to_string(index) + (current ? " picked" : ""));
        });
    const MArea picked = Area(3, "Three");
    Ctrl().OnSelectServer(&picked);
    // The index counts from 0, so id 2 is row 1. It is not the picked server, and the flag stays
    // off.
    Ctrl().RefreshServerAreaCallback(Area(2, "Two", 5));
    Ctrl().RefreshServerAreaCallback(Area(3, "Three", 5));
    EXPECT_EQ(rows, (std::vector<std::string>{"2@1", "3@2 picked"}));
}

TEST_F(LoginStepsTest, EnteringAServerWaitsAndTellsTheAccountItsZone) {
    ToServerStep({Area(4, "Four")});
    int saves = 0;
    hook::Scoped<&ZtPlayerPrefs::Save> save([&] { ++saves; });
    MArea area = Area(4, "Four");
    // Differs from the id 4, so a mix-up of id and zone would show.
    area.zoneId = 41;
    Ctrl().OnSelectServer(&area);
    Ctrl().OnEnterServer();
    EXPECT_EQ(shown, (std::vector<std::string>{"block 2.0"}));
    EXPECT_EQ(Account::SDKManager::Instance().ServerZoneId, 41);
    EXPECT_EQ(Account::SDKManager::Instance().ServerZoneName, "Four");
    // All values of one entry are written to disk with a single Save.
    EXPECT_EQ(saves, 1);
}

TEST_F(LoginStepsTest, TheAcceptedLoginCheckClosesTheQueueAndStopsTheNoticeTimer) {
    ToServerStep({Area(1, "One")});
    // Hooked after the way to the server step, so the notice that the account step showed at its
    // entry is not in the list.
    std::vector<std::string> notices;
    hook::Scoped<&CrossPlatformManager::ShowNotice> notice([&](CrossPlatformManager*, int type, const std::string& id) {
        notices.push_back(std::to_string(type) + " " + id);
        return true;
    });
    ASSERT_GE(SDKBase::NoticeTimerIndex, 1) << "the account step started it";
    // Kept for the failure text, because the index is -1 by the time it is needed.
    const int timer = SDKBase::NoticeTimerIndex;
    events::EventBus::Instance().Broadcast(Login::MechineMsgDefine::LG_ENTER_SERVER_CALLBACK);
    EXPECT_EQ(shown, (std::vector<std::string>{"close box2", "close anti", "unblock", "unblock"}))
        << "the queue boxes, then the server step's wait";
    // The notice is ended with type 0 and an empty id, which prints as "0 " with a trailing space.
    EXPECT_EQ(notices, (std::vector<std::string>{"0 "}));
    EXPECT_EQ(SDKBase::NoticeTimerIndex, -1);
    notices.clear();
    // Longer than the 20 s interval, so a timer still running would have fired.
    Frames(1, 25.0f);
    EXPECT_TRUE(notices.empty()) << "timer " << timer << " is gone";
}

TEST_F(LoginStepsTest, TheServerStepTakesTheConnectionAndGivesItBack) {
    MakePanel();
    std::vector<std::string> panel;
    hook::Scoped<&Login::GameLoginPanel::SetPreSelectServerArea> preselect(
        [&](Login::GameLoginPanel*) { panel.push_back("preselect"); });
    hook::Scoped<&Login::GameLoginPanel::SetLoginOut> loginOut(
        [&](Login::GameLoginPanel*, bool on) { panel.push_back(on ? "login out true" : "login out false"); });
    int checks = 0;
    hook::Scoped<&Account::SDKManager::CheckLogin> check([&](Account::SDKManager*) { ++checks; });
    Network::NetworkProxy::Instance().RegisterManager(
        engine::GameObject::Create("GameManager")->AddComponent<LuaFramework::NetworkManager>());
    // A step of the test's own, driven without the state machine, so each call below has only its
    // own effects.
    Login::ServerSelMechine step(&Ctrl());
    HandlerLog handlers;
    connects.clear();
    step.Enter();
    EXPECT_EQ(connects, (std::vector<std::string>{"disconnect"}));
    // The mirror image of the account step: the status handler goes in and the independent one
    // comes out.
    EXPECT_EQ(handlers.calls, (std::vector<std::string>{"status+", "independent-"}));
    step.Excute();
    step.Excute();
    EXPECT_EQ(panel, (std::vector<std::string>{"preselect"})) << "the server view once per entry";
    // Only Connected leads to the login check; a failed connection does not.
    step.StatusHandle(NetworkStatus::ConnectFail);
    EXPECT_EQ(checks, 0);
    step.StatusHandle(NetworkStatus::Connected);
    EXPECT_EQ(checks, 1);
    handlers.calls.clear();
    shown.clear();
    panel.clear();
    // A forced finish removes just the status handler. Exit removes both, and removing one that is
    // already gone is allowed.
    step.ForceFinish();
    EXPECT_TRUE(step.Excute());
    EXPECT_EQ(handlers.calls, (std::vector<std::string>{"status-"}));
    EXPECT_EQ(shown, (std::vector<std::string>{"unblock"}));
    EXPECT_EQ(panel, (std::vector<std::string>{"login out false"}));
    handlers.calls.clear();
    step.Exit();
    EXPECT_EQ(handlers.calls, (std::vector<std::string>{"status-", "independent-"}));
    panel.clear();
    // Exit also clears the forced finish, so the step can be used for another entry.
    EXPECT_FALSE(step.Excute()) << "a step left is unfinished";
    EXPECT_EQ(panel, (std::vector<std::string>{"preselect"})) << "and shows its view when next polled";
    step.Enter();
    step.Excute();
    EXPECT_EQ(panel.back(), "preselect") << "the view again on the next entry";
}

TEST_F(LoginStepsTest, AnSdkReturnFromHomeShowsTheLoginAgainView) {
    UseSetup(true);
    MakePanel();
    int again = 0;
    hook::Scoped<&Login::GameLoginPanel::LoginAgain> view([&](Login::GameLoginPanel*) { ++again; });
    // Raised before the step is entered again, so that the entry and the poll after it both run as
    // a return from home.
    Manager::IsFromHomeOut() = true;
    Account().Exit();
    Account().Enter();
    Account().Excute();
    EXPECT_EQ(again, 1);
}

} // namespace
} // namespace vor::test
