// The mine: arming, scaling, drift, distance, what sets it off, and whom its blast spares.

#include "battle/units/skills/ObstacleSkill.h"

#include <gtest/gtest.h>

#include "platform/engine/core/Engine.h"
#include "platform/hook/Hook.h"
#include "tests/battle/units/skills/SkillTestSupport.h"

namespace vor::test {
namespace {

class MineTest : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        SkillFactory::Init(&mgr);
        record = Record(SkillType::Landmine).get();
        record->lifeTime = 100.0f;
        record->lifeTDistance = 1000;
        record->rangeOfAction = 10;
        record->scalingFactor = 1.0f;
        record->SetEnemyValideMask("1,2");
    }
    LandmineSkill* Lay(engine::Vector3 at = {}) {
        return SkillFactory::CreateDef(SkillType::Landmine)
            .SetSkill(record)
            .SetName("mine")
            .SetTag(TagUtility::Client)
            .SetForward({0, 0, 1})
            .SetTargetPoint(at)
            .SetValideTargetPoint(true)
            .SetBufferProps()
            .Create<LandmineSkill>();
    }
    static void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) {
            engine::Engine::Step(dt);
        }
    }
    Core* Target(const std::string& name, engine::Vector3 at) {
        Core* ship = Ship(name, TagUtility::Rivalry, 2, at);
        ship->gameObject()->AddComponent<engine::SphereCollider>();
        return ship;
    }
    RoutingSkillManager mgr{&routes};
    SkillData* record = nullptr;
};

TEST_F(MineTest, ArmsOneFrameAfterReleaseAndScalesByItsRange) {
    struct Case {
        float connectTime;
        std::int32_t range;
        int framesToArm;
        float scale;
    };
    const Case cases[] = {{0.0f, 10, 1, 10.0f}, {0.3f, 10, 4, 10.0f}, {0.0f, 0, 1, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.connectTime + c.range);
        SkillFactory::Reset();
        record->connectTime = c.connectTime;
        record->rangeOfAction = c.range;
        LandmineSkill* mine = Lay({5, 0, 5});
        EXPECT_FLOAT_EQ(mine->transform()->localScale().x, c.scale);
        int frames = 0;
        while (!mine->IsReady() && frames < 20) {
            Frames(1);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesToArm);
        EXPECT_EQ(mine->transform()->position(), (engine::Vector3{5, 0, 5}));
    }
}

TEST_F(MineTest, DriftsUpToMaxSpeedUnlessBuffedAndExplodesPastItsReach) {
    record->initSpeed = 0;
    record->acceleration = 10;
    record->maxSpeed = 2;
    record->lifeTDistance = 3;
    Target("near", {0, 0, 4});
    LandmineSkill* mine = Lay();
    mine->BufferProperties()->moveSpeedPercent = 0.5f;
    Frames(3); // armed in the first, 1 then 2 (capped) u/s
    EXPECT_FLOAT_EQ(mine->Speed, 3.0f) << "maxSpeed 2, buffed by half: above the cap";
    EXPECT_EQ(std::count(routes.calls.begin(), routes.calls.end(), "Ship near"), 0);
    Frames(20);
    EXPECT_GT(mine->transform()->position().z, 3.0f);
    EXPECT_EQ(std::count(routes.calls.begin(), routes.calls.end(), "Ship near"), 1) << "past its reach: the blast";
}

TEST_F(MineTest, WhatSetsItOff) {
    struct Case {
        SkillType kind;
        bool destroyed;
        bool setsOff;
    };
    const Case cases[] = {
        {SkillType::Bullet, false, false}, {SkillType::Bullet, true, false}, {SkillType::Buff, false, false},
        {SkillType::Buff, true, true},     {SkillType::Uav, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind) * 10 + c.destroyed);
        SkillFactory::Reset();
        record->destroyed = c.destroyed;
        LandmineSkill* mine = Lay();
        Frames(1);
        auto otherRecord = Record(c.kind);
        ProbeSkill* other = Probe(otherRecord.get(), TagUtility::Rivalry, nullptr, &mgr);
        mine->ByTrigger(other, nullptr);
        EXPECT_EQ(mine->IsDead(), c.setsOff);
    }
}

TEST_F(MineTest, AStruckShieldSparesItsOwnerAndTheTriggerIsNotHitTwice) {
    record->targetType = 8;
    Core* guarded = Target("guarded", {2, 0, 0});
    Target("other", {-2, 0, 0});
    Core* trigger = Target("trigger", {0, 0, 2});
    LandmineSkill* mine = Lay();
    Frames(1);
    auto shieldRecord = Record(SkillType::Shield);
    shieldRecord->SetEnemyValideMask("9"); // code 9: unit kind 8
    ProbeSkill* shield = Probe(shieldRecord.get(), TagUtility::Rivalry, guarded->gameObject(), &mgr);
    mine->ByTrigger(shield, nullptr);
    ASSERT_TRUE(mine->IsDead());
    mine->EnterTrigger(trigger->gameObject()->GetComponent<engine::Collider>());
    routes.calls.clear();
    Frames(1);
    EXPECT_EQ(std::count(routes.calls.begin(), routes.calls.end(), "Ship other"), 1);
    EXPECT_EQ(std::count(routes.calls.begin(), routes.calls.end(), "Ship guarded"), 0) << "its shield was struck";
    EXPECT_EQ(std::count(routes.calls.begin(), routes.calls.end(), "Ship trigger"), 0) << "already hit";
}

} // namespace
} // namespace vor::test
