/*
 * Puts buffs on ships, drones and skill objects and reads back the numbers and visuals they
 * change. A table drives the plain modifiers through one test that applies, reads and clears each
 * kind; further tests cover stacking, expiry and the bay, the ship's shared drone values, through
 * which some kinds travel between a ship and its drones. Cool-down kinds act on tactical devices
 * with timers set by hand, and the last tests count the visuals mounted on engine points. The
 * usual course is to build a unit, put the buff on, step frames if time matters, then clear the
 * holder and check what was taken back and what stays.
 */
#include <gtest/gtest.h>

#include "battle/modes/IProcesser.h"
#include "battle/rules/DeviceData.h"
#include "battle/rules/GameObjectExtensions.h"
#include "battle/rules/SkillData.h"
#include "battle/units/effects/EngineMountedEffects.h"
#include "battle/units/effects/StatModifierEffects.h"
#include "battle/units/ships/DroneController.h"
#include "battle/units/ships/UAVCore.h"
#include "battle/units/skills/AbstractSkill.h"
#include "tests/battle/units/effects/EffectsTestSupport.h"

namespace vor::test {
namespace {

using B = BufferType;
using P = BufferProperties;

class StatTest : public EffectsTest {
protected:
    // The record and Build get the same index. A null owner is allowed and gives a drone that
    // belongs to no ship, with no bay to share values through.
    UAVCore* DroneOf(Core* owner, std::int32_t index) {
        auto d = std::make_shared<UavData>();
        d->index = index;
        UAVCore* drone = engine::GameObject::Create("drone")->AddComponent<UAVCore>();
        drone->Build(owner, d, index);
        return drone;
    }
    // Returns a reference into the ship's drone controller, so each read shows the bay's present
    // value and not a copy from an earlier step.
    static const P& Bay(Core* ship) { return ship->Drone()->BuffProperties(); }
};

// The value each kind moves, as the kind's name says: Rise adds, Minuse subtracts; integer
// values take value × stacks, float values value × stacks in millionths.
struct Row {
    B type;
    // Exactly one of f and i is set; the other is null. Read and the expected amount both choose
    // by f, so the member's type decides the scale of the value.
    float P::*f;
    std::int32_t P::*i;
    int sign;
    // True when the kind is shared with drones: put on the ship it also shows in the bay and on
    // its drones, put on a drone it also shows in the bay.
    bool bay;
};
constexpr Row FR(B t, float P::*f, int sign, bool bay = false) {
    return {t, f, nullptr, sign, bay};
}
constexpr Row IR(B t, std::int32_t P::*i, int sign, bool bay = false) {
    return {t, nullptr, i, sign, bay};
}

// The suffix of a kind does not settle its scale. KineHurtRise_int moves an integer member, so 50
// adds 50, while HitRateRise_int and KineResisRise_int move float members, where 50000 adds 0.05.
// A new row needs FR or IR after the member's type, and bay set only if drones share the value.
const Row kRows[] = {
    FR(B::KineHurtRise_percent, &P::kineticHurtPercent, +1, true),
    FR(B::KineHurtMinuse_percent, &P::kineticHurtPercent, -1, true),
    FR(B::HotHurtRise_percent, &P::hotHurtPercent, +1, true),
    FR(B::HotHurtMinuse_percent, &P::hotHurtPercent, -1, true),
    FR(B::ElecHurtRise_percent, &P::electHurtPercent, +1, true),
    FR(B::ElecHurtMinuse_percent, &P::electHurtPercent, -1, true),
    IR(B::KineHurtRise_int, &P::kineticHurtRange, +1, true),
    IR(B::KineHurtMinuse_int, &P::kineticHurtRange, -1, true),
    IR(B::HotHurtRise_int, &P::hotHurtRange, +1, true),
    IR(B::HotHurtMinuse_int, &P::hotHurtRange, -1, true),
    IR(B::ElecHurtRise_int, &P::electHurtRange, +1, true),
    IR(B::ElecHurtMinuse_int, &P::electHurtRange, -1, true),
    FR(B::KineResisRise_percent, &P::kineticResisPercent, +1),
    FR(B::KineResisMinuse_percent, &P::kineticResisPercent, -1),
    FR(B::HotResisRise_percent, &P::hotResisPercent, +1),
    FR(B::HotResisMinuse_percent, &P::hotResisPercent, -1),
    FR(B::ElecResisRise_percent, &P::electResisPercent, +1),
    FR(B::ElecResisMinuse_percent, &P::electResisPercent, -1),
    FR(B::MoveSpeedRise_percent, &P::moveSpeedPercent, +1),
    FR(B::MoveSpeedMinuse_percent, &P::moveSpeedPercent, -1),
    FR(B::HitRateRise_percent, &P::hitRatePercent, +1, true),
    FR(B::HitRateMinuse_percent, &P::hitRatePercent, -1, true),
    FR(B::EvasiveRise_percent, &P::evasivePercent, +1),
    FR(B::EvasiveMinuse_percent, &P::evasivePercent, -1),
    FR(B::KineResisRise_int, &P::kineticResisRange, +1),
    FR(B::KineResisMinuse_int, &P::kineticResisRange, -1),
    FR(B::HotResisRise_int, &P::hotResisRange, +1),
    FR(B::HotResisMinuse_int, &P::hotResisRange, -1),
    FR(B::ElecResisRise_int, &P::electResisRange, +1),
    FR(B::ElecResisMinuse_int, &P::electResisRange, -1),
    FR(B::CritDamageResisRise_percent, &P::critDamageResisPercent, +1),
    FR(B::CritDamageResisMinuse_percent, &P::critDamageResisPercent, -1),
    FR(B::CritRise_percent, &P::critPercent, +1, true),
    FR(B::CritMinuse_percent, &P::critPercent, -1, true),
    IR(B::PropulsionRise_int, &P::propulsionRange, +1),
    IR(B::PropulsionMinuse_int, &P::propulsionRange, -1),
    FR(B::CoolDownRise_percent, &P::deviceCDPercent, +1),   // 216, among the reductions
    FR(B::CoolDownMinuse_percent, &P::deviceCDPercent, -1), // 119, among the rises
    FR(B::EnergyRecoverRise_percent, &P::energyRecoverPercent, +1),
    FR(B::EnergyRecoverMinuse_percent, &P::energyRecoverPercent, -1),
    FR(B::HitRateRise_int, &P::hitRateRange, +1, true),
    FR(B::HitRateMinuse_int, &P::hitRateRange, -1, true),
    FR(B::EvasiveRise_int, &P::evasiveRange, +1),
    FR(B::EvasiveMinuse_int, &P::evasiveRange, -1),
    FR(B::CritRise_int, &P::critRange, +1, true),
    FR(B::CritMinuse_int, &P::critRange, -1, true),
    FR(B::TacticCoolDownRise_percent, &P::tacticCDPercent, +1),   // 224
    FR(B::TacticCoolDownMinuse_percent, &P::tacticCDPercent, -1), // 124
    FR(B::AllDamageRise_percent, &P::allDamagePercent, +1, true),
    FR(B::SufferAllDamageRise_Percent, &P::sufferAllDamagePercent, +1),   // 225
    FR(B::SufferAllDamageMinuse_Percent, &P::sufferAllDamagePercent, -1), // 126
    FR(B::DebuffEnhanceRise, &P::debuffEnhanceRange, +1, true),
    FR(B::DebuffResistRise, &P::debuffResistRange, +1),
    FR(B::CritDamageRise_int, &P::critDamageRange, +1, true),
    IR(B::RotateSpeedRise_int, &P::rotateSpeedRange, +1),
    FR(B::DeviceEnergyCostRise_Percent, &P::deviceEnergyCostPercent, +1),
    FR(B::ShootRangeMinuse_Percent, &P::shootRangePercent, -1),
};

double Read(const P& p, const Row& r) {
    return r.f != nullptr ? double(p.*(r.f)) : double(p.*(r.i));
}

// Runs each table row on three hosts in turn: the ship, one of its drones, and a skill object.
// Between hosts the holder is cleared, so each part starts again from zero.
TEST_F(StatTest, EveryKindMovesItsValueOnShipsDronesAndTheBayAndTakesItBack) {
    constexpr std::int32_t kValue = 50000;
    constexpr std::int32_t kStacks = 2;
    for (const Row& r : kRows) {
        const std::string name = std::to_string(static_cast<int>(r.type));
        // With value 50000 and 2 stacks a float member is expected to move by 0.1 and an integer
        // member by 100000, negative for the rows with sign -1.
        const double amount = r.sign * (r.f != nullptr ? kValue * kStacks * 1e-6 : double(kValue) * kStacks);
        // Each row gets its own ship and drones, so a value one kind failed to take back could not
        // leak into the next row's readings.
        Core* ship = ShipAt(1);
        UAVCore* drone = DroneOf(ship, 40);
        UAVCore* sister = DroneOf(ship, 41);
        auto b = Buff(r.type, 1, kValue);

        // On the ship: the ship's value, and the bay with both drones for the shared kinds.
        Put(ship, b, kStacks);
        EXPECT_NEAR(Read(*ship->bufferProperties(), r), amount, 1e-6) << name;
        EXPECT_NEAR(Read(Bay(ship), r), r.bay ? amount : 0.0, 1e-6) << name;
        EXPECT_NEAR(Read(*drone->bufferProperties(), r), r.bay ? amount : 0.0, 1e-6) << name;
        EXPECT_NEAR(Read(*sister->bufferProperties(), r), r.bay ? amount : 0.0, 1e-6) << name;
        Holder(ship)->Clear();
        // Exact zero is a fair demand here: the values started at zero, and taking off the same
        // amount that was added leaves no rounding rest.
        for (const P* p : {static_cast<const P*>(ship->bufferProperties()), &Bay(ship),
                           static_cast<const P*>(drone->bufferProperties())}) {
            EXPECT_EQ(Read(*p, r), 0.0) << name << ": taken back";
        }

        // On a drone: its own value; the bay takes it over for the shared kinds.
        Put(drone, b, kStacks);
        EXPECT_NEAR(Read(*drone->bufferProperties(), r), amount, 1e-6) << name;
        EXPECT_NEAR(Read(Bay(ship), r), r.bay ? amount : 0.0, 1e-6) << name;
        // A drone writes to itself and to the bay, but not to the other drones. They catch up when
        // a shared kind next changes on the ship's side.
        EXPECT_EQ(Read(*sister->bufferProperties(), r), 0.0) << name << ": not copied at once";
        EXPECT_EQ(Read(*ship->bufferProperties(), r), 0.0) << name;
        Holder(drone)->Clear();
        EXPECT_EQ(Read(*drone->bufferProperties(), r), 0.0) << name;
        EXPECT_EQ(Read(Bay(ship), r), 0.0) << name;

        // On a skill object only the move-speed kinds act.
        AbstractSkill* skill = engine::GameObject::Create("skill")->AddComponent<AbstractSkill>();
        Put(skill, b, kStacks);
        // Any other kind must still be held by a skill object without moving its speed, so the
        // expected amount falls to 0 for those rows.
        const bool speed = r.type == B::MoveSpeedRise_percent || r.type == B::MoveSpeedMinuse_percent;
        EXPECT_NEAR(skill->BufferProperties()->moveSpeedPercent, speed ? amount : 0.0, 1e-6) << name;
        Holder(skill)->Clear();
        EXPECT_EQ(skill->BufferProperties()->moveSpeedPercent, 0.0f) << name;
    }
}

// Follows one value through expiry, stacking and partial removal, then checks the millionths scale
// on float members. The effects have different ids, so they add up side by side instead of
// stacking on one another.
TEST_F(StatTest, SumsFollowTheValidEffectsAndTheirStacks) {
    Core* ship = ShipAt(1);
    const P& v = *ship->bufferProperties();
    Put(ship, Buff(B::KineHurtRise_int, 1, 50, 0.15f));
    Put(ship, Buff(B::KineHurtRise_int, 2, 30, 10.0f));
    EXPECT_EQ(v.kineticHurtRange, 80);
    // The first effect lives 0.15, which two frames outlast. The sum drops from 80 to 30, the part
    // of the second effect, which lives 10.
    Frame();
    Frame();
    EXPECT_EQ(v.kineticHurtRange, 30) << "the first ended";

    auto stacking = Buff(B::KineHurtRise_int, 3, 50, 10.0f, 3);
    std::vector<std::int32_t> seen;
    for (int i = 0; i < 3; ++i) {
        Put(ship, stacking);
        // The 30 still held by effect 2 is subtracted so that seen shows the stacking effect
        // alone: 50, 100, 150 for one to three stacks.
        seen.push_back(v.kineticHurtRange - 30);
    }
    // Takes two of the three stacks off effect 3. The value follows down from 150 to 50 while the
    // effect itself stays on the ship.
    Holder(ship)->ClearBuffer(3, 2, -1, BuffAction::Normal, -1);
    seen.push_back(v.kineticHurtRange - 30);
    EXPECT_EQ(seen, (std::vector<std::int32_t>{50, 100, 150, 50}));

    Put(ship, Buff(B::HitRateRise_int, 4, 50000));
    EXPECT_FLOAT_EQ(v.hitRateRange, 0.05f);
    Put(ship, Buff(B::KineHurtRise_percent, 5, 1000000));
    EXPECT_FLOAT_EQ(v.kineticHurtPercent, 1.0f);
    // The two cool-down kinds share one signed member: Minuse takes it to -0.2, and the Rise of
    // equal size brings it back to 0.
    Put(ship, Buff(B::CoolDownMinuse_percent, 6, 200000));
    EXPECT_FLOAT_EQ(v.deviceCDPercent, -0.2f);
    Put(ship, Buff(B::CoolDownRise_percent, 7, 200000));
    EXPECT_FLOAT_EQ(v.deviceCDPercent, 0.0f);
}

TEST_F(StatTest, ADroneSharedValueSetByADroneReachesItsSisterWithTheNextShipSideChange) {
    Core* ship = ShipAt(1);
    UAVCore* drone = DroneOf(ship, 40);
    UAVCore* sister = DroneOf(ship, 41);
    Put(drone, Buff(B::CritRise_percent, 1, 250000));
    EXPECT_FLOAT_EQ(drone->bufferProperties()->critPercent, 0.25f);
    EXPECT_FLOAT_EQ(Bay(ship).critPercent, 0.25f);
    EXPECT_FLOAT_EQ(sister->bufferProperties()->critPercent, 0.0f);
    // A shared kind on the ship changes the bay and then hands the bay's values on to the drones.
    // The sister so receives the 0.25 the other drone had left there along with the new 0.1. The
    // ship's own crit stays 0, because nothing flows from the bay back to the ship.
    Put(ship, Buff(B::HitRateRise_percent, 2, 100000));
    EXPECT_FLOAT_EQ(sister->bufferProperties()->critPercent, 0.25f);
    EXPECT_FLOAT_EQ(sister->bufferProperties()->hitRatePercent, 0.1f);
    EXPECT_FLOAT_EQ(ship->bufferProperties()->critPercent, 0.0f);

    // A drone without a ship owner changes only its own value.
    UAVCore* stray = DroneOf(nullptr, 42);
    Put(stray, Buff(B::CritRise_percent, 3, 100000));
    EXPECT_FLOAT_EQ(stray->bufferProperties()->critPercent, 0.1f);
}

// The counterpart of the previous test: a kind that is not shared must not set off the copy from
// bay to drones, even when the bay holds a value the sister still lacks.
TEST_F(StatTest, AKindTheBayDoesNotShareLeavesTheBayAndTheDronesAlone) {
    Core* ship = ShipAt(1);
    UAVCore* drone = DroneOf(ship, 40);
    UAVCore* sister = DroneOf(ship, 41);
    Put(drone, Buff(B::CritRise_percent, 1, 250000)); // the bay holds 0.25, the sister not yet
    Put(ship, Buff(B::EvasiveRise_percent, 2, 100000));
    EXPECT_FLOAT_EQ(ship->bufferProperties()->evasivePercent, 0.1f);
    EXPECT_FLOAT_EQ(sister->bufferProperties()->evasivePercent, 0.0f);
    EXPECT_FLOAT_EQ(sister->bufferProperties()->critPercent, 0.0f) << "no copy from the bay";
    Put(drone, Buff(B::EvasiveRise_percent, 3, 200000));
    EXPECT_FLOAT_EQ(drone->bufferProperties()->evasivePercent, 0.2f);
    EXPECT_FLOAT_EQ(Bay(ship).evasivePercent, 0.0f);
    EXPECT_FLOAT_EQ(ship->bufferProperties()->evasivePercent, 0.1f);
}

// Fixture for the kinds that act on tactical devices. It builds ships with chosen cool-downs and
// writes down each SKILL_SPECAIL_EFFECT event as the device's id and whether it came from the
// newest ship.
class TacticStatTest : public StatTest {
protected:
    // Builds a ship with one tactical device per entry, with ids counting up from 500: {3, 1}
    // gives device 500 with 3 left and device 501 with 1 left.
    Core* TacticShip(std::vector<float> coolDowns) {
        auto record = Record(1);
        for (std::size_t i = 0; i < coolDowns.size(); ++i) {
            auto skill = std::make_shared<SkillData>();
            skill->SetDeviceType(DeviceType::Tactical);
            skill->uniqueId = 500 + static_cast<std::int64_t>(i);
            record->AddDeviceData(std::make_shared<DeviceData>(skill));
        }
        Core* ship = Ship({}, record, gm);
        // The device cores exist only once the ship is built from its record, so the timers need
        // this second loop. It relies on the cores standing in the order the records were added.
        for (std::size_t i = 0; i < coolDowns.size(); ++i) {
            ship->Device()->TacticDeviceCores()[i]->resetCoolDown(coolDowns[i]);
        }
        // The listener compares the sender with ships.back(), so after a second TacticShip call
        // events of the earlier ship are written as "other".
        ships.push_back(ship);
        return ship;
    }
    void SetUp() override {
        StatTest::SetUp();
        GameProxy::Instance().RegisterListener(IProcesser::SKILL_SPECAIL_EFFECT, listener);
    }
    void TearDown() override {
        GameProxy::Instance().UnRegisterListener(IProcesser::SKILL_SPECAIL_EFFECT, listener);
        StatTest::TearDown();
    }
    float Left(Core* ship, std::size_t i) { return ship->Device()->TacticDeviceCores()[i]->currentCoolDownTimer(); }
    std::vector<std::string> events;
    std::vector<Core*> ships;
    // Kept as a member because the same delegate is needed twice: SetUp registers it and TearDown
    // unregisters it before the fixture goes.
    events::Delegate<std::int64_t, Core*> listener =
        events::Delegate<std::int64_t, Core*>::From(this, [this](std::int64_t id, Core* who) {
            events.push_back(std::to_string(id) + (!ships.empty() && who == ships.back() ? " ship" : " other"));
        });
};

// The value is in thousandths of the timer's unit: 2000 pushes the timers from 3 to 5 and from 1
// to 3. The second stack enables the effect again with 2000 × 2, so the first timer gains 4 more
// and reaches 9. It is a single push per enable, hence nothing to undo on Clear.
TEST_F(TacticStatTest, LastCoolDownRisePushesEveryTacticDeviceOncePerEnable) {
    Core* ship = TacticShip({3.0f, 1.0f});
    auto b = Buff(B::LastCoolDownRise_Percent, 1, 2000, 10.0f, 3);
    Put(ship, b);
    EXPECT_FLOAT_EQ(Left(ship, 0), 5.0f);
    EXPECT_FLOAT_EQ(Left(ship, 1), 3.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"500 ship", "501 ship"}));
    Put(ship, b); // a second stack: value × 2 on top
    EXPECT_FLOAT_EQ(Left(ship, 0), 9.0f);
    Holder(ship)->Clear();
    EXPECT_FLOAT_EQ(Left(ship, 0), 9.0f) << "nothing is taken back";

    Core* dead = TacticShip({3.0f});
    events.clear();
    dead->SetIsDead(true);
    Put(dead, b);
    EXPECT_FLOAT_EQ(Left(dead, 0), 3.0f);
    EXPECT_TRUE(events.empty());
}

// Two results with different lifetimes. The running timer is scaled once, 4 × 1.5 = 6, and keeps
// that after the end; the factor tacticCDPercent is 0.5 only while the effect is held.
TEST_F(TacticStatTest, SpLastCoolDownRiseScalesTheCoolDownsAndRaisesTheFactorWhileValid) {
    Core* ship = TacticShip({4.0f});
    Put(ship, Buff(B::SpLastCoolDownRise_Percent, 1, 500000));
    EXPECT_FLOAT_EQ(Left(ship, 0), 6.0f);
    EXPECT_FLOAT_EQ(ship->bufferProperties()->tacticCDPercent, 0.5f);
    EXPECT_EQ(events.size(), 1u);
    Holder(ship)->Clear();
    EXPECT_FLOAT_EQ(ship->bufferProperties()->tacticCDPercent, 0.0f);
    EXPECT_FLOAT_EQ(Left(ship, 0), 6.0f);
}

TEST_F(TacticStatTest, ACoolDownScaleDoesNothingOnADeadShip) {
    Core* dead = TacticShip({4.0f});
    dead->SetIsDead(true);
    Put(dead, Buff(B::SpLastCoolDownRise_Percent, 1, 500000));
    EXPECT_FLOAT_EQ(Left(dead, 0), 4.0f);
    EXPECT_FLOAT_EQ(dead->bufferProperties()->tacticCDPercent, 0.0f);
    EXPECT_TRUE(events.empty());
}

// The later effect overwrites the earlier, so 0.1 is read and not 0.4. When the later one ends the
// value goes to 0, although the effect with 0.3 is still held.
TEST_F(StatTest, PoopDamageRiseIsSetAndClearedNotAdded) {
    Core* ship = ShipAt(1);
    Put(ship, Buff(B::PoopDamageRise_percent, 1, 300000));
    Put(ship, Buff(B::PoopDamageRise_percent, 2, 100000, 0.15f));
    EXPECT_FLOAT_EQ(ship->Properties()->PoopDamageRise(), 0.1f);
    Frame();
    Frame();
    EXPECT_EQ(Holder(ship)->Effects().size(), 1u);
    EXPECT_FLOAT_EQ(ship->Properties()->PoopDamageRise(), 0.0f);
}

// --- the engine-mounted visuals ---

class EngineVisualTest : public StatTest {
protected:
    // The mounts are in the model before the ship wakes.
    Core* ShipWithMounts(int mounts) {
        engine::GameObject* go = engine::GameObject::Create("ship");
        for (int i = 0; i < mounts; ++i) {
            engine::GameObject* mount = engine::GameObject::Create("Target_Engine", go->transform());
            // The mounts are scaled by 2 so that a visual's own local scale can be told from one
            // taken over from its mount.
            mount->transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
        }
        go->AddComponent<engine::BoxCollider>()->size = {10, 4, 20};
        Core* ship = go->AddComponent<Core>();
        // The ship is built by hand here because the mounts must hang below its object before Core
        // is added; the engine controller then finds one entry per mount.
        ship->Build(gm, Record(1), "", kRange);
        return ship;
    }
};

TEST_F(EngineVisualTest, TheEngineVisualSitsOnEveryMountRestartsOnAStackAndGoesBackAtTheEnd) {
    Core* ship = ShipWithMounts(3);
    ASSERT_EQ(ship->Engine()->Target_Engine().size(), 3u);
    // Sets the scale loaded visuals arrive with. Mounting has to leave it at 0.5 instead of
    // resetting it to 1.
    loader.loadScale = {0.5f, 0.5f, 0.5f};
    auto b = Buff(B::MoveSpeedRise_percent, 1, 100000, 10.0f, 3);
    b->effect = "Engine1002p";
    auto* e = dynamic_cast<EngineMountedEffect*>(Put(ship, b));
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->EffectObjects().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        engine::Transform* t = e->EffectObjects()[i]->transform();
        EXPECT_EQ(t->parent(), ship->Engine()->Target_Engine()[i].get());
        EXPECT_EQ(t->localPosition(), engine::Vector3::zero());
        EXPECT_EQ(t->localScale(), engine::Vector3(0.5f, 0.5f, 0.5f)) << "its own scale";
    }
    int restarts = 0;
    // The hook replaces the function, so it has to call SetActive itself. Only switches to true
    // are counted, which makes one count per restarted visual.
    hook::Scoped<&Logic::Fight::GameObjectExtensions::SetActiveSelf> restart([&](engine::GameObject* go, bool state) {
        restarts += state ? 1 : 0;
        go->SetActive(state);
    });
    // The second stack reuses the three visuals already mounted: three restarts, while the speed
    // value doubles from 0.1 to 0.2.
    Put(ship, b);
    EXPECT_EQ(restarts, 3);
    EXPECT_FLOAT_EQ(ship->bufferProperties()->moveSpeedPercent, 0.2f);
    Holder(ship)->Clear();
    EXPECT_EQ(loader.returned.size(), 3u);
    EXPECT_EQ(loader.journal.back(), "unload Engine1002p 0");
}

TEST_F(EngineVisualTest, OtherNamesMissingMountsAndOtherHostsShowWhatTheKindSays) {
    struct Case {
        const char* name;
        B type;
        const char* visual;
        int mounts;
        bool onDrone;
        std::size_t loads; // visuals loaded
    };
    // A speed or propulsion rise goes onto the mounts only under the engine name, one visual per
    // mount; a speed rise with another name shows a single base visual. A slowdown uses the mounts
    // under whatever name it has, and without mounts, or on a drone, it shows nothing.
    const Case cases[] = {
        {"another name: the base visual", B::MoveSpeedRise_percent, "Glow", 3, false, 1},
        {"propulsion with the engine name", B::PropulsionRise_int, "Engine1002p", 2, false, 2},
        {"the engine name without mounts: nothing", B::MoveSpeedRise_percent, "Engine1002p", 0, false, 0},
        {"a slowdown with any name on the mounts", B::MoveSpeedMinuse_percent, "Glow", 2, false, 2},
        {"a slowdown without mounts: nothing", B::MoveSpeedMinuse_percent, "Glow", 0, false, 0},
        {"a slowdown on a drone: nothing", B::MoveSpeedMinuse_percent, "Glow", 2, true, 0},
    };
    for (const Case& c : cases) {
        loader.journal.clear();
        Core* ship = ShipWithMounts(c.mounts);
        BaseCore* host = c.onDrone ? static_cast<BaseCore*>(DroneOf(ship, 40)) : ship;
        auto b = Buff(c.type, 1, 100000);
        b->effect = c.visual;
        Put(host, b);
        Put(host, b); // a refresh shows nothing new
        // The journal is emptied at the top of the round and read before Clear, so its size counts
        // loads alone; the unloads at the end would add lines.
        EXPECT_EQ(loader.journal.size(), c.loads) << c.name;
        if (c.onDrone) {
            // The drone's speed still moves, by -0.1 for each of the two puts. The missing visual
            // does not mean the effect was refused.
            EXPECT_FLOAT_EQ(static_cast<UAVCore*>(host)->bufferProperties()->moveSpeedPercent, -0.2f) << c.name;
        }
        Holder(host)->Clear();
    }
}

TEST_F(EngineVisualTest, ASlowdownRestartsAndReturnsItsEngineVisualsAtTheMountsOrigin) {
    Core* ship = ShipWithMounts(2);
    // The mounts are moved off the ship's origin and the ship off the world's, so a visual placed
    // in the wrong space would not read zero in its mount's local frame.
    for (const auto& mount : ship->Engine()->Target_Engine()) {
        mount->SetLocalPosition({0, 1, -5});
    }
    ship->transform()->SetPosition({30, 0, 0});
    auto b = Buff(B::MoveSpeedMinuse_percent, 1, 100000, 10.0f, 3);
    b->effect = "Slow";
    auto* e = dynamic_cast<EngineMountedEffect*>(Put(ship, b));
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->EffectObjects().size(), 2u);
    for (const auto& visual : e->EffectObjects()) {
        EXPECT_EQ(visual->transform()->localPosition(), engine::Vector3::zero());
        EXPECT_EQ(visual->transform()->localRotation(), engine::Quaternion::identity());
    }
    std::vector<bool> switches;
    hook::Scoped<&Logic::Fight::GameObjectExtensions::SetActiveSelf> restart([&](engine::GameObject* go, bool state) {
        switches.push_back(state);
        go->SetActive(state);
    });
    Put(ship, b);
    // The order matters: a visual is switched off and on before the next one is touched, not all
    // off first and then all on.
    EXPECT_EQ(switches, (std::vector<bool>{false, true, false, true})) << "each one off and on again";
    Holder(ship)->Clear(); // the effect goes with it: only what it gave back can be seen
    EXPECT_EQ(loader.returned.size(), 2u);
    // A speed rise off a ship shows nothing at all, whatever its name.
    loader.journal.clear();
    Put(DroneOf(ship, 40), Buff(B::MoveSpeedRise_percent, 2, 100000));
    EXPECT_TRUE(loader.journal.empty());
}

} // namespace
} // namespace vor::test
