// The account login step, the server step with the login queue, and the pre-loading step.
#include "LoginFlowFixture.h"

#include "battle/units/ships/FightRoot.h"

#include "login/LoginMechine.h"
#include "login/MechineMsgDefine.h"
#include "login/PreLoadMechine.h"
#include "login/SavedPassword.h"
#include "login/ServerSelMechine.h"
#include "login/sdk/ReplyModels.h"
#include "shell/host/AppFacade.h"

namespace vor::test {
namespace {

using Login::GameLoginCtrl;
using Login::LoginMechine;

class LoginStepsTest : public LoginFlowTest {
protected:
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
        for (int i = 0; i < 60 && Ctrl().curStatus() != GameLoginCtrl::eShowPanelType::Login; ++i) {
            engine::Engine::Step(0.1f);
            Ctrl().UpdateStateMachine();
        }
        events::EventBus::Instance().Broadcast(Login::MechineMsgDefine::LG_GET_SERVER_LIST_CALLBACK, list);
        Ctrl().UpdateStateMachine();
        ASSERT_EQ(Ctrl().curStatus(), GameLoginCtrl::eShowPanelType::ServerArea);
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
        EXPECT_EQ(shown, r.shown ? std::vector<std::string>{r.shown} : std::vector<std::string>{});
        EXPECT_EQ(nodes.size(), r.code == 0 ? 0u : 1u) << "a failure node for every code but 0";
        EXPECT_EQ(Account().TAVLOLoginState(), r.code);
    }
}

TEST_F(LoginStepsTest, ACancelAfterAnInitResultHoldsTheNextSdkLoginFiveSeconds) {
    UseSetup(true);
    int logins = 0;
    hook::Scoped<static_cast<void (CrossPlatformManager::*)(SDKBase::DelSdkParseFun, int)>(&CrossPlatformManager::Login)>
        login([&](CrossPlatformManager*, SDKBase::DelSdkParseFun, int) { ++logins; });
    Ctrl().SetTavloType(1);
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
    for (const Case& c : {Case{4999, 0, true}, Case{5000, 1, false}}) {
        SCOPED_TRACE(c.afterMs);
        m_ticks = 0;
        SetClock(engine::DateTime::UnixEpochTicks);
        logins = 0;
        shown.clear();
        // (a restart of the step through its Exit drops the hold; the routine of this entry keeps it)
        Account().Exit();
        Account().Enter();
        Account().requestTime = LoginMechine::NowMilliseconds() - c.afterMs;
        Account().IsInitOrLoginRequestWaiting = true;
        Account().Excute();
        EXPECT_EQ(logins, c.logins);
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
        Account().onIndependentHandle(r.status);
        if (r.warning) {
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
    Manager::SettingManager::instance().AreaListEndId = 12;
    ZtPlayerPrefs::SetString("VorthaneName", "pilot7", false);
    ZtPlayerPrefs::SetString("VorthanePwd", Login::SavedPassword::Protect("secret88"), false);
    Manager::IsFromHomeOut() = true;
    for (int i = 0; i < 60 && Ctrl().curStatus() != GameLoginCtrl::eShowPanelType::Login; ++i) {
        engine::Engine::Step(0.1f);
        Ctrl().UpdateStateMachine();
    }
    connects.clear();
    Ctrl().UpdateStateMachine();
    EXPECT_EQ(connects, (std::vector<std::string>{AppConst::PlatormIp() + ":7001"}));
    EXPECT_EQ(Ctrl().userName(), "pilot7");
    Account().onIndependentHandle(NetworkStatus::Connected);
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends[0].cmd, 10002);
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
    Frames(1, 10.0f);
    Account().onHandleApplicationPause(false); // a second resume starts over
    Frames(1, 10.0f);
    EXPECT_EQ(waits.closed, 0);
    Frames(1, 5.5f);
    EXPECT_EQ(waits.closed, 1);
    // An SDK result first cancels it.
    Account().onHandleApplicationPause(false);
    Account().HandleSDKError(2000);
    Frames(2, 10.0f);
    EXPECT_EQ(waits.closed, 1);
}

TEST_F(LoginStepsTest, ThePlatformReplyChoosesAPlatformOnlyWhenNoneIsChosen) {
    struct Case {
        const char* pf;
        int chosen;
    };
    for (const Case& c : {Case{"1", 2}, Case{"2", 1}, Case{"5", 3}, Case{"3", -1}, Case{"4", -1}, Case{"9", -1},
                          Case{"0", -1}, Case{"x", -1}}) {
        SCOPED_TRACE(c.pf);
        Ctrl().SetTavloType(-1);
        ThiredLoginCallBackModel reply;
        reply.pf = c.pf;
        reply.status = "0";
        Account().ThirdLoginCallBack(&reply);
        EXPECT_EQ(Ctrl().TavloType(), c.chosen);
    }
    Ctrl().SetTavloType(4);
    ThiredLoginCallBackModel reply;
    reply.pf = "1";
    reply.status = "2000";
    nodes.clear();
    Account().ThirdLoginCallBack(&reply);
    EXPECT_EQ(Ctrl().TavloType(), 4) << "with a platform chosen pf is ignored";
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
    for (const Case& c : {Case{Account::TAVLOModel::Orrin, 1}, Case{Account::TAVLOModel::Vessin, 2}}) {
        Account::SDKManager::Instance().tavloModel = c.model;
        Ctrl().OnSelectServer(&list[c.id - 1]);
        Ctrl().OnEnterServer();
    }
    EXPECT_EQ(ZtPlayerPrefs::GetInt("Vorthane_HistroyServer_pilot7_2", false), 1);
    EXPECT_EQ(ZtPlayerPrefs::GetInt("Vorthane_HistroyServer_pilot7_1", false), 2);
    EXPECT_EQ(ZtPlayerPrefs::GetString("CUR_SERVERAREA_NAME", false), "Two");
    EXPECT_EQ(connects.back(), "127.0.0.2:9002");
    EXPECT_EQ(Account::SDKManager::Instance().ServerAreaId, 2);
}

TEST_F(LoginStepsTest, ARefreshCopiesOnlyTheStatus) {
    ToServerStep({Area(1, "One"), Area(2, "Two")});
    MArea changed = Area(2, "Renamed", 5, 8);
    changed.areaIp = std::string("10.9.9.9");
    events::EventBus::Instance().Broadcast(Login::MechineMsgDefine::LG_REFRESH_SERVER_CALLBACK, changed);
    const MArea& kept = Ctrl().serverAreas()[1];
    EXPECT_EQ(kept.status, 5);
    EXPECT_EQ(kept.name.value(), "Two");
    EXPECT_EQ(kept.areaIp.value(), "127.0.0.2");
    EXPECT_EQ(kept.tag, 0);
    events::EventBus::Instance().Broadcast(Login::MechineMsgDefine::LG_REFRESH_SERVER_CALLBACK, Area(9, "None"));
    EXPECT_EQ(Ctrl().serverAreas().size(), 2u);
}

TEST_F(LoginStepsTest, EnteringAServerChecksItsTextTheNetworkAndTheAddress) {
    ToServerStep({});
    MArea extra = Area(3, "Three");
    extra.extraInfo = std::string("Test server, data resets.");
    Ctrl().OnSelectServer(&extra);
    Ctrl().OnEnterServer();
    EXPECT_TRUE(connects.empty() || connects.back() == "disconnect");
    ASSERT_EQ(shown, (std::vector<std::string>{"box Test server, data resets.|确定"}));
    actions.back()();
    EXPECT_EQ(connects.back(), "127.0.0.3:9003");

    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    const std::size_t before = connects.size();
    ZtPlayerPrefs::DeleteAll();
    nodes.clear();
    MArea plain = Area(4, "Four");
    Ctrl().OnSelectServer(&plain);
    Ctrl().OnEnterServer();
    EXPECT_EQ(connects.size(), before);
    EXPECT_EQ(nodes, (std::vector<std::string>{"6 2 fail error6:SocketError10051 10051"}));
    EXPECT_FALSE(ZtPlayerPrefs::HasKey("CUR_SERVERAREA_NAME", false));
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);

    struct Case {
        std::string host;
        Login::MechineArg port;
        bool connects;
    };
    const Case cases[] = {{"game.example.com", int32_t{9001}, true}, {"10.0.0.1", std::string("9001"), true},
                          {"10.0.0.1", std::string("90x1"), false},  {"10.0.0.1", int32_t{0}, false},
                          {"10.0.0.1", int32_t{65536}, false},      {"10.0.0.1:80", int32_t{9001}, false},
                          {"bad host", int32_t{9001}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        const std::size_t n = connects.size();
        Ctrl().curStep()->HandlerMessage(Login::MechineArg(c.host), c.port);
        EXPECT_EQ(connects.size(), n + (c.connects ? 1 : 0));
    }
}

TEST_F(LoginStepsTest, TheQueueBoxAndItsLeaveQuestion) {
    ToServerStep({Area(1, "One")});
    events::EventBus::Instance().Broadcast(Login::MechineMsgDefine::LG_ENTER_SERVER_BEFORE);
    vor::S2CNoticeQueue notice;
    notice.playerNum = 12;
    notice.time = 75;
    auto queue = [&] { events::EventBus::Instance().Broadcast(Login::MechineMsgDefine::LG_ENTER_SERVER_QUEUE, notice); };
    queue();
    const std::string box = "anti 服务器当前过于拥挤，已为您排队，请稍作等待\n你当前排在第 [FFED00]12[-] 位，预计等待 [FFED00]" +
                            Util::FormatLongToTimeStr(75000) + "[-]|取消||cancel";
    ASSERT_EQ(shown, (std::vector<std::string>{"unblock", box}));
    EXPECT_EQ(nodes, (std::vector<std::string>{"6 4 ok  0"}));
    // "取消" opens the leave question; notices meanwhile are ignored.
    Login::LoginUi::Action cancel = actions.back();
    cancel();
    EXPECT_EQ(shown.back(),
              "box2 您将离开队列，可选择其他服务器登入，如再选择本服需重新排队，是否确定？|确定|取消");
    const auto leave = actions[actions.size() - 2];
    const auto stay = actions.back();
    shown.clear();
    queue();
    EXPECT_TRUE(shown.empty());
    stay();
    EXPECT_EQ(shown, (std::vector<std::string>{"block 1.5"}));
    queue();
    EXPECT_EQ(shown.back(), box) << "the box again after staying";
    cancel();
    connects.clear();
    actions[actions.size() - 2]();
    EXPECT_EQ(connects, (std::vector<std::string>{"disconnect"}));
    EXPECT_TRUE(Ctrl().isLoginWaitingAction());
    EXPECT_EQ(std::count(nodes.begin(), nodes.end(), "6 4 ok  0"), 1) << "the queue node once per driver";
    (void)leave;

    // The accepted check ends the step.
    nodes.clear();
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
    CNetRecvMsg msg = Received(20001, refused);
    PlayerDAL::S2CCheckLogin(msg);
    Ctrl().UpdateStateMachine();
    EXPECT_EQ(Ctrl().curStatus(), GameLoginCtrl::eShowPanelType::ServerArea);
    EXPECT_EQ(Manager::CurrentGStatus(), GStatus::SelectService);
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
    vor::S2CAreaList reply;
    reply.areaList.push_back(Area(5, "Five"));
    reply.areaList.push_back(Area(2, "Two"));
    CNetRecvMsg msg = Received(10002, reply);
    LoginDAL::S2CAreaList(msg);
    auto& rates = ResourcesManager::Instance();
    P step(&Ctrl());
    step.Enter();
    step.Excute();
    EXPECT_EQ(step.status(), S::LoadLua);
    EXPECT_EQ(luaStarts, 1);
    rates.LuaLoadRate = 0.9999999f;
    step.Excute();
    EXPECT_EQ(step.status(), S::LoadLua) << "the Lua rate is compared exactly";
    rates.LuaLoadRate = 1.0f;
    step.Excute();
    EXPECT_EQ(step.status(), S::LoadLuaFinish);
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
    EXPECT_EQ(lua.lua, (std::vector<std::string>{"GlobalGameManager.OnInitOK()", "AreaPackage.Add(?Five)",
                                                 "AreaPackage.Add(?Two)"}));
    rates.PrefabLoadRate = 1.0f;
    // Asking makes the battle root, which loads the shipped templates over its first frames.
    engine::Resources::SetRoot(VOR_SOURCE_DIR "/data");
    step.Excute();
    step.Excute();
    EXPECT_EQ(step.status(), S::LoadFightPrefab) << "waits for the battle root's templates";
    ASSERT_TRUE(FightRoot::HasInstance());
    for (int i = 0; i < 40 && FightRoot::Instance()->LoadRate() < 1.0f; ++i) {
        Frames(1);
        rates.LoadedCB();
    }
    ASSERT_EQ(FightRoot::Instance()->LoadRate(), 1.0f);
    for (int i = 0; i < 4; ++i) {
        step.Excute();
    }
    EXPECT_EQ(step.status(), S::Finish);
    EXPECT_FALSE(step.Excute()) << "the step stays current";

    // A second pass: Lua is not started again, a rate left at 1 passes at once.
    step.Exit();
    step.Enter();
    step.Excute();
    step.Excute();
    EXPECT_EQ(step.status(), S::LoadLuaFinish);
}

TEST_F(LoginStepsTest, AreaPackageAddGetsTheIdAsAnInt) {
    std::vector<std::string> calls;
    hook::Scoped<&Util::CallMethod> call(
        [&](std::string_view module, std::string_view func, std::span<const lua::Value> args) {
            if (func == "Add") {
                calls.push_back(std::string(module) + " " + (args[0].GetType() == lua::Type::Integer ? "int " : "? ") +
                                std::to_string(args[0].AsInteger()) + " " + std::string(args[1].AsString()));
            }
            lua::Results answered;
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
    for (int i = 0; i < 3; ++i) {
        step.Excute();
    }
    ResourcesManager::Instance().PlayerLoadRate = 1.0f;
    step.Excute();
    EXPECT_EQ(calls, (std::vector<std::string>{"AreaPackage int 5 Five", "AreaPackage int 2 Two"}));
}

} // namespace
} // namespace vor::test
