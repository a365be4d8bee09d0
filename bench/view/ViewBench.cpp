// One frame of the gesture recogniser and the camera rig with two fingers down, wired as the
// battle wires them: the time per frame and its heap allocations.

#include <benchmark/benchmark.h>

#include <vector>

#include "battle/rules/FightTime.h"
#include "battle/view/FightCameraController.h"
#include "battle/view/FightEventSystem.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/input/Input.h"
#include "tests/support/AllocationCounter.h"

namespace vor {
namespace {

using Logic::Fight::FightCameraController;
using Logic::Fight::FightEventSystem;

// Adapts the recogniser's three callbacks to the rig's methods. The callbacks hold this object's
// address, so it has to stay alive for as long as the engine steps the recogniser.
struct Wiring {
    FightCameraController* rig;
    void Rotate(const float& a) { rig->AccumulativeRotate(a); }
    void Pinch(const float& q) { rig->AccumulativePinch(q); }
    void State(const OperateState& s) { rig->ChangedState(s); }
};

// Builds the scene once, settles it for 30 frames, then times whole engine steps, so the figure
// covers everything a Step runs for this scene and not the two components alone.
void BM_TwoFingerFrame(benchmark::State& state) {
    engine::Engine::Reset();
    engine::Screen::SetResolution(1280, 720, true);
    engine::Screen::SetDpi(160.0f);
    FightTime::timeScale = 1.0f;
    FightTime::timeMultiple = 1.0f;
    auto* scene = engine::GameObject::Create("BattleScene");
    auto* rig =
        engine::GameObject::Create("CameraController", scene->transform())->AddComponent<FightCameraController>();
    // A straight ramp: the slopes are 30, equal to the rise from 30 to 60 over a run of 1, so 0.5
    // gives 45.
    rig->zoomPitchCurve.keys = {{0.0f, 30.0f, 30.0f, 30.0f}, {1.0f, 60.0f, 30.0f, 30.0f}};
    auto* gestures = engine::GameObject::Create("Input", scene->transform())->AddComponent<FightEventSystem>();
    Wiring wiring{rig};
    gestures->OnRoateCamera.Add({&wiring, &Wiring::Rotate});
    gestures->OnPinchCamera.Add({&wiring, &Wiring::Pinch});
    gestures->OnChangedState.Add({&wiring, &Wiring::State});

    std::vector<engine::Touch> touches(2);
    touches[0].fingerId = 0;
    // The fingers rest at the same height, 200 apart, and the loop never moves them, so it
    // measures a held gesture.
    touches[0].position = {500.0f, 360.0f};
    touches[0].phase = engine::TouchPhase::Stationary;
    touches[1].fingerId = 1;
    touches[1].position = {700.0f, 360.0f};
    touches[1].phase = engine::TouchPhase::Stationary;
    engine::Input::SetTouches(touches);
    for (int i = 0; i < 30; ++i) {
        engine::Engine::Step(1.0f / 60.0f); // past the gestures' first silence, into the two-finger gesture
    }
    // Read after the warm-up, so that allocations of the setup and the first frames stay out of
    // the count.
    const long before = test::allocations::ThisThread();
    for (auto _ : state) {
        engine::Engine::Step(1.0f / 60.0f);
    }
    // The iteration count is final once the loop has ended; 600 allocations over 300 frames would
    // report 2.
    state.counters["allocs/frame"] =
        static_cast<double>(test::allocations::ThisThread() - before) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(rig->rotateAngle);
    engine::Engine::Reset();
}
BENCHMARK(BM_TwoFingerFrame);

} // namespace
} // namespace vor

BENCHMARK_MAIN();
