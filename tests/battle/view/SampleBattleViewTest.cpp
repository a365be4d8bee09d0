// The sample battle with the view installed: the deployment aids in the prepare phase, a
// ribbon through the real smoother, and the formation remembered from one battle to the next.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/core/BattleLuaBinding.h"
#include "battle/core/FightRoot.h"
#include "battle/core/InstallBattle.h"
#include "battle/core/LuaFighterCreator.h"
#include "battle/ships/Core.h"
#include "battle/ships/EngineController.h"
#include "battle/view/AssistRendererManager.h"
#include "battle/view/InstallBattleView.h"
#include "battle/view/PathRenderer.h"
#include "battle/view/PathRendererManager.h"
#include "core/files/ZtPlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/lua/State.h"
#include "tests/battle/core/SceneRootSupport.h"

namespace vor::test {
namespace {

using engine::Vector3;
using A = IAssistRendererManager::AssisType;

class SampleBattleViewTest : public SceneRootTest {
protected:
    void SetUp() override {
        SceneRootTest::SetUp();
        InstallBattle();
        InstallBattleView();
        ZtPlayerPrefs::PlayerUid = 4711;
    }
    void TearDown() override {
        ZtPlayerPrefs::DeleteKey(AssistRendererManager::FormationKey(static_cast<std::int32_t>(BattleState::PVE),
                                                                     LuaFighterCreator::Instance().Data().fleetId),
                                 true);
        ZtPlayerPrefs::Save(); // the store outlives the test: leave it as found
        ZtPlayerPrefs::PlayerUid = 0;
        LuaFighterCreator::Instance().ClearBattlePlayer();
        FightRuntimes::LineUpMode = true;
        FightRuntimes::PathMode = false;
        engine::Resources::SetRoot("");
        SceneRootTest::TearDown();
    }

    // A fresh engine and the sample battle, stepped until its prepare phase.
    GameManager* StartToPrepare(lua::State& lua) {
        engine::Engine::Reset();
        GameProxy::Instance().UnBinding();
        journal.clear();
        realNow = 0.0;
        engine::Resources::SetRoot(VOR_SOURCE_DIR "/data");
        // The persistent root has its templates long before a battle, as after the login.
        FightRoot* fightRoot = FightRoot::Instance();
        StepUntil([&] { return fightRoot->LoadRate() >= 1.0f; }, 40);
        InstallBattleLua(lua);
        EXPECT_TRUE(lua.DoFile(VOR_SOURCE_DIR "/data/lua/SampleBattle.lua").ok);
        EXPECT_TRUE(lua.DoString("SampleBattle.Describe(4242)").ok);
        LuaFighterCreator::Instance().BuildGameData();
        GameManager* gm = MakeBareRoot();
        FightTime::timeScale = 1.0f;
        StepUntil([&] { return gm->IsInState(GameState::Prepare); }, 400);
        EXPECT_TRUE(gm->IsInState(GameState::Prepare));
        return gm;
    }
    static AssistRendererManager& Assist() { return dynamic_cast<AssistRendererManager&>(FightRoot::AssistRenderer()); }
    static std::vector<Vector3> Places(const CoreList& army) {
        std::vector<Vector3> out;
        for (const auto& ship : army) {
            out.push_back(ship->transform()->position());
        }
        return out;
    }
};

TEST_F(SampleBattleViewTest, TheFormationSetInPrepareComesBackInTheNextBattle) {
    std::vector<Vector3> saved;
    {
        lua::State lua;
        GameManager* gm = StartToPrepare(lua);
        for (A aid : {A::EmBattle, A::EmBattleFoe, A::BattleGrid}) {
            ASSERT_NE(Assist().Assist(aid), nullptr);
        }
        EXPECT_TRUE(Assist().Assist(A::EmBattle)->activeSelf());
        EXPECT_TRUE(Assist().Assist(A::BattleGrid)->activeSelf());
        EXPECT_FALSE(Assist().Assist(A::EmBattleFoe)->activeSelf()) << "the foe's area only in two-side battles";
        const CoreList& army = gm->GetPlayerArmy();
        ASSERT_GE(army.size(), 2u);
        for (const Vector3& p : Places(army)) {
            const Vector3 inside = Assist().CheckEmBattleBounds(p);
            EXPECT_NEAR(inside.x, p.x, 1e-2f) << "the default layout stands inside the own area";
            EXPECT_NEAR(inside.z, p.z, 1e-2f);
        }
        // The player moves one ship inside the area, as a drag during prepare does.
        Core* moved = army[0].get();
        const Vector3 to = Assist().CheckEmBattleBounds(moved->transform()->position() + Vector3{35, 0, -25});
        moved->transform()->SetPosition(to);
        std::vector<Vector3> last = Places(army);
        StepUntil(
            [&] {
                if (gm->IsInState(GameState::Prepare)) {
                    last = Places(army);
                }
                return gm->IsInState(GameState::Playing);
            },
            400);
        ASSERT_TRUE(gm->IsInState(GameState::Playing));
        saved = last;
        EXPECT_FALSE(Assist().Assist(A::EmBattle)->activeSelf()) << "play switches the areas off";

        // A planned path drawn as a ribbon through the smoother.
        Core* ship = army[1].get();
        ship->Engine()->Path().AddPoints(
            {ship->transform()->position() + Vector3{0, 0, 200}, ship->transform()->position() + Vector3{200, 0, 300}});
        auto& paths = dynamic_cast<PathRendererManager&>(FightRoot::PathRenderer());
        paths.ShowOnly(ship);
        const PathRendererManager::InternalRenderer* display = paths.Find(ship);
        ASSERT_NE(display, nullptr);
        ASSERT_NE(display->TrackPath(), nullptr);
        EXPECT_EQ(display->TrackPath()->Mesh()->vertexCount(), 2 * PathRenderer::MaxPoint);
        engine::Object::Destroy(gm->gameObject());
        Step();
        ZtPlayerPrefs::Save(); // the next start resets the engine, as a restart would
    }
    lua::State lua;
    GameManager* gm = StartToPrepare(lua);
    const std::vector<Vector3> restored = Places(gm->GetPlayerArmy());
    ASSERT_EQ(restored.size(), saved.size());
    // Two decimals in the area's scaled frame: within a world unit.
    for (std::size_t i = 0; i < saved.size(); ++i) {
        EXPECT_NEAR(restored[i].x, saved[i].x, 1.0f) << i;
        EXPECT_NEAR(restored[i].z, saved[i].z, 1.0f) << i;
    }
}

} // namespace
} // namespace vor::test
