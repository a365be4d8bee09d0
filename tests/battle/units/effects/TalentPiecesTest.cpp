/*
 * Tests the parts a talent is built from, one at a time: occasions, which decide whether a battle
 * event counts, triggers, which test a condition on the host ship, and the choice of targets for
 * an action. Occasions reach the host through their Master, and some count ticks, so the tests
 * call Check repeatedly and Reset by hand. Triggers read their setting from a string and the
 * battle state at each check, so one trigger is often asked again after a change. Target choices
 * go through a stub action, and several expected lists depend on the order in which Friend and Foe
 * created the ships.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#define VOR_ALLOCATION_COUNTERS_ONLY // the skills tests of this binary hold the replacements
#include "battle/units/effects/TalentActions.h"
#include "battle/units/effects/TalentOccasions.h"
#include "battle/units/ships/DefenseController.h"
#include "battle/units/ships/DeviceController.h"
#include "battle/units/ships/RadarController.h"
#include "platform/engine/core/Time.h"
#include "platform/hook/Hook.h"
#include "tests/battle/units/effects/TalentTestSupport.h"
#include "tests/support/AllocationCounter.h"

namespace vor::test {
namespace {

using O = TalentOccasion;

class TalentPiecesTest : public TalentTest {
protected:
    // A ship whose talent is the master of the pieces under test.
    Core* Host(std::int32_t index = 1) {
        // Occasion takes its Master from this ship's talent, so a ship created without one cannot
        // serve as host.
        Core* ship = Friend(index, {}, TalentOf(1, 0.0f, {}));
        return ship;
    }
    template <class T, class... A> std::unique_ptr<BaseTalentOccasion> Occasion(Core* host, A&&... args) {
        std::unique_ptr<BaseTalentOccasion> o = std::make_unique<T>(std::forward<A>(args)...);
        // Master has to be set before the first Check. The hit occasions, for example, are offered
        // a null ship and still see the critical flags of the host.
        o->Master = host->Talent()->Talent();
        return o;
    }
    // Offers the occasion once per tick and returns the ticks, counted from 1, on which it
    // accepted. With resetOnFire the occasion is reset right after each acceptance, as if its
    // actions had run.
    static std::vector<int> FiringTicks(BaseTalentOccasion& o, O occasion, int ticks, bool resetOnFire) {
        std::vector<int> fired;
        for (int t = 1; t <= ticks; ++t) {
            if (o.Check(occasion, nullptr)) {
                fired.push_back(t);
                if (resetOnFire) {
                    o.Reset();
                }
            }
        }
        return fired;
    }
};

TEST_F(TalentPiecesTest, BattleOccasionFiresOnOneCountedTick) {
    struct Case {
        const char* param;
        std::vector<int> ticks;
    };
    // One tick counts as 1000. 5000 is reached on tick 5, 2500 is passed on tick 3, and 200 and 0
    // are met by the first tick. Text that is no number never fires.
    const Case cases[] = {{"5000", {5}}, {"2500", {3}}, {"200", {1}}, {"0", {1}}, {"", {}}, {"x", {}}};
    Core* host = Host();
    for (const Case& c : cases) {
        auto o = Occasion<BattleTalentOccasion>(host, c.param);
        // The reset after firing does not start the count again: 2500 fires on tick 3 but not on
        // tick 6.
        EXPECT_EQ(FiringTicks(*o, O::Playing, 8, true), c.ticks) << c.param;
        EXPECT_FALSE(o->Check(O::Invertal, nullptr));
    }
}

TEST_F(TalentPiecesTest, InvertalOccasionStaysDueUntilItsRowReachesItsActions) {
    Core* host = Host();
    auto o = Occasion<InvertalTalentOccasion>(host, "3000");
    std::vector<bool> seen;
    for (int t = 1; t <= 4; ++t) {
        seen.push_back(o->Check(O::Invertal, nullptr)); // the chance fails: no reset
    }
    EXPECT_EQ(seen, (std::vector<bool>{false, false, true, true}));
    // The count stood at 4 when it fired. Reset drops the surplus too, so the next firings come
    // three and six ticks later.
    o->Reset(); // fired at tick 4
    EXPECT_EQ(FiringTicks(*o, O::Invertal, 6, true), (std::vector<int>{3, 6}));
    auto always = Occasion<InvertalTalentOccasion>(host, "");
    EXPECT_EQ(FiringTicks(*always, O::Invertal, 3, true), (std::vector<int>{1, 2, 3}));
}

TEST_F(TalentPiecesTest, ShipDeadOccasionDecidesFromTheDeadShip) {
    Core* host = Host(1);
    Core* ally = Friend(2);
    Core* enemy = Foe(3);
    struct Case {
        const char* type;
        bool own, friendly, hostile;
    };
    // Type 1 accepts only the host's own death, 2 its whole side including itself, 3 the enemy
    // side and 4 any ship. An unknown type such as 7 accepts none.
    const Case cases[] = {
        {"1", true, false, false}, {"2", true, true, false}, {"3", false, false, true},
        {"4", true, true, true},   {"7", false, false, false},
    };
    for (const Case& c : cases) {
        auto o = Occasion<ShipDeadTalentOccasion>(host, c.type);
        EXPECT_EQ(o->Check(O::ShipDead, host), c.own) << c.type;
        EXPECT_EQ(o->Check(O::ShipDead, ally), c.friendly) << c.type;
        EXPECT_EQ(o->Check(O::ShipDead, enemy), c.hostile) << c.type;
        // Without a dead ship there is nothing to decide from, so even type 4 refuses.
        EXPECT_FALSE(o->Check(O::ShipDead, nullptr)) << c.type;
    }
}

TEST_F(TalentPiecesTest, TacticReleaseMatchesMarksInTheReleasedDevicesFeature) {
    Core* host = Host(1);
    struct Case {
        const char* marks;
        const char* feature;
        bool released;
        bool accepted;
    };
    // Marks are looked up in the feature text: 135 contains 3 and 5, while 24 contains neither.
    const Case cases[] = {
        {"3,5", "135", true, true},
        {"3,5", "", true, false},
        {"3,5", "24", true, false},
        {"3,5", "135", false, false}, // no tactic released yet
        {"", "", false, true},        // no marks: any release
    };
    for (const Case& c : cases) {
        // Each case gets its own releaser, so a release from an earlier case cannot count for a
        // later one.
        Core* releaser = Foe(5, {{DeviceType::Tactical, 40, 5, 10.0f, c.feature}});
        // Merely carrying a matching device is not enough. The occasion judges the tactic last
        // released, so the matching feature without a release is refused.
        if (c.released) {
            DeviceData* device = Tactic(releaser);
            releaser->ReleaseTacticSkill(device, releaser->transform(), nullptr, {}, false, {}, 1.0f);
        }
        auto o = Occasion<TacticReleaseOccasion>(host, c.marks);
        EXPECT_EQ(o->Check(O::TacticRelease, releaser), c.accepted) << c.marks << " / " << c.feature;
    }
}

TEST_F(TalentPiecesTest, HitOccasionsByCriticalFlag) {
    Core* host = Host();
    auto any = Occasion<BeHitTalentOccasion>(host, "0");
    // Parameter 1 limits the occasion to critical hits, while 0 takes every hit of its kind.
    auto crit = Occasion<BeHitTalentOccasion>(host, "1");
    auto hitCrit = Occasion<HitTalentOccasion>(host, "1");
    EXPECT_TRUE(any->Check(O::BeHit, nullptr));
    EXPECT_FALSE(crit->Check(O::BeHit, nullptr));
    EXPECT_FALSE(any->Check(O::Hit, nullptr));
    // Hits taken and hits dealt have separate flags. BeDamageCrit satisfies the be-hit occasion
    // and leaves the hit occasion waiting for DamagedCrit.
    host->BeDamageCrit = true;
    EXPECT_TRUE(crit->Check(O::BeHit, nullptr));
    EXPECT_FALSE(hitCrit->Check(O::Hit, nullptr));
    host->DamagedCrit = true;
    EXPECT_TRUE(hitCrit->Check(O::Hit, nullptr));
}

TEST_F(TalentPiecesTest, ShipPartTriggerMatchesEachHitOnce) {
    Core* host = Host();
    struct Case {
        std::int32_t part;
        bool hull;
    };
    // Type 2 asks for a hit on the hull. Parts 2 to 6 count as hull, 1 is the shield and 0 means
    // no hit.
    const Case cases[] = {{1, false}, {2, true}, {3, true}, {4, true}, {5, true}, {6, true}, {0, false}};
    for (const Case& c : cases) {
        ShipPartTalentTrigger trigger("2");
        host->DamagedPart = c.part;
        EXPECT_EQ(trigger.CheckCondition(host, ""), c.hull) << c.part;
        // Reset is what uses the hit up. Without it the same DamagedPart could let a talent act
        // again on a hit it has already answered.
        trigger.Reset();
        EXPECT_FALSE(trigger.CheckCondition(host, "")) << "after the reset the hit is spent";
    }
}

TEST_F(TalentPiecesTest, RangeHasFriendCountsAlliesOrScansTheRadar) {
    Core* host = Host(1);
    // The parameter is a range, an underscore and a flag. 0_1 wants a friend anywhere, and 500_0
    // wants no friend within 500.
    RangeHasFriendTalentTrigger anywhere("0_1");
    RangeHasFriendTalentTrigger noneNear("500_0");
    EXPECT_FALSE(anywhere.CheckCondition(host, "")) << "alone";
    EXPECT_TRUE(noneNear.CheckCondition(host, "")) << "nobody on the radar";
    // At 3000 this ally still satisfies range 0, which counts the allies in the army and measures
    // no distance.
    Friend(2, {}, nullptr, {3000, 0, 0});
    EXPECT_TRUE(anywhere.CheckCondition(host, ""));
    log::Capture capture;
    // A parameter that does not parse gives no trigger at all, only a log line, so callers of the
    // factory have to expect null.
    auto rejected = TalentFactory::CreateTrigger(host, 7, "1.5.0_1x");
    EXPECT_EQ(rejected, nullptr);
    EXPECT_TRUE(capture.Contains("RangeHasFriendTalentTrigger.Create"));
}

TEST_F(TalentPiecesTest, AimAtTriggerReadsTheAttackTargetsHull) {
    Core* host = Host(1);
    Core* target = Foe(2);
    // 1_30 holds when the target's hull is below 30 percent, and 3 holds when there is no target.
    // Without a target the first cannot hold, which the next two checks show.
    AimAtTalentTrigger below("1_30");
    AimAtTalentTrigger without("3");
    EXPECT_FALSE(below.CheckCondition(host, ""));
    EXPECT_TRUE(without.CheckCondition(host, ""));
    host->SetTarget(target);
    target->SetHpPercent(0.2f);
    EXPECT_TRUE(below.CheckCondition(host, ""));
    EXPECT_FALSE(without.CheckCondition(host, ""));
    target->SetHpPercent(0.3f);
    EXPECT_FALSE(below.CheckCondition(host, "")) << "30 % is not below 30 %";
}

TEST_F(TalentPiecesTest, UnitDefendHpTriggerSeesOtherAlliesBrokenShieldsOffline) {
    Core* host = Host(1);
    auto record = Record(2);
    // The shield has to be in the record before the ship is built from it, so this ally is made by
    // hand and put into the army list here.
    record->shield = std::make_shared<ShieldData>();
    record->shield->maxHp = 100;
    Core* ally = Ship({}, record, gm);
    gm->PlayerArmy().push_back(engine::Ref<Core>(ally));
    // Zero of 100 shield points is a broken shield, which is what type 1 looks for among the other
    // allies.
    ally->Defense()->Refresh(0);
    UnitDefendHpTrigger allies("1");
    UnitDefendHpTrigger own("0");
    EXPECT_TRUE(allies.CheckCondition(host, ""));
    EXPECT_FALSE(own.CheckCondition(host, "")) << "the own ship is skipped";
    // In a networked fight the trigger does not hold, although the ally's shield is still broken.
    fight.isNetworking = true;
    EXPECT_FALSE(allies.CheckCondition(host, ""));
    fight.isNetworking = false;
    // Networking is off again, so only the restored 50 points can make this check fail.
    ally->Defense()->Refresh(50);
    EXPECT_FALSE(allies.CheckCondition(host, ""));
}

// The broken-shield groups: the own ship is skipped (type 0 never holds), a ship without a
// shield has none broken, and type 2 looks at the attack target.
TEST_F(TalentPiecesTest, UnitDefendHpTriggerSkipsTheOwnShipAndShiplessAlliesAndReadsTheTarget) {
    // Builds a ship whose shield is already broken and adds it to the given army. The tag is set
    // to suit that side because the ship does not come from Friend or Foe.
    const auto shielded = [&](std::int32_t index, CoreList& army, const char* tag) {
        auto record = Record(index);
        record->objectTag = tag;
        record->shield = std::make_shared<ShieldData>();
        record->shield->maxHp = 100;
        Core* ship = Ship({}, record, gm);
        army.push_back(engine::Ref<Core>(ship));
        ship->Defense()->Refresh(0); // broken
        return ship;
    };
    Core* host = shielded(1, gm->PlayerArmy(), "Client");
    Core* shipless = Friend(2);
    // Having no shield may show as a missing controller or as an empty one, and the trigger has to
    // cope with both.
    ASSERT_TRUE(shipless->Defense() == nullptr || shipless->Defense()->IsEmpty());
    UnitDefendHpTrigger own("0"), allies("1"), target("2");
    EXPECT_FALSE(own.CheckCondition(host, "")) << "its own broken shield does not count";
    EXPECT_FALSE(allies.CheckCondition(host, "")) << "an ally without a shield has none broken";
    EXPECT_FALSE(target.CheckCondition(host, "")) << "no target";
    Core* enemy = shielded(3, gm->EnemyArmy(), "Rivalry");
    // Type 2 goes by the host's attack target. The enemy's place in its army alone would not make
    // it hold.
    host->SetTarget(enemy);
    EXPECT_TRUE(target.CheckCondition(host, ""));
}

TEST_F(TalentPiecesTest, TacticUseNumberTriggerLooksAtEveryShip) {
    Core* host = Host(1);
    Core* enemy = Foe(2, {{DeviceType::Tactical, 9, 2, 10.0f}});
    // The list of all ships is filled by hand because this trigger looks beyond the host's side:
    // the tactic that gets used up belongs to the enemy.
    gm->AllArmy().push_back(engine::Ref<Core>(host));
    gm->AllArmy().push_back(engine::Ref<Core>(enemy));
    HasTacticUseNumTrigger usedUp("0");
    EXPECT_FALSE(usedUp.CheckCondition(host, ""));
    // The enemy's tactic has two uses. After the second release none is left, and that is the 0
    // the trigger asks for.
    Tactic(enemy)->release();
    Tactic(enemy)->release();
    EXPECT_TRUE(usedUp.CheckCondition(host, ""));
}

// Every occasion answers its own kind of battle event and no other; offered its own kind last,
// each accepts (types and parameters that accept at once).
TEST_F(TalentPiecesTest, EachOccasionAnswersItsOwnKindOnly) {
    Core* host = Host();
    struct Case {
        const char* name;
        // Each case builds its occasion inside the loop, so every one starts with a fresh count.
        std::function<std::unique_ptr<BaseTalentOccasion>()> make;
        O own;
    };
    const Case cases[] = {
        {"be hit", [&] { return Occasion<BeHitTalentOccasion>(host, "0"); }, O::BeHit},
        {"hit", [&] { return Occasion<HitTalentOccasion>(host, "0"); }, O::Hit},
        {"battle", [&] { return Occasion<BattleTalentOccasion>(host, "1000"); }, O::Playing},
        {"interval", [&] { return Occasion<InvertalTalentOccasion>(host, "1000"); }, O::Invertal},
        {"ship dead", [&] { return Occasion<ShipDeadTalentOccasion>(host, "4"); }, O::ShipDead},
        {"kill", [&] { return Occasion<KillEnemyTalentOccasion>(host); }, O::Kill},
        {"frame", [&] { return Occasion<FrameTalentOccasion>(host); }, O::Frame},
        {"tactic", [&] { return Occasion<TacticReleaseOccasion>(host, ""); }, O::TacticRelease},
        {"miss", [&] { return Occasion<MissTalentOccasion>(host); }, O::Miss},
        {"dead before", [&] { return Occasion<DeadBeforeOccasion>(host); }, O::DeadBefore},
        {"shield destroyed", [&] { return Occasion<ShieldDestoryTalentOccasion>(host); }, O::ShieldDestory},
    };
    const O kinds[] = {O::None, O::BeHit,    O::Hit,           O::Playing, O::Invertal,   O::ShipDead,
                       O::Kill, O::Frame,    O::TacticRelease, O::Miss,    O::DeadBefore, O::ShieldDestory};
    for (const Case& c : cases) {
        auto o = c.make();
        // The foreign kinds come first for a reason: they must not advance a count either. A
        // battle occasion of 1000 is due on its first counted tick only, so a foreign event that
        // counted would make the last check miss it.
        for (O kind : kinds) {
            if (kind != c.own) {
                EXPECT_FALSE(o->Check(kind, host)) << c.name << " offered " << static_cast<int>(kind);
            }
        }
        EXPECT_TRUE(o->Check(c.own, host)) << c.name;
    }
}

// The triggers that read the battle's armies, the own ship's devices, effects, hull and
// target: each type at the state that holds it and at the one that does not.
TEST_F(TalentPiecesTest, TriggersHoldByTheirTypeAndNotBeside) {
    Core* host = Friend(1, {{DeviceType::Tactical, 40, 5, 10.0f}}, TalentOf(1, 0.0f, {}));
    Core* bare = Friend(2);
    // The armies are emptied so that each trigger is seen failing before it is seen holding.
    gm->PlayerArmy().clear();
    gm->PlayerArmy().push_back(engine::Ref<Core>(host)); // alone on its side
    gm->EnemyArmy().clear();
    gm->AllArmy().clear();
    HasTacticTalentTrigger hasTactic;
    EXPECT_TRUE(hasTactic.CheckCondition(host, ""));
    EXPECT_FALSE(hasTactic.CheckCondition(bare, ""));
    // Type 0 looks at all ships, 1 at allies other than the host and 2 at enemies. Type 3 is
    // unknown and never holds here, even with ships on both sides.
    LiveShipTalentTrigger anyArmy("0"), allies("1"), enemies("2"), other("3");
    EXPECT_FALSE(anyArmy.CheckCondition(host, ""));
    EXPECT_FALSE(allies.CheckCondition(host, "")) << "only itself on its side";
    EXPECT_FALSE(enemies.CheckCondition(host, ""));
    Core* enemy = Foe(9);
    gm->PlayerArmy().push_back(engine::Ref<Core>(bare));
    gm->AllArmy().push_back(engine::Ref<Core>(host));
    EXPECT_TRUE(anyArmy.CheckCondition(host, ""));
    EXPECT_TRUE(allies.CheckCondition(host, ""));
    EXPECT_TRUE(enemies.CheckCondition(host, "")) << "one enemy is enough";
    EXPECT_FALSE(other.CheckCondition(host, ""));

    // Effects: any, a good one (state 1), a bad one (state 0).
    HasBuffTalentTrigger anyBuff("0"), good("1"), bad("2");
    EXPECT_FALSE(anyBuff.CheckCondition(host, ""));
    Put(host, Define(BufferType::KineHurtMinuse_int, 501, 1, 5, 1), 1);
    EXPECT_TRUE(anyBuff.CheckCondition(host, "")) << "one effect is enough";
    EXPECT_TRUE(good.CheckCondition(host, ""));
    EXPECT_FALSE(bad.CheckCondition(host, ""));
    Put(host, Define(BufferType::KineHurtMinuse_int, 502, 1, 5, 0), 1);
    EXPECT_TRUE(bad.CheckCondition(host, ""));

    // The attacker's effects: the enemy whose last target is the own ship, not another one.
    AttackerHasBuffTrigger nobody("0");
    EXPECT_FALSE(nobody.CheckCondition(host, "")) << "nobody attacked it";
    Core* bystander = Foe(8);
    // The bystander carries a bad effect but attacked another ship. Were it taken for the
    // attacker, the type 2 check below would hold.
    bystander->SetLastAttackedTarget(bare);
    Put(bystander, Define(BufferType::KineHurtMinuse_int, 504, 1, 5, 0), 1);
    enemy->SetLastAttackedTarget(host);
    Put(enemy, Define(BufferType::KineHurtMinuse_int, 503, 1, 5, 1), 1);
    AttackerHasBuffTrigger attackerGood("1"), attackerBad("2");
    EXPECT_TRUE(attackerGood.CheckCondition(host, ""));
    EXPECT_FALSE(attackerBad.CheckCondition(host, ""));

    // The part hit on the target must still stand.
    struct Part {
        const char* type;
        std::int32_t damaged;
        std::int32_t poop, left, right;
        bool holds;
    };
    // Types 3, 4 and 5 each need a hit on the part of the same number and life left in it: poop,
    // left wing and right wing. In the second row both wings stand, but the poop that was hit has
    // 0 left, so the trigger fails.
    const Part parts[] = {
        {"3", 3, 10, 0, 0, true},  {"3", 3, 0, 10, 10, false}, {"4", 4, 0, 10, 0, true},
        {"4", 4, 10, 0, 10, false}, {"5", 5, 0, 0, 10, true},  {"5", 5, 10, 10, 0, false},
        {"5", 4, 10, 10, 10, false}, // another part was hit
    };
    // The part lives are read from the ship the host last attacked, so this has to be set before
    // the rows run.
    host->SetLastAttackedTarget(enemy);
    for (const Part& p : parts) {
        ShipPartTalentTrigger trigger(p.type);
        host->DamagedPart = p.damaged;
        enemy->Data()->curPoopLife = p.poop;
        enemy->Data()->curLeftWingLife = p.left;
        enemy->Data()->curRightWingLife = p.right;
        EXPECT_EQ(trigger.CheckCondition(host, ""), p.holds) << p.type << " after a hit on " << p.damaged;
    }
    // Type 0 accepts a hit on whichever part, and type 1 only a hit on the shield, which is part
    // 1.
    ShipPartTalentTrigger any("0"), shield("1");
    host->DamagedPart = 2;
    EXPECT_TRUE(any.CheckCondition(host, ""));
    EXPECT_FALSE(shield.CheckCondition(host, "")) << "a hull hit is no shield hit";
    host->DamagedPart = 1;
    EXPECT_TRUE(shield.CheckCondition(host, ""));

    // The attack target's hull: at or above the fraction, and whether there is a target.
    AimAtTalentTrigger atLeast("2_50"), have("4");
    EXPECT_FALSE(have.CheckCondition(host, ""));
    host->SetTarget(enemy);
    enemy->SetHpPercent(0.5f);
    EXPECT_TRUE(atLeast.CheckCondition(host, "")) << "50 % is at least 50 %";
    EXPECT_TRUE(have.CheckCondition(host, ""));
    enemy->SetHpPercent(0.49f);
    EXPECT_FALSE(atLeast.CheckCondition(host, ""));

    // The pending damage: holds when less than 1 hit point would be left.
    BeDealyAttackTrigger dealy;
    // The pending damage comes in as the condition text. Of 100 hit points, 99 leaves 1 and does
    // not hold, 100 leaves 0 and does. Text that is no number never holds.
    host->Data()->SetCurHp(100);
    EXPECT_FALSE(dealy.CheckCondition(host, "99"));
    EXPECT_TRUE(dealy.CheckCondition(host, "100"));
    EXPECT_FALSE(dealy.CheckCondition(host, "x"));
}

// A tactic just used or cooling: type 0 the own ship, 1 the other allies, 2 the attack
// target, 3 every ally with the own ship.
TEST_F(TalentPiecesTest, TacticUsedTriggerLooksAtItsGroup) {
    Core* host = Friend(1, {{DeviceType::Tactical, 40, 5, 10.0f}}, TalentOf(1, 0.0f, {}));
    Core* ally = Friend(2, {{DeviceType::Tactical, 41, 5, 10.0f}});
    Core* enemy = Foe(3, {{DeviceType::Tactical, 42, 5, 10.0f}});
    for (Core* ship : {host, ally, enemy}) {
        // A tactic still cooling would satisfy its group at once, so all three timers are cleared
        // before the first checks.
        Tactic(ship)->SetCurrentCoolDownTimer(0.0f); // ready, nothing used yet
    }
    host->SetTarget(enemy);
    HasTacticUselessTalentTrigger own("0"), others("1"), target("2"), all("3");
    EXPECT_FALSE(own.CheckCondition(host, ""));
    EXPECT_FALSE(all.CheckCondition(host, ""));
    Tactic(host)->SetCurrentCoolDownTimer(3.0f); // cooling
    // Only the host's tactic cools here, so the own group and the group of every ally hold, and
    // the other two do not.
    EXPECT_TRUE(own.CheckCondition(host, ""));
    EXPECT_FALSE(others.CheckCondition(host, "")) << "the own ship is not among the others";
    EXPECT_TRUE(all.CheckCondition(host, ""));
    EXPECT_FALSE(target.CheckCondition(host, ""));
    Tactic(enemy)->SetCurrentCoolDownTimer(3.0f);
    EXPECT_TRUE(target.CheckCondition(host, ""));
    // The tactic an ally released last counts though it no longer cools.
    DeviceData* device = Tactic(ally);
    ally->ReleaseTacticSkill(device, ally->transform(), nullptr, {}, false, {}, 1.0f);
    // Clearing the timer leaves the remembered release as the only thing that can satisfy the
    // trigger.
    device->SetCurrentCoolDownTimer(0.0f);
    ASSERT_EQ(ally->LastTacticSkillId(), 41);
    EXPECT_TRUE(others.CheckCondition(host, ""));
}

// Radar triggers: an enemy nearer than the range (the longest common weapon, followed as it
// changes, or the longest of the devices whose feature holds the mark); a friend within a range.
// The enemy sits 50 away.
TEST_F(TalentPiecesTest, RadarTriggersMeasureAgainstTheirRange) {
    Core* host = Friend(1,
                        {{DeviceType::Common, 50, 5, 1.0f, "27"},
                         {DeviceType::Common, 51, 5, 1.0f, "17"},
                         {DeviceType::Common, 52, 5, 1.0f, "3"}},
                        TalentOf(1, 0.0f, {}));
    for (const auto& device : host->Device()->CommonDeviceCores()) {
        // Only the first device reaches 200. The second also carries the mark 7 but reaches 5, so
        // the marked range has to be the longest and not the last one found.
        device->Skill()->maxShootRange = *device->feature == "27" ? 200 : 5; // "3" is not marked 7
    }
    Core* enemy = Foe(2, {}, nullptr, {0, 0, 70});
    Core* ally = Friend(3, {}, nullptr, {0, 0, 50});
    // The triggers use the distances of the latest scan, so a move has to be followed by a scan or
    // they would still measure the old position.
    const auto scanAt = [&](float enemyZ) {
        enemy->transform()->SetPosition({0, 0, enemyZ});
        host->Radar()->ImmediatelyScan();
    };
    scanAt(50);
    ASSERT_FALSE(host->Radar()->GetEnemySpaceShips().empty()) << "the enemy shows on the radar";
    // The trigger takes the host when it is built, so the shoot ranges are set beforehand. The
    // enemy at 50 is within 200.
    RangeHasEnemyTalentTrigger marked(host, "7"); // the devices marked 7: 200 and 5, the longest 200
    EXPECT_TRUE(marked.CheckCondition(host, ""));
    RangeHasEnemyTalentTrigger unmarked(host, "9");
    EXPECT_FALSE(unmarked.CheckCondition(host, "")) << "no device marked 9: no range";
    RangeHasEnemyTalentTrigger common(host, "0");
    {
        // The same trigger object is asked under two hooked ranges. 500 includes the enemy at 50
        // and 10 does not, so the range is read at each check and not kept from construction.
        hook::Scoped<&DeviceController::GetCommonMaxWeaponRange> longer([](DeviceController*) { return 500.0f; });
        EXPECT_TRUE(common.CheckCondition(host, ""));
    }
    {
        hook::Scoped<&DeviceController::GetCommonMaxWeaponRange> shorter([](DeviceController*) { return 10.0f; });
        EXPECT_FALSE(common.CheckCondition(host, "")) << "the range follows the weapons";
    }
    // The ally is 50 away: inside 500, which suits flag 1 and breaks flag 0, and outside 20.
    RangeHasFriendTalentTrigger friendNear("500_1"), friendNone("500_0"), friendFar("20_1");
    ASSERT_FALSE(host->Radar()->GetOwnSpaceShips().empty()) << "the ally shows on the radar";
    EXPECT_TRUE(friendNear.CheckCondition(host, ""));
    EXPECT_FALSE(friendNone.CheckCondition(host, ""));
    EXPECT_FALSE(friendFar.CheckCondition(host, "")) << "50 away is not within 20";
    gm->PlayerArmy().clear();
    gm->PlayerArmy().push_back(engine::Ref<Core>(host));
    // A flag of 2 is read as off, so this trigger wants no other ally. With the army cut down to
    // the host it holds.
    RangeHasFriendTalentTrigger aloneFlag2("0_2"); // only 1 turns the flag on
    EXPECT_TRUE(aloneFlag2.CheckCondition(host, ""));
    (void)ally;
}

TEST_F(TalentPiecesTest, TheLongestMarkedDeviceSetsTheEnemyRange) {
    Core* host = Friend(1,
                        {{DeviceType::Common, 60, 5, 1.0f, "71"},
                         {DeviceType::Common, 61, 5, 1.0f, "72"}},
                        TalentOf(1, 0.0f, {}));
    // The longer device comes first, so a range simply taken from the last marked device would be
    // 20 and miss the enemy.
    host->Device()->CommonDeviceCores()[0]->Skill()->maxShootRange = 400;
    host->Device()->CommonDeviceCores()[1]->Skill()->maxShootRange = 20;
    Core* enemy = Foe(2, {}, nullptr, {0, 0, 70});
    host->Radar()->ImmediatelyScan();
    ASSERT_FALSE(host->Radar()->GetEnemySpaceShips().empty());
    // The measured distance has to lie between the two ranges, otherwise the final check would not
    // show which device set the limit.
    const float seen = host->Radar()->GetEnemySpaceShips()[0]->iDistance;
    ASSERT_GT(seen, 20.0f);
    ASSERT_LT(seen, 400.0f);
    RangeHasEnemyTalentTrigger marked(host, "7"); // both carry the mark; the first reaches 400
    EXPECT_TRUE(marked.CheckCondition(host, ""));
    (void)enemy;
}

// --- target choice ---

class TargetTest : public TalentPiecesTest {
protected:
    std::unique_ptr<BaseTalentAction> Chooser(Core* owner, std::int32_t type, std::int32_t num,
                                              std::int32_t talentId = 1) {
        // The base class needs an Action override before it can be created. This one does nothing,
        // since only the inherited GetTarget is under test. The using declaration keeps the base's
        // other Action overloads visible, which the override would hide.
        struct Choice : BaseTalentAction {
            Choice(std::int32_t t, std::int32_t n) : BaseTalentAction(t, n) {}
            using BaseTalentAction::Action;
            bool Action(std::int32_t, std::int32_t, Core*) override { return false; }
        };
        auto a = std::make_unique<Choice>(type, num);
        a->Owner = owner;
        // The talent id matters to the choice: 311 is treated differently, so the default is an
        // ordinary id.
        a->TalentID = talentId;
        return a;
    }
    // Indexes are kept in the order of the result, so comparing the lists checks the order as well
    // as the members.
    static std::vector<std::int32_t> Indexes(const std::vector<BaseCore*>& targets) {
        std::vector<std::int32_t> out;
        for (BaseCore* t : targets) {
            out.push_back(t->Index());
        }
        return out;
    }
    void Negatives(Core* ship, int count) {
        for (int i = 0; i < count; ++i) {
            // Each effect gets its own id, 800, 801 and so on, and state 0 marks it as a bad one,
            // which is what the burden choice counts.
            auto b = Buff(BufferType::KineHurtMinuse_int, 800 + i, 1);
            b->state = 0;
            Put(ship, b, 1);
        }
    }
};

TEST_F(TargetTest, EachPlainChoiceFindsItsUnits) {
    double now = 10.0;
    // The clock reads a local variable by reference, so it has to be taken out again before the
    // test returns.
    engine::Time::SetRealClock([&now] { return now; });
    Core* owner = Friend(1);
    Friend(2, {}, nullptr, {0, 0, 5000});
    Friend(3, {}, nullptr, {0, 0, 800}); // the nearest other ally, beyond 100
    Core* lone = Friend(4, {{DeviceType::Tactical, 8, 1, 10.0f}}, nullptr, {0, 0, 9500}); // one use left
    Core* spent = Friend(5, {{DeviceType::Tactical, 7, 1, 10.0f}}, nullptr, {0, 0, 9000});
    // The counter holds uses already spent: 1 of 1 leaves none. Ship 4 still has its one use, so
    // the used-up choice, type 14, finds ship 5 alone.
    Tactic(spent)->SetCurrentUsageCounter(1); // no use left
    Core* a = Foe(10);
    Core* b = Foe(11);
    Core* c = Foe(12);
    (void)lone;
    // The AI's target and the last attacked ship differ on purpose, so that types 2 and 3 cannot
    // be mistaken for each other.
    owner->SetAiFoeTarget(b);
    owner->SetLastAttackedTarget(a);
    // The latest attacker of the owner, not the latest attacker of all.
    now = 11.0;
    a->SetLastAttackedTarget(owner);
    now = 12.0;
    b->SetLastAttackedTarget(owner);
    now = 13.0;
    // The third enemy attacks last of all but hits another ship. The latest attacker of the owner
    // is therefore 11, from time 12.
    c->SetLastAttackedTarget(spent);
    struct Case {
        std::int32_t type;
        std::vector<std::int32_t> targets;
    };
    // The order of these rows matters: type 10 sorts the enemy army, so type 8, which expects 10,
    // 11, 12, has to run before it.
    const Case cases[] = {
        {1, {1}},
        {2, {11}}, // the AI's target when nothing is commanded
        {3, {10}},
        {4, {2}}, // the first draw among the others
        {6, {3}},
        {7, {1, 2, 3, 4, 5}},
        {8, {10, 11, 12}},
        {10, {11}},
        {14, {5}},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(Indexes(Chooser(owner, k.type, 0)->GetTarget()), k.targets) << k.type;
    }
    // The sort goes by attack time whatever ship was hit, which brings the enemy from time 13 to
    // the front. Code that goes through the enemy army after this choice meets the new order.
    EXPECT_EQ(gm->EnemyArmy().front().get(), c) << "the attacker choice sorts the enemy list in place";
    engine::Time::SetRealClock(nullptr);
}

TEST_F(TargetTest, TheBrokenShieldChoiceTakesAnotherAllyWithAShieldAtNoPercent) {
    const auto shielded = [&](std::int32_t index, std::int32_t hp) {
        auto record = Record(index);
        record->shield = std::make_shared<ShieldData>();
        record->shield->maxHp = 100;
        Core* ship = Ship({}, record, gm);
        gm->PlayerArmy().push_back(engine::Ref<Core>(ship));
        // The shield has a maximum of 100, so the value given here is also its percentage. One
        // point is 1 percent and no longer counts as broken.
        ship->Defense()->Refresh(hp);
        return ship;
    };
    Core* owner = shielded(1, 0); // its own broken shield does not count
    Friend(2);                    // no shield at all
    shielded(3, 1);
    shielded(4, 0);
    // Ship 4 is what remains: 1 is the owner, 2 has no shield and 3 still has 1 percent.
    EXPECT_EQ(Indexes(Chooser(owner, 13, 0)->GetTarget()), (std::vector<std::int32_t>{4}));
}

TEST_F(TargetTest, TheWeakestChoiceKeepsTheEarlierOfEquals) {
    Core* owner = Friend(1);
    Friend(2)->SetHpPercent(0.3f);
    Friend(3)->SetHpPercent(0.3f);
    Friend(4)->SetHpPercent(0.6f);
    // Ships 2 and 3 tie at 30 percent. A later ship has to be strictly weaker to replace the one
    // already found.
    EXPECT_EQ(Indexes(Chooser(owner, 12, 0)->GetTarget()), (std::vector<std::int32_t>{2}));
}

TEST_F(TargetTest, TheBurdenChoiceSkipsAlliesWithoutDebuffs) {
    Core* owner = Friend(1);
    Negatives(owner, 2);
    Core* clean = Friend(2);
    Put(clean, Buff(BufferType::KineHurtRise_int, 700, 1)); // a holder with a boon only
    // The owner may be its own choice here, unlike in the weakest, broken-shield and used-up
    // choices, which pass over it.
    EXPECT_EQ(Indexes(Chooser(owner, 11, 0)->GetTarget()), (std::vector<std::int32_t>{1}));
}

TEST_F(TargetTest, TheUsedUpTacticChoiceSkipsTheOwner) {
    Core* owner = Friend(1, {{DeviceType::Tactical, 7, 1, 10.0f}});
    Core* ally = Friend(2, {{DeviceType::Tactical, 8, 1, 10.0f}});
    Tactic(owner)->SetCurrentUsageCounter(1);
    Tactic(ally)->SetCurrentUsageCounter(1);
    // Both tactics are used up in the same way, so only the rule about the owner separates the two
    // ships.
    EXPECT_EQ(Indexes(Chooser(owner, 14, 0)->GetTarget()), (std::vector<std::int32_t>{2}));
}

TEST_F(TargetTest, TheSparingChoiceSkipsTheAiTargetWhereverItStands) {
    Core* owner = Friend(1);
    std::vector<Core*> foes;
    for (int i = 0; i < 5; ++i) {
        foes.push_back(Foe(10 + i));
    }
    // The spared enemy stands first in the list here, while a later test puts it last, because
    // skipping has to work at either end.
    owner->SetAiFoeTarget(foes[0]);
    randoms.assign(10, 1); // every draw takes
    // With 10 spared, draws that always take fill the three places with the next enemies in list
    // order.
    EXPECT_EQ(Indexes(Chooser(owner, 16, 3)->GetTarget()), (std::vector<std::int32_t>{11, 12, 13}));
}

TEST_F(TargetTest, AlliesAreCutToTheCountInListOrder) {
    Core* owner = Friend(1);
    Friend(2);
    Friend(3);
    EXPECT_EQ(Indexes(Chooser(owner, 7, 2)->GetTarget()), (std::vector<std::int32_t>{1, 2}));
    // A count of 0 means no limit and not an empty choice.
    EXPECT_EQ(Indexes(Chooser(owner, 7, 0)->GetTarget()), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(Indexes(Chooser(owner, 7, 2, 311)->GetTarget()), (std::vector<std::int32_t>{1, 2, 3}))
        << "talent 311 never cuts";
}

TEST_F(TargetTest, RandomEnemiesForceTheLastOnesWhenTheDrawsTakeTooFew) {
    Core* owner = Friend(1);
    for (int i = 0; i < 6; ++i) {
        Foe(10 + i);
    }
    randoms.assign(10, 0); // every draw refuses: from the third on, too few are left behind
    // Six enemies compete for three places. 10 and 11 are refused, then 12, 13 and 14 are taken in
    // spite of their draws, and 15 is not reached.
    EXPECT_EQ(Indexes(Chooser(owner, 5, 3)->GetTarget()), (std::vector<std::int32_t>{12, 13, 14}));
    randoms.assign(10, 1); // every draw takes
    EXPECT_EQ(Indexes(Chooser(owner, 5, 3)->GetTarget()), (std::vector<std::int32_t>{10, 11, 12}));
}

TEST_F(TargetTest, FewEnemiesAreAllTakenButTheCommandedTarget) {
    Core* owner = Friend(1);
    std::vector<Core*> foes;
    for (int i = 0; i < 4; ++i) {
        foes.push_back(Foe(10 + i));
    }
    owner->SetTarget(foes[1]);
    // Without the commanded target 11 three enemies remain for three places, so all are taken and
    // no draws have to be prepared.
    EXPECT_EQ(Indexes(Chooser(owner, 5, 3)->GetTarget()), (std::vector<std::int32_t>{10, 12, 13}));
}

TEST_F(TargetTest, SparingChoiceNeverTakesTheAiTargetButTalent311AppendsIt) {
    Core* owner = Friend(1);
    std::vector<Core*> foes;
    for (int i = 0; i < 5; ++i) {
        foes.push_back(Foe(10 + i));
    }
    owner->SetAiFoeTarget(foes[4]);
    // Both extremes are tried because refusing draws push the choice towards the end of the list,
    // where the AI's target stands.
    for (std::uint32_t draw : {0u, 1u}) {
        randoms.assign(10, draw);
        const auto plain = Indexes(Chooser(owner, 16, 3)->GetTarget());
        EXPECT_EQ(plain.size(), 3u);
        EXPECT_EQ(std::count(plain.begin(), plain.end(), 14), 0);
        // The draws are filled anew so that both choices start from the same supply, whatever the
        // first one used.
        randoms.assign(10, draw);
        const auto lead = Indexes(Chooser(owner, 16, 3, 311)->GetTarget());
        // Talent 311 gets its three enemies and then the AI's target as well, so the result may be
        // one longer than the count.
        ASSERT_EQ(lead.size(), 4u);
        EXPECT_EQ(lead.back(), 14);
    }
    owner->SetTarget(foes[0]);
    randoms.assign(10, 1);
    const auto spared = Indexes(Chooser(owner, 16, 3)->GetTarget());
    // Enemy 10 is now the commanded target and drops out too, so draws that always take begin with
    // 11.
    EXPECT_EQ(spared, (std::vector<std::int32_t>{11, 12, 13}));
}

TEST_F(TargetTest, BurdenedAlliesComeRoughlyMostBurdenedFirst) {
    struct Case {
        std::vector<int> counts;
        std::vector<int> order; // by negative count
    };
    // Only the first row comes out fully sorted. In the second 3 stands before 4, and in the third
    // 1 stands before 2, so callers can rely on the most burdened ally being first here, not on a
    // falling order.
    const Case cases[] = {
        {{2, 5, 3}, {5, 3, 2}},
        {{4, 2, 6, 3}, {6, 3, 4, 2}},
        {{5, 3, 1, 2}, {5, 3, 1, 2}},
    };
    for (const Case& c : cases) {
        gm->PlayerArmy().clear();
        Core* owner = nullptr;
        for (std::size_t i = 0; i < c.counts.size(); ++i) {
            // The index carries the count of bad effects, 25 for five of them, so taking off 20
            // later gives the count back. Counts within one case therefore have to differ.
            Core* ship = Friend(20 + c.counts[i]);
            Negatives(ship, c.counts[i]);
            // The first ship of each case becomes the owner and also takes part in the ranking.
            owner = owner != nullptr ? owner : ship;
        }
        std::vector<int> got;
        for (std::int32_t index : Indexes(Chooser(owner, 11, 0)->GetTarget())) {
            got.push_back(index - 20);
        }
        EXPECT_EQ(got, c.order);
    }
}

TEST_F(TargetTest, WeakestAllyBrokenShieldAndEmptyChoices) {
    Core* owner = Friend(1);
    auto lone = Chooser(owner, 12, 0);
    // The owner is no fallback: with no other ally the result is empty.
    EXPECT_TRUE(lone->GetTarget().empty()) << "no other ally";
    Core* weak = Friend(2);
    Friend(3)->SetHpPercent(0.5f);
    weak->SetHpPercent(0.2f);
    // The owner is the weakest of all at 10 percent, and the choice still goes to ship 2 at 20
    // percent.
    owner->SetHpPercent(0.1f);
    EXPECT_EQ(Indexes(Chooser(owner, 12, 0)->GetTarget()), (std::vector<std::int32_t>{2}));
    // Type 13 finds no shield in this army. The other numbers also give an empty list here, and a
    // caller can go through it without a special case.
    for (std::int32_t type : {0, 13, 15, 17, -1}) {
        EXPECT_TRUE(Chooser(owner, type, 0)->GetTarget().empty()) << type;
    }
}

TEST_F(TargetTest, RandomAndBurdenChoicesAllocateNothing) {
    Core* owner = Friend(1);
    for (int i = 0; i < 10; ++i) {
        // Burdens of 1 to 3 alternate over the ten allies, so the burden choice has ties and
        // reordering to deal with.
        Negatives(Friend(2 + i), i % 3 + 1);
        Foe(20 + i);
    }
    for (std::int32_t type : {5, 11, 16}) {
        auto chooser = Chooser(owner, type, 3);
        // The first call may still allocate while its lists grow, so counting starts after it.
        chooser->GetTarget(); // warm
        const long before = allocations::ThisThread();
        // Twenty repeats let a list that grows a little with each call show up as an allocation.
        for (int i = 0; i < 20; ++i) {
            chooser->GetTarget();
        }
        EXPECT_EQ(allocations::ThisThread(), before) << type;
    }
}

} // namespace
} // namespace vor::test
