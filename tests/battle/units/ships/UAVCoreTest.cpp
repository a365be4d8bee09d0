/*
 * Builds drones around an owner ship and steps the engine to see how they charge, aim, fire, fly
 * and end. A drone comes from a UavData record: frames charge its devices, a charged device goes
 * to a muzzle once a target fits, and the flight runs straight out, then in circles, then home.
 * Calls into the battle and the resource loader are caught by hook::Scoped for the length of a
 * scope, so a hook must stand before the build or step it should see. Several rules depend on the
 * remainder of engine::Time::frameCount, so tests read that count instead of assuming where it
 * starts.
 */
#include "battle/units/ships/UAVCore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

#include "battle/core/GameManager.h"
#include "battle/rules/BufferData.h"
#include "battle/rules/DeviceData.h"
#include "battle/rules/FightResourceFactory.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/SkillIndexQueue.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/units/effects/BufferTrigger.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/DroneController.h"
#include "battle/units/ships/FightShipFactory.h"
#include "battle/units/ships/UAVMuzzle.h"
#include "battle/units/skills/AbstractSkill.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/physics/MeshCollider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/hook/Hook.h"
#include "tests/battle/units/ships/ShipTestSupport.h"

namespace vor {
namespace {

using engine::Engine;
using engine::Vector3;

std::shared_ptr<DeviceData> Weapon(std::int64_t uniqueId, std::int32_t minRange, std::int32_t maxRange) {
    auto skill = std::make_shared<SkillData>();
    skill->SetDeviceType(DeviceType::Common);
    skill->SetType(SkillType::Bullet);
    skill->templateId = static_cast<std::int32_t>(uniqueId);
    skill->uniqueId = uniqueId;
    skill->skillNumb = 100;
    // Both delays are equal, so the first timer starts at 0.01 - 0.01 = 0 and a single step of
    // 0.02 s charges the device. Tests that step once and then expect a charged device depend on
    // this.
    skill->coolDown = 0.01f;
    skill->preCoolDown = 0.01f;
    skill->minShootRange = minRange;
    skill->maxShootRange = maxRange;
    // Every ship class; the drone code 2 left out.
    skill->SetAttakMask("3,4,5,6,7,8,9,10,11");
    skill->SetEnemyValideMask("3,4,5,6,7,8,9,10,11");
    return std::make_shared<DeviceData>(skill);
}

// Supplies an owner, a small default record and a drone builder. Tests replace owner, or fields of
// the record, before they build.
class UAVCoreTest : public test::ShipTest {
protected:
    void SetUp() override {
        ShipTest::SetUp();
        // The radius of 10 returns in expected values below: the launch leg's end, the circling
        // radius, the arrival at the owner and the placement bound.
        owner = Ship({0, 0, 0}); // a box of depth 20: MaxRadius 10
    }
    // Each call makes a new record, so a test may change its own freely. No maxMoveSpeed is set,
    // which leaves the drone without speed: it stays where it was put until a test gives it one,
    // and distances to targets hold.
    static std::shared_ptr<UavData> UavRecord(std::vector<std::shared_ptr<DeviceData>> devices = {}) {
        auto d = std::make_shared<UavData>();
        d->index = 7;
        d->maxHp = d->curHp = 50;
        d->useCD = 60;
        d->uavCooldown = 20;
        d->lifeTDistance = 100.0f;
        for (auto& device : devices) {
            d->AddDeviceData(device);
        }
        return d;
    }
    // A drone facing +z at `at`; each tag adds a muzzle that sees all around.
    UAVCore* Drone(std::shared_ptr<UavData> d, Vector3 at, std::vector<std::int32_t> muzzleTags = {}) {
        engine::GameObject* go = engine::GameObject::Create("drone");
        for (std::int32_t tag : muzzleTags) {
            engine::GameObject* m = engine::GameObject::Create("muzzle");
            m->transform()->SetParent(go->transform());
            auto* muzzle = m->AddComponent<UAVMuzzle>();
            muzzle->MuzzleTag = tag;
            muzzle->angle = 360;
        }
        UAVCore* drone = go->AddComponent<UAVCore>();
        // The drone belongs to the ship that owner points to at this moment. A test that wants
        // another carrier must assign owner before calling Drone.
        drone->Build(owner, std::move(d), 0, false);
        // Set after Build, which puts an unplaced drone at its owner's centre. Done the other way
        // round, the position asked for would be lost.
        go->transform()->SetPosition(at);
        go->transform()->SetRotation({});
        return drone;
    }
    Core* Enemy(Vector3 at) { return Ship(at, Record(2)); }

    Core* owner = nullptr;
};

TEST_F(UAVCoreTest, LifeAndColliderRadius) {
    EXPECT_FLOAT_EQ(Drone(UavRecord(), {})->LifeTime(), 40.0f); // useCD - uavCooldown
    struct Case {
        const char* name;
        void (*dress)(engine::GameObject*);
        float radius;
    };
    const Case cases[] = {
        {"box: half its largest side", [](engine::GameObject* g) { g->AddComponent<engine::BoxCollider>()->size = {2, 9, 4}; },
         4.5f},
        {"sphere: its radius", [](engine::GameObject* g) { g->AddComponent<engine::SphereCollider>()->radius = 3; }, 3.0f},
        {"mesh: half the largest side of its bounds",
         [](engine::GameObject* g) {
             // A model's mesh, held by a filter on another object.
             engine::Mesh* mesh = engine::GameObject::Create("model")->AddComponent<engine::MeshFilter>()->mesh();
             // The spans are 3, 3 and 8. The scale of 0.5 brings the depth to 4, still the
             // largest, and half of it is the expected 2. Without the scale the answer would be 4.
             const engine::Vector3 corners[] = {{-1, 0, -3}, {2, 1, 5}, {0, -2, 0}};
             mesh->SetVertices(corners);
             g->transform()->SetLocalScale({1, 1, 0.5f}); // bounds are in the world: 8 * 0.5 deep
             g->AddComponent<engine::MeshCollider>()->SetSharedMesh(mesh);
         },
         2.0f},
        {"mesh of its object's filter",
         [](engine::GameObject* g) {
             // No shared mesh is given to the collider here, so the mesh comes from the filter on
             // the same object: its largest side is 6, its radius 3.
             const engine::Vector3 corners[] = {{0, 0, 0}, {6, 1, 1}};
             g->AddComponent<engine::MeshFilter>()->mesh()->SetVertices(corners);
             g->AddComponent<engine::MeshCollider>();
         },
         3.0f},
        {"mesh without vertices", [](engine::GameObject* g) { g->AddComponent<engine::MeshCollider>(); }, 0.0f},
        {"none", [](engine::GameObject*) {}, 0.0f},
    };
    for (const Case& c : cases) {
        engine::GameObject* go = engine::GameObject::Create("drone");
        c.dress(go);
        // Read without a Build: the radius follows from the collider alone and needs neither a
        // record nor an owner.
        EXPECT_FLOAT_EQ(go->AddComponent<UAVCore>()->MaxRadius(), c.radius) << c.name;
    }
}

// Building takes the record's common devices only, fresh and in the devices' order.
TEST_F(UAVCoreTest, BuildTakesTheCommonDevicesFreshAndInOrder) {
    auto low = Weapon(1, 0, 100);
    auto high = Weapon(2, 0, 100);
    high->rare = 5; // the rarer first
    auto aux = Weapon(3, 0, 100);
    aux->Skill()->SetDeviceType(DeviceType::Auxiliary);
    // Leaves traces of earlier use on the device: two releases and a timer of 9. Build must clear
    // both, since the same DeviceData objects are handed to the drone and not copies of them.
    low->release();
    low->release();
    low->SetCurrentCoolDownTimer(9.0f);
    UAVCore* drone = Drone(UavRecord({low, aux, high}), {});
    ASSERT_EQ(drone->CommonDeviceCores().size(), 2u) << "only common devices";
    EXPECT_EQ(drone->CommonDeviceCores()[0], high);
    EXPECT_EQ(drone->CommonDeviceCores()[1], low);
    EXPECT_EQ(low->currentUsageCounter(), 0);
    EXPECT_FLOAT_EQ(low->currentCoolDownTimer(), 0.0f) << "cool-down less its first delay";
    EXPECT_FLOAT_EQ(drone->LimitDistance(), 100.0f);
}

// Charging: a device with uses left is charged once; its next cool-down takes the drone's buffs.
TEST_F(UAVCoreTest, ChargingTakesDevicesWithUsesOnceWithTheCoolDownBuff) {
    // A skillNumb of 0 leaves the device no uses, so its timer running out must not bring it into
    // the charged line.
    auto used = Weapon(1, 0, 100);
    used->Skill()->skillNumb = 0;
    auto ready = Weapon(2, 0, 100);
    // The first delay takes up the whole cool-down, so the timer starts at 2 - 2 = 0 and the
    // device is charged at once. The buff is set before the first step because the next cool-down
    // is worked out while charging: 2 * (1 + 0.5) = 3.
    ready->Skill()->coolDown = 2.0f;
    ready->Skill()->preCoolDown = 2.0f;
    UAVCore* drone = Drone(UavRecord({used, ready}), {});
    drone->bufferProperties()->deviceCDPercent = 0.5f;
    // More frames than charging needs. A second charge would show as a second entry, and the timer
    // still reading 3 shows that it does not run while the device waits in line.
    for (int i = 0; i < 5; ++i) {
        Engine::Step(0.02f);
    }
    EXPECT_EQ(drone->ProducedDeviceCores(), (std::vector<DeviceData*>{ready.get()})) << "once, and not the used one";
    EXPECT_NEAR(ready->currentCoolDownTimer(), 3.0f, 1e-4f) << "2 s with half again";

    UAVCore* dead = Drone(UavRecord({Weapon(3, 0, 100)}), {});
    // Marked dead before the first step, the one that would otherwise have charged its weapon.
    dead->SetIsDead(true);
    Engine::Step(0.02f);
    EXPECT_TRUE(dead->ProducedDeviceCores().empty()) << "a dead drone charges nothing";
}

// Only a drone built with its placement asked for starts off its owner's centre, and then within
// three quarters of its owner's radius.
TEST_F(UAVCoreTest, APlacedDroneStartsWithinThreeQuartersOfItsOwnersRadius) {
    for (bool place : {false, true}) {
        // A single draw could land inside the bound by luck, so many seeds are tried. With the
        // owner's radius of 10 the bound is 7.5.
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            engine::Random::InitState(seed);
            // Built by hand because the Drone helper sets a position after Build and would hide
            // the placement under test.
            engine::GameObject* go = engine::GameObject::Create("drone");
            UAVCore* drone = go->AddComponent<UAVCore>();
            drone->Build(owner, UavRecord(), 0, place);
            const float off = (go->transform()->position() - owner->transform()->position()).magnitude();
            if (place) {
                EXPECT_LE(off, 0.75f * owner->MaxRadius() + 1e-4f) << seed;
            } else {
                EXPECT_EQ(off, 0.0f) << seed;
            }
        }
    }
}

// In a battle the drone is announced when built and its end told, except when the server ended it.
TEST_F(UAVCoreTest, TheBattleHearsOfTheDroneAndOfEachEnding) {
    struct Case {
        const char* name;
        void (*end)(UAVCore*);
        int removals;
        bool hiddenAtOnce;
    };
    // A server ending goes the way of an explosion, staying visible at first and playing the
    // sound, but sends no RemoveUav. Recall and self-destruction hide the drone and hand back its
    // model within the call itself.
    const Case cases[] = {
        {"recall", [](UAVCore* d) { d->Recall(); }, 1, true},
        {"self-destruction", [](UAVCore* d) { d->SelfDestruction(); }, 1, true},
        {"explosion", [](UAVCore* d) { d->ApplyDamage(1000); }, 1, false},
        {"dead by the server", [](UAVCore* d) { d->SetDeadForNet(); }, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int adds = 0, removals = 0, clears = 0, sounds = 0;
        std::vector<std::string> unloaded;
        hook::Scoped<&BufferTrigger::Clear> clear([&](BufferTrigger*) { ++clears; });
        hook::Scoped<&GameManager::PlaySound> sound([&](GameManager*, engine::GameObject*) { ++sounds; });
        hook::Scoped<&FightResourceFactory::LoadResource> load(
            [](std::string_view, FightResourceType, eResourceType) { return engine::GameObject::Create("bang"); });
        hook::Scoped<&GameManager::AddUav> add([&](GameManager*, UAVCore*) { ++adds; });
        hook::Scoped<&GameManager::RemoveUav> remove([&](GameManager*, UAVCore*) { ++removals; });
        hook::Scoped<&FightResourceFactory::UnLoadResource> unload(
            [&](std::string_view name, engine::GameObject*, FightResourceType, eResourceType, float, bool) {
                unloaded.emplace_back(name);
            });
        // Passing Root() gives the owner a GameManager, and that is what makes this a battle for
        // its drones. The hooks are already in place, so the announcement made during Build is
        // counted.
        owner = Ship({0, 0, 0}, Record(), Root());
        auto d = UavRecord();
        d->model = "Drone_07";
        UAVCore* drone = Drone(d, {0, 0, 30});
        EXPECT_EQ(adds, 1);
        c.end(drone);
        EXPECT_EQ(removals, c.removals);
        EXPECT_EQ(!drone->gameObject()->activeSelf(), c.hiddenAtOnce);
        // The model goes back under the name from the record. An exploding drone still needs it,
        // so at this point nothing has been unloaded for it.
        EXPECT_EQ(unloaded, c.hiddenAtOnce ? std::vector<std::string>{"Drone_07"} : std::vector<std::string>{});
        EXPECT_EQ(clears, 1) << "every ending clears the drone's buffs";
        // The sound belongs to the explosion, which runs on frames after the hit, so the count is
        // read only after stepping.
        Engine::Step(0.1f);
        Engine::Step(0.1f);
        EXPECT_EQ(sounds, c.hiddenAtOnce ? 0 : 1) << "an explosion plays its sound";
    }
}

// An owner that is hidden takes its drones with it too; the engine animation shows the drone's state.
TEST_F(UAVCoreTest, AHiddenOwnerEndsItsDronesAndTheAnimationShowsDeath) {
    engine::GameObject* go = engine::GameObject::Create("drone");
    // Added before UAVCore and its Build, so the drone finds the Animator in place. The Drone
    // helper offers no way to add one.
    auto* animator = go->AddComponent<engine::Animator>();
    UAVCore* drone = go->AddComponent<UAVCore>();
    drone->Build(owner, UavRecord(), 0, false);
    const int dead = engine::Animator::StringToHash("Dead");
    const int power = engine::Animator::StringToHash("Power");
    Engine::Step(0.1f);
    EXPECT_FALSE(animator->GetBool(dead));
    EXPECT_FLOAT_EQ(animator->GetFloat(power), 0.5f);
    drone->ApplyDamage(1000);
    Engine::Step(0.1f);
    EXPECT_TRUE(animator->GetBool(dead));

    UAVCore* other = Drone(UavRecord(), {0, 0, 30});
    // The owner is switched off but not dead, so the drone has to look at whether its owner is
    // shown as well as whether it lives. It does so in its own frame, hence the step.
    owner->gameObject()->SetActive(false);
    Engine::Step(0.1f);
    EXPECT_TRUE(other->IsDead());
}

TEST_F(UAVCoreTest, ShootRangesAreExclusiveAndOnlyShipsAreFiredAt) {
    struct Case {
        float distance;
        bool fires;
    };
    // With a range of 10 to 100, both 10 and 100 are refused: the distance must lie strictly
    // between them. It runs from the drone's position to the target's.
    for (const Case& c : {Case{10.0f, false}, Case{100.0f, false}, Case{50.0f, true}, Case{9.0f, false}}) {
        UAVCore* drone = Drone(UavRecord({Weapon(1, 10, 100)}), {0, 0, 0});
        // Charges the weapon first. Without a charged device OnGetSkill returns null at every
        // distance, and the refusals would pass for the wrong reason; the ASSERT guards this.
        Engine::Step(0.02f);
        ASSERT_EQ(drone->ProducedDeviceCores().size(), 1u);
        drone->SetTarget(Enemy({0, 0, c.distance}));
        EXPECT_EQ(drone->OnGetSkill(SkillMask::Nothing) != nullptr, c.fires) << c.distance;
    }
    UAVCore* drone = Drone(UavRecord({Weapon(1, 0, 100)}), {0, 0, 0});
    Engine::Step(0.02f);
    // At 50 the target is well inside the range of 0 to 100, so the refusal comes from what the
    // target is and not from where it is.
    drone->SetTarget(Drone(UavRecord(), {0, 0, 50}));
    EXPECT_EQ(drone->OnGetSkill(SkillMask::Nothing), nullptr) << "a drone is never fired at";
}

// A device fires only at a kind that both its attack mask and its enemy mask hold.
TEST_F(UAVCoreTest, BothMasksMustHoldTheTargetsKind) {
    struct Case {
        const char* attack;
        const char* enemy;
        bool fires;
    };
    // The target is of kind 3, code 4.
    for (const Case& c : {Case{"4", "4", true}, Case{"5", "4", false}, Case{"4", "5", false}}) {
        auto weapon = Weapon(1, 0, 100);
        weapon->Skill()->SetAttakMask(c.attack);
        weapon->Skill()->SetEnemyValideMask(c.enemy);
        UAVCore* drone = Drone(UavRecord({weapon}), {0, 0, 0});
        Engine::Step(0.02f);
        drone->SetTarget(Enemy({0, 0, 50}));
        EXPECT_EQ(drone->OnGetSkill(SkillMask::Nothing) != nullptr, c.fires) << c.attack << " " << c.enemy;
    }
    // A confirmed shot naming device 0 finds none, even a device whose id is 0.
    UAVCore* drone = Drone(UavRecord({Weapon(0, 0, 100)}), {}, {1});
    int fired = 0;
    hook::Scoped<&UAVMuzzle::onEmitCallBack> emit([&](UAVMuzzle*, UAVCore*, DeviceData*, ShipCore*, SkillIndexQueue) {
        ++fired;
    });
    // Muzzle 1 exists on this drone, so the device id of 0 is the one reason for the shot not to
    // leave.
    drone->MuzzleFire(1, 0, Enemy({0, 0, 50}), {1});
    EXPECT_EQ(fired, 0);
}

// The drone's target, and its debuff values with and without an owner.
TEST_F(UAVCoreTest, TargetsMustBeShownAndDebuffsAddTheOwners) {
    UAVCore* drone = Drone(UavRecord(), {});
    Core* hidden = Enemy({0, 0, 50});
    // Switched off before SetTarget, so the drone ends up with no target instead of one it cannot
    // see.
    hidden->gameObject()->SetActive(false);
    drone->SetTarget(hidden);
    EXPECT_EQ(drone->Target(), nullptr);
    owner->Data()->debuffResist = 0.25f;
    owner->Data()->debuffEnhance = 0.5f;
    // The drone's own enhance of 2 and the owner's 0.5 add up to 2.5. Its resist is left unset, so
    // the 0.25 expected there is the owner's share alone.
    drone->Data()->debuffEnhance = 2;
    EXPECT_FLOAT_EQ(drone->GetDebuffResist(), 0.25f);
    EXPECT_FLOAT_EQ(drone->GetDebuffEnhance(), 2.5f);
}

TEST_F(UAVCoreTest, TheChosenChargedDeviceIsSwappedWithTheLast) {
    UAVCore* drone = Drone(UavRecord({Weapon(1, 0, 100), Weapon(2, 0, 100), Weapon(3, 0, 100), Weapon(4, 0, 100)}),
                           {0, 0, 0});
    Engine::Step(0.02f);
    // A copy of the line as charged. OnGetSkill takes devices out of the drone's own list, and the
    // expectations below need the original order.
    const std::vector<DeviceData*> charged = drone->ProducedDeviceCores();
    ASSERT_EQ(charged.size(), 4u);
    // Changed after charging and still obeyed: the range is read when a device is chosen. Device 0
    // reaches 20, the target is at 50, so the search moves on to device 1.
    charged[0]->Skill()->maxShootRange = 20; // the first in line cannot reach
    drone->SetTarget(Enemy({0, 0, 50}));
    EXPECT_EQ(drone->OnGetSkill(SkillMask::Nothing), charged[1]);
    // Device 3, the last, moves into the freed second place and the list shrinks by one: 0, 1, 2,
    // 3 becomes 0, 3, 2. The order of the line is therefore not kept, and the next choice is 3,
    // not 2.
    EXPECT_EQ(drone->ProducedDeviceCores(), (std::vector<DeviceData*>{charged[0], charged[3], charged[2]}));
    EXPECT_EQ(drone->OnGetSkill(SkillMask::Nothing), charged[3]) << "the last took the fired one's place";
    EXPECT_EQ(charged[1]->currentUsageCounter(), 1);
}

TEST_F(UAVCoreTest, DamageCountsOnceUntilHealedAndExplodesAtZero) {
    struct Case {
        std::int32_t damage;
        bool dead;
    };
    // The record has 50 points. Damage of 50 leaves none and kills, 49 leaves one and does not,
    // and 80 goes past zero and must kill just the same. Each first hit counts once in the bay,
    // deadly or not.
    for (const Case& c : {Case{50, true}, Case{49, false}, Case{80, true}}) {
        Core* carrier = Ship({0, 0, 0});
        // Drone reads the member, so the new carrier has to be put there for its own bay to
        // receive the count.
        owner = carrier;
        UAVCore* drone = Drone(UavRecord(), {});
        const std::int32_t before = carrier->Drone()->GetDamagedCount();
        drone->ApplyDamage(c.damage);
        EXPECT_EQ(drone->IsDead(), c.dead) << c.damage;
        EXPECT_EQ(carrier->Drone()->GetDamagedCount(), before + 1);
    }
    owner = Ship({0, 0, 0});
    UAVCore* drone = Drone(UavRecord(), {});
    DroneController* bay = owner->Drone();
    drone->ApplyDamage(5);
    drone->ApplyDamage(5);
    EXPECT_EQ(bay->GetDamagedCount(), 1) << "hit again while damaged";
    // Healing is written straight into the record and no frame runs before the next hit. The new
    // count must therefore come from the hit itself finding the drone at full strength.
    drone->Data()->curHp = drone->Data()->maxHp;
    drone->ApplyDamage(5);
    EXPECT_EQ(bay->GetDamagedCount(), 2) << "healed to full, then hit";
}

TEST_F(UAVCoreTest, TheFourEndingsAndTheBayCounters) {
    struct Case {
        const char* name;
        void (*end)(UAVCore*);
        std::int32_t destroyed;
    };
    // A server ending counts as a loss, like the explosion and self-destruction. A recall takes
    // the drone out of the bay's count without counting it as destroyed.
    const Case cases[] = {
        {"explosion", [](UAVCore* d) { d->ApplyDamage(1000); }, 1},
        {"self-destruction", [](UAVCore* d) { d->SelfDestruction(); }, 1},
        {"dead by the server", [](UAVCore* d) { d->SetDeadForNet(); }, 1},
        {"recall", [](UAVCore* d) { d->Recall(); }, 0},
    };
    for (const Case& c : cases) {
        owner = Ship({0, 0, 0});
        UAVCore* drone = Drone(UavRecord(), {});
        c.end(drone);
        // Without the guard against a second ending, the bay's count would drop below 0 or the
        // destroyed count would reach 2.
        c.end(drone); // a second ending changes nothing
        EXPECT_TRUE(drone->IsDead()) << c.name;
        EXPECT_EQ(owner->Drone()->GetUAVCount(), 0) << c.name;
        EXPECT_EQ(owner->Drone()->GetUAVDestroyCount(), c.destroyed) << c.name;
    }
}

TEST_F(UAVCoreTest, HomingIsRecalledAtTheOwnerOrThreeSecondsLater) {
    struct Case {
        float distance;
        int framesAlive; // frames of 0.5 s survived
    };
    // Life 0: homing from the first frame; a drone with no speed never arrives.
    for (const Case& c : {Case{5.0f, 0}, Case{50.0f, 6}}) {
        auto d = UavRecord();
        d->useCD = d->uavCooldown = 20;
        UAVCore* drone = Drone(d, {0, 0, c.distance});
        int alive = 0;
        // The cap ends the loop even if the drone is never recalled, so a broken rule shows as a
        // wrong count and not as a hang.
        while (!drone->IsDead() && alive < 20) {
            Engine::Step(0.5f);
            alive += drone->IsDead() ? 0 : 1;
        }
        EXPECT_EQ(alive, c.framesAlive) << c.distance;
        EXPECT_EQ(owner->Drone()->GetUAVDestroyCount(), 0) << "recalled, not destroyed";
    }
}

TEST_F(UAVCoreTest, AnOwnerLostTakesItsDronesWithIt) {
    UAVCore* drone = Drone(UavRecord(), {0, 0, 30});
    owner->SetIsDead(true);
    Engine::Step(0.1f);
    EXPECT_TRUE(drone->IsDead());
    // Losing the owner counts as a destroyed drone, unlike the recall of a homing one.
    EXPECT_EQ(owner->Drone()->GetUAVDestroyCount(), 1);
    const Vector3 at = drone->transform()->position();
    Engine::Step(0.1f);
    EXPECT_EQ(drone->transform()->position(), at) << "no more flight once the owner is lost";
}

TEST_F(UAVCoreTest, DamageDealtIsCreditedToTheOwner) {
    UAVCore* drone = Drone(UavRecord(), {});
    std::int32_t max = -1;
    // The flag marks a critical hit, so the whole 120 is entered under critDamage as well as
    // totalDamage. The last argument is passed in at -1 and comes back raised to the largest
    // damage so far.
    drone->AnalysisData(120, 10, 20, 30, 40, true, 4, max);
    EXPECT_EQ(owner->Data()->totalDamage, 120);
    EXPECT_EQ(owner->Data()->critDamage, 120);
    EXPECT_EQ(owner->Data()->perDamage, 30);
    EXPECT_EQ(max, 120);
}

// A skill that reaches a drone asks the battle for its record's buffs, with the skill's owner as releaser;
// a record without buffs, or a drone outside a battle, asks nothing.
TEST_F(UAVCoreTest, ASkillsBuffsReachTheBattleOnlyWhenItsRecordCarriesSome) {
    struct Case {
        const char* name;
        bool battle;
        bool buffs;
        bool asked;
    };
    const Case cases[] = {
        {"buffs in a battle", true, true, true},
        {"no buffs in a battle", true, false, false},
        {"buffs outside a battle", false, true, false},
    };
    SkillData records[std::size(cases)]; // outlive the skill objects that point at them
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        struct Call {
            ShipCore* target;
            SkillData* skill;
            ShipCore* release;
        };
        std::vector<Call> calls;
        // The hook records the request and carries nothing out, so the test sees exactly what the
        // battle would be asked.
        hook::Scoped<&GameManager::TriggerSkillBuff> trigger([&](GameManager*, ShipCore* t, SkillData* s, ShipCore* r) {
            calls.push_back({t, s, r});
        });
        // Only the drone's owner is given the manager; the releaser below is built the same way in
        // each case. Whether there is a battle is thus decided on the drone's side.
        owner = Ship({0, 0, 0}, Record(), c.battle ? Root() : nullptr);
        UAVCore* drone = Drone(UavRecord(), {0, 0, 30});
        Core* releaser = Enemy({0, 0, 60});
        SkillData& record = records[i];
        if (c.buffs) {
            // An empty BufferData is enough, because the request depends on the list having an
            // entry and not on what the entry holds.
            record.bufferDatas().push_back(std::make_shared<BufferData>());
        }
        AbstractSkill* skill = engine::GameObject::Create("skill")->AddComponent<AbstractSkill>();
        skill->SetData(&record);
        // The releaser is a different ship from the drone's owner, so naming the wrong one of the
        // two would be noticed.
        skill->SetOwnerCore(releaser);
        drone->ApplyEffect(skill);
        if (!c.asked) {
            EXPECT_TRUE(calls.empty());
            // Leaves before calls[0] is read, since the list is empty in these cases.
            continue;
        }
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].target, drone);
        EXPECT_EQ(calls[0].skill, &record);
        EXPECT_EQ(calls[0].release, releaser);
    }
}

// Outside a battle the muzzle creates the shot itself; in one the processer is asked.
TEST_F(UAVCoreTest, MuzzlesFireOnEvenFramesByPathOfTheBattle) {
    for (bool battle : {false, true}) {
        SCOPED_TRACE(battle ? "in a battle" : "outside a battle");
        GameManager* gm = battle ? Root() : nullptr;
        owner = Ship({0, 0, 0}, Record(), gm);
        std::vector<int> direct, requested;
        // Declared before the hooks so that their lambdas can compare against it. The hooks see
        // shots from every drone, and the one from the first round is still flying during the
        // second.
        UAVCore* drone = nullptr;
        hook::Scoped<&UAVMuzzle::onEmitCallBack> emit(
            [&](UAVMuzzle*, UAVCore* uav, DeviceData*, ShipCore*, SkillIndexQueue) {
                if (uav == drone) {
                    direct.push_back(engine::Time::frameCount());
                }
            });
        hook::Scoped<&GameManager::UavMuzzleFire> ask(
            [&](GameManager*, UAVCore* uav, engine::Transform*, DeviceData*, BaseCore*) {
                if (uav == drone) {
                    requested.push_back(engine::Time::frameCount());
                }
            });
        drone = Drone(UavRecord({Weapon(1, 0, 100)}), {}, {1});
        drone->SetTarget(Ship({0, 0, 50}, Record(2), gm));
        // Twenty frames are 0.8 s, room for the three shots asked for below at four frames apiece.
        for (int i = 0; i < 20; ++i) {
            Engine::Step(0.04f);
        }
        const std::vector<int>& shots = battle ? requested : direct;
        EXPECT_TRUE((battle ? direct : requested).empty());
        ASSERT_GE(shots.size(), 3u);
        for (int frame : shots) {
            EXPECT_EQ(frame % 2, 0) << frame;
        }
        // A gap of more than 0.15 s: four frames of 0.04 s.
        EXPECT_EQ(shots[1] - shots[0], 4);
    }
}

// A muzzle of the usual 60 degrees fires within 30 degrees either way, at a target that is not
// hidden, on even frames, and after a shot waits its own 0.15 s plus the cool time of the weapon it
// fired.
TEST_F(UAVCoreTest, AMuzzleFiresWithinHalfItsOpeningAndWaitsTheWeaponsCoolTime) {
    struct Case {
        float degrees;
        float coolTime;
        bool hidden;
        int gap; // frames between the first two shots; 0: no shot
    };
    // A gap of more than 0.18 s is 5 frames of 0.04 s: the muzzle waits for the even sixth.
    for (const Case& c : {Case{40.0f, 0.2f, false, 0}, Case{20.0f, 0.2f, false, 10}, Case{20.0f, 0.03f, false, 6},
                          Case{0.0f, 0.2f, true, 0}}) {
        SCOPED_TRACE(testing::Message() << c.degrees << " " << c.coolTime << " " << c.hidden);
        engine::GameObject* go = engine::GameObject::Create("drone");
        engine::GameObject* m = engine::GameObject::Create("muzzle");
        m->transform()->SetParent(go->transform());
        // The angle is left at its default here. The Drone helper opens its muzzles to 360
        // degrees, which would make the angle cases pointless.
        m->AddComponent<UAVMuzzle>()->MuzzleTag = 1;
        UAVCore* drone = go->AddComponent<UAVCore>();
        auto weapon = Weapon(1, 0, 100);
        weapon->Skill()->coolTime = c.coolTime;
        drone->Build(owner, UavRecord({weapon}), 0, false);
        go->transform()->SetRotation({});
        const float r = c.degrees * 3.14159265f / 180.0f;
        // The target is 50 away whatever the angle, inside the weapon's 100, so the cases differ
        // in bearing and not in distance.
        Core* target = Enemy({50.0f * std::sin(r), 0.0f, 50.0f * std::cos(r)});
        // Hiding is a property and leaves the object active. SetTarget drops inactive targets; a
        // hidden one has to be refused later, when the muzzle wants to fire.
        target->Properties()->isHiding = c.hidden;
        drone->SetTarget(target);
        std::vector<int> shots;
        hook::Scoped<&UAVMuzzle::onEmitCallBack> emit(
            [&](UAVMuzzle*, UAVCore* uav, DeviceData*, ShipCore*, SkillIndexQueue) {
                if (uav == drone) {
                    shots.push_back(engine::Time::frameCount());
                }
            });
        // 1.2 s in all, enough for two shots even at the longest gap of ten frames.
        for (int i = 0; i < 30; ++i) {
            Engine::Step(0.04f);
        }
        ASSERT_EQ(!shots.empty(), c.gap > 0);
        if (c.gap > 0) {
            ASSERT_GE(shots.size(), 2u);
            EXPECT_EQ(shots[1] - shots[0], c.gap);
        }
    }
}

TEST_F(UAVCoreTest, ConfirmedShotsNeedAKnownDeviceAndMuzzle) {
    struct Case {
        std::int32_t muzzle;
        std::int64_t device;
        bool fires;
    };
    // Tags 1 and 2 with device 1 are known. The others each have one part wrong: a tag no muzzle
    // carries, an id no device has, and the id 0.
    const Case cases[] = {{1, 1, true}, {2, 1, true}, {3, 1, false}, {1, 9, false}, {1, 0, false}};
    UAVCore* drone = Drone(UavRecord({Weapon(1, 0, 100)}), {}, {1, 2, 2});
    ASSERT_EQ(drone->Muzzles().size(), 3u) << "a duplicate tag keeps both muzzles";
    std::vector<UAVMuzzle*> fired;
    hook::Scoped<&UAVMuzzle::onEmitCallBack> emit(
        [&](UAVMuzzle* m, UAVCore*, DeviceData*, ShipCore*, SkillIndexQueue) { fired.push_back(m); });
    for (const Case& c : cases) {
        fired.clear();
        // No frame has run since the drone was built, so nothing is charged. A confirmed shot
        // looks its device up by id and does not wait for the charged line.
        drone->MuzzleFire(c.muzzle, c.device, Enemy({0, 0, 50}), {1, 2});
        ASSERT_EQ(fired.size(), c.fires ? 1u : 0u) << c.muzzle << " " << c.device;
        if (c.muzzle == 2 && c.fires) {
            // The tags were attached as 1, 2, 2, so index 1 is the earlier of the two muzzles that
            // share tag 2.
            EXPECT_EQ(fired[0], drone->Muzzles()[1]) << "the first muzzle of a tag";
        }
    }
}

// Flight.

TEST_F(UAVCoreTest, TheLaunchLegFliesStraightOutAtTheRecordSpeed) {
    auto d = UavRecord();
    d->maxMoveSpeed = 10;
    d->arroundRadius = 20; // the leg ends beyond (20 + 10) / 2
    UAVCore* drone = Drone(d, {});
    // A buff of 1.0 would double the speed to 2 units a frame. The distance of 17 after 17 frames
    // shows it was left out.
    drone->bufferProperties()->moveSpeedPercent = 1.0f; // the leg ignores buffs
    int frames = 0;
    while (!drone->Engine()->FirstCompleted() && frames < 100) {
        Engine::Step(0.1f);
        ++frames;
    }
    EXPECT_EQ(frames, 17); // beyond 15 after 16 units, noticed on the next frame
    EXPECT_NEAR(drone->transform()->position().z, 17.0f, 1e-4f);
    EXPECT_NEAR(drone->transform()->position().x, 0.0f, 1e-5f);
}

// A pooled drone built again starts over: its launch leg again, its server ending forgotten.
TEST_F(UAVCoreTest, ABuildAgainStartsTheLaunchLegOverAndForgetsTheEnding) {
    auto d = UavRecord();
    d->maxMoveSpeed = 10;
    d->arroundRadius = 20;
    UAVCore* drone = Drone(d, {});
    for (int i = 0; i < 100 && !drone->Engine()->FirstCompleted(); ++i) {
        Engine::Step(0.1f);
    }
    ASSERT_TRUE(drone->Engine()->FirstCompleted());
    // Flags the drone as dead and as ended by the server. Both have to be gone after the next
    // Build, or a reused drone would start its flight already over.
    drone->SetDeadForNet();
    ASSERT_TRUE(drone->IsDeadForNet());

    // The same component is built a second time with a new record and no new object, so whatever
    // Build fails to reset would carry over.
    drone->Build(owner, UavRecord(), 0, false);
    EXPECT_FALSE(drone->Engine()->FirstCompleted());
    EXPECT_FALSE(drone->IsDeadForNet());
    EXPECT_FALSE(drone->IsDead());
}

TEST_F(UAVCoreTest, CirclingStandsStillUntilAFifthFrameThenFollowsTheTarget) {
    auto d = UavRecord();
    d->maxMoveSpeed = 10;
    d->arroundRadius = 5;
    d->lifeTDistance = 100.0f;
    // At 40 the drone is already beyond the launch leg's end of (5 + 10) / 2 = 7.5, so one step is
    // enough to finish the leg.
    UAVCore* drone = Drone(d, {0, 0, 40});
    Core* far = Enemy({0, 0, 500});
    drone->SetTarget(far);
    Engine::Step(0.1f); // ends the launch leg
    ASSERT_TRUE(drone->Engine()->FirstCompleted());
    // Steps until the next frame number divides by five. The circling speed is refreshed only on
    // such frames and starts at 0, so nothing may move before then.
    while (engine::Time::frameCount() % 5 != 4) {
        const Vector3 at = drone->transform()->position();
        Engine::Step(0.1f);
        EXPECT_EQ(drone->transform()->position(), at) << "cached speed 0 at frame " << engine::Time::frameCount();
    }
    const Vector3 at = drone->transform()->position();
    Engine::Step(0.1f);
    EXPECT_NE(drone->transform()->position(), at);
    EXPECT_EQ(drone->Engine()->TargetPoint(), owner->transform()->position()) << "the target is beyond the limit";
    // The circle lies around the owner here, yet its radius is still the record's 5 plus the size
    // of the target.
    EXPECT_FLOAT_EQ(drone->Engine()->MoveArround(), 5.0f + far->MaxRadius());
    EXPECT_FLOAT_EQ(drone->Engine()->MoveSpeed(), 10.0f);
}

// Without a target the drone circles its owner at the owner's size, at its buffed speed.
TEST_F(UAVCoreTest, WithoutATargetItCirclesItsOwnerAtItsBuffedSpeed) {
    auto d = UavRecord();
    d->maxMoveSpeed = 10;
    d->arroundRadius = 5;
    UAVCore* drone = Drone(d, {0, 0, 40});
    drone->bufferProperties()->moveSpeedPercent = 0.5f;
    // The first frame ends the launch leg. The five after it always hold one whose number divides
    // by five, whatever the count was at the start, and on that one the speed becomes 10 * 1.5 =
    // 15.
    for (int i = 0; i < 6; ++i) {
        Engine::Step(0.04f);
    }
    EXPECT_FLOAT_EQ(drone->Engine()->MoveSpeed(), 15.0f);
    EXPECT_FLOAT_EQ(drone->Engine()->MoveArround(), 5.0f + owner->MaxRadius());
    EXPECT_EQ(drone->Engine()->TargetPoint(), owner->transform()->position());
}

// The circling plane is drawn anew 2.5 to 5.5 s into the circling, then every 0.5 to 3.5 s; those
// are the only draws of the flight.
TEST_F(UAVCoreTest, TheCirclingPlaneIsDrawnAnewOnItsTimers) {
    auto d = UavRecord();
    d->maxMoveSpeed = 10;
    UAVCore* drone = Drone(d, {0, 0, 40});
    Engine::Step(0.1f); // ends the launch leg
    ASSERT_TRUE(drone->Engine()->FirstCompleted());
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::uint32_t x = seed * 2654435761u;
        int draws = 0;
        // Replaces the random source with one that counts its draws. A frame in which the count
        // rises is a frame in which a new plane was drawn.
        engine::Random::SetSource([&] {
            ++draws;
            x ^= x << 13, x ^= x >> 17, x ^= x << 5;
            return x;
        });
        // These first draws happen before the loop takes its count, so they do not show up as a
        // redraw.
        drone->Engine()->Init(drone); // a first plane and its timer from this source
        std::vector<float> at;
        // Sixteen seconds hold three redraws even at their slowest: 5.6 + 3.6 + 3.6 = 12.8.
        for (int frame = 1; frame <= 160; ++frame) {
            const int before = draws;
            Engine::Step(0.1f);
            if (draws != before) {
                at.push_back(static_cast<float>(frame) * 0.1f);
            }
        }
        // The source refers to x and draws, which end with this round, so it must be taken out
        // before they do. It also has to go before the ASSERT, which can leave the test early.
        engine::Random::SetSource(nullptr);
        ASSERT_GE(at.size(), 3u);
        EXPECT_GE(at[0], 2.5f);
        // A redraw is noticed only at the end of its frame, so the upper bounds allow one frame of
        // 0.1 s on top: 5.5 becomes 5.6 and, below, 3.5 becomes 3.6.
        EXPECT_LE(at[0], 5.6f + 1e-3f);
        for (std::size_t i = 1; i < at.size(); ++i) {
            EXPECT_GE(at[i] - at[i - 1], 0.5f - 1e-3f);
            EXPECT_LE(at[i] - at[i - 1], 3.6f + 1e-3f);
        }
    }
}

// A target farther from the owner than the drone's limit makes it circle the owner; a nearer one
// is circled itself.
TEST_F(UAVCoreTest, ATargetBeyondTheLimitIsLeftForTheOwner) {
    struct Case {
        float distance;
        bool owners;
        bool hidden = false;
    };
    // Distances are from the owner at the origin, and the record's limit is 100. 150 is beyond it
    // and 90 within it. The third case is near enough, so only hiding sends the drone back to its
    // owner.
    for (const Case& c : {Case{150.0f, true}, Case{90.0f, false}, Case{90.0f, true, true}}) {
        auto d = UavRecord();
        d->maxMoveSpeed = 10;
        d->lifeTDistance = 100.0f;
        UAVCore* drone = Drone(d, {0, 0, 40});
        Core* target = Enemy({0, 0, c.distance});
        drone->SetTarget(target);
        // Set once the drone already holds the target, which shows that hiding is looked at during
        // the flight and not just on taking aim.
        target->Properties()->isHiding = c.hidden; // a hidden target is not circled
        for (int i = 0; i < 3; ++i) {
            Engine::Step(0.04f);
        }
        EXPECT_EQ(drone->Engine()->TargetPoint(),
                  c.owners ? owner->transform()->position() : target->transform()->position())
            << c.distance;
    }
}

// A homing drone flies straight at its owner at its speed of this frame, so it arrives well before
// the three seconds are up.
TEST_F(UAVCoreTest, AHomingDroneFliesStraightHomeAtItsSpeedOfTheFrame) {
    auto d = UavRecord();
    d->maxMoveSpeed = 20;
    d->arroundRadius = 5;
    d->useCD = 21; // a second of circling, then home
    d->uavCooldown = 20;
    UAVCore* drone = Drone(d, {0, 0, 40});
    // 25 frames of 0.04 s use up the life of 21 - 20 = 1 s, so the drone has just turned for home.
    for (int i = 0; i < 25; ++i) {
        Engine::Step(0.04f);
    }
    ASSERT_TRUE(drone->IsBack());
    ASSERT_FALSE(drone->IsDead());
    // The speed goes from 20 to 40 at once, so the very next frame covers 40 * 0.04 = 1.6 units. A
    // speed kept from an earlier frame would give 0.8.
    drone->bufferProperties()->moveSpeedPercent = 1.0f; // twice as fast from now on
    const Vector3 at = drone->transform()->position();
    Engine::Step(0.04f);
    // The drone may reach its owner in this very step. It is then recalled, and its last move says
    // nothing about its speed.
    if (!drone->IsDead()) {
        EXPECT_NEAR((drone->transform()->position() - at).magnitude(), 40.0f * 0.04f, 1e-3f);
    }
    float home = 0.04f;
    while (!drone->IsDead() && home < 5.0f) {
        Engine::Step(0.04f);
        home += 0.04f;
    }
    // After one second at 20 the drone is at most 40 + 20 = 60 from its owner, and at 40 a second
    // that takes 1.5 s. A recall by the three second limit would come clearly later.
    EXPECT_LT(home, 2.5f) << "reached the owner, not recalled at three seconds";
}

// Each circling step turns the nose three times the frame time of the way towards the steering point.
TEST_F(UAVCoreTest, TheNoseTurnsThreeTimesTheFrameTimeOfTheWay) {
    auto d = UavRecord();
    d->useCD = d->uavCooldown = 20; // homing: the steering point is the owner itself
    UAVCore* drone = Drone(d, {0, 0, 40});
    Engine::Step(0.1f); // ends the launch leg
    // The owner lies towards -z, so a nose along +x is 90 degrees off. One frame of 0.1 s closes
    // 0.3 of that and leaves 63. The drone has no speed, so the bearing itself does not shift.
    drone->transform()->SetRotation(engine::Quaternion::LookRotation({1, 0, 0}));
    Engine::Step(0.1f);
    const Vector3 home = owner->transform()->position() - drone->transform()->position();
    EXPECT_NEAR(Vector3::Angle(drone->transform()->forward(), home), 90.0f * (1.0f - 0.3f), 0.5f);
}

// The drone steers at the point 45 degrees ahead of its bearing on the circle: facing that point,
// a circling step leaves its nose where it is.
TEST_F(UAVCoreTest, ItSteersAtThePointFortyFiveDegreesAhead) {
    auto d = UavRecord();
    d->arroundRadius = 5; // circles its owner at 5 + 10; no speed: it only turns
    UAVCore* drone = Drone(d, {0, 0, 40});
    std::uint32_t x = 0;
    // The source works on x by reference, so setting x again rewinds it to the same numbers.
    engine::Random::SetSource([&] {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        return x;
    });
    x = 12345;
    // Init draws its plane first, so the same starting x gives the test the same normal the drone
    // will use. A draw added ahead of it in Init would break this match.
    const Vector3 n = engine::Random::onUnitSphere(); // the plane the next start draws first
    x = 12345;
    drone->Engine()->Init(drone);
    // The plane stays as drawn: the next redraw is at least 2.5 s off, and the steps below take a
    // fraction of that.
    engine::Random::SetSource(nullptr);
    do {
        Engine::Step(0.04f); // the launch leg, then to the frame before a fifth
    } while (engine::Time::frameCount() % 5 != 4);
    const Vector3 at = drone->transform()->position();
    const Vector3 p = Vector3::ProjectOnPlane(at - owner->transform()->position(), n);
    // Cross(n, p) is p turned by 90 degrees in the plane and equally long, so the midpoint of the
    // two points 45 degrees ahead. The midpoint is shorter than either, about 0.71 of the length,
    // hence normalized.
    const Vector3 ahead = Vector3::Lerp(p, Vector3::Cross(n, p), 0.5f).normalized();
    // The circle's radius is 5 + 10 = 15 around the owner.
    const Vector3 steer = owner->transform()->position() + ahead * (5.0f + owner->MaxRadius());
    drone->transform()->SetRotation(engine::Quaternion::LookRotation(steer - at));
    const Vector3 facing = drone->transform()->forward();
    Engine::Step(0.04f);
    EXPECT_LT(Vector3::Angle(drone->transform()->forward(), facing), 0.05f);
}

TEST_F(UAVCoreTest, PausedItHoldsAndDeadItFliesStraightWithItsBuffs) {
    auto d = UavRecord();
    d->maxMoveSpeed = 10;
    UAVCore* drone = Drone(d, {0, 0, 40});
    for (int i = 0; i < 8; ++i) {
        Engine::Step(0.1f);
    }
    // Only battle time stops. The engine goes on stepping at 0.1 s a frame, so flight and turning
    // must both follow the battle's clock to stay exactly where they are.
    FightTime::timeScale = 0.0f;
    const Vector3 at = drone->transform()->position();
    const Vector3 facing = drone->transform()->forward();
    for (int i = 0; i < 8; ++i) {
        Engine::Step(0.1f);
    }
    EXPECT_EQ(drone->transform()->position(), at);
    EXPECT_EQ(drone->transform()->forward(), facing);
    FightTime::timeScale = 1.0f;
    drone->bufferProperties()->moveSpeedPercent = 0.5f;
    // Sets the flag directly, with no damage and so no explosion, which leaves just the flight of
    // a dead drone to look at. The buff from the line before counts at once: 10 * 1.5 * 0.1 = 1.5
    // units along the nose.
    drone->SetIsDead(true);
    Engine::Step(0.1f);
    const Vector3 moved = drone->transform()->position() - at;
    EXPECT_NEAR(moved.magnitude(), 1.5f, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(moved.normalized(), facing), 1.0f, 1e-5f);
}

// The explosion waits its delay, then plays the effect for its longest particle duration.
TEST_F(UAVCoreTest, TheExplosionIsHiddenAfterItsDelayAndTheEffect) {
    struct Case {
        const char* name;
        bool loads;
        float particle; // < 0: no particle system
        int framesVisible; // frames of 0.1 s after the hit
        float silent = -1.0f; // >= 0: a second system, emission off, this long
    };
    // The delay of 0.25 s is over on the third frame. An effect of 0.5 s adds five more and makes
    // eight. If the silent system of 3 s counted, the drone would stay visible for some thirty
    // frames more.
    const Case cases[] = {
        {"effect of 0.5 s", true, 0.5f, 8},
        {"a longer system that emits nothing does not count", true, 0.5f, 8, 3.0f},
        {"no particle system: hidden when the delay is over", true, -1.0f, 3},
        {"no effect: hidden when the delay is over", false, 0.0f, 3},
    };
    for (const Case& c : cases) {
        hook::Scoped<&FightResourceFactory::LoadResource> load(
            [&](std::string_view, FightResourceType, eResourceType) -> engine::GameObject* {
                if (!c.loads) {
                    return nullptr;
                }
                engine::GameObject* go = engine::GameObject::Create("bang");
                if (c.particle >= 0.0f) {
                    go->AddComponent<engine::ParticleSystem>()->main().duration = c.particle;
                }
                if (c.silent >= 0.0f) {
                    engine::GameObject* child = engine::GameObject::Create("smoke");
                    child->transform()->SetParent(go->transform());
                    auto* smoke = child->AddComponent<engine::ParticleSystem>();
                    smoke->main().duration = c.silent;
                    smoke->emission().enabled = false;
                }
                return go;
            });
        UAVCore* drone = Drone(UavRecord(), {0, 0, 30});
        // Set after Build and before the hit, because the hit starts the explosion that uses it.
        drone->bigBang.delayTime = 0.25f;
        drone->ApplyDamage(1000);
        int visible = 0;
        // The frame in which the drone disappears is counted as well. The cap keeps the loop
        // finite should it never be hidden.
        while (drone->gameObject()->activeSelf() && visible < 50) {
            Engine::Step(0.1f);
            ++visible;
        }
        EXPECT_EQ(visible, c.framesVisible) << c.name;
    }
}

TEST_F(UAVCoreTest, TheFactoryBuildsFromTheModelAndRefusesOneWithoutADroneUnit) {
    // Read by the hook on each load, so switching it below changes what the next model carries
    // without a second hook.
    bool withUnit = true;
    hook::Scoped<&FightResourceFactory::LoadResource> load(
        [&](std::string_view, FightResourceType, eResourceType) -> engine::GameObject* {
            engine::GameObject* go = engine::GameObject::Create("model");
            engine::GameObject* m = engine::GameObject::Create("muzzle");
            m->transform()->SetParent(go->transform());
            m->AddComponent<UAVMuzzle>()->MuzzleTag = 4;
            if (withUnit) {
                go->AddComponent<UAVCore>();
            }
            return go;
        });
    owner->gameObject()->SetName("carrier");
    // Name and tag are given to the owner before the build because the factory takes both over
    // from it: the name as a prefix, with the index 3 at the end.
    owner->gameObject()->SetTag("Client");
    auto d = UavRecord();
    d->model = "Drone_01";
    UAVCore* drone = FightShipFactory::CreateUav(d, 3, owner, {5, 0, 0}, {});
    ASSERT_NE(drone, nullptr);
    EXPECT_EQ(drone->gameObject()->name(), "carrier_Uav_3");
    ASSERT_EQ(drone->Muzzles().size(), 1u);
    EXPECT_EQ(drone->Muzzles()[0]->gameObject()->tag(), "Client") << "the owner's tag on every child";
    EXPECT_EQ(owner->Drone()->GetUAVCount(), 1);
    withUnit = false;
    EXPECT_EQ(FightShipFactory::CreateUav(d, 4, owner, {}, {}), nullptr);
    // The refused drone must not enter the owner's bay, so the count stays at the one built
    // before.
    EXPECT_EQ(owner->Drone()->GetUAVCount(), 1);
}

TEST_F(UAVCoreTest, NoDroneIsMadeWhenItsModelDoesNotLoad) {
    hook::Scoped<&FightResourceFactory::LoadResource> load(
        [](std::string_view, FightResourceType, eResourceType) -> engine::GameObject* { return nullptr; });
    for (const char* model : {"Drone_01", ""}) {
        SCOPED_TRACE(model);
        auto d = UavRecord();
        d->model = model;
        EXPECT_EQ(FightShipFactory::CreateUav(d, 3, owner, {}, {}), nullptr);
        // With no model there is no object to build on, and the owner's bay must not count a drone
        // that was never made.
        EXPECT_EQ(owner->Drone()->GetUAVCount(), 0);
    }
}

} // namespace
} // namespace vor
