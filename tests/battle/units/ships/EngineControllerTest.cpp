/*
 * Runs a ship's engine through stepped frames: a typical test builds a ship, sets its data, buffs
 * or path, lets Engine::Step pass a chosen time and reads back speed, heading, position or motion
 * pattern. Expected figures follow from the frame length and the ship's speed cap, acceleration
 * being 0.4 and deceleration 0.33 of that cap. Buffs and waypoints take effect in a frame, so they
 * must be set before the step that is checked. The battle clock's offset is static state, so a
 * test that shifts it puts it back after its step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "battle/rules/FightRuntimes.h"
#include "battle/rules/FightTime.h"
#include "battle/units/ships/MotionData.h"
#include "battle/units/ships/MotionMachine.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Template.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/rendering/Renderer.h"
#include "tests/battle/units/ships/ShipTestSupport.h"

namespace vor {
namespace {

using engine::Engine;
using engine::Vector3;
using test::ShipTest;

// The two nozzle pointers follow the ship built last: a test with several ships sees the node of
// the latest one, and must not use them once that ship is destroyed.
class EngineControllerTest : public ShipTest {
protected:
    // A ship with one engine node, launched and under no status.
    Core* Engined(std::shared_ptr<SpaceshipData> d = Record()) {
        // The collider, the named node and its animator are in place before Build and Launch run,
        // so both meet a complete ship. The Core handed back belongs to this game object and ends
        // with it.
        engine::GameObject* go = engine::GameObject::Create("ship");
        go->AddComponent<engine::BoxCollider>()->size = {10, 4, 20};
        nozzle = engine::GameObject::Create(FightDefines::ShipEngineNode, go->transform());
        nozzleAnimator = nozzle->AddComponent<engine::Animator>();
        Core* core = go->AddComponent<Core>();
        core->Build(nullptr, std::move(d), "", kRange);
        core->Engine()->Launch();
        return core;
    }
    engine::GameObject* nozzle = nullptr;
    engine::Animator* nozzleAnimator = nullptr;
};

// An initialised engine holds every motion pattern and runs none of them yet: it is in None.
TEST_F(EngineControllerTest, AnInitialisedEngineIsInTheNonePattern) {
    Core* ship = Engined();
    const MotionMachine* machine = ship->Engine()->GetMotionMachine();
    ASSERT_NE(machine, nullptr);
    ASSERT_NE(machine->GetCurrentState(), nullptr);
    EXPECT_TRUE(machine->IsInState(MotionPattern::None));
    EXPECT_EQ(machine->GetPreviousState(), nullptr);
}

// The controller sits on a bare transform with no Core, so Move has no ship data to work from. It
// must leave the position alone and keep the speed of 10, which an initialised engine without a
// waypoint would have slowed.
TEST_F(EngineControllerTest, AnEngineNotYetInitialisedDoesNotMove) {
    engine::GameObject* go = engine::GameObject::Create("hull");
    EngineController engine(go->transform());
    engine.Launch();
    engine.SetCurrSpeed(10.0f);
    engine.Move();
    EXPECT_EQ(go->transform()->position(), Vector3::zero());
    EXPECT_EQ(engine.currSpeed(), 10.0f);
}

// Cruise speed is the smaller of the data's top speed and a bound of 80 x propulsion / mass, then
// scaled by the percent buff. With 200, 100 and 100 the bound wins at 80; 25 more propulsion lifts
// it to 80 x 125 / 100 = 100; a percent of 0.5 gives 80 x 1.5 = 120. Mass 0 means no bound, so 70
// stands, while propulsion 0 on a real mass gives 0.
TEST_F(EngineControllerTest, CruiseSpeed) {
    struct Case {
        std::int32_t maxMoveSpeed, propulsion, mass, propulsionRange;
        float moveSpeedPercent;
        float expected;
    };
    for (const Case& c : std::vector<Case>{{50, 100, 100, 0, 0.0f, 50.0f},
                                           {200, 100, 100, 0, 0.0f, 80.0f},
                                           {200, 100, 100, 25, 0.0f, 100.0f},
                                           {200, 100, 100, 0, 0.5f, 120.0f},
                                           {70, 100, 0, 0, 0.0f, 70.0f},
                                           {70, 0, 0, 0, 0.0f, 70.0f},
                                           {70, 0, 100, 0, 0.0f, 0.0f}}) {
        auto d = Record();
        d->maxMoveSpeed = c.maxMoveSpeed;
        d->propulsion = c.propulsion;
        d->mass = c.mass;
        Core* core = Engined(d);
        core->bufferProperties()->propulsionRange = c.propulsionRange;
        core->bufferProperties()->moveSpeedPercent = c.moveSpeedPercent;
        Engine::Step(0.02f);
        EXPECT_FLOAT_EQ(core->Engine()->maxSpeed(), c.expected) << c.maxMoveSpeed << " " << c.mass;
        // Propulsion 0 over mass 0 would be 0 / 0, a NaN that would spread from the cap into the
        // acceleration.
        EXPECT_FALSE(std::isnan(core->Engine()->acceleration()));
        // Engine::Step runs the whole scene, so a ship left alive would go on flying through the
        // later cases.
        engine::Object::DestroyImmediate(core->gameObject());
    }
}

// Deceleration is taken from the cap, so a cap lowered at once would also weaken the braking. The
// engine keeps the old cap of 50 while the ship is faster than the new cruise speed of 25, and
// takes 25 in the first frame that begins at or below it.
TEST_F(EngineControllerTest, SlowingBuffKeepsTheCapUntilTheShipHasSlowed) {
    Core* core = Engined();
    EngineController* engine = core->Engine();
    engine->SetCurrSpeed(50.0f);
    Engine::Step(0.1f);
    EXPECT_FLOAT_EQ(engine->acceleration(), 20.0f);     // 0.4 x 50
    core->bufferProperties()->moveSpeedPercent = -0.5f; // cruise 25
    int frames = 0;
    // After 14 frames the speed is 48.35 - 23.1 = 25.25, still above 25; the 15th leaves 23.6. The
    // limit of 100 ends the loop if the ship should stop slowing.
    while (engine->currSpeed() > 25.0f && frames < 100) {
        Engine::Step(0.1f);
        EXPECT_FLOAT_EQ(engine->deceleration(), 16.5f) << frames; // the old cap's 0.33
        ++frames;
    }
    EXPECT_EQ(frames, 15); // from 48.35 at 1.65 a frame
    Engine::Step(0.1f);
    EXPECT_FLOAT_EQ(engine->acceleration(), 10.0f);

    core->bufferProperties()->moveSpeedPercent = 0.5f; // a speed buff raises the cap at once
    Engine::Step(0.1f);
    EXPECT_FLOAT_EQ(engine->acceleration(), 30.0f);
}

// At exactly 25 the ship is no faster than the new cruise speed, so the cap drops at once: 0.4 x
// 25 = 10. Losing 75 propulsion leaves a bound of 80 x 25 / 100 = 20, hence 8. A base of 0.3 makes
// 50 x 0.3 = 15, hence 6.
TEST_F(EngineControllerTest, TheCapFollowsABuffWhenTheShipIsNoFasterAndTakesTheBase) {
    struct Case {
        const char* name;
        float speed;
        float moveSpeedPercent;
        std::int32_t propulsionRange;
        float moveSpeedBase;
        float acceleration; // 0.4 of the cap
    };
    const Case cases[] = {
        {"slowed to exactly the new cruise speed", 25, -0.5f, 0, 1.0f, 10.0f},
        {"a propulsion loss while at rest", 0, 0.0f, -75, 1.0f, 8.0f},
        {"a destroyed stern's base", 0, 0.0f, 0, 0.3f, 6.0f},
    };
    for (const Case& c : cases) {
        auto d = Record();
        d->maxMoveSpeed = 50;
        d->propulsion = 100;
        d->mass = 100; // bound 80: cruise 50
        Core* core = Engined(d);
        // One frame at the unbuffed values settles the cap at 50, so that the second frame has an
        // old cap to give up.
        Engine::Step(0.02f);
        core->Engine()->SetCurrSpeed(c.speed);
        core->bufferProperties()->moveSpeedPercent = c.moveSpeedPercent;
        core->bufferProperties()->propulsionRange = c.propulsionRange;
        core->Properties()->moveSpeedBase = c.moveSpeedBase;
        Engine::Step(0.02f);
        EXPECT_FLOAT_EQ(core->Engine()->acceleration(), c.acceleration) << c.name;
        engine::Object::DestroyImmediate(core->gameObject());
    }
}

// A waypoint near the bow is wanted at full speed, one far to the side at 0.3 of it, so the ship
// turns before it gathers way. {500, 0, 30} lies about 87 degrees off: 0.3 x 50 = 15. {30, 0, 500}
// lies about 3 degrees off and keeps 50.
TEST_F(EngineControllerTest, WaypointOffTheBowIsApproachedSlowly) {
    struct Case {
        Vector3 waypoint;
        float desired;
    };
    for (const Case& c : std::vector<Case>{{{0, 0, 500}, 50.0f}, {{500, 0, 30}, 15.0f}, {{30, 0, 500}, 50.0f}}) {
        Core* core = Engined();
        core->Engine()->Path().AddPoint(c.waypoint);
        Engine::Step(0.02f);
        EXPECT_FLOAT_EQ(core->Engine()->desiredSpeed(), c.desired);
        engine::Object::DestroyImmediate(core->gameObject());
    }
}

TEST_F(EngineControllerTest, RollIntoTurnsButNotForTitans) {
    for (std::int32_t subType : {3, 7}) {
        auto d = Record();
        d->subType = subType;
        Core* core = Engined(d);
        core->Engine()->Path().AddPoint({500, 0, 0}); // 90 degrees to the right
        Engine::Step(0.1f);
        // Euler angles are read as 0 to 360, so a lean of -2 comes back as 358; values over 180
        // are turned into their negative form before they are compared.
        const float roll = core->CacheTransform()->eulerAngles().z;
        const float signedRoll = roll > 180.0f ? roll - 360.0f : roll;
        if (subType == 7) {
            EXPECT_EQ(core->Engine()->maxRollAngular(), 0.0f);
            EXPECT_NEAR(signedRoll, 0.0f, 1e-3f);
        } else {
            EXPECT_EQ(core->Engine()->maxRollAngular(), 20.0f);
            EXPECT_NEAR(std::fabs(signedRoll), 2.0f, 0.2f); // about 20 degrees eased in by 0.1
        }
        EXPECT_GT(core->CacheTransform()->eulerAngles().y, 0.0f);
        engine::Object::DestroyImmediate(core->gameObject());
    }
}

// A frame changes the speed first, then moves the ship by the new speed if that is above 1. The
// four ships stay in the scene and are stepped together, but a check looks at its own ship alone.
TEST_F(EngineControllerTest, MovesOnlyAboveSpeedOneAndNotWithMoveSwitchOff) {
    Core* slow = Engined();
    slow->Engine()->SetCurrSpeed(1.0f);
    Engine::Step(0.1f);
    EXPECT_EQ(slow->CacheTransform()->position(), Vector3::zero());

    Core* fast = Engined();
    fast->Engine()->SetCurrSpeed(10.0f);
    Engine::Step(0.1f);
    // Slowing to 0 at 0.33 x 50 a second: 10 - 1.65, moved along the bow.
    EXPECT_NEAR(fast->CacheTransform()->position().z, 0.835f, 1e-4f);
    EXPECT_NEAR(fast->Data()->moveLeft, 0.835f, 1e-4f);

    // With the switch off the path is not followed: the speed eases toward 0 and the bow stays
    // where it is, though the waypoint lies 90 degrees to the right.
    Core* held = Engined();
    held->Switch()->moveSwitch = false;
    held->Engine()->SetCurrSpeed(10.0f);
    held->Engine()->Path().AddPoint({500, 0, 0});
    Engine::Step(0.1f);
    EXPECT_FLOAT_EQ(held->Engine()->currSpeed(), 9.0f); // lerp toward 0 by 0.1
    EXPECT_NEAR(held->CacheTransform()->eulerAngles().y, 0.0f, 1e-4f);

    // Speed 2 lerped by 0.5 is exactly 1: no move.
    held->CacheTransform()->SetPosition({});
    held->Engine()->SetCurrSpeed(2.0f);
    Engine::Step(0.5f);
    EXPECT_FLOAT_EQ(held->Engine()->currSpeed(), 1.0f);
    EXPECT_EQ(held->CacheTransform()->position(), Vector3::zero());
    held->CacheTransform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    EXPECT_TRUE(Vector3::Distance(held->Engine()->velocity(), {1, 0, 0}) < 1e-5f) << "the bow times speed 1";

    // The server's catch-up lengthens the frame for movement: 0.1 + 0.1.
    Core* catching = Engined();
    catching->Engine()->SetCurrSpeed(10.0f);
    // The offset is static and would leak into later frames, hence the reset right after the step.
    // Slowing and moving both use 0.2 s: 10 - 0.2 x 16.5 = 6.7, and 6.7 x 0.2 = 1.34.
    FightTime::SetOffsetTime(0.1f);
    Engine::Step(0.1f);
    FightTime::SetOffsetTime(0.0f);
    EXPECT_NEAR(catching->CacheTransform()->position().z, (10.0f - 0.2f * 16.5f) * 0.2f, 1e-4f);
}

// A zero vector gives no heading, so the desired direction stays at the +x of the order before.
// The ship is turned away from +z first, because a fallback to the world's forward would look
// right on an unturned ship.
TEST_F(EngineControllerTest, AnOrderOfNoDirectionKeepsTheHeadingAndTakesItsSpeed) {
    Core* core = Engined();
    core->CacheTransform()->SetRotation(engine::Quaternion::Euler(0, 90, 0)); // facing +x
    EngineController* engine = core->Engine();
    engine->CalcVelocity({1, 0, 0}, 5.0f);
    engine->CalcVelocity({0, 0, 0}, 7.0f);
    EXPECT_NEAR(engine->desiredDir().x, 1.0f, 1e-6f) << "not turned toward the world's forward";
    EXPECT_NEAR(engine->desiredDir().z, 0.0f, 1e-6f);
    engine->CalcToPoint(core->CacheTransform()->position()); // the point where the ship stands
    EXPECT_NEAR(engine->desiredDir().x, 1.0f, 1e-6f);
}

// Follows one ship's nozzle through trail, power, shut-down, relaunch, damage and disposal. The
// order matters: the smoke is child 1 because the trail's clone is already child 0.
TEST_F(EngineControllerTest, NozzlesAndPower) {
    Core* core = Engined();
    EngineController* engine = core->Engine();
    // The local pointer named engine does not hide the namespace here: before :: the language
    // looks up namespaces and types only.
    engine::TemplateNode trail;
    trail.name = "trail";
    engine->SetTrail(nullptr, {1, 0, 0, 1});
    EXPECT_EQ(engine->GetTrailColor(), (engine::Color{1, 0, 0, 1}));
    const engine::Template trailTemplate(trail);
    engine->SetTrail(&trailTemplate, {0, 1, 0, 1});
    ASSERT_EQ(nozzle->transform()->childCount(), 1);
    EXPECT_EQ(nozzle->transform()->GetChild(0)->gameObject()->name(), "trail(Clone)");

    engine->SetCurrSpeed(25.0f);
    Engine::Step(0.1f);
    const int power = FightDefines::Hash().PowerAniamtionParameterHash;
    // Power is speed over cap, taken before this frame slows the ship: 25 / 50 = 0.5. Taken
    // afterwards it would be 23.35 / 50 = 0.467.
    EXPECT_NEAR(nozzleAnimator->GetFloat(power), 0.5f, 1e-6f);

    engine->SetCurrSpeed(10.0f);
    // From here the speed eases toward 0 by a tenth a frame, and the nozzle goes dark in the same
    // frame that brings it under 0.5: about 0.52 after 28 frames, 0.47 after 29. The bound in the
    // loop, 0.5 x 0.9, is the lowest that one step can reach from a speed not yet under 0.5.
    engine->ShutDown();
    int frames = 0;
    while (nozzle->activeSelf() && frames < 100) {
        EXPECT_GE(engine->currSpeed(), 0.5f * 0.9f);
        Engine::Step(0.1f);
        ++frames;
    }
    EXPECT_LT(engine->currSpeed(), 0.5f);
    EXPECT_EQ(frames, 29); // 10 x 0.9^29 < 0.5
    engine->Launch();
    EXPECT_TRUE(nozzle->activeSelf());
    Engine::Step(0.1f);
    EXPECT_TRUE(nozzle->activeSelf()) << "at rest, but no shut-down pending";
    engine->SetCurrSpeed(10.0f);
    engine->ShutDown();
    engine->Launch(); // before the nozzles went dark: the shut-down is called off
    // 0.2 is under the limit of 0.5, so a shut-down still pending would darken the nozzle in the
    // next frame.
    engine->SetCurrSpeed(0.2f);
    Engine::Step(0.1f);
    EXPECT_TRUE(nozzle->activeSelf()) << "launched again before the shut-down took effect";

    // Damaged-engine effects wait inactive under each node until the stern is destroyed.
    engine::TemplateNode smoke;
    smoke.name = "smoke";
    const engine::Template smokeTemplate(smoke);
    engine->SetDamaged(&smokeTemplate);
    ASSERT_EQ(nozzle->transform()->childCount(), 2);
    engine::GameObject* effect = nozzle->transform()->GetChild(1)->gameObject();
    EXPECT_FALSE(effect->activeSelf());
    core->ApplyPartDamage(1000, SpaceshipPart::Poop);
    EXPECT_TRUE(effect->activeSelf());
    // A Ref turns false once its object is gone, where the raw pointer would dangle. The short
    // step gives the destruction started by Dispose a frame to take effect.
    const engine::Ref<engine::GameObject> smokeRef(effect);
    engine->Dispose();
    Engine::Step(0.01f);
    EXPECT_FALSE(smokeRef) << "disposed with the engine";
}

// The renderers collected with a trail take the colour kept last when the engine is next launched, once.
TEST_F(EngineControllerTest, ALaunchRecoloursTheTrailOnceWithTheKeptColour) {
    Core* core = Engined();
    // This renderer sits on the node itself and is added after Build, so the green it shows after
    // SetTrail means that SetTrail collected it.
    auto* glow = nozzle->AddComponent<engine::TrailRenderer>();
    EngineController* engine = core->Engine();
    engine::TemplateNode trail;
    trail.name = "trail";
    const engine::Template trailTemplate(trail);
    engine->SetTrail(&trailTemplate, {0, 1, 0, 1});
    EXPECT_EQ(glow->startColor, (engine::Color{0, 1, 0, 1}));
    ASSERT_EQ(nozzle->transform()->childCount(), 1);
    EXPECT_TRUE(nozzle->transform()->GetChild(0)->gameObject()->activeSelf());
    engine->SetTrail(nullptr, {0, 0, 1, 1}); // kept, nothing tinted
    EXPECT_EQ(glow->startColor, (engine::Color{0, 1, 0, 1}));
    engine->Launch();
    EXPECT_EQ(glow->startColor, (engine::Color{0, 0, 1, 1}));
    // White is set by hand: a second launch that still tinted would turn it blue again.
    glow->startColor = engine::Color::white();
    engine->Launch();
    EXPECT_EQ(glow->startColor, engine::Color::white());
}

// The steering primitives toward a point: the flat way at its length; slowing down, at least the given speed.
TEST_F(EngineControllerTest, SteeringTowardAPoint) {
    Core* core = Engined();
    EngineController* engine = core->Engine();
    // From the origin the flat way is sqrt(900 + 1600) = 50; the height of 7 does not count.
    engine->CalcToPoint({30, 7, 40});
    EXPECT_FLOAT_EQ(engine->desiredSpeed(), 50.0f);
    engine->CalcToPoint({0, 0, 20});
    EXPECT_FLOAT_EQ(engine->desiredSpeed(), 20.0f);
    EXPECT_EQ(engine->desiredDir(), (Vector3{0, 0, 1}));
    // The larger of way and given speed is taken: 35 against 20 here, 20 against 5 below.
    engine->CalcToPointSlowDown({0, 0, 20}, 35.0f);
    EXPECT_FLOAT_EQ(engine->desiredSpeed(), 35.0f);
    engine->CalcToPointSlowDown({0, 0, 20}, 5.0f);
    EXPECT_FLOAT_EQ(engine->desiredSpeed(), 20.0f);
}

// None replaces Mobility when three things hold together: the bound fight is in one of the five
// two-sided modes, the ship carries the rival tag, and it is not hosted. The Mobility rows break
// one condition at a time; with no game data bound the mode cannot count, so the ship keeps
// Mobility.
TEST_F(EngineControllerTest, MobilityBecomesNoneForTheOtherSideInTwoSidedModes) {
    struct Case {
        BattleState state;
        bool bound;
        const char* tag;
        bool hosted;
        MotionPattern expected;
    };
    for (const Case& c : std::vector<Case>{{BattleState::PVP, true, "Rivalry", false, MotionPattern::None},
                                           {BattleState::GVG, true, "Rivalry", false, MotionPattern::None},
                                           {BattleState::WTF, true, "Rivalry", false, MotionPattern::None},
                                           {BattleState::WOLF, true, "Rivalry", false, MotionPattern::None},
                                           {BattleState::DUEL, true, "Rivalry", false, MotionPattern::None},
                                           {BattleState::GVE, true, "Rivalry", false, MotionPattern::Mobility},
                                           {BattleState::PVP, true, "Rivalry", true, MotionPattern::Mobility},
                                           {BattleState::PVP, true, "Client", false, MotionPattern::Mobility},
                                           {BattleState::PVE, true, "Rivalry", false, MotionPattern::Mobility},
                                           {BattleState::PVP, false, "Rivalry", false, MotionPattern::Mobility}}) {
        fight.battleState = c.state;
        GameProxy::Instance().SetGameData(c.bound ? &fight : nullptr);
        auto d = Record();
        d->objectTag = c.tag;
        Core* core = Ship({}, d);
        core->SetIsHosting(c.hosted);
        core->Engine()->OnMobility(Ship({0, 0, 100}), {}, 50, 5);
        EXPECT_EQ(core->Engine()->motionState(), c.expected) << static_cast<int>(c.state) << c.tag;
        if (c.expected == MotionPattern::None) { // asked again: None is entered again and clears its data
            // A value is planted by hand, so that reading 0 after the second order shows None
            // clearing the data on entry.
            core->Engine()->GetMotionData().keepDistance = 5.0f;
            core->Engine()->OnMobility(Ship({0, 0, 100}), {}, 50, 5);
            EXPECT_EQ(core->Engine()->GetMotionData().keepDistance, 0.0f);
        }
    }
}

// Rear, wing, don't-move, keep-distance and dive orders add their two figures: 30 + 5 = 35. The
// two mobility orders first multiply by the aroundFactor of 2: 60 x 2 + 5 = 125 and 70 x 2 + 5 =
// 145. Guard has a single figure and keeps its 100.
TEST_F(EngineControllerTest, EachSelectionStoresItsDistancesAndEntersItsPattern) {
    auto d = Record();
    d->aroundFactor = 2.0f;
    Core* core = Ship({}, d);
    Core* target = Ship({0, 0, 300});
    EngineController* engine = core->Engine();
    MotionData& m = engine->GetMotionData();
    const Vector3 meet{1, 0, 0};
    struct Case {
        const char* name;
        std::function<void()> select;
        MotionPattern pattern;
        float MotionData::*field; // the distance it sets, none for a plain selection
        float value;
    };
    const std::vector<Case> cases{
        {"rear", [&] { engine->OnAttackEngine(target, meet, 30, 5); }, MotionPattern::MoveToRear,
         &MotionData::keepDistance, 35},
        {"wing", [&] { engine->OnAttackTwoWing(target, meet, 40, 5); }, MotionPattern::MoveToWing,
         &MotionData::keepDistance, 45},
        {"dont move", [&] { engine->OnDontMove(target, meet, 50, 5); }, MotionPattern::DontMove,
         &MotionData::keepDistance, 55},
        {"mobility", [&] { engine->OnMobility(target, meet, 60, 5); }, MotionPattern::Mobility,
         &MotionData::aroundDistance, 125},
        {"mobility with head", [&] { engine->OnMobilityWithHead(target, 70, 5); }, MotionPattern::MobilityWithHead,
         &MotionData::aroundDistance, 145},
        {"keep distance", [&] { engine->OnKeepDistance(target, meet, 80, 5); }, MotionPattern::KeepDistance,
         &MotionData::keepDistance, 85},
        {"dive", [&] { engine->OnDive(target, 90, 5); }, MotionPattern::Dive, &MotionData::diveDistance, 95},
        {"guard", [&] { engine->OnGuard(target, meet, 100); }, MotionPattern::Guard, &MotionData::guardDistance, 100},
        {"guerrilla", [&] { engine->OnGuerrilla(); }, MotionPattern::Guerrilla, nullptr, 0},
    };
    for (const Case& c : cases) {
        // Back to immobility with a cleared direction, so that a case cannot pass on what the one
        // before it left behind.
        engine->OnImmobility(false);
        m.meetDir = {};
        c.select();
        EXPECT_EQ(engine->motionState(), c.pattern) << c.name;
        if (c.field != nullptr) {
            EXPECT_FLOAT_EQ(m.*c.field, c.value) << c.name;
            EXPECT_EQ(m.target.get(), target) << c.name;
        }
        // MobilityWithHead and Dive are given no meeting direction, and Guerrilla no arguments at
        // all, so there is nothing to compare for them.
        if (c.pattern != MotionPattern::MobilityWithHead && c.pattern != MotionPattern::Dive && c.field != nullptr) {
            EXPECT_EQ(m.meetDir, meet) << c.name;
        }
    }
    engine->OnMoveTo({7, 0, 9}, 3.0f);
    EXPECT_EQ(engine->motionState(), MotionPattern::MoveToPoint);
    EXPECT_EQ(m.point, (Vector3{7, 0, 9}));
    engine->OnImmobilityLook({0, 0, -1}, true);
    EXPECT_EQ(engine->motionState(), MotionPattern::ImmobilityLook);
    EXPECT_EQ(m.lockDir, (Vector3{0, 0, -1}));
}

// The range buff is added to the data's turn speed, the other influences multiply it: 20 + 10 =
// 30, 20 x 1.5 = 30, 20 x 0.5 = 10, and a lock leaves 0.7, 20 x 0.7 = 14. A move-speed buff
// therefore quickens turning too.
TEST_F(EngineControllerTest, TurnRateFromDataBuffsBaseAndLock) {
    struct Case {
        std::int32_t roteSpeed, rotateSpeedRange;
        float moveSpeedPercent, rotateSpeedBase;
        bool locked;
        float expected;
    };
    for (const Case& c : std::vector<Case>{{20, 0, 0.0f, 1.0f, false, 20.0f},
                                           {20, 10, 0.0f, 1.0f, false, 30.0f},
                                           {20, 0, 0.5f, 1.0f, false, 30.0f},
                                           {20, 0, 0.0f, 0.5f, false, 10.0f},
                                           {20, 0, 0.0f, 1.0f, true, 14.0f}}) {
        auto d = Record();
        d->roteSpeed = c.roteSpeed;
        Core* core = Engined(d);
        core->bufferProperties()->rotateSpeedRange = c.rotateSpeedRange;
        core->bufferProperties()->moveSpeedPercent = c.moveSpeedPercent;
        core->Properties()->rotateSpeedBase = c.rotateSpeedBase;
        if (c.locked) {
            core->SetLockTarget(5.0f);
        }
        Engine::Step(0.02f);
        EXPECT_FLOAT_EQ(core->Engine()->maxRota(), c.expected) << c.rotateSpeedRange << " " << c.moveSpeedPercent;
        engine::Object::DestroyImmediate(core->gameObject());
    }
}

// A period ends in the frame that takes its timer past 1 s; until then avgSpeed keeps the old
// mean. With frames of 0.5 s the second one reaches exactly 1.0, which is not past it, so a period
// has three frames: (10 + 5 + 2.5) / 3 = 5.83, then (1.25 + 0.625 + 0.3125) / 3 = 0.73.
TEST_F(EngineControllerTest, TheAverageSpeedCoversTheLastPeriodOfMoreThanASecond) {
    Core* core = Engined();
    EngineController* engine = core->Engine();
    core->Switch()->moveSwitch = false; // the speed decays by lerp: 10, 5, 2.5, ...
    engine->SetCurrSpeed(10.0f);
    float total = 0.0f;
    float speed = 10.0f;
    for (int frame = 0; frame < 3; ++frame) {
        Engine::Step(0.5f);
        total += speed;
        speed *= 0.5f;
    }
    // The third frame took the timer past 1 s: the mean of the three frames' starting speeds.
    EXPECT_FLOAT_EQ(engine->avgSpeed(), total / 3.0f);
    Engine::Step(0.5f);
    EXPECT_FLOAT_EQ(engine->avgSpeed(), total / 3.0f) << "a new period has begun";
    float second = speed;
    speed *= 0.5f;
    for (int frame = 0; frame < 2; ++frame) {
        Engine::Step(0.5f);
        second += speed;
        speed *= 0.5f;
    }
    EXPECT_FLOAT_EQ(engine->avgSpeed(), second / 3.0f) << "the second period counts its own frames only";

    // The period counts battle time: the server's catch-up does not end it early.
    Core* other = Engined();
    other->Engine()->SetCurrSpeed(10.0f);
    // Counted with the offset the timer would reach 0.5 + 0.6 = 1.1 and end the period. The mean
    // is still 0, so it has counted 0.5.
    FightTime::SetOffsetTime(0.6f);
    Engine::Step(0.5f);
    FightTime::SetOffsetTime(0.0f);
    EXPECT_EQ(other->Engine()->avgSpeed(), 0.0f);
}

TEST_F(EngineControllerTest, TurnsAtItsRateAndRollsTowardTheInsideInProportion) {
    struct Case {
        float degreesOff; // of the waypoint, to the right
        float yaw;        // after one frame of 0.1 s: at most 10 x 0.1 x 55, eased in by 0.1
        float roll;       // 20 x min(1, off / 10), eased in by 0.1, leaning right
    };
    // At 90 degrees the step of 55 is the limit and the roll is full: 20 x 0.1 = 2. At 5 degrees
    // the remaining angle is the limit, 5 x 0.1 = 0.5, and the roll halves: 20 x 5 / 10 x 0.1 = 1.
    // A lean to the right is negative about z.
    for (const Case& c : std::vector<Case>{{90.0f, 5.5f, -2.0f}, {5.0f, 0.5f, -1.0f}}) {
        Core* core = Engined();
        const float r = c.degreesOff * engine::Mathf::Deg2Rad;
        core->Engine()->Path().AddPoint({500.0f * std::sin(r), 0, 500.0f * std::cos(r)});
        Engine::Step(0.1f);
        const Vector3 e = core->CacheTransform()->eulerAngles();
        EXPECT_NEAR(e.y, c.yaw, 0.15f) << c.degreesOff;
        EXPECT_NEAR(e.z > 180.0f ? e.z - 360.0f : e.z, c.roll, 0.15f) << c.degreesOff;
        engine::Object::DestroyImmediate(core->gameObject());
    }
    // A ship that cannot turn neither turns nor rolls.
    {
        auto d = Record();
        d->roteSpeed = 0;
        Core* stiff = Engined(d);
        stiff->Engine()->Path().AddPoint({500, 0, 0});
        Engine::Step(0.1f);
        const Vector3 e = stiff->CacheTransform()->eulerAngles();
        EXPECT_NEAR(e.y, 0.0f, 1e-3f);
        EXPECT_NEAR(e.z > 180.0f ? e.z - 360.0f : e.z, 0.0f, 1e-3f);
        engine::Object::DestroyImmediate(stiff->gameObject());
    }
    // At half battle speed the yaw's step still counts engine time (55), only the easing is halved.
    FightTime::timeScale = 0.5f;
    Core* core = Engined();
    core->Engine()->Path().AddPoint({500, 0, 0});
    Engine::Step(0.1f);
    // The step is again 10 x 0.1 x 55 = 55 degrees, while the easing shrinks to 0.1 x 0.5 = 0.05,
    // which makes 2.75.
    EXPECT_NEAR(core->CacheTransform()->eulerAngles().y, 55.0f * 0.05f, 0.15f);
}

// For a ship at rest the reach of a waypoint is its acceleration, here 20. A point 15 ahead
// therefore counts as reached in the first frame, before the ship has covered the way.
TEST_F(EngineControllerTest, AWaypointWithinTheAccelerationOfAShipAtRestIsReached) {
    Core* core = Engined(); // cap 50: acceleration 20
    core->Engine()->Path().AddPoint({0, 0, 15});
    Engine::Step(0.02f);
    EXPECT_TRUE(core->Engine()->Path().Arrived());

    Core* fast = Engined();
    fast->Engine()->Path().AddPoint({0, 0, 5000});
    fast->Engine()->SetCurrSpeed(49.5f);
    Engine::Step(0.1f);
    EXPECT_FLOAT_EQ(fast->Engine()->currSpeed(), 50.0f) << "no faster than the cap";
}

// An order on a null target switches to Immobility and stores nothing: distance and direction stay
// at the first order's 70 and +x instead of becoming 100 and +z.
TEST_F(EngineControllerTest, OrdersOnAGoneTargetHold) {
    Core* core = Ship({});
    // Held in a Ref because get() must give null after the target is destroyed; a plain pointer
    // would dangle.
    engine::Ref<Core> target = Ship({0, 0, 100});
    EngineController* engine = core->Engine();
    engine->OnKeepDistance(target.get(), {1, 0, 0}, 60, 10);
    EXPECT_EQ(engine->motionState(), MotionPattern::KeepDistance);
    EXPECT_EQ(engine->GetMotionData().keepDistance, 70.0f);
    engine::Object::DestroyImmediate(target->gameObject());
    engine->OnKeepDistance(target.get(), {0, 0, 1}, 90, 10); // a destroyed target reads as none
    EXPECT_EQ(engine->motionState(), MotionPattern::Immobility);
    EXPECT_EQ(engine->GetMotionData().keepDistance, 70.0f);
    EXPECT_EQ(engine->GetMotionData().meetDir, (Vector3{1, 0, 0}));

    engine->SetCurrSpeed(12.0f);
    engine->OnImmobility(true);
    EXPECT_EQ(engine->currSpeed(), 0.0f);
    EXPECT_EQ(engine->desiredSpeed(), 0.0f);
}

} // namespace
} // namespace vor
