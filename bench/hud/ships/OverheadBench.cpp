// The overhead displays and off-screen markers of a battle: a frame of 100 displays and 100
// markers with the HUD optimisation switch off and on, the displays' own work of the two taken
// in turn (for the ratio), and a frame of five skill buttons. Allocations per frame are counted
// once warm.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/hud/panels/SkillPlane.h"
#include "battle/hud/ships/HUDPlane.h"
#include "battle/hud/ships/MaskPlane.h"
#include "battle/rules/DeviceData.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/rules/SkillData.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/units/ships/Core.h"
#include "bench/support/InTurn.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/physics/Physics.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIWidget.h"
#include "tests/support/AllocationCounter.h"

namespace {

using namespace vor;

engine::GameObject* Node(engine::GameObject* parent, const char* name) {
    return engine::GameObject::Create(name, parent != nullptr ? parent->transform() : nullptr);
}

// Ship `index` stands at place `place` (the two sides of the ratio stand on the same places).
Core* MakeShip(int index, bool optimise, int place) {
    auto d = std::make_shared<SpaceshipData>();
    d->index = index;
    d->objectTag = "Client";
    d->maxHp = 1000;
    d->SetCurHp(1000);
    d->hpCell = 1;
    engine::GameObject* go = engine::GameObject::Create("ship" + std::to_string(index));
    go->SetTag("Client");
    go->AddComponent<engine::BoxCollider>()->size = {2.0f, 4.0f, 2.0f};
    Core* core = go->AddComponent<Core>();
    core->Build(nullptr, d, "", engine::Vector3{1000.0f, 0.0f, 1000.0f});
    core->SetEnabled(false); // the ship's own step is not measured here
    core->Switch()->hudOptimizeSwitch = optimise;
    go->transform()->SetPosition({static_cast<float>(place % 20 - 10) * 3.0f, 0.0f, 40.0f + place % 7});
    return core;
}

engine::GameObject* Display() {
    engine::GameObject* go = engine::GameObject::Create("Hud");
    go->AddComponent<ui::UISprite>();
    engine::GameObject* hp = Node(go, "Hp");
    hp->AddComponent<ui::UISprite>();
    hp->AddComponent<ui::UISlider>();
    engine::GameObject* energy = Node(go, "Energy");
    energy->AddComponent<ui::UISlider>();
    energy->AddComponent<ui::UISprite>();
    Node(go, "Text")->AddComponent<ui::UILabel>();
    engine::GameObject* tips = Node(go, "TalentTips");
    Node(tips, "Label_tips")->AddComponent<ui::UILabel>();
    Node(go, "Label_SelfRegulation");
    return go;
}

// The overhead displays of a set of ships, stepped as the presenter does after the engine's frame.
struct Side {
    std::vector<std::unique_ptr<HUDPlane>> displays;
    void Step() {
        for (auto& plane : displays) {
            if (plane->UpdateValide()) {
                plane->UpdatePosition();
                plane->UpdateMessage();
                plane->UpdateContent();
            }
        }
    }
};

struct Scene {
    Side side;
    bool stepDisplays = true;
    void Frame() {
        engine::Engine::Step(1.0f / 60.0f);
        if (stepDisplays) {
            side.Step();
        }
    }
};

struct Cameras {
    engine::Camera* main = nullptr;
    engine::Camera* ui = nullptr;
};

Cameras FreshScene() {
    engine::Engine::Reset();
    engine::Screen::SetResolution(1280, 720);
    engine::GameObject* cam = engine::GameObject::Create("Main");
    cam->SetTag("MainCamera");
    Cameras cameras;
    cameras.main = cam->AddComponent<engine::Camera>();
    cameras.ui = engine::GameObject::Create("UICam")->AddComponent<engine::Camera>();
    cameras.ui->orthographic = true;
    return cameras;
}

// Ship `index` at place `place` with its display in `side` and its marker.
void AddShip(Side& side, const Cameras& cameras, bool optimise, int index, int place) {
    Core* core = MakeShip(index, optimise, place);
    auto plane = std::make_unique<HUDPlane>();
    plane->SetContent(Display(), core, cameras.ui);
    // The collider gave the display its height; the ship's physics is not measured here.
    core->GetComponent<engine::BoxCollider>()->enabled = false;
    side.displays.push_back(std::move(plane));
    engine::GameObject* marker = engine::GameObject::Create("Marker");
    marker->AddComponent<ui::UISprite>();
    auto* mask = marker->AddComponent<Logic::Fight::MaskPlane>();
    mask->SetContent(core->gameObject(), cameras.ui, cameras.main);
}

void BuildScene(Scene& scene, bool optimise) {
    const Cameras cameras = FreshScene();
    for (int i = 1; i <= 100; ++i) {
        AddShip(scene.side, cameras, optimise, i, i);
    }
}

void Displays(benchmark::State& state, bool optimise, bool stepDisplays = true) {
    Scene scene;
    BuildScene(scene, optimise);
    scene.stepDisplays = stepDisplays;
    for (int i = 0; i < 120; ++i) {
        scene.Frame(); // warm: every label, tween and position settled
    }
    const long before = test::allocations::ThisThread();
    long frames = 0;
    for (auto _ : state) {
        scene.Frame();
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(test::allocations::ThisThread() - before) / static_cast<double>(frames);
    scene.side.displays.clear();
    engine::Engine::Reset();
}

void BM_HudFrame_OptimiseOff(benchmark::State& state) {
    Displays(state, false);
}
void BM_HudFrame_OptimiseOn(benchmark::State& state) {
    Displays(state, true);
}
// The same scene's engine frame with the markers but without stepping the displays: what the
// switch cannot save, to split the two figures above.
void BM_HudFrame_MarkersAndEngineOnly(benchmark::State& state) {
    Displays(state, false, false);
}
BENCHMARK(BM_HudFrame_OptimiseOff)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudFrame_OptimiseOn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudFrame_MarkersAndEngineOnly)->Unit(benchmark::kMicrosecond);

// The displays' own work with the switch on over the same with it off, in one run: 100 ships of
// each kind with their displays and markers in one scene. A pass is two frames (the switch
// skips every other one); a side's pass steps the engine and that side's displays, and its
// baseline, taken right after it, steps the engine alone (both sides' markers), so "ratio" is
// the displays' own work (also given per frame of each side, in µs). The reported time is a pass
// with the switch on.
void BM_HudOwnWorkRatio(benchmark::State& state) {
    const Cameras cameras = FreshScene();
    Side off;
    Side on;
    // Made in turn, so neither side's objects come first in memory or in the engine's order.
    for (int i = 1; i <= 100; ++i) {
        AddShip(off, cameras, false, i, i);
        AddShip(on, cameras, true, 100 + i, i);
    }
    for (int i = 0; i < 120; ++i) {
        engine::Engine::Step(1.0f / 60.0f); // warm: every label, tween and position settled
        off.Step();
        on.Step();
    }
    long allocations = 0;
    const auto pass = [&allocations](Side* side) {
        const long before = test::allocations::ThisThread();
        for (int frame = 0; frame < 2; ++frame) {
            engine::Engine::Step(1.0f / 60.0f);
            if (side != nullptr) {
                side->Step();
            }
        }
        allocations += test::allocations::ThisThread() - before;
    };
    const bench::InTurnResult own = bench::InTurnLessBaseline(
        state, [&] { pass(&on); }, [&] { pass(nullptr); }, 1.0, [&] { pass(&off); }, [&] { pass(nullptr); }, 1.0);
    const double frames = 2.0 * static_cast<double>(state.iterations()); // of each side
    state.counters["on_us/frame"] = 1e6 * own.oursSeconds / frames;
    state.counters["off_us/frame"] = 1e6 * own.referenceSeconds / frames;
    // Each turn runs eight frames.
    state.counters["allocs/frame"] = static_cast<double>(allocations) / (4.0 * frames);
    off.displays.clear();
    on.displays.clear();
    engine::Engine::Reset();
}
BENCHMARK(BM_HudOwnWorkRatio)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A frame of an otherwise empty scene with five skill buttons bound to one ship.
void BM_SkillButtons(benchmark::State& state) {
    engine::Engine::Reset();
    Core* core = MakeShip(1, false, 1);
    std::vector<std::shared_ptr<DeviceData>> devices;
    for (int i = 0; i < 5; ++i) {
        auto skill = std::make_shared<SkillData>();
        skill->templateId = 700 + i;
        skill->skillNumb = 2;
        auto device = std::make_shared<DeviceData>(skill);
        device->resetUsageCounter(2);
        device->SetCurrentCoolDownTimer(i % 2 == 0 ? 1000.0f : 0.0f);
        devices.push_back(device);
        engine::GameObject* go = engine::GameObject::Create("Btn_Skill");
        for (const char* label : {"Label_Amount", "Label_Time", "Label_State"}) {
            Node(go, label)->AddComponent<ui::UILabel>();
        }
        Node(go, "UI_Bg_Dark");
        Node(go, "Icon_Skill")->AddComponent<UISuperTexture>();
        Node(go, "UI_Bg")->AddComponent<UISuperSprite>();
        Node(go, "UI_Bg_Border")->AddComponent<UISuperSprite>();
        Node(go, "Btn_Cancel");
        go->AddComponent<SkillPlane>()->Show(core, device.get(), nullptr);
    }
    for (int i = 0; i < 60; ++i) {
        engine::Engine::Step(1.0f / 60.0f);
    }
    const long before = test::allocations::ThisThread();
    long frames = 0;
    for (auto _ : state) {
        engine::Engine::Step(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(test::allocations::ThisThread() - before) / static_cast<double>(frames);
    engine::Engine::Reset();
}
BENCHMARK(BM_SkillButtons)->Unit(benchmark::kMicrosecond);

// The same empty scene without buttons: the engine's own frame cost, to subtract.
void BM_EmptyFrame(benchmark::State& state) {
    engine::Engine::Reset();
    MakeShip(1, false, 1);
    for (auto _ : state) {
        engine::Engine::Step(1.0f / 60.0f);
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
