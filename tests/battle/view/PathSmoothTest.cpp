// Path smoothing: the curve through two and three points, the copied short inputs and the
// ease of a segment.

#include <gtest/gtest.h>

#include <vector>

#include "battle/units/ships/CoreExtensions.h"
#include "battle/view/PathSmooth.h"

namespace vor::test {
namespace {

using engine::Vector3;

// Each axis is checked on its own, so a failure names the coordinate that is off.
void ExpectNear(Vector3 got, Vector3 want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

TEST(PathSmoothTest, TwoPointsGiveTheStraightSegmentBunchedAtBothEnds) {
    PathSmooth smooth(200, 20.0f);
    std::vector<Vector3> out;
    smooth.SmoothPoint({{0, 0, 0}, {10, 0, 0}}, out);
    ASSERT_EQ(out.size(), 200u);
    // Sample i falls at time (i + 1) * 20 / 200, so this one is 0.005 of the way through. A
    // Hermite curve with tangent 5 at both ends gives 0.02537 there; even spacing would give 0.05.
    ExpectNear(out[0], {0.0253738f, 0, 0}, 1e-6f);
    ExpectNear(out[99], {5, 0, 0});
    EXPECT_EQ(out[199], (Vector3{10, 0, 0})) << "the last sample is the last point";
    for (const Vector3& p : out) {
        EXPECT_EQ(p.y, 0.0f);
        EXPECT_EQ(p.z, 0.0f);
    }
}

TEST(PathSmoothTest, ThreePointsShareTheTimeEquallyWhateverTheirDistances) {
    PathSmooth smooth(200, 20.0f);
    std::vector<Vector3> out;
    smooth.SmoothPoint({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}}, out);
    ASSERT_EQ(out.size(), 200u);
    // Halfway through the first segment. The middle point's tangent is half the step between its
    // neighbours, (50, 0, 50), and an eighth of it is subtracted, so z dips to -6.25.
    ExpectNear(out[49], {50, 0, -6.25f});
    // The same tangent now carries the curve past the corner: x is 100 + 50 / 8.
    ExpectNear(out[149], {106.25f, 0, 50});
    ExpectNear(out[99], {100, 0, 0}); // the middle point falls at half the time
}

// From the last real point's time on, the curve stays at that point.
TEST(PathSmoothTest, TimesFromTheLastPointsOnGiveThatPoint) {
    PathSmooth smooth(200, 20);
    smooth.SetupSplineInterpolator({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}});
    // The full duration and a time beyond it.
    for (const float t : {20.0f, 25.0f}) {
        SCOPED_TRACE(t);
        const engine::Vector3 p = smooth.GetHermiteAtTime(t);
        EXPECT_NEAR(p.x, 100.0f, 1e-4f);
        EXPECT_NEAR(p.z, 100.0f, 1e-4f);
    }
}

TEST(PathSmoothTest, ShortInputsAreCopiedAndOneListAsBothGivesNothing) {
    PathSmooth smooth(200, 20.0f);
    // The leftover point shows that an empty input still clears the output.
    std::vector<Vector3> out{{1, 1, 1}};
    EXPECT_TRUE(smooth.SmoothPoint({}, out).empty());
    EXPECT_EQ(smooth.SmoothPoint({{3, 0, 4}}, out), (std::vector<Vector3>{{3, 0, 4}}));
    std::vector<Vector3> same{{0, 0, 0}, {10, 0, 0}};
    EXPECT_TRUE(smooth.SmoothPoint(same, same).empty()) << "the output is cleared before the input is read";
}

TEST(PathSmoothTest, TheSegmentEaseIsTheIdentityWithItsStoredValuesAndCurvedOtherwise) {
    // Inside the ease-in part, so the result lags behind the linear 0.1.
    EXPECT_NEAR(MathUtils::Ease(0.1f, 0.2f, 0.8f), 0.0436347f, 1e-6f);
    for (float t : {0.0f, 0.25f, 0.5f, 0.99f}) {
        EXPECT_NEAR(MathUtils::Ease(t, 0.0f, 1.0f), t, 1e-6f) << t;
    }
}

} // namespace
} // namespace vor::test
