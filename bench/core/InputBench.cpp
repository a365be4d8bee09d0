// Per-frame cost of the touch facade and the map gestures in steady state.

#include "core/input/MapInput.h"
#include "core/input/TouchInput.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/input/Input.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vor::engine;

Touch Moved(int id, float x, float y) {
    Touch t;
    t.fingerId = id;
    t.position = {x, y};
    t.phase = TouchPhase::Moved;
    return t;
}

// One update of a single dragging finger (the frame's touches read in place).
void BM_TouchInputUpdate(benchmark::State& state) {
    Engine::Reset();
    Input::Reset();
    vor::TouchInput input;
    Input::SetTouches({Moved(0, 0, 0)});
    Engine::Step(0.016f);
    input.UpdateInput();
    for (auto _ : state) {
        input.UpdateInput();
        benchmark::DoNotOptimize(input.IsDragging());
    }
}
BENCHMARK(BM_TouchInputUpdate);

// A whole engine frame whose only behaviour is a map input following a two-finger pinch.
void BM_MapInputPinchFrame(benchmark::State& state) {
    Engine::Reset();
    Input::Reset();
    vor::MapInput* input = vor::MapInput::Get(0.5f, GameObject::Create("MapCamera"));
    input->DebugTouch = true;
    float zoom = 0.0f;
    input->onZoom = [&](float z) { zoom += z; };
    Engine::Step(1.0f);
    std::vector<Touch> touches{Moved(0, 100, 100), Moved(1, 200, 100)};
    float spread = 0.0f;
    for (auto _ : state) {
        spread += 1.0f;
        touches[0].position.x = 100.0f - spread;
        touches[1].position.x = 200.0f + spread;
        Input::SetTouches(touches);
        Engine::Step(0.016f);
    }
    benchmark::DoNotOptimize(zoom);
}
BENCHMARK(BM_MapInputPinchFrame);

} // namespace
