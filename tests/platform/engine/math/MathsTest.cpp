/*
 * Checks the float helpers, vectors, matrices, colours and rectangles of the engine's maths header
 * against worked values. The tests share no state and can run in any order; those with many
 * similar inputs walk a table of cases and print the failing input. Plain floats are compared
 * exactly where the expected result is a simple value, and within a tolerance where rounding may
 * creep in. Vector3 comparisons go through its own approximate equality, so they are looser than
 * the float ones.
 */
#include <gtest/gtest.h>

#include "platform/engine/math/Maths.h"

namespace vor::engine::test {
namespace {

TEST(Mathf, RoundsHalfwayCasesToEven) {
    // Ties go to the even neighbour: 0.5 falls to 0 while 1.5 and 2.5 both give 2. Since -0.0f
    // equals 0.0f, the sign of a zero result is not checked.
    struct Case {
        float in;
        float out;
    } cases[] = {{0.5f, 0.0f}, {1.5f, 2.0f}, {2.5f, 2.0f}, {-0.5f, -0.0f}, {-1.5f, -2.0f}, {2.4f, 2.0f}, {2.6f, 3.0f}};
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::Round(c.in), c.out) << c.in;
        EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.out)) << c.in;
    }
}

TEST(Mathf, AngleHelpers) {
    // The expected delta is the shortest signed turn, with a half turn reported as +180. From 10
    // to 350 the raw 340 becomes -20, and from 720 to 45 the raw -675 gains two full turns and
    // becomes 45.
    struct Case {
        float current, target, delta;
    } cases[] = {{10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, 540, 180}, {-90, 90, 180}, {720, 45, 45}};
    for (const auto& c : cases) {
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f) << c.current << " -> " << c.target;
    }
    // The result is not wrapped back: half of the +20 turn is added to 350, giving 360 and not 0.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
    // A negative input wraps upwards, -1 + 3 = 2, where a plain remainder would stay at -1.
    EXPECT_NEAR(Mathf::Repeat(-1, 3), 2.0f, 1e-6f);
    // 4 runs up to 3 and then 1 back down, which leaves 2.
    EXPECT_NEAR(Mathf::PingPong(4, 3), 2.0f, 1e-6f);
}

TEST(Mathf, ClampLerpMoveAndCompare) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Mathf::Clamp(-3, 0, 10), 0);
    EXPECT_EQ(Mathf::Lerp(0, 10, 1.5f), 10.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15.0f);
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    // An empty range has no length to divide by, so the answer is 0.
    EXPECT_EQ(Mathf::InverseLerp(3, 3, 15), 0.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    // A full step would reach 12; the move stops on the target.
    EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // The sum is one float step above 1, the smallest difference there can be.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_EQ(Mathf::NextPowerOfTwo(33), 64);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(33), 32);
    EXPECT_NEAR(Mathf::Deg2Rad * 180.0f, Mathf::PI, 1e-6f);
}

TEST(Mathf, SmoothDampApproachesWithoutOvershoot) {
    float velocity = 0.0f;
    float value = 0.0f;
    // 200 frames at 1/60 s are about 3.3 s, some eleven smoothing times. The velocity is carried
    // from call to call by reference, so the same variable must serve the whole loop.
    for (int i = 0; i < 200; ++i) {
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_LE(value, 10.0f);
    }
    EXPECT_NEAR(value, 10.0f, 1e-2f);
    Vector3 v3velocity;
    Vector3 v3 = Vector3::SmoothDamp(Vector3::zero(), {10, 0, 0}, v3velocity, 0.3f, 1.0f, 0.1f);
    EXPECT_LE(v3.x, 0.1f + 1e-4f) << "max speed 1 over 0.1 s";
}

TEST(Vectors, BasicsFollowTheEngine) {
    // Pins the axis convention: x cross y gives +z.
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3(3, 0, 4).magnitude(), 5.0f);
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero()) << "too short to normalise";
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000001f)) << "equality is approximate";
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, 3.001f));
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3::right()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f, 1e-4f);
    // The sign comes from the axis passed last: about up, a turn towards right is positive and one
    // towards left negative.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f, 1e-4f);
    // A zero vector has no direction, and the angle then reads 0 instead of NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::right()), 0.0f);
    EXPECT_EQ(Vector3::Project({1, 1, 0}, Vector3::right()), Vector3::right());
    EXPECT_EQ(Vector3::ProjectOnPlane({1, 1, 0}, Vector3::up()), Vector3::right());
    EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::up()), Vector3(1, 1, 0));
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), {10, 0, 0}, 4), Vector3(4, 0, 0));
    EXPECT_EQ(Vector3::ClampMagnitude({10, 0, 0}, 2), Vector3(2, 0, 0));
    EXPECT_EQ(Vector3::Lerp(Vector3::zero(), Vector3::one(), 2), Vector3::one());
    // Halfway along the arc the length stays 1, so both parts are cos 45 degrees; a straight Lerp
    // would give 0.5 each.
    EXPECT_EQ(Vector3::Slerp(Vector3::right(), Vector3::forward(), 0.5f), Vector3(0.70710678f, 0, 0.70710678f));
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-4f);
}

TEST(Matrices, TrsInverseAndMultiply) {
    // The scale applies first, then the turn, then the move: (0, 0, 1) becomes (0, 0, 2), then (2,
    // 0, 0), then (3, 2, 3). MultiplyVector leaves out the move.
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    EXPECT_EQ(m.MultiplyPoint({0, 0, 1}), Vector3(3, 2, 3));
    EXPECT_EQ(m.MultiplyVector({0, 0, 1}), Vector3(2, 0, 0));
    EXPECT_TRUE((m * m.inverse()).isIdentity());
    // The scales multiply to 2 * 2 * 2, and a rotation adds a factor of 1.
    EXPECT_NEAR(m.determinant(), 8.0f, 1e-4f);
    EXPECT_EQ(m.lossyScale(), Vector3(2, 2, 2));
    EXPECT_EQ(m.rotation(), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(m.GetColumn(3), Vector4(1, 2, 3, 1));
    EXPECT_EQ(Matrix4x4::Scale({0, 1, 1}).inverse(), Matrix4x4::zero()) << "singular";
    EXPECT_EQ(m.transpose().transpose(), m);
}

TEST(Colors, ConversionsRoundAndClamp) {
    // 0.5 * 255 = 127.5 rounds up to 128, and channels outside 0 to 1 are held to 0 and 255.
    EXPECT_EQ(Color32(Color(1.0f, 0.5f, -1.0f, 2.0f)), Color32(255, 128, 0, 255));
    Color back = Color32(51, 102, 153, 255);
    EXPECT_NEAR(back.r, 0.2f, 1e-6f);
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));

    // Hex digits need the leading '#', in either letter case. Short forms double each digit, so
    // F80 reads as FF 88 00, and the fourth digit of FF80 is an alpha of 0.
    struct Case {
        const char* text;
        bool ok;
        Color32 color;
    } cases[] = {
        {"#FF8000", true, {255, 128, 0, 255}},
        {"#ff800080", true, {255, 128, 0, 128}},
        {"#F80", true, {255, 136, 0, 255}},
        {"FF8000", false, {}},
        {"#FF80", true, {255, 255, 136, 0}},
        {"#GG0000", false, {}},
        {"#12345", false, {}},
    };
    for (const auto& c : cases) {
        Color parsed;
        EXPECT_EQ(ColorUtility::TryParseHtmlString(c.text, parsed), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(Color32(parsed), c.color) << c.text;
        }
    }
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color32(255, 128, 0, 16)), "FF800010");
    float h, s, v;
    Color::RGBToHSV(Color::HSVToRGB(0.25f, 0.5f, 0.75f), h, s, v);
    EXPECT_NEAR(h, 0.25f, 1e-5f);
    EXPECT_NEAR(s, 0.5f, 1e-5f);
    EXPECT_NEAR(v, 0.75f, 1e-5f);
}

TEST(Rects, EdgesContainmentAndOverlap) {
    Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.xMax(), 40.0f);
    EXPECT_EQ(r.center(), Vector2(25, 40));
    EXPECT_TRUE(r.Contains({10, 20}));
    EXPECT_FALSE(r.Contains({40, 20})) << "max edges are exclusive";
    EXPECT_TRUE(r.Overlaps(Rect(39, 59, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(40, 20, 5, 5)));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), Rect(1, 2, 3, 4));
    // A negative size runs back from the corner, so the rectangle covers 5 to 10 and the smaller
    // edge is still reported as the minimum.
    Rect flipped(10, 10, -5, -5);
    EXPECT_EQ(flipped.xMin(), 5.0f);
    EXPECT_TRUE(flipped.Contains({7, 7}));
}

} // namespace
} // namespace vor::engine::test
