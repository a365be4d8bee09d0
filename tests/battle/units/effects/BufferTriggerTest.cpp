/*
 * Checks how BufferTrigger applies, stacks, refuses, covers, purges, expires and clears buffs on
 * ships, drones and skill objects. Buffs arrive either by the local calls, which draw against a
 * rate and report notices, or by the fixture's Put, which takes the silent server path. Where
 * chance matters, a test first fills draws with the random values to come. Frame then moves the
 * clock, and the checks read the held effects, the unit's properties, the notices and the prompts.
 * Notices and prompts add up within a test, so they are cleared or compared with an earlier count.
 */
#include <gtest/gtest.h>

#include "battle/rules/FightRuntimes.h"
#include "battle/rules/SkillData.h"
#include "battle/units/ships/UAVCore.h"
#include "battle/units/skills/AbstractSkill.h"
#include "core/random/LCG.h"
#include "tests/battle/units/effects/EffectsTestSupport.h"
#define VOR_ALLOCATION_COUNTERS_ONLY // the skills tests of this binary hold the replacements
#include "tests/support/AllocationCounter.h"

namespace vor::test {
namespace {

using B = BufferType;

class HolderTest : public EffectsTest {
protected:
    // The drone starts at full health, 100 of 100. Its owner matters beyond construction, because
    // debuff tests on a drone use the owner's resistance and enhancement.
    UAVCore* DroneOf(Core* owner, std::int32_t index) {
        auto d = std::make_shared<UavData>();
        d->index = index;
        d->curHp = d->maxHp = 100;
        d->maxEnergy = 100;
        UAVCore* drone = engine::GameObject::Create("drone")->AddComponent<UAVCore>();
        drone->Build(owner, d, index);
        return drone;
    }
    // Gives a bare skill object, which is enough for a target. One that acts as the shot also
    // needs SetData, and SetOwnerCore if the effect is to name a releaser.
    static AbstractSkill* SkillObject(std::int32_t index) {
        AbstractSkill* skill = engine::GameObject::Create("skill")->AddComponent<AbstractSkill>();
        skill->SetIndex(index);
        return skill;
    }
    // Adds up the resist prompts found in both view journals. The total covers the whole test so
    // far, so a loop must subtract the count it took before its own step.
    std::size_t Prompts() const {
        std::size_t n = 0;
        for (const auto& line : views.journal) {
            // The sum binds tighter than the comparison, and the comparison tighter than the
            // conditional, so the whole line is compared with the whole prompt text.
            n += line == "Push " + FightRuntimes::Text().ResistBuff ? 1 : 0;
        }
        for (const auto& line : effectViews.journal) {
            n += line == "Push " + FightRuntimes::Text().ResistBuff ? 1 : 0;
        }
        return n;
    }
};

TEST_F(HolderTest, StackingTakesOneStackBelowTheMaximumAndOtherValuesMakeASecondEffect) {
    struct Case {
        const char* name;
        std::int32_t heldCount; // 0: nothing held
        std::int32_t appliedValue;
        std::int32_t number;
        // How many effects are held afterwards, while firstCount is the stack count of the first
        // of them.
        std::size_t effects;
        std::int32_t firstCount;
    };
    const Case cases[] = {
        {"below the maximum: one stack whatever the number", 1, 50, 4, 1, 2},
        {"at the maximum: only refreshed", 3, 50, 1, 1, 3},
        {"a new effect keeps a number above the maximum", 0, 50, 7, 1, 7},
        {"the same id with another value: a second effect", 2, 60, 1, 2, 2},
    };
    for (const Case& c : cases) {
        Core* ship = ShipAt(1);
        auto held = Buff(B::KineHurtRise_int, 9, 50, 10.0f, 3);
        if (c.heldCount > 0) {
            Put(ship, held, c.heldCount);
        }
        Frame(); // the held effect's timer runs
        // The last argument is the stack maximum. With 1 of 3 held, a number of 4 still gives only
        // 2; with nothing held, a number of 7 is kept as 7 despite the maximum.
        auto applied = Buff(B::KineHurtRise_int, 9, c.appliedValue, 10.0f, 3);
        notices.clear();
        Holder(ship)->ApplyBuffer(ship, ship, applied.get(), c.number, 4, BuffAction::Talent, 11);
        const auto& effects = Holder(ship)->Effects();
        ASSERT_EQ(effects.size(), c.effects) << c.name;
        EXPECT_EQ(effects[0]->AddtionCount(), c.firstCount) << c.name;
        EXPECT_EQ(effects.back()->durationTimer(), 0.0f) << c.name << ": refreshed or new";
        // Also true for the case already at the maximum: a mere refresh is reported as one stack
        // too, although the count stays at 3.
        const bool stacked = c.heldCount > 0 && c.effects == 1;
        // A stack is reported as one, without the talent's index; a new effect with both.
        EXPECT_EQ(notices, (std::vector<std::string>{"add 9 " + std::to_string(stacked ? 1 : c.number) + " 1"}))
            << c.name;
        EXPECT_EQ(effects.back()->actionIndex, stacked ? -1 : 4) << c.name;
        Holder(ship)->Clear();
    }
}

// Two effects share id 5 with the values 10 and 20. The skill path passes over the first and
// stacks on the second; the plain path compares 20 with the first one's 10, finds no match and
// adds a third effect.
TEST_F(HolderTest, TheSkillPathFindsAnEqualValuedEffectAnywhereTheOthersLookOnlyAtTheFirst) {
    Core* ship = ShipAt(1);
    Put(ship, Buff(B::KineHurtRise_int, 5, 10));
    Put(ship, Buff(B::KineHurtRise_int, 5, 20));
    SkillData skill;
    skill.bufferDatas().push_back(Buff(B::KineHurtRise_int, 5, 20));
    Holder(ship)->ApplyBufferForSkill(ship, ship, &skill, 1.0f, BuffAction::Normal);
    // This is the live list and not a copy, so the size checks further down see the later calls.
    const auto& effects = Holder(ship)->Effects();
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0]->AddtionCount(), 1);
    EXPECT_EQ(effects[1]->AddtionCount(), 2);
    Holder(ship)->ApplyBuffer(ship, ship, skill.bufferDatas()[0].get(), 1, -1, BuffAction::Normal, -1);
    EXPECT_EQ(effects.size(), 3u) << "the first with the id has another value";
    // One stack of 10, two stacks of 20 and the new effect's 20 make 70.
    EXPECT_EQ(ship->bufferProperties()->kineticHurtRange, 10 + 40 + 20);

    // A refusal below 0.5 applies nothing and prompts only a ship that resists.
    Holder(ship)->ApplyBufferForSkill(ship, ship, &skill, 0.49f, BuffAction::Normal);
    EXPECT_EQ(effects.size(), 3u);
    EXPECT_EQ(Prompts(), 0u);
    // The same refusal prompted nothing while the ship had its initial resistance; a value above
    // zero is what brings the prompt.
    ship->Data()->debuffResist = 0.2f;
    Holder(ship)->ApplyBufferForSkill(ship, ship, &skill, 0.0f, BuffAction::Normal);
    EXPECT_EQ(Prompts(), 1u);
}

TEST_F(HolderTest, TheSpecialTalentBuffsAreTheSixIdsFrom10471To10476) {
    const std::pair<std::int32_t, bool> table[] = {{10470, false}, {10471, true}, {10472, true}, {10473, true},
                                                   {10474, true},  {10475, true}, {10476, true}, {10477, false}};
    // Nothing is held here, so the answer depends on the id alone. The table includes the
    // neighbours on both sides of the range.
    BufferTrigger* holder = Holder(ShipAt(1));
    for (const auto& [id, special] : table) {
        EXPECT_EQ(holder->IsInSpecialBuff(id), special) << id;
    }
}

TEST_F(HolderTest, AtTheStackLimitARepeatOnlyRefreshesWithoutSwitchingTheEffect) {
    // A frozen tactic takes the continued skill away each time it is switched on.
    Core* ship = ShipAt(1);
    // The maximum is 2, so the second application below still adds a stack and the third can only
    // refresh.
    auto freeze = Buff(B::FreezeTactic, 8, 1, 10.0f, 2);
    BufferTrigger* holder = Holder(ship);
    holder->ApplyBuffer(ship, ship, freeze.get(), 1, -1, BuffAction::Normal, -1);
    // Set by hand as a probe: an application that switches the effect on again resets it, and one
    // that only refreshes leaves it true.
    ship->UsedContinueSkill = true;
    holder->ApplyBuffer(ship, ship, freeze.get(), 1, -1, BuffAction::Normal, -1);
    EXPECT_EQ(holder->GetEffect(8)->AddtionCount(), 2);
    EXPECT_FALSE(ship->UsedContinueSkill) << "the added stack switched it off and on";
    ship->UsedContinueSkill = true;
    holder->ApplyBuffer(ship, ship, freeze.get(), 1, -1, BuffAction::Normal, -1);
    EXPECT_EQ(holder->GetEffect(8)->AddtionCount(), 2);
    EXPECT_TRUE(ship->UsedContinueSkill) << "left alone at the limit";
}

// The list draws once per buff against the rate of 0.5. With 0.6 and then 0.0 a ship refuses the
// debuff and goes on to take the second buff, so one refusal does not end the list.
TEST_F(HolderTest, AListTestsEachBuffAtTheGivenRateAndSkipsOnlyTheOneRefused) {
    struct Case {
        const char* name;
        bool onDrone;
        std::vector<float> draws;
        std::vector<std::int32_t> ids;
        std::size_t prompts;
    };
    const Case cases[] = {
        {"a ship refuses the first, takes the second", false, {0.6f, 0.0f}, {2}, 1},
        {"both within the rate", false, {0.4f, 0.0f}, {1, 2}, 0},
        {"a drone takes a refused buff all the same", true, {0.6f, 0.0f}, {1, 2}, 0},
    };
    for (const Case& c : cases) {
        Core* releaser = ShipAt(1);
        releaser->Data()->playerId = 77;
        Core* ship = ShipAt(2);
        // The cast gives both arms of the conditional a common type, as a drone and a ship pointer
        // do not convert to each other.
        BaseCore* target = c.onDrone ? static_cast<BaseCore*>(DroneOf(ship, 40)) : ship;
        auto debuff = Buff(B::KineHurtMinuse_int, 1, 5);
        debuff->state = 0;
        const std::vector<std::shared_ptr<BufferData>> list{debuff, Buff(B::HotHurtRise_int, 2, 5)};
        draws = c.draws;
        // Earlier cases may have prompted already, so only the difference is compared.
        const std::size_t before = Prompts();
        Holder(target)->ApplyBuffer(target, releaser, list, 0.5f, 0.0f, BuffAction::Normal);
        std::vector<std::int32_t> ids;
        for (const auto& e : Holder(target)->Effects()) {
            ids.push_back(e->id());
            EXPECT_EQ(e->playerId(), 77) << c.name << ": the releaser's player";
        }
        EXPECT_EQ(ids, c.ids) << c.name;
        EXPECT_EQ(Prompts() - before, c.prompts) << c.name;
    }
    // Only an equal value on the first effect of the id is stacked; another value makes a second.
    Core* ship = ShipAt(3);
    Put(ship, Buff(B::HotHurtRise_int, 2, 5));
    // The value 6 does not match the held 5 and makes a second effect. The 5 applied next matches
    // the first again, giving two stacks of 5 and one of 6. A null releaser is accepted in both
    // calls.
    Holder(ship)->ApplyBuffer(ship, nullptr, {Buff(B::HotHurtRise_int, 2, 6)}, 1.0f, 0.0f, BuffAction::Normal);
    Holder(ship)->ApplyBuffer(ship, nullptr, {Buff(B::HotHurtRise_int, 2, 5)}, 1.0f, 0.0f, BuffAction::Normal);
    ASSERT_EQ(Holder(ship)->Effects().size(), 2u);
    EXPECT_EQ(Holder(ship)->Effects()[0]->AddtionCount(), 2);
    EXPECT_EQ(ship->bufferProperties()->hotHurtRange, 10 + 6);
}

// The static ApplyBuffer takes the list, the rate and the releaser from the shot, and the target
// only receives. The device type decides which action the notice carries.
TEST_F(HolderTest, ASkillHitAppliesItsListAtItsRateFromALivingOwner) {
    struct Case {
        const char* name;
        DeviceType device;
        bool ownerDead;
        std::string action; // the notice's action: 3 for a tactic, 2 otherwise
    };
    const Case cases[] = {
        {"a common skill of a living owner", DeviceType::Common, false, "2"},
        {"a tactical skill", DeviceType::Tactical, false, "3"},
        {"a dead owner releases nothing", DeviceType::Common, true, "2"},
    };
    for (const Case& c : cases) {
        Core* owner = ShipAt(1);
        owner->SetIsDead(c.ownerDead);
        AbstractSkill* target = SkillObject(70);
        // The shot is given a pointer to this local, so the data must stay alive until ApplyBuffer
        // has returned.
        SkillData data;
        data.SetDeviceType(c.device);
        data.bufferRate = 1.0f;
        data.bufferDatas().push_back(Buff(B::MoveSpeedMinuse_percent, 3, 100000));
        AbstractSkill* shot = SkillObject(71);
        shot->SetData(&data);
        shot->SetOwnerCore(owner);
        notices.clear();
        BufferTrigger::ApplyBuffer(target, shot);
        ASSERT_EQ(Holder(target)->Effects().size(), 1u) << c.name;
        // The buff lands even when the owner is dead; only the effect's releaser is then null.
        EXPECT_EQ(Holder(target)->Effects()[0]->releaseCore(), c.ownerDead ? nullptr : owner) << c.name;
        EXPECT_EQ(notices, (std::vector<std::string>{"add 3 1 " + c.action})) << c.name;
    }
    // Each listed buff draws again against the skill's own rate: a ship refuses a debuff above it.
    Core* ship = ShipAt(2);
    SkillData data;
    data.SetDeviceType(DeviceType::Common);
    data.bufferRate = 0.7f;
    auto debuff = Buff(B::KineHurtMinuse_int, 4, 5);
    debuff->state = 0;
    data.bufferDatas().push_back(debuff);
    AbstractSkill* shot = SkillObject(72);
    shot->SetData(&data);
    // The first value is drawn for the skill as a whole and passes 0.7. The second is drawn for
    // the listed debuff and fails at 0.8, so the ship is prompted. With 0.6 in its place both
    // draws pass.
    draws = {0.0f, 0.8f};
    BufferTrigger::ApplyBuffer(ship, shot);
    EXPECT_TRUE(Holder(ship)->Effects().empty());
    EXPECT_EQ(Prompts(), 1u);
    draws = {0.0f, 0.6f};
    BufferTrigger::ApplyBuffer(ship, shot);
    EXPECT_EQ(Holder(ship)->Effects().size(), 1u);
}

// The mode's answer is a float and not a flag: 0.49 is refused and exactly 0.5 applies.
TEST_F(HolderTest, TheBattleModesAnswerAppliesFromOneHalf) {
    // The one value that applies comes last, so no effect of an earlier round can add to a count.
    for (const auto& [canApply, applied] : {std::pair{0.49f, false}, std::pair{0.3f, false}, std::pair{0.5f, true}}) {
        Core* ship = ShipAt(1);
        SkillData skill;
        skill.bufferDatas().push_back(Buff(B::KineHurtRise_int, 5, 20));
        Holder(ship)->ApplyBufferForSkill(ship, ship, &skill, canApply, BuffAction::Normal);
        EXPECT_EQ(Holder(ship)->Effects().size(), applied ? 1u : 0u) << canApply;
    }
}

TEST_F(HolderTest, TheServerPathsSendNothingTheLocalOnesReport) {
    Core* ship = ShipAt(1);
    auto b = Buff(B::KineHurtRise_int, 7, 5);
    BufferTrigger* holder = Holder(ship);
    Frame(); // the clock moves: a removal of every stack ends the effect at once
    // Two stacks are applied and both are taken away again, and the effect is gone without another
    // Frame.
    holder->ApplyBufferByServer(ship, ship, b.get(), 2, -1, BuffAction::Normal, -1);
    holder->ClearBufferByServer(7, 2, -1, BuffAction::None, -1);
    EXPECT_TRUE(holder->Effects().empty());
    EXPECT_TRUE(notices.empty());
    // Must be checked before the local calls below, as a local application draws.
    EXPECT_EQ(drawCount, 0);
    EXPECT_TRUE(EffectFactory::effectCaches().empty());
    holder->ApplyBuffer(ship, ship, b.get(), 1, -1, BuffAction::Rage, 3);
    holder->ClearBuffer(7, 1, -1, BuffAction::Rage, 3);
    Frame();
    // The first two notices carry the id, the change in stacks and the action, with a negative
    // number for a removal. The last one reports the end of the effect itself.
    EXPECT_EQ(notices, (std::vector<std::string>{"add 7 1 5", "add 7 -1 5", "remove 7"}));
}

TEST_F(HolderTest, ServerBuffsOfUnknownKindsOrTooManyLayersAreRefused) {
    Core* ship = ShipAt(1);
    // Has to exist before the first Put, because the errors are logged while the buffs are being
    // applied.
    log::Capture capture;
    auto unknown = Buff(static_cast<B>(311), 1, 5);
    auto unregistered = Buff(static_cast<B>(11), 2, 5);
    Put(ship, unknown);
    Put(ship, unregistered);
    // One above the bound is refused as a whole and not cut down to it. The logged count of 1000
    // means a bound of 999, which the last Put of this test shows to be accepted.
    Put(ship, Buff(B::KineHurtRise_int, 3, 5), BufferTriggerLimits::Instance().maxLayers + 1);
    EXPECT_TRUE(Holder(ship)->Effects().empty());
    EXPECT_TRUE(notices.empty()) << "skipped silently";
    EXPECT_EQ(capture.Errors(),
              (std::vector<std::string>{"EffectFactory.Create : this type is not exist : 311",
                                        "EffectFactory.Create : this type is not exist : 11",
                                        "BufferTrigger.ApplyBufferByServer : layer count 1000 above the bound, buff 3 refused"}));
    Put(ship, Buff(B::KineHurtRise_int, 3, 5), BufferTriggerLimits::Instance().maxLayers);
    EXPECT_EQ(Holder(ship)->Effects().size(), 1u);
}

// CheckCanApplyBuffer uses exactly one draw whatever the outcome, even when immunity alone
// decides. Skipping it for an immune ship would shift the values that all later draws receive.
TEST_F(HolderTest, TheCanApplyTestDrawsFirstOnEveryCall) {
    Core* releaser = ShipAt(1);
    Core* ship = ShipAt(2);
    UAVCore* drone = DroneOf(ship, 40);
    struct Case {
        const char* name;
        std::int32_t state;
        float draw;
        bool immune;
        bool onDrone;
        bool passes;
    };
    // A draw must lie strictly below the rate: 0.999 passes at 1.0, while 1.0 itself fails.
    // Immunity refuses a debuff even at a draw of 0.0 but leaves a positive buff alone.
    const Case cases[] = {
        {"a positive buff below 1.0", 1, 0.999f, false, false, true},
        {"a positive buff at exactly 1.0", 1, 1.0f, false, false, false},
        {"a positive buff on an immune ship", 1, 0.5f, true, false, true},
        {"a debuff on an immune ship", 0, 0.0f, true, false, false},
        {"a debuff within the rate", 0, 0.49f, false, false, true},
        {"a debuff above the rate", 0, 0.51f, false, false, false},
        {"a debuff on a drone", 0, 0.49f, false, true, true},
    };
    BufferTrigger* holder = Holder(ship);
    for (const Case& c : cases) {
        // The ship is shared by all cases, so the flag is written each time, also to switch it off
        // again.
        ship->Properties()->isImmunityNegative = c.immune;
        auto b = Buff(B::KineHurtRise_int, 1, 5);
        b->state = c.state;
        draws = {c.draw};
        const int before = drawCount;
        BaseCore* target = c.onDrone ? static_cast<BaseCore*>(drone) : ship;
        // Positive buffs come with 1.0 from the one-buff path; debuffs with their skill's rate.
        const float rate = c.state != 0 ? 1.0f : 0.5f;
        EXPECT_EQ(holder->CheckCanApplyBuffer(releaser, target, b.get(), rate), c.passes) << c.name;
        EXPECT_EQ(drawCount, before + 1) << c.name;
    }
}

TEST_F(HolderTest, ADebuffsChanceMovesWithTheTargetsResistanceAndTheReleasersEnhancement) {
    // At a rate of 0.5 the chance is (1 + enhancement - resistance) x 0.5.
    struct Case {
        const char* name;
        bool droneTarget, droneReleaser;
        float resist, enhance;
        float draw;
        bool passes;
    };
    // With a resistance of 0.5 the chance is 0.5 x 0.5 = 0.25, so a draw of 0.3 fails although it
    // lies within the plain rate. With an enhancement of 0.5 it is 1.5 x 0.5 = 0.75, so 0.6 passes
    // although it lies above that rate.
    const Case cases[] = {
        {"a ship's resistance lowers it", false, false, 0.5f, 0.0f, 0.3f, false},
        {"a drone takes its owner's resistance", true, false, 0.5f, 0.0f, 0.3f, false},
        {"a ship's enhancement raises it", false, false, 0.0f, 0.5f, 0.6f, true},
        {"a drone releases with its owner's enhancement", false, true, 0.0f, 0.5f, 0.6f, true},
        {"neither: the rate itself", false, false, 0.0f, 0.0f, 0.6f, false},
    };
    for (const Case& c : cases) {
        Core* releaserShip = ShipAt(1);
        Core* ship = ShipAt(2);
        // Both values are set on the ships only. The drone cases can therefore come out as listed
        // only if the drone's owner is consulted.
        releaserShip->Data()->debuffEnhance = c.enhance;
        ship->Data()->debuffResist = c.resist;
        ShipCore* releaser = c.droneReleaser ? static_cast<ShipCore*>(DroneOf(releaserShip, 41)) : releaserShip;
        BaseCore* target = c.droneTarget ? static_cast<BaseCore*>(DroneOf(ship, 40)) : ship;
        auto debuff = Buff(B::KineHurtMinuse_int, 1, 5);
        debuff->state = 0;
        draws = {c.draw};
        EXPECT_EQ(Holder(target)->CheckCanApplyBuffer(releaser, target, debuff.get(), 0.5f), c.passes) << c.name;
    }
    // Any state but 0 is a boon: tested against the rate alone, also on an immune ship.
    Core* ship = ShipAt(3);
    ship->Properties()->isImmunityNegative = true;
    ship->Data()->debuffResist = 0.9f;
    auto boon = Buff(B::KineHurtRise_int, 2, 5);
    boon->state = -1;
    // If the resistance counted here, the chance would be 0.1 x 0.5 = 0.05 and this draw would
    // fail. It passes because 0.45 is below the bare rate.
    draws = {0.45f};
    EXPECT_TRUE(Holder(ship)->CheckCanApplyBuffer(nullptr, ship, boon.get(), 0.5f));
}

// What a failed test means depends on the target: a ship is spared and prompted, while a drone or
// a skill object takes the buff all the same and causes no prompt.
TEST_F(HolderTest, AFailedTestPromptsAShipAndStillAppliesOnDronesAndSkillObjects) {
    Core* ship = ShipAt(2);
    auto debuff = Buff(B::KineHurtMinuse_int, 1, 5);
    debuff->state = 0;
    ship->Properties()->isImmunityNegative = true;
    // The lowest draw would pass at any positive chance, so the refusal comes from the immunity.
    draws = {0.0f};
    Holder(ship)->ApplyBuffer(nullptr, ship, debuff.get(), 1, -1, BuffAction::Talent, -1);
    EXPECT_TRUE(Holder(ship)->Effects().empty());
    EXPECT_EQ(Prompts(), 1u);
    for (BaseCore* unit : {static_cast<BaseCore*>(DroneOf(ship, 40)), static_cast<BaseCore*>(SkillObject(70))}) {
        draws = {1.0f}; // fails
        Holder(unit)->ApplyBuffer(nullptr, unit, debuff.get(), 1, -1, BuffAction::Talent, -1);
        EXPECT_EQ(Holder(unit)->Effects().size(), 1u);
    }
    EXPECT_EQ(Prompts(), 1u);
}

TEST_F(HolderTest, TacticalSkillObjectDrawsComeFromTheRuntimeCount) {
    // The count seeds the generator, and its first value is the draw. Equal counts thus give equal
    // draws, and a negative count gives a negative one.
    const std::pair<std::int32_t, float> table[] = {{0, 0.00f}, {1, 0.41f},  {2, 0.82f},  {3, 0.22f},
                                                    {5, 0.03f}, {10, 0.06f}, {-1, -0.41f}};
    for (const auto& [count, draw] : table) {
        EXPECT_FLOAT_EQ(LCG(static_cast<std::int64_t>(count)).next(), draw) << count;
    }
    // The draw decides against the rate; the listed buffs then each draw once more.
    for (const auto& [rate, applies] : {std::pair{0.42f, true}, std::pair{0.41f, false}}) {
        AbstractSkill* target = SkillObject(70);
        SkillData data;
        data.SetDeviceType(DeviceType::Tactical);
        data.runtimeCount = 1;
        data.bufferRate = rate;
        data.bufferDatas().push_back(Buff(B::MoveSpeedMinuse_percent, 3, 100000));
        AbstractSkill* shot = SkillObject(71);
        shot->SetData(&data);
        const int before = drawCount;
        BufferTrigger::ApplyBuffer(target, shot);
        EXPECT_EQ(Holder(target)->Effects().size(), applies ? 1u : 0u) << rate;
        // One engine draw belongs to the single listed buff. When the tactical draw fails, the
        // list is not reached and the engine draws nothing.
        EXPECT_EQ(drawCount - before, applies ? 1 : 0) << "the tactical draw is not the engine's";
        if (applies) {
            // The percent kinds count in millionths: 100000 / 1000000 = 0.1, negative because this
            // kind lowers the speed.
            EXPECT_FLOAT_EQ(target->BufferProperties()->moveSpeedPercent, -0.1f);
        }
    }
}

// The position in the list depends on group and type together, and group 0 counts as no group. Id
// 3 joins id 1 only when both agree; otherwise it is appended.
TEST_F(HolderTest, AGroupMemberGoesRightAfterTheLastOfItsGroupAndType) {
    struct Case {
        const char* name;
        std::int32_t group; // of the first and the last applied
        B lastType;
        std::vector<std::int32_t> order;
    };
    const Case cases[] = {
        {"group 1, same type: beside its partner", 1, B::KineHurtRise_int, {1, 3, 2}},
        {"group 2, same type", 2, B::KineHurtRise_int, {1, 3, 2}},
        {"another type of the group: at the end", 1, B::HotHurtRise_int, {1, 2, 3}},
        {"no group: at the end", 0, B::KineHurtRise_int, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        Core* ship = ShipAt(1);
        auto first = Buff(B::KineHurtRise_int, 1, 10);
        auto last = Buff(c.lastType, 3, 20);
        first->coverBuffGroup = last->coverBuffGroup = c.group;
        Put(ship, first);
        // This effect of another type stands between the two, so that going beside the partner and
        // going to the end give different orders.
        Put(ship, Buff(B::CritRise_int, 2, 10));
        Put(ship, last);
        std::vector<std::int32_t> order;
        for (const auto& e : Holder(ship)->Effects()) {
            order.push_back(e->id());
        }
        EXPECT_EQ(order, c.order) << c.name;
    }
}

// Within one group and type only a single effect is switched on. The covered one stays in the list
// but is invalid and adds nothing to the properties, so it can come back once the other leaves.
TEST_F(HolderTest, CoverGroupsKeepTheStrongestAndTheLaterOfEquals) {
    struct Case {
        const char* name;
        B firstType, secondType;
        std::int32_t firstValue, secondValue, group;
        bool firstOn, secondOn;
    };
    const Case cases[] = {
        {"equal values: the later stays", B::KineHurtRise_int, B::KineHurtRise_int, 50, 50, 1, false, true},
        {"a weaker later one is covered", B::KineHurtRise_int, B::KineHurtRise_int, 50, 30, 1, true, false},
        {"a stronger later one covers", B::KineHurtRise_int, B::KineHurtRise_int, 30, 50, 1, false, true},
        {"group 0 never covers", B::KineHurtRise_int, B::KineHurtRise_int, 50, 50, 0, true, true},
        {"other types never cover", B::KineHurtRise_int, B::HotHurtRise_int, 50, 50, 1, true, true},
    };
    for (const Case& c : cases) {
        Core* ship = ShipAt(1);
        auto first = Buff(c.firstType, 1, c.firstValue);
        auto second = Buff(c.secondType, 2, c.secondValue);
        first->coverBuffGroup = second->coverBuffGroup = c.group;
        BaseEffect* a = Put(ship, first);
        BaseEffect* b = Put(ship, second);
        EXPECT_EQ(a->isValid(), c.firstOn) << c.name;
        EXPECT_EQ(b->isValid(), c.secondOn) << c.name;
        // A reference to the live properties, read again after the removal below.
        const BufferProperties& v = *ship->bufferProperties();
        // Both ranges are summed because one case uses two types. With 50 covering 30 the sum is
        // 50; where nothing is covered, two effects of 50 give 100.
        EXPECT_EQ(v.kineticHurtRange + v.hotHurtRange,
                  (c.firstOn ? c.firstValue : 0) + (c.secondOn ? c.secondValue : 0))
            << c.name;
        // Whichever stays: removing it switches the other on again.
        BaseEffect* kept = c.secondOn ? b : a;
        // In the cases without covering, this one was on all along and only has to stay on.
        BaseEffect* other = c.secondOn ? a : b;
        // The pointer kept must not be used after the Frame below, which ends its effect; only the
        // other one is read from there on.
        Holder(ship)->ClearBuffer(kept->id(), 1, -1, BuffAction::Normal, -1);
        Frame();
        ASSERT_EQ(Holder(ship)->Effects().size(), 1u) << c.name;
        EXPECT_TRUE(other->isValid()) << c.name;
        EXPECT_EQ(v.kineticHurtRange + v.hotHurtRange, other->value()) << c.name;
        Holder(ship)->Clear();
    }
}

// Removing the stronger immunity makes the arbitration switch on the weaker one, and that in turn
// purges debuffs from the same list. The removals are thus nested: the effect just ended, then the
// debuff, with the weaker immunity and the boon left standing.
TEST_F(HolderTest, AnImmunitySwitchedOnByTheArbitrationPurgesTheDebuffsWithoutBreakingIt) {
    Core* ship = ShipAt(1);
    auto weak = Buff(B::ImmunityNegative, 1, 10);
    auto strong = Buff(B::ImmunityNegative, 2, 20);
    weak->coverBuffGroup = strong->coverBuffGroup = 3;
    auto debuff = Buff(B::KineHurtMinuse_int, 3, 7);
    debuff->state = 0;
    auto boon = Buff(B::KineHurtRise_int, 4, 5);
    BaseEffect* a = Put(ship, weak);
    Put(ship, strong);
    ASSERT_FALSE(a->isValid());
    Put(ship, debuff); // the server's word holds even under immunity
    Put(ship, boon);
    // Cleared by hand, so that finding it true later proves the weaker effect was really switched
    // on and not just marked valid.
    ship->Properties()->isImmunityNegative = false;
    notices.clear();
    Holder(ship)->ClearBuffer(2, 1, -1, BuffAction::Normal, -1);
    Frame();
    EXPECT_TRUE(a->isValid());
    EXPECT_TRUE(ship->Properties()->isImmunityNegative);
    std::vector<std::int32_t> ids;
    for (const auto& e : Holder(ship)->Effects()) {
        ids.push_back(e->id());
    }
    EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 4}));
    // Only the boon's 5 is left; the purged debuff has taken its own value back out.
    EXPECT_EQ(ship->bufferProperties()->kineticHurtRange, 5);
    EXPECT_EQ(notices, (std::vector<std::string>{"add 2 -1 2", "remove 2", "remove 3"}));
}

TEST_F(HolderTest, TheImmunityPurgeTakesEveryDebuffAndLeavesEveryBoon) {
    Core* ship = ShipAt(1);
    // Only state 0 marks a debuff. The kinds used are the same for both sorts, so ids 1 and 4 go
    // because of their state, while states 1 and 2 both stay.
    for (const auto& [id, state] : {std::pair{1, 0}, std::pair{2, 1}, std::pair{3, 2}, std::pair{4, 0}}) {
        auto b = Buff(id % 2 == 0 ? B::HotHurtRise_int : B::KineHurtRise_int, id, 5);
        b->state = state;
        Put(ship, b);
    }
    notices.clear();
    // The purge happens within this call, without a Frame, and the immunity effect itself stays in
    // the list.
    Put(ship, Buff(B::ImmunityNegative, 9, 1));
    std::vector<std::int32_t> ids;
    for (const auto& e : Holder(ship)->Effects()) {
        ids.push_back(e->id());
    }
    EXPECT_EQ(ids, (std::vector<std::int32_t>{2, 3, 9}));
    EXPECT_EQ(notices, (std::vector<std::string>{"remove 4", "remove 1"})) << "from the last to the first";
}

// A frame that removes an effect stops there, and the effects after it are not advanced. In the
// third frame the first reaches 0.3 s and leaves, while the second stays at 0.2 s and needs a
// fourth frame to pass its 0.25 s.
TEST_F(HolderTest, OneExpiryPerFrameAndTheLaterEffectFallsAFrameBehind) {
    Core* ship = ShipAt(1);
    // Not to be read after the third frame, when this effect has left the holder.
    BaseEffect* first = Put(ship, Buff(B::KineHurtRise_int, 1, 5, 0.25f));
    BaseEffect* second = Put(ship, Buff(B::HotHurtRise_int, 2, 5, 0.25f));
    Frame();
    Frame();
    Frame(); // 0.3 s: both are over, the first leaves
    ASSERT_EQ(Holder(ship)->Effects().size(), 1u);
    EXPECT_EQ(Holder(ship)->Effects()[0].get(), second);
    EXPECT_FLOAT_EQ(second->durationTimer(), 0.2f);
    (void)first;
    Frame();
    EXPECT_TRUE(Holder(ship)->Effects().empty());
    EXPECT_EQ(notices, (std::vector<std::string>{"remove 1", "remove 2"}));
    EXPECT_EQ(ship->bufferProperties()->kineticHurtRange + ship->bufferProperties()->hotHurtRange, 0);
}

// An effect that loses all its stacks leaves the holder only when time passes. Until then it stays
// in the list, invalid and without any share in the properties, so code that walks the list must
// check isValid.
TEST_F(HolderTest, StacksRemovedWhileTheClockStandsStillLeaveTheEffectHeldButInvalid) {
    Core* ship = ShipAt(1);
    BaseEffect* e = Put(ship, Buff(B::KineHurtRise_int, 1, 5), 2);
    FightTime::timeScale = 0.0f;
    Frame();
    // Asking for 5 stacks when only 2 are held succeeds and takes them all.
    EXPECT_TRUE(Holder(ship)->ClearBuffer(1, 5, -1, BuffAction::Normal, -1));
    Frame();
    ASSERT_EQ(Holder(ship)->Effects().size(), 1u);
    EXPECT_FALSE(e->isValid());
    EXPECT_EQ(ship->bufferProperties()->kineticHurtRange, 0);
    // The scale is static and not part of this ship; with it back at 1 the next frame can end the
    // effect.
    FightTime::timeScale = 1.0f;
    Frame();
    EXPECT_TRUE(Holder(ship)->Effects().empty());
}

TEST_F(HolderTest, ClearingSpecialBuffsAndTheIconCount) {
    Core* ship = ShipAt(1);
    BufferTrigger* holder = Holder(ship);
    EXPECT_FALSE(holder->ClearSpecialBuffer(1, -1, BuffAction::Talent, -1)) << "empty";
    auto icon = Buff(B::KineHurtRise_int, 20, 5);
    icon->icon = "buff_icon";
    auto noIcon = Buff(B::HotHurtRise_int, 21, 5);
    // The text "0" stands for no icon, so this effect is not counted by Visualization.
    noIcon->icon = "0";
    holder->ApplyBuffer(ship, ship, icon.get(), 2, -1, BuffAction::Normal, -1);
    holder->ApplyBuffer(ship, ship, noIcon.get(), 1, -1, BuffAction::Normal, -1);
    EXPECT_EQ(holder->Visualization(), 1);
    EXPECT_FALSE(holder->ClearSpecialBuffer(1, -1, BuffAction::Talent, -1)) << "none of 10471-10476";
    // Takes one stack of two, so id 20 is still held with its icon and the true count stays 1.
    EXPECT_TRUE(holder->ClearBuffer(20, 1, -1, BuffAction::Normal, -1));
    // The removal resets the count: the first read still gives 0, and the one after it is correct
    // again. A caller that reads only once after a removal gets the 0.
    EXPECT_EQ(holder->Visualization(), 0) << "the first read after a removal";
    EXPECT_EQ(holder->Visualization(), 1);
    Put(ship, Buff(B::CritRise_int, 10473, 5), 2);
    // With a special id held, the call takes one of its two stacks; the other effects are not
    // touched.
    EXPECT_TRUE(holder->ClearSpecialBuffer(1, -1, BuffAction::Talent, -1));
    EXPECT_EQ(holder->GetEffect(10473)->AddtionCount(), 1);
    EXPECT_TRUE(holder->IsNeedUpdate());
    notices.clear();
    holder->Clear();
    EXPECT_TRUE(holder->Effects().empty());
    EXPECT_EQ(holder->Visualization(), 0);
    // Clear reports each effect from the last to the first, the reverse of the order they were
    // applied in, and without a notice for their stacks.
    EXPECT_EQ(notices, (std::vector<std::string>{"remove 10473", "remove 21", "remove 20"}));
    EXPECT_TRUE(EffectFactory::effectCaches().empty());
    // With nothing held, the removal answers false.
    EXPECT_FALSE(holder->ClearBuffer(20, 1, -1, BuffAction::Normal, -1));
}

TEST_F(HolderTest, AHolderDestroyedWithoutClearReturnsItsVisualsAndLeavesTheFactoryList) {
    Core* ship = ShipAt(1);
    auto b = Buff(B::KineHurtRise_int, 1, 5);
    // Naming a visual is what makes the loader load one, and so gives the destruction something to
    // return.
    b->effect = "Glow";
    Holder(ship)->ApplyBuffer(ship, ship, b.get(), 1, -1, BuffAction::Normal, -1);
    ASSERT_EQ(EffectFactory::effectCaches().size(), 1u);
    // The holder goes with its game object, and Clear is never called. Its effect must still leave
    // the factory's static list, which outlives the ship. Neither the ship nor its holder may be
    // used from here on.
    engine::Object::Destroy(ship->gameObject());
    Frame();
    EXPECT_TRUE(EffectFactory::effectCaches().empty());
    EXPECT_EQ(loader.journal, (std::vector<std::string>{"load Glow", "unload Glow 0"}));
}

TEST_F(HolderTest, ASteadyTickAllocatesNothing) {
    Core* ship = ShipAt(1);
    // Mixes two kinds, one of them damage, with the groups 0, 1 and 2, so that the measured frames
    // run both uncovered and covered effects.
    for (std::int32_t i = 0; i < 10; ++i) {
        // A duration of 1000 s keeps every effect alive through the roughly one second that is
        // simulated.
        auto b = Buff(i % 2 == 0 ? B::KineHurtRise_int : B::HotHurtDamage_int, 100 + i, 5, 1000.0f);
        b->interval = 0.05f;
        b->coverBuffGroup = i % 3;
        Put(ship, b);
    }
    // Three frames of 0.02 s pass the first interval of 0.05 s, so what is allocated only once at
    // the start falls before the count.
    for (int i = 0; i < 3; ++i) {
        Frame(0.02f);
    }
    const long before = allocations::ThisThread();
    // Fifty frames make one second, about twenty intervals for an effect that is on.
    for (int i = 0; i < 50; ++i) {
        Frame(0.02f);
    }
    EXPECT_EQ(allocations::ThisThread() - before, 0);
    // Covered effects count as well, since they stay in the list; all ten are still held, so none
    // ended during the measurement.
    EXPECT_EQ(Holder(ship)->Effects().size(), 10u);
}

} // namespace
} // namespace vor::test
