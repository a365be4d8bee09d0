// The path ribbon: spacing and end points of the working list, the trim for the arrow and
// the target, and the mesh built from a path.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/units/ships/EnginePath.h"
#include "battle/view/PathRenderer.h"
#include "tests/battle/view/ViewTestSupport.h"

namespace vor::test {
namespace {

using engine::Vector3;
using Points = std::vector<Vector3>;

// Points on the x axis, with y and z at 0, so that a list can be written as plain distances.
Points Xs(std::initializer_list<float> xs) {
    Points out;
    for (float x : xs) {
        out.push_back({x, 0, 0});
    }
    return out;
}

// The ASSERT on the size leaves only this helper, not the calling test, but it keeps the loop from
// reading past the end of a shorter list.
void ExpectXs(const Points& got, std::initializer_list<float> xs) {
    ASSERT_EQ(got.size(), xs.size());
    std::size_t i = 0;
    for (float x : xs) {
        EXPECT_NEAR(got[i].x, x, 1e-3f) << "point " << i;
        EXPECT_EQ(got[i].z, 0.0f);
        ++i;
    }
}

// A segment is cut into as many equal parts as 30 goes into it whole: 59 gives one, 60 two, 95
// three of 31.667. A part can therefore be longer than 30, but stays under 60. A point nearer than
// 8 to the last one kept is dropped.
TEST(PathRendererTest, OptimizeDistanceCutsLongSegmentsAndDropsNearPoints) {
    struct Case {
        const char* what;
        Points in;
        std::initializer_list<float> out;
    };
    // Lists of two points are left as they are, so the rows about cutting carry a further point 20
    // on, which is too short to be cut itself. In the row with 25, that point lies 5 from 20 and
    // goes, and 45 then follows 20 directly.
    const Case cases[] = {
        {"59 stays whole", Xs({0, 59, 79}), {0, 59, 79}},
        {"60 becomes 2 x 30", Xs({0, 60, 80}), {0, 30, 60, 80}},
        {"95 becomes 3 x 31.667", Xs({0, 95, 115}), {0, 31.6667f, 63.3333f, 95, 115}},
        {"a point nearer than 8 goes", Xs({0, 20, 25, 45}), {0, 20, 45}},
        {"also the last", Xs({0, 20, 40, 45}), {0, 20, 40}},
        {"two points are left alone", Xs({0, 100}), {0, 100}},
        {"exactly 8 stays", Xs({0, 20, 28, 48}), {0, 20, 28, 48}},
        {"exactly 30 stays whole", Xs({0, 30, 50}), {0, 30, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The function edits the list in place, so it works on a copy of the constant row.
        Points list = c.in;
        PathRenderer::OptimizeDistance(list, 8, 30);
        ExpectXs(list, c.out);
    }
}

TEST(PathRendererTest, InsertOrReplaceReplacesNearAppendsPastTheEndInsertsOtherwise) {
    struct Case {
        const char* what;
        Points in;
        int index;
        float x;
        std::initializer_list<float> out;
    };
    // The limit of 20 is inclusive: 70 lies exactly 20 from 50 and replaces it. An index equal to
    // the size compares with the last point, any other here with the point at that index: 25 is 15
    // from 10 and replaces it, -15 is 25 away and goes in front.
    const Case cases[] = {
        {"empty list", {}, 0, 5, {5}},
        {"within 20 of the first", Xs({10, 50}), 0, 25, {25, 50}},
        {"farther than 20 from the first", Xs({10, 50}), 0, -15, {-15, 10, 50}},
        {"past the end, within 20 of the last", Xs({10, 50}), 2, 70, {10, 70}},
        {"past the end, far", Xs({10, 50}), 2, 90, {10, 50, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Points list = c.in;
        PathRenderer::InsertOrReplace(list, c.index, {c.x, 0, 0}, 20);
        ExpectXs(list, c.out);
    }
}

class RibbonTest : public ViewTest {
protected:
    // The template object itself serves as the ribbon under test. It is switched on first and then
    // given one frame before anything is drawn.
    void SetUp() override {
        ViewTest::SetUp();
        engine::GameObject* go = TrackTemplate();
        go->SetActive(true);
        ribbon = go->GetComponent<PathRenderer>();
        Frames(1);
    }
    PathRenderer* ribbon = nullptr;
};

TEST_F(RibbonTest, ASmallPathBuildsTheRibbonMesh) {
    EnginePath path;
    path.AddPoints({{100, 0, 0}, {200, 0, 0}});
    // The ship at 0 is more than 20 from the first waypoint, so it goes in front and the list is
    // 0, 100, 200. The arrow takes 10 off the end, which leaves 190.
    ribbon->DrawPath(path, {0, 0, 0});
    const engine::Mesh* mesh = ribbon->Mesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->isDynamic());
    const auto& v = mesh->vertices();
    ASSERT_EQ(v.size(), 400u) << "two vertices for each of the 200 smoothed points";
    ASSERT_EQ(mesh->colors().size(), 400u);
    ASSERT_EQ(mesh->uv().size(), 400u);
    EXPECT_NEAR(ribbon->m_SumLength, 190.0f, 1.0f)
        << "the 10 of the arrow are trimmed; the first sample is one step in";
    // At the ship: 30 wide and clear; past 100 units: 10 wide and opaque.
    EXPECT_NEAR(v[1].z - v[0].z, -30.0f, 1e-3f);
    EXPECT_NEAR(v[0].z, 15.0f, 1e-3f) << "vertex 2k is on the left of the direction of travel";
    EXPECT_NEAR(mesh->colors()[0].a, 0.0f, 1e-6f);
    // The last cross-section. Vertices 398 and 399 are its left and right, so right minus left is
    // negative for a path along +x.
    EXPECT_NEAR(v[399].z - v[398].z, -10.0f, 1e-3f);
    EXPECT_NEAR(mesh->colors()[399].a, 1.0f, 1e-6f);
    for (std::size_t k = 0; k < 200; ++k) {
        // u runs from 0 at the ship to exactly 1 at the last of the 200 points, hence the division
        // by 199.
        const float u = static_cast<float>(k) / 199.0f;
        EXPECT_EQ(mesh->uv()[2 * k], (engine::Vector2{u, 1.0f}));
        EXPECT_EQ(mesh->uv()[2 * k + 1], (engine::Vector2{u, 0.0f}));
        // The head is 100 long and the samples need not fall on 100 exactly, so the half unit
        // keeps out those still narrowing.
        if (v[2 * k].x > 100.5f) {
            EXPECT_NEAR(v[2 * k].z - v[2 * k + 1].z, 10.0f, 1e-3f) << k;
        }
    }
    const auto& tri = mesh->triangles();
    // Between 200 cross-sections lie 199 quads, each of two triangles with three indices.
    ASSERT_EQ(tri.size(), 6u * 199u);
    EXPECT_EQ((std::vector<int32_t>(tri.begin(), tri.begin() + 6)), (std::vector<int32_t>{0, 2, 3, 0, 3, 1}));
    for (std::size_t t = 0; t < tri.size(); t += 3) {
        const Vector3 a = v[tri[t + 1]] - v[tri[t]];
        const Vector3 b = v[tri[t + 2]] - v[tri[t]];
        // For a path along +x take 0, 2, 3 at (x, z) = (0, 15), (d, 15), (d, -15): a is (d, 0) and
        // b is (d, -30), so the value is -30d, below zero. The other winding would give a positive
        // one.
        EXPECT_LT(a.x * b.z - a.z * b.x, 0.0f) << "clockwise seen from above, triangle " << t / 3;
    }
    const engine::Transform* arrow = ribbon->arrow.get();
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->gameObject()->activeSelf());
    // The arrow stands where the trimmed line ends, 200 - 10, so line and arrow meet without
    // overlap.
    EXPECT_NEAR(arrow->position().x, 190.0f, 1e-3f);
    EXPECT_NEAR(arrow->forward().x, 1.0f, 1e-4f) << "along the last segment";
    EXPECT_TRUE(ribbon->gameObject()->activeSelf());
}

// A ribbon redrawn keeps only what still holds: after each step its mesh, length and arrow head
// are those a fresh ribbon builds for the same path and look.
// The head narrows from 30 to 10 over its 100 units, or over the whole path when that is shorter,
// and a width curve past 1 is held at 1.
TEST_F(RibbonTest, TheHeadNarrowsOverItsLengthOrTheWholeShorterPath) {
    // Width and distance from the start at each cross-section.
    auto sections = [](const engine::Mesh& mesh) {
        std::vector<std::pair<float, float>> out; // (distance, width)
        const auto& v = mesh.vertices();
        float s = 0.0f;
        // Stops at the last full pair, so an empty mesh gives an empty list.
        for (std::size_t k = 0; 2 * k + 1 < v.size(); ++k) {
            // The middle between the left and right vertex lies on the path's centre line, so
            // summing the steps between middles gives the distance travelled.
            const Vector3 q = (v[2 * k] + v[2 * k + 1]) * 0.5f;
            if (k > 0) {
                s += Vector3::Distance(q, (v[2 * k - 2] + v[2 * k - 1]) * 0.5f);
            }
            out.emplace_back(s, Vector3::Distance(v[2 * k], v[2 * k + 1]));
        }
        return out;
    };
    EnginePath path;
    path.AddPoints({{100, 0, 0}, {200, 0, 0}});
    ribbon->DrawPath(path, {0, 0, 0});
    for (const auto& [at, width] : sections(*ribbon->Mesh())) {
        // No sample need fall on 50 exactly. The width changes by 20 over 100 units, so one unit
        // off is 0.2, which the tolerance of 0.3 covers.
        if (std::fabs(at - 50.0f) < 1.0f) {
            EXPECT_NEAR(width, 20.0f, 0.3f) << "half way through the head";
        }
    }
    path.Reset();
    path.AddPoints({{60, 0, 0}}); // 50 long once the arrow's 10 are trimmed
    ribbon->DrawPath(path, {0, 0, 0});
    const auto shortOne = sections(*ribbon->Mesh());
    EXPECT_NEAR(shortOne.back().second, 10.0f, 1e-3f) << "narrowed by the end of a short path";
    EXPECT_NEAR(ribbon->Mesh()->colors().back().a, 1.0f, 1e-5f);

    // The curve climbs in a straight line to 2 at its end. Blending from 30 to 10 with a factor of
    // 2 would give -10, a ribbon turned inside out.
    ribbon->m_HeadWidthCurve.keys = {engine::Keyframe{0.0f, 0.0f, 2.0f, 2.0f},
                                     engine::Keyframe{1.0f, 2.0f, 2.0f, 2.0f}};
    path.Reset();
    path.AddPoints({{100, 0, 0}, {200, 0, 0}});
    ribbon->DrawPath(path, {0, 0, 0});
    const auto& v = ribbon->Mesh()->vertices();
    EXPECT_NEAR(v[v.size() - 2].z - v.back().z, 10.0f, 1e-3f) << "a curve past 1 counts as 1";
}

// Both ribbons draw the same path with the same look, but fresh is cleared before each draw while
// ribbon carries its state from step to step. Any difference is therefore something ribbon kept
// too long.
TEST_F(RibbonTest, ARedrawnRibbonMatchesAFreshOne) {
    engine::GameObject* freshObject = TrackTemplate();
    freshObject->SetActive(true);
    Frames(1);
    auto* fresh = freshObject->GetComponent<PathRenderer>();
    using Look = void (*)(PathRenderer&);
    // The steps run in order and build on each other. What a look function changes stays changed
    // for all later steps.
    struct Step {
        const char* what;
        Points points;
        float alpha;
        bool cleared = false;     // the ribbon was cleared between the draws
        bool meshCleared = false; // its mesh was emptied from outside
        Look look = nullptr;      // a change of the ribbon's settings, kept from then on
    };
    const Points bent = {{100, 0, 20}, {250, 0, 80}, {400, 0, 0}};
    // The path of 5 is shorter than the arrow's 10, so both ribbons hide. The step after it
    // repeats the last visible path: a ribbon that skips work for an unchanged path must still
    // come back into view.
    const Step steps[] = {
        {"first draw", {{100, 0, 0}, {200, 0, 50}, {300, 0, 0}}, 1.0f},
        {"the same again", {{100, 0, 0}, {200, 0, 50}, {300, 0, 0}}, 1.0f},
        {"moved", bent, 1.0f},
        {"faded", bent, 0.4f},
        {"after a clear", bent, 0.4f, true},
        {"too short", {{5, 0, 0}}, 0.4f},
        {"the last shown again", bent, 0.4f},
        {"mesh emptied", bent, 0.4f, false, true},
        {"tinted", bent, 0.4f, false, false, [](PathRenderer& r) { r.m_Color.g = 0.5f; }},
        {"narrower", bent, 0.4f, false, false, [](PathRenderer& r) { r.m_Width = 6.0f; }},
        {"wider head", bent, 0.4f, false, false, [](PathRenderer& r) { r.m_HeadWidth = 40.0f; }},
        {"shorter head", bent, 0.4f, false, false, [](PathRenderer& r) { r.m_HeadLength = 60.0f; }},
        {"width curve", bent, 0.4f, false, false, [](PathRenderer& r) { r.m_HeadWidthCurve.keys[1].value = 0.5f; }},
        {"alpha curve", bent, 0.4f, false, false, [](PathRenderer& r) { r.m_HeadAlphaCurve.keys[1].value = 0.5f; }},
        {"long again", {{80, 0, 0}, {160, 0, -40}}, 0.4f},
        // The same look over another length: the clear head spans more or fewer points.
        {"longer, same look", {{150, 0, 0}, {400, 0, -40}, {600, 0, 30}}, 0.4f},
        {"shorter, same look", {{60, 0, 0}, {130, 0, 10}}, 0.4f},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.cleared) {
            ribbon->ClearDrawPath();
        }
        if (step.meshCleared) {
            // Empties the mesh behind the ribbon's back while path and look stay the same, so the
            // ribbon has to notice the loss from the mesh itself.
            ribbon->Mesh()->Clear();
        }
        if (step.look != nullptr) {
            step.look(*ribbon);
            // Both get the change, or the comparison would measure the settings and not the
            // redraw.
            step.look(*fresh);
        }
        // A new path object for each step, so equal content, not the same object, is what a redraw
        // may go by.
        EnginePath path;
        path.AddPoints(step.points);
        ribbon->SetAlpha(step.alpha);
        ribbon->DrawPath(path, {0, 0, 0});
        fresh->Clear();
        fresh->SetAlpha(step.alpha);
        fresh->DrawPath(path, {0, 0, 0});
        ASSERT_EQ(ribbon->gameObject()->activeSelf(), fresh->gameObject()->activeSelf());
        ASSERT_EQ(ribbon->arrow->gameObject()->activeSelf(), fresh->arrow->gameObject()->activeSelf());
        if (!fresh->gameObject()->activeSelf()) {
            continue; // a hidden ribbon's mesh is not seen
        }
        const engine::Mesh& a = *ribbon->Mesh();
        const engine::Mesh& b = *fresh->Mesh();
        // Compared exactly, without a tolerance: what was kept must equal what is computed anew,
        // to the last bit.
        EXPECT_EQ(a.vertices(), b.vertices());
        EXPECT_EQ(a.colors(), b.colors());
        EXPECT_EQ(a.uv(), b.uv());
        EXPECT_EQ(a.triangles(), b.triangles());
        EXPECT_EQ(ribbon->m_SumLength, fresh->m_SumLength);
        EXPECT_EQ(ribbon->arrow->position(), fresh->arrow->position());
        EXPECT_EQ(ribbon->arrow->rotation(), fresh->arrow->rotation());
    }
}

TEST_F(RibbonTest, TheShipReplacesANearWaypointAndIsInsertedBeforeAFarOne) {
    EnginePath path;
    path.AddPoints({{15, 0, 0}, {100, 0, 0}});
    ribbon->DrawPath(path, {0, 0, 0});
    ExpectXs(PathRenderer::LastPath(), {0, 90}); // 15 is replaced; the end loses the arrow's 10
    path.Reset();
    path.AddPoints({{40, 0, 0}, {100, 0, 0}});
    ribbon->DrawPath(path, {0, 0, 0});
    // The order shows here: the trim comes before the spacing. From 40 to 100 is 60 and would be
    // cut in two; trimmed to 90 it is 50 and stays whole.
    ExpectXs(PathRenderer::LastPath(), {0, 40, 90}); // 40 is farther than 20: the ship goes in front
}

// A running path shows only what lies ahead: the waypoints already passed are dropped.
TEST_F(RibbonTest, ARunningPathDropsTheWaypointsPassed) {
    EnginePath path;
    path.AddPoints({{100, 0, 0}, {200, 0, 0}, {300, 0, 0}});
    path.GetPoint(5, {0, 0, 0});   // starts running from the ship at 0
    path.GetPoint(5, {100, 0, 0}); // the first waypoint is reached
    // These two make sure the path is running and past its first waypoint. Otherwise the loop
    // below would test an ordinary drawing.
    ASSERT_TRUE(path.IsRuning());
    ASSERT_EQ(path.Index(), 2);
    ribbon->DrawPath(path, {100, 0, 0});
    // LastPath is static and holds the list of the latest draw, whichever ribbon made it, so read
    // it before drawing again.
    const auto& shown = PathRenderer::LastPath();
    ASSERT_FALSE(shown.empty());
    EXPECT_NEAR(shown.front().x, 100.0f, 1e-3f);
    for (const Vector3& p : shown) {
        EXPECT_GE(p.x, 100.0f - 1e-3f) << "nothing behind the ship";
    }
}

// The drawn list is spaced between 8 and 30, and an edited path of three points or more runs on to
// the point being edited.
TEST_F(RibbonTest, TheDrawnListIsSpacedAndAnEditedPathRunsToItsLastPoint) {
    struct Case {
        const char* what;
        Points waypoints;
        bool editing;
        std::initializer_list<float> shown;
    };
    // The point counts in the names include the ship: waypoints 50 and 100 make three, so 150 is
    // added and trimmed to 140. In the first row 140 is trimmed to 130 before the cutting, which
    // leaves 70 and 60.
    const Case cases[] = {
        {"70 is cut in two; 60 in two", Xs({70, 140}), false, {0, 35, 70, 100, 130}},
        {"5 from its predecessor is dropped", Xs({50, 55, 100}), false, {0, 50, 90}},
        {"editing with three points runs on", Xs({50, 100}), true, {0, 50, 100, 140}},
        {"editing with two points does not", Xs({50}), true, {0, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnginePath path;
        path.AddPoints(c.waypoints);
        // Set for the rows that are not editing as well, where it must have no effect.
        path.LastPoint = {150, 0, 0};
        if (c.editing) {
            path.BeginEdit();
        }
        ribbon->DrawPath(path, {0, 0, 0});
        ExpectXs(PathRenderer::LastPath(), c.shown);
    }
}

TEST_F(RibbonTest, AShortPathOrOneWithoutPointsShowsNothing) {
    Core* target = Unit({200, 0, 0}, 7, 40.0f, "Rivalry");
    EnginePath path;
    // Ship and waypoint make two points, so the target is not added to the line, yet its radius
    // still counts: 10 + 40 = 50 is more than the 30 there are.
    path.AddPoints({{30, 0, 0}});
    path.AddTarget(target);
    ribbon->DrawPath(path, {0, 0, 0});
    EXPECT_EQ(PathRenderer::LastPath().size(), 1u) << "30 is shorter than 10 + the radius of 40";
    EXPECT_FALSE(ribbon->gameObject()->activeSelf());
    EXPECT_FALSE(ribbon->arrow->gameObject()->activeSelf());

    EnginePath empty;
    // The draw before left the ribbon off. It is switched on by hand, so that the check sees
    // DrawPath itself switch it off.
    ribbon->gameObject()->SetActive(true);
    ribbon->DrawPath(empty, {0, 0, 0});
    EXPECT_FALSE(ribbon->gameObject()->activeSelf());
}

TEST_F(RibbonTest, TheTargetIsAppendedFromThreePointsAndTrimmedWheneverItExists) {
    Core* target = Unit({300, 0, 0}, 7, 20.0f, "Rivalry");
    EnginePath path;
    // With the ship at 0 these make three points, enough for the target at 300 to be added as the
    // fourth.
    path.AddPoints({{100, 0, 0}, {200, 0, 0}});
    path.AddTarget(target);
    ribbon->DrawPath(path, {0, 0, 0});
    EXPECT_NEAR(PathRenderer::LastPath().back().x, 270.0f, 1e-3f) << "300 less 10 for the arrow and 20";
    path.Reset();
    // Now there are two points, 0 and 100. The line ends at the waypoint, less the same 30: 100 -
    // 10 - 20 = 70.
    path.AddPoints({{100, 0, 0}});
    path.AddTarget(target);
    ribbon->DrawPath(path, {0, 0, 0});
    EXPECT_NEAR(PathRenderer::LastPath().back().x, 70.0f, 1e-3f) << "two points: no target, still its trim";
}

} // namespace
} // namespace vor::test
