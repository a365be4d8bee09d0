// The battle screen's costs: a damage broadcast reaching the screen's handler with all of the
// screen's listeners (and other battle listeners) registered, against that handler alone, in one
// run; and the screen's frame step over 90 ship displays. Allocations are counted once warm.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "battle/core/GameProxy.h"
#include "battle/hud/MainViewPresenter.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/events/EventBus.h"
#include "tests/support/AllocationCounter.h"

namespace {

using namespace vor;

// The frame step is the engine's to call; the benchmark calls it directly.
class SteppedPresenter : public MainViewPresenter {
public:
    void Step() { Update(); }
};

// Listeners of other battle events, as the battle's managers would register them.
struct OtherListeners {
    // Empty on purpose of measurement: the timed loop never broadcasts these events, so the
    // handlers only make the bus fuller.
    void OnAny() {}
    void OnInt(const std::int32_t&) {}
};

// Builds a fresh battle screen and returns its presenter, which belongs to the engine's object and
// is valid until the next Engine::Reset. The flag decides whether a "UI Root" with a camera exists
// by the time the screen is activated.
SteppedPresenter* Screen(bool withUiRoot) {
    engine::Engine::Reset();
    // The bus is a singleton that outlives each benchmark, so listeners from an earlier run must
    // go before new ones are registered.
    events::EventBus::Instance().Clear();
    if (withUiRoot) {
        engine::GameObject* root = engine::GameObject::Create("UI Root");
        root->AddComponent<engine::Camera>();
    }
    engine::GameObject* go = engine::GameObject::Create("BattleScreen");
    // The object stays inactive while the presenter is added and given its damage plane; start-up
    // code that runs on activation then finds the plane already set.
    go->SetActive(false);
    auto* presenter = go->AddComponent<SteppedPresenter>();
    presenter->uiDamagePlane = engine::GameObject::Create("DamagePlane", go->transform())->AddComponent<DamagePlane>();
    go->SetActive(true);
    return presenter;
}

// Shared body of the two broadcast benchmarks. Both send the same message with the same arguments
// and differ only in what is registered, so the gap between their times is the price of the other
// listeners.
void Broadcasts(benchmark::State& state, bool everything) {
    SteppedPresenter* presenter = Screen(everything);
    // The delegates hold this local's address, so the bus has to be cleared before the function
    // returns.
    OtherListeners others;
    if (everything) {
        const char* const names[] = {"Logic_Remove_GameObject", "PVP_NOTICE_PLAYER_OFF_LINE", "UPLOAD_REPLAY",
                                     "Battle_Reconnect", "Battle_Brokenconnect"};
        for (const char* name : names) {
            events::EventBus::Instance().AddListener<>(name, events::Delegate<>(&others, &OtherListeners::OnAny));
        }
        // Twenty distinct names, Battle_Other_0 to Battle_Other_19; with the five above they add
        // 25 entries to the bus.
        for (int i = 0; i < 20; ++i) {
            events::EventBus::Instance().AddListener<std::int32_t>(
                "Battle_Other_" + std::to_string(i), events::Delegate<std::int32_t>(&others, &OtherListeners::OnInt));
        }
    } else {
        // Registers the damage handler by hand for the run without a UI root. The cast gives the
        // object pointer the same class as the member function pointer beside it.
        GameProxy::Instance().RegisterListener(
            FIGHT_MESSAGE::UI_GAME_DAMAGE,
            events::Delegate<std::int32_t, UIDamageType, std::int32_t, engine::Vector3>(
                static_cast<MainViewPresenter*>(presenter), &MainViewPresenter::onUpdateDamageCount));
    }
    GameProxy& proxy = GameProxy::Instance();
    const engine::Vector3 pos{1.0f, 0.0f, 2.0f};
    // Warms up before the counter is read, so that buffers growing on the first broadcasts do not
    // show up as steady-state allocations.
    for (int i = 0; i < 1000; ++i) {
        proxy.Broadcast(FIGHT_MESSAGE::UI_GAME_DAMAGE, 120, UIDamageType::Normal, 3, pos);
    }
    const long before = test::allocations::ThisThread();
    for (auto _ : state) {
        proxy.Broadcast(FIGHT_MESSAGE::UI_GAME_DAMAGE, 120, UIDamageType::Normal, 3, pos);
    }
    state.counters["allocs/broadcast"] =
        static_cast<double>(test::allocations::ThisThread() - before) / static_cast<double>(state.iterations());
    // These figures are read through the presenter, so they must be taken before the engine is
    // reset.
    state.counters["screen listeners"] = static_cast<double>(presenter->listenerCount());
    state.counters["hits"] = static_cast<double>(presenter->uiDamagePlane->additionCount());
    // Listeners go first, because their delegates point at the presenter and at the local above.
    events::EventBus::Instance().Clear();
    engine::Engine::Reset();
}

void BM_DamageBroadcastHandlerAlone(benchmark::State& state) {
    Broadcasts(state, false);
}
BENCHMARK(BM_DamageBroadcastHandlerAlone);

void BM_DamageBroadcastAllListeners(benchmark::State& state) {
    Broadcasts(state, true);
}
BENCHMARK(BM_DamageBroadcastAllListeners);

// The frame step over 90 ship displays, each bound to its own copy.
void BM_FrameStep90Displays(benchmark::State& state) {
    SteppedPresenter* presenter = Screen(true);
    for (int i = 0; i < 90; ++i) {
        // The presenter's list takes ownership of each display through the move; the game object
        // it shows belongs to the engine.
        auto plane = std::make_unique<HUDPlane>();
        plane->SetContent(engine::GameObject::Create("hud" + std::to_string(i)), nullptr, nullptr);
        presenter->uiHudPlaneList.push_back(std::move(plane));
    }
    // A thousand uncounted steps let the displays settle, so the counter below covers only the
    // steady state.
    for (int i = 0; i < 1000; ++i) {
        presenter->Step();
    }
    const long before = test::allocations::ThisThread();
    for (auto _ : state) {
        presenter->Step();
    }
    state.counters["allocs/frame"] =
        static_cast<double>(test::allocations::ThisThread() - before) / static_cast<double>(state.iterations());
    state.counters["displays"] = static_cast<double>(presenter->uiHudPlaneList.size());
    // The displays are destroyed while the engine objects they are bound to still exist; after the
    // reset they would refer to objects that are gone.
    presenter->uiHudPlaneList.clear();
    events::EventBus::Instance().Clear();
    engine::Engine::Reset();
}
BENCHMARK(BM_FrameStep90Displays);

} // namespace
