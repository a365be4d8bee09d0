// The halos: check intervals, the dying frame, following and owners running away, the body
// scale against the check range, the main halo's charge, and the black hole's pull.

#include "battle/units/skills/HaloSkill.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/ships/UAVCore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle/rules/FightTime.h"
#include "battle/units/skills/SkillEffectParts.h"
#include "battle/units/skills/SkillResourcer.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/core/Engine.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "tests/battle/units/ships/ShipTestSupport.h"
#include "tests/battle/units/skills/SkillTestSupport.h"

namespace vor::test {
namespace {

// Drops halos, main halos and black holes, steps the engine by hand and checks what they do to the
// units around them. The fixtures build on one another: the first supplies an owner ship and a
// shared record, the second a loader whose warning markers have an animator, the third a victim of
// known mass. Tests set up the record before they create a skill, then step; a plain halo loads in
// its first step and checks in its second. Hooks count checks, endings and applied effects, and
// tables of cases reset the factory so pooled skills do not carry over.
class HaloTest : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        // There is no manager by default; tests that count reports initialise the factory again
        // with one that records them.
        SkillFactory::Init(nullptr);
        owner = Ship("owner", TagUtility::Client);
        // A halo ends as soon as its owner drops this flag, so it has to be set for a halo to last
        // through a test.
        owner->UsedContinueSkill = true;
        record = Record(SkillType::Halo).get();
        record->haloRange = 10.0f;
        // Long enough that a halo does not run out of time while something else is being tested.
        record->haloDuration = 100.0f;
        record->haloEffect = "Ring";
        record->scalingFactor = 1.0f;
        record->SetEnemyValideMask("1,2");
    }
    // Creates a halo or a kind derived from it at a given place. It gets neither a releaser nor a
    // target point, so it stays where it is dropped.
    template <class T = HaloSkill> T* Drop(engine::Vector3 at = {}) {
        return SkillFactory::CreateDef<T>()
            .SetSkill(record)
            .SetName("halo")
            .SetTag(TagUtility::Client)
            .SetPosition(at)
            .SetOwner(owner->gameObject())
            .SetBufferProps()
            .template Create<T>();
    }
    // The frames (of 0.1 s) in which a check ran, within the first `frames`.
    std::vector<int> CheckFrames(int frames) {
        std::vector<int> out;
        // The hook reads this counter by reference, so each check is filed under the frame being
        // stepped; 0 would mean a check during creation.
        int frame = 0;
        hook::Scoped<&HaloSkill::checkHalo> check([&](HaloSkill*) { out.push_back(frame); });
        Drop();
        for (frame = 1; frame <= frames; ++frame) {
            engine::Engine::Step(0.1f);
        }
        return out;
    }
    Core* owner = nullptr;
    SkillData* record = nullptr;
};

TEST_F(HaloTest, ItsBodyTakesItsTagAndLayer) {
    HaloSkill* halo = Drop();
    // The layer is set before the first step, because the body loaded there copies it.
    halo->gameObject()->SetLayer(BattleLayers::skill);
    engine::Engine::Step(0.1f);
    engine::GameObject* body = engine::GameObject::Find("Ring");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->transform()->parent(), halo->transform());
    EXPECT_EQ(body->tag(), TagUtility::Client);
    EXPECT_EQ(body->layer(), BattleLayers::skill);
}

TEST_F(HaloTest, ChecksComeRightAfterLoadingThenAtTheClampedInterval) {
    struct Case {
        float interval;
        std::vector<int> frames;
    };
    // Ready in frame 1, checked at once in frame 2; then whenever the timer passes the interval.
    const Case cases[] = {{0.2f, {2, 7, 13, 19}}, {3.0f, {2}}};
    // An interval of 0.2 s would allow a check every second or third frame. The gaps of 5 and 6
    // frames show that it is raised to about half a second. With 3 s, the 22 frames cover just 2.2
    // s, so the first check stays alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        SkillFactory::Reset();
        record->haloInterval = c.interval;
        EXPECT_EQ(CheckFrames(22), c.frames);
    }
}

TEST_F(HaloTest, ADueCheckStillRunsInTheDyingFrame) {
    record->haloInterval = 0.5f;
    // The life ends 0.05 s after the interval, which is less than one frame, so the second check
    // and the end fall due together; ending first would lose that check.
    record->haloDuration = 0.55f;
    int checks = 0, ends = 0;
    hook::Scoped<&HaloSkill::checkHalo> check([&](HaloSkill*) { ++checks; });
    hook::Scoped<&HaloSkill::DestroyTrigger> end([&](HaloSkill*) { ++ends; });
    Drop();
    for (int i = 0; i < 7; ++i) {
        engine::Engine::Step(0.1f);
    }
    EXPECT_EQ(checks, 2) << "the first after loading and the due one as it dies";
    EXPECT_EQ(ends, 1);
}

TEST_F(HaloTest, ADroppedHaloStaysAndDiesWhenItsOwnerRunsAway) {
    HaloSkill* halo = Drop({5, 0, 5});
    for (int i = 0; i < 5; ++i) {
        engine::Engine::Step(0.1f);
    }
    EXPECT_EQ(halo->transform()->position(), (engine::Vector3{5, 0, 5}));
    EXPECT_FALSE(halo->IsDead());
    int ends = 0;
    hook::Scoped<&HaloSkill::DestroyTrigger> end([&](HaloSkill*) { ++ends; });
    // This is what running away means to a halo: the ship is alive and in place, but the flag is
    // gone, and the next step ends the halo.
    owner->UsedContinueSkill = false;
    engine::Engine::Step(0.1f);
    EXPECT_EQ(ends, 1);
}

TEST_F(HaloTest, AZeroScaleBodyStillChecksItsFullRange) {
    record->scalingFactor = 0.0f;
    // The near side of this ship is 8.5 away, inside the range of 10 but far outside a body of no
    // size, so the search must use the range and not the scale.
    Core* inRange = Ship("near", TagUtility::Rivalry, 2, {9, 0, 0});
    inRange->gameObject()->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    std::vector<ShipCore*> buffed;
    hook::Scoped<&Core::ApplyEffect> apply([&](Core* s, AbstractSkill*) { buffed.push_back(s); });
    HaloSkill* halo = Drop();
    engine::Engine::Step(0.1f);
    // The first step loads the halo, the second runs its first check.
    engine::Engine::Step(0.1f);
    EXPECT_EQ(halo->transform()->localScale(), engine::Vector3::zero());
    ASSERT_EQ(buffed.size(), 1u);
    EXPECT_EQ(buffed[0], inRange);
}

// Puts one unit at a time within reach and counts how often the halo applies its effect to it, for
// various masks of the owner's side and the enemy's.
TEST_F(HaloTest, WhatItsMasksMakeItSearch) {
    enum class Unit { MateDrone, FoeDrone, FoeSkill, MateShip };
    struct Case {
        const char* player;
        const char* enemy;
        Unit unit;
        std::int32_t kind; // the skill's target kind
        int applied;
    };
    // A unit is found only if the mask of its own side lists it. With 2 in the player mask a
    // friendly drone is buffed, but with 2 in the enemy mask alone it is not. A rival skill of
    // kind 22 matches the 22 in the mask, and one of kind 23 does not.
    const Case cases[] = {
        {"2", "1", Unit::MateDrone, 0, 1},       {nullptr, "1,2", Unit::FoeDrone, 0, 1},
        {nullptr, "1,22", Unit::FoeSkill, 22, 1}, {nullptr, "1,2", Unit::MateDrone, 0, 0},
        {nullptr, "1,22", Unit::FoeSkill, 23, 0}, {nullptr, "1", Unit::MateShip, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.unit));
        SkillFactory::Reset();
        SkillFactory::Init(nullptr);
        auto r = Record(SkillType::Halo);
        r->haloRange = 10.0f;
        r->haloDuration = 100.0f;
        // A null entry leaves the player mask as the new record has it, so nothing is listed for
        // the owner's side.
        if (c.player != nullptr) {
            r->SetPlayerValideMask(c.player);
        }
        r->SetEnemyValideMask(c.enemy);
        record = r.get();
        int applied = 0;
        // Drones, ships and the remaining units have separate ApplyEffect methods, so all three
        // are hooked into one count.
        hook::Scoped<&UAVCore::ApplyEffect> drone([&](UAVCore*, AbstractSkill*) { ++applied; });
        hook::Scoped<&BaseCore::ApplyEffect> other([&](BaseCore*, AbstractSkill*) { ++applied; });
        hook::Scoped<&Core::ApplyEffect> ship([&](Core*, AbstractSkill*) { ++applied; });
        engine::GameObject* unit = nullptr;
        if (c.unit == Unit::MateShip) {
            unit = Ship("mate", TagUtility::Client, 2)->gameObject();
        } else if (c.unit == Unit::FoeSkill) {
            auto m = Record();
            m->targetType = c.kind;
            m->lifeTime = 100.0f;
            ProbeSkill* missile = Probe(m.get(), TagUtility::Rivalry);
            // The skill is reached through a collider on its child, so the search has to climb
            // from the part to the skill.
            unit = engine::GameObject::Create("fin", missile->transform());
            unit->SetLayer(BattleLayers::skill);
        } else {
            const std::string_view tag = c.unit == Unit::MateDrone ? TagUtility::Client : TagUtility::Rivalry;
            auto d = std::make_shared<UavData>();
            d->subType = 1;
            unit = engine::GameObject::Create("wasp");
            unit->SetTag(tag);
            unit->SetLayer(BattleLayers::uav);
            // The mother ship is 300 away, out of the halo's range of 10, so it cannot add to the
            // count.
            unit->AddComponent<UAVCore>()->Build(Ship("nest", tag, 2, {300, 0, 0}), d, 2);
        }
        // All units stand at the same distance of 3, which leaves the masks to decide.
        unit->transform()->SetPosition({3, 0, 0});
        unit->AddComponent<engine::SphereCollider>();
        SkillFactory::Init(nullptr);
        Drop();
        engine::Engine::Step(0.1f);
        engine::Engine::Step(0.1f);
        EXPECT_EQ(applied, c.applied);
        // Removed so that the next case's halo does not find this unit as well.
        engine::Object::DestroyImmediate(unit);
    }
}

// Without a range there is no search at all; with one, the halo buffs the ship beneath it and
// leaves itself out.
TEST_F(HaloTest, WithoutARangeOrOnItselfAHaloBuffsNothing) {
    for (bool ranged : {false, true}) {
        SCOPED_TRACE(ranged);
        SkillFactory::Reset();
        SkillFactory::Init(nullptr);
        record->haloRange = ranged ? 10.0f : 0.0f;
        record->targetType = 22;
        record->SetPlayerValideMask("22"); // its own kind on its own side
        Ship("under", TagUtility::Rivalry, 2)->gameObject()->AddComponent<engine::SphereCollider>();
        int applied = 0;
        hook::Scoped<&Core::ApplyEffect> ship([&](Core*, AbstractSkill*) { ++applied; });
        // Counts 100 instead of 1, so a halo that buffed itself would show as 101 and could not
        // pass for the ship.
        hook::Scoped<&BaseCore::ApplyEffect> other([&](BaseCore*, AbstractSkill*) { applied += 100; });
        HaloSkill* halo = Drop();
        halo->gameObject()->SetLayer(BattleLayers::skill);
        // With a layer and a collider the halo becomes something its own search can find;
        // otherwise sparing itself would prove nothing.
        halo->gameObject()->AddComponent<engine::SphereCollider>();
        engine::Engine::Step(0.1f);
        engine::Engine::Step(0.1f);
        EXPECT_EQ(applied, ranged ? 1 : 0) << "the ship under it, never itself";
        engine::Object::DestroyImmediate(engine::GameObject::Find("under"));
    }
}

TEST_F(HaloTest, PlacementScaleRadiusAndItsReport) {
    RoutingSkillManager mgr{&routes};
    SkillFactory::Init(&mgr);
    struct Case {
        float range;
        float scale;
    };
    // Without a range the scale stays 1 and the factor of 2 is not applied; with range 10 it is 10
    // * 2 = 20.
    for (const Case& c : {Case{0.0f, 1.0f}, Case{10.0f, 20.0f}}) { // no range: its own scale
        SCOPED_TRACE(c.range);
        routes.calls.clear();
        record->haloRange = c.range;
        record->scalingFactor = 2.0f;
        HaloSkill* halo = SkillFactory::CreateDef<HaloSkill>()
                              .SetSkill(record)
                              .SetName("halo")
                              .SetTag(TagUtility::Client)
                              .SetOwner(owner->gameObject())
                              .SetTargetPoint({4, 0, 4})
                              .SetValideTargetPoint(true)
                              .SetBufferProps()
                              .Create<HaloSkill>();
        halo->SetCorrect({1, 0, 0});
        // Checked before the first step: the scale is already set when the halo is created.
        EXPECT_FLOAT_EQ(halo->transform()->localScale().x, c.scale);
        engine::Engine::Step(0.1f);
        EXPECT_EQ(halo->transform()->position(), (engine::Vector3{5, 0, 4})) << "its point plus its offset";
        // The radius is half the range, here 0 or 5, and the scaling factor plays no part in it.
        EXPECT_FLOAT_EQ(halo->MaxRadius(), c.range * 0.5f);
        EXPECT_EQ(std::count(routes.calls.begin(), routes.calls.end(), "Add halo"), 1);
        // Moves the halo away by hand, to see it return to its point in the next step.
        halo->transform()->SetPosition({0, 0, 0});
        engine::Engine::Step(0.1f);
        EXPECT_EQ(halo->transform()->position(), (engine::Vector3{5, 0, 4})) << "and stays there";
        SkillFactory::Recycle(halo);
    }
    // The factory was given a pointer to the local manager, so it is reset while that manager
    // still exists.
    SkillFactory::Reset();
}

TEST_F(HaloTest, AHaloFollowsItsReleaserAndDiesWithItsShip) {
    // The releaser is an object of its own, not a child of the ship, so following it and dying
    // with the ship are tested apart.
    engine::Transform* releaser = engine::GameObject::Create("emitter")->transform();
    HaloSkill* halo = SkillFactory::CreateDef<HaloSkill>()
                          .SetSkill(record)
                          .SetName("halo")
                          .SetTag(TagUtility::Client)
                          .SetOwner(owner->gameObject())
                          .SetReleaser(releaser)
                          .SetBufferProps()
                          .Create<HaloSkill>();
    engine::Engine::Step(0.1f);
    releaser->SetPosition({6, 0, 1});
    engine::Engine::Step(0.1f);
    EXPECT_EQ(halo->transform()->position(), (engine::Vector3{6, 0, 1}));
    int ends = 0;
    hook::Scoped<&HaloSkill::DestroyTrigger> end([&](HaloSkill*) { ++ends; });
    owner->SetIsDead(true);
    owner->gameObject()->SetActive(false); // its own states stay still: only the halo looks
    engine::Engine::Step(0.1f);
    owner->gameObject()->SetActive(true);
    owner->SetIsDead(false);
    EXPECT_EQ(ends, 1);
}

// Warning markers carry an animator on a child, as the game's markers do.
class AnimatedMarkerLoader : public PlainLoader {
public:
    // Adds the animator on a child, so the main halo has to search below the marker's root to set
    // speed and charge.
    engine::GameObject* LoadObject(std::string_view name) override {
        engine::GameObject* go = PlainLoader::LoadObject(name);
        if (go != nullptr && name == "Warn") {
            engine::GameObject* child = engine::GameObject::Create("Anim");
            child->transform()->SetParent(go->transform());
            animator = child->AddComponent<engine::Animator>();
        }
        return go;
    }
    // The animator of the last marker loaded, kept so a test can read what the halo wrote to it.
    engine::Ref<engine::Animator> animator;
};

class MainHaloTest : public HaloTest {
protected:
    void SetUp() override {
        HaloTest::SetUp();
        // The length of a marker, from which the playback speeds below follow.
        marker.duration = 2.0f;
        // Set after the base fixture's own set-up, so that this loader is the one in force.
        SkillResourcer::SetLoader(&marker);
    }
    AnimatedMarkerLoader marker;
};

TEST_F(MainHaloTest, ChargesBehindItsMarker) {
    record->connectTime = 1.0f;
    record->muzzleEffect = "Warn";
    auto* halo = Drop<MainHaloSkill>();
    // One step of 0.245 s gives a charge of 0.25, not 0.245: the charge is measured against 0.98 s
    // of the 1 s connect time, and 0.245 / 0.98 = 0.25.
    engine::Engine::Step(0.245f);
    EXPECT_FLOAT_EQ(halo->PlaybackSpeed(), 2.0f) << "the marker's length over the charge time";
    EXPECT_NEAR(halo->ChargePercent(), 0.25f, 1e-4f);
    EXPECT_FALSE(halo->IsReady());
    engine::Animator* animator = marker.animator.get();
    ASSERT_NE(animator, nullptr);
    EXPECT_FLOAT_EQ(animator->speed, 2.0f) << "the marker plays at that speed";
    // The animator gets the same share as a parameter, so the marker shows the true charge.
    EXPECT_NEAR(animator->GetFloat(SkillEffectParts::DurationHash()), 0.25f, 1e-4f);
    // Five steps make 1.225 s in all, past the end of the charge, yet the share must stop at 1.
    for (int i = 0; i < 4; ++i) {
        engine::Engine::Step(0.245f);
    }
    EXPECT_FLOAT_EQ(halo->ChargePercent(), 1.0f);
    EXPECT_TRUE(halo->IsReady());
}

TEST_F(MainHaloTest, TheMarkerLiesFlatScaledByItsFactorAndTheRange) {
    record->connectTime = 1.0f;
    record->muzzleEffect = "Warn";
    record->warningScalingFactor = 2.0f;
    auto* halo = Drop<MainHaloSkill>();
    // Tilts the halo upwards, so a marker that simply took over its forward would not lie flat.
    halo->transform()->SetForward({0, 1, 1});
    engine::Engine::Step(0.1f);
    engine::GameObject* warn = engine::GameObject::Find("Warn");
    ASSERT_NE(warn, nullptr);
    // The warning factor of 2 times the range of 10 gives 20; the body's own factor of 1 is not
    // the one used.
    EXPECT_FLOAT_EQ(warn->transform()->localScale().x, 20.0f);
    EXPECT_NEAR(warn->transform()->forward().y, 0.0f, 1e-5f);
}

TEST_F(MainHaloTest, ASpeedForAShortChargeCountsAtLeastATenthOfASecondAndTheChargeEndsFull) {
    struct Case {
        float connectTime, step;
        float speed;
    };
    // The marker lasts 2 s. A connect time of 0.05 s counts as 0.1 s, so the speed is 2 / 0.1 = 20
    // and not 40; one second gives 2 / 1 = 2. Steps of 0.3 s overrun both charges, so a share
    // without a limit would end above 1.
    for (const Case& c : {Case{0.05f, 0.3f, 20.0f}, Case{1.0f, 0.3f, 2.0f}}) {
        SCOPED_TRACE(c.connectTime);
        SkillFactory::Reset();
        SkillFactory::Init(nullptr);
        record->connectTime = c.connectTime;
        record->muzzleEffect = "Warn";
        auto* halo = Drop<MainHaloSkill>();
        for (int i = 0; i < 10 && !halo->IsReady(); ++i) {
            engine::Engine::Step(c.step);
        }
        ASSERT_TRUE(halo->IsReady());
        EXPECT_FLOAT_EQ(halo->PlaybackSpeed(), c.speed);
        EXPECT_FLOAT_EQ(halo->ChargePercent(), 1.0f) << "not past it";
    }
}

TEST_F(HaloTest, APooledHaloLivesItsWholeTimeAndItsEndIsReported) {
    RoutingSkillManager mgr{&routes};
    SkillFactory::Init(&mgr);
    record->haloDuration = 1.0f;
    HaloSkill* first = Drop();
    // Thirteen frames make 1.3 s: the life of one second, and a little more for loading and for
    // the return to the pool.
    for (int i = 0; i < 13; ++i) {
        engine::Engine::Step(0.1f);
    }
    ASSERT_TRUE(first->InPool());
    EXPECT_EQ(std::count(routes.calls.begin(), routes.calls.end(), "Remove halo"), 1);
    HaloSkill* again = nullptr;
    // Takes halos until the pool returns the first one, since a leftover timer could be seen only
    // on that object.
    for (int i = 0; i < 64 && again != first; ++i) {
        again = Drop();
        if (again != first) {
            SkillFactory::Recycle(again);
        }
    }
    ASSERT_EQ(again, first);
    // 0.8 s is less than a full life. A timer that still held the first life's second would
    // already have ended the halo.
    for (int i = 0; i < 8; ++i) {
        engine::Engine::Step(0.1f);
    }
    EXPECT_FALSE(again->InPool()) << "a second of its own, not what the last one left";
    SkillFactory::Reset();
}

TEST_F(MainHaloTest, AChargedMainHaloChecksAtOnce) {
    record->connectTime = 0.2f;
    record->muzzleEffect = "Warn";
    int checks = 0;
    hook::Scoped<&HaloSkill::checkHalo> check([&](HaloSkill*) { ++checks; });
    auto* halo = Drop<MainHaloSkill>();
    for (int i = 0; i < 10 && !halo->IsReady(); ++i) {
        engine::Engine::Step(0.1f);
    }
    ASSERT_TRUE(halo->IsReady());
    // No check runs while the halo charges, nor in the frame in which it becomes ready.
    EXPECT_EQ(checks, 0);
    engine::Engine::Step(0.1f);
    // The first check follows in the very next step and does not wait for an interval.
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(std::count(marker.unloaded.begin(), marker.unloaded.end(), "Warn@0.000000"), 1) << "its marker dropped";
}

// Adds a rival victim 100 away and a way to release black holes at it. The pull on each ship is
// worked out at the release and then applied once per physics step, so mass and record have to be
// set before Hole is called.
class BlackHoleTest : public HaloTest {
protected:
    void SetUp() override {
        HaloTest::SetUp();
        record->SetType(SkillType::Blackhole);
        record->haloDuration = 3.0f;
        record->transitionValue = 0.0f; // 450000
        victim = Ship("victim", TagUtility::Rivalry, 2, {100, 0, 0});
        // Creating a ship appends its data to ships, so back() is the victim's record as long as
        // no other ship has been made since.
        ships.back()->mass = 2000;
    }
    // With a target the hole takes that one ship; with null it looks for ships on the owner's
    // battlefield.
    BlackHoleHaloSkill* Hole(BaseCore* target) {
        return SkillFactory::CreateDef<BlackHoleHaloSkill>()
            .SetSkill(record)
            .SetName("hole")
            .SetTag(TagUtility::Client)
            .SetOwner(owner->gameObject())
            .SetTarget(target)
            .SetBufferProps()
            .Create<BlackHoleHaloSkill>();
    }
    // Advances by exactly one physics step, so each call stands for one pull.
    static void Step() { engine::Engine::Step(engine::Time::fixedDeltaTime()); }
    Core* victim = nullptr;
};

TEST_F(BlackHoleTest, PullsByMassPerPhysicsStep) {
    BlackHoleHaloSkill* hole = Hole(victim);
    // The list is already filled here, before a step has run, because the release itself builds
    // it.
    ASSERT_EQ(hole->Holes().size(), 1u);
    EXPECT_NEAR(hole->Holes()[0].speed, 9.9f, 1e-4f);
    Step();
    EXPECT_NEAR(victim->transform()->position().x, 100.0f - 9.9f, 1e-3f);
    // Time in the fight stops while the engine still steps, so the pull has to heed the fight's
    // clock.
    FightTime::timeScale = 0.0f;
    Step();
    EXPECT_NEAR(victim->transform()->position().x, 100.0f - 9.9f, 1e-3f) << "paused: no pull";
}

TEST_F(BlackHoleTest, ThePullComesFromTheRecordOrTheDefaultGrowsWithMassAndIsCapped) {
    struct Case {
        float transition;
        std::int32_t mass;
        float speed; // a physics step's pull over a duration of 3 s
    };
    // The pull is proportional to both values: with the default and a mass of 2000 it is 9.9, so
    // twice the record value gives 19.8 and half the mass 4.95. A mass of 10000 would give 49.5
    // but is capped at 33.
    const Case cases[] = {{900000.0f, 2000, 19.8f}, {0.0f, 1000, 4.95f}, {0.0f, 10000, 33.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mass);
        SkillFactory::Reset();
        SkillFactory::Init(nullptr);
        record->transitionValue = c.transition;
        ships.back()->mass = c.mass;
        BlackHoleHaloSkill* hole = Hole(victim);
        ASSERT_EQ(hole->Holes().size(), 1u);
        EXPECT_NEAR(hole->Holes()[0].speed, c.speed, 1e-3f);
    }
}

TEST_F(BlackHoleTest, ItPullsAlongTheFlatOnlyLiveShipsNotInTransitionWhileItLives) {
    enum class Case { Plain, HoleDead, ShipDead, Transitioning };
    for (Case c : {Case::Plain, Case::HoleDead, Case::ShipDead, Case::Transitioning}) {
        SCOPED_TRACE(static_cast<int>(c));
        SkillFactory::Reset();
        SkillFactory::Init(nullptr);
        // The victim is shared by all the cases, so its state and place are restored before each
        // release.
        victim->SetIsDead(false);
        victim->Properties()->isTransitioning = false;
        // The ship is 10 above the hole; a pull straight at the centre would drag it down as well.
        victim->transform()->SetPosition({100, 10, 0});
        BlackHoleHaloSkill* hole = Hole(victim);
        // The change comes after the release, so the hole has already taken the ship and must look
        // at both states again in each step.
        switch (c) {
        case Case::Plain: break;
        case Case::HoleDead: hole->ApplyDamage(1000); break;
        case Case::ShipDead: victim->SetIsDead(true); break;
        case Case::Transitioning: victim->Properties()->isTransitioning = true; break;
        }
        Step();
        const engine::Vector3 at = victim->transform()->position();
        EXPECT_FLOAT_EQ(at.y, 10.0f) << "never up or down";
        EXPECT_EQ(at.x < 100.0f, c == Case::Plain);
    }
    victim->SetIsDead(false);
    victim->Properties()->isTransitioning = false;
}

TEST_F(BlackHoleTest, CentreAndOvershoot) {
    victim->transform()->SetPosition({0, 0, 0});
    Hole(victim);
    Step();
    // From the centre the direction has no length, so the ship has to stay put and not receive an
    // invalid position.
    EXPECT_EQ(victim->transform()->position(), engine::Vector3::zero()) << "at the centre: no direction";
    victim->transform()->SetPosition({5, 0, 0});
    Step();
    // The pull does not stop at the centre: 5 - 9.9 = -4.9, and the next step brings the ship back
    // by -4.9 + 9.9 = 5.
    EXPECT_NEAR(victim->transform()->position().x, 5.0f - 9.9f, 1e-3f);
    Step();
    EXPECT_NEAR(victim->transform()->position().x, 5.0f, 1e-3f) << "pulled back from the other side";
}

// On a battlefield the hole takes, once at its release, every living ship of the owner's
// opposition however far it is: not the dead, not the owner's side, not a ship that comes later.
TEST_F(BlackHoleTest, OnABattlefieldItTakesEveryLivingRivalAtItsRelease) {
    FightData fight;
    auto* root = engine::GameObject::Create("GameManager")->AddComponent<ShipSceneRoot>();
    root->BindingData(&fight);
    // Replaces the fixture's owner with a ship that belongs to this battlefield, since Hole uses
    // the owner to find its rivals.
    owner = Ship("captain", TagUtility::Client, 2, {}, root);
    owner->UsedContinueSkill = true;
    // Creates a rival, alive or dead, and enters it in the enemy army, the list a hole without a
    // target draws from.
    const auto rival = [&](const std::string& name, engine::Vector3 at, bool dead = false) {
        Core* ship = Ship(name, TagUtility::Rivalry, 2, at, root);
        ships.back()->mass = 2000;
        ship->SetIsDead(dead);
        root->EnemyArmy().push_back(engine::Ref<Core>(ship));
        return ship;
    };
    Core* near = rival("near", {100, 0, 0});
    Core* wreck = rival("wreck", {0, 0, 100}, true);
    Core* far = rival("far", {0, 0, -5000});
    Core* mate = Ship("mate", TagUtility::Client, 2, {-100, 0, 0}, root);
    // The same mass as the rivals, so a mistaken pull on the friend would show clearly.
    ships.back()->mass = 2000;
    root->PlayerArmy().push_back(engine::Ref<Core>(mate));

    BlackHoleHaloSkill* hole = Hole(nullptr);
    std::vector<Core*> pulled;
    for (const auto& h : hole->Holes()) {
        pulled.push_back(h.ship.get());
    }
    // The ships stand in the order of the army, with the wreck left out.
    EXPECT_EQ(pulled, (std::vector<Core*>{near, far}));
    Core* late = rival("late", {-100, 0, 0});
    // The wreck comes back to life after the release and still must not move: the choice is made
    // once and not repeated per step.
    wreck->SetIsDead(false);
    Step();
    EXPECT_LT(near->transform()->position().x, 100.0f);
    EXPECT_GT(far->transform()->position().z, -5000.0f) << "however far";
    EXPECT_FLOAT_EQ(wreck->transform()->position().z, 100.0f) << "dead at the release";
    EXPECT_FLOAT_EQ(mate->transform()->position().x, -100.0f);
    EXPECT_FLOAT_EQ(late->transform()->position().x, -100.0f) << "came after the release";
}

TEST_F(BlackHoleTest, OnlyTheLatestReleasePullsAndNoDurationPullsNothing) {
    BlackHoleHaloSkill* hole = Hole(victim);
    // Returns the first hole to the pool, so the next release may reuse it and must not keep the
    // victim in its list.
    SkillFactory::Recycle(hole);
    Core* other = Ship("other", TagUtility::Rivalry, 2, {0, 0, 50});
    ships.back()->mass = 2000;
    BlackHoleHaloSkill* again = Hole(other);
    ASSERT_EQ(again->Holes().size(), 1u);
    EXPECT_EQ(again->Holes()[0].ship.get(), other);
    Step();
    EXPECT_FLOAT_EQ(victim->transform()->position().x, 100.0f);

    SkillFactory::Reset();
    // The pull is spread over the duration, so with none there is nothing to divide by: the list
    // stays empty and the log says why.
    record->haloDuration = 0.0f;
    log::Capture capture;
    EXPECT_TRUE(Hole(victim)->Holes().empty());
    EXPECT_TRUE(capture.Contains("BlackHoleHaloSkill.Release : haloDuration <= 0"));
}

} // namespace
} // namespace vor::test
