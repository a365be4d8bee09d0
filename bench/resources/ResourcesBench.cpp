// Binary primitives on a memory stream, key hashing, and one frame of the async-operation
// poll (with heap allocations per frame once warm), and a packaged-asset map lookup.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/time/TimerMgr.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/rendering/Texture.h"
#include "resources/AssetCacheManager.h"
#include "resources/ResourceMgr.h"
#include "resources/ResourcesLoader.h"
#include "resources/async/AsyncOperationMgr.h"
#include "resources/files/AsyncLoadKey.h"
#include "resources/files/FilePathMgr.h"
#include "tests/support/AllocationCounter.h"

namespace vor {
namespace {

using Utils::FilePathMgr;

// Writes count items through the callback and rewinds, so the caller reads from the first item.
// The pointer passed to write is to the local stream and must not be kept.
IO::MemoryStream Filled(int count, const std::function<void(IO::Stream*, int)>& write) {
    IO::MemoryStream stream;
    for (int i = 0; i < count; ++i) {
        write(&stream, i);
    }
    stream.SetPosition(0);
    return stream;
}

void BM_ReadInt(benchmark::State& state) {
    FilePathMgr& f = FilePathMgr::Instance();
    IO::MemoryStream stream = Filled(4096, [&](IO::Stream* s, int i) { f.WriteInt(s, i * 7919); });
    int64_t sum = 0;
    for (auto _ : state) {
        // Reads match the writes one for one, so Remaining() comes down to exactly 0 after 4,096
        // reads and the stream starts over. The test is part of the measured time.
        if (stream.Remaining() == 0) {
            stream.SetPosition(0);
        }
        sum += f.ReadInt(&stream);
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_ReadInt);

void BM_ReadString32(benchmark::State& state) {
    FilePathMgr& f = FilePathMgr::Instance();
    const std::string text = "artresources/prefabs/ui/main.ab";
    // text has 31 characters; the added x makes 32, too long for the in-object buffer of the usual
    // std::string, so the returned string needs the heap.
    IO::MemoryStream stream = Filled(1024, [&](IO::Stream* s, int) { f.WriteString(s, text + "x"); });
    std::size_t total = 0;
    for (auto _ : state) {
        if (stream.Remaining() == 0) {
            stream.SetPosition(0);
        }
        std::string s = f.ReadString(&stream);
        total += s.size();
        benchmark::DoNotOptimize(s.data());
    }
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_ReadString32);

// Empty on purpose: only its type_info is used, as the type part of the key.
struct Prefab {};

void BM_AsyncLoadKeyHashAndEquality(benchmark::State& state) {
    const AsyncLoadKey a{"artresources/prefabs/ui/mainpanel_01.pre", &typeid(Prefab)}; // 40 characters
    const AsyncLoadKey b = a;
    for (auto _ : state) {
        // Makes the compiler treat a as possibly changed, so the hash and the comparison are
        // worked out anew in each iteration instead of once ahead of the loop.
        benchmark::DoNotOptimize(a);
        const int32_t h = a.GetHashCode();
        const bool eq = a == b;
        benchmark::DoNotOptimize(h);
        benchmark::DoNotOptimize(eq);
    }
}
BENCHMARK(BM_AsyncLoadKeyHashAndEquality);

// Adds nothing to the base and is never completed here, so it stays pending for as long as the
// loop runs.
class PolledOp : public engine::AsyncOperation {};

// One frame of polling 500 registered, still running operations.
void BM_AsyncOperationPoll500(benchmark::State& state) {
    AsyncOperationMgr& mgr = AsyncOperationMgr::Instance();
    std::vector<std::shared_ptr<PolledOp>> ops;
    int calls = 0;
    for (int i = 0; i < 500; ++i) {
        ops.push_back(std::make_shared<PolledOp>());
        mgr.AddAsyncOperation<engine::AsyncOperation, std::any>(
            ops.back(), [&calls](const std::shared_ptr<engine::AsyncOperation>&) { ++calls; });
    }
    // The poll is driven from the timer manager, so one ScaleTick stands for one frame of it.
    TimerMgr& timers = TimerMgr::Instance();
    timers.ScaleTick(0.016f); // warm
    long allocations = 0;
    for (auto _ : state) {
        const long before = test::allocations::Total();
        timers.ScaleTick(0.016f);
        allocations += test::allocations::Total() - before;
    }
    // The callbacks hold calls by reference and the manager is a singleton, so they are removed
    // before the function returns.
    mgr.Clear();
    benchmark::DoNotOptimize(calls);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AsyncOperationPoll500)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vor

namespace vor {
namespace {
// Reference: the timer list alone, 500 period-0 timers with an empty listener.
void BM_TimerTick500(benchmark::State& state) {
    TimerMgr& timers = TimerMgr::Instance();
    std::vector<TimerHandle> handles;
    int calls = 0;
    for (int i = 0; i < 500; ++i) {
        handles.push_back(timers.CreateTimer(0.0f, true, false));
        handles.back().AddListener([&calls](TimerHandle, float) { ++calls; });
    }
    for (auto _ : state) {
        timers.ScaleTick(0.016f);
    }
    for (auto& h : handles) {
        // The timers live in the shared manager and their listeners refer to the local calls. Left
        // in place, they would run in later ticks on a dead variable and add to the cost of other
        // benchmarks.
        h.Dispose();
    }
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_TimerTick500)->Unit(benchmark::kMicrosecond);
// A packaged-asset map hit among 1,000 entries: no string is built for the lookup.
void BM_CacheKeyLookup(benchmark::State& state) {
    engine::Engine::Reset();
    AssetCacheManager::Instance().AutoUpdateClear(true);
    ResourcesLoader& loader = *ResourceMgr::Instance().GetResLoader();
    loader.AutoUpdateClear();
    std::vector<std::string> names;
    for (int i = 0; i < 1000; ++i) {
        names.push_back("Textures/Misc/Marker_" + std::to_string(i));
        engine::Resources::AddAsset(names.back(), std::make_unique<engine::Texture2D>(names.back()));
        // Each load leaves one entry in the loader's map, found by name and type; FindCache later
        // asks with the same pair, so every lookup is a hit.
        loader.LoadObject<engine::Texture>(names.back(), ResourceCacheType::rctTemp);
    }
    std::size_t i = 0;
    const long allocsBefore = test::allocations::ThisThread();
    for (auto _ : state) {
        benchmark::DoNotOptimize(loader.FindCache(names[i], &typeid(engine::Texture)));
        if (++i == names.size()) {
            i = 0;
        }
    }
    state.counters["allocs_per_lookup"] =
        static_cast<double>(test::allocations::ThisThread() - allocsBefore) / static_cast<double>(state.iterations());
    // Both singletons are emptied again so that the 1,000 textures are not left for whichever
    // benchmark runs next.
    loader.AutoUpdateClear();
    AssetCacheManager::Instance().AutoUpdateClear(true);
}
BENCHMARK(BM_CacheKeyLookup)->Unit(benchmark::kNanosecond);

} // namespace
} // namespace vor
