// The battle façade: the mode table, build and binding, the life cycle, indices, the leave
// latch, the army queries, the notice subscriptions and the queries' neutral answers.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/modes/Processers.h"
#include "battle/modes/ReplayTransfer.h"
#include "battle/rules/BattleManager.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightMessage.h"
#include "battle/rules/GameMathf.h"
#include "battle/units/ships/Core.h"
#include "battle/units/skills/AbstractSkill.h"
#include "battle/units/skills/SkillMathf.h"
#include "messages/AllRecords.h"
#include "messages/Record.h"
#include "net/CClientHandleMessage.h"
#include "net/NetworkDefine.h"
#include "net/NetworkHost.h"
#include "net/NetworkManager.h"
#include "net/NetworkProxy.h"
#include "platform/engine/core/GameObject.h"
#include "platform/hook/Hook.h"
#include "tests/battle/BattleTestSupport.h"

namespace vor::test {
namespace {

// The defaults give a player who neither hosts nor brings a seed of its own, so a test names just
// the values it is about.
std::shared_ptr<Player> MakePlayer(std::int64_t id, std::int32_t isMaster = 0, std::int64_t seed = 0) {
    auto p = std::make_shared<Player>();
    p->uniqueId = id;
    p->isMaster = isMaster;
    p->randomSeed = seed;
    return p;
}

// GameProxy is one instance for the whole process, so what one test leaves in it would reach the
// next. The fixture therefore unbinds on both sides of each test and hands out a freshly reset
// description.
class GameProxyTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        proxy().UnBinding();
        data.Reset();
    }
    void TearDown() override {
        // The proxy holds the address of `data`, a member of this fixture. Unbinding here makes it
        // forget that address before the fixture is destroyed.
        proxy().UnBinding();
        BattleTest::TearDown();
    }
    static GameProxy& proxy() { return GameProxy::Instance(); }

    // Shared with the proxy by address: a field changed after SetGameData is seen by the next
    // query without another call.
    FightData data;
};

// Builds each listed mode for both client sides and both master flags, 21 rows times 4, or 84
// builds. In the master column NotSet means SetMaster is not called, True means it is given true
// whatever the description says, and FromData means it is given data.isMaster. A new mode needs
// its row here with all of these columns decided.
TEST_F(GameProxyTest, ModeTableChoosesProcesserSkillBaseMasterAndLogicState) {
    enum Master { NotSet, True, FromData };
    struct Row {
        BattleState state;
        bool (*is)(IProcesser*);
        // Compared with MaxSkillIndex. For PVP and WTF the value only marks the row as two-sided,
        // since their base depends on the client's side.
        int skillBase; // -1: a single-side kind
        Master master;
        LogicState logic;
    };
// The lambda captures nothing, so it converts to the plain function pointer in Row. The
// dynamic_cast also accepts a class derived from P, so this checks the kind and not the exact
// type.
#define KIND(P) [](IProcesser* p) { return dynamic_cast<P*>(p) != nullptr; }
    const Row rows[] = {
        {BattleState::TVE, KIND(TrainProcesser), -1, NotSet, LogicState::Prepare},
        {BattleState::PVE, KIND(PVEProcesser), -1, True, LogicState::Initialize},
        {BattleState::PVD, KIND(PVDProcesser), -1, True, LogicState::Initialize},
        {BattleState::PVR, KIND(PVRProcesser), -1, True, LogicState::Initialize},
        {BattleState::PVP, KIND(PVPProcesser), 0, FromData, LogicState::Prepare},
        {BattleState::GVE, KIND(GVEProcesser), -1, FromData, LogicState::Prepare},
        {BattleState::GVG, KIND(GVGProcesser), 1000000, FromData, LogicState::Prepare},
        {BattleState::PVG, KIND(PVGProcesser), -1, True, LogicState::Initialize},
        {BattleState::PVT, KIND(PVTProcesser), -1, True, LogicState::Initialize},
        {BattleState::WTF, KIND(WTFProcesser), 0, FromData, LogicState::Prepare},
        {BattleState::PVB, KIND(PVBProcesser), -1, True, LogicState::Initialize},
        {BattleState::PVM, KIND(PVMProcesser), -1, True, LogicState::Initialize},
        {BattleState::PGB, KIND(PGBProcesser), -1, True, LogicState::Initialize},
        {BattleState::PTE, KIND(PTEProcesser), -1, True, LogicState::Initialize},
        {BattleState::MNV, KIND(MNVProcesser), -1, True, LogicState::Initialize},
        {BattleState::PVU, KIND(PVUProcesser), -1, True, LogicState::Initialize},
        {BattleState::ROUTE, KIND(RouteProcesser), -1, True, LogicState::Initialize},
        {BattleState::Military, KIND(MilitaryProcesser), -1, True, LogicState::Initialize},
        {BattleState::WOLF, KIND(WolfProcesser), 1000000, FromData, LogicState::Initialize},
        {BattleState::DUEL, KIND(DuelProcesser), 1000000, FromData, LogicState::Initialize},
        {BattleState::VVV, KIND(VVVProcesser), -1, NotSet, LogicState::Initialize},
    };
#undef KIND
    for (const Row& row : rows) {
        for (const bool blue : {true, false}) {
            for (const bool master : {true, false}) {
                SCOPED_TRACE(std::to_string(static_cast<int>(row.state)) + (blue ? " blue" : " red") +
                             (master ? " master" : ""));
                data.Reset();
                data.masterSeed = 1;
                data.battleState = row.state;
                data.clientBlue = blue;
                data.isMaster = master;
                // Finish appears in no row, so a matching state afterwards shows that the build
                // wrote it.
                data.logicState = LogicState::Finish;
                int masterCalls = 0;
                bool masterGiven = false;
                // Counts the calls as well as keeping the value, because a NotSet row is told
                // apart by zero calls and not by a false flag.
                hook::Scoped<&IProcesser::SetMaster> spy([&](IProcesser*, bool value) {
                    ++masterCalls;
                    masterGiven = value;
                });
                // No SetGameData comes first: the build takes the description itself and makes the
                // processer from it.
                proxy().BuildGameData(&data);
                IProcesser* p = proxy().Processer();
                ASSERT_NE(p, nullptr);
                EXPECT_TRUE(row.is(p));
                EXPECT_EQ(data.logicState, row.logic);
                EXPECT_EQ(masterCalls, row.master == NotSet ? 0 : 1);
                if (row.master != NotSet) {
                    // A True row expects true even when the description's flag is false; a
                    // FromData row expects exactly that flag.
                    EXPECT_EQ(masterGiven, row.master == True || master);
                }
                if (row.skillBase >= 0) {
                    auto* d = dynamic_cast<DoubleProcesser*>(p);
                    ASSERT_NE(d, nullptr);
                    // In PVP and WTF the two sides count skill indices from different bases, 0 for
                    // blue and 1000000 for red. GVG, WOLF and DUEL start at 1000000 on either
                    // side, so a red PVP client expects 1000000 although its row says 0.
                    const bool byBlue = row.state == BattleState::PVP || row.state == BattleState::WTF;
                    EXPECT_EQ(d->MaxSkillIndex(), byBlue ? (blue ? 0 : 1000000) : row.skillBase);
                    EXPECT_TRUE(proxy().IsDoubleProcesser());
                } else {
                    EXPECT_EQ(dynamic_cast<DoubleProcesser*>(p), nullptr);
                    EXPECT_FALSE(proxy().IsDoubleProcesser());
                }
                // Each combination starts from an idle proxy, so no processer of the previous one
                // has to be stopped during the next build.
                proxy().UnBinding();
            }
        }
    }
}

// The companion of the table test without a hook on SetMaster: the flag is read back from the
// processer itself. TVE with isMaster true still expects false, because that mode does not set the
// flag and it keeps its initial value.
TEST_F(GameProxyTest, MasterRuleSetsTheFlagTheTableNames) {
    struct Case {
        BattleState state;
        bool isMaster;
        bool expected;
    } const cases[] = {
        {BattleState::PVE, false, true},   {BattleState::PVP, false, false}, {BattleState::PVP, true, true},
        {BattleState::DUEL, false, false}, {BattleState::TVE, true, false},
    };
    for (const Case& c : cases) {
        data.battleState = c.state;
        data.isMaster = c.isMaster;
        proxy().BuildGameData(&data);
        ASSERT_NE(proxy().Processer(), nullptr);
        EXPECT_EQ(proxy().Processer()->GetMaster(), c.expected) << static_cast<int>(c.state);
        proxy().UnBinding();
    }
}

// Four values without a row in the mode table. Building them yields no processer and leaves
// logicState alone, yet the skill stream is seeded, the proxy counts as gaming and Special is
// sent. Callers must therefore not take IsGaming as proof that a processer exists.
TEST_F(GameProxyTest, UnlistedModesKeepLogicStateStillSeedAndSendSpecial) {
    for (const int state : {12, 17, 20, -1}) {
        SCOPED_TRACE(state);
        // An earlier build left without UnBinding: its processer is stopped and dropped.
        data.battleState = BattleState::PVE;
        // Recording puts a ReplayTransfer around the mode's processer, which gives the hook below
        // a distinct type to watch for the stop.
        data.replayMode = ReplayMode::Record;
        proxy().BuildGameData(&data);
        ASSERT_NE(proxy().Processer(), nullptr);
        int stopped = 0;
        hook::Scoped<&ReplayTransfer::OnDestory> stop([&](ReplayTransfer*) { ++stopped; });

        data.battleState = static_cast<BattleState>(state);
        // A value set by hand before the build, so that finding it unchanged shows the state was
        // left alone.
        data.logicState = LogicState::Drama;
        data.masterSeed = 77;
        std::vector<BattleNetStatus> sent;
        const auto listener =
            events::Delegate<BattleNetStatus>::From(this, [&](BattleNetStatus s) { sent.push_back(s); });
        // Registered after the first build, so `sent` holds just what the second one broadcasts.
        proxy().RegisterListener(FightNetEvents::BATTLE_STATUS_CHANGED, listener);
        int seeded = 0;
        hook::Scoped<&SkillMathf::Seed> seed([&](std::int64_t s) {
            EXPECT_EQ(s, 77);
            ++seeded;
        });
        proxy().BuildGameData(&data);
        // Removed before the UnBinding at the end of the pass, which sends a status of its own.
        // The delegate also refers to `sent`, a local of this pass, and must not stay registered
        // beyond it.
        proxy().UnRegisterListener(FightNetEvents::BATTLE_STATUS_CHANGED, listener);

        EXPECT_EQ(stopped, 1);
        // The old PVE processer must not stay behind: a mode that makes none has to leave the
        // pointer null, or queries would go on being answered by the earlier battle.
        EXPECT_EQ(proxy().Processer(), nullptr);
        EXPECT_EQ(data.logicState, LogicState::Drama);
        EXPECT_EQ(seeded, 1);
        EXPECT_TRUE(proxy().IsGaming());
        EXPECT_EQ(sent, std::vector<BattleNetStatus>{BattleNetStatus::Special});
        proxy().UnBinding();
        data.replayMode = ReplayMode::None;
    }
}

// Both sides get one player for each isMaster value 0, 1 and 2. After the build only the players
// with 2, ids 12 and 22, may be hosting.
TEST_F(GameProxyTest, HostingFollowsIsMasterTwoOnBothSides) {
    data.battleState = BattleState::PVP;
    for (const int m : {0, 1, 2}) {
        data.oneSelfDatas.push_back(MakePlayer(10 + m, m));
        data.rivalryDatas.push_back(MakePlayer(20 + m, m));
    }
    // Player 10 has isMaster 0 but starts out hosting, so the build has to clear the flag as well
    // as set it.
    data.oneSelfDatas[0]->SetIsHosting(true);
    proxy().BuildGameData(&data);
    for (const auto* side : {&data.oneSelfDatas, &data.rivalryDatas}) {
        for (const auto& p : *side) {
            EXPECT_EQ(p->isHosting(), p->isMaster == 2) << p->uniqueId;
        }
    }
}

// With ReplayMode::Record the proxy's processer is the wrapper, and the PVE one sits inside it.
// Code that needs the army getters must go through Inner(), since the wrapper's own enemy getter
// stays empty.
TEST_F(GameProxyTest, RecordWrapsTheModeAndLeavesTheArmyGettersOnTheInnerProcesser) {
    data.battleState = BattleState::PVE;
    data.replayMode = ReplayMode::Record;
    proxy().BuildGameData(&data);
    auto* wrapper = dynamic_cast<ReplayTransfer*>(proxy().Processer());
    ASSERT_NE(wrapper, nullptr);
    IProcesser* inner = wrapper->Inner();
    ASSERT_NE(dynamic_cast<PVEProcesser*>(inner), nullptr);
    // The getters are invoked further down, so they must be present first; an ASSERT ends the test
    // here instead of calling an empty one.
    ASSERT_TRUE(inner->EnemyArmyGetter() && inner->AllArmyGetter() && inner->PlayerArmyGetter());
    EXPECT_FALSE(wrapper->EnemyArmyGetter());
    // Without a scene root every getter answers the one shared empty list.
    EXPECT_EQ(&inner->EnemyArmyGetter()(), &proxy().LogicRequestEnemyArmyInGame());
    EXPECT_EQ(&inner->AllArmyGetter()(), &proxy().LogicRequestAllArmyInGame2());
    EXPECT_EQ(&inner->PlayerArmyGetter()(), &proxy().LogicRequestPlayerArmyInGame());
}

// The rival seed is the first in list order that is not zero: 0, 9, 4 gives 9, while no rivals or
// zeros alone give 0. Master and client seeds come straight from the description.
TEST_F(GameProxyTest, StreamsAreSeededInOrderWithTheFirstNonZeroRivalSeed) {
    struct Case {
        std::vector<std::int64_t> rivalSeeds;
        std::int64_t expected;
    } const cases[] = {{{}, 0}, {{0, 0}, 0}, {{0, 9, 4}, 9}, {{5}, 5}};
    for (const Case& c : cases) {
        // Clears the rivals of the previous case, which would otherwise come first in the list and
        // supply their seed.
        data.Reset();
        data.battleState = BattleState::PVP;
        data.masterSeed = 3;
        data.clientSeed = 4;
        std::int64_t id = 100;
        for (const std::int64_t s : c.rivalSeeds) {
            data.rivalryDatas.push_back(MakePlayer(++id, 0, s));
        }
        // The three hooks append to one list, so the check covers the order and the number of
        // calls together: a stream seeded twice fails as surely as one seeded late.
        std::vector<std::string> order;
        hook::Scoped<&GameMathf::Seed> seed([&](std::int64_t m, std::int64_t cl, std::int64_t r) {
            EXPECT_EQ(m, 3);
            EXPECT_EQ(cl, 4);
            EXPECT_EQ(r, c.expected);
            order.push_back("Seed");
        });
        // The obstacle stream gets the master seed, 3, and not the client's or the rival's.
        hook::Scoped<&GameMathf::Obstacle> obstacle([&](std::int64_t s) {
            EXPECT_EQ(s, 3);
            order.push_back("Obstacle");
        });
        hook::Scoped<&SkillMathf::Seed> skill([&](std::int64_t) { order.push_back("SkillMathf.Seed"); });
        proxy().BuildGameData(&data);
        EXPECT_EQ(order, (std::vector<std::string>{"Seed", "Obstacle", "SkillMathf.Seed"}));
        proxy().UnBinding();
    }
}

// Walks the proxy through its states in order: idle, described by SetGameData, built, bound to a
// scene root, and idle again after UnBinding. Each step checks what has become available and, at
// the end, that it is gone. NetworkHost is checked alongside because it mirrors the gaming flag
// and the battle state.
TEST_F(GameProxyTest, LifeCycleFromIdleToIdleAgain) {
    auto& host = Network::NetworkHost::Host();
    // A callable that has to be in place before the lines below invoke it. Without a battle it
    // answers -1.
    ASSERT_TRUE(host.GetBattleState);
    // Idle
    EXPECT_EQ(proxy().LogicRequestGameData(), nullptr);
    EXPECT_FALSE(proxy().IsGaming());
    EXPECT_FALSE(proxy().IsBinded());
    EXPECT_EQ(host.GetBattleState(), -1);
    // Described
    proxy().SetCanApplyForLeaveFightScene(false);
    data.battleState = BattleState::PVE;
    proxy().SetGameData(&data);
    EXPECT_EQ(proxy().LogicRequestGameData(), &data);
    EXPECT_TRUE(proxy().CanApplyForLeaveFightScene());
    // Built
    proxy().BuildGameData(&data);
    EXPECT_TRUE(proxy().IsGaming());
    EXPECT_TRUE(Network::NetworkHost::IsGaming());
    // The skill stream exists from the build until UnBinding; outside that span Stream() is null.
    EXPECT_NE(SkillMathf::Stream(), nullptr);
    EXPECT_EQ(host.GetBattleState(), static_cast<int>(BattleState::PVE));
    // Bound
    auto* go = engine::GameObject::Create("GameManager");
    auto* gm = go->AddComponent<GameManager>();
    int started = 0;
    // Checks that binding hands the proxy's own description to this very root, and that it does so
    // once.
    hook::Scoped<&GameManager::BindingData> bind([&](GameManager* m, FightData* d) {
        EXPECT_EQ(m, gm);
        EXPECT_EQ(d, &data);
        ++started;
    });
    int processerStarts = 0, processerStops = 0;
    // Hooked after the build, so the counts cover the calls made by Binding and UnBinding. The
    // processer is built first but started only when a root is bound.
    hook::Scoped<&IProcesser::OnStrat> start([&](IProcesser*) { ++processerStarts; });
    hook::Scoped<&IProcesser::OnDestory> stop([&](IProcesser*) { ++processerStops; });
    proxy().Binding(gm);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(processerStarts, 1);
    EXPECT_TRUE(proxy().IsBinded());
    // Compares addresses: with a root bound the proxy must pass on the root's own lists and not
    // copies. The plain query reads GetAllArmy(false), the one ending in 2 reads GetAllArmy(true).
    EXPECT_EQ(&proxy().LogicRequestEnemyArmyInGame(), &gm->GetEnemyArmy());
    EXPECT_EQ(&proxy().LogicRequestAllArmyInGame(), &gm->GetAllArmy(false));
    EXPECT_EQ(&proxy().LogicRequestAllArmyInGame2(), &gm->GetAllArmy(true));
    EXPECT_EQ(&proxy().LogicRequestAllDeathArmyInGame(), &gm->GetAllDeathArmy());
    // Moves the counter away from its start, so that the 1 read after UnBinding shows a reset to 0
    // followed by one increment.
    proxy().SetIncreaseIndex(40);
    // Idle again
    std::vector<BattleNetStatus> sent;
    const auto listener = events::Delegate<BattleNetStatus>::From(this, [&](BattleNetStatus s) { sent.push_back(s); });
    // Registered this late so that the Special of the build is not collected; the expected list
    // holds just the None that UnBinding sends.
    proxy().RegisterListener(FightNetEvents::BATTLE_STATUS_CHANGED, listener);
    proxy().UnBinding();
    proxy().UnRegisterListener(FightNetEvents::BATTLE_STATUS_CHANGED, listener);
    EXPECT_EQ(sent, std::vector<BattleNetStatus>{BattleNetStatus::None});
    EXPECT_EQ(processerStops, 1);
    EXPECT_EQ(proxy().LogicRequestGameData(), nullptr);
    EXPECT_EQ(proxy().Processer(), nullptr);
    EXPECT_EQ(proxy().Manager(), nullptr);
    EXPECT_FALSE(proxy().IsGaming());
    EXPECT_FALSE(Network::NetworkHost::IsGaming());
    EXPECT_FALSE(proxy().IsBinded());
    EXPECT_EQ(SkillMathf::Stream(), nullptr);
    EXPECT_EQ(host.GetBattleState(), -1);
    EXPECT_EQ(proxy().IncreaseIndex(), 1);
    // The latch survives UnBinding.
    EXPECT_TRUE(proxy().CanApplyForLeaveFightScene());
}

// Eight threads ask for the instance, and each must get the address that the main thread sees.
TEST(GameProxyInstanceTest, SeveralThreadsAskingFirstShareOneInstance) {
    // Sized before the threads start: each writes its own element and the vector never
    // reallocates, so no lock is needed.
    std::vector<GameProxy*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        // The index is captured by value, since the loop variable moves on while the thread runs.
        threads.emplace_back([&seen, i] { seen[i] = &GameProxy::Instance(); });
    }
    // Joined before reading, which both makes the writes visible and keeps a joinable std::thread
    // from being destroyed, as that would terminate the process.
    for (auto& t : threads) {
        t.join();
    }
    for (GameProxy* p : seen) {
        EXPECT_EQ(p, &GameProxy::Instance());
    }
}

// The latch must already be true when the instance is made. This process may have described
// battles before, so the question is put to a child process.
TEST(GameProxyInstanceTest, ALeaveRequestMayPassBeforeAnyBattleIsDescribed) {
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process: the façade is made here first
    // The child can hand back no more than its exit code, so the answer travels as one: 0 when
    // leaving is allowed, 1 when not. The empty pattern accepts any error output.
    EXPECT_EXIT(std::exit(GameProxy::Instance().CanApplyForLeaveFightScene() ? 0 : 1), ::testing::ExitedWithCode(0),
                "");
}

// The counter is raised before it is returned: after 500 the next index is 501. SetIncreaseIndex
// thus takes the last index used, not the next one to hand out.
TEST_F(GameProxyTest, IndexCounterAndLeaveLatch) {
    proxy().SetIncreaseIndex(500);
    EXPECT_EQ(proxy().IncreaseIndex(), 501);
    EXPECT_EQ(proxy().IncreaseIndex(), 502);
    proxy().SetGameData(&data);
    proxy().SetCanApplyForLeaveFightScene(false);
    // The same description a second time still sets the latch; the proxy does not skip an address
    // it already holds.
    proxy().SetGameData(&data);
    EXPECT_TRUE(proxy().CanApplyForLeaveFightScene());
}

// The queries return references, so without a root there has to be a list that outlives the call.
// Player and death queries answer with the same one, and it must stay empty.
TEST_F(GameProxyTest, ArmyReadsWithoutASceneRootShareOneEmptyList) {
    const CoreList& a = proxy().LogicRequestPlayerArmyInGame();
    const CoreList& b = proxy().LogicRequestPlayerArmyInGame();
    EXPECT_EQ(&a, &b);
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(&a, &proxy().LogicRequestAllDeathArmyInGame());
}

// The fixture's SetUp has unbound the proxy, so no description, processer or root is there. Times
// and the fight type answer -1, factors answer 1, objects answer null and permissions answer
// false.
TEST_F(GameProxyTest, QueriesAnswerNeutrallyWithoutDescription) {
    EXPECT_EQ(proxy().getBattleState(), BattleState::NONE);
    EXPECT_EQ(proxy().GetFightType(), -1);
    EXPECT_EQ(proxy().GetPlayingTime(), -1.0f);
    EXPECT_EQ(proxy().GetRealPlayingTime(), -1.0f);
    EXPECT_EQ(proxy().GetCurPrepareTime(), -1.0f);
    // The over queries are the exception to the false answers: without a battle they say true, so
    // a caller waiting for the end does not wait forever.
    EXPECT_TRUE(proxy().LogicRequestOverTime());
    EXPECT_TRUE(proxy().LogicRequestPlayerOver());
    EXPECT_TRUE(proxy().LogicRequestRivalryOver());
    EXPECT_EQ(proxy().LogicRequestCurrentWave(), 0);
    EXPECT_EQ(proxy().LogicGetCacheSelectionCore(), nullptr);
    EXPECT_EQ(proxy().GetTitanAmmunitionScaleFactor(3), 1.0f);
    EXPECT_EQ(proxy().GetFinalBuffRate(1, 0, 1), 0.0f);
    EXPECT_EQ(proxy().GetDelegatePlayer(), nullptr);
    EXPECT_FALSE(proxy().IsAllowOperateShip());
    EXPECT_FALSE(proxy().IsDoubleProcesser());
    EXPECT_FALSE(proxy().IsAutoFight());
    EXPECT_FALSE(proxy().IsAttacker());
    // Master is the seed type for any player when no mode is known.
    EXPECT_EQ(proxy().LogicRequestRandomSeedType(5), SeedType::Master);
    EXPECT_FALSE(proxy().CanSendProtocol(nullptr));
}

// Each description query answers its own field: the fields are set to values that tell
// them apart, one switch at a time.
TEST_F(GameProxyTest, DescriptionQueriesAnswerTheirOwnFields) {
    data.warRange = {300, 40, 200};
    data.battleState = BattleState::GVE;
    // Delegate has the number 3, which GetFightType returns below as a plain integer.
    data.fightType = FightData::FightTypeEnum::Delegate;
    data.realPlayingTime = 11;
    data.playingTime = 22;
    data.curPrepareTime = 33;
    data.debuffProbabilityMax = 0.7f;
    data.debuffRangeMax = 0.9f;
    data.debuffRangeMin = -0.4f;
    // Client 5 and attacker 6 differ at first, so IsAttacker is false; setting attackId to 5 makes
    // it true without another SetGameData.
    data.clientId = 5;
    data.attackId = 6;
    proxy().SetGameData(&data);
    EXPECT_EQ(proxy().LogicRequestBattleRange(), (engine::Vector3{300, 40, 200}));
    EXPECT_EQ(proxy().getBattleState(), BattleState::GVE);
    EXPECT_EQ(proxy().GetFightType(), 3);
    EXPECT_FALSE(proxy().IsAutoFight());
    EXPECT_EQ(proxy().GetRealPlayingTime(), 11.0f);
    EXPECT_EQ(proxy().GetPlayingTime(), 22.0f);
    EXPECT_EQ(proxy().GetCurPrepareTime(), 33.0f);
    EXPECT_EQ(proxy().GetDebuffProbabilityMax(), 0.7f);
    EXPECT_EQ(proxy().GetDebuffRangeMax(), 0.9f);
    EXPECT_EQ(proxy().GetDebuffRangeMin(), -0.4f);
    EXPECT_FALSE(proxy().IsAttacker()) << "the client is not the attacker";
    data.attackId = 5;
    EXPECT_TRUE(proxy().IsAttacker());
    data.fightType = FightData::FightTypeEnum::NoOneToPlay;
    EXPECT_TRUE(proxy().IsAutoFight());

    // A pointer to member lets one loop set and check the four flags. A new flag needs an entry
    // here and an EXPECT of its own in the loop.
    struct Switch {
        const char* name;
        bool FightData::*field;
    } const switches[] = {
        {"guild speed-up", &FightData::isOpenGVGBattleSpeedUp},
        {"client titan", &FightData::isClientUseTitan},
        {"enemy titan", &FightData::isEnemyUseTitan},
        {"muzzle pack", &FightData::isOptimizeMuzzleShootPack},
    };
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.name);
        for (const Switch& other : switches) {
            // Turns on the flag under test and turns off the other three, so a query that reads a
            // neighbour's field fails in two passes: once for its own flag and once for the
            // neighbour's.
            data.*other.field = other.field == s.field;
        }
        EXPECT_EQ(proxy().IsOpenGVGBattleSpeedUp(), s.field == &FightData::isOpenGVGBattleSpeedUp);
        EXPECT_EQ(proxy().IsClientUseTitan(), s.field == &FightData::isClientUseTitan);
        EXPECT_EQ(proxy().IsEnemyUseTitan(), s.field == &FightData::isEnemyUseTitan);
        EXPECT_EQ(proxy().IsOptimizeMuzzleShootPack(), s.field == &FightData::isOptimizeMuzzleShootPack);
    }
}

// Operating ships is as the battle mode allows; the game time is the connection's.
TEST_F(GameProxyTest, OperatingAndGameTimeAnswerTheirSources) {
    data.battleState = BattleState::PVE;
    proxy().SetGameData(&data);
    // Operating is answered by the processer, so a build is needed; a described battle alone has
    // none to ask.
    proxy().BuildGameData(&data);
    for (const bool allowed : {true, false}) {
        // The hook's result stands in for the mode's answer. It lives for one pass, so true and
        // false are each tried with a hook of their own.
        hook::Scoped<&IProcesser::IsAllowOperateShip> allow([&](IProcesser*) { return allowed; });
        EXPECT_EQ(proxy().IsAllowOperateShip(), allowed);
    }
    hook::Scoped<&Network::NetworkProxy::GetGameTime> time([](const Network::NetworkProxy*) { return 1234; });
    EXPECT_EQ(proxy().GetGamTime(), 1234);
}

// A scene root with two kinds of managers, a running skill and a camera controller.
struct WaveManager : BattleManager {};
struct RockManager : BattleManager {};
// Fills the places the proxy's lookups read. The manager list is inherited from GameManager, while
// the skill and camera come through overrides. It keeps raw pointers and owns none of them, so
// whatever is stocked must outlive its use.
class StockedRoot : public GameManager {
public:
    void Stock(std::vector<BattleManager*> managers, AbstractSkill* skill, std::int32_t skillTemplate,
               IFightCameraController* camera) {
        m_battleManagers = std::move(managers);
        m_skill = skill;
        m_skillTemplate = skillTemplate;
        m_camera = camera;
    }
    // Answers for one template id and gives null for others, which lets the test see that the
    // proxy passes the id through.
    AbstractSkill* GetSkill(std::int32_t templateId) const override {
        return templateId == m_skillTemplate ? m_skill : nullptr;
    }
    IFightCameraController* GetCameraCtrl() const override { return m_camera; }

private:
    AbstractSkill* m_skill = nullptr;
    std::int32_t m_skillTemplate = 0;
    IFightCameraController* m_camera = nullptr;
};

// Runs the lookups without a root, with a bound root, while gaming and after UnBinding. Managers
// and skills need just the root; the camera also needs the battle to be gaming.
TEST_F(GameProxyTest, SceneRootLookupsByTypeTemplateAndGamingState) {
    EXPECT_EQ(proxy().GetBattleManager<WaveManager>(), nullptr) << "no scene root";
    EXPECT_EQ(proxy().LogicRequestSkillInGame(7), nullptr);
    EXPECT_EQ(proxy().LogicRequestCameraCtrl(), nullptr);

    auto* waves = engine::GameObject::Create("Waves")->AddComponent<WaveManager>();
    auto* laterWaves = engine::GameObject::Create("LaterWaves")->AddComponent<WaveManager>();
    auto* obstacles = engine::GameObject::Create("Rocks")->AddComponent<RockManager>();
    AbstractSkill skill;
    alignas(8) char cameraStandIn = 0; // only its address is handed around
    auto* camera = reinterpret_cast<IFightCameraController*>(&cameraStandIn);
    auto* gm = engine::GameObject::Create("GameManager")->AddComponent<StockedRoot>();
    // The order matters: the rocks come first, so asking for the base type BattleManager finds
    // them, while asking for WaveManager skips them and finds `waves` before `laterWaves`.
    gm->Stock({obstacles, waves, laterWaves}, &skill, 7, camera);
    data.battleState = BattleState::PVE;
    proxy().SetGameData(&data);
    // Bound before the build, the reverse of the life cycle test, to reach the state in which a
    // root is present but the battle is not yet gaming.
    proxy().Binding(gm);

    EXPECT_EQ(proxy().GetBattleManager<WaveManager>(), waves) << "the first of its type, in the root's order";
    EXPECT_EQ(proxy().GetBattleManager<RockManager>(), obstacles);
    EXPECT_EQ(proxy().GetBattleManager<BattleManager>(), obstacles);
    EXPECT_EQ(proxy().LogicRequestSkillInGame(7), &skill);
    EXPECT_EQ(proxy().LogicRequestSkillInGame(8), nullptr);
    EXPECT_EQ(proxy().LogicRequestCameraCtrl(), nullptr) << "not gaming yet";
    // The build must keep the root that is already bound, or the camera query below would find
    // nothing to ask.
    proxy().BuildGameData(&data);
    EXPECT_EQ(proxy().LogicRequestCameraCtrl(), camera);
    proxy().UnBinding();
    EXPECT_EQ(proxy().GetBattleManager<WaveManager>(), nullptr);
    EXPECT_EQ(proxy().LogicRequestCameraCtrl(), nullptr);
}

// With a bound root each over query answers the root's own test, not another's.
TEST_F(GameProxyTest, OverQueriesAnswerTheBoundRootsOwnTests) {
    auto* gm = engine::GameObject::Create("GameManager")->AddComponent<StockedRoot>();
    proxy().SetGameData(&data);
    proxy().Binding(gm);
    struct Case {
        bool time, player, rivalry;
    };
    // The three hooks are made anew for each case and end with it, so no answer of one case leaks
    // into the next.
    for (const Case c : {Case{true, false, false}, Case{false, true, false}, Case{false, false, true}}) {
        hook::Scoped<&GameManager::IsPlayingTimeOver> time([&](const GameManager*) { return c.time; });
        hook::Scoped<&GameManager::IsPlayerOver> player([&](const GameManager*) { return c.player; });
        hook::Scoped<&GameManager::IsRivalryOver> rivalry([&](const GameManager*) { return c.rivalry; });
        EXPECT_EQ(proxy().LogicRequestOverTime(), c.time);
        EXPECT_EQ(proxy().LogicRequestPlayerOver(), c.player);
        EXPECT_EQ(proxy().LogicRequestRivalryOver(), c.rivalry);
    }
}

TEST_F(GameProxyTest, TitanAmmunitionFactorByIdElseOne) {
    auto ammo = std::make_shared<TitanAmmunitionData>();
    ammo->ammunitionId = 7;
    // The ratio counts in millionths: 1500000 divided by 1000000 gives the factor 1.5. An id
    // without an entry, such as 8, leaves the size unchanged with factor 1.
    ammo->bulletSizeRatio = 1500000;
    data.titanAmmunitionDatas[7] = ammo;
    proxy().SetGameData(&data);
    EXPECT_FLOAT_EQ(proxy().GetTitanAmmunitionScaleFactor(7), 1.5f);
    EXPECT_EQ(proxy().GetTitanAmmunitionScaleFactor(8), 1.0f);
}

// PVE answers Master for whoever is asked, and so does PVP when this client is master. Otherwise
// the client's own id, 1, answers Client and a foreign id, 2, answers Rivalry. The delegate's id,
// 3, counts as the client's in GVG but as a rival's in PVP.
TEST_F(GameProxyTest, RandomSeedTypeByModeMasterAndDelegate) {
    struct Case {
        BattleState state;
        bool master;
        std::int64_t asked;
        SeedType expected;
    } const cases[] = {
        {BattleState::PVE, false, 1, SeedType::Master},  {BattleState::PVE, false, 2, SeedType::Master},
        {BattleState::PVP, true, 1, SeedType::Master},   {BattleState::PVP, false, 1, SeedType::Client},
        {BattleState::PVP, false, 2, SeedType::Rivalry}, {BattleState::PVP, false, 3, SeedType::Rivalry},
        {BattleState::GVG, false, 3, SeedType::Client},  {BattleState::GVG, false, 2, SeedType::Rivalry},
        {BattleState::WTF, false, 1, SeedType::Client},
    };
    for (const Case& c : cases) {
        data.battleState = c.state;
        data.isMaster = c.master;
        data.clientId = 1;
        data.delegateId = 3;
        proxy().SetGameData(&data);
        EXPECT_EQ(proxy().LogicRequestRandomSeedType(c.asked), c.expected)
            << static_cast<int>(c.state) << " " << c.master << " " << c.asked;
    }
}

// The expected values follow rate * (1 + d), where d is enhance minus resist held between the
// range bounds; the result is then held between 0 and the probability cap. For the first check d
// is 0.5 - 0.2 = 0.3, and 0.5 * 1.3 = 0.65.
TEST_F(GameProxyTest, FinalBuffRateWithinTheCaps) {
    data.debuffRangeMin = -1.0f;
    data.debuffRangeMax = 1.0f;
    data.debuffProbabilityMax = 0.8f;
    proxy().SetGameData(&data);
    EXPECT_FLOAT_EQ(proxy().GetFinalBuffRate(0.5f, 0.2f, 0.5f), 0.65f);
    // The difference of -2.5 is raised to -1, which makes the factor 0.
    EXPECT_FLOAT_EQ(proxy().GetFinalBuffRate(0.5f, 3.0f, 0.5f), 0.0f);
    // The difference of 5 is lowered to 1, which doubles the rate to 1.0; the cap then brings it
    // to 0.8.
    EXPECT_FLOAT_EQ(proxy().GetFinalBuffRate(5.0f, 0.0f, 0.5f), 0.8f);
    // A cap of 0 is a real cap and does not mean "no limit": the rate becomes 0 even though the
    // inputs are those of the first check.
    data.debuffRangeMin = data.debuffRangeMax = data.debuffProbabilityMax = 0.0f;
    EXPECT_FLOAT_EQ(proxy().GetFinalBuffRate(0.5f, 0.2f, 0.5f), 0.0f);

    // Each bound where it alone decides: the difference raised to the floor, lowered to the
    // ceiling, the rate kept at 0 or more and capped.
    struct Case {
        // Three traces. Raised to the floor: -2.5 becomes -0.5, and 0.5 * 0.5 = 0.25. Ceiling
        // below the floor: 0 is raised to 0.5, then lowered to 0.2, and 0.5 * 1.2 = 0.6, so the
        // ceiling is applied last. Never below 0: a floor of -3 lets -2.5 through, and 0.5 * -1.5
        // = -0.75 is kept at 0. Applying the bounds in another order would change the second.
        const char* name;
        float floor, ceiling, cap, enhance, resist, rate, expected;
    } const cases[] = {
        {"raised to the floor", -0.5f, 1.0f, 1.0f, 0.0f, 2.5f, 0.5f, 0.25f},
        {"lowered to the ceiling", -1.0f, 0.2f, 1.0f, 5.0f, 0.0f, 0.5f, 0.6f},
        {"a ceiling below the floor wins", 0.5f, 0.2f, 1.0f, 0.0f, 0.0f, 0.5f, 0.6f},
        {"never below 0", -3.0f, 1.0f, 1.0f, 0.0f, 2.5f, 0.5f, 0.0f},
        {"capped", -1.0f, 1.0f, 0.3f, 0.5f, 0.0f, 0.5f, 0.3f},
        {"within every bound", -1.0f, 1.0f, 1.0f, 0.5f, 0.25f, 0.4f, 0.5f},
    };
    for (const Case& c : cases) {
        data.debuffRangeMin = c.floor;
        data.debuffRangeMax = c.ceiling;
        data.debuffProbabilityMax = c.cap;
        EXPECT_FLOAT_EQ(proxy().GetFinalBuffRate(c.enhance, c.resist, c.rate), c.expected) << c.name;
    }
}

// Later players win over earlier ones, and the rival side is looked at after the client's own.
// Player 3 has no such id, so player 2 is the answer until rival 4 gets one.
TEST_F(GameProxyTest, DelegatePlayerIsTheLastWithARealFighterId) {
    data.oneSelfDatas = {MakePlayer(1), MakePlayer(2), MakePlayer(3)};
    data.oneSelfDatas[0]->SetRFIPlayerId(11);
    data.oneSelfDatas[1]->SetRFIPlayerId(12);
    data.rivalryDatas = {MakePlayer(4)};
    proxy().SetGameData(&data);
    EXPECT_EQ(proxy().GetDelegatePlayer(), data.oneSelfDatas[1].get());
    data.rivalryDatas[0]->SetRFIPlayerId(14);
    EXPECT_EQ(proxy().GetDelegatePlayer(), data.rivalryDatas[0].get());
}

// A ship whose hosting flag a test sets.
class HostedShip final : public Core {
public:
    bool GetIsHosting() const override { return hosted; }
    bool hosted = false;
};

// A ship tagged Client may send unless it is hosted, and being master does not help a hosted one.
// Ships tagged Rivalry or Friend may send when they are hosted and this client is master. Together
// this makes one side speak for a hosted ship instead of both.
TEST_F(GameProxyTest, CanSendProtocolMatrix) {
    struct Case {
        const char* tag;
        bool hosted;
        bool master;
        bool expected;
    } const cases[] = {
        {"Client", false, false, true},  {"Client", true, false, false},  {"Client", true, true, false},
        {"Rivalry", true, true, true},   {"Rivalry", true, false, false}, {"Rivalry", false, true, false},
        {"Friend", false, false, false}, {"Friend", true, true, true},
    };
    for (const Case& c : cases) {
        auto* go = engine::GameObject::Create("Ship");
        // The tag is what tells the proxy whose ship it is; the three kinds of case differ in
        // nothing else about the object.
        go->SetTag(c.tag);
        auto* ship = go->AddComponent<HostedShip>();
        ship->hosted = c.hosted;
        data.isMaster = c.master;
        proxy().SetGameData(&data);
        EXPECT_EQ(proxy().CanSendProtocol(ship), c.expected) << c.tag << c.hosted << c.master;
    }
}

// --- the notice subscriptions, through the landed router ---

CNetRecvMsg Frame(std::int32_t id, const std::vector<std::uint8_t>& body) {
    auto reader = std::make_unique<BufferReader>(id);
    reader->Load(std::span<const std::uint8_t>(body));
    return CNetRecvMsg(id, std::move(reader));
}

// A default record in serialized form, enough for a handler's decoding to succeed when the test
// cares about the route and not the contents.
template <class T> std::vector<std::uint8_t> Body() {
    std::vector<std::uint8_t> body;
    Serialize(body, T{});
    return body;
}

class NoticeTest : public GameProxyTest {
public:
    void SetUp() override {
        GameProxyTest::SetUp();
        proxy().SubscribeNotices(); // the bus may have been cleared by an earlier test
    }

    // Sends a T under `id` through the router; true when the handler ran exactly once.
    template <auto Handler, class T> bool Reaches(std::int32_t id) {
        // Counting instead of setting a flag also catches a handler that is subscribed twice. The
        // hook takes the record as `const auto&`, so one body serves handlers of different record
        // types.
        int hits = 0;
        hook::Scoped<Handler> spy([&](GameProxy*, const auto&) { ++hits; });
        CNetRecvMsg msg = Frame(id, Body<T>());
        router.ClientHandleMessage(msg);
        return hits == 1;
    }

    CClientHandleMessage router;
};

// Sends one frame for each command id and expects its own handler to run once. The record type
// must be the one the id is decoded as. Ids 60004 and 60028 share S2CSingleHitHp but lead to
// different handlers, so the id and not the type decides the route.
TEST_F(NoticeTest, EveryCommandNoticeReachesItsHandler) {
// Handler and record are template arguments, which a table cannot hold as values. Each row
// therefore wraps its own instantiation in a lambda without captures and keeps the handler's name
// as text for the failure message.
#define ROW(id, T, H)                                                                                                  \
    {                                                                                                                  \
        id, #H, [](NoticeTest& t) { return t.Reaches<&GameProxy::H, T>(id); }                                          \
    }
    struct Row {
        std::int32_t id;
        const char* handler;
        bool (*reaches)(NoticeTest&);
    } const rows[] = {
        ROW(60016, S2CNoticeMaster, onMasterCallback),
        ROW(60004, S2CSingleHitHp, onDamageCallback),
        ROW(60006, S2CSingleUseSkill, onReleaseSkillCallback),
        ROW(60008, S2CSingleBuffDamage, onBuffDamageCallback),
        ROW(60010, S2CSingleUseShield, onUseShieldCallback),
        ROW(60011, S2CSingleCancelShield, onCancelShieldCallback),
        ROW(60017, S2CPing, onPingCallback),
        ROW(60013, S2CSpaceshipOrder, onSpaceshipOrderCallback),
        ROW(60012, S2CPlayEmoji, onPlayEmojiCallback),
        ROW(60018, S2CReleaseDrone, onReleaseDroneCallback),
        ROW(60019, S2CNoticeCharacterTrigger, onCharacterTriggerCallback),
        ROW(60021, S2CNoticeRandomSeed, onRandomSeedCallback),
        ROW(60024, S2CTriggerTalent, onTriggerTalentCallback),
        ROW(60025, S2CNoticeBattleShip, onNoticeBattleShipCallback),
        ROW(60026, S2CNoticeBuffCreate, onNoticeBattleCreateBuffCallback),
        ROW(60028, S2CSingleHitHp, onDamageShieldCallback),
        ROW(60031, S2CNoticeCollectFire, onCollectFireCallback),
        ROW(60032, S2CNoticeSkillBuffTrigger, onSkillBuffTriggetCallback),
        ROW(60033, S2CNoticeNpcShipRetreat, onNpcShipRetreatCallback),
        ROW(60034, S2CNoticeShipLocation, onShipLocationCallback),
        ROW(60607, S2CPvPNoticePrepare, onPvpLoadingCallback),
        ROW(60609, S2CPvPNoticeStartFight, onPvpStartFightCallback),
        ROW(60611, S2CPvPNoticeFormation, onPvpFormationCallback),
        ROW(60613, S2CPvPNoticePath, onPvpPathCallback),
        ROW(60615, S2CPvPNoticeReleaseSkill, onPvpReleaseSkillCallback),
        ROW(60617, S2CPvPNoticeReadyReleaseSkill, onPvpReadyReleaseSkillCallback),
        ROW(60619, S2CPvPNoticeCancelReleaseSkill, onPvpCancelReleaseSkillCallback),
        ROW(60621, S2CPvPNoticeUpdateLoc, onPvpUpdateLocCallback),
        ROW(60626, S2CNoticeAttack, onPvpAttackCallback),
        ROW(60629, S2CNoticeOfflinePvP, onPvpPlayerOfflineCallback),
        ROW(60628, S2CNoticeReconnectPvP, onPvpPlayerOnlineCallback),
        ROW(60605, S2CNoticeQuitFight, onPvpForceExitCallback),
        ROW(220066, S2CNoticeCorpsBossDamage, onPgbCorpsBossDamage),
        ROW(410003, S2CNoticeThreatBossDamage, onRouteBossDamage),
        ROW(60020, S2CReconnect, onReconnectCallback),
        ROW(60030, S2CUnitHitPack, OnHitPackCallback),
        ROW(60638, S2CBuffChange, OnBuffChangeCallback),
        ROW(60639, S2CUnitBubbling, OnUnitBubbling),
        ROW(60038, S2CFallingStoneDown, OnFallingStoneCallback),
        ROW(220127, S2CNoticeCorpstBossInfo, onPgbCorpsBossInfo),
        ROW(410025, S2CNoticeThreatBossInfo, onRouteBossInfo),
        ROW(220128, S2CNoticeBossPlayerDamage, onNoticeBossPlayerDamage),
        ROW(60641, S2CDeviceInfoFlush, onDeviceFlushCallback),
    };
#undef ROW
    for (const Row& row : rows) {
        EXPECT_TRUE(row.reaches(*this)) << row.id << " " << row.handler;
    }
    // The new-support notice arrives as the received message itself.
    int hits = 0;
    // This handler takes a message pointer instead of a decoded record, so Reaches cannot serve
    // it; an empty body is enough because the id is what gets checked.
    hook::Scoped<&GameProxy::onGvgNewSupportCallback> spy([&](GameProxy*, CNetRecvMsg* m) {
        EXPECT_EQ(m->msgID, 60599);
        ++hits;
    });
    CNetRecvMsg msg = Frame(60599, {});
    router.ClientHandleMessage(msg);
    EXPECT_EQ(hits, 1);
}

// Two unrelated handlers share one counter, so a notice that is spread to either of them shows up
// in the final 0.
TEST_F(NoticeTest, MasterNoticeReachesOnlyItsHandler) {
    int master = 0, other = 0;
    hook::Scoped<&GameProxy::onMasterCallback> a([&](GameProxy*, const S2CNoticeMaster&) { ++master; });
    hook::Scoped<&GameProxy::onDamageCallback> b([&](GameProxy*, const S2CSingleHitHp&) { ++other; });
    hook::Scoped<&GameProxy::onReconnectCallback> c([&](GameProxy*, const S2CReconnect&) { ++other; });
    CNetRecvMsg msg = Frame(60016, Body<S2CNoticeMaster>());
    router.ClientHandleMessage(msg);
    EXPECT_EQ(master, 1);
    EXPECT_EQ(other, 0);
}

// Connection events are broadcast on the bus by name and carry no record, so they bypass the
// router. Each must reach its own handler once.
TEST_F(NoticeTest, ConnectionEventsReachTheirHandlersAndOtherTypesNothing) {
    int reconnect = 0, broken = 0, ping = 0;
    hook::Scoped<&GameProxy::onBattleReconnect> a([&](GameProxy*) { ++reconnect; });
    hook::Scoped<&GameProxy::onBattleBrokenConnect> b([&](GameProxy*) { ++broken; });
    hook::Scoped<&GameProxy::onPingCallback> c([&](GameProxy*, const S2CPing&) { ++ping; });
    auto& bus = events::EventBus::Instance();
    bus.Broadcast(Network::NetworkDefine::BATTLE_RECONNECT);
    bus.Broadcast(Network::NetworkDefine::BATTLE_BROKENCONNECT);
    // The listener expects an S2CPing and gets an int. The mismatch must end in no call, not in a
    // handler reading the wrong type.
    bus.Broadcast("SINGLE_PING", 5); // not the record type: refused by the bus
    EXPECT_EQ(reconnect, 1);
    EXPECT_EQ(broken, 1);
    EXPECT_EQ(ping, 0);
}

// One event goes out bare and one with arguments. There is no result to compare: the test passes
// when both calls return without throwing or crashing.
TEST_F(NoticeTest, AnEventWithoutListenersIsDroppedSilently) {
    proxy().Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_EMPTY);
    proxy().Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_WAVE, BattleState::PVE, 1, 2);
    SUCCEED();
}

} // namespace
} // namespace vor::test
