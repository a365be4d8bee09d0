// The two-side combat requests beside their members: the command each one goes as, the
// registries of drones and skill objects (kept up while interrupted), the units a request
// needs, and the skill-buff roll's draw and rate.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "battle/modes/DoubleProcesser.h"
#include "core/random/LCG.h"
#include "tests/battle/modes/ModesTestSupport.h"

namespace vor::test {
namespace {

// Runs the requests in a duel as client 1, which is not the master. The id and role are set before
// Start, and the tests then call the running mode directly and read what it sent or packed.
class DoubleCombatTest : public ModesTest {
protected:
    DoubleProcesser* Double() {
        data.clientId = 1;
        data.isMaster = false;
        Start(BattleState::DUEL, true);
        return Mode<DoubleProcesser>();
    }
};

TEST_F(DoubleCombatTest, EachRequestSentAtOnceGoesAsItsOwnCommand) {
    // With this off a shot goes out immediately as its own 60625, so it shows up in `sends` like
    // the other requests.
    data.isOptimizeMuzzleShootPack = false;
    DoubleProcesser* p = Double();
    Core* own = Ship(1, "Client", {}, {Device(DeviceType::Common, 55)});
    Core* rival = Ship(2, "Enemy");
    AbstractSkill* missile = Skill(70, rival);
    DeviceData* dc = own->Data()->devices().front().get();
    BufferData def(BufferType::KineHurtRise_int);
    def.id = 600;
    std::unique_ptr<BaseEffect> effect = Effect(def, own, rival);
    SkillData weapon;
    weapon.bufferRate = 1.0f;
    struct Case {
        const char* name;
        std::function<void()> request;
        int code;
    };
    const Case cases[] = {
        {"shot", [&] { p->RequestMuzzleShoot(own, nullptr, 1, dc, rival); }, 60625},
        {"buff", [&] { p->RequestAddEffect(effect.get(), 1, BuffAction::Normal, 0); }, 60007},
        {"buff end", [&] { p->RequestRemoveEffect(effect.get()); }, 60009},
        {"buff damage on a ship", [&] { p->RequestEffectDamageSpaceship(effect.get(), rival); }, 60008},
        {"buff damage on a skill object", [&] { p->RequestEffectDamageSkill(effect.get(), missile); }, 60008},
        {"skill-buff roll", [&] { p->RequesSkillBuff(own, &weapon, rival); }, 60032},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the comparison below demands exactly one command per request
        // and nothing left from building the units. Buff damage shares 60008 whether it lands on a
        // ship or on a skill object.
        sends.sent.clear();
        c.request();
        EXPECT_EQ(sends.Codes(), std::vector<int>{c.code}) << c.name;
    }
}

TEST_F(DoubleCombatTest, TheRegistriesKeepUpWhileInterruptedAndNeedTheOwnerUnit) {
    DoubleProcesser* p = Double();
    Core* own = Ship(1, "Client");
    UAVCore* first = Drone(40, own);
    UAVCore* second = Drone(40, own);
    // Both drones already exist at this point, and a built drone announces itself to the battle,
    // so the explicit requests are what decide the order: first takes slot 40, then second takes
    // it over.
    p->RequestAddUav(first);
    ASSERT_TRUE(p->CurrentUavCores()->contains(40));
    EXPECT_EQ(p->CurrentUavCores()->at(40).get(), first);
    p->RequestAddUav(second);
    EXPECT_EQ(p->CurrentUavCores()->at(40).get(), second) << "a drone of the same index replaces the first";

    // Skill objects follow the opposite rule to drones: the second request for index 80 leaves the
    // first object in place.
    AbstractSkill* kept = Skill(80, own);
    AbstractSkill* sameIndex = Skill(80, own);
    p->RequestAddSkill(kept);
    p->RequestAddSkill(sameIndex);
    ASSERT_TRUE(p->CurrentSkills()->contains(80));
    EXPECT_EQ(p->CurrentSkills()->at(80).get(), kept) << "an index already registered keeps its object";
    // The size is compared with itself rather than with 0, because the registrations above may
    // already have put entries in the pack.
    const std::size_t created = p->FightPack().createUnit.size();
    p->RequestAddSkill(Skill(81, nullptr));
    EXPECT_FALSE(p->CurrentSkills()->contains(81)) << "no owner unit: not registered";
    EXPECT_EQ(p->FightPack().createUnit.size(), created) << "nor reported";

    // An interrupt must not stop the bookkeeping, or the maps would no longer match the units in
    // the battle. A drone is taken out by its object, a skill object by its index.
    p->SetInterrupt(true);
    UAVCore* late = Drone(42, own);
    p->RequestAddUav(late);
    EXPECT_TRUE(p->CurrentUavCores()->contains(42)) << "registered while interrupted";
    p->RequestRemoveUav(late);
    EXPECT_FALSE(p->CurrentUavCores()->contains(42)) << "and unregistered";
    p->RemoveSkill(80);
    EXPECT_FALSE(p->CurrentSkills()->contains(80)) << "dropped by index while interrupted";
}

TEST_F(DoubleCombatTest, RequestsWithoutTheirUnitsSendNothing) {
    data.isOptimizeMuzzleShootPack = false;
    DoubleProcesser* p = Double();
    Core* own = Ship(1, "Client", {}, {Device(DeviceType::Common, 55)});
    UAVCore* drone = Drone(40, own);
    DeviceData* dc = own->Data()->devices().front().get();
    AbstractSkill* shell = Skill(90, own);
    SkillData weapon;
    weapon.bufferRate = 1.0f;
    // Cleared after the units are built, so that the check for an empty list covers only the
    // requests below.
    sends.sent.clear();
    // True does not mean that a shot was sent: both calls return it with a unit missing, and
    // `sends` stays empty.
    EXPECT_TRUE(p->RequestMuzzleShoot(own, nullptr, 1, dc, nullptr)) << "no target";
    EXPECT_TRUE(p->RequestMuzzleShoot(nullptr, nullptr, 1, dc, own)) << "no ship";
    p->RequestUavMuzzleShoot(drone, nullptr, 1, dc, nullptr);
    // The largest float marks a roll that could not be made, distinct from the 0 and 1 that a made
    // roll returns in the tests below.
    EXPECT_EQ(p->RequesSkillBuff(nullptr, &weapon, own), std::numeric_limits<float>::max()) << "no releaser";
    EXPECT_TRUE(sends.sent.empty());
    // False tells the caller that the request was not handled here, which is also why no hit
    // appears in the pack.
    EXPECT_FALSE(p->RequestDamageSkill(Skill(91, own), shell)) << "left to the façade";
    EXPECT_TRUE(p->FightPack().unitHit.empty());
}

TEST_F(DoubleCombatTest, ABuffOnTheShipOfIndexOneIsReported) {
    DoubleProcesser* p = Double();
    Core* own = Ship(1, "Client");
    BufferData def(BufferType::KineHurtRise_int);
    def.id = 600;
    // Creator and bearer are the same ship, so the index 1 in both messages can only be that
    // ship's.
    std::unique_ptr<BaseEffect> effect = Effect(def, own, own);
    p->RequestAddEffect(effect.get(), 1, BuffAction::Normal, 0);
    p->RequestRemoveEffect(effect.get());
    // An assertion rather than an expectation, because the typed reads below need both messages to
    // be there in this order.
    ASSERT_EQ(sends.Codes(), (std::vector<int>{60007, 60009}));
    EXPECT_EQ(sends.At<C2SSingleCreateBuff>(0).index, 1);
    EXPECT_EQ(sends.At<C2SSingleBuffEnd>(1).index, 1);
}

// A tactic's draw is the first value of a generator seeded with its use count: a rate equal to
// the draw is not reached, the next float above it is; any other weapon's rate is its own.
TEST_F(DoubleCombatTest, ATacticRollDrawsFromItsCountAgainstTheWeaponsOwnRate) {
    DoubleProcesser* p = Double();
    Core* own = Ship(1, "Client");
    Core* rival = Ship(2, "Enemy");
    SkillData tactic;
    tactic.SetDeviceType(DeviceType::Tactical);
    for (const std::int64_t count : {std::int64_t{7}, std::int64_t{12345}}) {
        // Set once for both rates, so the second roll must meet the same draw as the first. A roll
        // that advanced the count would break the comparison with `draw`.
        tactic.runtimeCount = count;
        LCG lcg(count);
        const float draw = lcg.next();
        struct Case {
            float rate;
            float hit;
        };
        // The two rates pin the comparison as strict: a rate equal to the draw misses and returns
        // 0, and the next float above it hits and returns 1.
        for (const Case c : {Case{draw, 0.0f}, Case{std::nextafter(draw, 2.0f), 1.0f}}) {
            tactic.bufferRate = c.rate;
            EXPECT_EQ(p->RequesSkillBuff(own, &tactic, rival), c.hit) << count << " rate " << c.rate;
            // The message carries the outcome scaled to a million, not the weapon's rate. A miss
            // is sent too, with 0.
            EXPECT_EQ(sends.Last<C2SSkillBuffTrigger>().randomRate, c.hit == 1.0f ? 1000000 : 0);
        }
    }
}

TEST_F(DoubleCombatTest, ADebuffRollBetweenDronesTakesTheirOwnEnhanceAndResist) {
    DoubleProcesser* p = Double();
    Core* own = Ship(1, "Client");
    Core* rival = Ship(2, "Enemy");
    UAVCore* ownDrone = Drone(40, own);
    UAVCore* rivalDrone = Drone(41, rival);
    // Each hook answers non-zero for one drone only. Asking the wrong drone, or the owning ships,
    // would put a 0 among the recorded arguments instead of 0.25 or 0.75.
    hook::Scoped<&UAVCore::GetDebuffEnhance> enhance{
        [ownDrone](const UAVCore* d) { return d == ownDrone ? 0.25f : 0.0f; }};
    hook::Scoped<&UAVCore::GetDebuffResist> resist{
        [rivalDrone](const UAVCore* d) { return d == rivalDrone ? 0.75f : 0.0f; }};
    std::vector<std::array<float, 3>> asked;
    // Records the arguments and returns 0 in place of the real rate, so the roll's result does not
    // depend on chance.
    hook::Scoped<&GameProxy::GetFinalBuffRate> finalRate{[&](GameProxy*, float e, float r, float rate) {
        asked.push_back({e, r, rate});
        return 0.0f;
    }};
    SkillData weapon;
    weapon.bufferRate = 0.5f;
    auto debuff = std::make_shared<BufferData>(BufferType::KineHurtRise_int);
    debuff->state = 0;
    weapon.AddBufferData(debuff);
    EXPECT_EQ(p->RequesSkillBuff(ownDrone, &weapon, rivalDrone), 0.0f) << "the final rate of 0 is never reached";
    // Exactly one question, in the order the releaser's enhance, the target's resist, the weapon's
    // own rate.
    EXPECT_EQ(asked, (std::vector<std::array<float, 3>>{{0.25f, 0.75f, 0.5f}}));
}

} // namespace
} // namespace vor::test
