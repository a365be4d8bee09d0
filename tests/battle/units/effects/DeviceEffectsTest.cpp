/*
 * Checks the effects that shorten device cooldowns, give uses back, add tactic charges and repair
 * shields, and two rage modifiers that are undone on removal. Most tests arm a ship, put a buffer
 * on it and read the timers and counters of its devices. The list refreshed, shared through the
 * base fixture, holds the unique ids of the devices that were signalled. Whether a device is
 * spared depends on both the releaser of the buffer and the device named in it. Percent values are
 * millionths.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/units/effects/DeviceEffects.h"
#include "battle/units/ships/DefenseController.h"
#include "battle/units/ships/DroneController.h"
#include "tests/battle/units/effects/TalentTestSupport.h"

namespace vor::test {
namespace {

using B = BufferType;

class DeviceEffectsTest : public TalentTest {
protected:
    // Two tactic devices (templates 1 and 2) cooling at 8 s of 10, and a common one (3).
    Core* Armed(std::int32_t index = 1) {
        // The last two numbers are the uses and the full cooldown. With 8 s left of 10, a cut
        // measured on the full cooldown gives another result than one measured on the rest, so the
        // tests can tell the two apart.
        Core* ship = Friend(index, {{DeviceType::Tactical, 1, 5, 10.0f},
                                    {DeviceType::Tactical, 2, 5, 10.0f},
                                    {DeviceType::Common, 3, 5, 10.0f}});
        Tactic(ship, 0)->resetCoolDown(8.0f);
        Tactic(ship, 1)->resetCoolDown(8.0f);
        return ship;
    }
    static DeviceData* ByTemplate(Core* ship, std::int32_t id) {
        return ship->Device()->GetTacticDeviceByTemplateId(id);
    }
    // Sorts the shared list in place, so a check does not depend on the order in which the devices
    // were signalled.
    std::vector<std::int64_t> Refreshed() {
        std::sort(refreshed.begin(), refreshed.end());
        return refreshed;
    }
    // The device may be given by template id or by unique id. The tests pass 99 when no device of
    // the ship should match.
    static std::shared_ptr<BufferData> FromDevice(B type, std::int32_t value, std::int64_t device) {
        auto b = Buff(type, 70, value);
        b->deviceTemplateID = device;
        return b;
    }
};

TEST_F(DeviceEffectsTest, ResetCDSparesTheCarryingDeviceOnlyWhenTheShipBuffedItself) {
    struct Case {
        const char* name;
        bool selfReleased;
        float left0, left1;
    };
    // ResetCD takes a share of the full cooldown: 500000 is half of 10 s, so 8 s becomes 3 s.
    const Case cases[] = {
        {"own release keeps the source device", true, 8.0f, 3.0f},
        {"another releaser shortens both", false, 3.0f, 3.0f},
    };
    for (const Case& c : cases) {
        Core* ship = Armed(1);
        Core* other = Friend(2);
        // The list grows across ships, so each case empties it before its own Put.
        refreshed.clear();
        Put(ship, FromDevice(B::ResetCD, 500000, 1), 1, c.selfReleased ? ship : other);
        EXPECT_FLOAT_EQ(ByTemplate(ship, 1)->currentCoolDownTimer(), c.left0) << c.name;
        EXPECT_FLOAT_EQ(ByTemplate(ship, 2)->currentCoolDownTimer(), c.left1) << c.name;
        // A spared device is not signalled either.
        EXPECT_EQ(refreshed.size(), c.selfReleased ? 1u : 2u) << c.name;
    }
}

TEST_F(DeviceEffectsTest, ResetCDNeverGoesBelowZeroAndSkipsIdleOrSpentDevices) {
    Core* ship = Armed();
    ByTemplate(ship, 2)->resetCoolDown(0.0f);              // not cooling
    Put(ship, FromDevice(B::ResetCD, 2000000, 99), 1);    // cuts 20 s off
    EXPECT_FLOAT_EQ(ByTemplate(ship, 1)->currentCoolDownTimer(), 0.0f);
    // The idle device is left out of the list as well, so only the unique id 10 is there.
    EXPECT_EQ(Refreshed(), (std::vector<std::int64_t>{10}));
    Core* spent = Armed(2);
    ByTemplate(spent, 1)->resetUsageCounter(0); // no use left
    refreshed.clear();
    Put(spent, FromDevice(B::ResetCD, 500000, 99), 1);
    EXPECT_FLOAT_EQ(ByTemplate(spent, 1)->currentCoolDownTimer(), 8.0f);
    EXPECT_EQ(Refreshed(), (std::vector<std::int64_t>{20}));
}

TEST_F(DeviceEffectsTest, TacticCoolDownImmediatelyKeepsTheRestAndSparesADeadShip) {
    Core* ship = Armed(1);
    // Here the share is taken of the time still running: 8 x 0.5 leaves 4 s, where ResetCD with
    // the same value leaves 3 s.
    Put(ship, Buff(B::TacticCoolDownImmediately, 71, 500000), 1);
    EXPECT_FLOAT_EQ(Tactic(ship, 0)->currentCoolDownTimer(), 4.0f);
    EXPECT_FLOAT_EQ(Tactic(ship, 1)->currentCoolDownTimer(), 4.0f);
    EXPECT_EQ(refreshed.size(), 2u);
    Core* dead = Armed(2);
    // Must come before Put, because the effect acts as soon as it is applied.
    dead->SetIsDead(true);
    Put(dead, Buff(B::TacticCoolDownImmediately, 71, 500000), 1);
    EXPECT_FLOAT_EQ(Tactic(dead, 0)->currentCoolDownTimer(), 8.0f);
}

TEST_F(DeviceEffectsTest, BuffResetTimesGivesUsesBackAndSignalsTacticDevicesOnly) {
    Core* ship = Armed();
    // Two releases bring each counter to 2. A single ResetTimes with the value 1 takes them to 0,
    // so the value is not the number of uses given back.
    for (DeviceData* d : {Tactic(ship, 0), Tactic(ship, 1), Common(ship)}) {
        d->release();
        d->release();
    }
    Put(ship, FromDevice(B::ResetTimes, 1, 99), 1);
    EXPECT_EQ(Tactic(ship, 0)->currentUsageCounter(), 0);
    EXPECT_EQ(Tactic(ship, 1)->currentUsageCounter(), 0);
    EXPECT_EQ(Common(ship)->currentUsageCounter(), 0);
    // The common device got its uses back too, but the list holds the two tactic ids alone.
    EXPECT_EQ(Refreshed(), (std::vector<std::int64_t>{10, 20}));
    auto made = EffectFactory::Create(B::ResetTimes);
    EXPECT_NE(dynamic_cast<BuffResetTimes*>(made.get()), nullptr);
}

TEST_F(DeviceEffectsTest, TheCarryingDeviceIsKnownByItsTemplateOrItsUniqueId) {
    // Template 1 has the unique id 10; released on itself, both ids spare it.
    for (const std::int64_t id : {std::int64_t{1}, std::int64_t{10}}) {
        Core* ship = Armed(1);
        refreshed.clear();
        Put(ship, FromDevice(B::ResetCD, 500000, id), 1, ship);
        EXPECT_FLOAT_EQ(ByTemplate(ship, 1)->currentCoolDownTimer(), 8.0f) << id;
        EXPECT_FLOAT_EQ(ByTemplate(ship, 2)->currentCoolDownTimer(), 3.0f) << id;
        Core* again = Armed(2);
        // ResetTimes follows the same rule as ResetCD. Each tactic device is released once, so a
        // count of 1 means spared and 0 means reset.
        for (DeviceData* d : {Tactic(again, 0), Tactic(again, 1)}) {
            d->release();
        }
        Put(again, FromDevice(B::ResetTimes, 1, id), 1, again);
        EXPECT_EQ(ByTemplate(again, 1)->currentUsageCounter(), 1) << id << ": the carrying device keeps its count";
        EXPECT_EQ(ByTemplate(again, 2)->currentUsageCounter(), 0) << id;
    }
}

TEST_F(DeviceEffectsTest, AnInstantCutKeepsTheRestOfTheFractionNeverBelowZero) {
    // What is left is 8 x (1 - value / 1000000): 300000 leaves 8 x 0.7 = 5.6 s, and 1500000 would
    // give -4 s but stops at 0.
    for (const auto& [value, left] : {std::pair{300000, 5.6f}, std::pair{1500000, 0.0f}, std::pair{0, 8.0f}}) {
        Core* ship = Armed(1);
        Put(ship, Buff(B::TacticCoolDownImmediately, 71, value), 1);
        EXPECT_FLOAT_EQ(Tactic(ship, 0)->currentCoolDownTimer(), left) << value;
    }
}

TEST_F(DeviceEffectsTest, ResetTimesRenewsTheRangeOfTheCommonWeapons) {
    Core* ship = Armed();
    Common(ship)->Skill()->maxShootRange = 300;
    Common(ship)->resetUsageCounter(0); // no use left: out of the range
    ship->Device()->UpdateCommonWeaponRange();
    ASSERT_FLOAT_EQ(ship->Device()->GetCommonMaxWeaponRange(), 0.0f);
    // The range is not updated by hand after this Put. The effect has to do it, or the stored
    // range would stay at 0 although the weapon can be used again.
    Put(ship, FromDevice(B::ResetTimes, 1, 99), 1);
    EXPECT_FLOAT_EQ(ship->Device()->GetCommonMaxWeaponRange(), 300.0f);
}

TEST_F(DeviceEffectsTest, ResetTimesSparesACarryingCommonDeviceAndResetsTheDroneCounts) {
    Core* ship = Armed();
    Common(ship)->release();
    int droneResets = 0;
    // Stands in for the real ResetNum until the test ends and only counts the calls.
    hook::Scoped<&DroneController::ResetNum> drones([&](DroneController*) { ++droneResets; });
    Put(ship, FromDevice(B::ResetTimes, 1, 3), 1, ship); // carried by the common device, on itself
    EXPECT_EQ(Common(ship)->currentUsageCounter(), 1);
    EXPECT_EQ(droneResets, 1);
    Core* other = Armed(2);
    Common(other)->release();
    // The buffer names the same common device, but its releaser is not the host, so nothing is
    // spared.
    Put(other, FromDevice(B::ResetTimes, 1, 3), 1, ship); // from another ship
    EXPECT_EQ(Common(other)->currentUsageCounter(), 0);
}

TEST_F(DeviceEffectsTest, ShieldRecoverRepairsOfflineShieldsOnly) {
    struct Case {
        const char* name;
        bool network;
        bool shield;
        // Not read when the case has no shield. The three fields below have defaults, which the
        // shorter rows use.
        std::int32_t after;
        std::int32_t maxHp = 2000;
        std::int32_t value = 50000;
        std::int32_t start = 1000;
    };
    // 5 % of 2000 adds 100 to the 1000 at the start. In the last row 0.7 as a float lies just
    // under 0.7; times 10 it rounds to 7 in single precision, while a product in double cut to a
    // whole number would be 6.
    const Case cases[] = {
        {"offline: 5 % of 2000 per tick", false, true, 1100},
        {"networked: the server repairs", true, true, 1000},
        {"no shield", false, false, -1},
        {"70 % of 10 taken in single precision", false, true, 7, 10, 700000, 0},
    };
    for (const Case& c : cases) {
        fight.isNetworking = c.network;
        auto record = Record(1);
        if (c.shield) {
            record->shield = std::make_shared<ShieldData>();
            record->shield->maxHp = c.maxHp;
        }
        Core* ship = Ship({}, record, gm);
        if (c.shield) {
            ship->Defense()->Refresh(c.start);
        }
        auto b = Buff(B::ShieldRecover_percent, 72, c.value);
        b->interval = 1.0f;
        Put(ship, b, 1);
        // One frame of 1.05 s passes the interval of 1 s once, so a single tick is due.
        Frame(1.05f);
        if (c.shield) {
            EXPECT_EQ(ship->Defense()->GetCurHp(), c.after) << c.name;
        } else {
            EXPECT_TRUE(ship->Defense()->IsEmpty()) << c.name;
        }
    }
    fight.isNetworking = false;
}

TEST_F(DeviceEffectsTest, RageTacticChargesStayAfterTheBuffEnds) {
    Core* ship = Friend(1, {{DeviceType::Tactical, 1, 3, 10.0f}});
    // All three uses are spent, so the surplus of 2 after Put comes from the buffer alone.
    // Removing the buffer does not take the charges back, unlike the modifiers in the next test.
    for (int i = 0; i < 3; ++i) {
        Tactic(ship)->release();
    }
    ASSERT_EQ(Tactic(ship)->surplus(), 0);
    auto b = Buff(B::RageTacticNumberRise_int, 73, 2, 1.0f);
    Put(ship, b, 1);
    EXPECT_EQ(Tactic(ship)->surplus(), 2);
    EXPECT_NE(std::find(effectViews.journal.begin(), effectViews.journal.end(), "Special 5 0.900000"),
              effectViews.journal.end());
    Holder(ship)->ClearBuffer(b.get(), 1, -1, BuffAction::Normal, 0);
    EXPECT_EQ(Tactic(ship)->surplus(), 2);
}

TEST_F(DeviceEffectsTest, RageDamageAndTacticCoolDownMoveTheirValuesBothWays) {
    Core* ship = Friend(1);
    auto damage = Buff(B::RageAllDamageRise_percent, 74, 200000);
    auto cd = Buff(B::RageTacticCoolDownMinuse_percent, 75, 100000);
    // Two stacks of 0.2 add up to 0.4, and the cooldown kind is stored as a negative share, -0.1.
    // Each removal below names as many stacks as were put on, which brings both values back to 0.
    Put(ship, damage, 2);
    Put(ship, cd, 1);
    EXPECT_FLOAT_EQ(ship->bufferProperties()->rageAllDamagePercent, 0.4f);
    EXPECT_FLOAT_EQ(ship->bufferProperties()->rageTacticCDPercent, -0.1f);
    Holder(ship)->ClearBuffer(damage.get(), 2, -1, BuffAction::Normal, 0);
    Holder(ship)->ClearBuffer(cd.get(), 1, -1, BuffAction::Normal, 0);
    EXPECT_FLOAT_EQ(ship->bufferProperties()->rageAllDamagePercent, 0.0f);
    EXPECT_FLOAT_EQ(ship->bufferProperties()->rageTacticCDPercent, 0.0f);
}

} // namespace
} // namespace vor::test
