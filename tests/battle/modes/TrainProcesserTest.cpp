// The training mode: nothing ever sent, every answer on the spot, its own statistics and
// its own rules for talents and character traits.

#include <gtest/gtest.h>

#include <limits>

#include "battle/modes/TrainProcesser.h"
#include "battle/rules/SkillIndexQueue.h"
#include "battle/units/effects/BaseEffect.h"
#include "core/random/LCG.h"
#include "platform/engine/system/DateTime.h"
#include "platform/log/Log.h"
#include "tests/battle/modes/ModesTestSupport.h"

namespace vor::test {
namespace {

// The ship, drone, device and skill builders, the `sends` and `calls` recorders and the battle
// `data` come with the base fixture and its support header. This class adds only the way to start
// a training battle, so each test begins with Train() and then reads the recorders.
class TrainTest : public ModesTest {
protected:
    // Starts a battle in the TVE state and returns its mode. Tests that run a table call this once
    // per row and end each row with UnBinding, so no row sees the ships or the state of the one
    // before. The first test checks the returned pointer for null; the others rely on that.
    TrainProcesser* Train() {
        Start(BattleState::TVE, true); // the description's network flag does not matter
        return Mode<TrainProcesser>();
    }
};

// Sends a long run of requests through one battle and looks at the send recorder once at the end,
// so a send by any of them fails the test.
TEST_F(TrainTest, NoRequestEverSendsAndLoadingAndStartGoOnAtOnce) {
    TrainProcesser* p = Train();
    ASSERT_NE(p, nullptr);
    Core* own = Ship(1, "Client", {}, {Device(DeviceType::Common, 77), Device(DeviceType::Tactical, 88)}, {3});
    Core* rival = Ship(2, "Rivalry");
    auto held = Effect(BufferData(BufferType::KineHurtRise_int), own, rival);
    BaseEffect& effect = *held;
    EXPECT_FALSE(p->RequestLoadingEnd());
    EXPECT_FALSE(p->RequestStartBattle());
    p->RequestAddSpaceship(own);
    p->RequestRemoveUav(Drone(40, own));
    p->RequestAddSkill(Skill(90));
    p->RequestMuzzleShoot(own, nullptr, 3, own->Device()->GetCommonDeviceCore(77), rival);
    p->RequestReleaseSkill(own, own->Device()->GetTacticDeviceCore(88), rival, {}, false, 0);
    p->RequestAddEffect(&effect, 1, BuffAction::Normal, 0);
    p->RequestSecondSyncState(1);
    p->RequestReconnect();
    p->RequestAiAction(own, 1);
    p->RequestTriggerCharacter(1, 1, 1, own, "", "");
    p->RequestEndBattle(true, true);
    EXPECT_FALSE(p->isEndBattle) << "no settlement, no end flag";
    // The six damage requests run from left to right while this list is built, before the first
    // check. Four of them get a null target, which must be answered with false and not followed.
    for (bool damage :
         {p->RequestDamageSpaceship(rival, 0, nullptr, 0.0f), p->RequestEffectDamageSpaceship(&effect, rival),
          p->RequestDamageUav(nullptr, nullptr), p->RequestEffectDamageUav(&effect, nullptr),
          p->RequestDamageSkill(nullptr, nullptr), p->RequestEffectDamageSkill(&effect, nullptr)}) {
        EXPECT_FALSE(damage);
    }
    // A frame runs before the check, so a send put off until the next update would be caught as
    // well.
    Frame(0.5f);
    EXPECT_TRUE(sends.sent.empty());
    // The optional itself is empty, which differs from an empty list: the RequestAddSkill call
    // above did not create a registry.
    EXPECT_FALSE(p->CurrentSkills().has_value()) << "no skill-object registry";
}

// Runs one battle for each kind of target. Drone 40 and skill object 90 are both added through
// their requests first, so the null target expected for the skill object is the mode's own choice
// and not the result of a missing registration.
TEST_F(TrainTest, ShotTargetsAreShipsAndRegisteredDronesOnly) {
    struct Case {
        std::int32_t target; // 2 ship, 40 registered drone, 90 skill object, 0 none
        int expected;
    };
    // Expected 0 stands for a null target. In the third row the shot is still released, but with
    // no target in place of skill object 90.
    const Case cases[] = {{2, 2}, {40, 40}, {90, 0}};
    for (const Case& c : cases) {
        TrainProcesser* p = Train();
        auto weapon = Device(DeviceType::Common, 77);
        // These two counts give the two skill indexes expected of the release below: 2 muzzles
        // with 1 shot each.
        weapon->Skill()->virtualMuzzleNum = 2;
        weapon->Skill()->perShootNumber = 1;
        weapon->Skill()->isCoolTime = 1.0f;
        Core* own = Ship(1, "Client", {}, {weapon}, {3});
        Core* ship = Ship(2, "Rivalry");
        UAVCore* drone = Drone(40, ship);
        p->RequestAddUav(drone);
        AbstractSkill* skill = Skill(90);
        p->RequestAddSkill(skill);
        // Each branch is cast to BaseCore* because the conditional operator needs one common type
        // for the ship, drone and skill pointers.
        BaseCore* target = c.target == 2    ? static_cast<BaseCore*>(ship)
                           : c.target == 40 ? static_cast<BaseCore*>(drone)
                                            : static_cast<BaseCore*>(skill);
        // The flag stays on for both muzzle requests of this row and neither is refused, while the
        // tactic release at the end of the test is stopped by the same flag.
        p->SetInterrupt(true); // not consulted
        EXPECT_TRUE(p->RequestMuzzleShoot(own, nullptr, 3, weapon.get(), target));
        // This has to be an ASSERT: the next lines read element 0, which does not exist if nothing
        // was released.
        ASSERT_EQ(calls.Releases(own).size(), 1u);
        BaseCore* expected = c.expected == 2    ? static_cast<BaseCore*>(ship)
                             : c.expected == 40 ? static_cast<BaseCore*>(drone)
                                                : nullptr;
        EXPECT_EQ(calls.Releases(own)[0].target, expected) << c.target;
        EXPECT_EQ(calls.Releases(own)[0].skillIndexs.size(), 2u);
        // The answer is true here too although nothing is fired. The return value therefore does
        // not tell whether a shot left; only the release count, still 1, does.
        EXPECT_TRUE(p->RequestMuzzleShoot(own, nullptr, 3, weapon.get(), nullptr));
        EXPECT_EQ(calls.Releases(own).size(), 1u) << "no shot without a target";
        GameProxy::Instance().UnBinding();
    }

    // A drone shooter, and the tactic release that the interrupt stops.
    TrainProcesser* p = Train();
    auto tactic = Device(DeviceType::Tactical, 88);
    tactic->Skill()->virtualMuzzleNum = 2;
    tactic->Skill()->perShootNumber = 1;
    Core* owner = Ship(1, "Client", {}, {tactic});
    Core* rival = Ship(2, "Rivalry");
    UAVCore* drone = Drone(40, owner);
    p->RequestAddUav(drone);
    std::vector<ShipCore*> shots;
    {
        // The block limits the hook to this one drone shot. It notes the target that reaches
        // MuzzleFire, which shows that a ship target arrives unchanged when the shooter is a
        // drone.
        hook::Scoped<&UAVCore::MuzzleFire> fired(
            [&](UAVCore*, std::int32_t, std::int64_t, ShipCore* target, SkillIndexQueue) {
                shots.push_back(target);
            });
        p->RequestUavMuzzleShoot(drone, nullptr, 2, nullptr, rival);
    }
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0], rival);
    EXPECT_TRUE(p->RequestReleaseSkill(owner, owner->Device()->GetTacticDeviceCore(88), rival, {}, false, 0));
    ASSERT_EQ(calls.Releases(owner).size(), 1u);
    EXPECT_EQ(calls.Releases(owner)[0].skillIndexs.size(), 2u) << "fresh indexes for the release";
    // The same call as above now returns false and adds no release, so the count stays at 1.
    p->SetInterrupt(true);
    EXPECT_FALSE(p->RequestReleaseSkill(owner, owner->Device()->GetTacticDeviceCore(88), rival, {}, false, 0));
    EXPECT_EQ(calls.Releases(owner).size(), 1u);
}

// Holds the draw at 0.41 and moves the buffer rate around it. At 0.5 the draw lies within the rate
// and the buffers are applied with rate 1; at 0.2 it lies outside and they are applied with rate
// 0. The caller gets 0.41 back in both cases, so it cannot read the decision from the result.
TEST_F(TrainTest, SkillBuffReturnsTheDrawAndADroneTargetTakesItAlone) {
    struct Applied {
        ShipCore* target;
        ShipCore* releaser;
        float rate;
        BuffAction action;
    };
    std::vector<Applied> applied;
    // Notes who receives the buffers, who released them, and with what rate and action. The hook
    // stays in place to the end of the test, because the calls further down add to the same list.
    hook::Scoped<&ShipCore::ApplyBufferForSkill> apply(
        [&](ShipCore* self, ShipCore* releaser, SkillData*, float rate, BuffAction action) {
            applied.push_back({self, releaser, rate, action});
        });
    TrainProcesser* p = Train();
    Core* own = Ship(1, "Client");
    Core* rival = Ship(2, "Rivalry");
    UAVCore* drone = Drone(40, rival);
    SkillData weapon;
    weapon.SetDeviceType(DeviceType::Tactical);
    weapon.runtimeCount = 1; // draws 0.41
    weapon.bufferRate = 0.5f;
    EXPECT_FLOAT_EQ(p->RequesSkillBuff(own, &weapon, rival), 0.41f) << "the draw, not the decision";
    EXPECT_FLOAT_EQ(p->RequesSkillBuff(own, &weapon, drone), 0.41f);
    // A failed roll does not skip the call: it is the third record below, with rate 0.
    weapon.bufferRate = 0.2f;
    EXPECT_FLOAT_EQ(p->RequesSkillBuff(own, &weapon, rival), 0.41f);
    // Without a target the result is the largest float, far above any draw seen here, and nothing
    // is applied. That is why four calls leave only three records.
    EXPECT_EQ(p->RequesSkillBuff(own, &weapon, nullptr), std::numeric_limits<float>::max());
    ASSERT_EQ(applied.size(), 3u);
    EXPECT_EQ(applied[0].target, rival);
    EXPECT_EQ(applied[0].rate, 1.0f);
    EXPECT_EQ(applied[1].target, drone) << "the drone alone, not its owner";
    EXPECT_EQ(applied[1].releaser, own);
    EXPECT_EQ(applied[2].rate, 0.0f);
    EXPECT_EQ(applied[0].action, BuffAction::Tactic);
    // The action follows the weapon's device type: Tactical gave BuffAction::Tactic above, Common
    // gives BuffAction::Normal.
    weapon.SetDeviceType(DeviceType::Common);
    p->RequesSkillBuff(own, &weapon, rival);
    ASSERT_EQ(applied.size(), 4u);
    EXPECT_EQ(applied[3].action, BuffAction::Normal);
    EXPECT_TRUE(sends.sent.empty());
}

// Sets the resistance on the carrier, rolls against its drone and looks at the resistance handed
// to GetFinalBuffRate. The value is set before the drone is built, so the test holds whether the
// drone copies it or reads it from the carrier later.
TEST_F(TrainTest, ADebuffRollOnADroneWeighsTheDronesResistance) {
    TrainProcesser* p = Train();
    Core* own = Ship(1, "Client");
    Core* rival = Ship(2, "Rivalry");
    rival->Data()->debuffResist = 0.3f; // a drone resists as its carrier does
    UAVCore* drone = Drone(40, rival);
    std::vector<float> resists;
    hook::Scoped<&GameProxy::GetFinalBuffRate> finalRate{[&](GameProxy*, float, float resist, float) {
        resists.push_back(resist);
        return 1.0f;
    }};
    hook::Scoped<&ShipCore::ApplyBufferForSkill> apply([](ShipCore*, ShipCore*, SkillData*, float, BuffAction) {});
    SkillData weapon;
    weapon.SetDeviceType(DeviceType::Tactical);
    // The weapon of the previous test carries no buffer. This one gets a buffer with state 0, the
    // debuff that brings the resistance into the roll.
    auto debuff = std::make_shared<BufferData>(BufferType::KineHurtRise_int);
    debuff->state = 0;
    weapon.AddBufferData(debuff);
    p->RequesSkillBuff(own, &weapon, drone);
    // Comparing the whole list also proves that there was exactly one roll.
    EXPECT_EQ(resists, std::vector<float>{0.3f});
}

// The per-second values are the totals divided by the playing time, with 1 as the smallest
// divisor. At 0 seconds 100 / 1 gives 100 instead of a division by zero. At 3 seconds the damage,
// an integer, becomes 33, while the energy keeps its fraction, 7 / 3.
TEST_F(TrainTest, StatisticsDivideByAtLeastOneSecond) {
    struct Case {
        std::int32_t playingTime;
        std::int32_t perDamage;
        float perEnergy;
    };
    const Case cases[] = {{0, 100, 7.0f}, {1, 100, 7.0f}, {3, 33, 7.0f / 3.0f}};
    for (const Case& c : cases) {
        TrainProcesser* p = Train();
        auto player = std::make_shared<Player>();
        auto ship = std::make_shared<SpaceshipData>();
        ship->totalDamage = 100;
        ship->totalEnergyConsume = 7;
        player->AddSpaceshipData(ship);
        data.oneSelfDatas.push_back(player);
        data.playingTime = c.playingTime;
        p->RequestSecondSyncState(c.playingTime);
        EXPECT_EQ(ship->perDamage, c.perDamage) << c.playingTime;
        EXPECT_FLOAT_EQ(ship->perEnergyConsume, c.perEnergy) << c.playingTime;
        // `data` belongs to the fixture and outlives this row, so the player is taken out again;
        // otherwise the next row would add a second one beside it.
        data.oneSelfDatas.clear();
        GameProxy::Instance().UnBinding();
    }
}

// The talent action is recorded for each id in the table, while TakeTheLeadEffect must run for 311
// and for neither of the other two.
TEST_F(TrainTest, TalentsRunTheirActionAndOnly311TakesTheLead) {
    struct Case {
        std::int32_t talentId;
        int leads;
    };
    const Case cases[] = {{311, 1}, {215, 0}, {314, 0}};
    for (const Case& c : cases) {
        TrainProcesser* p = Train();
        Core* ship = Ship(1);
        Core* target = Ship(2, "Rivalry");
        // The request below carries indexes but no talent id, so the id has to be found through
        // the ship's captain and its talent. Both objects are built here for that reason.
        ship->Data()->captain = std::make_shared<CaptainData>();
        ship->Data()->captain->talent = std::make_shared<TalentData>();
        ship->Data()->captain->talent->talentId = c.talentId;
        int leads = 0;
        int effects = 0;
        hook::Scoped<&GameProxy::TakeTheLeadEffect> lead([&](GameProxy*, Core* source, const std::vector<Core*>& t) {
            EXPECT_EQ(source, ship);
            EXPECT_EQ(t, (std::vector<Core*>{target}));
            ++leads;
        });
        hook::Scoped<&GameProxy::TriggerTalentEffect> effect(
            [&](GameProxy*, std::int32_t, Core*, const std::vector<Core*>&) { ++effects; });
        p->RequestTriggerTalent(3, 4, ship, {target}, {1});
        // A null ship is ignored: the counts checked next are still those of a single call.
        p->RequestTriggerTalent(3, 4, nullptr, {target}, {1});
        EXPECT_EQ(leads, c.leads) << c.talentId;
        EXPECT_EQ(effects, 0) << "no other talent effect in training";
        ASSERT_EQ(calls.Talents(ship).size(), 1u);
        EXPECT_EQ(calls.Talents(ship)[0].triggerIndex, 3);
        EXPECT_EQ(calls.Talents(ship)[0].actionIndex, 4);
        GameProxy::Instance().UnBinding();
    }
}

TEST_F(TrainTest, DroneReleaseTraitsDrawTheirChance) {
    // Midnight plus 7 s of local time: the seed is param2 + 7.
    engine::DateTime::SetSource([] { return engine::DateTime::UnixEpochTicks + 7 * engine::DateTime::TicksPerSecond; },
                                0);
    // `seed` is compared only in rows that fire, so the others just leave it at 0. A null `error`
    // means that the log is not checked.
    struct Case {
        const char* name;
        bool droneAction;
        std::string param, param2;
        bool fires;
        std::int64_t seed;
        const char* error;
    };
    // LCG(7).next() = 0.85; LCG(-7 + 7 = 0).next() = 0.
    const Case cases[] = {
        {"chance 1 always fires", true, "1", "0", true, 7, nullptr},
        {"chance 0 fires only on a draw of 0", true, "0", "-7", true, 0, nullptr},
        {"chance 0, draw above", true, "0", "0", false, 0, nullptr},
        {"chance below the draw", true, "0.05", "0", false, 0, nullptr},
        {"empty chance", true, "", "0", false, 0, nullptr},
        {"chance not a number", true, "abc", "0", false, 0, nullptr},
        {"seed base not a decimal integer", true, "1", "1.5", false, 0,
         "TrainProcesser.RequestTriggerCharacter : the seed base is not a decimal integer"},
        {"other actions fire with seed -1", false, "", "", true, -1, nullptr},
    };
    // For the drone action the trait fires when the first draw of LCG(param2 + 7) is not above the
    // chance in param. With param2 "0" the draw is 0.85: chance 1 fires, 0.05 does not. With "-7"
    // the seed and the draw are 0, and even chance 0 fires because equal counts as a success.
    for (const Case& c : cases) {
        TrainProcesser* p = Train();
        Core* ship = Ship(1);
        // Trait 30 whose row at position 2 has trigger kind 3 and the drone or the none action.
        auto trait = std::make_shared<CharacterData>();
        trait->characterId = 30;
        // Rows 0 and 1 are there to put the tested row at position 2. Their trigger kind 1 does
        // not match the 3 that the request asks for.
        for (int row = 0; row < 3; ++row) {
            auto rad = std::make_shared<RAData>();
            rad->trigger = row == 2 ? 3 : 1;
            rad->action = row == 2 && c.droneAction ? 6 : 0;
            trait->AddRAD(rad);
        }
        ship->Data()->AddCharacterData(trait);
        // Runs after the trait is in the ship's data, so that the character part can pick it up
        // from there.
        ship->Character()->Initialize(ship, false);
        log::Capture capture;
        p->RequestTriggerCharacter(30, 2, 3, ship, c.param, c.param2);
        const auto& syncs = calls.Traits(ship);
        ASSERT_EQ(syncs.size(), c.fires ? 1u : 0u) << c.name;
        if (c.fires) {
            // The drone action passes on the seed it drew with, such as -7 + 7 = 0. Other actions
            // pass -1, and an empty param2 does not stop them.
            EXPECT_EQ(syncs[0].seed, c.seed) << c.name;
            // The values move over by one: the request's param2 arrives as param, and "0" takes
            // the place of param2. The chance itself is not passed on.
            EXPECT_EQ(syncs[0].param, c.param2) << c.name;
            EXPECT_EQ(syncs[0].param2, "0");
        }
        if (c.error != nullptr) {
            EXPECT_TRUE(capture.Contains(c.error)) << c.name;
        }
        GameProxy::Instance().UnBinding();
    }
    // The time source is static and would outlive this test, so the fixed clock is removed for the
    // tests that follow.
    engine::DateTime::SetSource(nullptr);
    EXPECT_FLOAT_EQ(LCG(7).next(), 0.85f) << "the draw the table above relies on";
}

// No frame is run anywhere in this test, so each effect checked here must be in place when its
// request returns.
TEST_F(TrainTest, OrdersShieldsAndDronesApplyAtOnce) {
    TrainProcesser* p = Train();
    Core* ship = Ship(1);
    // The two orders act on different things: 2000 shows up as self-discipline, 2 as a change of
    // the AI type.
    p->RequestSwitchOrder(ship, 2000);
    EXPECT_TRUE(ship->AI()->SelfDiscipline());
    p->RequestSwitchOrder(ship, 2);
    EXPECT_EQ(ship->AI()->Type(), AiType::OffLine);
    p->RequestSwitchOrder(nullptr, 2);
    // The limit of 60 lies between the two values given to Refresh: with 50 the shield cannot
    // rise, with 100 it can.
    ship->Data()->shield->hpLimit = 60;
    ship->Defense()->Refresh(50);
    EXPECT_TRUE(p->RequestReleaseShield(ship)) << "true even when the shield cannot rise";
    EXPECT_FALSE(ShieldUp(ship));
    ship->Defense()->Refresh(100);
    EXPECT_TRUE(p->RequestReleaseShield(ship));
    EXPECT_TRUE(ShieldUp(ship));
    p->RequestCancelReleaseShield(ship);
    EXPECT_FALSE(ShieldUp(ship));
    // False is the answer for a missing ship, whereas a shield too weak to rise was still answered
    // with true.
    EXPECT_FALSE(p->RequestReleaseShield(nullptr));
    p->RequestReleaseDrone(ship, 4);
    EXPECT_EQ(calls.Drones(ship), (std::vector<std::int32_t>{4}));
    EXPECT_TRUE(sends.sent.empty());
}

} // namespace
} // namespace vor::test
