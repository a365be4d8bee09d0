// One tick of the root scene manager against the same seven services called directly, on a
// frame with 1,000 scheduled callbacks, 500 timers and 200 routines. Both run alternately in
// one loop, so the ratio comes from one run; the tick must not allocate.
#include <benchmark/benchmark.h>

#include "tests/support/AllocationCounter.h"

#include "core/files/ZtPlayerPrefs.h"
#include "core/time/CoroutineManager.h"
#include "core/time/TimeManager.h"
#include "core/time/TimerMgr.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/input/Input.h"
#include "resources/facade/ResourcesManager.h"
#include "shell/host/AppConst.h"
#include "shell/scenes/SceneManager.h"
#include "shell/startup/InstallShell.h"

#include <chrono>
#include <vector>

namespace {

using namespace vor;

// Loads the shared time, timer and coroutine services with a fixed amount of work, then times the
// root's Tick and a hand-written sequence of the same service calls one after the other. Frame
// registers the work and withdraws it again, and its callbacks and routines do nothing but raise
// counters, so the cost of the services dominates. Both sides drive the same singletons and
// therefore the same registered work. The scene has to be built and stepped once before Frame is
// created and the loop starts.
Routine Forever(long& steps) {
    for (;;) {
        ++steps;
        // Suspends after one increment, so a resume does one step; without it the loop would never
        // hand control back. The routine holds a reference to the counter, so it must be deleted
        // before the counter goes away.
        co_yield nullptr;
    }
}

// The registered callbacks capture this and the routines refer to steps, so a Frame must stay at
// one address for its whole life and not be copied or moved.
struct Frame {
    long calls = 0;
    long steps = 0;
    std::vector<TimerHandle> timers;
    std::vector<int> routines;
    std::vector<int> entries;

    Frame() {
        for (int i = 0; i < 1000; ++i) {
            // The returned id is kept because the destructor needs it to remove the entry.
            entries.push_back(TimeManager::Instance().Add(DelegateVoid([this] { ++calls; }), 0.0f, -1));
        }
        for (int i = 0; i < 500; ++i) {
            // The last argument alternates, which makes 250 timers of either kind.
            TimerHandle t = TimerMgr::Instance().CreateTimer(0.01f, true, i % 2 == 0);
            t.AddListener(OnTimerEvent([this](const TimerHandle&, const float&) { ++calls; }));
            timers.push_back(t);
        }
        for (int i = 0; i < 200; ++i) {
            routines.push_back(CoroutineManager::Instance().StartCoroutine(Forever(steps)));
        }
    }
    // The services outlive this object. An entry, timer or routine left behind would write to
    // counters that no longer exist at the next update.
    ~Frame() {
        for (int id : entries) {
            TimeManager::Instance().Delete(id);
        }
        for (auto& t : timers) {
            t.Dispose();
        }
        for (int id : routines) {
            CoroutineManager::Instance().DeleteCoroutine(id);
        }
    }
};

// The seven services in the tick's order, as a caller without the root would run them.
void DirectServices(bool progress, float& carried) {
    // The benchmark below passes false, so there carried stays at 0 and this costs one branch.
    if (progress) {
        carried += engine::Time::deltaTime();
    }
    // The result is not used, and this keeps the compiler from dropping the query.
    benchmark::DoNotOptimize(engine::Input::GetKeyDown(engine::KeyCode::Escape));
    CoroutineManager::Instance().Update();
    TimerMgr::Instance().ScaleTick(engine::Time::deltaTime());
    TimerMgr::Instance().UnScaleTick(engine::Time::unscaledDeltaTime());
    ResourcesManager::Instance().LoadedCB();
    TimeManager::Instance().Update();
}

void BM_RootTickAgainstDirectCalls(benchmark::State& state) {
    engine::Engine::Reset();
    engine::TemplateNode panel;
    panel.name = "GameUpdate";
    engine::Resources::AddTemplate("Prefabs/GameUpdate", engine::Template(panel));
    ZtPlayerPrefs::SetInt(AppConst::VedioFlag, 1, false);
    BuildLoginScene();
    Manager::SceneManager* root = Manager::SceneManager::Instance();
    // Runs before Frame exists, so this step does none of the measured work. The loop below steps
    // the engine no further.
    engine::Engine::Step(1.0f / 30.0f);
    Frame frame;

    using Clock = std::chrono::steady_clock;
    Clock::duration inRoot{}, direct{};
    long allocations = 0;
    float carried = 0.0f;
    for (auto _ : state) {
        // The allocation count spans the root's tick alone, not the direct calls.
        const long before = test::allocations::ThisThread();
        const auto t0 = Clock::now();
        root->Tick();
        const auto t1 = Clock::now();
        allocations += test::allocations::ThisThread() - before;
        DirectServices(false, carried);
        const auto t2 = Clock::now();
        inRoot += t1 - t0;
        direct += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["root ns"] = std::chrono::duration<double, std::nano>(inRoot).count() / n;
    state.counters["direct ns"] = std::chrono::duration<double, std::nano>(direct).count() / n;
    // Above 1 the root costs more than the bare calls: 30 us against 24 us gives 1.25. The
    // library's own time per iteration contains both sides, so the counters are what to compare.
    state.counters["root/direct"] =
        std::chrono::duration<double>(inRoot).count() / std::chrono::duration<double>(direct).count();
    state.counters["allocs/tick"] = static_cast<double>(allocations) / n;
    benchmark::DoNotOptimize(frame.calls);
}
BENCHMARK(BM_RootTickAgainstDirectCalls)->Unit(benchmark::kMicrosecond);

} // namespace
