// The ship per-frame step: two fleets of mixed statuses and patterns (the sample fleet of
// the ship tests) stepped one engine frame at a time, reported per ship and frame, for 50,
// 100 and 200 ships; with the heap allocations of a steady frame.

#include <benchmark/benchmark.h>

#include "platform/engine/core/Engine.h"
#include "tests/battle/units/ships/SampleFleet.h"
#include "tests/support/AllocationCounter.h"

namespace vor {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

void BM_ShipStep(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::Engine::Reset();
    test::SampleFleet fleet(count);
    for (int i = 0; i < 300; ++i) { // warps, locks and first orders settle
        engine::Engine::Step(kFrame);
    }
    const long before = test::allocations::Total();
    for (auto _ : state) {
        engine::Engine::Step(kFrame);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(test::allocations::Total() - before) / frames;
    // Seconds per ship and frame (shown with an SI prefix: "500n" is 500 ns).
    state.counters["s/ship-frame"] = benchmark::Counter(static_cast<double>(count) * frames,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::Engine::Reset();
}
BENCHMARK(BM_ShipStep)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vor
