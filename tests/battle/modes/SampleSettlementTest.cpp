// The sample offline battle of data/lua played until the player quits: its settlement, as the
// connection supervisor receives it, decodes to the battle's own end state.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/core/BattleLuaBinding.h"
#include "battle/core/InstallBattle.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "messages/AllRecords.h"
#include "net/NetworkManager.h"
#include "platform/engine/assets/Resources.h"
#include "platform/lua/State.h"
#include "tests/battle/core/SceneRootSupport.h"

namespace vor::test {
namespace {

// Plays the scripted sample battle step by step, quits it, and compares the settlement that would
// go to the server with the fight data the battle left behind. A hook stands in for the network
// manager's send of that one record type, so each settlement is turned into bytes and kept for
// decoding. The root has to reach Playing before the manager is registered and the sixty battle
// steps run; EndGame then starts the settlement, which arrives some steps later. TearDown undoes
// what the test put into shared singletons: the registered manager, the battle player and the
// resource root.
class SampleSettlementTest : public SceneRootTest {
protected:
    void SetUp() override {
        SceneRootTest::SetUp();
        InstallBattle();
    }
    void TearDown() override {
        Network::NetworkProxy::Instance().UnRegisterManager();
        LuaFighterCreator::Instance().ClearBattlePlayer();
        engine::Resources::SetRoot("");
        SceneRootTest::TearDown();
    }
};

TEST_F(SampleSettlementTest, TheQuitSampleBattleSettlesWithItsFleetAsTheBattleLeftIt) {
    struct Captured {
        int code = 0;
        bool isReSend = false;
        std::vector<std::uint8_t> body;
    };
    std::vector<Captured> captured;
    // The record comes in by reference, so it is serialized inside the call. The checks below then
    // also cover the encoder and decoder, not just the values handed over.
    hook::Scoped<&LuaFramework::NetworkManager::SendMessage<C2SPveBattleSettlement>> atSupervisor(
        [&](LuaFramework::NetworkManager*, CmdCode code, const C2SPveBattleSettlement& record, bool, bool isReSend) {
            Captured c{ToInt(code), isReSend, {}};
            EXPECT_TRUE(Serialize(c.body, record));
            captured.push_back(std::move(c));
        });

    engine::Resources::SetRoot(VOR_SOURCE_DIR "/data");
    lua::State state;
    InstallBattleLua(state);
    ASSERT_TRUE(state.DoFile(VOR_SOURCE_DIR "/data/lua/SampleBattle.lua").ok);
    ASSERT_TRUE(state.DoString("SampleBattle.Describe(4242)").ok);
    LuaFighterCreator::Instance().BuildGameData();
    GameManager* gm = MakeBareRoot();
    FightTime::timeScale = 1.0f;
    // Whatever the wait did, the assertion after it decides: a battle that has not reached Playing
    // stops the test here instead of failing later on the settlement.
    StepUntil([&] { return gm->IsInState(GameState::Playing); }, 400);
    ASSERT_TRUE(gm->IsInState(GameState::Playing));
    auto* supervisor = engine::GameObject::Create("Net")->AddComponent<LuaFramework::NetworkManager>();
    Network::NetworkProxy::Instance().RegisterManager(supervisor);
    for (int i = 0; i < 60; ++i) {
        Step();
    }
    gm->EndGame(); // the player quits
    StepUntil([&] { return !captured.empty(); }, 400);
    // A reference into the creator's own data, read while the battle root still exists, so the
    // expectations follow whatever this run did to the ships.
    const FightData& d = LuaFighterCreator::Instance().Data();

    // Exactly one message, checked with ASSERT because captured[0] is indexed right after; a
    // second settlement for the same quit would fail here too.
    ASSERT_EQ(captured.size(), 1u);
    EXPECT_EQ(captured[0].code, 60101);
    EXPECT_TRUE(captured[0].isReSend);
    const std::optional<C2SPveBattleSettlement> got = Deserialize<C2SPveBattleSettlement>(captured[0].body);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->flag, 0) << "left by the player";
    EXPECT_EQ(got->enemyNum, d.destroyed_RivalrySpaceship_InWar);
    // Time played, not time left: with 174 s still on the clock the record must say 6.
    EXPECT_EQ(got->time, 180 - d.curPlayingTime);
    EXPECT_GT(got->time, 0);
    ASSERT_EQ(got->damages.size(), 3u);
    // Template ids and maximum hit points are fixed by the sample, while the values that change in
    // battle are read from the ship of the same index.
    const std::int32_t templates[] = {101, 102, 103};
    const std::int32_t maxHps[] = {5000, 4200, 6100};
    const auto& ships = d.oneSelfDatas.at(0)->Spaceships();
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const MBattleDamage& r = got->damages[i];
        const SpaceshipData& s = *ships.at(i);
        EXPECT_EQ(r.shipTypeId, templates[i]);
        EXPECT_EQ(r.maxHp, maxHps[i]);
        EXPECT_EQ(r.shipId, s.uniqueId);
        EXPECT_EQ(r.coreLife, s.curHp());
        EXPECT_EQ(r.energy, s.curEnergy());
        EXPECT_EQ(r.damage, s.totalDamage);
        EXPECT_EQ(r.bowLife, s.curBowLife);
        EXPECT_EQ(r.poopLife, s.curPoopLife);
        EXPECT_EQ(r.rightWingLife, s.curRightWingLife);
        EXPECT_EQ(r.leftWingLife, s.curLeftWingLife);
    }
    // The root goes, with one more step, while the Lua state and the send hook, both locals of
    // this test, are still alive.
    engine::Object::Destroy(gm->gameObject());
    Step();
}

} // namespace
} // namespace vor::test
