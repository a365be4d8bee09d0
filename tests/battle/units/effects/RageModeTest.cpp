/*
 * Runs a schedule of buff stages against a battle clock and checks which ships hold a stage's
 * buffs, which stages the screen hears of and which notices go out. A test puts ships into the
 * army list, builds stages from buffs and side codes, passes the schedule on with Run and moves
 * the clock with At. The manager is a singleton that reads the ships through a hooked request and
 * the time from the fight data, so the steps share both. An earlier time does not lower the stage;
 * Reset sets it back to 0 and takes the running buffs off.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "battle/rules/FightMessage.h"
#include "battle/rules/RageModeBuffData.h"
#include "battle/units/effects/RageModeManager.h"
#include "platform/log/Log.h"
#include "tests/battle/units/effects/TalentTestSupport.h"

namespace vor::test {
namespace {

using B = BufferType;

class RageModeTest : public TalentTest {
protected:
    void SetUp() override {
        TalentTest::SetUp();
        // Returns the member by reference, so ships added later in a test are seen without a new
        // hook.
        hook::Set<&GameProxy::LogicRequestAllArmyInGame>([this](GameProxy*) -> const CoreList& { return all; });
        GameProxy::Instance().RegisterListener(FIGHT_MESSAGE::LOGIC_2_UI_RAGEMODE, stageListener);
        // The clock holds the time left, so equal values mean that nothing has elapsed yet.
        fight.totalPlayingTime = 300;
        fight.curPlayingTime = 300;
    }
    void TearDown() override {
        // Reset comes first, while the ships and the factory still exist, because it takes buffs
        // off ships. Without it the singleton would carry its stage into the next test.
        RageModeManager::Instance().Reset();
        // The listener captures this fixture, so it must be gone from the proxy before the fixture
        // is.
        GameProxy::Instance().UnRegisterListener(FIGHT_MESSAGE::LOGIC_2_UI_RAGEMODE, stageListener);
        TalentTest::TearDown();
    }
    // The tag and the camp are set on the record before the ship is built from it. The ship also
    // joins the army list; one made with Ship alone is not seen by the manager until a test adds
    // it.
    Core* Tagged(std::int32_t index, const char* tag, std::int32_t camp) {
        auto record = Record(index);
        record->objectTag = tag;
        record->playerCamp = camp;
        Core* ship = Ship({}, record, gm);
        all.push_back(engine::Ref<Core>(ship));
        return ship;
    }
    // Each buff comes with its target string: side codes joined by underscores, so "0_2" names the
    // sides 0 and 2. One buff may be listed twice with different targets.
    static std::shared_ptr<RageModeBuffDetailData> Stage(std::int32_t stage, std::int32_t start,
                                                         std::vector<std::pair<std::shared_ptr<BufferData>, const char*>>
                                                             buffs) {
        auto d = std::make_shared<RageModeBuffDetailData>(1, stage);
        d->StartTime = start;
        for (auto& [b, targets] : buffs) {
            d->SetBuffData(b, targets);
        }
        return d;
    }
    void Run(std::shared_ptr<RageModeBuffData> schedule) {
        // Init takes the whole fight data, so the schedule has to be stored there first.
        fight.rageModeBuffData = std::move(schedule);
        RageModeManager::Instance().Init(&fight);
    }
    // Turns elapsed seconds into time left and runs one update: At(60) sets 300 - 60 = 240. The
    // seconds in between are jumped over, not played.
    void At(std::int32_t elapsed) {
        fight.curPlayingTime = fight.totalPlayingTime - elapsed;
        RageModeManager::Instance().Update1s();
    }
    static bool Holds(Core* ship, std::int32_t id) {
        const BaseEffect* e = Holder(ship)->GetEffect(id);
        // An effect the holder still knows but whose count has dropped to 0 counts as not held,
        // just like a missing one.
        return e != nullptr && e->AddtionCount() > 0;
    }

    CoreList all;
    // Stage numbers in the order the screen message brought them; a stage that sends no message
    // leaves no entry.
    std::vector<std::int32_t> stages;
    events::Delegate<RageModeBuffDetailData*> stageListener = events::Delegate<RageModeBuffDetailData*>::From(
        this, [this](RageModeBuffDetailData* d) { stages.push_back(d->Stage); });
};

TEST_F(RageModeTest, StagesRiseAtTheirStartsAndTakeTheOldBuffsOff) {
    Core* enemy = Tagged(1, "Rivalry", 3); // an enemy-wave ship
    auto b1 = Define(B::KineHurtRise_int, 951, 5);
    auto b2 = Define(B::HotHurtRise_int, 952, 5);
    auto b3 = Define(B::ElecHurtRise_int, 953, 5);
    auto schedule = std::make_shared<RageModeBuffData>(1);
    schedule->SetRageModeBuffDetailData(Stage(1, 0, {{b1, "0"}}));
    schedule->SetRageModeBuffDetailData(Stage(2, 60, {{b2, "0"}}));
    schedule->SetRageModeBuffDetailData(Stage(3, 120, {{b3, "0"}}));
    // Taken up, its start of 5 would have raised stage 2 before second 59, where the list must
    // still read {1}.
    schedule->SetRageModeBuffDetailData(Stage(2, 5, {{b3, "0"}})); // a second stage 2 is ignored
    Run(schedule);
    At(0);
    EXPECT_TRUE(Holds(enemy, 951));
    // One second before stage 2 starts; together with At(60) this pins that a stage begins exactly
    // at its start time.
    At(59);
    EXPECT_EQ(stages, (std::vector<std::int32_t>{1}));
    At(60);
    EXPECT_FALSE(Holds(enemy, 951)) << "the old stage's buff went before the new one came";
    EXPECT_TRUE(Holds(enemy, 952));
    At(120);
    EXPECT_FALSE(Holds(enemy, 952));
    EXPECT_TRUE(Holds(enemy, 953));
    EXPECT_EQ(stages, (std::vector<std::int32_t>{1, 2, 3}));
    // Reset also takes the running stage's buff off the ships, as the next line checks.
    RageModeManager::Instance().Reset();
    EXPECT_FALSE(Holds(enemy, 953));
}

TEST_F(RageModeTest, AStageAddedOutOfStartOrderIsNeverReached) {
    auto b = Define(B::KineHurtRise_int, 951, 5);
    auto schedule = std::make_shared<RageModeBuffData>(1);
    // The capture has to be open before the stages are added, since the message is logged while
    // the second one is put in.
    log::Capture capture;
    schedule->SetRageModeBuffDetailData(Stage(1, 30, {{b, "0"}}));
    schedule->SetRageModeBuffDetailData(Stage(2, 10, {{b, "0"}}));
    EXPECT_TRUE(capture.Contains("RageModeBuffData.SetRageModeBuffDetailData"));
    // At 10 and at 29 the walk stops at stage 1, whose start of 30 is still ahead, so stage 2
    // behind it is not reached although its own start of 10 has come.
    EXPECT_EQ(schedule->GetRageModeBuffDetailDataByTime(10), nullptr);
    EXPECT_EQ(schedule->GetRageModeBuffDetailDataByTime(29), nullptr);
    // From 30 on the walk passes both and answers the last one it passed.
    EXPECT_EQ(schedule->GetRageModeBuffDetailDataByTime(30)->Stage, 2);
}

// Outside duels and two-side battles the codes go by the kind of ship: 0 is the enemy, 1 the
// player's own ships and 2 the neutrals.
TEST_F(RageModeTest, SideCodesChooseTheShips) {
    struct Case {
        const char* targets;
        bool own, enemy, neutral;
    };
    const Case cases[] = {
        {"-1", false, false, false},
        {"", false, false, false},
        {"0_2", false, true, true},
        {"1", true, false, false},
    };
    for (const Case& c : cases) {
        // The rounds share one fixture, so ships, heard stages and the manager's stage are cleared
        // first. The ships of the last round would otherwise still be in the army list.
        all.clear();
        stages.clear();
        RageModeManager::Instance().Reset();
        Core* own = Tagged(1, "Client", 1);
        Core* enemy = Tagged(2, "Rivalry", 3);
        Core* neutral = Tagged(3, "SelfNeutral", 10);
        auto schedule = std::make_shared<RageModeBuffData>(1);
        schedule->SetRageModeBuffDetailData(Stage(1, 0, {{Define(B::KineHurtRise_int, 951, 5), c.targets}}));
        Run(schedule);
        At(0);
        EXPECT_EQ(Holds(own, 951), c.own) << c.targets;
        EXPECT_EQ(Holds(enemy, 951), c.enemy) << c.targets;
        EXPECT_EQ(Holds(neutral, 951), c.neutral) << c.targets;
    }
}

TEST_F(RageModeTest, DuelsAndTwoSideBattlesMatchThePlayersSideNumbers) {
    auto red = std::make_shared<Player>();
    // Side 2 is the neutral code in other battles. Here it must reach a "Client" ship, which shows
    // that the player's side number decides and not the tag.
    red->side = 2;
    hook::Scoped<&LuaFighterCreator::GetPlayerData> players(
        [&](LuaFighterCreator*, std::int64_t id) { return id == 77 ? red.get() : nullptr; });
    for (const BattleState state : {BattleState::DUEL, BattleState::PVP}) {
        SCOPED_TRACE(static_cast<int>(state));
        all.clear();
        RageModeManager::Instance().Reset();
        fight.battleState = state;
        auto record = Record(1);
        record->objectTag = "Client";
        record->playerId = 77;
        Core* duelist = Ship({}, record, gm);
        all.push_back(engine::Ref<Core>(duelist));
        // Tagged leaves the player id unset, so the hooked lookup has no player for this ship and
        // no code can match it.
        Core* stranger = Tagged(2, "Client", 1);
        auto schedule = std::make_shared<RageModeBuffData>(1);
        schedule->SetRageModeBuffDetailData(Stage(1, 0, {{Define(B::KineHurtRise_int, 951, 5), "2"}}));
        Run(schedule);
        At(0);
        EXPECT_TRUE(Holds(duelist, 951));
        EXPECT_FALSE(Holds(stranger, 951)) << "no player record";
    }
    fight.battleState = BattleState{};
}

TEST_F(RageModeTest, StageBuffsAreToldAsRageBuffsOfTheirStageAndStagesNeverFall) {
    Core* enemy = Tagged(1, "Rivalry", 3);
    Core* own = Tagged(2, "Client", 1);
    std::vector<std::string> told;
    // Unlike the fixture's own notice text, this one keeps the last parameter, which carries the
    // stage number.
    hook::Scoped<&GameProxy::NoticeAddEffect> notice(
        [&](GameProxy*, BaseEffect* e, std::int32_t number, BuffAction action, std::int32_t param) {
            told.push_back(std::to_string(e->id()) + " " + std::to_string(number) + " " +
                           std::to_string(static_cast<int>(action)) + " " + std::to_string(param));
        });
    auto b1 = Define(B::KineHurtRise_int, 951, 5);
    auto b2 = Define(B::HotHurtRise_int, 952, 5);
    auto schedule = std::make_shared<RageModeBuffData>(1);
    // The buff is listed for "0" and for "12". Codes are compared whole, so "12" matches neither 1
    // nor 2, and the own ship gets nothing.
    schedule->SetRageModeBuffDetailData(Stage(1, 0, {{b1, "0"}, {b1, "12"}})); // "12" is no side "1"
    schedule->SetRageModeBuffDetailData(Stage(2, 60, {{b2, "0"}}));
    Run(schedule);
    At(0);
    EXPECT_FALSE(Holds(own, 951));
    At(60);
    // Read as id, number, action and stage, with 5 for Rage. Stage 1 gives "951 1 5 1"; at 60 its
    // buff is taken off with number -1 and still under stage 1, and only then does 952 arrive
    // under stage 2.
    EXPECT_EQ(told, (std::vector<std::string>{"951 1 5 1", "951 -1 5 1", "952 1 5 2"}));
    At(10); // an earlier time never brings a lower stage back
    EXPECT_EQ(RageModeManager::Instance().CurStage(), 2);
    EXPECT_TRUE(Holds(enemy, 952));
    RageModeManager::Instance().Reset();
    EXPECT_EQ(RageModeManager::Instance().CurStage(), 0);
}

TEST_F(RageModeTest, MinusOneReachesNobodyEvenASideNumberedMinusOne) {
    fight.battleState = BattleState::DUEL;
    auto unsided = std::make_shared<Player>();
    // The side equals the target code here, so a plain comparison of numbers would match. The test
    // pins that "-1" means nobody before any side is looked at.
    unsided->side = -1;
    hook::Scoped<&LuaFighterCreator::GetPlayerData> players(
        [&](LuaFighterCreator*, std::int64_t id) { return id == 78 ? unsided.get() : nullptr; });
    auto record = Record(1);
    record->objectTag = "Client";
    record->playerId = 78;
    Core* duelist = Ship({}, record, gm);
    all.push_back(engine::Ref<Core>(duelist));
    auto schedule = std::make_shared<RageModeBuffData>(1);
    schedule->SetRageModeBuffDetailData(Stage(1, 0, {{Define(B::KineHurtRise_int, 951, 5), "-1"}}));
    Run(schedule);
    At(0);
    EXPECT_FALSE(Holds(duelist, 951));
    fight.battleState = BattleState{};
}

TEST_F(RageModeTest, NeutralsAreSideTwoAndEnemiesSideZeroAlone) {
    // Each code is tried alone, so a code that reached both kinds of ship would fail one of the
    // two rounds.
    for (const auto& [targets, enemyHolds, neutralHolds] :
         {std::tuple{"2", false, true}, std::tuple{"0", true, false}}) {
        all.clear();
        RageModeManager::Instance().Reset();
        Core* enemy = Tagged(2, "Rivalry", 3);
        Core* neutral = Tagged(3, "SelfNeutral", 10);
        // This ship shares camp 1 with the player's own ships in the other tests, but its tag
        // differs, and neither code may reach it.
        Core* ally = Tagged(4, "Friend", 1); // neither the player's own, neutral nor enemy
        auto schedule = std::make_shared<RageModeBuffData>(1);
        schedule->SetRageModeBuffDetailData(Stage(1, 0, {{Define(B::KineHurtRise_int, 951, 5), targets}}));
        Run(schedule);
        At(0);
        EXPECT_EQ(Holds(enemy, 951), enemyHolds) << targets;
        EXPECT_EQ(Holds(neutral, 951), neutralHolds) << targets;
        EXPECT_FALSE(Holds(ally, 951)) << targets;
    }
}

TEST_F(RageModeTest, AnEmptyStageTellsTheScreenNothing) {
    Tagged(1, "Rivalry", 3);
    auto schedule = std::make_shared<RageModeBuffData>(1);
    // A stage without buffs still counts as reached: the current stage becomes 1, and only the
    // message to the screen is left out.
    schedule->SetRageModeBuffDetailData(Stage(1, 0, {}));
    Run(schedule);
    At(0);
    EXPECT_TRUE(stages.empty());
    EXPECT_EQ(RageModeManager::Instance().CurStage(), 1);
}

} // namespace
} // namespace vor::test
