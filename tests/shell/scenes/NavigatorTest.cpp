// The window navigator frame by frame: a real root component, loading screen and resource
// façade over packaged window templates, and a Lua state whose "CtrlManager" and
// "GlobalGameManager" print every call. Stacks read bottom first, "+" active, "-" hidden.
#include "tests/shell/ShellFixture.h"

#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/rules/BattleHost.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "core/files/ZtPlayerPrefs.h"
#include "core/time/HostCoroutineManager.h"
#include "net/NetworkHost.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/core/Template.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/media/AudioClip.h"
#include "platform/log/Log.h"
#include "platform/ui/UIPanel.h"
#include "resources/ResourceMgr.h"
#include "shell/host/LuaManager.h"
#include "shell/loading/LoadingController.h"
#include "shell/scenes/SceneController.h"
#include "shell/scenes/SceneManager.h"
#include "shell/scenes/SoundManager.h"
#include "shell/scenes/UISoundManager.h"
#include "shell/startup/InstallShell.h"
#include "shell/startup/LuaBindings.h"
#include "ui/notice/MessageManager.h"

#include <algorithm>
#include <sstream>

namespace vor::test {
namespace {

using Manager::SceneManager;

constexpr std::string_view kTable = R"({"list":[
    {"uiname":"PageA"}, {"uiname":"PageB"}, {"uiname":"PageC"},
    {"uiname":"PopX","window":true}, {"uiname":"PopY","window":true},
    {"uiname":"Over"},
    {"uiname":"Keep","window":true,"sceneName":"NoClose"},
    {"uiname":"ui1007p_Fight"},
    {"uiname":"Ignored","ignorePop":true},
    {"uiname":"Tone","toneName":"dub_tone"},
    {"uiname":"Short","sceneName":"abc"},
    {"uiname":"Level3","removeLevel":3},
    {"uiname":"Town","sceneName":"TownScene","bgmName":"bgm_town"},
    {"uiname":"Cached1","removeLevel":1},
    {"uiname":"Battle","sceneName":"FightScene"},
    {"uiname":"Broken"},
    {"uiname":"Home","sceneName":"Untitled"},
    {"uiname":"Odd"}, {"uiname":"Dormant"}, {"uiname":"Level2","removeLevel":2},
    {"uiname":"Song","bgmName":"bgm_song","bgmLoop":true}, {"uiname":"Echo","bgmName":"bgm_song"},
    {"uiname":"Limited","toneName":"dub_lim","toneLimitUI":"PageB"}
]})";

constexpr std::string_view kScripts = R"(
CtrlManager = {
    AutoSleep = function(name) print("AutoSleep " .. name) end,
    AutoAwake = function(name, go, isPop, current)
        print("AutoAwake " .. name .. " " .. tostring(isPop) .. " " .. tostring(current))
    end,
}
GlobalGameManager = {
    NormalSceneActive = function(scene) print("NormalSceneActive " .. scene) end,
    FightSceneActive = function() print("FightSceneActive") end,
}
function Main() end
)";

class NavigatorTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ResetResources();
        SceneManager::ResetUIList();
        SceneManager::callBack = nullptr;
        GameProxy::Instance().SetCanApplyForLeaveFightScene(false);
        LuaFighterCreator::Instance().BatttleSceneName.clear();
        engine::Time::SetRealClock([this] { return m_now; });
        InstallLuaHost();
        for (const char* name : {"PageA", "PageB", "PageC", "PopX", "PopY", "Over", "Keep", "ui1007p_Fight", "Ignored",
                                 "Tone", "Short", "Level3", "Town", "Cached1", "Battle", "Home", "Level2", "Song", "Echo", "Limited"}) {
            AddWindowTemplate(name);
        }
        engine::Resources::AddTemplate("Prefabs/GameUpdate",
                                       engine::Template(engine::TemplateNode{.name = "GameUpdate"}));
        Write(Writable() / "uiConfig.txt", kTable);
        ASSERT_TRUE(SceneManager::LoadUIConfig(SceneManager::GetUIConfigPath()));

        ZtPlayerPrefs::SetInt(AppConst::VedioFlag, 1, false);
        BuildLoginScene();
        root = SceneManager::Instance();
        ASSERT_NE(root, nullptr);
        engine::GameObject* loading = engine::GameObject::Create("ui1020p_Loading", root->UITransform());
        root->loadingController = loading->AddComponent<LoadingController>();
        loading->SetActive(false);
        ASSERT_NE(SoundManager::Instance(), nullptr) << "the scene's \"UI\" object carries the sound managers";

        Write(Writable() / "lua" / "Main.lua", kScripts);
        engine::Object::DontDestroyOnLoad(engine::GameObject::Create("GameManager"));
        host = AppFacade::Instance().AddManager<LuaFramework::LuaManager>("LuaScriptMgr");
        ASSERT_NE(host, nullptr);
        host->InitManager();
        host->lua()->SetPrintSink([this](std::string_view line) { lua.emplace_back(line); });
        host->InitStart();
        Util::isLuaInit = true;
    }
    void TearDown() override {
        SceneManager::callBack = nullptr;
        SceneManager::ResetUIList();
        Util::isLuaInit = false;
        ShellTest::TearDown();
        engine::Time::SetRealClock(nullptr);
    }

    // A window with a panel at base depth 0 on its root and one at 2 on a child.
    static void AddWindowTemplate(const std::string& name) {
        engine::TemplateNode child{.name = "Inner"};
        child.components.push_back(engine::MakeComponent<ui::UIPanel>([](ui::UIPanel& p) { p.depth = 2; }));
        engine::TemplateNode node{.name = name};
        node.components.push_back(engine::MakeComponent<ui::UIPanel>());
        node.components.push_back(engine::MakeComponent<SceneController>());
        node.children.push_back(child);
        engine::Resources::AddTemplate("Prefabs/UI/" + name, engine::Template(node));
    }

    void Frame(float dt = 0.05f) {
        m_now += dt;
        engine::Engine::Step(dt);
    }
    // Runs frames until no change is busy and the loading screen is down (at most 20 s).
    void Settle() {
        for (int i = 0; i < 400; ++i) {
            Frame();
            if (!SceneManager::IsLoading() && !root->loadingController->gameObject()->activeSelf() && i > 4) {
                return;
            }
        }
        ADD_FAILURE() << "the change did not settle";
    }
    template <class F> std::vector<std::string> Run(F&& action) {
        lua.clear();
        action();
        Settle();
        return lua;
    }

    // Back to an empty stack and cache, no current window and the depths from zero.
    void ClearWindows() {
        for (const auto& h : root->listDeActiveWin) {
            engine::Object::DestroyImmediate(h.window.get());
        }
        for (const auto& w : root->UIStack) {
            engine::Object::DestroyImmediate(w->gameObject());
        }
        root->UIStack.clear();
        root->listDeActiveWin.clear();
        root->currentSceneData = root->preSceneData = nullptr;
        root->CurrentDepth = 0;
    }

    std::string Stack() const {
        std::string out;
        for (const auto& c : root->UIStack) {
            out += (out.empty() ? "" : " ") + c->gameObject()->name() + (c->gameObject()->activeSelf() ? "+" : "-");
        }
        return out;
    }
    std::string Cache() const {
        std::vector<std::string> names;
        for (const auto& h : root->listDeActiveWin) {
            if (h.window) {
                names.push_back(h.window->name());
            }
        }
        std::sort(names.begin(), names.end());
        std::string out;
        for (const auto& n : names) {
            out += (out.empty() ? "" : " ") + n;
        }
        return out;
    }
    SceneController* Window(std::string_view name) const {
        for (const auto& c : root->UIStack) {
            if (c->gameObject()->name() == name) {
                return c.get();
            }
        }
        return nullptr;
    }
    static std::vector<int> Depths(SceneController* c) {
        std::vector<int> d;
        for (ui::UIPanel* p : c->GetComponentsInChildren<ui::UIPanel>(true)) {
            d.push_back(p->depth);
        }
        return d;
    }
    static int CountObjects(std::string_view name) {
        int n = 0;
        for (auto* go : engine::Object::FindObjectsOfType<engine::GameObject>(true)) {
            n += go->name() == name ? 1 : 0;
        }
        return n;
    }

    double m_now = 100.0;
    SceneManager* root = nullptr;
    LuaFramework::LuaManager* host = nullptr;
    std::vector<std::string> lua;
};

using Lines = std::vector<std::string>;

using Steps = std::vector<std::function<void()>>;
std::function<void()> PushOf(const char* n) {
    return [n] { SceneManager::Push(n, false); };
}
std::function<void()> ReplaceOf(const char* n) {
    return [n] { SceneManager::Replace(n, false); };
}
std::function<void()> AddOf(const char* n) {
    return [n] { SceneManager::Add(n, false); };
}
std::function<void()> PopOf(const char* n) {
    return [n] { SceneManager::Pop(n, false); };
}

TEST_F(NavigatorTest, ChangesMoveTheStackAsTheirTypeSays) {
    struct Case {
        const char* what;
        Steps setup;
        std::function<void()> action;
        const char* before;
        const char* after;
        const char* cache;
    };
    const std::vector<Case> cases = {
        {"a pushed page hides down to the first page",
         {ReplaceOf("PageA"), PushOf("PopX")},
         PushOf("PageB"),
         "PageA+ PopX+",
         "PageA- PopX- PageB+",
         ""},
        {"a pushed pop-up hides nothing", {ReplaceOf("PageA")}, PushOf("PopX"), "PageA+", "PageA+ PopX+", ""},
        {"a replacing pop-up closes only pop-ups",
         {ReplaceOf("PageA"), PushOf("PopX"), AddOf("Over")},
         ReplaceOf("PopY"),
         "PageA+ PopX+ Over+",
         "PageA+ Over+ PopY+",
         "PopX"},
        {"a replacing page closes everything",
         {ReplaceOf("PageA"), PushOf("PopX"), AddOf("Over")},
         ReplaceOf("PageB"),
         "PageA+ PopX+ Over+",
         "PageB+",
         "Over PageA PopX"},
        {"a pop closes the top and brings back the one below",
         {ReplaceOf("PageA"), PushOf("PopX"), PushOf("PageB")},
         PopOf(""),
         "PageA- PopX- PageB+",
         "PageA+ PopX+",
         "PageB"},
        {"a no-close window survives the pop",
         {ReplaceOf("PageA"), PushOf("PageB"), PushOf("Keep"), PushOf("PopX")},
         PopOf("SCENE"),
         "PageA- PageB+ Keep+ PopX+",
         "PageA- Keep+ PageB+",
         "PopX"},
        {"a scene pop skips pop-ups, overlays and ignore-pop pages",
         {ReplaceOf("PageA"), PushOf("Ignored"), PushOf("PopX"), AddOf("Over"), PushOf("PageB")},
         PopOf("SCENE"),
         "PageA- Ignored- PopX- Over- PageB+",
         "PageA+",
         "Ignored Over PageB PopX"},
        {"a window on the stack is reused",
         {ReplaceOf("PageA"), PushOf("PageB")},
         PushOf("PageA"),
         "PageA- PageB+",
         "PageB- PageA+",
         ""},
        {"an add leaves the rest", {ReplaceOf("PageA")}, AddOf("Over"), "PageA+", "PageA+ Over+", ""},
        {"a pop with one window finds no target", {ReplaceOf("PageA")}, PopOf(""), "PageA+", "PageA+", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& step : c.setup) {
            Run(step);
        }
        EXPECT_EQ(Stack(), c.before);
        Run(c.action);
        EXPECT_EQ(Stack(), c.after);
        EXPECT_EQ(Cache(), c.cache);
        for (const auto& h : root->listDeActiveWin) {
            EXPECT_FALSE(h.window->activeSelf()) << h.window->name() << " closed through its behaviour";
        }
        for (const char* name : {"PageA", "PageB", "PopX", "Over"}) {
            EXPECT_LE(CountObjects(name), 1) << name << " is never loaded twice";
        }
        ClearWindows(); // for the next case
    }
}

TEST_F(NavigatorTest, APopBringsBackWithoutRaisingAgainAndTellsTheScriptsInOrder) {
    Run(ReplaceOf("PageA"));
    Run(PushOf("PopX"));
    const auto pageDepths = Depths(Window("PageA"));
    const auto popDepths = Depths(Window("PopX"));
    EXPECT_EQ(popDepths, (std::vector<int>{4, 6})) << "the pop-up lies above the page";
    EXPECT_EQ(Run(PushOf("PageB")), (Lines{"AutoSleep PopX", "AutoAwake PageB false PopX"}));
    EXPECT_EQ(root->CurrentDepth, 9);

    EXPECT_EQ(Run(PopOf("")), (Lines{"AutoSleep PageB", "AutoAwake PageA true nil", "AutoAwake PopX false PageB"}))
        << "the page below the pop-up wakes first; the current entry is still the old one";
    EXPECT_EQ(Depths(Window("PageA")), pageDepths);
    EXPECT_EQ(Depths(Window("PopX")), popDepths);
    EXPECT_EQ(root->CurrentDepth, 6) << "the closed page lowered the running depth";
    EXPECT_EQ(root->currentSceneData->uiname, "PopX");
    EXPECT_EQ(root->preSceneData->uiname, "PageB");
}

TEST_F(NavigatorTest, APopToAnActivePopUpPlaysNoEnterAnimation) {
    Run(ReplaceOf("PageA"));
    Run(PushOf("PopX"));
    Run(PushOf("PopY"));
    int enters = 0;
    hook::Scoped<&SceneController::playEnterAnimation> count([&](SceneController* c) {
        ++enters;
        c->SetisFinish(true);
    });
    EXPECT_EQ(Run([] { SceneManager::Pop("", true); }),
              (Lines{"AutoSleep PopY", "AutoAwake PageA true nil", "AutoAwake PopX true PopY"}));
    EXPECT_EQ(Stack(), "PageA+ PopX+");
    EXPECT_EQ(enters, 1) << "only the page below is animated";

    Run(PushOf("PopY"));
    enters = 0;
    EXPECT_EQ(Run([] { SceneManager::Pop("", false); }),
              (Lines{"AutoSleep PopY", "AutoAwake PageA true nil", "AutoAwake PopX true PopY"}));
    EXPECT_EQ(enters, 0) << "without the flag the page below wakes unanimated";
}

TEST_F(NavigatorTest, AReplacingPageStartsTheDepthsFromZero) {
    Run(ReplaceOf("PageA"));
    Run(PushOf("PageB"));
    EXPECT_EQ(root->CurrentDepth, 6);
    root->CurrentDepth = 40; // a guide window raised its own panels and never lowered them
    Run(ReplaceOf("PageC"));
    EXPECT_EQ(Depths(Window("PageC")), (std::vector<int>{1, 3}));
    EXPECT_EQ(root->CurrentDepth, 3);
    root->CurrentDepth = 40;
    Run(ReplaceOf("PopX")); // a pop-up replaces only pop-ups: the page's depths still count
    EXPECT_EQ(Depths(Window("PopX")), (std::vector<int>{41, 43}));
}

TEST_F(NavigatorTest, TwoShowsInOneFrameRunOneAfterTheOther) {
    Run(ReplaceOf("PageA"));
    const Lines calls = Run([] {
        SceneManager::Push("PageB", false);
        SceneManager::Push("PageC", false);
    });
    Settle();
    EXPECT_EQ(calls, (Lines{"AutoSleep PageA", "AutoAwake PageB false PageA", "AutoSleep PageB",
                            "AutoAwake PageC false PageB"}));
    EXPECT_EQ(Stack(), "PageA- PageB- PageC+");
}

TEST_F(NavigatorTest, DirectClosesAndOverlays) {
    Run(ReplaceOf("PageA"));
    // Closing the bottom window reopens nothing.
    EXPECT_EQ(Run([] { SceneManager::Close("PageA", false, true); }), Lines{});
    EXPECT_EQ(Stack(), "");

    // Closing the top window reopens the one below and makes it current.
    Run(ReplaceOf("PageA"));
    Run(PushOf("PageB"));
    EXPECT_EQ(Run([] { SceneManager::Close("PageB", false, true); }), Lines{"AutoAwake PageA true nil"});
    EXPECT_EQ(Stack(), "PageA+");
    EXPECT_EQ(root->currentSceneData->uiname, "PageA");

    // Neither name on the stack: all but the bottom window close.
    Run(PushOf("PopX"));
    Run(PushOf("PopY"));
    SceneManager::CloseViewWithMid("Nowhere", "Nothing");
    EXPECT_EQ(Stack(), "PageA+");

    // Only an overlay is removed by DeleteUI.
    SceneManager::DeleteUI("PageA", true);
    EXPECT_EQ(Stack(), "PageA+");
    Run(AddOf("Over"));
    SceneManager::DeleteUI("Over", false);
    EXPECT_EQ(Stack(), "PageA+");
    EXPECT_EQ(Cache(), "Over PageB PopX PopY");

    // A cached overlay comes back on the stack inactive, and the scripts wake it.
    EXPECT_EQ(Run(AddOf("Over")), (Lines{"AutoSleep Over", "AutoAwake Over false Over"}))
        << "the overlay was the current window when it was removed";
    EXPECT_EQ(Stack(), "PageA+ Over-");
    EXPECT_FALSE(SceneManager::IsShowAtTop("Over")) << "on top but hidden";
    SceneManager::DeleteUI("Over", true);
    Frame();
    EXPECT_EQ(CountObjects("Over"), 0);
    EXPECT_EQ(Cache(), "PageB PopX PopY");
}

TEST_F(NavigatorTest, QueriesReadTheStack) {
    Run(ReplaceOf("PageA"));
    Run(PushOf("PopX"));
    Run(AddOf("Over"));
    EXPECT_TRUE(SceneManager::IsShowAtTop("Over"));
    EXPECT_FALSE(SceneManager::IsShowAtTop("PopX"));
    EXPECT_TRUE(SceneManager::IsOpen("PageA"));
    EXPECT_FALSE(SceneManager::IsOpen("PageB"));
    EXPECT_TRUE(SceneManager::IsInUI("PopX", 1));
    EXPECT_TRUE(SceneManager::IsInUI("PageA", 0));
    EXPECT_FALSE(SceneManager::IsInUI("PageA", 1));
    EXPECT_EQ(SceneManager::GetUiIndex(" PageA "), 3);
    EXPECT_EQ(SceneManager::GetUiIndex("Over"), 1);
    EXPECT_EQ(SceneManager::GetUiIndex("PageB"), 0);
}

TEST_F(NavigatorTest, AScenePopDuringABattleNeedsThePermissionAndUsesItUp) {
    Run(ReplaceOf("PageA"));
    Run(PushOf("ui1007p_Fight"));
    Run(PopOf("SCENE"));
    EXPECT_EQ(Stack(), "PageA- ui1007p_Fight+") << "no permission: nothing happens";
    GameProxy::Instance().SetCanApplyForLeaveFightScene(true);
    Run(PopOf("SCENE"));
    EXPECT_EQ(Stack(), "PageA+");
    EXPECT_FALSE(GameProxy::Instance().CanApplyForLeaveFightScene());
}

TEST_F(NavigatorTest, TheVoiceCueIsNotReplayedOnAQuickReturn) {
    int dubs = 0;
    CallCounter<&UISoundManager::PlayDub> count([&](UISoundManager*, std::string_view name) {
        EXPECT_EQ(name, "dub_tone");
        ++dubs;
    });
    Run(ReplaceOf("PageA"));
    Run(PushOf("Tone"));
    EXPECT_EQ(count.count(), 1);
    Run(PushOf("PageB"));
    Run(PopOf(""));
    EXPECT_EQ(count.count(), 1) << "back within 5 s";
    Run(PushOf("PageB"));
    m_now += 6.0;
    Run(PopOf(""));
    EXPECT_EQ(count.count(), 2);
    EXPECT_EQ(dubs, 2);
}

TEST_F(NavigatorTest, AWindowWithoutTemplateEndsTheChangeCleanly) {
    engine::GameObject::Create("Notices")->AddComponent<MessageManager>();
    Lines warnings;
    hook::Scoped<&MessageManager::ShowWarning> shown(
        [&](MessageManager*, std::string_view text) { warnings.emplace_back(text); });
    Run(ReplaceOf("PageA"));
    log::Capture capture;
    Run(PushOf("Broken"));
    EXPECT_TRUE(capture.Contains("异步加载ui界面失败！Broken"));
    EXPECT_EQ(warnings, Lines{"异步加载ui界面失败！Broken"}) << "the player is told";
    EXPECT_FALSE(SceneManager::IsLoading());
    EXPECT_FALSE(root->loadingController->gameObject()->activeSelf());
    Run(PushOf("PageB"));
    EXPECT_EQ(Stack(), "PageA- PageB+") << "the next change runs";

    warnings.clear();
    Run(PushOf("NotInTheTable"));
    Run(PopOf("SCENE")); // back to the page below, then nothing left to pop to
    EXPECT_EQ(Stack(), "PageA+");
    Run(PopOf(""));
    EXPECT_EQ(warnings, (Lines{"UITransform: , UI Root", "UITransform: , UI Root"}))
        << "an unknown window and a pop without a target only warn";
    EXPECT_FALSE(SceneManager::IsLoading());
}

TEST_F(NavigatorTest, TheOneShotCallbackAndRemovalLevelThree) {
    Run(ReplaceOf("PageA"));
    std::vector<std::string> seen;
    SceneManager::callBack = [&](engine::GameObject* go) { seen.push_back(go->name()); };
    Run(PushOf("Level3"));
    Run(PushOf("PageB"));
    EXPECT_EQ(seen, Lines{"Level3"}) << "run once, with the next window shown";
    Run(PopOf(""));
    Run(ReplaceOf("PageC"));
    Frame();
    EXPECT_EQ(CountObjects("Level3"), 0) << "hidden by the next window, then deleted";
}

TEST_F(NavigatorTest, ScenesChangeOnlyForLongNewNames) {
    int loads = 0;
    engine::SceneManager::RegisterScene("TownScene", [&](engine::Scene) { ++loads; });
    Run(ReplaceOf("PageA"));
    EXPECT_EQ(Run(PushOf("Short")), (Lines{"AutoSleep PageA", "AutoAwake Short false PageA"}));
    Run(AddOf("Level2"));
    SceneManager::DeleteUI("Level2", false);
    Run(AddOf("Cached1"));
    SceneManager::DeleteUI("Cached1", false);
    ASSERT_NE(Cache().find("Cached1"), std::string::npos);
    int trims = 0;
    CallCounter<&Util::ClearLuaMemory> trim([&] { ++trims; });

    lua.clear();
    LuaFighterCreator::Instance().BatttleSceneName = "Battle_01";
    SceneManager::Push("Town", false);
    bool climbing = false; // the bar seen between 0 and 1 behind the loading screen
    for (int i = 0; i < 400 && !SceneManager::IsShowAtTop("Town"); ++i) {
        Frame();
        LoadingController* loading = root->loadingController.get();
        const float progress = loading->GetProgress();
        if (Window("Town") != nullptr && Window("Town")->gameObject()->activeSelf()) {
            EXPECT_NEAR(progress, 1.0f, 1e-4f) << "the window opens once the bar is full";
        } else if (loading->gameObject()->activeSelf() && progress > 0.0f && progress < 1.0f) {
            climbing = true;
        }
    }
    Settle();
    EXPECT_TRUE(climbing);
    EXPECT_EQ(lua, (Lines{"AutoSleep Cached1", "NormalSceneActive TownScene", "AutoAwake Town false Cached1"}));
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(root->mCurScene, "TownScene");
    EXPECT_EQ(Cache().find("Cached1"), std::string::npos) << "level-1 windows go with the scene";
    EXPECT_NE(Cache().find("Level2"), std::string::npos) << "other levels stay";
    EXPECT_GE(trim.count(), 1);
    EXPECT_EQ(root->lastBGMusic(), "bgm_town");
    EXPECT_TRUE(LuaFighterCreator::Instance().BatttleSceneName.empty()) << "a normal scene forgets the battle's";
    Run(PushOf("PageB"));
    Run(PopOf(""));
    EXPECT_EQ(loads, 1) << "the loaded scene is not loaded again";
}

TEST_F(NavigatorTest, TheBattleSceneWaitsUntilTheBattleLiftsTheBlock) {
    int loads = 0;
    engine::SceneManager::RegisterScene("Battle_01", [&](engine::Scene) { ++loads; });
    LuaFighterCreator::Instance().BatttleSceneName = "Battle_01";
    Run(ReplaceOf("PageA"));
    lua.clear();
    SceneManager::Push("Battle", false);
    for (int i = 0; i < 200; ++i) {
        Frame();
    }
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(SceneManager::IsLoading()) << "held behind the loading screen";
    EXPECT_TRUE(root->loadingController->gameObject()->activeSelf());
    EXPECT_EQ(Stack(), "PageA-");
    SceneManager::RemoveBlockToScene();
    Settle();
    EXPECT_EQ(Stack(), "PageA- Battle+");
    EXPECT_EQ(lua, (Lines{"AutoSleep PageA", "FightSceneActive", "AutoAwake Battle false PageA"}));
    EXPECT_EQ(root->mCurScene, "Battle_01");
}

// The scene-first transition (a bound battle's window): the old windows close under the
// loading screen before the scene goes, the scene change spares no level-1 window, and only
// then is the new window loaded.
TEST_F(NavigatorTest, TheSceneFirstTransitionClosesBeforeTheSceneAndLoadsAfter) {
    int loads = 0;
    engine::SceneManager::RegisterScene("TownScene", [&](engine::Scene) {
        ++loads;
        EXPECT_EQ(CountObjects("Town"), 0) << "the window is loaded after the scene";
    });
    Run(ReplaceOf("PageA"));
    Run(AddOf("Cached1"));
    SceneManager::DeleteUI("Cached1", false);
    Run(PushOf("PopX"));
    lua.clear();
    root->isLoad = true;
    HostCoroutineManager::StartCoroutine(root, root->NewNext(nullptr, nullptr, SceneManager::GetUiName("Town"), false,
                                                             false, SceneManager::SceneChangeType::ReplaceScene));
    Settle();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(Stack(), "Town+");
    EXPECT_EQ(Cache(), "PageA PopX");
    EXPECT_EQ(CountObjects("Cached1"), 0);
    EXPECT_EQ(lua, (Lines{"AutoSleep PopX", "NormalSceneActive TownScene", "AutoAwake Town false PopX"}));
    EXPECT_EQ(root->currentSceneData->uiname, "Town");
}

TEST_F(NavigatorTest, MusicStartsOnceAndARefusedClipIsReleased) {
    engine::Resources::AddAsset("Sound/Bgm/bgm_town", std::make_unique<engine::AudioClip>("bgm_town", 30.0f));
    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    SceneManager::PlayBGMusic("bgm_town", 2.0f, true, 0.5f);
    for (int i = 0; i < 25; ++i) { // a fade down and one up at speed 2
        Frame();
    }
    ASSERT_NE(sound->getBGMClip(), nullptr);
    EXPECT_EQ(sound->getBGMClip()->name(), "bgm_town");
    EXPECT_FLOAT_EQ(sound->GetBGMVolume(), 0.5f * sound->bgmVolumeScale()) << "the settings' scale applies";
    EXPECT_EQ(sound->bgmSource()->starts(), 1);

    CallCounter<&ResourceMgr::DestroyObject> released([](ResourceMgr*, engine::Object* clip, bool unload) {
        EXPECT_EQ(clip->name(), "bgm_town");
        EXPECT_FALSE(unload);
    });
    SceneManager::PlayBGMusic("bgm_town", 2.0f, true, 1.0f);
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_EQ(released.count(), 1) << "the same clip already plays";
    EXPECT_EQ(sound->bgmSource()->starts(), 1);

    root->SetIsReloadGame(true);
    EXPECT_TRUE(sound->isBreakOff());
    SceneManager::PlayBGMusic("bgm_other", 2.0f, true, 1.0f);
    EXPECT_EQ(root->lastBGMusic(), "bgm_town") << "no music during a reload";
    root->SetIsReloadGame(false);
}

TEST_F(NavigatorTest, ScriptsReachTheNavigatorAndTheWindowComponent) {
    Run(ReplaceOf("PageA"));
    Run([this] { host->lua()->DoString("Manager.SceneManager.Push('PageB', false)"); });
    EXPECT_EQ(Stack(), "PageA- PageB+");
    lua.clear();
    host->lua()->DoString(R"(
        local M = Manager.SceneManager
        print(tostring(M.IsOpen("PageB")) .. " " .. M.GetUiIndex(" PageA ") .. " " .. tostring(M.IsLoading()))
    )");
    EXPECT_EQ(lua, Lines{"true 2 false"});
    Run([this] { host->lua()->DoString("Manager.SceneManager.Pop('', false, false)"); });
    EXPECT_EQ(Stack(), "PageA+");
}

// What the battle, the connection layer and the reconnect tip reach through their seams.
TEST_F(NavigatorTest, TheSeamsReachTheNavigator) {
    InstallShell();
    auto& host = Network::NetworkHost::Host();
    Run(ReplaceOf("PageA"));
    EXPECT_EQ(host.CurrentDepth(), &root->CurrentDepth);
    std::vector<std::string> seen;
    host.SetCallBack([&](engine::GameObject* go) { seen.push_back(go->name()); });
    Run([&] { host.Push("PageB", false); });
    EXPECT_EQ(seen, Lines{"PageB"});
    Run([&] { host.Pop("", false); });
    EXPECT_EQ(Stack(), "PageA+");
    // The battle screen's windows leave through the name-and-flags form.
    Run([&] { host.Push("PageB", false); });
    Run([&] { BattleHost::Instance().PopWindow("", false, false); });
    EXPECT_EQ(Stack(), "PageA+");
    Run([&] { host.Replace("PopX", false); });
    EXPECT_EQ(Stack(), "PageA+ PopX+");

    root->isLoad = true;
    EXPECT_TRUE(host.IsLoading());
    host.ResetLoading();
    EXPECT_FALSE(host.IsLoading());
    root->loadingController->SetIsCompleteLoad(false);
    host.RemoveBlockToScene();
    EXPECT_TRUE(root->loadingController->IsCompleteLoad());
}

// A battle root that only stands bound to the façade: the navigator asks whether one is.
class BoundRoot : public GameManager {
protected:
    void Awake() override {}
    void Start() override {}
};

// Only the battle window, pushed while a battle is bound, closes what lies below (scene first);
// any other push with a battle bound only hides.
TEST_F(NavigatorTest, ABoundBattleTurnsOnlyTheBattleWindowsPushIntoASceneFirstChange) {
    struct Case {
        const char* window;
        bool bound;
        const char* below; // a second page under the push, or none
        const char* after;
        const char* cache;
    };
    const Case cases[] = {
        {"ui1007p_Fight", true, nullptr, "ui1007p_Fight+", "PageA"},
        {"ui1007p_Fight", true, "PageB", "PageA- ui1007p_Fight+", "PageB"}, // down to the topmost page only
        {"ui1007p_Fight", false, nullptr, "PageA- ui1007p_Fight+", ""},
        {"PageB", true, nullptr, "PageA- PageB+", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + (c.bound ? ", bound" : "") + (c.below ? ", over two pages" : ""));
        Run(ReplaceOf("PageA"));
        if (c.below != nullptr) {
            Run(PushOf(c.below));
        }
        if (c.bound) {
            GameProxy::Instance().Binding(engine::GameObject::Create("Battle")->AddComponent<BoundRoot>());
            ASSERT_TRUE(GameProxy::Instance().IsBinded());
        }
        Run(PushOf(c.window));
        GameProxy::Instance().UnBinding();
        EXPECT_EQ(Stack(), c.after);
        EXPECT_EQ(Cache(), c.cache);
        ClearWindows();
    }
}

// The one-flag forms serve both animations; an overlay's Add animates by default.
TEST_F(NavigatorTest, TheShortFormsPassTheirAnimationFlags) {
    struct Case {
        const char* what;
        std::function<void()> action;
        int enters;
        int exits;
    };
    const std::vector<Case> cases = {
        {"push", [] { SceneManager::Push("PageB", true); }, 1, 2},
        {"replace", [] { SceneManager::Replace("PageB", true); }, 1, 2},
        {"pop", [] { SceneManager::Pop("", true); }, 0, 1}, // back to a page still shown
        {"add", [] { SceneManager::Add("Over"); }, 1, 0},
        {"add without animation", [] { SceneManager::Add("Over", false); }, 0, 0},
        {"close", [] { SceneManager::Close("PopX", true, false); }, 0, 1},
        {"replace without animation", ReplaceOf("PageB"), 0, 0},
        {"push without animation", PushOf("PageB"), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Run(ReplaceOf("PageA"));
        Run(PushOf("PopX"));
        int enters = 0;
        int exits = 0;
        hook::Scoped<&SceneController::playEnterAnimation> enter([&](SceneController* w) {
            ++enters;
            w->SetisFinish(true);
        });
        hook::Scoped<&SceneController::playExitAnimation> exit([&](SceneController* w) {
            ++exits;
            w->SetisFinish(true);
        });
        Run(c.action);
        EXPECT_EQ(enters, c.enters);
        EXPECT_EQ(exits, c.exits);
        ClearWindows();
    }
}

// While a battle runs any scene pop needs the battle's permission; a plain pop never does.
TEST_F(NavigatorTest, InABattleOnlyAScenePopAsksForThePermission) {
    Run(ReplaceOf("PageA"));
    Run(PushOf("PageB"));
    hook::Scoped<&SceneManager::IsInFighting> fighting([] { return true; });
    Run(PopOf("SCENE"));
    EXPECT_EQ(Stack(), "PageA- PageB+") << "no permission";
    Run(PopOf(""));
    EXPECT_EQ(Stack(), "PageA+") << "a plain pop goes on";
    Run(PushOf("PageB"));
    GameProxy::Instance().SetCanApplyForLeaveFightScene(true);
    Run(PopOf("SCENE"));
    EXPECT_EQ(Stack(), "PageA+");
    EXPECT_FALSE(GameProxy::Instance().CanApplyForLeaveFightScene());
}

// A scene pop passes over the battle window to the page below it.
TEST_F(NavigatorTest, AScenePopPassesOverTheBattleWindow) {
    Run(ReplaceOf("PageA"));
    Run(PushOf("ui1007p_Fight"));
    Run(PushOf("PageB")); // the topmost page is no longer the battle window: no permission asked
    Run(PopOf("SCENE"));
    EXPECT_EQ(Stack(), "PageA+");
}

// Every change but an overlay's raises the input mask without background; a scene change then
// shows the screen's background too.
TEST_F(NavigatorTest, TheInputMaskGoesUpForEveryChangeButAnOverlay) {
    engine::SceneManager::RegisterScene("TownScene", [](engine::Scene) {});
    Run(ReplaceOf("PageA"));
    Lines masks;
    hook::Scoped<&LoadingController::MaskShow> shown([&](LoadingController*, bool bg, bool circle, bool ctrl) {
        masks.push_back(std::to_string(bg) + std::to_string(circle) + std::to_string(ctrl));
    });
    struct Case {
        const char* what;
        std::function<void()> action;
        Lines masks;
    };
    const std::vector<Case> cases = {
        {"add", AddOf("Over"), {}},
        {"push", PushOf("PageB"), {"001"}},
        {"pop", PopOf(""), {"001"}},
        {"replace", ReplaceOf("PopX"), {"001"}},
        {"scene change", PushOf("Town"), {"001", "101"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        masks.clear();
        Run(c.action);
        EXPECT_EQ(masks, c.masks);
    }
}

// The scene loaded last starts as the engine's active scene: a window of that scene loads none.
TEST_F(NavigatorTest, TheFirstChangeKnowsTheActiveScene) {
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Untitled");
    EXPECT_EQ(Run(ReplaceOf("Home")), (Lines{"AutoAwake Home false "})) << "no NormalSceneActive";
    EXPECT_EQ(root->mCurScene, "Untitled");
}

// A show starts from the full progress target, whatever an earlier caller left.
TEST_F(NavigatorTest, AShowStartsFromTheFullProgressTarget) {
    Run(ReplaceOf("PageA"));
    SceneManager::SetAutoLoadMaxPercent(0.5f);
    // An overlay raises no mask, so the bar stays where it was: here empty, and a target of 0.5
    // would hold the window back.
    root->loadingController->gameObject()->SetActive(true);
    root->loadingController->SetRealProgress(0.0f);
    Run(AddOf("Over"));
    EXPECT_EQ(Stack(), "PageA+ Over+");
    EXPECT_FLOAT_EQ(root->maxPercent, 1.0f);
}

// A loaded template becomes its entry's window: named after the entry, at scale one; an
// overlay is shown at once even when its template was saved hidden.
TEST_F(NavigatorTest, ALoadedTemplateIsSetUpFromItsEntry) {
    for (const char* name : {"Odd", "Dormant"}) {
        engine::TemplateNode node{.name = "Other", .active = false, .localScale = {2.0f, 2.0f, 2.0f}};
        node.components.push_back(engine::MakeComponent<SceneController>());
        engine::Resources::AddTemplate(std::string("Prefabs/UI/") + name, engine::Template(node));
    }
    Run(ReplaceOf("PageA"));
    Run(PushOf("Odd"));
    EXPECT_EQ(Stack(), "PageA- Odd+");
    ASSERT_NE(Window("Odd"), nullptr);
    EXPECT_EQ(Window("Odd")->transform()->localScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(Window("Odd")->transform()->parent(), root->UITransform());
    Run(AddOf("Dormant"));
    EXPECT_EQ(Stack(), "PageA- Odd+ Dormant+");
    EXPECT_EQ(Window("Dormant")->UIType, 2);
}

// The battle's scene stands behind "FightScene": with no battle scene named, nothing loads.
TEST_F(NavigatorTest, TheBattlePlaceholderNeedsABattleSceneName) {
    Run(ReplaceOf("PageA"));
    EXPECT_EQ(Run(PushOf("Battle")), (Lines{"AutoSleep PageA", "AutoAwake Battle false PageA"}));
    EXPECT_EQ(Stack(), "PageA- Battle+");
}

// Without a scene change the bar is handed the progress target, so the window opens (an overlay
// raises no mask, which would fill the bar by itself).
TEST_F(NavigatorTest, AChangeWithoutSceneFillsTheBar) {
    Run(ReplaceOf("PageA"));
    root->loadingController->gameObject()->SetActive(true);
    root->loadingController->SetRealProgress(0.0f);
    Run(AddOf("Over"));
    EXPECT_EQ(Stack(), "PageA+ Over+");
    EXPECT_NEAR(root->loadingController->GetProgress(), 1.0f, 1e-4f);
}

// An overlay that is visible when its change runs (a new one is shown as it loads, an open one
// stays shown) wakes no script.
TEST_F(NavigatorTest, AnOverlayAlreadyShownIsNotWokenAgain) {
    Run(ReplaceOf("PageA"));
    EXPECT_EQ(Run(AddOf("Over")), (Lines{"AutoSleep PageA"}));
    EXPECT_EQ(Run(AddOf("Over")), (Lines{"AutoSleep Over"}));
    EXPECT_EQ(Stack(), "PageA+ Over+");
}

// The window waits behind the loading screen until whoever blocked it lifts the block.
TEST_F(NavigatorTest, ABlockedLoadingScreenHoldsTheWindowBack) {
    Run(ReplaceOf("PageA"));
    SceneManager::AddBlockToScene();
    SceneManager::Push("PageB", false);
    for (int i = 0; i < 60; ++i) {
        Frame();
    }
    EXPECT_TRUE(SceneManager::IsLoading());
    EXPECT_EQ(Stack(), "PageA-");
    SceneManager::RemoveBlockToScene();
    Settle();
    EXPECT_EQ(Stack(), "PageA- PageB+");
}

// A scene change unloads the scene loaded last and loads the new one alone and activated; each
// report of its load sets the bar to the progress in hundredths, rounded up, and to full from 0.95.
TEST_F(NavigatorTest, TheSceneLoadSetsTheBarInHundredthsRoundedUp) {
    struct Op : engine::AsyncOperation {
        void Set(float p) { SetProgress(p); }
        void Done() { Complete(); }
    };
    ResourcesManager::SceneProcess report;
    hook::Scoped<&ResourcesManager::LoadSceneAsyn> load(
        [&](ResourcesManager*, std::string_view name, bool isAdd, ResourcesManager::SceneProcess onProcess,
            bool active) {
            EXPECT_EQ(name, "TownScene");
            EXPECT_FALSE(isAdd);
            EXPECT_TRUE(active);
            report = std::move(onProcess);
        });
    Lines closed;
    hook::Scoped<&ResourcesManager::CloseSceneAsyn> close(
        [&](ResourcesManager*, std::string_view name, ResourcesManager::SceneProcess) { closed.emplace_back(name); });
    Run(ReplaceOf("PageA"));
    SceneManager::Push("Town", false);
    for (int i = 0; i < 40 && !report; ++i) {
        Frame();
    }
    ASSERT_TRUE(report);
    EXPECT_EQ(closed, Lines{"Untitled"});
    LoadingController* bar = root->loadingController.get();
    EXPECT_EQ(bar->GetProgress(), 0.0f) << "a scene change starts the bar from empty";
    auto op = std::make_shared<Op>();
    struct Step {
        float reported;
        float shown; // of the scene's share of the bar
    };
    for (const Step step : {Step{0.123f, 0.13f}, Step{0.949f, 0.95f}, Step{0.95f, 1.0f}}) {
        op->Set(step.reported);
        report(op);
        EXPECT_NEAR(bar->GetProgress() / LoadingController::RelativeScenePercent, step.shown, 1e-5f) << step.reported;
    }
    EXPECT_TRUE(SceneManager::IsLoading()) << "the transition waits for the load to be done";
    op->Done();
    report(op);
    Settle();
    EXPECT_EQ(Stack(), "PageA- Town+");
    EXPECT_EQ(root->mCurScene, "TownScene");
}

// A window's music: fade speed 6, full volume, looping as its entry says; none for the same
// window, for the same music, or during a reload. The scripts' music plays with their own fade,
// loop and volume.
TEST_F(NavigatorTest, AWindowsMusicFollowsItsEntry) {
    for (const char* clip : {"bgm_song", "bgm_town", "bgm_x"}) {
        engine::Resources::AddAsset(std::string("Sound/Bgm/") + clip, std::make_unique<engine::AudioClip>(clip, 30.0f));
    }
    Lines plays;
    hook::Scoped<&SoundManager::PlayBGM> play(
        [&](SoundManager*, engine::AudioClip* clip, float fade, SoundManager::Callback, bool loop, bool) {
            std::ostringstream line;
            line << clip->name() << " fade " << fade << " loop " << loop;
            plays.push_back(line.str());
            return true;
        });
    std::vector<float> volumes;
    hook::Scoped<&SoundManager::SetBGMVolume> volume([&](SoundManager*, float v) { volumes.push_back(v); });
    struct Case {
        const char* what;
        std::function<void()> action;
        Lines plays;
    };
    const std::vector<Case> cases = {
        {"a looping entry", PushOf("Song"), {"bgm_song fade 6 loop 1"}},
        {"the same window again", PushOf("Song"), {}},
        {"the same music", PushOf("Echo"), {}},
        {"an entry that does not loop", PushOf("Town"), {"bgm_town fade 6 loop 0"}},
    };
    engine::SceneManager::RegisterScene("TownScene", [](engine::Scene) {});
    Run(ReplaceOf("PageA"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plays.clear();
        volumes.clear();
        Run(c.action);
        EXPECT_EQ(plays, c.plays);
        EXPECT_EQ(volumes, std::vector<float>(c.plays.size(), 1.0f));
    }
    plays.clear();
    volumes.clear();
    SceneManager::PlayBGMusic("bgm_x", 2.0f, true, 0.5f);
    EXPECT_EQ(plays, Lines{}) << "not at once";
    Frame();
    EXPECT_EQ(plays, Lines{"bgm_x fade 2 loop 1"});
    EXPECT_EQ(volumes, std::vector<float>{0.5f});

    plays.clear();
    root->SetIsReloadGame(true);
    SceneManager::PlayBGMusic("bgm_x", 2.0f, true, 0.5f);
    Run(PushOf("Song"));
    root->SetIsReloadGame(false);
    Frame();
    EXPECT_EQ(plays, Lines{}) << "no music during a reload";
}

// A voice cue plays once the window opened, not for the window already current, and a limited
// one only when coming from its window.
TEST_F(NavigatorTest, AVoiceCuePlaysForANewWindowAndALimitedOneOnlyFromItsWindow) {
    Lines dubs;
    hook::Scoped<&UISoundManager::PlayDub> dub([&](UISoundManager*, std::string_view name) { dubs.emplace_back(name); });
    Run(ReplaceOf("PageA"));
    Run(PushOf("Limited"));
    EXPECT_EQ(dubs, Lines{}) << "not coming from PageB";
    Run(PopOf(""));
    Run(PushOf("PageB"));
    Run(PushOf("Limited"));
    EXPECT_EQ(dubs, Lines{"dub_lim"});
    Run(PushOf("Tone"));
    m_now += 10.0;
    Run(PushOf("Tone")); // the window already current
    EXPECT_EQ(dubs, (Lines{"dub_lim", "dub_tone"}));
}

// Pushing a page hides the windows from the top down to the topmost page, and no further.
TEST_F(NavigatorTest, APushedPageHidesDownToTheTopmostPageOnly) {
    Run(ReplaceOf("PageA"));
    Run(PushOf("PageB"));
    Run(PushOf("PopX"));
    Lines closed;
    hook::Scoped<&LuaFramework::LuaBehaviour::Close> close([&](LuaFramework::LuaBehaviour* b) {
        closed.push_back(b->gameObject()->name());
        b->gameObject()->SetActive(false);
    });
    Run(PushOf("PageC"));
    EXPECT_EQ(closed, (Lines{"PopX", "PageB"}));
    EXPECT_EQ(Stack(), "PageA- PageB- PopX- PageC+");
}

// A closing window's leave animation is waited for before the new window opens.
TEST_F(NavigatorTest, AClosingWindowsLeaveAnimationIsWaitedFor) {
    Run(ReplaceOf("PageA"));
    engine::Ref<SceneController> leaving;
    hook::Scoped<&SceneController::playExitAnimation> exit([&](SceneController* w) {
        leaving = w;
        w->SetisFinish(false);
    });
    SceneManager::Replace("PageB", false, true);
    for (int i = 0; i < 40; ++i) {
        Frame();
    }
    ASSERT_TRUE(leaving);
    EXPECT_EQ(Window("PageB"), nullptr) << "not opened while PageA leaves";
    leaving->SetisFinish(true);
    Settle();
    EXPECT_EQ(Stack(), "PageB+");
}

// Closing one window directly: an overlay and a window of removal level 3 are deleted at once;
// the window below is reopened only when asked and only when hidden, with the enter animation
// when the flag is set (once more in every case).
TEST_F(NavigatorTest, DirectClosesDeleteOrReopenAsAsked) {
    int enters = 0;
    hook::Scoped<&SceneController::playEnterAnimation> enter([&](SceneController* w) {
        ++enters;
        w->SetisFinish(true);
    });
    Run(ReplaceOf("PageA"));
    Run(AddOf("Over"));
    SceneManager::Close("Over", false, false);
    Run(PushOf("Level3"));
    SceneManager::Close("Level3", false, false);
    Frame();
    EXPECT_EQ(CountObjects("Over"), 0);
    EXPECT_EQ(CountObjects("Level3"), 0);
    EXPECT_EQ(Cache(), "");

    Run(PushOf("PageB")); // PageA hidden below
    lua.clear();
    SceneManager::Close("PageB", false, false);
    EXPECT_EQ(lua, Lines{}) << "not asked to reopen";
    EXPECT_EQ(Stack(), "PageA-");

    Run(PushOf("PageB"));
    enters = 0;
    lua.clear();
    SceneManager::Close("PageB", true, true); // one flag for both animations
    EXPECT_EQ(lua, Lines{"AutoAwake PageA true nil"});
    EXPECT_EQ(enters, 2);

    Run(PushOf("PopX")); // PageA stays shown under a pop-up
    lua.clear();
    SceneManager::Close("PopX", false, true);
    EXPECT_EQ(lua, Lines{}) << "a shown window is not reopened";

    Run(PushOf("PopX"));
    Run(PushOf("PopY"));
    SceneManager::Close("PopX", false, false); // not the top: the current window stays
    EXPECT_EQ(root->currentSceneData->uiname, "PopY");
    EXPECT_EQ(Stack(), "PageA+ PopY+");
}

// A window hidden again keeps one cache entry, with the time of the latest hiding.
TEST_F(NavigatorTest, HidingAgainRefreshesTheCacheTime) {
    Run(ReplaceOf("PageA"));
    Run(AddOf("Over"));
    SceneManager::DeleteUI("Over", false);
    const float first = root->listDeActiveWin.at(0).hideTime;
    Frame();
    SceneManager::DeleteUI("Over", false); // found in the cache
    ASSERT_EQ(root->listDeActiveWin.size(), 1u);
    EXPECT_GT(root->listDeActiveWin[0].hideTime, first);
}

// The voice cue's bounce is more than 5 s of real time, and no cue plays during a reload.
TEST_F(NavigatorTest, TheVoiceCueBounceIsMoreThanFiveSeconds) {
    int dubs = 0;
    hook::Scoped<&UISoundManager::PlayDub> dub([&](UISoundManager*, std::string_view) { ++dubs; });
    Run(ReplaceOf("PageA"));
    Run(PushOf("Tone"));
    Run(PushOf("PageB"));
    ASSERT_EQ(dubs, 1);
    double frozen = 500.0;
    engine::Time::SetRealClock([&] { return frozen; });
    root->preToneTime = 495.0f; // exactly 5 s ago
    Run(PopOf(""));
    EXPECT_EQ(dubs, 1);
    Run(PushOf("PageB"));
    root->preToneTime = 494.9f;
    Run(PopOf(""));
    EXPECT_EQ(dubs, 2);
    Run(PushOf("PageB"));
    root->SetIsReloadGame(true);
    frozen += 60.0;
    Run(PopOf(""));
    root->SetIsReloadGame(false);
    engine::Time::SetRealClock([this] { return m_now; });
    EXPECT_EQ(dubs, 2) << "no cue during a reload";
}

// The loading screen's progress asked by the scripts: target, normal speed 0.2, distance limit 0.4
// and high speed 0.6.
TEST_F(NavigatorTest, SetPercentHandsTheBarItsSpeeds) {
    std::vector<float> args;
    hook::Scoped<&LoadingController::SetProgress> progress([&](LoadingController*, float v, float n, float l, float m) {
        args = {v, n, l, m};
    });
    SceneManager::setPercent(0.7f);
    EXPECT_EQ(args, (std::vector<float>{0.7f, 0.2f, 0.4f, 0.6f}));
}

// The scripts may hold a change's bar below full: the window waits until they fill it.
TEST_F(NavigatorTest, TheScriptsCanHoldTheBarOfAChange) {
    Run(ReplaceOf("PageA"));
    root->loadingController->gameObject()->SetActive(true);
    root->loadingController->SetRealProgress(0.0f);
    SceneManager::Add("Over", false);
    SceneManager::SetAutoLoadMaxPercent(0.5f);
    for (int i = 0; i < 60; ++i) {
        Frame();
    }
    EXPECT_TRUE(SceneManager::IsLoading());
    EXPECT_NEAR(root->loadingController->GetProgress(), 0.5f, 1e-4f);
    SceneManager::setPercent(1.0f);
    Settle();
    EXPECT_EQ(Stack(), "PageA+ Over+");
}

} // namespace
} // namespace vor::test
