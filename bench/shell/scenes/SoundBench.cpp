// A burst of 100 effect requests, queued and then started one per frame (goal: under 1 us per
// request), the loading screen's weighted draw over 1,000 rows (goal: under 20 us), and one
// loading-screen frame in the duel variant with its heap allocations (goal: none).
#include <benchmark/benchmark.h>

#include "battle/core/GameProxy.h"
#include "battle/rules/FightData.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/media/AudioClip.h"
#include "platform/hook/Hook.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIWidget.h"
#include "shell/loading/LoadingController.h"
#include "shell/loading/LoadingDuel.h"
#include "shell/loading/LoadingPictureLibrary.h"
#include "shell/scenes/SoundManager.h"
#include "tests/support/AllocationCounter.h"

#include <memory>

namespace {

using namespace vor;

// Exposes the frame step, so the bench times the manager and not the whole engine frame.
class BenchSound : public SoundManager {
public:
    // Adds no work of its own, so a call costs what the inherited Update costs.
    void Tick() { Update(); }
};

void BM_PlaySEBurst(benchmark::State& state) {
    engine::Engine::Reset();
    engine::GameObject* ui = engine::GameObject::Create("UI");
    auto* sound = ui->AddComponent<BenchSound>();
    engine::AudioClip clip("Shot", 0.5f);
    // The accessor returns a pointer to const, while clearing the one-shots below needs a mutable
    // one.
    auto* source = const_cast<engine::AudioSource*>(sound->seSource());
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            sound->PlaySE(&clip, 1.0f, nullptr);
        }
        // As many ticks as requests, so that the queue is drained and the next iteration starts
        // from the same state.
        for (int i = 0; i < 100; ++i) {
            sound->Tick();
        }
        state.PauseTiming();
        // Started sounds would otherwise pile up by 100 an iteration, as the engine is not stepped
        // here to finish them. The clearing is bookkeeping and stays out of the measured time.
        source->ClearOneShots();
        state.ResumeTiming();
    }
    // One item is a request together with its start, so the goal of 1 us corresponds to 100 us per
    // iteration.
    state.SetItemsProcessed(state.iterations() * 100);
    benchmark::DoNotOptimize(source->oneShots().size());
    engine::Engine::Reset();
}
BENCHMARK(BM_PlaySEBurst);

void BM_WeightedDraw1000(benchmark::State& state) {
    auto& library = Manager::LoadingPictureLibrary::Instance();
    // The library is a shared instance, so it is emptied before the rows go in and again at the
    // end.
    library.Clear();
    for (int i = 0; i < 1000; ++i) {
        auto row = std::make_shared<Manager::LoadingPictureData>();
        row->pictureId = i;
        // Every tenth row goes to group 2, which leaves 900 in group 1. Weights run from 1 to 5,
        // and the intervals start at 0 to 19 and end at 60 to 99. Row 47, for instance, has group
        // 1, weight 3 and the interval 7 to 67.
        row->groupId = i % 10 == 0 ? 2 : 1;
        row->weights = 1 + i % 5;
        row->levelInterval = {i % 20, 60 + i % 40};
        library.addLoadingPictureData(std::move(row));
    }
    int level = 0;
    for (auto _ : state) {
        // The mask keeps the level between 30 and 45, which lies inside the interval of every row,
        // so no draw gets cheaper because the level rules rows out.
        benchmark::DoNotOptimize(library.GetLoadingData(30 + (level++ & 15)));
    }
    library.Clear();
}
BENCHMARK(BM_WeightedDraw1000);

// Exposes the frame step of the loading screen.
class BenchLoading : public LoadingController {
public:
    void Tick() { Update(); }
};

engine::GameObject* Child(engine::GameObject* parent, const char* name) {
    // Returns the new object, so that calls can be nested to build a path.
    return engine::GameObject::Create(name, parent->transform());
}

void BM_DuelLoadingFrame(benchmark::State& state) {
    engine::Engine::Reset();
    engine::GameObject* root = engine::GameObject::Create("ui1020p_Loading");
    engine::GameObject* bar = Child(Child(root, "UI_HomePage"), "UI_ProgressbBar");
    Child(bar, "Label_Progress")->AddComponent<ui::UILabel>();
    Child(bar, "Fill")->AddComponent<ui::UISprite>();
    engine::GameObject* duel = Child(root, "UI_Duel");
    const char* sides[] = {"UI_Self", "UI_Enemy"};
    // The first index matches sides, so the loops below give each side its own two slots.
    const char* slotNames[2][2] = {{"Self1", "Self2"}, {"Enemy1", "Enemy2"}};
    for (int side = 0; side < 2; ++side) {
        engine::GameObject* group = Child(duel, sides[side]);
        for (const char* slotName : slotNames[side]) {
            engine::GameObject* slot = Child(group, slotName);
            Child(slot, "Label_Name")->AddComponent<ui::UILabel>();
            Child(slot, "Label_Trophy")->AddComponent<ui::UILabel>();
            engine::GameObject* progress = Child(slot, "ProgressBar");
            progress->AddComponent<ui::UISlider>();
            Child(progress, "Label_Progress")->AddComponent<ui::UILabel>();
        }
    }
    // Added once the whole tree stands, so the component finds the labels, bars and slots in place
    // from the start.
    auto* screen = root->AddComponent<BenchLoading>();
    FightData data;
    data.clientId = 1;
    for (int64_t id : {1, 2, 3, 4}) {
        auto p = std::make_shared<Player>();
        p->uniqueId = id;
        // Players 1 and 2 form the own side and 3 and 4, marked as robots, the rival side. The
        // client id set above is that of player 1.
        p->isRobot = id > 2 ? 1 : 0;
        (id <= 2 ? data.oneSelfDatas : data.rivalryDatas).push_back(p);
    }
    // While this object lives, the game data request returns the local data. It is declared after
    // data and so is destroyed first, which means the hook never hands out a dead pointer. It also
    // has to be in place before the screen is shown and ticked.
    hook::Scoped<&GameProxy::LogicRequestGameData> game([&](GameProxy*) { return &data; });
    screen->sceneType = 4;
    screen->MaskShow(false, false, true);
    // The target is full and the speed tiny, so the progress is still moving over a long run of
    // frames.
    screen->SetPercentAndSpeed(1.0f, 0.0001f);
    screen->curPercent = 0.0f;
    screen->loadingDuel()->nextUpdateTime = 1e9f; // the half-second report is not a frame's work
    long allocations = 0;
    for (auto _ : state) {
        const long before = test::allocations::ThisThread();
        screen->Tick();
        allocations += test::allocations::ThisThread() - before;
        // Starts again short of the target of 1.0, so the loop keeps measuring a screen in
        // progress and not a finished one.
        if (screen->curPercent >= 0.99f) {
            screen->curPercent = 0.0f;
        }
    }
    // An average over the run: a single allocation in 1,000 frames shows as 0.001.
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    engine::Engine::Reset();
}
BENCHMARK(BM_DuelLoadingFrame);

} // namespace

BENCHMARK_MAIN();
