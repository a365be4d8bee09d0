// The skill machinery's hot paths: one frame of live cannons at 500 and 2,000 (time per
// cannon), a warm spawn plus recycle, the explosion query per collider at 100 and 512
// colliders, the hit-effect throttle on one busy name, and a battle-index lookup over 1,000
// live skills. Each reports its heap allocations.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/rules/FightTime.h"
#include "battle/units/skills/CannonSkill.h"
#include "battle/units/skills/SkillChecker.h"
#include "battle/units/skills/SkillFactory.h"
#include "battle/units/skills/SkillManager.h"
#include "battle/units/skills/SkillResourcer.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/engine/physics/Physics.h"
#include "tests/support/AllocationCounter.h"

namespace vor {
namespace {

// Each benchmark builds a Scene, makes its objects, reads the allocation total and only then
// enters the timed loop, so set-up never enters the count. Scene puts the engine, the skill
// factory and the effect loader into a known state and owns the one bullet record that all its
// cannons share. ReportAllocations belongs after the loop: it takes the growth since the earlier
// reading and lets the library divide it by the iterations.
void ReportAllocations(benchmark::State& state, long before) {
    state.counters["allocs/op"] = benchmark::Counter(static_cast<double>(test::allocations::Total() - before),
                                                     benchmark::Counter::kAvgIterations);
}

// Answers every load with null, so no effect object from this loader adds to the measured time or
// allocations.
class NoEffects : public SkillLoader {
public:
    engine::GameObject* LoadObject(std::string_view) override { return nullptr; }
};

// Owns the loader and the record that the factory and the skills reach through plain pointers, so
// it must outlive every cannon it fires.
struct Scene {
    Scene() {
        const char* names[] = {"spaceship", "device", "skill", "uav", "shield", "background", "area", "Guild"};
        // Names layers 10 to 17 in array order: "spaceship" is 10 and "skill" is 12. The explosion
        // benchmark relies on 10 for its mask.
        for (int i = 0; i < 8; ++i) {
            engine::LayerMask::SetLayerName(10 + i, names[i]);
        }
        engine::Engine::Reset();
        FightTime::timeScale = 1.0f;
        SkillFactory::Reset();
        SkillResourcer::SetLoader(&none);
        record = std::make_shared<SkillData>();
        record->SetType(SkillType::Bullet);
        record->life = 10;
        record->initSpeed = 10;
        record->maxSpeed = 10;
        // The number of frames in a run is not known beforehand, so lifetime, distance and guide
        // time take the Endless value instead of a finite limit that could thin out the cannons
        // during the loop.
        record->lifeTime = static_cast<float>(SkillData::Endless);
        record->lifeTDistance = SkillData::Endless;
        record->guideTime = SkillData::Endless;
        record->guideInterval = 0.2f;
        record->cornerSpeed = 30.0f;
        record->maxAngle = 90;
    }
    ~Scene() {
        // Members are destroyed after this body, so the record and the loader still exist while
        // the factory is reset and the loader is taken out.
        SkillFactory::Reset();
        SkillResourcer::SetLoader(nullptr);
        engine::Engine::Reset();
    }
    // The target lies straight ahead at the same x, so the starting direction already points at it
    // and cannons fired at different x fly on parallel lines.
    CannonSkill* Fire(float x) {
        return SkillFactory::CreateDef(SkillType::Bullet)
            .SetSkill(record.get())
            .SetPosition({x, 0, 0})
            .SetForward({0, 0, 1})
            .SetTargetPoint({x, 0, 100000})
            .Create<CannonSkill>();
    }
    NoEffects none;
    std::shared_ptr<SkillData> record;
};

void BM_CannonFrame(benchmark::State& state) {
    Scene scene;
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        scene.Fire(static_cast<float>(i));
    }
    for (int i = 0; i < 5; ++i) {
        engine::Engine::Step(0.016f); // loaded and flying
    }
    const long before = test::allocations::Total();
    for (auto _ : state) {
        engine::Engine::Step(0.016f);
    }
    ReportAllocations(state, before);
    // The library multiplies n by the iterations, divides by the time and inverts the result,
    // which gives time per cannon: a 1 ms frame with 500 cannons shows as 2 us.
    state.counters["per_cannon"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                                               benchmark::Counter::kInvert);
}
BENCHMARK(BM_CannonFrame)->Arg(500)->Arg(2000);

void BM_SpawnRecycle(benchmark::State& state) {
    Scene scene;
    // These rounds do the first-time creation before the count starts, so the loop measures
    // spawning with a recycled cannon already at hand.
    for (int i = 0; i < 4; ++i) {
        SkillFactory::Recycle(scene.Fire(0.0f));
    }
    const long before = test::allocations::Total();
    for (auto _ : state) {
        SkillFactory::Recycle(scene.Fire(0.0f));
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_SpawnRecycle);

void BM_ExplosionQuery(benchmark::State& state) {
    Scene scene;
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        engine::GameObject* go = engine::GameObject::Create("c");
        go->SetLayer(10);
        // Lays the colliders out in rows of twenty: number 45 stands at x 5, z 2.
        go->transform()->SetPosition({static_cast<float>(i % 20), 0, static_cast<float>(i / 20)});
        go->AddComponent<engine::SphereCollider>();
    }
    const long before = test::allocations::Total();
    for (auto _ : state) {
        // With 512 colliders the grid ends at x 19, z 25, so a radius of 1000 takes in every one
        // and the cost grows with n. The mask has only the bit of layer 10, the layer set above.
        auto scope = SkillChecker::OnColliderCheck({10, 0, 10}, 1000.0f, 1 << 10);
        benchmark::DoNotOptimize(scope.count);
    }
    ReportAllocations(state, before);
    state.counters["per_collider"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                                                 benchmark::Counter::kInvert);
}
BENCHMARK(BM_ExplosionQuery)->Arg(100)->Arg(512);

void BM_HitThrottle(benchmark::State& state) {
    Scene scene;
    float x = 0.0f;
    const long before = test::allocations::Total();
    for (auto _ : state) {
        // Both pointers start as null on each pass. What CanHitEffect leaves in them goes straight
        // on to SetHitEffectNextTime, so the two calls must stay paired, with the same name and
        // position.
        SkillResourcer::HitEffectData* head = nullptr;
        SkillResourcer::HitEffectData* current = nullptr;
        const engine::Vector3 at{x, 0, 0};
        if (SkillResourcer::CanHitEffect("Hit_Spark", at, head, current)) {
            SkillResourcer::SetHitEffectNextTime("Hit_Spark", at, 1.0f, head, current);
        }
        x = x >= 190.0f ? 0.0f : x + 10.0f; // twenty spots of one name
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_HitThrottle);

void BM_GetSkillByIndex(benchmark::State& state) {
    Scene scene;
    SkillManager* manager = engine::GameObject::Create("SkillManager")->AddComponent<SkillManager>();
    manager->Initialize();
    for (int i = 0; i < 1000; ++i) {
        // Indexes run from 1 to 1000 and are given after creation, one to each cannon.
        scene.Fire(0.0f)->SetIndex(i + 1);
    }
    std::int64_t index = 1;
    const long before = test::allocations::Total();
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager->GetSkillByIndex(index));
        // Wraps from 1000 back to 1, so each lookup asks for an index that was handed out and no
        // misses are mixed into the time.
        index = index >= 1000 ? 1 : index + 1;
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_GetSkillByIndex);

} // namespace
} // namespace vor
