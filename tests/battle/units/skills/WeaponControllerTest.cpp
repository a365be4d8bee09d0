// The weapon part: part and direction from its name, the seeded scan stagger, the arc, the
// clamped settings, the muzzles' first timers and cycles, range bounds, candidate caps and
// a refused shot that costs nothing; the drone and skill-object candidates and the missile lock.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "battle/rules/SpaceshipData.h"
#include "battle/units/effects/BufferProperties.h"
#include "battle/rules/TagUtility.h"
#include "battle/units/ships/DeviceController.h"
#include "battle/units/ships/FightShipFactory.h"
#include "battle/units/ships/RadarController.h"
#include "battle/units/ships/UAVCore.h"
#include "battle/units/skills/AbstractSkill.h"
#include "battle/units/skills/ISkillManager.h"
#include "battle/units/skills/SkillFactory.h"
#include "battle/units/skills/WeaponController.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/hook/Hook.h"
#include "tests/battle/DroneModels.h"
#include "tests/battle/units/ships/ShipTestSupport.h"

namespace vor::test {
namespace {

// Fixture for a ship with one weapon part. Targeting tests place ships, run a radar scan and a
// part scan, then ask the part for a target; firing tests hook the ship and its device controller
// and tick the muzzles by hand.
class WeaponTest : public ShipTest {
protected:
    // A ship at the origin facing +z with one weapon part named partName and muzzles of the tags.
    // A gun ship of the player's army with a radar reaching 1000.
    Core* ArmedInArmy(ShipSceneRoot* gm) {
        Core* self = Armed(Record(), "part0", {}, gm);
        gm->PlayerArmy().emplace_back(self);
        self->Radar()->Initialize(self, 1000.0f);
        return self;
    }
    // Builds the hierarchy from the inside out: muzzles hang under the part before its
    // WeaponController is added, because the controller already holds its muzzle list once
    // AddComponent returns. The Core comes last and Build then sets up the whole ship. With no
    // tags the part has no muzzles, which is enough for a targeting test.
    Core* Armed(std::shared_ptr<SpaceshipData> d, const std::string& partName = "part0",
                std::vector<std::int32_t> tags = {}, GameManager* gm = nullptr) {
        engine::GameObject* go = engine::GameObject::Create("ship");
        go->AddComponent<engine::BoxCollider>()->size = {10, 4, 20};
        engine::GameObject* part = engine::GameObject::Create(partName, go->transform());
        for (std::int32_t tag : tags) {
            Muzzle* m = engine::GameObject::Create("muzzle", part->transform())->AddComponent<Muzzle>();
            m->MuzzleTag = tag;
            m->batterTypeList = {SkillType::Bullet};
        }
        weapon = part->AddComponent<WeaponController>();
        Core* core = go->AddComponent<Core>();
        core->Build(gm, std::move(d), "", kRange);
        return core;
    }
    // The default sub type 3 is a kind that mask code "4", Gun's default, accepts and code "5"
    // refuses. The ship is listed in the enemy army but is not seen by the part until the next
    // Scan.
    Core* Enemy(ShipSceneRoot* gm, engine::Vector3 at, std::int32_t subType = 3) {
        auto d = Record();
        d->objectTag = "Rivalry";
        d->subType = subType;
        Core* core = Ship(at, d, gm);
        gm->EnemyArmy().emplace_back(core);
        return core;
    }
    // Angles run from +z towards +x and the point stays on the plane: 90 degrees at distance 100
    // gives (100, 0, 0), and a negative angle lies on the left.
    static engine::Vector3 AtDegrees(float degrees, float distance) {
        const float r = degrees * std::numbers::pi_v<float> / 180.0f;
        return {std::sin(r) * distance, 0.0f, std::cos(r) * distance};
    }
    // The order matters: the part filters what the radar listed last, so a part scan run first
    // would work on the old list. Tests that need a change between the two steps call them
    // separately.
    void Scan(Core* self) {
        self->Radar()->ImmediatelyScan();
        weapon->ImmediatelyUpdate();
    }
    // Sets the attack mask and the valid mask to the same code; a test that needs them to differ
    // overwrites one afterwards. A Gun(...).get() passed straight into a call stays valid until
    // that full expression ends, so the pointer must not be kept.
    static std::shared_ptr<SkillData> Gun(std::int32_t minRange, std::int32_t maxRange, const char* mask = "4") {
        auto s = std::make_shared<SkillData>();
        s->minShootRange = minRange;
        s->maxShootRange = maxRange;
        s->SetAttakMask(mask);
        s->SetEnemyValideMask(mask);
        s->SetType(SkillType::Bullet);
        return s;
    }
    // Points at the part built last: each call of Armed replaces it, so after a second ship the
    // first one's part is no longer reachable here.
    WeaponController* weapon = nullptr;
};

TEST_F(WeaponTest, ThePartAndItsDirectionComeFromTheNamesLastDigit) {
    struct Case {
        const char* name;
        SpaceshipPart part;
        WeaponDir dir;
        engine::Vector3 forward; // of a ship facing +z
    };
    // Core and Bow share the forward direction, so part and direction are checked separately. A
    // digit above 4 and a name with no digit both fall back to Core and Forward.
    const Case cases[] = {
        {"part0", SpaceshipPart::Core, WeaponDir::Forward, {0, 0, 1}},
        {"part1", SpaceshipPart::Bow, WeaponDir::Forward, {0, 0, 1}},
        {"part2", SpaceshipPart::Poop, WeaponDir::Back, {0, 0, -1}},
        {"part3", SpaceshipPart::LeftWing, WeaponDir::Left, {-1, 0, 0}},
        {"part4", SpaceshipPart::RightWing, WeaponDir::Right, {1, 0, 0}},
        {"part7", SpaceshipPart::Core, WeaponDir::Forward, {0, 0, 1}},
        {"weapon", SpaceshipPart::Core, WeaponDir::Forward, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        Armed(Record(), c.name);
        EXPECT_EQ(weapon->Part(), c.part) << c.name;
        EXPECT_EQ(weapon->Dir(), c.dir) << c.name;
        const engine::Vector3 f = weapon->GetForward();
        EXPECT_NEAR((f - c.forward).magnitude(), 0.0f, 1e-4f) << c.name;
    }
    // A pitched ship fires flat, the vector not normalised.
    Core* pitched = Armed(Record(), "part0");
    // Pitched by 30 degrees, the forward vector is about (0, -0.5, 0.866). Only y is dropped, so z
    // stays at cos 30 = 0.866 and the length is below 1.
    pitched->transform()->SetRotation(engine::Quaternion::Euler(30.0f, 0.0f, 0.0f));
    const engine::Vector3 flat = weapon->GetForward();
    EXPECT_EQ(flat.y, 0.0f);
    EXPECT_NEAR(flat.z, std::cos(30.0f * std::numbers::pi_v<float> / 180.0f), 1e-4f);
    Armed(Record(), "part3");
    EXPECT_EQ(weapon->GetForward(), engine::Vector3(-1, 0, 0));
    EXPECT_EQ(weapon->GetTactical(), weapon->gameObject()); // no marker: the part itself
}

TEST_F(WeaponTest, TheFirstScanIsStaggeredByTheShipsSeed) {
    // The same seed value 1 is fed in by two routes, first as the battle id and then as the
    // template id with a battle id of 0. Equal timers show that both reach the same draw.
    auto d = Record();
    d->uniqueId = 1;
    Armed(d);
    EXPECT_FLOAT_EQ(weapon->ScanTimer(), 0.205f);
    auto byTemplate = Record(); // no battle id: the template id seeds the draw
    byTemplate->uniqueId = 0;
    byTemplate->templateId = 1;
    Armed(byTemplate);
    EXPECT_FLOAT_EQ(weapon->ScanTimer(), 0.205f);
}

TEST_F(WeaponTest, APartScansOncePastItsIntervalAndStartsCountingAgain) {
    // A part with no ship gets no stagger, so its timer starts at 0 and the sums below are exact.
    weapon = engine::GameObject::Create("part0")->AddComponent<WeaponController>();
    weapon->SetMuzzles(1.0f, 0.25f);
    // Steps of 0.125 add up without rounding in binary: 0.125, 0.25, 0.375. That makes "exactly at
    // the interval" testable, and the third step shows the excess of 0.125 is dropped, not carried
    // over.
    engine::Engine::Step(0.125f);
    weapon->OnUpdate();
    engine::Engine::Step(0.125f);
    weapon->OnUpdate();
    EXPECT_FLOAT_EQ(weapon->ScanTimer(), 0.25f); // at the interval: no scan yet
    engine::Engine::Step(0.125f);
    weapon->OnUpdate();
    EXPECT_FLOAT_EQ(weapon->ScanTimer(), 0.0f); // past it: scanned, counting from 0
}

TEST_F(WeaponTest, SettingsAreClampedAndTheDefaultScanIsAShortOne) {
    weapon = engine::GameObject::Create("part0")->AddComponent<WeaponController>(); // never set by a ship
    // The default of 0.15 lies below the smallest value the setter lets through, 0.25, so it can
    // only be seen before SetMuzzles has run.
    EXPECT_FLOAT_EQ(weapon->RadarCycle(), 0.15f);
    // The setter keeps the cycle within 0.25 to 1.5. The first entry names the pair type, which
    // the bare braces after it then take on.
    for (auto [asked, got] : {std::pair{0.1f, 0.25f}, {2.0f, 1.5f}, {0.7f, 0.7f}}) {
        weapon->SetMuzzles(1.0f, asked);
        EXPECT_FLOAT_EQ(weapon->RadarCycle(), got);
    }
    // The ignore period is held within 0 to 5, so a negative request gives 0 and not a timer that
    // is already in the past.
    for (auto [asked, got] : {std::pair{7.0f, 5.0f}, {-1.0f, 0.0f}, {2.0f, 2.0f}}) {
        weapon->IgnorePartTime(asked);
        EXPECT_FLOAT_EQ(weapon->IgnoreTimer(), got);
    }
    Armed(Record(), "part0", {1, 2});
    weapon->SetMuzzles(0.8f, 0.5f); // every muzzle takes the base cool time
    for (const auto& m : weapon->Muzzles()) {
        // Adds 2.0 to the base 0.8, a threshold of 2.8. The reset has to clear this added time as
        // well as fill the timer, or the muzzle would still wait.
        m->SetCD(2.0f);
    }
    // Ready means the timer equals the base time, 0.8 here. The threshold is strict, so the shot
    // itself comes with the next update that adds any time.
    weapon->ResetMuzzles(); // and every muzzle is ready again
    for (const auto& m : weapon->Muzzles()) {
        float t = 0, cool = 0, add = 0;
        m->GetTimes(t, cool, add);
        EXPECT_FLOAT_EQ(cool, 0.8f);
        EXPECT_FLOAT_EQ(t, 0.8f);
        EXPECT_FLOAT_EQ(add, 0.0f);
    }
    // The part's size is 0.3 of the sum of its bounds' sides.
    engine::GameObject* sized = engine::GameObject::Create("part1");
    // 2 + 4 + 6 = 12, and 0.3 of that is 3.6.
    sized->AddComponent<engine::BoxCollider>()->size = {2, 4, 6};
    EXPECT_FLOAT_EQ(sized->AddComponent<WeaponController>()->GetSize(), 3.6f);
}

TEST_F(WeaponTest, MuzzlesStartTheirFirstShotEarlierByTag) {
    engine::GameObject* part = engine::GameObject::Create("part0");
    // Created out of order so that the ascending list proves a sort by number: 0, 1, 10.
    for (std::int32_t tag : {10, 0, 1}) {
        engine::GameObject::Create("muzzle", part->transform())->AddComponent<Muzzle>()->MuzzleTag = tag;
    }
    weapon = part->AddComponent<WeaponController>();
    ASSERT_EQ(weapon->Muzzles().size(), 3u);
    EXPECT_EQ(weapon->Muzzles()[0]->MuzzleTag, 0); // by ascending tag
    engine::Engine::Step(0.0f);                    // their start
    // The expected timers fit 0.033 per tag, with tag 0 counted as 1: 0.033, 0.033 and 10 * 0.033
    // = 0.33. The last one starts above the cool time of 0.25 and is therefore ready at once.
    for (auto [i, timer] : {std::pair{0, 0.033f}, {1, 0.033f}, {2, 0.33f}}) {
        float t = 0, cool = 0, add = 0;
        weapon->Muzzles()[static_cast<std::size_t>(i)]->GetTimes(t, cool, add);
        EXPECT_FLOAT_EQ(t, timer);
        EXPECT_FLOAT_EQ(cool, 0.25f);
    }
}

TEST_F(WeaponTest, TheArcIsStrictlyHalfTheAngleEitherSide) {
    ShipSceneRoot* gm = Root();
    Core* self = ArmedInArmy(gm);
    // The ships stand one degree inside and one degree outside the 60 degree limit on each side,
    // all at the same distance, so only the angle can decide.
    Core* inside = Enemy(gm, AtDegrees(59.0f, 100.0f));
    Enemy(gm, AtDegrees(61.0f, 100.0f));
    Enemy(gm, AtDegrees(-61.0f, 100.0f));
    Core* insideLeft = Enemy(gm, AtDegrees(-59.0f, 100.0f));
    Scan(self);
    std::vector<Core*> seen;
    for (auto* info : weapon->EnemyCores()) {
        seen.push_back(info->iObject.get());
    }
    // Both lists are sorted by address because this test is about which ships are listed, not in
    // what order.
    std::sort(seen.begin(), seen.end());
    std::vector<Core*> expected{inside, insideLeft};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(seen, expected);
}

TEST_F(WeaponTest, RangeBoundsAreExclusiveAndShipsCappedAtFour) {
    ShipSceneRoot* gm = Root();
    Core* self = ArmedInArmy(gm);
    // Both ships enter the part's list, since the arc holds them; it is the gun's own range, asked
    // for below, that refuses them.
    for (float z : {50.0f, 200.0f}) { // exactly at the two bounds
        Enemy(gm, {0, 0, z});
    }
    Scan(self);
    EXPECT_EQ(weapon->GetValideTarget(Gun(50, 200).get()), nullptr);
    Core* between = Enemy(gm, {0, 0, 120});
    Scan(self);
    EXPECT_EQ(weapon->GetValideTarget(Gun(50, 200).get()), between);
    EXPECT_EQ(weapon->GetValideTarget(Gun(50, 200, "5").get()), nullptr); // not a kind the masks hold
    EXPECT_EQ(weapon->GetValideTarget(Gun(50, 200, "20").get()), self);   // only the self bit: the ship
    // With the ships at 50, 200 and 120 this makes seven enemies in the arc, well over the cap of
    // four.
    for (int i = 0; i < 4; ++i) {
        Enemy(gm, {static_cast<float>(i), 0, 150});
    }
    Scan(self);
    EXPECT_EQ(weapon->EnemyCores().size(), 4u);
    self->Properties()->isConfusion = true;
    Scan(self);
    EXPECT_LE(weapon->EnemyCores().size(), 5u); // one more while confused
    self->Properties()->isConfusion = false;
    self->Properties()->isInterferenced = true;
    Scan(self);
    EXPECT_TRUE(weapon->EnemyCores().empty()); // jammed, and no attack target
}

TEST_F(WeaponTest, ATacticalReleaseMeasuresFlatKeepsItsShipAndNeedsTheArc) {
    ShipSceneRoot* gm = Root();
    Core* self = ArmedInArmy(gm);
    Enemy(gm, {0, 0, 50});                           // exactly at the near range
    Enemy(gm, {0, 0, 200});                          // exactly at the far range
    Enemy(gm, AtDegrees(70.0f, 120.0f));             // outside the arc
    // The straight distance is about 323, beyond the far range of 200, so this ship can be taken
    // only if height is left out of the measure.
    Core* high = Enemy(gm, {0, 300, 120});           // far above, yet 120 away on the plane
    Scan(self);
    auto gun = Gun(50, 200);
    EXPECT_EQ(weapon->GetValideTargetShip(gun.get()), high);
    // At about 100 on the plane it is closer than the ship at 120 and still loses, because a
    // previous target that still fits is asked first.
    Core* nearer = Enemy(gm, {5, 0, 100});
    Scan(self);
    EXPECT_EQ(weapon->GetValideTargetShip(gun.get()), high); // the last ship stays while it fits
    // The new place is about 82 degrees off the axis but only 151 away on the plane, so the range
    // would still accept it and the arc alone refuses it. No scan follows the move: this call
    // measures live positions.
    high->transform()->SetPosition({150, 300, 20}); // gone out of the arc since the scan
    EXPECT_EQ(weapon->GetValideTargetShip(gun.get()), nearer);
    // The first ship fits again, yet it does not get its old place back, since the choice made in
    // between has become the remembered one.
    high->transform()->SetPosition({0, 300, 120});
    EXPECT_EQ(weapon->GetValideTargetShip(gun.get()), nearer); // now the last ship
    // Life is also checked when the target is picked, so the change shows without a new scan.
    nearer->SetIsDead(true); // a dead last ship is dropped
    EXPECT_EQ(weapon->GetValideTargetShip(gun.get()), high);
    nearer->SetIsDead(false);
    high->SetIsDead(true);
    EXPECT_EQ(weapon->GetValideTargetShip(gun.get()), nearer);
    EXPECT_EQ(weapon->GetValideTargetShip(Gun(50, 200, "5").get()), nullptr); // a kind the masks lack
    // With both good candidates dead, what remains in reach is the pair standing exactly at 50 and
    // 200; the ship at 70 degrees is outside the arc.
    nearer->SetIsDead(true);
    EXPECT_EQ(weapon->GetValideTargetShip(gun.get()), nullptr) << "those at the two bounds are not taken";
    // Revived without a new scan: the entry stayed in the part's list all along, which the lookups
    // by name below rely on.
    nearer->SetIsDead(false);

    // A named ship: in the list, of a wanted kind, strictly inside the record's own ranges.
    EXPECT_EQ(weapon->GetValideTarget(gun.get(), nearer), nearer);
    // The ship is about 100.1 away, just past a far range of 100.
    EXPECT_EQ(weapon->GetValideTarget(Gun(50, 100).get(), nearer), nullptr);
    // This ship is in neither army and was made after the last scan. Its place and kind would suit
    // the gun, so only the missing list entry refuses it.
    Core* elsewhere = Ship({0, 0, 120}, Record(), gm);
    EXPECT_EQ(weapon->GetValideTarget(gun.get(), elsewhere), nullptr); // not listed by this part
}

TEST_F(WeaponTest, ANamedShipAtEitherBoundIsNotTaken) {
    ShipSceneRoot* gm = Root();
    Core* self = ArmedInArmy(gm);
    Core* enemy = Enemy(gm, {0, 0, 100});
    Scan(self);
    // At a distance of exactly 100 the same ship is tried as the far bound, then as the near
    // bound, then well inside, so only the bounds can cause the two refusals.
    EXPECT_EQ(weapon->GetValideTarget(Gun(50, 100).get(), enemy), nullptr);
    EXPECT_EQ(weapon->GetValideTarget(Gun(100, 150).get(), enemy), nullptr);
    EXPECT_EQ(weapon->GetValideTarget(Gun(50, 150).get(), enemy), enemy);
}

TEST_F(WeaponTest, TheShipsRangeBuffStretchesBothRanges) {
    ShipSceneRoot* gm = Root();
    Core* self = ArmedInArmy(gm);
    Core* close = Enemy(gm, {0, 0, 60});
    Scan(self);
    auto gun = Gun(50, 200);
    EXPECT_EQ(weapon->GetValideTarget(gun.get()), close);
    ASSERT_NE(self->bufferProperties(), nullptr);
    // 50 * 1.5 = 75 and 200 * 1.5 = 300. The ship at 60 now falls short of the near range; no scan
    // is needed because the ranges are stretched when a target is asked for.
    self->bufferProperties()->shootRangePercent = 0.5f; // 75 to 300
    EXPECT_EQ(weapon->GetValideTarget(gun.get()), nullptr);
    // 250 is beyond the plain far range of 200 and inside the stretched 300.
    Core* distant = Enemy(gm, {0, 0, 250});
    Scan(self);
    EXPECT_EQ(weapon->GetValideTarget(gun.get()), distant);
}

TEST_F(WeaponTest, TheAttackTargetComesFirstAndAloneWhileTheShipCannotBeControlled) {
    ShipSceneRoot* gm = Root();
    Core* self = ArmedInArmy(gm);
    // Closer than the attack target and added to the army before it, so neither distance nor
    // arrival order can explain why the attack target comes first.
    Core* other = Enemy(gm, {0, 0, 80});
    Core* aimed = Enemy(gm, {0, 0, 100});
    ShipCore* attack = aimed;
    hook::Scoped<&Core::GetAttackTarget> aim([&](Core*) { return attack; });
    Scan(self);
    ASSERT_FALSE(weapon->EnemyCores().empty());
    EXPECT_EQ(weapon->EnemyCores()[0]->iObject.get(), aimed);
    EXPECT_FLOAT_EQ(weapon->EnemyCores()[0]->iDistance, 100.0f);
    bool control = false;
    // The hook reads the local by reference, so flipping it later changes the answer without
    // installing another hook.
    hook::Scoped<&Core::CanControl> steer([&](const Core*) { return control; });
    Scan(self);
    ASSERT_EQ(weapon->EnemyCores().size(), 1u); // only the attack target
    EXPECT_EQ(weapon->EnemyCores()[0]->iObject.get(), aimed);
    // Straight to the right, 90 degrees off the axis. Being the attack target does not excuse a
    // ship from the arc, and the other enemy is not taken instead while control is lost.
    aimed->transform()->SetPosition({100, 0, 0}); // outside the arc
    Scan(self);
    EXPECT_TRUE(weapon->EnemyCores().empty());
    aimed->transform()->SetPosition({0, 0, 100});
    aimed->SetIsDead(true);
    Scan(self);
    EXPECT_TRUE(weapon->EnemyCores().empty());
    // With control back the ordinary walk over the enemies runs again. The dead attack target is
    // left out and the other ship moves up.
    control = true;
    Scan(self);
    ASSERT_EQ(weapon->EnemyCores().size(), 1u);
    EXPECT_EQ(weapon->EnemyCores()[0]->iObject.get(), other);
}

TEST_F(WeaponTest, ShipsThatDiedOrWentAwaySinceTheRadarsScanAreSkipped) {
    ShipSceneRoot* gm = Root();
    Core* self = ArmedInArmy(gm);
    Core* dead = Enemy(gm, {0, 0, 100});
    Core* hidden = Enemy(gm, {5, 0, 100});
    Core* alive = Enemy(gm, {-5, 0, 100});
    // The radar lists all three first. The part then has to check each entry itself, because the
    // list may be older than the ships' present state.
    self->Radar()->ImmediatelyScan();
    dead->SetIsDead(true);
    hidden->gameObject()->SetActive(false);
    weapon->ImmediatelyUpdate();
    ASSERT_EQ(weapon->EnemyCores().size(), 1u);
    EXPECT_EQ(weapon->EnemyCores()[0]->iObject.get(), alive);
}

TEST_F(WeaponTest, AnInvisibleShipOrOneTheValidMaskLacksIsNotTaken) {
    ShipSceneRoot* gm = Root();
    Core* self = ArmedInArmy(gm);
    Core* enemy = Enemy(gm, {0, 0, 100});
    Scan(self);
    auto notValid = Gun(0, 500);
    // The attack mask still holds the ship's kind, so the refusal comes from the valid mask alone:
    // a target has to pass both.
    notValid->SetEnemyValideMask("5");
    EXPECT_EQ(weapon->GetValideTarget(notValid.get()), nullptr);
    // Invisibility is asked when a target is picked, so switching it off below brings the ship
    // back without a new scan.
    bool invisible = true;
    hook::Scoped<&Core::IsInvisible> hide([&](const Core*) { return invisible; });
    EXPECT_EQ(weapon->GetValideTarget(Gun(0, 500).get()), nullptr);
    invisible = false;
    EXPECT_EQ(weapon->GetValideTarget(Gun(0, 500).get()), enemy);
}

TEST_F(WeaponTest, AConfusedShipListsItsOwnShipsFirstAndStillOneEnemy) {
    ShipSceneRoot* gm = Root();
    Core* self = ArmedInArmy(gm);
    std::vector<Core*> own;
    for (int i = 0; i < 5; ++i) {
        // The ships stand at x = 0 to 40 and z = 100, at most about 22 degrees off the axis, so
        // the arc refuses none and only the cap of four leaves one out.
        own.push_back(Ship({static_cast<float>(i * 10), 0, 100}, Record(), gm));
        gm->PlayerArmy().emplace_back(own.back());
    }
    Core* enemy = Enemy(gm, {0, 0, 150});
    self->Properties()->isConfusion = true;
    Scan(self);
    const auto& listed = weapon->EnemyCores();
    ASSERT_EQ(listed.size(), 5u) << "four own ships, then the walk over the enemies adds one";
    // Only membership is checked: which four of the five own ships are listed is left open. The
    // confused ship itself is in the same army and must not be among them.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(std::find(own.begin(), own.end(), listed[i]->iObject.get()) != own.end()) << i;
    }
    EXPECT_EQ(listed[4]->iObject.get(), enemy);
    self->Properties()->isConfusion = false;
    Scan(self);
    ASSERT_EQ(weapon->EnemyCores().size(), 1u);
    EXPECT_EQ(weapon->EnemyCores()[0]->iObject.get(), enemy);
}

TEST_F(WeaponTest, ARefusedShotCostsNothingAndAnAcceptedOneCounts) {
    auto d = Record();
    auto gun = std::make_shared<DeviceData>(Gun(0, 500));
    gun->Skill()->skillNumb = 5;
    // This cool time should turn up as the muzzle's added time, but only once a shot has been
    // accepted.
    gun->Skill()->coolTime = 0.75f;
    gun->Skill()->isCoolTime = 1.0f;
    d->AddDeviceData(gun);
    Core* self = Armed(d, "part0", {3});
    self->Properties()->isMuzzleFire = false; // the test ticks the muzzle itself
    Core* target = Ship({0, 0, 100});
    // Runs the muzzle's start and leaves a frame time of 0.01. Each later OnUpdate adds that same
    // 0.01, enough to carry a freshly reset timer past its strict threshold.
    engine::Engine::Step(0.01f);
    Muzzle* m = weapon->Muzzles()[0].get();
    bool accept = false;
    hook::Scoped<&Core::MuzzleFire> fire([&](Core*, engine::Transform*, DeviceData*, BaseCore*) { return accept; });
    // Stands in for the device choice: it takes one use off the gun before handing it out. The
    // ReturnSkill hook gives that use back, so an unchanged counter proves the refused gun was
    // really returned.
    hook::Scoped<&DeviceController::GetSkill>
        offer([&](DeviceController* dc, WeaponController*, SkillMask, BaseCore*& tgt) -> DeviceData* {
            tgt = target;
            (void)dc;
            gun->release();
            return gun.get();
        });
    int returned = 0;
    hook::Scoped<&DeviceController::ReturnSkill>
        back([&](DeviceController*, DeviceData* device) {
            ++returned;
            device->increase();
        });
    m->ResetCD();
    const std::int32_t uses = gun->currentUsageCounter();
    // Called directly with no target, this must not return a device either: the count of returns
    // below is 1, and that one belongs to the OnUpdate after it.
    EXPECT_FALSE(weapon->MuzzleFire(m, gun.get(), nullptr)); // no target: refused before the ship
    EXPECT_FALSE(m->OnUpdate());
    EXPECT_EQ(returned, 1);
    EXPECT_EQ(gun->currentUsageCounter(), uses);
    EXPECT_EQ(self->Data()->attackCount, 0);
    float t = 0, cool = 0, add = 0;
    m->GetTimes(t, cool, add);
    // The timer keeps its value above the threshold; restarting it would make the muzzle pay a
    // full cool-down for a shot that never left.
    EXPECT_GT(t, cool); // unchanged: tries again next frame
    accept = true;
    EXPECT_TRUE(m->OnUpdate());
    EXPECT_TRUE(m->IsBusy()) << "its last try found a device";
    EXPECT_EQ(self->Data()->attackCount, 1);
    m->GetTimes(t, cool, add);
    EXPECT_FLOAT_EQ(t, 0.0f);
    EXPECT_FLOAT_EQ(add, 0.75f);
    // A device that ignores the muzzle cool-down leaves the muzzle ready for the next frame.
    gun->resetIgnoreTime(5.0f);
    m->ResetCD();
    EXPECT_TRUE(m->OnUpdate());
    m->GetTimes(t, cool, add);
    EXPECT_FLOAT_EQ(t, cool);
    EXPECT_FLOAT_EQ(add, 0.0f);
}

TEST_F(WeaponTest, TheSecondCycleFiresPastItsThresholdAndNeverPausesThePart) {
    auto d = Record();
    Core* self = Armed(d, "part0", {1});
    self->Properties()->isMuzzleFire = false; // the test ticks the muzzle itself
    Core* target = Ship({0, 0, 100});
    auto gun = std::make_shared<DeviceData>(Gun(0, 500));
    gun->Skill()->coolTime = 0.5f;
    // The start sets the muzzle's first timers, so it has to run before the times chosen below. A
    // step of 0 lets it run without any time passing.
    engine::Engine::Step(0.0f);
    Muzzle* m = weapon->Muzzles()[0].get();
    m->SetTimes(10.0f); // the main cycle stays out of the way
    int fired = 0;
    hook::Scoped<&Core::MuzzleFire> fire([&](Core*, engine::Transform*, DeviceData*, BaseCore*) {
        ++fired;
        return true;
    });
    bool offer = false;
    hook::Scoped<&DeviceController::GetSkillWithoutMuzzleCD>
        second([&](DeviceController*, WeaponController*, SkillMask, BaseCore*& tgt) -> DeviceData* {
            tgt = offer ? target : nullptr;
            return offer ? gun.get() : nullptr;
        });
    m->SetCD2(0.0f);
    engine::Engine::Step(0.1f);
    EXPECT_FALSE(m->OnUpdate()); // nothing offered: the timer keeps running
    EXPECT_FLOAT_EQ(m->Timer2(), 0.1f);
    offer = true;
    engine::Engine::Step(0.1f);
    EXPECT_FALSE(m->OnUpdate()); // 0.2 is below the base time of 10
    EXPECT_EQ(fired, 0);
    // Lowers the base time to 0.1. No new step is made, so OnUpdate adds the last 0.1 again and
    // the second timer goes from 0.2 to 0.3, past the threshold.
    m->SetTimes(0.1f);
    // The result reports main shots only; it stays false on the very call that fires, so the part
    // does not pause for a second-cycle shot.
    EXPECT_FALSE(m->OnUpdate()); // a second-cycle shot is never a main shot
    EXPECT_EQ(fired, 1);
    EXPECT_FLOAT_EQ(m->Timer2(), 0.0f);
    EXPECT_FLOAT_EQ(m->CD2(), 0.5f); // the record's cool time joins the threshold
    engine::Engine::Step(0.3f);
    EXPECT_FALSE(m->OnUpdate()); // 0.3 is not past 0.1 + 0.5
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(m->IsBusy());
    gun->resetIgnoreTime(5.0f); // ignoring the muzzle cool-down: ready again at once
    // 0.3 + 0.35 = 0.65, past 0.1 + 0.5. As the device ignores the cool-down, the timer is put at
    // the base time 0.1 and not at 0, and the added time is cleared.
    engine::Engine::Step(0.35f);
    EXPECT_FALSE(m->OnUpdate());
    EXPECT_EQ(fired, 2);
    EXPECT_FLOAT_EQ(m->Timer2(), 0.1f);
    EXPECT_FLOAT_EQ(m->CD2(), 0.0f);
}

TEST_F(WeaponTest, AMainTryThatFindsNothingTriesAgainWithinASecond) {
    auto d = Record();
    Armed(d, "part0", {1})->Properties()->isMuzzleFire = false;
    engine::Engine::Step(0.0f);
    Muzzle* m = weapon->Muzzles()[0].get();
    hook::Scoped<&DeviceController::GetSkill>
        none([&](DeviceController*, WeaponController*, SkillMask, BaseCore*& tgt) -> DeviceData* {
            tgt = nullptr;
            return nullptr;
        });
    // After a vain try the timer goes to the base time less one second, but not below 0: 3.0 gives
    // 2.0, and 0.25 gives 0. The added time is dropped, so the next try follows a second later or
    // sooner.
    for (auto [base, timer] : {std::pair{3.0f, 2.0f}, {0.25f, 0.0f}}) {
        SCOPED_TRACE(base);
        m->SetTimes(base);
        m->SetCD(0.2f);
        // A try shows as a drop of the timer between two frames. Starting from -1 keeps the first
        // reading from being taken for one.
        float previous = -1.0f;
        for (int i = 0; i < 100; ++i) { // until the try, once past base + 0.2
            engine::Engine::Step(0.1f);
            m->OnUpdate();
            float t = 0, cool = 0, add = 0;
            m->GetTimes(t, cool, add);
            if (t < previous) {
                break;
            }
            previous = t;
        }
        float t = 0, cool = 0, add = 0;
        m->GetTimes(t, cool, add);
        EXPECT_NEAR(t, timer, 1e-4f);
        EXPECT_EQ(add, 0.0f);
        EXPECT_FALSE(m->IsBusy()) << "its last try found nothing";
    }
    // At its threshold exactly the muzzle does not try yet; the added time counts.
    m->SetTimes(0.25f);
    m->ResetCD();
    // A step of 0 leaves the timer at exactly 0.25. A try would have set it to 0 here, so the
    // unchanged value shows that none was made.
    engine::Engine::Step(0.0f);
    m->OnUpdate();
    float t = 0, cool = 0, add = 0;
    m->GetTimes(t, cool, add);
    EXPECT_FLOAT_EQ(t, 0.25f);
    // Setting the added time also restarts the timer from 0. Twelve steps of 0.1 reach 1.2, still
    // short of 1.25, and the thirteenth passes it, when frames is 12. With the base time alone the
    // third step would do.
    m->SetCD(1.0f);
    int frames = 0;
    for (float previous = -1.0f; frames < 100; ++frames) {
        engine::Engine::Step(0.1f);
        m->OnUpdate();
        m->GetTimes(t, cool, add);
        if (t < previous) {
            break;
        }
        previous = t;
    }
    EXPECT_GE(frames, 12) << "past 0.25 + 1.0, not 0.25";
    // A muzzle's mask holds every kind of its list.
    engine::GameObject* go = engine::GameObject::Create("twin");
    Muzzle* twin = go->AddComponent<Muzzle>();
    // The list is filled before the step below, since the mask is read only after the muzzle's
    // start has run.
    twin->batterTypeList = {SkillType::Bullet, SkillType::Beam};
    engine::Engine::Step(0.0f);
    EXPECT_EQ(static_cast<std::uint32_t>(twin->skillMask()),
              static_cast<std::uint32_t>(SkillMask::Bullet) | static_cast<std::uint32_t>(SkillMask::Beam));
}

TEST_F(WeaponTest, OneMainShotPausesThePartUnlessAnIgnorePeriodRuns) {
    auto d = Record();
    Core* self = Armed(d, "part0", {1, 2});
    self->Properties()->isMuzzleFire = false; // the test ticks the part itself
    Core* target = Ship({0, 0, 100});
    auto gun = std::make_shared<DeviceData>(Gun(0, 500));
    engine::Engine::Step(0.0f);
    std::vector<std::int32_t> fired;
    // Records the tag of the muzzle that fired, so both the number and the order of shots can be
    // compared.
    hook::Scoped<&Core::MuzzleFire> fire([&](Core*, engine::Transform* muzzle, DeviceData*, BaseCore*) {
        fired.push_back(muzzle->GetComponent<Muzzle>()->MuzzleTag);
        return true;
    });
    hook::Scoped<&DeviceController::GetSkill>
        offer([&](DeviceController*, WeaponController*, SkillMask, BaseCore*& tgt) -> DeviceData* {
            tgt = target;
            return gun.get();
        });
    // Makes both muzzles ready, so anything that holds the second one back below must come from
    // the part and not from its own timer.
    weapon->ResetMuzzles();
    engine::Engine::Step(0.01f);
    weapon->OnUpdate();
    EXPECT_EQ(fired, std::vector<std::int32_t>{1}); // the first by tag, then the part waits
    weapon->ResetMuzzles();
    // No step is made; the update adds the last 0.01 again. The muzzles would fire, and only the
    // part's own pause after the first shot stops them.
    weapon->OnUpdate();
    EXPECT_EQ(fired.size(), 1u); // cooling down
    // The ignore period overrides a pause that is already running, and it also keeps the first of
    // the two shots from starting a new one.
    weapon->IgnorePartTime(1.0f);
    weapon->ResetMuzzles();
    weapon->OnUpdate();
    EXPECT_EQ(fired, (std::vector<std::int32_t>{1, 1, 2})); // both fire during the ignore period
}

TEST_F(WeaponTest, WeaponComparerOrdersBySquaredDistance) {
    engine::GameObject* eye = engine::GameObject::Create("eye");
    auto part = [](engine::Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create("p");
        go->transform()->SetPosition(at);
        return go->AddComponent<WeaponController>();
    };
    // Squared distances from the eye at the origin are 1 and 9. The flag given to Set turns the
    // order round, and a missing reference or part compares as equal.
    WeaponController* near = part({0, 0, 1});
    WeaponController* far = part({0, 0, 3});
    WeaponComparer cmp;
    EXPECT_EQ(cmp.Compare(near, far), 0); // no reference
    cmp.Set(eye->transform(), false);
    EXPECT_EQ(cmp.Compare(near, far), -1);
    EXPECT_EQ(cmp.Compare(far, near), 1);
    EXPECT_EQ(cmp.Compare(near, nullptr), 0);
    cmp.Set(eye->transform(), true);
    EXPECT_EQ(cmp.Compare(near, far), 1);
}

TEST_F(WeaponTest, DroneCandidatesAreTheFirstFiveAcceptedLowestHitPointsFirst) {
    ShipSceneRoot* gm = Root();
    Core* self = ArmedInArmy(gm);
    Core* carrier = Enemy(gm, {0, 0, 300});
    const test::DroneModels models;
    std::vector<UAVCore*> drones;
    // The first drone dies before the part's scan, so the five accepted are 10, 40, 10, 30 and 5.
    // Sorted with ties kept in order, these are the drones at index 5, 1, 3, 4 and 2.
    for (std::int32_t hp : {50, 10, 40, 10, 30, 5, 1}) {
        auto record = std::make_shared<UavData>();
        record->model = test::DroneModels::kModel;
        record->index = static_cast<std::int32_t>(drones.size());
        record->subType = 1;
        record->curHp = hp;
        drones.push_back(
            FightShipFactory::CreateUav(record, record->index, carrier, {0, 0, 300}, engine::Quaternion::identity()));
    }
    // Scan is not used here because a drone has to die between the radar's pass and the part's.
    self->Radar()->ImmediatelyScan();
    ASSERT_EQ(self->Radar()->GetEnemyUavs().size(), drones.size());
    drones[0]->SetIsDead(true); // died since the radar's scan
    weapon->ImmediatelyUpdate();
    std::vector<UAVCore*> listed;
    for (const auto* info : weapon->EnemyUavCores()) {
        listed.push_back(info->iObject.get());
    }
    // The walk stops at five: the last drone, the weakest of all, is not looked at; the two
    // of 10 hit points keep their arrival order.
    EXPECT_EQ(listed, (std::vector<UAVCore*>{drones[5], drones[1], drones[3], drones[4], drones[2]}));
    // The carrier at 300 is in range as well, but the mask asks for drones only, so the weakest
    // listed drone is taken.
    EXPECT_EQ(weapon->GetValideTarget(Gun(0, 1000, "2").get()), drones[5]); // code 2: drones
}

TEST_F(WeaponTest, DronesAreTakenInTheArcStrictlyInsideTheRangesOfAWantedKind) {
    ShipSceneRoot* gm = Root();
    Core* self = ArmedInArmy(gm);
    // Beyond every far range used in this test, so the carrier can never be the answer.
    Core* carrier = Enemy(gm, {0, 0, 600});
    const test::DroneModels models;
    // The hit points are also passed as the drone's index, so each drone here needs a different
    // number.
    auto drone = [&](engine::Vector3 at, std::int32_t hp) {
        auto record = std::make_shared<UavData>();
        record->model = test::DroneModels::kModel;
        record->subType = 1;
        record->curHp = hp;
        return FightShipFactory::CreateUav(record, hp, carrier, at, engine::Quaternion::identity());
    };
    drone({0, 0, -100}, 1);             // behind the part
    UAVCore* atFar = drone({0, 0, 200}, 5);
    UAVCore* inside = drone({0, 0, 100}, 3); // listed first: fewer hit points
    Scan(self);
    ASSERT_EQ(weapon->EnemyUavCores().size(), 2u) << "the one behind is not listed";
    // Writing to the entries works because drones are judged by the distance stored at the scan.
    // Exact values are needed to test the strict bounds.
    for (auto* info : weapon->EnemyUavCores()) { // drones drift a little in their first frame
        info->iDistance = info->iObject.get() == atFar ? 200.0f : 100.0f;
    }
    EXPECT_EQ(weapon->GetValideTarget(Gun(50, 200, "2").get()), inside);
    EXPECT_EQ(weapon->GetValideTarget(Gun(100, 300, "2").get()), atFar); // 100 is not inside
    EXPECT_EQ(weapon->GetValideTarget(Gun(150, 200, "2").get()), nullptr); // nor is 200
    auto notValid = Gun(0, 500, "2");
    // The attack mask still holds the drone code, so the valid mask alone refuses.
    notValid->SetEnemyValideMask("3");
    EXPECT_EQ(weapon->GetValideTarget(notValid.get()), nullptr);
    EXPECT_EQ(weapon->GetValideTarget(Gun(0, 500, "3").get()), nullptr) << "no drone bit: ships only";
    // This drone is the only one between 150 and 300, and the stale list still holds it, so its
    // death must be noticed when the target is picked.
    atFar->SetIsDead(true);
    EXPECT_EQ(weapon->GetValideTarget(Gun(150, 300, "2").get()), nullptr) << "a dead drone is not taken";
}

// Missiles in the battle's skill list, seen by a ship whose device shoots at skill objects.
class WeaponMissileTest : public WeaponTest {
protected:
    struct ListedSkills : ISkillManager {
        void Initialize() override {}
        void OnSpawn(AbstractSkill*) override {}
        void UnSpawn(AbstractSkill*) override {}
        AbstractSkill* GetSkill(std::int32_t) const override { return nullptr; }
        const std::vector<engine::Ref<AbstractSkill>>& GetAllSkills() const override { return skills; }
        void Reset() override {}
        IManager* GM() const override { return nullptr; }
        std::vector<engine::Ref<AbstractSkill>> skills;
    };
    void SetUp() override {
        WeaponTest::SetUp();
        // The factory gets a plain pointer to a member of this fixture. TearDown clears it again,
        // or the factory would point at a destroyed object after the test.
        SkillFactory::Init(&listed);
    }
    void TearDown() override {
        SkillFactory::Init(nullptr);
        WeaponTest::TearDown();
    }
    // Builds the player's ship with a device whose mask covers skill objects. The device goes into
    // the record before Armed, which hands the record to the ship's Build.
    Core* Interceptor(ShipSceneRoot* gm) {
        auto d = Record();
        d->playerCamp = 1;
        auto device = std::make_shared<SkillData>();
        device->SetDeviceType(DeviceType::Common);
        device->skillNumb = 1;
        device->SetAttackMask(UnitMask::Speciality);
        d->AddDeviceData(std::make_shared<DeviceData>(device));
        Core* self = Armed(d, "part0", {}, gm);
        // The part's side is carried by its tag. Missiles tagged Rivalry are hostile to it, while
        // one that shares the Client tag is refused.
        weapon->gameObject()->SetTag(TagUtility::Client);
        gm->PlayerArmy().emplace_back(self);
        self->Radar()->Initialize(self, 1000.0f);
        return self;
    }
    // Adds a hostile missile to the end of the served list, so creation order is the order the
    // radar meets them in.
    AbstractSkill* Missile(engine::Vector3 at, std::int32_t life) {
        auto record = std::make_shared<SkillData>();
        record->playerCamp = 3;
        record->destroyed = true;
        record->life = life;
        record->targetType = static_cast<std::int32_t>(UnitType::Missile);
        // SetData receives a raw pointer, so the fixture keeps the record alive for the length of
        // the test.
        records.push_back(record);
        engine::GameObject* go = engine::GameObject::Create("missile");
        go->SetTag(TagUtility::Rivalry);
        go->transform()->SetPosition(at);
        auto* skill = go->AddComponent<AbstractSkill>();
        skill->SetData(record.get());
        skill->Release();
        listed.skills.emplace_back(skill);
        return skill;
    }
    ListedSkills listed;
    std::vector<std::shared_ptr<SkillData>> records;
};

// A missile still loading.
class LoadingMissile : public AbstractSkill {
public:
    void Hold() { m_isReady = false; }
};

TEST_F(WeaponMissileTest, OnlyReadyHostileMissilesOfAWantedKindStrictlyInRangeAreTaken) {
    Core* self = Interceptor(Root());
    auto record = std::make_shared<SkillData>();
    record->playerCamp = 3;
    record->destroyed = true;
    record->life = 1;
    record->targetType = static_cast<std::int32_t>(UnitType::Missile);
    records.push_back(record);
    engine::GameObject* go = engine::GameObject::Create("loading");
    go->SetTag(TagUtility::Rivalry);
    go->transform()->SetPosition({0, 0, 100});
    // Built by hand because it needs the derived type that can be put back to loading. With a life
    // of 1 it would lead the list if it were let in.
    auto* loading = go->AddComponent<LoadingMissile>();
    loading->SetData(record.get());
    loading->Release();
    listed.skills.emplace_back(loading);
    AbstractSkill* friendly = Missile({3, 0, 100}, 2);
    friendly->gameObject()->SetTag(TagUtility::Client);
    AbstractSkill* atNear = Missile({-3, 0, 50}, 3);
    // At x = -3 the distance would be about 50.09, just inside a near range of 50. On the axis it
    // is exactly 50.
    atNear->transform()->SetPosition({0, 0, 50});
    self->Radar()->ImmediatelyScan();
    // Held back only now: the radar has to list it while ready, so that it is the part that leaves
    // it out.
    loading->Hold(); // reused and loading again since the radar's scan
    weapon->ImmediatelyUpdate();
    for (const auto* info : weapon->EnemySkills()) {
        EXPECT_NE(info->iObject, loading) << "not ready: not listed";
    }
    EXPECT_EQ(weapon->GetValideTarget(Gun(0, 500, "21").get()), nullptr) << "a kind the masks lack";
    EXPECT_EQ(weapon->GetValideTarget(Gun(50, 500, "22").get()), nullptr) << "friendly, or exactly at the near range";
    // The same missile fits once the near range is 40, which shows that the refusal above came
    // from the bound.
    EXPECT_EQ(weapon->GetValideTarget(Gun(40, 500, "22").get()), atNear);
}

TEST_F(WeaponMissileTest, SkillCandidatesAreInTheArcLowestLifeFirst) {
    Core* self = Interceptor(Root());
    AbstractSkill* behind = Missile({0, 0, -100}, 1); // behind the part
    std::vector<AbstractSkill*> inArc;
    for (int i = 0; i < 21; ++i) {
        // The lives run 1, 3, 5, 2, 4 and repeat, so the expected order differs from creation
        // order and holds many ties.
        inArc.push_back(Missile({static_cast<float>(i), 0, 100.0f + static_cast<float>(i)}, (i * 7) % 5 + 1));
    }
    Scan(self);
    // The radar lists the first twenty of the battle; the one behind leaves nineteen.
    inArc.resize(19);
    // A stable sort keeps missiles of equal life in creation order, the order the part is expected
    // to keep too.
    std::stable_sort(inArc.begin(), inArc.end(),
                     [](const AbstractSkill* a, const AbstractSkill* b) { return a->Life() < b->Life(); });
    std::vector<AbstractSkill*> listed;
    for (const auto* info : weapon->EnemySkills()) {
        listed.push_back(info->iObject);
    }
    EXPECT_EQ(listed, inArc);
    // All twenty the radar hands over in the arc: the part lists every one.
    behind->transform()->SetPosition({0, 0, 100});
    // The missile moved to the front was created first, so it is among the twenty again and now
    // passes the arc; the part sets no lower cap of its own.
    Scan(self);
    EXPECT_EQ(weapon->EnemySkills().size(), 20u);
}

TEST_F(WeaponMissileTest, OnlyUnguidedWeaponsLockAMissileAndALockedOneIsPassedOver) {
    Core* self = Interceptor(Root());
    AbstractSkill* weak = Missile({0, 0, 100}, 1);
    AbstractSkill* strong = Missile({0, 0, 50}, 9);
    AbstractSkill* spent = Missile({0, 0, 80}, 0); // no life left: never a target
    Scan(self);
    // Moved from 50 to 60 after the scan, so the stored distance is out of date and the last check
    // can tell whether picking renews it.
    strong->transform()->SetPosition({0, 0, 60});
    auto guided = Gun(0, 500, "22");
    // A guide time makes the weapon a guided one: it gets no missile at all and must leave no lock
    // behind.
    guided->guideTime = 1;
    EXPECT_EQ(weapon->GetValideTarget(guided.get()), nullptr);
    EXPECT_FALSE(weak->IsLock());
    auto unguided = Gun(0, 500, "22");
    EXPECT_EQ(weapon->GetValideTarget(unguided.get()), weak) << "the list's order, lowest life first";
    EXPECT_TRUE(weak->IsLock());
    EXPECT_EQ(weapon->GetValideTarget(unguided.get()), strong) << "the locked one is another weapon's";
    // Both living missiles are locked by now and the third has no life left, so nothing remains to
    // pick.
    EXPECT_EQ(weapon->GetValideTarget(unguided.get()), nullptr);
    EXPECT_FALSE(spent->IsLock());
    // The last entry is the missile with life 9, since the list runs from the lowest life up.
    const auto* entry = weapon->EnemySkills().back();
    EXPECT_FLOAT_EQ(entry->iDistance, 60.0f) << "measured again when picked";
}

} // namespace
} // namespace vor::test
