// The EMP wave: growth without overshoot, the full radius, and what it strikes once.

#include "battle/units/skills/EMPSkill.h"
#include "battle/units/skills/HaloSkill.h"

#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <string>

#include "battle/units/skills/ObstacleSkill.h"
#include "platform/engine/core/Engine.h"
#include "platform/hook/Hook.h"
#include "tests/battle/units/skills/SkillTestSupport.h"

namespace vor::test {
namespace {

// Wave bodies ("Wave") carry a sphere of radius 0.5.
class WaveLoader : public PlainLoader {
public:
    // Gives the plain body named "Wave" a skill layer and a collider, from which the wave works
    // out its radius. A null body and other names pass through unchanged.
    engine::GameObject* LoadObject(std::string_view name) override {
        engine::GameObject* go = PlainLoader::LoadObject(name);
        if (go != nullptr && name == "Wave") {
            go->SetLayer(BattleLayers::skill);
            if (box) {
                // Three different sides show which one counts: the largest is 6, so the radius
                // must come out as 3.
                go->AddComponent<engine::BoxCollider>()->size = {2, 6, 4};
            } else {
                go->AddComponent<engine::SphereCollider>()->radius = radius;
            }
        }
        return go;
    }
    // Read when a body is loaded, so a test changes it before the first engine step; 0 gives a
    // wave of no size.
    float radius = 0.5f;
    // Swaps the sphere for the box; the radius field then has no effect.
    bool box = false;
};

class EMPTest : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        SkillResourcer::SetLoader(&waves);
        SkillFactory::Init(&mgr);
        record = Record(SkillType::EMP).get();
        record->bulletEffect = "Wave";
        record->lifeTime = 100.0f;
        record->rangeOfAction = 30;
        // Start and top speed are equal, so unless a test changes them the wave grows at a
        // constant speed of 2.
        record->initSpeed = 2;
        record->maxSpeed = 2;
        record->targetType = 8;
        record->SetEnemyValideMask("1,2");
    }
    // Creates a wave of the client side at the origin, with neither owner nor releaser. Its body
    // is loaded by the first engine step, so tests step once before they look at its size or feed
    // it contacts.
    EMPSkill* Fire() {
        return SkillFactory::CreateDef(SkillType::EMP)
            .SetSkill(record)
            .SetName("emp")
            .SetTag(TagUtility::Client)
            .SetTargetPoint({0, 0, 0})
            .SetValideTargetPoint(true)
            .SetBufferProps()
            .Create<EMPSkill>();
    }
    // A rival ship with a collider of its own, which the tests hand to EnterTrigger themselves
    // instead of waiting for the wave to grow out to it.
    Core* Hull(const std::string& name) {
        Core* ship = Ship(name, TagUtility::Rivalry, 2, {10, 0, 0});
        ship->gameObject()->AddComponent<engine::SphereCollider>();
        return ship;
    }
    WaveLoader waves;
    // Writes what the wave reports into routes.calls as text, such as "Add emp" or "Ship hull",
    // which the tests then count.
    RoutingSkillManager mgr{&routes};
    SkillData* record = nullptr;
};

TEST_F(EMPTest, GrowthSpeedAcceleratesUpToItsTopNeverBelowNoughtAndTakesTheSpeedBuff) {
    struct Case {
        std::int32_t init, acceleration, top;
        float buff;
        int frames; // of 0.1 s after the one that loads it
        float speed;
    };
    // With frames of 0.1 s, the first case gains 0.1 a frame and reaches 1 after ten. The second
    // would reach 10 but is held at 2. The third goes 2, 1, 0 and must stay at 0 in its third
    // frame. The fourth gives 2 * (1 + 0.5) = 3, which is above its top speed, so the buff is
    // applied after the cap.
    const Case cases[] = {
        {0, 1, 5, 0.0f, 10, 1.0f},   // accelerating
        {0, 10, 2, 0.0f, 10, 2.0f},  // up to the top speed
        {2, -10, 5, 0.0f, 3, 0.0f},  // braking stops at nought
        {2, 0, 2, 0.5f, 1, 3.0f},    // the move-speed buff on top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.init * 100 + c.acceleration);
        // All the cases share one record and one pool, so the factory starts afresh before the
        // record takes the next speeds.
        SkillFactory::Reset();
        SkillFactory::Init(&mgr);
        record->initSpeed = c.init;
        record->acceleration = c.acceleration;
        record->maxSpeed = c.top;
        EMPSkill* wave = Fire();
        wave->BufferProperties()->moveSpeedPercent = c.buff;
        // This step loads the wave; the frames counted in the table start after it.
        engine::Engine::Step(0.1f);
        ASSERT_TRUE(wave->IsReady());
        for (int i = 0; i < c.frames; ++i) {
            engine::Engine::Step(0.1f);
        }
        EXPECT_NEAR(wave->Speed, c.speed, 1e-4f);
    }
}

TEST_F(EMPTest, AFastWaveReachesItsSizeWithoutOvershooting) {
    // Growth per frame is the remaining gap times speed times frame time. Here 20 * 0.1 = 2 would
    // add twice the gap, so without a clamp the scale would shoot past its maximum.
    record->initSpeed = 20;
    record->maxSpeed = 20;
    EMPSkill* wave = Fire();
    engine::Engine::Step(0.1f);
    engine::Engine::Step(0.1f);
    EXPECT_FLOAT_EQ(wave->ScaleFactor(), wave->MaxScaleFactor());
}

// Runs the same charge twice, once with a valid target point and once without. In both the muzzle
// effect follows the muzzle, the wave arms after the connect time and reports itself once, and the
// effect is unloaded later than that.
TEST_F(EMPTest, ChargingItSitsAtItsPointOrOnItsShipThenArmsReported) {
    Core* owner = Ship("owner", TagUtility::Client, 2, {3, 0, 3});
    // The muzzle is a child of the ship, so moving the ship below moves the muzzle too.
    engine::Transform* muzzle = engine::GameObject::Create("gun", owner->transform())->transform();
    record->connectTime = 6.0f; // 60 frames of 0.1 s
    record->muzzleEffect = "EmpGlow";
    for (bool point : {true, false}) {
        SCOPED_TRACE(point);
        SkillFactory::Reset();
        SkillFactory::Init(&mgr);
        // Both logs are counted for each pass, so what the first pass left has to go.
        routes.calls.clear();
        waves.unloaded.clear();
        EMPSkill* wave = SkillFactory::CreateDef(SkillType::EMP)
                             .SetSkill(record)
                             .SetName("emp")
                             .SetTag(TagUtility::Client)
                             .SetOwner(owner->gameObject())
                             .SetReleaser(muzzle)
                             .SetTargetPoint({5, 0, 5})
                             .SetValideTargetPoint(point)
                             .SetBufferProps()
                             .Create<EMPSkill>();
        // The offset applies to the muzzle effect, not to the wave: the effect appears at z = 3 +
        // 1 = 4, while the wave sits exactly at its point or its ship.
        wave->SetCorrect({0, 0, 1});
        engine::Engine::Step(0.1f);
        // When the target point is not marked valid, {5, 0, 5} is ignored and the wave takes its
        // owner's position.
        EXPECT_EQ(wave->transform()->position(), (point ? engine::Vector3{5, 0, 5} : engine::Vector3{3, 0, 3}));
        engine::GameObject* glow = engine::GameObject::Find("EmpGlow");
        ASSERT_NE(glow, nullptr);
        EXPECT_EQ(glow->transform()->position(), (engine::Vector3{3, 0, 4})) << "at the muzzle's offset point";
        owner->transform()->SetPosition({3, 0, 13});
        engine::Engine::Step(0.1f);
        EXPECT_EQ(glow->transform()->position(), (engine::Vector3{3, 0, 14})) << "following the muzzle";
        // Puts the shared ship back, since the second pass expects it at {3, 0, 3} again.
        owner->transform()->SetPosition({3, 0, 3});
        // Two steps have already run. The limit of 100 ends the loop if the wave never gets ready,
        // and the ready frame is then judged by the check below.
        int frames = 2;
        while (!wave->IsReady() && frames < 100) {
            engine::Engine::Step(0.1f);
            ++frames;
        }
        EXPECT_GT(frames, 60) << "the whole connect time";
        EXPECT_EQ(std::count(routes.calls.begin(), routes.calls.end(), "Add emp"), 1);
        engine::Engine::Step(0.1f);
        EXPECT_EQ(std::count(waves.unloaded.begin(), waves.unloaded.end(), "EmpGlow@1.000000"), 0)
            << "the muzzle effect stays its own second";
        // Twelve more frames make 1.2 s, enough to pass the effect's second with some slack.
        for (int i = 0; i < 12; ++i) {
            engine::Engine::Step(0.1f);
        }
        EXPECT_EQ(std::count(waves.unloaded.begin(), waves.unloaded.end(), "EmpGlow@1.000000"), 1);
    }
}

TEST_F(EMPTest, ABoxWavesRadiusIsHalfItsLargestSide) {
    // Set before the wave is fired, because the collider is chosen while its body loads.
    waves.box = true;
    EMPSkill* wave = Fire();
    engine::Engine::Step(0.1f);
    ASSERT_TRUE(wave->IsReady());
    EXPECT_FLOAT_EQ(wave->MaxRadius(), 3.0f);
    EXPECT_FLOAT_EQ(wave->MaxScaleFactor(), 10.0f) << "range 30 over radius 3";
}

// Decides which foreign skills a wave reports as struck, by their kind and side.
TEST_F(EMPTest, WhatAWaveAnswers) {
    struct Case {
        SkillType kind;
        std::string_view tag;
        bool request;
    };
    // A rival bullet and a rival meteorite are struck, a bullet of the wave's own side is not, and
    // neither is a rival halo.
    const Case cases[] = {{SkillType::Bullet, TagUtility::Rivalry, true},
                          {SkillType::Bullet, TagUtility::Client, false},
                          {SkillType::Meteorite, TagUtility::Rivalry, true},
                          {SkillType::Halo, TagUtility::Rivalry, false}};
    // Each skill below has target type 22. With 22 in the mask the target type lets all of them
    // through, so the outcome rests on kind and side.
    record->SetEnemyValideMask("1,2,22");
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind) * 10 + (c.tag == TagUtility::Client));
        SkillFactory::Reset();
        SkillFactory::Init(&mgr);
        routes.calls.clear();
        EMPSkill* wave = Fire();
        engine::Engine::Step(0.1f);
        auto r = Record(c.kind);
        r->lifeTime = 100.0f;
        r->targetType = 22;
        ProbeSkill* other = Probe(r.get(), c.tag, nullptr, &mgr);
        // The collider sits on a child object, as a part of a skill's body might, while the report
        // must name the skill above it.
        engine::GameObject* fin = engine::GameObject::Create("fin", other->transform());
        fin->SetLayer(BattleLayers::skill);
        fin->SetTag(c.tag);
        engine::Collider* finCollider = fin->AddComponent<engine::SphereCollider>();
        // EnterTrigger gets just the collider and has to find the skill from it; ByTrigger is
        // handed the skill directly. One case that must succeed takes the longer way.
        if (c.kind == SkillType::Bullet && c.tag == TagUtility::Rivalry) {
            wave->EnterTrigger(finCollider); // through its own contact, last of the tests
        } else {
            wave->ByTrigger(other, finCollider);
        }
        EXPECT_EQ(std::count(routes.calls.begin(), routes.calls.end(), "Skill " + other->gameObject()->name()),
                  c.request ? 1 : 0);
    }
}

TEST_F(EMPTest, AShipHitIsAtTheRaysMeetingOrNearItsCentreWithEffectAndHalo) {
    record->hitEffect = "EmpHit";
    record->haloRange = 3.0f;
    struct Case {
        engine::Vector3 ship;
        engine::Vector3 point;
    };
    // A ship's collider is a sphere of radius 0.5; off the wave's line the point lies a
    // hundredth of its bounds' half diagonal from its centre, towards the wave.
    const Case cases[] = {{{0, 0, 10}, {0, 0, 9.5f}}, {{10, 0, 0}, {10.0f - 0.01f * std::sqrt(0.75f), 0, 0}}};
    // Straight ahead, the point is the near face of the sphere: 10 - 0.5 = 9.5. To the side, the
    // half diagonal is the root of 0.75, about 0.866, so the point is x = 10 - 0.00866, about
    // 9.9913.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ship.x);
        SkillFactory::Reset();
        SkillFactory::Init(&mgr);
        routes.calls.clear();
        waves.loaded.clear();
        std::vector<engine::Vector3> halos;
        std::vector<engine::Transform*> releasers;
        std::vector<float> ups;
        // Records the halo as it is released, so its place, releaser and facing have to be set
        // before Release is called.
        hook::Scoped<&HaloSkill::Release> halo([&](HaloSkill* h) {
            halos.push_back(h->transform()->position());
            releasers.push_back(h->Releaser());
            ups.push_back(h->transform()->forward().y);
        });
        EMPSkill* wave = Fire();
        // The wave loads while no ship exists and no step follows, so its contacts are the two
        // EnterTrigger calls below and nothing else.
        engine::Engine::Step(0.1f);
        Core* ship = Ship("hull", TagUtility::Rivalry, 2, c.ship);
        // Tilts the ship upwards; a halo that copied this forward unchanged would show a y well
        // above 0.
        ship->transform()->SetForward({0, 1, 1});
        ship->gameObject()->AddComponent<engine::SphereCollider>();
        routes.calls.clear();
        Core* mate = Ship("mate", TagUtility::Client, 2, c.ship);
        // The friend touches the wave first, at the same place as the hull, and must leave neither
        // a report nor a halo.
        wave->EnterTrigger(mate->gameObject()->AddComponent<engine::SphereCollider>());
        wave->EnterTrigger(ship->gameObject()->GetComponent<engine::Collider>());
        EXPECT_EQ(routes.calls, std::vector<std::string>{"Ship hull"}) << "a friend is no target";
        EXPECT_NEAR((routes.lastPoint - c.point).magnitude(), 0.0f, 1e-4f);
        EXPECT_EQ(std::count(waves.loaded.begin(), waves.loaded.end(), "EmpHit"), 1);
        ASSERT_EQ(halos.size(), 1u);
        EXPECT_NEAR((halos[0] - c.point).magnitude(), 0.0f, 1e-4f) << "the halo at the hit point";
        EXPECT_EQ(releasers[0], wave->transform()) << "released by the wave";
        EXPECT_NEAR(ups[0], 0.0f, 1e-5f) << "facing the ship's forward laid flat";
        // The next case creates ships with the same names, so these are removed at once.
        engine::Object::DestroyImmediate(ship->gameObject());
        engine::Object::DestroyImmediate(mate->gameObject());
    }
}

TEST_F(EMPTest, ItsEndIsReportedAndAPooledWaveForgetsWhomItStruck) {
    Core* ship = Hull("hull");
    engine::Collider* hull = ship->gameObject()->GetComponent<engine::Collider>();
    EMPSkill* wave = Fire();
    engine::Engine::Step(0.1f);
    wave->EnterTrigger(hull);
    // Enough damage to end the wave; the following step puts it back in the pool and reports the
    // removal.
    wave->ApplyDamage(1000);
    engine::Engine::Step(0.1f);
    ASSERT_TRUE(wave->InPool());
    EXPECT_EQ(std::count(routes.calls.begin(), routes.calls.end(), "Remove emp"), 1);
    EMPSkill* again = nullptr;
    // Fires until the pool hands back the same object, returning the others on the way; 64 tries
    // bound the search.
    for (int i = 0; i < 64 && again != wave; ++i) {
        again = Fire();
        if (again != wave) {
            SkillFactory::Recycle(again);
        }
    }
    // On a different wave the final check would prove nothing, since a new one has struck nobody
    // yet.
    ASSERT_EQ(again, wave);
    engine::Engine::Step(0.1f);
    routes.calls.clear();
    // The same hull is struck again, so the list of ships already struck was emptied along with
    // the last life.
    again->EnterTrigger(hull);
    EXPECT_EQ(routes.calls, std::vector<std::string>{"Ship hull"});
}

TEST_F(EMPTest, DronesAreStruck) {
    EMPSkill* wave = Fire();
    engine::Engine::Step(0.1f);
    auto d = std::make_shared<UavData>();
    d->subType = 1;
    engine::GameObject* go = engine::GameObject::Create("wasp");
    go->SetTag(TagUtility::Rivalry);
    go->SetLayer(BattleLayers::uav);
    engine::Collider* c = go->AddComponent<engine::SphereCollider>();
    // A drone is built with a mother ship; this one stands 300 away, far beyond the wave's range
    // of 30.
    go->AddComponent<UAVCore>()->Build(Ship("nest", TagUtility::Rivalry, 2, {300, 0, 0}), d, 2);
    wave->EnterTrigger(c);
    EXPECT_EQ(std::count(routes.calls.begin(), routes.calls.end(), "Drone wasp"), 1);
}

TEST_F(EMPTest, AWaveOfNoRadiusStaysAtNoScale) {
    // Range over radius would divide 30 by 0. The maximum scale has to come out as 0 instead of
    // infinity, and the body must still become ready.
    waves.radius = 0.0f;
    EMPSkill* wave = Fire();
    // Several frames, to show that growth does not lift the scale off 0 later on.
    for (int i = 0; i < 10; ++i) {
        engine::Engine::Step(1.0f / 60.0f);
    }
    ASSERT_TRUE(wave->IsReady());
    EXPECT_EQ(wave->MaxScaleFactor(), 0.0f);
    EXPECT_EQ(wave->transform()->localScale(), engine::Vector3::zero());
}

TEST_F(EMPTest, GrowsAThirtiethOfTheGapPerFrameToItsFullRadius) {
    EMPSkill* wave = Fire();
    engine::Engine::Step(1.0f / 60.0f);
    ASSERT_TRUE(wave->IsReady());
    EXPECT_FLOAT_EQ(wave->MaxScaleFactor(), 60.0f) << "range 30 over radius 0.5";
    float before = wave->ScaleFactor();
    for (int i = 0; i < 600; ++i) {
        engine::Engine::Step(1.0f / 60.0f);
        const float now = wave->ScaleFactor();
        if (i == 0) {
            // Speed 2 times a frame of 1/60 s is 1/30 of what is left: a gap of 60 would add 2 in
            // one frame, and later steps shrink with the gap.
            EXPECT_NEAR(now - before, (60.0f - before) / 30.0f, 1e-3f);
        }
        EXPECT_LE(now, 60.0f);
        before = now;
    }
    // The gap shrinks by 29/30 a frame, so after 600 frames next to nothing of it is left, far
    // less than the tolerance.
    EXPECT_NEAR(before, 60.0f, 0.01f);
}

// Covers three rules for whom a wave reports: a ship once however often it enters, a ship behind a
// protecting shield skill not at all, and a mine not at all.
TEST_F(EMPTest, StrikesEachShipOnceAndSparesTheShielded) {
    EMPSkill* wave = Fire();
    engine::Engine::Step(0.1f);
    Core* ship = Hull("ship");
    engine::Collider* hull = ship->gameObject()->GetComponent<engine::Collider>();
    wave->EnterTrigger(hull);
    wave->EnterTrigger(hull); // re-entry
    EXPECT_EQ(std::count(routes.calls.begin(), routes.calls.end(), "Ship ship"), 1);

    // A hostile shield skill: protects only when its mask holds the wave's kind.
    struct Case {
        const char* mask;
        bool protects;
    };
    for (const Case& c : {Case{"9", true}, Case{"2", false}}) {
        SCOPED_TRACE(c.mask);
        routes.calls.clear();
        // Each case needs a new ship, because this one wave remembers the ships it has struck.
        Core* covered = Hull(std::string("covered") + c.mask);
        auto shieldRecord = Record(SkillType::Shield);
        shieldRecord->lifeTime = 100.0f;
        shieldRecord->SetEnemyValideMask(c.mask);
        ProbeSkill* shield = Probe(shieldRecord.get(), TagUtility::Rivalry, covered->gameObject(), &mgr);
        // The shield must be met before the hull; that contact is what decides whether the ship is
        // spared in the next line.
        wave->ByTrigger(shield, nullptr);
        wave->EnterTrigger(covered->gameObject()->GetComponent<engine::Collider>());
        // Exactly one of the two is reported: the shield when it protects, otherwise the hull.
        EXPECT_EQ(std::count(routes.calls.begin(), routes.calls.end(), "Skill " + shield->gameObject()->name()),
                  c.protects ? 1 : 0);
        EXPECT_EQ(std::count(routes.calls.begin(), routes.calls.end(), "Ship " + covered->gameObject()->name()),
                  c.protects ? 0 : 1);
    }

    routes.calls.clear();
    auto mineRecord = Record(SkillType::Landmine);
    mineRecord->lifeTime = 100.0f;
    ProbeSkill* mine = Probe(mineRecord.get(), TagUtility::Rivalry, nullptr, &mgr);
    wave->ByTrigger(mine, nullptr);
    EXPECT_TRUE(routes.calls.empty()) << "a mine is not struck";
}

// A ship's own shield sphere met before its hull takes the wave and spares the hull; a sphere
// on the wave's own side is no defender, so the hull behind it is struck.
TEST_F(EMPTest, AShieldMetFirstSparesItsHull) {
    struct Case {
        std::string_view bubbleTag;
        int shieldHits;
        int hullHits;
    };
    const Case cases[] = {{TagUtility::Rivalry, 1, 0}, {TagUtility::Client, 0, 1}};
    EMPSkill* wave = Fire();
    engine::Engine::Step(0.1f);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bubbleTag);
        routes.calls.clear();
        // One wave serves both cases, so numbering the ships keeps their names, and so their
        // report counts, apart.
        Core* ship = Hull("shielded" + std::to_string(n++));
        engine::GameObject* bubble = engine::GameObject::Create("bubble", ship->transform());
        bubble->SetLayer(BattleLayers::shield);
        bubble->SetTag(c.bubbleTag);
        auto* sphere = bubble->AddComponent<engine::SphereCollider>();
        sphere->radius = 3.0f;
        // The sphere reaches 3 from the ship's centre, so a wave growing from outside would meet
        // it before the hull; the two calls keep that order.
        wave->EnterTrigger(sphere);
        wave->EnterTrigger(ship->gameObject()->GetComponent<engine::Collider>());
        const std::string name = ship->gameObject()->name();
        EXPECT_EQ(std::count(routes.calls.begin(), routes.calls.end(), "Shield " + name), c.shieldHits);
        EXPECT_EQ(std::count(routes.calls.begin(), routes.calls.end(), "Ship " + name), c.hullHits);
    }
}

} // namespace
} // namespace vor::test
