// The sample offline battle of data/ described as an AR battle: it waits at the gate, however
// the player walks, until the door is open and the camera walks through it, then plays to its
// result; on a device without AR it plays as the same battle without AR, with one line said.

#include <optional>
#include <string>

#include "battle/core/BattleLuaBinding.h"
#include "battle/core/FightMissionSystem.h"
#include "battle/core/InstallBattle.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "platform/engine/core/Application.h"
#include "platform/log/Log.h"
#include "platform/lua/State.h"
#include "tests/ar/EntranceSupport.h"

namespace vor::test {
namespace {

constexpr float kStep = 1.0f / 30.0f;

class EntranceBattleTest : public EntranceTest {
protected:
    void SetUp() override {
        EntranceTest::SetUp();
        heldObjective.reset(); // the description's own objective decides
        engine::Application::Paths paths;
        paths.streamingAssetsPath = VOR_SOURCE_DIR "/data"; // the ships' AI trees
        engine::Application::SetPaths(paths);
    }
    void TearDown() override {
        LuaFighterCreator::Instance().ClearBattlePlayer();
        engine::Application::SetPaths(engine::Application::DefaultPaths());
        EntranceTest::TearDown();
    }

    // The sample described with the AR switch of the battle builder, built, its scene root made.
    GameManager* StartSample(lua::State& lua) {
        InstallBattleLua(lua);
        EXPECT_TRUE(lua.DoFile(VOR_SOURCE_DIR "/data/lua/SampleBattle.lua").ok);
        EXPECT_TRUE(lua.DoString("SampleBattle.Describe(20261229)").ok);
        EXPECT_TRUE(
            lua.DoString("LuaFighterCreator.Instance():SetFightARMode(true, 250, 170, -1200, 3, 180, 20, 50)").ok);
        LuaFighterCreator::Instance().BuildGameData();
        EXPECT_TRUE(LuaFighterCreator::Instance().Data().isARPVEMode);
        GameManager* gm = MakeBareRoot();
        missions = gm->gameObject()->GetComponent<FightMissionSystem>();
        FightTime::timeScale = 1.0f; // no connection in tests: the clock is started by hand
        return gm;
    }
    // The player walks the device from `from` to `to` metres ahead of where the session began.
    void Walk(float from, float to, int frames) {
        for (int i = 1; i <= frames; ++i) {
            const float z = from + (to - from) * static_cast<float>(i) / static_cast<float>(frames);
            session->SetPose({0.0f, 0.0f, z}, engine::Quaternion::identity());
            Step(kStep);
        }
    }
    // Steps until the objective decides, then until the battle has wound down; true when won.
    bool PlayToResult(lua::State& lua, std::string& line) {
        StepUntil([&] { return missions->IsSuccess() || missions->IsFailure(); }, 30 * 200, kStep);
        const bool won = missions->IsSuccess() && !missions->IsFailure();
        StepUntil([&] { return !Lines("Lua FightHandle.ChangeState(Cancel)").empty(); }, 30 * 20, kStep);
        const lua::Results r = lua.DoString("return SampleBattle.ResultLine(LuaFighterCreator.Instance().fightData)");
        line = r.ok && !r.values.empty() ? r.values[0].AsString() : std::string();
        return won;
    }

    FightMissionSystem* missions = nullptr;
};

TEST_F(EntranceBattleTest, WaitsAtTheGateUntilTheCameraWalksThroughTheOpenDoorThenPlaysToItsResult) {
    lua::State lua;
    GameManager* gm = StartSample(lua);
    StepUntil([&] { return !Lines("Event LOGIC_2_UI_AR_EMPTY").empty(); }, 30 * 30, kStep);
    ar = gm->GetBattleManager<AR::ARKitManager>();
    ASSERT_NE(ar, nullptr);
    ASSERT_EQ(FightTime::timeScale, 0.0f);
    const auto battleTime = gm->theFightData()->curPlayingTime;

    // Through the closed gate and back: the room stays the room.
    Walk(0.0f, 4.0f, 120);
    Walk(4.0f, 0.0f, 120);
    EXPECT_TRUE(Lines("Event LOGIC_2_UI_AR_ENTER").empty());
    EXPECT_EQ(FightTime::timeScale, 0.0f);
    EXPECT_EQ(gm->theFightData()->curPlayingTime, battleTime) << "the battle waits";
    EXPECT_FALSE(missions->IsSuccess() || missions->IsFailure());

    ar->OpenARDoor(); // the battle screen's open button
    StepUntil([&] { return !Lines("Event LOGIC_2_UI_AR_TIPS").empty(); }, 30 * 6, kStep);
    ASSERT_FALSE(Lines("Event LOGIC_2_UI_AR_TIPS").empty());
    EXPECT_EQ(FightTime::timeScale, 0.0f) << "an open door is not yet crossed";

    Walk(0.0f, 4.0f, 120);
    EXPECT_EQ(Lines("Event LOGIC_2_UI_AR_ENTER"), Journal{"Event LOGIC_2_UI_AR_ENTER false"});
    EXPECT_EQ(FightTime::timeScale, 1.0f);
    EXPECT_LT(ar->m_goDoor->localScale().x, 180.0f) << "the gate shrinks behind the player";

    // Any stop of the battle clock (the gate's as much as a plain pause) takes the fight off the
    // course of the run without one: only that it ends is checked here.
    std::string line;
    PlayToResult(lua, line);
    EXPECT_TRUE(missions->IsSuccess() || missions->IsFailure() || line.find(" in ") != std::string::npos) << line;
    EXPECT_TRUE(line.find(": won in ") != std::string::npos || line.find(": lost in ") != std::string::npos) << line;
    EXPECT_FALSE(Lines("Lua FightHandle.ChangeState(Cancel)").empty()) << "the battle wound down";
    engine::Object::Destroy(gm->gameObject());
    Step();
    EXPECT_EQ(Lines("OpenLiveMenu"), Journal{"OpenLiveMenu"});
}

TEST_F(EntranceBattleTest, WithoutARTheARBattlePlaysAsTheSameBattleWithOneLine) {
    session->SetSupport(false, false);
    log::Capture capture(true);
    lua::State lua;
    GameManager* gm = StartSample(lua);
    std::string line;
    EXPECT_TRUE(PlayToResult(lua, line)) << line;
    EXPECT_NE(line.find(": won in "), std::string::npos) << line;
    std::size_t said = 0;
    for (const auto& error : capture.Errors()) {
        said += error.find("AR not supported") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(said, 1u);
    EXPECT_TRUE(capture.Contains("ARKitManager.Initialize : AR not supported"));
    EXPECT_TRUE(Lines("Event LOGIC_2_UI_AR").empty()) << "no gate, no AR events";
    EXPECT_FALSE(RVARkitManager::GetARState());
    engine::Object::Destroy(gm->gameObject());
    Step();
}

} // namespace
} // namespace vor::test
