// Once warm, the skill machinery allocates nothing: projectiles spawned, flown, exploded with
// an area query and recycled; nested buffered queries; the hit-effect throttle on one name.

#include <gtest/gtest.h>

#include "battle/units/skills/CannonSkill.h"
#include "battle/units/skills/SkillChecker.h"
#include "platform/engine/core/Engine.h"
#include "tests/battle/units/skills/SkillTestSupport.h"
#include "tests/support/AllocationCounter.h"

namespace vor::test {
namespace {

// Effects that never load: the test measures the skills, not the effect objects.
class NoEffects : public SkillLoader {
public:
    engine::GameObject* LoadObject(std::string_view) override { return nullptr; }
};

// A cannon whose frame step the test drives itself, outside the engine's frame.
class SteppedCannon : public CannonSkill {
public:
    static constexpr std::string_view ClassName = "SteppedCannon";
    void Step() { Update(); }
};

class SteadyStateTest : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        SkillResourcer::SetLoader(&none);
        for (int i = 0; i < 40; ++i) {
            engine::GameObject* go = engine::GameObject::Create("target");
            go->SetLayer(BattleLayers::spaceship);
            go->transform()->SetPosition({static_cast<float>(i % 8), 0.0f, static_cast<float>(i / 8)});
            go->AddComponent<engine::SphereCollider>();
        }
        record = Shell();
        engine::Engine::Step(0.05f); // the frame time the steps read
    }
    std::shared_ptr<SkillData> Shell() {
        auto d = Record(SkillType::Bullet);
        d->initSpeed = 20;
        d->maxSpeed = 20;
        d->lifeTime = 0.3f;
        d->rangeOfAction = 6;
        d->lifeTDistance = SkillData::Endless;
        return d;
    }
    // A volley of 50 flown until each has ended and gone back to its pool.
    void Volley() {
        SteppedCannon* shots[50];
        for (auto& shot : shots) {
            shot = SkillFactory::CreateDef<SteppedCannon>().SetSkill(record.get()).SetForward({0, 0, 1}).Create<SteppedCannon>();
        }
        for (int frame = 0; frame < 12; ++frame) {
            for (SteppedCannon* shot : shots) {
                if (!shot->InPool()) {
                    shot->Step();
                }
            }
        }
    }
    NoEffects none;
    std::shared_ptr<SkillData> record;
};

TEST_F(SteadyStateTest, ProjectilesPoolsAndQueriesAllocateNothingOnceWarm) {
    Volley();
    Volley();
    const long before = allocations::Total();
    Volley();
    const long volley = allocations::Total() - before;
    EXPECT_EQ(SkillFactory::PoolOf(SkillClass::Of<SteppedCannon>())->UsedCount(), 0u);
    EXPECT_EQ(volley, 0);

    {
        auto warmOuter = SkillChecker::OnColliderCheck({}, 10.0f, -1);
        auto warmInner = SkillChecker::OnColliderCheck({}, 3.0f, -1);
    }
    const long queries = allocations::Total();
    std::int32_t outerSeen = 0;
    std::int32_t innerSeen = 0;
    for (int i = 0; i < 100; ++i) {
        auto outer = SkillChecker::OnColliderCheck({}, 10.0f, -1);
        auto inner = SkillChecker::OnColliderCheck({}, 3.0f, -1);
        outerSeen += outer.count;
        innerSeen += inner.count;
    }
    EXPECT_EQ(allocations::Total() - queries, 0);
    EXPECT_GT(outerSeen, innerSeen);
}

TEST_F(SteadyStateTest, TheThrottleOnOneNameAllocatesNothingOnceWarm) {
    auto hit = [](engine::Vector3 at) {
        SkillResourcer::HitEffectData* head = nullptr;
        SkillResourcer::HitEffectData* current = nullptr;
        if (SkillResourcer::CanHitEffect("HitFx", at, head, current)) {
            SkillResourcer::SetHitEffectNextTime("HitFx", at, 0.01f, head, current);
        }
    };
    for (int i = 0; i < 10; ++i) {
        hit({static_cast<float>(i * 20), 0, 0});
    }
    const long before = allocations::Total();
    for (int frame = 0; frame < 20; ++frame) {
        engine::Time::time(); // expiry follows the engine clock
        for (int i = 0; i < 10; ++i) {
            hit({static_cast<float>(i * 20), 0, 0});
        }
    }
    EXPECT_EQ(allocations::Total() - before, 0);
}

} // namespace
} // namespace vor::test
