// A burst of 100 effect requests, queued and then started one per frame (goal: under 1 us per
// request), and the loading screen's weighted draw over 1,000 rows (goal: under 20 us).
#include <benchmark/benchmark.h>

#include "platform/engine/AudioClip.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "shell/LoadingPictureLibrary.h"
#include "shell/SoundManager.h"

#include <memory>

namespace {

using namespace vor;

// Exposes the frame step, so the bench times the manager and not the whole engine frame.
class BenchSound : public SoundManager {
public:
    void Tick() { Update(); }
};

void BM_PlaySEBurst(benchmark::State& state) {
    engine::Engine::Reset();
    engine::GameObject* ui = engine::GameObject::Create("UI");
    auto* sound = ui->AddComponent<BenchSound>();
    engine::AudioClip clip("Shot", 0.5f);
    auto* source = const_cast<engine::AudioSource*>(sound->seSource());
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            sound->PlaySE(&clip, 1.0f, nullptr);
        }
        for (int i = 0; i < 100; ++i) {
            sound->Tick();
        }
        state.PauseTiming();
        source->ClearOneShots();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 100);
    benchmark::DoNotOptimize(source->oneShots().size());
    engine::Engine::Reset();
}
BENCHMARK(BM_PlaySEBurst);

void BM_WeightedDraw1000(benchmark::State& state) {
    auto& library = Manager::LoadingPictureLibrary::Instance();
    library.Clear();
    for (int i = 0; i < 1000; ++i) {
        auto row = std::make_shared<Manager::LoadingPictureData>();
        row->pictureId = i;
        row->groupId = i % 10 == 0 ? 2 : 1;
        row->weights = 1 + i % 5;
        row->levelInterval = {i % 20, 60 + i % 40};
        library.addLoadingPictureData(std::move(row));
    }
    int level = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(library.GetLoadingData(30 + (level++ & 15)));
    }
    library.Clear();
}
BENCHMARK(BM_WeightedDraw1000);

} // namespace

BENCHMARK_MAIN();
