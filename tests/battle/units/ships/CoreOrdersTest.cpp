/*
 * Checks the orders a ship accepts and what each one changes: targets, route, state, energy,
 * cool-downs, shots and requests to the scene root. Recording roots stand in for the real one and
 * log calls in order, while the fixture's fight record supplies the battle mode and the networking
 * flag. CoreOrdersTest covers targets, paths, look-ups, locks and switches; CoreReleaseTest adds a
 * tactical device and inspects the shots it releases. Many tests walk a table of cases, so state
 * left by one row has to be cleared or rebuilt before the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "battle/rules/CharacterData.h"
#include "battle/rules/SkillIndexQueue.h"
#include "battle/rules/TagUtility.h"
#include "battle/units/ships/AIController.h"
#include "battle/units/ships/DeviceController.h"
#include "battle/units/ships/SpaceshipStateMachine.h"
#include "battle/rules/BufferType.h"
#include "battle/units/ships/DroneController.h"
#include "battle/units/ships/RadarController.h"
#include "platform/engine/core/Engine.h"
#include "tests/battle/units/ships/ShipTestSupport.h"

namespace vor {
namespace {

using engine::Vector3;
using test::ShipTest;

class ReportingRoot : public test::ShipSceneRoot {
public:
    // Stores the attack target first and the AI target second; the tests compare pairs in that
    // order.
    void ChangeAttackTarget(Core*, ShipCore* target, ShipCore* aiTarget) override {
        reports.push_back({target, aiTarget});
    }
    std::vector<std::pair<ShipCore*, ShipCore*>> reports;
};

class SwitchingRoot : public test::ShipSceneRoot {
public:
    // Each override logs one word, so a test can compare the whole sequence and notice a missing,
    // extra or misplaced request.
    void SwtichAIType(Core*, AiType) override { asked.push_back("ai"); }
    void SwtichEngine(Core*) override { asked.push_back("engine"); }
    void SwtichSelfDiscipline(Core*) override { asked.push_back("discipline"); }
    void TriggerRetreat(Core*) override { asked.push_back("retreat"); }
    std::vector<std::string> asked;
};

// The scene root's requests a ship makes, in order.
class AskedRoot : public test::ShipSceneRoot {
public:
    bool MuzzleFire(Core*, engine::Transform*, DeviceData*, BaseCore*) override {
        asked.push_back("muzzle");
        // Answers true so the test can see the root's answer come back through the ship; without a
        // root the same call gives false.
        return true;
    }
    void ReleaseShield(Core*, bool force) override { asked.push_back(force ? "shield forced" : "shield"); }
    void CancelShield(Core*) override { asked.push_back("cancel shield"); }
    void AsyncAi(Core*, std::int32_t id) override { asked.push_back("ai " + std::to_string(id)); }
    std::vector<std::string> asked;
};

class CoreOrdersTest : public ShipTest {
protected:
    // Sets the flag before binding the fight. The fight belongs to the fixture, so a later call
    // with another value changes the same record.
    ReportingRoot* Reporting(bool networked) {
        fight.isNetworking = networked;
        auto* gm = engine::GameObject::Create("GameManager")->AddComponent<ReportingRoot>();
        gm->BindingData(&fight);
        return gm;
    }
};

// The attack target is the ship's own target while that is visible, then the AI foe, then none.
TEST_F(CoreOrdersTest, AHiddenTargetGivesWayToTheAiFoe) {
    Core* ship = Ship({});
    Core* target = Ship({0, 0, 50});
    Core* foe = Ship({0, 0, 80});
    ship->SetTarget(target);
    ship->SetAiFoeTarget(foe);
    EXPECT_EQ(ship->GetAttackTarget(), target);
    // Hiding the scene object is enough; no order clears the target, yet the getter answers null
    // from here on.
    target->gameObject()->SetActive(false);
    EXPECT_EQ(ship->GetTarget(), nullptr);
    EXPECT_EQ(ship->GetAttackTarget(), foe);
    foe->gameObject()->SetActive(false);
    EXPECT_EQ(ship->GetAttackTarget(), nullptr);
}

// Each remembered unit reads as none while its scene object is hidden, and again once shown.
TEST_F(CoreOrdersTest, EveryRememberedTargetReadsAHiddenUnitAsNone) {
    // Plain function pointers pair each setter with its getter, so the four kinds of target share
    // one check. The lambdas must capture nothing to convert.
    struct Case {
        const char* name;
        void (*set)(Core*, ShipCore*);
        ShipCore* (*get)(const Core*);
    };
    const Case cases[] = {
        {"attack", [](Core* s, ShipCore* t) { s->SetTarget(t); }, [](const Core* s) { return s->GetTarget(); }},
        {"ai foe", [](Core* s, ShipCore* t) { s->SetAiFoeTarget(t); },
         [](const Core* s) { return s->GetAiFoeTarget(); }},
        {"protect", [](Core* s, ShipCore* t) { s->SetAiProtectTarget(t); },
         [](const Core* s) { return s->GetProtectTarget(); }},
        {"support", [](Core* s, ShipCore* t) { s->SetAiSupportTarget(t); },
         [](const Core* s) { return s->GetSupportTarget(); }},
    };
    for (const Case& c : cases) {
        Core* ship = Ship({});
        Core* unit = Ship({0, 0, 50});
        c.set(ship, unit);
        EXPECT_EQ(c.get(ship), unit) << c.name;
        unit->gameObject()->SetActive(false);
        EXPECT_EQ(c.get(ship), nullptr) << c.name;
        // Showing the unit again without setting it proves that the getter filters while the ship
        // keeps the reference.
        unit->gameObject()->SetActive(true);
        EXPECT_EQ(c.get(ship), unit) << c.name << ": kept while hidden";
    }
}

// Five setter calls give three reports: the two repeats are silent. Each report carries both
// targets as they stand after the change.
TEST_F(CoreOrdersTest, NetworkedTargetChangesAreReportedOnlyWhenTheyChange) {
    ReportingRoot* gm = Reporting(true);
    Core* ship = Ship({}, Record(), gm);
    Core* a = Ship({0, 0, 50});
    ship->SetTarget(a);
    ship->SetTarget(a);
    ship->SetAiFoeTarget(a);
    ship->SetAiFoeTarget(a);
    // Counted before the target is cleared, to show that clearing it does not touch the route.
    const std::size_t pathPoints = ship->Engine()->Path().Points().size();
    ship->SetTarget(nullptr);
    ASSERT_EQ(gm->reports.size(), 3u);
    EXPECT_EQ(gm->reports[0], std::make_pair(static_cast<ShipCore*>(a), static_cast<ShipCore*>(nullptr)));
    EXPECT_EQ(gm->reports[1], std::make_pair(static_cast<ShipCore*>(a), static_cast<ShipCore*>(a)));
    // Clearing the attack target still reports the AI foe, which stays as it was.
    EXPECT_EQ(gm->reports[2], std::make_pair(static_cast<ShipCore*>(nullptr), static_cast<ShipCore*>(a)));
    EXPECT_EQ(ship->Engine()->Path().Points().size(), pathPoints);
    EXPECT_EQ(ship->Engine()->Path().Target(), a) << "no target leaves the path's target alone";

    // Switches the shared fight to off-line, so the networked checks have to come before this
    // line.
    ReportingRoot* offline = Reporting(false);
    Core* local = Ship({}, Record(), offline);
    local->SetTarget(a);
    local->SetAiFoeTarget(a);
    EXPECT_TRUE(offline->reports.empty());
}

// A ship refuses paths during its war cry, and in a GVG battle with a client titan unless it is
// the titan itself. CanControl must agree with both ways of giving a path.
TEST_F(CoreOrdersTest, PathsOnlyForControllableShips) {
    struct Case {
        const char* name;
        bool warCry;
        BattleState state;
        bool clientTitan;
        std::int32_t templateId;
        bool accepted;
    };
    const Case cases[] = {
        {"plain", false, BattleState::PVE, false, 1, true},
        {"war cry", true, BattleState::PVE, false, 1, false},
        {"titan battle, not the titan", false, BattleState::GVG, true, 1, false},
        {"titan battle, the titan", false, BattleState::GVG, true, FightDefines::TitanTemplateId, true},
        {"GVG without titan", false, BattleState::GVG, false, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fight.battleState = c.state;
        fight.isClientUseTitan = c.clientTitan;
        // The battle mode changes with each row, so the fight is handed to the proxy again before
        // the ship is made.
        GameProxy::Instance().SetGameData(&fight);
        auto d = Record();
        d->templateId = c.templateId;
        Core* ship = Ship({}, d);
        ship->Properties()->isWarCry = c.warCry;
        const std::vector<Vector3> path{{10, 0, 10}, {20, 0, 20}};
        ship->SetPathPoints(path);
        EXPECT_EQ(!ship->Engine()->Path().Points().empty(), c.accepted);
        EXPECT_EQ(ship->CanControl(), c.accepted);
        // Empties the route left by the first order; otherwise the second check could pass on the
        // old points.
        ship->Engine()->Path().Reset();
        ship->SetPath(&path);
        EXPECT_EQ(!ship->Engine()->Path().Points().empty(), c.accepted) << "a drawn path";
    }
}

// Runs once free and once locked. The lock blocks only the move to Custom: the new route is taken
// and both targets are dropped either way.
TEST_F(CoreOrdersTest, APathReplacesTheRouteTriesCustomAndDropsBothTargets) {
    Core* ship = Ship({});
    Core* target = Ship({0, 0, 80});
    const std::vector<Vector3> path{{10, 0, 10}, {20, 0, 20}};
    for (bool locked : {false, true}) {
        // The first pass ends in Custom, so the second needs AI set again before it takes its
        // lock.
        ship->ChangeState(ShipStatus::AI);
        if (locked) {
            ship->SetLockTarget(5.0f);
        }
        ship->SetTarget(target);
        ship->SetAiFoeTarget(target);
        // Added after the lock, because locking a ship under AI drops its route and the old point
        // would be gone too early. The exact comparison below then shows that it was replaced, not
        // extended.
        ship->Engine()->Path().AddPoint({0, 0, 900});
        ship->SetPath(&path);
        EXPECT_EQ(ship->Engine()->Path().Points(), path) << locked;
        EXPECT_TRUE(ship->Engine()->Path().IsCustom());
        EXPECT_EQ(ship->IsInState(ShipStatus::Custom), !locked) << "a lock is not broken";
        EXPECT_EQ(ship->GetTarget(), nullptr);
        EXPECT_EQ(ship->GetAiFoeTarget(), nullptr);
    }
}

TEST_F(CoreOrdersTest, ServerPathPointsAreCheckedCappedAndClamped) {
    Core* ship = Ship({});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One NaN coordinate rejects the whole list, including the valid first point.
    ship->SetPathPoints({{1, 0, 1}, {nan, 0, 0}});
    EXPECT_TRUE(ship->Engine()->Path().Points().empty());
    std::vector<Vector3> many;
    // More points than the cap, each with z at 5000, which lies outside the war area, so one list
    // tests both the cut and the clamp.
    for (int i = 0; i < 70; ++i) {
        many.push_back({static_cast<float>(i), 0, 5000});
    }
    ship->SetPathPoints(many);
    const auto& kept = ship->Engine()->Path().Points();
    // The route keeps PathSystemCount + 1 points, not PathSystemCount.
    ASSERT_EQ(kept.size(), static_cast<std::size_t>(FightRuntimes::PathSystemCount) + 1);
    EXPECT_FLOAT_EQ(kept.back().z, ship->WarTopRight().z);
}

TEST_F(CoreOrdersTest, BuffAndSkillLookUps) {
    auto d = Record();
    auto skill = std::make_shared<SkillData>();
    skill->templateId = 33;
    skill->SetDeviceType(DeviceType::Tactical);
    skill->skillNumb = 2;
    auto buff = std::make_shared<BufferData>();
    buff->id = 900;
    skill->bufferDatas().push_back(buff);
    d->AddDeviceData(std::make_shared<DeviceData>(skill));
    auto uav = std::make_shared<UavData>();
    // A device without a skill sits ahead of the real one, so the look-up must step over it to
    // reach template 44.
    uav->AddDeviceData(std::make_shared<DeviceData>(nullptr)); // no weapon record
    auto droneSkill = std::make_shared<SkillData>();
    droneSkill->templateId = 44;
    uav->AddDeviceData(std::make_shared<DeviceData>(droneSkill));
    d->AddUavData(uav);
    d->debuffResist = 0.25f;
    Core* ship = Ship({}, d);
    EXPECT_EQ(ship->GetBuffData(900, BuffAction::Tactic), buff);
    // Normal finds the tactic's buff as well, while Rage does not: the action narrows which
    // devices are searched.
    EXPECT_EQ(ship->GetBuffData(900, BuffAction::Normal), buff);
    EXPECT_EQ(ship->GetBuffData(900, BuffAction::Rage), nullptr);
    EXPECT_EQ(ship->GetBuffData(901, BuffAction::Normal), nullptr);
    EXPECT_EQ(ship->GetSkillDataByTemplateId(33)->templateId, 33);
    // Template 44 exists only on the drone, so a skill look-up on the ship covers its drones'
    // devices too.
    ASSERT_NE(ship->GetSkillDataByTemplateId(44), nullptr);
    EXPECT_EQ(ship->GetSkillDataByTemplateId(45), nullptr);
    EXPECT_EQ(ship->GetEqualNumTactics(2).size(), 1u);
    EXPECT_TRUE(ship->GetEqualNumTactics(1).empty());
    auto buffs = std::make_shared<BufferProperties>();
    buffs->debuffResistRange = 0.5f;
    ship->SetBufferProperties(buffs);
    // The record's 0.25 and the buff's 0.5 are added.
    EXPECT_FLOAT_EQ(ship->GetDebuffResist(), 0.75f);
}

// Each kind of skill adds up different times, and a launch from the sides holds the ship for 0
// seconds.
TEST_F(CoreOrdersTest, ATacticHoldsItsShipForItsKindsSumOnlyWhenLaunchedInLine) {
    struct Case {
        SkillType type;
        TacticalLaunchType launch;
        float life, ignition, connect, maxConnect;
        float lock;
    };
    // Bullets add ignition and connect with a floor of one second: 0.3 + 0.2 gives 1.0, 0.9 + 0.4
    // gives 1.3. Beams add life as well, 2 + 0.5 + 1 = 3.5, and ignore the maximum of 9. Halos
    // leave life out, 0.5 + 1 = 1.5, and a negative sum, -3 + 1, becomes 0. For main guns, life
    // plus ignition is 2.5; the maximum connect time of 2 brings it to 4.6, a longer connect time
    // of 3 to 5.5.
    const Case cases[] = {
        {SkillType::Bullet, TacticalLaunchType::Line, 0, 0.3f, 0.2f, 0, 1.0f},
        {SkillType::Bullet, TacticalLaunchType::Line, 0, 0.9f, 0.4f, 0, 1.3f},
        {SkillType::MainGun, TacticalLaunchType::Line, 2, 0.5f, 1, 2, 4.6f},
        {SkillType::MainGun, TacticalLaunchType::Line, 2, 0.5f, 3, 2, 5.5f},
        {SkillType::Beam, TacticalLaunchType::Line, 2, 0.5f, 1, 9, 3.5f},
        {SkillType::Halo, TacticalLaunchType::Line, 2, 0.5f, 1, 9, 1.5f},
        {SkillType::Halo, TacticalLaunchType::Line, 0, -3.0f, 1, 0, 0.0f},
        {SkillType::Beam, TacticalLaunchType::Sides, 2, 0.5f, 1, 9, 0.0f},
    };
    Core* ship = Ship({});
    for (const Case& c : cases) {
        SkillData skill;
        skill.SetType(c.type);
        skill.SetTacticalLaunchType(c.launch);
        skill.lifeTime = c.life;
        skill.missileIgnitionTime = c.ignition;
        skill.connectTime = c.connect;
        skill.maxConnectTime = c.maxConnect;
        // Sums of decimal fractions are not exact in float, hence the small tolerance.
        EXPECT_NEAR(ship->GetTacticSkillLockTime(&skill), c.lock, 1e-5f)
            << static_cast<int>(c.type) << " " << c.connect;
    }
}

TEST_F(CoreOrdersTest, MoveLockOmenAndColliderOrders) {
    Core* ship = Ship({});
    Core* target = Ship({0, 0, 80});
    ship->SetTarget(target);
    // The height of 7 is dropped: the order is flattened to y = 0.
    ship->SetMoveTarget({30, 7, 40});
    EXPECT_EQ(ship->GetTarget(), nullptr) << "a move order drops the attack target";
    EXPECT_EQ(ship->GetMoveTarget(), (Vector3{30, 0, 40})) << "on the ground";
    ship->Engine()->Path().AddPoint({0, 0, 500});
    ship->CancelMoveTarget();
    EXPECT_FALSE(ship->Engine()->Path().HasPoint());

    // A lock drops the route of a ship under AI only.
    for (ShipStatus from : {ShipStatus::AI, ShipStatus::Custom}) {
        // The lock must hand back this same state when it ends, so each pass starts from a
        // different one.
        ship->ChangeState(from);
        ship->Engine()->Path().AddPoint({0, 0, 500});
        ship->SetLockTarget(2.0f);
        EXPECT_TRUE(ship->IsInState(ShipStatus::Lock));
        EXPECT_EQ(ship->Engine()->Path().HasPoint(), from != ShipStatus::AI) << static_cast<int>(from);
        // 1.5 of the 2 seconds have passed, so the lock still holds; the next step brings it to
        // 2.5 and ends it.
        engine::Engine::Step(1.5f);
        EXPECT_TRUE(ship->IsInState(ShipStatus::Lock)) << "the lock time restarts with each lock";
        engine::Engine::Step(1.0f);
        EXPECT_TRUE(ship->IsInState(from));
        // A ship locked from Custom kept its point, which would otherwise stay behind for the path
        // checks of a later pass.
        ship->Engine()->Path().Reset();
    }

    Core* omen = Ship({});
    engine::Engine::Step(0.6f);
    // 0.6 seconds after the ship was made. The next step brings the total to 1.2, past one second,
    // but only 0.6 since the omen, so type 6 must still show.
    omen->OmenSkill(6); // an omen restarts its second
    EXPECT_EQ(omen->Properties()->omenkillType, 6);
    engine::Engine::Step(0.6f);
    EXPECT_EQ(omen->Properties()->omenkillType, 6);

    ASSERT_NE(ship->BoxCollider(), nullptr);
    ship->SetColliderState(false);
    EXPECT_FALSE(ship->BoxCollider()->enabled);
    ship->SetColliderState(true);
    EXPECT_TRUE(ship->BoxCollider()->enabled);
    engine::GameObject* round = engine::GameObject::Create("round");
    // A ship can carry a sphere instead of a box; the same order has to reach whichever collider
    // it has.
    round->AddComponent<engine::SphereCollider>()->radius = 5;
    Core* sphered = round->AddComponent<Core>();
    sphered->Build(nullptr, Record(), "", kRange);
    sphered->SetColliderState(false);
    EXPECT_FALSE(sphered->SphereCollider()->enabled);
}

// The second flag of ReleaseShield matters only when the first is true: (false, true) is a plain
// cancel. The full list is compared, so order and number of requests count.
TEST_F(CoreOrdersTest, TheRootsRequestsOfAShip) {
    auto* gm = engine::GameObject::Create("GameManager")->AddComponent<AskedRoot>();
    gm->BindingData(&fight);
    Core* ship = Ship({}, Record(), gm);
    EXPECT_TRUE(ship->MuzzleFire(ship->transform(), nullptr, nullptr));
    ship->ReleaseShield(true, true);
    ship->ReleaseShield(true, false);
    ship->ReleaseShield(false, true);
    ship->AsyncAi(12);
    EXPECT_EQ(gm->asked, (std::vector<std::string>{"muzzle", "shield forced", "shield", "cancel shield", "ai 12"}));
}

// The scan must come first, so that the weapons are evaluated against fresh contacts. Comparing
// the whole list also shows that each runs exactly once.
TEST_F(CoreOrdersTest, AnAlertScansAndReEvaluatesTheWeaponsNow) {
    Core* ship = Ship({});
    std::vector<std::string> order;
    hook::Scoped<&RadarController::ImmediatelyScan> scan([&](RadarController*) { order.push_back("scan"); });
    hook::Scoped<&DeviceController::ImmediatelyUpdateWeaponController> weapons(
        [&](DeviceController*) { order.push_back("weapons"); });
    ship->ImmediatelyAlert();
    EXPECT_EQ(order, (std::vector<std::string>{"scan", "weapons"}));
}

TEST_F(CoreOrdersTest, GivingATacticBackReturnsItsEnergyAUseAndItsCoolDown) {
    auto skill = std::make_shared<SkillData>();
    skill->SetDeviceType(DeviceType::Tactical);
    skill->SetEnergyCost(30);
    skill->skillNumb = 3;
    skill->coolDown = 10.0f;
    auto device = std::make_shared<DeviceData>(skill);
    auto d = Record();
    d->AddDeviceData(device);
    Core* ship = Ship({}, d);
    // Takes the cost of 30, which leaves 70 energy and a consumption total for the refund to undo.
    ship->CostEnergy(device.get());
    device->release();
    device->resetCoolDown(10.0f);
    // Read after the use was spent, so the +1 below is that use coming back.
    const std::int32_t uses = device->surplus();
    ship->RestoreTacticSkillCost(device.get());
    EXPECT_EQ(d->totalEnergyConsume, 0);
    // The refund clears the consumption total, 30 back to 0, but does not raise the current
    // energy.
    EXPECT_EQ(d->curEnergy(), 70) << "the energy itself stays spent";
    EXPECT_EQ(device->surplus(), uses + 1);
    EXPECT_FLOAT_EQ(device->currentCoolDownTimer(), 0.0f);
}

TEST_F(CoreOrdersTest, DebuffsTitanRetinueAndDroneBuffs) {
    auto d = Record();
    d->debuffEnhance = 0.25f;
    d->debuffResist = 0.125f;
    Core* ship = Ship({}, d);
    auto buffs = std::make_shared<BufferProperties>();
    buffs->debuffEnhanceRange = 0.5f;
    buffs->debuffResistRange = 0.25f;
    ship->SetBufferProperties(buffs);
    // Record and buff are added for both values: 0.25 + 0.5 = 0.75, and 0.125 + 0.25 = 0.375.
    EXPECT_FLOAT_EQ(ship->GetDebuffEnhance(), 0.75f);
    EXPECT_FLOAT_EQ(ship->GetDebuffResist(), 0.375f);

    // Repeated calls add up, 0.5 + 0.25 = 0.75, while the Set form overwrites. So 9 then +2 gives
    // 11, and the last Set replaces 0.75 with 0.125.
    ship->IncOrDecDroneBuffPropertie(BufferType::HotHurtRise_percent, 0.5f);
    ship->IncOrDecDroneBuffPropertie(BufferType::HotHurtRise_percent, 0.25f);
    EXPECT_FLOAT_EQ(ship->Drone()->BuffProperties().hotHurtPercent, 0.75f);
    ship->SetDroneBuffPropertie(BufferType::HotHurtRise_int, 9);
    EXPECT_EQ(ship->Drone()->BuffProperties().hotHurtRange, 9);
    ship->IncOrDecDroneBuffPropertie(BufferType::HotHurtRise_int, 2);
    EXPECT_EQ(ship->Drone()->BuffProperties().hotHurtRange, 11);
    ship->SetDroneBuffPropertie(BufferType::HotHurtRise_percent, 0.125f);
    EXPECT_FLOAT_EQ(ship->Drone()->BuffProperties().hotHurtPercent, 0.125f);

    struct Case {
        BattleState state;
        bool clientTitan;
        const char* tag;
        std::int32_t templateId;
        bool retinue;
    };
    // The first row meets every condition: GVG, a client titan, the client's side and not being
    // the titan. Each later row breaks exactly one.
    const Case cases[] = {
        {BattleState::GVG, true, "Client", 1, true},
        {BattleState::GVG, true, "Client", FightDefines::TitanTemplateId, false},
        {BattleState::GVG, true, "Rivalry", 1, false},
        {BattleState::GVG, false, "Client", 1, false},
        {BattleState::PVP, true, "Client", 1, false},
    };
    for (const Case& c : cases) {
        fight.battleState = c.state;
        fight.isClientUseTitan = c.clientTitan;
        GameProxy::Instance().SetGameData(&fight);
        auto r = Record();
        r->objectTag = c.tag;
        r->templateId = c.templateId;
        Core* unit = Ship({}, r);
        EXPECT_EQ(unit->IsClientTitanRetinue(), c.retinue) << c.tag << " " << c.templateId;
        // Being a titan depends on the template alone; side and battle mode play no part.
        EXPECT_EQ(unit->IsTitan(), c.templateId == FightDefines::TitanTemplateId);
    }
}

// Adds one tactical device costing 30 energy with a cool-down of 10, and a capture of the shots
// released. Armed puts that same device on each ship it builds, so its counters carry over between
// ships within a test.
class CoreReleaseTest : public CoreOrdersTest {
protected:
    void SetUp() override {
        CoreOrdersTest::SetUp();
        auto skill = std::make_shared<SkillData>();
        skill->templateId = 77;
        skill->SetDeviceType(DeviceType::Tactical);
        skill->SetType(SkillType::Bullet);
        skill->skillNumb = 2;
        skill->coolDown = 10.0f;
        skill->SetEnergyCost(30);
        device = std::make_shared<DeviceData>(skill);
        device->subType = 4;
        device->name = "Torpedo";
    }
    Core* Armed(GameManager* gm) {
        auto d = Record();
        d->AddDeviceData(device);
        // Every armed ship starts at 100, so a paid tactic leaves 70.
        d->SetCurEnergy(100);
        Core* ship = Ship({}, d, gm);
        auto buffs = std::make_shared<BufferProperties>();
        // The two modifiers have opposite signs and both shorten the cool-down: -0.5 leaves half,
        // and 0.2 takes a fifth off the rest.
        buffs->tacticCDPercent = -0.5f;
        buffs->rageTacticCDPercent = 0.2f;
        ship->SetBufferProperties(buffs);
        return ship;
    }
    std::shared_ptr<DeviceData> device;
    test::ShotCapture capture;
};

// Both passes expect the same result except for energy: a networked ship does not pay locally and
// stays at 100.
TEST_F(CoreReleaseTest, ATacticPaysCountsShowsAndRestartsItsCoolDown) {
    for (const bool networked : {false, true}) {
        SCOPED_TRACE(networked ? "networked" : "off-line");
        // The capture belongs to the fixture, so the first pass's shot would still be in it.
        capture.shots.clear();
        Core* ship = Armed(Reporting(networked));
        Core* target = Ship({0, 0, 80});
        engine::GameObject* bow = engine::GameObject::Create("bow", ship->transform());
        // Puts the bow away from the ship's centre, so the position check can tell a shot started
        // at the bow from one started at the ship.
        bow->transform()->SetLocalPosition({0, 0, 6});
        std::vector<std::string> prompts;
        hook::Scoped<&Core::SetPrompt> prompt([&](Core*, const std::string& text) { prompts.push_back(text); });
        // The device is shared by both passes and its counter goes on from the first, so the check
        // is relative.
        const std::int32_t before = device->currentUsageCounter();
        ship->Properties()->isConfusion = true; // a tactic keeps the ship's own tag

        ASSERT_TRUE(ship->ReleaseTacticSkill(device.get(), bow->transform(), target, {5, 0, 9}, true, {3, 4}, 1.5f));
        EXPECT_EQ(ship->Data()->curEnergy(), networked ? 100 : 70);
        EXPECT_EQ(device->currentUsageCounter(), before + 1) << "one use counted";
        EXPECT_EQ(ship->Properties()->omenkillType, 4);
        EXPECT_EQ(prompts, std::vector<std::string>{"Torpedo"});
        // 10 * (1 - 0.5) * (1 - 0.2) = 4 seconds: the modifiers multiply. Adding them up would
        // give 3.
        EXPECT_FLOAT_EQ(device->currentCoolDownTimer(), 10.0f * 0.5f * 0.8f);
        EXPECT_EQ(ship->LastTacticSkillId(), 77);
        ASSERT_EQ(capture.shots.size(), 1u);
        const VirtualSkill* shot = capture.shots[0];
        EXPECT_EQ(shot->gameObject()->tag(), ship->gameObject()->tag());
        EXPECT_EQ(shot->Releaser(), bow->transform());
        EXPECT_EQ(shot->Owner(), ship->gameObject());
        EXPECT_EQ(shot->Target(), target);
        EXPECT_TRUE(shot->ValideTargetPoint);
        EXPECT_EQ(shot->TargetPoint, Vector3(5, 0, 9));
        EXPECT_EQ(*shot->skillIndexs, (SkillIndexQueue{3, 4}));
        EXPECT_FLOAT_EQ(shot->scaleFactor, 1.5f);
        EXPECT_EQ(shot->transform()->position(), bow->transform()->position());
    }
}

// The missing transform has to be noticed before anything is paid: energy, use count, cool-down,
// omen and last tactic all keep their old values.
TEST_F(CoreReleaseTest, ATacticWithoutAReleaseTransformChangesNothing) {
    Core* ship = Armed(Reporting(false));
    const std::int32_t before = device->currentUsageCounter();
    const float cd = device->currentCoolDownTimer();
    EXPECT_FALSE(ship->ReleaseTacticSkill(device.get(), nullptr, nullptr, {}, false, {1}, 1.0f));
    EXPECT_EQ(ship->Data()->curEnergy(), 100);
    EXPECT_EQ(device->currentUsageCounter(), before);
    EXPECT_FLOAT_EQ(device->currentCoolDownTimer(), cd);
    EXPECT_EQ(ship->Properties()->omenkillType, 0);
    EXPECT_EQ(ship->LastTacticSkillId(), 0);
    EXPECT_TRUE(capture.shots.empty());
}

// Confusion turns a weapon shot into an obstacle, but not one released from a bare skill record,
// which keeps the muzzle's tag. The tactic test above covers the third way, where the ship's tag
// stays.
TEST_F(CoreReleaseTest, AConfusedShipsShotsHitAsObstacles) {
    Core* ship = Armed(nullptr);
    Core* target = Ship({0, 0, 80});
    engine::GameObject* muzzle = engine::GameObject::Create("muzzle", ship->transform());
    muzzle->SetTag("Friend"); // not the ship's own tag: the shot takes the muzzle's
    struct Case {
        const char* name;
        bool confused;
        bool bareRecord;
        std::string_view tag;
    };
    const Case cases[] = {
        {"weapon shot", false, false, "Friend"},
        {"confused weapon shot", true, false, TagUtility::Obstacle},
        {"bare record, confused", true, true, "Friend"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        capture.shots.clear();
        ship->Properties()->isConfusion = c.confused;
        if (c.bareRecord) {
            // This form has no device, so the shot takes its object name from the first argument;
            // the other form takes the device's name.
            ship->ReleaseSkill("trait", device->Skill(), muzzle->transform(), target, {9});
        } else {
            EXPECT_NE(ship->ReleaseSkill(device.get(), muzzle->transform(), target, {9}, 2.0f), nullptr);
        }
        ASSERT_EQ(capture.shots.size(), 1u);
        const VirtualSkill* shot = capture.shots[0];
        EXPECT_EQ(shot->gameObject()->tag(), c.tag);
        EXPECT_EQ(shot->gameObject()->name(), c.bareRecord ? "trait" : "Torpedo");
        EXPECT_EQ(shot->Releaser(), muzzle->transform());
        EXPECT_EQ(shot->Target(), target);
        EXPECT_EQ(*shot->skillIndexs, SkillIndexQueue{9});
        if (!c.bareRecord) {
            EXPECT_FLOAT_EQ(shot->scaleFactor, 2.0f);
        }
    }
    // The loop ends with the ship confused and one shot captured; both are reset before the short
    // form is tried.
    capture.shots.clear();
    ship->Properties()->isConfusion = false;
    EXPECT_NE(ship->ReleaseSkill(device.get(), muzzle->transform(), target), nullptr);
    ASSERT_EQ(capture.shots.size(), 1u);
    EXPECT_FLOAT_EQ(capture.shots[0]->scaleFactor, 1.0f) << "the short form shoots at full scale";
    // Without a muzzle there is no shot, and the caller gets null.
    EXPECT_EQ(ship->ReleaseSkill(device.get(), nullptr, target), nullptr);
    // Covers all the weapon shots of this test, whereas a tactic counts one use for each release.
    EXPECT_EQ(device->currentUsageCounter(), 0) << "a weapon shot counts no use";
}

// Retreat is passed on even for a dead ship; the other three need it alive, and self-discipline
// needs a captain too.
TEST_F(CoreOrdersTest, TheSwitchesReachTheRootOnlyForALiveShipAndSelfDisciplineOnlyWithACaptain) {
    const struct {
        const char* name;
        bool dead;
        bool captain;
        std::vector<std::string> asked;
    } cases[] = {
        {"alive with a captain", false, true, {"ai", "engine", "discipline", "retreat"}},
        {"alive without a captain", false, false, {"ai", "engine", "retreat"}},
        {"dead", true, true, {"retreat"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new root for each row gives an empty log to compare against.
        auto* gm = engine::GameObject::Create("GameManager")->AddComponent<SwitchingRoot>();
        gm->BindingData(&fight);
        auto d = Record();
        if (c.captain) {
            d->captain = std::make_shared<CaptainData>();
        }
        Core* ship = Ship({}, d, gm);
        ship->SetIsDead(c.dead);
        ship->SwtichAIType(AiType::Caution);
        ship->SwtichEngine();
        ship->SwtichSelfDiscipline();
        ship->Retreat();
        EXPECT_EQ(gm->asked, c.asked);
    }
}

// With no root bound, the muzzle request answers false and both shield orders pass quietly. The
// journal check shows that cancelling does not reach the views by another way either.
TEST_F(CoreOrdersTest, WithoutASceneRootTheRootOperationsDoNothing) {
    Core* ship = Ship({});
    EXPECT_FALSE(ship->MuzzleFire(ship->transform(), nullptr, nullptr));
    ship->ReleaseShield(true, false);
    ship->ReleaseShield(false, false);
    EXPECT_EQ(std::count(views.journal.begin(), views.journal.end(), "CancelShield"), 0);
}

} // namespace
} // namespace vor
