// What the start-up controller's display operations put on the update panel (bar, tip, version
// told), the order in which the steps show themselves, and what a restart or a teardown leaves.
#include "core/files/ZtPlayerPrefs.h"
#include "login/sdk/CrossPlatformManager.h"
#include "login/sdk/SDKManager.h"
#include "login/sdk/ZtSDK.h"
#include "messages/login.rec.h"
#include "platform/hook/Hook.h"
#include "platform/ui/ScreenLog.h"
#include "shell/host/AppFacade.h"
#include "shell/scenes/SceneManager.h"
#include "tests/update/UpdateFixture.h"

#include <algorithm>

namespace vor::test {
namespace {

// Adds nothing to UpdateTest; it only gives these tests a suite name of their own.
class ControllerDisplayTest : public UpdateTest {};

// Each row runs one operation on a new controller and a dropped-and-remade panel, always from the
// same half-way bar, so a row's result can't depend on the row before it.
TEST_F(ControllerDisplayTest, EachDisplayOperationShowsItsBarOrTip) {
    struct Case {
        const char* name;
        std::function<void(GameUpdateCtrl&)> act;
        bool shown;
        const char* title; // nullptr: a tip instead of the bar
        // Compared only in the bar rows. In the tip rows the loop continues before it reaches
        // shown and value, so their false and 0.5f are never checked.
        float value;
        const char* tip = nullptr;
    };
    const Case cases[] = {
        {"copy check", [](GameUpdateCtrl& c) { c.ActionCopyCheck(); }, true, "执行资源复制检查", 0.0f},
        {"copying", [](GameUpdateCtrl& c) { c.ActionCopying("lua/a.lua", 0.4f); }, true, "执行资源复制lua/a.lua", 0.4f},
        {"copy finished", [](GameUpdateCtrl& c) { c.ActionCopyFinish(); }, false, "", 1.0f},
        {"version check", [](GameUpdateCtrl& c) { c.ActionRequestNotice(); }, true, "正在检测版本", 0.0f},
        {"verifying files", [](GameUpdateCtrl& c) { c.ActionVerifyFiles(); }, true, "执行校验文件", 0.1f},
        {"downloading a file", [](GameUpdateCtrl& c) { c.ActionDownloadingFile("1/a.zip", 0.3f); }, true, "1/a.zip",
         0.3f},
        {"extracting", [](GameUpdateCtrl& c) { c.ActionExtractingFile(0.6f); }, true, "执行解压文件", 0.6f},
        {"download finished", [](GameUpdateCtrl& c) { c.ActionDownloadFinish(); }, false, "", 0.0f},
        {"version finished", [](GameUpdateCtrl& c) { c.ActionVersionFinish(); }, false, "", 1.0f},
        {"downloading the version", [](GameUpdateCtrl& c) { c.ActionDownloadVersion(); }, true, "执行下载版本", 0.0f},
        {"downloading the version in store review",
         [](GameUpdateCtrl& c) {
             // This state does not belong to the controller, so it outlives the row and is set to
             // 1 again straight after the call. Left at 0, it would also govern the rows and tests
             // that follow. With 0 the same operation shows "校验文件(0 KB)" where the row above
             // expects "执行下载版本".
             AppConst::SetIsiOSCheckState(0);
             c.ActionDownloadVersion();
             AppConst::SetIsiOSCheckState(1);
         },
         true, "校验文件(0 KB)", 0.0f},
        {"version download's value",
         [](GameUpdateCtrl& c) {
             // The first call sets the title at value 0; the second is expected to move only the
             // value, to 0.7, and to leave that title standing.
             c.ActionDownloadVersion();
             c.ActionDownloadingVersion(0.7f);
         },
         true, "执行下载版本", 0.7f},
        {"resource error", [](GameUpdateCtrl& c) { c.ActionResourceError(); }, false, nullptr, 0.5f,
         "执行资源文件匹配失败"},
        {"download failed", [](GameUpdateCtrl& c) { c.ActionDownloadFail(); }, false, nullptr, 0.5f, "执行下载失败"},
        {"unzip failed", [](GameUpdateCtrl& c) { c.ActionUnZipFail(); }, false, nullptr, 0.5f, "执行解压失败"},
        {"writing failed", [](GameUpdateCtrl& c) { c.ActionIOFail(); }, false, nullptr, 0.5f, "资源写入失败"},
        {"verification failed", [](GameUpdateCtrl& c) { c.ActionMD5Fail(); }, false, nullptr, 0.5f, "文件校验失败"},
    };
    for (const Case& c : cases) {
        DropPanel();
        GameUpdateCtrl ctrl;
        ctrl.InitView(QuietPanel());
        // A bar shown half way, so hiding, a new title and a new value all show.
        ctrl.SetProgress(true, "before", 0.5f);
        c.act(ctrl);
        const GameUpdatePanel::View& view = Panel()->view();
        // Rows without a title must leave the loop here, as the null pointer must not reach the
        // title comparison below.
        if (c.title == nullptr) {
            EXPECT_TRUE(view.tip) << c.name;
            EXPECT_EQ(view.tipText, c.tip) << c.name;
            // A tip does not rewrite the bar: the title set before the operation is still there.
            EXPECT_EQ(view.progressTitle, "before") << c.name;
            continue;
        }
        EXPECT_FALSE(view.tip) << c.name;
        // A finished step hides the bar and also clears its title. "copy finished", for example,
        // takes the bar from shown, "before", 0.5 to hidden, "", 1.0.
        EXPECT_EQ(view.progress, c.shown) << c.name;
        EXPECT_EQ(view.progressTitle, c.title) << c.name;
        EXPECT_FLOAT_EQ(view.progressValue, c.value) << c.name;
    }
}

TEST_F(ControllerDisplayTest, TheDownloadQuestionGetsTheSize) {
    GameUpdateCtrl ctrl;
    ctrl.InitView(QuietPanel());
    ctrl.ActionResourceUpdate(12.5f);
    EXPECT_TRUE(Panel()->view().question);
    // Looks for the number only, so the wording around it may change. 12.5 has an exact float
    // value, so no rounding can creep into the digits searched for.
    EXPECT_NE(Panel()->view().questionText.find("12.5"), std::string::npos) << Panel()->view().questionText;
}

TEST_F(ControllerDisplayTest, TheVersionToldIsKeptInThePreferencesAndANewOneIsWorthTelling) {
    // Set before the write below, so that the write and the controller's read use the same player.
    // It is static and goes back to 0 at the end of the test, or later tests would read this
    // player's preferences.
    ZtPlayerPrefs::PlayerUid = 42; // the preference is kept per player
    ZtPlayerPrefs::SetString("NOTICE_VERSION", "1.2.0");
    GameUpdateCtrl ctrl;
    ctrl.InitView(QuietPanel());
    EXPECT_EQ(ctrl.GetTheNewestVersion(), "1.2.0");
    struct Case {
        bool hasNewVersion;
        const char* offered;
        bool worthTelling;
    };
    // With 1.2.0 already told, a version is worth telling only if the reply flags a new one and it
    // is not the one told. The last row offers 1.3.0 without the flag and gets false.
    const Case cases[] = {
        {true, "1.3.0", true},
        {true, "1.2.0", false}, // told already
        {false, "1.3.0", false},
    };
    // Must be a reference: assigning to it replaces the reply inside the singleton, which is where
    // the controller finds it. A copy would leave the singleton unchanged.
    auto& data = Account::SDKManager::Instance().LoginCheckData;
    for (const Case& c : cases) {
        auto reply = std::make_shared<S2CLoginServerCheck>();
        reply->hasNewVersion = c.hasNewVersion;
        reply->clientPackVersion = std::string(c.offered);
        data = reply;
        EXPECT_EQ(ctrl.ActionVerifyVersion(), c.worthTelling) << c.offered << " " << c.hasNewVersion;
    }
    // Empties the singleton's pointer, which tests the case without a reply and also leaves no
    // reply behind for later tests.
    data.reset();
    EXPECT_FALSE(ctrl.ActionVerifyVersion()) << "no reply yet";
    ctrl.SetTheNewestVersion("1.3.0");
    EXPECT_EQ(ZtPlayerPrefs::GetString("NOTICE_VERSION", ""), "1.3.0");
    // A second controller shares no members with the first, so it can know 1.3.0 only through the
    // preference.
    GameUpdateCtrl again;
    again.InitView(QuietPanel());
    EXPECT_EQ(again.GetTheNewestVersion(), "1.3.0");
    // Given a value other than zero so that the reset in OnDestroy can be seen.
    ctrl.tryCount = 2;
    ctrl.OnDestroy();
    EXPECT_EQ(ctrl.GetTheNewestVersion(), "") << "a teardown forgets it until the next panel";
    EXPECT_EQ(ctrl.tryCount, 0) << "and counts time-outs from zero again";
    ZtPlayerPrefs::PlayerUid = 0;
}

TEST_F(ControllerDisplayTest, StartShowsTheStartingBarAndListensForProgress) {
    GameUpdateCtrl ctrl;
    ctrl.InitView(QuietPanel());
    ctrl.Start();
    EXPECT_TRUE(Panel()->view().progress);
    EXPECT_EQ(Panel()->view().progressTitle, "正在启动游戏");
    auto& bus = events::EventBus::Instance();
    bus.Broadcast("GAME_UPDATE_PROGRESS", true, std::string("from a script"), 0.25f);
    EXPECT_EQ(Panel()->view().progressTitle, "from a script");
    EXPECT_FLOAT_EQ(Panel()->view().progressValue, 0.25f);
    // The server-check reply hides the bar.
    bus.Broadcast("LG_NOTICE_CALLBACK", std::shared_ptr<const S2CLoginServerCheck>());
    EXPECT_FALSE(Panel()->view().progress);

    // After a teardown neither event reaches a panel attached again.
    ctrl.OnDestroy();
    // Start is not called again here. Attaching a panel alone must not bring the two subscriptions
    // back.
    ctrl.InitView(QuietPanel());
    // Gives both late events something to spoil: the first would change the title to "late", the
    // second would hide the bar.
    ctrl.SetProgress(true, "kept", 0.5f);
    bus.Broadcast("GAME_UPDATE_PROGRESS", true, std::string("late"), 0.75f);
    EXPECT_EQ(Panel()->view().progressTitle, "kept");
    bus.Broadcast("LG_NOTICE_CALLBACK", std::shared_ptr<const S2CLoginServerCheck>());
    EXPECT_TRUE(Panel()->view().progress);
    ctrl.OnDestroy();
}

TEST_F(ControllerDisplayTest, TheStepsShowThemselvesInOrderAndARestartLeavesTheUpdateStep) {
    Setup(false, 1);
    // Created before any frame runs, so the bar of the very first step is captured too.
    ui::ScreenLog::Capture screen;
    GameUpdateCtrl& ctrl = GameUpdateCtrl::Default();
    Panel();
    ASSERT_TRUE(FramesUntil([&] { return Panel()->view().box; })); // no server: the check's box
    const std::vector<std::string> expected = {
        "GameUpdatePanel: progress 正在启动游戏",
        "GameUpdatePanel: progress 执行资源复制检查",
        "GameUpdatePanel: progress 请求公告信息",
    };
    // Only the three expected lines are kept, so other bars shown in between don't matter. Order
    // and repeats still do: a step that showed itself twice would give four entries and fail the
    // comparison.
    std::vector<std::string> bars;
    for (const std::string& line : screen.Lines()) {
        if (line.rfind("GameUpdatePanel: progress ", 0) == 0 &&
            std::find(expected.begin(), expected.end(), line) != expected.end()) {
            bars.push_back(line);
        }
    }
    EXPECT_EQ(bars, expected);
    // These two must hold before the restart. Without a running update step and worker, the checks
    // after it would pass with nothing having been closed.
    ASSERT_EQ(ctrl.CurStatus(), GameUpdateCtrl::eShowPanelType::GameUpdate);
    ASSERT_TRUE(GUThreadManager::Instance().IsRunning());
    // A retry button starts again at the launch: the update step is left, its worker closed.
    ctrl.InitStateMachine();
    // No frame is stepped after InitStateMachine, so the update step must be left and its worker
    // stopped within that call.
    EXPECT_EQ(ctrl.CurStatus(), GameUpdateCtrl::eShowPanelType::Launch);
    EXPECT_EQ(GUManager::Instance().CurrentState(), nullptr);
    EXPECT_FALSE(GUThreadManager::Instance().IsRunning());
}

TEST_F(ControllerDisplayTest, TheLaunchStartsTheGameOnceAndSetsUpAReloadedOneAgain) {
    // The hooks below capture these by reference. Declared first, they are destroyed last and so
    // outlive the hooks.
    int startUps = 0, initManagers = 0, clears = 0, initGameNodes = 0;
    hook::Scoped<&AppFacade::StartUp> startUp([&](AppFacade*) { ++startUps; });
    hook::Scoped<&AppFacade::InitManager> initManager([&](AppFacade*) { ++initManagers; });
    hook::Scoped<&Manager::SceneManager::OnClearGame> clear([&] { ++clears; });
    hook::Scoped<&ZtSDK::SetEvent> telemetry(
        [&](ZtSDK::eSDKNodeTag tag, int subTag, bool ok, const std::string& msg, bool, bool, int code) {
            // Adds the whole condition as 0 or 1, so telemetry with another tag, sub tag, message
            // or code is let through uncounted.
            initGameNodes += tag == ZtSDK::eSDKNodeTag::InitGame && subTag == 0 && ok && msg.empty() && code == 0;
        });
    GameUpdateCtrl ctrl;
    ctrl.InitView(QuietPanel());
    // The launch goes by whether this object exists. If one were left over, the first launch would
    // not count as a start-up.
    ASSERT_EQ(engine::GameObject::Find("GameManager"), nullptr);
    ctrl.ActionLaunch();
    engine::GameObject* manager = engine::GameObject::Find("GameManager");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->scene().name(), "DontDestroyOnLoad") << "kept across scene changes";
    EXPECT_EQ(startUps, 1);
    EXPECT_EQ(initGameNodes, 1);
    ctrl.ActionLaunch();
    EXPECT_EQ(startUps, 1) << "once: the object is there";
    EXPECT_EQ(initGameNodes, 1);
    // Neither counter can go below zero, so a sum of 0 means that both are 0.
    EXPECT_EQ(clears + initManagers, 0);
    // The shell's root scene manager, as the start-up would have made it, reloading the game.
    auto* root = engine::GameObject::Create("SceneRoot")->AddComponent<Manager::SceneManager>();
    ASSERT_EQ(Manager::SceneManager::Instance(), root);
    // The object from the first launch is still there; this flag is what makes the third launch
    // clear the game and set up the managers once each, without a second StartUp.
    root->SetIsReloadGame(true);
    ctrl.ActionLaunch();
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(initManagers, 1);
    EXPECT_EQ(startUps, 1);
    // The flag sits on the scene's component and not on ctrl, so it is put back here.
    root->SetIsReloadGame(false);
}

TEST_F(ControllerDisplayTest, TheSdkNoticeComesForNoServerAndForTheWeakNetworkTipOnlyWithANetwork) {
    std::vector<std::string> notices;
    // Records each notice as type, space, id, so type 1 with id "823" becomes "1 823". Returning
    // true reports to the caller that the notice was shown.
    hook::Scoped<&CrossPlatformManager::ShowNotice> notice([&](CrossPlatformManager*, int type, const std::string& id) {
        notices.push_back(std::to_string(type) + " " + id);
        return true;
    });
    struct Case {
        const char* name;
        bool withPanel;
        engine::NetworkReachability reach;
        std::function<void(GameUpdateCtrl&)> act;
        std::vector<std::string> expected;
    };
    // After the status is reported, the engine moves on by 0.1 and Update is called by hand on
    // this local controller, so work put off until the next update is done before the notices are
    // compared.
    const auto noServer = [](GameUpdateCtrl& c) {
        c.onNetworkStatusChanged(NetworkStatus::NoServer);
        engine::Engine::Step(0.1f);
        c.Update();
    };
    const auto weak = [](GameUpdateCtrl& c) { c.ActionNoticeCheck(); };
    const auto lan = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    const auto none = engine::NetworkReachability::NotReachable;
    // The second row shows that the notice does not depend on a panel. The last two differ only in
    // reachability, which alone decides whether the weak network tip brings a notice.
    const Case cases[] = {
        {"no server", true, lan, noServer, {"1 823"}},
        {"no server, no panel", false, lan, noServer, {"1 823"}},
        {"weak network", true, lan, weak, {"1 823"}},
        {"weak network, unreachable", true, none, weak, {}},
    };
    for (const Case& c : cases) {
        // The hook appends to one list for the whole test. Without clearing it, the second row
        // would find two entries.
        notices.clear();
        DropPanel();
        engine::Application::SetInternetReachability(c.reach);
        GameUpdateCtrl ctrl;
        if (c.withPanel) {
            ctrl.InitView(QuietPanel());
        }
        c.act(ctrl);
        EXPECT_EQ(notices, c.expected) << c.name;
    }
}

TEST_F(ControllerDisplayTest, TheAnnouncementShowsTheFirstNotice) {
    auto reply = std::make_shared<S2CLoginServerCheck>();
    // Two notices with different texts, so that showing the last one or joining them would be
    // noticed.
    for (const char* title : {"first", "second"}) {
        MGameNotice n;
        n.title = std::string(title);
        n.content = std::string(title) + " text";
        reply->notices.push_back(n);
    }
    Account::SDKManager::Instance().LoginCheckData = reply;
    GameUpdateCtrl ctrl;
    ctrl.InitView(QuietPanel());
    ctrl.SetProgress(true, "before", 0.5f);
    ctrl.ActionNotice();
    EXPECT_TRUE(Panel()->view().announce);
    EXPECT_EQ(Panel()->view().announceTitle, "first");
    EXPECT_EQ(Panel()->view().announceContent, "first text");
    EXPECT_FALSE(Panel()->view().progress) << "the other groups are hidden";
    // A reply that exists but holds no notices: the announcement from the call before must be
    // taken down, not left showing "first".
    Account::SDKManager::Instance().LoginCheckData = std::make_shared<S2CLoginServerCheck>();
    ctrl.ActionNotice();
    EXPECT_FALSE(Panel()->view().announce);
    Account::SDKManager::Instance().LoginCheckData.reset();
}

TEST_F(ControllerDisplayTest, TheLastStepFinishedLeavesTheUpdateAndItsWorker) {
    Setup(false, 1);
    GameUpdateCtrl& ctrl = GameUpdateCtrl::Default();
    Panel();
    ASSERT_TRUE(FramesUntil([&] { return Panel()->view().box; })); // the server check, failed without a server
    ASSERT_TRUE(GUThreadManager::Instance().IsRunning());
    ctrl.ChangeStateMachine();
    // Leaving is waited for over several frames, as the step need not be gone when
    // ChangeStateMachine returns.
    ASSERT_TRUE(FramesUntil([&] { return ctrl.CurrentStep() == nullptr; }));
    EXPECT_FALSE(GUThreadManager::Instance().IsRunning());
    EXPECT_EQ(GUManager::Instance().CurrentState(), nullptr);
}

TEST_F(ControllerDisplayTest, TheVersionNoticeHidesTheOtherGroupsFirst) {
    GameUpdateCtrl ctrl;
    ctrl.InitView(QuietPanel());
    ctrl.SetProgress(true, "before", 0.5f);
    ctrl.ActionDownloadFail(); // a tip
    // Set before ActionNewVersion, which picks the buttons by it: with Force the exit button shows
    // and the late one does not.
    GUManager::Instance().update_type = GUManager::eClientUpdateType::Force;
    ctrl.ActionNewVersion();
    EXPECT_TRUE(Panel()->view().newVersion);
    EXPECT_FALSE(Panel()->view().progress);
    EXPECT_FALSE(Panel()->view().tip);
    EXPECT_TRUE(Panel()->view().exitShown) << "forced: leave or update";
    EXPECT_FALSE(Panel()->view().lateShown);
}

TEST_F(ControllerDisplayTest, TheTeardownLeavesTheCurrentStepAndDropsTheConnection) {
    Setup(false, 1);
    GameUpdateCtrl& ctrl = GameUpdateCtrl::Default();
    Panel();
    ASSERT_TRUE(FramesUntil([&] { return Panel()->view().box; })); // in the update step's server check
    // Makes sure that there is a state to leave; otherwise the null check after the teardown would
    // prove nothing.
    ASSERT_NE(GUManager::Instance().CurrentState(), nullptr);
    ctrl.OnDestroy();
    // Checked without stepping a frame, so OnDestroy itself must leave the step, stop the worker
    // and drop the service. Unlike InitStateMachine, which ends in Launch, it leaves no current
    // step.
    EXPECT_EQ(ctrl.CurrentStep(), nullptr);
    EXPECT_EQ(GUManager::Instance().CurrentState(), nullptr) << "the update step was left";
    EXPECT_FALSE(GUThreadManager::Instance().IsRunning());
    EXPECT_EQ(ctrl.theService(), nullptr);
    EXPECT_EQ(ctrl.tryCount, 0);
}

} // namespace
} // namespace vor::test
