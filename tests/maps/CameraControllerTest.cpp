// The map camera: gestures, the growing pan area, timed moves and their callbacks, the view test.

#include <gtest/gtest.h>

#include <cmath>

#include "core/input/MapInput.h"
#include "maps/CameraController.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/lua/State.h"

namespace vor::test {
namespace {

using engine::Vector2;
using engine::Vector3;

class CameraControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Screen::SetResolution(800, 600);
        go = engine::GameObject::Create("MapCamera");
        go->transform()->SetEulerAngles({45.0f, 0.0f, 0.0f});
        go->AddComponent<engine::Camera>();
        cc = go->AddComponent<CameraController>();
        input = go->GetComponent<MapInput>();
        Frames(1);
    }
    void TearDown() override { engine::Engine::Reset(); }
    static void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) {
            engine::Engine::Step(dt);
        }
    }
    engine::GameObject* go = nullptr;
    CameraController* cc = nullptr;
    MapInput* input = nullptr;
};

TEST_F(CameraControllerTest, CreationLooksAtTheOriginFromTheFirstDistance) {
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(go->scene().name(), "DontDestroyOnLoad") << "the camera and its gestures survive scene loads";
    EXPECT_EQ(CameraController::Instance(), cc);
    EXPECT_NEAR(cc->Distance(), 350.0f, 1e-2f);
    EXPECT_NEAR(cc->LookAt().x, 0.0f, 1e-3f);
    EXPECT_NEAR(cc->LookAt().z, 0.0f, 1e-3f);
}

TEST_F(CameraControllerTest, WithTheDefaultsPinchAndRotateDoNothing) {
    const Vector3 position = go->transform()->position();
    const Vector3 euler = go->transform()->eulerAngles();
    input->onZoom(300.0f);
    input->onRotate({200.0f, 0.0f});
    Frames(40);
    EXPECT_NEAR(cc->Distance(), 350.0f, 1e-2f);
    EXPECT_LT(Vector3::Distance(go->transform()->position(), position), 1e-3f);
    EXPECT_LT(Vector3::Distance(go->transform()->eulerAngles(), euler), 1e-3f);
}

TEST_F(CameraControllerTest, RotateTurnsTheYawWithinItsLimits) {
    cc->FreezeRotation = false;
    struct Case {
        float delta;
        float yaw; // signed, degrees
    };
    // A tenth of the gesture in degrees, to the right for a positive one; a yaw past 180 counts
    // as negative before it is held within -90 and 90 (a turn of 200 is one of -160).
    const Case cases[] = {{100.0f, 10.0f}, {-100.0f, -10.0f}, {1200.0f, 90.0f}, {-1200.0f, -90.0f}, {2000.0f, -90.0f}};
    for (const Case& c : cases) {
        go->transform()->SetEulerAngles({45.0f, 0.0f, 0.0f});
        input->onRotate({c.delta, 0.0f});
        const float y = go->transform()->eulerAngles().y;
        EXPECT_NEAR(y > 180.0f ? y - 360.0f : y, c.yaw, 1e-2f) << c.delta;
        EXPECT_NEAR(go->transform()->eulerAngles().x, 45.0f, 1e-2f) << "the pitch is kept";
    }
}

TEST_F(CameraControllerTest, PanAreaGrowsAsTheCameraComesCloser) {
    cc->IsZoom = true;
    struct Case {
        float pinch;
        float distance;
        float bound;
    };
    // Out to the far distance, in to the near one: the bounds for t = 0 and t = 1.
    for (const Case c : {Case{-1e6f, 500.0f, 750.0f}, Case{1e6f, 100.0f, 937.5f}}) {
        input->onZoom(c.pinch);
        Frames(40);
        EXPECT_NEAR(cc->Distance(), c.distance, 1e-3f);
        for (const Vector3 p : {Vector3{5000, 0, 5000}, Vector3{-5000, 3, -5000}}) {
            const Vector3 q = cc->ClampLookAt(p);
            EXPECT_NEAR(std::fabs(q.x), c.bound, 1e-3f) << c.distance;
            EXPECT_NEAR(std::fabs(q.z), c.bound, 1e-3f) << c.distance;
            EXPECT_EQ(q.y, p.y);
        }
        const Vector3 inside = cc->ClampLookAt({100.0f, 0.0f, -200.0f});
        EXPECT_EQ(inside.x, 100.0f);
        EXPECT_EQ(inside.z, -200.0f);
    }
}

// A base area widened by a script after creation keeps the growth it was created with, and x
// then stops at minRect's outer limit on both sides; z has no such limit.
TEST_F(CameraControllerTest, ThePanAreaStopsAtTheOuterLimitOnX) {
    cc->maxRect = engine::Rect{-900.0f, -900.0f, 1800.0f, 1800.0f};
    cc->IsZoom = true;
    input->onZoom(1e6f);
    Frames(40);
    ASSERT_NEAR(cc->Distance(), 100.0f, 1e-3f);
    for (const float side : {1.0f, -1.0f}) {
        const Vector3 q = cc->ClampLookAt({5000.0f * side, 0.0f, 5000.0f * side});
        EXPECT_NEAR(q.x, 1000.0f * side, 1e-3f);
        EXPECT_NEAR(q.z, 1125.0f * side, 1e-3f);
    }
}

// A base area deeper than it is wide: its depth grows by its own factor, 0.5 here against the
// width's 0.25, so at the nearest distance z reaches 750 and x 937.5.
TEST_F(CameraControllerTest, TheDepthOfTheAreaGrowsByItsOwnFactor) {
    engine::Object::DestroyImmediate(go);
    go = engine::GameObject::Create("MapCamera");
    go->SetActive(false);
    go->transform()->SetEulerAngles({45.0f, 0.0f, 0.0f});
    go->AddComponent<engine::Camera>();
    cc = go->AddComponent<CameraController>();
    cc->maxRect = engine::Rect{-750.0f, -500.0f, 1500.0f, 1000.0f};
    go->SetActive(true); // the factors are taken as it wakes
    input = go->GetComponent<MapInput>();
    ASSERT_NE(input, nullptr);
    Frames(1);
    cc->IsZoom = true;
    input->onZoom(1e6f);
    Frames(40);
    ASSERT_NEAR(cc->Distance(), 100.0f, 1e-3f) << "the nearest distance";
    const Vector3 q = cc->ClampLookAt({5000, 0, -5000});
    EXPECT_NEAR(q.x, 937.5f, 1e-3f);
    EXPECT_NEAR(q.z, -750.0f, 1e-3f);
}

TEST_F(CameraControllerTest, PinchFollowsThePitchButABorderZoomDoesNot) {
    cc->IsZoom = true;
    input->onZoom(-1e6f);
    Frames(40);
    EXPECT_NEAR(go->transform()->eulerAngles().x, 60.0f, 1e-2f);
    input->onZoom(1e6f);
    Frames(40);
    EXPECT_NEAR(go->transform()->eulerAngles().x, 30.0f, 1e-2f);

    // Beyond the base area a zoom-out is capped at -50 and runs through the move action.
    cc->ForceTo({0.0f, 0.0f, -740.0f});
    Frames(20);
    ASSERT_GT(std::fabs(go->transform()->position().z), 750.0f);
    const float before = cc->Distance();
    input->onZoom(-5000.0f);
    EXPECT_TRUE(cc->MoveAction().runDist);
    EXPECT_NEAR(cc->MoveAction().nextDistance, before + 5.0f, 1e-3f);
    Frames(40);
    EXPECT_NEAR(cc->Distance(), before + 5.0f, 1e-3f);
    EXPECT_NEAR(go->transform()->eulerAngles().x, 30.0f, 1e-2f);
}

// A border zoom moves the distance with the look-at; once that move is stopped or its callback
// has run, a later move keeps the distance where it is.
TEST_F(CameraControllerTest, AnEndedBorderZoomLeavesLaterMovesDistanceAlone) {
    for (const bool stopped : {true, false}) {
        SCOPED_TRACE(stopped ? "stopped by a drag" : "ended with its callback");
        cc->IsZoom = true;
        cc->ForceTo({0.0f, 0.0f, -740.0f});
        Frames(20);
        input->onZoom(-5000.0f);
        ASSERT_TRUE(cc->MoveAction().runDist);
        int fired = 0;
        if (stopped) {
            Frames(2);
            input->onMove({1.0f, 0.0f});
        } else {
            cc->MoveTo(cc->LookAt() + Vector3{0.0f, 0.0f, 20.0f}, [&] { ++fired; });
            Frames(60);
            EXPECT_EQ(fired, 1);
        }
        EXPECT_FALSE(cc->MoveAction().runDist);
        const float distance = cc->Distance();
        cc->MoveTo({0.0f, 0.0f, -600.0f}, nullptr);
        Frames(3);
        EXPECT_FLOAT_EQ(cc->Distance(), distance);
        Frames(60);
    }
}

TEST_F(CameraControllerTest, MoveOntoTheCurrentPointFiresOnTheNextFrame) {
    int fired = 0;
    cc->MoveTo(cc->LookAt(), [&] { ++fired; });
    EXPECT_NEAR(cc->MoveAction().Duration, 0.001f, 1e-6f);
    EXPECT_EQ(fired, 0);
    Frames(1);
    EXPECT_EQ(fired, 1);
    Frames(3);
    EXPECT_EQ(fired, 1);
}

TEST_F(CameraControllerTest, ForceOntoTheCurrentPointStartsNothingAndOnlyADragDropsTheOldCallback) {
    int fired = 0;
    cc->MoveTo({100.0f, 0.0f, 0.0f}, [&] { ++fired; });
    Frames(1);
    const Vector3 here = cc->LookAt();
    cc->ForceTo(here);
    EXPECT_FALSE(cc->MoveAction().HasAction());
    Frames(40);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(cc->LookAt(), here);

    // A drag stops the idle action and drops the callback with it: a later move never fires it.
    input->onMove({1.0f, 0.0f});
    cc->ForceTo(here + Vector3{30.0f, 0.0f, 0.0f});
    Frames(40);
    EXPECT_EQ(fired, 0);
}

TEST_F(CameraControllerTest, DragIsIgnoredOnlyWhileAScriptedMoveRuns) {
    cc->MoveTo({200.0f, 0.0f, 0.0f}, [] {});
    Frames(1);
    const Vector3 during = cc->LookAt();
    input->onMove({100.0f, 0.0f});
    EXPECT_EQ(cc->LookAt(), during);
    EXPECT_TRUE(cc->MoveAction().HasAction());

    // A glide and a callback-less move are stopped by the drag at once.
    Frames(40);
    for (int kind = 0; kind < 2; ++kind) {
        if (kind == 0) {
            input->onMoveEnd({-300.0f, 0.0f});
        } else {
            cc->MoveTo({-200.0f, 0.0f, 0.0f}, nullptr);
        }
        Frames(1);
        ASSERT_TRUE(cc->MoveAction().HasAction()) << kind;
        const Vector3 before = cc->LookAt();
        input->onMove({10.0f, 0.0f}); // the map follows the finger: look-at moves left by 1
        EXPECT_FALSE(cc->MoveAction().HasAction()) << kind;
        EXPECT_NEAR(cc->LookAt().x, before.x - 1.0f, 1e-3f) << kind;
        Frames(5);
        EXPECT_NEAR(cc->LookAt().x, before.x - 1.0f, 1e-3f) << kind;
    }
}

TEST_F(CameraControllerTest, CallbackThatBeginsANewMoveLosesItsCallback) {
    int inner = 0;
    cc->MoveTo({50.0f, 0.0f, 0.0f}, [&] { cc->MoveTo({-50.0f, 0.0f, 0.0f}, [&] { ++inner; }); });
    Frames(60);
    EXPECT_NEAR(cc->LookAt().x, -50.0f, 1e-3f);
    EXPECT_EQ(inner, 0);
}

TEST_F(CameraControllerTest, TrackAndUnTrack) {
    engine::GameObject* planet = engine::GameObject::Create("Planet");
    planet->transform()->SetPosition({120.0f, 0.0f, 80.0f});
    Frames(30); // past the second take of the way-back point (the camera's place 0.52 s in)
    // Three arguments: the way back is the world origin.
    cc->TrackCamera(planet->transform(), 5.0f, {});
    Frames(40);
    EXPECT_NEAR(cc->LookAt().x, 120.0f, 1e-3f);
    cc->UnTrackCamera(1.0f, {});
    Frames(40);
    EXPECT_NEAR(cc->LookAt().x, 0.0f, 1e-3f);
    EXPECT_NEAR(cc->LookAt().z, 0.0f, 1e-3f);
    // Four arguments without the reset: back to where the object was at the end of the track.
    cc->TrackCamera(planet->transform(), 5.0f, {}, false);
    Frames(40);
    planet->transform()->SetPosition({-60.0f, 0.0f, 10.0f});
    cc->ForceTo({0.0f, 0.0f, 0.0f});
    Frames(20);
    cc->UnTrackCamera(1.0f, {});
    Frames(40);
    EXPECT_NEAR(cc->LookAt().x, 120.0f, 1e-3f);
    EXPECT_NEAR(cc->LookAt().z, 80.0f, 1e-3f);
}

TEST_F(CameraControllerTest, TheWayBackIsWhereTheCameraStoodAtItsStartAndHalfASecondLater) {
    // Taken on the first frame (the camera above and behind the origin), then again 0.52 s on.
    const Vector3 first = go->transform()->position();
    cc->UnTrackCamera(0.0f, {});
    EXPECT_NEAR(cc->MoveAction().Target.z, first.z, 1e-3f);
    cc->ForceTo({100.0f, 0.0f, 0.0f});
    Frames(30);
    const Vector3 later = go->transform()->position();
    ASSERT_NEAR(later.x, 100.0f, 1e-3f);
    cc->UnTrackCamera(0.0f, {});
    EXPECT_NEAR(cc->MoveAction().Target.x, 100.0f, 1e-3f);
    EXPECT_NEAR(cc->MoveAction().Target.z, later.z, 1e-3f);
}

TEST_F(CameraControllerTest, PlacementsTellOnUpdateAndPansFollowTheYaw) {
    int updates = 0;
    cc->onUpdate = [&] { ++updates; };
    const Vector3 still = go->transform()->position();
    cc->Shake({1.0f, 0.0f, 0.0f});
    EXPECT_LT(Vector3::Distance(go->transform()->position(), still + Vector3{1.0f, 0.0f, 0.0f}), 1e-3f);
    cc->ResetTransform();
    EXPECT_EQ(updates, 0) << "a shake and a reset are no placements";
    input->onMove({10.0f, 0.0f});
    EXPECT_EQ(updates, 1);

    // Turned a quarter to the right, a drag to the right moves the look-at point along +z.
    cc->FreezeRotation = false;
    input->onRotate({900.0f, 0.0f});
    const Vector3 before = cc->LookAt();
    input->onMove({10.0f, 0.0f});
    EXPECT_NEAR(cc->LookAt().x, before.x, 1e-3f);
    EXPECT_NEAR(cc->LookAt().z, before.z + 1.0f, 1e-3f);
}

TEST_F(CameraControllerTest, EnableInputSwitchesTheGestures) {
    cc->EnableInput(false);
    EXPECT_FALSE(input->enabled());
    cc->EnableInput(true);
    EXPECT_TRUE(input->enabled());
}

TEST_F(CameraControllerTest, TheCentreSquareIsUISizePixelsEachWay) {
    // Ground points under screen points around the centre of 800 × 600.
    const auto ground = [this](float sx, float sy) {
        const engine::Ray ray = cc->ScreenPointToRay({sx, sy, 0.0f});
        return ray.GetPoint(-ray.origin.y / ray.direction.y);
    };
    struct Case {
        float dx, dy;
        bool inView;
    };
    const Case cases[] = {{5.0f, 5.0f, true},    {-5.0f, -5.0f, true}, {15.0f, 8.0f, false},
                          {-15.0f, 8.0f, false}, {8.0f, 15.0f, false}, {8.0f, -15.0f, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(cc->IsPointInView(ground(400.0f + c.dx, 300.0f + c.dy), 0, 10), c.inView) << c.dx << "," << c.dy;
    }
}

TEST_F(CameraControllerTest, TheGesturesGoWithTheController) {
    const engine::Ref<engine::GameObject> object(go);
    engine::Object::Destroy(cc);
    Frames(1);
    EXPECT_FALSE(object) << "the gestures' object, the camera's own, is destroyed";
}

TEST_F(CameraControllerTest, MoveToStaysInThePanAreaForceToDoesNotAndResetLooksAgain) {
    cc->MoveTo({5000.0f, 0.0f, 0.0f}, nullptr);
    Frames(40);
    EXPECT_LT(cc->LookAt().x, 1000.0f);
    EXPECT_GT(cc->LookAt().x, 700.0f);
    cc->ForceTo({5000.0f, 0.0f, 0.0f});
    Frames(40);
    EXPECT_NEAR(cc->LookAt().x, 5000.0f, 1e-2f);

    // Back where it was made, and looking from there again.
    engine::GameObject* other = engine::GameObject::Create("OtherMapCamera");
    other->transform()->SetPosition({0.0f, 100.0f, -100.0f});
    other->transform()->SetEulerAngles({45.0f, 0.0f, 0.0f});
    other->AddComponent<engine::Camera>();
    auto* made = other->AddComponent<CameraController>();
    made->ForceTo({300.0f, 0.0f, 0.0f});
    Frames(40);
    made->ResetTransform();
    EXPECT_LT(Vector3::Distance(other->transform()->position(), {0.0f, 100.0f, -100.0f}), 1e-3f);
    EXPECT_NEAR(made->LookAt().x, 0.0f, 1e-2f);
    EXPECT_NEAR(made->LookAt().z, 0.0f, 1e-2f);
}

TEST_F(CameraControllerTest, TrackAndUnTrackCallTheScriptAtTheirEnd) {
    lua::State state;
    state.DoString("ends = 0; function onEnd() ends = ends + 1 end");
    engine::GameObject* planet = engine::GameObject::Create("Planet");
    planet->transform()->SetPosition({60.0f, 0.0f, 0.0f});
    cc->TrackCamera(planet->transform(), 5.0f, state.Get("onEnd").AsFunction());
    Frames(40);
    EXPECT_EQ(state.Get("ends").AsInteger(), 1);
    cc->UnTrackCamera(1.0f, state.Get("onEnd").AsFunction());
    Frames(40);
    EXPECT_EQ(state.Get("ends").AsInteger(), 2);
}

TEST_F(CameraControllerTest, TheGlideAndTheBorderZoomFollowTheLastDrag) {
    // A glide goes on against the finger for at most half a second.
    const Vector3 before = cc->LookAt();
    input->onMoveEnd({-300.0f, 0.0f});
    EXPECT_FLOAT_EQ(cc->MoveAction().Duration, 0.5f);
    EXPECT_NEAR(cc->MoveAction().Target.x, before.x + 30.0f, 1e-3f);

    // Beyond the base area a zoom-out backs off by the last drag over 5, not over MoveScale.
    cc->IsZoom = true;
    cc->ForceTo({0.0f, 0.0f, -740.0f});
    Frames(20);
    input->onMove({-10.0f, 0.0f});
    const Vector3 from = cc->LookAt();
    int fired = 0;
    cc->MoveTo(from, [&] { ++fired; });
    input->onZoom(-100.0f);
    EXPECT_NEAR(cc->MoveAction().Target.x, from.x + 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(cc->MoveAction().Duration, 0.5f);
    EXPECT_TRUE(cc->MoveAction().runDist);
    Frames(40);
    EXPECT_EQ(fired, 0) << "the border zoom drops a scripted move's callback";
}

TEST_F(CameraControllerTest, ABorderZoomIsAZoomOutBeyondTheBaseAreaOnEitherAxis) {
    cc->IsZoom = true;
    struct Case {
        Vector3 lookAt;
        float pinch;
        bool border;
    };
    // The camera stands 247 behind the look-at point on z: beyond 750 on x, or on z.
    const Case cases[] = {
        {{800.0f, 0.0f, 0.0f}, -100.0f, true},
        {{0.0f, 0.0f, -600.0f}, -100.0f, true},
        {{0.0f, 0.0f, -600.0f}, 100.0f, false}, // zooming in is a plain zoom
        {{0.0f, 0.0f, 0.0f}, -100.0f, false},
    };
    for (const Case& c : cases) {
        cc->ForceTo(c.lookAt);
        Frames(20);
        input->onZoom(c.pinch);
        EXPECT_EQ(cc->ZoomAction().HasAction(), !c.border) << c.lookAt.x << "," << c.lookAt.z << " " << c.pinch;
        Frames(40);
    }
}

TEST_F(CameraControllerTest, WithoutZoomPitchAZoomKeepsThePitch) {
    cc->IsZoom = true;
    cc->ZoomPitch = false;
    input->onZoom(-1e6f);
    Frames(40);
    EXPECT_NEAR(cc->Distance(), 500.0f, 1e-3f);
    EXPECT_NEAR(go->transform()->eulerAngles().x, 45.0f, 1e-2f);
}

TEST_F(CameraControllerTest, PointInViewOfTheGroundArea) {
    struct Case {
        Vector3 point;
        unsigned offset;
        unsigned ui;
        bool inView;
    };
    // The camera looks at the origin at 45°, 350 away.
    const Case cases[] = {
        {{0, 0, 0}, 0, 0, true},      {{0, 99, 0}, 0, 0, true}, // y is ignored
        {{5000, 0, 0}, 0, 0, false},                            // far off the side
        {{0, 0, -2000}, 0, 0, false},                           // behind the camera
        {{0, 0, 0}, 0, 10, true},                               // the square around the centre
        {{60, 0, 0}, 0, 10, false},                             // outside the small square
        {{60, 0, 0}, 100, 10, true},                            // the offset widens it
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cc->IsPointInView(c.point, c.offset, c.ui), c.inView) << c.point.x << "," << c.point.z;
    }
    // Rolled so that one upper corner looks above the horizon: that corner is the origin, and
    // the area it would have covered is out of view.
    go->transform()->SetEulerAngles({25.0f, 0.0f, 30.0f});
    EXPECT_TRUE(cc->IsPointInView({0.0f, 0.0f, -50.0f}, 0, 0));
    EXPECT_FALSE(cc->IsPointInView({-200.0f, 0.0f, 50.0f}, 0, 0));
    // Looking above the horizon: the upper corners miss the plane and collapse to the origin.
    go->transform()->SetEulerAngles({5.0f, 0.0f, 0.0f});
    EXPECT_FALSE(cc->IsPointInView({0.0f, 0.0f, 0.0f}, 0, 0)); // on an edge of the degenerate shape
}

TEST_F(CameraControllerTest, NonFinitePointsAreRefused) {
    log::Capture capture;
    const Vector3 before = cc->LookAt();
    cc->MoveTo({NAN, 0.0f, 0.0f}, nullptr);
    cc->ForceTo({INFINITY, 0.0f, 0.0f});
    Frames(5);
    EXPECT_EQ(cc->LookAt(), before);
    EXPECT_TRUE(capture.Contains("CameraController.MoveTo : "));
    EXPECT_TRUE(capture.Contains("CameraController.ForceTo : "));
}

} // namespace
} // namespace vor::test
