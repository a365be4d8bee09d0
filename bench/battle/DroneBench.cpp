// The step of 100 drones: flight, radar and muzzles (the shot requests go to the battle
// mode, which none is bound to here). Two carriers of 50 drones each circle a foe; the
// reference is the same frame without drones, so the drones' share is the difference.

#include <benchmark/benchmark.h>

#include <memory>

#include "battle/rules/DeviceData.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/units/ships/UAVCore.h"
#include "battle/units/ships/UAVMuzzle.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Random.h"
#include "tests/battle/units/ships/SampleFleet.h"
#include "tests/support/AllocationCounter.h"

namespace vor {
namespace {

// Times Engine::Step at 30 frames a second with and without drones, through one Run that both
// benchmarks share. Run resets the engine, fixes the random seed, builds a four-ship fleet and, if
// asked, lets Launch attach drones to its first two ships. It then steps untimed frames before the
// measured loop, so setup and start-up work stay out of the result. Engine and random source are
// reached through static calls, so both runs must start from the same reset and seed to be
// comparable.
constexpr float kFrame = 1.0f / 30.0f;
constexpr int kDrones = 100;

std::shared_ptr<UavData> DroneRecord(int i) {
    auto d = std::make_shared<UavData>();
    d->index = 1000 + i;
    d->maxHp = d->curHp = 100;
    d->useCD = 1000000;
    d->maxMoveSpeed = 40;
    d->arroundRadius = 30;
    d->radarArea = 2000.0f;
    d->lifeTDistance = 5000.0f;
    // Cooldowns come out as 0.3 for w = 0 and 0.5 for w = 1, about 9 and 15 frames at kFrame, so
    // the two weapons keep different rhythms.
    for (int w = 0; w < 2; ++w) {
        auto skill = std::make_shared<SkillData>();
        skill->SetDeviceType(DeviceType::Common);
        skill->SetType(SkillType::Bullet);
        skill->uniqueId = 10 + w;
        skill->skillNumb = 1000000;
        skill->coolDown = 0.3f + 0.2f * static_cast<float>(w);
        skill->maxShootRange = 3000;
        skill->SetAttakMask("3,4,5,6,7,8,9,10,11");
        skill->SetEnemyValideMask("3,4,5,6,7,8,9,10,11");
        d->AddDeviceData(std::make_shared<DeviceData>(skill));
    }
    return d;
}

void Launch(test::SampleFleet& fleet) {
    for (int i = 0; i < kDrones; ++i) {
        // Even i goes to ship 0 and odd i to ship 1, so the fleet needs at least two ships.
        Core* carrier = fleet.ships[static_cast<std::size_t>(i % 2)];
        engine::GameObject* go = engine::GameObject::Create("drone");
        go->AddComponent<engine::SphereCollider>()->radius = 2.0f;
        // One muzzle per device of DroneRecord, parented before Build so the hierarchy is complete
        // when the drone is built.
        for (int m = 0; m < 2; ++m) {
            engine::GameObject* mo = engine::GameObject::Create("muzzle");
            mo->transform()->SetParent(go->transform());
            auto* muzzle = mo->AddComponent<UAVMuzzle>();
            muzzle->MuzzleTag = m;
            muzzle->angle = 120;
        }
        go->transform()->SetPosition(carrier->transform()->position());
        go->AddComponent<UAVCore>()->Build(carrier, DroneRecord(i), i);
    }
}

void Run(benchmark::State& state, bool drones) {
    engine::Engine::Reset();
    engine::Random::InitState(7);
    test::SampleFleet fleet(4);
    if (drones) {
        Launch(fleet);
    }
    // 300 frames of 1/30 make 10 simulated seconds, many times the longer cooldown.
    for (int warm = 0; warm < 300; ++warm) { // launch legs flown, devices charged, lists grown
        engine::Engine::Step(kFrame);
    }
    // Total is a running count, so only the difference taken after the warm-up belongs to the
    // timed frames.
    const long before = test::allocations::Total();
    for (auto _ : state) {
        engine::Engine::Step(kFrame);
    }
    state.counters["allocs/frame"] =
        static_cast<double>(test::allocations::Total() - before) / static_cast<double>(state.iterations());
    engine::Engine::Reset();
}

void BM_DroneFrame100(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_DroneFrame100)->Unit(benchmark::kMicrosecond);

void BM_DroneFrameReferenceNoDrones(benchmark::State& state) {
    Run(state, false);
}
BENCHMARK(BM_DroneFrameReferenceNoDrones)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vor
