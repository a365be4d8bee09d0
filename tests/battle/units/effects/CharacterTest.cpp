/*
 * Drives a ship's traits through the two steps they act in: an event offered to the ship yields
 * requests, and a confirmation passed to Sync carries out the row's action. The tests build rows
 * with Rad, wrap them in a Trait, attach them through Bearer, raise events with Offer, read the
 * collected traitRequests and answer them with ConfirmAll. Others call Sync directly to play an
 * answer that was not asked for, or ask a trigger from CharacterFactory on its own. Time comes
 * from two sources that are moved separately: realTime for limits, intervals and delayed calls,
 * and Frame for the Normal tick. Hooks replace the game calls whose arguments matter, so launches
 * and skill copies are recorded instead of carried out.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/rules/SkillIndexQueue.h"
#include "battle/units/effects/Character.h"
#include "battle/units/ships/DefenseController.h"
#include "battle/units/ships/DeviceController.h"
#include "battle/units/ships/DroneController.h"
#include "battle/units/ships/RadarController.h"
#include "battle/units/skills/AbstractSkill.h"
#include "core/time/TimeManager.h"
#include "platform/engine/core/Time.h"
#include "platform/log/Log.h"
#include "tests/battle/units/effects/TalentTestSupport.h"

namespace vor::test {
namespace {

using B = BufferType;
using T = CharacterTrigger;

// The defaults describe a row that fires on each match: rate 1 passes the chance check and max 0
// sets no limit on uses. Percentages in par1 and in param are millionths, so 500000 is 50 %. A
// param such as "900_2" names buff 900 with two stacks.
std::shared_ptr<RAData> Rad(std::int32_t trigger, std::int32_t par1, std::int32_t action, std::string param,
                            float rate = 1.0f, std::int32_t max = 0) {
    auto r = std::make_shared<RAData>();
    r->trigger = trigger;
    r->triggerPar1 = par1;
    r->action = action;
    r->actionParam = std::move(param);
    r->rate = rate;
    r->max = max;
    return r;
}

// Adds a hand-driven real clock and buff 900 to the talent fixture, whose request list, draws and
// ship builders the tests use throughout.
class CharacterTest : public TalentTest {
protected:
    void SetUp() override {
        TalentTest::SetUp();
        // The clock reads the member through this, so it must be unset in TearDown before the
        // fixture is destroyed.
        engine::Time::SetRealClock([this] { return realTime; });
        Define(B::KineHurtRise_int, 900, 5, 5);
    }
    void TearDown() override {
        // The manager is a singleton, and Valide may have left a delayed call waiting in it;
        // without the clear that call could come due in a later test.
        TimeManager::Instance().Clear();
        engine::Time::SetRealClock(nullptr);
        TalentTest::TearDown();
    }
    // The order of rows matters: a row's place in this list is the index that requests carry and
    // that Sync expects back, even when an earlier row is skipped.
    static std::shared_ptr<CharacterData> Trait(std::int32_t id, std::vector<std::shared_ptr<RAData>> rows,
                                                std::int32_t typeId = 0) {
        auto c = std::make_shared<CharacterData>();
        c->characterId = id;
        c->characterTypeId = typeId;
        c->name = "trait" + std::to_string(id);
        for (auto& r : rows) {
            c->AddRAD(std::move(r));
        }
        return c;
    }
    // A ship of the player's side with these traits, valid.
    Core* Bearer(std::vector<std::shared_ptr<CharacterData>> traits, bool shield = false) {
        // Each bearer gets index 1, which is why the shield test expects "1 up forced". Tests
        // calling this in a loop get several ships with that same index, and address the one they
        // hold by pointer.
        auto record = Record(1);
        record->objectTag = "Client";
        record->playerCamp = 1;
        // The shield goes into the record before the ship is built from it. Rows that raise or
        // fill a shield do nothing on a ship without one.
        if (shield) {
            record->shield = std::make_shared<ShieldData>();
            record->shield->maxHp = 1000;
        }
        // Null entries are passed on as they are, so the slot test can see what a gap in the list
        // does.
        for (auto& t : traits) {
            record->AddCharacterData(std::move(t));
        }
        Core* ship = Ship({}, record, gm);
        gm->PlayerArmy().push_back(engine::Ref<Core>(ship));
        gm->AllArmy().push_back(engine::Ref<Core>(ship));
        return ship;
    }
    // The fields of value are, in order, the damage array, the ship hit and the released skill. A
    // row that needs one of them asks nothing when it is null.
    static void Offer(Core* ship, T type, std::string_view param = {}, CharacterValue value = {},
                      std::string_view param2 = {}) {
        ship->Character()->Once(type, param, value, param2);
    }
    // Confirms every request so far, as an offline mode answers.
    void ConfirmAll(std::int64_t seed = 0) {
        // The same seed goes to each request. The list is emptied afterwards, so the next size
        // check counts new requests alone; a test that skips this call sees a running total.
        for (const TraitRequest& r : traitRequests) {
            r.core->Character()->Sync(r.index, r.triggerType, r.characterId, seed, r.param, r.param2);
        }
        traitRequests.clear();
    }
    // Seconds; moves only when a test adds to it. Frame does not change it, so a test can let one
    // clock run while the other stands still.
    double realTime = 10.0;
};

TEST_F(CharacterTest, OnlyTheFirstFourTraitsTakeSlots) {
    std::vector<std::shared_ptr<CharacterData>> traits;
    for (int i = 0; i < 6; ++i) {
        traits.push_back(Trait(10 + i, {}));
    }
    // The gap still uses up a position: slot 3 holds trait 13. Were the null dropped and the rest
    // moved up, slot 3 would hold 14.
    traits[1] = nullptr;
    Core* ship = Bearer(traits);
    const auto& slots = ship->Character()->Characters();
    EXPECT_TRUE(slots[0] != nullptr && slots[0]->Check(10));
    EXPECT_EQ(slots[1], nullptr) << "a null entry leaves its slot empty";
    EXPECT_TRUE(slots[3] != nullptr && slots[3]->Check(13));
}

TEST_F(CharacterTest, RequestsCarryTheRowsKindAndConfirmationsCountUses) {
    // Rows 0 skipped (kind 0), row 1 remove-buff on DamageBefore, max 1.
    Core* ship = Bearer({Trait(30, {Rad(0, 0, 1, "900_1"), Rad(8, 0, 2, "900_1", 1.0f, 1)})});
    // Traced by round: with 0 uses it asks, with 1 use it still asks because 1 is not above max 1,
    // and with 2 uses it stops, giving 1 + 1 + 0 + 0 = 2. The row removes a buff because adding
    // one is also limited by real time, which does not move here and would hide the count.
    int requests = 0;
    for (int round = 0; round < 4; ++round) {
        Offer(ship, T::DamageBefore);
        requests += static_cast<int>(traitRequests.size());
        if (round == 0) {
            ASSERT_EQ(traitRequests.size(), 1u);
            const TraitRequest& r = traitRequests[0];
            EXPECT_EQ(r.characterId, 30);
            EXPECT_EQ(r.index, 1) << "the row's own position";
            EXPECT_EQ(r.triggerType, 8) << "the row's kind, not the event";
            EXPECT_EQ(r.param, "");
        }
        ConfirmAll();
    }
    EXPECT_EQ(requests, 2) << "max 1 allows two confirmed firings";
    ship->Character()->Sync(1, 12, 30, 0, "", ""); // another kind: ignored
    ship->Character()->Sync(1, 8, 31, 0, "", "");  // another trait: ignored
}

TEST_F(CharacterTest, ChanceAndInclusiveThresholds) {
    struct Case {
        const char* name;
        std::int32_t trigger;
        std::int32_t par1;
        float rate;
        float hp;
        std::vector<float> draws;
        int requests;
    };
    // Kind 1 needs the hull at or above par1 and kind 2 at or below it, so exactly 50 % passes
    // both. The draw passes when it is not above the rate: a draw of 1.0 passes rate 1, and a draw
    // of 0.0 passes even rate 0.
    const Case cases[] = {
        {"rate 1 always", 2, 500000, 1.0f, 0.1f, {1.0f}, 1},
        {"rate 0, draw above", 2, 500000, 0.0f, 0.1f, {0.01f}, 0},
        {"rate 0, draw of 0", 2, 500000, 0.0f, 0.1f, {0.0f}, 1},
        {"kind 2 at exactly 50 %", 2, 500000, 1.0f, 0.5f, {}, 1},
        {"kind 1 at exactly 50 %", 1, 500000, 1.0f, 0.5f, {}, 1},
        {"kind 1 below", 1, 500000, 1.0f, 0.49f, {}, 0},
    };
    for (const Case& c : cases) {
        Core* ship = Bearer({Trait(30, {Rad(c.trigger, c.par1, 2, "900_1", c.rate)})});
        ship->SetHpPercent(c.hp);
        draws = c.draws;
        // Nothing is confirmed in this loop, so the requests of the previous case would otherwise
        // be counted again.
        traitRequests.clear();
        Offer(ship, T::DamageAfter);
        EXPECT_EQ(static_cast<int>(traitRequests.size()), c.requests) << c.name;
    }
}

TEST_F(CharacterTest, EachTriggerKindAnswersItsEventAndItsBound) {
    Core* ship = Bearer({});
    // Hull, energy and speed get different values on purpose. With the hull at 60 % and energy at
    // 50 %, a kind that read the wrong one would fail its row in the table.
    ship->SetHpPercent(0.6f);
    ship->Data()->SetCurEnergy(50); // half of 100
    ship->Engine()->SetCurrSpeed(50.7f); // read as 50
    struct Case {
        std::int32_t kind, par1;
        T event;
        bool passes;
    };
    // Kinds come in pairs, an upper and a lower bound that both include the bound itself: 2 and 1
    // for the hull, 5 and 6 for energy, 3 and 4 for speed. Speed 50.7 passes kind 3 with par1 50
    // only because the fraction is dropped first. Each kind is also paired with an event it must
    // not answer.
    const Case cases[] = {
        {1, 500000, T::Normal, true},       {1, 500000, T::DamageAfter, true}, {1, 500000, T::Radar, false},
        {1, 700000, T::Normal, false},      {2, 700000, T::Normal, true},      {2, 500000, T::Normal, false},
        {5, 500000, T::Normal, true},       {5, 400000, T::Normal, false},     {6, 500000, T::Normal, true},
        {6, 600000, T::Normal, false},      {5, 500000, T::DamageAfter, false},
        {8, 0, T::DamageBefore, true},      {8, 0, T::DamageAfter, false},     {12, 0, T::DamageAfter, true},
        {12, 0, T::DamageBefore, false},    {14, 0, T::ReleaseUav, true},      {14, 0, T::Hit, false},
        {15, 0, T::Hit, true},              {15, 0, T::ReleaseUav, false},
        {3, 50, T::Normal, true},           {3, 49, T::Normal, false},         {3, 50, T::DamageAfter, false},
        {4, 50, T::Normal, true},           {4, 51, T::Normal, false},
    };
    for (const Case& c : cases) {
        // The trigger is asked directly, so chance, use limits and the action's own conditions
        // play no part in the result.
        auto trigger = CharacterFactory::CreateTrigger(c.kind, c.par1, 0);
        ASSERT_NE(trigger, nullptr) << c.kind;
        EXPECT_EQ(trigger->CheckCondition(c.event, ship, ""), c.passes)
            << c.kind << " " << c.par1 << " " << static_cast<int>(c.event);
    }
    // Both numbers lie outside the known kinds. A null trigger is what lets a row of kind 0 be
    // skipped while the rows after it keep their indexes.
    for (const std::int32_t kind : {0, 16}) {
        EXPECT_EQ(CharacterFactory::CreateTrigger(kind, 0, 0), nullptr) << kind;
    }
}

// Writes down the speech bubbles a ship's display is told to queue.
class BubbleViews : public EffectViews {
public:
    // The vector is borrowed, and its pointer is handed on to each Bubbles created, so a test
    // declares the vector before the views.
    explicit BubbleViews(std::vector<std::string>* bubbles) : m_bubbles(bubbles) {}
    std::unique_ptr<MsgController> CreateMsg(Core*) override { return std::make_unique<Bubbles>(m_bubbles); }

private:
    struct Bubbles : MsgController {
        explicit Bubbles(std::vector<std::string>* b) : bubbles(b) {}
        void Queue(const std::string& text) override { bubbles->push_back(text); }
        std::vector<std::string>* bubbles;
    };
    std::vector<std::string>* m_bubbles;
};

TEST_F(CharacterTest, AConfirmationReachesOnlyItsTraitsRowAndKindAndShowsTheName) {
    std::vector<std::string> bubbles;
    BubbleViews views(&bubbles);
    // Registered before the ship is made, so that a message display created as early as its
    // construction already comes from these views.
    ShipViewFactory::Register(&views);
    auto shown = Rad(8, 0, 1, "900_1");
    shown->show = true;
    Core* ship = Bearer({Trait(30, {Rad(0, 0, 1, "900_1"), shown}), Trait(31, {Rad(8, 0, 1, "900_1")})});
    // A buff that was never added has no effect object, so its absence is counted as zero stacks.
    const auto stacks = [&] {
        const BaseEffect* e = Holder(ship)->GetEffect(900);
        return e != nullptr ? e->AddtionCount() : 0;
    };
    // Index, kind and trait id must all match. Each of these three calls gets exactly one of them
    // wrong, so a check dropped from Sync shows up as a stack or a bubble.
    ship->Character()->Sync(0, 8, 30, 0, "", ""); // the skipped row's position
    ship->Character()->Sync(1, 12, 30, 0, "", ""); // another kind
    ship->Character()->Sync(1, 8, 32, 0, "", ""); // a trait the ship does not have
    EXPECT_EQ(stacks(), 0);
    EXPECT_TRUE(bubbles.empty());
    ship->Character()->Sync(1, 8, 30, 0, "", "");
    // One stack also proves that trait 31, which has a row of the same kind and buff, was left
    // alone; had it answered too, there would be two.
    EXPECT_EQ(stacks(), 1);
    EXPECT_EQ(bubbles, (std::vector<std::string>{"trait30"}));
    // GetAction counts differently from Sync. It takes the position among the rows that were kept,
    // so the row confirmed above with index 1 is found here at position 0, because the row of kind
    // 0 takes no place in that list.
    EXPECT_EQ(ship->Character()->GetAction(0, 8, 30), ship->Character()->Characters()[0]->GetAction(0, 8));
    EXPECT_NE(ship->Character()->GetAction(0, 8, 30), nullptr) << "by list position";
    EXPECT_EQ(ship->Character()->GetAction(0, 12, 30), nullptr) << "another kind";
}

TEST_F(CharacterTest, ANoneRowShowsTheTraitsNameWithoutAsking) {
    std::vector<std::string> bubbles;
    BubbleViews views(&bubbles);
    ShipViewFactory::Register(&views);
    // Action 0 has nothing to confirm, so the name appears at the event itself. The second row of
    // the trait differs only in not being shown, and must add no bubble.
    auto shown = Rad(8, 0, 0, "");
    shown->show = true;
    Core* ship = Bearer({Trait(30, {shown, Rad(8, 0, 0, "")})});
    Offer(ship, T::DamageBefore);
    EXPECT_EQ(bubbles, (std::vector<std::string>{"trait30"})) << "only the row that shows";
    EXPECT_TRUE(traitRequests.empty());
}

TEST_F(CharacterTest, TheFightsBeginningCountsOnlyWhilePlaying) {
    Core* ship = Bearer({});
    auto trigger = CharacterFactory::CreateTrigger(11, 0, 0);
    for (const bool playing : {true, false}) {
        // The replacement lasts for one pass of the loop. The trigger is the same object in both
        // passes, so it has to ask the game's state at each check instead of remembering it.
        hook::Scoped<&GameManager::IsBeginFight> state([playing](const GameManager*) { return playing; });
        EXPECT_EQ(trigger->CheckCondition(T::FightBegin, ship, ""), playing);
        EXPECT_FALSE(trigger->CheckCondition(T::Normal, ship, ""));
    }
}

TEST_F(CharacterTest, ASkillCopyIsACloneOfTheDeviceWithTheServersIndexesOnline) {
    std::vector<std::string> copies;
    // The cast picks one overload of ReleaseSkill; without it the address would be ambiguous.
    hook::Scoped<static_cast<void (Core::*)(const std::string&, SkillData*, engine::Transform*, BaseCore*,
                                            SkillIndexQueue)>(&Core::ReleaseSkill)>
        copy([&](Core*, const std::string& name, SkillData*, engine::Transform*, BaseCore* target,
                 SkillIndexQueue indexes) {
            std::string line = name + " " + std::to_string(target->Index());
            for (std::int32_t i : indexes) {
                line += " " + std::to_string(i);
            }
            copies.push_back(line);
        });
    auto armed = Record(2);
    armed->objectTag = "Client";
    auto skill = std::make_shared<SkillData>();
    skill->SetDeviceType(DeviceType::Common);
    // Must equal the first number of the confirmation "44_7_440", by which the ship finds the
    // device to copy. The 7 is the target's index.
    skill->templateId = 44;
    auto device = std::make_shared<DeviceData>(skill);
    device->name = "Gun";
    armed->AddDeviceData(device);
    armed->AddCharacterData(Trait(30, {Rad(13, 1, 5, "0")}));
    Core* gunner = Ship({}, armed, gm);
    Core* target = Foe(7);
    // The confirmation carries an index, not a pointer, so the target has to be in this list to be
    // found.
    gm->AllArmy().push_back(engine::Ref<Core>(target));
    fight.isNetworking = true;
    log::Capture capture;
    // The last argument lists the skill indexes. The entry "x" is logged and left out while those
    // around it stay in order, so "3_x_5" arrives as 3 and 5.
    gunner->Character()->Sync(0, 13, 30, 0, "44_7_440", "3_x_5");
    fight.isNetworking = false;
    EXPECT_EQ(copies, (std::vector<std::string>{"Clone-Gun 7 3 5"}));
    EXPECT_TRUE(capture.Contains("ReleaseSkillCharacterAction.Action : int.TryParse error : x"));
}

TEST_F(CharacterTest, AShieldRowAsksAndRaisesOnlyWithAShield) {
    std::vector<std::string> raised;
    hook::Scoped<&Core::ReleaseShield> raise([&](Core* c, bool result, bool force) {
        raised.push_back(std::to_string(c->Index()) + (result ? " up" : " down") + (force ? " forced" : ""));
    });
    Core* bare = Bearer({Trait(30, {Rad(8, 0, 3, "")})});
    Offer(bare, T::DamageBefore);
    EXPECT_TRUE(traitRequests.empty()) << "no shield: nothing asked";
    // A confirmation is checked for a shield as well, not just the asking; this one arrives
    // without any request and must still raise nothing.
    bare->Character()->Sync(0, 8, 30, 0, "", "");
    EXPECT_TRUE(raised.empty());
    Core* shielded = Bearer({Trait(30, {Rad(8, 0, 3, "")})}, true);
    Offer(shielded, T::DamageBefore);
    ASSERT_EQ(traitRequests.size(), 1u);
    ConfirmAll();
    EXPECT_EQ(raised, (std::vector<std::string>{"1 up forced"}));
}

TEST_F(CharacterTest, AnySeedAboveZeroLaunchesTheExtraDroneWithoutAChance) {
    int sure = 0;
    // This overload takes no probability. The row's own chance is "0", so a launch counted here
    // can come only from the seed.
    hook::Scoped<static_cast<void (DroneController::*)(std::int32_t, std::int32_t)>(
        &DroneController::ReleaseAddition)>
        launch([&](DroneController*, std::int32_t, std::int32_t) { ++sure; });
    // Built by hand because the drone data has to be in the record before the ship is made, and
    // Bearer offers no way to add it. The values "2" and "5" below become the two integers of the
    // launch.
    auto record = Record(1);
    record->AddUavData(std::make_shared<UavData>());
    record->AddCharacterData(Trait(30, {Rad(14, 0, 6, "0")}));
    Core* ship = Ship({}, record, gm);
    ship->Character()->Sync(0, 14, 30, 1, "2", "5");
    EXPECT_EQ(sure, 1);
}

TEST_F(CharacterTest, TraitsBeyondTheFourthNeverAct) {
    std::vector<std::shared_ptr<CharacterData>> traits;
    for (int i = 0; i < 6; ++i) {
        traits.push_back(Trait(10 + i, {Rad(8, 0, 2, "900_1")}));
    }
    Core* ship = Bearer(traits);
    // The rows are all alike and all match, so the position of a trait is the only thing that can
    // keep 14 and 15 from asking.
    Offer(ship, T::DamageBefore);
    std::vector<std::int32_t> asked;
    for (const TraitRequest& r : traitRequests) {
        asked.push_back(r.characterId);
    }
    EXPECT_EQ(asked, (std::vector<std::int32_t>{10, 11, 12, 13}));
}

TEST_F(CharacterTest, DistanceRowsCountEnemiesStrictlyCloser) {
    Core* ship = Friend(1, {{DeviceType::Common, 60, 5, 1.0f, ""}});
    ship->Device()->CommonDeviceCores()[0]->Skill()->maxShootRange = 400;
    Foe(2, {}, nullptr, {0, 0, 70});
    // The triggers read the radar's list, so it has to be filled first. The two assertions stop
    // the test if the foe is missing or not at 70, since the table means nothing otherwise.
    ship->Radar()->ImmediatelyScan();
    ASSERT_FALSE(ship->Radar()->GetEnemySpaceShips().empty());
    ASSERT_FLOAT_EQ(ship->Radar()->GetEnemySpaceShips()[0]->iDistance, 70.0f);
    // Kind 9 passes when no enemy is closer than par1, kind 10 when at least one is. The foe at 70
    // is not closer than 70 but is closer than 71, so each bound gives opposite answers for the
    // two kinds.
    const std::pair<std::pair<std::int32_t, std::int32_t>, bool> table[] = {
        {{9, 70}, true}, {{9, 71}, false}, {{10, 70}, false}, {{10, 71}, true}};
    for (const auto& [kindPar, passes] : table) {
        auto trigger = CharacterFactory::CreateTrigger(kindPar.first, kindPar.second, 0);
        EXPECT_EQ(trigger->CheckCondition(T::Radar, ship, ""), passes) << kindPar.first << " " << kindPar.second;
        EXPECT_FALSE(trigger->CheckCondition(T::Normal, ship, "")) << "the radar's event only";
    }
}

TEST_F(CharacterTest, ATransferOfNoPositiveShareLeavesTheShieldAlone) {
    Core* ship = Bearer({Trait(30, {Rad(12, 0, 4, "2_500000")})}, true);
    ship->Defense()->Refresh(500);
    // The row takes entry 2 of the list, here -10, at 50 %. Applied as it stands it would give 500
    // - 5 = 495; a damage entry that is not positive is dropped instead.
    ship->Character()->Sync(0, 12, 30, 0, "40,0,-10", "");
    EXPECT_EQ(ship->Defense()->GetCurHp(), 500);
}

TEST_F(CharacterTest, UnlimitedRowsEveryRowAndTheDrawOnlyAfterTheTrigger) {
    // Two rows on one event, max 0: both ask every time.
    Core* ship = Bearer({Trait(30, {Rad(8, 0, 1, "900_1"), Rad(8, 0, 2, "900_1")})});
    for (int round = 0; round < 3; ++round) {
        // Adding a buff asks at most once per real second, so without this step the first row
        // would be silent from the second round on. The removal row has no need of it.
        realTime += 2.0;
        Offer(ship, T::DamageBefore);
        EXPECT_EQ(traitRequests.size(), 2u) << round;
        ConfirmAll();
    }
    // The hull at 50 % misses the 90 % bound. The rate of 0.5 leaves the outcome to chance, so
    // checking chance before the trigger would use up a draw.
    Core* other = Bearer({Trait(31, {Rad(1, 900000, 1, "900_1", 0.5f)})});
    other->SetHpPercent(0.5f);
    drawCount = 0;
    Offer(other, T::DamageAfter);
    EXPECT_EQ(drawCount, 0) << "a failed trigger draws nothing";
}

TEST_F(CharacterTest, TheNormalTickComesOncePastASecondOnceValid) {
    Core* ship = Bearer({Trait(30, {Rad(1, 0, 1, "900_1")})}); // hull at or above 0: always
    // 1.5 s of frames pass before the ship is valid. The timer grows during that time although
    // nothing is offered, which is why a single frame after Valide is enough for a tick.
    for (int i = 0; i < 15; ++i) {
        Frame(0.1f);
    }
    EXPECT_TRUE(traitRequests.empty()) << "not valid yet";
    ship->Character()->Valide();
    Frame(0.1f);
    EXPECT_EQ(traitRequests.size(), 1u) << "the grown timer ticks on the next frame";
    traitRequests.clear();
    // Lifts the one-second limit on adding buffs, so that the frame timer alone decides what
    // follows.
    realTime += 2.0;
    // A tick restarts the timer from zero. If the 0.6 s left over from the first tick were carried
    // on, the next one would come within five of these nine frames.
    for (int i = 0; i < 9; ++i) {
        Frame(0.1f);
    }
    EXPECT_TRUE(traitRequests.empty()) << "0.9 s";
    // Brings the sum to 1.05 s, clearly past the second, so rounding in the added frame times
    // cannot decide the result.
    Frame(0.15f);
    EXPECT_EQ(traitRequests.size(), 1u);
}

TEST_F(CharacterTest, ABuffRowAddsItsStacksRemovesAtOnceAndBuffsTheShipHit) {
    // Three rows with their own events, so each Offer below reaches one of them: index 0 adds two
    // stacks, index 1 removes one, index 2 buffs the ship that was hit.
    Core* ship = Bearer({Trait(30, {Rad(12, 0, 1, "900_2"), Rad(8, 0, 2, "900_1"), Rad(15, 0, 7, "900_1")})});
    Offer(ship, T::DamageAfter);
    ConfirmAll();
    EXPECT_EQ(Holder(ship)->GetEffect(900)->AddtionCount(), 2) << "the row's stacks";
    // A removal asks at every event, and its confirmation shows the boon's hint.
    Offer(ship, T::DamageBefore);
    // Less than a second on purpose: a limit like that of the adding row would swallow the second
    // request.
    realTime += 0.2;
    Offer(ship, T::DamageBefore);
    ASSERT_EQ(traitRequests.size(), 2u);
    // Leaves just the hints of the two removals to be counted, without those from adding the buff.
    effectViews.journal.clear();
    ConfirmAll();
    const BaseEffect* left = Holder(ship)->GetEffect(900);
    // Two removals of one stack use up both stacks. Whether the spent effect is dropped at once or
    // kept with none is left open.
    EXPECT_TRUE(left == nullptr || left->AddtionCount() == 0);
    EXPECT_EQ(std::count(effectViews.journal.begin(), effectViews.journal.end(), "Special 3 1.000000"), 2);
    // The ship hit is named by its index and gets the buff from the trait's ship.
    Core* hit = Foe(7);
    gm->AllArmy().push_back(engine::Ref<Core>(hit));
    Offer(ship, T::Hit, {}, CharacterValue{nullptr, hit, nullptr});
    ASSERT_EQ(traitRequests.size(), 1u);
    EXPECT_EQ(traitRequests[0].param, "7");
    ConfirmAll();
    ASSERT_NE(Holder(hit)->GetEffect(900), nullptr);
    EXPECT_EQ(Holder(hit)->GetEffect(900)->releaseCore(), ship);
    hit->SetIsDead(true);
    // Index 2 with kind 15 names the third row, the same one that was just confirmed. The stack
    // count stays at 1 where a living ship would have gained another.
    ship->Character()->Sync(2, 15, 30, 0, "7", "");
    EXPECT_EQ(Holder(hit)->GetEffect(900)->AddtionCount(), 1) << "a dead ship gets nothing";
}

TEST_F(CharacterTest, ReleaseSkillMarkIsASubstring) {
    Core* ship = Bearer({Trait(30, {Rad(13, 1, 2, "900_1")})});
    // The mark to find is par1 as text, "1". It occurs in "21", but not in "35" or in the empty
    // text, so one of the three offers asks.
    Offer(ship, T::ReleaseSkill, "21");
    Offer(ship, T::ReleaseSkill, "35");
    Offer(ship, T::ReleaseSkill, "");
    EXPECT_EQ(traitRequests.size(), 1u);
}

TEST_F(CharacterTest, IntervalRunsOnRealTimeWhateverTheBattleSpeed) {
    // par1 is in milliseconds, 5000 being 5 s. The removal action is chosen because it has no time
    // limit of its own to disturb the count.
    Core* ship = Bearer({Trait(30, {Rad(7, 5000, 2, "900_1")})});
    FightTime::timeScale = 3.0f;
    realTime += 5.0;
    Offer(ship, T::Normal);
    EXPECT_TRUE(traitRequests.empty()) << "exactly 5 s is not more than 5 s";
    realTime += 0.1;
    Offer(ship, T::Normal);
    EXPECT_EQ(traitRequests.size(), 1u);
    // Nothing is confirmed in this test, so the interval restarts at the request itself. 4 s after
    // the firing is too early; 1.5 s more makes 5.5 s and fires again.
    realTime += 4.0;
    Offer(ship, T::Normal);
    EXPECT_EQ(traitRequests.size(), 1u) << "restarted at the firing";
    realTime += 1.5;
    Offer(ship, T::Normal);
    EXPECT_EQ(traitRequests.size(), 2u);
    // The scale is static and would carry over into later tests.
    FightTime::timeScale = 1.0f;
}

TEST_F(CharacterTest, AddBuffAsksAtMostOncePerRealSecond) {
    Core* ship = Bearer({Trait(30, {Rad(12, 0, 1, "900_1")})});
    Offer(ship, T::DamageAfter);
    realTime += 0.5;
    Offer(ship, T::DamageAfter);
    EXPECT_EQ(traitRequests.size(), 1u);
    ConfirmAll();
    EXPECT_NE(Holder(ship)->GetEffect(900), nullptr);
    // 1.1 s after the first request, but only 0.6 s after the refused one. That it asks again
    // shows that a refused offer does not restart the second.
    realTime += 0.6;
    Offer(ship, T::DamageAfter);
    EXPECT_EQ(traitRequests.size(), 1u);
}

TEST_F(CharacterTest, SomeRemovalsStayWithTheServerInNetworkedBattles) {
    struct Case {
        const char* name;
        std::int32_t typeId;
        bool network;
        bool removed;
    };
    const Case cases[] = {
        {"6253 networked keeps the buff", 6253, true, false},
        {"6253 offline removes", 6253, false, true},
        {"another trait networked removes", 7000, true, true},
    };
    // The type id and the networked state decide together: the removal is withheld only when both
    // match, and each of the other two cases changes one of them. The confirmation is the same in
    // all three.
    for (const Case& c : cases) {
        fight.isNetworking = c.network;
        Core* ship = Bearer({Trait(30, {Rad(12, 0, 2, "900_1")}, c.typeId)});
        Put(ship, buffs[900], 1);
        ship->Character()->Sync(0, 12, 30, 0, "", "");
        const BaseEffect* held = Holder(ship)->GetEffect(900);
        EXPECT_EQ(held == nullptr || held->AddtionCount() == 0, c.removed) << c.name;
    }
    fight.isNetworking = false;
}

TEST_F(CharacterTest, InjuryTransferTurnsDamageIntoShieldOffline) {
    struct Case {
        const char* name;
        bool network;
        std::string param;
        std::int32_t shield;
        const char* action = "2_500000";
    };
    // The action "2_500000" takes entry 2 of the damage list at 50 %: 120 gives 60, so 500 becomes
    // 560. At -50 % the same damage gives 440, and 1200 would take 600 but stops at 0. In the last
    // case 10 times 0.7 rounds to exactly 7 in single precision; a wider product of the same float
    // is just below 7 and would truncate to 6. A text without commas is no damage list: it sets
    // the shield as it stands.
    const Case cases[] = {
        {"kinetic share offline", false, "40,0,120", 560},
        {"networked: the server decides", true, "40,0,120", 500},
        {"a single number sets the shield", false, "300", 300},
        {"a negative number is set as it stands", false, "-5", -5},
        {"not a number", false, "x", 500},
        {"a negative percent drains", false, "40,0,120", 440, "2_-500000"},
        {"a drain stops at an empty shield", false, "40,0,1200", 0, "2_-500000"},
        {"no share of the kind: nothing", false, "40,0,0", 500},
        {"the share taken in single precision", false, "0,0,10", 507, "2_700000"},
    };
    for (const Case& c : cases) {
        fight.isNetworking = c.network;
        Core* ship = Bearer({Trait(30, {Rad(12, 0, 4, c.action)})}, true);
        // Half of the 1000 maximum, which leaves room for both gains and drains to show.
        ship->Defense()->Refresh(500);
        ship->Character()->Sync(0, 12, 30, 0, c.param, "");
        EXPECT_EQ(ship->Defense()->GetCurHp(), c.shield) << c.name;
    }
    fight.isNetworking = false;
    Core* ship = Bearer({Trait(30, {Rad(12, 0, 4, "2_500000")})}, true);
    // The request turns the array into text in the form that the cases above confirm with.
    const std::array<std::int32_t, 3> damage{40, 0, 120};
    Offer(ship, T::DamageAfter, {}, CharacterValue{&damage, nullptr, nullptr});
    Offer(ship, T::DamageAfter); // no damage array: nothing asked
    ASSERT_EQ(traitRequests.size(), 1u);
    EXPECT_EQ(traitRequests[0].param, "40,0,120");
}

TEST_F(CharacterTest, ExtraDroneBySeedOrChance) {
    std::vector<std::string> launches;
    // Both overloads are replaced, so the journal tells which way was taken as well as with what
    // numbers.
    hook::Scoped<static_cast<void (DroneController::*)(std::int32_t, std::int32_t)>(
        &DroneController::ReleaseAddition)>
        sure([&](DroneController*, std::int32_t s, std::int32_t a) {
            launches.push_back("sure " + std::to_string(s) + " " + std::to_string(a));
        });
    hook::Scoped<static_cast<void (DroneController::*)(float, std::int32_t, std::int32_t)>(
        &DroneController::ReleaseAddition)>
        chance([&](DroneController*, float p, std::int32_t s, std::int32_t a) {
            launches.push_back("chance " + std::to_string(static_cast<int>(p * 100)) + " " + std::to_string(s) +
                               " " + std::to_string(a));
        });
    auto record = Record(1);
    record->AddUavData(std::make_shared<UavData>());
    record->AddCharacterData(Trait(30, {Rad(14, 0, 6, "125000")}));
    Core* ship = Ship({}, record, gm);
    ASSERT_FALSE(ship->Drone()->IsEmpty());
    auto* action = dynamic_cast<ReleaseUavCharacterAction*>(ship->Character()->GetAction(0, 14, 30));
    ASSERT_NE(action, nullptr);
    // 125000 is 0.125, which lies exactly between two values; rounding half to even would print
    // "0.12". The text is rounded but the chance is not: the launch below still gets 0.125,
    // written as 12 after the cast.
    EXPECT_EQ(action->PercentText(), "0.13") << "two decimals, half away from zero";
    ship->Character()->Sync(0, 14, 30, 17, "2", "5");
    ship->Character()->Sync(0, 14, 30, 0, "2", "5");
    log::Capture capture;
    // "0.13" is not a whole number, so reading it fails; the error is logged and no launch is
    // added although the seed is above zero.
    ship->Character()->Sync(0, 14, 30, 17, "0.13", "5");
    EXPECT_EQ(launches, (std::vector<std::string>{"sure 2 5", "chance 12 2 5"}));
    EXPECT_TRUE(capture.Contains("ReleaseUavCharacterAction.Action : Exception("));
}

TEST_F(CharacterTest, ReleaseSkillCopyNeedsTheDeviceAndALiveTarget) {
    int copies = 0;
    hook::Scoped<static_cast<void (Core::*)(const std::string&, SkillData*, engine::Transform*, BaseCore*,
                                            SkillIndexQueue)>(&Core::ReleaseSkill)>
        copy([&](Core*, const std::string&, SkillData*, engine::Transform*, BaseCore*, SkillIndexQueue) {
            ++copies;
        });
    Core* ship = Bearer({Trait(30, {Rad(13, 1, 5, "0")})});
    Core* target = Foe(7);
    gm->AllArmy().push_back(engine::Ref<Core>(target));
    // The target can be found and is alive, so the missing device is the one reason for no copy.
    ship->Character()->Sync(0, 13, 30, 0, "44_7_440", ""); // no common device 44
    EXPECT_EQ(copies, 0);
    auto armed = Record(2);
    armed->objectTag = "Client";
    auto skill = std::make_shared<SkillData>();
    skill->SetDeviceType(DeviceType::Common);
    skill->templateId = 44;
    armed->AddDeviceData(std::make_shared<DeviceData>(skill));
    armed->AddCharacterData(Trait(30, {Rad(13, 1, 5, "0")}));
    Core* gunner = Ship({}, armed, gm);
    // The same confirmation now finds template 44. The empty list of skill indexes does not
    // prevent the copy.
    gunner->Character()->Sync(0, 13, 30, 0, "44_7_440", "");
    EXPECT_EQ(copies, 1);
    target->SetIsDead(true);
    gunner->Character()->Sync(0, 13, 30, 0, "44_7_440", "");
    EXPECT_EQ(copies, 1) << "the target died meanwhile";
}

// The ask names the released skill's template, its target's index and its unique id, joined by
// "_"; a skill without a living target asks nothing.
TEST_F(CharacterTest, ASkillCopyIsAskedForByTemplateTargetAndUniqueId) {
    Core* ship = Bearer({Trait(30, {Rad(13, 1, 5, "0")})});
    Core* target = Foe(7);
    SkillData record;
    record.templateId = 44;
    record.uniqueId = 440;
    AbstractSkill* skill = engine::GameObject::Create("skill")->AddComponent<AbstractSkill>();
    // The skill is given a pointer to the local record, so the record has to outlive both offers.
    skill->BindingData(&record);
    skill->BindingTarget(target);
    // The text "1" satisfies the row's mark, and the skill in the value supplies the three numbers
    // of the request.
    Offer(ship, T::ReleaseSkill, "1", CharacterValue{nullptr, nullptr, skill});
    ASSERT_EQ(traitRequests.size(), 1u);
    EXPECT_EQ(traitRequests[0].param, "44_7_440");
    EXPECT_EQ(traitRequests[0].param2, "");
    traitRequests.clear();
    target->SetIsDead(true);
    // Moves past any one-second limit, so that the dead target is the only cause left for the
    // silence.
    realTime += 2.0;
    Offer(ship, T::ReleaseSkill, "1", CharacterValue{nullptr, nullptr, skill});
    EXPECT_TRUE(traitRequests.empty()) << "a dead target";
}

TEST_F(CharacterTest, FightBeginComesOneRealSecondAfterValideWhileTheShipLives) {
    // A row of kind 11 passes only while the fight is being played, so the state is held at true
    // for the whole test.
    hook::Scoped<&GameManager::IsBeginFight> playing([](const GameManager*) { return true; });
    Core* ship = Bearer({Trait(30, {Rad(11, 0, 2, "900_1")})});
    ship->Character()->Valide();
    // Moving the clock triggers nothing by itself; the delayed call runs inside Update once its
    // second has passed, here after 1.1 s.
    realTime += 0.5;
    TimeManager::Instance().Update();
    EXPECT_TRUE(traitRequests.empty());
    realTime += 0.6;
    TimeManager::Instance().Update();
    EXPECT_EQ(traitRequests.size(), 1u);
    // Starts a second delayed call and then destroys the ship before it is due, so the call has to
    // notice that its ship no longer exists.
    ship->Character()->Valide();
    engine::Object::DestroyImmediate(ship->gameObject());
    realTime += 1.1;
    TimeManager::Instance().Update(); // the ship is gone: nothing, no crash
    EXPECT_EQ(traitRequests.size(), 1u);
}

TEST_F(CharacterTest, TraitBuffsAreFoundThroughTheShip) {
    Core* ship = Bearer({Trait(30, {Rad(12, 0, 7, "900_2")})});
    // The buff id is the part of the row's param before "_". The lookup depends on the source
    // given: the same id asked for as a talent's buff finds nothing, because a trait brought it.
    EXPECT_EQ(ship->GetBuffData(900, BuffAction::Character), buffs[900]);
    EXPECT_EQ(ship->GetBuffData(900, BuffAction::Talent), nullptr);
}

} // namespace
} // namespace vor::test
