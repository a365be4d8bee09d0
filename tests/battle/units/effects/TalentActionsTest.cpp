/*
 * Checks talent actions in their two steps. The first Action call picks the targets and, where
 * needed, a part or buff id per target, then files a request in talentRequests; it returns false
 * when nothing qualifies. The second step, Action with a flag or ActionByServer, carries the
 * answer out on the targets and parts handed to it. Because the fixture turns immediate
 * confirmation off, each test plays that answer itself and can also pass lists that no request
 * produced. Draws, random picks, effect journal and refresh notices are fixture state shared by
 * both steps.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/units/effects/TalentActions.h"
#include "battle/units/ships/DefenseController.h"
#include "battle/units/ships/DeviceController.h"
#include "battle/units/skills/CannonSkill.h"
#include "platform/log/Log.h"
#include "tests/battle/units/effects/TalentTestSupport.h"

namespace vor::test {
namespace {

using B = BufferType;

// Turns confirmAtOnce off after the base set-up, so a filed request changes no ship until the test
// calls the second step.
class TalentActionsTest : public TalentTest {
protected:
    void SetUp() override {
        TalentTest::SetUp();
        confirmAtOnce = false;
        // Buffs 900 and 901 stop at 2 stacks, and the tests about limits rely on that number. Buff
        // 910 must hold at least 3, because a removal test puts 3 stacks on a ship.
        Define(B::KineHurtRise_int, 900, 5, 2);
        Define(B::HotHurtRise_int, 901, 5, 2);
        Define(B::KineHurtMinuse_int, 910, 5, 5, 0);
        Define(B::HotHurtMinuse_int, 911, 5, 5, 0);
    }
    // Serves the action classes built from param, type and num. Owner and TalentID are not
    // constructor arguments, so they are set here before any step runs. In these tests type 1
    // picks the owner, 3 the unit it last attacked and 7 every ally.
    template <class T> std::unique_ptr<T> Make(Core* owner, std::string_view param, std::int32_t type,
                                               std::int32_t num, std::int32_t talentId = 1) {
        auto a = std::make_unique<T>(param, type, num);
        a->Owner = owner;
        a->TalentID = talentId;
        return a;
    }
    // BuffTalentAction takes one more number, kind, so Make cannot build it. Kind 1 adds the
    // listed buffs and kind 2 removes them.
    std::unique_ptr<BuffTalentAction> MakeBuff(Core* owner, std::string_view param, std::int32_t kind,
                                               std::int32_t type, std::int32_t num, std::int32_t talentId = 1) {
        auto a = std::make_unique<BuffTalentAction>(param, kind, type, num);
        a->Owner = owner;
        a->TalentID = talentId;
        return a;
    }
    // A buff that is absent counts as 0, so one that was never added and one fully removed read
    // the same.
    static std::int32_t Stacks(Core* ship, std::int32_t id) {
        const BaseEffect* e = Holder(ship)->GetEffect(id);
        return e != nullptr ? e->AddtionCount() : 0;
    }
    // Needs at least one filed request, which is why tests check the result of the first step
    // before using it. A newer request changes what it returns.
    const TalentRequest& Last() const { return talentRequests.back(); }
    // Owns the SkillData that missiles are bound to by raw pointer, so the data outlives the
    // lambda or block that made it.
    std::vector<std::shared_ptr<SkillData>> keep;
};

TEST_F(TalentActionsTest, BuffAddFiresWhileAnyListedBuffIsBelowItsMaximum) {
    Core* owner = Friend(1);
    auto action = MakeBuff(owner, "900_2,901_2", 1, 1, 0);
    Put(owner, buffs[900], 2);
    Put(owner, buffs[901], 2);
    EXPECT_FALSE(action->Action(0, 0, owner)) << "both at their maximum";
    EXPECT_TRUE(talentRequests.empty());
    // Takes one stack of 901, leaving 1 of 2. One listed buff below its limit is enough for the
    // action to fire again, although 900 is still full.
    Holder(owner)->ClearBuffer(buffs[901].get(), 1, -1, BuffAction::Normal, 0);
    ASSERT_TRUE(action->Action(4, 0, owner));
    // Both entries ask for 2 more stacks: 900 would go from 2 to 4 and 901 from 1 to 3, yet both
    // end at the limit of 2.
    action->Action(true, Last().targets, Last().parts);
    EXPECT_EQ(Stacks(owner, 900), 2) << "refreshed at its maximum";
    EXPECT_EQ(Stacks(owner, 901), 2);
    action->Action(false, Last().targets, Last().parts);
    EXPECT_EQ(Stacks(owner, 901), 2) << "the flag false does nothing";
}

TEST_F(TalentActionsTest, Talent311NeverServesSubTypeNineWithThePlainBuffAction) {
    auto record = Record(2);
    record->subType = 9;
    Core* owner = Friend(1);
    // This ship is built from its own record to carry the sub type, so the test adds it to the
    // army by hand to make it a possible ally target.
    Core* nine = Ship({}, record, gm);
    gm->PlayerArmy().push_back(engine::Ref<Core>(nine));
    auto plain = MakeBuff(owner, "900_1", 1, 7, 0, 311);
    ASSERT_TRUE(plain->Action(0, 0, owner));
    EXPECT_EQ(Last().targets, (std::vector<Core*>{owner}));
    // The chance is counted in millionths, so 1000000 is certain and the result does not hang on a
    // draw. Same talent and same allies, but this action class does serve sub type 9.
    auto chance = Make<ProbabilityBuffTalentAction>(owner, "900_1_1000000", 7, 0, 311);
    ASSERT_TRUE(chance->Action(0, 0, owner));
    EXPECT_EQ(Last().targets, (std::vector<Core*>{owner, nine}));
}

TEST_F(TalentActionsTest, ProbabilityBuffServesTheTargetsThatWinADraw) {
    Core* owner = Friend(1);
    Core* second = Friend(2);
    Friend(3);
    // Each entry has a chance of 0.5 and draws for itself, ship by ship. Six draws therefore cover
    // three ships with two entries each.
    auto action = Make<ProbabilityBuffTalentAction>(owner, "900_1_500000,901_1_500000", 7, 0);
    draws = {0.6f, 0.7f, 0.6f, 0.4f, 0.9f, 0.8f}; // owner loses both, second wins the second, third none
    ASSERT_TRUE(action->Action(0, 0, owner));
    EXPECT_EQ(Last().targets, (std::vector<Core*>{second}));
    // The draws belong to the first step. The confirmation must apply the buffs without them,
    // including 900, whose own draw the second ship lost.
    draws.clear();
    action->Action(true, Last().targets, Last().parts);
    EXPECT_EQ(Stacks(second, 900), 1) << "every listed buff is applied";
    EXPECT_EQ(Stacks(second, 901), 1);
}

TEST_F(TalentActionsTest, BuffRemovalTakesStacksAndShowsTheHint) {
    Core* owner = Friend(1);
    Put(owner, buffs[900], 2);
    // The same entry stands twice. Counted twice it would take the ship from 2 stacks to 0;
    // counted once it leaves 1.
    auto action = MakeBuff(owner, "900_1,900_1", 2, 1, 0);
    ASSERT_TRUE(action->Action(0, 0, owner));
    action->Action(true, Last().targets, Last().parts);
    EXPECT_EQ(Stacks(owner, 900), 1) << "a buff listed twice enters once";
    // The test looks for this one entry instead of comparing the whole journal, which was not
    // cleared after the buffs were put on.
    EXPECT_NE(std::find(effectViews.journal.begin(), effectViews.journal.end(), "Special 3 1.000000"),
              effectViews.journal.end());
}

TEST_F(TalentActionsTest, RandomRemovalStopsAtTheProtectedBuffs) {
    Core* a = Friend(1);
    Core* b = Friend(2);
    Core* c = Friend(3);
    for (Core* s : {a, b, c}) {
        Put(s, buffs[910], 1);
    }
    auto action = Make<RandomRemoveBuffTalentAction>(a, "0_1", 7, 0);
    ASSERT_TRUE(action->Action(0, 0, a));
    EXPECT_EQ(Last().parts, (std::vector<std::int32_t>{910, 910, 910}));
    // Targets and parts are read in step, one part per ship. The first ship goes from 1 stack to
    // 0, then 10342 at the second ends the loop, so the third keeps its stack although its own
    // part is the removable 910.
    action->Action(true, {a, b, c}, {910, 10342, 910});
    EXPECT_EQ(Stacks(a, 910), 0);
    EXPECT_EQ(Stacks(b, 910), 1) << "10342 ends the removal";
    EXPECT_EQ(Stacks(c, 910), 1);
    action->Action(true, {a, b}, {910}); // lengths differ
    // Two targets with one part are refused as a whole. The second ship is the one to check, since
    // the first has no stack left to lose.
    EXPECT_EQ(Stacks(b, 910), 1);
}

TEST_F(TalentActionsTest, RandomAddGivesEveryTargetTheSameDrawnBuff) {
    Core* a = Friend(1);
    Core* b = Friend(2);
    auto action = Make<RandomAddBuffTalentAction>(a, "900_1,901_1", 7, 0);
    // A single pick, index 1 in the list, is prepared for two targets. It selects 901 once, and
    // that id is then repeated in parts for each target.
    randoms = {1};
    ASSERT_TRUE(action->Action(0, 0, a));
    EXPECT_EQ(Last().parts, (std::vector<std::int32_t>{901, 901}));
    action->Action(true, Last().targets, Last().parts);
    EXPECT_EQ(Stacks(a, 901), 1);
    EXPECT_EQ(Stacks(b, 901), 1);
    EXPECT_EQ(Stacks(a, 900), 0);
}

TEST_F(TalentActionsTest, RealDamageNeedsTheLastAttackedUnitAndHitsItsPart) {
    Core* owner = Friend(1);
    Core* target = Foe(2);
    owner->SetLastAttackedTarget(target);
    EXPECT_FALSE(Make<RealDamageTalentAction>(owner, "500000", 2, 0)->Action(0, 0, owner)) << "only choice 3";
    auto action = Make<RealDamageTalentAction>(owner, "500000", 3, 0);
    // The part hit last is what the request must carry: the 4 set here comes back in parts and
    // tells the second step where to take the damage.
    target->DamagedPart = 4;
    ASSERT_TRUE(action->Action(0, 0, owner));
    EXPECT_EQ(Last().parts, (std::vector<std::int32_t>{4}));
    action->Action(true, {target}, {4});
    EXPECT_EQ(target->Data()->curLeftWingLife, 10);
    action->Action(true, {target}, {6});
    EXPECT_EQ(target->Data()->curHp(), 1000) << "the core code does nothing";
}

TEST_F(TalentActionsTest, RealDamageOnAShieldTakesItsShareInSinglePrecision) {
    Core* owner = Friend(1);
    auto record = Record(2);
    record->objectTag = "Rivalry";
    // The shield has to be in the record before the ship is built from it. The assertion below
    // makes sure the damage meets a shield and not the hull.
    record->shield = std::make_shared<ShieldData>();
    record->shield->maxHp = 10;
    Core* target = Ship({}, record, gm);
    ASSERT_FALSE(target->Defense()->IsEmpty());
    auto action = Make<RealDamageTalentAction>(owner, "700000", 3, 0);
    action->Action(true, {target}, {1});
    // As a float, 0.7 lies slightly below 0.7. Multiplied by 10 in single precision it rounds to
    // exactly 7, leaving 3. The same float widened to double gives about 6.9999999, which cut to a
    // whole number is 6 and would leave 4.
    EXPECT_EQ(target->Defense()->GetCurHp(), 3) << "70 % of 10 is 7 as the share is kept";
}

TEST_F(TalentActionsTest, DeviceActionsShortenOrSuspendTheMarkedCoolDowns) {
    struct Case {
        const char* name;
        int action;
        const char* param;
        bool server;
        float leftMarked;
        float ignore;
    };
    // The action numbers are those given to the factory. For action 4 the parameter is a share in
    // millionths: 300000 turns 10 s into 7 s, and 1500000 would give -5 s but stops at 0. For
    // action 5 it is milliseconds, so 3000 suspends cool-downs for 3 s. Without the underscore
    // there is no mark to match and nothing fires.
    const Case cases[] = {
        {"all devices 300000 keeps 70 %", 4, "7_300000", false, 7.0f, 0.0f},
        {"all devices 1500000 ends it", 4, "7_1500000", false, 0.0f, 0.0f},
        {"common 3000 ms: ends and suspends", 5, "7_3000", false, 0.0f, 3.0f},
        {"common 3000 ms by the server: suspends only", 5, "7_3000", true, 10.0f, 3.0f},
        {"no mark: nothing", 5, "73000", false, 10.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // A new ship for each case keeps timers from carrying over. Mark 7 fits the feature "17"
        // but not "2", so a mark does not have to equal the whole feature, and the second device
        // shows that unmarked ones are left alone.
        Core* owner = Friend(1, {{DeviceType::Common, 5, 5, 10.0f, "17"}, {DeviceType::Common, 6, 5, 10.0f, "2"}});
        for (const auto& d : owner->Device()->CommonDeviceCores()) {
            d->resetCoolDown(10.0f);
        }
        auto action = TalentFactory::CreateAction(c.action, c.param, 1, 0);
        // The factory call takes no owner, so it has to be set before the first step.
        action->Owner = owner;
        const bool fired = action->Action(0, 0, owner);
        EXPECT_EQ(fired, std::string(c.param) != "73000") << c.name;
        if (c.server) {
            action->ActionByServer(true, {owner}, {});
        } else {
            action->Action(true, {owner}, {});
        }
        DeviceData* marked = owner->Device()->GetCommonDeviceCoreByTemplate(5);
        DeviceData* plain = owner->Device()->GetCommonDeviceCoreByTemplate(6);
        EXPECT_FLOAT_EQ(marked->currentCoolDownTimer(), c.leftMarked) << c.name;
        EXPECT_FLOAT_EQ(marked->ignoreWeaponCDTimer(), c.ignore) << c.name;
        EXPECT_FLOAT_EQ(plain->currentCoolDownTimer(), 10.0f) << c.name;
    }
}

TEST_F(TalentActionsTest, TacticActionGivesAUseBackBeyondTheBound) {
    Core* owner = Friend(1, {{DeviceType::Tactical, 5, 3, 10.0f, "7"}});
    DeviceData* tactic = Tactic(owner);
    tactic->resetCoolDown(10.0f);
    auto action = Make<TacticTalentAction>(owner, "7_500000", 1, 0);
    ASSERT_TRUE(action->Action(0, 0, owner));
    EXPECT_EQ(Last().parts, (std::vector<std::int32_t>{5}));
    action->Action(true, Last().targets, Last().parts);
    // The counter holds uses spent, not uses left. Giving one back to an unused tactic takes it
    // from 0 to -1, which allows one use more than its bound of 3.
    EXPECT_EQ(tactic->currentUsageCounter(), -1);
    EXPECT_FLOAT_EQ(tactic->currentCoolDownTimer(), 5.0f);
    EXPECT_EQ(refreshed, (std::vector<std::int64_t>{50}));
}

TEST_F(TalentActionsTest, RestoreGivesUsesBackToTheLastUsedTactic) {
    struct Case {
        const char* detail;
        bool fires;
        std::int32_t counter;
    };
    // The detail must be a whole number. From 3 spent uses, "2" leaves 1 and "5" leaves -2, with
    // no stop at 0; "2.5" and "x" are rejected in the first step and leave 3.
    const Case cases[] = {{"2", true, 1}, {"5", true, -2}, {"2.5", false, 3}, {"x", false, 3}};
    for (const Case& c : cases) {
        Core* owner = Friend(1, {{DeviceType::Tactical, 5, 5, 10.0f}});
        DeviceData* tactic = Tactic(owner);
        // The release is what makes tactic 5 the last one used. The counter is set afterwards, so
        // each case starts from 3 whatever the release did to it.
        owner->ReleaseTacticSkill(tactic, owner->transform(), nullptr, {}, false, {}, 1.0f);
        tactic->SetCurrentUsageCounter(3); // 3 of 5 used
        ASSERT_EQ(owner->LastTacticSkillId(), 5);
        log::Capture capture;
        auto action = Make<RestoreTacticNumberAction>(owner, c.detail, 1, 0);
        EXPECT_EQ(action->Action(0, 0, owner), c.fires) << c.detail;
        if (c.fires) {
            action->Action(true, Last().targets, Last().parts);
        }
        EXPECT_EQ(tactic->currentUsageCounter(), c.counter) << c.detail;
    }
}

TEST_F(TalentActionsTest, RestoreServesOnlyTargetsWithTheTacticTheOwnerUsedLast) {
    Core* owner = Friend(1, {{DeviceType::Tactical, 5, 5, 10.0f}});
    Core* other = Friend(2, {{DeviceType::Tactical, 6, 5, 10.0f}});
    Core* dead = Friend(3, {{DeviceType::Tactical, 5, 5, 10.0f}});
    dead->SetIsDead(true);
    owner->ReleaseTacticSkill(Tactic(owner), owner->transform(), nullptr, {}, false, {}, 1.0f);
    // Three allies are possible, but one has a different tactic and one is dead, which leaves the
    // owner.
    auto action = Make<RestoreTacticNumberAction>(owner, "1", 7, 0); // every ally
    ASSERT_TRUE(action->Action(0, 0, owner));
    EXPECT_EQ(Last().targets, (std::vector<Core*>{owner}));
    EXPECT_EQ(Last().parts, (std::vector<std::int32_t>{5}));
    // The value is read, not assumed, because the release above may have changed it. The checks
    // below compare against it.
    const std::int32_t used = Tactic(owner)->currentUsageCounter();
    action->Action(true, {owner, other}, {5});
    EXPECT_EQ(Tactic(owner)->currentUsageCounter(), used) << "targets and parts of unequal lengths";
    action->Action(true, {owner}, {5});
    EXPECT_EQ(Tactic(owner)->currentUsageCounter(), used - 1);
    owner->SetLastAttackedTarget(dead);
    EXPECT_FALSE(Make<RestoreTacticNumberAction>(owner, "1", 3, 0)->Action(0, 0, owner)) << "a dead target";
}

TEST_F(TalentActionsTest, GivenBackUsesGoToTheNamedTacticAndShowTheReloadMark) {
    // Counts the reload marks, so the test can tell one more mark from a mark that was already
    // there.
    const auto marks = [this] {
        return std::count(effectViews.journal.begin(), effectViews.journal.end(), "Special 5 0.900000");
    };
    Core* owner = Friend(1, {{DeviceType::Tactical, 5, 5, 10.0f}, {DeviceType::Tactical, 6, 5, 10.0f}});
    Core* dead = Friend(2, {{DeviceType::Tactical, 5, 5, 10.0f}});
    dead->SetIsDead(true);
    DeviceData* named = owner->Device()->GetTacticDeviceByTemplateId(5);
    DeviceData* other = owner->Device()->GetTacticDeviceByTemplateId(6);
    // Both tactics start at the same count, so a use given to the wrong one would show.
    for (DeviceData* d : {named, other}) {
        d->SetCurrentUsageCounter(3);
    }
    auto action = Make<RestoreTacticNumberAction>(owner, "2", 1, 0);
    action->Action(true, {owner}, {5});
    EXPECT_EQ(named->currentUsageCounter(), 1);
    EXPECT_EQ(other->currentUsageCounter(), 3) << "another tactic";
    EXPECT_EQ(marks(), 1);
    // The server's half only shows the mark, on living ships.
    action->ActionByServer(true, {owner, dead}, {5, 5});
    EXPECT_EQ(named->currentUsageCounter(), 1);
    EXPECT_EQ(marks(), 2);
}

TEST_F(TalentActionsTest, ABuffTheBattleDoesNotKnowIsLeftOut) {
    Core* owner = Friend(1);
    // Three entries drop out for different reasons: 999 is not defined, "bad" has no number part,
    // and 901 is known but its stack number cannot be read. The good entry between them must
    // survive.
    auto action = MakeBuff(owner, "999_1,900_2,bad,901_x", 1, 1, 0);
    ASSERT_NE(action->GetBufferData(), nullptr);
    ASSERT_EQ(action->GetBufferData()->size(), 1u);
    EXPECT_EQ((*action->GetBufferData())[0]->id, 900);
    ASSERT_TRUE(action->Action(0, 0, owner));
    action->Action(true, Last().targets, Last().parts);
    EXPECT_EQ(Stacks(owner, 900), 2);
}

TEST_F(TalentActionsTest, AConfirmedAddIsATalentBuffOfTheRowWithItsStacks) {
    Core* owner = Friend(1);
    Core* dead = Friend(2);
    dead->SetIsDead(true);
    // Declared before the hook because the lambda writes to it by reference; it is destroyed after
    // the hook is gone.
    std::vector<std::string> added;
    hook::Scoped<&GameProxy::NoticeAddEffect> notice(
        [&](GameProxy*, BaseEffect* e, std::int32_t number, BuffAction action, std::int32_t param) {
            added.push_back(std::to_string(e->id()) + " " + std::to_string(number) + " " +
                            std::to_string(static_cast<int>(action)) + " " + std::to_string(param));
        });
    auto action = MakeBuff(owner, "900_2", 1, 7, 0, 55); // every ally, talent 55
    ASSERT_TRUE(action->Action(3, 0, owner));
    EXPECT_EQ(Last().targets, (std::vector<Core*>{owner})) << "the dead ally is not served";
    action->Action(false, Last().targets, Last().parts);
    EXPECT_EQ(Stacks(owner, 900), 0) << "the flag off does nothing";
    action->Action(true, Last().targets, Last().parts);
    EXPECT_EQ(Stacks(owner, 900), 2);
    EXPECT_EQ(Holder(owner)->GetEffect(900)->actionIndex, 3) << "the row's index";
    // Reads as buff 900, 2 stacks, action 1 and talent 55. Both stacks arrive in one notice.
    EXPECT_EQ(added, (std::vector<std::string>{"900 2 1 55"}));
}

TEST_F(TalentActionsTest, AChanceEntryPassesAtItsChanceAndOnlyBelowTheLimit) {
    struct Case {
        const char* name;
        float draw;
        std::int32_t held; // stacks of 900 held, its limit is 2
        bool serves;
    };
    // The chance is 0.5 and a draw equal to it still wins. The last case draws 0.0, which wins
    // against any chance above zero, so the full buff must be what stops it.
    const Case cases[] = {
        {"a draw at the chance", 0.5f, 0, true},
        {"a draw above it", 0.51f, 0, false},
        {"a won draw, the buff at its limit", 0.0f, 2, false},
    };
    for (const Case& c : cases) {
        Core* owner = Friend(1);
        if (c.held > 0) {
            Put(owner, buffs[900], c.held);
        }
        auto action = Make<ProbabilityBuffTalentAction>(owner, "900_1_500000", 1, 0);
        draws = {c.draw};
        EXPECT_EQ(action->Action(0, 0, owner), c.serves) << c.name;
    }
}

TEST_F(TalentActionsTest, ARandomAddStopsAtABuffItDoesNotList) {
    Core* owner = Friend(1);
    Core* other = Friend(2);
    auto action = Make<RandomAddBuffTalentAction>(owner, "900_1", 7, 0);
    // The unknown 999 comes first on purpose: the second ship's part, 900, is listed and would be
    // applied if the loop skipped the bad entry and went on.
    action->Action(true, {owner, other}, {999, 900});
    EXPECT_EQ(Stacks(owner, 900), 0);
    EXPECT_EQ(Stacks(other, 900), 0) << "the later targets get nothing";
    action->Action(true, {owner, other}, {900, 900});
    EXPECT_EQ(Stacks(other, 900), 1);
}

TEST_F(TalentActionsTest, ARandomRemovalTakesItsNumberOfStacksAndShowsTheHintByState) {
    Core* owner = Friend(1);
    Put(owner, buffs[910], 3);
    // The number after the underscore is the stacks to take: 3 less 2 leaves 1. The request still
    // names the buff once, not once per stack.
    auto action = Make<RandomRemoveBuffTalentAction>(owner, "0_2", 1, 0);
    ASSERT_TRUE(action->Action(0, 0, owner));
    EXPECT_EQ(Last().parts, (std::vector<std::int32_t>{910})) << "the chosen buff's id";
    // Emptied so that the exact comparison below sees just what the confirmation shows.
    effectViews.journal.clear();
    action->Action(true, Last().targets, Last().parts);
    EXPECT_EQ(Stacks(owner, 910), 1);
    EXPECT_EQ(effectViews.journal, (std::vector<std::string>{"Special 4 1.000000"})) << "a debuff taken";
}

TEST_F(TalentActionsTest, BuffsFrom10341To10344EndARandomRemoval) {
    // Both neighbours of the range, 10340 and 10345, are in the table to pin its two ends.
    const std::pair<std::int32_t, bool> table[] = {{10340, false}, {10341, true}, {10342, true},
                                                   {10343, true},  {10344, true}, {10345, false}};
    for (const auto& [id, ends] : table) {
        EXPECT_EQ(RandomRemoveBuffTalentAction::EndsRemoval(id), ends) << id;
    }
}

TEST_F(TalentActionsTest, AnEmptyMarkMatchesNoDeviceWithoutAFeature) {
    Core* ship = Friend(1, {{DeviceType::Tactical, 5, 5, 10.0f, ""}});
    auto action = Make<AllDeviceTalentAction>(ship, "_300000", 1, 0);
    EXPECT_FALSE(action->Action(0, 0, ship));
}

TEST_F(TalentActionsTest, RealDamageWorksWithNoOtherChoiceThanTheUnitLastAttacked) {
    Core* owner = Friend(1);
    Core* target = Foe(2);
    // The same unit is both attack target and last attacked unit, so the two actions differ in
    // nothing but the choice number.
    owner->SetTarget(target);
    owner->SetLastAttackedTarget(target);
    EXPECT_FALSE(Make<RealDamageTalentAction>(owner, "500000", 2, 0)->Action(0, 0, owner)) << "the attack target";
    EXPECT_TRUE(Make<RealDamageTalentAction>(owner, "500000", 3, 0)->Action(0, 0, owner));
}

TEST_F(TalentActionsTest, MarkedTacticsShowTheirRefreshAndTheMuzzlesAreResetForTheTime) {
    Core* owner = Friend(1, {{DeviceType::Tactical, 5, 5, 10.0f, "17"}, {DeviceType::Common, 6, 5, 10.0f, "17"}});
    Tactic(owner)->resetCoolDown(10.0f);
    // Drops whatever the set-up reported, so the list holds just the refreshes caused by the
    // action.
    refreshed.clear();
    auto all = TalentFactory::CreateAction(4, "7_300000", 1, 0);
    all->Owner = owner;
    all->Action(true, {owner}, {});
    // Both devices carry the mark and action 4 covers both, yet the common device must not appear
    // among the refreshes.
    EXPECT_EQ(refreshed, (std::vector<std::int64_t>{Tactic(owner)->Skill()->uniqueId})) << "tactics only";
    std::vector<float> muzzles;
    hook::Scoped<&DeviceController::ResetAllWeaponMuzzle> reset(
        [&](DeviceController*, float time) { muzzles.push_back(time); });
    auto common = TalentFactory::CreateAction(5, "7_3000", 1, 0);
    common->Owner = owner;
    common->Action(true, {owner}, {});
    common->ActionByServer(true, {owner}, {});
    // One call comes from each half, client and server, with 3000 ms already turned into 3
    // seconds.
    EXPECT_EQ(muzzles, (std::vector<float>{3.0f, 3.0f}));
}

TEST_F(TalentActionsTest, RealDamageTakesThePartsOwnShareAndTheServerNumbersThePartsFromTheBow) {
    Core* owner = Friend(1);
    Core* target = Foe(2);
    SpaceshipData& d = *target->Data();
    // The three maximums differ so that a share taken from the wrong part would show. Half of the
    // left wing is 50, half of the bow 40 and half of the right wing 30.
    d.maxBowLife = d.curBowLife = 80;
    d.maxLeftWingLife = d.curLeftWingLife = 100;
    d.maxRightWingLife = d.curRightWingLife = 60;
    auto action = Make<RealDamageTalentAction>(owner, "500000", 3, 0);
    action->Action(true, {target}, {4}); // the left wing, by its own maximum
    EXPECT_EQ(d.curLeftWingLife, 50);
    EXPECT_EQ(d.curRightWingLife, 60);
    action->ActionByServer(true, {target}, {1}); // the server's 1 is the bow
    EXPECT_EQ(d.curBowLife, 40);
}

TEST_F(TalentActionsTest, ATacticActionServesOnlyTheTacticNamedByThePart) {
    Core* owner = Friend(1, {{DeviceType::Tactical, 5, 5, 10.0f, "17"}, {DeviceType::Tactical, 6, 5, 10.0f, "17"}});
    DeviceData* five = owner->Device()->GetTacticDeviceByTemplateId(5);
    DeviceData* six = owner->Device()->GetTacticDeviceByTemplateId(6);
    five->SetCurrentUsageCounter(2);
    six->SetCurrentUsageCounter(2);
    // Both tactics carry the mark and the cool-down share is 0, so the name in parts is what
    // separates them and the use given back is what shows.
    auto action = TalentFactory::CreateAction(10, "7_0", 1, 0);
    action->Owner = owner;
    // Each pass names one tactic, so both go from 2 to 1. If a pass served every marked tactic,
    // both would end at 0.
    for (const std::int32_t named : {5, 6}) { // whichever stands first in the list
        action->Action(true, {owner}, {named});
    }
    EXPECT_EQ(five->currentUsageCounter(), 1);
    EXPECT_EQ(six->currentUsageCounter(), 1);
}

TEST_F(TalentActionsTest, IncreaseZeroTacticOnlyHelpsUsedUpTactics) {
    Core* owner = Friend(1, {{DeviceType::Tactical, 5, 2, 10.0f}});
    auto action = Make<IncreaseZeroTacticTalentAction>(owner, "2", 1, 0);
    // The first step fires although no use has been spent. Whether a tactic is used up is decided
    // in the second step.
    ASSERT_TRUE(action->Action(0, 0, owner));
    action->Action(true, {owner}, {});
    EXPECT_EQ(Tactic(owner)->currentUsageCounter(), 0) << "uses left: untouched";
    // Two releases spend both uses, so the counter stands at 2. Giving 2 back then returns it to 0
    // with 2 uses left.
    Tactic(owner)->release();
    Tactic(owner)->release();
    action->Action(true, {owner}, {});
    EXPECT_EQ(Tactic(owner)->currentUsageCounter(), 0);
    EXPECT_EQ(Tactic(owner)->surplus(), 2);
}

TEST_F(TalentActionsTest, CancelGuidedMissileIgnoresOwnAndDeadMissiles) {
    Core* owner = Friend(1);
    auto missile = [&](std::int32_t camp, bool dead) {
        auto* skill = engine::GameObject::Create("missile")->AddComponent<CannonSkill>();
        auto data = std::make_shared<SkillData>();
        data->playerCamp = camp;
        keep.push_back(data);
        skill->BindingData(data.get());
        if (dead) {
            skill->ApplyDamage(1); // no life left
        }
        return skill;
    };
    struct Case {
        std::int32_t camp;
        bool dead;
        bool cancelled;
    };
    // The owner's camp is 1. A living missile of camp 3 is jammed, one of camp 1 is the owner's
    // own, and the last is hostile but already dead.
    const Case cases[] = {{3, false, true}, {1, false, false}, {3, true, false}};
    std::vector<CannonSkill*> jammed;
    hook::Scoped<&CannonSkill::Interfere> interfere([&](CannonSkill* s) { jammed.push_back(s); });
    for (const Case& c : cases) {
        CannonSkill* m = missile(c.camp, c.dead);
        jammed.clear();
        owner->SetLastAttackedTarget(m);
        auto action = Make<CancelGuidedMissileAction>(owner, "", 3, 0);
        // The request is filed in all three cases, since camp and life are judged later. It names
        // the owner, not the missile; the missile is found through the owner's last attacked
        // target when the answer comes.
        ASSERT_TRUE(action->Action(0, 0, owner));
        EXPECT_EQ(Last().targets, (std::vector<Core*>{owner}));
        action->Action(true, Last().targets, {});
        EXPECT_EQ(jammed == std::vector<CannonSkill*>{m}, c.cancelled) << c.camp << " " << c.dead;
    }
}

TEST_F(TalentActionsTest, ABrokenMissileLosesItsGuidance) {
    Core* owner = Friend(1);
    auto data = std::make_shared<SkillData>();
    data->playerCamp = 3;
    data->guideTime = 5;
    keep.push_back(data);
    auto* missile = engine::GameObject::Create("missile")->AddComponent<CannonSkill>();
    missile->BindingData(data.get());
    // The guide count is checked at 5 after the release, so the -1 below can only come from the
    // action.
    missile->Release();
    ASSERT_EQ(missile->GuideCount(), 5);
    owner->SetLastAttackedTarget(missile);
    auto action = Make<CancelGuidedMissileAction>(owner, "", 3, 0);
    action->ActionByServer(true, {owner}, {});
    EXPECT_EQ(missile->GuideCount(), -1) << "the server's word breaks it the same way";
}

} // namespace
} // namespace vor::test
