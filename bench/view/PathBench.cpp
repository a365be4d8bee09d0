// The path display: one ribbon rebuilt from a path of 3, 20 and 100 waypoints, and the
// display pass of a frame with 1 and with 30 shown ships (the ratio is the scaling).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "battle/core/FightRange.h"
#include "battle/core/FightRuntimes.h"
#include "battle/core/SpaceshipData.h"
#include "battle/ships/Core.h"
#include "battle/ships/EngineController.h"
#include "battle/ships/EnginePath.h"
#include "battle/view/InstallBattleView.h"
#include "battle/view/PathRenderer.h"
#include "battle/view/PathRendererManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Renderer.h"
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

void BM_DrawPath(benchmark::State& state) {
    Fresh();
    engine::GameObject* go = TrackTemplate();
    go->SetActive(true);
    engine::Engine::Step(1.0f / 60.0f);
    auto* ribbon = go->GetComponent<PathRenderer>();
    EnginePath path;
    path.AddPoints(Winding(static_cast<int>(state.range(0))));
    for (int i = 0; i < 3; ++i) {
        ribbon->DrawPath(path, {-30.0f, 0.0f, 0.0f}); // warm the shared lists
    }
    const long before = test::allocations::ThisThread();
    for (auto _ : state) {
        ribbon->DrawPath(path, {-30.0f, 0.0f, 0.0f});
        benchmark::DoNotOptimize(ribbon->Mesh()->vertexCount());
    }
    state.counters["allocs/draw"] =
        static_cast<double>(test::allocations::ThisThread() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DrawPath)->Arg(3)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

// The display pass of one frame over every shown ship, each with a 20-waypoint path.
void BM_PathFrame(benchmark::State& state) {
    Fresh();
    FightRuntimes::PathMode = false;
    auto* manager = engine::GameObject::Create("MGR")->AddComponent<PathRendererManager>();
    manager->InitAssist(IPathRendererManager::AssistType::Track, TrackTemplate());
    engine::Engine::Step(1.0f / 60.0f);
    std::vector<Core*> ships;
    for (int i = 0; i < state.range(0); ++i) {
        const float z = 200.0f * static_cast<float>(i);
        Core* ship = Ship({-30.0f, 0.0f, z});
        ship->Engine()->Path().AddPoints(Winding(20, z));
        ships.push_back(ship);
        manager->Show(ship);
    }
    engine::Engine::Step(1.0f / 60.0f);
    std::vector<PathRendererManager::InternalRenderer*> displays;
    for (Core* ship : ships) {
        displays.push_back(manager->Find(ship));
    }
    for (auto* d : displays) {
        d->Draw();
    }
    const long before = test::allocations::ThisThread();
    for (auto _ : state) {
        for (auto* d : displays) {
            d->Draw();
        }
    }
    state.counters["allocs/frame"] =
        static_cast<double>(test::allocations::ThisThread() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PathFrame)->Arg(1)->Arg(30)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vor

BENCHMARK_MAIN();
