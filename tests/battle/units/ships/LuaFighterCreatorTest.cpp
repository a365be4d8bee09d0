// The script-facing builder: the binding steps, the setters and the script look-ups.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/core/BattleLuaBinding.h"
#include "battle/core/GameProxy.h"
#include "battle/rules/BattleHost.h"
#include "battle/rules/DeviceData.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/rules/GameMathf.h"
#include "battle/rules/SkillData.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "net/LuaStateCaller.h"
#include "net/NetworkHost.h"
#include "platform/log/Log.h"
#include "platform/lua/State.h"
#include "tests/battle/BattleTestSupport.h"

namespace vor::test {
namespace {

// The builder, the proxy and the host are singletons that outlive a test, so this fixture brings
// them to a known state before each test and clears them again afterwards.
class BuilderTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // Binding is refused while a battle is already bound, so one left by an earlier test would
        // make the first BindingFightData of this test do nothing.
        GameProxy::Instance().UnBinding();
        creator().ClearBattlePlayer();
        creator().SetPlayerId("0");
        creator().SetPveIndex(0);
        creator().SetNeturalIndex(0);
        creator().SetPveLineUpMode(false);
        BattleHost::Instance().GetPlayerSetting = nullptr;
    }
    void TearDown() override {
        GameProxy::Instance().UnBinding();
        creator().ClearBattlePlayer();
        // Tests store lambdas here that refer to their own local variables. The hook must be
        // emptied before anything in a later test can call it.
        BattleHost::Instance().GetPlayerSetting = nullptr;
        BattleTest::TearDown();
    }
    static LuaFighterCreator& creator() { return LuaFighterCreator::Instance(); }
    FightData& data() { return creator().Data(); }

    // Index 0 stands for a ship without an index, and binding then draws one for it; any other
    // value stays as given. The ship carries one device with one skill, so a ship bound with index
    // 0 uses up two numbers, one for itself and one for its skill.
    std::shared_ptr<SpaceshipData> Ship(std::int32_t index = 0) {
        auto ship = creator().CreateSpaceship();
        ship->index = index;
        ship->AddDeviceData(creator().CreateDevice(creator().CreateSkillData("0")));
        return ship;
    }
    // Goes through AddPlayerList, the list binding sorts into the two sides. Supports must be
    // added through the other Add calls instead, since binding treats them by different rules.
    std::shared_ptr<Player> AddPlayer(const std::string& id, std::int32_t camp, int ships) {
        auto p = creator().CreatePlayer(id);
        p->camp = camp;
        for (int i = 0; i < ships; ++i) {
            p->AddSpaceshipData(Ship());
        }
        creator().AddPlayerList(p);
        return p;
    }
};

// The fixture of the binding steps: a client with two ships, two enemy waves, a neutral wave,
// friendly and rival supports, a rival, an ally and a wave-value carrier.
TEST_F(BuilderTest, BindingStampsIndicesSidesTagsAndCarrierValues) {
    creator().SetPlayerId("42");
    // One enemy wave is to take values from the carrier. The second wave made below lies beyond
    // that count and must stay as it is.
    creator().SetPveIndex(1);
    auto client = AddPlayer("42", 1, 2);
    client->side = 2;
    client->randomSeed = 99;
    auto ally = AddPlayer("43", 1, 1);
    auto rival = AddPlayer("77", 5, 1);
    auto wave1 = creator().CreateWavePve();
    wave1->AddSpaceship(Ship());
    wave1->AddSpaceship(Ship(30001));
    // This low maximum is what limits the energy the ship receives from the carrier, so it matters
    // for the last checks of the test.
    wave1->spDatas()[1]->maxEnergy = 20;
    auto wave2 = creator().CreateWavePve();
    wave2->AddSpaceship(Ship());
    auto neutral = creator().CreateWaveNertual();
    neutral->AddSpaceship(Ship());
    auto friendSupport = creator().CreatePlayer("50");
    friendSupport->camp = 1;
    friendSupport->AddSpaceshipData(Ship());
    creator().AddFriendPlayerList(friendSupport);
    auto rivalSupport = creator().CreatePlayer("60");
    rivalSupport->camp = 5;
    rivalSupport->AddSpaceshipData(Ship());
    creator().AddSupportPlayerList(rivalSupport, 30, 9);
    // Carries hull and energy for the first enemy wave's ship of index 30001.
    auto carrier = creator().CreatePlayer("0");
    // Player id 0 with a camp other than the client's makes this a carrier of values. Although its
    // camp is not the client's, it must not turn up among the rivals.
    carrier->camp = 3;
    auto values = Ship(30001);
    values->maxHp = 900;
    values->SetCurHp(800);
    // The maximum goes in before the current energy, because SetCurEnergy holds its value to the
    // maximum of that moment. In the other order the 40 would be cut down.
    values->maxEnergy = 50;
    values->SetCurEnergy(40);
    values->curBowLife = 7;
    carrier->AddSpaceshipData(values);
    creator().AddPlayerList(carrier);
    auto obstacle = creator().CreateObstacle();
    obstacle->SetDevice(std::make_shared<DeviceData>(std::make_shared<SkillData>()));

    creator().BindingFightData();

    FightData& d = data();
    EXPECT_EQ(GameProxy::Instance().LogicRequestGameData(), &d);
    EXPECT_EQ(d.clientId, 42);
    // The client was given side 2, which is not the blue one. Camp and seed are likewise taken
    // from the client's own player record.
    EXPECT_FALSE(d.clientBlue);
    EXPECT_EQ(d.clientCamp, 1);
    EXPECT_EQ(d.clientSeed, 99);
    // Client ships: each ship's index before its skills.
    EXPECT_EQ(client->Spaceships()[0]->index, 1);
    // Ships and skills draw from one counter: first ship 1, its skill 2, second ship 3, its skill
    // 4. Changing the order of the binding steps changes every number from there on.
    EXPECT_EQ(client->Spaceships()[0]->devices()[0]->Skill()->uniqueId, 2);
    EXPECT_EQ(client->Spaceships()[1]->index, 3);
    EXPECT_EQ(client->Spaceships()[1]->devices()[0]->Skill()->uniqueId, 4);
    // Enemy waves, then the neutral wave; a given index stays.
    EXPECT_EQ(wave1->spDatas()[0]->index, 5);
    EXPECT_EQ(wave1->spDatas()[1]->index, 30001);
    // Keeping 30001 saves a number for the ship but not for its skill. The wave's first ship and
    // skill take 5 and 6, this skill takes 7, and the next wave starts at 8.
    EXPECT_EQ(wave1->spDatas()[1]->devices()[0]->Skill()->uniqueId, 7);
    EXPECT_EQ(wave2->spDatas()[0]->index, 8);
    EXPECT_EQ(neutral->spDatas()[0]->index, 10);
    // Then the skills of the other players' ships.
    EXPECT_EQ(ally->Spaceships()[0]->devices()[0]->Skill()->uniqueId, 14);
    // Sides.
    ASSERT_EQ(d.oneSelfDatas.size(), 2u);
    EXPECT_EQ(d.oneSelfDatas[0], client);
    EXPECT_EQ(d.oneSelfDatas[1], ally);
    // Rival 77 is the sole entry: neither the carrier nor the rival support is listed with the
    // players of the other side.
    ASSERT_EQ(d.rivalryDatas.size(), 1u);
    EXPECT_EQ(d.rivalryDatas[0], rival);
    // Tags and owners.
    EXPECT_EQ(client->Spaceships()[0]->objectTag, "Client");
    EXPECT_EQ(ally->Spaceships()[0]->objectTag, "Friend");
    EXPECT_EQ(rival->Spaceships()[0]->objectTag, "Rivalry");
    EXPECT_EQ(wave1->spDatas()[0]->objectTag, "Rivalry");
    // Enemy waves are stamped with camp 3 and neutral ones with camp 2. These are the same camps
    // by which a carrier names the kind of wave its values are for.
    EXPECT_EQ(wave1->spDatas()[0]->playerCamp, 3);
    EXPECT_EQ(neutral->spDatas()[0]->objectTag, "SelfNeutral");
    EXPECT_EQ(neutral->spDatas()[0]->playerCamp, 2);
    EXPECT_EQ(friendSupport->Spaceships()[0]->objectTag, "Client"); // a PVE support
    EXPECT_EQ(friendSupport->Spaceships()[0]->playerId, 50);
    EXPECT_EQ(rivalSupport->Spaceships()[0]->objectTag, "Rivalry");
    EXPECT_EQ(friendSupport->Spaceships()[0]->index, 0); // supports draw no ship index
    // The obstacle's skill was made without an owner. Binding gives it camp 10 and player 0, so it
    // belongs to no player.
    EXPECT_EQ(obstacle->device()->Skill()->playerCamp, 10);
    EXPECT_EQ(obstacle->device()->Skill()->playerId, 0);
    // The carrier's values, only in the first m_pveIndex waves.
    const SpaceshipData& boss = *wave1->spDatas()[1];
    EXPECT_EQ(boss.maxHp, 900);
    EXPECT_EQ(boss.curHp(), 800);
    EXPECT_EQ(boss.maxEnergy, 50);
    EXPECT_EQ(boss.curEnergy(), 20); // the energy comes before its maximum: held to the old one
    EXPECT_EQ(boss.curBowLife, 7);
    // Wave 2 keeps its initial value because SetPveIndex(1) lets the carrier reach the first wave
    // and no further.
    EXPECT_EQ(wave2->spDatas()[0]->maxHp, 0);
}

TEST_F(BuilderTest, DuelFriendSupportOfAnotherPlayerIsFriend) {
    // A support of another player in the client's camp is tagged "Client" in the PVE test above.
    // The duel mode is what turns the tag into "Friend".
    creator().SetBattleState(static_cast<int>(BattleState::DUEL));
    creator().SetClientId("42");
    AddPlayer("42", 1, 1);
    auto support = creator().CreatePlayer("43");
    support->camp = 1;
    support->AddSpaceshipData(Ship());
    creator().AddFriendPlayerList(support);
    creator().BindingFightData();
    EXPECT_EQ(support->Spaceships()[0]->objectTag, "Friend");
}

// The tags and owners binding gives the ships of supports and waves, by battle mode.
TEST_F(BuilderTest, SupportAndWaveShipsAreStampedByMode) {
    struct Case {
        BattleState mode;
        const char* friendTag;
    };
    for (const Case& c : {Case{BattleState::PVE, "Client"}, Case{BattleState::DUEL, "Friend"},
                          Case{BattleState::WOLF, "Friend"}, Case{BattleState::PVP, "Client"}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The clearing is also what allows the next BindingFightData in the same test. Without it
        // the second mode would be refused as already bound, and its ships would stay unstamped.
        creator().ClearBattlePlayer();
        creator().SetBattleState(static_cast<int>(c.mode));
        creator().SetClientId("42");
        AddPlayer("42", 1, 1);
        auto mate = creator().CreatePlayer("43");
        mate->camp = 1;
        mate->AddSpaceshipData(Ship());
        creator().AddFriendPlayerList(mate);
        // This support has the client's own id, so its ship is tagged "Client" in all four modes,
        // even in those that tag the other player's ship "Friend".
        auto own = creator().CreatePlayer("42"); // a support of the client's own
        own->AddSpaceshipData(Ship());
        creator().AddFriendPlayerList(own);
        auto opponent = creator().CreatePlayer("70");
        opponent->camp = 6;
        opponent->AddSpaceshipData(Ship());
        creator().AddOpponentSupportList(opponent);
        auto wave = creator().CreateWavePve();
        wave->AddSpaceship(Ship());
        // An owner is set beforehand so that the 0 expected below shows that binding wrote it, and
        // does not merely repeat a default.
        wave->spDatas()[0]->playerId = 5;
        creator().BindingFightData();
        EXPECT_EQ(mate->Spaceships()[0]->objectTag, c.friendTag);
        EXPECT_EQ(own->Spaceships()[0]->objectTag, "Client");
        const SpaceshipData& o = *opponent->Spaceships()[0];
        EXPECT_EQ(o.objectTag, "Rivalry");
        EXPECT_EQ(o.playerId, 70);
        EXPECT_EQ(o.playerCamp, 6);
        EXPECT_EQ(wave->spDatas()[0]->playerId, 0) << "wave ships belong to no player";
    }
}

// Outside guild battles the real-fighter id makes no master and no delegate; the boss comes from
// the objectives.
TEST_F(BuilderTest, BindingOutsideGuildBattlesAndTheBoss) {
    creator().SetBattleState(static_cast<int>(BattleState::PVE));
    creator().SetClientId("1");
    data().delegateId = 0; // a reset keeps it
    AddPlayer("1", 1, 0);
    auto master = AddPlayer("5", 2, 0);
    // Player 5 is flagged as master and carries the client's id as its real-fighter id. A lookup
    // that used this id outside a guild battle would take player 5 for the client and report it as
    // master.
    master->isMaster = 1;
    master->SetRFIPlayerId(1);
    creator().AddMission(1);
    // The value is passed as text, and binding reads the number from the mission entry.
    creator().SetMission(1, "ShipId", "3105");
    creator().BindingFightData();
    EXPECT_FALSE(data().isMaster);
    EXPECT_EQ(data().delegateId, 0);
    EXPECT_EQ(data().fightBossId, 3105) << "the boss comes from the objectives";
}

// A carrier of wave values (another camp, id 0) gives each of its ship's values to the wave ship of
// the same index, in the first waves of its kind the builder was told, and to no later wave.
TEST_F(BuilderTest, CarriersGiveEveryValueToTheirFirstWavesOnly) {
    for (const std::int32_t camp : {2, 3}) {
        SCOPED_TRACE(camp);
        creator().ClearBattlePlayer();
        creator().SetClientId("1");
        AddPlayer("1", 1, 0);
        // The count is set for the kind under test and left at 0 for the other, so values can
        // arrive only through the count that belongs to the carrier's camp.
        creator().SetPveIndex(camp == 3 ? 1 : 0);
        creator().SetNeturalIndex(camp == 2 ? 1 : 0);
        std::vector<std::shared_ptr<WaveData>> waves;
        for (int i = 0; i < 2; ++i) {
            waves.push_back(camp == 3 ? creator().CreateWavePve() : creator().CreateWaveNertual());
            // Both waves hold a ship of index 700. The index alone would match in either, and the
            // wave count is what keeps the second one unchanged.
            waves.back()->AddSpaceship(Ship(700));
        }
        auto carrier = AddPlayer("0", camp, 0);
        auto from = Ship(700);
        from->maxEnergy = 60;
        from->SetCurEnergy(0);
        from->maxHp = 900;
        from->SetCurHp(800);
        // The eight part values all differ, so two members swapped in the copying show up in the
        // comparison below.
        from->curBowLife = 1, from->maxBowLife = 2, from->curLeftWingLife = 3, from->maxLeftWingLife = 4;
        from->curPoopLife = 5, from->maxPoopLife = 6, from->curRightWingLife = 7, from->maxRightWingLife = 8;
        carrier->AddSpaceshipData(from);
        creator().BindingFightData();
        const SpaceshipData& got = *waves[0]->spDatas()[0];
        EXPECT_EQ((std::vector<std::int32_t>{got.curBowLife, got.maxBowLife, got.curLeftWingLife, got.maxLeftWingLife,
                                             got.curPoopLife, got.maxPoopLife, got.curRightWingLife,
                                             got.maxRightWingLife, got.maxHp, got.curHp(), got.maxEnergy}),
                  (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 900, 800, 60}));
        EXPECT_EQ(waves[1]->spDatas()[0]->maxHp, 0) << "the second wave is beyond the count";
        // Holds for both camps: a carrier differs from the client's camp but is never listed as an
        // opponent.
        EXPECT_TRUE(data().rivalryDatas.empty());
    }
}

TEST_F(BuilderTest, GvgClientDelegateAndMasterRules) {
    creator().SetBattleState(static_cast<int>(BattleState::GVG));
    creator().SetFightType(static_cast<int>(FightData::FightTypeEnum::Delegate));
    creator().SetClientId("500");
    // The client plays as delegate of player 7: found by its real-fighter id, and master by it.
    auto delegate = AddPlayer("7", 1, 1);
    // The client's id 500 matches this player's real-fighter id, not its own id 7. In a delegated
    // guild battle that is enough to make it the client, so its master flag applies and delegateId
    // becomes 7.
    delegate->SetRFIPlayerId(500);
    delegate->isMaster = 1;
    // This record also stands for the client by its real-fighter id, and it has the client's camp.
    // Without the check for that, it would be added as an ally and the list would hold two
    // entries.
    auto same = AddPlayer("8", 1, 0);
    same->SetRFIPlayerId(500); // the client under another id: not added twice
    creator().BindingFightData();
    EXPECT_TRUE(data().isMaster);
    EXPECT_EQ(data().delegateId, 7);
    ASSERT_EQ(data().oneSelfDatas.size(), 1u);
    EXPECT_EQ(data().oneSelfDatas[0], delegate);
}

TEST_F(BuilderTest, MasterKeepsItsValueWithoutAMasterPlayer) {
    creator().SetClientId("1");
    AddPlayer("1", 1, 0);
    // Set by hand because no player here is flagged as master. Binding then finds nobody to judge
    // by and must leave the value alone.
    data().isMaster = true;
    creator().BindingFightData();
    EXPECT_TRUE(data().isMaster);
    creator().ClearBattlePlayer();
    creator().SetClientId("1");
    AddPlayer("1", 1, 0);
    // Now a master exists and it is somebody else, so binding has a reason to write the value, and
    // writes false.
    AddPlayer("2", 2, 0)->isMaster = 1;
    creator().BindingFightData();
    EXPECT_FALSE(data().isMaster);
}

TEST_F(BuilderTest, BindingIsRefusedWithoutTheClientOrWhenAlreadyBound) {
    creator().SetClientId("9");
    // Player 8 is present but the client 9 is not. Binding stops before it fills a list or hands
    // data to the proxy.
    AddPlayer("8", 1, 1);
    creator().BindingFightData();
    EXPECT_EQ(GameProxy::Instance().LogicRequestGameData(), nullptr);
    EXPECT_TRUE(data().oneSelfDatas.empty());

    // Once the client is there the same call succeeds, so a refused attempt does not count as
    // bound.
    AddPlayer("9", 1, 1);
    creator().BindingFightData();
    ASSERT_EQ(data().oneSelfDatas.size(), 2u); // the client and the ally
    // If this repeat were let through, both players would be appended again and the list would
    // hold four.
    creator().BindingFightData();
    EXPECT_EQ(data().oneSelfDatas.size(), 2u);
    creator().CreateFightData(); // the players stay; binding is allowed again
    // The client id belongs to the fight data, which was just made anew, so it must be given again
    // before binding can find the client. The new data also starts with empty lists, hence 2
    // entries and not 4.
    creator().SetClientId("9");
    creator().BindingFightData();
    EXPECT_EQ(data().oneSelfDatas.size(), 2u);
}

TEST_F(BuilderTest, LineUpRuleBothWays) {
    struct Case {
        // The mode is off in a single case, when the player's setting and the PVE flag are both
        // true; the other three combinations turn it on. LineUpModeShow follows the flag alone.
        bool lineUpSetting, pveFlag, expected;
    } const cases[] = {{true, true, false}, {true, false, true}, {false, true, true}, {false, false, true}};
    for (const Case& c : cases) {
        creator().ClearBattlePlayer();
        creator().SetClientId("1");
        AddPlayer("1", 1, 0);
        creator().SetPveLineUpMode(c.pveFlag);
        // Besides the line-up setting, this answers true for "StartLense" and false for every
        // other name. That is why the open camera mode is on and the rotate and view modes are off
        // below. The lambda refers to the loop's case, so it must be replaced on each pass.
        BattleHost::Instance().GetPlayerSetting = [&](std::string_view name) {
            return name == "LineUp" ? c.lineUpSetting : name == "StartLense";
        };
        creator().BindingFightData();
        EXPECT_EQ(FightRuntimes::LineUpMode, c.expected) << c.lineUpSetting << c.pveFlag;
        EXPECT_EQ(FightRuntimes::LineUpModeShow, c.pveFlag);
        EXPECT_TRUE(FightRuntimes::OpenCameraMode);
        EXPECT_FALSE(FightRuntimes::CameraRotateMode);
        EXPECT_FALSE(FightRuntimes::ViewCameraMode);
    }
}

TEST_F(BuilderTest, Setters) {
    // Three numbers go in, but just the middle one is kept, as the turn about the second axis. The
    // red side faces the other way: 30 + 180 = 210.
    creator().SetBattleRotate(5, 30, 7);
    EXPECT_EQ(data().blueRotate, engine::Vector3(0, 30, 0));
    EXPECT_EQ(data().redRotate, engine::Vector3(0, 210, 0));
    // The time is given in thousandths and stored in whole units, rounded to the nearest: 2500
    // becomes 3 and 2499 becomes 2. The exact half goes up here; rounding halves to even would
    // have given 2.
    creator().SetNormalJoin(true, 2500);
    EXPECT_EQ(data().overPlayingTime, 3);
    creator().SetNormalJoin(false, 2499);
    EXPECT_EQ(data().overPlayingTime, 2);
    // The list is split at the underscores. A part that is no number is left out, and the parts
    // after it are still read.
    creator().SetCheckBullet("3_x_7");
    EXPECT_EQ(data().checkBullets, (std::vector<std::int32_t>{3, 7}));
    creator().SetCheckBullet("");
    EXPECT_EQ(data().checkBullets.size(), 2u);
    creator().SetIsOpenBulletMaxNumLimit(false); // a reset keeps the switch
    // While the limit is switched off, a grade is dropped and not kept for later: both optionals
    // stay unset. After the switch goes on, grades are appended in the order of the calls, so
    // numbers and factors share their positions.
    creator().SetBulletLimitGrade(4, 0.5f);
    EXPECT_FALSE(data().bulletLimitGradeNums.has_value());
    EXPECT_FALSE(data().bulletLimitGradeFactors.has_value());
    creator().SetIsOpenBulletMaxNumLimit(true);
    creator().SetBulletLimitGrade(4, 0.5f);
    creator().SetBulletLimitGrade(8, 0.25f);
    EXPECT_EQ(*data().bulletLimitGradeNums, (std::vector<std::int32_t>{4, 8}));
    creator().CreateDrama("", "n", "c");
    creator().CreateDrama("i", "n", "");
    EXPECT_TRUE(data().dramaDatas.empty());
    creator().CreateDrama("i", "", "c");
    EXPECT_EQ(data().dramaDatas.size(), 1u);
    // Text that is not a number to its end is refused as a whole, so "12x" does not become 12. A
    // refused id leaves the old one in place: 0 here, and the long id further down.
    creator().SetClientId("12x");
    EXPECT_EQ(data().clientId, 0);
    // The number is 2^53 + 1, which a double cannot represent. Taking ids as text and parsing them
    // as integers keeps the last digit; a way through a double would end in ...992.
    creator().SetClientId("9007199254740993");
    EXPECT_EQ(data().clientId, 9007199254740993LL);
    creator().SetClientId("nope");
    EXPECT_EQ(data().clientId, 9007199254740993LL);
    // Unlike SetClientId, a creating call has no earlier value to keep, so an unreadable id
    // becomes 0. Negative ids are read with their sign.
    EXPECT_EQ(creator().CreatePlayer("x")->uniqueId, 0);
    EXPECT_EQ(creator().CreateSkillData("-5")->uniqueId, -5);
    // The value comes in tenths: 15 becomes 1.5. The part cooldown below comes in thousandths, so
    // 1500 becomes 1.5 as well.
    creator().SetDebuffRangeMax(15);
    EXPECT_FLOAT_EQ(data().debuffRangeMax, 1.5f);
    creator().SetSpaceshipPartCD(1500);
    EXPECT_FLOAT_EQ(FightRuntimes::ShipPairAddtionCD, 1.5f);
    // The setter wrote a static value that later tests read, so 0.5 is put back here.
    FightRuntimes::ShipPairAddtionCD = 0.5f;
    // Raises the shared index counter, so the next index drawn is one above the given maximum.
    creator().SetMaxIndex(500);
    EXPECT_EQ(GameProxy::Instance().IncreaseIndex(), 501);
    auto first = creator().CreateBuffData(1);
    // The first entry for a condition wins. A second one for condition 3 is reported by the return
    // value and does not replace the stored buff.
    EXPECT_TRUE(creator().SetSpecialAttack(3, first));
    EXPECT_FALSE(creator().SetSpecialAttack(3, creator().CreateBuffData(2))) << "the caller learns of the duplicate";
    EXPECT_EQ(data().specialAttackDatas.at(3), first);
    // The seven arguments are all different, so two exchanged ones would be noticed.
    creator().SetFightARMode(true, 1, 2, 3, 4, 5, 6, 7);
    EXPECT_TRUE(data().isARPVEMode);
    EXPECT_EQ((std::vector<float>{data().arScale, data().arHeight, data().arOffest, data().arDistance, data().arDoor,
                                  data().arLerpDoor, data().arLimitDoor}),
              (std::vector<float>{1, 2, 3, 4, 5, 6, 7}));
    // This mode takes four of the seven values and the master flag. The door value 5 from the call
    // before must still be there.
    creator().SetFightARPVPMode(true, 8, 9, 10, 11, true);
    EXPECT_TRUE(data().isARPVPMode);
    EXPECT_TRUE(data().arMaster);
    EXPECT_EQ((std::vector<float>{data().arScale, data().arHeight, data().arOffest, data().arDistance, data().arDoor}),
              (std::vector<float>{8, 9, 10, 11, 5})); // the door values stay
}

// Each run-time switch setter writes its own switch and no other.
TEST_F(BuilderTest, SwitchSettersEachWriteTheirOwnSwitch) {
    creator().SetRobotStartMinTime(3);
    creator().SetRobotStartMaxTime(9);
    EXPECT_EQ(FightRuntimes::MinStartTime, 3);
    EXPECT_EQ(FightRuntimes::MaxStartTime, 9);
    struct Case {
        const char* name;
        // Each case pairs a setter, held as a member pointer, with the address of the switch it
        // should write, so the loops below can try every setter against every switch.
        void (LuaFighterCreator::*set)(bool);
        bool* own;
    };
    const Case cases[] = {
        {"AI mode", &LuaFighterCreator::SetSwitchAIMode, &FightRuntimes::SwitchAiMode},
        {"faster select", &LuaFighterCreator::SetSwitchFasterSelectShip, &FightRuntimes::SwitchFasterSelectShip},
        {"enjoy camera", &LuaFighterCreator::SetSwitchEnjoyCamera, &FightRuntimes::SwitchEnjoyCamera},
    };
    for (const Case& c : cases) {
        // Puts the switches back before each setter runs. Otherwise the one set on the previous
        // pass would still be true and look like a second write.
        RestoreSwitches();
        (creator().*c.set)(true);
        for (const Case& other : cases) {
            // The address comparison supplies the expected value: true for the switch of the
            // setter just called, false for the other two.
            EXPECT_EQ(*other.own, other.own == c.own) << c.name << " set, " << other.name << " read";
        }
    }
    creator().SetSpecialAttackDes("double fire");
    EXPECT_TRUE(data().isSpecialAttack);
    EXPECT_EQ(data().specialAttackDesc, "double fire");
}

// Who is the client and who the master, from the ids the scripts give.
TEST_F(BuilderTest, ClientAndMasterLookups) {
    creator().SetPlayerId("42");
    // An unreadable text replaces the 42 by 0 here, whereas SetClientId keeps the id it had. The
    // client is therefore the player with id 0, although player 42 is present.
    creator().SetPlayerId("nope"); // does not parse: 0
    auto zero = AddPlayer("0", 1, 0);
    zero->isMaster = 2; // hosted by the master, not the master
    AddPlayer("42", 1, 0);
    creator().BindingFightData();
    EXPECT_EQ(data().clientId, 0);
    ASSERT_FALSE(data().oneSelfDatas.empty());
    EXPECT_EQ(data().oneSelfDatas[0], zero);
    // The client's record holds 2 in isMaster. Only the value 1 marks a master, so a plain test
    // for non-zero would give the wrong answer here.
    EXPECT_FALSE(data().isMaster);

    // In a guild battle a real-fighter id matches only in delegated fights.
    creator().ClearBattlePlayer();
    creator().SetBattleState(static_cast<int>(BattleState::GVG));
    // Two records can answer to id 500: player 7 by its real-fighter id and the next one by its
    // own id. The fight type decides which is found, so a delegated fight yields player 7 and an
    // automatic one the player 500.
    auto stand = AddPlayer("7", 1, 0);
    stand->SetRFIPlayerId(500);
    auto own = AddPlayer("500", 1, 0);
    creator().SetFightType(static_cast<int>(FightData::FightTypeEnum::Auto));
    EXPECT_EQ(creator().GetPlayerData(500), own.get());
    creator().SetFightType(static_cast<int>(FightData::FightTypeEnum::Delegate));
    EXPECT_EQ(creator().GetPlayerData(500), stand.get());
}

TEST_F(BuilderTest, ShipDamageCountWritesTotalsAndTheMaximum) {
    creator().SetClientId("1");
    auto me = AddPlayer("1", 1, 2);
    auto wave = creator().CreateWavePve();
    wave->AddSpaceship(Ship());
    creator().BindingFightData();
    auto info = [&](std::int32_t index, std::int32_t damage) {
        auto i = creator().CreateShipDamageInfo();
        i->index = index;
        i->damage = damage;
        return i;
    };
    // The client's two ships and their skills took the numbers 1 to 4, so index 5 is the wave's
    // ship. The maximum is the larger of the two reports, 500, and not their sum of 800.
    creator().SetShipDamageCount({info(1, 300), info(5, 500)});
    EXPECT_EQ(data().maxTotalDamage, 500);
    EXPECT_EQ(me->Spaceships()[0]->totalDamage, 300);
    EXPECT_EQ(wave->spDatas()[0]->totalDamage, 500);
}

// Where a damage report finds the ship of its index: every side's list, the opponent's supports
// only in duels.
TEST_F(BuilderTest, ShipDamageCountSearchesEverySideAndKeepsTheLargest) {
    struct Case {
        const char* where;
        BattleState mode;
        bool written;
    };
    const Case cases[] = {
        {"friendly support", BattleState::PVE, true}, {"neutral wave", BattleState::PVE, true},
        {"rival", BattleState::PVP, true},            {"opponent support", BattleState::DUEL, true},
        {"opponent support", BattleState::PVE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.where << " " << static_cast<int>(c.mode));
        creator().ClearBattlePlayer();
        creator().SetBattleState(static_cast<int>(c.mode));
        creator().SetClientId("1");
        AddPlayer("1", 1, 1);
        // A given index is not redrawn by binding, so the report can name 9000 wherever the ship
        // is placed.
        auto ship = Ship(9000);
        const std::string where = c.where;
        if (where == "neutral wave") {
            creator().CreateWaveNertual()->AddSpaceship(ship);
        } else if (where == "rival") {
            AddPlayer("2", 2, 0)->AddSpaceshipData(ship);
        } else {
            auto support = creator().CreatePlayer("3");
            support->AddSpaceshipData(ship);
            if (where == "friendly support") {
                creator().AddFriendPlayerList(support);
            } else {
                creator().AddOpponentSupportList(support);
            }
        }
        creator().BindingFightData();
        // A large old value shows that a report replaces the maximum. If the new damages were
        // compared with the old value, 9999 would remain.
        data().maxTotalDamage = 9999; // a count of an earlier report
        auto info = [&](std::int32_t index, std::int32_t damage) {
            auto i = creator().CreateShipDamageInfo();
            i->index = index;
            i->damage = damage;
            return i;
        };
        // Index 77 belongs to no ship, and in the last case neither does 9000 as far as the search
        // goes. Such an entry writes no total, yet its damage still counts for the maximum.
        creator().SetShipDamageCount({info(9000, 500), info(77, 300)});
        EXPECT_EQ(ship->totalDamage, c.written ? 500 : 0);
        EXPECT_EQ(data().maxTotalDamage, 500) << "the largest of this report";
        creator().SetShipDamageCount2({}); // an empty report changes nothing
        EXPECT_EQ(data().maxTotalDamage, 500);
    }
}

// Where the factories put what they make, and what binding forgets.
TEST_F(BuilderTest, FactoriesListTheirRecordsAndBindingForgetsTheKeptReplay) {
    // Making a born device also lists it in the fight data; there is no separate call to add it,
    // unlike with players.
    auto device = creator().CreateBornDevice(creator().CreateSkillData("5"));
    ASSERT_EQ(data().bornDevices.size(), 1u);
    EXPECT_EQ(data().bornDevices[0], device);
    auto rival = creator().CreatePlayer("60");
    // The 30 becomes the playing time, while the over number and the count of the new record start
    // at 0.
    creator().AddSupportPlayerList(rival, 30, 9);
    ASSERT_EQ(data().rivalrySupportDatas.size(), 1u);
    EXPECT_EQ(data().rivalrySupportDatas[0]->player, rival);
    EXPECT_EQ(data().rivalrySupportDatas[0]->playingTime, 30);
    EXPECT_EQ(data().rivalrySupportDatas[0]->overNumber, 0);
    EXPECT_EQ(data().rivalrySupportDatas[0]->count, 0);

    MReplayData record;
    record.frames.emplace_back();
    creator().SaveReplayData(&record);
    ASSERT_NE(creator().replayData(), nullptr);
    creator().SetClientId("1");
    AddPlayer("1", 1, 0);
    // A single setting answers true, so the path mode is the one expected on and the two camera
    // modes must be off.
    BattleHost::Instance().GetPlayerSetting = [](std::string_view name) { return name == "SeniorCommand"; };
    creator().BindingFightData();
    EXPECT_EQ(creator().replayData(), nullptr);
    EXPECT_TRUE(FightRuntimes::PathMode) << "the path mode follows the senior-command setting";
    EXPECT_FALSE(FightRuntimes::OpenCameraMode);
    EXPECT_FALSE(FightRuntimes::CameraRotateMode);
}

// The members of a buff record a script sets, in one line.
std::string BuffFields(const BufferData& b) {
    // Gives one text per record, so two buffs can be compared in a single check that prints both
    // on failure. std::to_string writes a float with six decimals, so 2.5 appears as 2.500000, and
    // an empty text leaves two spaces side by side.
    return std::to_string(b.type()) + " " + std::to_string(b.id) + " " + std::to_string(b.state) + " " +
           std::to_string(b.value) + " " + std::to_string(b.duration) + " " + std::to_string(b.maxNum) + " " +
           std::to_string(b.interval) + " " + std::to_string(b.clearType) + " " + b.icon + " " + b.effect + " " +
           b.describe + " " + std::to_string(b.coverBuffGroup) + " " + b.uavEffect + " " +
           std::to_string(b.uavEffectColorType);
}

// The builder's script look-ups and the script surface.
class BuilderScriptTest : public BuilderTest {
protected:
    void SetUp() override {
        BuilderTest::SetUp();
        // Gives the scripts the LuaFighterCreator table they call, while the network host's caller
        // is what the builder uses in the other direction, to ask script functions for data.
        InstallBattleLua(lua);
        Network::NetworkHost::SetLuaCaller(&caller);
    }
    void TearDown() override {
        // The host holds a pointer to this fixture's caller, so it is taken back before the caller
        // and the Lua state are destroyed.
        Network::NetworkHost::SetLuaCaller(nullptr);
        BuilderTest::TearDown();
    }
    // Declared before the caller, which refers to it. Members are destroyed in reverse order, so
    // the state outlives its user.
    lua::State lua;
    Network::LuaStateCaller caller{lua};
};

TEST_F(BuilderScriptTest, GetBuffDataConvertsTheScriptTable) {
    // The function answers in one of four ways by id: 1 gives a full table, 2 a table with a wrong
    // type in its first member, 3 a number in place of a table, and any other id nil.
    ASSERT_TRUE(lua.DoString(R"(
        FightHandle = {}
        function FightHandle.BattleBufferData2(id)
            if id == 1 then
                return { BuffEffectType = 4, BuffId = 1, BuffType = 2, BuffValue = 300000, Duration = 2500,
                         MaxNum = 3, Interval = 500, BuffClearType = 1, str_BuffIcon = "icon",
                         str_BuffEffect = "fx", str_BuffDescribe = "slow", CoverBuffGroup = 6,
                         str_Uaveffect = "Uav_2" }
            elseif id == 2 then
                return { BuffEffectType = "x", str_Uaveffect = "Uav_red" }
            elseif id == 3 then
                return 5
            end
            return nil
        end
    )"));
    const auto buff = creator().GetBuffData(1);
    ASSERT_NE(buff, nullptr);
    EXPECT_EQ(buff->type(), 4);
    EXPECT_EQ(buff->id, 1);
    EXPECT_EQ(buff->state, 2);
    EXPECT_EQ(buff->value, 300000);
    // Times come in thousandths and are stored as whole units with a fraction: 2500 becomes 2.5
    // and the interval 500 becomes 0.5. The buff value is taken unscaled.
    EXPECT_FLOAT_EQ(buff->duration, 2.5f);
    EXPECT_EQ(buff->maxNum, 3);
    EXPECT_FLOAT_EQ(buff->interval, 0.5f);
    EXPECT_EQ(buff->clearType, 1);
    EXPECT_EQ(buff->icon, "icon");
    EXPECT_EQ(buff->effect, "fx");
    EXPECT_EQ(buff->describe, "slow");
    EXPECT_EQ(buff->coverBuffGroup, 6);
    // The script packs two things into one text. "Uav_2" is split at the underscore into the
    // effect name "Uav" and the colour number 2.
    EXPECT_EQ(buff->uavEffect, "Uav");
    EXPECT_EQ(buff->uavEffectColorType, 2);
    // Wrong-typed or missing members: no buff, logged; no error reaches the script.
    log::Capture capture;
    EXPECT_EQ(creator().GetBuffData(2), nullptr);
    EXPECT_TRUE(capture.Contains("LuaFighterCreator.GetBuffData : \"BuffEffectType\" is not an integer"));
    EXPECT_EQ(creator().GetBuffData(3), nullptr);
    EXPECT_EQ(creator().GetBuffData(4), nullptr);
    // With no caller installed there is nobody to ask, and the answer is null as for an unknown
    // buff, so callers have one case to handle.
    Network::NetworkHost::SetLuaCaller(nullptr);
    EXPECT_EQ(creator().GetBuffData(1), nullptr); // before the Lua game has started
}

// How one member of a buff table reads: numbers written as floats or decimal strings count,
// anything else refuses the buff with one line naming the member; reads are raw.
TEST_F(BuilderScriptTest, GetBuffDataMemberFormsAndRawReads) {
    // The function copies base into a new table and lays the global Patch over it, so each case
    // changes one member. With Hidden set, that member is removed and can be reached only through
    // the metatable.
    ASSERT_TRUE(lua.DoString(R"(
        FightHandle = {}
        local base = { BuffEffectType = 4, BuffId = 1, BuffType = 2, BuffValue = 30, Duration = 2500, MaxNum = 3,
                       Interval = 500, BuffClearType = 1, CoverBuffGroup = 6, str_BuffIcon = "icon",
                       str_BuffEffect = "fx", str_BuffDescribe = "a long description that needs the heap",
                       str_Uaveffect = "Uav_2" }
        function FightHandle.BattleBufferData2(id)
            local t = {}
            for k, v in pairs(base) do t[k] = v end
            for k, v in pairs(Patch) do t[k] = v end
            if Hidden then t[Hidden] = nil setmetatable(t, { __index = base }) end
            return t
        end
    )"));
    struct Case {
        const char* patch;  // Lua table fields
        const char* hidden; // member left to __index, which a raw read does not see
        bool made;
        std::int32_t value; // BuffValue when made
        const char* error;
    };
    // 40.0 and '-12' stand for whole numbers and are accepted. 2.5 has a fraction and '12x' does
    // not parse to its end. 2^40 is whole but larger than 2147483647, the most a 32-bit integer
    // holds, and so gets its own message.
    const Case cases[] = {
        {"", nullptr, true, 30, nullptr},
        {"BuffValue = 40.0", nullptr, true, 40, nullptr},
        {"BuffValue = '-12'", nullptr, true, -12, nullptr},
        {"BuffValue = 2.5", nullptr, false, 0, "\"BuffValue\" is not an integer (number)"},
        {"BuffValue = '12x'", nullptr, false, 0, "\"BuffValue\" is not an integer (string)"},
        {"BuffValue = 2^40", nullptr, false, 0, "\"BuffValue\" is out of range"},
        {"BuffValue = true", nullptr, false, 0, "\"BuffValue\" is not an integer (boolean)"},
        {"str_BuffIcon = 5", nullptr, false, 0, "\"str_BuffIcon\" is not a string (integer)"},
        {"", "BuffValue", false, 0, "\"BuffValue\" is not an integer (nil)"},
        {"", "str_BuffIcon", true, 30, nullptr}, // a missing text reads empty
    };
    lua_State* L = lua.Raw();
    // The height of the Lua stack is taken once and must be the same after every read, the refused
    // ones included. A value left behind on an early return would pile up with each buff read.
    const int top = lua_gettop(L);
    for (const auto& c : cases) {
        // Builds a chunk such as Patch = {BuffValue = 40.0} Hidden = nil. Both globals are written
        // each time, so nothing carries over from the case before.
        ASSERT_TRUE(lua.DoString(std::string("Patch = {") + c.patch +
                                 "} Hidden = " + (c.hidden != nullptr ? std::string("'") + c.hidden + "'" : "nil"))
                        .ok);
        log::Capture capture;
        const auto buff = creator().GetBuffData(1);
        EXPECT_EQ(lua_gettop(L), top) << c.patch;
        ASSERT_EQ(buff != nullptr, c.made) << c.patch;
        const auto errors = capture.Errors();
        // Exactly one line per refused buff: reading has to stop at the first bad member and must
        // not report the same failure again higher up.
        ASSERT_EQ(errors.size(), c.error != nullptr ? 1u : 0u) << c.patch;
        if (c.error != nullptr) {
            EXPECT_EQ(errors[0], std::string("LuaFighterCreator.GetBuffData : ") + c.error);
            // A refused buff is null, so the member checks below must not be reached.
            continue;
        }
        EXPECT_EQ(buff->value, c.value) << c.patch;
        EXPECT_EQ(buff->icon, c.hidden != nullptr ? "" : "icon");
        EXPECT_EQ(buff->describe, "a long description that needs the heap");
    }
    // A script that replaces the function is asked anew on the next call.
    ASSERT_TRUE(lua.DoString("function FightHandle.BattleBufferData2(id) return { BuffEffectType = 9, BuffId = id, "
                             "BuffType = 0, BuffValue = 1, Duration = 0, MaxNum = 1, Interval = 0, "
                             "BuffClearType = 0, CoverBuffGroup = 0 } end")
                    .ok);
    // The builder must not hold on to the function it called before. A kept reference would still
    // run the old one and answer type 4 with id 1.
    const auto replaced = creator().GetBuffData(77);
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->type(), 9);
    EXPECT_EQ(replaced->id, 77);
}

// The shell's caller answers values rather than reading the stack: the buff is the same.
TEST_F(BuilderScriptTest, GetBuffDataReadsTheSameThroughACallerOfValues) {
    ASSERT_TRUE(lua.DoString(R"(
        FightHandle = {}
        function FightHandle.BattleBufferData2(id)
            return { BuffEffectType = 4, BuffId = id, BuffType = 2, BuffValue = 30, Duration = 2500, MaxNum = 3,
                     Interval = 500, BuffClearType = 1, CoverBuffGroup = 6, str_BuffIcon = "icon",
                     str_BuffEffect = "fx", str_BuffDescribe = "slow", str_Uaveffect = "Uav_2" }
        end
    )"));
    // Implements the general caller interface and nothing more, passing each call on to the real
    // one. The builder thus gets finished values and has no Lua stack to read from, which forces
    // it onto its other way of reading.
    struct ValuesOnly final : Network::ILuaCaller {
        explicit ValuesOnly(Network::LuaStateCaller& inner) : inner(inner) {}
        void CallMethod(std::string_view, std::string_view, std::span<const lua::Value>) override {}
        std::vector<lua::Value> CallObjectMethod(std::string_view module, std::string_view function,
                                                 std::span<const lua::Value> args) override {
            return inner.CallObjectMethod(module, function, args);
        }
        Network::LuaStateCaller& inner;
    } values{caller};
    const auto direct = creator().GetBuffData(5);
    Network::NetworkHost::SetLuaCaller(&values);
    // Same function and same id as the direct read, so a difference between the two records can
    // come only from the way the table was read.
    const auto throughValues = creator().GetBuffData(5);
    ASSERT_NE(direct, nullptr);
    ASSERT_NE(throughValues, nullptr);
    EXPECT_EQ(BuffFields(*throughValues), BuffFields(*direct));
    // The fixed text guards against both ways being wrong in the same manner, which the comparison
    // above would let pass.
    EXPECT_EQ(BuffFields(*direct), "4 5 2 30 2.500000 3 0.500000 1 icon fx slow 6 Uav 2");
}

// Each read is a record as new: one still held never changes, and one let go and reused carries
// nothing over, whether the buff is read from C++ or from inside a script's call.
TEST_F(BuilderScriptTest, GetBuffDataRecordsAreFreshEachTime) {
    ASSERT_TRUE(lua.DoString(R"(
        FightHandle = {}
        function FightHandle.BattleBufferData2(id)
            if id == 1 then
                return { BuffEffectType = 4, BuffId = 1, BuffType = 2, BuffValue = 30, Duration = 2500, MaxNum = 3,
                         Interval = 500, BuffClearType = 1, CoverBuffGroup = 6, str_BuffIcon = "a long icon name here",
                         str_BuffEffect = "fx", str_BuffDescribe = "a long description that needs the heap",
                         str_Uaveffect = "Uav_2" }
            end
            return { BuffEffectType = 7, BuffId = id, BuffType = 0, BuffValue = 1, Duration = 0, MaxNum = 1,
                     Interval = 0, BuffClearType = 0, CoverBuffGroup = 0 }
        end
    )"));
    // Two of the texts are long, so that a record reused with its old strings would show them in
    // the next buff, which has none.
    const std::string kFirst = "4 1 2 30 2.500000 3 0.500000 1 a long icon name here fx "
                               "a long description that needs the heap 6 Uav 2";
    const std::string kPlain = "7 9 0 1 0.000000 1 0.000000 0    0  0";
    // Lets a script call GetBuffData, so the read happens while Lua is already running a function
    // and values of that call lie on the stack.
    lua.Expose("ReadBuff", [this](std::int32_t id) {
        const auto buff = creator().GetBuffData(id);
        return buff != nullptr ? BuffFields(*buff) : std::string();
    });
    auto first = creator().GetBuffData(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(BuffFields(*first), kFirst);
    // Members the script does not set, changed by a holder that then lets the record go.
    first->deviceTemplateID = 12;
    first->skillTemplateId = 13;
    first->isTactics = true;
    first.reset();
    const auto plain = creator().GetBuffData(9);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(BuffFields(*plain), kPlain);
    EXPECT_EQ(plain->deviceTemplateID, 0);
    EXPECT_EQ(plain->skillTemplateId, 0);
    EXPECT_FALSE(plain->isTactics);
    // A record still held is left alone.
    const auto next = creator().GetBuffData(1);
    ASSERT_NE(next, nullptr);
    // The plain record is still held, so it must not be handed out again. A reuse that ignored the
    // holder would give the same address and overwrite its values.
    EXPECT_NE(next.get(), plain.get());
    EXPECT_EQ(BuffFields(*next), kFirst);
    EXPECT_EQ(BuffFields(*plain), kPlain);
    lua_State* L = lua.Raw();
    const int top = lua_gettop(L);
    // Buffs with and without texts alternate, and each is read from a script and then from C++, so
    // leftovers of one read would spoil the text of the following one.
    for (const auto& [id, expected] : {std::pair{1, kFirst}, std::pair{9, kPlain}, std::pair{1, kFirst}}) {
        const lua::Results inside = lua.Call("", "ReadBuff", {id});
        ASSERT_TRUE(inside.ok);
        EXPECT_EQ(inside[0].AsString(), expected) << "from a script, buff " << id;
        EXPECT_EQ(BuffFields(*creator().GetBuffData(id)), expected) << "from C++, buff " << id;
    }
    EXPECT_EQ(lua_gettop(L), top);
}

TEST_F(BuilderScriptTest, ShipDamageCountFromScriptTablesReadsEachMember) {
    creator().SetClientId("1");
    auto me = AddPlayer("1", 1, 2);
    creator().BindingFightData();
    log::Capture capture;
    // The damage '300' is a decimal string and counts as a number. The second entry lacks
    // playerId, which is logged, but its damage is still read and becomes the maximum of 500.
    ASSERT_TRUE(lua.DoString("LuaFighterCreator.Instance():SetShipDamageCount2({ { playerId = 1, index = 1, "
                             "damage = '300' }, { index = 9, damage = 500 } })")
                    .ok);
    EXPECT_EQ(data().maxTotalDamage, 500);
    EXPECT_EQ(me->Spaceships()[0]->totalDamage, 300);
    EXPECT_EQ(capture.Errors(),
              std::vector<std::string>{"LuaFighterCreator.SetShipDamageCount2 : \"playerId\" is not an integer (nil)"});
}

TEST_F(BuilderScriptTest, ShipDamageCountFromScriptRecordsSkipsOtherItems) {
    creator().SetClientId("1");
    auto me = AddPlayer("1", 1, 2);
    creator().BindingFightData();
    log::Capture capture;
    // The second item is a bare number instead of a record. It is skipped with a message that
    // counts items from 1 as Lua does, and the third item is still handled, as the maximum of 500
    // shows.
    ASSERT_TRUE(lua.DoString(R"(
        local c = LuaFighterCreator.Instance()
        local function info(index, damage)
            local i = c:CreateShipDamageInfo()
            i.index = index
            i.damage = damage
            return i
        end
        c:SetShipDamageCount({ info(1, 300), 7, info(9, 500) })
    )")
                    .ok);
    EXPECT_EQ(data().maxTotalDamage, 500);
    EXPECT_EQ(me->Spaceships()[0]->totalDamage, 300);
    EXPECT_EQ(capture.Errors(),
              std::vector<std::string>{
                  "LuaFighterCreator.SetShipDamageCount : item 2 is not a ShipDamageInfoData (integer)"});
}

TEST_F(BuilderScriptTest, TitanAmmunitionFromTheScriptsKeepsTheFirst) {
    // The ammunition id is 7 whatever is asked, so two different arguments lead to the same key.
    // The size ratio depends on the argument, which tells the records apart.
    ASSERT_TRUE(lua.DoString(R"(
        FightHandle = {}
        function FightHandle.GetTitanAmmunitionData(id)
            if id == 9 then return nil end
            return { AmmunitionId = 7, BulletSizeRatio = id * 500000 }
        end
    )"));
    EXPECT_TRUE(creator().SetTitanAmmunitionData(3));
    EXPECT_FALSE(creator().SetTitanAmmunitionData(5)); // the same ammunition id again
    // False is kept for a duplicate. A missing record adds nothing but is no duplicate, so the
    // answer is true.
    EXPECT_TRUE(creator().SetTitanAmmunitionData(9));  // no record: nothing changes
    ASSERT_EQ(data().titanAmmunitionDatas.size(), 1u);
    // The ratio is in millionths: argument 3 gave 1500000, which makes 1.5. Had the second call
    // replaced the entry, this would be 2.5.
    EXPECT_FLOAT_EQ(data().titanAmmunitionDatas.at(7)->GetBulletSizeRatioFactor(), 1.5f);
}

// A duplicate key or a drone-effect colour that is no integer is an error of the calling script;
// what was set first stays.
TEST_F(BuilderScriptTest, DuplicateKeysAndBadColoursAreErrorsOfTheCallingScript) {
    // The builder is stored in the global c, because each case below runs as a chunk of its own
    // and could not see a local of this one. The last two lines set the entries that the cases
    // then try to set again.
    ASSERT_TRUE(lua.DoString(R"(
        FightHandle = {}
        function FightHandle.GetTitanAmmunitionData(id) return { AmmunitionId = 7, BulletSizeRatio = id } end
        function FightHandle.BattleBufferData2(id)
            return { BuffEffectType = 4, BuffId = id, BuffType = 2, BuffValue = 30, Duration = 0, MaxNum = 1,
                     Interval = 0, BuffClearType = 0, CoverBuffGroup = 0,
                     str_Uaveffect = id == 1 and "Uav_2" or "Uav_red" }
        end
        c = LuaFighterCreator.Instance()
        c:SetTitanAmmunitionData(1)
        c:SetSpecialAttack(3, c:CreateBuffData(1))
    )"));
    const struct {
        const char* call;
        const char* error;
    } cases[] = {
        {"c:SetTitanAmmunitionData(2)", "SetTitanAmmunitionData : the ammunition id is already set"},
        {"c:SetSpecialAttack(3, c:CreateBuffData(2))", "SetSpecialAttack : condition 3 is already set"},
        {"return c:GetBuffData(2)", "GetBuffData : buff 2 : colour \"red\" is not an integer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        log::Capture capture;
        // The failure must reach the script as a Lua error, so the chunk does not finish. The C++
        // calls in the other tests see the same refusal as a false or null result.
        EXPECT_FALSE(lua.DoString(c.call).ok);
        EXPECT_TRUE(capture.Contains(std::string("LuaFighterCreator.") + c.error))
            << (capture.Errors().empty() ? "" : capture.Errors().back());
    }
    // The refused calls would have stored ratio 2 and a buff of type 2, so the value 1 in both
    // places shows that the first entries are untouched.
    EXPECT_EQ(data().titanAmmunitionDatas.at(7)->bulletSizeRatio, 1);
    EXPECT_EQ(data().specialAttackDatas.at(3)->type(), 1);
    EXPECT_EQ(creator().GetBuffData(2), nullptr) << "no buff for a C++ caller either";
    const lua::Results good = lua.DoString("return c:GetBuffData(1).uavEffectColorType");
    ASSERT_TRUE(good.ok);
    EXPECT_EQ(good.values[0].AsInteger(), 2);
}

TEST_F(BuilderScriptTest, AMissionValueThatIsNoNumberIsAnErrorOfTheCallingScript) {
    ASSERT_TRUE(lua.DoString(R"(
        c = LuaFighterCreator.Instance()
        c:AddMission(0)
        c:SetMission(0, "Id", "3")
        c:SetMission(0, "Location", "10,0,20")
        c:SetMission(5, "Id", "x") -- no such entry: nothing
    )"));
    // The first call fails on a plain number. The second has one good point followed by a bad one,
    // so it fails partway through its list.
    for (const char* call : {"c:SetMission(0, 'Id', 'x')", "c:SetMission(0, 'Location', '1,0,2;x,0,1')"}) {
        SCOPED_TRACE(call);
        log::Capture capture;
        EXPECT_FALSE(lua.DoString(call).ok);
        EXPECT_TRUE(capture.Contains("LuaFighterCreator.SetMission : ")) << "the script is told";
    }
    const MissionDef::Mission* m = data().mission.GetMission(0);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->id, 3) << "the entry keeps its value";
    // The new points are written as they are read. (1, 0, 2) has already replaced the earlier (10,
    // 0, 20) when the second point fails, so the entry is neither the old list nor the full new
    // one.
    EXPECT_EQ(m->location.value_or(std::vector<engine::Vector3>{}), (std::vector<engine::Vector3>{{1, 0, 2}}))
        << "the points before the bad one stay";
}

TEST_F(BuilderScriptTest, ScriptsReachTheBuilderAndNonFiniteNumbersAreRefused) {
    ASSERT_TRUE(lua.DoString(R"(
        local c = LuaFighterCreator.Instance()
        c:SetWarRange(100, 0, 50)
        c:SetShipDamageCount2({})
    )"));
    EXPECT_EQ(data().warRange, engine::Vector3(100, 0, 50));
    // 0/0 is not a number in Lua. Refusing it at the border matters because such a value would
    // spread through every calculation that uses the range. The check after these calls shows that
    // not even the valid arguments were stored.
    EXPECT_FALSE(lua.DoString("LuaFighterCreator.Instance():SetWarRange(0/0, 1, 1)").ok);
    EXPECT_FALSE(lua.DoString("LuaFighterCreator.Instance():SetBattleState('PVE')").ok);
    EXPECT_EQ(data().warRange, engine::Vector3(100, 0, 50));
    // Record fields: a non-finite number or a wrong type is refused and the field keeps its value.
    ASSERT_TRUE(lua.DoString("ship = LuaFighterCreator.Instance():CreateSpaceship(); ship.maxHp = 10").ok);
    // 1/0 is infinite in Lua. The field keeps the 1.0 it was created with, and maxHp keeps the 10
    // set in the script.
    EXPECT_FALSE(lua.DoString("ship.scaleFactor = 1/0").ok);
    EXPECT_FALSE(lua.DoString("ship.maxHp = 'many'").ok);
    const lua::Results r = lua.DoString("return ship.scaleFactor, ship.maxHp");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.values[0].AsNumber(), 1.0);
    EXPECT_EQ(r.values[1].AsInteger(), 10);
}

TEST_F(BuilderScriptTest, SampleBattleBindsAndBuildsTheSameTwice) {
    ASSERT_TRUE(lua.DoFile(VOR_SOURCE_DIR "/data/lua/SampleBattle.lua").ok);
    struct Run {
        std::vector<std::int32_t> indices;
        std::vector<float> draws;
    };
    // Describes, binds and builds the battle once and collects what must be repeatable: the
    // indices and skill ids in list order, followed by the first random draws after the build.
    const auto run = [&] {
        Run r;
        EXPECT_TRUE(lua.DoString("SampleBattle.Describe(4242)").ok);
        EXPECT_EQ(GameProxy::Instance().LogicRequestGameData(), &data());
        creator().BuildGameData();
        EXPECT_NE(GameProxy::Instance().Processer(), nullptr);
        for (const auto& p : data().oneSelfDatas) {
            for (const auto& s : p->Spaceships()) {
                r.indices.push_back(s->index);
                for (const auto& dev : s->devices()) {
                    r.indices.push_back(static_cast<std::int32_t>(dev->Skill()->uniqueId));
                }
            }
        }
        for (const auto& w : data().pveDatas) {
            for (const auto& s : w->spDatas()) {
                r.indices.push_back(s->index);
            }
        }
        // The draws come from the streams of the master, the client and the obstacles. They depend
        // on the seeds and on how often the build has already drawn, so an extra draw in one of
        // two runs would shift them.
        for (const SeedType t : {SeedType::Master, SeedType::Client}) {
            r.draws.push_back(GameMathf::Next(t));
        }
        r.draws.push_back(GameMathf::NextObstacle());
        // Without this the second run would find a battle still bound, and its binding would be
        // refused.
        GameProxy::Instance().UnBinding();
        return r;
    };
    const Run a = run();
    const Run b = run();
    EXPECT_EQ(data().oneSelfDatas.size(), 1u);
    EXPECT_EQ(data().pveDatas.size(), 2u);
    // Own ships contribute an index and the ids of their skills, wave ships just their index: 9
    // numbers from the client's side and 5 from the two waves, 14 in all.
    EXPECT_EQ(a.indices.size(), 3u * 3u + 5u);
    EXPECT_EQ(a.indices, b.indices);
    // The floats are compared exactly, with no tolerance, since the same seed and the same
    // sequence of calls must give identical values.
    EXPECT_EQ(a.draws, b.draws);
}

} // namespace
} // namespace vor::test
