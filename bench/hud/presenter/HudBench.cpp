// The battle screen's costs: a damage broadcast reaching the screen's handler with all of the
// screen's listeners (and other battle listeners) registered, against that handler alone, in one
// run; the screen's frame step over 90 ship displays; a frame of damage numbers at 500 hits a
// second over 50 ships; 90 ships' message queues. Allocations are counted once warm.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "battle/core/GameProxy.h"
#include "battle/hud/presenter/MainViewPresenter.h"
#include "battle/hud/ships/DamageFactory.h"
#include "battle/hud/ships/DamagePlane.h"
#include "battle/hud/ships/MsgController.h"
#include "platform/engine/assets/TemplateSource.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Template.h"
#include "platform/events/EventBus.h"
#include "platform/ui/UIWidget.h"
#include "tests/support/AllocationCounter.h"
#include "ui/pools/UIPoolAllocator.h"

namespace {

using namespace vor;

// The frame step is the engine's to call; the benchmark calls it directly.
class SteppedPresenter : public MainViewPresenter {
public:
    void Step() { Update(); }
};

// Listeners of other battle events, as the battle's managers would register them.
struct OtherListeners {
    void OnAny() {}
    void OnInt(const std::int32_t&) {}
};

SteppedPresenter* Screen(bool withUiRoot) {
    engine::Engine::Reset();
    events::EventBus::Instance().Clear();
    if (withUiRoot) {
        engine::GameObject* root = engine::GameObject::Create("UI Root");
        root->AddComponent<engine::Camera>();
    }
    engine::GameObject* go = engine::GameObject::Create("BattleScreen");
    go->SetActive(false);
    auto* presenter = go->AddComponent<SteppedPresenter>();
    presenter->uiDamagePlane = engine::GameObject::Create("DamagePlane", go->transform())->AddComponent<DamagePlane>();
    go->SetActive(true);
    return presenter;
}

void Broadcasts(benchmark::State& state, bool everything) {
    SteppedPresenter* presenter = Screen(everything);
    OtherListeners others;
    if (everything) {
        const char* const names[] = {"Logic_Remove_GameObject", "PVP_NOTICE_PLAYER_OFF_LINE", "UPLOAD_REPLAY",
                                     "Battle_Reconnect", "Battle_Brokenconnect"};
        for (const char* name : names) {
            events::EventBus::Instance().AddListener<>(name, events::Delegate<>(&others, &OtherListeners::OnAny));
        }
        for (int i = 0; i < 20; ++i) {
            events::EventBus::Instance().AddListener<std::int32_t>(
                "Battle_Other_" + std::to_string(i), events::Delegate<std::int32_t>(&others, &OtherListeners::OnInt));
        }
    } else {
        GameProxy::Instance().RegisterListener(
            FIGHT_MESSAGE::UI_GAME_DAMAGE,
            events::Delegate<std::int32_t, UIDamageType, std::int32_t, engine::Vector3>(
                static_cast<MainViewPresenter*>(presenter), &MainViewPresenter::onUpdateDamageCount));
    }
    GameProxy& proxy = GameProxy::Instance();
    const engine::Vector3 pos{1.0f, 0.0f, 2.0f};
    for (int i = 0; i < 1000; ++i) {
        proxy.Broadcast(FIGHT_MESSAGE::UI_GAME_DAMAGE, 120, UIDamageType::Normal, 3, pos);
    }
    const long before = test::allocations::ThisThread();
    for (auto _ : state) {
        proxy.Broadcast(FIGHT_MESSAGE::UI_GAME_DAMAGE, 120, UIDamageType::Normal, 3, pos);
    }
    state.counters["allocs/broadcast"] =
        static_cast<double>(test::allocations::ThisThread() - before) / static_cast<double>(state.iterations());
    state.counters["screen listeners"] = static_cast<double>(presenter->listenerCount());
    state.counters["live numbers"] = static_cast<double>(presenter->uiDamagePlane->LiveCount());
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
        auto plane = std::make_unique<HUDPlane>();
        plane->SetContent(engine::GameObject::Create("hud" + std::to_string(i)), nullptr, nullptr);
        presenter->uiHudPlaneList.push_back(std::move(plane));
    }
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
    presenter->uiHudPlaneList.clear();
    events::EventBus::Instance().Clear();
    engine::Engine::Reset();
}
BENCHMARK(BM_FrameStep90Displays);

// Ten seconds of frames to warm up, then the timed frames and their allocations.
constexpr int kWarmFrames = 600;
template <class F> void TimeFrames(benchmark::State& state, F& frame) {
    for (int i = 0; i < kWarmFrames; ++i) {
        frame();
    }
    const long before = test::allocations::ThisThread();
    for (auto _ : state) {
        frame();
    }
    state.counters["allocs/frame"] =
        static_cast<double>(test::allocations::ThisThread() - before) / static_cast<double>(state.iterations());
}

// A frame at 60 fps with 500 hits a second (8 or 9 a frame) over 50 ships, the kinds mixed,
// then every live number aged and placed.
void BM_DamageNumbersFrame(benchmark::State& state) {
    engine::Engine::Reset();
    UIPoolAllocator::Install(); // the interface layer's pooled widget lists, as in the game
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>();
    engine::Camera* uiCamera = engine::GameObject::Create("UI Camera")->AddComponent<engine::Camera>();
    engine::TemplateNode layer;
    layer.name = "DamagePlane";
    layer.active = false;
    for (const char* name : {"CommonlyDamage", "ShieldDamage", "CritDamage", "MissDamage", "ImmunityDamage"}) {
        engine::TemplateNode number;
        number.name = name;
        number.components.push_back(engine::MakeComponent<ui::UILabel>());
        engine::MakeClonable(number);
        layer.children.push_back(number);
    }
    layer.components.push_back(engine::MakeComponent<DamagePlane>());
    engine::GameObject* go = engine::Object::Instantiate(engine::Template(layer));
    go->SetActive(true);
    auto* plane = go->GetComponent<DamagePlane>();
    plane->SetSeed(11);
    const UIDamageType kinds[] = {UIDamageType::Normal, UIDamageType::CRI,     UIDamageType::Multiple,
                                  UIDamageType::Normal, UIDamageType::Shield,  UIDamageType::Miss,
                                  UIDamageType::Normal, UIDamageType::Immunity};
    constexpr float dt = 1.0f / 60.0f;
    float due = 0.0f;
    int hit = 0;
    auto frame = [&] {
        for (due += 500.0f * dt; due >= 1.0f; due -= 1.0f, ++hit) {
            const int key = (hit * 7) % 50;
            plane->Addition(kinds[hit % 8], 10 + hit % 90, key, engine::Vector3{static_cast<float>(key), 0.0f, 200.0f},
                            uiCamera);
        }
        engine::Engine::Step(dt);
    };
    TimeFrames(state, frame);
    state.counters["live numbers"] = static_cast<double>(plane->LiveCount());
    engine::Engine::Reset();
}
BENCHMARK(BM_DamageNumbersFrame);

// 90 ships' queues refreshed once a frame, each offered a warning every frame (repeats
// dropped), a new one every half second and a command every second. With `offers` false only
// the refreshes are timed (the offers go on between timed stretches).
void MsgFrames(benchmark::State& state, bool offers) {
    engine::Engine::Reset();
    std::vector<std::unique_ptr<Logic::Fight::MsgController>> ships;
    for (int i = 0; i < 90; ++i) {
        ships.push_back(std::make_unique<Logic::Fight::MsgController>());
    }
    const std::string warnings[] = {"Hull breach", "Shield down", "Engine hit"};
    const std::string commands[] = {"Focus fire", "Regroup"};
    long frameNo = 0, frames = 0;
    // The engine's frame time stays 1/60 s; the timed part is the ships' own work.
    engine::Engine::Step(1.0f / 60.0f);
    auto offer = [&] {
        ++frameNo;
        for (auto& ship : ships) {
            ship->Push(warnings[(frameNo / 30) % 3]);
            if (frameNo % 60 == 0) {
                ship->Command(commands[(frameNo / 60) % 2]);
            }
        }
    };
    auto refresh = [&] {
        for (auto& ship : ships) {
            ship->Refresh();
        }
    };
    auto frame = [&] {
        if (offers) {
            offer();
        } else if (++frames % 180 == 0) { // a burst of new texts every 3 s of frames
            const bool timed = frames > kWarmFrames;
            if (timed) {
                state.PauseTiming();
            }
            for (int i = 0; i < 30; ++i) {
                offer();
            }
            if (timed) {
                state.ResumeTiming();
            }
        }
        refresh();
    };
    TimeFrames(state, frame);
    ships.clear();
    engine::Engine::Reset();
}

void BM_MsgRefresh90Ships(benchmark::State& state) {
    MsgFrames(state, false);
}
BENCHMARK(BM_MsgRefresh90Ships);

void BM_MsgOffersAndRefresh90Ships(benchmark::State& state) {
    MsgFrames(state, true);
}
BENCHMARK(BM_MsgOffersAndRefresh90Ships);

} // namespace
