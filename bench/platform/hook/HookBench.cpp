// Cost of a hook slot per call: a method with an empty slot against the same body without one.
#include "platform/hook/Hook.h"

#include <benchmark/benchmark.h>

namespace vor::benchhook {
class Counter {
public:
    int Plain(int v) { return m_total += v; }
    int Hooked(int v) {
        VOR_HOOK(&Counter::Hooked, this, v);
        return m_total += v;
    }
    int m_total = 0;
};
}  // namespace vor::benchhook

using vor::benchhook::Counter;

// noinline keeps the call a real call, as from another translation unit.
[[gnu::noinline]] static int CallPlain(Counter& c, int v) { return c.Plain(v); }
[[gnu::noinline]] static int CallHooked(Counter& c, int v) { return c.Hooked(v); }

static void BM_MethodWithoutSlot(benchmark::State& state) {
    Counter c;
    int v = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CallPlain(c, v));
    }
}
BENCHMARK(BM_MethodWithoutSlot);

static void BM_MethodWithEmptySlot(benchmark::State& state) {
    Counter c;
    int v = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CallHooked(c, v));
    }
}
BENCHMARK(BM_MethodWithEmptySlot);

static void BM_MethodWithSetSlot(benchmark::State& state) {
    Counter c;
    vor::hook::Set<&Counter::Hooked>([](Counter*, int v) { return v; });
    int v = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CallHooked(c, v));
    }
    vor::hook::Clear<&Counter::Hooked>();
}
BENCHMARK(BM_MethodWithSetSlot);
