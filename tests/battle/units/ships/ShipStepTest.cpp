/*
 * Builds small scenes of ships, advances them with Engine::Step or direct calls, and checks the
 * order of per-frame work, the pull back from the battlefield edge, hull and energy recovery, part
 * damage, death, statistics and the caches of recent attackers. Results are read from the ship's
 * data record or from the journal of view calls. The tests steer the ships through shared state:
 * the fixture's fight object and the static FightTime::timeScale. A value set in one block of a
 * test holds until it is overwritten, so the order of the blocks matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/rules/FightRuntimes.h"
#include "battle/rules/FightTime.h"
#include "battle/units/effects/CharacterController.h"
#include "battle/units/effects/TalentController.h"
#include "battle/units/ships/DefenseController.h"
#include "battle/units/ships/DroneController.h"
#include "battle/units/ships/RadarController.h"
#include "battle/units/ships/SpaceshipStateMachine.h"
#include "battle/units/ships/SyncController.h"
#include "platform/engine/core/Engine.h"
#include "platform/log/Log.h"
#include "tests/battle/units/ships/ShipTestSupport.h"

namespace vor {
namespace {

using engine::Engine;
using engine::Vector3;
using test::Journal;
using test::ShipTest;

// A drone as the attack caches see it.
class TestDrone : public ShipCore {
public:
    // The type decides the cache an attacker lands in: this one is counted by
    // OnBeAttackByHowMuchUAV and found in AttackUavs, apart from the ships in AttackCores.
    CoreType Type() const override { return CoreType::Uav; }
    std::int64_t PlayerID() const override { return 0; }
    std::int32_t PlayerCamp() const override { return 0; }
    ShipCore* Owner() override { return this; }
    bool IsInvisible() const override { return false; }
    void AnalysisData(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, bool, std::int32_t,
                      std::int32_t& maxTotalDamage) override {
        // The out parameter is written even though a drone has no damage to report, so the caller
        // never reads an unset value.
        maxTotalDamage = 0;
    }
};

class ShipStepTest : public ShipTest {
protected:
    // Records the per-frame work of one ship in order.
    void RecordStep(Journal& order) {
        // The lambdas ignore the object they are called on, so a second living ship would mix its
        // calls into the same journal. They also hold the journal by reference: no step may run
        // with these hooks in place once the journal is gone.
        hooks.push_back(std::make_shared<hook::Scoped<&DeviceController::Produce>>(
            [&order](DeviceController*) { order.push_back("device"); }));
        hooks.push_back(std::make_shared<hook::Scoped<&DefenseController::Produce>>(
            [&order](DefenseController*) { order.push_back("defense"); }));
        hooks.push_back(std::make_shared<hook::Scoped<&DroneController::Produce>>(
            [&order](DroneController*) { order.push_back("drone"); }));
        hooks.push_back(std::make_shared<hook::Scoped<&RadarController::Scan>>(
            [&order](RadarController*) { order.push_back("radar"); }));
        hooks.push_back(std::make_shared<hook::Scoped<&CharacterController::Refresh>>(
            [&order](CharacterController*) { order.push_back("character"); }));
        hooks.push_back(std::make_shared<hook::Scoped<&TalentController::Refresh>>(
            [&order](TalentController*) { order.push_back("talent"); }));
        hooks.push_back(
            std::make_shared<hook::Scoped<&Death::Execute>>([&order](Death*, Core*) { order.push_back("death"); }));
        hooks.push_back(std::make_shared<hook::Scoped<&EngineController::Move>>(
            [&order](EngineController*) { order.push_back("engine"); }));
        hooks.push_back(std::make_shared<hook::Scoped<&SyncController::SyncUpdate>>(
            [&order](SyncController*) { order.push_back("sync"); }));
    }
    // Each Scoped hook is a different template type; shared_ptr<void> lets one vector own them all
    // and still run the right destructor. The hooks stay until the fixture is destroyed.
    std::vector<std::shared_ptr<void>> hooks;
};

TEST_F(ShipStepTest, PerFrameOrderAndWhenNothingRuns) {
    Journal order;
    Core* core = Ship({}, Record(), Root());
    // Installed after the ship is built, so calls made while building it can't appear in the
    // expected order.
    RecordStep(order);
    Engine::Step(0.1f);
    EXPECT_EQ(order,
              (Journal{"device", "defense", "drone", "radar", "character", "talent", "death", "engine", "sync"}));

    order.clear();
    // With actions limited, the radar, character and talent steps drop out, while devices,
    // defense, drones, death, movement and sync go on.
    core->SetLimitAction(true);
    Engine::Step(0.1f);
    EXPECT_EQ(order, (Journal{"device", "defense", "drone", "death", "engine", "sync"}));

    order.clear();
    // The action limit from the block above is still set. Replay mode brings the radar scan back
    // in spite of it, but not the character and talent refresh.
    fight.replayMode = ReplayMode::Replay;
    Engine::Step(0.1f);
    EXPECT_EQ(order, (Journal{"device", "defense", "drone", "radar", "death", "engine", "sync"}));

    order.clear();
    // A time scale of 0 stops the whole step, including the death and sync calls that ran in the
    // cases above.
    FightTime::timeScale = 0.0f;
    Engine::Step(0.1f);
    EXPECT_TRUE(order.empty());

    // The time scale goes back to 1 first; otherwise the pause alone would keep the journal empty
    // and the check of the uninitialised ship would prove nothing.
    FightTime::timeScale = 1.0f;
    Core* unbuilt = engine::GameObject::Create("ship")->AddComponent<Core>();
    ASSERT_FALSE(unbuilt->IsInitialize());
    // The built ship must go before the step, because the hooks would record its work too. What
    // remains is the core that was added as a bare component and reports IsInitialize as false.
    engine::Object::DestroyImmediate(core->gameObject());
    Engine::Step(0.1f);
    EXPECT_TRUE(order.empty());
}

TEST_F(ShipStepTest, BattlefieldLimit) {
    // The field is centred on the origin, so its edges lie half the range to either side.
    const float left = -kRange.x * 0.5f;  // the same bound on z
    const float right = kRange.x * 0.5f;
    struct Case {
        Vector3 at;
        int points;
        bool pulled;
        Vector3 expected; // the limit point when pulled
    };
    // A ship is pulled when it is less than 50 from an edge or beyond it, and the limit point lies
    // 250 inside that edge. At left + 40 it is pulled to left + 250, while at exactly left + 50 it
    // is left alone. Three path points still allow the pull, four prevent it. The axes are handled
    // separately, so a ship in a corner is moved inward on both x and z.
    for (const Case& c : std::vector<Case>{{{left + 40, 0, 0}, 3, true, {left + 250, 0, 0}},
                                           {{left + 40, 0, 0}, 4, false, {}},
                                           {{left + 50, 0, 0}, 0, false, {}},
                                           {{left - 10, 0, 0}, 0, true, {left + 250, 0, 0}},
                                           {{right - 40, 0, 0}, 1, true, {right - 250, 0, 0}},
                                           {{right - 50, 0, 0}, 0, false, {}},
                                           {{0, 0, left + 40}, 0, true, {0, 0, left + 250}},
                                           {{0, 0, left + 50}, 0, false, {}},
                                           {{0, 0, right - 40}, 0, true, {0, 0, right - 250}},
                                           {{0, 0, right - 50}, 0, false, {}},
                                           {{right - 40, 0, left + 40}, 0, true, {right - 250, 0, left + 250}}}) {
        Core* core = Ship(c.at);
        core->ChangeState(ShipStatus::AI);
        Core* foe = Ship({0, 0, 0});
        // Both targets are set so that the check after the step can tell whether either one
        // survives as the attack target.
        core->SetTarget(foe);
        core->SetAiFoeTarget(foe);
        // The points run along x from the start position in steps of 100, so a case with 3 points
        // gets offsets 100, 200 and 300.
        for (int i = 0; i < c.points; ++i) {
            core->Engine()->Path().AddPoint({c.at.x + 100.0f * static_cast<float>(i + 1), 0, c.at.z});
        }
        Engine::Step(0.02f);
        EXPECT_EQ(core->IsInState(ShipStatus::Custom), c.pulled) << c.at.x << "," << c.at.z;
        if (c.pulled) {
            EXPECT_EQ(core->LimitPoint(), c.expected) << c.at.x << "," << c.at.z;
            // The limit point replaces the path: the start position the engine put before it is all else.
            EXPECT_EQ(core->Engine()->Path().Points(), (std::vector<Vector3>{c.at, core->LimitPoint()}));
            EXPECT_EQ(core->GetAttackTarget(), nullptr) << "both the attack and the AI foe target are dropped";
        } else {
            // A ship that wasn't pulled keeps the zero limit point, which is why the expected
            // field stays empty in those cases.
            EXPECT_EQ(core->LimitPoint(), Vector3::zero());
            EXPECT_NE(core->GetAttackTarget(), nullptr);
        }
        // Both ships are removed so that the next case starts with no ship left over from this
        // one.
        engine::Object::DestroyImmediate(core->gameObject());
        engine::Object::DestroyImmediate(foe->gameObject());
    }

    // A locked ship keeps its lock: the pull back only tries the drawn-path status.
    Core* locked = Ship({left + 40, 0, 0});
    locked->SetLockTarget(10.0f);
    Engine::Step(0.02f);
    EXPECT_TRUE(locked->IsInState(ShipStatus::Lock));
    // The limit point is stored although the change of status did not take effect.
    EXPECT_EQ(locked->LimitPoint(), (Vector3{left + 250, 0, 0}));
}

TEST_F(ShipStepTest, HullRecovery) {
    struct Case {
        bool root;
        bool offCurative;
        bool boss;
        bool networked;
        std::int32_t expected;
    };
    // Recovery needs a ship with a root, healing not switched off, a ship that isn't the battle's
    // boss, and an offline fight. The first row meets all four and gains 15; each later row breaks
    // exactly one of them and stays at 500.
    for (const Case& c : std::vector<Case>{{true, false, false, false, 515},
                                           {true, true, false, false, 500},
                                           {true, false, true, false, 500},
                                           {true, false, false, true, 500},
                                           {false, false, false, false, 500}}) {
        fight.isNetworking = c.networked;
        fight.battleState = c.boss ? BattleState::PGB : BattleState::PVE;
        fight.fightBossId = 77;
        auto d = Record();
        // A ship counts as the boss through its template id matching fightBossId in a PGB battle.
        // The ordinary rows use 1, so the id of 77 set on the fight doesn't touch them.
        d->templateId = c.boss ? 77 : 1;
        d->hpRecover = 0.0155f; // floor(15.5) a second
        d->SetCurHp(500);
        Core* core = Ship({}, d, c.root ? Root() : nullptr);
        core->Properties()->isOffCurative = c.offCurative;
        // Four steps of 0.25 add up to exactly 1.0, as the value has an exact binary form, so this
        // tests the boundary itself. The fifth step brings the timer to 1.25 and triggers one
        // recovery: 500 + 15 = 515.
        for (int i = 0; i < 4; ++i) {
            Engine::Step(0.25f);
        }
        EXPECT_EQ(d->curHp(), 500); // the timer must exceed 1 s
        Engine::Step(0.25f);
        EXPECT_EQ(d->curHp(), c.expected);
        engine::Object::DestroyImmediate(core->gameObject());
    }
}

TEST_F(ShipStepTest, RecoveredHullStaysWithinTheMaximumAndUpdatesTheShare) {
    Core* core = Ship({});
    SpaceshipData& d = *core->Data();
    d.SetCurHp(500);
    core->RecoverHp(100);
    EXPECT_EQ(d.curHp(), 600);
    EXPECT_FLOAT_EQ(core->HpPercent(), 0.6f);
    // 600 + 900 would be 1500; the hull is capped at the maximum of 1000 and the share is computed
    // from the capped value.
    core->RecoverHp(900);
    EXPECT_EQ(d.curHp(), 1000);
    EXPECT_FLOAT_EQ(core->HpPercent(), 1.0f);
}

TEST_F(ShipStepTest, EachDestroyedPartShowsItsOwnTexts) {
    const auto& text = FightRuntimes::Text();
    struct Case {
        SpaceshipPart part;
        Journal shown;
    };
    // A destroyed bow shows no text. The stern reports the engine and the speed loss, and a wing
    // reports its side and the slower muzzle.
    for (const Case& c : std::vector<Case>{
             {SpaceshipPart::Bow, {}},
             {SpaceshipPart::Poop, {"Push " + text.EngineDamage, "Push " + text.MoveSpeedDown}},
             {SpaceshipPart::LeftWing, {"Push " + text.LeftDamage, "Push " + text.MuzzleTimeDown}},
             {SpaceshipPart::RightWing, {"Push " + text.RightDamage, "Push " + text.MuzzleTimeDown}},
         }) {
        Core* core = Ship({});
        views.journal.clear();
        // A part starts with 20 life here: 19 leaves 1 and stays silent, and the next point
        // destroys it. Texts and the bruise flag belong to the moment the life reaches 0.
        core->ApplyPartDamage(19, c.part);
        EXPECT_TRUE(views.journal.empty()) << static_cast<int>(c.part);
        core->ApplyPartDamage(1, c.part);
        EXPECT_EQ(views.journal, c.shown) << static_cast<int>(c.part);
        EXPECT_TRUE(core->GetBruiseDegree(c.part)) << static_cast<int>(c.part);
        for (SpaceshipPart other : {SpaceshipPart::Bow, SpaceshipPart::Poop, SpaceshipPart::LeftWing,
                                    SpaceshipPart::RightWing}) {
            if (other != c.part) {
                EXPECT_FALSE(core->GetBruiseDegree(other)) << static_cast<int>(c.part);
            }
        }
        engine::Object::DestroyImmediate(core->gameObject());
    }
}

TEST_F(ShipStepTest, SternHitsAndPartRules) {
    Core* core = Ship({});
    const auto& text = FightRuntimes::Text();
    views.journal.clear();
    // One hit counts against both the part and the hull. The stern's 20 life stops at 0 rather
    // than -10, while the hull takes the full 30: 1000 to 970.
    core->ApplyDamage(30, SpaceshipPart::Poop);
    SpaceshipData& d = *core->Data();
    EXPECT_EQ(d.curPoopLife, 0);
    EXPECT_EQ(views.journal, (Journal{"Push " + text.EngineDamage, "Push " + text.MoveSpeedDown}));
    EXPECT_EQ(core->Properties()->moveSpeedBase, 0.3f);
    EXPECT_EQ(core->Properties()->rotateSpeedBase, 0.8f);
    EXPECT_EQ(d.curHp(), 970);
    EXPECT_FLOAT_EQ(core->HpPercent(), 0.97f);
    EXPECT_TRUE(core->GetBruiseDegree(SpaceshipPart::Poop));

    views.journal.clear();
    // Hitting a stern that is already at 0 repeats no text, but the hull still loses 30 and the
    // hit still enters the statistics: 2 hits, 60 damage, smallest and largest both 30.
    core->ApplyDamage(30, SpaceshipPart::Poop);
    EXPECT_TRUE(views.journal.empty());
    EXPECT_EQ(d.curPoopLife, 0);
    EXPECT_EQ(d.curHp(), 940);
    EXPECT_EQ(d.hurtCount, 2);
    EXPECT_EQ(d.affordDamage, 60);
    EXPECT_EQ(d.hurtMin, 30);
    EXPECT_EQ(d.hurtMax, 30);

    core->ApplyPartDamage(25, SpaceshipPart::LeftWing);
    // 5 of 20 leaves the right wing at 15, so it adds no text. The bow is destroyed silently and
    // the core has no part life to lose, which leaves the left wing's two texts in the journal.
    core->ApplyPartDamage(5, SpaceshipPart::RightWing);
    core->ApplyPartDamage(500, SpaceshipPart::Bow);
    core->ApplyPartDamage(500, SpaceshipPart::Core);
    EXPECT_EQ(views.journal, (Journal{"Push " + text.LeftDamage, "Push " + text.MuzzleTimeDown}));
    EXPECT_EQ(d.curLeftWingLife, 0);
    EXPECT_EQ(d.curRightWingLife, 15);
    EXPECT_EQ(d.curBowLife, 0);
    EXPECT_EQ(d.curHp(), 940); // part damage leaves the hull
    EXPECT_FALSE(core->GetBruiseDegree(SpaceshipPart::Core));

    // A stern already destroyed at Build limps at once.
    auto limping = Record();
    limping->curPoopLife = 0;
    EXPECT_EQ(Ship({}, limping)->Properties()->moveSpeedBase, 0.3f);

    engine::GameObject* bow = engine::GameObject::Create("bow");
    engine::GameObject* stern = engine::GameObject::Create("stern");
    engine::GameObject* left = engine::GameObject::Create("left");
    engine::GameObject* right = engine::GameObject::Create("right");
    core->frontObj = bow;
    core->backObj = stern;
    core->leftObj = left;
    core->rightObj = right;
    EXPECT_EQ(core->GetSpaceshipPart(bow), SpaceshipPart::Bow);
    EXPECT_EQ(core->GetSpaceshipPart(stern), SpaceshipPart::Poop);
    EXPECT_EQ(core->GetSpaceshipPart(left), SpaceshipPart::LeftWing);
    EXPECT_EQ(core->GetSpaceshipPart(right), SpaceshipPart::RightWing);
    // Null and objects that aren't one of the four part objects, such as the ship's own, resolve
    // to the core.
    EXPECT_EQ(core->GetSpaceshipPart(nullptr), SpaceshipPart::Core);
    EXPECT_EQ(core->GetSpaceshipPart(core->gameObject()), SpaceshipPart::Core);
}

TEST_F(ShipStepTest, DeathOfflineNetworkedAndBoss) {
    // Offline: the ship decides, below a hull of 1, once.
    int buffClears = 0;
    hook::Scoped<&BufferTrigger::Clear> clears([&buffClears](BufferTrigger*) { ++buffClears; });
    Core* offline = Ship({}, Record(), Root());
    offline->GetBufferTrigger(true);
    offline->ApplyDamage(999, SpaceshipPart::Core);
    EXPECT_FALSE(offline->IsDead()) << "a hull of 1 lives";
    offline->ApplyDamage(1, SpaceshipPart::Core);
    EXPECT_TRUE(offline->IsDead());
    // A hit on a ship that is already dead must not run the death handling again; the two counts
    // below would then be 2.
    offline->ApplyDamage(1, SpaceshipPart::Core);
    EXPECT_EQ(std::count(views.journal.begin(), views.journal.end(), "CheckSpaceshipDead"), 1);
    EXPECT_EQ(buffClears, 1) << "the buffs are cleared at death";
    Engine::Step(0.1f);
    EXPECT_FALSE(offline->gameObject()->activeSelf()) << "the wreck routine hides it after its delay of 0";

    // Networked: the server decides, once.
    views.journal.clear();
    fight.isNetworking = true;
    Core* net = Ship({}, Record(), Root());
    // The damage is twice the full hull, yet in a networked fight that doesn't kill the ship.
    // SetDeadForNet does, and a second call changes nothing.
    net->ApplyDamage(2000, SpaceshipPart::Core);
    EXPECT_FALSE(net->IsDead());
    net->SetDeadForNet();
    net->SetDeadForNet();
    EXPECT_TRUE(net->IsDead());
    EXPECT_EQ(std::count(views.journal.begin(), views.journal.end(), "CheckSpaceshipDead"), 1);

    // The boss of a PGB or ROUTE battle dies locally once the server's hull reaches 0.
    for (BattleState state : {BattleState::PGB, BattleState::ROUTE}) {
        // The fight is still networked from the block above, so these bosses show the exception to
        // the rule that the server decides.
        fight.battleState = state;
        fight.fightBossId = 501;
        auto d = Record();
        d->templateId = 501;
        Core* boss = Ship({}, d, Root());
        boss->ApplyDamage(2000, SpaceshipPart::Core);
        EXPECT_EQ(d->curHp(), 1000); // the server sets a boss's hull
        d->SetCurHp(0);
        // Damage of 0 changes no hull; the call is there to make the ship look at the value just
        // set and die by itself.
        boss->ApplyDamage(0, SpaceshipPart::Core);
        EXPECT_TRUE(boss->IsDead());
    }
}

TEST_F(ShipStepTest, Energy) {
    Core* core = Ship({});
    SpaceshipData& d = *core->Data();
    // The ship keeps energy within its range itself: the record never has to refuse a value.
    log::Capture errors;
    d.SetCurEnergy(30);
    EXPECT_FALSE(core->CanEnergy(50));
    EXPECT_TRUE(core->CanEnergy(30));
    // The energy stops at 0, but the statistics take the full 50 asked for, not the 30 that were
    // there.
    core->CostEnergy(50);
    EXPECT_EQ(d.curEnergy(), 0);
    EXPECT_EQ(d.totalEnergyConsume, 50);
    core->CostEnergy(20);
    EXPECT_EQ(d.mpCostMin, 20);
    EXPECT_EQ(d.mpCostMax, 50);
    // The same holds for recovery: the energy is capped at 100 and the largest recovery is
    // recorded as 150.
    core->RecoverEnergy(150);
    EXPECT_EQ(d.curEnergy(), 100);
    EXPECT_EQ(d.mpReCoverMax, 150);
    EXPECT_EQ(errors.Errors(), std::vector<std::string>{});
    core->CostEnergy(100);
    core->FullEnergy();
    EXPECT_EQ(d.curEnergy(), 100);
    EXPECT_FLOAT_EQ(core->EnergyPercent(), 1.0f);

    auto skill = std::make_shared<SkillData>();
    skill->SetEnergyCost(40);
    auto device = std::make_shared<DeviceData>(skill);
    core->bufferProperties()->deviceEnergyCostPercent = 0.5f;
    EXPECT_TRUE(core->CanEnergy(device.get()));
    // The percent buff raises the cost to 40 x 1.5 = 60, so 100 falls to 40.
    core->CostEnergy(device.get()); // 40 raised by half
    EXPECT_EQ(d.curEnergy(), 40);
    const std::int32_t consumed = d.totalEnergyConsume;
    core->RestoreEnergy(device.get()); // the raw cost back, the energy unchanged
    EXPECT_EQ(d.totalEnergyConsume, consumed - 40);
    EXPECT_EQ(d.curEnergy(), 40);

    // The once-a-second recovery, offline and with the recovery switch on.
    d.energyRecover = 10;
    core->bufferProperties()->energyRecoverPercent = 0.5f;
    // A second ship with a root is used, as HullRecovery shows the timed recovery needs one for
    // the hull. Its energy starts at 0, so the cap of 100 can't hide the amount: 10 x 1.5 = 15.
    Core* recovering = Ship({}, Record(), Root());
    recovering->Data()->SetCurEnergy(0);
    recovering->Data()->energyRecover = 10;
    recovering->bufferProperties()->energyRecoverPercent = 0.5f;
    for (int i = 0; i < 5; ++i) {
        Engine::Step(0.25f);
    }
    EXPECT_EQ(recovering->Data()->curEnergy(), 15);
    Engine::Step(0.25f);
    EXPECT_EQ(recovering->Data()->curEnergy(), 15) << "the next recovery waits for the next second";
    recovering->Switch()->recoverSwitch = false;
    // Another 1.25 s is long enough for a further recovery, so an unchanged 15 shows that the
    // switch held it back.
    for (int i = 0; i < 5; ++i) {
        Engine::Step(0.25f);
    }
    EXPECT_EQ(recovering->Data()->curEnergy(), 15);
}

TEST_F(ShipStepTest, MovementStatistics) {
    Core* core = Ship({});
    struct Case {
        float x, z;
    };
    // Positive x counts as up and negative x as down; positive z as left and negative z as right.
    // The totals are kept as positive amounts, and a diagonal move adds to two of them: up is 3 +
    // 1 and left is 5 + 1.
    for (const Case& c : std::vector<Case>{{3, 0}, {-2, 0}, {0, 5}, {0, -4}, {1, 1}}) {
        core->AnalysisMove(c.x, c.z);
    }
    const SpaceshipData& d = *core->Data();
    EXPECT_EQ(d.moveUp, 4.0f);
    EXPECT_EQ(d.moveDown, 2.0f);
    EXPECT_EQ(d.moveLeft, 6.0f);
    EXPECT_EQ(d.moveRight, 4.0f);
}

TEST_F(ShipStepTest, AttackCachesAgeInOrderUntilTheFirstExpiryOnFifthFrames) {
    Core* core = Ship({});
    Core* a = Ship({100, 0, 0});
    Core* b = Ship({200, 0, 0});
    TestDrone* drone = engine::GameObject::Create("drone")->AddComponent<TestDrone>();
    core->ApplyAttack(a, false);
    core->ApplyAttack(drone, false);
    core->ApplyAttack(nullptr, true); // nothing remembered, the cap sign still shows
    EXPECT_EQ(core->OnBeAttackByHowMuchSpaceship(), 1);
    EXPECT_EQ(core->OnBeAttackByHowMuchUAV(), 1);
    EXPECT_NE(std::find(views.journal.begin(), views.journal.end(), "Special 1 0.300000"), views.journal.end());

    // Ageing steps of 1 s (5 x 0.2) on every fifth frame.
    for (int i = 0; i < 15; ++i) {
        Engine::Step(0.2f);
    }
    Core* c = Ship({250, 0, 0});
    core->ApplyAttack(b, false);
    core->ApplyAttack(c, false);
    core->ApplyAttack(drone, false); // back to 5
    // Two more ageing steps. The first takes the oldest ship to 1 and the two new ones to 4. The
    // second expires the oldest and ends the pass, so the two behind it stay at 4. The drone's
    // cache ages on its own and goes from 5 to 3.
    for (int i = 0; i < 10; ++i) {
        Engine::Step(0.2f);
    }
    // A fatal check, since the lines below index the vector and would read past its end if entries
    // were missing.
    ASSERT_EQ(core->AttackCores().size(), 2u);
    EXPECT_EQ(core->AttackCores()[0].attack.get(), b);
    EXPECT_NEAR(core->AttackCores()[0].time, 4.0f, 1e-4f) << "not aged on the step at which the first expired";
    EXPECT_NEAR(core->AttackCores()[1].time, 4.0f, 1e-4f) << "nor is any entry after it";
    EXPECT_NEAR(core->AttackUavs()[0].time, 3.0f, 1e-4f);

    FightTime::timeScale = 0.0f; // paused: nothing ages
    for (int i = 0; i < 10; ++i) {
        Engine::Step(0.2f);
    }
    EXPECT_NEAR(core->AttackCores()[0].time, 4.0f, 1e-4f);

    FightTime::timeScale = 1.0f;
    Core* gone = Ship({300, 0, 0});
    core->ApplyAttack(gone, false);
    engine::Object::DestroyImmediate(gone->gameObject());
    // One ageing step. The destroyed attacker is last in the list, so the two entries before it
    // have already aged from 4 to 3 when it is dropped.
    for (int i = 0; i < 5; ++i) {
        Engine::Step(0.2f);
    }
    ASSERT_EQ(core->AttackCores().size(), 2u) << "a gone attacker leaves on the next ageing step";
    EXPECT_EQ(core->AttackCores()[0].attack.get(), b);
    EXPECT_NEAR(core->AttackCores()[0].time, 3.0f, 1e-4f);
}

} // namespace
} // namespace vor
