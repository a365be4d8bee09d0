// The drawing pools: widget refills from 4 to 4,096 vertices once the pools are warm, and the
// per-frame collection checks of 50 interface roots; with the heap allocations they make.

#include <benchmark/benchmark.h>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/ui/UIAllocator.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"
#include "tests/support/AllocationCounter.h"
#include "ui/install/InstallUI.h"
#include "ui/pools/CachedGeometries.h"
#include "ui/pools/CachedMaterial.h"

namespace {

using namespace vor;

// A tiled sprite of 1 to 1,024 tiles (4 to 4,096 vertices), refilled with a new count each time.
void BM_WidgetRefill(benchmark::State& state) {
    engine::Engine::Reset();
    engine::Application::SetIsPlaying(true);
    CachedGeometries::Destroy();
    InstallUI();
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    panel->AddComponent<ui::UIPanel>();
    auto* sprite = engine::GameObject::Create("s", panel->transform())->AddComponent<ui::UISprite>();
    sprite->type = ui::UISprite::Type::Tiled;
    sprite->SetWidth(1024);
    sprite->SetHeight(32);
    static constexpr float kTiles[] = {1024, 1, 512, 3, 256, 7, 128, 100, 64, 900, 32, 2};
    auto refill = [sprite](int i) {
        sprite->tileSize = {1024.0f / kTiles[i % 12], 32.0f};
        sprite->MarkAsChanged();
        sprite->UpdateGeometry();
    };
    for (int i = 0; i < 240; ++i) {
        refill(i);
    }
    long vertices = 0;
    int i = 0;
    const long before = test::allocations::ThisThread();
    for (auto _ : state) {
        refill(++i);
        vertices += sprite->geometry.verts->size;
    }
    state.counters["allocs/refill"] =
        static_cast<double>(test::allocations::ThisThread() - before) / static_cast<double>(state.iterations());
    state.counters["vertices/refill"] = static_cast<double>(vertices) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WidgetRefill);

// The 49 roots of a frame that come after the one whose check runs (below).
void BM_CollectionChecks50Roots(benchmark::State& state) {
    engine::Engine::Reset();
    InstallUI();
    const long before = test::allocations::ThisThread();
    for (auto _ : state) {
        for (int root = 0; root < 49; ++root) {
            ui::UIRoot::CheckDrawingPools();
            benchmark::ClobberMemory(); // each root reads the flag again
        }
    }
    state.counters["allocs/frame"] =
        static_cast<double>(test::allocations::ThisThread() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CollectionChecks50Roots);

// The check that runs in the first root of a frame: both pools' checks, no collection due.
void BM_CollectionCheckRun(benchmark::State& state) {
    engine::Engine::Reset();
    InstallUI();
    ui::UIAllocator& pools = ui::UIAllocator::Current();
    int frame = 0;
    for (auto _ : state) {
        // A new frame number each time, so the pools' own once-a-frame test passes.
        CachedGeometries::s_LastCheckFrame = --frame;
        CachedMaterial::s_LastCheckFrame = frame;
        pools.CheckGarbageCollect(); // reads the frame number again: its own test passes
    }
}
BENCHMARK(BM_CollectionCheckRun);

} // namespace
