// The skill object base and the attack branch: life and damage, binding values, effect names,
// target validity, hit routing with and without a battle, the once-only end, lifetime and size.

#include <gtest/gtest.h>

#include "battle/rules/FightResourceFactory.h"
#include "battle/rules/LayerManager.h"
#include "battle/units/ships/ShipStatus.h"
#include "battle/units/skills/SkillCollider.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/core/Engine.h"
#include "platform/hook/Hook.h"
#include "tests/battle/units/skills/SkillTestSupport.h"

namespace vor::test {
namespace {

using SkillBaseTest = SkillTest;

// The death test runs after the subtraction and asks whether life is left, so a hit of 0 on a life
// of 0 kills. Negative damage heals: 6 + 100 would be 106 and is held at the record's 10.
TEST_F(SkillBaseTest, LifeStartsFromTheRecordAndDamageNeverLiftsItAbove) {
    auto zero = Record();
    zero->life = 0;
    ProbeSkill* fragile = Probe(zero.get());
    EXPECT_EQ(fragile->Life(), 0);
    fragile->ApplyDamage(0);
    EXPECT_TRUE(fragile->IsDead()); // even a zero hit kills a skill of no life

    auto tough = Record();
    tough->life = 10;
    ProbeSkill* s = Probe(tough.get());
    s->ApplyDamage(4);
    EXPECT_EQ(s->Life(), 6);
    s->ApplyDamage(-100); // healing stops at the record's life
    EXPECT_EQ(s->Life(), 10);
    EXPECT_FALSE(s->IsDead());
    s->ApplyDamage(10);
    EXPECT_TRUE(s->IsDead());
    // The unit base's flag and index are not the skill's.
    s->SetIndex(77);
    // The same object answers differently through the base pointer: dead with index 77 as a skill,
    // alive with index 0 as a unit. The skill's accessors hide the base ones without overriding
    // them, so code that holds a skill as a BaseCore reads the unit's values.
    BaseCore* unit = s;
    EXPECT_FALSE(unit->IsDead());
    EXPECT_EQ(unit->Index(), 0);
    EXPECT_EQ(s->Index(), 77);
}

// Only the sign survives, and zero counts as positive: 3 and 0 become 1, -5 becomes -1.
TEST_F(SkillBaseTest, DirectionCorrectKeepsOnlyTheSide) {
    ProbeSkill* s = Probe(Record().get());
    for (auto [value, stored] : {std::pair{0, 1}, {-5, -1}, {3, 1}, {-1, -1}}) {
        s->SetDirectionCorrect(value);
        EXPECT_EQ(s->DirectionCorrect(), stored) << value;
    }
}

TEST_F(SkillBaseTest, BindingWithoutADirectionKeepsTheFacing) {
    ProbeSkill* s = Probe(Record().get());
    s->Binding("Skill", TagUtility::Client, nullptr, {1.0f, 2.0f, 3.0f}, {1.0f, 0.0f, 0.0f});
    EXPECT_NEAR(s->transform()->forward().x, 1.0f, 1e-4f);
    // A zero vector gives no direction to look along. The position is still taken over, while the
    // facing along x from the first binding stays.
    s->Binding("Skill", TagUtility::Client, nullptr, {4.0f, 0.0f, 0.0f}, engine::Vector3::zero());
    EXPECT_NEAR(s->transform()->position().x, 4.0f, 1e-4f);
    EXPECT_NEAR(s->transform()->forward().x, 1.0f, 1e-4f); // not turned back to the world's forward
}

TEST_F(SkillBaseTest, BindingTakesTheOwnersPlayerAndPlaceAndStartsTheIndexAtZero) {
    Core* ship = Ship("Owner", TagUtility::Client, 2, {5.0f, 0.0f, 0.0f});
    // The last entry of ships is the data of the ship made one line above; another Ship call in
    // between would change the wrong record. The id is set before the probe binds to its owner.
    ships.back()->playerId = 42;
    auto record = Record();
    ProbeSkill* s = Probe(record.get(), TagUtility::Client, ship->gameObject());
    EXPECT_EQ(s->PlayerID(), 42);
    EXPECT_NEAR(s->OriginPoint.x, 5.0f, 1e-4f);
    s->transform()->SetPosition({7.0f, 0.0f, 0.0f});
    s->BindingOwner(nullptr); // without an owner the origin is where the skill stands
    EXPECT_NEAR(s->OriginPoint.x, 7.0f, 1e-4f);
    s->SetIndex(9);
    // Binding the record resets the index, so an index has to be set after the data is bound or it
    // is lost.
    s->BindingData(record.get());
    EXPECT_EQ(s->Index(), 0);
}

// Writes down the scale of what goes back.
class ScaleLoader : public PlainLoader {
public:
    // The scale is copied before the base class gets the object, which may not outlive that call.
    void UnloadObject(std::string_view name, engine::GameObject* obj, float duration) override {
        if (obj != nullptr) {
            scale = obj->transform()->localScale();
        }
        PlainLoader::UnloadObject(name, obj, duration);
    }
    engine::Vector3 scale;
};

TEST_F(SkillBaseTest, AMuzzleEffectGoesBackAfterItsDurationWithTheSkillsScale) {
    ScaleLoader scaled;
    SkillResourcer::SetLoader(&scaled);
    auto d = Record();
    d->muzzleEffect = "Flash";
    ProbeSkill* s = Probe(d.get());
    s->transform()->SetLocalScale({3.0f, 3.0f, 3.0f});
    s->onLoadMuzzle({}, {0, 0, 1}, engine::Vector3::zero());
    s->onUnLoadMuzzle(1.5f);
    EXPECT_EQ(scaled.unloaded, (std::vector<std::string>{"Flash@1.500000"}));
    EXPECT_EQ(scaled.scale, engine::Vector3(3.0f, 3.0f, 3.0f));
    // The resourcer keeps a pointer to a loader that is local to this test, so the fixture's own
    // is put back before the local one goes out of scope.
    SkillResourcer::SetLoader(&loader);
}

// Bodies come back from the pools scaled as they were left, with a "Death" state of 0.8 s
// on an animator below them.
class AnimatedBodies : public PlainLoader {
public:
    // The scale of 5 stands for what an earlier use left behind. The animator is put on a child,
    // so the skill has to search below the body to find it. One animator is remembered, that of
    // the latest body.
    engine::GameObject* LoadObject(std::string_view name) override {
        engine::GameObject* go = PlainLoader::LoadObject(name);
        go->transform()->SetLocalScale({5.0f, 5.0f, 5.0f});
        engine::GameObject* rig = engine::GameObject::Create("rig", go->transform());
        animator = rig->AddComponent<engine::Animator>();
        animator->SetCurrentState(0, {.length = 0.8f}, {});
        return go;
    }
    // The unload destroys the body at once: what its rig played is read before.
    void UnloadObject(std::string_view name, engine::GameObject* obj, float duration) override {
        if (animator != nullptr) {
            playedOnUnload = std::string(animator->playedState());
            // The pointer is dropped because the animator goes away with its body; a later unload
            // must not read it again.
            animator = nullptr;
        }
        PlainLoader::UnloadObject(name, obj, duration);
    }
    engine::Animator* animator = nullptr;
    std::string playedOnUnload;
};

TEST_F(SkillBaseTest, ABodySitsAtScaleOneWithTheSkillsTagAndEndsOnItsDeathState) {
    AnimatedBodies bodies;
    SkillResourcer::SetLoader(&bodies);
    auto d = Record();
    d->bulletEffect = "Body";
    ProbeSkill* s = Probe(d.get(), TagUtility::Rivalry);
    s->onLoadBullet();
    engine::GameObject* body = s->Body();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->transform()->localScale(), engine::Vector3::one());
    EXPECT_EQ(body->tag(), TagUtility::Rivalry);
    // The tag has to reach the children as well, since a contact may come from a collider anywhere
    // below the body.
    EXPECT_EQ(body->transform()->GetChild(0)->gameObject()->tag(), TagUtility::Rivalry);
    s->onUnLoadBullet();
    EXPECT_EQ(bodies.playedOnUnload, "Death");
    EXPECT_EQ(bodies.unloaded, (std::vector<std::string>{"Body@0.800000"})); // after the state's length
    SkillResourcer::SetLoader(&loader);
}

// Walks through the contact checks one target kind at a time. For most of them a refused try comes
// first and a single condition is then changed, so the accepted try shows what the refusal was
// about.
TEST_F(SkillBaseTest, ContactsGoByLayerAndDistancesRunFromTheOrigin) {
    RoutingSkillManager mgr(&routes);
    Core* enemy = Ship("enemy", TagUtility::Rivalry, 2, {0, 0, 30});
    engine::GameObject* part = engine::GameObject::Create("part", enemy->transform());
    part->SetLayer(BattleLayers::device);
    auto* partCollider = part->AddComponent<engine::BoxCollider>();
    auto d = Record();
    d->SetEnemyValideMask("1,2");
    ProbeSkill* s = Probe(d.get(), TagUtility::Client, nullptr, &mgr);
    s->OriginPoint = {};
    // The origin is 0, the skill stands at z = 10 and the ship at z = 30. The distance expected
    // for the ship is 10, so it is how far the skill has travelled and not how far away the target
    // is.
    s->transform()->SetPosition({0, 0, 10});
    EXPECT_TRUE(s->onCheckSpaceship(partCollider)); // a part counts as its ship
    EXPECT_EQ(routes.calls.back(), "Ship enemy");
    EXPECT_FLOAT_EQ(routes.lastDistance, 10.0f); // from the origin to the skill

    auto other = Record();
    ProbeSkill* missile = Probe(other.get(), TagUtility::Rivalry);
    missile->transform()->SetPosition({0, 0, 25});
    EXPECT_TRUE(s->onTriggerSkill(missile, nullptr));
    EXPECT_FLOAT_EQ(routes.lastDistance, 25.0f); // from the origin to the other skill

    // A drone is met only through a collider on the drone layer.
    auto droneData = std::make_shared<UavData>();
    droneData->subType = 1;
    engine::GameObject* droneGo = engine::GameObject::Create("drone");
    droneGo->SetTag(TagUtility::Rivalry);
    droneGo->AddComponent<UAVCore>()->Build(enemy, droneData, 1);
    engine::GameObject* wing = engine::GameObject::Create("wing", droneGo->transform());
    wing->SetLayer(BattleLayers::spaceship);
    auto* wingCollider = wing->AddComponent<engine::BoxCollider>();
    // The count is taken before both tries on the wing, so one more entry afterwards proves that
    // the refused try sent nothing to the battle.
    const std::size_t before = routes.calls.size();
    EXPECT_FALSE(s->onCheckUAV(wingCollider));
    wing->SetLayer(BattleLayers::uav);
    EXPECT_TRUE(s->onCheckUAV(wingCollider));
    EXPECT_EQ(routes.calls.size(), before + 1);

    // Shields: only on the shield layer, only with a main collider, never the skill's own ship's.
    engine::GameObject* bubble = engine::GameObject::Create("bubble", enemy->transform());
    bubble->SetTag(TagUtility::Rivalry);
    bubble->SetLayer(BattleLayers::skill);
    auto* bubbleCollider = bubble->AddComponent<engine::SphereCollider>();
    auto* own = engine::GameObject::Create("own")->AddComponent<engine::BoxCollider>();
    // The main collider is an object unrelated to the skill: for this check it just has to be
    // there.
    s->SetMainCollider(own);
    EXPECT_FALSE(s->onCheckDefender(bubbleCollider)); // not on the shield layer
    bubble->SetLayer(BattleLayers::shield);
    EXPECT_TRUE(s->onCheckDefender(bubbleCollider));
    s->SetMainCollider(nullptr);
    EXPECT_FALSE(s->onCheckDefender(bubbleCollider)); // no main collider
    s->SetMainCollider(own);
    // This shot is tagged Client but owned by the enemy ship. By tag the shield is a valid target,
    // by ownership it is the shot's own, and ownership wins.
    ProbeSkill* ownShot = Probe(d.get(), TagUtility::Client, enemy->gameObject(), &mgr);
    ownShot->SetMainCollider(own);
    EXPECT_FALSE(ownShot->onCheckDefender(bubbleCollider)); // its own ship's shield, though hostile by tag

    // Skill objects: only through a collider on the skill layer.
    other->targetType = 22;
    d->SetEnemyValideMask("22");
    engine::GameObject* fin = engine::GameObject::Create("fin", missile->transform());
    fin->SetLayer(BattleLayers::spaceship);
    auto* finCollider = fin->AddComponent<engine::BoxCollider>();
    EXPECT_FALSE(s->onCheckSkill(finCollider));
    fin->SetLayer(BattleLayers::skill);
    EXPECT_TRUE(s->onCheckSkill(finCollider));
}

class FoeResources : public FightResourceFactory::Loader {
public:
    engine::GameObject* Load(const std::string&, eResourceType) override { return nullptr; }
    void UnLoad(const std::string&, engine::GameObject*, eResourceType, float) override {}
    // One path exists, so "Hit" has an enemy variant and "Boom" has none. The path shows how the
    // lookup is built: the effect folder, the name and the suffix "_Foe".
    bool Exists(const std::string& path, eResourceType) override { return path == "prefabs/effects/Hit_Foe"; }
};

// The variant is used when the skill is hostile and the resource exists; otherwise the plain name
// stays. An empty name and "0" both stand for no effect and come back empty, whatever the side.
TEST_F(SkillBaseTest, EffectNamesTakeTheEnemyVariantOnlyWhereOneExists) {
    FoeResources resources;
    FightResourceFactory::SetLoader(&resources);
    struct Case {
        const char* name;
        std::string_view tag;
        const char* expected;
    };
    const Case cases[] = {
        {"", TagUtility::Rivalry, ""},
        {"0", TagUtility::Rivalry, ""},
        {"Hit", TagUtility::Rivalry, "Hit_Foe"},
        {"Hit", TagUtility::RivalryNeutral, "Hit_Foe"},
        {"Hit", TagUtility::Client, "Hit"},   // a friendly skill keeps the plain name
        {"Boom", TagUtility::Rivalry, "Boom"}, // no variant exists
    };
    for (const Case& c : cases) {
        ProbeSkill* s = Probe(Record().get(), c.tag);
        EXPECT_EQ(s->onConverName(c.name), c.expected) << c.name << " " << c.tag;
    }
    // The factory would otherwise keep a pointer to a loader that ends with this test.
    FightResourceFactory::SetLoader(nullptr);
}

// The skill's side decides which mask is asked: for these Client skills the enemy mask judges
// Rivalry ships and the player mask judges Client ones. The skill's own ship is the exception and
// needs the self bit, which counts in either mask.
TEST_F(SkillBaseTest, ShipsAndDronesAreJudgedByMaskHostilityAndTheSelfBit) {
    Core* mother = Ship("mother", TagUtility::Client, 3);
    Core* friendFrigate = Ship("friend", TagUtility::Client, 2);
    Core* enemyFrigate = Ship("enemy", TagUtility::Rivalry, 2);
    auto droneData = std::make_shared<UavData>();
    droneData->subType = 1;
    engine::GameObject* droneGo = engine::GameObject::Create("drone");
    droneGo->SetTag(TagUtility::Client);
    UAVCore* drone = droneGo->AddComponent<UAVCore>();
    drone->Build(mother, droneData, 1);

    struct Case {
        const char* enemyMask;
        const char* playerMask;
        engine::GameObject* owner;
        Core* ship;
        bool valid;
    };
    const Case cases[] = {
        {"3", "0", nullptr, enemyFrigate, true},              // hostile frigate in the enemy mask
        {"4", "3", nullptr, enemyFrigate, false},            // the player mask never judges an enemy
        {"0", "3", nullptr, friendFrigate, true},             // friendly frigate in the player mask
        {"0", "4", mother->gameObject(), mother, false},      // the owner ship: its class bit is not enough
        {"0", "20", mother->gameObject(), mother, true},      // the Self bit takes it
        {"20", "0", mother->gameObject(), mother, true},      // in either mask
        {"0", "4", droneGo, mother, false},                   // a drone's mother ship counts as self
        {"0", "20", droneGo, mother, true},
        {"0", "3", mother->gameObject(), friendFrigate, true}, // another friendly ship: by class
    };
    for (const Case& c : cases) {
        auto d = Record();
        d->SetEnemyValideMask(c.enemyMask);
        d->SetPlayerValideMask(c.playerMask);
        ProbeSkill* s = Probe(d.get(), TagUtility::Client, c.owner);
        EXPECT_EQ(s->onCheckValideSpaceship(c.ship), c.valid)
            << c.enemyMask << "/" << c.playerMask << " " << c.ship->gameObject()->name();
    }
    // Drones: by subType only; no Self rule.
    auto d = Record();
    d->SetPlayerValideMask("20");
    // The skill is owned by the very drone it checks, and the self bit does not help. With the
    // drone's type in the mask the same drone is accepted, although it is the owner.
    EXPECT_FALSE(Probe(d.get(), TagUtility::Client, droneGo)->onCheckValideUav(drone));
    d->SetPlayerValideMask("2");
    EXPECT_TRUE(Probe(d.get(), TagUtility::Client, droneGo)->onCheckValideUav(drone));
    EXPECT_FALSE(Probe(d.get(), TagUtility::Client)->onCheckValideSpaceship(nullptr));
    drone->SetIsDead(true);
    EXPECT_FALSE(Probe(d.get(), TagUtility::Client, droneGo)->onCheckValideUav(drone));

    // A dead ship, or one not built yet, is never met, whatever the masks say.
    auto any = Record();
    any->SetEnemyValideMask("3");
    any->SetPlayerValideMask("20");
    // The mask "3" accepted this frigate in the table above, so its death is the one thing that
    // can refuse it now.
    enemyFrigate->SetIsDead(true);
    EXPECT_FALSE(Probe(any.get(), TagUtility::Client)->onCheckValideSpaceship(enemyFrigate));
    engine::GameObject* unbuiltGo = engine::GameObject::Create("unbuilt");
    unbuiltGo->SetTag(TagUtility::Client);
    Core* unbuilt = unbuiltGo->AddComponent<Core>();
    engine::GameObject* escortGo = engine::GameObject::Create("escort");
    escortGo->SetTag(TagUtility::Client);
    // The escort makes the unbuilt ship its mother, so the self bit would accept that ship. The
    // refusal therefore comes from its missing build.
    escortGo->AddComponent<UAVCore>()->Build(unbuilt, std::make_shared<UavData>(), 2);
    EXPECT_FALSE(Probe(any.get(), TagUtility::Client, escortGo)->onCheckValideSpaceship(unbuilt));

    // Shields are met only while the unit switch is on.
    auto* bubble = engine::GameObject::Create("bubble", enemyFrigate->transform())->AddComponent<engine::SphereCollider>();
    ProbeSkill* s = Probe(any.get(), TagUtility::Client);
    // The shield hangs on the frigate that was marked dead above and is still accepted: this check
    // does not ask whether the ship is alive.
    EXPECT_TRUE(s->onCheckValideDefender(bubble));
    s->useUnitValid = false;
    EXPECT_FALSE(s->onCheckValideDefender(bubble));
}

TEST_F(SkillBaseTest, AShipJumpingInIsNotEnteredButStillLeft) {
    Core* ship = Ship("target", TagUtility::Rivalry);
    auto* hull = ship->gameObject()->AddComponent<engine::SphereCollider>();
    ProbeSkill* s = Probe(Record().get());
    engine::GameObject* body = engine::GameObject::Create("body");
    auto* bodyCollider = body->AddComponent<engine::SphereCollider>();
    bodyCollider->isTrigger = true;
    // The relay on the body passes physics contacts on to the skill. Without it the contacts below
    // would reach nobody, since the body itself knows nothing of the probe.
    SkillCollider::Get(body)->SetTrigger(s);
    EXPECT_EQ(SkillCollider::Get(body), body->GetComponent<SkillCollider>()); // one relay per object
    EXPECT_EQ(SkillCollider::Get(nullptr), nullptr);

    bool jumping = true;
    // The replaced query is true for JumpIn alone and reads the flag by reference, so clearing
    // jumping later changes its answer without a new hook.
    hook::Scoped<&Core::IsInState> state(
        [&](const Core*, ShipStatus status) { return jumping && status == ShipStatus::JumpIn; });
    engine::Physics::BeginContact(bodyCollider, hull);
    engine::Physics::EndContact(bodyCollider, hull);
    EXPECT_EQ(s->entered, 0);
    // The exit is reported although the entry was refused. Code that pairs entries with exits has
    // to cope with an exit for a ship it never took in.
    EXPECT_EQ(s->left, 1);
    jumping = false;
    engine::Physics::BeginContact(bodyCollider, hull);
    EXPECT_EQ(s->entered, 1);
}

// The three damage values add up to 5 + 3 + 2 = 10. That takes the ship from 100 to 90, the drone
// from 50 to 40 and the other skill from 25 to 15.
TEST_F(SkillBaseTest, HitsRouteThroughTheBattleOrResolveLocally) {
    Core* enemy = Ship("enemy", TagUtility::Rivalry);
    auto* shield = engine::GameObject::Create("shield", enemy->transform())->AddComponent<engine::SphereCollider>();
    auto d = Record();
    d->maxHotDamage = 5;
    d->maxKineticDamage = 3;
    d->maxElectricDamage = 2;
    enemy->Data()->maxHp = 100;
    enemy->Data()->SetCurHp(100);

    // No battle bound: the ship takes the sum and the skill's buffs, a shield takes nothing;
    // both show the hit. Drones and skill objects take the sum too.
    ProbeSkill* local = Probe(d.get());
    int buffed = 0;
    {
        // The inner block ends the hook right after the ship's hit, so the buff count covers that
        // one call.
        hook::Scoped<&Core::ApplyEffect> apply([&](Core*, AbstractSkill*) { ++buffed; });
        EXPECT_TRUE(local->onLogicProcessCollision(enemy, nullptr, 1.0f));
    }
    EXPECT_EQ(buffed, 1);
    EXPECT_EQ(enemy->Data()->curHp(), 90);
    auto droneData = std::make_shared<UavData>();
    droneData->maxHp = 50;
    droneData->curHp = 50;
    engine::GameObject* droneGo = engine::GameObject::Create("drone");
    UAVCore* drone = droneGo->AddComponent<UAVCore>();
    drone->Build(enemy, droneData, 1);
    EXPECT_TRUE(local->onLogicProcessCollision(drone, nullptr, 1.0f));
    EXPECT_EQ(droneData->curHp, 40);
    auto tough = Record();
    tough->life = 25;
    ProbeSkill* missile = Probe(tough.get(), TagUtility::Rivalry);
    EXPECT_TRUE(local->onLogicProcessCollision(missile, nullptr, 1.0f));
    EXPECT_EQ(missile->Life(), 15);
    EXPECT_TRUE(local->onLogicProcessCollisionDefender(enemy, shield, 1.0f));
    EXPECT_EQ(enemy->Data()->curHp(), 90);
    // Four hits are shown: ship, drone, skill object and shield. The shield counts even though it
    // cost the ship no life.
    EXPECT_EQ(local->hits, 4);

    // With a battle: its answer decides; a refused hit shows nothing.
    RoutingSkillManager mgr(&routes);
    ProbeSkill* routed = Probe(d.get(), TagUtility::Client, nullptr, &mgr);
    routes.accept = false;
    EXPECT_FALSE(routed->onLogicProcessCollision(enemy, nullptr, 2.0f));
    EXPECT_FALSE(routed->onLogicProcessCollisionDefender(enemy, shield, 2.0f));
    EXPECT_EQ(routed->hits, 0);
    routes.accept = true;
    EXPECT_TRUE(routed->onLogicProcessCollision(enemy, nullptr, 2.0f));
    EXPECT_EQ(routed->hits, 1);
    EXPECT_EQ(enemy->Data()->curHp(), 90); // the battle resolves the damage, not the skill
    // Two refused requests and one accepted make three: the battle is asked each time, and its
    // answer settles just what the skill does afterwards.
    EXPECT_EQ(routes.calls.size(), 3u);
}

TEST_F(SkillBaseTest, BeamsAndMainGunsShowNoHitOnOtherSkills) {
    RoutingSkillManager mgr(&routes);
    ProbeSkill* victim = Probe(Record().get(), TagUtility::Rivalry);
    // The return value stays true for the three kinds, so the hit itself counts. What beams and
    // main guns leave out is the shown effect.
    for (auto [type, shows] : {std::pair{SkillType::Beam, 0}, {SkillType::MainGun, 0}, {SkillType::Bullet, 1}}) {
        ProbeSkill* s = Probe(Record(type).get(), TagUtility::Client, nullptr, &mgr);
        EXPECT_TRUE(s->onLogicProcessCollision(victim, nullptr, 0.0f));
        EXPECT_EQ(s->hits, shows) << static_cast<int>(type);
    }
}

// The lifetime of 100 s keeps expiry out of the way, so the death in the update is the one cause
// of the end. The first step lets the skill take its record into use, which its end must undo.
TEST_F(SkillBaseTest, ADeathInsideTheUpdateEndsThatFrameOnceAndGoesBackToItsPool) {
    auto d = Record();
    d->lifeTime = 100.0f;
    ProbeSkill* s = Probe(d.get());
    engine::Engine::Step(0.1f);
    EXPECT_TRUE(d->isUsing);
    s->damageScaleFactor = 3.0f;
    s->dieInUpdate = true;
    engine::Engine::Step(0.1f);
    EXPECT_EQ(s->ends, 1);
    EXPECT_FALSE(d->isUsing);
    EXPECT_FALSE(s->IsReady());
    EXPECT_EQ(s->damageScaleFactor, 1.0f);
    // The pointer may still be read after the end because the pool keeps the object, inactive and
    // with its values reset. Its record is gone by then, so Data must not be followed.
    EXPECT_TRUE(s->InPool());
    EXPECT_FALSE(s->gameObject()->activeSelf());
    SkillFactory::Recycle(s); // a second recycle does nothing
    // A second entry for the same object would let the pool hand it out twice, and two skills
    // would then share one body. The count of 1 rules that out.
    EXPECT_EQ(SkillFactory::PoolOf(SkillClass::Of<ProbeSkill>())->FreeCount(), 1u);
    // Reset values: the multiplier back to 0, the pool number kept.
    EXPECT_EQ(s->CardinalValue(), 0.0f);
    EXPECT_GT(s->PoolType, 0);
    EXPECT_EQ(s->Data(), nullptr);
    EXPECT_EQ(s->ListIndex, -1);
}

// A kind whose loading never ends, as a charging beam's.
class LoadingProbe : public ProbeSkill {
public:
    static constexpr std::string_view ClassName = "LoadingProbe";

protected:
    // Returning false means that loading goes on, so the skill never becomes ready.
    bool onLoadResource(std::int32_t) override { return false; }
};

// The end must also be reached on the loading path. If it hung on being ready, a skill that dies
// while charging would never return to its pool.
TEST_F(SkillBaseTest, ADeathWhileLoadingStillEndsInThatFrame) {
    auto d = Record();
    d->lifeTime = 100.0f;
    SkillFactory::Init(nullptr);
    auto* s = SkillFactory::CreateDef<LoadingProbe>().SetSkill(d.get()).SetTag(TagUtility::Client).Create<LoadingProbe>();
    engine::Engine::Step(0.1f);
    s->dieInUpdate = true;
    engine::Engine::Step(0.1f);
    EXPECT_EQ(s->ends, 1);
    EXPECT_TRUE(s->InPool());
}

// The flag has to follow the number of live users. Were it simply cleared by whoever ends first,
// the record would look free while b still works with it.
TEST_F(SkillBaseTest, TwoLiveSkillsOfOneRecordKeepItInUseUntilBothEnd) {
    auto d = Record();
    d->lifeTime = 100.0f;
    ProbeSkill* a = Probe(d.get());
    ProbeSkill* b = Probe(d.get());
    engine::Engine::Step(0.1f);
    a->Kill();
    engine::Engine::Step(0.1f);
    EXPECT_TRUE(d->isUsing);
    b->Kill();
    engine::Engine::Step(0.1f);
    EXPECT_FALSE(d->isUsing);
}

// The spread is the full width, so the limit is half of it to either side: 10 gives at most 5, -6
// at most 3, and 0 no offset at all.
TEST_F(SkillBaseTest, AimOffsetsStayInsideHalfTheSpread) {
    auto d = Record();
    d->lockTargetOffseX = 10;
    d->lockTargetOffseY = -6; // a negative spread draws from the same interval
    d->lockTargetOffseZ = 0;
    float maxX = 0.0f;
    float maxY = 0.0f;
    for (int i = 0; i < 200; ++i) {
        ProbeSkill* s = Probe(d.get());
        const engine::Vector3 o = s->Offset();
        EXPECT_LE(std::fabs(o.x), 5.0f);
        EXPECT_LE(std::fabs(o.y), 3.0f);
        EXPECT_EQ(o.z, 0.0f);
        maxX = std::max(maxX, std::fabs(o.x));
        maxY = std::max(maxY, std::fabs(o.y));
        // Recycling lets the next round reuse the object, so the loop also shows that an offset is
        // drawn anew for each creation.
        SkillFactory::Recycle(s);
    }
    // The bound of 3.0 is the limit of the y axis. An x offset above it cannot come from the y
    // value, so the axes do not share one spread. With 200 draws, missing both bounds by chance is
    // practically impossible.
    EXPECT_GT(maxX, 3.0f); // the draws do spread, each axis by its own record value
    EXPECT_GT(maxY, 1.5f);
}

// Bodies named "Body..." carry an animator, so the life fraction can be read.
class AnimatedProbe : public ProbeSkill {
public:
    static constexpr std::string_view ClassName = "AnimatedProbe";
    engine::Animator* Animator() const { return m_parts.animator.get(); }

protected:
    // The body is loaded in step 0 alone, so repeated steps would not stack up bodies. Returning
    // true ends the loading at once.
    bool onLoadResource(std::int32_t step) override {
        if (step == 0) {
            onLoadBullet();
            if (engine::GameObject* body = m_bodyObject.get()) {
                m_parts.animator = body->AddComponent<engine::Animator>();
            }
        }
        return true;
    }
};

// A quarter second is exact in binary, so eight frames give 2.0 without rounding and test the
// limit itself; the ninth gives 2.25 and ends the skill. The endless value still feeds the
// animator a fraction, here 10 s divided by 9999999.
TEST_F(SkillBaseTest, LifetimeExpiresOnlyAboveTheRecordsAndTheEndlessValueNever) {
    struct Case {
        float lifeTime;
        int frames; // of a quarter second
        bool dead;
        float duration;
    };
    const Case cases[] = {
        {2.0f, 8, false, 1.0f}, // exactly 2 s: still alive
        {2.0f, 9, true, 1.0f},
        {9999999.0f, 40, false, 10.0f / 9999999.0f},
    };
    for (const Case& c : cases) {
        auto d = Record();
        d->lifeTime = c.lifeTime;
        d->bulletEffect = "Body";
        SkillFactory::Init(nullptr);
        auto* s = SkillFactory::CreateDef<AnimatedProbe>().SetSkill(d.get()).Create<AnimatedProbe>();
        // The animator is there as soon as Create returns, so the first loading step runs inside
        // it and the frames below count towards the life from the first one on.
        ASSERT_NE(s->Animator(), nullptr);
        s->ends = 0; // the pooled object may have ended before
        bool died = false;
        for (int i = 0; i < c.frames && !died; ++i) {
            engine::Engine::Step(0.25f);
            died = s->ends > 0;
        }
        EXPECT_EQ(died, c.dead) << c.lifeTime << " " << c.frames;
        if (!died) {
            EXPECT_FLOAT_EQ(s->Animator()->GetFloat(SkillEffectParts::DurationHash()), c.duration);
            // A skill that ended has already gone back to its pool; one still alive has to be
            // returned by hand so that it does not run on into the next case.
            SkillFactory::Recycle(s);
        }
    }
}

TEST_F(SkillBaseTest, ZeroScalesLeaveTheObjectsOwn) {
    auto d = Record();
    d->scalingFactor = 0.0f;
    d->muzzleEffect = "Muzzle";
    ProbeSkill* s = Probe(d.get());
    EXPECT_EQ(s->transform()->localScale(), engine::Vector3::one());
    s->onLoadMuzzle({}, {0, 0, 1}, engine::Vector3::zero());
    EXPECT_EQ(loader.loaded.back(), "Muzzle");
    SkillFactory::Recycle(s);
    d->scalingFactor = 2.0f;
    auto& def = SkillFactory::CreateDef<ProbeSkill>().SetSkill(d.get()).SetScaleFactor(1.5f);
    ProbeSkill* scaled = def.Create<ProbeSkill>();
    EXPECT_EQ(scaled->transform()->localScale(), engine::Vector3(3.0f, 3.0f, 3.0f));
}

TEST_F(SkillBaseTest, EntryTestsNeedAMainColliderAndSpareTheOwnersShield) {
    Core* own = Ship("own", TagUtility::Client);
    Core* enemy = Ship("enemy", TagUtility::Rivalry);
    // Hangs a shield below the ship with the ship's own tag. The parent link is what the check
    // uses to find whose shield it is.
    auto shieldOn = [](Core* ship) {
        engine::GameObject* go = engine::GameObject::Create("shield", ship->transform());
        go->SetLayer(BattleLayers::shield);
        go->SetTag(ship->gameObject()->tag());
        return go->AddComponent<engine::SphereCollider>();
    };
    engine::Collider* ownShield = shieldOn(own);
    engine::Collider* enemyShield = shieldOn(enemy);
    auto d = Record();
    // The skill's tag is opposed to its owner's on purpose. If the tag alone decided, the owner's
    // shield would be a valid target, so the refusal below has to come from the ownership.
    ProbeSkill* s = Probe(d.get(), TagUtility::Rivalry, own->gameObject()); // hostile to its own owner's tag
    EXPECT_FALSE(s->onCheckDefender(enemyShield)); // no main collider yet
    auto* main = s->gameObject()->AddComponent<engine::SphereCollider>();
    s->SetMainCollider(main);
    EXPECT_FALSE(s->onCheckDefender(ownShield)); // hostile by tag, but its owner's
    ProbeSkill* friendly = Probe(d.get(), TagUtility::Client, own->gameObject());
    friendly->SetMainCollider(friendly->gameObject()->AddComponent<engine::SphereCollider>());
    EXPECT_TRUE(friendly->onCheckDefender(enemyShield));
    // The contact is reported with the ship behind the shield, not with the collider that was
    // touched.
    EXPECT_EQ(friendly->defenders, std::vector<Core*>{enemy});
}

// Both skills share a record whose target type lies in its own enemy mask, so with opposite tags
// each is a valid target for the other.
TEST_F(SkillBaseTest, TwoTouchingSkillsTellEachOtherOnce) {
    auto mine = Record();
    mine->SetEnemyValideMask("21");
    mine->targetType = 21;
    ProbeSkill* a = Probe(mine.get(), TagUtility::Client);
    ProbeSkill* b = Probe(mine.get(), TagUtility::Rivalry);
    for (ProbeSkill* s : {a, b}) {
        s->gameObject()->SetLayer(BattleLayers::skill);
        s->SetMainCollider(s->gameObject()->AddComponent<engine::SphereCollider>());
    }
    EXPECT_FALSE(a->onCheckSkill(nullptr));
    // Just one side runs the check, yet both lists get one entry. The skill that finds the contact
    // therefore also informs the other.
    EXPECT_TRUE(a->onCheckSkill(b->gameObject()->GetComponent<engine::SphereCollider>()));
    EXPECT_EQ(a->byTrigger, std::vector<AbstractSkill*>{b});
    EXPECT_EQ(b->byTrigger, std::vector<AbstractSkill*>{a});
}

} // namespace
} // namespace vor::test
