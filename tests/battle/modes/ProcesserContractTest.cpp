// The battle-mode contract and the base processer: what a mode overriding nothing sends and
// answers, the flush of both batches by frame time, the attacker pool, the hosting setters
// and the registries.

#include <gtest/gtest.h>

#include <limits>

#include "battle/modes/Processers.h"
#include "battle/modes/ReplayTransfer.h"
#include "battle/modes/SingleProcesser.h"
#include "battle/rules/FightTime.h"
#include "tests/battle/modes/ModesTestSupport.h"

namespace vor::test {
namespace {

// A mode that overrides nothing but creates the registries, as every real mode does.
class PlainProcesser : public IProcesser {
public:
    // The base class leaves both registries unset. The registry test below reads them through
    // CurrentUavCores() and CurrentSkills(), so they must exist before the first RequestAddUav or
    // RequestAddSkillForReplay.
    explicit PlainProcesser(FightData* data) : IProcesser(data) {
        currentUavCores.emplace();
        currentSkills.emplace();
    }
    using IProcesser::AddUnitExplode;
    using IProcesser::AddUnitHit;
};

using ContractTest = ModesTest;

// The plain mode is called directly, without OnStrat, while Start provides the battle and ships
// around it. The first half must leave the send list empty, because the second half reads messages
// by position and position 0 has to be the first stone request.
TEST_F(ContractTest, AModeOverridingNothingSendsOnlyTheBaseRequestsAndAnswersNeutrally) {
    Start(BattleState::PVE, false);
    Core* own = Ship(1, "Client");
    Core* rival = Ship(2, "Rivalry");
    PlainProcesser p(&data);
    // The explicit return type keeps the getter handing out the proxy's own list by reference;
    // with a deduced type the lambda would return a copy.
    p.SetAllArmyGetter([this]() -> const CoreList& { return GameProxy::Instance().LogicRequestAllArmyInGame2(); });

    EXPECT_FALSE(p.RequestLoadingEnd());
    EXPECT_FALSE(p.RequestStartBattle());
    EXPECT_FALSE(p.RequestMuzzleShoot(own, nullptr, 1, nullptr, rival));
    EXPECT_FALSE(p.RequestReleaseSkill(own, nullptr, rival, {}, true, 0));
    EXPECT_FALSE(p.RequestReleaseShield(own));
    EXPECT_FALSE(p.CallbackReleaseShield(own, true));
    EXPECT_TRUE(p.CallbackReleaseSkill(own, nullptr, rival, {}, true, 0));
    EXPECT_FALSE(p.RequestDamageSpaceship(rival, 0, nullptr, 1.0f));
    EXPECT_FALSE(p.RequestEffectDamageSpaceship(nullptr, rival));
    EXPECT_FALSE(p.RequestDamageUav(nullptr, nullptr));
    EXPECT_FALSE(p.RequestEffectDamageUav(nullptr, nullptr));
    EXPECT_FALSE(p.RequestDamageSkill(nullptr, nullptr));
    EXPECT_FALSE(p.RequestEffectDamageSkill(nullptr, nullptr));
    EXPECT_FALSE(p.RequestDamageDefender(rival, nullptr));
    EXPECT_FALSE(p.RequestDamageDefender(rival, nullptr, {}));
    EXPECT_TRUE(p.IsAllowOperateShip());
    // The neutral answer is the largest finite float, not 0, so a caller can tell it from a real
    // rate of zero.
    EXPECT_EQ(p.RequesSkillBuff(own, nullptr, rival), std::numeric_limits<float>::max());
    p.RequestAddSpaceship(own);
    p.RequestReleaseDrone(own, 1);
    p.RequestSecondSyncState(3);
    p.RequestSwitchOrder(own, 1000);
    p.RequestTriggerTalent(0, 0, own, {rival}, {});
    p.RequestReconnect();
    p.RequestEndBattle(true, true);
    EXPECT_TRUE(sends.sent.empty());

    // The retreat is answered locally.
    p.RequesShipRetreat(own);
    EXPECT_TRUE(own->IsInState(ShipStatus::JumpOut));

    p.RequestObstaclesCreat(4);
    p.RequestChangeAttackTarget(own, nullptr, nullptr);
    p.RequestChangeAttackTarget(rival, own, own); // not this client's, not master: not sent
    p.RequestChangeAttackTarget(nullptr, own, own);
    p.RequestCahangeBattleSpeed(2.0f);
    // From here on the interrupt holds back the stone request and nothing else in this list:
    // RequestObstaclesCreat(5) leaves no message, while the speed and target changes after it
    // still go. The five codes are therefore stones 4, target null, speed 2, speed 1 and target
    // rival, at positions 0 to 4.
    p.SetInterrupt(true);
    p.RequestObstaclesCreat(5);
    p.RequestCahangeBattleSpeed(1.0f); // the interrupt is not consulted
    p.RequestChangeAttackTarget(own, rival, own);
    EXPECT_EQ(sends.Codes(), (std::vector<int>{60038, 60640, 60037, 60037, 60640}));
    EXPECT_EQ(sends.At<C2SFallingStoneUp>(0).num, 4);
    const auto& change = sends.At<C2SShipChangeTarget>(1);
    EXPECT_EQ(change.index, 1);
    // A null target and a null third argument both travel as index 0. In message 4 the same two
    // fields carry 2 for rival and 1 for own, which shows that the third argument fills
    // targetAiIndex.
    EXPECT_EQ(change.targetIndex, 0);
    EXPECT_EQ(change.targetAiIndex, 0);
    EXPECT_EQ(sends.At<C2SShipChangeTarget>(4).targetIndex, 2);
    EXPECT_EQ(sends.At<C2SShipChangeTarget>(4).targetAiIndex, 1);
    EXPECT_FLOAT_EQ(sends.At<C2SChangeFieldSpeed>(2).speed, 2.0f);
    EXPECT_FLOAT_EQ(sends.At<C2SChangeFieldSpeed>(3).speed, 1.0f);
    for (const Sent& s : sends.sent) {
        EXPECT_FALSE(s.isWaiting);
        EXPECT_FALSE(s.isReSend);
    }
}

// An army query without its getter returns a reference to an empty list, and the address check
// shows two of the queries sharing one object. The second part asks the mode bound to the proxy,
// whose getters are in place, and not p.
TEST_F(ContractTest, ArmyQueriesAnswerTheEmptyListUntilTheirGetterAndMasterKeepsNoHistory) {
    PlainProcesser p(&data);
    EXPECT_TRUE(p.GetAllArmy().empty());
    EXPECT_TRUE(p.GetEnemeyArmy().empty());
    EXPECT_TRUE(p.GetPlayerArmy().empty());
    EXPECT_EQ(&p.GetAllArmy(), &p.GetEnemeyArmy());
    p.SetHosting(1, true); // changes nothing without a list
    // The last call decides: true followed by false reads false, with no count of how often master
    // was set.
    p.SetMaster(true);
    p.SetMaster(false);
    EXPECT_FALSE(p.GetMaster());

    Start(BattleState::PVE, false);
    Core* own = Ship(1, "Client");
    Ship(2, "Enemy"); // in the battle, not in the player's army
    IProcesser* mode = GameProxy::Instance().Processer();
    ASSERT_EQ(mode->GetAllArmy().size(), 2u);
    ASSERT_EQ(mode->GetPlayerArmy().size(), 1u);
    EXPECT_EQ(mode->GetPlayerArmy()[0].get(), own);
}

TEST_F(ContractTest, FlushRunsOnFrameTimeAndDropsTheExcess) {
    struct Case {
        std::vector<float> frames;
        std::vector<int> packsPerFrame; // 60030 sends after each frame
        float accAfter;
        float battleClockScale;
    };
    const Case cases[] = {
        {{0.25f}, {1}, 0.0f, 1.0f},
        {{0.1f, 0.1f}, {0, 1}, 0.0f, 1.0f},
        {{0.05f, 0.05f, 0.05f}, {0, 0, 1}, 0.0f, 1.0f},
        {{0.3f, 0.05f, 0.06f}, {1, 1, 2}, 0.0f, 1.0f}, // 0.2 of the first frame is not carried
        {{0.25f, 0.25f}, {1, 2}, 0.0f, 0.0f},          // paused battle clock: same pace
    };
    for (const Case& c : cases) {
        Start(BattleState::PVE, true);
        FightTime::timeScale = c.battleClockScale;
        auto* p = Mode<SingleProcesser>();
        ASSERT_NE(p, nullptr);
        sends.sent.clear();
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            // An empty pack is not sent, so each frame first queues one drone removal with an
            // index of its own. The number of sends then depends on the timer alone.
            p->RequestRemoveUav(Drone(static_cast<std::int32_t>(i + 1), nullptr));
            Frame(c.frames[i]);
            EXPECT_EQ(static_cast<int>(sends.sent.size()), c.packsPerFrame[i]) << "frame " << i;
        }
        EXPECT_FLOAT_EQ(p->AccTime(), c.accAfter);
        GameProxy::Instance().UnBinding();
        // timeScale is static, so the paused value of the last row would otherwise reach the tests
        // that run after this one.
        FightTime::timeScale = 1.0f;
    }
}

// With isOptimizeMuzzleShootPack set, shots gather in a pack of their own that goes out as 60625.
// Nothing enters the fight pack here, so no 60030 accompanies it. Each queued shot holds one
// record from the attacker pool until the flush returns it: 30 falls to 27 for three shots and is
// 30 again after the frame.
TEST_F(ContractTest, OnlyMuzzleShotsSendTheShotPackAndTheRecordsGoBackInListOrder) {
    data.isOptimizeMuzzleShootPack = true;
    Start(BattleState::PVE, true);
    auto* p = Mode<SingleProcesser>();
    Core* own = Ship(1, "Client", {}, {Device(DeviceType::Common, 77)});
    Core* rival = Ship(2, "Rivalry");
    DeviceData* dc = own->Device()->GetCommonDeviceCore(77);
    EXPECT_TRUE(p->RequestMuzzleShoot(own, nullptr, 4, dc, rival));
    EXPECT_TRUE(p->RequestMuzzleShoot(own, nullptr, 5, dc, rival));
    EXPECT_TRUE(p->RequestMuzzleShoot(own, nullptr, 6, dc, rival));
    const ObjectPool<GAttacker>* pool = p->AttackerPool();
    EXPECT_EQ(pool->Available(), 30 - 3) << "30 records made ahead";
    Frame(0.2f);
    ASSERT_EQ(sends.Codes(), (std::vector<int>{60625}));
    const auto& shots = sends.At<C2SAttack>(0).attackers;
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[0].muzzleId, 4);
    EXPECT_EQ(shots[2].muzzleId, 6);
    EXPECT_TRUE(shots[1].skillIndexs.empty()); // the server assigns them
    EXPECT_EQ(shots[1].deviceUid, 77);
    EXPECT_EQ(shots[1].targetIndex, 2);
    EXPECT_EQ(pool->Available(), 30);
    EXPECT_EQ(p->MuzzleShootPackSize(), 0u);

    // Released first to last, each into the slot below the next free one: handed out last
    // to first, with the values of their last use.
    GAttacker* a = p->AllocateAttacker();
    GAttacker* b = p->AllocateAttacker();
    GAttacker* c = p->AllocateAttacker();
    // Shots 4, 5 and 6 were released in that order, so the record of 6 comes out first. The pool
    // does not reset a record, hence code that allocates one must write each field it relies on.
    EXPECT_EQ(a->muzzleId, 6);
    EXPECT_EQ(b->muzzleId, 5);
    EXPECT_EQ(c->muzzleId, 4);
    Frame(0.2f);
    // No shot is requested after the first flush, yet a second pack goes: AllocateAttacker itself
    // puts the record in the shot pack, so allocating and queueing are one step.
    EXPECT_EQ(sends.sent.size(), 2u);
}

TEST_F(ContractTest, EmptyPacksNeverGoTheFightPackGoesFirstAndNothingGoesAfterDestroy) {
    data.isOptimizeMuzzleShootPack = true;
    Start(BattleState::PVE, true);
    auto* p = Mode<SingleProcesser>();
    Core* own = Ship(1, "Client", {}, {Device(DeviceType::Common, 77)});
    Core* rival = Ship(2, "Rivalry");
    Frame(0.5f);
    EXPECT_TRUE(sends.sent.empty());

    // The shot is queued before the drone removal, yet 60030 comes out before 60625. The order
    // belongs to the flush, not to the requests.
    p->RequestMuzzleShoot(own, nullptr, 1, own->Device()->GetCommonDeviceCore(77), rival);
    p->RequestRemoveUav(Drone(50, own));
    Frame(0.5f);
    EXPECT_EQ(sends.Codes(), (std::vector<int>{60030, 60625}));
    EXPECT_EQ(p->FightPack().unitExplode.size(), 0u);

    sends.sent.clear();
    p->RequestRemoveUav(Drone(51, own));
    p->RequestMuzzleShoot(own, nullptr, 1, own->Device()->GetCommonDeviceCore(77), rival);
    // Both packs are filled again right before the mode ends. OnDestory drops them without a last
    // flush and gives up the attacker pool, so AttackerPool() is null from then on.
    p->OnDestory();
    Frame(0.5f);
    EXPECT_TRUE(sends.sent.empty());
    EXPECT_EQ(p->AttackerPool(), nullptr);
}

// A hit counts as content even when no unit was created or exploded. The mode built by Start has
// nothing queued, so the one 60030 comes from p, which OnStrat has connected to the frames.
TEST_F(ContractTest, APackOfHitsAloneGoes) {
    Start(BattleState::PVE, true); // a battle runs
    PlainProcesser p(&data);
    p.OnStrat();
    sends.sent.clear();
    C2SSingleHit hit;
    p.AddUnitHit(hit);
    Frame(0.2f);
    EXPECT_EQ(sends.Codes(), (std::vector<int>{60030}));
    Frame(0.2f);
    EXPECT_EQ(sends.sent.size(), 1u) << "the hits sent are cleared";
    p.OnDestory();
}

TEST_F(ContractTest, BindingClearsTheEndOfBattle) {
    PlainProcesser p(&data);
    p.isEndBattle = true; // a mode bound again after its last battle ended
    p.OnStrat();
    EXPECT_FALSE(p.isEndBattle);
    p.OnDestory();
}

// Start is not called, so OnStrat alone does not get the timer running. The pack holds an
// explosion and a frame of 0.5 is five times the interval, yet the accumulator stays at 0: time
// before the battle exists does not count towards the first flush.
TEST_F(ContractTest, NothingAccumulatesWhileNoBattleIsBuilt) {
    PlainProcesser p(&data);
    p.OnStrat();
    C2SSingleUnitExplode explode;
    explode.units.emplace_back().index = 3;
    p.AddUnitExplode(explode);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(p.AccTime(), 0.0f);
    EXPECT_TRUE(sends.sent.empty());
    p.OnDestory();
}

TEST_F(ContractTest, HostingSettersSetHostingAndSyncPathPerTable) {
    // SetHosting gives the named player's ships the hosting flag passed in and the opposite sync
    // path. In the SetSelfHostingDuel rows the path is the opposite of the master flag. In the
    // SetOtherHostingDuel rows hosting comes on for state 2 and goes off for 0, 1 and 7; as
    // master, state 1 leaves the path alone, which takes two rows with opposite start values to
    // show.
    struct Case {
        const char* name;
        std::function<void(IProcesser&)> call;
        // Both ships start with this path value, so a ship the call must not touch shows it
        // unchanged: in the first row it is true, own goes to false and the rival keeps true.
        bool startSyncPath;
        bool ownHosting, ownSyncPath;     // ships of player 1 (this client)
        bool rivalHosting, rivalSyncPath; // ships of player 2
    };
    const Case cases[] = {
        {"SetHosting on", [](IProcesser& p) { p.SetHosting(1, true); }, true, true, false, false, true},
        {"SetHosting off", [](IProcesser& p) { p.SetHosting(1, false); }, false, false, true, false, false},
        {"SelfDuel hosted, not master", [](IProcesser& p) { p.SetSelfHostingDuel(1, true, false); }, false, true, true,
         false, false},
        {"SelfDuel hosted, master", [](IProcesser& p) { p.SetSelfHostingDuel(1, true, true); }, true, true, false,
         false, true},
        {"OtherDuel 0 master", [](IProcesser& p) { p.SetOtherHostingDuel(2, 0, true); }, false, false, false, false,
         true},
        {"OtherDuel 1 master leaves the path", [](IProcesser& p) { p.SetOtherHostingDuel(2, 1, true); }, true, false,
         true, false, true},
        {"OtherDuel 1 master leaves an unset path", [](IProcesser& p) { p.SetOtherHostingDuel(2, 1, true); }, false,
         false, false, false, false},
        {"OtherDuel 2 master", [](IProcesser& p) { p.SetOtherHostingDuel(2, 2, true); }, true, false, true, true,
         false},
        {"OtherDuel 1 not master", [](IProcesser& p) { p.SetOtherHostingDuel(2, 1, false); }, false, false, false,
         false, true},
        {"OtherDuel 7 not master", [](IProcesser& p) { p.SetOtherHostingDuel(2, 7, false); }, true, false, true, false,
         true},
        {"EnemyWolf master", [](IProcesser& p) { p.SetEnemyHostingWolf(true); }, true, false, true, true, false},
        {"EnemyWolf not master", [](IProcesser& p) { p.SetEnemyHostingWolf(false); }, false, false, false, true, true},
        {"MasterSyncPath", [](IProcesser& p) { p.SetMasterSyncPath(); }, true, false, false, false, false},
        {"SelfSyncPath", [](IProcesser& p) { p.SetSelfSyncPath(); }, true, false, false, false, true},
    };
    for (const Case& c : cases) {
        IProcesser* p = Start(BattleState::PVE, false);
        Core* own = Ship(1, "Client");
        Core* rival = Ship(2, "Rivalry");
        own->Sync()->SetSyncPath(c.startSyncPath);
        rival->Sync()->SetSyncPath(c.startSyncPath);
        c.call(*p);
        EXPECT_EQ(own->IsHosting(), c.ownHosting) << c.name;
        EXPECT_EQ(own->Properties()->syncPath, c.ownSyncPath) << c.name;
        EXPECT_EQ(rival->IsHosting(), c.rivalHosting) << c.name;
        EXPECT_EQ(rival->Properties()->syncPath, c.rivalSyncPath) << c.name;
        GameProxy::Instance().UnBinding();
    }
}

TEST_F(ContractTest, DroneRegistryReplacesAndSkillRegistryKeepsTheFirst) {
    PlainProcesser p(&data);
    UAVCore* first = Drone(5, nullptr);
    UAVCore* second = Drone(5, nullptr);
    p.RequestAddUav(first);
    p.RequestAddUav(second);
    EXPECT_EQ(p.CurrentUavCores()->at(5).get(), second);
    AbstractSkill* a = Skill(9);
    AbstractSkill* b = Skill(9);
    p.RequestAddSkillForReplay(a);
    p.RequestAddSkillForReplay(b);
    EXPECT_EQ(p.CurrentSkills()->at(9).get(), a);
    // In the base, both removals leave the registries as they are, so the sizes stay at 1. A live
    // drone leaves the registry when its explosion notice is applied.
    p.RemoveSkill(9);
    p.RequestRemoveUav(second);
    EXPECT_EQ(p.CurrentSkills()->size(), 1u);
    EXPECT_EQ(p.CurrentUavCores()->size(), 1u);
}

} // namespace
} // namespace vor::test

namespace vor::test {
namespace {

TEST_F(ContractTest, TheReplayWrapperForwardsEveryOperationAndReadsAsItsMode) {
    // Record makes Start return a ReplayTransfer around the SingleProcesser, so the static_cast
    // below depends on this value being set before Start.
    data.replayMode = ReplayMode::Record;
    IProcesser* wrapper = Start(BattleState::PVE, true);
    auto* inner = dynamic_cast<SingleProcesser*>(static_cast<ReplayTransfer*>(wrapper)->Inner());
    ASSERT_NE(inner, nullptr);
    EXPECT_TRUE(wrapper->GetMaster());
    Core* own = Ship(1, "Client");
    wrapper->RequestAddSpaceship(own);
    wrapper->SetInterrupt(true);
    EXPECT_TRUE(inner->IsInterrupt());
    EXPECT_TRUE(wrapper->IsInterrupt());
    EXPECT_EQ(inner->FightPack().createUnit.size(), 1u);
    Frame(0.2f);
    // The created unit lies in the inner pack and one frame gives one send, so wrapper and inner
    // mode do not both flush. The interrupt set above does not hold the flush back.
    EXPECT_EQ(sends.Codes(), (std::vector<int>{60030})) << "the inner mode's timer flushes, once";
}

} // namespace
} // namespace vor::test
