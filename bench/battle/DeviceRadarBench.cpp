// The radar scan and the device tick: one ship's scan among 100 ships, a frame in which all
// 100 ships scan at once, and DeviceController.Produce for 60 ships with eight weapons and
// two tactics each; with the heap allocations of the steady state.

#include <benchmark/benchmark.h>

#include <memory>

#include "battle/units/ships/DeviceController.h"
#include "battle/units/ships/RadarController.h"
#include "platform/engine/core/Engine.h"
#include "tests/battle/units/ships/SampleFleet.h"
#include "tests/support/AllocationCounter.h"

namespace vor {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

void Radars(test::SampleFleet& fleet) {
    for (Core* ship : fleet.ships) {
        ship->Radar()->Initialize(ship, 5000.0f);
    }
}

void BM_RadarScanOneShip(benchmark::State& state) {
    engine::Engine::Reset();
    test::SampleFleet fleet(100);
    Radars(fleet);
    RadarController* radar = fleet.ships[0]->Radar();
    radar->ImmediatelyScan();
    radar->ImmediatelyScan(); // the pools have grown to the snapshot's size
    const long before = test::allocations::Total();
    for (auto _ : state) {
        radar->ImmediatelyScan();
        benchmark::DoNotOptimize(radar->GetEnemySpaceShips().data());
    }
    state.counters["allocs/scan"] =
        static_cast<double>(test::allocations::Total() - before) / static_cast<double>(state.iterations());
    engine::Engine::Reset();
}
BENCHMARK(BM_RadarScanOneShip)->Unit(benchmark::kMicrosecond);

void BM_RadarAllShipsScanOneFrame(benchmark::State& state) {
    engine::Engine::Reset();
    test::SampleFleet fleet(100);
    Radars(fleet);
    for (int warm = 0; warm < 2; ++warm) { // the pools grow to the snapshot's size
        for (Core* ship : fleet.ships) {
            ship->Radar()->ImmediatelyScan();
        }
    }
    const long before = test::allocations::Total();
    for (auto _ : state) {
        for (Core* ship : fleet.ships) {
            ship->Radar()->ImmediatelyScan();
        }
    }
    state.counters["allocs/frame"] =
        static_cast<double>(test::allocations::Total() - before) / static_cast<double>(state.iterations());
    engine::Engine::Reset();
}
BENCHMARK(BM_RadarAllShipsScanOneFrame)->Unit(benchmark::kMicrosecond);

void BM_DeviceProduce(benchmark::State& state) {
    engine::Engine::Reset();
    test::SampleFleet fleet(60);
    for (Core* ship : fleet.ships) {
        for (int i = 0; i < 10; ++i) {
            auto skill = std::make_shared<SkillData>();
            skill->SetDeviceType(i < 8 ? DeviceType::Common : DeviceType::Tactical);
            skill->templateId = 100 + i;
            skill->skillNumb = 1000000;
            skill->coolDown = 0.5f + 0.1f * static_cast<float>(i);
            skill->maxShootRange = 300.0f;
            ship->Data()->AddDeviceData(std::make_shared<DeviceData>(skill));
        }
        ship->Device()->Initialize(ship);
    }
    engine::Engine::Step(kFrame); // frame time for the battle clock
    const long before = test::allocations::Total();
    for (auto _ : state) {
        for (Core* ship : fleet.ships) {
            ship->Device()->Produce();
        }
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(test::allocations::Total() - before) / frames;
    state.counters["s/ship-frame"] =
        benchmark::Counter(60.0 * frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::Engine::Reset();
}
BENCHMARK(BM_DeviceProduce)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vor
