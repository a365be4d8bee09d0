/*
 * Checks how ship motion patterns drive a ship's waypoint path, desired direction and desired
 * speed. The usual round is to give an order through the EngineController, place the target, run
 * one motion machine update and read the result. Patterns keep state between updates, so a test
 * calls OnNone where it needs a fresh entry. The MoveToPoint and guerrilla tests also step the
 * engine, since they depend on movement or battle time. The last test covers sorting ships by
 * distance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "battle/rules/FightRange.h"
#include "battle/rules/FightTime.h"
#include "battle/units/ships/MotionMachine.h"
#include "platform/engine/core/Engine.h"
#include "tests/battle/units/ships/ShipTestSupport.h"

namespace vor {
namespace {

using engine::Engine;
using engine::Vector3;
using test::ShipTest;

// Tolerance for waypoints that come out of float geometry. Values that are copied or set outright
// are compared exactly instead.
constexpr float kNear = 1e-3f;

// The tests share one layout: self starts at the origin and target sits on the z axis, so the
// target's z is also the distance between them until a test moves self.
class MotionPatternTest : public ShipTest {
protected:
    // The base SetUp has to come first, because Ship() is a helper of that fixture. The target
    // starts 100 away; tests that care about the distance set it again.
    void SetUp() override {
        ShipTest::SetUp();
        self = Ship({});
        target = Ship({0, 0, 100});
        engine = self->Engine();
    }
    // One pattern step, outside a frame.
    void Run() { engine->GetMotionMachine()->Update(); }
    // With self at the origin, z is the distance the pattern will measure. Nothing reacts to the
    // new position until the next Run.
    void Place(float z) { target->CacheTransform()->SetPosition({0, 0, z}); }
    // Returns a reference into the live path, so each call reads the state after the latest Run,
    // and an element must be read before the next step changes the path.
    const std::vector<Vector3>& Points() { return engine->Path().Points(); }
    // A ship with a real collider on the given scene root, for the guerrilla tests.
    Core* Roamer(test::ShipSceneRoot* gm) {
        engine::GameObject* go = engine::GameObject::Create("ship");
        go->AddComponent<engine::BoxCollider>()->size = {10, 4, 20};
        Core* roamer = go->AddComponent<Core>();
        roamer->Build(gm, Record(), "", kRange);
        return roamer;
    }

    Core* self = nullptr;
    Core* target = nullptr;
    // Cached from self in SetUp, so it is valid only as long as self is. The guerrilla tests use
    // the controller of their own Roamer ship instead.
    EngineController* engine = nullptr;
};

// KeepDistance 60 has three zones. Beyond 60 the ship closes in: from 100 the waypoint is at z =
// 100 - 60 = 40. Between 30 and 60 it holds and faces the meet direction. Inside 30 it goes to a
// point on the 30 circle around the target, 45 degrees round towards the meet side: x = 30 *
// 0.7071 = 21.2132, z = 20 - 21.2132 = -1.2132. At distance 0 there is no direction to work from,
// so it holds.
TEST_F(MotionPatternTest, KeepDistance) {
    const Vector3 meet{1, 0, 0};
    struct Case {
        float distance;
        bool hold;
        Vector3 waypoint;
    };
    for (const Case& c : std::vector<Case>{
             {100, false, {0, 0, 40}}, {40, true, {}}, {20, false, {21.2132f, 0, -1.2132f}}, {0, true, {}}}) {
        // Leaving the pattern makes the order below a real entry, so that no state carries over
        // from the previous case.
        engine->OnNone();
        Place(c.distance);
        engine->OnKeepDistance(target, meet, 60, 0);
        // Plants a speed of 9 so that the 0 expected of a hold must come from the pattern itself.
        engine->CalcVelocity({0, 0, 1}, 9);
        Run();
        if (c.hold) {
            EXPECT_TRUE(Points().empty()) << c.distance;
            EXPECT_EQ(engine->desiredSpeed(), 0.0f) << c.distance;
            EXPECT_EQ(engine->desiredDir(), (c.distance > 0 ? meet : Vector3{0, 0, 1})) << c.distance;
        } else {
            ASSERT_EQ(Points().size(), 1u) << c.distance;
            EXPECT_NEAR(Vector3::Distance(Points()[0], c.waypoint), 0.0f, kNear) << c.distance;
        }
    }
    EXPECT_NEAR(Vector3::Distance(Vector3{21.2132f, 0, -1.2132f}, {0, 0, 20}), 30.0f, kNear); // the inner circle

    // The inner radius is fixed on entry: 30, although the keep distance grows to 100.
    Place(35);
    // There is no OnNone before this order, so the pattern is not entered again. At 35 the ship is
    // outside the old inner radius of 30 and holds; half of the new distance would be 50, and 35
    // would then produce a waypoint.
    engine->OnKeepDistance(target, meet, 100, 0);
    Run();
    EXPECT_TRUE(Points().empty());

    // Invisible, then gone while current: hold.
    Place(150);
    // At 150 with a keep distance of 100 a visible target would give a waypoint, so the empty path
    // is due to the hiding flag.
    target->Properties()->isHiding = true;
    Run();
    EXPECT_TRUE(Points().empty());
    EXPECT_EQ(engine->desiredDir(), meet);
    engine::Object::DestroyImmediate(target->gameObject());
    // Puts a waypoint in the path so that the check below proves the pattern clears it when the
    // target is gone.
    engine->Path().AddPoint({5, 0, 5});
    Run();
    EXPECT_TRUE(Points().empty());
    EXPECT_EQ(engine->desiredSpeed(), 0.0f);
}

// Guard with range 100 takes over the velocity inside the range: at 90 the ship turns to the
// target at speed 0. At 110 it leaves the planted direction and speed of 7 untouched.
TEST_F(MotionPatternTest, GuardAndSyncedPaths) {
    struct Case {
        float distance;
        bool faces;
    };
    // A heading along x differs from both the direction to the target and the planted (-1, 0, 0),
    // so the later heading checks show which of the three was used.
    self->CacheTransform()->SetForward({1, 0, 0});
    for (const Case& c : std::vector<Case>{{90, true}, {110, false}}) {
        Place(c.distance);
        engine->OnGuard(target, {1, 0, 0}, 100);
        engine->CalcVelocity({-1, 0, 0}, 7);
        Run();
        EXPECT_EQ(engine->desiredDir(), (c.faces ? Vector3{0, 0, 1} : Vector3{-1, 0, 0})) << c.distance;
        EXPECT_EQ(engine->desiredSpeed(), c.faces ? 0.0f : 7.0f) << c.distance;
    }
    target->Properties()->isHiding = true;
    engine->Path().AddPoint({5, 0, 5});
    Run();
    EXPECT_TRUE(Points().empty());
    EXPECT_EQ(engine->desiredDir(), (Vector3{1, 0, 0})); // heading kept
    target->Properties()->isHiding = false;

    // While the path comes from sync, the path-building patterns leave it alone.
    self->Properties()->syncPath = true;
    engine->Path().AddPoint({5, 0, 5});
    // At 300 the three orders below would have to build or replace waypoints. One unchanged point
    // at the end shows that they neither added to the synced path nor cleared it.
    Place(300);
    engine->OnKeepDistance(target, {}, 60, 0);
    Run();
    engine->OnMobility(target, {}, 50, 0);
    Run();
    engine->OnDontMove(target, {}, 50, 0);
    Run();
    ASSERT_EQ(Points().size(), 1u);
    EXPECT_EQ(Points()[0], (Vector3{5, 0, 5}));
    self->Properties()->syncPath = false;

    // Standing still keeps the heading at speed 0.
    engine->OnImmobility(false);
    engine->CalcVelocity({-1, 0, 0}, 9);
    Run();
    EXPECT_EQ(engine->desiredSpeed(), 0.0f);
    EXPECT_EQ(engine->desiredDir(), (Vector3{1, 0, 0}));
}

// Mobility with an around distance of 100 heads for the target itself from beyond 100 and circles
// from within it. The boundary counts as inside: at exactly 100 the waypoint lies on a circle of
// 101, while at 99.5 the circle is still 100 and at 100.5 the goal is the target.
TEST_F(MotionPatternTest, Mobility) {
    struct Case {
        float distance;
        float radius; // 0: the target itself is the goal
    };
    for (const Case& c : std::vector<Case>{{300, 0}, {50, 100}, {99.5f, 100}, {100, 101}, {100.5f, 0}}) {
        Place(c.distance);
        engine->OnMobility(target, {1, 0, 0}, 100, 0);
        Run();
        ASSERT_EQ(Points().size(), 1u) << c.distance;
        const Vector3 t{0, 0, c.distance};
        if (c.radius == 0) {
            EXPECT_EQ(Points()[0], t) << c.distance;
        } else {
            EXPECT_NEAR(Vector3::Distance(Points()[0], t), c.radius, kNear) << c.distance;
            EXPECT_NEAR(Points()[0].x, c.radius * 0.70711f, 1e-3f) << c.distance; // the meet side, 45 degrees on
        }
    }
    // The last order still applies, so this step circles at 100: the offset from the target is
    // 70.71 on both axes, giving x = 70.71 and z = 50 - 70.71 = -20.71.
    Place(50);
    Run();
    EXPECT_NEAR(Vector3::Distance(Points()[0], {70.71f, 0, -20.71f}), 0.0f, 0.01f);

    engine->OnMobility(target, {-1, 0, 0}, 100, 0); // the other side
    Run();
    EXPECT_NEAR(Points()[0].x, -70.71f, 0.01f);

    // Ship and target coincide, so the direction between them has zero length and normalising it
    // has no meaningful result. The pattern clears the path instead of placing a point on the
    // circle.
    Place(0); // on the target: hold, no waypoint that is not a number
    Run();
    EXPECT_TRUE(Points().empty());
}

TEST_F(MotionPatternTest, MobilityHeadOnAndAgainstAnInvisibleTarget) {
    // A meet direction straight at the target has no side: the circling turns to the left.
    Place(50);
    engine->OnMobility(target, {0, 0, 1}, 100, 0);
    Run();
    ASSERT_EQ(Points().size(), 1u);
    EXPECT_NEAR(Points()[0].x, -70.71f, 0.01f);

    target->Properties()->isHiding = true; // the path is left as it was
    // A visible target at 300 would become the waypoint, with x = 0. The old x of -70.71 shows
    // that Mobility skips a hidden target without clearing the path, unlike KeepDistance, Guard
    // and DontMove.
    Place(300);
    Run();
    ASSERT_EQ(Points().size(), 1u);
    EXPECT_NEAR(Points()[0].x, -70.71f, 0.01f);
}

// DontMove closes to its keep distance of 50 in a straight line: from 200 the waypoint is at 150,
// from 55 at 5. Within 50 it holds and faces the meet direction. With a hidden target it also
// holds, but on the ship's own heading, where KeepDistance would still take the meet direction.
TEST_F(MotionPatternTest, DontMove) {
    const Vector3 meet{0, 0, -1};
    Place(200);
    engine->OnDontMove(target, meet, 50, 0);
    Run();
    ASSERT_EQ(Points().size(), 1u);
    EXPECT_NEAR(Points()[0].z, 150.0f, kNear);

    Place(55); // just beyond the keep distance: still a step in
    Run();
    ASSERT_EQ(Points().size(), 1u);
    EXPECT_NEAR(Points()[0].z, 5.0f, kNear);

    Place(40);
    Run();
    EXPECT_TRUE(Points().empty());
    EXPECT_EQ(engine->desiredDir(), meet);
    EXPECT_EQ(engine->desiredSpeed(), 0.0f);

    Place(200);
    target->Properties()->isHiding = true;
    engine->CalcVelocity({1, 0, 0}, 5);
    Run();
    EXPECT_TRUE(Points().empty());
    EXPECT_EQ(engine->desiredDir(), (Vector3{0, 0, 1})); // the ship's own heading
    EXPECT_EQ(engine->desiredSpeed(), 0.0f);
}

TEST_F(MotionPatternTest, MoveToPointEndsInImmobility) {
    self->Engine()->Launch();
    engine->OnMoveTo({0, 0, 300}, 50);
    ASSERT_EQ(Points().size(), 1u);
    int frames = 0;
    // The frame limit allows 40 s of flight and keeps a ship that never arrives from hanging the
    // test.
    while (engine->motionState() == MotionPattern::MoveToPoint && frames < 400) {
        Engine::Step(0.1f);
        ++frames;
    }
    EXPECT_EQ(engine->motionState(), MotionPattern::Immobility);
    EXPECT_GT(self->CacheTransform()->position().z, 250.0f);

    // Arrival stands the ship still without stopping it dead: it brakes from its speed.
    engine->OnNone();
    const Vector3 here = self->CacheTransform()->position();
    engine->OnMoveTo(here + Vector3{0, 0, 1}, 50);
    // Uses up the path without flying: the waypoint is 1 unit away and the look-ahead is 10, so
    // this call leaves the path arrived, which the assertion confirms before the pattern runs.
    engine->Path().GetPoint(10, here);
    ASSERT_TRUE(engine->Path().Arrived());
    engine->SetCurrSpeed(30.0f);
    Run();
    EXPECT_EQ(engine->motionState(), MotionPattern::Immobility);
    EXPECT_EQ(engine->currSpeed(), 30.0f);
}

// These four patterns change the motion state but do not touch the path, so a point added before
// the order must survive both the entry and one step.
TEST_F(MotionPatternTest, EmptyPatternsKeepThePath) {
    using Order = void (*)(EngineController*, ShipCore*);
    const std::vector<std::pair<Order, MotionPattern>> orders = {
        {[](EngineController* e, ShipCore* t) { e->OnAttackTwoWing(t, {}, 50, 0); }, MotionPattern::MoveToWing},
        {[](EngineController* e, ShipCore* t) { e->OnAttackEngine(t, {}, 50, 0); }, MotionPattern::MoveToRear},
        {[](EngineController* e, ShipCore* t) { e->OnMobilityWithHead(t, 50, 0); }, MotionPattern::MobilityWithHead},
        {[](EngineController* e, ShipCore* t) { e->OnDive(t, 50, 0); }, MotionPattern::Dive},
    };
    for (const auto& [order, pattern] : orders) {
        engine->Path().Reset();
        engine->Path().AddPoint({3, 0, 3});
        order(engine, target);
        EXPECT_EQ(engine->motionState(), pattern);
        if (auto* dive = dynamic_cast<DivePattern*>(engine->GetMotionMachine()->GetCurrentState())) {
            EXPECT_EQ(dive->diveState, DiveState::Prepare); // a dive starts in its preparation
        }
        Run();
        ASSERT_EQ(Points().size(), 1u);
        EXPECT_EQ(Points()[0], (Vector3{3, 0, 3}));
    }

    // The vector has length sqrt(26), about 5.1, so x becomes about 0.196 and y is then dropped.
    // The result is not normalised again and is shorter than 1. The stored lockDir keeps the raw
    // (1, 5, 0), as the last check shows.
    engine->OnImmobilityLook({1, 5, 0}, false);
    Run();
    EXPECT_EQ(engine->desiredDir(), (Vector3{1.0f / std::sqrt(26.0f), 0, 0})); // normalised, then flattened
    engine->OnKeepDistance(target, {}, 40, 0);
    engine->OnMobility(target, {}, 30, 0);
    engine->OnNone(); // entering None clears the target and the distances, not the vectors
    EXPECT_EQ(engine->GetMotionData().target.get(), nullptr);
    EXPECT_EQ(engine->GetMotionData().diveDistance, 0.0f);
    EXPECT_EQ(engine->GetMotionData().keepDistance, 0.0f);
    EXPECT_EQ(engine->GetMotionData().aroundDistance, 0.0f);
    EXPECT_EQ(engine->GetMotionData().lockDir, (Vector3{1, 5, 0}));
}

// The ship roams to the quarter of the battlefield with the fewest enemies. The table also fixes
// ties: with counts 3, 1, 1, 2 right-top beats left-bottom at 1 each, and with 0, 0, 1, 1 left-top
// beats left-bottom. Changing the order in which quarters are compared would change these results.
TEST_F(MotionPatternTest, Guerrilla) {
    test::ShipSceneRoot* gm = Root();
    Core* roamer = Roamer(gm);
    EngineController* e = roamer->Engine();

    struct Case {
        int lt, lb, rt, rb;
        bool (*quarter)(Vector3);
    };
    const Vector3 lt{-500, 0, 500}, lb{-500, 0, -500}, rt{500, 0, 500}, rb{500, 0, -500};
    for (const Case& c : std::vector<Case>{{3, 1, 1, 2, &FightRange::InRightTop},
                                           {0, 0, 0, 0, &FightRange::InRightTop},
                                           {1, 1, 1, 0, &FightRange::InRightBottom},
                                           {0, 0, 1, 1, &FightRange::InLeftTop},
                                           {1, 0, 1, 1, &FightRange::InLeftBottom}}) {
        gm->EnemyArmy().clear();
        auto add = [&](int n, Vector3 at) {
            for (int i = 0; i < n; ++i) {
                gm->EnemyArmy().emplace_back(Ship(at));
            }
        };
        add(c.lt, lt);
        add(c.lb, lb);
        add(c.rt, rt);
        add(c.rb, rb);
        e->OnNone();
        e->Path().Reset();
        e->OnGuerrilla();
        auto& pattern = static_cast<GuerrillaPattern&>(*e->GetMotionMachine()->GetCurrentState());
        // Clears the remembered waypoint, so that the decision cannot keep one left from the
        // previous case.
        pattern.m_lastPoint = {};
        for (int i = 0; i < 4; ++i) {
            Engine::Step(0.5f); // 2 s: no decision yet
        }
        EXPECT_TRUE(e->Path().Points().empty());
        // The fifth step brings the timer to 2.5 s. A decision needs more than 2 s, not exactly 2.
        Engine::Step(0.5f);
        ASSERT_FALSE(e->Path().Points().empty());
        EXPECT_TRUE(c.quarter(e->Path().Points().back())) << c.lt << c.lb << c.rt << c.rb;
    }

    // The 50-unit rule: a waypoint still far off is kept; one within 50 is replaced.
    auto& pattern = static_cast<GuerrillaPattern&>(*e->GetMotionMachine()->GetCurrentState());
    // A Vector2 waypoint holds the world z in its y, which is why it is unpacked as (x, 0, y)
    // below.
    const engine::Vector2 kept = pattern.m_lastPoint;
    roamer->CacheTransform()->SetPosition({0, 0, 0});
    // Sets the timer to the limit, so the 0.01 s step passes it and forces a decision while the
    // ship hardly moves. The enemies of the last table row are still listed, so left-bottom stays
    // the chosen quarter and distance alone decides whether the waypoint is kept.
    pattern.m_guerrillaTimer = 2.0f;
    Engine::Step(0.01f);
    EXPECT_EQ(pattern.m_lastPoint, kept);
    roamer->CacheTransform()->SetPosition({kept.x + 30.0f, 0, kept.y});
    pattern.m_guerrillaTimer = 2.0f;
    Engine::Step(0.01f);
    EXPECT_NE(pattern.m_lastPoint, kept);
    EXPECT_TRUE(FightRange::InLeftBottom({pattern.m_lastPoint.x, 0, pattern.m_lastPoint.y}));
}

// The roaming decision, one pattern step at a time at 0.5 s of battle time each, so the ship never moves.
TEST_F(MotionPatternTest, GuerrillaTimerAndWaypoints) {
    test::ShipSceneRoot* gm = Root();
    Core* roamer = Roamer(gm);
    EngineController* e = roamer->Engine();
    // One engine step sets the battle delta time to 0.5 s. The ticks below then update the motion
    // machine directly, so each adds 0.5 s to the timer without a frame passing.
    Engine::Step(0.5f);
    ASSERT_EQ(FightTime::deltaTime(), 0.5f);
    auto tick = [&](int n) {
        for (int i = 0; i < n; ++i) {
            e->GetMotionMachine()->Update();
        }
    };
    // Starts a fresh roam with a given remembered waypoint and ship position. Both are set after
    // the order, so the entry cannot overwrite them. Callers take the returned pointer anew after
    // each entry they want to inspect.
    auto enter = [&](engine::Vector2 last, Vector3 at) {
        e->OnNone();
        e->Path().Reset();
        e->OnGuerrilla();
        auto& pattern = static_cast<GuerrillaPattern&>(*e->GetMotionMachine()->GetCurrentState());
        pattern.m_lastPoint = last;
        roamer->CacheTransform()->SetPosition(at);
        return &pattern;
    };
    auto waypoint = [&] { return e->Path().Points().empty() ? Vector3{-1, -1, -1} : e->Path().Points().back(); };

    // Entry restarts the timer; the catch-up offset is no battle time.
    GuerrillaPattern* pattern = enter({}, {});
    tick(3);
    // If entry kept the earlier 1.5 s, or the offset counted as battle time, four ticks would pass
    // 2 s and a waypoint would appear too early.
    FightTime::SetOffsetTime(1.0f);
    pattern = enter({}, {});
    tick(4); // exactly 2 s: not yet
    EXPECT_TRUE(e->Path().Points().empty());
    FightTime::SetOffsetTime(0.0f);
    tick(1);
    ASSERT_EQ(e->Path().Points().size(), 1u);
    EXPECT_TRUE(FightRange::InRightTop(waypoint())); // no enemies: four counts of 0

    // The timer starts again after a decision: the ship now at its waypoint keeps it until the next one.
    const engine::Vector2 first = pattern->m_lastPoint;
    roamer->CacheTransform()->SetPosition({first.x, 0, first.y});
    tick(4);
    EXPECT_EQ(pattern->m_lastPoint, first);
    tick(1);
    EXPECT_NE(pattern->m_lastPoint, first);

    // A sync-fed path is left alone and the timer stands still.
    pattern = enter({}, {});
    // The timer stops at 1.5 s. The five synced ticks add nothing, the next tick reaches exactly 2
    // s and still decides nothing, and the one after gives 2.5 s and a new waypoint. Had the timer
    // run on during sync, the first tick afterwards would already decide.
    tick(3);
    roamer->Properties()->syncPath = true;
    e->Path().AddPoint({5, 0, 5});
    tick(5);
    ASSERT_EQ(e->Path().Points().size(), 1u);
    EXPECT_EQ(waypoint(), (Vector3{5, 0, 5}));
    roamer->Properties()->syncPath = false;
    tick(1);
    EXPECT_EQ(waypoint(), (Vector3{5, 0, 5}));
    tick(1);
    EXPECT_TRUE(FightRange::InRightTop(waypoint()));

    // Which waypoint a decision keeps: one of the chosen quarter at 50 or more; never the unset (0, 0).
    const engine::Vector2 w{500, 500};
    struct Case {
        engine::Vector2 last;
        Vector3 at;
        bool kept;
    };
    for (const Case& c : std::vector<Case>{{w, {450, 0, 500}, true},      // exactly 50 away
                                           {w, {470, 0, 500}, false},     // 30 away: used up
                                           {{-500, -500}, {}, false},     // in another quarter
                                           {{}, {600, 0, 600}, false}}) { // none yet, though (0, 0) is in the quarter
        pattern = enter(c.last, c.at);
        // Five ticks make one decision. The path was emptied on entry, so the waypoint checked
        // below was put there by that decision, whether it was kept or new.
        tick(5);
        EXPECT_EQ(pattern->m_lastPoint == c.last, c.kept) << c.last.x << "," << c.last.y << " from " << c.at.x;
        EXPECT_TRUE(FightRange::InRightTop(waypoint())) << c.last.x << "," << c.last.y << " from " << c.at.x;
    }

    // Enemies outside the battlefield or destroyed count nowhere: the empty left-bottom quarter wins.
    for (const Vector3 at : {Vector3{500, 0, 500}, Vector3{500, 0, -500}, Vector3{-500, 0, 500}, Vector3{5000, 0, 5000},
                             Vector3{-5000, 0, -5000}}) {
        gm->EnemyArmy().emplace_back(Ship(at));
    }
    // Left-bottom loses ties to the other quarters listed here, so it wins only with a count of 0.
    // Counting either this destroyed ship or the one at (-5000, 0, -5000) would raise it to 1 and
    // send the ship elsewhere.
    Core* gone = Ship({-500, 0, -500});
    gm->EnemyArmy().emplace_back(gone);
    engine::Object::DestroyImmediate(gone->gameObject());
    enter({}, {});
    tick(5);
    EXPECT_TRUE(FightRange::InLeftBottom(waypoint()));
}

// Compare returns -1, 0 or 1 by distance from the origin transform, with the sign turned for
// descending order. A missing origin or ship compares as equal.
TEST_F(MotionPatternTest, DistanceComparer) {
    Core* near = Ship({0, 0, 10});
    Core* mid = Ship({0, 0, 20});
    Core* far = Ship({0, 0, 30});
    Core* gone = Ship({0, 0, 5});
    Core* lost = Ship({0, 0, 0});
    // A position that is not a number gives a distance that is not ordered by < or >. The comparer
    // needs a fixed place for it: such a ship comes first, in ascending and descending order
    // alike.
    lost->CacheTransform()->SetPosition({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    const engine::Transform* from = self->CacheTransform();

    const DistanceComparer nearest(from, false);
    EXPECT_EQ(nearest.Compare(near, far), -1);
    EXPECT_EQ(nearest.Compare(far, near), 1);
    EXPECT_EQ(nearest.Compare(near, near), 0);
    EXPECT_EQ(nearest.Compare(lost, near), -1);
    EXPECT_EQ(DistanceComparer(from, true).Compare(near, far), 1);
    EXPECT_EQ(DistanceComparer(nullptr, false).Compare(near, far), 0);
    EXPECT_EQ(nearest.Compare(near, nullptr), 0);

    CoreList ships = {far, nullptr, gone, near, mid, lost};
    engine::Object::DestroyImmediate(gone->gameObject());
    // Sort removes null and destroyed entries, so the list shrinks from six to four. They could
    // not stay: null compares equal to both near and far, although near and far differ, and that
    // is no consistent order to sort by.
    DistanceComparer::Sort(ships, from, false);
    EXPECT_EQ(ships, (CoreList{lost, near, mid, far}));
    DistanceComparer::Sort(ships, from, true);
    EXPECT_EQ(ships, (CoreList{lost, far, mid, near}));
}

} // namespace
} // namespace vor
