// The cannon skill: guidance counts and limits, speed, survival distance, target point,
// jamming, the contact throttle, direct hits against the following area damage, shields,
// reflection and the fire halo's borrowed target kind.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/units/ships/DefenseController.h"
#include "battle/units/skills/CannonSkill.h"
#include "battle/units/skills/HaloSkill.h"
#include "battle/units/skills/ShieldSkill.h"
#include "battle/units/skills/SkillCollider.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/hook/Hook.h"
#include "tests/battle/units/skills/SkillTestSupport.h"

namespace vor::test {
namespace {

// Bodies ("Shell...") carry a sphere collider on the skill layer.
class ShellLoader : public PlainLoader {
public:
    engine::GameObject* LoadObject(std::string_view name) override {
        if (auto it = prepared.find(std::string(name)); it != prepared.end()) {
            loaded.emplace_back(name);
            return it->second;
        }
        engine::GameObject* go = PlainLoader::LoadObject(name);
        if (go != nullptr && name.starts_with("Shell")) {
            go->SetLayer(BattleLayers::skill);
            auto* body = go->AddComponent<engine::SphereCollider>();
            body->radius = 0.5f;
            body->isTrigger = true;
        }
        return go;
    }
    std::map<std::string, engine::GameObject*> prepared; // handed out as they are, by name
};

class CannonTest : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        SkillResourcer::SetLoader(&shells);
    }
    std::shared_ptr<SkillData> Shell() {
        auto d = Record(SkillType::Bullet);
        d->bulletEffect = "Shell";
        d->destroyEffect = "Boom";
        d->airEffect = "Puff";
        d->initSpeed = 10;
        d->maxSpeed = 10;
        d->lifeTime = 100.0f;
        d->lifeTDistance = SkillData::Endless;
        d->SetEnemyValideMask("1,2");
        return d;
    }
    CannonSkill* Fire(SkillData* d, engine::Vector3 at = {}, engine::Vector3 forward = {0, 0, 1},
                      ISkillManager* mgr = nullptr, std::string_view tag = TagUtility::Client) {
        SkillFactory::Init(mgr);
        return SkillFactory::CreateDef(SkillType::Bullet)
            .SetSkill(d)
            .SetPosition(at)
            .SetForward(forward)
            .SetTag(tag)
            .SetName("shell")
            .Create<CannonSkill>();
    }
    static void Frames(int n, float dt = 0.05f) {
        for (int i = 0; i < n; ++i) {
            engine::Engine::Step(dt);
        }
    }
    engine::Collider* Hull(Core* ship) {
        return ship->gameObject()->AddComponent<engine::SphereCollider>();
    }
    engine::Collider* Body(CannonSkill* s) { return s->gameObject()->GetComponentInChildren<engine::SphereCollider>(); }
    ShellLoader shells;
};

TEST_F(CannonTest, GuidanceRunsItsCountAndAnEndlessOneIgnoresCancel) {
    struct Case {
        std::int32_t guideTime;
        std::int32_t maxAngle;
        bool cancel;
        std::int32_t countAfter;
        bool turns;
    };
    const Case cases[] = {
        {0, 360, false, -1, false},                                      // no guidance
        {3, 360, false, -1, true},                                       // four updates, then none
        {3, 0, false, -1, false},                                        // updates run, never turns
        {SkillData::Endless, 360, true, 0, true},                        // cancel does not end it
    };
    for (const Case& c : cases) {
        auto d = Shell();
        d->guideTime = c.guideTime;
        d->maxAngle = c.maxAngle;
        d->guideInterval = 0.1f;
        d->cornerSpeed = 20.0f;
        int updates = 0;
        CannonSkill* s = Fire(d.get());
        SkillFactory::Init(nullptr);
        AbstractSkill* plain = s;
        plain->BindingTargetPoint({200, 0, 0}, true);
        std::int32_t last = s->GuideCount();
        for (int i = 0; i < 40; ++i) {
            if (c.cancel) {
                s->CancelGuided();
            }
            engine::Engine::Step(0.05f);
            if (s->GuideCount() != last) {
                ++updates;
                last = s->GuideCount();
            }
        }
        SCOPED_TRACE(c.guideTime);
        if (c.guideTime == 3) {
            EXPECT_EQ(updates, 4);
        }
        if (c.countAfter == -1) {
            EXPECT_EQ(s->GuideCount(), -1);
        }
        EXPECT_EQ(s->transform()->forward().x > 0.01f, c.turns);
        SkillFactory::Recycle(s);
    }
}

TEST_F(CannonTest, SpeedFollowsAccelerationWithinTheRecordsTop) {
    struct Case {
        std::int32_t init, accel, max;
        float moveSpeedPercent;
        float expected;
    };
    const Case cases[] = {
        {20, 40, 10, 0.0f, 10.0f}, // above the top with a positive acceleration: slows to it and holds
        {20, 0, 10, 0.0f, 10.0f},  // no acceleration: cut to the top at once
        {0, 20, 10, 0.0f, 10.0f},  // accelerates up to the top
        {5, -100, 10, 0.0f, 0.0f}, // a negative acceleration stops it
        {0, 40, 10, 1.0f, 10.0f},  // a speed buff only picks the branch: the record's top still holds
    };
    for (const Case& c : cases) {
        auto d = Shell();
        d->initSpeed = c.init;
        d->acceleration = c.accel;
        d->maxSpeed = c.max;
        CannonSkill* s = Fire(d.get());
        s->BufferProperties()->moveSpeedPercent = c.moveSpeedPercent;
        Frames(40);
        EXPECT_FLOAT_EQ(s->Speed, c.expected) << c.init << " " << c.accel << " " << c.moveSpeedPercent;
        SkillFactory::Recycle(s);
    }
    auto d = Shell();
    d->acceleration = 5;
    CannonSkill* locked = Fire(d.get());
    locked->LockSpeed(-20); // a lock stronger than the acceleration
    EXPECT_EQ(locked->Acceleration(), -15);
    Frames(40);
    EXPECT_FLOAT_EQ(locked->Speed, 0.0f);
    const engine::Vector3 still = locked->transform()->position();
    Frames(2);
    EXPECT_EQ(locked->transform()->position(), still);
}

// The trail lingers for its renderer's time plus its animator's clips, or for its particles
// when those add up to nothing; never past one second.
TEST_F(CannonTest, TheTrailLingersForItsTimeAndClipsOrElseItsParticles) {
    struct Case {
        const char* name;
        float trailTime;          // negative: no trail renderer
        std::vector<float> clips; // the animator's clips; none: no animator
        float particles;          // negative: no particle system
        float linger;
    };
    const Case cases[] = {
        {"TrailA", 0.25f, {0.25f, 0.125f}, 0.5f, 0.625f}, // time and clips; the particles not asked
        {"TrailB", 0.0f, {0.0f}, 0.5f, 0.5f},              // nothing above 0: the particles
        {"TrailC", -1.0f, {0.375f}, 0.5f, 0.375f},         // clips alone
        {"TrailD", 0.75f, {0.75f}, -1.0f, 1.0f},           // capped at one second
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* trail = engine::GameObject::Create(c.name);
        if (c.trailTime >= 0.0f) {
            trail->AddComponent<engine::TrailRenderer>()->time = c.trailTime;
        }
        engine::Animator* animator = nullptr;
        if (!c.clips.empty()) {
            animator = engine::GameObject::Create("look", trail->transform())->AddComponent<engine::Animator>();
            auto* controller = engine::Object::Adopt(std::make_unique<engine::RuntimeAnimatorController>("fade"));
            for (float length : c.clips) {
                auto* clip = engine::Object::Adopt(std::make_unique<engine::AnimationClip>("clip"));
                clip->length = length;
                controller->animationClips.emplace_back(clip);
            }
            animator->SetRuntimeAnimatorController(controller);
        }
        if (c.particles >= 0.0f) {
            trail->AddComponent<engine::ParticleSystem>()->main().duration = c.particles;
        }
        shells.prepared[c.name] = trail;
        auto d = Shell();
        d->trailEffect = c.name;
        CannonSkill* s = Fire(d.get());
        Frames(3); // ready, then lit after an ignition time of 0
        ASSERT_EQ(trail->transform()->parent(), s->transform()) << "the trail flies with the shell";
        shells.unloaded.clear();
        SkillFactory::Recycle(s);
        ASSERT_EQ(shells.unloaded.size(), 2u); // the body and the trail
        EXPECT_EQ(shells.unloaded.back(), std::string(c.name) + "@" + std::to_string(c.linger));
    }
}

// A shell that other skill objects can shoot down carries a kinematic body without gravity;
// the same pooled shell fired from a record that cannot be shot down carries none.
TEST_F(CannonTest, AShellThatCanBeShotDownCarriesAKinematicBody) {
    auto hard = Shell();
    hard->destroyed = true;
    CannonSkill* s = Fire(hard.get());
    engine::Rigidbody* body = s->gameObject()->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(body->useGravity);
    SkillFactory::Recycle(s);
    CannonSkill* again = Fire(Shell().get());
    ASSERT_EQ(again, s) << "the pooled shell comes back";
    Frames(1); // removals take effect at the end of the frame
    EXPECT_EQ(again->gameObject()->GetComponent<engine::Rigidbody>(), nullptr);
}

TEST_F(CannonTest, SurvivalDistanceCountsFromReleaseOrFromTheReleaser) {
    for (SkillType kind : {SkillType::Bullet, SkillType::Meteorite}) {
        auto d = Shell();
        d->SetType(kind);
        d->lifeTDistance = 5;
        engine::GameObject* muzzle = engine::GameObject::Create("muzzle");
        SkillFactory::Init(nullptr);
        auto* s = SkillFactory::CreateDef(kind).SetSkill(d.get()).SetForward({0, 0, 1}).SetReleaser(muzzle->transform())
                      .Create<CannonSkill>();
        // The releaser keeps pace with the projectile.
        bool ended = false;
        for (int i = 0; i < 40 && !ended; ++i) {
            muzzle->transform()->SetPosition(s->transform()->position());
            engine::Engine::Step(0.05f);
            ended = s->InPool();
        }
        EXPECT_EQ(ended, kind == SkillType::Bullet) << static_cast<int>(kind);
        EXPECT_EQ(shells.loaded.back(), ended ? "Puff" : "Shell");
    }
}

TEST_F(CannonTest, ATargetPointWithinTenEndsItUnlessTheDeviceAimsADirection) {
    for (auto launch : {TacticalLaunchType::Line, TacticalLaunchType::SpecificDir}) {
        auto d = Shell();
        d->SetTacticalLaunchType(launch);
        CannonSkill* s = Fire(d.get());
        static_cast<AbstractSkill*>(s)->BindingTargetPoint({0, 0, 12}, true);
        Frames(10); // reaches z > 2
        EXPECT_EQ(s->InPool(), launch == TacticalLaunchType::Line);
    }
}

TEST_F(CannonTest, JammingSwapsSidesAndDropsTheTarget) {
    Core* enemy = Ship("enemy", TagUtility::Rivalry);
    CannonSkill* s = SkillFactory::CreateDef(SkillType::Bullet).SetSkill(Shell().get()).SetTag(TagUtility::Client)
                         .SetTarget(enemy).Create<CannonSkill>();
    s->Interfere();
    EXPECT_EQ(s->gameObject()->tag(), TagUtility::Rivalry);
    EXPECT_EQ(s->Target(), nullptr);
    s->Interfere();
    EXPECT_EQ(s->gameObject()->tag(), TagUtility::Client);
}

TEST_F(CannonTest, ADirectHitIsSparedTheFollowingAreaDamage) {
    RoutingSkillManager mgr(&routes);
    Core* enemy = Ship("enemy", TagUtility::Rivalry, 2, {0, 0, 3});
    Core* other = Ship("other", TagUtility::Rivalry, 2, {2, 0, 3});
    engine::Collider* hull = Hull(enemy);
    Hull(other);
    for (auto [range, expected] :
         {std::pair{20, std::vector<std::string>{"Ship enemy", "Ship other"}}, {0, std::vector<std::string>{"Ship enemy"}}}) {
        routes.calls.clear();
        auto d = Shell();
        d->rangeOfAction = range;
        CannonSkill* s = Fire(d.get(), {}, {0, 0, 1}, &mgr);
        Frames(1);
        ASSERT_NE(Body(s), nullptr);
        engine::Physics::BeginContact(Body(s), hull);
        std::vector<std::string> damage;
        for (const auto& call : routes.calls) {
            if (call.starts_with("Ship")) {
                damage.push_back(call);
            }
        }
        EXPECT_EQ(damage, expected) << range;
        EXPECT_TRUE(s->InPool()); // exploded and recycled in the same call
        EXPECT_EQ(shells.loaded.back(), "Boom");
    }
}

// A ship whose hull refused the contact's damage is still behind the shell: its air burst
// spares it and hits only the others in the radius.
TEST_F(CannonTest, AShipThatRefusedTheContactIsSparedByTheBurst) {
    RoutingSkillManager mgr(&routes);
    Core* enemy = Ship("enemy", TagUtility::Rivalry, 2, {0, 0, 3});
    Core* other = Ship("other", TagUtility::Rivalry, 2, {2, 0, 3});
    engine::Collider* hull = Hull(enemy);
    Hull(other);
    auto d = Shell();
    d->rangeOfAction = 20;
    CannonSkill* s = Fire(d.get(), {}, {0, 0, 1}, &mgr);
    Frames(1);
    routes.accept = false;
    routes.calls.clear();
    engine::Physics::BeginContact(Body(s), hull);
    EXPECT_EQ(routes.calls, std::vector<std::string>{"Ship enemy"});
    ASSERT_FALSE(s->InPool()) << "a refused hit does not end the shell";
    EXPECT_TRUE(s->Protects(enemy->gameObject()));
    EXPECT_FALSE(s->AlreadyHit(enemy->gameObject()));
    routes.accept = true;
    routes.calls.clear();
    s->DestroyTrigger();
    std::vector<std::string> damage;
    for (const auto& call : routes.calls) {
        if (call.starts_with("Ship")) {
            damage.push_back(call);
        }
    }
    EXPECT_EQ(damage, std::vector<std::string>{"Ship other"});
}

TEST_F(CannonTest, AnOpenShieldSparesItsShipAndADefenderInTheRadiusIsHit) {
    RoutingSkillManager mgr(&routes);
    Core* shielded = Ship("shielded", TagUtility::Rivalry, 2, {0, 0, 3});
    Hull(shielded);
    engine::GameObject* bubble = engine::GameObject::Create("bubble", shielded->transform());
    bubble->SetLayer(BattleLayers::shield);
    bubble->SetTag(TagUtility::Rivalry);
    bubble->AddComponent<engine::SphereCollider>();
    hook::Scoped<&DefenseController::IsOpen> open([](const DefenseController*) { return true; });
    auto d = Shell();
    d->rangeOfAction = 20;
    CannonSkill* s = Fire(d.get(), {}, {0, 0, 1}, &mgr);
    Frames(1);
    routes.calls.clear();
    s->DestroyTrigger(); // an air burst while alive deals area damage
    EXPECT_EQ(routes.calls, (std::vector<std::string>{"Shield shielded", "Remove shell"}));
}

TEST_F(CannonTest, ContactsFromFriendsAreThrottledButHostileOnesNever) {
    RoutingSkillManager mgr(&routes);
    Core* friendShip = Ship("friend", TagUtility::Client, 2, {0, 0, 3});
    engine::Collider* friendHull = Hull(friendShip);
    auto d = Shell();
    d->SetPlayerValideMask("3");
    d->penetrate = 1.0f; // passes through: stays alive for the second contact
    CannonSkill* s = Fire(d.get(), {}, {0, 0, 1}, &mgr);
    Frames(1);
    Core* second = Ship("second", TagUtility::Client, 2, {0, 0, 4});
    engine::Collider* secondHull = Hull(second);
    routes.calls.clear();
    engine::Physics::BeginContact(Body(s), friendHull);
    engine::Physics::BeginContact(Body(s), secondHull); // within 0.25 s of real time
    EXPECT_EQ(routes.calls, std::vector<std::string>{"Ship friend"});
    Core* enemy = Ship("enemy", TagUtility::Rivalry, 2, {0, 0, 4});
    engine::Physics::BeginContact(Body(s), Hull(enemy));
    EXPECT_EQ(routes.calls.back(), "Ship enemy");
    EXPECT_TRUE(s->IsPenetrateDamage);
}

TEST_F(CannonTest, AHostileShieldReflectsAndBeamsChangeNothing) {
    auto d = Shell();
    d->SetEnemyValideMask("24");
    CannonSkill* s = Fire(d.get(), {}, {0, 0, 1});
    Frames(1);
    auto shieldRecord = Record(SkillType::Shield);
    shieldRecord->targetType = 24;
    auto* shield = SkillFactory::CreateDef<ShieldSkill>().SetSkill(shieldRecord.get()).SetTag(TagUtility::Rivalry)
                       .SetForward({0, 0, -1}).Create();
    for (SkillType kind : {SkillType::Beam, SkillType::Halo, SkillType::MainGun, SkillType::EMP}) {
        auto record = Record(kind);
        auto* other = SkillFactory::CreateDef<ProbeSkill>().SetSkill(record.get()).SetTag(TagUtility::Rivalry).Create();
        s->ByTrigger(other, nullptr);
        EXPECT_TRUE(Body(s)->enabled);
        EXPECT_FALSE(s->IsDead());
        EXPECT_FALSE(s->IsPenetrateDamage);
        EXPECT_EQ(s->transform()->forward(), engine::Vector3(0, 0, 1)) << static_cast<int>(kind);
    }
    s->ByTrigger(shield, nullptr);
    EXPECT_FALSE(Body(s)->enabled);
    EXPECT_NEAR(s->transform()->forward().z, -1.0f, 1e-5f);
    s->ByTrigger(shield, nullptr); // the same shield again: only marks penetrate damage
    EXPECT_TRUE(s->IsPenetrateDamage);
    Frames(4, 0.1f);
    EXPECT_FALSE(Body(s)->enabled);
    Frames(2, 0.1f);
    EXPECT_TRUE(Body(s)->enabled); // back after 0.5 s
}

TEST_F(CannonTest, APenetratingShellPassesAShieldUnlessTheShieldStopsEverything) {
    for (auto [stops, reflected] : {std::pair{0, false}, {1, true}}) {
        auto d = Shell();
        d->penetrate = 2.0f; // always penetrates
        CannonSkill* s = Fire(d.get(), {}, {0, 0, 1});
        Frames(1);
        ASSERT_TRUE(s->Penetrates());
        auto shieldRecord = Record(SkillType::Shield);
        shieldRecord->Is_BePenetrated = stops;
        auto* shield = SkillFactory::CreateDef<ShieldSkill>().SetSkill(shieldRecord.get()).SetTag(TagUtility::Rivalry)
                           .SetForward({0, 0, -1}).Create();
        s->ByTrigger(shield, nullptr);
        EXPECT_EQ(!Body(s)->enabled, reflected) << stops;
        EXPECT_EQ(s->transform()->forward().z < 0.0f, reflected) << stops;
        SkillFactory::Recycle(s);
    }
}

TEST_F(CannonTest, ARecycleKillsAPendingReEnable) {
    CannonSkill* s = Fire(Shell().get());
    Frames(1);
    auto shieldRecord = Record(SkillType::Shield);
    auto* shield = SkillFactory::CreateDef<ShieldSkill>().SetSkill(shieldRecord.get()).SetTag(TagUtility::Rivalry)
                       .Create();
    s->ByTrigger(shield, nullptr);
    SkillFactory::Recycle(s);
    CannonSkill* again = Fire(Shell().get());
    ASSERT_EQ(again, s);
    Frames(1);
    engine::Collider* body = Body(again);
    ASSERT_NE(body, nullptr);
    body->enabled = false; // switched off by the new flight's own business
    Frames(8, 0.1f);
    EXPECT_FALSE(body->enabled); // the old flight's re-enable is gone
}

// Writes down the record's target kind when the projectile reports its end.
class KindAtRemoval : public RecordingRoutes {
public:
    void RemoveSkill(AbstractSkill* skill) override { kinds.push_back(skill->Data()->targetType); }
    std::vector<std::int32_t> kinds;
};

TEST_F(CannonTest, EachAreaExplosionTakesAHaloIndexAndLendsItsTargetKind) {
    KindAtRemoval removal;
    RoutingSkillManager mgr(&removal);
    auto d = Shell();
    d->rangeOfAction = 5;
    d->haloRange = 3.0f;
    d->targetType = 22;
    auto indexes = std::make_shared<SkillIndexQueue>(SkillIndexQueue{71});
    for (int round = 0; round < 2; ++round) {
        SkillFactory::Init(&mgr);
        auto* s = SkillFactory::CreateDef(SkillType::Bullet).SetSkill(d.get()).SetIndexs(indexes).Create<CannonSkill>();
        Frames(1);
        s->DestroyTrigger();
        EXPECT_EQ(d->targetType, 22);
        EXPECT_EQ(d->cacheTargetType, -1);
    }
    EXPECT_EQ(removal.kinds, (std::vector<std::int32_t>{26, 22})); // no index left: no halo the second time
    EXPECT_TRUE(indexes->empty());
    EXPECT_EQ(SkillFactory::PoolOf(SkillClass::Of<HaloSkill>())->UsedCount(), 1u);
}

TEST_F(CannonTest, TwoHalosOfOneShellGiveTheRecordItsOwnKindBack) {
    RoutingSkillManager mgr(&routes);
    auto d = Shell();
    d->rangeOfAction = 5;
    d->haloRange = 3.0f;
    d->targetType = 22;
    SkillFactory::Init(&mgr);
    auto* s = SkillFactory::CreateDef(SkillType::Bullet)
                  .SetSkill(d.get())
                  .SetIndexs(std::make_shared<SkillIndexQueue>(SkillIndexQueue{71, 72}))
                  .Create<CannonSkill>();
    Frames(1);
    Core* shielded = Ship("shielded", TagUtility::Rivalry, 2, {0, 0, 30});
    s->ByTriggerDefender(shielded, nullptr); // a defender hit leaves the first halo
    EXPECT_EQ(d->targetType, 26);
    s->DestroyTrigger(); // the burst leaves the second
    EXPECT_EQ(SkillFactory::PoolOf(SkillClass::Of<HaloSkill>())->UsedCount(), 2u);
    EXPECT_EQ(d->targetType, 22);
    EXPECT_EQ(d->cacheTargetType, -1);
}

} // namespace
} // namespace vor::test
