// The reconnect panel: the status table, the battle events, the buttons with their calls,
// the reconnect flow, the 40 s limit and the time away.

#include "net/tip/NetworkTipCtrl.h"

#include "net/NetSettings.h"
#include "net/NetworkDefine.h"
#include "net/NetworkHost.h"
#include "net/NetworkManager.h"
#include "net/NetworkProxy.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/events/EventBus.h"
#include "platform/log/Log.h"
#include "platform/ui/UIEventListener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vor::Network {
namespace {

using engine::NetworkReachability;

// Stands in for the script side: a call is kept as "module.function" and its arguments are
// dropped. Tests can therefore check which calls were made and in what order, but not what was
// passed.
struct RecordingLua final : ILuaCaller {
    void CallMethod(std::string_view module, std::string_view function, std::span<const lua::Value>) override {
        calls.push_back(std::string(module) + "." + std::string(function));
    }
    std::vector<std::string> calls;
};

// Fixture that drives the panel from outside: statuses go in over the event bus, and the effects
// are read back from the panel's getters and from the lists that the host hooks fill. The clock,
// the reachability and the host flags belong to the test, so a 40 s wait costs no real time.
class TipTest : public ::testing::Test {
protected:
    // Old global state is cleared first, then the clock and host hooks are put in place, and the
    // panel is created last, so it starts with all of them ready.
    void SetUp() override {
        engine::Engine::Reset();
        events::EventBus::Instance().Clear();
        NetworkHost::Reset();
        NetSettings::Reset();
        NetSettings::SetPlatormIp("192.0.2.1"); // no reconnect may reach a real server
        // Reads realNow through the captured fixture, so a test moves the clock by changing the
        // field. TearDown has to remove this function, because it must not outlive the fixture.
        engine::Time::SetRealClock([this] { return realNow; });
        engine::Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        NetworkHost::SetLuaCaller(&lua);
        HostServices& host = NetworkHost::Host();
        // Wrapping the key in L(...) makes localisation visible: an expected title with the
        // wrapper went through Localize, while kick text from the server appears without it.
        host.Localize = [](std::string_view key) { return "L(" + std::string(key) + ")"; };
        host.IsInLogin = [this] { return inLogin; };
        host.IsLoading = [this] { return loading; };
        host.IsAR = [this] { return ar; };
        host.HasMessageManager = [] { return true; };
        host.CloseNetworkBlock = [this] { record.push_back("CloseNetworkBlock"); };
        // std::to_string prints a float with six decimals, so a wait of 2 seconds is recorded as
        // "ShowNetworkBlock 2.000000".
        host.ShowNetworkBlock = [this](float s) { record.push_back("ShowNetworkBlock " + std::to_string(s)); };
        host.ShowWarning = [this](const std::string& t) { warnings.push_back(t); };
        host.Replace = [this](const std::string& w, bool anim) { record.push_back("Replace " + w + (anim ? " anim" : "")); };
        host.SetGStatus = [this](std::string_view s) { record.push_back("GStatus " + std::string(s)); };
        host.RemoveBlockToScene = [this] { record.push_back("RemoveBlockToScene"); };
        host.ResetLoading = [this] { record.push_back("Reset"); };
        NetworkHost::Login().C2SReLogin = [this] { record.push_back("C2SReLogin"); };
        auto& bus = events::EventBus::Instance();
        for (const char* name : {NetworkDefine::BATTLE_BROKENCONNECT, NetworkDefine::BATTLE_RECONNECT,
                                 NetworkDefine::APPLICATION_RECONNECT_OUT}) {
            // The name is captured by value because the loop variable changes on the next pass.
            // Received events are noted by name in arrival order.
            bus.AddListener(name, events::Delegate<>::From(this, [this, name] { broadcasts.push_back(name); }));
        }
        tip = NetworkTipCtrl::CreatePanel();
        Frame(0.0f);
    }

    // The destroyed objects get one more engine step before host, settings and bus are reset, so
    // clean-up done in that step still finds them. The clock function goes too, since it points
    // into this fixture.
    void TearDown() override {
        if (supervisor != nullptr) {
            engine::Object::Destroy(supervisor);
        }
        engine::Object::Destroy(tip->gameObject());
        engine::Engine::Step(0.0f);
        NetworkHost::Reset();
        NetSettings::Reset();
        events::EventBus::Instance().Clear();
        engine::Time::SetRealClock(nullptr);
        engine::Engine::Reset();
    }

    // Moves the real clock and the engine by the same amount. A test that raises realNow without
    // calling this imitates time passing while no frames run, as when the player is away.
    void Frame(float dt = 0.1f) {
        realNow += dt;
        engine::Engine::Step(dt);
    }
    // Sends the status the way the panel receives it, over the bus. The defaults mean no loading,
    // no battle and no server text, so a test names just what differs.
    void Status(NetworkStatus s, LoadingNetStatus l = LoadingNetStatus::None, BattleNetStatus b = BattleNetStatus::None,
                const std::string& info = "") {
        events::EventBus::Instance().Broadcast(NetworkDefine::NETWORK_STATUS_CHANGED, s, l, b, info);
    }
    void Battle(BattleNetStatus b) { events::EventBus::Instance().Broadcast(NetworkDefine::BATTLE_STATUS_CHANGED, b); }
    // Needed before a Yes click whose reconnect is to be observed, because the click leaves its
    // status handler on this component. The zero-length frame lets the new component run once
    // without moving the clock; TearDown destroys the object.
    LuaFramework::NetworkManager* StartSupervisor() {
        supervisor = engine::GameObject::Create("GameManager");
        auto* mgr = supervisor->AddComponent<LuaFramework::NetworkManager>();
        Frame(0.0f);
        return mgr;
    }
    // Must build the same wrapper as the Localize hook in SetUp, or the title comparisons fail.
    static std::string L(const std::string& key) { return "L(" + key + ")"; }

    RecordingLua lua;
    NetworkTipCtrl* tip = nullptr;
    engine::GameObject* supervisor = nullptr;
    double realNow = 0.0;
    // The host hooks read these flags when they are called, so a test may change them after a tip
    // has opened and before a button is clicked.
    bool inLogin = false;
    bool loading = false;
    bool ar = false;
    // Host calls, warnings and broadcasts go to separate lists. Order is kept within a list but
    // not between two of them.
    std::vector<std::string> record;
    std::vector<std::string> warnings;
    std::vector<std::string> broadcasts;
};

// The button set a tip is expected to show; None means that no tip opens.
enum class Form { None, Ok, YesNo };

TEST_F(TipTest, EveryStatusOpensItsForm) {
    struct Case {
        NetworkStatus status;
        Form form;
        std::string title;
    };
    const std::vector<Case> cases = {
        {NetworkStatus::None, Form::None, ""},
        {NetworkStatus::CreateFail, Form::Ok, L("请求超时，请再次尝试。")},
        {NetworkStatus::Connecting, Form::None, ""},
        {NetworkStatus::ConnectSuccess, Form::None, ""},
        {NetworkStatus::Connected, Form::None, ""},
        {NetworkStatus::ConnectFail, Form::Ok, L("请求超时，请再次尝试。")},
        {NetworkStatus::ConnectBreak, Form::Ok, L("网络异常，请重新登录。")},
        {NetworkStatus::ConnectTimeOut, Form::Ok, L("请求超时，请再次尝试。")},
        {NetworkStatus::DisConnect, Form::None, ""},
        {NetworkStatus::Error, Form::None, ""},
        {NetworkStatus::Kick, Form::Ok, L("账号在其他地方登录，被迫下线。")},
        {NetworkStatus::NoServer, Form::Ok, L("服务器尚未开启。请耐心等待。")},
        {NetworkStatus::ConnectAbort, Form::YesNo, L("网络异常，是否重新连接网络。")},
        {NetworkStatus::ForceConnect, Form::None, ""},
        {NetworkStatus::Disposed, Form::Ok, L("请求超时，请再次尝试。")},
        {NetworkStatus::KickWithInfo, Form::Ok, "server says"},
    };
    // The previous tip is closed before the record is cleared, so a call made by closing is not
    // counted for the status under test. The text "server says" goes along with every status,
    // which shows that KickWithInfo alone displays it.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.status));
        tip->onCloseTip();
        record.clear();
        Status(c.status, LoadingNetStatus::None, BattleNetStatus::None, "server says");
        // The status is stored even when it opens no tip.
        EXPECT_EQ(tip->CurStatus(), c.status);
        // a tip takes one level of the wait overlay away
        EXPECT_EQ(std::count(record.begin(), record.end(), "CloseNetworkBlock"), c.form != Form::None ? 1 : 0);
        EXPECT_EQ(tip->IsTipShown(), c.form != Form::None);
        EXPECT_EQ(tip->IsOkShown(), c.form == Form::Ok);
        EXPECT_EQ(tip->IsYesNoShown(), c.form == Form::YesNo);
        EXPECT_EQ(tip->Title(), c.title);
        EXPECT_EQ(tip->IsOpenTip(), c.form != Form::None);
    }
    EXPECT_TRUE(broadcasts.empty());
}

// Freed by an engine reset without its OnDestroy, the panel still leaves the bus: a later
// status broadcast reaches nobody instead of freed memory.
TEST_F(TipTest, AnEngineResetTakesThePanelOffTheBus) {
    auto& bus = events::EventBus::Instance();
    // SetUp cleared the bus and put its own listeners on other events, so the count here comes
    // from the panel.
    const std::size_t listening = bus.ListenerCount(NetworkDefine::NETWORK_STATUS_CHANGED);
    ASSERT_GE(listening, 1u);
    // From here the tip pointer dangles until a new panel is assigned at the end, so nothing in
    // between may use it.
    engine::Engine::Reset();
    EXPECT_EQ(bus.ListenerCount(NetworkDefine::NETWORK_STATUS_CHANGED), listening - 1);
    Status(NetworkStatus::ConnectBreak);
    Battle(BattleNetStatus::General);
    tip = NetworkTipCtrl::CreatePanel(); // for the tear-down
    Frame(0.0f);
}

TEST_F(TipTest, ConnectAbortDependsOnLoadingBattleAndWindow) {
    struct Case {
        const char* name;
        LoadingNetStatus loading;
        BattleNetStatus battle;
        bool inLogin;
        Form form;
        bool broken;
        const char* logLine;
    };
    // The rows show which condition wins. Loading beats a special battle: the form is OK and no
    // broken-connection event is sent. A special and a general battle both send that event, but
    // only the special one offers Yes/No. LoadComplete does not count as loading.
    const std::vector<Case> cases = {
        {"loading", LoadingNetStatus::Loading, BattleNetStatus::Special, false, Form::Ok, false, nullptr},
        {"special battle", LoadingNetStatus::None, BattleNetStatus::Special, false, Form::YesNo, true,
         "NetworkTipCtrl.onNetworkConnectAbort : 非弱网"},
        {"general battle", LoadingNetStatus::None, BattleNetStatus::General, false, Form::Ok, true, nullptr},
        {"no battle", LoadingNetStatus::LoadComplete, BattleNetStatus::None, false, Form::YesNo, false,
         "NetworkTipCtrl.onNetworkConnectAbort : 非弱网"},
        {"login window", LoadingNetStatus::None, BattleNetStatus::None, true, Form::Ok, false, nullptr},
    };
    NetSettings::SetisHandleWeakNetwork(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tip->onCloseTip();
        broadcasts.clear();
        inLogin = c.inLogin;
        // A fresh capture per case keeps the error count from adding up over the rows. The rows
        // that end in Yes/No log one error, the OK rows none.
        log::Capture capture;
        Status(NetworkStatus::ConnectAbort, c.loading, c.battle);
        EXPECT_EQ(tip->IsOkShown(), c.form == Form::Ok);
        EXPECT_EQ(tip->IsYesNoShown(), c.form == Form::YesNo);
        EXPECT_EQ(broadcasts.size(), c.broken ? 1u : 0u);
        EXPECT_EQ(capture.Count(log::Level::Error), c.logLine != nullptr ? 1u : 0u);
        if (c.logLine != nullptr) {
            EXPECT_TRUE(capture.Contains(c.logLine));
        }
    }
    NetSettings::SetisHandleWeakNetwork(true);
    // The last row left inLogin set, and in the login window an abort opens the OK form without
    // this log line.
    inLogin = false;
    log::Capture capture;
    Status(NetworkStatus::ConnectAbort);
    // The text after the colon tells the two modes apart: the line for the other mode has one more
    // character there, so it cannot match this search.
    EXPECT_TRUE(capture.Contains("NetworkTipCtrl.onNetworkConnectAbort : 弱网"));
}

TEST_F(TipTest, ConnectBreakTellsARunningBattle) {
    Status(NetworkStatus::ConnectBreak, LoadingNetStatus::None, BattleNetStatus::None);
    EXPECT_TRUE(broadcasts.empty());
    // The list is not cleared between the two statuses, so exactly one entry at the end means that
    // the first, without a battle, added nothing.
    Status(NetworkStatus::ConnectBreak, LoadingNetStatus::None, BattleNetStatus::Create);
    EXPECT_EQ(broadcasts, std::vector<std::string>{NetworkDefine::BATTLE_BROKENCONNECT});
}

TEST_F(TipTest, NoServerInTheLoginWindowIsOnlyAWarning) {
    inLogin = true;
    Status(NetworkStatus::NoServer);
    EXPECT_FALSE(tip->IsTipShown());
    EXPECT_EQ(warnings, std::vector<std::string>{L("服务器尚未开启。请耐心等待。")});
    EXPECT_EQ(record, std::vector<std::string>{"CloseNetworkBlock"});
    // Loading is tested before the login window: inLogin is still true, yet this time the tip
    // opens.
    Status(NetworkStatus::NoServer, LoadingNetStatus::Loading);
    EXPECT_TRUE(tip->IsTipShown());
    EXPECT_TRUE(tip->IsOkShown());
}

TEST_F(TipTest, KickTextIsShownAsPlainTextAndCut) {
    // An opening bracket becomes "[[]" so that the label does not read it as markup; closing
    // brackets stay as they are. "[-]" thus turns into "[[]-]".
    Status(NetworkStatus::KickWithInfo, LoadingNetStatus::None, BattleNetStatus::None, "[ff0000]banned[-]");
    EXPECT_EQ(tip->Title(), "[[]ff0000]banned[[]-]");
    // The limit counts characters, not bytes, and applies before escaping. With 3, "éé[éé" is cut
    // to "éé[" and then grows to "éé[[]", which is longer than the limit. The limit is static, so
    // the test puts it back afterwards.
    NetworkTipCtrl::s_MaxKickTextLength = 3;
    Status(NetworkStatus::KickWithInfo, LoadingNetStatus::None, BattleNetStatus::None, "éé[éé");
    EXPECT_EQ(tip->Title(), "éé[[]");
    NetworkTipCtrl::s_MaxKickTextLength = 256;
}

TEST_F(TipTest, OkAndNoGoBackToLogin) {
    Status(NetworkStatus::Kick);
    record.clear();
    tip->onOkClick();
    EXPECT_FALSE(tip->IsTipShown());
    EXPECT_EQ(lua.calls, (std::vector<std::string>{"GlobalGameManager.CleanUIState", "GlobalGameManager.CleanPlayerAllData"}));
    // The order matters here: the wait overlay goes first, then the login panel replaces the
    // current window, and the game status changes last.
    EXPECT_EQ(record, (std::vector<std::string>{"CloseNetworkBlock", "Replace GameLoginPanel anim", "GStatus Login"}));
    EXPECT_TRUE(broadcasts.empty());

    Status(NetworkStatus::ConnectAbort);
    record.clear();
    lua.calls.clear();
    tip->onNoClick();
    EXPECT_EQ(broadcasts, std::vector<std::string>{NetworkDefine::APPLICATION_RECONNECT_OUT});
    EXPECT_EQ(lua.calls, (std::vector<std::string>{"GlobalGameManager.CleanUIState", "GlobalGameManager.CleanPlayerAllData"}));
    // The record was cleared after the tip opened, so both CloseNetworkBlock entries come from the
    // No click itself.
    EXPECT_EQ(record, (std::vector<std::string>{"CloseNetworkBlock", "CloseNetworkBlock", "RemoveBlockToScene", "Reset",
                                                "Replace GameLoginPanel anim", "GStatus Login"}));

    // While an AR scene loads, OK does what No does.
    Status(NetworkStatus::Kick);
    broadcasts.clear();
    // Both flags are needed. With loading alone, Yes is refused with a warning and the tip stays
    // open, as the next test shows.
    loading = ar = true;
    tip->onOkClick();
    EXPECT_EQ(broadcasts, std::vector<std::string>{NetworkDefine::APPLICATION_RECONNECT_OUT});
    // and so does Yes
    Status(NetworkStatus::ConnectAbort);
    broadcasts.clear();
    tip->onYesClick();
    EXPECT_EQ(broadcasts, std::vector<std::string>{NetworkDefine::APPLICATION_RECONNECT_OUT});
    EXPECT_FALSE(tip->IsTipShown());
}

TEST_F(TipTest, YesIsRefusedWhileLoadingOrWithoutNetwork) {
    struct Case {
        const char* name;
        bool loading;
        BattleNetStatus battle;
        NetworkReachability reach;
        std::string warning;
    };
    const std::vector<Case> cases = {
        {"loading", true, BattleNetStatus::None, NetworkReachability::ReachableViaLocalAreaNetwork,
         L("加载中，请稍后重试！")},
        {"battle pushed", false, BattleNetStatus::Create, NetworkReachability::ReachableViaLocalAreaNetwork,
         L("加载中，请稍后重试！")},
        {"no network", false, BattleNetStatus::None, NetworkReachability::NotReachable,
         L("检测不到可用网络，请稍后重试！")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        warnings.clear();
        loading = c.loading;
        // Sent in every case, including None, so that the Create pushed by the second case does
        // not become a hidden reason for refusal in the third.
        Battle(c.battle);
        engine::Application::SetInternetReachability(c.reach);
        // This status carries battle None, yet a Create pushed just before still blocks the Yes
        // click.
        Status(NetworkStatus::ConnectAbort);
        tip->onYesClick();
        EXPECT_EQ(warnings, std::vector<std::string>{c.warning});
        // A refusal leaves the tip and its buttons in place, so the player can try again.
        EXPECT_TRUE(tip->IsYesNoShown());
    }
}

TEST_F(TipTest, YesInTheLoginWindowOnlyCloses) {
    LuaFramework::NetworkManager* mgr = StartSupervisor();
    Status(NetworkStatus::ConnectAbort);
    // Set after the tip has opened: an abort that arrives in the login window would give the OK
    // form, with no Yes to click.
    inLogin = true;
    tip->onYesClick();
    EXPECT_FALSE(tip->IsTipShown());
    EXPECT_FALSE(mgr->StatusHandle());
}

TEST_F(TipTest, YesReconnectsAndLogsInAgain) {
    LuaFramework::NetworkManager* mgr = StartSupervisor();
    Status(NetworkStatus::ConnectAbort);
    record.clear();
    tip->onYesClick();
    EXPECT_EQ(tip->Title(), L("重连中..."));
    EXPECT_FALSE(tip->IsOkShown());
    EXPECT_FALSE(tip->IsYesNoShown());
    EXPECT_NE(std::find(record.begin(), record.end(), "ShowNetworkBlock 2.000000"), record.end());
    ASSERT_TRUE(mgr->StatusHandle());
    Frame(0.0f);
    EXPECT_NE(mgr->Status(), NetworkStatus::None); // the supervisor reconnects (and may fail at once)

    // A copy is taken because the Connected call removes the handler from the supervisor; calling
    // the stored one directly could destroy it while it runs.
    const auto handler = mgr->StatusHandle();
    handler(NetworkStatus::ConnectFail);
    EXPECT_TRUE(mgr->StatusHandle()); // kept until Connected
    // Cleared after the failed attempt, so the lists below hold just what Connected caused: the
    // data clean-up for a reload and one login request.
    lua.calls.clear();
    record.clear();
    handler(NetworkStatus::Connected);
    EXPECT_EQ(lua.calls, std::vector<std::string>{"GlobalGameManager.CleanPlayerAllDataOnReload"});
    EXPECT_EQ(record, std::vector<std::string>{"C2SReLogin"});
    EXPECT_FALSE(mgr->StatusHandle());
}

TEST_F(TipTest, ReloginCompletionResumesABattle) {
    for (const BattleNetStatus battle : {BattleNetStatus::None, BattleNetStatus::Special}) {
        SCOPED_TRACE(static_cast<int>(battle));
        Status(NetworkStatus::ConnectAbort);
        broadcasts.clear();
        lua.calls.clear();
        // The event carries the battle to return to. With None the scripts are told to reconnect
        // but no battle event follows.
        events::EventBus::Instance().Broadcast(NetworkDefine::NETWORK_RELOG_COMPLETED, battle);
        EXPECT_FALSE(tip->IsTipShown());
        EXPECT_EQ(lua.calls, std::vector<std::string>{"GlobalGameManager.ReConnectServer"});
        EXPECT_EQ(broadcasts.size(), battle == BattleNetStatus::None ? 0u : 1u);
    }
    // The list is emptied at the start of each round, so this is the result of the Special round
    // alone.
    EXPECT_EQ(broadcasts, std::vector<std::string>{NetworkDefine::BATTLE_RECONNECT});
}

TEST_F(TipTest, OpenTipTimesOutOnceAfterFortySeconds) {
    Status(NetworkStatus::ConnectAbort);
    // 399 frames of 0.1 s make about 39.9 s, just under the limit. The 0.2 s frame then goes
    // clearly past it, so rounding in the float sum cannot decide the result.
    for (int i = 0; i < 399; ++i) {
        Frame(0.1f);
    }
    EXPECT_TRUE(tip->IsYesNoShown());
    Frame(0.2f);
    EXPECT_TRUE(tip->IsOkShown());
    EXPECT_EQ(tip->Title(), L("请求超时，请再次尝试。"));
    EXPECT_FALSE(tip->IsOpenTip());
    // Another 50 s of frames would reach the limit again if the timeout tip were itself timed; the
    // wait staying at zero shows that it is not.
    for (int i = 0; i < 500; ++i) {
        Frame(0.1f);
    }
    EXPECT_EQ(tip->WaitTime(), 0.0f);
    EXPECT_TRUE(tip->IsOkShown());

    // Connected stops the timing but leaves the tip.
    Status(NetworkStatus::ConnectAbort);
    Frame(1.0f);
    Status(NetworkStatus::Connected);
    EXPECT_TRUE(tip->IsTipShown());
    EXPECT_FALSE(tip->IsOpenTip());
}

// The wait counts battle-clock frame time: at half speed 40 s of the tip's wait take 80 s of
// frames, at double speed 20 s. The limit is met at 40 s exactly, not only past it.
TEST_F(TipTest, TheWaitFollowsTheTimeScaleAndEndsAtFortySeconds) {
    struct Case {
        float timeScale;
        int framesOfOneSecond; // frames of 1 s real time until the scaled wait reaches 40 s
    };
    for (const Case c : {Case{1.0f, 40}, Case{0.5f, 80}, Case{2.0f, 20}}) {
        SCOPED_TRACE(c.timeScale);
        engine::Time::SetTimeScale(c.timeScale);
        Status(NetworkStatus::ConnectAbort);
        // Starts at 1 to run one frame fewer than the limit needs. At scale 0.5, 79 frames give a
        // wait of 39.5 s and the next one reaches 40. These steps are exact in binary, so the sum
        // meets the limit without rounding error.
        for (int i = 1; i < c.framesOfOneSecond; ++i) {
            Frame(1.0f);
        }
        EXPECT_TRUE(tip->IsYesNoShown()) << "timed out early";
        EXPECT_FLOAT_EQ(tip->WaitTime(), 40.0f - c.timeScale);
        Frame(1.0f);
        EXPECT_TRUE(tip->IsOkShown()) << "not timed out at 40 s";
        EXPECT_EQ(tip->Title(), L("请求超时，请再次尝试。"));
        EXPECT_FALSE(tip->IsOpenTip());
        tip->onCloseTip();
    }
    engine::Time::SetTimeScale(1.0f);
}

// A tip opened over one that has waited a while starts its own wait from zero.
TEST_F(TipTest, ATipOpenedOverAnotherWaitsAfresh) {
    Status(NetworkStatus::ConnectAbort);
    for (int i = 0; i < 30; ++i) {
        Frame(1.0f);
    }
    Status(NetworkStatus::Kick);
    EXPECT_EQ(tip->WaitTime(), 0.0f);
    // 30 s and 39 s add up to 69 s. Had the second tip inherited the first wait, it would have
    // timed out after 10 of these frames and the title would have changed.
    for (int i = 0; i < 39; ++i) {
        Frame(1.0f);
    }
    EXPECT_EQ(tip->Title(), L("账号在其他地方登录，被迫下线。"));
}

// Losing focus and pausing both mark the moment the player left; the return sets the wait.
TEST_F(TipTest, FocusAndPauseBothCountTheTimeAway) {
    struct Case {
        const char* name;
        // The two callbacks use opposite meanings: focus false means the player left, pause true
        // means the same. The away field holds the leaving value, and its negation brings the
        // player back.
        void (NetworkTipCtrl::*leave)(bool);
        bool away; // the argument that means "left"
    };
    for (const Case c : {Case{"focus", &NetworkTipCtrl::OnApplicationFocus, false},
                         Case{"pause", &NetworkTipCtrl::OnApplicationPause, true}}) {
        SCOPED_TRACE(c.name);
        Status(NetworkStatus::ConnectAbort);
        Frame(5.0f);
        (tip->*c.leave)(c.away);
        // Only the real clock moves, as no frames run while away. The wait then reads 20 s and not
        // 25, because the time away replaces the 5 s counted before.
        realNow += 20.0;
        (tip->*c.leave)(!c.away);
        EXPECT_NEAR(tip->WaitTime(), 20.0f, 1e-3);
        tip->onCloseTip();
    }
}

TEST_F(TipTest, TimeAwayReplacesTheWait) {
    Status(NetworkStatus::ConnectAbort);
    Frame(10.0f);
    tip->OnApplicationPause(true);
    realNow += 100.0;
    tip->OnApplicationPause(false);
    EXPECT_NEAR(tip->WaitTime(), 100.0f, 1e-3);
    // Coming back sets the wait to 100 s without closing the tip; the next frame compares it with
    // the limit and opens the timeout tip.
    Frame(0.016f);
    EXPECT_TRUE(tip->IsOkShown());
    EXPECT_FALSE(tip->IsOpenTip());

    // Without an open tip the time away is not counted.
    tip->OnApplicationFocus(false);
    // The timeout above ended the timing, so these 50 s are dropped and the wait stays at zero
    // although a tip is still on screen.
    realNow += 50.0;
    tip->OnApplicationFocus(true);
    EXPECT_EQ(tip->WaitTime(), 0.0f);
}

TEST_F(TipTest, CanReConnectSilently) {
    struct Case {
        NetworkReachability reach;
        bool loading;
        bool inLogin;
        BattleNetStatus battle;
        bool expected;
    };
    const auto lan = NetworkReachability::ReachableViaLocalAreaNetwork;
    // Starting from an allowed case, a single changed condition is enough to refuse: no network,
    // loading, the login window or a battle in Create. A special battle and a carrier network do
    // not refuse.
    const std::vector<Case> cases = {
        {lan, false, false, BattleNetStatus::None, true},
        {lan, false, false, BattleNetStatus::Special, true},
        {lan, false, false, BattleNetStatus::Create, false},
        {NetworkReachability::NotReachable, false, false, BattleNetStatus::None, false},
        {NetworkReachability::ReachableViaCarrierDataNetwork, false, false, BattleNetStatus::None, true},
        {lan, true, false, BattleNetStatus::None, false},
        {lan, false, true, BattleNetStatus::None, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        engine::Application::SetInternetReachability(c.reach);
        loading = c.loading;
        inLogin = c.inLogin;
        // Pushed for each row, since the panel keeps the last battle status and the Create row
        // would otherwise spoil those after it.
        Battle(c.battle);
        EXPECT_EQ(tip->canReConnectSilently(), c.expected);
    }
}

TEST_F(TipTest, ButtonsAreBound) {
    Status(NetworkStatus::Kick);
    engine::Transform* ok = tip->transform()->Find("Service_Reconnect/Btn_Ok");
    ASSERT_NE(ok, nullptr);
    // Clicks through the listener on the button object instead of calling onOkClick, so a lost
    // binding or a renamed node in the panel fails here.
    EXPECT_TRUE(ui::UIEventListener::Click(ok->gameObject()));
    EXPECT_FALSE(tip->IsTipShown());
    EXPECT_EQ(record.back(), "GStatus Login");
}

} // namespace
} // namespace vor::Network
