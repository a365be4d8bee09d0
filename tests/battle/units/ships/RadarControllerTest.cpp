/*
 * Drives a ship's radar through scans and checks when it scans, whom it lists, in what order, and
 * who hears of it. Most tests build a scene root, put ships into its two armies, call
 * ImmediatelyScan and read the snapshot through the getters; the timing tests step the engine
 * instead and note the frames in which a hook sees a scan. A snapshot changes with a scan, not
 * with the world, so a test that alters the scene scans again before it looks. Missile tests also
 * install a skill manager stub in SkillFactory, which is shared state and is cleared again after
 * each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "battle/rules/FightTime.h"
#include "battle/units/effects/CharacterController.h"
#include "battle/units/effects/TalentActions.h"
#include "battle/units/effects/TalentController.h"
#include "battle/units/effects/TalentOccasions.h"
#include "battle/units/ships/DroneController.h"
#include "battle/units/ships/FightShipFactory.h"
#include "battle/units/ships/RadarController.h"
#include "battle/units/ships/UAVCore.h"
#include "battle/units/skills/AbstractSkill.h"
#include "battle/units/skills/ISkillManager.h"
#include "battle/units/skills/SkillFactory.h"
#include "platform/engine/core/Engine.h"
#include "tests/battle/DroneModels.h"
#include "tests/battle/units/ships/ShipTestSupport.h"

namespace vor {
namespace {

using engine::Engine;
using engine::Vector3;
using test::ShipSceneRoot;
using test::ShipTest;

// Ships stand in a scene root's armies, and the order in which they join is the order in which a
// scan meets them. The expected lists below rest on that, so moving a helper call can change a
// result.
class RadarControllerTest : public ShipTest {
protected:
    // The scanner stands at the origin, so a position gives its distance directly: an enemy at {0,
    // 0, 40} is 40 away. It joins the player's army itself, which means a scan for friends comes
    // across the scanner too and has to leave it out.
    Core* Scanner(ShipSceneRoot* gm, float radius = 1000.0f) {
        Core* core = Ship({0, 0, 0}, Record(), gm);
        gm->PlayerArmy().emplace_back(core);
        core->Radar()->Initialize(core, radius);
        return core;
    }
    Core* Enemy(ShipSceneRoot* gm, Vector3 at, float hp = 1.0f) {
        // The index comes from the army's size before the ship joins, so the first enemy gets 10
        // and the second 11.
        auto d = Record(static_cast<std::int32_t>(gm->EnemyArmy().size()) + 10);
        d->objectTag = "Rivalry";
        Core* core = Ship(at, d, gm);
        core->SetHpPercent(hp);
        gm->EnemyArmy().emplace_back(core);
        return core;
    }
    // Turns the entries into plain pointers in list order, so a whole list compares in one
    // expectation. An entry whose ship has been destroyed gives nullptr and keeps its place.
    static std::vector<Core*> Seen(const RadarController::InfoList<Core>& list) {
        std::vector<Core*> out;
        for (const auto& e : list) {
            out.push_back(e->iObject.get());
        }
        return out;
    }
};

TEST_F(RadarControllerTest, StaggerIsSeededByUniqueIdElseTemplate) {
    struct Case {
        std::int64_t uniqueId;
        std::int32_t templateId;
        float start;
    };
    // The ids 0 and -5 both end at the template's 0.265, so only a positive unique id decides the
    // start.
    for (const Case& c : {Case{123456, 0, 0.415f}, Case{0, 2101740, 0.265f}, Case{-5, 2101740, 0.265f}}) {
        SCOPED_TRACE(c.uniqueId);
        auto d = Record();
        d->uniqueId = c.uniqueId;
        d->templateId = c.templateId;
        Core* core = Ship({0, 0, 0}, d);
        EXPECT_FLOAT_EQ(core->Radar()->Timer(), c.start);
    }
}

// The timer stands still while the radar is off. The 20 idle frames add up to 0.2 s, which would
// have carried 0.415 past 0.5 and brought the first scan in frame 1 after Launch, not frame 9.
TEST_F(RadarControllerTest, ScansEveryHalfSecondAfterTheStaggerOnlyWhileOn) {
    auto d = Record();
    d->uniqueId = 123456; // starts at 0.415 s: the first scan 0.085 s after switching on
    Core* core = Ship({0, 0, 0}, d);
    std::vector<int> at;
    int frame = 0;
    hook::Scoped<&RadarController::ImmediatelyScan> count([&](RadarController*) { at.push_back(frame); });
    for (frame = 1; frame <= 20; ++frame) {
        Engine::Step(0.01f);
    }
    EXPECT_TRUE(at.empty()); // off
    core->Radar()->Launch();
    for (frame = 1; frame <= 70; ++frame) {
        Engine::Step(0.01f);
    }
    ASSERT_EQ(at.size(), 2u);
    // 0.415 + 8 × 0.01 = 0.495 is short of the half second; the ninth frame reaches 0.505.
    EXPECT_EQ(at[0], 9);
    // One frame of slack, because adding 0.01 fifty times in floats may land just under or over
    // 0.5. A third scan would fall near frame 109, beyond the 70 stepped here.
    EXPECT_NEAR(at[1] - at[0], 50, 1);

    core->Radar()->ShutDown();
    at.clear();
    for (frame = 1; frame <= 100; ++frame) {
        Engine::Step(0.01f);
    }
    EXPECT_TRUE(at.empty()) << "shut down";
}

// Frames longer than a scan's wait: the timer starts again from 0 (the excess is dropped), on the battle clock.
TEST_F(RadarControllerTest, TheWaitRestartsFromZeroOnTheBattleClock) {
    struct Case {
        float dt;
        std::vector<int> frames;
    };
    // With 0.4 s frames the timer reads 0.815 in frame 1 and scans, then 0.4, then 0.8 and scans.
    // Had the excess of 0.315 been kept, frame 2 would reach 0.715 and scan as well. With 0.25 s
    // frames, frame 3 stands at exactly 0.5, which is enough for a scan.
    for (const Case& c : std::vector<Case>{{0.4f, {1, 3, 5, 7}}, {0.25f, {1, 3, 5, 7}}}) {
        auto d = Record();
        d->uniqueId = 123456; // starts at 0.415 s
        Core* core = Ship({0, 0, 0}, d);
        core->Radar()->Launch();
        std::vector<int> at;
        int frame = 0;
        hook::Scoped<&RadarController::ImmediatelyScan> count([&](RadarController* r) {
            // The hook hears every radar's scan, so the frames are noted for this case's ship
            // alone.
            if (r == core->Radar()) {
                at.push_back(frame);
            }
        });
        // If this offset counted for the radar, a 0.25 s frame would be worth 0.55 s and every
        // frame would scan.
        FightTime::SetOffsetTime(0.3f); // the server's catch-up moves ships, not the radar
        for (frame = 1; frame <= 8; ++frame) {
            Engine::Step(c.dt);
        }
        // The offset is static and outlives the test, so it goes back to zero before the
        // expectations and the next case.
        FightTime::SetOffsetTime(0.0f);
        EXPECT_EQ(at, c.frames) << c.dt;
        core->Radar()->ShutDown();
    }
}

TEST_F(RadarControllerTest, KeepsEightEnemiesInArmyOrderThenOrdersThem) {
    ShipSceneRoot* gm = Root();
    Core* self = Scanner(gm, 500.0f);
    std::vector<Core*> enemies;
    for (int i = 0; i < 10; ++i) {
        // Each enemy stands one unit nearer than the one before, from 100 down to 91. The last two
        // are the nearest of all and are still left out: the limit of eight is applied while
        // walking the army, before any ordering.
        enemies.push_back(Enemy(gm, {0, 0, 100.0f - i}));
    }
    Enemy(gm, {0, 0, 600})->gameObject(); // out of range
    self->Radar()->ImmediatelyScan();
    const auto seen = Seen(self->Radar()->GetEnemySpaceShips());
    // Equal health: nearest first among the first eight listed.
    EXPECT_EQ(seen, (std::vector<Core*>{enemies[7], enemies[6], enemies[5], enemies[4], enemies[3], enemies[2],
                                        enemies[1], enemies[0]}));
}

// Neither key alone gives this order. By health alone a (0.5) would stand before b (0.8); by
// distance alone b and c tie at 100, with b listed first. Here c passes b on health, and a falls
// behind b on distance.
TEST_F(RadarControllerTest, OrderingSwapsOnHealthOrDistance) {
    ShipSceneRoot* gm = Root();
    Core* self = Scanner(gm);
    Core* a = Enemy(gm, {300, 0, 0}, 0.5f);
    Core* b = Enemy(gm, {0, 0, 100}, 0.8f);
    Core* c = Enemy(gm, {-100, 0, 0}, 0.5f);
    self->Radar()->ImmediatelyScan();
    EXPECT_EQ(Seen(self->Radar()->GetEnemySpaceShips()), (std::vector<Core*>{c, b, a}));
    EXPECT_FLOAT_EQ(self->Radar()->GetEnemySpaceShips()[2]->iDistance, 300.0f);
    // The direction is a unit vector from the scanner towards the enemy: {300, 0, 0} becomes {1,
    // 0, 0}.
    EXPECT_FLOAT_EQ(self->Radar()->GetEnemySpaceShips()[2]->iDirection.x, 1.0f);
}

TEST_F(RadarControllerTest, SkipsHiddenDeadAndInactiveAndListsFourFriends) {
    ShipSceneRoot* gm = Root();
    Core* self = Scanner(gm);
    // The three enemies to be skipped stand nearer than the one expected, so range cannot be what
    // keeps them out.
    Enemy(gm, {0, 0, 10})->Properties()->isHiding = true;
    Enemy(gm, {0, 0, 20})->SetIsDead(true);
    Enemy(gm, {0, 0, 30})->gameObject()->SetActive(false);
    Core* seen = Enemy(gm, {0, 0, 40});
    std::vector<Core*> friends;
    for (int i = 0; i < 6; ++i) {
        Core* f = Ship({static_cast<float>(i + 1), 0, 0}, Record(20 + i), gm);
        gm->PlayerArmy().emplace_back(f);
        friends.push_back(f);
    }
    self->Radar()->ImmediatelyScan();
    EXPECT_EQ(Seen(self->Radar()->GetEnemySpaceShips()), (std::vector<Core*>{seen}));
    // Six friends are in range and the first four in army order are kept. The scanner comes before
    // them in the army and does not take up a place.
    EXPECT_EQ(Seen(self->Radar()->GetOwnSpaceShips()),
              (std::vector<Core*>{friends[0], friends[1], friends[2], friends[3]}));
    EXPECT_EQ(self->Radar()->GetUnitArmByRange(3.5f), (std::vector<Core*>{friends[0], friends[1], friends[2]}));
    EXPECT_TRUE(self->Radar()->GetEnemySkills().empty()); // no skill-targeting device
}

TEST_F(RadarControllerTest, EnemyDronesAtAnyRangeAlsoOfADeadShip) {
    ShipSceneRoot* gm = Root();
    Core* self = Scanner(gm, 100.0f);
    Core* carrier = Enemy(gm, {0, 0, 5000});
    const test::DroneModels models;
    auto record = std::make_shared<UavData>();
    record->model = test::DroneModels::kModel;
    record->index = 3;
    UAVCore* far = FightShipFactory::CreateUav(record, 0, carrier, {0, 0, 5000}, {});
    UAVCore* gone = FightShipFactory::CreateUav(record, 1, carrier, {0, 0, 10}, {});
    gone->SetIsDead(true);
    // The carrier dies after both launches, and its drones are still found through it. The living
    // drone is about 5000 away with a radar radius of 100, while the dead one was launched near
    // the scanner, so being alive decides here and distance does not.
    carrier->SetIsDead(true);
    self->Radar()->ImmediatelyScan();
    ASSERT_EQ(self->Radar()->GetEnemyUavs().size(), 1u);
    EXPECT_EQ(self->Radar()->GetEnemyUavs()[0]->iObject.get(), far);
    // Launched up to 0.75 owner radii off the carrier's centre.
    EXPECT_FLOAT_EQ(self->Radar()->GetEnemyUavs()[0]->iDistance,
                    engine::Vector3::Distance(far->transform()->position(), self->transform()->position()));
    EXPECT_TRUE(self->Radar()->GetEnemySpaceShips().empty());
}

TEST_F(RadarControllerTest, ShutDownKeepsTheSnapshotAndEntriesGoBackToThePools) {
    ShipSceneRoot* gm = Root();
    Core* self = Scanner(gm);
    Enemy(gm, {0, 0, 10});
    Enemy(gm, {0, 0, 20});
    RadarController* radar = self->Radar();
    radar->ImmediatelyScan();
    // Sets, not lists: the second scan may give a ship a different entry from before, as long as
    // the same two entries come back into use.
    std::set<const void*> first;
    for (const auto& e : radar->GetEnemySpaceShips()) {
        first.insert(e.get());
    }
    radar->ShutDown();
    EXPECT_EQ(radar->GetEnemySpaceShips().size(), 2u);
    // A direct scan works on a radar that is shut down; ShutDown stops only the timed ones.
    radar->ImmediatelyScan();
    std::set<const void*> second;
    for (const auto& e : radar->GetEnemySpaceShips()) {
        second.insert(e.get());
    }
    EXPECT_EQ(first, second);
}

// The battle's live skill objects, as the skill manager lists them.
class ListedSkills : public ISkillManager {
public:
    void Initialize() override {}
    void OnSpawn(AbstractSkill*) override {}
    void UnSpawn(AbstractSkill*) override {}
    AbstractSkill* GetSkill(std::int32_t) const override { return nullptr; }
    // Handed out by reference, so a missile added after the stub was installed is there for the
    // next scan. The vector's order is the battle's order that the limit of twenty follows.
    const std::vector<engine::Ref<AbstractSkill>>& GetAllSkills() const override { return skills; }
    void Reset() override {}
    IManager* GM() const override { return nullptr; }
    std::vector<engine::Ref<AbstractSkill>> skills;
};

// Adds live skill objects to the radar fixture. Missile appends to the stub's list, and
// Interceptor builds a ship whose one device decides through its attack mask whether its radar
// looks for missiles at all.
class RadarMissileTest : public RadarControllerTest {
protected:
    void SetUp() override {
        RadarControllerTest::SetUp();
        SkillFactory::Init(&listed);
    }
    void TearDown() override {
        // The stub is a member of the fixture and dies with it; left installed, the factory would
        // hold a dangling pointer into the next test.
        SkillFactory::Init(nullptr);
        RadarControllerTest::TearDown();
    }
    // A skill object ready in the battle; camp 3 is hostile to the scanner's camp 1.
    AbstractSkill* Missile(Vector3 at, std::int32_t camp = 3, bool destroyable = true,
                           UnitType kind = UnitType::Missile, bool released = true) {
        auto record = std::make_shared<SkillData>();
        record->playerCamp = camp;
        record->destroyed = destroyable;
        record->targetType = static_cast<std::int32_t>(kind);
        // SetData is given a bare pointer, so the fixture holds the record; otherwise it would be
        // freed when this function returns.
        records.push_back(record);
        engine::GameObject* go = engine::GameObject::Create("missile");
        go->transform()->SetPosition(at);
        auto* skill = go->AddComponent<AbstractSkill>();
        skill->SetData(record.get());
        // Without Release the skill object is in the list but not ready, and a scan passes it
        // over.
        if (released) {
            skill->Release();
        }
        listed.skills.emplace_back(skill);
        return skill;
    }
    Core* Interceptor(ShipSceneRoot* gm, bool skillTargeting) {
        auto d = Record();
        d->playerCamp = 1;
        auto weapon = std::make_shared<SkillData>();
        weapon->SetDeviceType(DeviceType::Common);
        weapon->skillNumb = 1;
        // Speciality in the mask stands for a device that can shoot at skills; with Frigate the
        // radar leaves its missile list empty.
        weapon->SetAttackMask(skillTargeting ? UnitMask::Speciality : UnitMask::Frigate);
        d->AddDeviceData(std::make_shared<DeviceData>(weapon));
        Core* core = Ship({0, 0, 0}, d, gm);
        gm->PlayerArmy().emplace_back(core);
        core->Radar()->Initialize(core, 1000.0f);
        return core;
    }
    // Skill entries hold a bare pointer, unlike ship entries. This declaration also hides the base
    // fixture's Seen, so a missile test that wants the ship version has to name
    // RadarControllerTest explicitly.
    static std::vector<AbstractSkill*> Seen(const std::vector<std::unique_ptr<RadarController::SkillInfo>>& list) {
        std::vector<AbstractSkill*> out;
        for (const auto& e : list) {
            out.push_back(e->iObject);
        }
        return out;
    }
    ListedSkills listed;
    std::vector<std::shared_ptr<SkillData>> records;
};

TEST_F(RadarMissileTest, OnlyHostileDestroyableMissilesInRangeAndAtMostTwenty) {
    auto* gm = Root();
    Core* ship = Interceptor(gm, true);
    struct Case {
        const char* name;
        std::function<AbstractSkill*()> make;
    };
    // Each entry differs from an acceptable missile in one respect. The flattened one is 600 away
    // along the plane but √(900² + 600²) ≈ 1082 with its height, beyond the radius of 1000.
    const Case skipped[] = {
        {"a friendly camp", [&] { return Missile({0, 0, 100}, 2); }},
        {"not destroyable", [&] { return Missile({0, 0, 100}, 3, false); }},
        {"not a missile", [&] { return Missile({0, 0, 100}, 3, true, UnitType::Frigate); }},
        {"in range only when flattened", [&] { return Missile({0, 900, 600}); }},
        {"inactive",
         [&] {
             AbstractSkill* s = Missile({0, 0, 100});
             s->gameObject()->SetActive(false);
             return s;
         }},
        {"not ready", [&] { return Missile({0, 0, 100}, 3, true, UnitType::Missile, false); }},
        {"shot down",
         [&] {
             AbstractSkill* s = Missile({0, 0, 100});
             s->ApplyDamage(1);
             return s;
         }},
    };
    // All the skipped ones are in the list ahead of the good missile, and a single scan judges
    // them together.
    for (const Case& c : skipped) {
        c.make();
    }
    AbstractSkill* near = Missile({0, 30, 40});
    ship->Radar()->ImmediatelyScan();
    ASSERT_EQ(Seen(ship->Radar()->GetEnemySkills()), std::vector<AbstractSkill*>{near});
    EXPECT_FLOAT_EQ(ship->Radar()->GetEnemySkills()[0]->iDistance, 50.0f) << "height counts";

    std::vector<AbstractSkill*> all{near};
    // With the near one this makes 21 acceptable missiles, so the last is dropped. The rejected
    // ones still stand at the front of the list, which shows that the limit counts accepted
    // missiles and not those looked at.
    for (int i = 0; i < 20; ++i) {
        all.push_back(Missile({static_cast<float>(i), 0, 200}));
    }
    ship->Radar()->ImmediatelyScan();
    all.pop_back();
    EXPECT_EQ(Seen(ship->Radar()->GetEnemySkills()), all) << "the first twenty in the battle's order";

    Core* gunship = Interceptor(gm, false);
    gunship->Radar()->ImmediatelyScan();
    EXPECT_TRUE(gunship->Radar()->GetEnemySkills().empty()) << "no device that shoots at skills";

    // The hook answers for every talent controller while it is in scope, so the same gunship, its
    // device unchanged, now fills its list up to the limit.
    hook::Scoped<&TalentController::HasRestrictSkillTalent> restricting([](const TalentController*) { return true; });
    gunship->Radar()->ImmediatelyScan();
    EXPECT_EQ(gunship->Radar()->GetEnemySkills().size(), 20u) << "a skill-restricting talent looks for missiles too";
}

TEST_F(RadarMissileTest, TheMissileTriggerHoldsWhileTheRadarSeesAnEnemyMissile) {
    auto* gm = Root();
    Core* ship = Interceptor(gm, true);
    MissileInRadarTalentTrigger trigger;
    ship->Radar()->ImmediatelyScan();
    EXPECT_FALSE(trigger.CheckCondition(ship, "")) << "nothing in radar";
    AbstractSkill* missile = Missile({0, 0, 40});
    // The missile is not in the snapshot until this scan, and the trigger goes by what the radar
    // holds.
    ship->Radar()->ImmediatelyScan();
    EXPECT_TRUE(trigger.CheckCondition(ship, ""));
    // The talents' choice of the missiles in radar.
    CancelGuidedMissileAction breaker("", 9, 0);
    // The action reaches a radar through its owner, so this has to be set before GetTarget is
    // called.
    breaker.Owner = ship;
    EXPECT_EQ(breaker.GetTarget(), (std::vector<BaseCore*>{missile}));
}

// The captain traits hear of each scan, each launch and each normal shot.
TEST_F(RadarControllerTest, TraitTriggersOfScanLaunchAndShot) {
    struct Heard {
        CharacterTrigger type;
        std::string param;
        AbstractSkill* skill;
        std::string param2;
    };
    std::vector<Heard> heard;
    hook::Scoped<&CharacterController::Once> once(
        [&](CharacterController*, CharacterTrigger t, std::string_view p, const CharacterValue& v, std::string_view p2) {
            // The texts are copied because the hook receives views, which may not outlast the
            // call.
            heard.push_back({t, std::string(p), v.skill, std::string(p2)});
        });
    ShipSceneRoot* gm = Root();
    auto d = Record();
    auto drone = std::make_shared<UavData>();
    drone->index = 42;
    drone->useNum = 1;
    d->AddUavData(drone);
    Core* self = Ship({0, 0, 0}, d, gm);
    gm->PlayerArmy().emplace_back(self);
    self->Radar()->Initialize(self, 100.0f);
    // The army holds only the scanner, so this scan finds nothing and its trigger still fires.
    // Building the ship and setting up the radar fired none, as the count of one shows.
    self->Radar()->ImmediatelyScan();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].type, CharacterTrigger::Radar);

    self->Drone()->Release(42);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].type, CharacterTrigger::ReleaseUav);
    EXPECT_EQ(heard[1].param2, "42");
    self->Drone()->Release(42); // no use left: no launch, no trigger
    EXPECT_EQ(heard.size(), 2u);

    auto weapon = std::make_shared<SkillData>();
    weapon->SetDeviceType(DeviceType::Common);
    weapon->SetType(SkillType::Bullet);
    DeviceData device(weapon);
    device.feature = "salvo";
    AbstractSkill* shot = self->ReleaseSkill(&device, self->transform(), nullptr);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[2].type, CharacterTrigger::ReleaseSkill);
    EXPECT_EQ(heard[2].param, "salvo");
    EXPECT_EQ(heard[2].skill, shot);
}

// The same answers through the armies' index and through a walk over every ship.
TEST_F(RadarControllerTest, RangeEdgesAndWhoCountsOnBothWalks) {
    const test::DroneModels models;
    for (const bool walk : {false, true}) {
        SCOPED_TRACE(walk ? "walk" : "index");
        // The optional lets the hook exist in the second round only and takes it away at the end
        // of that round.
        std::optional<hook::Scoped<&GameManager::ArmyNear>> forced;
        if (walk) {
            forced.emplace([](GameManager*, const CoreList&, Vector3, float, std::vector<std::uint32_t>& out) {
                out.clear();
                // False tells the radar that the index has no answer, and it then walks the whole
                // army. The output is cleared so that no candidates are left in it.
                return false;
            });
        }
        ShipSceneRoot* gm = Root();
        Core* self = Scanner(gm, 100.0f);
        Core* in = Enemy(gm, {0, 0, 99});
        Enemy(gm, {100, 0, 0}); // exactly at the range: out
        auto friendAt = [&](Vector3 at) {
            Core* f = Ship(at, Record(static_cast<std::int32_t>(gm->PlayerArmy().size()) + 30), gm);
            gm->PlayerArmy().emplace_back(f);
            return f;
        };
        Core* edge = friendAt({0, 0, 100}); // exactly at the range: out
        friendAt({0, 0, 5})->SetIsDead(true);
        friendAt({0, 0, 6})->gameObject()->SetActive(false);
        Core* near = friendAt({3, 0, 4});
        Core* inRange = friendAt({-99, 0, 0});
        Core* far = friendAt({0, 0, 400}); // out of the radar, in range of the query below

        // Drones of a dead carrier far off are seen; an inactive one is not.
        Core* carrier = Enemy(gm, {0, 0, 5000});
        auto record = std::make_shared<UavData>();
        record->model = test::DroneModels::kModel;
        record->index = 3;
        // The same record serves both drones; the second argument tells them apart.
        UAVCore* drone = FightShipFactory::CreateUav(record, 0, carrier, {0, 0, 5000}, {});
        FightShipFactory::CreateUav(record, 1, carrier, {0, 0, 5000}, {})->gameObject()->SetActive(false);
        carrier->SetIsDead(true);

        RadarController* radar = self->Radar();
        radar->ImmediatelyScan();
        radar->ImmediatelyScan(); // entries of the first scan do not stay
        EXPECT_EQ(Seen(radar->GetEnemySpaceShips()), (std::vector<Core*>{in}));
        EXPECT_EQ(Seen(radar->GetOwnSpaceShips()), (std::vector<Core*>{near, inRange}));
        ASSERT_EQ(radar->GetEnemyUavs().size(), 1u);
        EXPECT_EQ(radar->GetEnemyUavs()[0]->iObject.get(), drone);

        // Friends within a range: live ones strictly nearer, measured from where the last scan was made.
        self->transform()->SetPosition({400, 0, 0});
        EXPECT_EQ(radar->GetUnitArmByRange(5.0f), (std::vector<Core*>{}));
        // The dead friend also stands 5 away and would turn up here if the query counted it.
        EXPECT_EQ(radar->GetUnitArmByRange(5.01f), (std::vector<Core*>{near}));
        // The answer comes in army order, not by distance, and includes `edge` and `far`, which
        // the radar's own list left out: the query walks the army afresh with its own range.
        EXPECT_EQ(radar->GetUnitArmByRange(400.01f), (std::vector<Core*>{edge, near, inRange, far}));
    }
}

TEST_F(RadarControllerTest, AUnitGoneAfterTheScanIsNeverTheHealthierOne) {
    ShipSceneRoot* gm = Root();
    Core* self = Scanner(gm);
    Core* weak = Enemy(gm, {0, 0, 100}, 0.5f);
    Core* strong = Enemy(gm, {0, 0, 200}, 0.9f);
    RadarController* radar = self->Radar();
    radar->ImmediatelyScan();
    ASSERT_EQ(Seen(radar->GetEnemySpaceShips()), (std::vector<Core*>{weak, strong}));
    engine::Object::DestroyImmediate(weak->gameObject());
    // Sorted directly, since a new scan would rebuild the list without the lost ship. The gone
    // entry is not taken as healthier than `strong`, and its stored distance of 100 is the smaller
    // one, so it keeps the first place.
    radar->BubbleSort();
    EXPECT_EQ(Seen(radar->GetEnemySpaceShips()), (std::vector<Core*>{nullptr, strong}));
}

TEST_F(RadarControllerTest, WithoutASceneRootTheSnapshotIsEmpty) {
    {
        ShipSceneRoot* gm = Root();
        Core* self = Scanner(gm);
        Enemy(gm, {0, 0, 10});
        self->Radar()->ImmediatelyScan();
        // Makes sure there is something to lose: the empty list after the next scan then shows
        // that the old entries were cleared, not that none were ever there.
        ASSERT_EQ(self->Radar()->GetEnemySpaceShips().size(), 1u);
        engine::Object::DestroyImmediate(gm->gameObject());
        self->Radar()->ImmediatelyScan();
        EXPECT_TRUE(self->Radar()->GetEnemySpaceShips().empty()) << "the root is gone";
    }
    // This ship is built without any root, so there is no army to walk, and the range query has to
    // come back empty as well.
    Core* self = Ship({0, 0, 0});
    self->Radar()->Initialize(self, 100.0f);
    self->Radar()->ImmediatelyScan();
    EXPECT_TRUE(self->Radar()->GetEnemySpaceShips().empty());
    EXPECT_TRUE(self->Radar()->GetUnitArmByRange(100.0f).empty());
}

} // namespace
} // namespace vor
