// The buff holder: the after-frame tick of 200 units with 10 effects each (with the heap
// allocations of a steady frame); an insert plus a removal in a cover group of 1 and of 32
// effects (the arbitration runs on both); an add plus a removal while 1,000 and 10,000
// effects are live in the battle.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/rules/BufferData.h"
#include "battle/units/effects/BufferTrigger.h"
#include "battle/units/effects/EffectFactory.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "tests/support/AllocationCounter.h"

namespace vor {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

std::shared_ptr<BufferData> Def(BufferType type, std::int32_t id, std::int32_t value, std::int32_t group,
                                float interval) {
    auto b = std::make_shared<BufferData>(type);
    b->id = id;
    b->value = value;
    b->duration = 1.0e6f;
    b->interval = interval;
    b->maxNum = 5;
    b->state = 1;
    b->coverBuffGroup = group;
    return b;
}

// Holders on bare objects; the effects have no host, so what is timed is the holder's walk
// and the effect base's timers and hooks.
struct Units {
    explicit Units(int count, int effects) {
        const BufferType kinds[] = {BufferType::KineHurtRise_int, BufferType::HotHurtDamage_int,
                                    BufferType::CritRise_percent, BufferType::WarCry, BufferType::Backstab};
        for (int u = 0; u < count; ++u) {
            BufferTrigger* holder = BufferTrigger::Get(engine::GameObject::Create("unit"));
            for (int e = 0; e < effects; ++e) {
                defs.push_back(Def(kinds[e % 5], 100 + e, 10 + e, e % 3, e % 2 == 0 ? 0.0f : 0.5f));
                holder->ApplyBufferByServer(nullptr, nullptr, defs.back().get(), 1, -1, BuffAction::Normal, -1);
            }
            holders.push_back(holder);
        }
    }
    std::vector<std::shared_ptr<BufferData>> defs;
    std::vector<BufferTrigger*> holders;
};

void BM_HolderTick(benchmark::State& state) {
    engine::Engine::Reset();
    Units units(static_cast<int>(state.range(0)), 10);
    for (int i = 0; i < 30; ++i) {
        engine::Engine::Step(kFrame);
    }
    const long before = test::allocations::Total();
    for (auto _ : state) {
        engine::Engine::Step(kFrame);
    }
    state.counters["allocs/frame"] =
        static_cast<double>(test::allocations::Total() - before) / static_cast<double>(state.iterations());
    engine::Engine::Reset();
}
BENCHMARK(BM_HolderTick)->Arg(200)->Unit(benchmark::kMicrosecond);

// The engine frame alone, with the same objects and no effects: the share of the tick that is
// the engine's.
void BM_HolderTickEmpty(benchmark::State& state) {
    engine::Engine::Reset();
    Units units(static_cast<int>(state.range(0)), 0);
    for (auto _ : state) {
        engine::Engine::Step(kFrame);
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_HolderTickEmpty)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_CoverInsertRemove(benchmark::State& state) {
    engine::Engine::Reset();
    engine::Engine::Step(kFrame); // the clock moved: a removal of every stack ends at once
    const auto group = static_cast<int>(state.range(0));
    BufferTrigger* holder = BufferTrigger::Get(engine::GameObject::Create("unit"));
    std::vector<std::shared_ptr<BufferData>> defs;
    for (int i = 1; i < group; ++i) {
        defs.push_back(Def(BufferType::KineHurtRise_int, i, i, 1, 0.0f));
        holder->ApplyBufferByServer(nullptr, nullptr, defs.back().get(), 1, -1, BuffAction::Normal, -1);
    }
    auto added = Def(BufferType::KineHurtRise_int, 9000, group / 2, 1, 0.0f);
    for (auto _ : state) {
        holder->ApplyBufferByServer(nullptr, nullptr, added.get(), 1, -1, BuffAction::Normal, -1);
        holder->ClearBufferByServer(9000, 1, -1, BuffAction::None, -1);
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_CoverInsertRemove)->Arg(1)->Arg(32)->Unit(benchmark::kNanosecond);

void BM_AddRemoveAmongLive(benchmark::State& state) {
    engine::Engine::Reset();
    engine::Engine::Step(kFrame);
    EffectFactory::Init(nullptr);
    Units live(static_cast<int>(state.range(0)) / 10, 10);
    BufferTrigger* holder = BufferTrigger::Get(engine::GameObject::Create("unit"));
    auto added = Def(BufferType::KineHurtRise_int, 9000, 5, 0, 0.0f);
    for (auto _ : state) {
        holder->ApplyBuffer(nullptr, nullptr, added.get(), 1, -1, BuffAction::Normal, -1);
        holder->ClearBuffer(9000, 1, -1, BuffAction::Normal, -1);
    }
    state.counters["live"] = static_cast<double>(EffectFactory::effectCaches().size());
    EffectFactory::Reset();
    engine::Engine::Reset();
}
BENCHMARK(BM_AddRemoveAmongLive)->Arg(1000)->Arg(10000)->Unit(benchmark::kNanosecond);

} // namespace
} // namespace vor
