// The seeded battle formulas against the bare generator step they draw from (LCG::next,
// the reference measured in the same run), one state machine update per ship, the façade's
// typed event forwarders against a direct broadcast of the same event on the bus (the
// reference, same run) with 0, 1 and 10 listeners, an army query, and one Playing frame of
// the battle scene root (its objective held open). Each reports its heap allocations per call.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/core/FightMission.h"
#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightMessage.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/GameMathf.h"
#include "battle/rules/GameState.h"
#include "battle/units/ships/FSMStateMachine.h"
#include "core/random/LCG.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/events/EventBus.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "tests/support/AllocationCounter.h"

namespace vor {
namespace {

void ReportAllocations(benchmark::State& state, long before) {
    state.counters["allocs/op"] = benchmark::Counter(static_cast<double>(test::allocations::Total() - before),
                                                     benchmark::Counter::kAvgIterations);
}

void BM_LCG_next(benchmark::State& state) {
    LCG lcg(20261229);
    long before = test::allocations::Total();
    for (auto _ : state) {
        benchmark::DoNotOptimize(lcg.next());
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_LCG_next);

void BM_GameMathf_CalculateHit(benchmark::State& state) {
    GameMathf::Seed(20261229, 1, 1);
    float hitRate = 0.8f;
    float evasive = 0.1f;
    long before = test::allocations::Total();
    for (auto _ : state) {
        benchmark::DoNotOptimize(hitRate);
        benchmark::DoNotOptimize(GameMathf::CalculateHit(hitRate, evasive, SeedType::Master));
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_GameMathf_CalculateHit);

void BM_GameMathf_CalculateCrit(benchmark::State& state) {
    GameMathf::Seed(20261229, 1, 1);
    float critRate = 0.3f;
    long before = test::allocations::Total();
    for (auto _ : state) {
        benchmark::DoNotOptimize(critRate);
        benchmark::DoNotOptimize(GameMathf::CalculateCrit(critRate, SeedType::Master));
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_GameMathf_CalculateCrit);

void BM_GameMathf_CalculateHurtRandom(benchmark::State& state) {
    GameMathf::Seed(20261229, 1, 1);
    std::int32_t min = 100;
    long before = test::allocations::Total();
    for (auto _ : state) {
        benchmark::DoNotOptimize(min);
        benchmark::DoNotOptimize(
            GameMathf::CalculateHurt(min, 200, 0.5f, 0.5f, 0.5f, DaDcoefficientType::Random, SeedType::Master));
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_GameMathf_CalculateHurtRandom);

enum class Status { Idle, Death };

struct Ship {
    int work = 0;
};

class Counting : public Logic::Fight::FSM::FSMState<Ship*, Status> {
public:
    explicit Counting(Status id) : m_id(id) {}
    Status StateID() const override { return m_id; }
    void Execute(Ship* ship) override { ++ship->work; }

private:
    Status m_id;
};

// One machine per ship, each with a global and a current state, updated in turn.
void BM_FSMStateMachine_Update(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<Ship> ships(count);
    std::vector<std::unique_ptr<Logic::Fight::FSM::FSMStateMachine<Ship*, Status>>> machines;
    Counting death(Status::Death);
    for (Ship& ship : ships) {
        auto m = std::make_unique<Logic::Fight::FSM::FSMStateMachine<Ship*, Status>>(&ship);
        if (m->RegisterState(std::make_unique<Counting>(Status::Idle)) == nullptr) {
            state.SkipWithError("the state is refused");
        }
        m->SetGlobalState(&death);
        m->ChangeState(Status::Idle);
        machines.push_back(std::move(m));
    }
    long before = test::allocations::Total();
    for (auto _ : state) {
        for (auto& m : machines) {
            m->Update();
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
    state.counters["ns/machine"] = benchmark::Counter(static_cast<double>(state.iterations() * count),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(test::allocations::Total() - before),
                                                        benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FSMStateMachine_Update)->Arg(1)->Arg(200);

// Listeners on LOGIC_2_UI_WAVE (three arguments) for the benchmark's life.
class Listeners {
public:
    explicit Listeners(int count) {
        for (int i = 0; i < count; ++i) {
            m_delegates.push_back(events::Delegate<BattleState, std::int32_t, std::int32_t>::From(
                &m_delegates, [this](BattleState, std::int32_t a, std::int32_t b) { m_sum += a + b; }));
            GameProxy::Instance().RegisterListener(FIGHT_MESSAGE::LOGIC_2_UI_WAVE, m_delegates.back());
        }
    }
    ~Listeners() {
        for (const auto& d : m_delegates) {
            GameProxy::Instance().UnRegisterListener(FIGHT_MESSAGE::LOGIC_2_UI_WAVE, d);
        }
    }
    std::int64_t Sum() const { return m_sum; }

private:
    std::vector<events::Delegate<BattleState, std::int32_t, std::int32_t>> m_delegates;
    std::int64_t m_sum = 0;
};

void BM_GameProxy_Broadcast(benchmark::State& state) {
    Listeners listeners(static_cast<int>(state.range(0)));
    GameProxy& proxy = GameProxy::Instance();
    std::int32_t wave = 1;
    proxy.Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_WAVE, BattleState::PVE, wave, 2); // warm
    long before = test::allocations::Total();
    for (auto _ : state) {
        benchmark::DoNotOptimize(wave);
        proxy.Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_WAVE, BattleState::PVE, wave, 2);
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(listeners.Sum());
}
BENCHMARK(BM_GameProxy_Broadcast)->Arg(0)->Arg(1)->Arg(10);

// The reference: the same event straight on the bus.
void BM_EventBus_Broadcast(benchmark::State& state) {
    Listeners listeners(static_cast<int>(state.range(0)));
    auto& bus = events::EventBus::Instance();
    std::int32_t wave = 1;
    bus.Broadcast("LOGIC_2_UI_WAVE", BattleState::PVE, wave, 2);
    long before = test::allocations::Total();
    for (auto _ : state) {
        benchmark::DoNotOptimize(wave);
        bus.Broadcast("LOGIC_2_UI_WAVE", BattleState::PVE, wave, std::int32_t{2});
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(listeners.Sum());
}
BENCHMARK(BM_EventBus_Broadcast)->Arg(0)->Arg(1)->Arg(10);

// An army query with a bound scene root: its own list, no copy.
void BM_GameProxy_ArmyQuery(benchmark::State& state) {
    engine::Engine::Reset();
    auto* gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    FightData data;
    GameProxy& proxy = GameProxy::Instance();
    proxy.SetGameData(&data);
    proxy.Binding(gm);
    long before = test::allocations::Total();
    for (auto _ : state) {
        benchmark::DoNotOptimize(&proxy.LogicRequestEnemyArmyInGame());
    }
    ReportAllocations(state, before);
    proxy.UnBinding();
    engine::Engine::Reset();
}
BENCHMARK(BM_GameProxy_ArmyQuery);

// One frame of a battle in Playing: the engine's step over the scene root, its ten managers
// and the objectives, the Playing phase with its per-frame notice (no listeners), the
// battle checks of every manager.
// An objective that never ends: a battle without ships would be lost at once.
class EndlessMission final : public FightMission {
public:
    EndlessMission() : FightMission(1) {}
    float Progress() const override { return 0.0f; }
};

void BM_GameManager_PlayingFrame(benchmark::State& state) {
    log::Capture quiet; // the test build has no connection: one line per health check
    hook::Scoped<&FightMissionGen::Convert> endless(
        [](MissionDef*) -> std::unique_ptr<FightMission> { return std::make_unique<EndlessMission>(); });
    engine::Engine::Reset();
    GameProxy& proxy = GameProxy::Instance();
    proxy.UnBinding();
    FightData data;
    data.battleState = BattleState::PVE;
    data.curPlayingTime = 1000000;
    proxy.SetGameData(&data);
    proxy.BuildGameData(&data);
    data.logicState = LogicState::Playing;
    GameManager* gm = engine::GameObject::Create("BattleScene")->AddComponent<GameManager>();
    FightTime::timeScale = 1.0f;
    for (int i = 0; i < 200 && !gm->IsInState(GameState::Playing); ++i) {
        engine::Engine::Step(1.0f / 60.0f);
    }
    if (!gm->IsInState(GameState::Playing)) {
        state.SkipWithError("the battle did not reach Playing");
        return;
    }
    for (int i = 0; i < 120; ++i) {
        engine::Engine::Step(1.0f / 60.0f); // steady state
    }
    if (!gm->IsInState(GameState::Playing)) {
        state.SkipWithError("the battle left Playing");
        return;
    }
    long before = test::allocations::Total();
    for (auto _ : state) {
        engine::Engine::Step(1.0f / 60.0f);
    }
    ReportAllocations(state, before);
    engine::Engine::Reset();
    proxy.UnBinding();
}
BENCHMARK(BM_GameManager_PlayingFrame);

} // namespace
} // namespace vor
