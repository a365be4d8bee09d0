// The cannon skill: guidance counts and limits, speed, survival distance, target point,
// jamming, the contact throttle, direct hits against the following area damage, shields,
// reflection and the fire halo's borrowed target kind.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/rules/FightResourceFactory.h"
#include "battle/units/ships/DefenseController.h"
#include "battle/units/skills/CannonSkill.h"
#include "battle/units/skills/HaloSkill.h"
#include "battle/units/skills/ShieldSkill.h"
#include "battle/units/skills/SkillCollider.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Time.h"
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
    void UnloadObject(std::string_view name, engine::GameObject* obj, float duration) override {
        if (obj != nullptr) {
            if (const engine::Animator* a = obj->GetComponentInChildren<engine::Animator>(true)) {
                played[std::string(name)] = a->playedState();
            }
        }
        PlainLoader::UnloadObject(name, obj, duration);
    }
    std::map<std::string, engine::GameObject*> prepared; // handed out as they are, by name
    std::map<std::string, std::string> played;           // the state an animator played when given back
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

// The buffed top speed picks the branch: a shell above its record's top but below the buffed
// one is cut to the record's top at once instead of slowing down to it.
TEST_F(CannonTest, TheBuffedTopSpeedPicksWhetherTheShellSlowsOrIsCut) {
    for (float buff : {0.0f, 1.0f}) {
        auto d = Shell();
        d->initSpeed = 15;
        d->acceleration = 40;
        d->maxSpeed = 10;
        CannonSkill* s = Fire(d.get());
        s->BufferProperties()->moveSpeedPercent = buff;
        Frames(2); // ready, then the first step of flight
        EXPECT_FLOAT_EQ(s->Speed, buff > 0.0f ? 10.0f : 13.0f) << buff;
        SkillFactory::Recycle(s);
    }
}

// Slowing down from above the top speed stops at the record's top, never below it.
TEST_F(CannonTest, ASlowingShellNeverDropsBelowTheRecordsTop) {
    auto d = Shell();
    d->initSpeed = 21;
    d->acceleration = 40; // 2 a frame: 19, 17 ... 11, then 10
    d->maxSpeed = 10;
    CannonSkill* s = Fire(d.get());
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        EXPECT_GE(s->Speed, 10.0f) << "frame " << i;
    }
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

// A bullet bursts on the first frame it is farther than its survival distance from where it left.
TEST_F(CannonTest, ABulletBurstsJustPastItsSurvivalDistance) {
    auto d = Shell();
    d->lifeTDistance = 5; // 0.5 a frame: past 5 on the eleventh frame of flight
    CannonSkill* s = Fire(d.get());
    Frames(1);
    float last = 0.0f;
    int frames = 0;
    while (!s->InPool() && frames < 30) {
        last = s->transform()->position().z;
        Frames(1);
        ++frames;
    }
    EXPECT_GT(last, 5.0f) << "it flew past the distance";
    EXPECT_LE(last, 5.5f) << "and burst on the frame after";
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


// Opens the shell's own tests to the cases below.
class OpenCannon : public CannonSkill {
public:
    static constexpr std::string_view ClassName = "OpenCannon";
    using CannonSkill::onCheckValideSkill;
    using CannonSkill::onGetHitPoint;
};

TEST_F(CannonTest, ReleaseSharesTheSalvoThenTheShellChargesLoadsAndLights) {
    struct Salvo {
        std::int32_t shots, muzzles;
        float cardinal;
    };
    for (const Salvo& c : {Salvo{0, 0, 1.0f}, Salvo{2, 3, 1.0f / 6.0f}, Salvo{4, -1, 0.25f}}) {
        auto d = Shell();
        d->perShootNumber = c.shots;
        d->virtualMuzzleNum = c.muzzles;
        CannonSkill* s = Fire(d.get());
        EXPECT_FLOAT_EQ(s->Cardinal(), c.cardinal) << c.shots << " x " << c.muzzles;
        SkillFactory::Recycle(s);
    }
    // A box body: its radius is half its largest side.
    engine::GameObject* box = engine::GameObject::Create("ShellBox");
    box->SetLayer(BattleLayers::skill);
    box->AddComponent<engine::BoxCollider>()->size = {2.0f, 6.0f, 4.0f};
    shells.prepared["ShellBox"] = box;
    auto d = Shell();
    d->bulletEffect = "ShellBox";
    d->connectTime = 1.0f;           // charges 0.98 s at the muzzle
    d->missileIgnitionTime = 0.5f;   // then lights its trail half a second later
    d->trailEffect = "TrailLit";
    engine::GameObject* muzzle = engine::GameObject::Create("muzzle");
    SkillFactory::Init(nullptr);
    auto* s = SkillFactory::CreateDef(SkillType::Bullet).SetSkill(d.get()).SetForward({0, 0, 1})
                  .SetReleaser(muzzle->transform()).Create<CannonSkill>();
    s->SetCorrect({1.0f, 2.0f, 3.0f});
    int readyFrame = -1, litFrame = -1;
    for (int i = 1; i <= 25; ++i) {
        engine::Engine::Step(0.1f);
        if (readyFrame < 0 && s->IsReady()) {
            readyFrame = i;
            EXPECT_FLOAT_EQ(s->MaxRadius(), 3.0f);
            EXPECT_EQ(s->Offset(), (engine::Vector3{1.0f, 2.0f, 3.0f})) << "the muzzle offset joins the aim";
        }
        if (litFrame < 0 && std::find(shells.loaded.begin(), shells.loaded.end(), "TrailLit") != shells.loaded.end()) {
            litFrame = i;
        }
    }
    EXPECT_EQ(readyFrame, 11) << "ten frames of charge, the body on the eleventh";
    EXPECT_GE(litFrame - readyFrame, 5);
    EXPECT_LE(litFrame - readyFrame, 6);
}

TEST_F(CannonTest, GuidanceWaitsItsStartComesEachIntervalAndTurnsByTheCornerSpeed) {
    auto d = Shell();
    d->guideTime = 3;
    d->maxAngle = 360;
    d->guideStartTime = 0.5f;
    d->guideInterval = 0.2f;
    d->cornerSpeed = 9.0f; // over a 90 degree turn: a tenth of the turn a second
    CannonSkill* s = Fire(d.get());
    static_cast<AbstractSkill*>(s)->BindingTargetPoint({2000, 0, 0}, true);
    std::vector<int> updates;
    std::int32_t last = s->GuideCount();
    float firstTurn = -1.0f;
    for (int i = 1; i <= 40; ++i) {
        const engine::Vector3 before = s->transform()->forward();
        engine::Engine::Step(0.05f);
        if (s->GuideCount() != last) {
            updates.push_back(i);
            last = s->GuideCount();
            if (firstTurn < 0.0f) {
                firstTurn = engine::Vector3::Angle(before, s->transform()->forward());
            }
        }
    }
    ASSERT_EQ(updates.size(), 4u);
    EXPECT_GE(updates[0], 11) << "the first update waits half a second after the first frame";
    EXPECT_LE(updates[0], 12);
    for (std::size_t i = 1; i < updates.size(); ++i) {
        EXPECT_GE(updates[i] - updates[i - 1], 4) << "one interval apart";
        EXPECT_LE(updates[i] - updates[i - 1], 5);
    }
    EXPECT_NEAR(firstTurn, 9.0f * 0.05f, 0.05f) << "corner speed over the angle, times the frame";
}

TEST_F(CannonTest, TheTurningStopsAtTheLastUpdateOrACancel) {
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel);
        auto d = Shell();
        d->guideTime = cancel ? 50 : 1;
        d->maxAngle = 360;
        d->guideInterval = 0.1f;
        d->cornerSpeed = 1.0f; // slow: every turn is cut off in its middle
        CannonSkill* s = Fire(d.get());
        static_cast<AbstractSkill*>(s)->BindingTargetPoint({2000, 0, 0}, true);
        if (cancel) {
            Frames(3);
            s->CancelGuided();
        } else {
            // The frame of the last update turns no more.
            for (int i = 0; i < 20 && s->GuideCount() != -1; ++i) {
                const engine::Vector3 before = s->transform()->forward();
                Frames(1);
                if (s->GuideCount() == -1) {
                    EXPECT_EQ(s->transform()->forward(), before);
                }
            }
        }
        ASSERT_EQ(s->GuideCount(), -1);
        const engine::Vector3 heading = s->transform()->forward();
        EXPECT_GT(heading.x, 0.0f) << "it turned before";
        Frames(5);
        EXPECT_EQ(s->transform()->forward(), heading);
        SkillFactory::Recycle(s);
    }
}

TEST_F(CannonTest, GuidanceLeavesADeadInvisibleOrHiddenTarget) {
    enum class Lost { No, Dead, Invisible, Inactive };
    for (Lost lost : {Lost::No, Lost::Dead, Lost::Invisible, Lost::Inactive}) {
        Core* enemy = Ship("enemy", TagUtility::Rivalry, 2, {200, 0, 0});
        hook::Scoped<&Core::IsInvisible> hiding(
            [enemy, lost](const Core* core) { return core == enemy && lost == Lost::Invisible; });
        switch (lost) {
        case Lost::Dead: enemy->SetIsDead(true); break;
        case Lost::Inactive: enemy->gameObject()->SetActive(false); break;
        case Lost::Invisible:
        case Lost::No: break;
        }
        auto d = Shell();
        d->guideTime = 5;
        d->maxAngle = 360;
        d->guideInterval = 0.1f;
        d->cornerSpeed = 200.0f;
        SkillFactory::Init(nullptr);
        auto* s = SkillFactory::CreateDef(SkillType::Bullet).SetSkill(d.get()).SetForward({0, 0, 1}).SetTag(TagUtility::Client)
                      .SetTarget(enemy).Create<CannonSkill>();
        Frames(6);
        EXPECT_EQ(s->transform()->forward().x > 0.1f, lost == Lost::No) << static_cast<int>(lost);
        SkillFactory::Recycle(s);
        engine::Object::DestroyImmediate(enemy->gameObject());
    }
}

TEST_F(CannonTest, JammingShowsItsEffectOnTheShellForASecond) {
    std::vector<std::string> loads, unloads;
    engine::GameObject* shown = nullptr;
    hook::Scoped<&FightResourceFactory::LoadResource> load(
        [&](std::string_view name, FightResourceType, eResourceType) {
            loads.emplace_back(name);
            return shown = engine::GameObject::Create(name);
        });
    hook::Scoped<&FightResourceFactory::UnLoadResource> unload(
        [&](std::string_view name, engine::GameObject*, FightResourceType, eResourceType, float delay, bool) {
            unloads.push_back(std::string(name) + " " + std::to_string(delay));
        });
    CannonSkill* s = Fire(Shell().get());
    s->Interfere();
    EXPECT_EQ(loads, std::vector<std::string>{"buff_effect_ganrao"});
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->transform()->parent(), s->transform());
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_EQ(unloads, std::vector<std::string>{"buff_effect_ganrao 1.000000"});
}

TEST_F(CannonTest, ATrailEndsOnItsDeathState) {
    engine::GameObject* trail = engine::GameObject::Create("TrailDeath");
    trail->AddComponent<engine::TrailRenderer>()->time = 0.5f;
    trail->AddComponent<engine::Animator>();
    shells.prepared["TrailDeath"] = trail;
    auto d = Shell();
    d->trailEffect = "TrailDeath";
    CannonSkill* s = Fire(d.get());
    Frames(3);
    SkillFactory::Recycle(s);
    EXPECT_EQ(shells.played["TrailDeath"], "Death");
}

// The body's animator follows the share of the life time gone on its "Duration".
TEST_F(CannonTest, TheBodysDurationFollowsTheLifeTimeGone) {
    engine::GameObject* body = engine::GameObject::Create("ShellAnimated");
    body->SetLayer(BattleLayers::skill);
    body->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    engine::Animator* animator = body->AddComponent<engine::Animator>();
    shells.prepared["ShellAnimated"] = body;
    auto d = Shell();
    d->bulletEffect = "ShellAnimated";
    d->lifeTime = 2.0f;
    CannonSkill* s = Fire(d.get());
    Frames(1);
    Frames(10, 0.1f); // a second of the two
    EXPECT_NEAR(animator->GetFloat(engine::Animator::StringToHash("Duration")), 0.5f, 0.06f);
    SkillFactory::Recycle(s);
}

// A kind that moves its muzzle flash itself.
class MuzzleProbe : public ProbeSkill {
public:
    static constexpr std::string_view ClassName = "MuzzleProbe";
    using AttackSkill::onUpdateMuzzle;
};

// A muzzle flash stands at the firing point facing the shot, at the scale asked for unless that
// is zero, and follows the firing point when moved.
TEST_F(CannonTest, AMuzzleFlashStandsFacesAndFollowsTheFiringPoint) {
    for (engine::Vector3 scale : {engine::Vector3{}, engine::Vector3{2, 2, 2}}) {
        engine::GameObject* flash = engine::GameObject::Create("FlashA");
        flash->transform()->SetLocalScale({3, 3, 3});
        shells.prepared["FlashA"] = flash;
        auto d = Record(SkillType::Bullet);
        d->muzzleEffect = "FlashA";
        SkillFactory::Init(nullptr);
        auto* s = SkillFactory::CreateDef<MuzzleProbe>().SetSkill(d.get()).Create<MuzzleProbe>();
        s->onLoadMuzzle({1, 2, 3}, {1, 0, 0}, scale);
        EXPECT_EQ(flash->transform()->position(), (engine::Vector3{1, 2, 3}));
        EXPECT_NEAR(flash->transform()->forward().x, 1.0f, 1e-5f);
        const engine::Vector3 expected = scale == engine::Vector3{} ? engine::Vector3{3, 3, 3} : scale;
        EXPECT_EQ(flash->transform()->localScale(), expected);
        s->onUpdateMuzzle({4, 5, 6}, {0, 0, -1});
        EXPECT_EQ(flash->transform()->position(), (engine::Vector3{4, 5, 6}));
        EXPECT_NEAR(flash->transform()->forward().z, -1.0f, 1e-5f);
        shells.prepared.erase("FlashA");
        SkillFactory::Recycle(s);
    }
}

// A guided shell turned back by a shield heads its new way until its next guidance update.
TEST_F(CannonTest, AReflectedGuidedShellHeadsItsNewWayUntilTheNextUpdate) {
    auto d = Shell();
    d->guideTime = 5;
    d->maxAngle = 360;
    d->guideInterval = 1.0f;
    d->cornerSpeed = 500.0f;
    CannonSkill* s = Fire(d.get(), {}, {0, 0, 1});
    static_cast<AbstractSkill*>(s)->BindingTargetPoint({2000, 0, 2000}, true);
    Frames(2); // ready, the first update turns it towards the point ahead and aside
    auto shieldRecord = Record(SkillType::Shield);
    auto* shield = SkillFactory::CreateDef<ShieldSkill>().SetSkill(shieldRecord.get()).SetTag(TagUtility::Rivalry)
                       .SetForward({0, 0, -1}).Create();
    s->ByTrigger(shield, nullptr);
    const engine::Vector3 reflected = s->transform()->forward();
    ASSERT_LT(reflected.z, 0.0f);
    Frames(5); // a quarter of the interval
    EXPECT_NEAR(s->transform()->forward().x, reflected.x, 1e-3f);
    EXPECT_NEAR(s->transform()->forward().z, reflected.z, 1e-3f);
}

// Another skill object touching the shell: nothing from a friend; a hit on a hostile one ends
// the shell unless the shell can itself be shot down.
TEST_F(CannonTest, AHostileSkillHitEndsTheShellUnlessItCanBeShotDown) {
    RoutingSkillManager mgr(&routes);
    struct Case {
        std::string_view otherTag;
        bool destroyed;
        bool dead;
    };
    const Case cases[] = {{TagUtility::Rivalry, false, true}, {TagUtility::Rivalry, true, false},
                          {TagUtility::Client, false, false}};
    for (const Case& c : cases) {
        auto d = Shell();
        d->destroyed = c.destroyed;
        CannonSkill* s = Fire(d.get(), {}, {0, 0, 1}, &mgr);
        Frames(1);
        auto record = Record(SkillType::Bullet);
        auto* other = SkillFactory::CreateDef<ProbeSkill>().SetSkill(record.get()).SetTag(c.otherTag).SetName("other")
                          .Create();
        routes.calls.clear();
        s->ByTrigger(other, nullptr);
        EXPECT_EQ(s->IsDead(), c.dead) << c.otherTag << " " << c.destroyed;
        EXPECT_EQ(routes.calls.empty(), c.otherTag == TagUtility::Client);
        SkillFactory::Recycle(s);
    }
    // A friendly shield neither reflects nor marks.
    CannonSkill* s = Fire(Shell().get(), {}, {0, 0, 1}, &mgr);
    Frames(1);
    auto shieldRecord = Record(SkillType::Shield);
    auto* shield = SkillFactory::CreateDef<ShieldSkill>().SetSkill(shieldRecord.get()).SetTag(TagUtility::Client)
                       .SetForward({0, 0, -1}).Create();
    s->ByTrigger(shield, nullptr);
    EXPECT_TRUE(Body(s)->enabled);
    EXPECT_EQ(s->transform()->forward(), engine::Vector3(0, 0, 1));
}

TEST_F(CannonTest, SkillObjectsAreMetByTheirSidesMaskAndHostileShieldsAlways) {
    struct Case {
        std::string_view otherTag;
        SkillType otherKind;
        const char* enemyMask;
        const char* playerMask;
        bool unitSwitch;
        bool met;
    };
    const Case cases[] = {
        {TagUtility::Rivalry, SkillType::Bullet, "22", "", true, true},
        {TagUtility::Rivalry, SkillType::Bullet, "", "22", true, false}, // the player mask never judges a foe
        {TagUtility::Client, SkillType::Bullet, "", "22", true, true},
        {TagUtility::Client, SkillType::Bullet, "22", "", true, false},
        {TagUtility::Rivalry, SkillType::Shield, "", "", true, true},    // hostile shields always
        {TagUtility::Client, SkillType::Shield, "", "", true, false},
        {TagUtility::Rivalry, SkillType::Shield, "22", "22", false, false}, // the switch off meets nothing
    };
    for (const Case& c : cases) {
        auto d = Shell();
        d->SetEnemyValideMask(c.enemyMask);
        d->SetPlayerValideMask(c.playerMask);
        SkillFactory::Init(nullptr);
        auto* s = SkillFactory::CreateDef<OpenCannon>().SetSkill(d.get()).SetTag(TagUtility::Client).Create<OpenCannon>();
        s->useUnitValid = c.unitSwitch;
        auto record = Record(c.otherKind);
        record->targetType = 22;
        auto* other = SkillFactory::CreateDef<ProbeSkill>().SetSkill(record.get()).SetTag(c.otherTag).Create();
        EXPECT_EQ(s->onCheckValideSkill(other), c.met)
            << c.otherTag << " " << static_cast<int>(c.otherKind) << " " << c.enemyMask << "/" << c.playerMask;
    }
}

// The hit point: past the collider's centre the shell probes up to 2.5 ahead of itself, before
// it half its distance back; the point is the nearest of the collider's bounds.
TEST_F(CannonTest, TheHitPointIsTheBoundsPointNearestToTheProbe) {
    engine::GameObject* wall = engine::GameObject::Create("wall");
    wall->transform()->SetPosition({0, 0, 10});
    engine::BoxCollider* box = wall->AddComponent<engine::BoxCollider>();
    box->size = {2.0f, 2.0f, 40.0f}; // z from -10 to 30
    SkillFactory::Init(nullptr);
    auto* s = SkillFactory::CreateDef<OpenCannon>().SetSkill(Shell().get()).SetForward({0, 0, 1}).Create<OpenCannon>();
    s->transform()->SetPosition({5, 0, 0}); // before the centre, off to the side
    const float half = std::sqrt(125.0f) * 0.5f;
    const engine::Vector3 before = s->onGetHitPoint(box);
    EXPECT_NEAR(before.x, 1.0f, 1e-4f);
    EXPECT_NEAR(before.z, -half, 1e-4f);
    s->transform()->SetPosition({0, 0, 20}); // past the centre
    for (int i = 0; i < 20; ++i) {
        const engine::Vector3 past = s->onGetHitPoint(box);
        EXPECT_GE(past.z, 20.0f);
        EXPECT_LE(past.z, 22.5f);
    }
}

TEST_F(CannonTest, AShipHitShowsTheHitEffectAndTheOwnShipIsNeverHit) {
    RoutingSkillManager mgr(&routes);
    Core* own = Ship("own", TagUtility::Client, 2, {0, 0, 3});
    engine::Collider* ownHull = Hull(own);
    Core* enemy = Ship("enemy", TagUtility::Rivalry, 2, {0, 0, 4});
    engine::Collider* enemyHull = Hull(enemy);
    auto d = Shell();
    d->SetPlayerValideMask("3,20"); // its own class and the Self bit
    d->hitEffect = "Spark";
    d->penetrate = 2.0f; // passes through: one shell for every contact
    SkillFactory::Init(&mgr);
    auto* s = SkillFactory::CreateDef(SkillType::Bullet).SetSkill(d.get()).SetForward({0, 0, 1}).SetName("shell")
                  .SetTag(TagUtility::Client).SetOwner(own->gameObject()).Create<CannonSkill>();
    Frames(1);
    routes.calls.clear();
    engine::Physics::BeginContact(Body(s), ownHull);
    EXPECT_TRUE(routes.calls.empty()) << "the own ship";
    engine::Physics::BeginContact(Body(s), enemyHull);
    engine::Physics::BeginContact(Body(s), enemyHull); // the same ship again: already hit
    EXPECT_EQ(routes.calls, std::vector<std::string>{"Ship enemy"});
    EXPECT_EQ(shells.loaded.back(), "Spark");
}

// Drones: a hit marks the drone, which the following blast spares; a shell that does not
// penetrate explodes on it.
TEST_F(CannonTest, ADroneHitMarksItAndEndsAShellThatDoesNotPenetrate) {
    RoutingSkillManager mgr(&routes);
    auto droneData = std::make_shared<UavData>();
    droneData->subType = 1;
    engine::GameObject* droneGo = engine::GameObject::Create("drone");
    droneGo->SetTag(TagUtility::Rivalry);
    droneGo->SetLayer(BattleLayers::uav);
    droneGo->transform()->SetPosition({0, 0, 3});
    engine::Collider* droneHull = droneGo->AddComponent<engine::SphereCollider>();
    Core* mother = Ship("mother", TagUtility::Rivalry, 2, {0, 0, 300});
    UAVCore* drone = droneGo->AddComponent<UAVCore>();
    drone->Build(mother, droneData, 9);
    for (bool penetrate : {false, true}) {
        auto d = Shell();
        d->SetEnemyValideMask("2");
        d->penetrate = penetrate ? 2.0f : 0.0f;
        d->rangeOfAction = 20;
        CannonSkill* s = Fire(d.get(), {}, {0, 0, 1}, &mgr);
        Frames(1);
        routes.calls.clear();
        engine::Physics::BeginContact(Body(s), droneHull);
        EXPECT_EQ(s->InPool(), !penetrate);
        if (penetrate) {
            EXPECT_TRUE(s->AlreadyHit(droneGo));
            EXPECT_EQ(routes.calls, std::vector<std::string>{"Drone drone"});
            SkillFactory::Recycle(s);
        } else {
            EXPECT_EQ(routes.calls, (std::vector<std::string>{"Drone drone", "Remove shell"})) << "hit once";
            EXPECT_EQ(shells.loaded.back(), "Boom");
        }
    }
}

// What the blast reaches: drones in the radius, a shield that stops the blast's part for its
// ship, never skill objects; a shell that dies of its life time bursts without any.
TEST_F(CannonTest, TheBlastHitsDronesAndShieldsButNeverSkillsAndADeadShellNone) {
    RoutingSkillManager mgr(&routes);
    Core* shielded = Ship("shielded", TagUtility::Rivalry, 2, {0, 0, 3});
    engine::GameObject* bubble = engine::GameObject::Create("bubble", shielded->transform());
    bubble->SetLayer(BattleLayers::shield);
    bubble->SetTag(TagUtility::Rivalry);
    bubble->AddComponent<engine::SphereCollider>();
    Hull(shielded); // after the bubble: the shield is met first and spares its ship
    auto droneData = std::make_shared<UavData>();
    droneData->subType = 1;
    engine::GameObject* droneGo = engine::GameObject::Create("drone");
    droneGo->SetTag(TagUtility::Rivalry);
    droneGo->SetLayer(BattleLayers::uav);
    droneGo->AddComponent<engine::SphereCollider>();
    Core* mother = Ship("mother", TagUtility::Rivalry, 2, {0, 0, 300});
    droneGo->AddComponent<UAVCore>()->Build(mother, droneData, 9);
    auto hostileRecord = Record(SkillType::Bullet);
    hostileRecord->targetType = 22;
    hostileRecord->lifeTime = 100.0f; // stays in the blast
    auto* hostile = SkillFactory::CreateDef<ProbeSkill>().SetSkill(hostileRecord.get()).SetTag(TagUtility::Rivalry)
                        .SetName("missile").Create();
    hostile->gameObject()->SetLayer(BattleLayers::skill);
    hostile->gameObject()->AddComponent<engine::SphereCollider>();
    for (bool dies : {false, true}) {
        auto d = Shell();
        d->rangeOfAction = 20;
        d->SetEnemyValideMask("2,3,22"); // the missile's kind too: only the switch keeps it out
        if (dies) {
            d->lifeTime = 0.1f;
        }
        CannonSkill* s = Fire(d.get(), {}, {0, 0, 1}, &mgr);
        Frames(1);
        routes.calls.clear();
        if (dies) {
            Frames(4);
            ASSERT_TRUE(s->InPool());
            EXPECT_EQ(routes.calls, std::vector<std::string>{"Remove shell"}) << "a dead shell bursts without damage";
            EXPECT_EQ(shells.loaded.back(), "Puff");
        } else {
            s->DestroyTrigger();
            EXPECT_EQ(routes.calls, (std::vector<std::string>{"Shield shielded", "Drone drone", "Remove shell"}));
        }
    }
}

} // namespace
} // namespace vor::test
