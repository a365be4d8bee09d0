/*
 * Pins down the conventions of Quaternion and Transform with worked numbers: the Euler order, the
 * range in which angles read back, the sense of positive turns, and how position, rotation and
 * scale pass from parent to child. The Rotation tests use quaternions and vectors alone, while the
 * Transforms tests build small object trees on the EngineTest fixture. Results are compared within
 * small tolerances, except where exact equality or identical bits are the point.
 */
#include <bit>
#include <cstdint>

#include "tests/platform/engine/EngineTestSupport.h"

namespace vor::engine::test {
namespace {

using Transforms = EngineTest;

// Serves lengths, unit vectors and angles in degrees alike. Just below 360 neighbouring floats are
// about 3e-5 apart, so there it allows only some three steps of rounding.
constexpr float kTol = 1e-4f;

// Expected values are passed as Vector3(1, 2, 3) and not as {1, 2, 3}, because the preprocessor
// splits arguments at commas inside bare braces. The locals make sure each argument is evaluated
// once.
#define EXPECT_VEC3_NEAR(actual, expected)                                                                             \
    do {                                                                                                               \
        Vector3 a_ = (actual);                                                                                         \
        Vector3 e_ = (expected);                                                                                       \
        EXPECT_NEAR(a_.x, e_.x, kTol) << "x of " #actual;                                                              \
        EXPECT_NEAR(a_.y, e_.y, kTol) << "y of " #actual;                                                              \
        EXPECT_NEAR(a_.z, e_.z, kTol) << "z of " #actual;                                                              \
    } while (0)

struct EulerCase {
    Vector3 euler;
    Quaternion expected;
};

TEST(Rotation, EulerBuildsTheKnownQuaternions) {
    // Sine and cosine of 45 degrees: a quaternion holds half the angle, so a 90 degree turn has
    // this value both on its axis and in w.
    const float h = 0.70710678f;
    const EulerCase cases[] = {
        {{0, 0, 0}, {0, 0, 0, 1}},
        {{90, 0, 0}, {h, 0, 0, h}},
        {{0, 90, 0}, {0, h, 0, h}},
        {{0, 0, 90}, {0, 0, h, h}},
        {{30, 45, 60}, {0.39190384f, 0.20056212f, 0.36042341f, 0.82236317f}},
        {{10, 200, 350}, {0.10058188f, -0.97600798f, 0.07042819f, 0.17980985f}},
        {{-45, 10, 0}, {-0.38122721f, 0.08052141f, 0.03335306f, 0.92036389f}},
    };
    for (const auto& c : cases) {
        Quaternion q = Quaternion::Euler(c.euler);
        // q and -q are the same rotation; compare with the sign that matches.
        float sign = Quaternion::Dot(q, c.expected) < 0 ? -1.0f : 1.0f;
        EXPECT_NEAR(q.x * sign, c.expected.x, kTol) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
        EXPECT_NEAR(q.y * sign, c.expected.y, kTol);
        EXPECT_NEAR(q.z * sign, c.expected.z, kTol);
        EXPECT_NEAR(q.w * sign, c.expected.w, kTol);
    }
}

TEST(Rotation, EulerAppliesZThenXThenY) {
    // The cases with two angles are the ones that fix the order. In {90, 90, 0} x takes forward to
    // down and y leaves down alone; with y first, forward would go to right and x would leave it
    // there.
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    } cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},
        {{0, 0, 90}, Vector3::right(), Vector3::up()},
        {{90, 0, 90}, Vector3::right(), Vector3::forward()}, // z: right -> up, then x: up -> forward
        {{0, 90, 90}, Vector3::right(), Vector3::up()},
        {{90, 90, 0}, Vector3::forward(), Vector3::down()},
    };
    for (const auto& c : cases) {
        EXPECT_VEC3_NEAR(Quaternion::Euler(c.euler) * c.input, c.expected);
    }
}

TEST(Rotation, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 in;
        Vector3 out;
    } cases[] = {
        {{30, 45, 60}, {30, 45, 60}},  {{10, 200, 350}, {10, 200, 350}}, {{-30, 0, 0}, {330, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},    {{0, 0, 720}, {0, 0, 0}},         {{45, 180, 0}, {45, 180, 0}},
        {{100, 0, 0}, {80, 180, 180}}, // pitch past the vertical reads as the equivalent triple
    };
    for (const auto& c : cases) {
        // A quaternion does not count turns, so 720 reads back as 0 and -90 as 270. A pitch of 100
        // is past the vertical and becomes 180 - 100 = 80, with yaw and roll both turned by 180.
        Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        // Plain difference, with no wrapping: an angle of 0 that came back as just under 360 would
        // fail, although it is the same direction.
        EXPECT_VEC3_NEAR(e, c.out);
    }
}

TEST(Rotation, EulerAnglesAtTheVerticalStillNameTheSameRotation) {
    const Vector3 inputs[] = {{90, 30, 20}, {-90, 30, 20}, {90, 0, 45}};
    for (Vector3 in : inputs) {
        Quaternion q = Quaternion::Euler(in);
        // At a pitch of 90 or -90 yaw and roll turn about the same line, so the input triple
        // cannot be recovered. With roll read as 0, {90, 30, 20} comes down to a yaw of 30 - 20 =
        // 10 and {-90, 30, 20} to 30 + 20 = 50; hence the rotations are compared and not the
        // angles.
        Vector3 e = q.eulerAngles();
        EXPECT_NEAR(e.z, 0.0f, kTol);
        EXPECT_LT(Quaternion::Angle(Quaternion::Euler(e), q), 0.05f) << in.x << "," << in.y << "," << in.z;
    }
}

// The heading alone must be the very bits of the full read: steering takes one for the other.
TEST(Rotation, EulerAngleYIsTheBitsOfTheFullRead) {
    const Quaternion cases[] = {
        Quaternion::Euler(30, 45, 60),       Quaternion::Euler(0, -90, 0),   Quaternion::Euler(100, 0, 0),
        Quaternion::Euler(90, 30, 20),       Quaternion::Euler(-90, 30, 20), Quaternion::Euler(0.3f, 359.9f, -12),
        Quaternion(0.1f, 2.0f, -0.3f, 4.0f), // not of unit length
        Quaternion(0.0f, 0.0f, 0.0f, -1.0f), Quaternion::identity(),
    };
    for (const Quaternion& q : cases) {
        // Comparing the bits as integers also tells 0 from -0, which == on floats would let pass.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(q.eulerAngleY()), std::bit_cast<std::uint32_t>(q.eulerAngles().y))
            << q.x << "," << q.y << "," << q.z << "," << q.w;
    }
}

TEST(Rotation, LookRotationAndFromTo) {
    struct Case {
        Vector3 forward;
        Vector3 expectedEuler;
    } cases[] = {
        {{1, 0, 1}, {0, 45, 0}},
        {{0, 0, -5}, {0, 180, 0}},
        {{0, -1, 1}, {45, 0, 0}}, // looking down is a positive pitch
        {{-1, 0, 0}, {0, 270, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_VEC3_NEAR(Quaternion::LookRotation(c.forward).eulerAngles(), c.expectedEuler);
    }
    // A zero vector names no direction, and the result is the identity. LookAt has a different
    // rule for the same situation, checked further down.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    // Looking straight up leaves the roll open, so only the facing is checked.
    EXPECT_VEC3_NEAR(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
    EXPECT_VEC3_NEAR(Quaternion::FromToRotation(Vector3::right(), Vector3::up()) * Vector3::right(), Vector3::up());
    // Opposite vectors have no single shortest turn, since any axis square to them will do; the
    // check asks only where right ends up.
    EXPECT_VEC3_NEAR(Quaternion::FromToRotation(Vector3::right(), Vector3::left()) * Vector3::right(), Vector3::left());
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(),
                                  Quaternion::RotateTowards(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 30)),
                30.0f, 1e-2f);
}

TEST_F(Transforms, PointsThroughParentedRotatedScaledObjects) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({1, 2, 3});
    parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("Child", parent->transform());
    // In world terms the offset is doubled to (2, 0, 0), turned by the 90 degree yaw to (0, 0, -2)
    // and added to (1, 2, 3), which puts the child at (1, 2, 1).
    child->transform()->SetLocalPosition({1, 0, 0});

    Transform* p = parent->transform();
    Transform* c = child->transform();
    struct Case {
        const Transform* t;
        Vector3 local;
        Vector3 world;
    } cases[] = {
        {p, {0, 0, 0}, {1, 2, 3}}, {p, {0, 0, 1}, {3, 2, 3}}, {p, {1, 0, 0}, {1, 2, 1}},
        {c, {0, 0, 0}, {1, 2, 1}}, {c, {0, 0, 1}, {3, 2, 1}}, {c, {0, 1, 0}, {1, 4, 1}},
    };
    for (const auto& k : cases) {
        // Each case goes out and back, by the point methods and by the matrices, so the two routes
        // cannot drift apart unnoticed.
        EXPECT_VEC3_NEAR(k.t->TransformPoint(k.local), k.world);
        EXPECT_VEC3_NEAR(k.t->InverseTransformPoint(k.world), k.local);
        EXPECT_VEC3_NEAR(k.t->localToWorldMatrix().MultiplyPoint(k.local), k.world);
        EXPECT_VEC3_NEAR(k.t->worldToLocalMatrix().MultiplyPoint(k.world), k.local);
    }
    EXPECT_VEC3_NEAR(c->position(), Vector3(1, 2, 1));
    EXPECT_VEC3_NEAR(c->forward(), Vector3::right());
    EXPECT_VEC3_NEAR(c->right(), Vector3::back());
    EXPECT_VEC3_NEAR(c->up(), Vector3::up());
    // Directions ignore the scale; vectors carry it.
    EXPECT_VEC3_NEAR(c->TransformDirection({0, 0, 1}), Vector3::right());
    EXPECT_VEC3_NEAR(c->TransformVector({0, 0, 1}), Vector3(2, 0, 0));
    EXPECT_VEC3_NEAR(c->lossyScale(), Vector3(2, 2, 2));
}

TEST_F(Transforms, NonUniformParentScaleUnderARotatedChild) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetLocalScale({2, 1, 1});
    GameObject* child = GameObject::Create("Child", parent->transform());
    child->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    Transform* c = child->transform();
    EXPECT_VEC3_NEAR(c->TransformPoint({1, 0, 0}), Vector3(0, 1, 0));
    // The child's turn comes before the parent's scale: (0, 1, 0) turns to (-1, 0, 0) and is then
    // doubled along x. For the same reason the 2 shows up on the child's y in the world scale
    // below.
    EXPECT_VEC3_NEAR(c->TransformPoint({0, 1, 0}), Vector3(-2, 0, 0));
    EXPECT_VEC3_NEAR(c->lossyScale(), Vector3(1, 2, 1));
}

// The world scale asked twice must still see any change to the object or its parents between.
TEST_F(Transforms, LossyScaleFollowsEveryChangeAboveIt) {
    GameObject* root = GameObject::Create("Root");
    GameObject* other = GameObject::Create("Other");
    other->transform()->SetLocalScale({3, 3, 3});
    GameObject* child = GameObject::Create("Child", root->transform());
    Transform* c = child->transform();
    EXPECT_VEC3_NEAR(c->lossyScale(), Vector3(1, 1, 1));
    root->transform()->SetLocalScale({2, 2, 2});
    EXPECT_VEC3_NEAR(c->lossyScale(), Vector3(2, 2, 2));
    c->SetLocalScale({1, 0.5f, 1});
    EXPECT_VEC3_NEAR(c->lossyScale(), Vector3(2, 1, 2));
    // Keeping the local values means c's own (1, 0.5, 1) is now multiplied by 3, giving (3, 1.5,
    // 3).
    c->SetParent(other->transform(), false);
    EXPECT_VEC3_NEAR(c->lossyScale(), Vector3(3, 1.5f, 3));
    root->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90)); // not above it any more
    EXPECT_VEC3_NEAR(c->lossyScale(), Vector3(3, 1.5f, 3));
    c->SetParent(nullptr, false);
    EXPECT_VEC3_NEAR(c->lossyScale(), Vector3(1, 0.5f, 1));
}

TEST_F(Transforms, SetParentKeepsWorldOrLocalValues) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->transform()->SetLocalScale({2, 2, 2});

    GameObject* stays = GameObject::Create("Stays");
    stays->transform()->SetPosition({10, 0, 5});
    stays->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    stays->transform()->SetParent(parent->transform(), true);
    EXPECT_VEC3_NEAR(stays->transform()->position(), Vector3(10, 0, 5));
    // The world offset from the parent is (0, 0, 5). The parent's x axis points to world -z, so
    // that is -5 along it, and dividing by the scale of 2 gives -2.5.
    EXPECT_VEC3_NEAR(stays->transform()->localPosition(), Vector3(-2.5f, 0, 0));
    EXPECT_VEC3_NEAR(stays->transform()->localEulerAngles(), Vector3(0, 0, 0));
    EXPECT_VEC3_NEAR(stays->transform()->localScale(), Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_VEC3_NEAR(stays->transform()->lossyScale(), Vector3(1, 1, 1));

    GameObject* local = GameObject::Create("Local");
    local->transform()->SetPosition({0, 0, 1});
    local->transform()->SetParent(parent->transform(), false);
    EXPECT_VEC3_NEAR(local->transform()->localPosition(), Vector3(0, 0, 1));
    // (0, 0, 1) is doubled, turned to (2, 0, 0) and added to the parent's (10, 0, 0).
    EXPECT_VEC3_NEAR(local->transform()->position(), Vector3(12, 0, 0));

    stays->transform()->SetParent(nullptr, true);
    EXPECT_VEC3_NEAR(stays->transform()->position(), Vector3(10, 0, 5));
    EXPECT_VEC3_NEAR(stays->transform()->localScale(), Vector3(1, 1, 1));
}

TEST_F(Transforms, LookAtFacesTheTargetWithUpKeptNearWorldUp) {
    GameObject* eye = GameObject::Create("Eye");
    GameObject* target = GameObject::Create("Target");
    eye->transform()->SetPosition({1, 1, 1});
    target->transform()->SetPosition({1, 1, 11});

    struct Case {
        Vector3 target;
        Vector3 forward;
    } cases[] = {
        {{1, 1, 11}, {0, 0, 1}},
        {{11, 1, 1}, {1, 0, 0}},
        {{1, 1, -9}, {0, 0, -1}},
        {{2, 2, 1}, {0.70710678f, 0.70710678f, 0}},
    };
    for (const auto& c : cases) {
        target->transform()->SetPosition(c.target);
        eye->transform()->LookAt(target->transform());
        EXPECT_VEC3_NEAR(eye->transform()->forward(), c.forward);
        EXPECT_NEAR(Vector3::Dot(eye->transform()->right(), Vector3::up()), 0.0f, kTol) << "no roll";
    }
    // The last case left the eye tilted, away from the identity. That matters because LookRotation
    // of a zero vector gives the identity: if LookAt passed its zero direction on, the eye would
    // snap round and this check would catch it.
    Quaternion before = eye->transform()->rotation();
    eye->transform()->LookAt(eye->transform()->position());
    EXPECT_EQ(eye->transform()->rotation(), before) << "looking at itself changes nothing";
}

TEST_F(Transforms, TranslateAndRotateInSelfOrWorldSpace) {
    Transform* t = GameObject::Create("T")->transform();
    t->SetRotation(Quaternion::Euler(0, 90, 0));
    // Without a Space argument the move is along the object's own axes: its forward points to
    // world right after the yaw, so it lands on (1, 0, 0).
    t->Translate({0, 0, 1});
    EXPECT_VEC3_NEAR(t->position(), Vector3(1, 0, 0));
    t->Translate({0, 0, 1}, Space::World);
    EXPECT_VEC3_NEAR(t->position(), Vector3(1, 0, 1));
    t->Rotate({90, 0, 0}, Space::Self); // pitch about its own right axis
    EXPECT_VEC3_NEAR(t->forward(), Vector3::down());
    t->SetRotation(Quaternion::identity());
    t->Rotate({0, 0, 90}, Space::World);
    EXPECT_VEC3_NEAR(t->right(), Vector3::up());
    t->SetPosition({1, 0, 0});
    t->SetRotation(Quaternion::identity());
    // Both the place and the facing turn: (1, 0, 0) swings about the origin to (0, 0, -1), and
    // forward becomes right.
    t->RotateAround(Vector3::zero(), Vector3::up(), 90);
    EXPECT_VEC3_NEAR(t->position(), Vector3(0, 0, -1));
    EXPECT_VEC3_NEAR(t->forward(), Vector3::right());
}

} // namespace
} // namespace vor::engine::test
