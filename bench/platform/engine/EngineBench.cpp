// One frame over many scene objects that each carry one behaviour with an Update.

#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"

namespace {

using namespace vor::engine;

class Spinner : public MonoBehaviour {
public:
    float m_angle = 0.0f;

protected:
    void Update() override { m_angle += 90.0f * Time::deltaTime(); }
};

void BM_StepTenThousandUpdates(benchmark::State& state) {
    Engine::Reset();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject::Create("Spinner")->AddComponent<Spinner>();
    }
    Engine::Step(1.0f / 60.0f); // runs the Starts
    for (auto _ : state) {
        Engine::Step(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * count);
    Engine::Reset();
}
BENCHMARK(BM_StepTenThousandUpdates)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
