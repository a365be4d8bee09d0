// The login driver: its step table on frames, the kept login count, the platform preference,
// the logout and relogin callbacks, the return to the account login, and the notice step.
#include "LoginFlowFixture.h"

#include "core/framework/GlobleDefines.h"
#include "login/LoginMechine.h"
#include "login/LoginSteps.h"
#include "login/sdk/ReplyModels.h"
#include "platform/ui/ScreenLog.h"
#include "shell/host/SDKModels.h"

namespace vor::test {
namespace {

using Login::GameLoginCtrl;
using Step = GameLoginCtrl::eShowPanelType;

class LoginDriverTest : public LoginFlowTest {
protected:
    void Tick(float dt) {
        m_real += dt;
        engine::Engine::Step(dt);
        Ctrl().UpdateStateMachine();
    }
    // Up to the account login step (frames of 0.1 s).
    void ToLogin() {
        for (int i = 0; i < 60 && Ctrl().curStatus() != Step::Login; ++i) {
            Tick(0.1f);
        }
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
    for (int i = 0; i < 31; ++i) {
        Tick(0.1f);
    }
    EXPECT_EQ(Ctrl().curStatus(), Step::Animation) << "3.1 s of logo";
    Tick(0.15f);
    EXPECT_EQ(Ctrl().curStatus(), Step::Login) << "past 3.2 s";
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
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(LoginDriverTest, TheLoginCountSurvivesFiveMinutesOnly) {
    struct Case {
        std::string stored;
        int64_t now;
        int count;
        int64_t timer;
    };
    const Case cases[] = {
        {"35700", 36000, 4, 35700},  // 300 s back
        {"35699", 36000, 0, 36000},  // 301 s back: reset in memory
        {"80000", 36000, 4, 80000},  // later in the day (a start after midnight)
        {"junk", 36000, 0, 36000},   // unreadable: 0, far back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        GameLoginCtrl::ResetDefault();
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
        cb(nullptr);
    });
    struct Case {
        const char* state; // nullptr: missing
        int logouts;
    };
    for (const Case& c : {Case{nullptr, 1}, Case{"false", 1}, Case{"TRUE", 1}, Case{"true", 0}}) {
        SCOPED_TRACE(c.state ? c.state : "missing");
        GameLoginCtrl::ResetDefault();
        logouts = 0;
        engine::PlayerPrefs::DeleteKey("State");
        if (c.state) {
            engine::PlayerPrefs::SetString("State", c.state);
        }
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
    logos = 0;
    Ctrl().ActiveStateMachine();
    EXPECT_EQ(logos, 0) << "the logo animation is left alone";
    EXPECT_EQ(Ctrl().curStatus(), Step::Animation);
    ToLogin();
    Ctrl().GetServerAreaListCallback({});
    Tick(0.1f);
    ASSERT_EQ(Ctrl().curStatus(), Step::ServerArea);
    shown.clear();
    Ctrl().ActiveStateMachine();
    EXPECT_EQ(Ctrl().curStatus(), Step::Login);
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
    for (const Case& c : {Case{true, 77, 2}, Case{false, 77, -1}, Case{true, 0, -1}}) {
        SCOPED_TRACE(testing::Message() << "sdk " << c.sdk << " player " << c.player);
        engine::PlayerPrefs::DeleteAll();
        UseSetup(c.sdk);
        ZtPlayerPrefs::PlayerUid = c.player;
        GameLoginCtrl::ResetDefault();
        Ctrl().SetTavloType(2);
        EXPECT_EQ(Ctrl().TavloType(), 2);
        GameLoginCtrl::ResetDefault();
        engine::PlayerPrefs::SetString("State", "true");
        EXPECT_EQ(Ctrl().TavloType(), c.stored);
    }
}

TEST_F(LoginDriverTest, TheVsButtonActsOnTheInstallCheckReadAsABoolean) {
    SDKBase::DelSdkParseFun pending;
    hook::Scoped<&CrossPlatformManager::MorvaneAppIsInstall> check(
        [&](CrossPlatformManager*, int platform, SDKBase::DelSdkParseFun cb) {
            EXPECT_EQ(platform, 1);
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
        EXPECT_EQ(Ctrl().TavloType(), static_cast<int>(eTAVLOType::VS));
        if (!actions.empty()) {
            actions.front()(); // "确定" scans the code on the same platform
            EXPECT_EQ(starts, 1);
        }
    }
}

TEST_F(LoginDriverTest, TheLogoutCallbacksRunWhateverTheSdkAnswers) {
    Recorders lua;
    Login::GameLoginPanel* panel = MakePanel();
    engine::PlayerPrefs::SetString("State", "true");
    for (const bool reply : {false, true}) {
        SCOPED_TRACE(reply ? "reply" : "no reply");
        ToLogin();
        Ctrl().GetServerAreaListCallback({});
        Tick(0.1f);
        lua.lua.clear();
        SDKBase::DelSdkParseFun pending;
        hook::Scoped<&CrossPlatformManager::Logout> logout(
            [&](CrossPlatformManager*, SDKBase::DelSdkParseFun cb) { pending = std::move(cb); });
        Ctrl().SetTavloType(1);
        Ctrl().btnLogoutOnClick(nullptr);
        EXPECT_EQ(engine::PlayerPrefs::GetString("State"), "false");
        EXPECT_FALSE(panel->SetState);
        ASSERT_TRUE(pending);
        EXPECT_EQ(Ctrl().curStatus(), Step::ServerArea) << "nothing moves before the answer";
        LogoutModel model;
        pending(reply ? &model : nullptr);
        // then the account login step starts again
        EXPECT_EQ(lua.lua, (std::vector<std::string>{"GlobalGameManager.CleanUIState()",
                                                     "GlobalGameManager.CleanPlayerAllData()",
                                                     "GlobalGameManager.OnReset()"}));
        EXPECT_EQ(Ctrl().TavloType(), -1);
        EXPECT_EQ(Ctrl().curStatus(), Step::Login);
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
    EXPECT_FALSE(step.Excute());
    EXPECT_EQ(step.status(), S::Connect);
    step.Excute();
    EXPECT_EQ(step.status(), S::Connecting);
    EXPECT_EQ(connects, (std::vector<std::string>{AppConst::PlatormIp() + ":7001"}));
    step.IndependentHandle(NetworkStatus::Connecting);
    EXPECT_EQ(step.status(), S::Connecting);
    step.IndependentHandle(NetworkStatus::ConnectFail);
    EXPECT_EQ(step.status(), S::Check);
    step.Excute();
    step.Excute();
    step.IndependentHandle(NetworkStatus::Connected);
    step.Excute();
    EXPECT_EQ(step.status(), S::Requesting);
    step.HandlerMessage(Login::MechineArg(int32_t{1}));
    EXPECT_EQ(step.status(), S::Requesting) << "not a bool";
    step.HandlerMessage(Login::MechineArg(true));
    step.Excute();
    EXPECT_EQ(step.status(), S::Showing);
    step.HandlerMessage(Login::MechineArg(false));
    EXPECT_TRUE(step.Excute());
    // Three failed tries, then the no-network tip.
    step.Exit();
    step.Enter();
    Notice again(&Ctrl());
    again.Enter();
    for (int i = 0; i < 3; ++i) {
        again.Excute();
        again.IndependentHandle(NetworkStatus::ConnectFail);
    }
    again.Excute();
    EXPECT_EQ(again.status(), S::Failed);
    EXPECT_EQ(calls, (std::vector<std::string>{"request", "notice", "check"}));
}

} // namespace
} // namespace vor::test
