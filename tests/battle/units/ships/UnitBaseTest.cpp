/*
 * Exercises ship cores and the rules around them (ordering, approach distances, easing, energy
 * limits, side tests, aimed skill release and wreck removal) on a small engine scene. The fixture
 * owns a journal, and the recording scene root and resource loader append to it, so a test checks
 * both what was asked for and in what order. Ships come from a helper that fills in a record and
 * then builds the core. Delayed behaviour is driven by stepping the engine by fixed amounts, and
 * the journal is compared between steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/rules/BattleHost.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightResourceFactory.h"
#include "battle/rules/FightTime.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/CoreComparer.h"
#include "battle/units/ships/CoreExtensions.h"
#include "battle/units/ships/ShipExtensions.h"
#include "battle/units/ships/UAVCore.h"
#include "core/time/HostCoroutineManager.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/log/Log.h"
#include "tests/battle/BattleTestSupport.h"

namespace vor {
namespace {

using engine::Vector3;
using test::BattleTest;

using Journal = std::vector<std::string>;

// The scene root as the units see it, writing down what they ask of it.
class RecordingGameManager : public GameManager {
public:
    // Not owned, and null until SceneRoot() sets it; the overrides below write through it
    // unchecked.
    Journal* journal = nullptr;
    // Records the call and then lets the base class do its work, unlike the two overrides below,
    // which end at the journal.
    void HintSkill(bool show, Core* core, DeviceData* deviceData) override {
        journal->push_back(show ? "HintSkill(show)" : "HintSkill(hide)");
        GameManager::HintSkill(show, core, deviceData);
    }
    void ReleaseSkill(Core*, DeviceData*) override { journal->push_back("ReleaseSkill"); }
    void PlaySound(engine::GameObject* go) override { journal->push_back("PlaySound " + go->name()); }
};

// The resource factory's loader, handing out effects with one particle system.
class RecordingLoader : public FightResourceFactory::Loader {
public:
    Journal* journal = nullptr;
    // The object made by the latest Load, kept so that a test can look at its placement; another
    // Load overwrites it.
    engine::GameObject* loaded = nullptr;
    engine::GameObject* Load(const std::string& path, eResourceType) override {
        journal->push_back("Load " + path);
        // "prefabs/effects/Boom" gives "Boom". A path without a slash is kept whole, since npos +
        // 1 wraps to 0.
        loaded = engine::GameObject::Create(path.substr(path.rfind('/') + 1)); // named as the template
        // The particle system sits on a child, so code that wants the effect's duration has to
        // look below the root object.
        engine::GameObject* child = engine::GameObject::Create("sparks", loaded->transform());
        child->AddComponent<engine::ParticleSystem>()->main().duration = 2.5f;
        return loaded;
    }
    // Notes the request and destroys nothing, so a test can still read the object afterwards. The
    // delay and the current time are both written, which tells an unload asked for now with a
    // delay from one asked for later. std::to_string prints six decimals: 2.5 becomes "2.500000".
    void UnLoad(const std::string& path, engine::GameObject* go, eResourceType, float duration) override {
        journal->push_back("UnLoad " + path + " " + go->name() + " after " + std::to_string(duration) + " at " +
                           std::to_string(engine::Time::time()));
    }
};

// Base fixture for the tests below. The loader, the sound hook and the game proxy are global, so
// whatever a test puts there must be taken out again in TearDown.
class UnitBaseTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        FightResourceFactory::SetLoader(&loader);
        loader.journal = &journal;
    }
    // Runs even after a failed ASSERT. The globals are cleared while the fixture's members still
    // exist, because the loader and the proxy were given their addresses.
    void TearDown() override {
        FightResourceFactory::SetLoader(nullptr);
        // A test may have installed a lambda that captures one of its locals by reference; it must
        // not outlive that test.
        BattleHost::Instance().PlaySound = nullptr;
        GameProxy::Instance().UnBinding();
        BattleTest::TearDown();
    }

    // A bound scene root with a blank battle, its clock running.
    RecordingGameManager* SceneRoot() {
        // Drops any earlier binding first, so a test may ask for a new scene root more than once.
        GameProxy::Instance().UnBinding();
        GameProxy::Instance().SetGameData(&battle);
        auto* gm = engine::GameObject::Create("GameManager")->AddComponent<RecordingGameManager>();
        gm->journal = &journal;
        FightTime::timeScale = 1.0f;
        return gm;
    }

    // Makes a ship and builds it. A null record is replaced by a fresh one, a null gm builds the
    // ship without a scene root, and a radius of 0 leaves it without a collider. A record passed
    // in is modified where its tag or hull is unset.
    Core* Ship(std::string_view tag, Vector3 at, std::shared_ptr<SpaceshipData> data = nullptr,
               GameManager* gm = nullptr, float radius = 0.0f) {
        engine::GameObject* go = engine::GameObject::Create("ship");
        go->SetTag(tag);
        go->transform()->SetPosition(at);
        if (radius > 0.0f) {
            go->AddComponent<engine::SphereCollider>()->radius = radius;
        }
        Core* core = go->AddComponent<Core>();
        if (data == nullptr) {
            data = std::make_shared<SpaceshipData>();
        }
        if (data->objectTag.empty()) {
            data->objectTag = std::string(tag); // Build tags the ship from its record
        }
        // A whole hull and stern, so the ship does not die or limp at Build.
        if (data->maxHp == 0) {
            // Applies just to records with no maxHp. A test that sets its own maxHp must also set
            // current hit points and the stern values.
            data->maxHp = 100;
            data->SetCurHp(100);
            data->maxPoopLife = data->curPoopLife = 10;
        }
        // Build comes last because it reads the record, which has to be complete by now.
        core->Build(gm, data, "", {4000, 0, 4000});
        return core;
    }

    // Makes a device with a skillNumb of 1. Note the order of the ranges: maximum first, then
    // minimum.
    static std::shared_ptr<DeviceData> Device(DeviceType type, float maxRange = 0.0f, float minRange = 0.0f) {
        auto skill = std::make_shared<SkillData>();
        skill->SetDeviceType(type);
        skill->skillNumb = 1;
        skill->maxShootRange = maxRange;
        skill->minShootRange = minRange;
        return std::make_shared<DeviceData>(skill);
    }

    // Shared by the loader and the scene root, so their entries interleave in call order.
    Journal journal;
    RecordingLoader loader;
    FightData battle;
};

TEST_F(UnitBaseTest, CoreComparerOrdersByPlayerThenSubTypeThenIndex) {
    // Each call makes a new ship with its own record, so the equal pair in the table is two
    // distinct ships with the same keys.
    auto ship = [this](std::int64_t player, std::int32_t subType, std::int32_t index) {
        auto d = std::make_shared<SpaceshipData>();
        d->playerId = player;
        d->subType = subType;
        d->index = index;
        return Ship("Client", {}, d);
    };
    struct Case {
        Core* x;
        Core* y;
        int expected;
    };
    // The rows set the keys against each other: player 5 sorts before 7 although its subtype and
    // index are larger, and subtype 1 sorts before 2 although its index is 9 against 1. The last
    // row checks that a negative player id sorts below a positive one.
    const std::vector<Case> cases = {
        {ship(5, 9, 9), ship(7, 1, 1), -1},  {ship(7, 1, 1), ship(5, 9, 9), 1}, {ship(5, 1, 9), ship(5, 2, 1), -1},
        {ship(5, 2, 3), ship(5, 2, 4), -1},  {ship(5, 2, 4), ship(5, 2, 3), 1}, {ship(5, 2, 3), ship(5, 2, 3), 0},
        {ship(-1, 0, 0), ship(1, 0, 0), -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CoreComparer::Default().Compare(c.x, c.y), c.expected);
    }
    // Expected order is (5,1,2), (5,2,1), (7,1,1), so checking the first subtype and the last
    // player is enough to pin both ends.
    std::vector<Core*> ships = {ship(7, 1, 1), ship(5, 2, 1), ship(5, 1, 2)};
    std::sort(ships.begin(), ships.end(), CoreComparer::Default());
    EXPECT_EQ(ships[0]->Data()->subType, 1);
    EXPECT_EQ(ships[2]->Data()->playerId, 7);
    EXPECT_EQ(&CoreComparer::Default(), &CoreComparer::Default());
}

TEST_F(UnitBaseTest, MeetDirectionsAndTheFallbackForward) {
    Core* core = Ship("Client", {0, 0, 0});
    Core* ahead = Ship("Rivalry", {0, 0, 50});
    struct Case {
        MeetType type;
        Vector3 expected;
    };
    // With the target along +z, Positive is the unit vector towards it, LiftWing is +x and
    // RightWing is -x.
    for (const Case& c : std::vector<Case>{
             {MeetType::Positive, {0, 0, 1}}, {MeetType::LiftWing, {1, 0, 0}}, {MeetType::RightWing, {-1, 0, 0}}}) {
        EXPECT_EQ(CoreExtensions::CalculateMeerDir(core, c.type, ahead), c.expected) << static_cast<int>(c.type);
    }
    // The bow is turned to +x so the fallback can be told apart: without a target the result is
    // the bow direction itself, not a sideways direction taken from it, which would lie along z.
    core->transform()->SetForward({1, 0, 0});
    EXPECT_EQ(CoreExtensions::CalculateMeerDir(core, MeetType::LiftWing, nullptr), (Vector3{1, 0, 0}));
}

TEST_F(UnitBaseTest, KeepAndAroundDistancesWithinTheWeaponRanges) {
    Core* target = Ship("Rivalry", {0, 0, 50}, nullptr, nullptr, 10.0f);
    // The keep distances below include this radius, so the test stops here if it is wrong.
    ASSERT_EQ(target->MaxRadius(), 10.0f);
    struct Case {
        float maxRange, minRange;
        std::int32_t warm, around;
        std::int32_t keep, aroundDistance;
    };
    // Keep starts from warm plus the target's radius: 100 + 10 = 110. Above the maximum range it
    // becomes 0.8 of that range (100 gives 80), and below the minimum 1.1 times the minimum (50
    // gives 55). Around starts from its own radius without the target's: 300 against 200 gives
    // 160, and 20 against 50 gives 55. In the third row the maximum is below the minimum: keep
    // ends at 55, while around stays at 32, which is 0.8 of 40.
    const std::vector<Case> cases = {
        {200, 50, 100, 300, 110, 160},
        {100, 50, 100, 20, 80, 55},
        {40, 50, 100, 300, 55, 32},
        {0, 0, 100, 300, 110, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maxRange << " " << c.minRange);
        auto data = std::make_shared<SpaceshipData>();
        data->warmDistance = c.warm;
        data->arroundRadius = c.around;
        // The last row has no device at all, so no range limits apply and the distances stay 110
        // and 300.
        if (c.maxRange != 0 || c.minRange != 0) {
            data->AddDeviceData(Device(DeviceType::Common, c.maxRange, c.minRange));
        }
        Core* core = Ship("Client", {}, data);
        EXPECT_EQ(CoreExtensions::CalculateKeepDistance(core, target), c.keep);
        EXPECT_EQ(CoreExtensions::CalculateAroundDistance(core, target), c.aroundDistance);
    }
    auto data = std::make_shared<SpaceshipData>();
    data->warmDistance = 100;
    // Without a target there is no radius to add, so the warm distance comes back unchanged.
    EXPECT_EQ(CoreExtensions::CalculateKeepDistance(Ship("Client", {}, data), nullptr), 100);
}

TEST_F(UnitBaseTest, EaseRunsFromZeroToOne) {
    // The pairs move the step from 0.4 to 0.5 through the curve: it lies in the straight middle
    // for the first, in the ease-in for the second and in the ease-out for the third.
    for (auto [k1, k2] : std::vector<std::pair<float, float>>{{0.2f, 0.8f}, {0.5f, 0.6f}, {0.1f, 0.3f}}) {
        EXPECT_NEAR(MathUtils::Ease(0.0f, k1, k2), 0.0f, 1e-6f);
        EXPECT_NEAR(MathUtils::Ease(1.0f, k1, k2), 1.0f, 1e-6f);
        EXPECT_LT(MathUtils::Ease(0.4f, k1, k2), MathUtils::Ease(0.5f, k1, k2));
    }
}

// With k1 0.2 and k2 0.8 the curve is symmetric: a = 0.4/pi, b = 0.2, scale 0.6 + 0.8/pi.
TEST_F(UnitBaseTest, EaseValuesInEachSegment) {
    // The factor is 2/pi, so a is about 0.1273 and scale about 0.8546. At t = 0.5 the middle
    // segment gives (0.1273 + 0.3) / 0.8546 = 0.5. At 0.84 a fifth of the ease-out has passed,
    // which is 0.1 pi of its quarter sine.
    const float a = 0.2f * 0.63661975f;
    const float scale = 2.0f * a + 0.6f;
    const struct {
        float t;
        float expected;
    } cases[] = {
        {0.1f, a * (1.0f - std::cos(0.25f * 3.14159265f)) / scale},     // sine in
        {0.3f, (a + 0.1f) / scale},                                     // straight middle
        {0.5f, 0.5f},                                                   //
        {0.79f, (a + 0.59f) / scale},                                   // just before the ease-out
        {0.84f, (a + 0.6f + a * std::sin(0.1f * 3.14159265f)) / scale}, // sine out
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(MathUtils::Ease(c.t, 0.2f, 0.8f), c.expected, 1e-4f) << c.t;
    }
}

TEST_F(UnitBaseTest, CurEnergyClampsWithItsErrorLines) {
    struct Case {
        std::int32_t maxEnergy, value, stored;
        std::string error;
    };
    // A negative value is stored as 0 whatever the maximum. The upper limit applies when maxEnergy
    // is above 0, so 5000 passes with a maximum of 0. Messages are compared exactly, including the
    // trailing space in the second one.
    const std::vector<Case> cases = {
        {100, -3, 0, "SpaceshipData.curEnergy : set : value(-3)"},
        {100, 150, 100, "SpaceshipData.curEnergy : set : value(150) : maxEnergy(100) "},
        {100, 100, 100, ""},
        {0, 5000, 5000, ""},
        {-1, 7, 7, ""},
        {0, -1, 0, "SpaceshipData.curEnergy : set : value(-1)"},
    };
    for (const Case& c : cases) {
        SpaceshipData d;
        d.maxEnergy = c.maxEnergy;
        // Opened just before the setter, so it holds the lines of this one call.
        log::Capture capture;
        d.SetCurEnergy(c.value);
        EXPECT_EQ(d.curEnergy(), c.stored);
        std::vector<std::string> expected;
        if (!c.error.empty()) {
            expected.push_back(c.error);
        }
        EXPECT_EQ(capture.Errors(), expected);
    }
    SpaceshipData d;
    d.SetCurHp(-40); // hit points are not clamped
    EXPECT_EQ(d.curHp(), -40);
}

TEST_F(UnitBaseTest, ShipSideTestsAndHitStatistics) {
    Core* own = Ship("Client", {});
    Core* rival = Ship("RivalryNeutral", {});
    EXPECT_TRUE(ShipExtensions::IsShip(own));
    EXPECT_TRUE(ShipExtensions::IsClient(own) && ShipExtensions::IsPlayer(own));
    EXPECT_TRUE(ShipExtensions::IsEnemy(rival) && ShipExtensions::IsRivalryNeutral(rival));
    EXPECT_FALSE(ShipExtensions::IsRivalry(rival) || ShipExtensions::IsSelfNeutral(rival));
    EXPECT_FALSE(ShipExtensions::IsShip(nullptr) || ShipExtensions::IsClient(nullptr));

    // Starts at -1 to show that the call overwrites the total instead of adding to it.
    std::int32_t total = -1;
    // After the damage come its real, hot, electric and kinetic parts, then the critical flag, the
    // elapsed seconds and the total to fill in.
    own->AnalysisData(100, 10, 20, 30, 40, true, 0, total); // in the first second: no division by 0
    EXPECT_EQ(total, 100);
    EXPECT_EQ(own->Data()->perDamage, 100);
    own->AnalysisData(50, 0, 0, 0, 0, false, 3, total);
    EXPECT_EQ(total, 150);
    // 150 damage over 3 seconds. The second hit is smaller and not critical, so the critical and
    // maximum values keep the 100 of the first.
    EXPECT_EQ(own->Data()->perDamage, 50);
    EXPECT_EQ(own->Data()->critDamage, 100);
    EXPECT_EQ(own->Data()->maxDamage, 100);
    EXPECT_EQ(own->Data()->kineticDamage, 40);
    EXPECT_EQ(own->Data()->hotDamage, 20);
    EXPECT_EQ(own->Data()->electricDamage, 30);
    EXPECT_EQ(own->Data()->realDamage, 10);
    own->SetTarget(rival);
    EXPECT_EQ(own->GetAttackTarget(), rival);
    engine::Object::DestroyImmediate(rival->gameObject());
    EXPECT_EQ(own->Target(), nullptr); // a destroyed target reads as absent
}

// Every side test over every side tag: each reads only its own tags.
TEST_F(UnitBaseTest, SideTestsByTag) {
    // Enemy covers both rivalry tags and player covers Client and Friend, while SelfNeutral
    // belongs to neither side.
    const struct {
        const char* tag;
        bool client, player, rivalry, enemy, selfNeutral, rivalryNeutral;
    } cases[] = {
        {"Client", true, true, false, false, false, false},
        {"Friend", false, true, false, false, false, false},
        {"Rivalry", false, false, true, true, false, false},
        {"RivalryNeutral", false, false, false, true, false, true},
        {"SelfNeutral", false, false, false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        Core* ship = Ship(c.tag, {});
        EXPECT_EQ(ShipExtensions::IsClient(ship), c.client);
        EXPECT_EQ(ShipExtensions::IsPlayer(ship), c.player);
        EXPECT_EQ(ShipExtensions::IsRivalry(ship), c.rivalry);
        EXPECT_EQ(ShipExtensions::IsEnemy(ship), c.enemy);
        EXPECT_EQ(ShipExtensions::IsSelfNeutral(ship), c.selfNeutral);
        EXPECT_EQ(ShipExtensions::IsRivalryNeutral(ship), c.rivalryNeutral);
    }
    engine::GameObject* drone = engine::GameObject::Create("drone");
    // The drone carries a tag that real ships carry too, so the tag cannot be what sets it apart.
    drone->SetTag("Client");
    EXPECT_FALSE(ShipExtensions::IsShip(drone->AddComponent<UAVCore>())); // a drone is no ship
}

// Adds a ship with one tactical device. Aiming() replaces gm and device on each call, so pointers
// from an earlier call no longer match them.
class AimedReleaseTest : public UnitBaseTest {
protected:
    // A ship at the origin facing +z with a bullet tactic whose lock time is 1 s.
    Core* Aiming(std::int32_t energy, bool line = true) {
        gm = SceneRoot();
        auto skill = std::make_shared<SkillData>();
        skill->SetDeviceType(DeviceType::Tactical);
        skill->SetType(SkillType::Bullet);
        skill->SetTacticalLaunchType(line ? TacticalLaunchType::Line : TacticalLaunchType::Sides);
        skill->SetEnergyCost(50);
        skill->skillNumb = 1;
        device = std::make_shared<DeviceData>(skill);
        auto data = std::make_shared<SpaceshipData>();
        // The maximum goes in before the energy because the setter clamps against the limit it
        // finds at that moment.
        data->maxEnergy = 100;
        data->SetCurEnergy(energy);
        data->AddDeviceData(device);
        return Ship("Client", {}, data, gm);
    }

    RecordingGameManager* gm = nullptr;
    std::shared_ptr<DeviceData> device;
};

TEST_F(AimedReleaseTest, FirstStepCases) {
    struct Case {
        const char* name;
        std::int32_t energy;
        bool line;
        // The origin therefore cannot be used as a target position.
        Vector3 target; // zero: no target
        Journal journal;
    };
    // The cosine between bow and target decides: {1, 0, 50} gives 0.9998 and releases at once,
    // {24, 0, 50} gives 50 / 55.46 = 0.90 and waits. Energy 10 is below the cost of 50 and ends
    // the wait, while exactly 50 does not.
    const std::vector<Case> cases = {
        {"target in the cone", 100, true, {1, 0, 50}, {"HintSkill(show)", "HintSkill(hide)", "ReleaseSkill"}},
        {"no target and too little energy", 10, true, {}, {"HintSkill(show)", "HintSkill(hide)", "ReleaseSkill"}},
        {"no lock time: never marked", 100, false, {0, 0, 50}, {"HintSkill(show)"}},
        {"target at 0.90 of the bow: waits", 100, true, {24, 0, 50}, {"HintSkill(show)"}},
        {"energy just the cost: waits", 50, true, {}, {"HintSkill(show)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Some cases end with the hint still shown and a routine waiting, so the next one starts
        // from a reset engine and an empty journal.
        engine::Engine::Reset();
        journal.clear();
        Core* core = Aiming(c.energy, c.line);
        if (c.target != Vector3::zero()) {
            core->SetTarget(Ship("Rivalry", c.target));
        }
        core->IntellectReleaseSkill(device);
        // Checked before any step: the first part of the routine runs inside the call itself.
        EXPECT_EQ(journal, c.journal);
        engine::Engine::Step(0.1f);
        EXPECT_EQ(journal, c.journal); // the routine is over, or still waits
    }
}

TEST_F(AimedReleaseTest, WaitsForTheLockToRunOutOrTheDeviceToGo) {
    Core* core = Aiming(100);
    // At right angles to the bow, so the lock time has to run out before the release.
    core->SetTarget(Ship("Rivalry", {50, 0, 0})); // outside the cone
    core->IntellectReleaseSkill(device);
    EXPECT_TRUE(core->IsMarking);
    for (int frame = 1; frame <= 3; ++frame) {
        engine::Engine::Step(0.25f);
        EXPECT_EQ(journal.size(), 1u) << frame; // lock 1 s: 0.75, 0.5, 0.25 left
    }
    // The fourth quarter second uses up the lock. Quarters are exact in binary, so the countdown
    // reaches 0 without rounding error.
    engine::Engine::Step(0.25f);
    EXPECT_EQ(journal, (Journal{"HintSkill(show)", "HintSkill(hide)", "ReleaseSkill"}));
    EXPECT_FALSE(core->IsMarking);

    journal.clear();
    // The recorded ReleaseSkill changes nothing on the device, so the same device can be aimed
    // again.
    core->IntellectReleaseSkill(device);
    engine::Engine::Step(0.25f);
    // The counter now equals the device's skillNumb of 1.
    device->SetCurrentUsageCounter(1); // spent: the routine ends, the hint stays
    engine::Engine::Step(0.25f);
    // Goes well past the 1 s lock, to show that no late release follows.
    engine::Engine::Step(1.0f);
    EXPECT_EQ(journal, (Journal{"HintSkill(show)"}));

    journal.clear();
    core->IntellectReleaseSkill(nullptr);
    // The single journal check below covers both the call with a null device and the one without a
    // scene root.
    engine::Object::DestroyImmediate(gm->gameObject());
    core->IntellectReleaseSkill(device); // no scene root: nothing starts
    EXPECT_TRUE(journal.empty());
}

TEST_F(UnitBaseTest, WreckRemovalOrderAndDelays) {
    SceneRoot();
    auto data = std::make_shared<SpaceshipData>();
    data->model = "Cruiser";
    Core* core = Ship("Client", {10, 0, 5}, data);
    core->transform()->SetForward({1, 0, 0});
    core->bigBang.name = "Boom";
    core->bigBang.delayTime = 3.0f;
    // Started first, so that the switch-off during removal can be seen.
    core->Engine()->Launch();

    HostCoroutineManager::StartCoroutine(core, core->onDelayDestroy());
    EXPECT_FALSE(core->Engine()->Switch());
    // Loading, sound and unload request all happen at time 0, before the first wait. The effect's
    // unload delay is the 2.5 s of its particle system.
    EXPECT_EQ(journal, (Journal{"Load prefabs/effects/Boom", "PlaySound Boom",
                                "UnLoad prefabs/effects/Boom Boom after 2.500000 at 0.000000"}));
    ASSERT_NE(loader.loaded, nullptr);
    EXPECT_EQ(loader.loaded->transform()->position(), (Vector3{10, 0, 5}));
    EXPECT_NEAR(Vector3::Dot(loader.loaded->transform()->forward(), {1, 0, 0}), 1.0f, 1e-5f);
    EXPECT_EQ(core->m_bigBangDuration, 2.5f);
    // The core has let go of the effect, although the recorder keeps the object alive for the
    // checks above.
    EXPECT_EQ(core->bigBang.obj.get(), nullptr);

    // Five steps reach 2.5 s, the length of the effect, and the ship is still visible: hiding
    // follows the delayTime of 3 s, which the sixth step reaches.
    for (int frame = 1; frame <= 5; ++frame) {
        engine::Engine::Step(0.5f);
        EXPECT_TRUE(core->gameObject()->activeSelf()) << frame;
    }
    engine::Engine::Step(0.5f);
    EXPECT_FALSE(core->gameObject()->activeSelf());
    // Guards the index below; the wreck's own unload is the one new entry.
    ASSERT_EQ(journal.size(), 4u);
    EXPECT_EQ(journal[3], "UnLoad prefabs/ships/Cruiser ship after 15.000000 at 3.000000");
}

TEST_F(UnitBaseTest, WreckRemovalWithoutSceneRootOrEffect) {
    Journal sounds;
    // With no scene root bound, the sound goes through this hook instead of the recorder.
    BattleHost::Instance().PlaySound = [&sounds](engine::GameObject* go) { sounds.push_back(go->name()); };
    Core* core = Ship("Client", {});
    core->bigBang.name = "Boom";
    HostCoroutineManager::StartCoroutine(core, core->onDelayDestroy());
    EXPECT_EQ(sounds, (Journal{"Boom"})); // the global sound service

    journal.clear();
    Core* plain = Ship("Client", {});
    // An arbitrary mark: it stays 9 if no effect is loaded to overwrite it.
    plain->m_bigBangDuration = 9.0f;
    HostCoroutineManager::StartCoroutine(plain, plain->onDelayDestroy()); // no effect name: nothing loads
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(plain->m_bigBangDuration, 9.0f);
    engine::Engine::Step(0.1f);
    EXPECT_FALSE(plain->gameObject()->activeSelf()); // a delay of 0: hidden on the next frame
}

} // namespace
} // namespace vor
