// The bundle configuration parse, the dependency-reference walk, one frame of the cache
// manager's pass and a full ClearUnUsed over dependency chains.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Time.h"
#include "resources/AssetCacheManager.h"
#include "resources/AssetLoader.h"
#include "resources/files/DependBinaryFile.h"
#include "resources/files/FilePathMgr.h"
#include "resources/files/Stream.h"
#include "resources/tasks/WWWFileLoadTask.h"

namespace vor {
namespace {

using Table = DependBinaryFile;

// 5,000 bundles, 10 assets each (every fifth with a shader), 4 dependencies each.
std::vector<uint8_t> BigTable() {
    // The counts are written before the records they cover, so kBundles, subFileCount and
    // dependFileCount must change together with the loops that follow.
    IO::MemoryStream s;
    constexpr int kBundles = 5000;
    Table::FileHeader{"_D01", kBundles, Table::FLAG_UNCOMPRESS}.SaveToStream(&s);
    for (int b = 0; b < kBundles; ++b) {
        Table::ABFileHeader h;
        h.subFileCount = 10;
        h.dependFileCount = 4;
        h.abFileName = "artresources/bundles/group" + std::to_string(b % 50) + "/bundle_" + std::to_string(b) + ".ab";
        h.SaveToStream(&s);
        for (int a = 0; a < 10; ++a) {
            Table::SubFileInfo sub;
            sub.fileName = "artresources/prefabs/group" + std::to_string(b % 50) + "/asset_" + std::to_string(b) + "_" +
                           std::to_string(a) + ".prefab";
            // True for a = 0 and 5. b * 10 + a is then a multiple of 5, so the remainder by 300
            // yields only 60 distinct shader names, shared by 10,000 assets.
            if (a % 5 == 0) {
                sub.shaderName = "Custom/Shader" + std::to_string((b * 10 + a) % 300);
            }
            sub.SaveToStream(&s);
        }
        for (int d = 1; d <= 4; ++d) {
            Table::DependInfo dep;
            // Rebuilt by the same rule as h.abFileName, so every dependency names a bundle in the
            // table. The remainder wraps at the end: b = 4999, d = 1 gives 5006 % 5000 = 6, hence
            // group6/bundle_6.ab.
            dep.abFileName = "artresources/bundles/group" + std::to_string(((b + d * 7) % kBundles) % 50) +
                             "/bundle_" + std::to_string((b + d * 7) % kBundles) + ".ab";
            dep.refCount = d;
            dep.SaveToStream(&s);
        }
    }
    return s.ToArray();
}

std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

void BM_ConfigParse(benchmark::State& state) {
    const std::vector<uint8_t> bytes = BigTable();
    Utils::FilePathMgr::Instance();
    double heapRatio = 0;
    for (auto _ : state) {
        const std::size_t before = HeapInUse();
        AssetLoader::ConfigTable table = AssetLoader::ParseConfig(bytes);
        // Read while table is still alive, so the difference is what the parsed form keeps, not
        // what parsing used in passing. The figure reported is the last iteration's. The table's
        // destruction is part of the timed body.
        heapRatio = static_cast<double>(HeapInUse() - before) / static_cast<double>(bytes.size());
        benchmark::DoNotOptimize(table.bundles.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    state.counters["table_MB"] = static_cast<double>(bytes.size()) / 1e6;
    state.counters["heap_per_table_byte"] = heapRatio;
}
BENCHMARK(BM_ConfigParse)->Unit(benchmark::kMillisecond);

// Parse and fold into a fresh loader's maps.
void BM_ConfigParseAndFold(benchmark::State& state) {
    const std::vector<uint8_t> bytes = BigTable();
    double heapRatio = 0;
    for (auto _ : state) {
        const std::size_t before = HeapInUse();
        auto loader = std::make_unique<AssetLoader>();
        benchmark::DoNotOptimize(loader->LoadBinary(bytes));
        heapRatio = static_cast<double>(HeapInUse() - before) / static_cast<double>(bytes.size());
        // Unlike in BM_ConfigParse, teardown stays out of the time, which is why the loader sits
        // behind a pointer that can be reset by hand.
        state.PauseTiming();
        loader.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    state.counters["heap_per_table_byte"] = heapRatio;
}
BENCHMARK(BM_ConfigParseAndFold)->Unit(benchmark::kMillisecond);

// A root with 64 direct dependencies that depend on each other in a ring, and a chain of
// 32 below the first, whose last link points back at the root.
void BM_DependWalk(benchmark::State& state) {
    namespace fs = std::filesystem;
    engine::Engine::Reset();
    const fs::path root = fs::path(engine::Application::temporaryPath()) / "bench-walk";
    engine::Application::SetRoot(root.string());
    WWWFileLoadTask::ClearStreamingAssetsPathMap();
    const std::string folder = WWWFileLoadTask::GetStreamingAssetsPath(true, true);
    fs::create_directories(folder);
    AssetLoader loader;
    AssetLoader::ConfigTable table;
    table.versionOk = true;
    auto name = [](const std::string& kind, int i) { return kind + std::to_string(i) + ".ab"; };
    AssetLoader::ConfigTable::Bundle top{"root.ab", 0, {}, {}};
    for (int i = 0; i < 64; ++i) {
        top.depends.push_back({name("wide", i), 1});
        // Closes the ring by remainder: wide63 depends on wide0. A walk that did not remember
        // visited bundles would never end here.
        AssetLoader::ConfigTable::Bundle w{name("wide", i), 0, {}, {{name("wide", (i + 1) % 64), 1}}};
        if (i == 0) {
            w.depends.push_back({name("deep", 0), 2});
        }
        table.bundles.push_back(w);
    }
    for (int i = 0; i < 32; ++i) {
        // deep31 points back at the root, a second and longer cycle. In all there are 97 bundles
        // (64 + 32 + 1) and 161 dependency entries (64 from the root, 64 in the ring, 1 from wide0
        // to deep0, 32 in the chain).
        table.bundles.push_back({name("deep", i), 0, {}, {{i == 31 ? "root.ab" : name("deep", i + 1), 1}}});
    }
    table.bundles.push_back(top);
    loader.FoldConfig(table);
    for (const auto& b : table.bundles) {
        engine::AssetBundleFile::WriteFile(folder + "/" + b.abFileName, {});
    }
    // Opens every bundle once (the walk itself under test is the reference walk).
    AssetInfo* rootRecord = loader.FindAssetInfo("root.ab");
    for (const auto& b : table.bundles) {
        AssetInfo* r = loader.FindAssetInfo(b.abFileName);
        r->_SetCompressType(AssetCompressType::astNone);
        engine::AssetBundle* opened = engine::AssetBundle::LoadFromFile(loader.GetCheckFileName(b.abFileName, true));
        (void)opened;
    }
    // The records open their own bundles: release the probe opens first.
    for (engine::AssetBundle* b : engine::AssetBundle::GetAllLoadedAssetBundles()) {
        b->Unload(true);
    }
    int addCount = 0;
    // Loads the whole graph before timing, so the loop measures repeat calls on a root that is
    // already loaded. addCount belongs to this call alone; the loop has its own count, which
    // leaves the bundles_open figure untouched.
    loader.LoadAssetInfo(rootRecord, addCount, "");
    loader.AddOrUpdateAssetCache(rootRecord); // makes every entry once
    for (auto _ : state) {
        loader.AddOrUpdateAssetCache(rootRecord);
        int count = 0;
        benchmark::DoNotOptimize(loader.LoadAssetInfo(rootRecord, count, ""));
    }
    state.counters["bundles_open"] = static_cast<double>(addCount);
    // The manager is shared and outlives loader, so it is emptied while the loader's records still
    // exist.
    AssetCacheManager::Instance().AutoUpdateClear(true);
}
BENCHMARK(BM_DependWalk)->Unit(benchmark::kMicrosecond);

// Cache entry that gives back one reference on each dependency when it is unloaded, which is how
// closing one entry can bring the next to zero. The pointers are not owned: the benchmark's
// entries vector must keep the targets alive until the manager has let go of them.
class BenchCache final : public AssetCache {
public:
    std::vector<AssetCache*> depends;

protected:
    void OnUnLoad() override {
        for (AssetCache* d : depends) {
            AssetCacheManager::Instance().CacheDecRefCount(d, 1, false);
        }
    }
    void OnUnloadAsset(engine::Object*) override {}
};

// One frame's pass with 1,000 entries in each list; nothing is idle long enough to unload.
void BM_CachePass(benchmark::State& state) {
    double clock = 0.0;
    // The clock reads a local by reference, so it has to be taken out again before the function
    // returns. Nothing advances it, so an entry's idle time stays at zero however often the pass
    // runs.
    engine::Time::SetRealClock([&clock] { return clock; });
    AssetCacheManager& m = AssetCacheManager::Instance();
    m.AutoUpdateClear(true);
    std::vector<std::unique_ptr<BenchCache>> entries;
    for (int i = 0; i < 2000; ++i) {
        entries.push_back(std::make_unique<BenchCache>());
        // Even entries keep their count of 1; odd ones are added and at once lowered to 0, giving
        // 1,000 of each.
        if (i % 2 == 0) {
            m._AddOrUpdateUsedList(entries.back().get(), 1);
        } else {
            m._AddOrUpdateUsedList(entries.back().get(), 1);
            m.CacheDecRefCount(entries.back().get(), 1, false);
        }
    }
    for (int i = 0; i < 400; ++i) {
        // 400 steps of 0.016 make 6.4 seconds of frame time, while the real clock stands still.
        m.OnTimerEvent(0.016f); // sorts the zero counts into the not-used list (none is idle yet)
    }
    for (auto _ : state) {
        m.OnTimerEvent(0.016f);
    }
    state.counters["used"] = m.UsedCacheCount();
    state.counters["not_used"] = m.NotUsedCacheCount();
    m.AutoUpdateClear(true);
    engine::Time::SetRealClock(nullptr);
}
BENCHMARK(BM_CachePass)->Unit(benchmark::kNanosecond);

// 200 chains of depth 10: only each chain's head is free, the rest are freed by the close
// of the one above.
void BM_ClearUnUsedChains(benchmark::State& state) {
    AssetCacheManager& m = AssetCacheManager::Instance();
    for (auto _ : state) {
        state.PauseTiming();
        m.AutoUpdateClear(true);
        std::vector<std::unique_ptr<BenchCache>> entries;
        for (int c = 0; c < 200; ++c) {
            BenchCache* above = nullptr;
            for (int d = 0; d < 10; ++d) {
                entries.push_back(std::make_unique<BenchCache>());
                BenchCache* e = entries.back().get();
                m._AddOrUpdateUsedList(e, 1);
                // Each entry starts with a count of 1. Below the head that reference stands for
                // the entry above, which gives it back in OnUnLoad; the head has none above, so
                // its count is lowered here to 0.
                if (above != nullptr) {
                    above->depends.push_back(e);
                } else {
                    m.CacheDecRefCount(e, 1, false);
                }
                above = e;
            }
        }
        state.ResumeTiming();
        // The head at 0 is unloaded, its OnUnLoad takes the second entry to 0, and so on down ten
        // levels. The check after it demands that all 2,000 entries go in this single call.
        m.ClearUnUsed(false);
        state.PauseTiming();
        if (m.AllBunldeCnt() != 0) {
            state.SkipWithError("entries left");
        }
        entries.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ClearUnUsedChains)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vor
