// The sample offline battle of data/lua, headless from creation to destruction, twice.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "battle/core/BattleLuaBinding.h"
#include "battle/core/FightMissionSystem.h"
#include "battle/core/InstallBattle.h"
#include "battle/core/LuaFighterCreator.h"
#include "battle/core/ObstacleManager.h"
#include "battle/skills/AbstractSkill.h"
#include "core/framework/Facade.h"
#include "messages/AllRecords.h"
#include "net/CNetRecvMsg.h"
#include "net/NetworkManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"
#include "platform/log/Log.h"
#include "platform/lua/State.h"
#include "tests/battle/core/SceneRootSupport.h"

namespace vor::test {
namespace {

class SampleBattleTest : public SceneRootTest {
protected:
    void SetUp() override {
        SceneRootTest::SetUp();
        InstallBattle(); // the ship templates the load queue reads name the battle's components
    }
    void TearDown() override {
        LuaFighterCreator::Instance().ClearBattlePlayer();
        FightRuntimes::ViewCameraMode = FightRuntimes::OpenCameraMode = FightRuntimes::CameraRotateMode = true;
        FightRuntimes::LineUpMode = true;
        FightRuntimes::LineUpModeShow = FightRuntimes::PathMode = false;
        SceneRootTest::TearDown();
    }

    // Describes, builds and plays the battle with fixed frame steps; the journal of what the
    // battle told the scripts, the screen and the battle mode.
    Journal Play(std::int64_t seed) {
        engine::Engine::Reset();
        GameProxy::Instance().UnBinding();
        journal.clear();
        realNow = 0.0;
        // The reset forgets the packaged root; without it the second run would find no ship templates.
        engine::Resources::SetRoot(VOR_SOURCE_DIR "/data");
        lua::State lua;
        InstallBattleLua(lua);
        EXPECT_TRUE(lua.DoFile(VOR_SOURCE_DIR "/data/lua/SampleBattle.lua").ok);
        EXPECT_TRUE(lua.DoString("SampleBattle.Describe(" + std::to_string(seed) + ")").ok);
        LuaFighterCreator::Instance().BuildGameData();
        EXPECT_EQ(LuaFighterCreator::Instance().Data().battleState, BattleState::PVE);
        GameManager* gm = MakeBareRoot();
        engine::Ref<GameManager> ref(gm);
        FightTime::timeScale = 1.0f; // no connection in tests: the battle clock is started by hand

        StepUntil([&] { return gm->IsInState(GameState::Playing); }, 400);
        EXPECT_TRUE(gm->IsInState(GameState::Playing));
        for (int i = 0; i < 30; ++i) {
            Step();
        }
        gm->EndGame(); // the player quits: the own ships jump out
        StepUntil([&] { return !Lines("Processer RequestEndBattle").empty(); }, 400);
        engine::Object::Destroy(gm->gameObject());
        Step();
        EXPECT_FALSE(ref);
        engine::Resources::SetRoot("");
        return journal;
    }
};

TEST_F(SampleBattleTest, RunsFromCreationToDestructionAndRepeatsExactly) {
    ProcesserJournal processer(journal);
    Listen(FIGHT_MESSAGE::LOGIC_GAME_STATE);
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_OPEN_Aniamtion);
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_OPEN_PREPARE);
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_PREPARE);
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_OPEN_PLAYING);
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_PLAYING);
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_EMPTY);

    const Journal first = Play(4242);
    const Journal second = Play(4242);
    EXPECT_EQ(first, second);

    Journal states;
    for (const auto& line : first) {
        if (line.starts_with("Lua FightHandle.ChangeState")) {
            states.push_back(line.substr(std::string("Lua FightHandle.ChangeState").size()));
        }
    }
    EXPECT_EQ(states, (Journal{"(Animation)", "(Drama)", "(Prepare)", "(Playing)", "(Retreat)", "(Cancel)"}));
    const auto count = [&](std::string_view prefix) {
        return std::count_if(first.begin(), first.end(), [&](const std::string& l) { return l.starts_with(prefix); });
    };
    EXPECT_EQ(count("Event Logic_2_Refresh_Prepare"), 4) << "a countdown from 5: four refreshes, then the start";
    EXPECT_EQ(count("Processer RequestEndBattle"), 1);
    EXPECT_EQ(first.back(), "Lua FightHandle.ResertARState()");
}

TEST_F(SampleBattleTest, TheSampleFleetAndWavesSpawnAndDestroyingThemAllSettlesTheObjective) {
    heldObjective.reset(); // the description's own objective
    const auto play = [this](std::int64_t seed) {
        engine::Engine::Reset();
        GameProxy::Instance().UnBinding();
        journal.clear();
        realNow = 0.0;
        InstallBattle();
        engine::Resources::SetRoot(VOR_SOURCE_DIR "/data"); // the ship templates under Prefabs/Ships
        lua::State lua;
        InstallBattleLua(lua);
        EXPECT_TRUE(lua.DoFile(VOR_SOURCE_DIR "/data/lua/SampleBattle.lua").ok);
        EXPECT_TRUE(lua.DoString("SampleBattle.Describe(" + std::to_string(seed) + ")").ok);
        LuaFighterCreator::Instance().BuildGameData();
        GameManager* gm = MakeBareRoot();
        FightTime::timeScale = 1.0f;
        StepUntil([&] { return gm->IsInState(GameState::Playing); }, 400);
        FightData& d = LuaFighterCreator::Instance().Data();
        EXPECT_EQ(d.total_OneSelfSpaceship_InWar, 3) << "the client's fleet";
        // The second wave comes 30 s in, its boss announced 3 s before its ships.
        StepUntil([&] { return d.total_RivalrySpaceship_InWar == 5; }, 800);
        EXPECT_EQ(d.total_RivalrySpaceship_InWar, 5) << "two waves of 2 and 3";
        EXPECT_EQ(d.waveBossId, 223);
        Journal record = Lines("Lua FightHandle.TriggerRefreshWave");
        for (const auto& e : gm->GetEnemyArmy()) {
            record.push_back(Text(e->transform()->position().x) + " " + Text(e->transform()->position().z));
            e->SetIsDead(true);
        }
        // The random stones: their object indices and where they fell.
        for (const auto& stone : gm->GetBattleManager<ObstacleManager>()->Skills()) {
            if (stone) {
                const engine::Vector3 at = stone->transform()->position();
                record.push_back("stone " + std::to_string(stone->Index()) + " " + Text(at.x) + " " + Text(at.z));
            }
        }
        StepUntil([&] { return !Lines("Lua FightHandle.TriggerMissionStop").empty(); }, 50);
        EXPECT_EQ(Lines("Lua FightHandle.TriggerMissionStop"),
                  (Journal{"Lua FightHandle.TriggerMissionStop(integer)"}));
        auto* missions = gm->gameObject()->GetComponent<FightMissionSystem>();
        EXPECT_TRUE(missions != nullptr && missions->IsSuccess() && !missions->IsFailure());
        engine::Object::Destroy(gm->gameObject());
        Step();
        engine::Resources::SetRoot("");
        return record;
    };
    const Journal first = play(4242);
    const auto stones = std::count_if(first.begin(), first.end(), [](const auto& l) { return l.starts_with("stone"); });
    EXPECT_GT(stones, 0) << "the sample drops stones within its first 33 s";
    EXPECT_EQ(first.size() - static_cast<std::size_t>(stones), 2u + 5u);
    EXPECT_EQ(first, play(4242)) << "the same spawns, places and waves";
}

// The sample battle with the shipped templates: the persistent battle root loads all of them
// while the battle loads, and the scripts write the replay file and play it back.
TEST_F(SampleBattleTest, LoadsTheShippedSceneObjectsAndWritesAndOpensItsReplay) {
    const std::string dir = std::string(std::getenv("TEST_TMPDIR") ? std::getenv("TEST_TMPDIR") : ".") +
                            "/sample-replay-" + std::to_string(getpid());
    engine::Application::SetRoot(dir);
    engine::Engine::Reset();
    GameProxy::Instance().UnBinding();
    engine::Resources::SetRoot(VOR_SOURCE_DIR "/data");
    log::Capture capture;
    lua::State lua;
    InstallBattleLua(lua);
    ASSERT_TRUE(lua.DoFile(VOR_SOURCE_DIR "/data/lua/SampleBattle.lua").ok);
    ASSERT_TRUE(lua.DoString("SampleBattle.Describe(7)").ok);
    LuaFighterCreator::Instance().BuildGameData();
    GameManager* gm = MakeBareRoot();
    FightTime::timeScale = 1.0f;
    StepUntil([&] { return gm->IsInState(GameState::Playing); }, 400);
    ASSERT_TRUE(gm->IsInState(GameState::Playing));
    EXPECT_EQ(FightRoot::Instance()->LoadRate(), 1.0f);
    EXPECT_FALSE(capture.Contains("TemplateFile")) << "every queued template parses";
    for (int t = 0; t < static_cast<int>(AssistRendererManager::AssistType::Count); ++t) {
        EXPECT_NE(FightRoot::AssistRenderer().Assist(static_cast<AssistRendererManager::AssistType>(t)), nullptr)
            << "no missing name: " << t;
    }

    ASSERT_TRUE(lua.DoString("SampleBattle.SaveReplay('\\8\\41\\16\\5')").ok);
    EXPECT_TRUE(std::filesystem::exists(LuaFighterCreator::ReplayFilePath()));
    std::vector<std::int32_t> dispatched;
    hook::Scoped<&LuaFramework::NetworkManager::onClientMsgHandle> dispatch(
        [&](LuaFramework::NetworkManager*, CNetRecvMsg& msg) {
            auto replay = msg.DeSerializeProtocol<S2CCreateReplayBattle>();
            dispatched.push_back(replay ? replay->battleId : -1);
            dispatched.push_back(msg.msgID);
        });
    auto* net = engine::GameObject::Create("Net")->AddComponent<LuaFramework::NetworkManager>();
    Facade().AddManager("NetworkManager", net);
    EXPECT_TRUE(lua.DoString("SampleBattle.OpenReplay()").ok);
    EXPECT_EQ(dispatched, (std::vector<std::int32_t>{41, 60029}));
    Facade::ClearManagers();
    LuaFighterCreator::Instance().ClearBattleBytes();
    engine::Resources::SetRoot("");
    engine::Application::SetPaths(engine::Application::DefaultPaths());
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace vor::test
