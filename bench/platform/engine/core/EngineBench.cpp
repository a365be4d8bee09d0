// One frame over many scene objects that each carry one behaviour with an Update: the cost
// per object at 1k, 10k and 100k objects (linear when the 100k figure stays near the 1k one),
// and the heap allocations per frame.

#include <benchmark/benchmark.h>

#include "platform/engine/core/Engine.h"
#include "tests/support/AllocationCounter.h"

namespace {

using namespace vor::engine;

class Spinner : public MonoBehaviour {
public:
    float m_angle = 0.0f;

protected:
    void Update() override { m_angle += 90.0f * Time::deltaTime(); }
};

void BM_StepUpdates(benchmark::State& state) {
    Engine::Reset();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject::Create("Spinner")->AddComponent<Spinner>();
    }
    Engine::Step(1.0f / 60.0f); // runs the Starts
    const long before = vor::test::allocations::Total();
    for (auto _ : state) {
        Engine::Step(1.0f / 60.0f);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(vor::test::allocations::Total() - before) / frames;
    state.counters["ns/object"] = benchmark::Counter(frames * count, benchmark::Counter::kIsRate |
                                                                         benchmark::Counter::kInvert);
    Engine::Reset();
}
BENCHMARK(BM_StepUpdates)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace
