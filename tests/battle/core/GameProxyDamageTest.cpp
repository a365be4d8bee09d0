// Damage application and feedback: periodic buff damage with its resistances, invincibility
// and prevented death; shares into shields and hulls offline and networked; the server's
// damage notices; the statistics of the battle record; and which numbers and marks go out.

#include <gtest/gtest.h>

#include "battle/modes/SingleProcesser.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/units/effects/BufferProperties.h"
#include "battle/units/effects/BufferTrigger.h"
#include "battle/units/ships/RadarController.h"
#include "battle/units/ships/ShipViews.h"
#include "tests/battle/modes/HitsTestSupport.h"

namespace vor::test {
namespace {

// Runs GameProxy's damage entry points against the ships, drones, skill objects and shields that
// HitsTest builds, then compares the life left, the statistics and the recorded feedback. Battle()
// binds a battle, offline by default and networked with true; a loop that builds one battle per
// case ends each pass with UnBinding(). The recorded lists (locals, shieldLocals, numbers, traits,
// occasions) are shared by the passes, so a test clears those it counts. Scoped hooks stand in for
// talents, shields, the battle log or the mode, and last only for their block.
class DamageTest : public HitsTest {
protected:
    // Builds the periodic effect that the damage requests take as their source. The releaser
    // becomes the attacker in reports and statistics and may be null. The definition is a fixture
    // member, so it outlives the effects that a test body holds.
    std::unique_ptr<BaseEffect> Burn(ShipCore* releaser, BaseCore* host) {
        def.id = 700;
        return Effect(def, releaser, host);
    }
    BufferData def{BufferType::KineHurtRise_int};
};

// Percentages are taken of the maximum life: 10 % of 5000 is 500, and hot resistance 0.2 leaves
// 400. The suffer value counts only together with ImmuneDeath: -0.5 then halves the 400 to 200 and
// -1 leaves nothing, while without the flag -1 changes nothing.
TEST_F(DamageTest, PeriodicDamageOnAShip) {
    struct Case {
        const char* name;
        bool immuneDeath;
        float suffer;
        bool deadBefore;
        std::int32_t dealt;
    };
    const Case cases[] = {
        {"a 10 % burn through hot resistance 0.2", false, 0.0f, false, 400},
        {"prevented by the talent", false, 0.0f, true, 0},
        {"invincible: suffer -1 deals nothing", true, -1.0f, false, 0},
        {"suffer alone is ignored", false, -1.0f, false, 400},
        {"invincible with suffer -0.5 halves", true, -0.5f, false, 200},
    };
    for (const Case& c : cases) {
        Battle();
        target->Data()->maxHp = 5000;
        target->Data()->SetCurHp(5000);
        target->Data()->hotResis = 0.2f;
        target->bufferProperties()->ImmuneDeath = c.immuneDeath;
        target->bufferProperties()->sufferAllDamagePercent = c.suffer;
        // Answers yes only to the text "400", so the case also proves that the talent is asked
        // with the amount after resistance, not the raw 500. The ship has 5000 left, so the
        // question comes even when the blow would not kill.
        hook::Scoped<&TalentController::TryOnce> talent(
            [&](TalentController*, TalentOccasion type, std::string_view text, Core*) {
                return c.deadBefore && type == TalentOccasion::DeadBefore && text == "400";
            });
        auto burn = Burn(shooter, target);
        numbers.clear();
        GameProxy::Instance().LogicRequestEffectDamageSpaceship(burn.get(), target, 0.1f, 0.0f, 0.0f, true);
        EXPECT_EQ(5000 - target->Data()->curHp(), c.dealt) << c.name;
        // A report is made even when nothing was dealt; it then carries a damage of 0. The
        // floating number, in contrast, appears only above 0.
        ASSERT_EQ(locals.size(), 1u) << c.name;
        EXPECT_EQ(locals[0].damage, c.dealt);
        EXPECT_EQ(locals[0].src, shooter);
        EXPECT_EQ(locals[0].before, 5000);
        EXPECT_EQ(locals[0].shieldHp, -1);
        EXPECT_EQ(numbers.size(), c.dealt > 0 ? 1u : 0u) << c.name;
        EXPECT_EQ(shooter->Data()->totalDamage, c.dealt) << c.name;
        locals.clear();
        GameProxy::Instance().UnBinding();
    }

    // Flat amounts are floored first; networked the number is the server's to show.
    Battle(true);
    auto burn = Burn(shooter, target);
    numbers.clear();
    // Each kind is floored on its own: 10.9, 5.5 and 3.2 become 10, 5 and 3, together 18. Flooring
    // the sum of 19.6 would give 19, so the total below tells the two orders apart.
    GameProxy::Instance().LogicRequestEffectDamageSpaceship(burn.get(), target, 10.9f, 5.5f, 3.2f, false);
    EXPECT_EQ(target->Data()->curHp(), 1000) << "taken by the networked mode";
    EXPECT_TRUE(numbers.empty());
    // The attacker's statistics count the 18 even though the target's life is left alone here.
    EXPECT_EQ(shooter->Data()->totalDamage, 18);
}

// One kind at a time, so that a mix-up of the three resistances shows. 10 % of 5000 is 500:
// electric 0.5 leaves 250 and kinetic 0.1 leaves 450. Current life is 4000, so a percentage of
// what is left would start from 400 and fail.
TEST_F(DamageTest, PeriodicDamageOfEachKindThroughItsResistance) {
    struct Case {
        const char* name;
        float hot, electric, kinetic;
        bool isPercent;
        // With resistance 0.2 over a maximum of 0.1, the expected 400 is 500 less a fifth;
        // clamping to the maximum would give 450. In the flat case 10.9 becomes 10, then 9.5 after
        // resistance 0.05, and 9 is dealt; without the first floor it would be 10.355 and so 10.
        float hotResis, hotResisMax;
        std::int32_t dealt;
    };
    // Maximum 5000, 4000 left; electric resistance 0.5, kinetic 0.1.
    const Case cases[] = {
        {"10 % electric", 0.0f, 0.1f, 0.0f, true, 0.0f, 1.0f, 250},
        {"10 % kinetic", 0.0f, 0.0f, 0.1f, true, 0.0f, 1.0f, 450},
        {"a resistance above its maximum still counts whole", 0.1f, 0.0f, 0.0f, true, 0.2f, 0.1f, 400},
        {"a flat amount is floored before the resistance", 10.9f, 0.0f, 0.0f, false, 0.05f, 1.0f, 9},
        {"a negative flat amount deals nothing", -20.0f, 0.0f, 0.0f, false, 0.0f, 1.0f, 0},
    };
    for (const Case& c : cases) {
        Battle();
        target->Data()->maxHp = 5000;
        target->Data()->SetCurHp(4000);
        target->Data()->hotResis = c.hotResis;
        target->Data()->hotResisMax = c.hotResisMax;
        target->Data()->eleResis = 0.5f;
        target->Data()->kineticResis = 0.1f;
        auto burn = Burn(shooter, target);
        GameProxy::Instance().LogicRequestEffectDamageSpaceship(burn.get(), target, c.hot, c.electric, c.kinetic,
                                                                c.isPercent);
        EXPECT_EQ(4000 - target->Data()->curHp(), c.dealt) << c.name;
        locals.clear();
        GameProxy::Instance().UnBinding();
    }
}

// Two separate guards are checked for ships and drones alike: no bound battle, and a unit already
// dead. In both cases life stays as it was and no report is made.
TEST_F(DamageTest, PeriodicDamageWaitsForARunningBattleAndALiveUnit) {
    for (const bool dead : {false, true}) {
        Battle();
        UAVCore* drone = Drone(40, target);
        drone->Data()->maxHp = drone->Data()->curHp = 200;
        // Made while the battle is still bound, since the first pass unbinds it before the damage
        // is requested.
        auto burn = Burn(shooter, target);
        if (dead) {
            target->SetIsDead(true);
            drone->SetIsDead(true);
        } else {
            GameProxy::Instance().UnBinding(); // the battle is over, its units not yet gone
        }
        const char* name = dead ? "dead" : "no battle";
        GameProxy::Instance().LogicRequestEffectDamageSpaceship(burn.get(), target, 100.0f, 0.0f, 0.0f, false);
        EXPECT_EQ(target->Data()->curHp(), 1000) << name;
        GameProxy::Instance().LogicRequestEffectDamageUav(burn.get(), drone, 100.0f, 0.0f, 0.0f, false);
        EXPECT_EQ(drone->Data()->curHp, 200) << name;
        EXPECT_TRUE(locals.empty()) << name;
        // In the first pass this is the second UnBinding() in a row, so unbinding must tolerate
        // having no battle.
        GameProxy::Instance().UnBinding();
    }
}

// The smallest blow that counts: 1 damage on 1 life. It must reach the traits with its split by
// kind, in the order hot, electric, kinetic, and must reach the kill log with the effect's
// releaser as the killer.
TEST_F(DamageTest, APeriodicBlowOfOneCarriesItsSplitAndItsKill) {
    Battle();
    target->Data()->SetCurHp(1);
    std::vector<std::pair<Core*, ShipCore*>> kills;
    hook::Scoped<&GameProxy::onShipDeathBattleLog> log(
        [&kills](GameProxy*, Core* core, ShipCore* by) { kills.emplace_back(core, by); });
    auto burn = Burn(shooter, target);
    GameProxy::Instance().LogicRequestEffectDamageSpaceship(burn.get(), target, 1.0f, 0.0f, 0.0f, false);
    EXPECT_EQ(target->Data()->curHp(), 0);
    ASSERT_EQ(traits.size(), 1u);
    EXPECT_EQ(traits[0].ship, target);
    EXPECT_EQ(traits[0].type, CharacterTrigger::DamageAfter);
    EXPECT_EQ(traits[0].split, (std::array<std::int32_t, 3>{1, 0, 0}));
    EXPECT_EQ(kills, (std::vector<std::pair<Core*, ShipCore*>>{{target, shooter}})) << "the kill goes to the releaser";
}

// The mode is asked before damage is applied, and its answer of true means that it has taken the
// request. Life then stays at 200 for both the drone and the skill object, and no local report is
// made for the drone.
TEST_F(DamageTest, PeriodicDamageTheModeTakesIsNotAppliedHere) {
    Battle();
    hook::Scoped<&IProcesser::RequestEffectDamageUav> taken([](IProcesser*, BaseEffect*, UAVCore*) { return true; });
    // The two hooks sit on different classes: the drone request is caught on IProcesser, the skill
    // object request on SingleProcesser. A hook that the call did not reach would let the 10
    // damage through and fail the test.
    hook::Scoped<&SingleProcesser::RequestEffectDamageSkill> takenSkill(
        [](SingleProcesser*, BaseEffect*, AbstractSkill*) { return true; });
    UAVCore* drone = Drone(40, target);
    drone->Data()->maxHp = drone->Data()->curHp = 200;
    auto burn = Burn(shooter, drone);
    GameProxy::Instance().LogicRequestEffectDamageUav(burn.get(), drone, 10.0f, 0.0f, 0.0f, false);
    EXPECT_EQ(drone->Data()->curHp, 200);
    EXPECT_TRUE(locals.empty());
    SkillData mine;
    mine.life = 200;
    AbstractSkill* skill = SkillObject(60, target, mine);
    GameProxy::Instance().LogicRequestEffectDamageSkill(burn.get(), skill, 10.0f, 0.0f, 0.0f, false);
    EXPECT_EQ(skill->Life(), 200);
}

TEST_F(DamageTest, PeriodicDamageOnASkillObjectWaitsForARunningBattle) {
    Battle();
    SkillData mine;
    mine.life = 200;
    AbstractSkill* skill = SkillObject(60, target, mine);
    auto burn = Burn(shooter, target);
    // Ends the battle but leaves the skill object and the effect alive, so the request below meets
    // valid objects and is turned away for want of a battle alone.
    GameProxy::Instance().UnBinding();
    GameProxy::Instance().LogicRequestEffectDamageSkill(burn.get(), skill, 10.0f, 0.0f, 0.0f, false);
    EXPECT_EQ(skill->Life(), 200);
}

// averageRange spreads a blow over the target and the ships near it: 100 becomes 50 for each of
// the two. Without a releaser there is no attacker to share for, so the target takes the whole 100
// and its neighbour keeps 1000.
TEST_F(DamageTest, PeriodicDamageWithoutAReleaserIsNotShared) {
    for (const bool released : {true, false}) {
        Battle();
        Core* near = Ship(3, "Rivalry", {30.0f, 0.0f, 10.0f});
        // Scans after the third ship has been added, so that the target's radar can know the
        // neighbour before the blow is shared.
        target->Radar()->ImmediatelyScan();
        target->bufferProperties()->averageRange = 100.0f;
        auto burn = Burn(released ? shooter : nullptr, target);
        GameProxy::Instance().LogicRequestEffectDamageSpaceship(burn.get(), target, 100.0f, 0.0f, 0.0f, false);
        EXPECT_EQ(target->Data()->curHp(), released ? 950 : 900) << released;
        EXPECT_EQ(near->Data()->curHp(), released ? 950 : 1000) << released;
        locals.clear();
        GameProxy::Instance().UnBinding();
    }
}

TEST_F(DamageTest, PeriodicDamageOnDronesAndSkillObjects) {
    Battle();
    UAVCore* drone = Drone(40, target);
    // Only the maximum is raised; current life stays at 100. 10 % and 5 % of 200 make 20 + 10 =
    // 30, whereas percentages of the current 100 would make 15.
    drone->Data()->maxHp = 200;
    auto burn = Burn(shooter, drone);
    GameProxy::Instance().LogicRequestEffectDamageUav(burn.get(), drone, 0.1f, 0.05f, 0.0f, true);
    EXPECT_EQ(drone->Data()->curHp, 70);
    ASSERT_EQ(locals.size(), 1u);
    EXPECT_EQ(locals[0].unitType, 2);
    EXPECT_EQ(locals[0].damage, 30);
    EXPECT_EQ(locals[0].before, 100);
    // Periodic damage on a drone is reported but shows no number, unlike an offline burn on a
    // ship.
    EXPECT_TRUE(numbers.empty());
    GameProxy::Instance().LogicRequestEffectDamageUav(burn.get(), drone, 10.5f, 0.0f, 0.0f, false);
    EXPECT_EQ(drone->Data()->curHp, 60) << "a flat amount is floored";

    SkillData mine;
    mine.life = 200;
    AbstractSkill* skill = SkillObject(60, target, mine);
    skill->ApplyDamage(100); // half its life left: percentages still count the record's
    // The effect was made with the drone as its host, yet the skill object takes the damage: the
    // target passed in decides. A quarter of 200 is 50, so the 100 left falls to 50.
    GameProxy::Instance().LogicRequestEffectDamageSkill(burn.get(), skill, 0.25f, 0.0f, 0.0f, true);
    EXPECT_EQ(skill->Life(), 50);
    // 9.9 is floored to 9, which takes the 50 left to 41.
    GameProxy::Instance().LogicRequestEffectDamageSkill(burn.get(), skill, 9.9f, 0.0f, 0.0f, false);
    EXPECT_EQ(skill->Life(), 41);
    GameProxy::Instance().LogicRequestEffectDamageSkill(burn.get(), skill, -20.0f, 0.0f, 0.0f, false);
    EXPECT_EQ(skill->Life(), 41) << "a negative amount does not heal";
}

// A share of 80 against an open shield of 50 is absorbed up to 50, and the remaining 30 does not
// go on to the hull. The number and the attacker's total carry that 30, while the shield report
// carries the 50. In a networked battle neither life changes, but the full 80 is still shown and
// counted.
TEST_F(DamageTest, SharesIntoShieldsAndHulls) {
    struct Case {
        const char* name;
        bool networked, shieldOpen;
        std::int32_t hpAfter, shieldAfter, shown;
    };
    const Case cases[] = {
        {"offline, open shield of 50: emptied, the hull untouched", false, true, 1000, 0, 30},
        {"offline, no open shield: the hull", false, false, 920, 50, 80},
        {"networked: only the number", true, false, 1000, 50, 80},
        {"networked, open shield: only the number", true, true, 1000, 50, 80},
    };
    for (const Case& c : cases) {
        Battle(c.networked);
        target->Defense()->Refresh(50);
        // The shield's scene object is the view's; here it is shown or not by the slot.
        hook::Scoped<&DefenseController::IsOpen> open([&](const DefenseController*) { return c.shieldOpen; });
        numbers.clear();
        GameProxy::Instance().AverageDamage(target, shooter, SpaceshipPart::Core, 80, 0, 0, 0, 80);
        EXPECT_EQ(target->Data()->curHp(), c.hpAfter) << c.name;
        EXPECT_EQ(target->Defense()->GetCurHp(), c.shieldAfter) << c.name;
        ASSERT_EQ(numbers.size(), 1u) << c.name;
        EXPECT_EQ(numbers[0].total, c.shown) << c.name;
        EXPECT_EQ(numbers[0].kind, UIDamageType::Normal);
        EXPECT_EQ(shooter->Data()->totalDamage, c.shown) << c.name;
        // A shield report exists only offline with the shield open; the other three cases expect
        // none.
        ASSERT_EQ(shieldLocals.size(), !c.networked && c.shieldOpen ? 1u : 0u) << c.name;
        if (!shieldLocals.empty()) {
            EXPECT_EQ(shieldLocals[0].damage, 50) << c.name << ": what the shield absorbed";
            EXPECT_EQ(shieldLocals[0].before, 50) << c.name;
        }
        shieldLocals.clear();
        GameProxy::Instance().UnBinding();
    }
}

TEST_F(DamageTest, AShareIntoAHullIsCappedHookedAndReported) {
    // Records the hints asked for, so that a test can count them.
    struct Hints final : HintController {
        void ActiveSpecial(SpecialEffectID id, float) override { shown.push_back(id); }
        std::vector<SpecialEffectID> shown;
    };
    // The cap is a fraction of maximum life: 0.05 of 1000 limits a share of 80 to 50 and raises
    // one hint, while 40 stays below it and raises none. A cap of 0 means no cap, as the killing
    // case shows: 80 on 50 life takes all 50.
    struct Case {
        const char* name;
        std::int32_t total, hpBefore;
        float cap; // of 1000
        bool deadBefore;
        std::int32_t lost;
        std::size_t hints;
        bool split;
    };
    const Case cases[] = {
        {"a share of 1 on the bow", 1, 1000, 0.0f, false, 1, 0, true},
        {"capped at 50, with the hint", 80, 1000, 0.05f, false, 50, 1, true},
        {"under the cap, no hint", 40, 1000, 0.05f, false, 40, 0, true},
        {"stopped by the talent on the killing blow", 80, 1000, 0.0f, true, 0, 0, false},
        {"a share that kills: the kill goes to the attacker", 80, 50, 0.0f, false, 50, 0, true},
    };
    for (const Case& c : cases) {
        Battle();
        auto hints = std::make_unique<Hints>();
        // The target owns the hints after the move below, so a plain pointer is kept to read them
        // while the target is alive.
        Hints* seen = hints.get();
        target->SetHint(std::move(hints));
        target->Data()->SetCurHp(c.hpBefore);
        target->Data()->allDamagePercentMax = c.cap;
        target->Data()->curBowLife = target->Data()->maxBowLife = 500;
        // Set beforehand so that the check below proves that a share clears the crit mark left by
        // an earlier hit.
        target->BeDamageCrit = true;
        hook::Scoped<&DefenseController::IsOpen> closed([](const DefenseController*) { return false; });
        hook::Scoped<&TalentController::TryOnce> talent(
            [&c](TalentController*, TalentOccasion type, std::string_view, Core*) {
                return c.deadBefore && type == TalentOccasion::DeadBefore;
            });
        std::vector<std::pair<Core*, ShipCore*>> kills;
        hook::Scoped<&GameProxy::onShipDeathBattleLog> log(
            [&kills](GameProxy*, Core* core, ShipCore* by) { kills.emplace_back(core, by); });
        traits.clear();
        GameProxy::Instance().AverageDamage(target, shooter, SpaceshipPart::Bow, c.total, 0, 0, 0, c.total);
        EXPECT_EQ(c.hpBefore - target->Data()->curHp(), c.lost) << c.name;
        EXPECT_EQ(seen->shown.size(), c.hints) << c.name;
        ASSERT_EQ(locals.size(), 1u) << c.name;
        EXPECT_EQ(locals[0].part, 1) << c.name;
        EXPECT_EQ(locals[0].before, c.hpBefore) << c.name;
        EXPECT_FALSE(target->BeDamageCrit) << c.name;
        // The trait is triggered even when the talent stopped the blow; only its split is then
        // absent.
        ASSERT_EQ(traits.size(), 1u) << c.name;
        EXPECT_EQ(traits[0].type, CharacterTrigger::DamageAfter) << c.name;
        EXPECT_EQ(traits[0].split.has_value(), c.split) << c.name;
        // Holds for the cases that do not kill as well: the log function is called after each
        // share, with the ship and the attacker, whether or not any life is left.
        EXPECT_EQ(kills, (std::vector<std::pair<Core*, ShipCore*>>{{target, shooter}})) << c.name;
        locals.clear();
        GameProxy::Instance().UnBinding();
    }
}

// Covers what the client does with a server's hull result: life, part life, marks, statistics,
// traits and talent occasions. A hit of 0 counts as a hit for the talents and the stack counter
// but never as critical, and shows the immune mark in place of a number.
TEST_F(DamageTest, ServerHullNotices) {
    struct Case {
        const char* name;
        bool hit;
        std::int32_t damage;
        bool critical, transitioning;
        std::vector<UIDamageType> shown;
        bool occasionBeHit;
        std::int32_t deviceType = 1;
    };
    const Case cases[] = {
        {"a hit", true, 120, false, false, {UIDamageType::Normal}, true},
        {"a hit of a tactical device", true, 120, false, false, {UIDamageType::Multiple}, true, 3},
        {"a critical hit", true, 120, true, false, {UIDamageType::CRI}, true},
        {"0: the immune mark and no number", true, 0, true, false, {UIDamageType::Immunity}, true},
        {"a miss", false, 0, false, false, {UIDamageType::Miss}, false},
        {"a miss while jumping shows nothing", false, 0, false, true, {}, false},
    };
    for (const Case& c : cases) {
        Battle(true);
        target->Properties()->isTransitioning = c.transitioning;
        S2CSingleHitHp notice;
        notice.hit = c.hit;
        notice.damage = c.damage;
        notice.hotDamage = c.damage;
        notice.critical = c.critical;
        notice.partType = 1;
        notice.deviceType = c.deviceType;
        // Differs from the 120 damage, so that the real and the total statistics cannot be
        // confused.
        notice.realDamage = 7;
        target->Data()->curBowLife = target->Data()->maxBowLife = 500;
        target->GetBufferTrigger(true); // a buff holder to give up a stack
        numbers.clear();
        traits.clear();
        occasions.clear();
        // Created just before the notice, so it counts what this one call does: one stack for each
        // hit, a hit of 0 included.
        SpecialStackCounter special;
        GameProxy::Instance().OnDamageSpaceship(shooter, target, notice);
        std::vector<UIDamageType> shown;
        for (const Number& n : numbers) {
            shown.push_back(n.kind);
        }
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_EQ(1000 - target->Data()->curHp(), c.damage) << c.name;
        if (c.hit) {
            // The notice's part 1 is the bow, which the mark stores as 2.
            EXPECT_EQ(target->DamagedPart, 2) << c.name;
            EXPECT_EQ(shooter->DamagedCrit, c.critical && c.damage >= 1) << c.name;
            EXPECT_EQ(target->BeDamageCrit, c.critical && c.damage >= 1) << c.name;
            // A hit triggers three traits. The first and the last are checked here, and the last
            // is the target's DamageAfter; both carry a split only from 1 damage upwards.
            ASSERT_EQ(traits.size(), 3u) << c.name;
            EXPECT_EQ(traits[0].split.has_value(), c.damage >= 1) << c.name;
            EXPECT_EQ(traits[2].ship, target) << c.name;
            EXPECT_EQ(traits[2].type, CharacterTrigger::DamageAfter) << c.name;
            EXPECT_EQ(traits[2].split.has_value(), c.damage >= 1) << c.name;
            EXPECT_EQ(shooter->Data()->totalDamage, c.damage) << c.name;
            EXPECT_EQ(shooter->Data()->realDamage, 7) << c.name;
            EXPECT_EQ(target->Data()->curBowLife, 500 - c.damage) << c.name << ": the notice's part";
            EXPECT_EQ(special.stacks, 1) << c.name;
        }
        const bool beHit = std::any_of(occasions.begin(), occasions.end(), [&](const Occasion& o) {
            return o.ship == target && o.type == TalentOccasion::BeHit;
        });
        EXPECT_EQ(beHit, c.occasionBeHit) << c.name;
        const auto fired = [&](const Core* ship, TalentOccasion type) {
            return std::any_of(occasions.begin(), occasions.end(),
                               [&](const Occasion& o) { return o.ship == ship && o.type == type; });
        };
        EXPECT_EQ(fired(shooter, TalentOccasion::Hit), c.hit) << c.name;
        EXPECT_EQ(fired(target, TalentOccasion::Miss), !c.hit && !c.transitioning) << c.name;
        // An ordinary miss still makes the target the shooter's last attacked one; a miss on a
        // jumping target leaves that unset, just as it triggers no Miss occasion.
        EXPECT_EQ(shooter->LastAttackedTarget() == target, !c.transitioning) << c.name;
        GameProxy::Instance().UnBinding();
    }
}

// The client does not cap the server's damage again; it only recognises a capped blow by its
// amount. With a cap of 0.1 of 1000, exactly 100 raises the hint, while 150 and 50 do not. The
// immune mark needs an attacking ship, so a blow of 0 without one shows nothing.
TEST_F(DamageTest, ServerHullHitsShowTheCapAndTheImmuneMarkAsTheyCame) {
    struct Hints final : HintController {
        void ActiveSpecial(SpecialEffectID id, float) override { shown.push_back(id); }
        std::vector<SpecialEffectID> shown;
    };
    struct Case {
        const char* name;
        bool attacker;
        std::int32_t damage;
        std::vector<UIDamageType> shown;
        std::size_t hints; // the cap's, at a cap of 100
    };
    const Case cases[] = {
        {"exactly at the cap", true, 100, {UIDamageType::Normal}, 1},
        {"above the cap: not the server's cut", true, 150, {UIDamageType::Normal}, 0},
        {"below it", true, 50, {UIDamageType::Normal}, 0},
        {"no damage from a ship: immune", true, 0, {UIDamageType::Immunity}, 0},
        {"no damage without a ship: nothing", false, 0, {}, 0},
    };
    for (const Case& c : cases) {
        Battle(true);
        auto hints = std::make_unique<Hints>();
        Hints* seen = hints.get();
        target->SetHint(std::move(hints));
        target->Data()->allDamagePercentMax = 0.1f;
        S2CSingleHitHp notice;
        notice.hit = true;
        notice.damage = c.damage;
        numbers.clear();
        GameProxy::Instance().OnDamageSpaceship(c.attacker ? shooter : nullptr, target, notice);
        std::vector<UIDamageType> shown;
        for (const Number& n : numbers) {
            shown.push_back(n.kind);
        }
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_EQ(seen->shown.size(), c.hints) << c.name;
        GameProxy::Instance().UnBinding();
    }
}

TEST_F(DamageTest, ServerShieldDroneAndBuffNotices) {
    Battle(true);
    std::vector<engine::Vector3> ripples;
    hook::Scoped<&DefenseController::ApplyHit> ripple(
        [&](DefenseController*, engine::Vector3 at) { ripples.push_back(at); });
    target->Defense()->Refresh(100);
    S2CSingleHitHp shield;
    shield.damage = 30;
    // The shield's life before the blow, as the server knows it: 80 - 30 gives the 50 expected
    // below. Subtracting from the local 100 would leave 70.
    shield.shieldHp = 80;
    shield.deviceIndex = 7;
    shield.deviceType = 3;
    GameProxy::Instance().OnDamageDefend(shooter, target, shield);
    EXPECT_EQ(target->Defense()->GetCurHp(), 50);
    ASSERT_EQ(ripples.size(), 1u);
    // The notice names no point yet, so the ripple falls back to the shield's own origin, turned
    // into world space.
    const engine::Vector3 origin = target->Defense()->GetWorldPointWithDefense({});
    EXPECT_EQ(ripples[0].x, origin.x);
    EXPECT_EQ(ripples[0].z, origin.z);
    ASSERT_EQ(numbers.size(), 1u);
    // The device index is added to the ship's key, so the numbers of different devices on one ship
    // have different keys.
    EXPECT_EQ(numbers[0].key, target->ShipKey() + 7);
    EXPECT_EQ(numbers[0].kind, UIDamageType::Multiple) << "ordinary kinds, not Shield";
    // 1 is the mark for a shield hit, set on both ships; hull parts use 2 to 6.
    EXPECT_EQ(target->DamagedPart, 1);
    EXPECT_EQ(shooter->DamagedPart, 1);
    EXPECT_EQ(shooter->LastAttackedTarget(), target);
    const auto fired = [this](const Core* ship, TalentOccasion type) {
        // Counts instead of merely looking for one, so that an occasion fired twice by a single
        // notice fails too.
        return std::count_if(occasions.begin(), occasions.end(),
                             [&](const Occasion& o) { return o.ship == ship && o.type == type; });
    };
    EXPECT_EQ(fired(shooter, TalentOccasion::Hit), 1);
    EXPECT_EQ(fired(target, TalentOccasion::BeHit), 1);

    shield.location.mut() = MLocation{};
    shield.location.mut().x = 4.0f;
    shield.location.mut().y = 5.0f;
    shield.location.mut().z = 6.0f;
    {
        // The notice's point is the shield's own; its mesh here stands 100 to the side.
        hook::Scoped<&DefenseController::GetWorldPointWithDefense> mesh(
            [](const DefenseController*, engine::Vector3 p) { return engine::Vector3{p.x + 100.0f, p.y, p.z}; });
        // Sent without an attacker, which the shield notice must accept. The point {4, 5, 6}
        // becomes {104, 5, 6} through the hooked mesh, so using the raw point for either the
        // ripple or the number fails.
        GameProxy::Instance().OnDamageDefend(nullptr, target, shield);
    }
    const engine::Vector3 world{104.0f, 5.0f, 6.0f};
    EXPECT_TRUE(ripples.back() == world);
    EXPECT_TRUE(numbers.back().at == world) << "the number shows where the ripple is";

    UAVCore* drone = Drone(40, target);
    S2CSingleHitHp droneHit;
    // Like the shield's value, this is the life before the blow: 60 - 15 = 45, whatever the drone
    // held locally.
    droneHit.shipHp = 60;
    droneHit.damage = 15;
    droneHit.critical = true;
    numbers.clear();
    GameProxy::Instance().OnDamageUAV(shooter, drone, droneHit);
    EXPECT_EQ(drone->Data()->curHp, 45);
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0].kind, UIDamageType::CRI);
    EXPECT_EQ(numbers[0].key, drone->GetInstanceID());

    numbers.clear();
    GameProxy::Instance().OnBuffDamage(target, 25);
    EXPECT_EQ(target->Data()->curHp(), 975);
    ASSERT_EQ(numbers.size(), 1u);
    // Buff damage has no device, so its key is the ship's own without an index.
    EXPECT_EQ(numbers[0].key, target->ShipKey());
}

// Damage numbers are held back in view mode and for an amount of 0, while the miss and immune
// marks go out even in view mode. Of the two skill types tried, a shield shows its number and a
// beam does not.
TEST_F(DamageTest, NumbersAndMarksInViewMode) {
    struct Case {
        bool viewMode;
        std::function<void(GameProxy&)> show;
        std::size_t sent;
    };
    // Each row wraps its call in a lambda, because the rows use different functions and overloads.
    const Case cases[] = {
        {false, [](GameProxy& p) { p.onRenderingDamage(false, DeviceType::Common, 0, 1, {}); }, 0},
        {false, [](GameProxy& p) { p.onRenderingDamage(false, DeviceType::Common, 5, 1, {}); }, 1},
        {true, [](GameProxy& p) { p.onRenderingDamage(true, DeviceType::Common, 5, 1, {}); }, 0},
        {false, [](GameProxy& p) { p.onRenderingDamage(SkillType::Shield, 5, 1, {}); }, 1},
        {false, [](GameProxy& p) { p.onRenderingDamage(SkillType::Shield, 0, 1, {}); }, 0},
        {false, [](GameProxy& p) { p.onRenderingDamage(SkillType::Beam, 5, 1, {}); }, 0},
        {true, [](GameProxy& p) { p.onRenderingDamage(SkillType::Shield, 5, 1, {}); }, 0},
        {true, [](GameProxy& p) { p.onRenderingMiss(1, {}); }, 1},
        {true, [](GameProxy& p) { p.onRenderingImmunity(1, {}); }, 1},
    };
    Battle();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        data.isViewMode = cases[i].viewMode;
        numbers.clear();
        cases[i].show(GameProxy::Instance());
        EXPECT_EQ(numbers.size(), cases[i].sent) << "case " << i;
    }
}

// Follows the two maxima through a series of blows. maxTotalDamage is the largest total of a
// single unit, and maxClientTotalDamage is the sum over the own side. After four calls the shooter
// has 100, the ally 50 and the rival 120, so they are 120 and 150; the 70 without an attacker
// counts in neither.
TEST_F(DamageTest, StatisticsOfTheBattleRecord) {
    Battle();
    Core* ally = Ship(3, "Client");
    Core* rival = Ship(4, "Rivalry");
    GameProxy& proxy = GameProxy::Instance();
    // The divisor for damage per time: the shooter's 160 over 10 gives the 16 checked below.
    data.playingTime = 10;
    proxy.onStatisticsDamage(100, 10, 50, 20, 20, true, shooter);
    proxy.onStatisticsDamage(50, 0, 50, 0, 0, false, ally);
    proxy.onStatisticsDamage(120, 0, 0, 0, 120, false, rival);
    proxy.onStatisticsDamage(70, 0, 0, 0, 70, false, nullptr);
    EXPECT_EQ(data.maxTotalDamage, 120);
    EXPECT_EQ(data.maxClientTotalDamage, 150);
    // Brings the shooter to 160, past the rival's 120, and the side's sum to 210. The blow is not
    // critical, so critDamage stays at 100.
    proxy.onStatisticsDamage(60, 0, 60, 0, 0, false, shooter);
    EXPECT_EQ(data.maxTotalDamage, 160);
    EXPECT_EQ(data.maxClientTotalDamage, 210);
    EXPECT_EQ(shooter->Data()->critDamage, 100);
    EXPECT_EQ(shooter->Data()->perDamage, 16);
    // A drone's damage is its carrier's.
    UAVCore* drone = Drone(40, ally);
    // Adds to the ally's 50 to make 250, which becomes the new largest unit total.
    proxy.onStatisticsDamage(200, 0, 200, 0, 0, false, drone);
    EXPECT_EQ(ally->Data()->totalDamage, 250);
    EXPECT_EQ(data.maxTotalDamage, 250);
    // The own side's sum stops at the int32 end.
    data.maxClientTotalDamage = std::numeric_limits<std::int32_t>::max() - 5;
    // Only 5 are left below the limit, so a plain addition of 10 would overflow a signed integer,
    // which C++ leaves undefined; the sum has to stop at the limit. The shooter's own total is 170
    // by now, below the 250.
    proxy.onStatisticsDamage(10, 0, 10, 0, 0, false, shooter);
    EXPECT_EQ(data.maxClientTotalDamage, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(data.maxTotalDamage, 250) << "a smaller unit total leaves the largest";
}

// The server's part number and the mark stored on the ships are coded differently: 0 becomes 6,
// and 1 to 4 become one more than themselves. Attacker and target receive the same mark.
TEST_F(DamageTest, ServerHullHitsMarkThePartTheyName) {
    struct Case {
        std::int32_t partType, code;
    };
    // Core, bow, stern, wings; another value leaves the mark as it was (9).
    const Case cases[] = {{0, 6}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 9}};
    for (const Case& c : cases) {
        Battle(true);
        // 9 is a code that no part maps to, so a mark left alone by the unknown part 5 can be told
        // from one that was written.
        shooter->DamagedPart = target->DamagedPart = 9;
        S2CSingleHitHp notice;
        notice.hit = true;
        notice.damage = 1;
        notice.hotDamage = 1;
        // Together with a damage of 1 this is the lowest blow that still counts as critical and
        // still carries a split.
        notice.critical = true;
        notice.partType = c.partType;
        traits.clear();
        GameProxy::Instance().OnDamageSpaceship(shooter, target, notice);
        EXPECT_EQ(target->DamagedPart, c.code) << c.partType;
        EXPECT_EQ(shooter->DamagedPart, c.code) << c.partType;
        EXPECT_TRUE(shooter->DamagedCrit) << "a crit of 1 counts";
        ASSERT_FALSE(traits.empty());
        EXPECT_EQ(traits[0].split, (std::array<std::int32_t, 3>{1, 0, 0})) << c.partType;
        GameProxy::Instance().UnBinding();
    }
}

} // namespace
} // namespace vor::test
