// The mine: arming, scaling, drift, distance, what sets it off, and whom its blast spares.

#include "battle/units/skills/ObstacleSkill.h"
#include "battle/units/skills/HaloSkill.h"
#include "battle/units/skills/SkillCollider.h"

#include <gtest/gtest.h>

#include "platform/engine/core/Engine.h"
#include "platform/hook/Hook.h"
#include "tests/battle/units/skills/SkillTestSupport.h"

namespace vor::test {
namespace {

// Drives landmines laid through SkillFactory one engine step at a time and checks what they asked
// of the battle, which effects they loaded and whether they went back to the pool. A test edits
// the shared record, lays a mine and steps one frame to arm it when connectTime is zero. A touch
// or damage then only marks the mine dead; the blast and the return to the pool come in the next
// frame. That is why many tests clear routes.calls between the trigger and the step, so that the
// counts cover the blast alone.
class MineTest : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        SkillFactory::Init(&mgr);
        record = Record(SkillType::Landmine).get();
        // Lifetime and reach are far larger than the tests run for, so a mine ends by itself only
        // where a test lowers one of them.
        record->lifeTime = 100.0f;
        record->lifeTDistance = 1000;
        record->rangeOfAction = 10;
        record->scalingFactor = 1.0f;
        record->SetEnemyValideMask("1,2");
    }
    // The mine is made at (0, 0, -2), a place no test uses as a target point, so its position
    // shows whether the target point was applied. With valid false it stays at the place where it
    // was made.
    LandmineSkill* Lay(engine::Vector3 at = {}, bool valid = true) {
        return SkillFactory::CreateDef(SkillType::Landmine)
            .SetSkill(record)
            .SetName("mine")
            .SetTag(TagUtility::Client)
            .SetForward({0, 0, 1})
            .SetPosition({0, 0, -2})
            .SetTargetPoint(at)
            .SetValideTargetPoint(valid)
            .SetBufferProps()
            .Create<LandmineSkill>();
    }
    // Lays mines until the pool hands out `same` again, putting the others straight back.
    LandmineSkill* LayAgain(LandmineSkill* same) {
        // The bound ends the search if the wanted mine never comes back. The caller then gets
        // nullptr and must compare the result before using it.
        for (int i = 0; i < 64; ++i) {
            LandmineSkill* m = Lay();
            if (m == same) {
                return m;
            }
            SkillFactory::Recycle(m);
        }
        return nullptr;
    }
    // The expected distances and frame counts in the tests rest on the default step of 0.1 s. A
    // speed of 10 moves a mine one unit a frame.
    static void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) {
            engine::Engine::Step(dt);
        }
    }
    // The tag opposes the mine's Client tag, which makes the ship an enemy. The collider is what
    // tests hand to EnterTrigger to play a touch without waiting for physics.
    Core* Target(const std::string& name, engine::Vector3 at) {
        Core* ship = Ship(name, TagUtility::Rivalry, 2, at);
        ship->gameObject()->AddComponent<engine::SphereCollider>();
        return ship;
    }
    // Passes the skills' requests on to routes, where tests read them back as text such as "Ship
    // near" or "Add mine".
    RoutingSkillManager mgr{&routes};
    SkillData* record = nullptr;
};

// The frame that arms comes after the timer has run out. With 0.3 s the timer fills in three
// frames and the fourth arms; with 0.25 s it reads 0.1, 0.2, then 0.25, and again the fourth arms.
// The scale is rangeOfAction times scalingFactor, so a range of 0 gives a scale of 0.
TEST_F(MineTest, ArmsOneFrameAfterReleaseAndScalesByItsRange) {
    struct Case {
        float connectTime;
        std::int32_t range;
        int framesToArm;
        float scale;
    };
    // 0.25 is no whole number of frames: the timer stops at it instead of stepping past.
    const Case cases[] = {{0.0f, 10, 1, 10.0f}, {0.3f, 10, 4, 10.0f}, {0.25f, 10, 4, 10.0f}, {0.0f, 0, 1, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.connectTime + c.range);
        SkillFactory::Reset();
        record->connectTime = c.connectTime;
        record->rangeOfAction = c.range;
        LandmineSkill* mine = Lay({5, 0, 5});
        // Read before any frame has run: the scale is set while the mine is created, not when it
        // arms.
        EXPECT_FLOAT_EQ(mine->transform()->localScale().x, c.scale);
        int frames = 0;
        // The limit of 20 turns a mine that never arms into a failed count instead of an endless
        // loop.
        while (!mine->IsReady() && frames < 20) {
            Frames(1);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesToArm);
        EXPECT_EQ(mine->transform()->position(), (engine::Vector3{5, 0, 5}));
    }
}

// An acceleration of 10 adds 1 to the speed each 0.1 s frame until the cap of 2, and the buff then
// gives 2 * 1.5 = 3. At 0.3 units a frame the 20 later frames are enough to pass the reach of 3.
// The ship at z 4 lies well inside the blast range of 10, so its single request marks the moment
// of the blast.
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

TEST_F(MineTest, DriftSpeedAndWay) {
    struct Case {
        std::int32_t initSpeed, acceleration, maxSpeed;
        int frames; // after the arming frame, at 0.1 s
        float speed, z;
    };
    // The speed changes before the mine moves. In the second case the first ten frames cover 0.01
    // + 0.02 + ... + 0.10 = 0.55 and the next ten cover 0.1 each, which makes 1.55. In the third,
    // 1 - 10 * 0.1 is already 0 in the first frame, so the mine never leaves its place.
    const Case cases[] = {
        {10, 0, 0, 2, 10.0f, 2.0f},  // no acceleration: no cap, one unit a frame
        {0, 1, 1, 20, 1.0f, 1.55f},  // an acceleration of 1 stops at the top speed
        {1, -10, 5, 3, 0.0f, 0.0f},  // a braking mine stops and never backs away
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.initSpeed * 100 + c.acceleration);
        SkillFactory::Reset();
        SkillFactory::Init(&mgr);
        record->initSpeed = c.initSpeed;
        record->acceleration = c.acceleration;
        record->maxSpeed = c.maxSpeed;
        LandmineSkill* mine = Lay();
        // The arming frame adds no drift, so it is stepped apart from the frames whose distance is
        // measured.
        Frames(1);
        ASSERT_TRUE(mine->IsReady());
        Frames(c.frames);
        EXPECT_FLOAT_EQ(mine->Speed, c.speed);
        EXPECT_NEAR(mine->transform()->position().z, c.z, 1e-4f);
    }
}

// Being exactly at the reach does not end the mine, and the frame that carries it from 3 to 4
// still leaves it out of the pool. It is gone one frame later.
TEST_F(MineTest, DiesTheFrameItHasDriftedPastItsReach) {
    record->initSpeed = 10;
    record->lifeTDistance = 3;
    LandmineSkill* mine = Lay();
    Frames(5); // armed, then at 1, 2, 3 and 4 from its anchor
    EXPECT_FALSE(mine->InPool());
    Frames(1);
    EXPECT_TRUE(mine->InPool()) << "4 from its anchor is past a reach of 3";
}

// The long connectTime keeps the mine arming through both frames, since the marker is given back
// once it is armed. The mine's forward (0, 1, 1) loses its y and is normalised, which leaves (0,
// 0, 1) for the marker.
TEST_F(MineTest, TheWarningMarkerLiesFlatAndFollowsTheMineWhileItArms) {
    record->muzzleEffect = "Warn";
    record->connectTime = 1.0f;
    // Without a valid target point the mine is not placed at one, so the position set by hand
    // below is the one the marker has to follow.
    LandmineSkill* mine = Lay({0, 0, 0}, false);
    mine->transform()->SetForward({0, 1, 1});
    Frames(1);
    engine::GameObject* marker = engine::GameObject::Find("Warn");
    ASSERT_NE(marker, nullptr);
    EXPECT_NEAR(marker->transform()->forward().y, 0.0f, 1e-5f);
    EXPECT_NEAR(marker->transform()->forward().z, 1.0f, 1e-5f);
    mine->transform()->SetPosition({2, 0, 2});
    Frames(1);
    ASSERT_FALSE(mine->IsReady());
    EXPECT_EQ(marker->transform()->position(), (engine::Vector3{2, 0, 2}));
}

TEST_F(MineTest, ItsRadiusIsHalfItsLargestBoxSideOrItsSphere) {
    for (bool box : {true, false}) {
        SCOPED_TRACE(box);
        SkillFactory::Reset();
        SkillFactory::Init(&mgr);
        LandmineSkill* mine = Lay();
        if (box) {
            // The largest side is the middle one, so taking x or z would fail: 6 / 2 = 3. The mine
            // itself is scaled to 10 by its range, yet the radius stays 3, because the scale does
            // not enter into it.
            mine->gameObject()->AddComponent<engine::BoxCollider>()->size = {2, 6, 4};
        } else {
            mine->gameObject()->AddComponent<engine::SphereCollider>()->radius = 3.0f;
        }
        Frames(1);
        ASSERT_TRUE(mine->IsReady());
        EXPECT_FLOAT_EQ(mine->MaxRadius(), 3.0f);
        EXPECT_EQ(SkillCollider::Get(mine->gameObject())->trigger(), mine) << "its contacts reach it";
    }
}

TEST_F(MineTest, WhatSetsItOff) {
    record->targetType = 8;
    struct Case {
        SkillType kind;
        bool destroyed;
        bool accept;         // the battle's answer to the damage request
        const char* shields; // a shield's enemy mask
        bool setsOff;
    };
    // Bullets and halos never set the mine off here, even when it can be shot down. A buff needs
    // both the destroyed flag and an accepted request. A shield needs neither: what counts is
    // whether its mask covers the mine, as "9" does for targetType 8 and "3" does not.
    const Case cases[] = {
        {SkillType::Bullet, false, true, nullptr, false}, {SkillType::Bullet, true, true, nullptr, false},
        {SkillType::Halo, true, true, nullptr, false},    {SkillType::Buff, false, true, nullptr, false},
        {SkillType::Buff, true, true, nullptr, true},     {SkillType::Buff, true, false, nullptr, false},
        {SkillType::Uav, true, true, nullptr, true},      {SkillType::Shield, false, true, "9", true},
        {SkillType::Shield, false, false, "9", true}, {SkillType::Shield, true, true, "3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind) * 100 + c.destroyed * 10 + c.accept);
        SkillFactory::Reset();
        SkillFactory::Init(&mgr);
        record->destroyed = c.destroyed;
        routes.accept = c.accept;
        routes.calls.clear();
        LandmineSkill* mine = Lay();
        Frames(1);
        auto otherRecord = Record(c.kind);
        if (c.shields != nullptr) {
            otherRecord->SetEnemyValideMask(c.shields);
        }
        ProbeSkill* other = Probe(otherRecord.get(), TagUtility::Rivalry, nullptr, &mgr);
        // Called directly with no collider, so the outcome depends on the other skill's kind and
        // the mine's record, not on geometry.
        mine->ByTrigger(other, nullptr);
        EXPECT_EQ(mine->IsDead(), c.setsOff);
        if (c.kind == SkillType::Shield) {
            // A covering shield is asked exactly once even when the battle refuses the damage, and
            // the mine still goes off. A shield that does not cover it is not asked at all.
            const bool asked = std::count(routes.calls.begin(), routes.calls.end(),
                                          "Skill " + other->gameObject()->name()) == 1;
            EXPECT_EQ(asked, c.setsOff) << "a shield that covers the mine takes the damage request";
        }
    }
}

// All three ships stand 2 units from the mine, inside its range of 10, so distance cannot explain
// why one is hit and the others are not. The shield's owner and the last ship to touch the mine
// are spared for separate reasons, and both must be remembered until the blast.
TEST_F(MineTest, AStruckShieldSparesItsOwnerAndTheTriggerIsNotHitTwice) {
    record->targetType = 8;
    Core* guarded = Target("guarded", {2, 0, 0});
    Target("other", {-2, 0, 0});
    Core* trigger = Target("trigger", {0, 0, 2});
    LandmineSkill* mine = Lay();
    Frames(1);
    auto shieldRecord = Record(SkillType::Shield);
    shieldRecord->SetEnemyValideMask("9"); // code 9: unit kind 8
    shieldRecord->lifeTime = 100.0f;      // the shield outlives both mines
    ProbeSkill* shield = Probe(shieldRecord.get(), TagUtility::Rivalry, guarded->gameObject(), &mgr);
    mine->ByTrigger(shield, nullptr);
    ASSERT_TRUE(mine->IsDead());
    // The mine is already dead from the shield but has not blown yet. A contact in this gap still
    // counts and makes this ship the one the blast leaves out. Clearing the calls afterwards drops
    // anything the touch itself asked for.
    mine->EnterTrigger(trigger->gameObject()->GetComponent<engine::Collider>());
    routes.calls.clear();
    Frames(1);
    EXPECT_EQ(std::count(routes.calls.begin(), routes.calls.end(), "Ship other"), 1);
    EXPECT_EQ(std::count(routes.calls.begin(), routes.calls.end(), "Ship guarded"), 0) << "its shield was struck";
    EXPECT_EQ(std::count(routes.calls.begin(), routes.calls.end(), "Ship trigger"), 0) << "already hit";
    routes.calls.clear();
    // The same object is needed, because a different mine would have no struck shield to forget
    // and the check would prove nothing.
    LandmineSkill* again = LayAgain(mine);
    ASSERT_EQ(again, mine);
    Frames(1);
    // Damage sets it off instead of a touch, so no ship is spared for having touched it.
    again->ApplyDamage(1000);
    Frames(1);
    EXPECT_EQ(std::count(routes.calls.begin(), routes.calls.end(), "Ship guarded"), 1) << "a reset mine forgets the shield";
}

// The body exists only when the record's destroyed flag is set. It is kinematic and without
// gravity, so physics neither pushes the mine nor lets it fall; its drift comes from its own
// speed.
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
            // The second case expects no body at all, so this one must not stay behind on an
            // object that could be handed out again.
            engine::Object::DestroyImmediate(body);
        }
    }
}

// With a valid target the offset is added to it: (5, 0, 5) + (1, 0, 0) = (6, 0, 5). Without one
// the offset is ignored too, and the mine stays at (0, 0, -2). The offset is set after creation,
// so it is the first frame that applies it.
TEST_F(MineTest, ItLiesAtItsTargetPointPlusItsOffsetOrStaysWhereItWasMade) {
    struct Case {
        bool valid;
        engine::Vector3 at;
    };
    for (const Case& c : {Case{true, {6, 0, 5}}, Case{false, {0, 0, -2}}}) {
        SCOPED_TRACE(c.valid);
        SkillFactory::Reset();
        SkillFactory::Init(&mgr);
        LandmineSkill* mine = Lay({5, 0, 5}, c.valid);
        mine->SetCorrect({1, 0, 0});
        Frames(1);
        EXPECT_EQ(mine->transform()->position(), c.at);
    }
}

// The two places are more than 7 apart and the reach is 3. Measured from where it was made, the
// mine would be past its reach at once and gone within these frames.
TEST_F(MineTest, ItsReachCountsFromItsTargetPoint) {
    record->lifeTDistance = 3;
    LandmineSkill* mine = Lay({7, 0, 0}); // made near the origin, laid 7 away
    Frames(3);
    EXPECT_TRUE(mine->IsReady());
    EXPECT_FALSE(mine->InPool());
}

TEST_F(MineTest, AShieldADroneOrAShipTouchingItSetsItOff) {
    // Shield goes through EnterTrigger, which has to recognise the bubble by itself, while
    // ShieldDirect calls ByTriggerDefender with the ship already known. Both must end in the same
    // request.
    enum class Touch { Shield, ShieldDirect, Drone, Ship };
    struct Case {
        Touch touch;
        const char* request;
    };
    const Case cases[] = {{Touch::Shield, "Shield guard"}, {Touch::ShieldDirect, "Shield guard"},
                          {Touch::Drone, "Drone wasp"}, {Touch::Ship, "Ship hull"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.touch));
        SkillFactory::Reset();
        SkillFactory::Init(&mgr);
        routes.calls.clear();
        LandmineSkill* mine = Lay();
        mine->gameObject()->AddComponent<engine::SphereCollider>();
        Frames(1);
        ASSERT_TRUE(mine->IsReady());
        engine::Collider* touch = nullptr;
        Core* guard = nullptr;
        if (c.touch == Touch::Shield || c.touch == Touch::ShieldDirect) {
            guard = Ship("guard", TagUtility::Rivalry, 2, {0, 0, 3});
            // The bubble is a child of the ship, and the request names the ship ("Shield guard"),
            // not the object that was touched.
            engine::GameObject* bubble = engine::GameObject::Create("bubble", guard->transform());
            bubble->SetLayer(BattleLayers::shield);
            bubble->SetTag(TagUtility::Rivalry);
            touch = bubble->AddComponent<engine::SphereCollider>();
        } else if (c.touch == Touch::Drone) {
            auto droneData = std::make_shared<UavData>();
            droneData->subType = 1;
            engine::GameObject* droneGo = engine::GameObject::Create("wasp");
            droneGo->SetTag(TagUtility::Rivalry);
            droneGo->SetLayer(BattleLayers::uav);
            touch = droneGo->AddComponent<engine::SphereCollider>();
            // The mother ship is 300 units away, so only the drone can take part.
            droneGo->AddComponent<UAVCore>()->Build(Ship("nest", TagUtility::Rivalry, 2, {0, 0, 300}), droneData, 2);
        } else {
            touch = Target("hull", {0, 0, 3})->gameObject()->GetComponent<engine::Collider>();
        }
        routes.calls.clear();
        // Both effects are named only after the mine is armed, and the loader's list is cleared.
        // The exact comparison below therefore shows that the touch loads the hit effect alone;
        // the destroy effect waits for the blast.
        record->hitEffect = "MineHit";
        record->destroyEffect = "MineBoom";
        loader.loaded.clear();
        if (c.touch == Touch::ShieldDirect) {
            mine->ByTriggerDefender(guard, touch);
        } else {
            mine->EnterTrigger(touch);
        }
        EXPECT_TRUE(mine->IsDead());
        EXPECT_EQ(loader.loaded, std::vector<std::string>{"MineHit"}) << "its hit effect where it hit";
        ASSERT_FALSE(routes.calls.empty());
        EXPECT_EQ(routes.calls.front(), c.request);
    }
}

TEST_F(MineTest, ItHitsWhereARayAlongItMeetsTheColliderElseNearTheNearestPointOfItsBounds) {
    struct Case {
        engine::Vector3 ship;
        engine::Vector3 point;
    };
    // A ship's collider is a sphere of radius 0.5; off the mine's line the nearest point of its
    // bounds moves back by a hundredth of their size.
    const Case cases[] = {{{0, 0, 3}, {0, 0, 2.5f}}, {{3, 0, 0}, {2.49f, -0.01f, -0.01f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ship.x);
        SkillFactory::Reset();
        SkillFactory::Init(&mgr);
        LandmineSkill* mine = Lay();
        Frames(1);
        Core* ship = Target("hull", c.ship);
        mine->EnterTrigger(ship->gameObject()->GetComponent<engine::Collider>());
        ASSERT_EQ(routes.calls.back(), "Ship hull");
        EXPECT_NEAR((routes.lastPoint - c.point).magnitude(), 0.0f, 1e-4f);
        engine::Object::DestroyImmediate(ship->gameObject());
    }
}

TEST_F(MineTest, ArmingShowsTheWarningMarkerAndRegistersTheMine) {
    struct Case {
        float warning;
        std::int32_t range;
        float markerScale;
    };
    // The marker's scale is the warning factor times the range, 2 * 10 = 20. If either is 0 the
    // scale stays 1, so the marker does not shrink to nothing.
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
        // With 0.3 s the mine arms in its fourth frame. One has passed, so these four run one
        // frame beyond arming, and the counts of 1 below also show that registering and giving
        // back the marker are not repeated.
        Frames(4);
        ASSERT_TRUE(mine->IsReady());
        EXPECT_EQ(std::count(routes.calls.begin(), routes.calls.end(), "Add mine"), 1);
        EXPECT_EQ(std::count(loader.unloaded.begin(), loader.unloaded.end(), "Warn@0.000000"), 1) << "given back on arming";
        EXPECT_FLOAT_EQ(mine->MaxRadius(), 3.0f);
    }
}

// Puts one object of each sort around a mine with a range of 10. The ship at 8 is inside; the one
// at 12 has its near edge at 11.5 and is outside.
TEST_F(MineTest, TheBlastShowsItsDestroyEffectLeavesAHaloAndReachesItsRadius) {
    record->destroyEffect = "Boom";
    record->airEffect = "Air";
    record->haloRange = 5.0f;
    record->rangeOfAction = 10;
    // The missile's kind, 22, is in the mask on purpose. When it is left unhit, the reason is that
    // it is a skill object and not that the mask leaves it out.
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
    record->bulletEffect = "MineBody";
    LandmineSkill* mine = Lay();
    mine->gameObject()->AddComponent<engine::SphereCollider>(); // a mine that could touch skills
    // A tilted forward makes the halo's direction meaningful: (1, 1, 0) without its y, normalised,
    // is (1, 0, 0).
    mine->transform()->SetForward({1, 1, 0});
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
    EXPECT_TRUE(missile->byTrigger.empty()) << "nor hear of the blast";
    EXPECT_EQ(std::count(routes.calls.begin(), routes.calls.end(), "Remove mine"), 1);
    EXPECT_EQ(SkillFactory::PoolOf(SkillClass::Of<HaloSkill>())->UsedCount(), 1u) << "a plain halo where it blew";
    std::vector<HaloSkill*> halos;
    // Matching on the record picks out the halo this mine left, whatever other HaloSkill objects
    // the scene holds.
    for (HaloSkill* h : engine::Object::FindObjectsOfType<HaloSkill>()) {
        if (h->Data() == record) {
            halos.push_back(h);
        }
    }
    ASSERT_EQ(halos.size(), 1u);
    EXPECT_NEAR(halos[0]->transform()->forward().x, 1.0f, 1e-5f) << "the mine's forward laid flat";
    EXPECT_EQ(std::count_if(loader.unloaded.begin(), loader.unloaded.end(),
                            [](const std::string& u) { return u.rfind("MineBody@", 0) == 0; }),
              1)
        << "the body is given back";
    EXPECT_TRUE(mine->InPool());
}

// The ship stands exactly where the mine lies, so only the range of 0 can keep it from being hit.
// The mine still dies and goes back to the pool.
TEST_F(MineTest, WithoutAnAreaTheBlastHitsNothing) {
    record->rangeOfAction = 0;
    Target("under", {0, 0, 0});
    LandmineSkill* mine = Lay();
    Frames(1);
    routes.calls.clear();
    mine->ApplyDamage(1000);
    Frames(1);
    ASSERT_TRUE(mine->InPool());
    EXPECT_EQ(std::count(routes.calls.begin(), routes.calls.end(), "Ship under"), 0);
}

// Only one toucher is remembered, and a later one replaces it. The hull touches first: if the
// missile then touches, the hull is no longer spared and gets a request from the touch and another
// from the blast, 2 in all. Without the missile it gets the touch's request only.
TEST_F(MineTest, TheLastThingToTouchItIsTheOneSparedAndAPooledMineForgetsIt) {
    Core* hull = Target("hull", {0, 0, 2});
    engine::Collider* hullCollider = hull->gameObject()->GetComponent<engine::Collider>();
    auto missileRecord = Record();
    missileRecord->lifeTime = 100.0f;
    missileRecord->targetType = 22;
    record->SetEnemyValideMask("1,2,22");
    ProbeSkill* missile = Probe(missileRecord.get(), TagUtility::Rivalry, nullptr, &mgr);
    engine::GameObject* fin = engine::GameObject::Create("fin", missile->transform());
    fin->SetLayer(BattleLayers::skill);
    engine::Collider* finCollider = fin->AddComponent<engine::SphereCollider>();
    // At 40 units the missile is beyond the blast range, so it matters only through the touch
    // played by hand.
    missile->transform()->SetPosition({0, 0, 40});
    struct Case {
        bool missileAfter;
        int hullHits; // by the touch and by the blast
    };
    for (const Case& c : {Case{true, 2}, Case{false, 1}}) {
        SCOPED_TRACE(c.missileAfter);
        // Cleared before the mine is laid and not after the touch, because the expected number
        // includes the touch's own request.
        routes.calls.clear();
        LandmineSkill* mine = Lay();
        mine->gameObject()->AddComponent<engine::SphereCollider>();
        Frames(1);
        ASSERT_TRUE(mine->IsReady());
        mine->EnterTrigger(hullCollider);
        if (c.missileAfter) {
            mine->EnterTrigger(finCollider);
        }
        Frames(1);
        ASSERT_TRUE(mine->InPool());
        EXPECT_EQ(std::count(routes.calls.begin(), routes.calls.end(), "Ship hull"), c.hullHits);
    }
    routes.calls.clear();
    LandmineSkill* again = Lay();
    Frames(1);
    again->ApplyDamage(1000);
    Frames(1);
    EXPECT_EQ(std::count(routes.calls.begin(), routes.calls.end(), "Ship hull"), 1) << "a reset mine spares no one";
}

} // namespace
} // namespace vor::test
