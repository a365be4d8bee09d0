/*
 * Checks the battle's data record and its players: starting values, what a reset clears, counts
 * and lookups derived from the player lists, and the same data driven from Lua. The plain tests
 * fill the public lists directly and then ask for totals. totalEnemy and players keep earlier
 * results, so the order of filling and asking is part of what is tested. The script tests wrap a
 * shared object as a Lua global and compare what scripts write with the C++ fields, then read
 * derived values back through the script.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/core/BattleLuaBinding.h"
#include "battle/rules/DeviceData.h"
#include "battle/rules/FightData.h"
#include "platform/log/Log.h"
#include "platform/lua/State.h"

namespace vor {
namespace {

// The id given here lasts only until the ship joins a player, since AddSpaceshipData overwrites it
// with the player's own id.
std::shared_ptr<SpaceshipData> Ship(std::int64_t playerId = 0) {
    auto s = std::make_shared<SpaceshipData>();
    s->playerId = playerId;
    return s;
}

// The id is set before the ships are added, because each ship is stamped with it at that moment. A
// seed of 0 counts as no seed in GetRivalryPlayerExistRandomSeed, which is why it is the default.
std::shared_ptr<Player> PlayerWith(std::int64_t id, int ships, std::int64_t seed = 0) {
    auto p = std::make_shared<Player>();
    p->uniqueId = id;
    p->randomSeed = seed;
    for (int i = 0; i < ships; ++i) {
        p->AddSpaceshipData(Ship());
    }
    return p;
}

// Every field Reset keeps, set away from its default.
void SetKeptFields(FightData& d) {
    // The reset test calls this on a second object too and compares the two field by field. A
    // further field that Reset keeps has to be set here and compared there, or its loss would go
    // unnoticed.
    d.delegateId = 7;
    d.fightType = FightData::FightTypeEnum::Delegate;
    d.attackId = 8;
    d.isOpenGVGBattleSpeedUp = true;
    d.isOptimizeMuzzleShootPack = true;
    d.isPartialLoadWave = true;
    d.waveBossId = 9;
    d.beginPlayingTime = 1.5f;
    d.realPlayingTime = 10;
    d.otherCache = 2.5f;
    d.isRenderingDamage = true;
    d.isOpenBulletMaxNumLimit = true;
    d.arMaster = true;
    d.debuffProbabilityMax = 0.5f;
    d.debuffRangeMax = 0.75f;
    d.debuffRangeMin = 0.25f;
}

// Shows the values a new object holds before anything is loaded. They are not all the values Reset
// leaves: the battle state differs, as the next test shows.
TEST(FightDataTest, ConstructorDefaults) {
    FightData d;
    EXPECT_EQ(d.battleState, BattleState::PVB);
    EXPECT_EQ(d.logicState, LogicState::Initialize);
    EXPECT_EQ(d.fightType, FightData::FightTypeEnum::None);
    EXPECT_TRUE(d.clientBlue);
    EXPECT_EQ(d.rangeModeId, -1);
    EXPECT_EQ(d.replayMode, ReplayMode::None);
    const std::vector<std::pair<float, float>> ar = {
        {d.arScale, 250.0f}, {d.arHeight, 170.0f},  {d.arOffest, -1200.0f}, {d.arDistance, 3.0f},
        {d.arDoor, 180.0f},  {d.arLerpDoor, 20.0f}, {d.arLimitDoor, 50.0f}};
    for (auto [value, expected] : ar) {
        EXPECT_EQ(value, expected);
    }
    EXPECT_TRUE(d.battleName.empty());
    // Absent, not empty: the grade tables are optionals, and a battle without them differs from
    // one with empty lists.
    EXPECT_FALSE(d.bulletLimitGradeNums.has_value());
    EXPECT_FALSE(d.bulletLimitGradeFactors.has_value());
    EXPECT_EQ(d.rageModeBuffData, nullptr);
    Player p;
    EXPECT_EQ(p.side, 1);
    EXPECT_TRUE(p.Spaceships().empty());
    EXPECT_FALSE(p.name.has_value());
}

// Gives the lists and the other fields contents that differ from a blank battle, so anything Reset
// leaves alone shows up afterwards. The kept fields are set first and compared at the end.
TEST(FightDataTest, ResetBlanksTheBattleAndKeepsTheListedFields) {
    FightData d;
    SetKeptFields(d);
    d.bulletLimitGradeNums = std::vector<std::int32_t>{10, 20};
    d.bulletLimitGradeFactors = std::vector<float>{0.5f, 0.25f};
    d.oneSelfDatas.push_back(PlayerWith(1, 2));
    d.rivalryDatas.push_back(PlayerWith(2, 3));
    d.friendPlayerDatas.push_back(std::make_shared<SupportData>());
    d.selfNeturalDatas.push_back(std::make_shared<WaveData>());
    d.pveDatas.push_back(std::make_shared<WaveData>());
    d.obstacleDatas.push_back(std::make_shared<ObstacleData>());
    d.bornDevices.push_back(std::make_shared<DeviceData>(std::make_shared<SkillData>()));
    d.rivalrySupportDatas.push_back(std::make_shared<SupportData>());
    d.opponentSupportDatas.push_back(std::make_shared<SupportData>());
    d.dramaDatas.push_back(std::make_shared<DramaData>());
    d.checkBullets.push_back(3);
    d.specialAttackDatas[1] = std::make_shared<BufferData>();
    d.titanAmmunitionDatas[1] = std::make_shared<TitanAmmunitionData>();
    d.rageModeBuffData = std::make_shared<RageModeBuffData>();
    d.clientId = 5;
    d.masterSeed = 6;
    d.battleName = "Orion";
    d.arScale = 1.0f;
    d.warRange = {800.0f, 0.0f, 600.0f};
    d.destroyed_RivalrySpaceship_InWar = 4;
    d.rangeModeId = 3;
    d.replayMode = ReplayMode::Replay;
    d.battleState = BattleState::PVP;
    d.logicState = LogicState::Playing;
    d.clientBlue = false;
    d.mission.AddMission(1);
    d.maxTotalDamage = 12;
    // Asking here fills both caches before the reset. Without that, the 0 and the empty list after
    // it would prove nothing about the caches. PVP is two-sided, so the three rival ships count in
    // full.
    ASSERT_EQ(d.totalEnemy(), 3);
    ASSERT_EQ(d.players().size(), 2u);

    d.Reset();

    // Reset ends in PVU, while a newly constructed object starts in PVB.
    EXPECT_EQ(d.battleState, BattleState::PVU);
    EXPECT_EQ(d.logicState, LogicState::Initialize);
    EXPECT_TRUE(d.clientBlue);
    EXPECT_EQ(d.mission.MissCount(), 0);
    EXPECT_EQ(d.maxTotalDamage, 0);
    EXPECT_TRUE(d.oneSelfDatas.empty() && d.rivalryDatas.empty() && d.friendPlayerDatas.empty());
    EXPECT_TRUE(d.selfNeturalDatas.empty() && d.pveDatas.empty() && d.obstacleDatas.empty());
    EXPECT_TRUE(d.bornDevices.empty() && d.rivalrySupportDatas.empty() && d.opponentSupportDatas.empty());
    EXPECT_TRUE(d.dramaDatas.empty() && d.checkBullets.empty());
    EXPECT_TRUE(d.specialAttackDatas.empty() && d.titanAmmunitionDatas.empty());
    EXPECT_EQ(d.rageModeBuffData, nullptr);
    EXPECT_FALSE(d.bulletLimitGradeNums.has_value());
    EXPECT_FALSE(d.bulletLimitGradeFactors.has_value());
    EXPECT_EQ(d.clientId, 0);
    EXPECT_EQ(d.masterSeed, 0);
    EXPECT_TRUE(d.battleName.empty());
    EXPECT_EQ(d.arScale, 250.0f);
    EXPECT_EQ(d.warRange, engine::Vector3::zero());
    EXPECT_EQ(d.destroyed_RivalrySpaceship_InWar, 0);
    EXPECT_EQ(d.rangeModeId, -1);
    EXPECT_EQ(d.replayMode, ReplayMode::None);
    EXPECT_EQ(d.totalEnemy(), 0); // the caches went with the lists
    EXPECT_TRUE(d.players().empty());

    // A new object with only the kept values set serves as the reference, so the expected numbers
    // are written down once, in SetKeptFields.
    FightData expected;
    SetKeptFields(expected);
    EXPECT_EQ(d.delegateId, expected.delegateId);
    EXPECT_EQ(d.fightType, expected.fightType);
    EXPECT_EQ(d.attackId, expected.attackId);
    EXPECT_EQ(d.isOpenGVGBattleSpeedUp, expected.isOpenGVGBattleSpeedUp);
    EXPECT_EQ(d.isOptimizeMuzzleShootPack, expected.isOptimizeMuzzleShootPack);
    EXPECT_EQ(d.isPartialLoadWave, expected.isPartialLoadWave);
    EXPECT_EQ(d.waveBossId, expected.waveBossId);
    EXPECT_EQ(d.beginPlayingTime, expected.beginPlayingTime);
    EXPECT_EQ(d.realPlayingTime, expected.realPlayingTime);
    EXPECT_EQ(d.otherCache, expected.otherCache);
    EXPECT_EQ(d.isRenderingDamage, expected.isRenderingDamage);
    EXPECT_EQ(d.isOpenBulletMaxNumLimit, expected.isOpenBulletMaxNumLimit);
    EXPECT_EQ(d.arMaster, expected.arMaster);
    EXPECT_EQ(d.debuffProbabilityMax, expected.debuffProbabilityMax);
    EXPECT_EQ(d.debuffRangeMax, expected.debuffRangeMax);
    EXPECT_EQ(d.debuffRangeMin, expected.debuffRangeMin);
}

// Which modes are two-sided, multiplayer, save their formation or are level modes.
TEST(FightDataTest, ModeKindsOverEveryMode) {
    struct Case {
        BattleState mode;
        bool twoSided, multiplayer, saved, level;
    };
    using B = BattleState;
    // Two-sided modes are PVP, GVG and WTF; multiplayer ones are WOLF and DUEL, and no mode is
    // both. The level modes PVE, PVB and PVU are also among those that save. The table is written
    // by hand, so a mode added to the enum needs its own row here.
    const Case cases[] = {
        {B::NONE, false, false, false, false}, {B::TVE, false, false, false, false},
        {B::PVE, false, false, true, true},    {B::PVD, false, false, true, false},
        {B::PVR, false, false, false, false},  {B::PVP, true, false, false, false},
        {B::GVE, false, false, false, false},  {B::GVG, true, false, false, false},
        {B::PVG, false, false, false, false},  {B::PVT, false, false, true, false},
        {B::WTF, true, false, false, false},   {B::PVB, false, false, true, true},
        {B::PVM, false, false, true, false},   {B::PGB, false, false, true, false},
        {B::PTE, false, false, true, false},   {B::MNV, false, false, true, false},
        {B::PVU, false, false, true, true},    {B::ROUTE, false, false, false, false},
        {B::Military, false, false, false, false}, {B::WOLF, false, true, false, false},
        {B::DUEL, false, true, false, false},  {B::VVV, false, false, false, false},
    };
    for (const Case& c : cases) {
        // Puts the mode's number into each failure message, since the four checks below look the
        // same for each row.
        SCOPED_TRACE(static_cast<int>(c.mode));
        FightData d;
        d.battleState = c.mode;
        EXPECT_EQ(d.isDoubleMode(), c.twoSided);
        EXPECT_EQ(d.isMultiplayer(), c.multiplayer);
        EXPECT_EQ(d.isSaveMode(), c.saved);
        EXPECT_EQ(d.isLevelMode(), c.level);
    }
    using F = FightData::FightTypeEnum;
    // Only Auto and NoOneToPlay count as automatic; a delegated fight does not.
    for (auto [type, automatic] : {std::pair{F::None, false}, std::pair{F::Auto, true}, std::pair{F::NoOneToPlay, true},
                                   std::pair{F::ToPlayInPerson, false}, std::pair{F::Delegate, false}}) {
        FightData d;
        d.fightType = type;
        EXPECT_EQ(d.IsAutoFight(), automatic) << static_cast<int>(type);
    }
}

// Outside the two-sided modes the total is one less than the number of enemy ships: PVB with 3
// gives 2, while GVG with 3 gives 3. With no enemies it stays at 0 and does not become -1.
TEST(FightDataTest, TotalEnemyLessOneOutsideTwoSidedModesAndFrozenOnceNotZero) {
    struct Case {
        BattleState mode;
        int enemies;
        std::int32_t expected;
    };
    for (const Case& c : std::vector<Case>{{BattleState::PVE, 1, 0},
                                           {BattleState::PVP, 1, 1},
                                           {BattleState::PVE, 0, 0},
                                           {BattleState::GVG, 3, 3},
                                           {BattleState::PVB, 3, 2}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        FightData d;
        d.battleState = c.mode;
        // These enemies come from a wave, those in the second half from rival players; both feed
        // the same total.
        auto wave = std::make_shared<WaveData>();
        for (int i = 0; i < c.enemies; ++i) {
            wave->spDatas().push_back(Ship());
        }
        d.pveDatas.push_back(wave);
        EXPECT_EQ(d.totalEnemy(), c.expected);
    }

    FightData d;
    d.battleState = BattleState::PVE;
    // Asked once while the lists are empty, to show that a result of 0 is not kept as a final
    // answer.
    EXPECT_EQ(d.totalEnemy(), 0);
    d.rivalryDatas.push_back(PlayerWith(1, 2)); // 0 is computed again
    // Two rival ships less one gives 1, and from now on this value is kept.
    EXPECT_EQ(d.totalEnemy(), 1);
    d.rivalryDatas.push_back(PlayerWith(2, 5)); // not 0: frozen
    // A new count would be 2 + 5 - 1 = 6, but the kept 1 is returned.
    EXPECT_EQ(d.totalEnemy(), 1);
}

// Ships are sorted by whether their player's id equals clientId. Player 10 has 2 ships of its own;
// the mate adds 1 and the supporting player 3, which makes 4 for the team and 6 in all.
TEST(FightDataTest, ClientCountsSplitIntoOwnAndTeamShips) {
    FightData d;
    d.clientId = 10;
    auto own = std::make_shared<Player>();
    own->uniqueId = 10;
    own->AddSpaceshipData(Ship());
    own->AddSpaceshipData(Ship());
    auto mate = PlayerWith(3, 1); // a team id below the client's counts too
    auto support = std::make_shared<SupportData>();
    support->player = PlayerWith(12, 3);
    d.oneSelfDatas = {own, mate};
    d.friendPlayerDatas = {support};
    EXPECT_EQ(d.totalClient(), 6);
    EXPECT_EQ(d.realTotalClient(), 2);
    EXPECT_EQ(d.realTeamTotal(), 4);
    // Each ship falls into exactly one of the two groups, so the parts must add up to the total.
    EXPECT_EQ(d.realTotalClient() + d.realTeamTotal(), d.totalClient());
}

// The first call to players() builds the list and later calls return it unchanged. GetPlayer reads
// the same list, so a rival added afterwards cannot be found by its id either. Code that changes
// the player lists in mid-battle has to call clearPlayers.
TEST(FightDataTest, PlayersCacheMissesLaterRivalsUntilCleared) {
    FightData d;
    // The players have no ships because only the players themselves are counted here.
    d.oneSelfDatas.push_back(PlayerWith(1, 0));
    d.rivalryDatas.push_back(PlayerWith(2, 0));
    ASSERT_EQ(d.players().size(), 2u);
    d.rivalryDatas.push_back(PlayerWith(3, 0));
    EXPECT_EQ(d.players().size(), 2u);
    EXPECT_EQ(d.GetPlayer(3), nullptr);
    d.clearPlayers();
    EXPECT_EQ(d.players().size(), 3u);
    EXPECT_EQ(d.GetPlayer(3), d.rivalryDatas.back().get());
    EXPECT_EQ(d.players().front(), d.oneSelfDatas.front()); // own side first
}

// The remainder in C++ keeps the sign of the number: 23 % 10 is 3, but -13 % 10 is -3. So -13 does
// not match a listed 3, and it does match a listed -3.
TEST(FightDataTest, CheckIndexComparesTheSignedLastDigit) {
    FightData d;
    d.checkBullets = {3};
    struct Case {
        std::int32_t index;
        bool expected;
    };
    for (const Case& c : std::vector<Case>{{23, true}, {3, true}, {-13, false}, {24, false}, {0, false}}) {
        EXPECT_EQ(d.checkIndex(c.index), c.expected) << c.index;
    }
    d.checkBullets = {-3};
    EXPECT_TRUE(d.checkIndex(-13));
}

// Of the seeds 0, 77 and 88 the first is passed over because it is 0, so player 2 is found and not
// player 3. Lookups that find nothing, also in an empty list, return null.
TEST(FightDataTest, LookupsFindTheFirstMatchOrNothing) {
    FightData d;
    EXPECT_EQ(d.GetRivalryPlayerExistRandomSeed(), nullptr);
    d.rivalryDatas = {PlayerWith(1, 0, 0), PlayerWith(2, 0, 77), PlayerWith(3, 0, 88)};
    ASSERT_NE(d.GetRivalryPlayerExistRandomSeed(), nullptr);
    EXPECT_EQ(d.GetRivalryPlayerExistRandomSeed()->uniqueId, 2);
    EXPECT_EQ(d.GetRivalryPlayer(3), d.rivalryDatas[2].get());
    EXPECT_EQ(d.GetRivalryPlayer(4), nullptr);
    EXPECT_EQ(d.totalClientHpPercent(), 0.0f); // no ships: the divisor is 1
}

// Camp and id are set on the player before the ship is added, because the stamp is made during the
// add. The ship's own camp 3 and id 7 are replaced by 1011 and 42.
TEST(FightDataTest, PlayerStampsItsShipsAndRemovesTheFirstOccurrence) {
    Player p;
    p.camp = 1011;
    p.uniqueId = 42;
    auto s = Ship(7);
    s->playerCamp = 3;
    s->index = 5;
    p.AddSpaceshipData(s);
    EXPECT_EQ(s->playerCamp, 1011);
    EXPECT_EQ(s->playerId, 42);
    // The argument is the ship's index field, not its place in the list: the only ship stands at
    // place 0 and is found under 5.
    EXPECT_EQ(p.GetSpaceshipData(5), s.get());
    EXPECT_EQ(p.GetSpaceshipData(6), nullptr);
    // The same ship may be in the list twice. One removal takes out one entry, so one of the two
    // remains.
    p.AddSpaceshipData(s);
    p.RemoveSpaceshipData(s.get());
    EXPECT_EQ(p.Spaceships().size(), 1u);
    p.SetRFIPlayerId(9);
    // The setter writes through to the nested realFighterInfo and leaves uniqueId to its own
    // field.
    EXPECT_EQ(p.realFighterInfo.playerId, 9);
}

// Each test gets its own Lua state, with the battle classes installed before its body runs, so
// globals set by one test cannot reach another.
class FightDataScriptTest : public ::testing::Test {
protected:
    void SetUp() override { InstallBattleLua(lua); }
    lua::State lua;
};

// The first script writes and C++ reads the result; the second script reads derived values back.
// In scripts the totals and the mode flag are plain properties without a call, although they are
// methods in C++, while lookups with an argument are called with a colon.
TEST_F(FightDataScriptTest, ScriptsFillAndReadBothClasses) {
    auto data = std::make_shared<FightData>();
    // Script and test share one object through the shared pointer, so what the script assigns can
    // be read from `data` at once.
    lua.Set("fd", lua.Wrap(data));
    // Camp and id are assigned before me:AddSpaceshipData, since that call stamps the ship. The
    // later check for playerCamp 1 depends on this order.
    ASSERT_TRUE(lua.DoString(R"(
        fd:Reset()
        fd.clientId = 10
        fd.battleState = 1
        fd.battleName = "Orion"
        fd.arScale = 300.5
        fd.warRange = Vector3.New(800, 0, 600)
        fd.checkBullets:Add(3)
        local me = Player.New()
        me.uniqueId = 10
        me.camp = 1
        me.name = "Ada"
        me.RFIPlayerName = "Real Ada"
        local ship = SpaceshipData.New()
        ship.index = 4
        me:AddSpaceshipData(ship)
        fd.oneSelfDatas:Add(me)
        local rival = Player.New()
        rival.uniqueId = 20
        rival.randomSeed = 99
        fd.rivalryDatas:Add(rival)
    )"));
    EXPECT_EQ(data->clientId, 10);
    EXPECT_EQ(data->battleState, BattleState::PVE);
    EXPECT_EQ(data->battleName, "Orion");
    EXPECT_EQ(data->arScale, 300.5f);
    EXPECT_EQ(data->warRange, (engine::Vector3{800.0f, 0.0f, 600.0f}));
    ASSERT_EQ(data->oneSelfDatas.size(), 1u);
    EXPECT_EQ(data->oneSelfDatas[0]->Spaceships()[0]->playerCamp, 1);
    EXPECT_EQ(data->oneSelfDatas[0]->RFIPlayerName(), "Real Ada");

    // One ship of player 10 makes both totals 1. The index 23 ends in the listed 3, rival 20 has
    // the only seed, both players are listed, and PVE is a level mode. arLimitDoor was not
    // assigned, so it still has its default of 50.
    lua::Results r = lua.DoString(R"(
        return fd.totalClient, fd.realTotalClient, fd:checkIndex(23), fd:GetRivalryPlayerExistRandomSeed().uniqueId,
               fd:GetPlayer(10).name, fd.players.Count, fd.isLevelMode, fd.arLimitDoor
    )");
    ASSERT_TRUE(r);
    ASSERT_EQ(r.size(), 8u);
    EXPECT_EQ(r[0].AsInteger(), 1);
    EXPECT_EQ(r[1].AsInteger(), 1);
    EXPECT_TRUE(r[2].AsBool());
    EXPECT_EQ(r[3].AsInteger(), 20);
    EXPECT_EQ(r[4].AsString(), "Ada");
    EXPECT_EQ(r[5].AsInteger(), 2);
    EXPECT_TRUE(r[6].AsBool());
    EXPECT_EQ(r[7].AsNumber(), 50.0);
}

// Shows two things: list properties give scripts the real list and not a copy, and SetRuntimes can
// be called with or without a leading index.
TEST_F(FightDataScriptTest, RecordListsAreTheLiveListsAndBothStampFormsReachScripts) {
    auto ship = std::make_shared<SpaceshipData>();
    auto uav = std::make_shared<UavData>();
    ship->AddDeviceData(std::make_shared<DeviceData>(std::make_shared<SkillData>()));
    uav->AddDeviceData(std::make_shared<DeviceData>(std::make_shared<SkillData>()));
    lua.Set("ship", lua.Wrap(ship));
    lua.Set("uav", lua.Wrap(uav));
    // `talent` and `first` are left global on purpose: a Lua local ends with its chunk, and the
    // second script has to read both. `first` saves the index before the second SetRuntimes call.
    ASSERT_TRUE(lua.DoString(R"(
        ship:AddUavData(uav)
        ship:AddCharacterData(CharacterData.New())
        talent = TalentData.New()
        talent:AddTAD(TAData.New())
        ship:SetRuntimes(5, 77, 2, "Client")
        first = ship.index
        ship:SetRuntimes(88, 3, "Rivalry")
    )"));
    lua::Results r = lua.DoString(R"(
        ship.devices:Clear()
        return ship.devices.Count, ship.uavs.Count, ship.uavs:Get(0).devices.Count, ship.characters.Count,
               talent.Tads.Count, first, ship.index, ship.playerId, ship.playerCamp, ship.objectTag
    )");
    ASSERT_TRUE(r);
    ASSERT_EQ(r.size(), 10u);
    EXPECT_EQ(r[0].AsInteger(), 0) << "the ship's own list was cleared";
    EXPECT_EQ(r[1].AsInteger(), 1);
    // Clearing the ship's devices leaves the drone's own device list as it was.
    EXPECT_EQ(r[2].AsInteger(), 1);
    EXPECT_EQ(r[3].AsInteger(), 1);
    EXPECT_EQ(r[4].AsInteger(), 1);
    EXPECT_EQ(r[5].AsInteger(), 5);
    EXPECT_EQ(r[6].AsInteger(), 5) << "the three-value form keeps the index";
    EXPECT_EQ(r[7].AsInteger(), 88);
    EXPECT_EQ(r[8].AsInteger(), 3);
    EXPECT_EQ(r[9].AsString(), "Rivalry");
    // Both calls have a value of the wrong type: a number in the place of the tag, then a text in
    // the place of the camp. Neither form may accept them.
    EXPECT_FALSE(lua.DoString(R"(ship:SetRuntimes(88, 3, 4))"));
    EXPECT_FALSE(lua.DoString(R"(ship:SetRuntimes(1, 88, "x", "Client"))"));
}

// A refused assignment must do three things: fail the script, log the field's name and leave the
// old value. One object serves all the cases, since none of them may change it.
TEST_F(FightDataScriptTest, WrongTypesAndNonFiniteNumbersAreRefused) {
    auto data = std::make_shared<FightData>();
    lua.Set("fd", lua.Wrap(data));
    struct Case {
        std::string script;
        std::string error;
        std::function<bool()> kept;
    };
    // In Lua 0/0 is NaN and math.huge is infinity. Both have the number type, so a type check
    // alone would let them in. For the vector, one bad component is enough to refuse all three.
    // The texts and the 5 fail on their type.
    const std::vector<Case> cases = {
        {"fd.arScale = 0/0", "FightData.arScale : not a finite number", [&] { return data->arScale == 250.0f; }},
        {"fd.cameraAngle = math.huge", "FightData.cameraAngle : not a finite number",
         [&] { return data->cameraAngle == 0.0f; }},
        {"fd.warRange = Vector3.New(1, -math.huge, 0)", "FightData.warRange : not a finite number",
         [&] { return data->warRange == engine::Vector3::zero(); }},
        {"fd.clientId = 'ten'", "FightData.clientId", [&] { return data->clientId == 0; }},
        {"fd.arScale = 'big'", "FightData.arScale", [&] { return data->arScale == 250.0f; }},
        {"fd.oneSelfDatas:Add(5)", "Add", [&] { return data->oneSelfDatas.empty(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Opened anew for each case, so a message from an earlier case cannot satisfy this one.
        log::Capture capture;
        EXPECT_FALSE(lua.DoString(c.script));
        // A failure prints the first logged error. The empty check comes first, because there is
        // no element 0 when nothing was logged.
        EXPECT_TRUE(capture.Contains(c.error)) << (capture.Errors().empty() ? "" : capture.Errors()[0]);
        EXPECT_TRUE(c.kept());
    }
}

} // namespace
} // namespace vor
