// The path display: one ribbon drawn from a path of 3, 20 and 100 waypoints (still, and seen
// from a moving ship), and the display pass of a frame with 1 and with 30 shown ships (the
// ratio is the scaling), apart and taken in turn.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "battle/rules/FightRange.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/EngineController.h"
#include "battle/units/ships/EnginePath.h"
#include "battle/view/InstallBattleView.h"
#include "battle/view/PathRenderer.h"
#include "battle/view/PathRendererManager.h"
#include "bench/support/InTurn.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/rendering/Renderer.h"
#include "tests/support/AllocationCounter.h"

namespace vor {
namespace {

using engine::Vector3;

constexpr Vector3 kRange{4000.0f, 0.0f, 4000.0f};

// A winding path of `n` waypoints 60 apart, starting beside the origin.
std::vector<Vector3> Winding(int n, float z0 = 0.0f) {
    std::vector<Vector3> out;
    for (int i = 0; i < n; ++i) {
        const auto t = static_cast<float>(i);
        out.push_back({60.0f * t, 0.0f, z0 + 80.0f * std::sin(t * 0.4f)});
    }
    return out;
}

engine::GameObject* TrackTemplate() {
    engine::GameObject* go = engine::GameObject::Create("TrackPath");
    go->AddComponent<engine::MeshFilter>();
    go->AddComponent<engine::MeshRenderer>();
    engine::GameObject::Create("Arrow", go->transform())->AddComponent<engine::MeshRenderer>();
    go->AddComponent<PathRenderer>();
    go->SetActive(false);
    return go;
}

Core* Ship(Vector3 at) {
    auto d = std::make_shared<SpaceshipData>();
    d->objectTag = "Client";
    d->maxHp = 1000;
    d->SetCurHp(1000);
    d->maxMoveSpeed = 50;
    engine::GameObject* go = engine::GameObject::Create("ship");
    go->transform()->SetPosition(at);
    go->AddComponent<engine::BoxCollider>()->size = {20, 4, 20};
    Core* core = go->AddComponent<Core>();
    core->Build(nullptr, std::move(d), "", kRange);
    core->Switch()->pathSwitch = true;
    return core;
}

void Fresh() {
    engine::Engine::Reset();
    FightRange::Initialize(kRange);
    InstallBattleView();
}

// Draws one ribbon of `state.range(0)` waypoints per iteration, seen from `at[k]` with k
// alternating between 0 and `views` − 1, after a few draws that warm the shared lists.
void DrawLoop(benchmark::State& state, const Vector3* at, int views) {
    Fresh();
    engine::GameObject* go = TrackTemplate();
    go->SetActive(true);
    engine::Engine::Step(1.0f / 60.0f);
    auto* ribbon = go->GetComponent<PathRenderer>();
    EnginePath path;
    path.AddPoints(Winding(static_cast<int>(state.range(0))));
    for (int i = 0; i < 4; ++i) {
        ribbon->DrawPath(path, at[i % views]);
    }
    int k = 0;
    const long before = test::allocations::ThisThread();
    for (auto _ : state) {
        ribbon->DrawPath(path, at[k]);
        k = (k + 1) % views;
        benchmark::DoNotOptimize(ribbon->Mesh()->vertexCount());
    }
    state.counters["allocs/draw"] =
        static_cast<double>(test::allocations::ThisThread() - before) / static_cast<double>(state.iterations());
}

void BM_DrawPath(benchmark::State& state) {
    const Vector3 at[1] = {{-30.0f, 0.0f, 0.0f}};
    DrawLoop(state, at, 1);
}
BENCHMARK(BM_DrawPath)->Arg(3)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

// The same ribbon seen from a ship that moves between draws: a still ribbon keeps its mesh, so
// this is the cost of a whole rebuild and upload.
void BM_DrawPathMoving(benchmark::State& state) {
    const Vector3 at[2] = {{-30.0f, 0.0f, 0.0f}, {-30.0f, 0.0f, 4.0f}};
    DrawLoop(state, at, 2);
}
BENCHMARK(BM_DrawPathMoving)->Arg(3)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

// Shown ships, each with a 20-waypoint path, under one display manager, their displays drawn
// once to warm up.
struct ShownFleet {
    std::vector<PathRendererManager::InternalRenderer*> displays;

    ShownFleet(int ships, float z0) {
        auto* manager = engine::GameObject::Create("MGR")->AddComponent<PathRendererManager>();
        manager->InitAssist(IPathRendererManager::AssistType::Track, TrackTemplate());
        engine::Engine::Step(1.0f / 60.0f);
        std::vector<Core*> cores;
        for (int i = 0; i < ships; ++i) {
            const float z = z0 + 200.0f * static_cast<float>(i);
            Core* ship = Ship({-30.0f, 0.0f, z});
            ship->Engine()->Path().AddPoints(Winding(20, z));
            cores.push_back(ship);
            manager->Show(ship);
        }
        engine::Engine::Step(1.0f / 60.0f);
        for (Core* ship : cores) {
            displays.push_back(manager->Find(ship));
        }
        Frame();
    }
    // The display pass of one frame over every shown ship.
    void Frame() {
        for (auto* d : displays) {
            d->Draw();
        }
    }
};

void BM_PathFrame(benchmark::State& state) {
    Fresh();
    FightRuntimes::PathMode = false;
    ShownFleet fleet(static_cast<int>(state.range(0)), 0.0f);
    const long before = test::allocations::ThisThread();
    for (auto _ : state) {
        fleet.Frame();
    }
    state.counters["allocs/frame"] =
        static_cast<double>(test::allocations::ThisThread() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PathFrame)->Arg(1)->Arg(30)->Unit(benchmark::kMicrosecond);

// The two frames above taken in turn, 30 frames of one shown ship against one frame of 30,
// so that both see the same load on the machine; "ratio" is the frame of 30 over the frame of
// one. The reported time is the frame of 30.
void BM_PathFrameRatio(benchmark::State& state) {
    Fresh();
    FightRuntimes::PathMode = false;
    ShownFleet one(1, -4000.0f);
    ShownFleet thirty(30, 0.0f);
    constexpr int kOnes = 30;
    long allocations = 0; // in the frames only: the manual timing keeps its own records
    bench::InTurn(
        state,
        [&] {
            const long before = test::allocations::ThisThread();
            thirty.Frame();
            allocations += test::allocations::ThisThread() - before;
        },
        1.0,
        [&] {
            const long before = test::allocations::ThisThread();
            for (int i = 0; i < kOnes; ++i) {
                one.Frame();
            }
            allocations += test::allocations::ThisThread() - before;
        },
        kOnes);
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PathFrameRatio)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vor

BENCHMARK_MAIN();
