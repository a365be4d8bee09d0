// A star-map frame: 1,000 billboarded planets, 50 fleets moving along routes with their route
// lines, one map camera gliding; and the camera's ground view test. With the heap allocations
// each frame makes once warm.

#include <benchmark/benchmark.h>

#include "maps/CameraController.h"
#include "maps/GalaxyShipMove.h"
#include "maps/J5BillBoard.h"
#include "platform/engine/assets/TemplateSource.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Template.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/rendering/Renderer.h"
#include "tests/support/AllocationCounter.h"

namespace {

using namespace vor;
using engine::Vector3;

// Plain pointers to components of the scene that Build makes. They are not owned here, and the
// next Build starts by resetting the engine.
struct MapScene {
    CameraController* camera = nullptr;
    std::vector<GalaxyShipMove*> fleets;
};

MapScene Build() {
    engine::Engine::Reset();
    engine::Screen::SetResolution(1280, 720);
    MapScene s;
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetEulerAngles({45.0f, 0.0f, 0.0f});
    cam->AddComponent<engine::Camera>();
    s.camera = cam->AddComponent<CameraController>();
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject* planet = engine::GameObject::Create("Glow");
        // A grid of 40 columns and 25 rows, 20 units apart: planet 999 sits at x = 39 * 20 = 780,
        // z = 24 * 20 = 480. The division i / 40 is done on integers before the cast, which is
        // what forms the rows.
        planet->transform()->SetPosition({static_cast<float>(i % 40) * 20.0f, 0.0f, static_cast<float>(i / 40) * 20.0f});
        planet->AddComponent<J5BillBoard>();
    }
    engine::TemplateNode node;
    node.name = "RouteLine";
    node.components.push_back([](engine::GameObject& go) { go.AddComponent<engine::LineRenderer>(); });
    engine::MakeClonable(node);
    // The template is instantiated once, and all 50 fleets below are given this same line object.
    engine::GameObject* line = engine::Object::Instantiate(engine::Template(node));
    for (int i = 0; i < 50; ++i) {
        engine::GameObject* marker = engine::GameObject::Create("Fleet");
        auto* fleet = marker->AddComponent<GalaxyShipMove>();
        fleet->lineRenderObj = line;
        fleet->SetDrawState(true);
        s.fleets.push_back(fleet);
    }
    return s;
}

// Long routes, so no fleet arrives while it is measured.
void Send(GalaxyShipMove* fleet, int i) {
    // Routes run side by side, 10 units apart: fleet 49 starts at x = 490. The points are added
    // before BeginMove, which starts the fleet on them.
    const float x = static_cast<float>(i) * 10.0f;
    fleet->AddPos(x, 0.0f, 0.0f, 1e5f);
    fleet->AddPos(x, 0.0f, 5000.0f, 1e5f);
    fleet->AddPos(x + 100.0f, 0.0f, 9000.0f, 1e5f);
    fleet->BeginMove(false);
}

void BM_MapFrame(benchmark::State& state) {
    MapScene s = Build();
    for (std::size_t i = 0; i < s.fleets.size(); ++i) {
        Send(s.fleets[i], static_cast<int>(i));
    }
    float glide = 1.0f;
    // Two simulated seconds of warm-up, so first-frame allocations are not counted.
    for (int i = 0; i < 120; ++i) {
        engine::Engine::Step(1.0f / 60.0f);
    }
    const long before = test::allocations::ThisThread();
    int frame = 0;
    for (auto _ : state) {
        // The test is true at frames 0, 30, 60 and so on. The sign flips before use, so the first
        // target is x = -200 and the next +200, and the camera gets a new target every half second
        // of simulated time.
        if (frame++ % 30 == 0) {
            glide = -glide;
            s.camera->MoveTo({glide * 200.0f, 0.0f, 100.0f}, nullptr); // a callback-less glide
        }
        engine::Engine::Step(1.0f / 60.0f);
    }
    state.counters["allocs/frame"] =
        static_cast<double>(test::allocations::ThisThread() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MapFrame)->Unit(benchmark::kMicrosecond);

void BM_IsPointInView(benchmark::State& state) {
    MapScene s = Build();
    engine::Engine::Step(1.0f / 60.0f);
    float x = 0.0f;
    for (auto _ : state) {
        // Sweeps x in steps of 1 up to 501, then jumps back to -500, so successive calls test
        // different points.
        x = x > 500.0f ? -500.0f : x + 1.0f;
        benchmark::DoNotOptimize(s.camera->IsPointInView({x, 0.0f, 10.0f}, 5, 0));
    }
}
BENCHMARK(BM_IsPointInView);

} // namespace
