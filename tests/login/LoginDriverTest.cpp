// The login driver: its step table on frames, the kept login count, the platform preference,
// the logout and relogin callbacks, the return to the account login, and the notice step.
#include "LoginFlowFixture.h"

#include "core/framework/GlobleDefines.h"
#include "login/LoginMechine.h"
#include "login/MechineMsgDefine.h"
#include "shell/host/AppFacade.h"
#include "login/LoginSteps.h"
#include "login/sdk/ReplyModels.h"
#include "platform/ui/ScreenLog.h"
#include "shell/host/SDKModels.h"

namespace vor::test {
namespace {

using Login::GameLoginCtrl;
using Step = GameLoginCtrl::eShowPanelType;

// Runs the login driver, GameLoginCtrl, through its steps from open over SDK, logo animation and
// account login to the server area, and checks what each change does to the panel, the
// preferences, the network and the scripts. Tick moves time and the machine together; replies from
// the SDK and the server are handed in by calling the driver or its stored callbacks directly. The
// driver is a singleton that reads the preferences when it is created, so a test sets the
// preferences and the clock after ResetDefault and before its next Ctrl(). The fixture's lists,
// such as shown, connects and sends, collect the outside effects and are cleared before the part
// under study.
class LoginDriverTest : public LoginFlowTest {
protected:
    // Moves the fixture's real time, then the engine, then the machine, so a step sees the time of
    // its own frame. When a panel exists, the engine frame steps the machine as well, and one Tick
    // can then advance it more than once.
    void Tick(float dt) {
        m_real += dt;
        engine::Engine::Step(dt);
        Ctrl().UpdateStateMachine();
    }
    // Up to the account login step (frames of 0.1 s).
    void ToLogin() {
        // 60 frames are 6 s, enough for the two short steps and the 3.2 s logo; the bound keeps a
        // stuck machine from looping for ever.
        for (int i = 0; i < 60 && Ctrl().curStatus() != Step::Login; ++i) {
            Tick(0.1f);
        }
        // A failed assertion here only leaves this helper. The calling test goes on, so it may
        // need its own check of the step.
        ASSERT_EQ(Ctrl().curStatus(), Step::Login);
    }
};

TEST_F(LoginDriverTest, AFreshStartRunsOpenAndSdkThenTheLogoForMoreThanItsTime) {
    ui::ScreenLog::Capture lines;
    EXPECT_EQ(Ctrl().curStatus(), Step::Open);
    Tick(0.1f);
    EXPECT_EQ(Ctrl().curStatus(), Step::SDK);
    Tick(0.1f);
    EXPECT_EQ(Ctrl().curStatus(), Step::Animation);
    // 31 frames of 0.1 s are 3.1 s of logo, still under the 3.2 s limit. The 0.15 s tick after
    // them makes 3.25 s.
    for (int i = 0; i < 31; ++i) {
        Tick(0.1f);
    }
    EXPECT_EQ(Ctrl().curStatus(), Step::Animation) << "3.1 s of logo";
    Tick(0.15f);
    EXPECT_EQ(Ctrl().curStatus(), Step::Login) << "past 3.2 s";
    // One line is written for each change of step; the first step, open, is where the driver
    // starts and has no line.
    EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"GameLoginCtrl: step 2 SDK", "GameLoginCtrl: step 3 Animation",
                                                       "GameLoginCtrl: step 4 Login"}));
}

TEST_F(LoginDriverTest, TheLogoRunsOnScaledTime) {
    engine::Time::SetTimeScale(2.0f);
    Tick(0.1f);
    Tick(0.1f);
    for (int i = 0; i < 17; ++i) {
        Tick(0.1f);
    }
    EXPECT_EQ(Ctrl().curStatus(), Step::Login) << "1.7 s of real frames are 3.4 s scaled";
    // The scale is global to the engine, so it is put back for the tests that follow.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(LoginDriverTest, TheLoginCountSurvivesFiveMinutesOnly) {
    struct Case {
        std::string stored;
        int64_t now;
        int count;
        int64_t timer;
    };
    // The age is now minus the stored second: 36000 - 35700 = 300 keeps the count, and 301 drops
    // it and sets the timer to now. A stored second later than now gives a negative age and is
    // kept. Unreadable text counts as second 0, which is 36000 s ago.
    const Case cases[] = {
        {"35700", 36000, 4, 35700},  // 300 s back
        {"35699", 36000, 0, 36000},  // 301 s back: reset in memory
        {"80000", 36000, 4, 80000},  // later in the day (a start after midnight)
        {"junk", 36000, 0, 36000},   // unreadable: 0, far back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        GameLoginCtrl::ResetDefault();
        // Stored before the driver exists, because the next Ctrl() creates it and loads the count
        // and the time.
        ZtPlayerPrefs::SetInt("VORTHANE2_LOGIN_COUNT", 4, false);
        ZtPlayerPrefs::SetString("VORTHANE2_LOGIN_PROTECTEDTIME", c.stored, false);
        SetClock(TicksAtSecondOfDay(c.now));
        EXPECT_EQ(Ctrl().loginCount(), c.count);
        EXPECT_EQ(Ctrl().loginProtectedTimer(), c.timer);
        EXPECT_EQ(ZtPlayerPrefs::GetInt("VORTHANE2_LOGIN_COUNT", false), 4) << "the preferences keep the old values";
    }
    // A login attempt counts and stamps; a successful login clears both.
    Ctrl().OnLogin(" pilot7 ", "pw");
    EXPECT_EQ(Ctrl().userName(), "pilot7");
    // 1 and not 5: the last row reset the count to 0 in memory, and the attempt counts on from
    // there rather than from the 4 still in the preferences.
    EXPECT_EQ(ZtPlayerPrefs::GetInt("VORTHANE2_LOGIN_COUNT", false), 1);
    EXPECT_EQ(ZtPlayerPrefs::GetString("VORTHANE2_LOGIN_PROTECTEDTIME", false), "36000");
    Ctrl().LoginCallback();
    EXPECT_EQ(ZtPlayerPrefs::GetInt("VORTHANE2_LOGIN_COUNT", false), 0);
    EXPECT_EQ(ZtPlayerPrefs::GetString("VORTHANE2_LOGIN_PROTECTEDTIME", false), "0");
}

TEST_F(LoginDriverTest, WithoutTheStoredConsentTheDriverAsksTheSdkToLogOut) {
    int logouts = 0;
    hook::Scoped<&CrossPlatformManager::Logout> logout([&](CrossPlatformManager*, SDKBase::DelSdkParseFun cb) {
        ++logouts;
        // A null answer is a valid reply to this logout, so the driver's callback has to cope with
        // it.
        cb(nullptr);
    });
    struct Case {
        const char* state; // nullptr: missing
        int logouts;
    };
    // Only the exact text true counts as consent. The comparison is case-sensitive, so TRUE leads
    // to a logout just as a missing key does.
    for (const Case& c : {Case{nullptr, 1}, Case{"false", 1}, Case{"TRUE", 1}, Case{"true", 0}}) {
        SCOPED_TRACE(c.state ? c.state : "missing");
        GameLoginCtrl::ResetDefault();
        logouts = 0;
        engine::PlayerPrefs::DeleteKey("State");
        if (c.state) {
            engine::PlayerPrefs::SetString("State", c.state);
        }
        // Creating the driver is the whole action here; the consent is looked at on the way.
        Ctrl();
        EXPECT_EQ(logouts, c.logouts);
    }
}

TEST_F(LoginDriverTest, ActiveStateMachineActsByTheCurrentStep) {
    Login::GameLoginPanel* panel = MakePanel();
    ASSERT_NE(panel, nullptr);
    int logos = 0;
    hook::Scoped<&Login::GameLoginPanel::ShowLogo> logo([&](Login::GameLoginPanel*) { ++logos; });
    Ctrl().ActiveStateMachine();
    EXPECT_EQ(logos, 1) << "open";
    Tick(0.1f);
    Ctrl().ActiveStateMachine();
    EXPECT_EQ(logos, 2) << "SDK";
    Tick(0.1f);
    // Entering the logo step shows the logo by itself, so the count starts again and measures only
    // the call below.
    logos = 0;
    Ctrl().ActiveStateMachine();
    EXPECT_EQ(logos, 0) << "the logo animation is left alone";
    EXPECT_EQ(Ctrl().curStatus(), Step::Animation);
    ToLogin();
    // An empty list is enough for the account step to finish; the change to the server area
    // happens on the next frame.
    Ctrl().GetServerAreaListCallback({});
    Tick(0.1f);
    ASSERT_EQ(Ctrl().curStatus(), Step::ServerArea);
    shown.clear();
    Ctrl().ActiveStateMachine();
    EXPECT_EQ(Ctrl().curStatus(), Step::Login);
    // Going back from the server area closes the two queue boxes and the network wait before the
    // account login starts again.
    EXPECT_EQ(shown, (std::vector<std::string>{"close box2", "close anti", "unblock"}))
        << "the queue boxes close first";
    EXPECT_FALSE(Ctrl().isLoginWaitingAction());
}

TEST_F(LoginDriverTest, ThePlatformIsStoredPerPlayerWithSdkLoginOnly) {
    struct Case {
        bool sdk;
        int64_t player;
        int stored; // what a fresh driver reads back
    };
    // Storing needs both SDK login and a player id other than 0. Each of the last two rows takes
    // one of them away and must read back -1.
    for (const Case& c : {Case{true, 77, 2}, Case{false, 77, -1}, Case{true, 0, -1}}) {
        SCOPED_TRACE(testing::Message() << "sdk " << c.sdk << " player " << c.player);
        engine::PlayerPrefs::DeleteAll();
        UseSetup(c.sdk);
        ZtPlayerPrefs::PlayerUid = c.player;
        GameLoginCtrl::ResetDefault();
        Ctrl().SetTavloType(2);
        EXPECT_EQ(Ctrl().TavloType(), 2);
        // Throws away the platform held in memory, so the value read next can come only from the
        // preferences.
        GameLoginCtrl::ResetDefault();
        // Without this consent the fresh driver would start with a logout, which forgets the
        // stored platform and would spoil the row.
        engine::PlayerPrefs::SetString("State", "true");
        EXPECT_EQ(Ctrl().TavloType(), c.stored);
    }
}

TEST_F(LoginDriverTest, TheVsButtonActsOnTheInstallCheckReadAsABoolean) {
    SDKBase::DelSdkParseFun pending;
    hook::Scoped<&CrossPlatformManager::MorvaneAppIsInstall> check(
        [&](CrossPlatformManager*, int platform, SDKBase::DelSdkParseFun cb) {
            EXPECT_EQ(platform, 1);
            // The reply is held back, so the test can answer with each flag in turn.
            pending = std::move(cb);
        });
    int starts = 0;
    hook::Scoped<&GameLoginCtrl::StartLoginMorvane> start([&](GameLoginCtrl*) { ++starts; });
    struct Case {
        const char* flag; // nullptr: no reply model
        int starts;
        std::vector<std::string> shown;
    };
    const std::string ask = "confirm 系统检测到您当前还未安装Vessin，是否使用扫码登录？|确定|取消";
    // The flag is read as a boolean without regard to case. True starts the login, false asks
    // whether to scan a code instead, and a text that is neither, an empty one or a missing model
    // does nothing.
    const Case cases[] = {{"true", 1, {}},     {"TRUE", 1, {}}, {"tRuE", 1, {}}, {"False", 0, {ask}},
                          {"fALSE", 0, {ask}}, {"yes", 0, {}},  {"", 0, {}},     {nullptr, 0, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag ? c.flag : "none");
        starts = 0;
        shown.clear();
        actions.clear();
        Ctrl().MorvaneLogin(static_cast<int>(eTAVLOType::VS));
        ASSERT_TRUE(pending);
        CheckAppModel model;
        if (c.flag) {
            model.isInstalled = c.flag;
        }
        pending(c.flag ? &model : nullptr);
        EXPECT_EQ(starts, c.starts);
        EXPECT_EQ(shown, c.shown);
        // The platform is chosen as soon as the button is pressed, whatever the install check
        // answers.
        EXPECT_EQ(Ctrl().TavloType(), static_cast<int>(eTAVLOType::VS));
        // Only the rows that asked the question have an action. The first one belongs to the
        // confirming button, and running it starts the login after all.
        if (!actions.empty()) {
            actions.front()(); // "确定" scans the code on the same platform
            EXPECT_EQ(starts, 1);
        }
    }
}

TEST_F(LoginDriverTest, TheLogoutCallbacksRunWhateverTheSdkAnswers) {
    Recorders lua;
    Login::GameLoginPanel* panel = MakePanel();
    // Gives the consent before the driver is created, so it does not log out at start-up and the
    // only logout is the one clicked below.
    engine::PlayerPrefs::SetString("State", "true");
    for (const bool reply : {false, true}) {
        SCOPED_TRACE(reply ? "reply" : "no reply");
        ToLogin();
        Ctrl().GetServerAreaListCallback({});
        Tick(0.1f);
        // Drops the script calls made on the way here, so the list below holds only those of the
        // logout.
        lua.lua.clear();
        SDKBase::DelSdkParseFun pending;
        hook::Scoped<&CrossPlatformManager::Logout> logout(
            [&](CrossPlatformManager*, SDKBase::DelSdkParseFun cb) { pending = std::move(cb); });
        Ctrl().SetTavloType(1);
        Ctrl().btnLogoutOnClick(nullptr);
        // The consent is withdrawn and the panel's state switched off at the click itself, before
        // the SDK has answered.
        EXPECT_EQ(engine::PlayerPrefs::GetString("State"), "false");
        EXPECT_FALSE(panel->SetState);
        ASSERT_TRUE(pending);
        EXPECT_EQ(Ctrl().curStatus(), Step::ServerArea) << "nothing moves before the answer";
        LogoutModel model;
        // Both rounds expect the same result, so the driver may not depend on a model being
        // present.
        pending(reply ? &model : nullptr);
        // then the account login step starts again
        EXPECT_EQ(lua.lua, (std::vector<std::string>{"GlobalGameManager.CleanUIState()",
                                                     "GlobalGameManager.CleanPlayerAllData()",
                                                     "GlobalGameManager.OnReset()"}));
        EXPECT_EQ(Ctrl().TavloType(), -1);
        EXPECT_EQ(Ctrl().curStatus(), Step::Login);
        // The click switched this off; the second round has to start like the first.
        panel->SetState = true;
    }
}

TEST_F(LoginDriverTest, ReLoginRemovesItsCallbackOnEveryReply) {
    std::map<std::string, SDKBase::DelSdkParseFun> callbacks;
    std::vector<std::string> removed;
    hook::Scoped<&CrossPlatformManager::AddCtrlMessageCallback> add(
        [&](CrossPlatformManager*, const std::string& act, SDKBase::DelSdkParseFun cb) { callbacks[act] = std::move(cb); });
    hook::Scoped<&CrossPlatformManager::RemoveCtrlMessageCallback> remove(
        [&](CrossPlatformManager*, const std::string& act) { removed.push_back(act); });
    // Login is overloaded, so the cast picks the version with a callback and a platform.
    hook::Scoped<static_cast<void (CrossPlatformManager::*)(SDKBase::DelSdkParseFun, int)>(&CrossPlatformManager::Login)>
        login([](CrossPlatformManager*, SDKBase::DelSdkParseFun, int) {});
    std::vector<std::string> logouts;
    events::EventBus::Instance().AddListener(Common::GlobleDefines::SDK_LOGOUT_EVENT,
                                             events::Delegate<const LogoutModel*>([&](const LogoutModel*) {
                                                 logouts.push_back("logout");
                                             }));
    struct Case {
        const char* status; // nullptr: no reply model
        std::vector<std::string> shown;
    };
    // No model shows nothing, status 0 reports success, and another status, here 5, opens a box
    // with one button. The callback is removed in all three cases, so a later reply under 1001
    // cannot run it again.
    const Case cases[] = {{nullptr, {}}, {"0", {"special 登录成功 2"}}, {"5", {"box 登录授权失败|确定"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status ? c.status : "none");
        shown.clear();
        actions.clear();
        removed.clear();
        Ctrl().ReLogin();
        ASSERT_TRUE(callbacks["1001"]);
        LoginModel model;
        if (c.status) {
            model.status = c.status;
        }
        callbacks["1001"](c.status ? &model : nullptr);
        EXPECT_EQ(removed, (std::vector<std::string>{"1001"}));
        EXPECT_EQ(shown, c.shown);
    }
    Manager::IsFromHomeOut() = true;
    Ctrl().SetTavloType(3);
    // The action list was cleared for each row, so this is the button of the box from the failed
    // login. Pressing it forgets the platform, clears the home flag and broadcasts the logout
    // event.
    actions.back()();
    EXPECT_EQ(Ctrl().TavloType(), -1);
    EXPECT_FALSE(Manager::IsFromHomeOut());
    EXPECT_EQ(logouts, (std::vector<std::string>{"logout"}));
}

TEST_F(LoginDriverTest, TheNoticeStepConnectsAsksAndShows) {
    using Notice = Login::NoticeMechine;
    using S = Notice::NoticeStatus;
    Notice step(&Ctrl());
    std::vector<std::string> calls;
    hook::Scoped<&GameLoginCtrl::ActionRequestNotice> request([&](GameLoginCtrl*) { calls.push_back("request"); });
    hook::Scoped<&GameLoginCtrl::ActionNotice> notice([&](GameLoginCtrl*) { calls.push_back("notice"); });
    hook::Scoped<&GameLoginCtrl::ActionNoticeCheck> check([&](GameLoginCtrl*) { calls.push_back("check"); });
    step.Enter();
    // The step starts in Check, and each call of Excute moves it on by at most one status: first
    // to Connect, then to Connecting, where the connection is opened.
    EXPECT_FALSE(step.Excute());
    EXPECT_EQ(step.status(), S::Connect);
    step.Excute();
    EXPECT_EQ(step.status(), S::Connecting);
    EXPECT_EQ(connects, (std::vector<std::string>{AppConst::PlatormIp() + ":7001"}));
    // A report that the connection is still in progress changes nothing; only success or failure
    // moves the step.
    step.IndependentHandle(NetworkStatus::Connecting);
    EXPECT_EQ(step.status(), S::Connecting);
    step.IndependentHandle(NetworkStatus::ConnectFail);
    EXPECT_EQ(step.status(), S::Check);
    // After the failed connect the step is back in Check, so two calls are needed to be Connecting
    // again.
    step.Excute();
    step.Excute();
    step.IndependentHandle(NetworkStatus::Connected);
    step.Excute();
    EXPECT_EQ(step.status(), S::Requesting);
    step.HandlerMessage(Login::MechineArg(int32_t{1}));
    EXPECT_EQ(step.status(), S::Requesting) << "not a bool";
    // A true lets the next Excute open the notice, and a later false, sent while it is showing,
    // finishes the step.
    step.HandlerMessage(Login::MechineArg(true));
    step.Excute();
    EXPECT_EQ(step.status(), S::Showing);
    step.HandlerMessage(Login::MechineArg(false));
    EXPECT_TRUE(step.Excute());
    // Three failed tries, then the no-network tip.
    step.Exit();
    step.Enter();
    // A second step object begins with its own count of failed tries.
    Notice again(&Ctrl());
    again.Enter();
    for (int i = 0; i < 3; ++i) {
        again.Excute();
        again.IndependentHandle(NetworkStatus::ConnectFail);
    }
    // The three failures have used up the tries, so this check ends in Failed instead of
    // connecting a fourth time, and the no-network action runs once.
    again.Excute();
    EXPECT_EQ(again.status(), S::Failed);
    EXPECT_EQ(calls, (std::vector<std::string>{"request", "notice", "check"}));
}


// What the login panel is asked to show, in order.
struct PanelCalls {
    using P = Login::GameLoginPanel;
    // Declared before the hooks, so it exists before the first of them and outlives the last. The
    // hooks hold this, so an object of this type must stay where it was built.
    std::vector<std::string> calls;
    static std::string B(bool b) { return b ? "true" : "false"; }
    hook::Scoped<&P::DisablePanelState> disable{[this](P*) { calls.push_back("disable"); }};
    hook::Scoped<&P::SetAnnounce> announce{[this](P*, bool on, const std::string& t, const std::string& c) {
        calls.push_back("announce " + B(on) + " " + t + "|" + c);
    }};
    hook::Scoped<&P::SetProgress> progress{[this](P*, bool on) { calls.push_back("progress " + B(on)); }};
    hook::Scoped<&P::SetProgressTitile> title{[this](P*, const std::string& t) { calls.push_back("title " + t); }};
    // Cuts the number to four characters without rounding: 0.25 prints as 0.250000 and is kept as
    // 0.25.
    hook::Scoped<&P::SetProgressValue> value{
        [this](P*, float v) { calls.push_back("value " + std::to_string(v).substr(0, 4)); }};
    hook::Scoped<&P::ShowTip> tip{[this](P*, const std::string& t) { calls.push_back("tip " + t); }};
    hook::Scoped<&P::ShowLogo> logo{[this](P*) { calls.push_back("logo"); }};
    hook::Scoped<&P::ReShowLogo> relogo{[this](P*) { calls.push_back("relogo"); }};
    hook::Scoped<&P::ShowReplay> replay{[this](P*, bool on) { calls.push_back("replay " + B(on)); }};
    hook::Scoped<&P::ShowKeFu> kefu{[this](P*, bool on) { calls.push_back("kefu " + B(on)); }};
    hook::Scoped<&P::SetLogin> login{[this](P*) { calls.push_back("login"); }};
    hook::Scoped<&P::SetSDKLogin> sdkLogin{[this](P*) { calls.push_back("sdk login"); }};
    hook::Scoped<&P::LoginAgain> again{[this](P*) { calls.push_back("again"); }};
    hook::Scoped<&P::LoginedServer> logined{[this](P*, bool on) { calls.push_back("logined " + B(on)); }};
    hook::Scoped<&P::SetLoginOut> loginOut{[this](P*, bool on) { calls.push_back("login out " + B(on)); }};
    hook::Scoped<&P::SetVSBtn> vs{[this](P*, bool on) { calls.push_back("vs " + B(on)); }};
    hook::Scoped<&P::SetPreSelectServerArea> preselect{[this](P*) { calls.push_back("preselect"); }};
    hook::Scoped<&P::SetAgreeToggleFalse> agreeOff{[this](P*) { calls.push_back("agree off"); }};
};

TEST_F(LoginDriverTest, EachPanelActionAsksThePanelInItsOrder) {
    ASSERT_NE(MakePanel(), nullptr);
    // Holds two notices, though the panel is expected to announce only the first.
    auto check = std::make_shared<vor::S2CLoginServerCheck>();
    vor::MGameNotice first;
    first.title = std::string("Maintenance");
    first.content = std::string("Back at six");
    vor::MGameNotice second;
    second.title = std::string("Later");
    check->notices.push_back(first);
    check->notices.push_back(second);
    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<std::string> calls;
    };
    // The order inside a row is part of the check: the script action sets the value before the
    // title, the player action the title before the value. The notice row stores the check data
    // and the row after it clears them, so each brings its own state.
    const Case cases[] = {
        {"logo", [] { Ctrl().ActionLogo(); }, {"logo"}},
        {"no network", [] { Ctrl().ActionNoticeCheck(); }, {"tip 你的网络不给力，请检查网络连接。"}},
        {"request notice", [] { Ctrl().ActionRequestNotice(); }, {"progress true", "title 正在检查版本……", "value 0.00"}},
        {"notice", [&] { Account().LoginCheckData = check; Ctrl().ActionNotice(); },
         {"disable", "announce true Maintenance|Back at six"}},
        {"no notice", [] { Account().LoginCheckData = nullptr; Ctrl().ActionNotice(); },
         {"disable", "announce false |"}},
        {"login", [] { Ctrl().ActionLogin(); }, {"login", "relogo", "replay true", "kefu true", "progress false"}},
        {"again", [] { Ctrl().LoginAgain(); }, {"again"}},
        {"sdk login", [] { Ctrl().SDKLogin(); }, {"sdk login"}},
        {"sdk login out", [] { Ctrl().SDKLoginOut(true); }, {"login out true"}},
        {"logined", [] { Ctrl().LoginedServer(false); }, {"logined false"}},
        {"vs", [] { Ctrl().SetVSBtn(true); }, {"vs true"}},
        {"preselect", [] { Ctrl().ActionPreSelectServerArea(); }, {"preselect"}},
        {"preload", [] { Ctrl().ActionPreLoad(); },
         {"disable", "replay false", "kefu false", "progress true", "title 正在加载游戏脚本……", "value 0.00"}},
        {"script", [] { Ctrl().ActionCheckPreLoadLua("Logic/Hangar", 0.25f); }, {"value 0.25", "title Logic/Hangar"}},
        {"player", [] { Ctrl().ActionCheckPreLoadPlayerInfo(0.5f); }, {"title 正在加载玩家数据……", "value 0.50"}},
        {"world", [] { Ctrl().ActionCheckPreLoadPrefab(0.75f); }, {"title 正在构建星空世界……", "value 0.75"}},
        {"fight", [] { Ctrl().ActionCheckPreLoadFightPrefab(0.5f); }, {"title 预加载战斗资源", "value 0.50"}},
        {"finish", [] { Ctrl().ActionPreLoadFinish(); }, {"value 1.00"}},
        {"first entry", [] { Ctrl().FirstEnterGameCallback(); }, {"agree off"}},
    };
    std::vector<std::string> notices;
    hook::Scoped<&CrossPlatformManager::ShowNotice> notice([&](CrossPlatformManager*, int type, const std::string& id) {
        notices.push_back(std::to_string(type) + " " + id);
        return true;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for every row, so its list starts empty and its hooks end with the row.
        PanelCalls panel;
        c.act();
        EXPECT_EQ(panel.calls, c.calls);
    }
    EXPECT_EQ(notices, (std::vector<std::string>{"1 699", "1 699"})) << "both notice actions open the SDK's notice";
    // Of all the rows only the notice request sends a message to the server.
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends[0].cmd, 10003) << "the notice request asks the login server";
}

TEST_F(LoginDriverTest, ThePreloadActionsAskForTheDataInOrder) {
    Recorders lua;
    std::vector<std::string> calls;
    // Runs the continuation at once, as if the server had answered. The player data may be asked
    // for only from within it, which gives the order checked below.
    hook::Scoped<&PlayerDAL::C2SGetEncryptInfo> encrypt([&](std::function<void()> then) {
        calls.push_back("encrypt");
        then();
    });
    hook::Scoped<&PlayerDAL::C2SPlayerData> data([&] { calls.push_back("player data"); });
    // Any value but 0 will do; it shows that the action itself sets the rate back.
    ResourcesManager::Instance().PlayerLoadRate = 0.7f;
    Ctrl().ActionPreLoadPlayerInfo();
    EXPECT_EQ(calls, (std::vector<std::string>{"encrypt", "player data"}));
    EXPECT_EQ(ResourcesManager::Instance().PlayerLoadRate, 0.0f) << "the player data load starts over";
    // Leaves only the report made by the prefab action.
    nodes.clear();
    Ctrl().ActionPreLoadPrefab();
    EXPECT_EQ(nodes, (std::vector<std::string>{"7 2 ok  0"}));
    EXPECT_EQ(lua.lua, (std::vector<std::string>{"GlobalGameManager.BeginPreLoadPrefab()"}));
}


TEST_F(LoginDriverTest, TheDriverHearsItsSevenEventsUntilDestroyed) {
    using M = Login::MechineMsgDefine;
    // The list is used twice, for one listener each while the driver lives and none after it is
    // gone. A listener left behind would call into a destroyed driver.
    const char* names[] = {M::LG_LOGIN_CALLBACK,       M::LG_GET_SERVER_LIST_CALLBACK, M::LG_REFRESH_SERVER_CALLBACK,
                           M::LG_ENTER_SERVER_CALLBACK, M::LG_ENTER_SERVER_BEFORE,      M::LG_ENTER_SERVER_QUEUE,
                           M::LG_FIRST_ENTERGAME_CALLBACL};
    auto& bus = events::EventBus::Instance();
    Ctrl();
    for (const char* name : names) {
        EXPECT_EQ(bus.ListenerCount(name), 1u) << name;
    }
    // What two of them do: the login reply clears the kept count; the check's departure lets queue notices in.
    ZtPlayerPrefs::SetInt("VORTHANE2_LOGIN_COUNT", 3, false);
    bus.Broadcast(M::LG_LOGIN_CALLBACK);
    EXPECT_EQ(ZtPlayerPrefs::GetInt("VORTHANE2_LOGIN_COUNT", false), 0);
    // Puts the flag to false first, so that the true seen after the broadcast must come from the
    // event.
    Ctrl().LoginQueueReset();
    ASSERT_FALSE(Ctrl().isLoginWaitingAction());
    bus.Broadcast(M::LG_ENTER_SERVER_BEFORE);
    EXPECT_TRUE(Ctrl().isLoginWaitingAction());
    GameLoginCtrl::ResetDefault();
    for (const char* name : names) {
        EXPECT_EQ(bus.ListenerCount(name), 0u) << name;
    }
}

TEST_F(LoginDriverTest, TheStartUpLogoutForgetsTheStoredPlatform) {
    UseSetup(true);
    ZtPlayerPrefs::PlayerUid = 77;
    // A platform is already stored, so the -1 below has to be written by the logout.
    ZtPlayerPrefs::SetInt("VorthaneTAVLOType", 2, true);
    hook::Scoped<&CrossPlatformManager::Logout> logout([](CrossPlatformManager*, SDKBase::DelSdkParseFun cb) {
        cb(nullptr);
    });
    GameLoginCtrl::ResetDefault();
    Ctrl();
    // The fallback is 0, so -1 shows that the value was really stored and that the key was not
    // simply deleted.
    EXPECT_EQ(ZtPlayerPrefs::GetInt("VorthaneTAVLOType", 0, true), -1);
    EXPECT_EQ(Ctrl().TavloType(), -1);
}

TEST_F(LoginDriverTest, AnAttemptIsForwardedTrimmedToTheAccountStepOnly) {
    PlayerDAL::IsRequestPlayerData = true;
    Ctrl().OnLogin(" early ", "pw");
    EXPECT_TRUE(connects.empty()) << "the open step takes no account";
    EXPECT_FALSE(PlayerDAL::IsRequestPlayerData);
    // Although the open step ignores the account, the attempt is still counted, blocks the screen
    // for a moment and clears the request flag for the player data.
    EXPECT_EQ(shown, (std::vector<std::string>{"block 2.0"}));
    EXPECT_EQ(Ctrl().loginCount(), 1);
    ToLogin();
    connects.clear();
    Ctrl().OnLogin(" pilot7 ", "\tsecret88 ");
    EXPECT_EQ(Ctrl().loginCount(), 2);
    EXPECT_EQ(connects, (std::vector<std::string>{AppConst::PlatormIp() + ":7001"}));
    // The cast relies on the login step being current, which ToLogin has seen to. The login
    // message is sent only once the connection is reported as up, not when the button is pressed.
    static_cast<Login::LoginMechine*>(Ctrl().curStep())->onIndependentHandle(NetworkStatus::Connected);
    ASSERT_EQ(sends.size(), 1u);
    // Reads the message back from its bytes, which shows that spaces and the tab are gone from
    // both the name and the password.
    auto login = Deserialize<vor::C2SLogin>(sends[0].body);
    ASSERT_TRUE(login);
    EXPECT_EQ(login->account.value(), "pilot7");
    EXPECT_EQ(login->password.value(), "secret88");
}

TEST_F(LoginDriverTest, TheAnnouncementCloseButtonEndsTheLogo) {
    Tick(0.1f);
    Tick(0.1f);
    ASSERT_EQ(Ctrl().curStatus(), Step::Animation);
    Ctrl().ChangeStateMachine();
    // A hundredth of a second is far too short for the logo to end by itself, so the change comes
    // from the call above.
    Tick(0.01f);
    EXPECT_EQ(Ctrl().curStatus(), Step::Login);
}

TEST_F(LoginDriverTest, EveryLogoutForgetsThePlatformAndReturnsToTheLoginStep) {
    UseSetup(true);
    ZtPlayerPrefs::PlayerUid = 77;
    MakePanel();
    engine::PlayerPrefs::SetString("State", "true");
    hook::Scoped<&CrossPlatformManager::Logout> logout([](CrossPlatformManager*, SDKBase::DelSdkParseFun cb) {
        cb(nullptr);
    });
    int loginOuts = 0;
    hook::Scoped<&Util::LoginOut> out([&] { ++loginOuts; });
    struct Case {
        const char* name;
        void (GameLoginCtrl::*logout)();
        bool toLogin;
        int loginOuts;
        std::vector<std::string> panel;
    };
    // All three forget the platform. The account switch also runs Util::LoginOut and clears the
    // agreement toggle, while the last one stays in the step it was called from.
    const Case cases[] = {
        {"account switch", &GameLoginCtrl::DifferentLoguot, true, 1, {"agree off"}},
        {"sdk manager", &GameLoginCtrl::Logout, true, 0, {}},
        {"agreement toggle", &GameLoginCtrl::WindowLogout, false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToLogin();
        Ctrl().GetServerAreaListCallback({});
        Tick(0.1f);
        ASSERT_EQ(Ctrl().curStatus(), Step::ServerArea);
        loginOuts = 0;
        // Chosen anew for each row, because the logout in the row before has set it to -1.
        Ctrl().SetTavloType(2);
        PanelCalls panel;
        (Ctrl().*c.logout)();
        EXPECT_EQ(Ctrl().TavloType(), -1);
        EXPECT_EQ(ZtPlayerPrefs::GetInt("VorthaneTAVLOType", 0, true), -1);
        EXPECT_EQ(Ctrl().curStatus(), c.toLogin ? Step::Login : Step::ServerArea);
        // Compares the objects as well as the status value, so the two cannot drift apart
        // unnoticed.
        EXPECT_EQ(Ctrl().curStep(), Ctrl().Step(c.toLogin ? Step::Login : Step::ServerArea)) << "the step itself";
        EXPECT_EQ(loginOuts, c.loginOuts);
        std::vector<std::string> agree;
        for (const std::string& call : panel.calls) {
            // Returning to the login step makes panel calls of its own; only the toggle call tells
            // the three logouts apart.
            if (call == "agree off") {
                agree.push_back(call);
            }
        }
        EXPECT_EQ(agree, c.panel);
    }
}

TEST_F(LoginDriverTest, ReLoginLogsInWithTheChosenPlatformAndClosesTheWait) {
    Recorders waits;
    SDKBase::DelSdkParseFun reply;
    hook::Scoped<&CrossPlatformManager::AddCtrlMessageCallback> add(
        [&](CrossPlatformManager*, const std::string&, SDKBase::DelSdkParseFun cb) { reply = std::move(cb); });
    std::vector<int> platforms;
    hook::Scoped<static_cast<void (CrossPlatformManager::*)(SDKBase::DelSdkParseFun, int)>(&CrossPlatformManager::Login)>
        login([&](CrossPlatformManager*, SDKBase::DelSdkParseFun, int type) { platforms.push_back(type); });
    Ctrl().SetTavloType(3);
    Ctrl().ReLogin();
    EXPECT_EQ(platforms, (std::vector<int>{3}));
    LoginModel model;
    model.status = "0";
    reply(&model);
    // The wait is closed by the reply's callback, so exactly one close is recorded once it has
    // run.
    EXPECT_EQ(waits.closed, 1);
}

TEST_F(LoginDriverTest, TheLaunchMakesOneKeptGameManager) {
    int startUps = 0;
    hook::Scoped<&AppFacade::StartUp> startUp([&](AppFacade*) { ++startUps; });
    Ctrl().ActionLaunch();
    // A second launch must find the existing manager rather than make another, which is why the
    // start-up runs only once.
    Ctrl().ActionLaunch();
    EXPECT_EQ(startUps, 1);
    engine::GameObject* manager = engine::GameObject::Find("GameManager");
    ASSERT_NE(manager, nullptr);
    // Objects in this scene survive a scene change, so the manager stays alive when the login
    // scene is left.
    EXPECT_EQ(manager->scene().name(), "DontDestroyOnLoad");
}

TEST_F(LoginDriverTest, ALoginNeedsSomeReachability) {
    EXPECT_TRUE(Ctrl().LimitLogin());
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(Ctrl().LimitLogin());
    // Reachability is global to the engine; left unreachable, it would make logins in later tests
    // fail.
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST_F(LoginDriverTest, TheNoticeReplySwitchesTheProgressOff) {
    ASSERT_NE(MakePanel(), nullptr);
    PanelCalls panel;
    // The reply may carry no data at all; the progress bar still has to go.
    Ctrl().RequestNoticeCallback(nullptr);
    EXPECT_EQ(panel.calls, (std::vector<std::string>{"progress false"}));
}


TEST_F(LoginDriverTest, TheLogoStepShowsTheLogoAndStartsItsClockOnEachEntry) {
    ASSERT_NE(MakePanel(), nullptr);
    Login::AnimationMechine step(&Ctrl());
    int logos = 0;
    hook::Scoped<&Login::GameLoginPanel::ShowLogo> logo([&](Login::GameLoginPanel*) { ++logos; });
    step.Enter();
    EXPECT_EQ(logos, 1);
    // Engine time alone moves on here. The step measures from its last Enter, so this 3.0 s is
    // forgotten when it is entered again.
    engine::Engine::Step(3.0f);
    EXPECT_FALSE(step.Excute());
    step.Exit();
    step.Enter();
    engine::Engine::Step(0.3f);
    EXPECT_FALSE(step.Excute()) << "3.3 s over two entries is not one logo";
    step.Exit();
    step.Enter();
    engine::Engine::Step(Login::AnimationMechine::kSeconds);
    EXPECT_FALSE(step.Excute()) << "exactly 3.2 s is not past it";
    engine::Engine::Step(0.01f);
    EXPECT_TRUE(step.Excute());
}

TEST_F(LoginDriverTest, TheNoticeStepLeavesTheConnectionAlone) {
    using Notice = Login::NoticeMechine;
    using S = Notice::NoticeStatus;
    std::vector<bool> handlers; // true: installed, false: removed
    // Setting an empty handler is how the step takes its own away, so true and false record the
    // two directions.
    hook::Scoped<&Network::NetworkProxy::SetIndependentHandle> handle(
        [&](Network::NetworkProxy*, NetworkImp::NetworkStatusHandle h) { handlers.push_back(static_cast<bool>(h)); });
    int checks = 0;
    hook::Scoped<&GameLoginCtrl::ActionNoticeCheck> check([&](GameLoginCtrl*) { ++checks; });
    Notice step(&Ctrl());
    step.Enter();
    step.Excute();
    step.Excute();
    // Drops the wait opened while connecting, so only its closing is left to see.
    shown.clear();
    step.IndependentHandle(NetworkStatus::ConnectFail);
    EXPECT_EQ(shown, (std::vector<std::string>{"unblock"})) << "a failed connect closes the wait";
    step.Exit();
    step.Enter();
    step.ForceFinish();
    EXPECT_EQ(step.status(), S::Finish);
    // Enter installs the handler, and both Exit and ForceFinish remove it. The connection then no
    // longer reports to a step that has ended.
    EXPECT_EQ(handlers, (std::vector<bool>{true, false, true, false}));
    // Without any reachability the first check fails.
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    Notice offline(&Ctrl());
    offline.Enter();
    // Lack of reachability fails on the first check, without using up three tries.
    offline.Excute();
    EXPECT_EQ(offline.status(), S::Failed);
    EXPECT_EQ(checks, 1);
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
}


TEST_F(LoginDriverTest, BeforeTheLogoAnimationGoingBackShowsTheLogo) {
    ASSERT_NE(MakePanel(), nullptr);
    int logos = 0;
    hook::Scoped<&Login::GameLoginPanel::ShowLogo> logo([&](Login::GameLoginPanel*) { ++logos; });
    Ctrl().UpdateStateMachine(); // no engine frame: the panel does not step the machine too
    ASSERT_EQ(Ctrl().curStatus(), Step::SDK);
    // The SDK step shows no logo of its own, so the one counted next comes from
    // ActiveStateMachine.
    ASSERT_EQ(logos, 0);
    Ctrl().ActiveStateMachine();
    EXPECT_EQ(logos, 1);
    EXPECT_EQ(Ctrl().curStatus(), Step::SDK);
}

TEST_F(LoginDriverTest, AFinishedStepIsLeftBeforeTheNextBegins) {
    auto& bus = events::EventBus::Instance();
    ToLogin();
    // The account step listens for the application pause only while it is active, which makes this
    // listener a witness of its Enter and Exit.
    EXPECT_EQ(bus.ListenerCount(Common::GlobleDefines::GMAE_APPLICATION_PAUSE), 1u);
    Ctrl().GetServerAreaListCallback({});
    Tick(0.1f);
    ASSERT_EQ(Ctrl().curStatus(), Step::ServerArea);
    EXPECT_EQ(bus.ListenerCount(Common::GlobleDefines::GMAE_APPLICATION_PAUSE), 0u) << "the account step was left";
}


TEST_F(LoginDriverTest, TheStoredPlatformIsReadOnlyWhileNoneIsChosenWithSdkLogin) {
    ZtPlayerPrefs::PlayerUid = 77;
    // Keeps the start-up logout from resetting the platform, which would hide what is read.
    engine::PlayerPrefs::SetString("State", "true");
    UseSetup(false);
    Ctrl().SetTavloType(2);
    EXPECT_FALSE(ZtPlayerPrefs::HasKey("VorthaneTAVLOType", true)) << "without SDK login nothing is stored";
    // Put there by hand, so there is a value the driver could find if it looked without SDK login.
    ZtPlayerPrefs::SetInt("VorthaneTAVLOType", 4, true);
    GameLoginCtrl::ResetDefault();
    EXPECT_EQ(Ctrl().TavloType(), -1) << "nor read";
    UseSetup(true);
    Ctrl().SetTavloType(3);
    // Changes the preference behind the driver's back. A driver that read it on each call would
    // now give 4; it reads only while its own value is -1.
    ZtPlayerPrefs::SetInt("VorthaneTAVLOType", 4, true);
    EXPECT_EQ(Ctrl().TavloType(), 3) << "a chosen platform is not read again";
}

} // namespace
} // namespace vor::test
