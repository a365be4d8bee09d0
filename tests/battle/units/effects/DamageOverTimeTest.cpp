/*
 * Checks how much damage, energy, shield and hull the pool effects move, and when they hold back.
 * Damage is caught by hooks on three GameProxy requests and kept as text; the other kinds are read
 * from the host's own data. A test builds a host, applies a buffer with Put and, for the periodic
 * kinds, steps Frame until the interval has passed. Percent values are millionths, so 250000 is a
 * quarter.
 */
#include <gtest/gtest.h>

#include "battle/units/ships/DefenseController.h"
#include "battle/units/ships/UAVCore.h"
#include "battle/units/skills/AbstractSkill.h"
#include "tests/battle/units/effects/EffectsTestSupport.h"

namespace vor::test {
namespace {

using B = BufferType;

class PoolEffectTest : public EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        // The three hooks differ only in the host type. The host is passed on as a flag, because
        // one effect also sends the requests for host types it does not have, with a null host.
        hook::Set<&GameProxy::LogicRequestEffectDamageSpaceship>(
            [this](GameProxy*, BaseEffect*, Core* host, float h, float e, float k, bool pct) {
                Note("ship", host != nullptr, h, e, k, pct);
            });
        hook::Set<&GameProxy::LogicRequestEffectDamageUav>(
            [this](GameProxy*, BaseEffect*, UAVCore* host, float h, float e, float k, bool pct) {
                Note("drone", host != nullptr, h, e, k, pct);
            });
        hook::Set<&GameProxy::LogicRequestEffectDamageSkill>(
            [this](GameProxy*, BaseEffect*, AbstractSkill* host, float h, float e, float k, bool pct) {
                Note("skill", host != nullptr, h, e, k, pct);
            });
    }
    // Writes a hosted request as one line, such as "ship 0.000000 60.000000 0.000000", with " %"
    // added when the amount is a share. A request without a host is only counted, so it cannot
    // disturb the comparison of the list.
    void Note(const char* who, bool hosted, float h, float e, float k, bool pct) {
        if (hosted) {
            requests.push_back(std::string(who) + " " + std::to_string(h) + " " + std::to_string(e) + " " +
                               std::to_string(k) + (pct ? " %" : ""));
        } else {
            ++unhosted;
        }
    }
    UAVCore* DroneOf(Core* owner, std::int32_t energy) {
        auto d = std::make_shared<UavData>();
        d->index = 40;
        d->maxEnergy = 100;
        d->curEnergy = energy;
        UAVCore* drone = engine::GameObject::Create("drone")->AddComponent<UAVCore>();
        drone->Build(owner, d, 40);
        return drone;
    }
    // One stack lasts 10 s. The interval of 0.15 s is longer than one default Frame and shorter
    // than two, so a periodic kind acts on the second Frame after Put.
    static std::shared_ptr<BufferData> Ticking(B type, std::int32_t value, float interval = 0.15f) {
        auto b = Buff(type, 1, value, 10.0f);
        b->interval = interval;
        return b;
    }
    std::vector<std::string> requests;
    int unhosted = 0;
};

TEST_F(PoolEffectTest, DamageKindsRequestTheirAmountOnEveryTick) {
    struct Case {
        B type;
        std::int32_t value;
        const char* request;
    };
    // Put gives two stacks: 20000 millionths times 2 is 0.04, and 30 times 2 is 60. The position
    // in the text shows which kind of damage was asked for.
    const Case cases[] = {
        {B::HotHurtDamage_percent, 20000, "ship 0.040000 0.000000 0.000000 %"},
        {B::ElecHurDamage_percent, 20000, "ship 0.000000 0.040000 0.000000 %"},
        {B::KineHurtDamage_percent, 20000, "ship 0.000000 0.000000 0.040000 %"},
        {B::HotHurtDamage_int, 30, "ship 60.000000 0.000000 0.000000"},
        {B::ElecHurDamage_int, 30, "ship 0.000000 60.000000 0.000000"},
        {B::KineHurtDamage_int, 30, "ship 0.000000 0.000000 60.000000"},
    };
    for (const Case& c : cases) {
        requests.clear();
        Core* ship = ShipAt(1);
        Put(ship, Ticking(c.type, c.value), 2);
        Frame();
        EXPECT_TRUE(requests.empty()) << "the first tick comes one interval later";
        Frame();
        EXPECT_EQ(requests, (std::vector<std::string>{c.request})) << static_cast<int>(c.type);
        Holder(ship)->Clear();
    }
    requests.clear();
    // The ship cases above may have raised the count, so it starts again for the skill.
    unhosted = 0;
    AbstractSkill* skill = engine::GameObject::Create("skill")->AddComponent<AbstractSkill>();
    Put(skill, Ticking(B::KineHurtDamage_int, 30));
    Frame();
    Frame();
    EXPECT_EQ(requests, (std::vector<std::string>{"skill 0.000000 0.000000 30.000000"}));
    EXPECT_EQ(unhosted, 2) << "the ship and drone requests go without a host";
}

TEST_F(PoolEffectTest, EnergyDrainsStopInNetworkedBattlesRestoresDoNot) {
    struct Case {
        const char* name;
        B type;
        std::int32_t value;
        // Periodic kinds need two Frames to act; the others act inside Put.
        bool interval;
        bool networked;
        std::int32_t energy; // of 100, starting at 50
    };
    // A share is taken of the maximum, not of what is left: 100000 is a tenth of 100, so one tick
    // moves 10. A tenth of the current 50 would move 5.
    const Case cases[] = {
        {"a periodic whole drain", B::CycleReducedEnergy_int, 10, true, false, 40},
        {"a periodic whole drain, networked", B::CycleReducedEnergy_int, 10, true, true, 50},
        {"a periodic share drain", B::CycleReducedEnergy_percent, 100000, true, false, 40},
        {"a periodic restore, networked", B::CycleRestoredEnergy_percent, 100000, true, true, 60},
        {"a restore on enable", B::RestoredEnergy_percent, 200000, false, true, 70},
        {"a share drain on enable", B::ReducedEnergy_percent, 200000, false, false, 30},
        {"a whole drain on enable", B::ReducedEnergy_int, 15, false, false, 35},
        {"a whole drain on enable, networked", B::ReducedEnergy_int, 15, false, true, 50},
    };
    for (const Case& c : cases) {
        fight.isNetworking = c.networked;
        Core* ship = ShipAt(1);
        ship->Data()->SetCurEnergy(50);
        Put(ship, Ticking(c.type, c.value));
        if (c.interval) {
            Frame();
            Frame();
        }
        EXPECT_EQ(ship->Data()->curEnergy(), c.energy) << c.name;
        Holder(ship)->Clear();
    }
}

TEST_F(PoolEffectTest, OneTimeKindsActAgainOnEveryStackAndDronesStopAtZero) {
    Core* ship = ShipAt(1);
    ship->Data()->SetCurEnergy(100);
    auto drain = Ticking(B::ReducedEnergy_int, 20);
    Put(ship, drain);
    // The second Put raises the same effect to two stacks, and it acts again with its whole new
    // amount: 20 first, then 2 x 20.
    Put(ship, drain);
    EXPECT_EQ(ship->Data()->curEnergy(), 100 - 20 - 40);

    UAVCore* drone = DroneOf(ship, 10);
    // 10 - 30 stops at 0. The restore below is 200 % of 100 and stops at the maximum.
    Put(drone, Ticking(B::ReducedEnergy_int, 30));
    EXPECT_EQ(drone->Data()->curEnergy, 0);
    Put(drone, Ticking(B::RestoredEnergy_percent, 2000000));
    EXPECT_EQ(drone->Data()->curEnergy, 100);
}

TEST_F(PoolEffectTest, ShieldRecoveryNeedsAShieldAndAnOfflineBattle) {
    auto record = Record(1);
    record->shield = std::make_shared<ShieldData>();
    record->shield->maxHp = 1000;
    Core* ship = Ship({}, record, gm);
    ship->Defense()->Refresh(0);
    auto b = Ticking(B::ShieldImmediatelyRecover_percent, 250000);
    // A quarter of 1000 is 250. The second stack acts with two quarters, so 250 + 500 = 750.
    Put(ship, b);
    EXPECT_EQ(ship->Defense()->GetCurHp(), 250);
    Put(ship, b);
    EXPECT_EQ(ship->Defense()->GetCurHp(), 750);
    Holder(ship)->Clear();

    fight.isNetworking = true;
    // The shield starts from empty again, so that a repair of any size would show.
    ship->Defense()->Refresh(0);
    Put(ship, b);
    EXPECT_EQ(ship->Defense()->GetCurHp(), 0);
    Holder(ship)->Clear();
    // Offline again, so that only the missing shield can stop the repair.
    fight.isNetworking = false;
    Core* bare = ShipAt(2);
    Put(bare, b);
    EXPECT_TRUE(bare->Defense()->IsEmpty());
}

TEST_F(PoolEffectTest, AnInstantShieldRepairIsAShareOfTheShieldsOwnMaximum) {
    auto record = Record(1);
    record->shield = std::make_shared<ShieldData>();
    record->shield->maxHp = 400; // the hull has 1000
    Core* ship = Ship({}, record, gm);
    ship->Defense()->Refresh(0);
    // 400 x 0.25 is 100; a share of the hull would give 250.
    Put(ship, Ticking(B::ShieldImmediatelyRecover_percent, 250000));
    EXPECT_EQ(ship->Defense()->GetCurHp(), 100);
}

TEST_F(PoolEffectTest, HullRecoveryHealsShipsButNoBoss) {
    // The ship has the fight's boss template in both rounds, so only the battle state decides
    // whether it counts as the boss. Two stacks heal 0.2 of 1000, which takes 500 to 700.
    for (bool boss : {false, true}) {
        fight.battleState = boss ? BattleState::PGB : BattleState::PVE;
        auto record = Record(1);
        record->templateId = 77;
        fight.fightBossId = 77;
        Core* ship = Ship({}, record, gm);
        ship->Data()->SetCurHp(500);
        Put(ship, Ticking(B::CycleRecoverHp_percent, 100000), 2);
        Frame();
        Frame();
        EXPECT_EQ(ship->Data()->curHp(), boss ? 500 : 700) << boss;
    }
}

} // namespace
} // namespace vor::test
