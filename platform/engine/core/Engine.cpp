#include "platform/engine/core/Engine.h"
#include "platform/engine/core/ObjectMessages.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <thread>

#include "platform/engine/core/EngineState.h"
#include "platform/log/Log.h"

namespace vor::engine {

namespace detail {

State& S() {
    static State state;
    if (!state.initialised) [[unlikely]] {
        state.initialised = true;
        InitState(state);
    }
    return state;
}

} // namespace detail

namespace {

using detail::Access;

void RunStarts(detail::State& s) {
    if (s.pendingStart.empty()) {
        return;
    }
    // Starts queued by these Starts wait for the next frame.
    s.startScratch.clear();
    s.startScratch.swap(s.pendingStart);
    // Creation order, like the Updates (the queue holds them in OnEnable order).
    std::sort(s.startScratch.begin(), s.startScratch.end(), [](const auto& a, const auto& b) {
        MonoBehaviour* x = a.get();
        MonoBehaviour* y = b.get();
        if (!x || !y) {
            return x != nullptr && y == nullptr;
        }
        return Access::Order(x) < Access::Order(y);
    });
    for (std::size_t i = 0; i < s.startScratch.size(); ++i) {
        if (MonoBehaviour* b = s.startScratch[i].get()) {
            Access::RunStart(b);
        }
    }
    s.startScratch.clear();
}

// One pass over the behaviours of list `pass`, in creation order.
template <void (*Call)(MonoBehaviour*)> void RunBehaviours(detail::State& s, std::size_t pass) {
    constexpr std::size_t kAhead = 16;
    const std::vector<MonoBehaviour*>& list = s.passes[pass];
    const std::vector<uint8_t>& runs = s.passRuns[pass];
    // Behaviours added during the pass sit past `count` and have not started anyway. Both lists
    // are read by index every time: a call may register behaviours and so move them.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The behaviours live apart on the heap: fetch ahead (both lines a behaviour's
        // vtable pointer and state span) those that will run while this one runs.
        if (i + kAhead < count && runs[i + kAhead] != 0) {
            const char* next = reinterpret_cast<const char*>(list[i + kAhead]);
            __builtin_prefetch(next);
            __builtin_prefetch(next + 64);
        }
        if (runs[i] != 0) {
            Call(list[i]);
        }
    }
}

// A long frame (a hitch, a breakpoint) runs at most this much game time of physics steps;
// the rest is dropped rather than spiralling.
constexpr double kMaximumPhysicsTime = 1.0 / 3.0;

void RunPhysicsSteps(detail::State& s) {
    const double step = s.fixedDeltaTime;
    const int maxSteps = std::max(1, static_cast<int>(std::ceil(kMaximumPhysicsTime / step)));
    int steps = 0;
    // The tolerance keeps a frame of exactly one step from missing it by rounding.
    while (s.fixedTime + step <= s.time + 1e-9) {
        if (steps == maxSteps) {
            s.fixedTime = s.time;
            break;
        }
        s.fixedTime += step;
        ++steps;
        s.inFixedStep = true;
        detail::g_deltaTime = s.fixedDeltaTime;
        RunBehaviours<&Access::RunFixedUpdate>(s, detail::kFixedUpdateList);
        detail::RunPhysicsStep(s.fixedDeltaTime);
        s.inFixedStep = false;
        detail::g_deltaTime = s.deltaTime;
    }
}

void SweepFrameCallbacks(detail::State& s) {
    if (s.frameCallbacksRemoved) {
        std::erase_if(s.frameCallbacks, [](const auto& e) { return e->removed; });
        s.frameCallbacksRemoved = false;
    }
}

void RunFrameCallbacks(detail::State& s, FramePhase phase) {
    // Callbacks added during the pass wait for the next one.
    const std::size_t count = s.frameCallbacks.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::FrameCallbackEntry* entry = s.frameCallbacks[i].get();
        if (entry->phase == phase && !entry->removed) {
            detail::Guarded("Engine.FrameCallback", nullptr, [entry] { entry->fn(); });
        }
    }
    SweepFrameCallbacks(s);
}

void RunDestroyQueue(detail::State& s) {
    if (!s.delayed.empty()) {
        for (auto& d : s.delayed) {
            if (d.due <= s.time) {
                if (Object* o = d.object.get(); o && !Access::DestroyQueued(o)) {
                    Access::DestroyQueued(o) = true;
                    s.destroyQueue.push_back(d.object);
                }
                d.object.reset();
            }
        }
        std::erase_if(s.delayed, [](const detail::DelayedDestroy& d) { return !d.object; });
    }
    // Destroying may queue more (OnDestroy calling Destroy); run until empty.
    while (!s.destroyQueue.empty()) {
        s.destroyScratch.clear();
        s.destroyScratch.swap(s.destroyQueue);
        for (auto& ref : s.destroyScratch) {
            if (Object* o = ref.get()) {
                Access::DestroyNow(o);
            }
        }
        s.destroyScratch.clear();
    }
}

void SqueezeBehaviours(detail::State& s) {
    if (!s.behaviourHoles) {
        return;
    }
    for (std::size_t pass = 0; pass < s.passes.size(); ++pass) {
        auto& list = s.passes[pass];
        auto& runs = s.passRuns[pass];
        std::size_t out = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (MonoBehaviour* b = list[i]) {
                Access::PassSlot(b, pass) = static_cast<int32_t>(out);
                runs[out] = runs[i];
                list[out++] = b;
            }
        }
        list.resize(out);
        runs.resize(out);
    }
    s.behaviourHoles = false;
}

std::vector<std::function<void()>>& ResetHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

Engine::DeactivationListener& DeactivationListenerSlot() {
    static Engine::DeactivationListener listener = nullptr;
    return listener;
}

} // namespace

namespace {
struct StepJitter {
    float maxSeconds = 0.0f;
    std::minstd_rand draws{std::random_device{}()};
};

StepJitter& Jitter() {
    static StepJitter jitter;
    return jitter;
}

void PauseForJitter() {
    StepJitter& j = Jitter();
    if (j.maxSeconds > 0.0f) {
        std::uniform_real_distribution<float> pause(0.0f, j.maxSeconds);
        std::this_thread::sleep_for(std::chrono::duration<float>(pause(j.draws)));
    }
}
} // namespace

void Engine::SetStepJitter(float maxSeconds) {
    if (!(maxSeconds >= 0.0f) || !std::isfinite(maxSeconds)) {
        log::ErrorAt("Engine.SetStepJitter", "the pause must be a finite number of seconds, 0 or more");
        return;
    }
    Jitter().maxSeconds = maxSeconds;
}

float Engine::stepJitter() {
    return Jitter().maxSeconds;
}

void Engine::Step(float deltaTime) {
    auto& s = detail::S();
    if (s.inFrame) {
        log::ErrorAt("Engine.Step", "called from inside a frame");
        return;
    }
    PauseForJitter();
    if (!(deltaTime >= 0.0f)) {
        deltaTime = 0.0f; // negative or NaN
    }
    s.inFrame = true;
    s.frameCount += 1;
    s.unscaledDeltaTime = deltaTime;
    s.deltaTime = deltaTime * s.timeScale;
    detail::g_deltaTime = s.deltaTime;
    s.time += static_cast<double>(s.deltaTime);
    s.unscaledTime += static_cast<double>(deltaTime);

    detail::DeliverObjectMessages();
    RunStarts(s);
    RunPhysicsSteps(s);
    RunBehaviours<&Access::RunUpdate>(s, detail::kUpdateList);
    RunFrameCallbacks(s, FramePhase::Routines);
    RunBehaviours<&Access::RunLateUpdate>(s, detail::kLateUpdateList);
    RunFrameCallbacks(s, FramePhase::EndOfFrame);
    RunDestroyQueue(s);
    detail::ProcessSceneOps();
    SqueezeBehaviours(s);
    s.inFrame = false;
}

void Engine::Reset() {
    auto& s = detail::S();
    if (s.inFrame) {
        log::ErrorAt("Engine.Reset", "called from inside a frame");
        return;
    }
    detail::ResetPlayerPrefs();
    detail::ResetObjectMessages();
    detail::DestroyAllScenes(); // frees every object; behaviours leave their list as they go
    detail::ResetSlotOrder();
    detail::ResetPhysicsScene();
    s = detail::State{}; // the next access sets up the first scene and the clocks
    detail::g_deltaTime = s.deltaTime;
    (void)detail::S();
    // A copy: a hook may register another.
    auto hooks = ResetHooks();
    for (auto& hook : hooks) {
        hook();
    }
}

void Engine::AddResetHook(std::function<void()> hook) {
    if (!hook) {
        log::ErrorAt("Engine.AddResetHook", "hook is empty");
        return;
    }
    ResetHooks().push_back(std::move(hook));
}

void Engine::SetDeactivationListener(DeactivationListener listener) {
    DeactivationListenerSlot() = listener;
}

void Engine::WatchDeactivation(MonoBehaviour* behaviour) {
    if (behaviour != nullptr) {
        detail::Access::DeactivationWatched(behaviour) = true;
    }
}

void detail::NoteDeactivated(MonoBehaviour* b) {
    if (Access::DeactivationWatched(b)) {
        if (Engine::DeactivationListener listener = DeactivationListenerSlot()) {
            listener(b);
        }
    }
}

bool Engine::inFrame() {
    return detail::S().inFrame;
}

int Engine::AddFrameCallback(FramePhase phase, FrameCallback callback) {
    auto& s = detail::S();
    if (!callback) {
        log::ErrorAt("Engine.AddFrameCallback", "callback is empty");
        return 0;
    }
    int id = s.nextFrameCallbackId++;
    auto entry = std::make_unique<detail::FrameCallbackEntry>();
    entry->id = id;
    entry->phase = phase;
    entry->fn = std::move(callback);
    s.frameCallbacks.push_back(std::move(entry));
    return id;
}

bool Engine::RemoveFrameCallback(int id) {
    auto& s = detail::S();
    for (auto& e : s.frameCallbacks) {
        if (e->id == id && !e->removed) {
            e->removed = true; // freed after the current pass, never while it runs
            s.frameCallbacksRemoved = true;
            if (!s.inFrame) {
                SweepFrameCallbacks(s);
            }
            return true;
        }
    }
    return false;
}

int Engine::liveObjectCount() {
    int n = 0;
    detail::ForEachLiveObject([&](Object*) {
        ++n;
        return true;
    });
    return n;
}

} // namespace vor::engine
