/*
 * Checks how a path picks the point a ship should head for, call by call. The first GetPoint puts
 * the ship's position at the front of the list, and later calls move an index forward as the ship
 * comes within reach of a point or lies better on the next segment. Results depend on the calls
 * made before, so the order of the GetPoint calls in a test is part of the test.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "battle/units/ships/EnginePath.h"
#include "tests/battle/units/ships/ShipTestSupport.h"

namespace vor {
namespace {

using engine::Vector3;
using test::ShipTest;

class EnginePathTest : public ShipTest {};

// At the start P1 is skipped if it is within maxD or if the way to it bends too far from P1-P2.
// {57.36, 0, 18.08} is 100 x (sin 35, cos 35) away from P1, so heading for P1 would be 35 degrees
// off that line. A distance of 10.5 against a reach of 10 keeps P1.
TEST_F(EnginePathTest, StartCases) {
    struct Case {
        const char* name;
        std::vector<Vector3> points;
        Vector3 pos;
        float maxD;
        Vector3 expected;
        bool arrived;
    };
    const std::vector<Case> cases = {
        {"one point within reach is used up at once", {{0, 0, 5}}, {}, 10, {0, 0, 5}, true},
        {"one point out of reach", {{0, 0, 50}}, {}, 10, {0, 0, 50}, false},
        {"beside P1: P1 skipped", {{0, 0, 100}, {0, 0, 200}}, {100, 0, 90}, 10, {0, 0, 200}, false},
        {"35 degrees off the way: P1 skipped", {{0, 0, 100}, {0, 0, 200}}, {57.36f, 0, 18.08f}, 10, {0, 0, 200},
         false},
        {"behind P1 on the line: P1 first", {{0, 0, 100}, {0, 0, 200}}, {0, 0, -50}, 10, {0, 0, 100}, false},
        {"P1 within reach: skipped", {{0, 0, 5}, {0, 0, 200}}, {0, 0, 0}, 10, {0, 0, 200}, false},
        {"P1 just out of reach, on the line", {{0, 0, 10.5f}, {0, 0, 200}}, {0, 0, 0}, 10, {0, 0, 10.5f}, false},
        {"empty: the start position", {}, {7, 0, 7}, 10, {7, 0, 7}, true},
    };
    for (const Case& c : cases) {
        EnginePath path;
        for (const Vector3& p : c.points) {
            path.AddPoint(p);
        }
        EXPECT_EQ(path.GetPoint(c.maxD, c.pos), c.expected) << c.name;
        EXPECT_EQ(path.Arrived(), c.arrived) << c.name;
        EXPECT_TRUE(path.IsRuning()) << c.name;
        if (!c.points.empty()) {
            EXPECT_EQ(path.Points().front(), c.pos) << c.name; // where the ship began
        }
    }
}

// The start position takes slot 0, so A, B and C are at 1, 2 and 3. When the index advances, the
// call still hands out the old point, and the new one comes with the next call: at z = 45, A is 5
// away and reached, but B appears one call later.
TEST_F(EnginePathTest, AdvancesToTheBetterSegmentAndNeverGoesBack) {
    EnginePath path;
    path.AddPoint({0, 0, 50});
    path.AddPoint({0, 0, 100});
    path.AddPoint({100, 0, 100});
    EXPECT_EQ(path.GetPoint(10, {0, 0, 0}), (Vector3{0, 0, 50}));
    EXPECT_EQ(path.GetPoint(10, {0, 0, 45}), (Vector3{0, 0, 50})); // reached: handed out once more
    EXPECT_EQ(path.GetPoint(10, {0, 0, 60}), (Vector3{0, 0, 100}));
    // Level with B and well placed on B-C: B is handed out once more, then C.
    EXPECT_EQ(path.GetPoint(10, {60, 0, 90}), (Vector3{0, 0, 100}));
    EXPECT_EQ(path.Index(), 3);
    EXPECT_EQ(path.GetPoint(10, {0, 0, 0}), (Vector3{100, 0, 100})); // back near A: no return
    EXPECT_EQ(path.GetPoint(10, {95, 0, 100}), (Vector3{100, 0, 100}));
    EXPECT_TRUE(path.Arrived());
    EXPECT_EQ(path.GetPoint(10, {0, 0, 0}), (Vector3{100, 0, 100})); // the last keeps coming
}

TEST_F(EnginePathTest, ASmallDriftOffTheSegmentKeepsItsEnd) {
    EnginePath path;
    path.AddPoint({0, 0, 100});
    path.AddPoint({0, 0, 200});
    EXPECT_EQ(path.GetPoint(10, {0, 0, 0}), (Vector3{0, 0, 100}));
    // 11 degrees off: below 25 the next point is not considered, though it lies better.
    EXPECT_EQ(path.GetPoint(10, {10, 0, 50}), (Vector3{0, 0, 100}));
    // Asked twice from one place on purpose: an advance would still hand out the old point the
    // first time and show itself only now.
    EXPECT_EQ(path.GetPoint(10, {10, 0, 50}), (Vector3{0, 0, 100}));
}

// The length left must be greater than the one asked for, so 30 left passes 29 and fails 30. A
// target adds the way from the last point, 110 - 60 = 50, which makes 80; once it is destroyed it
// no longer counts as a target. An arrived path has nothing left and fails even 0.
TEST_F(EnginePathTest, RemainingLength) {
    EnginePath path;
    path.AddPoint({0, 0, 30});
    path.AddPoint({0, 0, 60});
    path.GetPoint(1, {0, 0, 0}); // heading for (0, 0, 30): 30 left to the end
    EXPECT_TRUE(path.JudgeRemainLength(0));
    EXPECT_TRUE(path.JudgeRemainLength(29));
    EXPECT_FALSE(path.JudgeRemainLength(30));

    Core* target = Ship({0, 0, 110});
    path.AddTarget(target);
    EXPECT_TRUE(path.HasTarget());
    EXPECT_TRUE(path.JudgeRemainLength(79)); // 30 + 50 to the target
    EXPECT_FALSE(path.JudgeRemainLength(80));
    engine::Object::DestroyImmediate(target->gameObject());
    EXPECT_FALSE(path.HasTarget());

    EnginePath done;
    done.AddPoint({0, 0, 5});
    done.GetPoint(10, {0, 0, 0});
    ASSERT_TRUE(done.Arrived());
    EXPECT_FALSE(done.JudgeRemainLength(0));
}

TEST_F(EnginePathTest, EditingResetAndRestart) {
    EnginePath path;
    path.LastPoint = {9, 0, 9};
    path.EndEdit(); // not editing, empty: nothing
    EXPECT_FALSE(path.HasPoint());
    path.AddPoint({4, 0, 4});
    path.EndEdit(); // not editing: the points stay
    EXPECT_EQ(path.Points().back(), (Vector3{4, 0, 4}));
    Core* target = Ship({0, 0, 50});
    path.AddTarget(target);
    path.GetPoint(1, {0, 0, 0});
    path.Reset();
    EXPECT_FALSE(path.HasTarget());
    EXPECT_FALSE(path.IsRuning());

    path.BeginEdit();
    path.AddPoint({1, 0, 1});
    path.Reset(); // the drawing goes on into an empty list
    EXPECT_TRUE(path.IsEditing());
    EXPECT_FALSE(path.HasPoint());
    path.EndEdit();
    EXPECT_FALSE(path.HasPoint());
    EXPECT_FALSE(path.IsEditing());
    EXPECT_EQ(path.LastPoint, (Vector3{9, 0, 9}));

    // Ending an edit that has points makes LastPoint the end of the list. LastPoint has outlived
    // the resets above.
    path.BeginEdit();
    path.AddPoint({1, 0, 1});
    path.AddPoint({2, 0, 2});
    path.EndEdit();
    EXPECT_EQ(path.Points().back(), (Vector3{9, 0, 9}));

    path.Reset();
    path.AddPoints({{0, 0, 100}, {0, 0, 200}});
    EXPECT_TRUE(path.IsCustom());
    path.Reset();
    EXPECT_FALSE(path.IsCustom());
    EXPECT_EQ(path.Index(), 0);

    // Points that are not finite are refused, whole lists with them.
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    path.AddPoint({nan, 0, 0});
    // One infinite coordinate refuses the finite point as well, and the path is not marked custom.
    path.AddPoints({{0, 0, 1}, {0, std::numeric_limits<float>::infinity(), 0}});
    EXPECT_FALSE(path.HasPoint());
    EXPECT_FALSE(path.IsCustom());

    // Points given to a path that started empty make it start afresh.
    EXPECT_EQ(path.GetPoint(10, {0, 0, 0}), Vector3::zero());
    // The path had already started and arrived while empty. Index 1 shows that it took a new start
    // position in slot 0 and heads for this point.
    path.AddPoint({0, 0, 100});
    EXPECT_EQ(path.GetPoint(10, {0, 0, 0}), (Vector3{0, 0, 100}));
    EXPECT_EQ(path.Index(), 1);
}

} // namespace
} // namespace vor
