// The battle camera rig: placement, the pinch spring-back, the gesture locks, panning,
// following, the returns, the screen tests and the resolution it lowers.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "battle/view/FightCameraController.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/log/Log.h"
#include "tests/battle/view/GestureTestSupport.h"

namespace vor {
namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using Logic::Fight::FightCameraController;

// Compares axis by axis, so a failure shows which component is off. The default tolerance of 1e-3
// leaves room for the float error of the quaternion maths.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Each test gets a fresh rig on a 1280 x 720 screen. The tests write its fields or call its
// gesture methods directly, without touches, and Frame then runs the engine for the given seconds.
// What a gesture method adds to zoom, angle or focus can be read at once, whereas placement, the
// gesture locks and the spring-back need a Frame first.
class RigTest : public testview::GestureTest {
protected:
    void SetUp() override {
        GestureTest::SetUp();
        // Set before the rig is made, because a rig made under a lower quality shrinks the screen,
        // and the drag and hotspot numbers below count on 1280 x 720.
        BattleHost::Instance().modelRanderer = 4; // the screen keeps its size
        rig = MakeRig();
    }
    // The object is active, so the rig wakes while it is being added and takes zoom 50 and yaw 0
    // as the values Reset returns to. The curve is read at (zoom - 20) / 80: zoom 20 gives 30
    // degrees, zoom 50 gives 41.25 and zoom 100 gives 60.
    FightCameraController* MakeRig() {
        auto* go = engine::GameObject::Create("CameraController");
        auto* r = go->AddComponent<FightCameraController>();
        // A straight pitch line: 30 degrees at the nearest zoom, 60 at the farthest.
        r->zoomPitchCurve.keys = {{0.0f, 30.0f, 30.0f, 30.0f}, {1.0f, 60.0f, 30.0f, 30.0f}};
        // Both tangents equal the slope between the two keys, (60 - 30) / 1 = 30. That keeps the
        // line straight, so the tests can work out a pitch with one product.
        return r;
    }
    // In degrees. The x Euler angle matches the pitch only below 90; the steepest pitch tested, at
    // zoom 150, is 78.75.
    float Pitch() const { return rig->transform()->localRotation().eulerAngles().x; }

    FightCameraController* rig = nullptr;
};

TEST_F(RigTest, PlacementIsYawAfterPitchBackedOffFromTheFocusByTheZoom) {
    rig->zoom = 50.0f;
    rig->rotateAngle = 30.0f;
    // The height of 7 is dropped: the focus lies on the ground, so the expected position starts
    // from y = 0. The point is inside the default range of -100 to 100, so no clamp moves it.
    rig->SetFocus({10.0f, 7.0f, 20.0f});
    Frame(0.02f);
    const float pitch = 30.0f + 30.0f * (50.0f - 20.0f) / 80.0f;
    // Pitch is applied first, about the right axis, and yaw then turns the result about the
    // world's up axis. The other order would tilt the horizon as soon as the yaw is not 0.
    const Quaternion expected =
        Quaternion::AngleAxis(30.0f, Vector3::up()) * Quaternion::AngleAxis(pitch, Vector3::right());
    // Compared by the angle between them, since a quaternion and its negation differ in every
    // component yet are the same rotation.
    EXPECT_LT(Quaternion::Angle(rig->transform()->localRotation(), expected), 0.01f);
    const Vector3 forward = expected * Vector3::forward();
    ExpectNear(rig->transform()->localPosition(), Vector3{10.0f, 0.0f, 20.0f} - forward * 50.0f);
    EXPECT_GT(rig->transform()->localPosition().y, 0.0f) << "the pitch tilts the view down: the camera stands above";
}

TEST_F(RigTest, APinchPastTheRangeSpringsBackOnlyAfterTheFingersLift) {
    rig->zoom = 90.0f;
    Frame(0.1f);
    // The state tells the rig that two fingers are down. Until it goes back to Not, the zoom may
    // stay beyond its upper end of 100.
    rig->ChangedState(OperateState::Multiply);
    rig->AccumulativePinch(0.6f); // 60 units out
    Frame(0.1f);
    EXPECT_FLOAT_EQ(rig->zoom, 150.0f) << "not clamped while the fingers are down";
    // (150 - 20) / 80 = 1.625 lies past the last key at 1, where the curve goes on with its end
    // slope: 30 + 30 x 1.625 = 78.75 degrees.
    EXPECT_NEAR(Pitch(), 30.0f + 30.0f * (150.0f - 20.0f) / 80.0f, 1e-3f) << "the curve read past its last key";
    rig->ChangedState(OperateState::Not);
    Frame(0.1f);
    EXPECT_FLOAT_EQ(rig->zoom, 125.0f) << "halfway back at 5 x 0.1";
    // Each further frame halves what is left, so the 25 units over the range fall below the
    // tolerance after about 15 frames.
    for (int i = 0; i < 100; ++i) {
        Frame(0.1f);
    }
    EXPECT_NEAR(rig->zoom, 100.0f, 1e-3f);
}

// A lock shuts out the other kind of step: a zoom lock ignores turns and a rotation lock ignores
// pinches. The locks are read after a Frame, so steps made within the first frame all count. That
// is how both thresholds can be passed at once, after which neither the zoom nor the angle moves.
TEST_F(RigTest, TheThresholdsLockATwoFingerGestureOneWayOrBoth) {
    struct Case {
        const char* name;
        // The pinch is a fraction that the rig turns into 100 times as many zoom units, so 0.06 is
        // 6 units and passes the threshold of 5, while 0.01 is 1 unit. The rotation is in degrees.
        float pinch, rotate; // in the first frame
        bool onlyZoom, onlyRota;
    };
    const Case cases[] = {
        {"zoom past 5 units", 0.06f, 1.0f, true, false},
        {"rotation past 5 degrees", 0.01f, 6.0f, false, true},
        {"rotation past 5 degrees the other way", 0.01f, -6.0f, false, true},
        {"both in one frame", 0.06f, 6.0f, true, true},
        {"neither", 0.01f, 1.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the middle of the zoom range; near an end, the spring-back could
        // change the zoom as well.
        rig->zoom = 50.0f;
        rig->rotateAngle = 0.0f;
        rig->ChangedState(OperateState::Multiply);
        rig->AccumulativePinch(c.pinch);
        rig->AccumulativeRotate(c.rotate);
        Frame(0.02f);
        EXPECT_EQ(rig->isOnlyZoom(), c.onlyZoom);
        EXPECT_EQ(rig->isOnlyRota(), c.onlyRota);
        // Taken after the first frame's steps, so the checks below measure only what the second
        // pair of steps adds.
        const float zoom = rig->zoom;
        const float angle = rig->rotateAngle;
        rig->AccumulativePinch(0.01f);
        rig->AccumulativeRotate(1.0f);
        // The lock flags cross over: the rotation lock freezes the zoom, and the zoom lock freezes
        // the angle. An unlocked pinch of 0.01 adds 1 unit.
        EXPECT_FLOAT_EQ(rig->zoom, c.onlyRota ? zoom : zoom + 1.0f);
        EXPECT_FLOAT_EQ(rig->rotateAngle, c.onlyZoom ? angle : angle + 1.0f);
        // Ends the gesture, so the next case begins a new one with its locks cleared. The last
        // case would fail if the locks of the one before it survived.
        rig->ChangedState(OperateState::Not);
    }
}

TEST_F(RigTest, ADragRightMovesTheFocusLeftAndEveryGestureStopsFollowing) {
    Frame(0.02f); // Start: moveSpeed 100 x 96 / 100 dpi
    EXPECT_FLOAT_EQ(rig->moveSpeed, 96.0f);
    auto* ship = engine::GameObject::Create("Ship");
    rig->FollowTrans(ship->transform());
    // TransitionMove takes pixels: 72 / 720 = 0.1, times the speed of 96 gives 9.6. At yaw 0 the
    // right axis is +x, so a drag to the right moves the focus to -9.6.
    rig->TransitionMove({72.0f, 0.0f, 0.0f}); // 0.1 of the shorter side
    EXPECT_NEAR(rig->focusPoint.x, -9.6f, 1e-4f);
    EXPECT_EQ(rig->followTrans(), nullptr);

    rig->useMove = false;
    // Followed again because the drag above let go of the ship. No frame runs from here on, so
    // following itself cannot move the focus away from -9.6.
    rig->FollowTrans(ship->transform());
    rig->AccumulativeMove({0.1f, 0.1f});
    EXPECT_NEAR(rig->focusPoint.x, -9.6f, 1e-4f) << "not moved";
    EXPECT_EQ(rig->followTrans(), nullptr) << "yet following stops";
    // The unary plus turns each lambda into a plain function pointer. Without it the two would
    // have different types and the braced list could not be looped over.
    for (auto gesture : {+[](FightCameraController* r) { r->AccumulativeRotate(1.0f); },
                         +[](FightCameraController* r) { r->AccumulativePinch(0.01f); }}) {
        rig->FollowTrans(ship->transform());
        gesture(rig);
        EXPECT_EQ(rig->followTrans(), nullptr);
    }
}

// A drag up the screen moves the focus against the rig's flattened forward axis, a drag right
// against its right axis.
TEST_F(RigTest, ADragAlongEachScreenAxisMovesTheFocusAgainstThatAxis) {
    const struct {
        const char* name;
        float yaw;
        Vector2 delta;
        // The second component holds world z, as in focusPoint. At yaw 90 the rig's right axis
        // points along -z, so a drag to the right by 0.1 moves the focus by +0.1 on z.
        Vector2 focus; // in moveSpeed units
    } cases[] = {
        {"up, facing +z", 0.0f, {0.0f, 0.1f}, {0.0f, -0.1f}},
        {"up, facing +x", 90.0f, {0.0f, 0.1f}, {-0.1f, 0.0f}},
        {"right, facing +x", 90.0f, {0.1f, 0.0f}, {0.0f, 0.1f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rig->rotateAngle = c.yaw;
        rig->focusPoint = {};
        // The drag works along the axes of the placed rig, so the new yaw has to go through a
        // placement before the move.
        Frame(0.02f);
        // Read after the frame, since the rig's start on its first frame scales the speed by the
        // screen density, here from 100 to 96.
        const float speed = rig->moveSpeed;
        rig->AccumulativeMove(c.delta);
        EXPECT_NEAR(rig->focusPoint.x, c.focus.x * speed, 1e-3f);
        EXPECT_NEAR(rig->focusPoint.y, c.focus.y * speed, 1e-3f);
    }
}

// A turn adds the rotation speed times the finger's angle, after the rotation hook; a pinch adds
// what the zoom hook makes of the reversed step.
TEST_F(RigTest, TurnAndPinchStepsGoThroughTheirSpeedsAndHooks) {
    rig->rotaSpeed = 2.0f;
    rig->rotateAngle = 0.0f;
    rig->AccumulativeRotate(3.0f);
    EXPECT_FLOAT_EQ(rig->rotateAngle, 6.0f);
    rig->rotaModifier = [](float v) { return v + 1.0f; };
    // The hook gets the angle already multiplied by the speed: 3 x 2 = 6 becomes 7, and 6 + 7 =
    // 13. Hooking the bare angle would give (3 + 1) x 2 = 8 and a total of 14.
    rig->AccumulativeRotate(3.0f);
    EXPECT_FLOAT_EQ(rig->rotateAngle, 13.0f);
    rig->zoom = 50.0f;
    rig->zoomModifier = [](float v) { return v * 0.5f; };
    rig->AccumulativePinch(0.1f); // step 10, reversed -10, halved
    EXPECT_FLOAT_EQ(rig->zoom, 45.0f);
    // A hook that returns zero cancels the move, so the focus stays at the origin whatever the
    // drag.
    rig->deltaModifier = [](Vector2) { return Vector2{}; };
    rig->focusPoint = {};
    rig->AccumulativeMove({0.1f, 0.1f});
    EXPECT_EQ(rig->focusPoint, (Vector2{}));
}

TEST_F(RigTest, TurnsAndZoomsAreOffWhileNotAllowed) {
    rig->useRotation = false;
    rig->useZoom = false;
    rig->rotateAngle = 10.0f;
    rig->zoom = 50.0f;
    // Both steps are large enough to show if they got through: 30 degrees and 10 zoom units.
    rig->AccumulativeRotate(30.0f);
    rig->AccumulativePinch(0.1f);
    EXPECT_EQ(rig->rotateAngle, 10.0f);
    EXPECT_EQ(rig->zoom, 50.0f);
}

// Reset returns to the zoom the scene gave before the rig woke and to the angle last set.
TEST_F(RigTest, ResetReturnsToTheZoomGivenBeforeWakingAndTheAngleLastSet) {
    auto* go = engine::GameObject::Create("Rig");
    // An inactive object holds back the rig's waking, which leaves time to set the zoom it will
    // take as its origin. On an active object the rig would already have recorded 50.
    go->SetActive(false);
    auto* fresh = go->AddComponent<FightCameraController>();
    fresh->zoom = 70.0f;
    go->SetActive(true);
    // SetAngle changes both the current angle and the one Reset returns to. The direct writes to
    // zoom and rotateAngle below change only the current values.
    fresh->SetAngle(25.0f);
    fresh->zoom = 90.0f;
    fresh->rotateAngle = 100.0f;
    fresh->Reset();
    EXPECT_EQ(fresh->zoom, 70.0f);
    EXPECT_EQ(fresh->rotateAngle, 25.0f);
}

TEST_F(RigTest, FollowingEasesTheFocusAndEndsWithTheObject) {
    auto* ship = engine::GameObject::Create("Ship");
    ship->transform()->SetPosition({40.0f, 3.0f, -20.0f});
    rig->FollowTrans(ship->transform());
    Frame(0.1f);
    // The focus covers half the gap in a frame of 0.1 s: from 0 to 20 of 40 on x, and from 0 to
    // -10 of -20 on z. The ship's height of 3 plays no part.
    EXPECT_NEAR(rig->focusPoint.x, 20.0f, 1e-4f);
    EXPECT_NEAR(rig->focusPoint.y, -10.0f, 1e-4f);
    // Destroyed at once rather than at the end of a frame, so the next frame finds the followed
    // object already gone and has to let go of it by itself.
    engine::Object::DestroyImmediate(ship);
    Frame(0.1f);
    EXPECT_EQ(rig->followTrans(), nullptr);
    EXPECT_NEAR(rig->focusPoint.x, 20.0f, 1e-4f) << "stays where it was";
}

TEST_F(RigTest, TheFocusIsClampedOnEveryPlacement) {
    // The arguments are a centre and a full size: x runs from 10 - 50 to 10 + 50 and z from -20 to
    // 20. The focus at (500, -500) therefore ends at (60, -20).
    rig->SetFocusRange({10.0f, 0.0f}, {100.0f, 40.0f});
    rig->SetFocus({500.0f, 0.0f, -500.0f});
    Frame(0.02f);
    EXPECT_EQ(rig->focusPoint, (Vector2{60.0f, -20.0f}));
}

TEST_F(RigTest, ResetStepTurnsBackThroughTheNumbersNotTheShortWay) {
    rig->SetAngle(10.0f);
    rig->rotateAngle = 350.0f;
    // ResetStep eases by the time of the last frame. At 0.001 s the yaw goes 12 x 0.001 of the 340
    // degrees back, about 4, to roughly 345.9; the short way would have gone up through 360.
    Frame(0.001f);
    rig->ResetStep(rig->transform()->localPosition());
    EXPECT_LT(rig->rotateAngle, 350.0f);
    EXPECT_GT(rig->rotateAngle, 340.0f) << "passes 340 on its way down to 10";
}

// One step of the animated return per frame: the zoom eases at 5, the yaw at 12 and the rig's
// position at 8 per second of frame time.
TEST_F(RigTest, ResetStepEasesZoomYawAndPositionAtTheirRates) {
    auto* fresh = MakeRig(); // origin zoom 50 and yaw 0
    fresh->zoom = 90.0f;
    fresh->rotateAngle = 100.0f;
    // Places the rig for its new zoom and yaw, and sets the frame time for the step. The starting
    // position must be read after it. The step then takes the zoom from 90 to 80, the yaw from 100
    // to 40 and the position 0.4 of the way.
    Frame(0.05f);
    const Vector3 from = fresh->transform()->localPosition();
    const Vector3 to{40.0f, 0.0f, 20.0f};
    fresh->ResetStep(to);
    EXPECT_NEAR(fresh->zoom, 90.0f + (50.0f - 90.0f) * 5.0f * 0.05f, 1e-3f);
    EXPECT_NEAR(fresh->rotateAngle, 100.0f + (0.0f - 100.0f) * 12.0f * 0.05f, 1e-3f);
    const Vector3 moved = Vector3::Lerp(from, to, 8.0f * 0.05f);
    EXPECT_NEAR(fresh->transform()->localPosition().x, moved.x, 1e-2f);
    EXPECT_NEAR(fresh->transform()->localPosition().z, moved.z, 1e-2f);
}

TEST_F(RigTest, ResetFramesThePointZoomAheadOfTheRig) {
    auto* fresh = MakeRig(); // origin zoom 50 and yaw 0: its values at creation
    fresh->zoom = 80.0f;
    fresh->rotateAngle = 45.0f;
    // No frame runs between this line and Reset, as a placement would overwrite the position from
    // the focus.
    fresh->transform()->SetLocalPosition({0.0f, 30.0f, -50.0f});
    fresh->Reset();
    EXPECT_EQ(fresh->zoom, 50.0f);
    EXPECT_EQ(fresh->rotateAngle, 0.0f);
    // Reset turns the placement round: it keeps the rig where it stands and looks for the focus,
    // using the restored zoom and yaw. Pitch 41.25 at zoom 50 reaches about 37.6 forward, so z
    // goes from -50 to about -12.4.
    const Quaternion rotation = Quaternion::Euler(30.0f + 30.0f * 30.0f / 80.0f, 0.0f, 0.0f);
    const Vector3 ahead = Vector3{0.0f, 30.0f, -50.0f} + (rotation * Vector3::forward()) * 50.0f;
    EXPECT_NEAR(fresh->focusPoint.x, ahead.x, 1e-3f);
    EXPECT_NEAR(fresh->focusPoint.y, ahead.z, 1e-3f);
}

TEST_F(RigTest, ResetStopsFollowingAndClampsThePointAheadIntoTheRange) {
    auto* ship = engine::GameObject::Create("Ship");
    rig->FollowTrans(ship->transform());
    // Centre 0 and size 20 allow -10 to 10 on both axes. The point ahead, near (500, -462),
    // becomes (10, -10) without a frame, so Reset does this clamp itself.
    rig->SetFocusRange({0.0f, 0.0f}, {20.0f, 20.0f});
    rig->transform()->SetLocalPosition({500.0f, 30.0f, -500.0f});
    rig->Reset();
    EXPECT_EQ(rig->followTrans(), nullptr);
    EXPECT_EQ(rig->focusPoint, (Vector2{10.0f, -10.0f}));
}

TEST_F(RigTest, TheAxisTogglesReadBackWhatWasWritten) {
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        // The two toggles get opposite values, so a setter that wrote to the other axis would
        // show.
        rig->SetToggleMoveX(on);
        rig->SetToggleMoveY(!on);
        EXPECT_EQ(rig->ToggleMoveX(), on);
        EXPECT_EQ(rig->ToggleMoveY(), !on);
    }
}

// The border is 0.15 x 1280 = 192 and 0.15 x 720 = 108, and its inner edge still counts as inside.
// A point in the border is refused silently; one off the screen also logs an error for each axis
// it leaves by, x before y.
TEST_F(RigTest, InHotspotKeepsA15PercentBorderAndLogsPointsOffTheScreen) {
    struct Case {
        Vector3 point;
        bool inside;
        std::vector<std::string> lines;
    };
    // 1280 x 720: border 192 x 108.
    const Case cases[] = {
        {{640, 360, 0}, true, {}},
        {{192, 108, 0}, true, {}},
        {{1088, 612, 0}, true, {}},
        {{191, 360, 0}, false, {}},
        {{640, 613, 0}, false, {}},
        {{-5, 800, 0},
         false,
         {"FightCameraController.InHotspot : mousePos.x < 0 : -5",
          "FightCameraController.InHotspot : mousePos.y > Screen.height : 800"}},
        {{1300, -2.5f, 0},
         false,
         {"FightCameraController.InHotspot : mousePos.x > Screen.width : 1300",
          "FightCameraController.InHotspot : mousePos.y < 0 : -2.5"}},
    };
    for (const Case& c : cases) {
        // A new capture per case keeps one point's errors out of the next comparison.
        log::Capture logs;
        EXPECT_EQ(rig->InHotspot(c.point), c.inside) << c.point.x << "," << c.point.y;
        EXPECT_EQ(logs.Errors(), c.lines);
    }
}

// The four numbers shift the limits of -100 to 100, in the order lowest x, highest x, lowest z,
// highest z. With the ground point at x = 5, a second number of -94.99 puts the upper limit at
// 5.01 and accepts it, while -95.01 puts it at 4.99 and refuses it.
TEST_F(RigTest, InRangeWithScreenTestsTheGroundPointInclusivelyOrTheScreenPointForAFlatRay) {
    auto* cameraObject = engine::GameObject::Create("Main Camera", rig->transform());
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    cameraObject->transform()->SetPositionAndRotation({5.0f, 100.0f, 7.0f}, Quaternion::Euler(90.0f, 0.0f, 0.0f));
    const Vector3 centre{640.0f, 360.0f, 0.0f};
    // Looking straight down from (5, 100, 7): the centre ray meets the ground at (5, 7).
    EXPECT_TRUE(rig->InRangeWithScreen(centre, {}));
    EXPECT_TRUE(rig->InRangeWithScreen(centre, {0.0f, -94.99f, 0.0f, 0.0f}));
    EXPECT_FALSE(rig->InRangeWithScreen(centre, {0.0f, -95.01f, 0.0f, 0.0f}));
    EXPECT_FALSE(rig->InRangeWithScreen(centre, {105.01f, 0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(rig->InRangeWithScreen(centre, {0.0f, 0.0f, 106.99f, 0.0f}));
    EXPECT_FALSE(rig->InRangeWithScreen(centre, {0.0f, 0.0f, 107.01f, 0.0f}));
    EXPECT_TRUE(rig->InRangeWithScreen(centre, {0.0f, 0.0f, 0.0f, -92.99f}));
    EXPECT_FALSE(rig->InRangeWithScreen(centre, {0.0f, 0.0f, 0.0f, -93.01f}));
    // A ray to the right of the centre meets the ground right of x = 5, below the camera.
    EXPECT_TRUE(rig->InRangeWithScreen({1280.0f, 360.0f, 0.0f}, {105.0f, 1000.0f, 0.0f, 0.0f}));

    // From a height of 100 the centre ray now runs parallel to the ground and meets it nowhere, so
    // the screen point itself is tested. With unshifted limits, 640 is far past 100.
    cameraObject->transform()->SetRotation(Quaternion::identity()); // looking along the ground
    (void)camera;
    EXPECT_FALSE(rig->InRangeWithScreen(centre, {}));
    // 640 and 360 stand for x and z; every bound exactly on them is inside.
    EXPECT_TRUE(rig->InRangeWithScreen(centre, {0.0f, 540.0f, 0.0f, 260.0f}));
    EXPECT_TRUE(rig->InRangeWithScreen(centre, {740.0f, 540.0f, 460.0f, 260.0f}));
    EXPECT_FALSE(rig->InRangeWithScreen(centre, {740.0f, 540.0f, 460.5f, 260.0f}));
}

TEST_F(RigTest, NonFiniteValuesAreRefusedAndTheOldOnesKept) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    rig->SetAngle(20.0f);
    rig->SetFocus({1.0f, 0.0f, 2.0f});
    // Opened after the two valid calls, so it holds only what the six refused calls log.
    log::Capture logs;
    rig->SetAngle(nan);
    rig->SetFocus({inf, 0.0f, 0.0f});
    // One bad component is enough to refuse the whole range; the valid centre is not taken either.
    rig->SetFocusRange({0.0f, 0.0f}, {nan, 1.0f});
    rig->AccumulativeRotate(inf);
    rig->AccumulativePinch(nan);
    rig->AccumulativeMove({nan, 0.0f});
    EXPECT_EQ(rig->rotateAngle, 20.0f);
    EXPECT_EQ(rig->focusPoint, (Vector2{1.0f, 2.0f}));
    EXPECT_EQ(rig->focusRange, (Vector4{-100.0f, 100.0f, -100.0f, 100.0f}));
    EXPECT_TRUE(std::isfinite(rig->zoom));
    const std::vector<std::string> errors = logs.Errors();
    // Six errors in all, together with one found for each of the six names below, means that each
    // call logged exactly once.
    ASSERT_EQ(errors.size(), 6u);
    for (const char* op :
         {"SetAngle", "SetFocus", "SetFocusRange", "AccumulativeRotate", "AccumulativePinch", "AccumulativeMove"}) {
        bool found = false;
        for (const std::string& e : errors) {
            // Matches only at the start of the line. The " : " after the name keeps SetFocus from
            // being satisfied by the error of SetFocusRange.
            found = found || e.rfind(std::string("FightCameraController.") + op + " : ", 0) == 0;
        }
        EXPECT_TRUE(found) << op;
    }
}

// Makes no rig in advance: the screen size and the quality have to be in place before a rig
// starts.
class ResolutionTest : public testview::GestureTest {};

TEST_F(ResolutionTest, TheRigLowersTheResolutionByQualityAndRestoresItWhenDestroyed) {
    struct Case {
        int width, height, quality;
        int newWidth, newHeight;
    };
    const Case cases[] = {
        {1280, 720, 0, 960, 540},                              // 896 would be below 960: 960 and the height x 0.75
        {1280, 720, -1, 960, 540},                             // unset counts as lowest
        {2000, 1000, 1, 1400, 700},                            // x 0.7
        {1280, 720, 2, 1024, 576},                             // x 0.8
        {1280, 720, 3, 1024, 576},  {1280, 720, 4, 1280, 720}, // high quality: untouched
        {960, 540, 0, 960, 540},                               // 960 wide or less: untouched
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " q" + std::to_string(c.quality));
        engine::Screen::SetResolution(c.width, c.height, false);
        BattleHost::Instance().modelRanderer = c.quality;
        // Drops the lines of earlier cases, so only this rig's message is compared.
        screen.Clear();
        auto* go = engine::GameObject::Create("CameraController");
        go->AddComponent<FightCameraController>();
        Frame(0.02f);
        Frame(0.02f);
        EXPECT_EQ(engine::Screen::width(), c.newWidth);
        EXPECT_EQ(engine::Screen::height(), c.newHeight);
        EXPECT_FALSE(engine::Screen::fullScreen()) << "the mode is kept";
        const bool lowered = c.newWidth != c.width;
        EXPECT_EQ(screen.Lines(),
                  lowered
                      ? std::vector<std::string>{"FightCameraController: resolution " + std::to_string(c.width) +
                                                 "\u00d7" + std::to_string(c.height) + " -> " +
                                                 std::to_string(c.newWidth) + "\u00d7" + std::to_string(c.newHeight)}
                      : std::vector<std::string>{});
        // Destroy takes effect at the end of a frame, so the original size is checked only after
        // one more Frame.
        engine::Object::Destroy(go);
        Frame(0.02f);
        EXPECT_EQ(engine::Screen::width(), c.width);
        EXPECT_EQ(engine::Screen::height(), c.height);
    }
}

// AdjustByDPI scales by a reference density over the actual one: 96 on the desktop platforms and
// 360 on the phones. So 100 x 96 / 192 = 50 and 100 x 360 / 180 = 200. A density of 0 leaves the
// value as it is.
TEST_F(ResolutionTest, DensityAdjustments) {
    struct Case {
        engine::RuntimePlatform platform;
        float dpi;
        float expected;
    };
    const Case cases[] = {
        {engine::RuntimePlatform::LinuxPlayer, 0.0f, 100.0f},    {engine::RuntimePlatform::LinuxPlayer, 192.0f, 50.0f},
        {engine::RuntimePlatform::IPhonePlayer, 720.0f, 50.0f},  {engine::RuntimePlatform::Android, 180.0f, 200.0f},
        {engine::RuntimePlatform::WindowsPlayer, 96.0f, 100.0f},
    };
    for (const Case& c : cases) {
        engine::Application::SetPlatform(c.platform);
        engine::Screen::SetDpi(c.dpi);
        EXPECT_FLOAT_EQ(FightCameraController::AdjustByDPI(100.0f), c.expected) << c.dpi;
    }
    // ScreenByDPI multiplies by width / 1136, held between 1 and 2.4: 2272 doubles 60 to 120, 500
    // leaves 100 alone, and 3000 would give 2.64 but stops at 240. Naming the type of the first
    // tuple lets the others be plain braces.
    for (auto [width, value, expected] :
         {std::tuple{1136, 100.0f, 100.0f}, {3000, 100.0f, 240.0f}, {500, 100.0f, 100.0f}, {2272, 60.0f, 120.0f}}) {
        engine::Screen::SetResolution(width, 640);
        EXPECT_FLOAT_EQ(FightCameraController::ScreenByDPI(value), expected) << width;
    }
}

} // namespace
} // namespace vor
