/*
 * Builds ships that carry one talent each and checks how the talent's rows are parsed, when they
 * fire and what a confirmation does. A row joins an occasion, a trigger and a list of action
 * slots; an offered occasion runs the local half, which may record entries in talentRequests, and
 * Callback runs the confirming half, which applies the effect. With confirmAtOnce left on, the
 * confirmation already happens inside the local half. Timer() holds the clock at firing plus the
 * cool-down, so many tests read it to learn whether and when a row fired. Ships must be made valid
 * with the fixture's Valide before their talent reacts, and shared state such as the time scale or
 * fight.isNetworking is put back once changed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/rules/FightMessage.h"
#include "battle/rules/FightResourceFactory.h"
#include "battle/rules/FightTime.h"
#include "battle/units/effects/Character.h"
#include "battle/units/effects/TalentActions.h"
#include "battle/units/effects/TalentController.h"
#include "platform/log/Log.h"
#include "tests/battle/units/effects/TalentTestSupport.h"

namespace vor::test {
namespace {

using B = BufferType;

// A row due at every Invertal tick that adds buff 900 to the owner.
std::shared_ptr<TAData> PlayingBuffRow(float rate = 1.0f, std::int32_t max = 0) {
    // The empty occasion text makes the row due at each offer, where "1000" or "2000" would make
    // it wait for that many milliseconds of ticks. The defaults leave it ungated: rate 1 passes
    // every draw and max 0 sets no limit.
    return TalentTest::Row(4, "", 0, "", "1", "900_1", "1", "0", rate, max);
}

// Adds two known buffs and a one-line way to offer an occasion, so that a test can drive the
// talent directly without stepping frames.
class TalentRowsTest : public TalentTest {
protected:
    void SetUp() override {
        TalentTest::SetUp();
        // Two separate ids let a test with two rows or two action slots tell which of them took
        // effect.
        Define(B::KineHurtRise_int, 900, 5, 99);
        Define(B::HotHurtRise_int, 901, 5, 99);
    }
    // Offers one Invertal tick to the talent.
    static bool Play(Core* ship) { return ship->Talent()->Talent()->Valide(TalentOccasion::Invertal, ship, "", nullptr); }
};

// A bad row is dropped whole when its occasion, trigger or part counts are wrong, but a bad part
// inside a good row only leaves its slot empty. Positions therefore stay the same as in the data.
TEST_F(TalentRowsTest, BuildingSkipsNullAndUnknownPiecesKeepingRowIndexes) {
    auto rows = std::vector<std::shared_ptr<TAData>>{
        nullptr,
        Row(10, "", 0, "", "1", "900_1", "1", "0"),              // occasion 10 does not exist
        Row(3, "", 11, "", "1", "900_1", "1", "0"),              // trigger 11 does not exist
        Row(3, "", 0, "", "1|2", "900_1", "1|1", "0|0"),         // part counts differ
        Row(3, "", 8, "x_30", "1", "900_1", "1", "0"),           // strict trigger text
        Row(3, "", 0, "", "1|x|3|6", "900_1|a|b|", "1|1|1|9", "0|0|0|0"), // row 5: slots 1 and 2 empty
    };
    auto talent = TalentOf(7, 0.0f, rows);
    // The capture has to start before Friend, because making the ship is what builds the rows and
    // logs the bad trigger text.
    log::Capture capture;
    Core* ship = Friend(1, {}, talent);
    const Talent* built = ship->Talent()->Talent();
    ASSERT_EQ(built->Combines().size(), 1u);
    // The surviving row stands first in the list yet keeps index 5, its place in the source data,
    // so Index() and list position must not be mixed up.
    EXPECT_EQ(built->Combines()[0]->Index(), 5);
    const auto& slots = built->Combines()[0]->Action();
    ASSERT_EQ(slots.size(), 4u);
    EXPECT_NE(slots[0], nullptr);
    EXPECT_EQ(slots[1], nullptr) << "a part that does not parse";
    EXPECT_EQ(slots[2], nullptr) << "action 3 builds nothing";
    EXPECT_NE(dynamic_cast<CancelGuidedMissileAction*>(slots[3].get()), nullptr);
    EXPECT_TRUE(ship->Talent()->HasRestrictSkillTalent());
    // The argument is a list position, not a row index: position 0 is row 5, and its two empty
    // slots are counted too. Position 1 lies past the end and gives 0.
    EXPECT_EQ(built->GetActionCount(0), 4);
    EXPECT_EQ(built->GetActionCount(1), 0);
    EXPECT_FALSE(capture.Contains("TalentFactory")) << "uneven or malformed action parts are skipped silently";
    EXPECT_TRUE(capture.Contains("AimAtTalentTrigger.Create"));
}

// Each table pairs a number with a check on the dynamic type. The numbers that build nothing are
// listed as well, so giving one of them a meaning makes this test fail.
TEST_F(TalentRowsTest, TheFactoryBuildsEachKindOfItsTables) {
    using Occasion = bool (*)(const BaseTalentOccasion*);
    const std::pair<std::int32_t, Occasion> occasions[] = {
        {1, [](const BaseTalentOccasion* o) { return dynamic_cast<const BeHitTalentOccasion*>(o) != nullptr; }},
        {2, [](const BaseTalentOccasion* o) { return dynamic_cast<const HitTalentOccasion*>(o) != nullptr; }},
        {3, [](const BaseTalentOccasion* o) { return dynamic_cast<const BattleTalentOccasion*>(o) != nullptr; }},
        {4, [](const BaseTalentOccasion* o) { return dynamic_cast<const InvertalTalentOccasion*>(o) != nullptr; }},
        {5, [](const BaseTalentOccasion* o) { return dynamic_cast<const ShipDeadTalentOccasion*>(o) != nullptr; }},
        {6, [](const BaseTalentOccasion* o) { return dynamic_cast<const KillEnemyTalentOccasion*>(o) != nullptr; }},
        {7, [](const BaseTalentOccasion* o) { return dynamic_cast<const FrameTalentOccasion*>(o) != nullptr; }},
        {8, [](const BaseTalentOccasion* o) { return dynamic_cast<const TacticReleaseOccasion*>(o) != nullptr; }},
        {9, [](const BaseTalentOccasion* o) { return dynamic_cast<const MissTalentOccasion*>(o) != nullptr; }},
        {10, [](const BaseTalentOccasion* o) { return o == nullptr; }},
        {11, [](const BaseTalentOccasion* o) { return dynamic_cast<const DeadBeforeOccasion*>(o) != nullptr; }},
        {12, [](const BaseTalentOccasion* o) { return dynamic_cast<const ShieldDestoryTalentOccasion*>(o) != nullptr; }},
        {0, [](const BaseTalentOccasion* o) { return o == nullptr; }},
    };
    // The temporary returned by the factory lives until the end of the full expression, so the raw
    // pointer handed to the check stays valid while it runs.
    for (const auto& [n, made] : occasions) {
        EXPECT_TRUE(made(TalentFactory::CreateOccasion(n, "1").get())) << "occasion " << n;
    }
    Core* ship = Friend(1);
    using Trigger = bool (*)(const BaseTalentTrigger*);
    const std::pair<std::int32_t, Trigger> triggers[] = {
        {2, [](const BaseTalentTrigger* t) { return dynamic_cast<const HasTacticTalentTrigger*>(t) != nullptr; }},
        {4, [](const BaseTalentTrigger* t) { return dynamic_cast<const MissileInRadarTalentTrigger*>(t) != nullptr; }},
        {10, [](const BaseTalentTrigger* t) { return dynamic_cast<const BeDealyAttackTrigger*>(t) != nullptr; }},
        {11, [](const BaseTalentTrigger* t) { return t == nullptr; }},
        {12, [](const BaseTalentTrigger* t) { return dynamic_cast<const AttackerHasBuffTrigger*>(t) != nullptr; }},
        {13, [](const BaseTalentTrigger* t) { return dynamic_cast<const HasTacticUseNumTrigger*>(t) != nullptr; }},
        {14, [](const BaseTalentTrigger* t) {
             return dynamic_cast<const HasTacticUselessTalentTrigger*>(t) != nullptr;
         }},
        {15, [](const BaseTalentTrigger* t) { return t == nullptr; }},
    };
    for (const auto& [n, made] : triggers) {
        EXPECT_TRUE(made(TalentFactory::CreateTrigger(ship, n, "1").get())) << "trigger " << n;
    }
    // Trigger 0 is a real object that always passes, unlike occasion 0, which is null. Rows
    // without a condition depend on this.
    EXPECT_TRUE(TalentFactory::CreateTrigger(ship, 0, "")->CheckCondition(ship, "")) << "trigger 0 always holds";
    using Action = bool (*)(const BaseTalentAction*);
    const std::pair<std::int32_t, Action> actions[] = {
        {3, [](const BaseTalentAction* a) { return a == nullptr; }},
        {5, [](const BaseTalentAction* a) { return dynamic_cast<const DeviceTalentAction*>(a) != nullptr; }},
        {9, [](const BaseTalentAction* a) { return dynamic_cast<const RandomRemoveBuffTalentAction*>(a) != nullptr; }},
        {12, [](const BaseTalentAction* a) {
             return dynamic_cast<const IncreaseZeroTacticTalentAction*>(a) != nullptr;
         }},
        {13, [](const BaseTalentAction* a) { return dynamic_cast<const ProbabilityBuffTalentAction*>(a) != nullptr; }},
        {14, [](const BaseTalentAction* a) { return a == nullptr; }},
    };
    for (const auto& [n, made] : actions) {
        EXPECT_TRUE(made(TalentFactory::CreateAction(n, "", 1, 0).get())) << "action " << n;
    }
    // Kind 2 removes: a target holding the buff is served, one without is not.
    Core* holder = Friend(2);
    auto remover = TalentFactory::CreateAction(2, "900_1", 1, 0);
    // A ship's talent sets Owner on its actions; this one comes straight from the factory, so the
    // test sets it before calling Action.
    remover->Owner = holder;
    EXPECT_FALSE(remover->Action(0, 0, holder));
    // The same action on the same target is tried before and after the buff is applied, so only
    // the presence of the buff can explain the change from false to true.
    Holder(holder)->ApplyBuffer(holder, holder, LuaFighterCreator::Instance().GetBuffData(900).get(), 1, -1,
                                BuffAction::Normal, -1);
    EXPECT_TRUE(remover->Action(0, 0, holder));
    // Each built action knows its number.
    TalentActionList slots;
    // The list is reused by the calls below. A successful call replaces its contents: slot 0 holds
    // action 5 here and is null after the last call.
    ASSERT_TRUE(TalentFactory::CreateAction("5|12", "|", "1|1", "0|0", slots));
    EXPECT_EQ(slots[0]->TalentAction, 5);
    EXPECT_EQ(slots[1]->TalentAction, 12);
    EXPECT_FALSE(TalentFactory::CreateAction("1|2", "900_1|900_1", "1", "0|0", slots)) << "unequal target parts";
    EXPECT_FALSE(TalentFactory::CreateAction("1|2", "900_1|900_1", "1|1", "0", slots)) << "unequal count parts";
    // Equal part counts make the call succeed even though neither slot can be built. Success means
    // the lists line up, not that there is an action to run, so callers must check each slot for
    // null.
    ASSERT_TRUE(TalentFactory::CreateAction("1|1", "900_1|900_1", "x|1", "0|y", slots));
    EXPECT_EQ(slots[0], nullptr) << "a target part that does not parse";
    EXPECT_EQ(slots[1], nullptr) << "a count part that does not parse";
}

// Records what the buff actions ask the resource layer to make ready.
class PreloadRecorder : public FightResourceFactory::Loader {
public:
    // Finishes the load at once. The path is recorded as loaded before done() runs, so an Exists
    // query made from inside the callback already answers true.
    void PreLoad(const std::string& path, eResourceType, bool, FightResourceFactory::Done done) override {
        preloads.push_back(path);
        loaded.push_back(path);
        done();
    }
    bool Exists(const std::string& path, eResourceType) override {
        return std::find(loaded.begin(), loaded.end(), path) != loaded.end();
    }
    // Path and count are joined into one string, for example "p x1", so a single comparison checks
    // both.
    void Cache(const std::string& path, std::int32_t count, eResourceType, float) override {
        cached.push_back(path + " x" + std::to_string(count));
    }
    std::vector<std::string> preloads;
    std::vector<std::string> loaded;
    std::vector<std::string> cached;
};

// One talent action and one trait action use buff 900, so its effect is expected twice. Buff 901
// has no effect name and must add no entry to either list.
TEST_F(TalentRowsTest, BuffActionsPreloadTheirVisualsAndKeepOneReady) {
    buffs[900]->effect = "Burn";
    buffs[901]->effect = ""; // nothing to load
    PreloadRecorder recorder;
    FightResourceFactory::SetLoader(&recorder);
    auto talentAction = TalentFactory::CreateAction(1, "900_1,901_1", 1, 0);
    auto traitAction = CharacterFactory::CreateAction(1, "900_2");
    // The factory keeps a plain pointer to the recorder, which is a local of this test, so it is
    // taken out again before the checks that could leave the test early.
    FightResourceFactory::SetLoader(nullptr);
    ASSERT_NE(talentAction, nullptr);
    ASSERT_NE(traitAction, nullptr);
    const std::string path = FightResourceFactory::GetResourcePath("Burn", FightResourceType::Effect);
    // The second request comes although the first has already loaded the path: preloading is not
    // reduced to one per path.
    EXPECT_EQ(recorder.preloads, (std::vector<std::string>{path, path}));
    EXPECT_EQ(recorder.cached, (std::vector<std::string>{path + " x1", path + " x1"}));
}

// The cool-down lasts cd divided by the time scale, cut to whole seconds: 3 / 2 = 1.5 gives 1, so
// from clock 100 it ends at 101. A scale of 0 can't divide, and the plain cd is used instead.
TEST_F(TalentRowsTest, CoolDownFollowsTheTimeScaleInWholeSeconds) {
    struct Case {
        const char* name;
        float cd;
        float fireScale;
        float laterScale;
        std::int32_t coolingUntil; // clock value the cool-down ends at after the later scale
    };
    // In the last case the precision matters: 0.3 / 0.1 in doubles falls just below 3 and would be
    // cut to 2, giving 102 rather than 103.
    const Case cases[] = {
        {"cd 3 at scale 2 lasts 1 s", 3.0f, 2.0f, 2.0f, 101},
        {"10 s at scale 1, then scale 2: 5 s", 10.0f, 1.0f, 2.0f, 105},
        {"started while paused: cd seconds", 4.0f, 0.0f, 1.0f, 104},
        {"cd 0 fires again at once", 0.0f, 1.0f, 1.0f, 100},
        {"cd 0.3 at scale 0.1 is 3 s in single precision", 0.3f, 0.1f, 0.1f, 103},
    };
    for (const Case& c : cases) {
        clock = 100;
        Core* ship = Friend(1, {}, TalentOf(7, c.cd, {PlayingBuffRow()}));
        // This is the fixture's Valide, which makes the ship valid. The Talent::Valide that Play
        // calls is a different thing: it offers an occasion.
        Valide(ship);
        FightTime::timeScale = c.fireScale;
        ASSERT_TRUE(Play(ship)) << c.name;
        FightTime::timeScale = c.laterScale;
        // IsCoolDown must be asked before Timer is read, because it is the call that adapts the
        // stored end time to the current scale. In the second case it moves 110 to 105.
        EXPECT_EQ(ship->Talent()->Talent()->IsCoolDown(), c.coolingUntil > 100) << c.name;
        EXPECT_EQ(ship->Talent()->Talent()->Timer(), c.coolingUntil) << c.name;
        FightTime::timeScale = 1.0f;
    }
}

// Rescaling must not wear the cool-down away: going to scale 2 and back gives 110, 105, 110. At
// scale 0 the end time is left as it was.
TEST_F(TalentRowsTest, ARescaledCoolDownComesBackWhenTheScaleReturns) {
    Core* ship = Friend(1, {}, TalentOf(7, 10.0f, {PlayingBuffRow()}));
    Valide(ship);
    ASSERT_TRUE(Play(ship));
    Talent* talent = ship->Talent()->Talent();
    FightTime::timeScale = 2.0f;
    talent->IsCoolDown();
    EXPECT_EQ(talent->Timer(), 105);
    FightTime::timeScale = 1.0f;
    talent->IsCoolDown();
    EXPECT_EQ(talent->Timer(), 110);
    FightTime::timeScale = 0.0f; // paused: no rescale
    talent->IsCoolDown();
    EXPECT_EQ(talent->Timer(), 110);
    FightTime::timeScale = 1.0f;
    clock = 200; // a frozen clock keeps it cooling; a running one ends it
    EXPECT_FALSE(talent->IsCoolDown());
}

TEST_F(TalentRowsTest, LimitsChancesAndCountersGateTheRowInOrder) {
    struct Case {
        const char* name;
        float rate;
        std::int32_t max;
        std::vector<float> draws;
        int offers;
        int fired;
        int drawn;
    };
    // A row passes when the draw is not above its rate, so rate 1 accepts a draw of 1.0 and rate 0
    // still accepts 0.0. An empty list leaves the draws to the fixture.
    const Case cases[] = {
        {"max 0 is unlimited", 1.0f, 0, {}, 4, 4, 4},
        {"max 2 fires twice", 1.0f, 2, {}, 4, 2, 2},
        {"rate 1 always passes", 1.0f, 0, {1.0f, 0.5f}, 2, 2, 2},
        {"rate 0 passes only a draw of 0", 0.0f, 0, {0.1f, 0.0f, 1.0f}, 3, 1, 3},
    };
    for (const Case& c : cases) {
        // The none action: no buff draws of its own.
        Core* ship = Friend(1, {}, TalentOf(7, 0.0f, {Row(4, "", 0, "", "0", "", "0", "0", c.rate, c.max)}));
        Valide(ship);
        draws = c.draws;
        drawCount = 0;
        int fired = 0;
        for (int i = 0; i < c.offers; ++i) {
            fired += Play(ship) ? 1 : 0;
        }
        EXPECT_EQ(fired, c.fired) << c.name;
        // With max 2 and four offers there are only two draws. Testing the chance before the limit
        // would use up four and shift the random sequence for whatever draws next.
        EXPECT_EQ(drawCount, c.drawn) << c.name << ": the chance is drawn only once the limit passes";
    }
}

// The use is counted when the row fires, not when it is confirmed. Otherwise the unanswered
// requests here would let all four offers through.
TEST_F(TalentRowsTest, MaxTwoStaysUsedWhenTheServerRefuses) {
    confirmAtOnce = false;
    Core* ship = Friend(1, {}, TalentOf(7, 30.0f, {PlayingBuffRow(1.0f, 2)}));
    Valide(ship);
    int fired = 0;
    for (int i = 0; i < 4; ++i) {
        fired += Play(ship) ? 1 : 0;
        // The clock stands still and the cool-down is 30 seconds, so without this reset the second
        // offer would be blocked by the cool-down and the limit would never be reached.
        ship->Talent()->Reset(); // the refusal ends the cool-down, the use stays counted
    }
    EXPECT_EQ(fired, 2);
}

// The cool-down is not checked again between rows of one offer; if it were, the first row would
// block the second. Both requests go out, and the timer is set to 100 + 5 once.
TEST_F(TalentRowsTest, TwoRowsFireOnOneOccasionAndStartOneCoolDown) {
    auto other = Row(4, "", 0, "", "1", "901_1", "1", "0");
    Core* ship = Friend(1, {}, TalentOf(7, 5.0f, {PlayingBuffRow(), other}));
    Valide(ship);
    EXPECT_TRUE(Play(ship));
    ASSERT_EQ(talentRequests.size(), 2u);
    EXPECT_EQ(talentRequests[0].triggerIndex, 0);
    EXPECT_EQ(talentRequests[1].triggerIndex, 1);
    EXPECT_NE(Holder(ship)->GetEffect(900), nullptr) << "confirmed inside the local half";
    EXPECT_NE(Holder(ship)->GetEffect(901), nullptr);
    EXPECT_EQ(ship->Talent()->Talent()->Timer(), 105);
    EXPECT_FALSE(Play(ship)) << "cooling";
}

// In a networked battle a server talent must leave no local trace: no request, no cool-down and no
// use taken from its limit.
TEST_F(TalentRowsTest, AServerTalentOfANetworkedBattleNeverAsks) {
    fight.isNetworking = true;
    Core* ship = Friend(1, {}, TalentOf(7, 5.0f, {PlayingBuffRow(1.0f, 1)}, true));
    Valide(ship);
    EXPECT_FALSE(Play(ship));
    EXPECT_TRUE(talentRequests.empty());
    EXPECT_FALSE(ship->Talent()->Talent()->IsCoolDown());
    // Count() is the number of uses left, so 1 out of a max of 1 means that none was spent.
    EXPECT_EQ(ship->Talent()->Talent()->Combines()[0]->Count(), 1) << "no use counted";
    fight.isNetworking = false;
}

// The row asks for 200 ms and a frame is 50 ms, so about four frames are needed. The range of 3 to
// 5 leaves room for rounding and for the phase of the tick.
TEST_F(TalentRowsTest, ThePlayingTickComesAboutAFifthOfASecondAfterValide) {
    Core* ship = Friend(1, {}, TalentOf(7, 0.0f, {Row(3, "200", 0, "", "1", "900_1", "1", "0")}));
    Frame(0.05f);
    EXPECT_TRUE(talentRequests.empty()) << "not valid yet";
    Valide(ship);
    int frames = 0;
    // The limit of 40 frames ends the loop when no request ever comes, so a failure shows in the
    // checks below and not as a hang.
    while (talentRequests.empty() && frames < 40) {
        Frame(0.05f); // the ship's own step ticks its talent
        ++frames;
    }
    EXPECT_GE(frames, 3);
    EXPECT_LE(frames, 5);
}

// OfferInvertal stops at the first ship that fires. At clock 100 that is a; at 101 a is cooling
// and b gets the turn; at 102 it is c. With a cool-down of 100, the timers end at 200, 201 and
// 202.
TEST_F(TalentRowsTest, OneShipPerInvertalTickInListOrder) {
    auto due = [] { return Row(4, "1000", 0, "", "0", "", "0", "0"); };
    Core* a = Friend(1, {}, TalentOf(1, 100.0f, {due()}));
    Core* b = Friend(2, {}, TalentOf(2, 100.0f, {due()}));
    Core* c = Friend(3, {}, TalentOf(3, 100.0f, {due()}));
    for (Core* s : {a, b, c}) {
        Valide(s);
    }
    for (int tick = 0; tick < 3; ++tick) {
        clock = 100 + tick;
        EXPECT_TRUE(TalentController::OfferInvertal(gm->PlayerArmy()));
    }
    // One per tick in list order: each cool-down started at the tick's clock.
    EXPECT_EQ(a->Talent()->Talent()->Timer(), 200);
    EXPECT_EQ(b->Talent()->Talent()->Timer(), 201);
    EXPECT_EQ(c->Talent()->Talent()->Timer(), 202);
    EXPECT_FALSE(TalentController::OfferInvertal(gm->PlayerArmy())) << "all cooling";
}

// With cd 0 the timer equals the clock at firing, so a new clock value before each event shows
// which event the row answered. A timer of 0 means it never fired.
TEST_F(TalentRowsTest, RelaysReachOnlyTheFourTalentsAndNeverTheSameIndex) {
    auto anyDeath = [] { return Row(5, "4", 0, "", "0", "", "0", "0"); };
    Core* relay = Friend(1, {}, TalentOf(210, 0.0f, {anyDeath()}));
    Core* plain = Friend(2, {}, TalentOf(500, 0.0f, {anyDeath()}));
    Core* dead = Foe(3);
    Valide(relay);
    Valide(plain);
    clock = 50;
    GameProxy::Instance().Broadcast(FIGHT_MESSAGE::LOGIC_TRIGGER_TALENT, TalentOccasion::ShipDead, dead);
    EXPECT_EQ(relay->Talent()->Talent()->Timer(), 50) << "fired on the relay";
    EXPECT_EQ(plain->Talent()->Talent()->Timer(), 0);
    clock = 60;
    GameProxy::Instance().Broadcast(FIGHT_MESSAGE::LOGIC_TRIGGER_TALENT, TalentOccasion::ShipDead, relay);
    EXPECT_EQ(relay->Talent()->Talent()->Timer(), 50) << "its own index is skipped";
    // A ship's own death does not come back to it through the broadcast, so the direct call is the
    // only way for it to be heard, and it can't count twice.
    relay->Talent()->Once(TalentOccasion::ShipDead, "", nullptr);
    EXPECT_EQ(relay->Talent()->Talent()->Timer(), 60) << "its own death reaches it once, directly";
}

TEST_F(TalentRowsTest, TheRelayIsReleasedWithTheShip) {
    Core* relay = Friend(1, {}, TalentOf(210, 0.0f, {Row(5, "4", 0, "", "0", "", "0", "0")}));
    Valide(relay);
    // Dispose must end the subscription to the broadcast; the timer staying at 0 shows that the
    // talent no longer hears other ships' deaths.
    relay->Talent()->Dispose();
    clock = 50;
    GameProxy::Instance().Broadcast(FIGHT_MESSAGE::LOGIC_TRIGGER_TALENT, TalentOccasion::ShipDead, Foe(3));
    EXPECT_EQ(relay->Talent()->Talent()->Timer(), 0);
}

// The occasion text carries the damage about to be dealt. Against 100 hit points, 99 leaves 1 and
// the row stays quiet, while 100 leaves 0 and it fires.
TEST_F(TalentRowsTest, ADeadBeforeRowReportsTheLethalHit) {
    Core* ship = Friend(1, {}, TalentOf(7, 0.0f, {Row(11, "", 10, "", "0", "", "0", "0")}));
    Valide(ship);
    ship->Data()->SetCurHp(100);
    EXPECT_FALSE(ship->Talent()->TryOnce(TalentOccasion::DeadBefore, "99", nullptr)) << "1 hit point left";
    EXPECT_TRUE(ship->Talent()->TryOnce(TalentOccasion::DeadBefore, "100", nullptr)) << "0 left: the hit becomes 0";
}

// Writes down the names a ship's display is told to show.
class NamedViews : public EffectViews {
public:
    // The vector is borrowed and passed on to each display that is created, so it must outlive
    // both this object and the ships built while it is registered.
    explicit NamedViews(std::vector<std::string>* shown) : m_shown(shown) {}
    std::unique_ptr<MsgController> CreateMsg(Core*) override { return std::make_unique<Names>(m_shown); }

private:
    struct Names : MsgController {
        explicit Names(std::vector<std::string>* shown) : shown(shown) {}
        void Command(const std::string& text) override { shown->push_back(text); }
        std::vector<std::string>* shown;
    };
    std::vector<std::string>* m_shown;
};

TEST_F(TalentRowsTest, ANoneActionShowsTheNameItselfAndActionsCarryTheTalent) {
    std::vector<std::string> shown;
    NamedViews named(&shown);
    // Registered before any ship is made, so that the ships get their message display from here.
    ShipViewFactory::Register(&named);
    // Each pair holds the row's show value and the number of names expected for it.
    for (const auto& [show, names] : {std::pair{1, 1u}, std::pair{0, 0u}}) {
        shown.clear();
        Core* ship = Friend(1, {}, TalentOf(7, 0.0f, {Row(4, "", 0, "", "0", "", "0", "0", 1.0f, 0, show)}, true));
        Valide(ship);
        ASSERT_TRUE(Play(ship));
        EXPECT_EQ(shown.size(), names) << show;
        // A none action has nothing for a server to confirm, so the local half shows the name
        // itself and sends no request.
        EXPECT_TRUE(talentRequests.empty()) << "nothing is asked";
        const BaseTalentAction& action = *ship->Talent()->Talent()->Combines()[0]->Action()[0];
        EXPECT_EQ(action.TalentID, 7);
        EXPECT_TRUE(action.IsServer);
        EXPECT_EQ(action.Owner, ship);
    }
    EXPECT_EQ(Talent(nullptr, nullptr).TalentId(), -1) << "without data";
}

TEST_F(TalentRowsTest, ATwoSideBattleOffersTheIntervalOnlyToOwnOrHostedShips) {
    // The replacement answer holds for the lifetime of this object, here the whole test.
    hook::Scoped<&GameProxy::IsDoubleProcesser> twoSides([](GameProxy*) { return true; });
    const auto due = [] { return Row(4, "", 0, "", "0", "", "0", "0"); };
    Core* own = Friend(1, {}, TalentOf(1, 0.0f, {due()}));
    Core* hosted = Foe(2, {}, TalentOf(2, 0.0f, {due()}));
    Core* peer = Foe(3, {}, TalentOf(3, 0.0f, {due()}));
    // Hosting is the only difference between the two foes, so it alone explains why one is offered
    // the interval and the other is not.
    hosted->SetIsHosting(true);
    for (Core* s : {own, hosted, peer}) {
        Valide(s);
    }
    EXPECT_TRUE(own->Talent()->Single());
    EXPECT_TRUE(hosted->Talent()->Single());
    EXPECT_FALSE(peer->Talent()->Single()) << "the peer's client decides its own";
}

// The same call is made twice, before and after the ship becomes valid. The early one is dropped
// for good: it is not kept and applied later.
TEST_F(TalentRowsTest, AConfirmationBeforeTheShipIsValidIsIgnored) {
    Core* ship = Friend(1, {}, TalentOf(7, 0.0f, {PlayingBuffRow()}));
    ship->Talent()->Callback(0, 0, true, {ship}, {});
    EXPECT_EQ(Holder(ship)->GetEffect(900), nullptr);
    Valide(ship);
    ship->Talent()->Callback(0, 0, true, {ship}, {});
    EXPECT_NE(Holder(ship)->GetEffect(900), nullptr);
}

TEST_F(TalentRowsTest, TheFourRelayingTalentsHearOtherShips) {
    // 212 sits next to 211 and stays deaf, so the ids are matched one by one, not as a range.
    const std::pair<std::int32_t, bool> table[] = {{210, true}, {211, true}, {218, true}, {323, true},
                                                   {212, false}, {0, false}};
    for (const auto& [id, hears] : table) {
        Core* listener = Friend(1, {}, TalentOf(id, 0.0f, {Row(5, "4", 0, "", "0", "", "0", "0")}));
        Valide(listener);
        clock = 70;
        GameProxy::Instance().Broadcast(FIGHT_MESSAGE::LOGIC_TRIGGER_TALENT, TalentOccasion::ShipDead, Foe(3));
        EXPECT_EQ(listener->Talent()->Talent()->Timer() == 70, hears) << id;
        // The old listener is destroyed and a frame is stepped before the next id, so that no
        // earlier ship is left to hear the later broadcasts.
        engine::Object::Destroy(listener->gameObject());
        Frame();
    }
}

// A slot that fired does not end the row: each slot sends its own request and puts on its own
// buff.
TEST_F(TalentRowsTest, EveryActionOfARowRunsAlsoAfterOneFired) {
    Core* ship = Friend(1, {}, TalentOf(7, 0.0f, {Row(4, "", 0, "", "1|1", "900_1|901_1", "1|1", "0|0")}));
    Valide(ship);
    ASSERT_TRUE(Play(ship));
    EXPECT_EQ(talentRequests.size(), 2u);
    EXPECT_NE(Holder(ship)->GetEffect(900), nullptr);
    EXPECT_NE(Holder(ship)->GetEffect(901), nullptr);
}

// 1.5 seconds is more than seven times the row's 200 ms, so the silence comes from the ship not
// being valid and not from too short a wait.
TEST_F(TalentRowsTest, NoBattleTickBeforeTheShipIsValid) {
    Core* ship = Friend(1, {}, TalentOf(7, 0.0f, {Row(3, "200", 0, "", "1", "900_1", "1", "0")}));
    for (int i = 0; i < 30; ++i) {
        Frame(0.05f);
    }
    EXPECT_TRUE(talentRequests.empty()) << "1.5 s of frames, not valid yet";
    (void)ship;
}

TEST_F(TalentRowsTest, TheArmysIntervalComesOncePastASecond) {
    Core* ship = Friend(1, {}, TalentOf(1, 100.0f, {Row(4, "1000", 0, "", "0", "", "0", "0")}));
    Valide(ship);
    // Update is given no time step, so the seconds come from the frames stepped between calls.
    // Stepping a frame does not move the fixture's clock, which is why the timer ends at 100 + 100
    // = 200.
    TalentIntervalTimer timer;
    FightTime::timeScale = 1.0f;
    Frame(0.6f);
    timer.Update(gm->PlayerArmy());
    EXPECT_EQ(ship->Talent()->Talent()->Timer(), 0);
    Frame(0.6f);
    ASSERT_EQ(ship->Talent()->Talent()->Timer(), 0) << "nothing else offered it";
    timer.Update(gm->PlayerArmy()); // 1.2 s: the tick
    EXPECT_EQ(ship->Talent()->Talent()->Timer(), 200);
}

// Each offer counts as 1000 ms: the row reaches 2000 on the second one, fires and starts again
// from 0. Without the restart the result would be false, true, true, true.
TEST_F(TalentRowsTest, ARowThatReachedItsActionsStartsItsOccasionAfresh) {
    // Due every second tick; cd 0 so that only the occasion decides.
    Core* ship = Friend(1, {}, TalentOf(7, 0.0f, {Row(4, "2000", 0, "", "0", "", "0", "0")}));
    Valide(ship);
    std::vector<bool> fired;
    for (int tick = 0; tick < 4; ++tick) {
        fired.push_back(Play(ship));
    }
    EXPECT_EQ(fired, (std::vector<bool>{false, true, false, true}));
}

TEST_F(TalentRowsTest, TheNameShowsWithEachConfirmationOrWhenAMissileBreakIsTheLastAction) {
    confirmAtOnce = false;
    struct Case {
        const char* name;
        const char* actions;
        std::int32_t show;
        long local, confirmed; // names shown after the local half, then after one confirmation
    };
    // For "1|6" the local half shows the name once because action 6 stands last, and each
    // confirmation adds one more: 1, then 2, then 3. For "6|1" the local half shows nothing,
    // giving 0, 1, 2.
    const Case cases[] = {
        {"a missile break last", "1|6", 1, 1, 2},
        {"a missile break not last", "6|1", 1, 0, 1},
        {"show 2 is not 1", "1|6", 2, 0, 0},
    };
    std::vector<std::string> shown;
    NamedViews named(&shown);
    ShipViewFactory::Register(&named);
    for (const Case& c : cases) {
        shown.clear();
        Core* ship = Friend(1, {}, TalentOf(7, 0.0f, {Row(4, "", 0, "", c.actions, "900_1|", "1|1", "0|0", 1.0f, 0, c.show)}));
        Valide(ship);
        // Counts only this talent's own name, so other text sent to the same display can't disturb
        // the numbers.
        const auto names = [&] { return std::count(shown.begin(), shown.end(), "talent7"); };
        ASSERT_TRUE(Play(ship)) << c.name;
        EXPECT_EQ(names(), c.local) << c.name;
        ship->Talent()->Callback(0, 1, true, {ship}, {});
        EXPECT_EQ(names(), c.confirmed) << c.name;
        ship->Talent()->Callback(0, 2, true, {ship}, {}); // no such slot: the name all the same
        EXPECT_EQ(names(), c.confirmed + (c.show == 1 ? 1 : 0)) << c.name;
    }
}

// Action 2 removes buff 900, so whether the buff survives tells whether the confirmation applied
// the action. Only a server talent in a networked battle leaves it alone; the hint is shown in all
// three cases.
TEST_F(TalentRowsTest, AServerTalentOfANetworkBattleIsConfirmedByTheServersHalf) {
    confirmAtOnce = false;
    struct Case {
        const char* name;
        bool network, server;
        bool removed;
    };
    const Case cases[] = {
        {"a server talent online: only the hint", true, true, false},
        {"a server talent offline", false, true, true},
        {"a client talent online", true, false, true},
    };
    for (const Case& c : cases) {
        fight.isNetworking = c.network;
        Core* ship = Friend(1, {}, TalentOf(7, 0.0f, {Row(4, "", 0, "", "2", "900_1", "1", "0")}, c.server));
        Valide(ship);
        Holder(ship)->ApplyBufferByServer(ship, ship, buffs[900].get(), 1, -1, BuffAction::Normal, -1);
        // Putting the buff on may write to the journal as well, so it is emptied first and the
        // single hint counted below must come from Callback.
        effectViews.journal.clear();
        ship->Talent()->Callback(0, 0, true, {ship}, {});
        // An effect that is still listed but has no stacks left counts as removed too.
        EXPECT_EQ(Holder(ship)->GetEffect(900) == nullptr || Holder(ship)->GetEffect(900)->AddtionCount() == 0,
                  c.removed)
            << c.name;
        EXPECT_EQ(std::count(effectViews.journal.begin(), effectViews.journal.end(), "Special 3 1.000000"), 1)
            << c.name << ": the hint either way";
    }
    fight.isNetworking = false;
}

TEST_F(TalentRowsTest, AConfirmationResetsTheRowsTrigger) {
    confirmAtOnce = false;
    // A part trigger: a shield hit, forgotten once used.
    Core* ship = Friend(1, {}, TalentOf(7, 0.0f, {Row(4, "", 6, "1", "0", "", "0", "0")}));
    Valide(ship);
    ship->DamagedPart = 1;
    ASSERT_TRUE(Play(ship));
    // The part is set again because firing may already have used it up; the 0 at the end can then
    // only come from the confirmation.
    ship->DamagedPart = 1;
    ship->Talent()->Callback(0, 0, true, {ship}, {});
    EXPECT_EQ(ship->DamagedPart, 0);
}

// A confirmation applies what it is told: the limit of 1 neither stops the second one nor is
// lowered by either. Positions outside the row list or the slot list are ignored without harm to
// the buff already held.
TEST_F(TalentRowsTest, ConfirmationsGoByListPositionAndChecksNothing) {
    confirmAtOnce = false;
    Core* ship = Friend(1, {}, TalentOf(7, 0.0f, {PlayingBuffRow(1.0f, 1)}));
    Valide(ship);
    ship->Talent()->Callback(0, 0, true, {ship}, {});
    ship->Talent()->Callback(0, 0, true, {ship}, {});
    ship->Talent()->Callback(3, 0, true, {ship}, {}); // no such row
    ship->Talent()->Callback(0, 5, true, {ship}, {}); // no such slot
    const BaseEffect* held = Holder(ship)->GetEffect(900);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->AddtionCount(), 2) << "confirmations ignore the limit";
    EXPECT_EQ(ship->Talent()->Talent()->Combines()[0]->Count(), 1);
}

// The lookup covers only buffs named by the ship's own talent rows. Buff 901 is defined in the
// fixture, but no row of this ship names it, so the result is null.
TEST_F(TalentRowsTest, TalentBuffsAreFoundThroughTheShip) {
    Core* ship = Friend(1, {}, TalentOf(7, 0.0f, {PlayingBuffRow()}));
    EXPECT_EQ(ship->GetBuffData(900, BuffAction::Talent), buffs[900]);
    EXPECT_EQ(ship->GetBuffData(901, BuffAction::Talent), nullptr);
}

} // namespace
} // namespace vor::test
