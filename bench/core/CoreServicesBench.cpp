// Frame tick of the timer, scheduler and routine services, generator draws, pools and the
// event dispatcher. The frame tick also reports heap allocations per frame.

#include <benchmark/benchmark.h>

#include "bench/core/Allocations.h"
#include "bench/support/InTurn.h"
#include "core/events/EventDispatch.h"
#include "core/pools/ObjectPool.h"
#include "core/pools/UtilsObjectPool.h"
#include "core/random/LCG.h"
#include "core/time/CoroutineManager.h"
#include "core/time/TimeManager.h"
#include "core/time/TimerMgr.h"
#include "platform/engine/core/Engine.h"
#include "tests/support/AllocationCounter.h"

namespace vor {

long bench::AllocationsSoFar() {
    return test::allocations::Total();
}

namespace {

Routine Forever(int& steps) {
    for (;;) {
        ++steps;
        co_yield nullptr;
        co_yield WaitForSeconds(0.05f);
    }
}

// One frame with 1,000 timers, 500 scheduler entries and 200 routines.
void BM_FrameTick(benchmark::State& state) {
    engine::Engine::Reset();
    TimerMgr timers;
    TimeManager scheduler;
    CoroutineManager routines;
    int fired = 0, called = 0, steps = 0;
    for (int i = 0; i < 1000; ++i) {
        TimerHandle t = timers.CreateTimer(0.01f * static_cast<float>(i % 7), true, i % 2 == 0);
        t.AddListener([&fired](TimerHandle, float) { ++fired; });
    }
    for (int i = 0; i < 500; ++i) {
        scheduler.Add([&called] { ++called; }, 0.01f * static_cast<float>(i % 5), -1);
    }
    for (int i = 0; i < 200; ++i) {
        routines.StartCoroutine(Forever(steps));
    }
    long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine::Step(0.02f);
        long before = test::allocations::Total();
        state.ResumeTiming();
        timers.ScaleTick(0.02f);
        timers.UnScaleTick(0.02f);
        routines.Update();
        scheduler.Update();
        allocations += test::allocations::Total() - before;
    }
    benchmark::DoNotOptimize(fired + called + steps);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameTick);

// The timer tick alone over N running timers (periods of 1 to 10 frames, half on unscaled
// time, each with a listener): the cost per timer at 1k, 10k and 100k, linear when the 100k
// figure stays near the 1k one.
void BM_TimerTick(benchmark::State& state) {
    TimerMgr timers;
    const int count = static_cast<int>(state.range(0));
    int fired = 0;
    for (int i = 0; i < count; ++i) {
        TimerHandle t = timers.CreateTimer(0.02f * static_cast<float>(1 + i % 10), true, i % 2 == 0);
        t.AddListener([&fired](TimerHandle, float) { ++fired; });
    }
    timers.ScaleTick(0.02f); // warm
    timers.UnScaleTick(0.02f);
    const long before = test::allocations::Total();
    for (auto _ : state) {
        timers.ScaleTick(0.02f);
        timers.UnScaleTick(0.02f);
    }
    benchmark::DoNotOptimize(fired);
    const double ticks = static_cast<double>(state.iterations());
    state.counters["allocs/tick"] = static_cast<double>(test::allocations::Total() - before) / ticks;
    state.counters["ns/timer"] =
        benchmark::Counter(ticks * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TimerTick)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The timers of BM_TimerTick, one manager of 1k and one of 100k ticked in turn: "ratio" is the
// per-timer cost at 100k over that at 1k. The 1k side ticks as many times per pass as makes
// the same number of timers, so that each side runs on a cache it warmed itself.
void BM_TimerTickLinear(benchmark::State& state) {
    constexpr int kSmall = 1000;
    constexpr int kLarge = 100000;
    constexpr int kSmallTicks = kLarge / kSmall;
    int fired = 0;
    auto fill = [&fired](TimerMgr& timers, int count) {
        for (int i = 0; i < count; ++i) {
            TimerHandle t = timers.CreateTimer(0.02f * static_cast<float>(1 + i % 10), true, i % 2 == 0);
            t.AddListener([&fired](TimerHandle, float) { ++fired; });
        }
        timers.ScaleTick(0.02f); // warm
        timers.UnScaleTick(0.02f);
    };
    TimerMgr small;
    TimerMgr large;
    fill(small, kSmall);
    fill(large, kLarge);
    long allocations = 0;
    auto large1 = [&] {
        const long before = test::allocations::Total();
        large.ScaleTick(0.02f);
        large.UnScaleTick(0.02f);
        allocations += test::allocations::Total() - before;
    };
    auto small100 = [&] {
        const long before = test::allocations::Total();
        for (int n = 0; n < kSmallTicks; ++n) {
            small.ScaleTick(0.02f);
            small.UnScaleTick(0.02f);
        }
        allocations += test::allocations::Total() - before;
    };
    const bench::InTurnResult result = bench::InTurn(state, large1, kLarge, small100, kSmall * kSmallTicks);
    benchmark::DoNotOptimize(fired);
    const double passes = static_cast<double>(state.iterations());
    state.counters["allocs/tick"] = static_cast<double>(allocations) / (passes * (1 + kSmallTicks));
    state.counters["ns/timer 1k"] = result.referenceSeconds * 1e9 / (passes * kSmall * kSmallTicks);
    state.counters["ns/timer 100k"] = result.oursSeconds * 1e9 / (passes * kLarge);
}
BENCHMARK(BM_TimerTickLinear)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_LCG_next(benchmark::State& state) {
    LCG lcg(12345);
    for (auto _ : state) {
        benchmark::DoNotOptimize(lcg.next());
    }
}
BENCHMARK(BM_LCG_next);

void BM_LCG_nextInt(benchmark::State& state) {
    LCG lcg(12345);
    for (auto _ : state) {
        benchmark::DoNotOptimize(lcg.nextInt(0, 99));
    }
}
BENCHMARK(BM_LCG_nextInt);

struct Record {
    int a = 0;
    float b = 0.0f;
};

void BM_ObjectPool_AllocateRelease(benchmark::State& state) {
    ObjectPool<Record> pool(30);
    for (auto _ : state) {
        auto h = pool.Allocate();
        h->a = 1;
        pool.Release(h);
    }
}
BENCHMARK(BM_ObjectPool_AllocateRelease);

void BM_UtilsObjectPool_GetStore(benchmark::State& state) {
    Utils::ObjectPool<Record> pool;
    pool.Init(8, nullptr, [](Record& r) { r = {}; });
    for (auto _ : state) {
        auto r = pool.GetObject();
        r->a = 1;
        pool.Store(std::move(r));
    }
}
BENCHMARK(BM_UtilsObjectPool_GetStore);

class Dispatcher : public EventDispatch {};

void BM_EventTrigger(benchmark::State& state) {
    Dispatcher d;
    int sum = 0;
    for (int i = 0; i < state.range(0); ++i) {
        if (!d.AddEvent("OnCacheEndDestroy", EventDispatch::Listener<int>([&sum](int v) { sum += v; }))) {
            state.SkipWithError("the listener was refused");
            return;
        }
    }
    for (auto _ : state) {
        d.TriggerEvent("OnCacheEndDestroy", 1);
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_EventTrigger)->Arg(1)->Arg(50);

} // namespace
} // namespace vor
