// A hangar frame: the showcase manager's hangar staging turning its ship by itself, the camera
// path drag polling its input, and a 3D model inside the interface over a model of 40
// renderers whose render queue stays. With the heap allocations each frame makes once warm.

#include <benchmark/benchmark.h>

#include "battle/rules/BattleHost.h"
#include "maps/HomeDragCtrl.h"
#include "maps/SpaceshipViewManager.h"
#include "maps/UI3DModel.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/ui/UIPanel.h"
#include "tests/support/AllocationCounter.h"

namespace {

using namespace vor;

// The object is created with the parent's transform, so it hangs under that parent and goes
// inactive with it. BuildHangar relies on this when it switches whole branches on or off.
engine::GameObject* Child(const char* name, engine::GameObject* parent) {
    return engine::GameObject::Create(name, parent->transform());
}

// Bit flags, joined with OR and tested with &: 1 + 2 + 4 gives kAll = 7. The benchmark passes one
// as its argument, and 0 selects no part.
enum Part : int { kStaging = 1, kPathDrag = 2, kInterfaceModel = 4, kAll = 7 };

// The caller keeps the materials because the renderers are handed raw pointers, so the vector has
// to live as long as frames are stepped.
void BuildHangar(engine::Camera*& mainCamera, std::vector<std::unique_ptr<engine::Material>>& materials, int parts) {
    engine::Engine::Reset();
    engine::Screen::SetResolution(1280, 720);
    mainCamera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    engine::Camera* main = mainCamera;
    // The lambda copies the pointer from a local, so the host's callback does not refer back to
    // the caller's variable. Other camera types get null.
    BattleHost::Instance().GetCamera = [main](CameraType t) { return t == CameraType::CT_MainCamera ? main : nullptr; };
    engine::GameObject* root = engine::GameObject::Create("Showcase");
    // The root stays inactive while its components are added and their references set. It is
    // activated further down, for the staging or the path drag, and remains off for the interface
    // model alone or for an empty frame.
    root->SetActive(false);
    auto* manager = root->AddComponent<SpaceshipViewManager>();
    engine::GameObject* hangar = Child("Hangar", root);
    auto* home = hangar->AddComponent<HomeSpaceshipView>();
    home->m_rotater = hangar->AddComponent<HomeSpaceshipRotate>();
    home->yuantai = Child("Pedestal", hangar);
    home->modelTrans = Child("Holder", hangar)->transform();
    home->defineCamera = Child("Template", hangar)->AddComponent<engine::Camera>();
    manager->homeSpaceshipView = home;

    engine::GameObject* path = engine::GameObject::Create("CameraPath");
    path->AddComponent<engine::CameraPath>()->points = {{0, 0, 0}, {0, 0, 100}};
    auto* animator = path->AddComponent<engine::CameraPathAnimator>();
    animator->animationObject = main->transform();
    if ((parts & kPathDrag) != 0) {
        Child("Drag", root)->AddComponent<HomeDragCtrl>()->pathAnimator = animator;
    }
    if ((parts & kStaging) != 0) {
        root->SetActive(true);
        manager->LoadSpaceship(engine::GameObject::Create("ShipA0301p"), true, "");
    } else if ((parts & kPathDrag) != 0) {
        // For the drag alone the root must be active, but the hangar under it is switched off so
        // that its components add nothing to the frame.
        root->SetActive(true);
        hangar->SetActive(false);
    }
    if ((parts & kInterfaceModel) == 0) {
        return;
    }

    engine::GameObject* panel = engine::GameObject::Create("Panel");
    panel->AddComponent<ui::UIPanel>();
    engine::GameObject* widget = Child("Model", panel);
    widget->AddComponent<UI3DModel>();
    engine::GameObject* model = Child("UIShip", widget);
    for (int i = 0; i < 40; ++i) {
        // Every part gets a material of its own, so the model brings 40 distinct materials rather
        // than one shared by all.
        materials.push_back(std::make_unique<engine::Material>("hull"));
        Child("Part", model)->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(materials.back().get());
    }
}

void BM_HangarFrame(benchmark::State& state) {
    engine::Camera* main = nullptr;
    std::vector<std::unique_ptr<engine::Material>> materials;
    BuildHangar(main, materials, static_cast<int>(state.range(0)));
    // 700 steps of 1/60 s come to about 11.7 s.
    for (int i = 0; i < 700; ++i) { // past the 10 s idle delay: the staging turns by itself
        engine::Engine::Step(1.0f / 60.0f);
    }
    // Read after the build and the warm-up, so the allocations of both stay out of the per-frame
    // figure.
    const long before = test::allocations::ThisThread();
    for (auto _ : state) {
        engine::Engine::Step(1.0f / 60.0f);
    }
    state.counters["allocs/frame"] =
        static_cast<double>(test::allocations::ThisThread() - before) / static_cast<double>(state.iterations());
    // The host outlives this run and its callback still holds this run's camera pointer.
    BattleHost::Reset();
}
// The whole frame, then each part alone, then an empty frame for the engine's own cost.
BENCHMARK(BM_HangarFrame)
    ->Arg(kAll)
    ->Arg(kStaging)
    ->Arg(kPathDrag)
    ->Arg(kInterfaceModel)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond);

} // namespace
