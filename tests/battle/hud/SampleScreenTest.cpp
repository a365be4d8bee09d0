// The sample offline battle of data/ with the battle screen of data/ on top, headless, twice.
#include <algorithm>

#include "battle/core/BattleLuaBinding.h"
#include "battle/core/InstallBattle.h"
#include "battle/core/LuaFighterCreator.h"
#include "battle/hud/InstallBattleHUD.h"
#include "battle/hud/MainViewPresenter.h"
#include "battle/ships/Core.h"
#include "platform/engine/Resources.h"
#include "platform/lua/State.h"
#include "platform/ui/ScreenLog.h"
#include "tests/battle/core/SceneRootSupport.h"

namespace vor::test {
namespace {

// One run loads the sample battle from its Lua description, opens the screen, steps until the
// battle plays, counts ships, displays and markers, then ends the battle and returns the captured
// screen lines. The test makes two runs with the same seed, compares their lines, and checks the
// order of the phases in the first. Each run starts by resetting the engine, the façade's binding
// and the journal, since all three outlive a run.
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
    void TearDown() override {
        LuaFighterCreator::Instance().ClearBattlePlayer();
        SceneRootTest::TearDown();
    }

    Watched Play(std::int64_t seed) {
        engine::Engine::Reset();
        GameProxy::Instance().UnBinding();
        journal.clear();
        engine::Resources::SetRoot(VOR_SOURCE_DIR "/data");
        lua::State state;
        InstallBattleLua(state);
        EXPECT_TRUE(state.DoFile(VOR_SOURCE_DIR "/data/lua/SampleBattle.lua").ok);
        EXPECT_TRUE(state.DoString("SampleBattle.Describe(" + std::to_string(seed) + ")").ok);
        // Capturing starts before the screen is instantiated, so lines logged during its creation
        // are included.
        ui::ScreenLog::Capture capture;
        engine::GameObject* uiRoot = engine::GameObject::Create("UI Root");
        uiRoot->AddComponent<engine::Camera>();
        // The screen's creation hands the description to the battle.
        engine::GameObject* screen = engine::Object::Instantiate(
            *engine::Resources::LoadTemplate("Prefabs/UI/BattleScreen"), uiRoot->transform());
        screen->SetActive(true);
        auto* presenter = screen->GetComponent<MainViewPresenter>();
        GameManager* gm = MakeBareRoot();
        FightTime::timeScale = 1.0f;
        // Ends as soon as the battle is playing; the check after it tells that apart from running
        // into the limit of 400.
        StepUntil([&] { return gm->IsInState(GameState::Playing); }, 400);
        EXPECT_TRUE(gm->IsInState(GameState::Playing));
        for (int i = 0; i < 30; ++i) {
            Step();
        }
        Watched w;
        // Counted before the battle is ended, while the ships and their panels are still on the
        // field.
        w.ships = gm->GetPlayerArmy().size() + gm->GetEnemyArmy().size();
        w.displays = presenter->uiHudPlaneList.size();
        w.markers = presenter->uiMaskPlaneList.size();
        gm->EndGame();
        StepUntil([&] { return !Lines("Processer RequestEndBattle").empty(); }, 400);
        screen->SetActive(false);
        engine::Object::Destroy(gm->gameObject());
        Step();
        // Copied only after the screen is hidden and the root's destruction has had a step, so
        // that the closing lines are in the record.
        w.lines = capture.Lines();
        engine::Object::DestroyImmediate(uiRoot);
        engine::Resources::SetRoot("");
        return w;
    }
};

TEST_F(SampleScreenTest, TheSampleBattleShowsItsPhasesInOrderAndRepeatsExactly) {
    // Lives in the test and not in `Play`, so it covers both runs.
    ProcesserJournal processer(journal);
    const Watched first = Play(4242);
    const Watched second = Play(4242);
    EXPECT_EQ(first.lines, second.lines);
    EXPECT_GT(first.ships, 0u);
    EXPECT_EQ(first.displays, first.ships) << "every ship on the field got one display";
    EXPECT_EQ(first.markers, first.ships) << "and one marker";
    const auto at = [&](std::string_view prefix) {
        // Gives the index of the first line with the prefix, or the line count `n` when there is
        // none. "playing" is also a prefix of "playing end", but the first match wins, and the
        // check that `playing` is below `end` fails if only the closing line exists.
        const auto it = std::find_if(first.lines.begin(), first.lines.end(),
                                     [&](const std::string& l) { return l.starts_with(prefix); });
        return static_cast<std::size_t>(it - first.lines.begin());
    };
    const std::size_t n = first.lines.size();
    const std::size_t open = at("MainViewPresenter: open PVE");
    const std::size_t scene = at("MainViewPresenter: scene Sample: Orion Gate");
    const std::size_t prepare = at("MainViewPresenter: prepare");
    const std::size_t playing = at("MainViewPresenter: playing");
    const std::size_t end = at("MainViewPresenter: playing end");
    const std::size_t close = at("MainViewPresenter: close");
    EXPECT_LT(open, n);
    EXPECT_LT(prepare, n);
    EXPECT_LT(playing, n);
    EXPECT_LT(close, n);
    // Strict order also covers the two phases not compared with `n`: `scene` is below `prepare`
    // and `end` is below `close`, and both of those are below `n`.
    EXPECT_LT(open, scene);
    EXPECT_LT(scene, prepare);
    EXPECT_LT(prepare, playing);
    EXPECT_LT(playing, end);
    EXPECT_LT(end, close);
    // A line holding nothing but the prefix has equal length and fails; some text must follow it.
    EXPECT_EQ(first.lines[end].size() > std::string("MainViewPresenter: playing end ").size(), true)
        << "the closing line carries the battle clock";
}

} // namespace
} // namespace vor::test
