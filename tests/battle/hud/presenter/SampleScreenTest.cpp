// The sample offline battle of data/ with the battle screen of data/ on top, headless, twice.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include <lua.hpp>

#include "battle/core/BattleLuaBinding.h"
#include "battle/core/FightMissionSystem.h"
#include "battle/core/InstallBattle.h"
#include "battle/hud/presenter/InstallBattleHUD.h"
#include "battle/hud/presenter/MainViewPresenter.h"
#include "battle/rules/GameMathf.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "messages/lua/RecordTables.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/Application.h"
#include "platform/lua/State.h"
#include "platform/ui/ScreenLog.h"
#include "platform/ui/UIEventListener.h"
#include "tests/battle/core/SceneRootSupport.h"

namespace vor::test {
namespace {

// What one Play run leaves for comparison. The three counts are taken during the playing phase,
// while lines is copied only after the screen has been switched off, so it also holds the closing
// messages.
struct Watched {
    std::vector<std::string> lines;
    std::size_t ships = 0;
    std::size_t displays = 0;
    std::size_t markers = 0;
};

class SampleScreenTest : public SceneRootTest {
protected:
    void SetUp() override {
        SceneRootTest::SetUp();
        InstallBattle();
        InstallBattleHUD();
    }
    // LuaFighterCreator is reached through Instance() and outlives the fixture, so its battle
    // player is cleared here, before the base fixture takes its own state down.
    void TearDown() override {
        LuaFighterCreator::Instance().ClearBattlePlayer();
        SceneRootTest::TearDown();
    }
    // The battle scene's camera is the engine's main one, as in the scene template: the
    // overhead displays, markers and damage numbers project through it.
    GameManager* MakeSceneRoot() {
        GameManager* gm = MakeBareRoot();
        mainCamera->gameObject()->SetTag("MainCamera");
        return gm;
    }

    // Runs one battle from a fresh engine to the screen's close. The seed is pasted into the Lua
    // call as text, so 4242 becomes SampleBattle.Describe(4242). The caller keeps a
    // ProcesserJournal on the fixture's journal for the whole call.
    Watched Play(std::int64_t seed) {
        engine::Engine::Reset();
        GameProxy::Instance().UnBinding();
        // The wait for "Processer RequestEndBattle" below looks through this journal. An entry
        // left by an earlier run would end that wait at once, before this battle had closed.
        journal.clear();
        engine::Resources::SetRoot(VOR_SOURCE_DIR "/data");
        lua::State state;
        InstallBattleLua(state);
        EXPECT_TRUE(state.DoFile(VOR_SOURCE_DIR "/data/lua/SampleBattle.lua").ok);
        EXPECT_TRUE(state.DoString("SampleBattle.Describe(" + std::to_string(seed) + ")").ok);
        // The capture has to exist before the screen is created and switched on, or the opening
        // lines would be missing from the result.
        ui::ScreenLog::Capture capture;
        engine::GameObject* uiRoot = engine::GameObject::Create("UI Root");
        uiRoot->AddComponent<engine::Camera>();
        // The screen's creation hands the description to the battle.
        engine::GameObject* screen = engine::Object::Instantiate(
            *engine::Resources::LoadTemplate("Prefabs/UI/BattleScreen"), uiRoot->transform());
        screen->SetActive(true);
        auto* presenter = screen->GetComponent<MainViewPresenter>();
        GameManager* gm = MakeSceneRoot();
        FightTime::timeScale = 1.0f;
        // The wait is bounded at 400, so a battle that does not reach Playing shows up in the
        // expectation below instead of hanging the test.
        StepUntil([&] { return gm->IsInState(GameState::Playing); }, 400);
        EXPECT_TRUE(gm->IsInState(GameState::Playing));
        for (int i = 0; i < 30; ++i) {
            Step();
        }
        Watched w;
        // Both armies and the presenter's lists are read before EndGame, while the battle is still
        // running. The test compares these counts with one another, so they must come from the
        // same moment.
        w.ships = gm->GetPlayerArmy().size() + gm->GetEnemyArmy().size();
        w.displays = presenter->uiHudPlaneList.size();
        w.markers = presenter->uiMaskPlaneList.size();
        gm->EndGame();
        StepUntil([&] { return !Lines("Processer RequestEndBattle").empty(); }, 400);
        // Switching the screen off comes before the lines are copied, and the copy before uiRoot
        // is destroyed, so the close message is part of what two runs compare.
        screen->SetActive(false);
        engine::Object::Destroy(gm->gameObject());
        Step();
        w.lines = capture.Lines();
        engine::Object::DestroyImmediate(uiRoot);
        engine::Resources::SetRoot("");
        return w;
    }
};

// The sample recorded to its own end as the packaged scripts play it, with the screen on top
// or without one: what the screen showed, the scripts' result line, the recording's bytes and
// how many draws the battle took from its seeded streams.
struct Recorded {
    std::vector<std::string> lines;
    std::string result;
    std::string replay;
    std::int32_t draws = 0;
};

class RecordedScreenTest : public SampleScreenTest {
protected:
    // The paths set by Record apply to the whole application, so the defaults are put back for
    // later tests. An empty m_root means Record never ran and there is no directory to remove.
    void TearDown() override {
        engine::Application::SetPaths(engine::Application::DefaultPaths());
        if (!m_root.empty()) {
            std::filesystem::remove_all(m_root);
        }
        SampleScreenTest::TearDown();
    }

    Recorded Record(bool withScreen) {
        // The process id keeps test processes running side by side apart: without TEST_TMPDIR,
        // process 812 uses ./screen-record-812. Repeated calls in one process share the directory,
        // which is why it is emptied before each run; otherwise an old recording could be read as
        // the new one.
        const char* tmp = std::getenv("TEST_TMPDIR");
        m_root = std::string(tmp ? tmp : ".") + "/screen-record-" + std::to_string(getpid());
        std::filesystem::remove_all(m_root);
        heldObjective.reset(); // the description's own objective decides
        engine::Engine::Reset();
        engine::Application::SetRoot(m_root); // where the scripts write the recording
        engine::Application::Paths paths;
        paths.streamingAssetsPath = VOR_SOURCE_DIR "/data"; // the ships' AI trees
        engine::Application::SetPaths(paths);
        GameProxy::Instance().UnBinding();
        journal.clear();
        realNow = 0.0;
        engine::Resources::SetRoot(VOR_SOURCE_DIR "/data");
        lua::State state;
        InstallBattleLua(state);
        // The final 1 also makes the module a global named pb. luaL_requiref leaves a copy of the
        // module on the Lua stack, and the pop below removes it.
        luaL_requiref(state.Raw(), "pb", &wire::lua::luaopen_pb, 1);
        lua_pop(state.Raw(), 1);
        // Defined before SampleBattle.lua is loaded, so that Time.time is already a number when
        // the script's top-level code runs.
        EXPECT_TRUE(state.DoString("Time = { time = 0 }").ok);
        EXPECT_TRUE(state.DoFile(VOR_SOURCE_DIR "/data/lua/SampleBattle.lua").ok);
        // The argument is fixed, so the runs with and without the screen describe the same battle.
        // All three statements form one chunk: an error in DescribeRecorded skips the two
        // assignments and fails the expectation.
        EXPECT_TRUE(
            state.DoString("SampleBattle.DescribeRecorded(20261229)\nSampleBattle.playing = true\nSampleBattle.endedAt = nil")
                .ok);
        // This points at a local variable. It has to be reset before the function returns, or the
        // fixture would keep a pointer to a destroyed Lua state.
        lua.forward = &state; // the battle's calls into the scripts reach them
        ui::ScreenLog::Capture capture;
        engine::GameObject* uiRoot = engine::GameObject::Create("UI Root");
        uiRoot->AddComponent<engine::Camera>();
        engine::GameObject* screen = nullptr;
        if (withScreen) {
            screen = engine::Object::Instantiate(*engine::Resources::LoadTemplate("Prefabs/UI/BattleScreen"),
                                                 uiRoot->transform());
            screen->SetActive(true); // hands the description to the battle
        } else {
            // With no screen to pass the description on, the game data is built directly. This
            // must happen before the scene root is made, just as the screen is switched on before
            // it in the other branch.
            LuaFighterCreator::Instance().BuildGameData();
        }
        GameManager* gm = MakeSceneRoot();
        constexpr float kStep = 1.0f / 30.0f;
        const auto* missions = gm->gameObject()->GetComponent<FightMissionSystem>();
        // At 1/30 s a step, 30 * 200 steps allow 200 s of battle for an outcome, and the next wait
        // allows 20 s more for the scripts to cancel the fight. The recording is read only after
        // both.
        StepUntil([&] { return missions->IsSuccess() || missions->IsFailure(); }, 30 * 200, kStep);
        StepUntil([&] { return !Lines("Lua FightHandle.ChangeState(Cancel)").empty(); }, 30 * 20, kStep);
        Recorded out;
        // Taken before the screen and the battle are torn down, so the count covers the battle and
        // not the cleanup.
        out.draws = GameMathf::GetSeedRandomIndex();
        const lua::Results line = state.DoString("return SampleBattle.ResultLine(LuaFighterCreator.Instance().fightData)");
        // A failed call or one without a return value gives an empty string, and the test's search
        // for "won in" then rejects it. The emptiness check also guards values[0].
        out.result = line.ok && !line.values.empty() ? line.values[0].AsString() : std::string();
        if (screen != nullptr) {
            screen->SetActive(false);
        }
        engine::Object::Destroy(gm->gameObject());
        Step();
        // Cleared only after the step that follows Destroy, so calls made while the battle is
        // taken down can still reach the scripts.
        lua.forward = nullptr;
        out.lines = capture.Lines();
        // Binary mode keeps the bytes unchanged for an exact comparison. A file that cannot be
        // opened yields an empty string.
        std::ifstream in(LuaFighterCreator::ReplayFilePath(), std::ios::binary);
        out.replay.assign(std::istreambuf_iterator<char>(in), {});
        engine::Object::DestroyImmediate(uiRoot);
        engine::Resources::SetRoot("");
        return out;
    }

private:
    std::string m_root;
};

// Under the screen the battle plays exactly as without it: the same result line, recording and
// number of draws from its seeded streams; two runs show the same screen lines.
TEST_F(RecordedScreenTest, TheScreenLeavesTheRecordedBattleAsItIsAndRepeatsExactly) {
    // The run without the screen is the reference. Its result, recording and draw count are
    // checked first, because two empty recordings or two zero counts would compare as equal and
    // prove nothing.
    const Recorded bare = Record(false);
    ASSERT_NE(bare.result.find("battle Sample: Orion Gate: won in "), std::string::npos) << bare.result;
    ASSERT_FALSE(bare.replay.empty()) << "the scripts saved the recording at the battle's end";
    ASSERT_GT(bare.draws, 0);
    const Recorded first = Record(true);
    const Recorded second = Record(true);
    EXPECT_EQ(first.result, bare.result);
    EXPECT_EQ(first.replay, bare.replay);
    EXPECT_EQ(first.draws, bare.draws) << "the screen drew from the battle's streams";
    EXPECT_EQ(second.result, first.result);
    EXPECT_EQ(second.replay, first.replay);
    EXPECT_EQ(second.lines, first.lines);
    const auto count = [&](std::string_view prefix) {
        return std::count_if(first.lines.begin(), first.lines.end(),
                             [&](const std::string& l) { return l.starts_with(prefix); });
    };
    EXPECT_EQ(count("MainViewPresenter: open"), 1);
    EXPECT_EQ(count("MainViewPresenter: playing end"), 1);
    ASSERT_FALSE(first.lines.empty());
    EXPECT_EQ(first.lines.back(), "MainViewPresenter: close");
}

TEST_F(SampleScreenTest, TheSampleBattleShowsItsPhasesInOrderAndRepeatsExactly) {
    ProcesserJournal processer(journal);
    const Watched first = Play(4242);
    const Watched second = Play(4242);
    EXPECT_EQ(first.lines, second.lines);
    EXPECT_GT(first.ships, 0u);
    EXPECT_EQ(first.displays, first.ships) << "every ship on the field got one display";
    EXPECT_EQ(first.markers, first.ships) << "and one marker";
    // Gives the index of the first line with the prefix, or lines.size() when there is none, so
    // comparing an index with n tests for presence.
    const auto at = [&](std::string_view prefix) {
        const auto it = std::find_if(first.lines.begin(), first.lines.end(),
                                     [&](const std::string& l) { return l.starts_with(prefix); });
        return static_cast<std::size_t>(it - first.lines.begin());
    };
    const std::size_t n = first.lines.size();
    const std::size_t open = at("MainViewPresenter: open PVE");
    const std::size_t scene = at("MainViewPresenter: scene Sample: Orion Gate");
    const std::size_t prepare = at("MainViewPresenter: prepare");
    // This prefix also matches the "playing end" line. If that were the only match, playing and
    // end would be the same index and the strict comparison below would fail.
    const std::size_t playing = at("MainViewPresenter: playing");
    const std::size_t end = at("MainViewPresenter: playing end");
    const std::size_t close = at("MainViewPresenter: close");
    EXPECT_LT(open, n);
    EXPECT_LT(prepare, n);
    EXPECT_LT(playing, n);
    EXPECT_LT(close, n);
    EXPECT_LT(open, scene);
    EXPECT_LT(scene, prepare);
    EXPECT_LT(prepare, playing);
    EXPECT_LT(playing, end);
    EXPECT_LT(end, close);
    // The prefix with its trailing space is 31 characters, so the line needs at least one more.
    // The clock's value itself is not checked.
    EXPECT_EQ(first.lines[end].size() > std::string("MainViewPresenter: playing end ").size(), true)
        << "the closing line carries the battle clock";
    // The quick-select strip shows the own fleet's cards once the playing phase opens.
    const std::size_t card = at("FasterPlane: card 1 ");
    // The space after "card 1" in the prefix keeps a line for card 10 from matching.
    EXPECT_LT(prepare, card);
    EXPECT_LT(card, end);
}


// The sample with its two-line drama: each tap on the dialogue finishes the typing or turns
// the page, and the battle goes on to its prepare phase after the last.
TEST_F(SampleScreenTest, TheDramaSampleIsTappedThroughToThePreparePhase) {
    engine::Resources::SetRoot(VOR_SOURCE_DIR "/data");
    lua::State state;
    InstallBattleLua(state);
    ASSERT_TRUE(state.DoFile(VOR_SOURCE_DIR "/data/lua/SampleBattle.lua").ok);
    ASSERT_TRUE(state.DoString("SampleBattle.Describe(4242, 'drama')").ok);
    ui::ScreenLog::Capture capture;
    engine::GameObject* uiRoot = engine::GameObject::Create("UI Root");
    uiRoot->AddComponent<engine::Camera>();
    engine::GameObject* screen = engine::Object::Instantiate(
        *engine::Resources::LoadTemplate("Prefabs/UI/BattleScreen"), uiRoot->transform());
    screen->SetActive(true);
    GameManager* gm = MakeSceneRoot();
    FightTime::timeScale = 1.0f;
    engine::GameObject* collider = screen->transform()->Find("DialogPlane/UI_Collider")->gameObject();
    StepUntil([&] { return collider->activeInHierarchy(); }, 400);
    ASSERT_TRUE(collider->activeInHierarchy()) << "the first page shows";
    // Two pages with at most two taps each, one to finish the typing and one to turn the page,
    // make four. The loop stops as soon as Prepare is reached, so no tap lands after the dialogue.
    for (int taps = 0; taps < 4 && !gm->IsInState(GameState::Prepare); ++taps) {
        ui::UIEventListener::Click(collider);
        Step();
    }
    EXPECT_TRUE(gm->IsInState(GameState::Prepare));
    EXPECT_FALSE(collider->activeInHierarchy());
    std::vector<std::string> dialogue;
    for (const std::string& l : capture.Lines()) {
        if (l.starts_with("DialogPlane: ")) {
            dialogue.push_back(l);
        }
    }
    // The whole list is compared, so a page logged twice, for instance again when a tap finishes
    // its typing, fails as surely as a missing or swapped one.
    EXPECT_EQ(dialogue, (std::vector<std::string>{"DialogPlane: Vale: All ships, form on the flagship.",
                                                  "DialogPlane: Vale: Two waves inbound. Weapons free."}));
    screen->SetActive(false);
    engine::Object::Destroy(gm->gameObject());
    Step();
    engine::Object::DestroyImmediate(uiRoot);
    engine::Resources::SetRoot("");
}

} // namespace
} // namespace vor::test
