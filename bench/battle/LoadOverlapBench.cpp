// Overlap correction with 100 and 200 ships on a check frame and an ordinary frame, and the
// pacing of the start load run against a loader of known cost: the worst frame of a run of
// 40 loads, against MaxLoadQueueCount × that cost + 0.1 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightResourceFactory.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/FightRoot.h"
#include "battle/units/ships/OverlapCorrectionManager.h"
#include "battle/units/ships/ShipStatus.h"
#include "core/time/HostCoroutineManager.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Physics.h"

namespace vor {
namespace {

using Clock = std::chrono::steady_clock;

void Spin(std::chrono::microseconds cost) {
    const auto until = Clock::now() + cost;
    while (Clock::now() < until) {
    }
}

// `count` ships on a grid close enough that neighbours overlap.
struct Fleet {
    explicit Fleet(int count) {
        engine::Engine::Reset();
        overlap = engine::GameObject::Create("MGR")->AddComponent<OverlapCorrectionManager>();
        for (int i = 0; i < count; ++i) {
            engine::GameObject* go = engine::GameObject::Create("ship");
            go->AddComponent<engine::BoxCollider>()->size = {8.0f + static_cast<float>(i % 3), 4.0f, 12.0f};
            Core* core = go->AddComponent<Core>();
            auto record = std::make_shared<SpaceshipData>();
            record->index = i;
            record->subType = 1;
            record->maxHp = 100;
            record->SetCurHp(100);
            core->Build(nullptr, record, "", {4000, 0, 4000});
            core->ChangeState(ShipStatus::Idle);
            go->transform()->SetPosition(
                {static_cast<float>(i % 20) * 12.0f, 0.0f, static_cast<float>(i / 20) * 12.0f});
            overlap->Add(core);
        }
        overlap->Toggle(true);
        engine::Engine::Step(0.02f); // a frame time for the movement pass
    }
    ~Fleet() { engine::Engine::Reset(); }
    OverlapCorrectionManager* overlap = nullptr;
};

void BM_OverlapCheckFrame(benchmark::State& state) {
    Fleet fleet(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        fleet.overlap->Tick(0.6f); // past the interval: check, then move
    }
}
BENCHMARK(BM_OverlapCheckFrame)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_OverlapOrdinaryFrame(benchmark::State& state) {
    Fleet fleet(static_cast<int>(state.range(0)));
    fleet.overlap->Tick(0.6f); // depths set once
    fleet.overlap->checkTime = 1e9f;
    for (auto _ : state) {
        fleet.overlap->Tick(0.02f);
    }
}
BENCHMARK(BM_OverlapOrdinaryFrame)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

// Each load costs `cost` when it starts and answers at the next frame.
class CostlyLoader : public FightResourceFactory::Loader {
public:
    void PreLoad(const std::string&, eResourceType, bool, FightResourceFactory::Done done) override {
        Spin(cost);
        pending.push_back(std::move(done));
    }
    bool Exists(const std::string&, eResourceType) override { return false; }
    void AnswerAll() {
        auto now = std::move(pending);
        pending.clear();
        for (auto& done : now) {
            done();
        }
    }
    std::chrono::microseconds cost{200};
    std::vector<FightResourceFactory::Done> pending;
};

void BM_StartLoadPacing(benchmark::State& state) {
    CostlyLoader loader;
    FightResourceFactory::SetLoader(&loader);
    std::vector<double> worst; // per run: the slowest frame
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine::Reset();
        FightData data;
        data.battleState = BattleState::PVE;
        GameProxy::Instance().BuildGameData(&data);
        GameManager* gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        FightRoot::Instance(); // its 25 template loads and the root's start are done before timing
        for (int i = 0; i < 400 && !(gm->IsLoadFinished() && FightRoot::Instance()->LoadRate() >= 1.0f); ++i) {
            engine::Engine::Step(0.02f);
            loader.AnswerAll();
        }
        for (int i = 0; i < 40; ++i) {
            gm->onAddLoadQueue("Effect" + std::to_string(i), FightResourceType::Effect);
        }
        state.ResumeTiming();
        gm->loadFinish = false;
        HostCoroutineManager::StartCoroutine(gm, gm->onLoadQueueResources(0));
        double worstUs = 0.0;
        while (!gm->loadFinish) {
            const auto start = Clock::now();
            engine::Engine::Step(0.02f);
            loader.AnswerAll();
            const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
            worstUs = std::max(worstUs, us);
        }
        worst.push_back(worstUs);
        state.PauseTiming();
        GameProxy::Instance().UnBinding();
        engine::Engine::Reset();
        state.ResumeTiming();
    }
    FightResourceFactory::SetLoader(nullptr);
    // The median run's worst frame: one preempted frame on a busy machine is not the pacing.
    std::sort(worst.begin(), worst.end());
    state.counters["worst_frame_us"] = worst[worst.size() / 2];
    state.counters["bound_us"] = FightRuntimes::MaxLoadQueueCount * 200.0 + 100.0;
}
BENCHMARK(BM_StartLoadPacing)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace vor

BENCHMARK_MAIN();
