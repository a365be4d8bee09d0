// The beam kinds: the name hash and penetration seed, the cardinal, and the damage pass on
// the physics step against ships, their parts and hostile shield skills.

#include "battle/units/skills/BeamSkill.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/units/skills/BeamLineDriver.h"
#include "battle/units/skills/HaloSkill.h"
#include "battle/units/skills/MainGunSkill.h"
#include "battle/units/skills/SkillCollider.h"
#include "core/random/LCG.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Time.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "tests/battle/units/skills/SkillTestSupport.h"

namespace vor::test {
namespace {

// The expected values follow h = 31 * h + unit, starting at 0 and wrapping in 32 bits. The
// two-character name has units 20027 and 28846, giving 31 * 20027 + 28846 = 649683. The surrogate
// pair counts as two units, 55357 and 56832, giving 1772899, so hashing UTF-8 bytes or whole code
// points would break both rows.
TEST(BeamSeedTest, NameHashRunsOverUtf16CodeUnits) {
    struct Case {
        const char* name;
        std::int32_t hash;
    };
    const Case cases[] = {{"", 0},
                          {"a", 97},
                          {"Skill0_0", -2087916528},
                          {"\xE4\xB8\xBB\xE7\x82\xAE", 649683},      // 主炮
                          {"\xF0\x9F\x98\x80", 1772899}};            // a surrogate pair
    for (const Case& c : cases) {
        // The cast brings the hash to a signed 32-bit value, since long names wrap below zero, as
        // the third row shows.
        EXPECT_EQ(static_cast<std::int32_t>(BeamSkill::NameHash(c.name)), c.hash) << c.name;
    }
}

// The seed must match to the last bit, because the single roll drawn from it decides whether a
// beam penetrates. Equal names with both indexes 0 leave the magnitude of the name's own hash:
// -2087916528 in the table above becomes 2087916528 here.
TEST(BeamSeedTest, SeedAndRollAreBitExact) {
    struct Case {
        const char* releaser;
        const char* beam;
        std::int32_t owner, target;
        std::int64_t seed;
        float draw;
    };
    const Case cases[] = {{"Muzzle_1", "Skill0_0", 3, 7, 51159058, 0.79f},
                          {"Muzzle_2", "Skill1_1", 1, 2, 51159508, 0.46f},
                          {"Skill0_0", "Skill0_0", 0, 0, 2087916528, 0.35f}}; // a negative mix counts positive
    for (const Case& c : cases) {
        const std::int64_t seed = BeamSkill::PenetrateSeed(c.releaser, c.beam, c.owner, c.target);
        EXPECT_EQ(seed, c.seed) << c.releaser;
        LCG lcg(seed);
        // Only the first draw after seeding is compared, the same one the penetration roll of a
        // released beam uses.
        EXPECT_FLOAT_EQ(lcg.next(), c.draw) << c.releaser;
    }
}

// The cardinal is 1 / (muzzles * shots * C), where C is the count of damage cycles handed in by
// the caller. Two muzzles, three shots and C = ceil(1.0) = 1 give 1/6. A muzzle or shot count of 0
// is taken as 1, and a C of 0 must not reach the division.
TEST(BeamSeedTest, CardinalCountsZeroAsOneAndGuardsAMissingLifetime) {
    struct Case {
        std::int32_t muzzles, per;
        float lifeTime;
        float cardinal;
        bool line;
    };
    const Case cases[] = {
        {0, 0, 1.2f, 1.0f / 3.0f, false}, // C = ceil(2.4) = 3
        {2, 3, 0.5f, 1.0f / 6.0f, false},
        {1, 1, 0.0f, 1.0f, true}, // divisor 1
    };
    for (const Case& c : cases) {
        SkillData record;
        record.virtualMuzzleNum = c.muzzles;
        record.perShootNumber = c.per;
        record.lifeTime = c.lifeTime;
        log::Capture capture;
        // The caller's name is passed along because it becomes the start of the logged line
        // checked next.
        EXPECT_FLOAT_EQ(BeamSkill::CardinalOf(record, std::ceil(2.0f * c.lifeTime), "BeamSkill.Release"), c.cardinal);
        EXPECT_EQ(capture.Contains("BeamSkill.Release : lifeTime <= 0"), c.line);
        // The second call passes a cycle count of 0 for every row. For the rows with a positive
        // lifeTime this also shows that the line depends on the record's lifeTime and not on the
        // count handed in.
        log::Capture again;
        BeamSkill::CardinalOf(record, 0.0f, "BeamSkill.Release");
        EXPECT_FALSE(again.Contains("lifeTime <= 0")) << "one line per record";
    }
}

// Beam bodies ("Ray") are kinematic trigger boxes reaching forward from the muzzle.
class RayLoader : public PlainLoader {
public:
    // The name is noted before the lookup, so a failed request still leaves a trace. Other names
    // pass through as the plain loader made them, and a null result is handed on untouched.
    engine::GameObject* LoadObject(std::string_view name) override {
        asked.emplace_back(name);
        engine::GameObject* go = PlainLoader::LoadObject(name);
        if (go != nullptr && name == "Ray") {
            if (dressed) {
                go->AddComponent<engine::Animator>();
                // The left-over length of 7 is there to be cleared: a beam that reuses this body
                // must start its line at 0 again.
                go->AddComponent<BeamLineDriver>()->SetLength(7.0f); // as a body used before keeps it
            }
            go->SetLayer(BattleLayers::skill);
            auto* box = go->AddComponent<engine::BoxCollider>();
            // With the centre half a unit ahead, a box of side 1 spans 0 to 1 along z. Stretching
            // the z scale to 30 then reaches from the muzzle to 30 ahead, where a centred box
            // would reach 15 to either side.
            box->center = {0, 0, 0.5f};
            box->isTrigger = true;
            go->AddComponent<engine::Rigidbody>()->isKinematic = true;
        }
        return go;
    }
    bool dressed = false; // the body carries an animator and a line
    std::vector<std::string> asked; // every name asked for, found or not
};

// Writes down each ship hit and whether it was a pierce.
class HitRoutes : public RecordingRoutes {
public:
    // The ship's name is written, not the part's, so hits on several parts of one ship show up as
    // repeats of the same entry. The pierce flag is read off the skill at the moment of the call,
    // before the base class records the request and its distance.
    bool DamageSpaceship(Core* core, engine::Collider* c, AbstractSkill* s, float d, engine::Vector3 p) override {
        hits.push_back(core->gameObject()->name() + (s->IsPenetrateDamage ? " pierce" : " direct"));
        return RecordingRoutes::DamageSpaceship(core, c, s, d, p);
    }
    // Shield hits go into the same list as ship hits, told apart by the word shield, so the order
    // between the two kinds can be compared as well.
    bool DamageDefender(Core* core, engine::Collider* c, AbstractSkill* s, float d, engine::Vector3 p) override {
        hits.push_back(core->gameObject()->name() + (s->IsPenetrateDamage ? " shield pierce" : " shield direct"));
        return RecordingRoutes::DamageDefender(core, c, s, d, p);
    }
    std::vector<std::string> hits;
};

// Sets up a client ship whose muzzle stands at the world origin facing along +z, so a ship's z is
// also its distance from an uncorrected beam. The tests change the shared record in place and then
// fire from it.
class BeamTest : public SkillTest {
protected:
    // The base fixture is set up first; the loader and the manager must then be in place before a
    // skill is created, as the factory uses them to build the bodies and to report to the routes.
    void SetUp() override {
        SkillTest::SetUp();
        SkillResourcer::SetLoader(&rays);
        SkillFactory::Init(&mgr);
        owner = Ship("owner", TagUtility::Client, 2, {0, 0, -5});
        // The muzzle's name is an input of the penetration seed, so renaming it changes the rolls
        // of beams fired from it.
        muzzle = engine::GameObject::Create("Muzzle_1", owner->transform())->transform();
        muzzle->SetPosition({0, 0, 0});
        record = Record(SkillType::Beam).get();
        record->bulletEffect = "Ray";
        // A life of 100 s keeps the beam from running out during a test, and the full length of 50
        // decides which ships it can reach at all.
        record->lifeTime = 100.0f;
        record->lifeTDistance = 50;
        record->SetEnemyValideMask("1,2");
    }
    // A hostile ship at z with `parts` part colliders on the device layer.
    Core* Enemy(const std::string& name, float z, int parts = 1) {
        Core* ship = Ship(name, TagUtility::Rivalry, 2, {0, 0, z});
        for (int i = 0; i < parts; ++i) {
            engine::GameObject* part = engine::GameObject::Create(name + "_part" + std::to_string(i), ship->transform());
            part->SetLayer(BattleLayers::device);
            part->SetTag(TagUtility::Rivalry);
            // Parts stand 0.5 apart while their boxes have a side of 2, so they overlap along the
            // beam: three parts at 20 stand at 20, 20.5 and 21 and are touched together.
            part->transform()->SetLocalPosition({0, 0, static_cast<float>(i) * 0.5f});
            part->AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
        }
        return ship;
    }
    // Fires a beam along +z from where the muzzle stands now. Without a target, `point` must be
    // true for the place `at` to count as something to aim at.
    BeamSkill* Fire(BaseCore* target, bool point = false, engine::Vector3 at = {}) {
        return SkillFactory::CreateDef(SkillType::Beam)
            .SetSkill(record)
            .SetName("Skill0_0")
            .SetTag(TagUtility::Client)
            .SetPosition(muzzle->position())
            .SetForward({0, 0, 1})
            .SetOwner(owner->gameObject())
            .SetReleaser(muzzle)
            .SetTarget(target)
            .SetTargetPoint(at)
            .SetValideTargetPoint(point)
            .SetBufferProps()
            .Create<BeamSkill>();
    }
    // A guided beam from the muzzle along +z at `target`, of the record as the case set it.
    GuideBeamSkill* Guided(BaseCore* target) {
        // The class is named as the template argument because the record keeps the kind Beam,
        // which Fire turns into a plain beam.
        return SkillFactory::CreateDef<GuideBeamSkill>()
            .SetSkill(record)
            .SetName("guided")
            .SetTag(TagUtility::Client)
            .SetForward({0, 0, 1})
            .SetOwner(owner->gameObject())
            .SetReleaser(muzzle)
            .SetTarget(target)
            .SetBufferProps()
            .Create<GuideBeamSkill>();
    }
    // The ignition effect named `effect` goes back 0.5 s after the beam is ready, not before.
    void ExpectIgnitionLasts(const std::string& effect) {
        // Must be called right when the beam became ready, with an ignition time of 0.5 s on the
        // record. Two frames of 0.1 s lie within that time; five more bring the total to 0.7 s, by
        // when the effect must have been given back exactly once.
        const std::string returned = effect + "@0.000000";
        engine::Engine::Step(0.1f);
        engine::Engine::Step(0.1f);
        EXPECT_EQ(std::count(rays.unloaded.begin(), rays.unloaded.end(), returned), 0) << "ignition runs 0.5 s";
        for (int i = 0; i < 5; ++i) {
            engine::Engine::Step(0.1f);
        }
        EXPECT_EQ(std::count(rays.unloaded.begin(), rays.unloaded.end(), returned), 1);
    }
    // A step is 0.02 s, so a damage cycle of 0.5 s takes 25 steps. Steps(10) after a contact
    // therefore sees one pass and Steps(30) sees two.
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Engine::Step(engine::Time::fixedDeltaTime()); // one physics step a frame
        }
    }
    RayLoader rays;
    HitRoutes hitRoutes;
    // Takes the address of hitRoutes, which has to stay declared above it so that it is built
    // first and destroyed last.
    RoutingSkillManager mgr{&hitRoutes};
    Core* owner = nullptr;
    engine::Transform* muzzle = nullptr;
    // Does not own the record. Some tests change it after firing too, since a live beam still
    // reads values such as its target mask from it.
    SkillData* record = nullptr;
};

TEST_F(BeamTest, ReleaseSharesTheTickOverTwoCyclesASecondAndScalesTheWidthOnly) {
    struct Case {
        float lifeTime;
        float cardinal;
    };
    for (const Case& c : {Case{1.2f, 1.0f / 3.0f}, Case{0.5f, 1.0f}}) { // ceil(2.4) = 3, ceil(1) = 1
        SCOPED_TRACE(c.lifeTime);
        SkillFactory::Reset();
        SkillFactory::Init(&mgr);
        record->lifeTime = c.lifeTime;
        record->scalingFactor = 2.0f;
        BeamSkill* beam = Fire(Enemy("t", 10));
        EXPECT_FLOAT_EQ(beam->Cardinal(), c.cardinal);
        // The z scale stays 1 because length is applied along z separately; scaling it here would
        // also lengthen the beam.
        EXPECT_EQ(beam->transform()->localScale(), (engine::Vector3{2, 2, 1}));
    }
}

// The draw must be strictly below the record's value: a penetrate equal to the draw fails, and one
// 0.005 above it succeeds.
TEST_F(BeamTest, ThePenetrationRollIsSeededByTheNamesAndIndexesAndMustFallBelow) {
    Core* target = Enemy("t", 10);
    // Repeats the beam's own roll outside it. The seed needs the releaser's name, the beam's name
    // as Fire sets it, and the indexes of owner and target in that order.
    LCG lcg(BeamSkill::PenetrateSeed(muzzle->gameObject()->name(), "Skill0_0", owner->Index(), target->Index()));
    const float draw = lcg.next();
    for (const auto& [penetrate, through] : {std::pair{draw, false}, std::pair{draw + 0.005f, true}}) {
        SCOPED_TRACE(penetrate);
        SkillFactory::Reset();
        SkillFactory::Init(&mgr);
        record->penetrate = penetrate;
        // The roll is already settled when the beam is created, so no step is needed before
        // asking. It also means that penetrate has to be set on the record before firing.
        EXPECT_EQ(Fire(target)->Penetrate(), through);
    }
}

// Follows one beam from its charge to the end of its ignition. During the charge the muzzle effect
// shows; on arming, the beam takes its full length, registers with the manager and resets the line
// on its body.
TEST_F(BeamTest, ChargingArmingAndIgnition) {
    rays.dressed = true;
    record->connectTime = 0.5f; // a charge of 0.49 s
    record->muzzleEffect = "Glow";
    record->missileIgnitionTime = 0.5f;
    record->scalingFactor = 2.0f;
    // Drops what setting up recorded, so that the later count of registrations belongs to this
    // beam alone.
    hitRoutes.calls.clear();
    BeamSkill* beam = Fire(Enemy("t", 10));
    beam->SetCorrect({1, 0, 0});
    engine::Engine::Step(0.1f);
    engine::GameObject* glow = engine::GameObject::Find("Glow");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->transform()->position(), (engine::Vector3{1, 0, 0})) << "at the muzzle's point of the offset";
    int frames = 1;
    // The frame limit ends the loop even if the beam never arms; the count check below then fails
    // instead of the test hanging.
    while (!beam->IsReady() && frames < 30) {
        engine::Engine::Step(0.1f);
        ++frames;
    }
    // The charge of 0.49 s takes five frames of 0.1 s, and one frame more passes before the beam
    // is ready.
    EXPECT_EQ(frames, 6);
    EXPECT_FLOAT_EQ(beam->BeamLength().z, 50.0f) << "full length as it arms";
    EXPECT_FLOAT_EQ(beam->MaxRadius(), 0.5f) << "half the largest side of its box";
    EXPECT_EQ(std::count(hitRoutes.calls.begin(), hitRoutes.calls.end(), "Add Skill0_0"), 1);
    BeamLineDriver* line = beam->GetComponentInChildren<BeamLineDriver>();
    ASSERT_NE(line, nullptr);
    // The body came with a line length of 7, so 0 here shows that arming clears what an earlier
    // use left behind.
    EXPECT_FLOAT_EQ(line->length(), 0.0f) << "a line starts from nothing";
    EXPECT_FLOAT_EQ(line->widthScale(), 2.0f);
    ExpectIgnitionLasts("Glow");
}

// A beam aimed at a ship needs its owner, its muzzle and that ship. One aimed at a point has no
// target to lose and lives on without one.
TEST_F(BeamTest, WhatKeepsABeamAlive) {
    enum class Loss { None, OwnerDies, MuzzleGoes, TargetHidden, PointOnly };
    struct Case {
        Loss loss;
        bool ends;
    };
    const Case cases[] = {{Loss::None, false},         {Loss::OwnerDies, true}, {Loss::MuzzleGoes, true},
                          {Loss::TargetHidden, true},  {Loss::PointOnly, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.loss));
        SkillFactory::Reset();
        SkillFactory::Init(&mgr);
        // Undoes what the OwnerDies case did, as the owner is shared by all cases and a dead one
        // would end the next beam.
        owner->SetIsDead(false);
        // Each case gets a muzzle of its own because MuzzleGoes destroys it, while the fixture's
        // muzzle must survive.
        engine::Transform* beamMuzzle = engine::GameObject::Create("Muzzle_9", owner->transform())->transform();
        Core* target = Enemy("t", 20);
        auto* beam = SkillFactory::CreateDef(SkillType::Beam)
                         .SetSkill(record)
                         .SetName("Skill0_0")
                         .SetTag(TagUtility::Client)
                         .SetOwner(owner->gameObject())
                         .SetReleaser(beamMuzzle)
                         .SetTarget(c.loss == Loss::PointOnly ? nullptr : target)
                         .SetTargetPoint({0, 0, 30})
                         .SetValideTargetPoint(c.loss == Loss::PointOnly)
                         .SetBufferProps()
                         .Create<BeamSkill>();
        Steps(5);
        ASSERT_TRUE(beam->IsReady());
        switch (c.loss) {
        case Loss::None:
        case Loss::PointOnly: break;
        case Loss::OwnerDies: owner->SetIsDead(true); break;
        case Loss::MuzzleGoes: engine::Object::DestroyImmediate(beamMuzzle->gameObject()); break;
        case Loss::TargetHidden: target->gameObject()->SetActive(false); break;
        }
        // Two steps give the beam time to notice the loss and be taken back; a beam that has ended
        // is then found in the pool.
        Steps(2);
        EXPECT_EQ(beam->InPool(), c.ends);
        engine::Object::DestroyImmediate(target->gameObject());
    }
    owner->SetIsDead(false);
}

// Length and shown distance are separate values. The length stretches the collider and follows the
// way to the target up to the record's full length, while the distance is how far the beam is seen
// to reach and stops at a blocker.
TEST_F(BeamTest, LengthAndShownDistance) {
    struct Case {
        float penetrate;
        bool nearShip;
        float targetZ;
        float length, distance;
    };
    // The near ship's part is a box of side 2 at 10: the beam meets it 0.2 of its bounds'
    // diagonal before its centre.
    const float meet = 10.0f - 0.2f * std::sqrt(12.0f);
    // A box of side 2 has a diagonal of sqrt(12) = 3.46, so the beam meets the near part at 10 -
    // 0.69 = 9.31. In the second row the target at 60 lies beyond the full length of 50, so
    // nothing is touched and both values stay at 50.
    const Case cases[] = {
        {0.0f, true, 30.0f, 30.0f, meet},   // blocked: as long as the way to its target, shown to the blocker
        {0.0f, false, 60.0f, 50.0f, 50.0f}, // unblocked: full length, shown no farther
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.targetZ);
        SkillFactory::Reset();
        SkillFactory::Init(&mgr);
        record->penetrate = c.penetrate;
        Core* near = c.nearShip ? Enemy("near", 10) : nullptr;
        Core* target = Enemy("far", c.targetZ);
        BeamSkill* beam = Fire(target);
        Steps(10);
        EXPECT_NEAR(beam->BeamLength().z, c.length, 1e-3f);
        EXPECT_NEAR(beam->Distance(), c.distance, 1e-3f);
        engine::Collider* main = beam->GetComponentInChildren<engine::BoxCollider>();
        ASSERT_NE(main, nullptr);
        EXPECT_FLOAT_EQ(main->transform()->localScale().z, beam->BeamLength().z) << "the collider is stretched";
        // Ships left standing would block the beam of the next row, so both are destroyed at once.
        engine::Object::DestroyImmediate(target->gameObject());
        if (near != nullptr) {
            engine::Object::DestroyImmediate(near->gameObject());
        }
    }
}

TEST_F(BeamTest, ABeamFacesItsTargetsPointOfTheOffset) {
    Core* target = Enemy("t", 20);
    target->transform()->SetPosition({10, 0, 20});
    BeamSkill* beam = Fire(target);
    beam->SetCorrect({0, 2, 0}); // the beam stands 2 up and aims 2 up on its target
    Steps(5);
    const engine::Vector3 f = beam->transform()->forward();
    // From the muzzle to {10, 0, 20} is a way of sqrt(500) = 22.36, so x is 10 / 22.36 = 0.447.
    // The y stays 0 only if both ends are raised by 2; raising one end alone would tilt the beam
    // by about 0.09.
    EXPECT_NEAR(f.x, 10.0f / std::sqrt(500.0f), 1e-4f);
    EXPECT_NEAR(f.y, 0.0f, 1e-4f);
}

// Contacts handed to the beam by hand, off its line, so that only they reach it.
TEST_F(BeamTest, ContactsAreKeptNearestFirstAndOnlyHostileOnes) {
    enum class Kind { Part, Shield, Drone };
    struct Case {
        Kind kind;
        const char* request;
    };
    // The same arrangement runs against a ship part, a ship's shield and a drone, which are kept
    // apart by layer and each answered with a request of its own.
    const Case cases[] = {{Kind::Part, "Ship near"}, {Kind::Shield, "Shield near"}, {Kind::Drone, "Drone near"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        SkillFactory::Reset();
        SkillFactory::Init(&mgr);
        hitRoutes.calls.clear();
        record->penetrate = 0.0f;
        // The target stands at 60, past the full length of 50, so it gives the beam a direction
        // but is never hit itself.
        Core* target = Enemy("t", 60);
        BeamSkill* beam = Fire(target);
        Steps(5);
        ASSERT_TRUE(beam->IsReady());
        auto contact = [&](const std::string& name, float z, std::string_view tag) -> engine::Collider* {
            if (c.kind == Kind::Drone) {
                auto d = std::make_shared<UavData>();
                // A drone of subtype 1 matches the value 2 in the record's mask, so it counts as
                // something the beam aims at.
                d->subType = 1;
                engine::GameObject* go = engine::GameObject::Create(name);
                go->SetTag(tag);
                go->SetLayer(BattleLayers::uav);
                go->transform()->SetPosition({8, 0, z});
                engine::Collider* col = go->AddComponent<engine::SphereCollider>();
                // The drone needs a ship to belong to; this one stands at x 40, well clear of the
                // beam.
                go->AddComponent<UAVCore>()->Build(Ship(name + "_nest", tag, 2, {40, 0, z}), d, 2);
                return col;
            }
            Core* ship = Ship(name, tag, 2, {8, 0, z});
            engine::GameObject* go = engine::GameObject::Create(name + "_c", ship->transform());
            go->SetTag(tag);
            go->SetLayer(c.kind == Kind::Part ? BattleLayers::device : BattleLayers::shield);
            auto* sphere = go->AddComponent<engine::SphereCollider>();
            sphere->radius = 1.0f;
            return sphere;
        };
        // The friend is the closest of the three. If the side were not checked, it would be the
        // one to stop the beam.
        engine::Collider* mate = contact("mate", 5, TagUtility::Client);
        engine::Collider* far = contact("far", 30, TagUtility::Rivalry);
        engine::Collider* near = contact("near", 10, TagUtility::Rivalry);
        beam->EnterTrigger(mate);
        EXPECT_EQ(beam->ShipCount() + beam->DefenderCount(), 0) << "a friend is not listed";
        // The far contact enters before the near one, so keeping them in order of arrival would
        // pick the wrong one.
        beam->EnterTrigger(far);
        beam->EnterTrigger(near);
        Steps(30);
        // Finding the prefix at position 0 means the call starts with it. This skips other
        // recorded calls, such as the beam's own registration, and takes the first damage request.
        const auto first = std::find_if(hitRoutes.calls.begin(), hitRoutes.calls.end(), [](const std::string& call) {
            return call.rfind("Ship ", 0) == 0 || call.rfind("Shield ", 0) == 0 || call.rfind("Drone ", 0) == 0;
        });
        ASSERT_NE(first, hitRoutes.calls.end());
        EXPECT_EQ(*first, c.request) << "the nearest contact stops the beam";
        engine::Object::DestroyImmediate(target->gameObject());
    }
}

// The effect belongs to the contact and not to the hit: two passes over the same part load it
// once, and the part's leaving gives it back immediately, without waiting for another step.
TEST_F(BeamTest, AContactLeavingTakesItsHitEffectAlong) {
    record->hitEffect = "Spark";
    record->penetrate = 0.0f;
    Core* target = Enemy("t", 60);
    BeamSkill* beam = Fire(target);
    Steps(5);
    Core* ship = Ship("near", TagUtility::Rivalry, 2, {8, 0, 10});
    engine::GameObject* go = engine::GameObject::Create("near_c", ship->transform());
    go->SetTag(TagUtility::Rivalry);
    go->SetLayer(BattleLayers::device);
    engine::Collider* part = go->AddComponent<engine::SphereCollider>();
    beam->EnterTrigger(part);
    Steps(30);
    ASSERT_EQ(std::count(rays.loaded.begin(), rays.loaded.end(), "Spark"), 1) << "one effect per contact";
    EXPECT_EQ(std::count(rays.unloaded.begin(), rays.unloaded.end(), "Spark@0.000000"), 0);
    beam->ExitTrigger(part);
    EXPECT_EQ(std::count(rays.unloaded.begin(), rays.unloaded.end(), "Spark@0.000000"), 1);
    EXPECT_EQ(beam->ShipCount(), 0);
}

// Contacts handed to the beam by hand, off its line (x 8), so that only they reach it.
class BeamPassTest : public BeamTest {
protected:
    // Returns a beam that is ready but has hit nothing. The record is filled in before firing
    // because penetration is rolled at creation, and the lists are cleared last so that tests see
    // just the hits they cause.
    BeamSkill* Armed(float penetrate) {
        record->penetrate = penetrate;
        record->hitEffect = "Spark";
        BeamSkill* beam = Fire(Enemy("t", 60));
        Steps(5);
        // An ASSERT returns without a value and would not compile in a function that returns a
        // pointer, so a failure here is recorded and the function goes on.
        EXPECT_TRUE(beam->IsReady());
        hitRoutes.hits.clear();
        hitRoutes.calls.clear();
        return beam;
    }
    // The name given is the ship's, and it is what appears in the hit list; the collider on its
    // child is what the beam is handed.
    engine::Collider* Part(const std::string& name, float z, std::string_view tag = TagUtility::Rivalry) {
        Core* ship = Ship(name, tag, 2, {8, 0, z});
        return Child(ship, name + "_part", BattleLayers::device, tag, 1.0f);
    }
    // The radius is a parameter because the choice of the direct hit subtracts it from a shield's
    // distance.
    engine::Collider* Bubble(const std::string& name, float z, float radius) {
        Core* ship = Ship(name, TagUtility::Rivalry, 2, {8, 0, z});
        return Child(ship, name + "_bubble", BattleLayers::shield, TagUtility::Rivalry, radius);
    }
    // The subtype decides whether the beam's mask covers the drone, so tests can place one that it
    // ignores.
    engine::Collider* Wasp(const std::string& name, float z, std::int32_t subType) {
        auto d = std::make_shared<UavData>();
        d->subType = subType;
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetTag(TagUtility::Rivalry);
        go->SetLayer(BattleLayers::uav);
        go->transform()->SetPosition({8, 0, z});
        engine::Collider* col = go->AddComponent<engine::SphereCollider>();
        go->AddComponent<UAVCore>()->Build(Ship(name + "_nest", TagUtility::Rivalry, 2, {40, 0, z}), d, 2);
        return col;
    }
    // The collider's object carries both the tag and the layer, as the beam sorts its contacts by
    // the object that was touched and not by the ship above it.
    static engine::Collider* Child(Core* ship, const std::string& name, int layer, std::string_view tag, float radius) {
        engine::GameObject* go = engine::GameObject::Create(name, ship->transform());
        go->SetTag(tag);
        go->SetLayer(layer);
        auto* sphere = go->AddComponent<engine::SphereCollider>();
        sphere->radius = radius;
        return sphere;
    }
    // A probe skill object of the kind with a collider on the skill layer, z ahead.
    std::pair<ProbeSkill*, engine::Collider*> Skill(SkillType kind, std::string_view tag, float z, std::int32_t targetType) {
        auto r = Record(kind);
        r->lifeTime = 100.0f;
        // A beam looks for this value in its own mask to decide whether the skill is a target. It
        // equals the shield unit type when 24 is passed, as the shield tests do.
        r->targetType = targetType;
        ProbeSkill* probe = Probe(r.get(), tag, nullptr, &mgr);
        probe->byTrigger.clear(); // a pooled probe keeps its list
        probe->transform()->SetPosition({8, 0, z});
        engine::GameObject* go = engine::GameObject::Create("bubble", probe->transform());
        go->SetLayer(BattleLayers::skill);
        go->SetTag(tag);
        return {probe, go->AddComponent<engine::SphereCollider>()};
    }
};

// A pass would normally run on the first step after a contact, so an empty list after one step
// shows that the beam's death is acted on before its damage.
TEST_F(BeamPassTest, ADeadBeamRunsNoPass) {
    BeamSkill* beam = Armed(0.0f);
    beam->EnterTrigger(Part("near", 10));
    beam->ApplyDamage(1000);
    Steps(1);
    EXPECT_TRUE(hitRoutes.hits.empty());
}

// Without penetration, the first shield or drone takes the whole hit and the ship behind it gets
// none. A drone the mask does not cover is passed over even when it is the nearest contact.
TEST_F(BeamPassTest, AStopAtAShieldOrADroneAndWhatItLeaves) {
    BeamSkill* beam = Armed(0.0f);
    engine::Collider* bubble = Bubble("guard", 10, 1.0f);
    beam->EnterTrigger(bubble);
    beam->EnterTrigger(Part("behind", 30));
    Steps(10); // one pass
    EXPECT_EQ(hitRoutes.hits, std::vector<std::string>{"guard shield direct"});
    EXPECT_EQ(beam->BlockCollider(), bubble) << "cut at the shield";

    SkillFactory::Reset();
    SkillFactory::Init(&mgr);
    beam = Armed(0.0f);
    record->SetEnemyValideMask("2,3"); // kinds 1 and 2: not the stranger
    beam->EnterTrigger(Wasp("wasp", 10, 1));
    beam->EnterTrigger(Wasp("stranger", 8, 5)); // nearer, of a drone kind the beam does not aim at
    beam->EnterTrigger(Part("behind", 30));
    Steps(10); // one pass
    EXPECT_EQ(std::count(hitRoutes.calls.begin(), hitRoutes.calls.end(), "Drone wasp"), 1);
    // Had the stranger been allowed to block, the wasp two units behind it would have had no
    // request either, so the two counts belong together.
    EXPECT_EQ(std::count(hitRoutes.calls.begin(), hitRoutes.calls.end(), "Drone stranger"), 0);
    EXPECT_TRUE(hitRoutes.hits.empty()) << "the drone stops the beam";
    record->SetEnemyValideMask("1,2");
}

// A hit effect stays only while its contact is still reached. Once something nearer stops the
// beam, the next pass gives back the effect on the far ship, whether the new blocker is a ship or
// a shield skill.
TEST_F(BeamPassTest, StoppingAtANearerShipOrAShieldSkillGivesBackTheOtherHitEffects) {
    for (bool shieldSkill : {false, true}) {
        SCOPED_TRACE(shieldSkill);
        SkillFactory::Reset();
        SkillFactory::Init(&mgr);
        // Starting over may have given effects back already; clearing the list here leaves the
        // count below to this case.
        rays.unloaded.clear();
        BeamSkill* beam = Armed(0.0f);
        beam->EnterTrigger(Part("far", 30));
        Steps(10); // one pass
        ASSERT_EQ(hitRoutes.hits, std::vector<std::string>{"far direct"});
        // The pass hits first and shortens the beam afterwards. On this first hit the distance is
        // still the full 50, although the ship stands at 30.
        EXPECT_FLOAT_EQ(hitRoutes.lastDistance, 50.0f) << "a hit counts the distance the beam showed";
        if (shieldSkill) {
            // The shield value 24 joins the mask only now, on the live beam, which reads it from
            // the record when the contact enters.
            record->SetEnemyValideMask("1,2,24");
            beam->EnterTrigger(Skill(SkillType::Shield, TagUtility::Rivalry, 5, 24).second);
        } else {
            beam->EnterTrigger(Part("near", 10));
        }
        Steps(30); // the next cycle's pass
        EXPECT_EQ(std::count(rays.unloaded.begin(), rays.unloaded.end(), "Spark@0.000000"), 1);
        record->SetEnemyValideMask("1,2");
    }
}

TEST_F(BeamPassTest, AShieldMetBetweenPassesStartsTheCycleAgain) {
    BeamSkill* beam = Armed(0.0f);
    beam->EnterTrigger(Part("near", 10));
    Steps(1);
    ASSERT_EQ(hitRoutes.hits.size(), 1u);
    Steps(15); // 0.3 s into the cycle
    auto [shield, collider] = Skill(SkillType::Shield, TagUtility::Rivalry, 5, 24);
    // The report resets the clock and does no more: the ship at 10 is hit again later, although
    // the shield stands nearer at 5. For a shield to block, its collider has to enter the beam as
    // a contact.
    beam->ByTrigger(shield, collider); // the shield's own contact test reports the beam
    Steps(15);
    // By now 0.6 s have passed since the first hit but only 0.3 s since the shield. Without the
    // restart the second hit would have come at 0.5 s.
    EXPECT_EQ(hitRoutes.hits.size(), 1u) << "a new cycle of 0.5 s from the shield";
    Steps(15);
    EXPECT_EQ(hitRoutes.hits.size(), 2u);
}

// A shield skill whose type is not in the mask neither hears of the beam nor blocks it, even
// though it is hostile and touches it.
TEST_F(BeamPassTest, OnlySkillsTheBeamAimsAtHearOfIt) {
    for (std::int32_t mask : {24, 0}) {
        SCOPED_TRACE(mask);
        SkillFactory::Reset();
        SkillFactory::Init(&mgr);
        record->SetEnemyValideMask(mask == 24 ? "2,24" : "2");
        BeamSkill* beam = Armed(0.0f);
        auto [shield, collider] = Skill(SkillType::Shield, TagUtility::Rivalry, 5, 24);
        beam->EnterTrigger(collider);
        Steps(10); // one pass
        EXPECT_EQ(shield->byTrigger.empty(), mask == 0);
        EXPECT_EQ(beam->BlockCollider() == collider, mask == 24);
    }
    record->SetEnemyValideMask("1,2");
}

// A penetrating beam hits every contact, but one of them directly and the rest as pierced. The
// nearest is chosen across shields and ships together, with a shield measured to its edge.
TEST_F(BeamPassTest, APenetratingBeamHitsTheNearestDirectlyShieldsCountingTheirRadiusFirstOnATie) {
    struct Case {
        float bubbleZ, radius, partZ;
        bool shieldDirect;
    };
    // Measured to its centre, the first bubble at 20 would lose to the part at 17; taking off the
    // radius of 5 turns that round.
    const Case cases[] = {
        {20.0f, 5.0f, 17.0f, true},  // 15 to the bubble's edge, 17 to the part
        {10.0f, 0.0f, 10.0f, true},  // a tie: the shield was offered first
        {30.0f, 1.0f, 10.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bubbleZ);
        SkillFactory::Reset();
        SkillFactory::Init(&mgr);
        BeamSkill* beam = Armed(2.0f);
        beam->EnterTrigger(Bubble("guard", c.bubbleZ, c.radius));
        beam->EnterTrigger(Part("hull", c.partZ));
        Steps(10); // one pass
        ASSERT_EQ(hitRoutes.hits.size(), 2u);
        // Shields are hit before ships within a pass whichever of them is nearer. In the last row
        // the shield still comes first in the list, though as a pierce, and the ship takes the
        // direct hit.
        EXPECT_EQ(hitRoutes.hits[0], c.shieldDirect ? "guard shield direct" : "guard shield pierce");
        EXPECT_EQ(hitRoutes.hits[1], c.shieldDirect ? "hull pierce" : "hull direct");
    }
}

// Which skills are answered depends on their kind and side, not on the mask: type 22 is not in the
// mask "1,2", yet a hostile bullet gets its request.
TEST_F(BeamPassTest, ABeamAnswersBulletsMinesAndMeteoritesOfTheOtherSide) {
    struct Case {
        SkillType kind;
        std::string_view tag;
        bool request;
    };
    const Case cases[] = {{SkillType::Bullet, TagUtility::Rivalry, true},    {SkillType::Bullet, TagUtility::Client, false},
                          {SkillType::Landmine, TagUtility::Rivalry, true},  {SkillType::Meteorite, TagUtility::Rivalry, true},
                          {SkillType::Halo, TagUtility::Rivalry, false},     {SkillType::Uav, TagUtility::Rivalry, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind) * 10 + (c.tag == TagUtility::Client));
        SkillFactory::Reset();
        SkillFactory::Init(&mgr);
        BeamSkill* beam = Armed(0.0f);
        auto [other, collider] = Skill(c.kind, c.tag, 5, 22);
        beam->ByTrigger(other, collider);
        EXPECT_EQ(std::count(hitRoutes.calls.begin(), hitRoutes.calls.end(), "Skill " + other->gameObject()->name()),
                  c.request ? 1 : 0);
    }
}

TEST_F(BeamPassTest, HitEffectsOnePerContactScaledFollowingItAndAHaloWhereItStands) {
    rays.dressed = false;
    record->scalingFactor = 3.0f;
    record->haloRange = 4.0f;
    BeamSkill* beam = Armed(0.0f);
    engine::Collider* part = Part("near", 10);
    std::vector<engine::Vector3> halos; // where each halo is released
    // The lambda stands in for the halo's release while this object lives, and notes each halo's
    // position at that moment.
    hook::Scoped<&HaloSkill::Release> halo([&](HaloSkill* h) { halos.push_back(h->transform()->position()); });
    beam->EnterTrigger(part);
    Steps(30); // two passes
    ASSERT_EQ(std::count(rays.asked.begin(), rays.asked.end(), "Spark"), 1) << "one effect per contact";
    engine::GameObject* spark = engine::GameObject::Find("Spark");
    ASSERT_NE(spark, nullptr);
    EXPECT_FLOAT_EQ(spark->transform()->localScale().x, 3.0f);
    ASSERT_FALSE(halos.empty()) << "a fire halo at each hit";
    EXPECT_EQ(halos[0], part->transform()->position()) << "where the part stands";
    // Moves the ship, which takes the part along. The next step falls between two passes, so the
    // effect has to be placed on every step and not only when damage is dealt.
    part->transform()->parent()->SetPosition({8, 0, 12});
    Steps(1);
    const engine::Vector3 at = spark->transform()->position();
    // The hit point lies on the beam's axis, short of the part's distance by 0.2 of its bounds'
    // diagonal. The part at {8, 0, 12} is sqrt(208) = 14.42 away and its diagonal is 3.46, so the
    // effect stands about 13.73 along the beam.
    EXPECT_NEAR(at.z, (beam->transform()->position() + beam->transform()->forward() *
                       ((beam->transform()->position() - part->transform()->position()).magnitude() -
                        0.2f * part->bounds().size().magnitude())).z, 1e-3f)
        << "the effect follows the beam's hit point on it";
    // A contact that is merely switched off keeps its effect, which is hidden with it instead of
    // being given back.
    part->gameObject()->SetActive(false);
    Steps(1);
    EXPECT_FALSE(spark->activeSelf()) << "hidden with its contact";
}

TEST_F(BeamPassTest, AHitWhoseEffectIsMissingIsStillRemembered) {
    BeamSkill* beam = Armed(0.0f);
    record->hitEffect = "X"; // no such effect
    SkillFactory::Reset();
    SkillFactory::Init(&mgr);
    beam = Armed(0.0f);
    record->hitEffect = "X";
    SkillFactory::Reset();
    SkillFactory::Init(&mgr);
    record->penetrate = 0.0f;
    // Fires directly because Armed would set the hit effect back to one that exists.
    beam = Fire(Enemy("t2", 60));
    Steps(5);
    rays.asked.clear();
    beam->EnterTrigger(Part("near", 10));
    Steps(30); // two passes
    // The failed load is remembered for the contact, otherwise every pass would ask the loader for
    // the missing effect again.
    EXPECT_EQ(std::count(rays.asked.begin(), rays.asked.end(), "X"), 1);
}

// Registration on arming needs a matching removal, exactly one, when the beam dies; otherwise the
// manager's side would keep counting a beam that is gone.
TEST_F(BeamPassTest, ItsEndReportsItsRemoval) {
    BeamSkill* beam = Armed(0.0f);
    beam->ApplyDamage(1000);
    Steps(1);
    EXPECT_EQ(std::count(hitRoutes.calls.begin(), hitRoutes.calls.end(), "Remove Skill0_0"), 1);
}

TEST_F(BeamTest, TheBeamFollowsItsMuzzleAndCountsItsDistancesFromIt) {
    BeamSkill* beam = Fire(Enemy("t", 40));
    beam->SetCorrect({0, 0, 2});
    Steps(5);
    muzzle->SetPosition({4, 0, 0});
    Steps(1);
    // The muzzle's new place {4, 0, 0} plus the offset of 2 ahead gives {4, 0, 2}. The origin used
    // for distances must move in the same step, or hits would be measured from the old place.
    EXPECT_NEAR((beam->transform()->position() - engine::Vector3{4, 0, 2}).magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR((beam->OriginPoint - engine::Vector3{4, 0, 2}).magnitude(), 0.0f, 1e-4f);
}

TEST_F(BeamTest, APenetratingBeamHitsEachShipOncePerCycleOnlyTheNearestDirectly) {
    record->penetrate = 2.0f; // every draw passes
    Enemy("near", 10);
    Enemy("mid", 20, 3); // three parts: still one hit a cycle
    Core* far = Enemy("far", 30);
    BeamSkill* beam = Fire(far);
    ASSERT_NE(beam, nullptr);
    EXPECT_TRUE(beam->Penetrate());
    int steps = 0;
    // How many steps loading and the first contact take is not fixed here, so the loop waits for
    // the contacts to appear, up to ten steps.
    while (beam->ShipCount() == 0 && steps < 10) {
        Steps(1);
        ++steps;
    }
    // One part of near, three of mid and one of far; all of them are listed although mid will be
    // hit just once.
    ASSERT_EQ(beam->ShipCount(), 5) << "five parts touch the beam";
    EXPECT_TRUE(hitRoutes.hits.empty()) << "the pass runs at the step after the contact";
    Steps(1);
    EXPECT_EQ(hitRoutes.hits, (std::vector<std::string>{"near direct", "mid pierce", "far pierce"}));
    // These 20 steps are 0.4 s and stay within the first cycle; the next ten bring it to 0.6 s and
    // so past the second pass at 0.5 s.
    Steps(20);
    EXPECT_EQ(hitRoutes.hits.size(), 3u) << "one pass per 0.5 s";
    Steps(10);
    EXPECT_EQ(hitRoutes.hits.size(), 6u);
    EXPECT_FLOAT_EQ(beam->Distance(), 50.0f) << "a penetrating beam reaches its full length";
}

// The contacts are visited by their bounds' centres from the beam, the nearest part is chosen
// by its position from the muzzle: a ship whose nearest part comes second in the visit is
// still the one hit directly, through the part visited first.
TEST_F(BeamTest, APenetratingBeamHitsTheShipOfTheNearestPartDirectlyThroughAnyOfItsParts) {
    record->penetrate = 2.0f;
    Core* ship = Ship("ship", TagUtility::Rivalry, 2, {0, 0, 10});
    const struct {
        const char* name;
        float z;       // the part's position along the beam
        float centreZ; // its box's centre, from the part
    } parts[] = {
        {"ship_first", 10.0f, -3.0f}, // visited first (centre at 7), its position farther (10)
        {"ship_nearest", 9.0f, 3.0f}, // the nearest by position (9), visited second (centre at 12)
    };
    for (const auto& p : parts) {
        engine::GameObject* part = engine::GameObject::Create(p.name, ship->transform());
        part->SetLayer(BattleLayers::device);
        part->SetTag(TagUtility::Rivalry);
        part->transform()->SetPosition({0, 0, p.z});
        auto* box = part->AddComponent<engine::BoxCollider>();
        box->size = {2, 2, 2};
        box->center = {0, 0, p.centreZ};
    }
    Core* far = Enemy("far", 30);
    BeamSkill* beam = Fire(far);
    ASSERT_TRUE(beam->Penetrate());
    for (int steps = 0; beam->ShipCount() < 3 && steps < 10; ++steps) {
        Steps(1);
    }
    ASSERT_EQ(beam->ShipCount(), 3);
    Steps(1);
    // Directness is settled for the ship and not for the part. Comparing parts would mark the ship
    // as pierced, since the part it is hit through is not the nearest one.
    EXPECT_EQ(hitRoutes.hits, (std::vector<std::string>{"ship direct", "far pierce"}));
}

// The near ship has two parts, yet each cycle gives it one hit and gives the far ship none. The 40
// steps cover 0.8 s, which holds the first pass and the one 0.5 s later.
TEST_F(BeamTest, ANonPenetratingBeamStopsAtTheFirstShip) {
    record->penetrate = 0.0f;
    Enemy("near", 10, 2);
    Core* far = Enemy("far", 30);
    BeamSkill* beam = Fire(far);
    EXPECT_FALSE(beam->Penetrate());
    Steps(40);
    ASSERT_EQ(hitRoutes.hits.size(), 2u) << "two cycles, one hit each";
    EXPECT_EQ(hitRoutes.hits[0], "near direct");
    EXPECT_EQ(hitRoutes.hits[1], "near direct");
    ASSERT_NE(beam->BlockCollider(), nullptr);
    EXPECT_LT(beam->Distance(), 15.0f) << "cut at the first ship";
}

TEST_F(BeamTest, AHostileShieldSkillCutsTheBeamUnlessItPenetrates) {
    struct Case {
        float penetrate;
        std::int32_t bePenetrated;
        bool shipHit;
    };
    // A shield with Is_BePenetrated 0 lets a penetrating beam through to the ship behind it, while
    // 1 stops even that beam. Without penetration the shield stops the beam in any case.
    const Case cases[] = {{0.0f, 0, false}, {2.0f, 0, true}, {2.0f, 1, false}};
    record->lifeTDistance = 50;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.penetrate + c.bePenetrated);
        SkillFactory::Reset();
        hitRoutes.hits.clear();
        record->penetrate = c.penetrate;
        auto shieldRecord = Record(SkillType::Shield);
        shieldRecord->targetType = static_cast<std::int32_t>(UnitType::Shield);
        record->SetEnemyValideMask("1,2,24");
        shieldRecord->Is_BePenetrated = c.bePenetrated;
        shieldRecord->lifeTime = 100.0f;
        ProbeSkill* shield = Probe(shieldRecord.get(), TagUtility::Rivalry, nullptr, &mgr);
        // The bubble of radius 2 at 8 covers 6 to 10 on the beam's line, so the beam meets it well
        // before the ship at 20.
        shield->transform()->SetPosition({0, 0, 8});
        engine::GameObject* bubble = engine::GameObject::Create("bubble", shield->transform());
        bubble->SetLayer(BattleLayers::skill);
        bubble->SetTag(TagUtility::Rivalry);
        bubble->AddComponent<engine::SphereCollider>()->radius = 2.0f;
        Core* target = Enemy("target", 20);
        BeamSkill* beam = Fire(target);
        Steps(10);
        EXPECT_EQ(!hitRoutes.hits.empty(), c.shipHit);
        EXPECT_EQ(beam->BlockCollider() == bubble->GetComponent<engine::Collider>(), !c.shipHit);
        EXPECT_FALSE(shield->byTrigger.empty()) << "the shield hears of the beam";
        // Being cut by a shield changes what a penetrating beam hits but not its length, which
        // drives the collider.
        if (c.penetrate > 1.0f) {
            EXPECT_FLOAT_EQ(beam->BeamLength().z, 50.0f) << "a penetrating beam keeps its full length";
        }
        engine::Object::DestroyImmediate(target->gameObject());
        engine::Object::DestroyImmediate(shield->gameObject());
    }
}

TEST_F(BeamTest, TargetLossAndPointBeams) {
    // A beam at a point, unblocked and not penetrating, shows no length.
    BeamSkill* atPoint = Fire(nullptr, true, {0, 0, 40});
    Steps(5);
    EXPECT_FALSE(atPoint->InPool());
    EXPECT_FLOAT_EQ(atPoint->Distance(), 0.0f);

    Core* target = Enemy("target", 45);
    BeamSkill* beam = Fire(target);
    Steps(5);
    ASSERT_FALSE(beam->IsDead());
    int ends = 0;
    // The hook takes the place of the real end and counts the calls. It also listens to the point
    // beam fired above, which must therefore stay alive for the count to be 1.
    hook::Scoped<&BeamSkill::DestroyTrigger> end([&](BeamSkill*) { ++ends; });
    target->SetIsDead(true);
    Steps(1);
    EXPECT_EQ(ends, 1) << "the beam ends the frame after its target";
}

// The count starts at guideTime and each aim takes one off until it is below 0, so a guideTime of
// 2 gives three aims.
TEST_F(BeamTest, AGuidedBeamReAimsGuideTimePlusOneTimes) {
    record->guideTime = 2;
    record->guideStartTime = 0.0f;
    record->guideInterval = 0.1f;
    record->cornerSpeed = 90.0f;
    record->maxAngle = 1;
    Core* target = Enemy("target", 20);
    target->transform()->SetPosition({10, 0, 20});
    GuideBeamSkill* beam = Guided(target);
    ASSERT_NE(beam, nullptr);
    std::vector<std::int32_t> counts;
    // 60 steps are 1.2 s, far more than three aims 0.1 s apart need, so the count has time to
    // settle at its last value.
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        // Keeps a value only when it differs from the one before, which turns 60 samples into the
        // sequence of counts.
        if (counts.empty() || counts.back() != beam->GuideCount()) {
            counts.push_back(beam->GuideCount());
        }
    }
    EXPECT_EQ(counts.front(), 2) << "ready after loading";
    EXPECT_EQ(counts.back(), -1);
    EXPECT_EQ(counts.size(), 4u) << "2, 1, 0, -1: three re-aims";
    EXPECT_GT(beam->transform()->forward().x, 0.1f) << "turned towards the target";
}

// Turning and aiming are separate: a maxAngle of 0 stops the turn, while the count still runs down
// and the lines still reach for the target.
TEST_F(BeamTest, AGuidedBeamTurnsAtItsCornerSpeedUpToItsMaxAngleEveryInterval) {
    rays.dressed = true;
    struct Case {
        std::int32_t maxAngle;
        float turnedAfterOneStep; // the forward's x
    };
    // 90 degrees a second over an angle of 26.6: a share of 0.068 of the turn a step of 0.02 s.
    for (const Case& c : {Case{1, 0.0303f}, Case{0, 0.0f}}) {
        SCOPED_TRACE(c.maxAngle);
        SkillFactory::Reset();
        SkillFactory::Init(&mgr);
        record->guideTime = 3;
        record->guideStartTime = 0.0f;
        record->guideInterval = 0.1f;
        record->cornerSpeed = 90.0f;
        record->maxAngle = c.maxAngle;
        Core* target = Enemy("target", 20);
        target->transform()->SetPosition({10, 0, 20});
        GuideBeamSkill* beam = Guided(target);
        while (!beam->IsReady()) {
            Steps(1);
        }
        Steps(1);
        ASSERT_EQ(beam->GuideCount(), 2) << "the first aim";
        EXPECT_NEAR(beam->transform()->forward().x, c.turnedAfterOneStep, 2e-3f);
        std::vector<int> aims;
        for (int step = 0; step < 20; ++step) {
            const std::int32_t before = beam->GuideCount();
            Steps(1);
            if (beam->GuideCount() != before) {
                aims.push_back(step);
            }
        }
        ASSERT_GE(aims.size(), 2u);
        // An interval of 0.1 s is five steps; a sixth is allowed because summed float steps can
        // fall just short of it.
        EXPECT_LE(aims[1] - aims[0], 6) << "an aim every 0.1 s";
        BeamLineDriver* line = beam->GetComponentInChildren<BeamLineDriver>();
        ASSERT_NE(line, nullptr);
        // The target at {10, 0, 20} is sqrt(500) = 22.36 away. The beam has not had to face it for
        // the lines to get this length, as the row without turning shows.
        EXPECT_NEAR(line->length(), std::sqrt(500.0f), 1e-3f) << "the lines reach the target";
        engine::Object::DestroyImmediate(target->gameObject());
    }
}

// The start time counts from the moment the beam is ready. One frame after that, at 0.1 s, the
// count is untouched; six more bring it to 0.7 s, when the first aim must have happened.
TEST_F(BeamTest, AGuidedBeamStartsAimingAfterItsStartTimeFromItsMuzzlesOffset) {
    record->guideTime = 2;
    record->guideStartTime = 0.5f;
    record->guideInterval = 0.1f;
    record->cornerSpeed = 90.0f;
    record->maxAngle = 1;
    Core* target = Enemy("target", 20);
    GuideBeamSkill* beam = Guided(target);
    beam->SetCorrect({1, 0, 0});
    int frames = 0;
    while (!beam->IsReady() && frames < 10) {
        engine::Engine::Step(0.1f);
        ++frames;
    }
    ASSERT_TRUE(beam->IsReady());
    engine::Engine::Step(0.1f);
    EXPECT_EQ(beam->GuideCount(), 2) << "not yet: 0.5 s to wait";
    EXPECT_EQ(beam->OriginPoint, (engine::Vector3{1, 0, 0})) << "the muzzle plus its offset";
    for (int i = 0; i < 6; ++i) {
        engine::Engine::Step(0.1f);
    }
    EXPECT_LT(beam->GuideCount(), 2);
}

// Reuses the beam fixture with the record switched to the main gun. The owner is marked as
// channelling because a gun whose ship is not channelling ends at once.
class MainGunTest : public BeamTest {
protected:
    void SetUp() override {
        BeamTest::SetUp();
        record->SetType(SkillType::MainGun);
        record->lifeTime = 1.0f;
        owner->UsedContinueSkill = true;
    }
    MainGunSkill* Gun(BaseCore* target) {
        return SkillFactory::CreateDef(SkillType::MainGun)
            .SetSkill(record)
            .SetName("gun")
            .SetTag(TagUtility::Client)
            .SetForward({0, 0, 1})
            .SetOwner(owner->gameObject())
            .SetReleaser(muzzle)
            .SetTarget(target)
            .SetBufferProps()
            .Create<MainGunSkill>();
    }
    // Frames of 0.1 s until the gun stops charging; `moveAfter3` is where the attack target
    // stands from the fourth frame on.
    int FramesToArm(ShipCore* attackTarget, engine::GameObject* loseAfter3 = nullptr,
                    const engine::Vector3* moveAfter3 = nullptr) {
        // The lambda holds the parameter by reference, so setting it to null or moving the target
        // later in the loop changes what the ship reports from the next frame on.
        hook::Scoped<&Core::GetAttackTarget> aim([&](Core*) { return attackTarget; });
        SkillFactory::Reset();
        // The gun itself has no target. What may stretch the charge is the ship's attack target,
        // which the hook supplies.
        Gun(nullptr);
        EXPECT_TRUE(owner->IsStoraging);
        for (int frame = 1; frame <= 100; ++frame) {
            engine::Engine::Step(0.1f);
            if (frame == 3 && loseAfter3 != nullptr) {
                engine::Object::DestroyImmediate(loseAfter3);
                // Cleared together with the destroyed object, so the hook answers that there is no
                // target instead of handing out a dangling pointer.
                attackTarget = nullptr;
            }
            if (frame == 3 && moveAfter3 != nullptr) {
                attackTarget->GoObject()->transform()->SetPosition(*moveAfter3);
            }
            if (!owner->IsStoraging) {
                return frame;
            }
        }
        // Tells the caller that the gun was still charging after 100 frames, a value no real
        // arming frame can have.
        return -1;
    }
};

// The charge is stretched only if the ship has an attack target it does not face yet and
// maxConnectTime is above the normal charge. Each call below takes one of these conditions away
// and expects the plain six frames.
TEST_F(MainGunTest, TheChargeRunsLongerOnlyWhileTheShipTurnsOntoItsTarget) {
    record->connectTime = 0.5f; // C = 0.49: armed on the sixth frame of 0.1 s
    record->maxConnectTime = 1.0f;
    Core* ahead = Enemy("ahead", 30);
    Core* aside = Enemy("aside", 0);
    aside->transform()->SetPosition({30, 0, 0});
    const int plain = FramesToArm(nullptr);
    EXPECT_EQ(plain, 6);
    EXPECT_EQ(FramesToArm(ahead), plain) << "already facing: no extension";
    const int turning = FramesToArm(aside);
    EXPECT_GT(turning, plain);
    // The charge for a connect time of 0.5 s is 0.49 s, so a maximum of exactly 0.49 leaves no
    // room to stretch it.
    record->maxConnectTime = 0.49f;
    EXPECT_EQ(FramesToArm(aside), plain) << "maxConnectTime not above the charge";
    record->maxConnectTime = 1.0f;
    Core* lost = Enemy("lost", 0);
    lost->transform()->SetPosition({-30, 0, 0});
    const int resumed = FramesToArm(lost, lost->gameObject());
    EXPECT_GT(resumed, plain);
    // The target disappears after three frames: those frames already cost some time, but the rest
    // of the charge runs on as usual.
    EXPECT_LT(resumed, turning) << "a lost target resumes the charge";
    // 30 degrees off (dot 0.87) is on target.
    Core* near = Enemy("near", 0);
    near->transform()->SetPosition({15, 0, 25.98f});
    EXPECT_EQ(FramesToArm(near), plain) << "within a dot of 0.8";
    // Once on target, a target that then moves aside gets no extension.
    Core* moving = Enemy("moving", 30);
    const engine::Vector3 aside3{30, 0, 0};
    EXPECT_EQ(FramesToArm(moving, nullptr, &aside3), plain) << "the extension is gone for good";
    // The charge is 98% of the connect time: 5.88 s is 59 frames of 0.1 s, not 60.
    record->connectTime = 6.0f;
    record->maxConnectTime = 0.0f;
    // 59 frames for the charge and one before it is counted, just as 0.49 s gave five and one. A
    // charge of the full 6 s would take longer.
    EXPECT_EQ(FramesToArm(nullptr), 60);
}

TEST_F(MainGunTest, TheShareOfATickCountsTheDamageCyclesOfItsLifeRoundedUp) {
    struct Case {
        float lifeTime;
        std::int32_t per, muzzles;
        float cardinal;
    };
    // The gun has three cycles a second where the beam has two. A life of 0.5 s holds 1.5 cycles,
    // rounded up to 2 and giving 0.5; in the last row two shots, a muzzle count of 0 taken as 1
    // and three cycles give 1/6.
    const Case cases[] = {{1.0f, 1, 1, 1.0f / 3.0f}, {0.5f, 1, 1, 0.5f}, {1.0f, 2, 0, 1.0f / 6.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lifeTime + c.per);
        SkillFactory::Reset();
        SkillFactory::Init(&mgr);
        record->lifeTime = c.lifeTime;
        record->perShootNumber = c.per;
        record->virtualMuzzleNum = c.muzzles;
        EXPECT_FLOAT_EQ(Gun(nullptr)->Cardinal(), c.cardinal);
    }
}

TEST_F(MainGunTest, TheChargeEffectSitsAtTheMuzzleAndGoesAfterTheIgnition) {
    record->muzzleEffect = "Charge";
    record->missileIgnitionTime = 0.5f;
    MainGunSkill* gun = Gun(nullptr);
    gun->SetCorrect({1, 0, 0});
    engine::Engine::Step(0.1f);
    engine::GameObject* charge = engine::GameObject::Find("Charge");
    ASSERT_NE(charge, nullptr);
    EXPECT_EQ(charge->transform()->position(), (engine::Vector3{1, 0, 0}));
    int frames = 1;
    while (!gun->IsReady() && frames < 20) {
        engine::Engine::Step(0.1f);
        ++frames;
    }
    ASSERT_TRUE(gun->IsReady());
    // The effect stays through the charge and goes only when the ignition time after arming is
    // over, so the check starts from the frame the gun became ready.
    ExpectIgnitionLasts("Charge");
}

TEST_F(MainGunTest, TheGunHoldsAlongItsMuzzleAndItsDistancesCountFromIt) {
    MainGunSkill* gun = Gun(nullptr);
    gun->SetCorrect({0, 0, 2});
    Steps(3);
    muzzle->SetPosition({4, 0, 0});
    muzzle->SetForward({1, 0, 0});
    Steps(1);
    // The offset turns with the muzzle: 2 ahead of a muzzle at {4, 0, 0} that faces +x is {6, 0,
    // 0}. Adding it in world axes would give {4, 0, 2}.
    EXPECT_NEAR((gun->transform()->position() - engine::Vector3{6, 0, 0}).magnitude(), 0.0f, 1e-4f)
        << "the muzzle's point of the offset";
    EXPECT_NEAR(gun->transform()->forward().x, 1.0f, 1e-5f);
    EXPECT_NEAR((gun->OriginPoint - engine::Vector3{6, 0, 0}).magnitude(), 0.0f, 1e-4f);
}

// What ends a gun depends on its owner. With a ship it lives as long as that ship lives and
// channels, and losing the muzzle does not matter; without one, the muzzle is what it depends on.
TEST_F(MainGunTest, LifeAndWhatKeepsItAlive) {
    enum class End { Life, ShipDies, MuzzleGoes, Channelling };
    struct Case {
        End end;
        bool shipOwner;
        bool ends;
    };
    const Case cases[] = {{End::Life, true, true},         {End::ShipDies, true, true},
                          {End::MuzzleGoes, false, true},  {End::MuzzleGoes, true, false},
                          {End::Channelling, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.end) * 10 + c.shipOwner);
        SkillFactory::Reset();
        SkillFactory::Init(&mgr);
        owner->SetIsDead(false);
        owner->UsedContinueSkill = true;
        engine::Transform* gunMuzzle = engine::GameObject::Create("Muzzle_2", owner->transform())->transform();
        record->lifeTime = c.end == End::Life ? 1.0f : 100.0f;
        auto* gun = SkillFactory::CreateDef(SkillType::MainGun)
                        .SetSkill(record)
                        .SetName("gun")
                        .SetTag(TagUtility::Client)
                        .SetOwner(c.shipOwner ? owner->gameObject() : nullptr)
                        .SetReleaser(gunMuzzle)
                        .SetBufferProps()
                        .Create<MainGunSkill>();
        for (int i = 0; i < 5 && !gun->IsReady(); ++i) {
            engine::Engine::Step(0.1f);
        }
        ASSERT_TRUE(gun->IsReady());
        int ends = 0;
        // Set up only after the gun is ready, so that the count starts at 0 for the case and the
        // ends of earlier guns are not in it.
        hook::Scoped<&MainGunSkill::DestroyTrigger> end([&](MainGunSkill*) { ++ends; });
        switch (c.end) {
        case End::Life: break;
        case End::ShipDies: owner->SetIsDead(true); break; // its own states stay still below
        case End::MuzzleGoes: engine::Object::DestroyImmediate(gunMuzzle->gameObject()); break;
        case End::Channelling: owner->UsedContinueSkill = false; break; // no ship: no channel to leave
        }
        if (c.end == End::Life) {
            // Nine frames are 0.9 s of a life of 1 s. Three more pass the end with some margin for
            // rounding, and the end must still be counted once.
            for (int i = 0; i < 9; ++i) {
                engine::Engine::Step(0.1f);
            }
            EXPECT_EQ(ends, 0) << "still within a life of 1 s";
            for (int i = 0; i < 3; ++i) {
                engine::Engine::Step(0.1f);
            }
        } else {
            // The ship does not run its frame: what a dead ship's states would clear stays set.
            owner->gameObject()->SetActive(false);
            // The row with a ship but no muzzle expects no end here, so a ship that is only
            // switched off does not end its gun.
            engine::Engine::Step(0.1f);
            owner->gameObject()->SetActive(true);
        }
        EXPECT_EQ(ends, c.ends ? 1 : 0);
    }
    owner->SetIsDead(false);
}

TEST_F(MainGunTest, ChecksItsDamageThreeTimesASecond) {
    record->penetrate = 0.0f;
    record->lifeTime = 100.0f;
    Core* target = Enemy("target", 10);
    Gun(target);
    // Waits for the first pass, so that the two seconds below are counted from a hit and not from
    // the loading.
    for (int i = 0; i < 10 && hitRoutes.hits.empty(); ++i) {
        Steps(1);
    }
    ASSERT_EQ(hitRoutes.hits.size(), 1u);
    // Rounded because 1 / 0.02 in floats can land just below 50, and cutting it off would lose a
    // step.
    const int perSecond = static_cast<int>(std::lround(1.0f / engine::Time::fixedDeltaTime()));
    Steps(2 * perSecond);
    EXPECT_EQ(hitRoutes.hits.size(), 6u) << "five more cycles of 0.333 s in 2 s";
}

TEST_F(MainGunTest, TheBodyAnimationFollowsTheLifeGone) {
    rays.dressed = true;
    record->lifeTime = 2.0f;
    MainGunSkill* gun = Gun(nullptr);
    for (int i = 0; i < 5 && !gun->IsReady(); ++i) {
        engine::Engine::Step(0.1f);
    }
    ASSERT_TRUE(gun->IsReady());
    for (int i = 0; i < 10; ++i) {
        engine::Engine::Step(0.1f);
    }
    engine::Animator* animator = gun->GetComponentInChildren<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    // Ten frames of 0.1 s use up 1 s of a life of 2 s, so the share is 0.5. One frame more or less
    // is 0.05, which the tolerance covers.
    EXPECT_NEAR(animator->GetFloat(engine::Animator::StringToHash("Duration")), 0.5f, 0.06f);
}

// The collider and the lines use different lengths: the collider runs to the aimed point on the
// target, the lines only to the place where the beam meets its blocker.
TEST_F(MainGunTest, ABlockedBeamStopsAtItsBlockerAndItsLinesAtTheHitPoint) {
    rays.dressed = true;
    record->penetrate = 0.0f;
    Core* target = Enemy("target", 10);
    MainGunSkill* gun = Gun(target);
    gun->SetCorrect({0, 0, 2}); // the gun stands 2 ahead, aiming 2 to the side of the target
    Steps(20);
    ASSERT_NE(gun->BlockCollider(), nullptr);
    // From the gun at {0, 0, 2} the aimed point is 8 ahead and 2 aside, so the length is sqrt(68)
    // = 8.25 and not the 8 to the target's centre.
    EXPECT_NEAR(gun->BeamLength().z, std::sqrt(4.0f + 64.0f), 1e-3f) << "to the target's offset point";
    BeamLineDriver* line = gun->GetComponentInChildren<BeamLineDriver>();
    ASSERT_NE(line, nullptr);
    EXPECT_FLOAT_EQ(line->length(), gun->Distance());
    EXPECT_LT(gun->Distance(), 8.0f) << "to where the beam meets the blocker";
    engine::Collider* main = gun->GetComponentInChildren<engine::BoxCollider>();
    ASSERT_NE(main, nullptr);
    EXPECT_FLOAT_EQ(main->transform()->localScale().z, gun->BeamLength().z) << "the collider is stretched";
}

// A gun that does not penetrate takes its full length at once, while a penetrating one grows
// towards it frame by frame.
TEST_F(MainGunTest, LengthLifeAndChannelling) {
    Core* target = Enemy("target", 10);
    MainGunSkill* gun = Gun(target);
    EXPECT_FLOAT_EQ(gun->Cardinal(), 1.0f / 3.0f);
    Steps(4);
    EXPECT_FLOAT_EQ(gun->BeamLength().z, 50.0f) << "not penetrating, nothing blocking: full length";

    SkillFactory::Reset();
    record->penetrate = 2.0f;
    gun = Gun(target);
    std::vector<float> lengths;
    for (int i = 0; i < 4; ++i) {
        engine::Engine::Step(0.02f);
        lengths.push_back(gun->BeamLength().z);
    }
    // The share for a frame is 0.02 * 15 = 0.3, so the first growth goes from 0 to 15. The next
    // adds 0.3 of the remaining 35, reaching 25.5, so the length nears 50 in ever smaller steps.
    EXPECT_FLOAT_EQ(lengths[2], 50.0f * 0.3f) << "grows by lerp of dt x 15";
    EXPECT_GT(lengths[3], lengths[2]);
    EXPECT_LT(lengths[3], 50.0f);

    int ends = 0;
    hook::Scoped<&MainGunSkill::DestroyTrigger> end([&](MainGunSkill*) { ++ends; });
    // This gun has a ship as owner, so clearing the flag ends it at the next step even though its
    // life is not over.
    owner->UsedContinueSkill = false;
    Steps(1);
    EXPECT_EQ(ends, 1) << "leaving the channel ends the gun";
}

// The charging flag sits on the ship and outlives the gun. If taking the gun back during its
// charge left it set, the ship would go on counting as charging with no gun left to arm and clear
// it.
TEST_F(MainGunTest, RecyclingAChargingGunClearsTheFlag) {
    record->connectTime = 5.0f;
    MainGunSkill* gun = Gun(nullptr);
    Steps(2);
    ASSERT_TRUE(owner->IsStoraging);
    SkillFactory::Recycle(gun);
    EXPECT_FALSE(owner->IsStoraging);
}

} // namespace
} // namespace vor::test
