#include <gtest/gtest.h>

#include <string>
#include <vector>

#define VOR_ALLOCATION_COUNTERS_ONLY // the skills tests of this binary hold the replacements
#include "battle/units/effects/TalentActions.h"
#include "battle/units/effects/TalentOccasions.h"
#include "battle/units/ships/DefenseController.h"
#include "tests/battle/units/effects/TalentTestSupport.h"
#include "tests/support/AllocationCounter.h"

namespace vor::test {
namespace {

using O = TalentOccasion;

class TalentPiecesTest : public TalentTest {
protected:
    // A ship whose talent is the master of the pieces under test.
    Core* Host(std::int32_t index = 1) {
        Core* ship = Friend(index, {}, TalentOf(1, 0.0f, {}));
        return ship;
    }
    template <class T, class... A> std::unique_ptr<BaseTalentOccasion> Occasion(Core* host, A&&... args) {
        std::unique_ptr<BaseTalentOccasion> o = std::make_unique<T>(std::forward<A>(args)...);
        o->Master = host->Talent()->Talent();
        return o;
    }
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
    const Case cases[] = {{"5000", {5}}, {"2500", {3}}, {"200", {1}}, {"", {}}, {"x", {}}};
    Core* host = Host();
    for (const Case& c : cases) {
        auto o = Occasion<BattleTalentOccasion>(host, c.param);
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
    const Case cases[] = {
        {"1", true, false, false}, {"2", true, true, false}, {"3", false, false, true},
        {"4", true, true, true},   {"7", false, false, false},
    };
    for (const Case& c : cases) {
        auto o = Occasion<ShipDeadTalentOccasion>(host, c.type);
        EXPECT_EQ(o->Check(O::ShipDead, host), c.own) << c.type;
        EXPECT_EQ(o->Check(O::ShipDead, ally), c.friendly) << c.type;
        EXPECT_EQ(o->Check(O::ShipDead, enemy), c.hostile) << c.type;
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
    const Case cases[] = {
        {"3,5", "135", true, true},
        {"3,5", "", true, false},
        {"3,5", "24", true, false},
        {"3,5", "135", false, false}, // no tactic released yet
        {"", "", false, true},        // no marks: any release
    };
    for (const Case& c : cases) {
        Core* releaser = Foe(5, {{DeviceType::Tactical, 40, 5, 10.0f, c.feature}});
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
    auto crit = Occasion<BeHitTalentOccasion>(host, "1");
    auto hitCrit = Occasion<HitTalentOccasion>(host, "1");
    EXPECT_TRUE(any->Check(O::BeHit, nullptr));
    EXPECT_FALSE(crit->Check(O::BeHit, nullptr));
    EXPECT_FALSE(any->Check(O::Hit, nullptr));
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
    const Case cases[] = {{1, false}, {2, true}, {3, true}, {4, true}, {5, true}, {6, true}, {0, false}};
    for (const Case& c : cases) {
        ShipPartTalentTrigger trigger("2");
        host->DamagedPart = c.part;
        EXPECT_EQ(trigger.CheckCondition(host, ""), c.hull) << c.part;
        trigger.Reset();
        EXPECT_FALSE(trigger.CheckCondition(host, "")) << "after the reset the hit is spent";
    }
}

TEST_F(TalentPiecesTest, RangeHasFriendCountsAlliesOrScansTheRadar) {
    Core* host = Host(1);
    RangeHasFriendTalentTrigger anywhere("0_1");
    RangeHasFriendTalentTrigger noneNear("500_0");
    EXPECT_FALSE(anywhere.CheckCondition(host, "")) << "alone";
    EXPECT_TRUE(noneNear.CheckCondition(host, "")) << "nobody on the radar";
    Friend(2, {}, nullptr, {3000, 0, 0});
    EXPECT_TRUE(anywhere.CheckCondition(host, ""));
    log::Capture capture;
    auto rejected = TalentFactory::CreateTrigger(host, 7, "1.5.0_1x");
    EXPECT_EQ(rejected, nullptr);
    EXPECT_TRUE(capture.Contains("RangeHasFriendTalentTrigger.Create"));
}

TEST_F(TalentPiecesTest, AimAtTriggerReadsTheAttackTargetsHull) {
    Core* host = Host(1);
    Core* target = Foe(2);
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
    record->shield = std::make_shared<ShieldData>();
    record->shield->maxHp = 100;
    Core* ally = Ship({}, record, gm);
    gm->PlayerArmy().push_back(engine::Ref<Core>(ally));
    ally->Defense()->Refresh(0);
    UnitDefendHpTrigger allies("1");
    UnitDefendHpTrigger own("0");
    EXPECT_TRUE(allies.CheckCondition(host, ""));
    EXPECT_FALSE(own.CheckCondition(host, "")) << "the own ship is skipped";
    fight.isNetworking = true;
    EXPECT_FALSE(allies.CheckCondition(host, ""));
    fight.isNetworking = false;
    ally->Defense()->Refresh(50);
    EXPECT_FALSE(allies.CheckCondition(host, ""));
}

TEST_F(TalentPiecesTest, TacticUseNumberTriggerLooksAtEveryShip) {
    Core* host = Host(1);
    Core* enemy = Foe(2, {{DeviceType::Tactical, 9, 2, 10.0f}});
    gm->AllArmy().push_back(engine::Ref<Core>(host));
    gm->AllArmy().push_back(engine::Ref<Core>(enemy));
    HasTacticUseNumTrigger usedUp("0");
    EXPECT_FALSE(usedUp.CheckCondition(host, ""));
    Tactic(enemy)->release();
    Tactic(enemy)->release();
    EXPECT_TRUE(usedUp.CheckCondition(host, ""));
}

// --- target choice ---

class TargetTest : public TalentPiecesTest {
protected:
    std::unique_ptr<BaseTalentAction> Chooser(Core* owner, std::int32_t type, std::int32_t num,
                                              std::int32_t talentId = 1) {
        struct Choice : BaseTalentAction {
            Choice(std::int32_t t, std::int32_t n) : BaseTalentAction(t, n) {}
            using BaseTalentAction::Action;
            bool Action(std::int32_t, std::int32_t, Core*) override { return false; }
        };
        auto a = std::make_unique<Choice>(type, num);
        a->Owner = owner;
        a->TalentID = talentId;
        return a;
    }
    static std::vector<std::int32_t> Indexes(const std::vector<BaseCore*>& targets) {
        std::vector<std::int32_t> out;
        for (BaseCore* t : targets) {
            out.push_back(t->Index());
        }
        return out;
    }
    void Negatives(Core* ship, int count) {
        for (int i = 0; i < count; ++i) {
            auto b = Buff(BufferType::KineHurtMinuse_int, 800 + i, 1);
            b->state = 0;
            Put(ship, b, 1);
        }
    }
};

TEST_F(TargetTest, AlliesAreCutToTheCountInListOrder) {
    Core* owner = Friend(1);
    Friend(2);
    Friend(3);
    EXPECT_EQ(Indexes(Chooser(owner, 7, 2)->GetTarget()), (std::vector<std::int32_t>{1, 2}));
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
    EXPECT_EQ(Indexes(Chooser(owner, 5, 3)->GetTarget()), (std::vector<std::int32_t>{10, 12, 13}));
}

TEST_F(TargetTest, SparingChoiceNeverTakesTheAiTargetButTalent311AppendsIt) {
    Core* owner = Friend(1);
    std::vector<Core*> foes;
    for (int i = 0; i < 5; ++i) {
        foes.push_back(Foe(10 + i));
    }
    owner->SetAiFoeTarget(foes[4]);
    for (std::uint32_t draw : {0u, 1u}) {
        randoms.assign(10, draw);
        const auto plain = Indexes(Chooser(owner, 16, 3)->GetTarget());
        EXPECT_EQ(plain.size(), 3u);
        EXPECT_EQ(std::count(plain.begin(), plain.end(), 14), 0);
        randoms.assign(10, draw);
        const auto lead = Indexes(Chooser(owner, 16, 3, 311)->GetTarget());
        ASSERT_EQ(lead.size(), 4u);
        EXPECT_EQ(lead.back(), 14);
    }
    owner->SetTarget(foes[0]);
    randoms.assign(10, 1);
    const auto spared = Indexes(Chooser(owner, 16, 3)->GetTarget());
    EXPECT_EQ(spared, (std::vector<std::int32_t>{11, 12, 13}));
}

TEST_F(TargetTest, BurdenedAlliesComeRoughlyMostBurdenedFirst) {
    struct Case {
        std::vector<int> counts;
        std::vector<int> order; // by negative count
    };
    const Case cases[] = {
        {{2, 5, 3}, {5, 3, 2}},
        {{4, 2, 6, 3}, {6, 3, 4, 2}},
        {{5, 3, 1, 2}, {5, 3, 1, 2}},
    };
    for (const Case& c : cases) {
        gm->PlayerArmy().clear();
        Core* owner = nullptr;
        for (std::size_t i = 0; i < c.counts.size(); ++i) {
            Core* ship = Friend(20 + c.counts[i]);
            Negatives(ship, c.counts[i]);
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
    EXPECT_TRUE(lone->GetTarget().empty()) << "no other ally";
    Core* weak = Friend(2);
    Friend(3)->SetHpPercent(0.5f);
    weak->SetHpPercent(0.2f);
    owner->SetHpPercent(0.1f);
    EXPECT_EQ(Indexes(Chooser(owner, 12, 0)->GetTarget()), (std::vector<std::int32_t>{2}));
    for (std::int32_t type : {0, 13, 15, 17, -1}) {
        EXPECT_TRUE(Chooser(owner, type, 0)->GetTarget().empty()) << type;
    }
}

TEST_F(TargetTest, RandomAndBurdenChoicesAllocateNothing) {
    Core* owner = Friend(1);
    for (int i = 0; i < 10; ++i) {
        Negatives(Friend(2 + i), i % 3 + 1);
        Foe(20 + i);
    }
    for (std::int32_t type : {5, 11, 16}) {
        auto chooser = Chooser(owner, type, 3);
        chooser->GetTarget(); // warm
        const long before = allocations::ThisThread();
        for (int i = 0; i < 20; ++i) {
            chooser->GetTarget();
        }
        EXPECT_EQ(allocations::ThisThread(), before) << type;
    }
}

} // namespace
} // namespace vor::test
