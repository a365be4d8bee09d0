// The façade's pump (idle, and with records whose loads are running), a spawn plus a
// take-back, the pool check over 500 pools and a per-owner reference-map lookup, each with
// its heap allocations once warm.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "resources/AssetCacheManager.h"
#include "resources/AssetLoader.h"
#include "resources/BaseResLoader.h"
#include "resources/ResourceMgr.h"
#include "resources/facade/ResourcesManager.h"
#include "resources/pools/PoolManager.h"
#include "resources/tasks/WWWFileLoadTask.h"
#include "tests/support/AllocationCounter.h"

namespace vor {
namespace {

namespace fs = std::filesystem;

// Shared start for the benchmarks here, which all work on the same singletons. The engine is reset
// first, then the cache manager and the resource loader are emptied, and the façade is set up
// again last, on top of the cleared state.
void Fresh() {
    engine::Engine::Reset();
    AssetCacheManager::Instance().AutoUpdateClear(true);
    ResourceMgr::Instance().GetResLoader()->AutoUpdateClear();
    ResourcesManager::Instance().Init();
}

// Call it after the loop: iterations() is the divisor, and before must have been read on the same
// thread just ahead of the loop, so set-up and warming are left out.
void ReportAllocs(benchmark::State& state, long before) {
    state.counters["allocs_per_iter"] =
        static_cast<double>(test::allocations::ThisThread() - before) / static_cast<double>(state.iterations());
}

void BM_LoadedCBIdle(benchmark::State& state) {
    Fresh();
    ResourcesManager& facade = ResourcesManager::Instance();
    facade.LoadedCB();
    const long before = test::allocations::ThisThread();
    for (auto _ : state) {
        facade.LoadedCB();
    }
    ReportAllocs(state, before);
}
BENCHMARK(BM_LoadedCBIdle)->Unit(benchmark::kNanosecond);

// N template requests whose bundle opens are running: the engine is not stepped, so each
// pump walks N records in LS_Loading. Reported per record.
void BM_LoadedCBRecords(benchmark::State& state) {
    Fresh();
    const int n = static_cast<int>(state.range(0));
    // The library may call this function several times per argument. The running number gives each
    // call its own folder and bundle names, such as ship0-1.ab and then ship0-2.ab, so no call
    // meets names left by another.
    static int run = 0;
    const fs::path root = fs::path(engine::Application::temporaryPath()) / ("facade-bench-" + std::to_string(++run));
    engine::Application::SetRoot(root.string());
    WWWFileLoadTask::ClearStreamingAssetsPathMap();
    const std::string packaged = WWWFileLoadTask::GetStreamingAssetsPath(true, true);
    fs::create_directories(packaged);
    AssetLoader& loader = *ResourceMgr::Instance().GetAssetLoader();
    loader.ClearAssetAndShaderMap();
    AssetLoader::ConfigTable table;
    table.versionOk = true;
    ResourcesManager& facade = ResourcesManager::Instance();
    std::vector<std::string> paths;
    for (int i = 0; i < n; ++i) {
        paths.push_back("Bench/Ship" + std::to_string(i));
        const std::string listed = ResourcesManager::GetRealPath(AssetType::AT_Prefab, paths.back(), true);
        const std::string bundle = "ship" + std::to_string(i) + "-" + std::to_string(run) + ".ab";
        const std::string json = R"({"name": "Ship"})";
        // The file holds the asset under its last path part only, while the config row below lists
        // the whole path. With no slash, rfind gives npos, npos + 1 wraps to 0 and the whole
        // string is used.
        engine::AssetBundleFile::WriteFile(packaged + "/" + bundle, {{listed.substr(listed.rfind('/') + 1),
                                                                      engine::AssetBundleFile::Kind::Template,
                                                                      {json.begin(), json.end()}}});
        AssetLoader::ConfigTable::Bundle b;
        b.abFileName = bundle;
        b.subs.push_back({listed, ""});
        table.bundles.push_back(std::move(b));
    }
    loader.FoldConfig(table);
    const int base = facade.CurrLoadCount();
    // Raised one above what is needed so that the limit does not hold back a request: with base 0
    // and n 100 it is 101, and all 100 loads can start in the one pump below.
    facade.SetMaxLoadCount(base + n + 1);
    for (const std::string& p : paths) {
        facade.LoadOriginal<engine::Object>(AssetType::AT_Prefab, p, {}, {}, eResourceType::Global, true, {});
    }
    facade.LoadedCB(); // starts every load
    // Without this test a load that did not start would go unnoticed and the per-record figure
    // would be divided by too many records.
    if (facade.CurrLoadCount() != base + n) {
        state.SkipWithError(("started " + std::to_string(facade.CurrLoadCount()) + " of " + std::to_string(n)).c_str());
        return;
    }
    const long before = test::allocations::ThisThread();
    for (auto _ : state) {
        facade.LoadedCB();
    }
    ReportAllocs(state, before);
    // A rate of records per second, inverted to seconds per record and shown with a unit prefix: a
    // pump of 40 us over 2,000 records reads as 20n.
    state.counters["ns_per_record"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Let the loads finish, so the façade's count of running loads comes back.
    for (int i = 0; i < 100 && facade.CurrLoadCount() > base; ++i) {
        // The engine step lets the bundle opens move on and the pump then picks up the results;
        // 100 rounds are the upper bound, so a load that never ends cannot hang the run.
        engine::Engine::Step(0.016f);
        facade.LoadedCB();
    }
    PoolManager::Instance()->ClearPool();
    // The limit lives in the shared façade, so the raised value must not stay for later
    // benchmarks.
    facade.SetMaxLoadCount(5);
    Fresh();
    fs::remove_all(root);
}
BENCHMARK(BM_LoadedCBRecords)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);

engine::Prefab* PoolTemplate(const std::string& path) {
    engine::TemplateNode node;
    node.name = path;
    // Registered before the load, which finds the template by the same path.
    engine::Resources::AddTemplate(path, engine::Template(node));
    return ResourceMgr::Instance().LoadPrefab(path, ResourceCacheType::rctRefAdd);
}

void BM_SpawnDespawn(benchmark::State& state) {
    Fresh();
    PoolManager& pools = *PoolManager::Instance();
    pools.CreatePool("Bench/Cruiser", PoolTemplate("Bench/Cruiser"), eResourceType::Global);
    pools.FullSpawn("Bench/Cruiser", 1, false, eResourceType::Global);
    // Warm: the lists reach their size once.
    engine::GameObject* warm = pools.CreateSpawn("Bench/Cruiser", true, eResourceType::Global, true, nullptr);
    pools.DestroySpawn("Bench/Cruiser", eResourceType::Global, warm, true);
    const long before = test::allocations::ThisThread();
    for (auto _ : state) {
        // Each spawn is taken back in the same iteration, so the pool is back at its starting size
        // and the loop can run any number of times without growing it.
        engine::GameObject* go = pools.CreateSpawn("Bench/Cruiser", true, eResourceType::Global, true, nullptr);
        pools.DestroySpawn("Bench/Cruiser", eResourceType::Global, go, true);
    }
    ReportAllocs(state, before);
    pools.ClearPool();
}
BENCHMARK(BM_SpawnDespawn)->Unit(benchmark::kNanosecond);

// 500 pools, each with one instance in use, so none unloads.
void BM_CheckClear500(benchmark::State& state) {
    Fresh();
    PoolManager& pools = *PoolManager::Instance();
    for (int i = 0; i < 500; ++i) {
        const std::string path = "Bench/Fx" + std::to_string(i);
        pools.CreatePool(path, PoolTemplate(path), eResourceType::Global);
        // The instance is not taken back, which is what keeps its pool in use during the checks.
        pools.CreateSpawn(path, true, eResourceType::Global, true, nullptr);
    }
    pools.CheckClear(false);
    const long before = test::allocations::ThisThread();
    for (auto _ : state) {
        pools.CheckClear(false);
    }
    ReportAllocs(state, before);
    pools.ClearPool();
}
BENCHMARK(BM_CheckClear500)->Unit(benchmark::kMicrosecond);

// A hit among 1,000 records of one loader, looked up by parts without building a key.
void BM_ResKeyLookup(benchmark::State& state) {
    Fresh();
    auto* loader = engine::GameObject::Create("Screen")->AddComponent<BaseResLoader>();
    std::vector<int32_t> owners;
    for (int i = 0; i < 1000; ++i) {
        const std::string path = "Bench/T" + std::to_string(i);
        engine::Resources::AddAsset(path, std::make_unique<engine::Texture2D>(path));
        engine::GameObject* owner = engine::GameObject::Create("Owner");
        owners.push_back(owner->GetInstanceID());
        // Filed under the owner's id, the type and _cMainTex; the lookup below must use the same
        // three or it would miss.
        loader->SetResource(owner, ResourceMgr::Instance().LoadTexture(path, ResourceCacheType::rctRefAdd),
                            &typeid(engine::Texture), BaseResLoader::_cMainTex, "");
    }
    std::size_t i = 0;
    BaseResLoader::ResValue* value = nullptr;
    const long before = test::allocations::ThisThread();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            loader->FindResValue(owners[i], &typeid(engine::Texture), value, BaseResLoader::_cMainTex));
        // Walks the owners in turn and wraps from 999 to 0, so each lookup is for another record
        // than the one before and a branch replaces a division.
        if (++i == owners.size()) {
            i = 0;
        }
    }
    ReportAllocs(state, before);
    loader->ClearAllResources();
}
BENCHMARK(BM_ResKeyLookup)->Unit(benchmark::kNanosecond);

} // namespace
} // namespace vor
