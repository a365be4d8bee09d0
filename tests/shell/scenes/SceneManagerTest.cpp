// The root scene manager on injected time: the start-up halves, the update-panel handler, the
// progress broadcast, the tick order, the device class, the idle-window cleanup and the
// bundle-unload counter, then the default panels up to the login panel.
#include "tests/shell/ShellFixture.h"

#include "battle/rules/FightRuntimes.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "core/events/EventDispatch.h"
#include "core/files/ZtPlayerPrefs.h"
#include "core/time/CoroutineManager.h"
#include "core/time/TimeManager.h"
#include "core/time/TimerMgr.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/media/Video.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/system/SystemInfo.h"
#include "platform/log/Log.h"
#include "resources/AssetCacheManager.h"
#include "resources/facade/ResourcesManager.h"
#include "resources/pools/PoolManager.h"
#include "shell/host/HotFixManager.h"
#include "shell/host/Util.h"
#include "shell/scenes/SceneController.h"
#include "shell/scenes/SceneManager.h"
#include "shell/scenes/SoundManager.h"
#include "shell/startup/InstallShell.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace vor::test {
namespace {

using Manager::SceneManager;
using State = SceneManager::eGameUpdateState;

// Builds the login scene and drives the registered SceneManager frame by frame on a clock the
// fixture owns. Templates added under "Prefabs/" decide which panels can load, so a test makes a
// load fail by leaving one out. GAME_UPDATE_FINISH and GAME_UPDATE_ACTION go in over the event
// bus, or OnGameUpdateFinish is called directly, and GAME_UPDATE_PROGRESS comes back into
// m_progress. Several settings are static, so TearDown puts back the queue count and the panel
// wait limit.
class RootTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ResetResources();
        // MachineMatch rewrites this static count, so the value is kept here for TearDown.
        m_savedQueue = FightRuntimes::MaxLoadQueueCount;
        engine::Time::SetRealClock([this] { return m_now; });
        // Starting the root shows the update panel, which is made from this template.
        AddTemplate("Prefabs/GameUpdate");
    }
    void TearDown() override {
        FightRuntimes::MaxLoadQueueCount = m_savedQueue;
        SceneManager::defaultPanelWaitLimit = 10.0f;
        ShellTest::TearDown();
        // The clock lambda reads m_now through this fixture, so it has to go before the fixture
        // does. It stays in place until the base teardown is done.
        engine::Time::SetRealClock(nullptr);
    }

    static void AddTemplate(const std::string& path, std::vector<engine::ComponentFactory> components = {}) {
        engine::TemplateNode node;
        // Names the node after the last path part: "Prefabs/UI/Panel" gives "Panel". Without a
        // slash rfind gives npos, npos + 1 wraps to 0, and the whole path is the name.
        node.name = path.substr(path.rfind('/') + 1);
        node.components = std::move(components);
        engine::Resources::AddTemplate(path, engine::Template(node));
    }
    // Registers the five panels the loading asks for, leaving out the one named in except; the
    // empty default leaves out none.
    static void AddDefaultPanels(std::string_view except = {}) {
        for (const char* name : {"Panel", "ReconnectPanel", "WindowPanel", "TaskGuidePanel"}) {
            if (name != except) {
                AddTemplate(std::string("Prefabs/UI/") + name);
            }
        }
        // The login panel carries a SceneController because the window stack holds controllers;
        // many tests wait for that stack to fill.
        if (except != "GameLoginPanel") {
            AddTemplate("Prefabs/UI/GameLoginPanel", {engine::MakeComponent<SceneController>()});
        }
    }
    // Takes the entries without the surrounding list, separated by commas. The text is read up to
    // its terminating null, so pass a string literal and not a slice of a longer string.
    void WriteTable(std::string_view entries) {
        Write(std::filesystem::path(Util::WritePath()) / "uiConfig.txt",
              std::string("{\"list\":[") + entries.data() + "]}");
    }
    // Marks the video as already shown unless a first start is wanted, so the root registers
    // during the build. On a first start the result is null while the video is still to play.
    SceneManager* StartRoot(bool firstStart = false) {
        if (!firstStart) {
            ZtPlayerPrefs::SetInt(AppConst::VedioFlag, 1, false);
        }
        BuildLoginScene();
        return SceneManager::Instance();
    }
    void Frame(float dt) {
        // The clock moves before the step, so code running inside the frame already sees the new
        // time. A dt of 0 runs a frame in which no time passes, which is enough for work put off
        // to the next frame.
        m_now += dt;
        engine::Engine::Step(dt);
    }
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) {
            Frame(dt);
        }
    }
    // Every "GAME_UPDATE_PROGRESS" broadcast, in order.
    struct Progress {
        std::string title;
        float value;
    };
    std::vector<Progress> ListenToProgress() {
        // Ticks are appended to m_progress as they come, so the listener has to be added before
        // the frames it should record. The leading bool of the broadcast is not kept.
        events::EventBus::Instance().AddListener(
            "GAME_UPDATE_PROGRESS",
            events::Delegate<bool, std::string, float>([this](const bool&, const std::string& t, const float& v) {
                m_progress.push_back({t, v});
            }));
        return {};
    }

    // The injected real time in seconds; only Frame moves it.
    double m_now = 100.0;
    int m_savedQueue = 0;
    std::vector<Progress> m_progress;
};

TEST_F(RootTest, AFirstStartPlaysTheVideoBeforeRegistering) {
    engine::Resources::SetRoot((std::filesystem::path(VOR_SOURCE_DIR) / "data").string()); // the panel template
    // The video lasts 1 s. After five frames (0.5 s) the root must still be absent, and after ten
    // more (1.5 s) it must be there.
    engine::VideoClips::SetLength("StartVideo.mp4", 1.0f);
    EXPECT_EQ(StartRoot(true), nullptr) << "the video plays first";
    // Already switched off while the video plays, so this part of the start-up does not wait for
    // the registration.
    EXPECT_FALSE(engine::Physics::autoSyncTransforms());
    EXPECT_EQ(engine::GameObject::Find("CameraRoot/UI Root/GameUpdate"), nullptr);
    Frames(5, 0.1f);
    EXPECT_EQ(SceneManager::Instance(), nullptr);
    Frames(10, 0.1f);
    ASSERT_NE(SceneManager::Instance(), nullptr) << "registered once the video has ended";
    EXPECT_NE(engine::GameObject::Find("CameraRoot/UI Root/GameUpdate"), nullptr);
    EXPECT_EQ(ZtPlayerPrefs::GetInt(AppConst::VedioFlag, 0, false), 1);

    // The next start of the installation skips the video.
    engine::Object::DestroyImmediate(engine::GameObject::Find("CameraRoot"));
    EXPECT_NE(StartRoot(true), nullptr);
    engine::VideoClips::Reset();
    engine::Resources::SetRoot("");
}

// The creation clears the configuration flag, and the registration loads the player settings.
TEST_F(RootTest, TheStartUpClearsTheConfigFlagAndLoadsTheSettings) {
    // Set to true first, so that finding it false proves the start-up cleared it.
    ResourcesManager::Instance().isInitConfig = true;
    // Has to be in place before StartRoot, because the settings are loaded during that call.
    CallCounter<&SceneManager::LoadClientSetting> settings([] {});
    ASSERT_NE(StartRoot(), nullptr);
    EXPECT_FALSE(ResourcesManager::Instance().isInitConfig);
    EXPECT_EQ(settings.count(), 1);
}

TEST_F(RootTest, ASecondRootRemovesItself) {
    SceneManager* first = StartRoot();
    ASSERT_NE(first, nullptr);
    BuildLoginScene();
    // The extra root is destroyed at a frame, not at once, so one must pass before the count. The
    // search includes inactive objects, so a merely hidden second root would still be found.
    Frame(0.1f);
    EXPECT_EQ(SceneManager::Instance(), first);
    int roots = 0;
    for (auto* go : engine::Object::FindObjectsOfType<engine::GameObject>(true)) {
        roots += go->name() == "CameraRoot" ? 1 : 0;
    }
    EXPECT_EQ(roots, 1);
}

TEST_F(RootTest, ADestroyedRootLeavesItsEvents) {
    StartRoot();
    engine::Object::Destroy(engine::GameObject::Find("CameraRoot"));
    Frame(0.1f);
    EXPECT_EQ(SceneManager::Instance(), nullptr);
    log::Capture capture;
    // In this mode a broadcast nobody hears writes one error line. Two broadcasts with two errors
    // show that both handlers are gone.
    events::EventBus::Instance().Broadcast(events::BroadcastMode::RequireListener, "GAME_UPDATE_FINISH");
    events::EventBus::Instance().Broadcast(events::BroadcastMode::RequireListener, "GAME_UPDATE_ACTION",
                                           State::NormalEnd);
    EXPECT_EQ(capture.Count(log::Level::Error), 2u) << "nobody listens any more";
    // Has no expectation of its own: a handler left behind would run here on the destroyed root.
    EventDispatch::Instance().TriggerEvent<AssetCache*>(AssetCacheManager::_EVENT_CACHEDESTROY_END, nullptr);
}

// The destroyed root leaves the logout event too (no listener of its own stays behind).
TEST_F(RootTest, ADestroyedRootLeavesTheLogoutEvent) {
    auto& bus = events::EventBus::Instance();
    // Compared as a difference, so other listeners of the event do not disturb the check.
    const std::size_t before = bus.ListenerCount("SDK_LOGOUT_EVENT");
    StartRoot();
    EXPECT_EQ(bus.ListenerCount("SDK_LOGOUT_EVENT"), before + 1);
    engine::Object::Destroy(engine::GameObject::Find("CameraRoot"));
    Frame(0.1f);
    EXPECT_EQ(bus.ListenerCount("SDK_LOGOUT_EVENT"), before);
}

TEST_F(RootTest, TheUpdatePanelHandlerSetsTheLoadLimit) {
    SceneManager* root = StartRoot();
    auto& resources = ResourcesManager::Instance();
    EXPECT_EQ(resources.MaxLoadCount(), 2);
    ASSERT_TRUE(root->theUpdatePanel);
    EXPECT_FALSE(SceneManager::isAllowUpdate);
    struct Case {
        int state;
        int maxLoadCount;
        bool panel;
    };
    // The rows build on each other. State 1 takes the panel away, state 2 brings one back, and the
    // other two leave one in place; only state 0 lowers the load limit from 5 to 2 again.
    const Case cases[] = {{1, 5, false}, {2, 5, true}, {7, 5, true}, {0, 2, true}};
    for (const auto& c : cases) {
        // Switched on before each row to show which states clear it: 1 and 0 do, 2 and 7 leave it.
        root->SetIsReloadGame(true);
        events::EventBus::Instance().Broadcast("GAME_UPDATE_ACTION", static_cast<State>(c.state));
        // Lets deferred work finish without adding any time.
        Frame(0.0f);
        EXPECT_EQ(resources.MaxLoadCount(), c.maxLoadCount) << c.state;
        EXPECT_EQ(static_cast<bool>(root->theUpdatePanel), c.panel) << c.state;
        EXPECT_EQ(root->IsReloadGame(), c.state == 2 || c.state == 7) << c.state;
    }
}

// Showing the update panel again replaces the old one; it sits active at the origin of the UI
// root with scale 1, named "GameUpdate", and stops the new-version notice.
TEST_F(RootTest, TheUpdatePanelIsOneActivePanelAtTheRootsOrigin) {
    SceneManager* root = StartRoot();
    Frame(0.1f);
    // Switched on so that its being off afterwards is the handler's doing.
    SceneManager::isAllowUpdate = true;
    // A template saved hidden, elsewhere and scaled: the shell places and shows the panel itself.
    engine::TemplateNode node;
    node.name = "Update";
    node.active = false;
    node.localPosition = {5.0f, 5.0f, 5.0f};
    node.localScale = {2.0f, 2.0f, 2.0f};
    // Takes the place of the plain template that SetUp registered under the same path, so the next
    // panel is made from this one.
    engine::Resources::AddTemplate("Prefabs/GameUpdate", engine::Template(node));
    events::EventBus::Instance().Broadcast("GAME_UPDATE_ACTION", State::GamingUpdae);
    Frame(0.1f);
    EXPECT_FALSE(SceneManager::isAllowUpdate);
    int panels = 0;
    for (auto* go : engine::Object::FindObjectsOfType<engine::GameObject>(true)) {
        panels += go->name() == "GameUpdate" ? 1 : 0;
    }
    // The first panel came with the start of the root. Without its removal the search, which
    // includes inactive objects, would find two.
    EXPECT_EQ(panels, 1) << "the previous panel is destroyed";
    engine::GameObject* panel = root->theUpdatePanel.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->transform()->parent(), root->UITransform());
    EXPECT_EQ(panel->transform()->localPosition(), engine::Vector3{});
    EXPECT_EQ(panel->transform()->localScale(), (engine::Vector3{1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(panel->name(), "GameUpdate");
}

TEST_F(RootTest, TheBroadcastClimbsPerTitleAndStaysBelowOne) {
    StartRoot();
    ListenToProgress();
    events::EventBus::Instance().Broadcast("GAME_UPDATE_FINISH");
    EXPECT_EQ(HotFixManager::Instance().initCount() > 0, true);
    // 20 s at one tick per 0.1 s. A title needs 99 ticks to climb from 0.01 to its cap of 0.99, so
    // there is ample time for the last one to get there.
    Frames(200, 0.1f);
    ASSERT_FALSE(m_progress.empty());
    std::vector<std::string> titles;
    float previous = 0.0f;
    for (const auto& p : m_progress) {
        if (titles.empty() || titles.back() != p.title) {
            titles.push_back(p.title);
            EXPECT_NEAR(p.value, 0.01f, 1e-5f) << "each title restarts: " << p.title;
        } else {
            // Within a title each tick adds 0.01 or repeats the value before it, so the progress
            // never falls until the title changes.
            EXPECT_TRUE(std::fabs(p.value - previous - 0.01f) < 1e-4f || p.value == previous) << p.value;
        }
        // The bounds lie half a step around the cap: 0.99 passes, while 1.00 or a title stuck at
        // 0.97 would not.
        EXPECT_LT(p.value, 0.995f);
        previous = p.value;
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"正在加载游戏配置", "正在玩命加载游戏", "正在初始化登录环境"}));
    EXPECT_GT(previous, 0.975f) << "the last title climbed to its cap";
    // The panels never load here: the routine ends, the last title keeps ticking, capped.
    EXPECT_EQ(m_progress.back().title, "正在初始化登录环境");
}

TEST_F(RootTest, ALongFrameGivesOneTickAndCarriesTheRest) {
    SceneManager* root = StartRoot();
    ListenToProgress();
    root->isShowLoadGame = true;
    // The 0.35 s are stored and each frame takes one interval of 0.1 s from them, leaving 0.25,
    // then 0.15, then 0.05. The next two frames add no time and still tick; the fourth frame finds
    // too little left.
    Frame(0.35f);
    EXPECT_EQ(m_progress.size(), 1u);
    Frame(0.0f);
    Frame(0.0f);
    EXPECT_EQ(m_progress.size(), 3u);
    Frame(0.0f);
    EXPECT_EQ(m_progress.size(), 3u) << "0.05 s left is below the interval";
    EXPECT_NEAR(root->updateInternalTmp, 0.05f, 1e-4f);
}

TEST_F(RootTest, TheTickRunsTheServicesInItsOrder) {
    SceneManager* root = StartRoot();
    Frame(0.1f); // the update panel's frame passes
    std::vector<std::string> order;
    events::EventBus::Instance().AddListener(
        "GAME_UPDATE_PROGRESS",
        events::Delegate<bool, std::string, float>(
            [&](const bool&, const std::string&, const float&) { order.push_back("progress"); }));
    root->isShowLoadGame = true;
    // Drops the remainder of earlier frames, so the single frame below gives one tick.
    root->updateInternalTmp = 0.0f;
    // The list comes in as a parameter: a coroutine's frame keeps its parameters, but not the
    // captures of the lambda that made it.
    auto routine = [](std::vector<std::string>& out) -> Routine {
        out.push_back("routine");
        co_return;
    };
    const int routineId = CoroutineManager::Instance().StartCoroutine(routine(order));
    // The interval is half the frame's 0.1 s, yet each timer appears once in the expected order,
    // so a timer fires at most once in this frame.
    TimerHandle scaled = TimerMgr::Instance().CreateTimer(true, 0.05f, true, false);
    scaled.AddListener(OnTimerEvent([&](const TimerHandle&, const float&) { order.push_back("scaled"); }));
    TimerHandle unscaled = TimerMgr::Instance().CreateTimer(true, 0.05f, true, true);
    unscaled.AddListener(OnTimerEvent([&](const TimerHandle&, const float&) { order.push_back("unscaled"); }));
    AddTemplate("Prefabs/UI/Probe");
    ResourcesManager::Instance().LoadUI("Probe", true, [&](engine::GameObject*) { order.push_back("load"); });
    const int timeId = TimeManager::Instance().Add(DelegateVoid([&] { order.push_back("time"); }), 0.0f, 1);
    Frame(0.1f);
    // Both managers are singletons that outlive the test, and their entries refer to the local
    // list.
    CoroutineManager::Instance().DeleteCoroutine(routineId);
    TimeManager::Instance().Delete(timeId);
    EXPECT_EQ(order, (std::vector<std::string>{"progress", "routine", "scaled", "unscaled", "load", "time"}));
}

// Where the player is, from the current window and the battle builder's scene.
TEST_F(RootTest, InFightingAndInLoginFollowTheCurrentWindow) {
    // Both questions are static and must answer without a root, so they are asked before one is
    // started.
    EXPECT_FALSE(SceneManager::IsInFighting()) << "no root";
    EXPECT_FALSE(SceneManager::IsInLogin()) << "no root";
    SceneManager* root = StartRoot();
    WriteTable(R"({"uiname":"GameLoginPanel","sceneName":"LoginScene"},{"uiname":"Fight","sceneName":"FightScene"},
                  {"uiname":"Main","sceneName":"MainScene"})");
    SceneManager::LoadUIConfig(SceneManager::GetUIConfigPath());
    // Without a current window the player counts as in the login, even when the builder names a
    // scene. With "Main" current, the builder's scene alone turns the answer to fighting.
    const struct {
        const char* current; // null: no current window
        const char* builderScene;
        bool fighting, login;
    } cases[] = {
        {nullptr, "", false, true}, {nullptr, "Battle01", false, true}, {"GameLoginPanel", "", false, true},
        {"Fight", "", true, false}, {"Main", "", false, false},         {"Main", "Battle01", true, false},
    };
    // A reference to the singleton's own string, so the loop changes shared state; the saved copy
    // goes back at the end.
    std::string& builder = LuaFighterCreator::Instance().BatttleSceneName;
    const std::string saved = builder;
    for (const auto& c : cases) {
        root->currentSceneData = c.current != nullptr ? SceneManager::GetUiName(c.current) : nullptr;
        builder = c.builderScene;
        EXPECT_EQ(SceneManager::IsInFighting(), c.fighting)
            << (c.current ? c.current : "none") << " " << c.builderScene;
        EXPECT_EQ(SceneManager::IsInLogin(), c.login) << (c.current ? c.current : "none") << " " << c.builderScene;
    }
    builder = saved;
}

// The reload flag sets the sound manager's break-off with it.
TEST_F(RootTest, TheReloadFlagSetsTheSoundBreakOff) {
    SceneManager* root = StartRoot();
    SoundManager* sound = SoundManager::Instance();
    // Creates a sound manager when none exists, so the flag has somewhere to arrive.
    if (sound == nullptr) {
        sound = engine::GameObject::Create("UI")->AddComponent<SoundManager>();
    }
    // Goes through both values, since a flag that could only be switched on would pass a single
    // check.
    for (bool reload : {true, false}) {
        root->SetIsReloadGame(reload);
        EXPECT_EQ(sound->isBreakOff(), reload);
        EXPECT_EQ(root->IsReloadGame(), reload);
    }
}

// With the time scale at 0 the unscaled timers still run on the unscaled frame time; the
// scaled ones stand still.
TEST_F(RootTest, UnscaledTimersRunWhileTimeStandsStill) {
    StartRoot();
    Frame(0.1f);
    int scaledTicks = 0;
    int unscaledTicks = 0;
    TimerHandle scaled = TimerMgr::Instance().CreateTimer(true, 0.05f, true, false);
    scaled.AddListener(OnTimerEvent([&](const TimerHandle&, const float&) { ++scaledTicks; }));
    TimerHandle unscaled = TimerMgr::Instance().CreateTimer(true, 0.05f, true, true);
    unscaled.AddListener(OnTimerEvent([&](const TimerHandle&, const float&) { ++unscaledTicks; }));
    // Real time goes on by 0.3 s over the next three frames while scaled time gains nothing. The
    // scale is global, so it is set back to 1 before the checks.
    engine::Time::SetTimeScale(0.0f);
    Frames(3, 0.1f);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(scaledTicks, 0);
    EXPECT_GE(unscaledTicks, 1);
}

TEST_F(RootTest, TheDeviceClassFollowsProcessorAndMemory) {
    struct Case {
        int cores, mhz, memory;
        int type, deActiveCount, queue;
    };
    // The weakest fact decides, not a sum: 8 cores with 8000 memory still land in class 3 at 1600
    // MHz. The last two rows mark an edge, with 1800 MHz giving class 1 and 1799 class 2. Each
    // class brings its own two counts, 6 and 5 for class 1, 5 and 3 for class 2, 3 and 2 for class
    // 3.
    const Case cases[] = {
        {4, 2000, 3000, 2, 5, 3}, {4, 2000, 4000, 1, 6, 5}, {8, 1600, 8000, 3, 3, 2}, {4, 2000, 2500, 3, 3, 2},
        {2, 2400, 8000, 2, 5, 3}, {4, 1800, 4000, 1, 6, 5}, {4, 1799, 4000, 2, 5, 3},
    };
    SceneManager* root = StartRoot();
    EXPECT_EQ(root->MachineType(), 1) << "high until matched";
    for (const auto& c : cases) {
        // Reset for each row, so a count left by the previous row cannot make this one pass.
        FightRuntimes::MaxLoadQueueCount = 5;
        // The facts take the clock rate before the cores, the other way round from the rows of the
        // table above.
        engine::SystemInfo::SetFacts({"id", c.mhz, c.cores, c.memory});
        root->MachineMatch();
        EXPECT_EQ(root->MachineType(), c.type) << c.cores << " " << c.mhz << " " << c.memory;
        EXPECT_EQ(root->deActiveCount, c.deActiveCount) << c.cores << " " << c.mhz << " " << c.memory;
        EXPECT_EQ(FightRuntimes::MaxLoadQueueCount, c.queue) << c.cores << " " << c.mhz << " " << c.memory;
    }
}

TEST_F(RootTest, IdleHiddenWindowsGoOnlyAboveTheThreshold) {
    SceneManager* root = StartRoot();
    WriteTable(R"({"uiname":"W0"},{"uiname":"W1"},{"uiname":"W2"},{"uiname":"W3"},{"uiname":"Stacked"},
                  {"uiname":"Fresh"})");
    SceneManager::LoadUIConfig(SceneManager::GetUIConfigPath());
    auto hide = [&](const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        root->AddHideWindow(go);
        return go;
    };
    for (const char* name : {"W0", "W1", "W2", "W3"}) {
        hide(name);
    }
    // This window is hidden and on the window stack at once, which is what must save it from the
    // cleanup.
    root->PushWindow(hide("Stacked")->AddComponent<SceneController>());
    // Counts the trims in place of running them; the cleanup is expected to ask for one when it
    // has deleted windows.
    CallCounter<&PoolManager::CheckClear> trimsCounter([](PoolManager*, bool) {});
    const int trims = trimsCounter.count();
    Frames(25, 1.0f); // two checks with five hidden windows: nothing happens
    EXPECT_EQ(root->hideWindows().size(), 5u);
    EXPECT_EQ(trimsCounter.count(), trims);

    hide("Unlisted"); // the sixth, not in the table
    Frames(2, 1.0f);
    hide("Fresh");
    Frames(3, 1.0f); // the check at 30 s: "Fresh" was hidden 3 s ago
    std::vector<std::string> left;
    for (const auto& h : root->hideWindows()) {
        left.push_back(h.window->name());
    }
    // W0 to W3 have been hidden for 30 s and go. "Stacked" stays because it is on the window
    // stack, "Unlisted" because the table has no entry for it, and "Fresh" because 3 s is short of
    // the 5 s a window must be hidden.
    EXPECT_EQ(left, (std::vector<std::string>{"Stacked", "Unlisted", "Fresh"}));
    // The list of windows to delete is emptied once the cleanup is through.
    EXPECT_TRUE(root->listDelWin.empty());
    EXPECT_EQ(trimsCounter.count(), trims + 1);
    EXPECT_EQ(engine::GameObject::Find("W0"), nullptr) << "deleted";

    Frames(10, 1.0f); // three left, below the threshold: no further trim
    EXPECT_EQ(trimsCounter.count(), trims + 1);
}

TEST_F(RootTest, BundlesUnloadEveryTwoHundredCacheDestructions) {
    SceneManager* root = StartRoot();
    auto destroyed = [](int n) {
        for (int i = 0; i < n; ++i) {
            // The event carries no cache here, so the counting must not depend on its argument.
            EventDispatch::Instance().TriggerEvent<AssetCache*>(AssetCacheManager::_EVENT_CACHEDESTROY_END, nullptr);
        }
    };
    CallCounter<&ResourcesManager::UnloadUnUsed> unloads([](ResourcesManager*) {});
    destroyed(199);
    EXPECT_EQ(unloads.count(), 0);
    destroyed(1);
    EXPECT_EQ(unloads.count(), 1);
    destroyed(150);
    // The trim throws away the 150 counted so far. The next 150 therefore stay below 200, and only
    // the last 50 complete a new round.
    root->ForceGC(false);
    destroyed(150);
    EXPECT_EQ(unloads.count(), 1) << "a trim restarts the count";
    destroyed(50);
    EXPECT_EQ(unloads.count(), 2);
}

TEST_F(RootTest, AReloadSkipsTheBundleConfiguration) {
    for (bool reload : {false, true}) {
        // Each round needs a world of its own, so the engine is reset and the clock, the resources
        // and the update template are put in again.
        engine::Engine::Reset();
        engine::Time::SetRealClock([this] { return m_now; });
        ResetResources();
        // Without bundles the configuration answers "not read", as the asset loader does.
        CallCounter<&ResourcesManager::LoadConfigs> configs(
            [](ResourcesManager*, std::function<void(bool)> onFinish) { onFinish(false); });
        AddTemplate("Prefabs/GameUpdate");
        SceneManager* root = StartRoot();
        root->SetIsReloadGame(reload);
        // Cuts the root off from the bus, so the loading has to be started by the direct call
        // below. The GAME_UPDATE_ACTION handler cannot run either, and for some states it would
        // clear the reload flag.
        events::EventBus::Instance().Clear();
        root->OnGameUpdateFinish();
        Frames(6, 0.1f);
        EXPECT_EQ(configs.count(), reload ? 0 : 1) << reload;
        // True in both rounds: neither a configuration that answers "not read" nor one that was
        // skipped holds up the loading.
        EXPECT_TRUE(ResourcesManager::Instance().isInitConfig) << reload;
    }
}

TEST_F(RootTest, AMissingDefaultPanelGivesItsLineWithinTheBound) {
    struct Case {
        const char* missing;
        const char* line;
    };
    const Case cases[] = {
        {"Panel", "加载Panel界面出错！对象加载出来为null"},
        {"ReconnectPanel", "加载ReconnectPanel界面出错！对象加载出来为null"},
        {"WindowPanel", "加载WindowPanel界面出错！对象加载出来为null"},
        {"TaskGuidePanel", "加载TaskGuidePanel界面出错！对象加载出来为null"},
        {"GameLoginPanel", "加载登陆界面出错！对象加载出来为null"},
    };
    for (const auto& c : cases) {
        engine::Engine::Reset();
        engine::Time::SetRealClock([this] { return m_now; });
        ResetResources();
        AddTemplate("Prefabs/GameUpdate");
        // The other four panels can load, so the routine gets as far as the missing one and the
        // logged line names it.
        AddDefaultPanels(c.missing);
        // The wait for a missing panel ends after 2 s, well inside the 6 s that the 60 frames
        // below cover.
        SceneManager::defaultPanelWaitLimit = 2.0f;
        SceneManager* root = StartRoot();
        log::Capture capture;
        root->OnGameUpdateFinish();
        Frames(60, 0.1f);
        EXPECT_TRUE(capture.Contains(c.line)) << c.missing;
        // The login panel is what fills the stack, so an empty stack shows that the loading never
        // got that far.
        EXPECT_TRUE(root->windowStack().empty()) << c.missing << ": the routine stops there";
    }
}

// The default panels with the sample's stand-ins, up to the login panel; the window table is
// parsed on a real worker thread.
TEST_F(RootTest, TheBootReachesTheLoginPanel) {
    engine::ThreadPool::SetInline(false);
    AddDefaultPanels();
    AddTemplate("Prefabs/ui1020p_Loading");
    WriteTable(R"({"uiname":"GameLoginPanel","bgmName":"bgm_login","bgmLoop":true},{"uiname":"WindowPanel"})");
    SceneManager* root = StartRoot();
    root->OnGameUpdateFinish();
    for (int i = 0; i < 400 && root->windowStack().empty(); ++i) {
        Frame(0.1f);
        // The worker runs in real time while Frame moves only the injected clock. Without the
        // pause all 400 frames could pass before the table is parsed.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    engine::Transform* ui = root->UITransform();
    ASSERT_NE(ui, nullptr);
    std::vector<std::string> children;
    for (int i = 0; i < ui->childCount(); ++i) {
        children.push_back(ui->GetChild(i)->gameObject()->name());
    }
    // The children stand in the order they were added, so this also checks the loading order. The
    // update panel is missing from the list because the end of the loading removed it.
    EXPECT_EQ(children,
              (std::vector<std::string>{"Camera", "ClearCamera", "Guild", "Panel", "ui1020p_Loading", "ReconnectPanel",
                                        "WindowPanel", "TaskGuidePanel", "GameLoginPanel"}));
    ASSERT_EQ(root->windowStack().size(), 1u);
    EXPECT_EQ(root->windowStack().back()->gameObject()->name(), "GameLoginPanel");
    // Positions count from 1 at the top of the stack.
    EXPECT_EQ(root->GetPosFromTop("GameLoginPanel"), 1);
    EXPECT_EQ(ResourcesManager::Instance().MaxLoadCount(), 5) << "NormalEnd";
    EXPECT_FALSE(root->theUpdatePanel);
    EXPECT_FALSE(root->isShowLoadGame);
    EXPECT_EQ(root->lastBGMusic(), "bgm_login");
    EXPECT_TRUE(SceneManager::IsInLogin());
    EXPECT_EQ(SceneManager::CurrentPhase(), "login and pre-loading");
    // Find sees active objects only. The loading panel is among the children above, so not finding
    // it here means it exists but is inactive.
    EXPECT_FALSE(engine::GameObject::Find("CameraRoot/UI Root/ui1020p_Loading")) << "kept inactive";
    std::vector<std::string> hidden;
    for (const auto& h : root->hideWindows()) {
        hidden.push_back(h.window->name());
    }
    // Two of the loaded panels wait in the hidden-window cache; the message and reconnect panels
    // do not belong to it.
    EXPECT_EQ(hidden, (std::vector<std::string>{"WindowPanel", "TaskGuidePanel"}));
    for (int i = 0; i < ui->childCount(); ++i) {
        EXPECT_EQ(ui->GetChild(i)->localScale(), (engine::Vector3{1.0f, 1.0f, 1.0f}))
            << ui->GetChild(i)->gameObject()->name();
    }
}

// A tick comes once the frame time reaches the interval exactly, and the progress still rises
// from 0.98 (at most 0.98 rises) but not from 0.99.
TEST_F(RootTest, AProgressTickAtTheIntervalAndTheCap) {
    SceneManager* root = StartRoot();
    ListenToProgress();
    root->isShowLoadGame = true;
    root->updateInternalTmp = 0.0f;
    Frame(0.1f);
    ASSERT_EQ(m_progress.size(), 1u) << "0.1 s reaches the interval";
    // Sets the progress by hand just below the cap; the next tick adds 0.01 and reaches 0.99.
    root->curLoadProgress = 0.98f;
    Frame(0.1f);
    ASSERT_EQ(m_progress.size(), 2u);
    EXPECT_NEAR(m_progress.back().value, 0.99f, 1e-6f);
    Frame(0.1f);
    // A tick at the cap is still broadcast and only its value stands still, so listeners keep
    // hearing from the loading.
    ASSERT_EQ(m_progress.size(), 3u);
    EXPECT_NEAR(m_progress.back().value, 0.99f, 1e-6f) << "capped";
}

// The memory trim: pools, unused cache entries (not stepwise), then all memory or only Lua's.
TEST_F(RootTest, TheMemoryTrimClearsPoolsCachesAndMemory) {
    SceneManager* root = StartRoot();
    std::vector<std::string> calls;
    // All four counters write to one list, which makes the order across the classes visible and
    // not just the number of calls.
    CallCounter<&PoolManager::CheckClear> pools(
        [&](PoolManager*, bool all) { calls.push_back(all ? "pools all" : "pools"); });
    CallCounter<&AssetCacheManager::ClearUnUsed> caches(
        [&](AssetCacheManager*, bool step) { calls.push_back(step ? "caches step" : "caches"); });
    CallCounter<&Util::ClearMemory> memory([&] { calls.push_back("memory"); });
    CallCounter<&Util::ClearLuaMemory> lua([&] { calls.push_back("lua"); });
    for (bool all : {true, false}) {
        calls.clear();
        root->ForceGC(all);
        // The argument of ForceGC picks the last step only; the pools are cleared completely
        // either way.
        EXPECT_EQ(calls, (std::vector<std::string>{"pools all", "caches", all ? "memory" : "lua"})) << all;
    }
}

// A listed window hidden exactly 5 s before a check goes; the check trims all memory.
TEST_F(RootTest, AWindowHiddenFiveSecondsGoesAndTheCheckTrimsAllMemory) {
    SceneManager* root = StartRoot();
    WriteTable(R"({"uiname":"A"},{"uiname":"B"},{"uiname":"C"},{"uiname":"D"},{"uiname":"E"},{"uiname":"F"})");
    SceneManager::LoadUIConfig(SceneManager::GetUIConfigPath());
    // Starts the check interval afresh, so the next check falls exactly ten 1 s frames from here.
    root->checkIntervalTimeTmp = 0.0f;
    Frames(5, 1.0f);
    // Six windows, because the cleanup does nothing with five. They are hidden at 5 s and checked
    // at 10 s, so a window hidden for exactly the limit already goes.
    for (const char* name : {"A", "B", "C", "D", "E", "F"}) {
        root->AddHideWindow(engine::GameObject::Create(name));
    }
    CallCounter<&Util::ClearMemory> full([] {});
    Frames(5, 1.0f); // the check at 10 s: hidden 5 s ago
    EXPECT_TRUE(root->hideWindows().empty());
    EXPECT_EQ(full.count(), 1);
}

// The shader step asks for the UI shader bundle; a refused request goes straight on, an
// accepted one waits for its end.
TEST_F(RootTest, TheShaderStepAsksForTheUIShadersAndWaitsForThem) {
    for (bool accepted : {false, true}) {
        engine::Engine::Reset();
        engine::Time::SetRealClock([this] { return m_now; });
        ResetResources();
        AddTemplate("Prefabs/GameUpdate");
        SceneManager* root = StartRoot();
        std::vector<std::string> asked;
        std::function<void()> end;
        CallCounter<&ResourcesManager::PreLoadAndBuildAssetBundleShadersAsync> shaders(
            [&](ResourcesManager*, std::string_view name, std::function<void()> onEnd, int) {
                asked.emplace_back(name);
                // Keeps the callback, so the test decides when the shader load ends. In the
                // refused round it is never called, and the loading must go on without it.
                end = std::move(onEnd);
                return accepted;
            });
        m_progress.clear();
        ListenToProgress();
        root->OnGameUpdateFinish();
        auto lastTitle = [&] { return m_progress.empty() ? std::string() : m_progress.back().title; };
        Frames(10, 0.1f);
        EXPECT_EQ(asked,
                  std::vector<std::string>{"ArtResources/@Shaders/@Custom/Unlit - Transparent Colored Gray.shader"});
        // The third title appears only once the shader step is over. After 1 s it shows in the
        // refused round and not in the accepted one.
        EXPECT_EQ(lastTitle() == "正在初始化登录环境", !accepted) << accepted;
        if (accepted) {
            ASSERT_TRUE(static_cast<bool>(end));
            end();
            Frames(3, 0.1f);
            EXPECT_EQ(lastTitle(), "正在初始化登录环境");
        }
    }
}

// The device class is matched in the after-update loading.
TEST_F(RootTest, TheAfterUpdateLoadingMatchesTheDeviceClass) {
    // Weak facts on purpose: an unmatched root reports class 1, so class 3 can come only from a
    // match made during the loading.
    engine::SystemInfo::SetFacts({"id", 1200, 2, 2000});
    SceneManager* root = StartRoot();
    root->OnGameUpdateFinish();
    Frames(10, 0.1f);
    EXPECT_EQ(root->MachineType(), 3);
    EXPECT_EQ(root->deActiveCount, 3);
}

// The login panel's music fades in over 6 s at full volume, looping as its entry says; a second
// after-update loading deletes the message and reconnect panels of the first.
TEST_F(RootTest, TheLoginMusicAndASecondLoadingsPanels) {
    AddDefaultPanels();
    WriteTable(R"({"uiname":"GameLoginPanel","bgmName":"bgm_login","bgmLoop":true})");
    SceneManager* root = StartRoot();
    struct Music {
        std::string name;
        float fade;
        bool loop;
        float volume;
    };
    std::vector<Music> music;
    // Records the arguments of each music request, so the fade, the loop and the volume can be
    // compared one by one.
    CallCounter<&SceneManager::PlayBGMusic> play([&](const std::string& name, float fade, bool loop, float volume) {
        music.push_back({name, fade, loop, volume});
    });
    auto load = [&] {
        root->OnGameUpdateFinish();
        // Waits at most 10 s of injected time and stops as soon as the login panel is on the
        // stack. With a stack that is already filled it would not run a single frame.
        for (int i = 0; i < 100 && root->windowStack().empty(); ++i) {
            Frame(0.1f);
        }
    };
    load();
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].name, "bgm_login");
    EXPECT_EQ(music[0].fade, 6.0f);
    EXPECT_TRUE(music[0].loop);
    EXPECT_EQ(music[0].volume, 1.0f);
    root->UIStack.clear(); // an empty stack again, so the second loading can be waited for
    load();
    // Gives the old panels' deletion time to take effect. The search below includes inactive
    // objects, so a panel that was only hidden would be counted.
    Frames(3, 0.1f);
    int message = 0;
    int reconnect = 0;
    for (auto* go : engine::Object::FindObjectsOfType<engine::GameObject>(true)) {
        message += go->name() == "Panel" ? 1 : 0;
        reconnect += go->name() == "ReconnectPanel" ? 1 : 0;
    }
    EXPECT_EQ(message, 1);
    EXPECT_EQ(reconnect, 1);
}

// A loaded default panel is placed by the shell: named with its panel name and at scale 1,
// whatever its template says.
TEST_F(RootTest, ADefaultPanelIsNamedAndScaledByTheShell) {
    AddDefaultPanels();
    engine::TemplateNode node;
    node.name = "MessageTemplate";
    node.localScale = {2.0f, 2.0f, 2.0f};
    // Must follow AddDefaultPanels, which registers a plain template under the same path.
    engine::Resources::AddTemplate("Prefabs/UI/Panel", engine::Template(node));
    WriteTable(R"({"uiname":"GameLoginPanel"})");
    SceneManager* root = StartRoot();
    root->AddHideWindow(engine::GameObject::Create("GameLoginPanel")); // hidden by an earlier run
    root->OnGameUpdateFinish();
    for (int i = 0; i < 100 && root->windowStack().empty(); ++i) {
        Frame(0.1f);
    }
    ASSERT_TRUE(root->messagePanel);
    EXPECT_EQ(root->messagePanel->name(), "Panel");
    // The window hidden before the loading had the login panel's name. Left in the cache, it would
    // be open to the idle cleanup while the stack shows a window of that name.
    for (const auto& h : root->hideWindows()) {
        EXPECT_NE(h.window->name(), "GameLoginPanel") << "the login panel left the hidden-window cache";
    }
    EXPECT_EQ(root->messagePanel->transform()->parent(), root->UITransform());
    EXPECT_EQ(root->messagePanel->transform()->localScale(), (engine::Vector3{1.0f, 1.0f, 1.0f}));
}

// LoadSceneSysc loads a scene in place of the current one.
TEST_F(RootTest, LoadSceneSyscReplacesTheCurrentScene) {
    // These calls go to the engine's own scene manager; the unqualified SceneManager in this file
    // is the shell's class.
    engine::SceneManager::RegisterScene("First", [](engine::Scene) {});
    engine::SceneManager::RegisterScene("Second", [](engine::Scene) {});
    engine::SceneManager::LoadScene("First");
    Frame(0.1f);
    SceneManager::LoadSceneSysc("Second");
    // The scene is not expected to be there on return, so ten frames are given for the load. The
    // old scene must then be unloaded, which an additive load would not do.
    Frames(10, 0.1f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Second");
    EXPECT_FALSE(engine::SceneManager::GetSceneByName("First").isLoaded());
}

// A first start without a settings file takes the defaults without a word.
TEST_F(RootTest, AMissingSettingsFileGivesDefaultsSilently) {
    // Removing a file that does not exist is no error, so the test starts without settings either
    // way.
    std::filesystem::remove(std::filesystem::path(engine::Application::persistentDataPath()) / "ClientSetting.bin");
    log::Capture capture;
    SceneManager::LoadClientSetting();
    // Looks for this one message only; other log lines do not fail the test.
    EXPECT_FALSE(capture.Contains("LoadClientSetting error"));
}

} // namespace
} // namespace vor::test
