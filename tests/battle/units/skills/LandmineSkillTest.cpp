// The mine: arming, scaling, drift, distance, what sets it off, and whom its blast spares.

#include "battle/units/skills/ObstacleSkill.h"
#include "battle/units/skills/HaloSkill.h"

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

TEST_F(MineTest, AMineThatCanBeShotDownCarriesAStillBody) {
    for (bool destroyed : {true, false}) {
        SCOPED_TRACE(destroyed);
        SkillFactory::Reset();
        SkillFactory::Init(&mgr);
        record->destroyed = destroyed;
        record->initSpeed = 4;
        LandmineSkill* mine = Lay({7, 0, 0});
        EXPECT_FLOAT_EQ(mine->Speed, 4.0f);
        engine::Rigidbody* body = mine->gameObject()->GetComponent<engine::Rigidbody>();
        ASSERT_EQ(body != nullptr, destroyed);
        if (body != nullptr) {
            EXPECT_TRUE(body->isKinematic);
            EXPECT_FALSE(body->useGravity);
            engine::Object::DestroyImmediate(body);
        }
    }
}

TEST_F(MineTest, ItsReachCountsFromItsTargetPoint) {
    record->lifeTDistance = 3;
    LandmineSkill* mine = Lay({7, 0, 0}); // made at the origin, laid 7 away
    Frames(3);
    EXPECT_TRUE(mine->IsReady());
    EXPECT_FALSE(mine->InPool());
}

TEST_F(MineTest, AShieldOrADroneTouchingItSetsItOff) {
    for (bool shield : {true, false}) {
        SCOPED_TRACE(shield);
        SkillFactory::Reset();
        SkillFactory::Init(&mgr);
        routes.calls.clear();
        LandmineSkill* mine = Lay();
        mine->gameObject()->AddComponent<engine::SphereCollider>();
        Frames(1);
        ASSERT_TRUE(mine->IsReady());
        engine::Collider* touch = nullptr;
        if (shield) {
            Core* ship = Ship("guard", TagUtility::Rivalry, 2, {0, 0, 3});
            engine::GameObject* bubble = engine::GameObject::Create("bubble", ship->transform());
            bubble->SetLayer(BattleLayers::shield);
            bubble->SetTag(TagUtility::Rivalry);
            touch = bubble->AddComponent<engine::SphereCollider>();
        } else {
            auto droneData = std::make_shared<UavData>();
            droneData->subType = 1;
            engine::GameObject* droneGo = engine::GameObject::Create("wasp");
            droneGo->SetTag(TagUtility::Rivalry);
            droneGo->SetLayer(BattleLayers::uav);
            touch = droneGo->AddComponent<engine::SphereCollider>();
            droneGo->AddComponent<UAVCore>()->Build(Ship("nest", TagUtility::Rivalry, 2, {0, 0, 300}), droneData, 2);
        }
        routes.calls.clear();
        record->hitEffect = "MineHit";
        record->destroyEffect = "MineBoom";
        loader.loaded.clear();
        mine->EnterTrigger(touch);
        EXPECT_TRUE(mine->IsDead());
        EXPECT_EQ(loader.loaded, std::vector<std::string>{"MineHit"}) << "its hit effect where it hit";
        ASSERT_FALSE(routes.calls.empty());
        EXPECT_EQ(routes.calls.front(), shield ? "Shield guard" : "Drone wasp");
    }
}

TEST_F(MineTest, ArmingShowsTheWarningMarkerAndRegistersTheMine) {
    struct Case {
        float warning;
        std::int32_t range;
        float markerScale;
    };
    for (const Case& c : {Case{2.0f, 10, 20.0f}, Case{0.0f, 10, 1.0f}, Case{2.0f, 0, 1.0f}}) {
        SCOPED_TRACE(c.warning + c.range);
        SkillFactory::Reset();
        SkillFactory::Init(&mgr);
        routes.calls.clear();
        loader.unloaded.clear();
        record->muzzleEffect = "Warn";
        record->bulletEffect = "MineBody";
        record->warningScalingFactor = c.warning;
        record->rangeOfAction = c.range;
        record->connectTime = 0.3f;
        LandmineSkill* mine = Lay({5, 0, 5});
        mine->gameObject()->AddComponent<engine::SphereCollider>()->radius = 3.0f;
        Frames(1);
        engine::GameObject* marker = engine::GameObject::Find("Warn");
        ASSERT_NE(marker, nullptr);
        EXPECT_FLOAT_EQ(marker->transform()->localScale().x, c.markerScale);
        EXPECT_EQ(marker->transform()->position(), (engine::Vector3{5, 0, 5}));
        EXPECT_FALSE(mine->IsReady());
        Frames(4);
        ASSERT_TRUE(mine->IsReady());
        EXPECT_EQ(std::count(routes.calls.begin(), routes.calls.end(), "Add mine"), 1);
        EXPECT_EQ(std::count(loader.unloaded.begin(), loader.unloaded.end(), "Warn@0.000000"), 1) << "given back on arming";
        EXPECT_FLOAT_EQ(mine->MaxRadius(), 3.0f);
    }
}

TEST_F(MineTest, TheBlastShowsItsDestroyEffectLeavesAHaloAndReachesItsRadius) {
    record->destroyEffect = "Boom";
    record->airEffect = "Air";
    record->haloRange = 5.0f;
    record->rangeOfAction = 10;
    record->SetEnemyValideMask("1,2,22");
    Target("inside", {0, 0, 8});
    Target("outside", {0, 0, 12});
    auto droneData = std::make_shared<UavData>();
    droneData->subType = 1;
    engine::GameObject* droneGo = engine::GameObject::Create("drone");
    droneGo->SetTag(TagUtility::Rivalry);
    droneGo->SetLayer(BattleLayers::uav);
    droneGo->AddComponent<engine::SphereCollider>();
    droneGo->transform()->SetPosition({3, 0, 0});
    droneGo->AddComponent<UAVCore>()->Build(Ship("mother", TagUtility::Rivalry, 2, {0, 0, 300}), droneData, 4);
    auto missileRecord = Record();
    missileRecord->targetType = 22;
    missileRecord->lifeTime = 100.0f;
    ProbeSkill* missile = Probe(missileRecord.get(), TagUtility::Rivalry, nullptr, &mgr);
    engine::GameObject* fin = engine::GameObject::Create("fin", missile->transform());
    fin->SetLayer(BattleLayers::skill);
    fin->AddComponent<engine::SphereCollider>();
    LandmineSkill* mine = Lay();
    Frames(1);
    routes.calls.clear();
    mine->ApplyDamage(1000);
    Frames(1);
    EXPECT_EQ(std::count(loader.loaded.begin(), loader.loaded.end(), "Boom"), 1);
    EXPECT_EQ(std::count(loader.loaded.begin(), loader.loaded.end(), "Air"), 0) << "never an air burst";
    EXPECT_EQ(std::count(routes.calls.begin(), routes.calls.end(), "Ship inside"), 1);
    EXPECT_EQ(std::count(routes.calls.begin(), routes.calls.end(), "Ship outside"), 0);
    EXPECT_EQ(std::count(routes.calls.begin(), routes.calls.end(), "Drone drone"), 1);
    EXPECT_EQ(std::count(routes.calls.begin(), routes.calls.end(), "Skill " + missile->gameObject()->name()), 0)
        << "skill objects take no area damage";
    EXPECT_EQ(std::count(routes.calls.begin(), routes.calls.end(), "Remove mine"), 1);
    EXPECT_EQ(SkillFactory::PoolOf(SkillClass::Of<HaloSkill>())->UsedCount(), 1u) << "a plain halo where it blew";
    EXPECT_TRUE(mine->InPool());
}

} // namespace
} // namespace vor::test
