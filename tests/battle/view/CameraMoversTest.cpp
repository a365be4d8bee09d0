// The end swing, the view camera and the shake.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/view/FightCameraFollow.h"
#include "battle/view/FightCameraViewer.h"
#include "battle/view/ShakeCamera.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/camera/CameraPath.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/log/Log.h"
#include "platform/lua/ClassBinders.h"
#include "platform/lua/State.h"
#include "tests/battle/view/GestureTestSupport.h"

namespace vor {
namespace {

using engine::GameObject;
using engine::Vector3;
using Logic::Fight::FightCameraFollow;
using Logic::Fight::FightCameraViewer;
using Lines = std::vector<std::string>;

// Compares each axis by itself, so eps bounds the error per axis and not the distance between the
// points; a failure names the axis that is off.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// --- the end swing ---

class SwingTest : public testview::GestureTest {
protected:
    // The camera's start matters to the swing, because the side it looks from decides where the
    // flight ends.
    void SetUp() override {
        GestureTest::SetUp();
        camera = GameObject::Create("Main Camera");
        camera->transform()->SetPosition({0.0f, 10.0f, -100.0f});
        follow = camera->AddComponent<FightCameraFollow>();
    }
    GameObject* camera = nullptr;
    FightCameraFollow* follow = nullptr;
};

TEST_F(SwingTest, FliesToThePointAboveAndBehindThenCirclesItAtOneDistanceWhileTheGameRunsSlower) {
    const Vector3 target{20.0f, 0.0f, 0.0f};
    follow->Action(10.0f, target, 2.0f);
    EXPECT_EQ(engine::Time::timeScale(), 0.7f);
    const Vector3 d = (Vector3{0.0f, 10.0f, -100.0f} - target).normalized();
    // The end point lies from the target towards the camera, using only the ground part of the
    // unit direction, then 40 up. Here d is about (-0.195, 0.098, -0.976), which gives roughly
    // (4.4, 40, -78.1). As d is not made unit length again without its height, the ground distance
    // comes out slightly under 80.
    ExpectNear(follow->lastVector, target + Vector3{d.x, 0.0f, d.z} * 80.0f + Vector3{0.0f, 40.0f, 0.0f});
    EXPECT_FLOAT_EQ(follow->realSpeed, 7.5f);
    EXPECT_EQ(screen.Lines(), (Lines{"FightCameraFollow: swing"}));

    int frames = 0;
    float lastFlight = 0.0f; // the distance left after the last frame of the flight
    // The cap on frames ends the loop if the flight never arrives, and the assert after it then
    // reports that. The distance is taken before each frame, so after the loop it holds what the
    // last flying frame started with.
    while (follow->state == FightCameraFollow::FollowState::One && frames++ < 1000) {
        lastFlight = (camera->transform()->position() - follow->lastVector).magnitude();
        Frame(0.02f);
    }
    ASSERT_EQ(follow->state, FightCameraFollow::FollowState::Two);
    // Each frame closes 0.15 of the way: the last frame flew from under 0.25 / 0.85 away.
    EXPECT_GE(lastFlight, 0.25f);
    EXPECT_LT(lastFlight, 0.25f / 0.85f);
    // The flight closes a share of the way and would never quite arrive by itself, so the last
    // frame has to set the camera on the point. The circle's radius depends on that exact start.
    ExpectNear(camera->transform()->position(), follow->lastVector, 1e-4f);
    EXPECT_EQ(follow->timer, 0.0f) << "the circling clock starts in the circle";
    const float radius = (follow->lastVector - target).magnitude();
    float yaw = camera->transform()->eulerAngles().y;
    // The share of one frame, 0.02 * 7.5 = 0.15, is taken from unscaled time; the circle turns by
    // 5 * 0.15 = 0.75 degrees a frame.
    const float t = 0.02f * follow->realSpeed;
    int circling = 0;
    while (follow->actioned) {
        ++circling;
        EXPECT_EQ(engine::Time::timeScale(), 0.7f);
        Frame(0.02f);
        const float now = camera->transform()->eulerAngles().y;
        // The remainder folds the difference into ±180 degrees, so a step from 0.3 to 359.55
        // counts as 0.75 and not as -359.25. The sign also fixes the direction: yaw falls.
        EXPECT_NEAR(std::remainder(yaw - now, 360.0f), 5.0f * t, 1e-2f);
        EXPECT_NEAR((camera->transform()->position() - target).magnitude(), radius, 1e-2f);
        yaw = now;
    }
    EXPECT_GT(follow->timer, 2.0f);
    EXPECT_LT(follow->timer, 2.03f);
    // The swing ends once the timer is past 2 and not on reaching it: 101 frames of 0.02 make
    // 2.02. On game time, at 0.7, it would take over 140 frames.
    EXPECT_EQ(circling, 101) << "2 s of real time, though the game runs at 0.7";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(screen.Lines(), (Lines{"FightCameraFollow: swing", "FightCameraFollow: swing end"}));
}

TEST_F(SwingTest, ASwingCutShortOrWithoutTimeLeavesTheGameAtFullSpeed) {
    struct Case {
        const char* name;
        void (*cut)(GameObject*);
        float time;
    };
    // Two cases ask for 4 s but are cut after one frame, so the speed can only come back through
    // the cut itself. The third is never cut and shows that a swing of no length does not leave
    // the game slowed.
    const Case cases[] = {
        {"destroyed", [](GameObject* go) { engine::Object::Destroy(go); }, 4.0f},
        {"switched off", [](GameObject* go) { go->GetComponent<FightCameraFollow>()->SetEnabled(false); }, 4.0f},
        {"no time", [](GameObject*) {}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = GameObject::Create("Camera");
        auto* f = go->AddComponent<FightCameraFollow>();
        f->Action(5.0f, {}, c.time);
        Frame(0.02f);
        c.cut(go);
        Frame(0.02f);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
}

// --- the view camera ---

class ViewerTest : public testview::GestureTest {
protected:
    // The camera hangs under the rig with a zero local pose, the pose a finished view must give
    // back. The callbacks write into one journal, so tests can check their order as well as their
    // arguments, and the suspend callback answers with whatever offer holds, null until a test
    // sets it.
    void SetUp() override {
        GestureTest::SetUp();
        GameObject* rig = GameObject::Create("CameraController");
        rig->transform()->SetPosition({0.0f, 50.0f, -50.0f});
        cameraObject = GameObject::Create("Main Camera", rig->transform());
        GameObject* go = GameObject::Create("Viewer");
        animator = GameObject::Create("Path", go->transform())->AddComponent<engine::CameraPathAnimator>();
        viewer = go->AddComponent<FightCameraViewer>();
        viewer->SetViewCamera(cameraObject->AddComponent<engine::Camera>());
        a = Ship("A", {100.0f, 0.0f, 0.0f});
        b = Ship("B", {0.0f, 0.0f, 100.0f});
        viewer->SetCallbackFunc(
            [this](bool v) { journal.push_back("before " + std::to_string(v)); },
            [this](bool v, bool ui) { journal.push_back("after " + std::to_string(v) + " " + std::to_string(ui)); },
            [this](engine::Transform* shown) {
                journal.push_back("suspend " + Name(shown));
                return offer;
            });
        Frame(0.02f);
        m_now = 5.0; // well past the debounce of a first start
    }
    GameObject* Ship(const char* name, Vector3 at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go;
    }
    static std::string Name(const engine::Transform* t) { return t != nullptr ? t->gameObject()->name() : "none"; }
    void Seconds(float seconds) {
        // Rounds instead of cutting, so a quotient that falls just below a whole number does not
        // lose a frame: 0.6 s is six frames.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.1f)); ++i) {
            Frame(0.1f);
        }
    }

    GameObject* cameraObject = nullptr;
    engine::CameraPathAnimator* animator = nullptr;
    FightCameraViewer* viewer = nullptr;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    // The ship handed to the viewer when it asks for the next one.
    engine::Transform* offer = nullptr;
    Lines journal;
};

TEST_F(ViewerTest, AViewCutsInHandsTheCameraToThePathAndSwitchesEvery25Seconds) {
    EXPECT_FALSE(animator->enabled()) << "switched off before the first frame";
    ASSERT_NE(viewer->CacheViewTrans(), nullptr);
    EXPECT_EQ(viewer->CacheViewTrans()->gameObject()->name(), "CacheViewTrans");

    viewer->SetViewTransform(a->transform(), 500, true, true);
    EXPECT_TRUE(viewer->IsViewPathing());
    EXPECT_EQ(journal, (Lines{"before 1"}));
    // The camera is handed over half a second after the start: at 0.4 s only the before callback
    // has run, at 0.6 s the after callback has too. Its second value is the last argument of the
    // start.
    Seconds(0.4f);
    EXPECT_EQ(journal, (Lines{"before 1"}));
    Seconds(0.2f);
    EXPECT_EQ(journal, (Lines{"before 1", "after 1 1"}));
    EXPECT_TRUE(animator->enabled());
    EXPECT_TRUE(animator->isPlaying());
    EXPECT_EQ(animator->animationObject.get(), cameraObject->transform());
    EXPECT_EQ(animator->orientationTarget.get(), a->transform());

    offer = b->transform();
    journal.clear();
    // Brings the view to 24.6 s, still short of the 25; the next second crosses it. The viewer
    // then asks with the ship on show and starts a cut to the one offered.
    Seconds(24.0f);
    EXPECT_TRUE(journal.empty());
    ExpectNear(viewer->CacheViewTrans()->position(), a->transform()->position()); // the last known place
    Seconds(1.0f);
    EXPECT_EQ(journal, (Lines{"suspend A", "before 1"})) << "a cut, and no after";
    // Lets the cut's half second pass, after which the path looks at the new ship. The view itself
    // never stopped, which is why no after callback follows.
    Seconds(0.6f);
    EXPECT_EQ(animator->orientationTarget.get(), b->transform());
    EXPECT_EQ(viewer->CurrentViewTrans(), b->transform());
    EXPECT_EQ(journal, (Lines{"suspend A", "before 1"}));

    journal.clear();
    animator->orientationTarget = a->transform(); // the path turns the camera away until the end
    viewer->UnSetViewTransform(false);
    // The end has a cut of its own, and just after it the path lets go of the camera and the local
    // pose is zero again. Here the after callback gets the flag given to the end call.
    Seconds(0.6f);
    EXPECT_EQ(journal, (Lines{"before 0", "after 0 0"}));
    EXPECT_FALSE(animator->enabled());
    EXPECT_EQ(animator->animationObject.get(), nullptr);
    EXPECT_EQ(cameraObject->transform()->localPosition(), Vector3{});
    EXPECT_EQ(cameraObject->transform()->localRotation(), engine::Quaternion::identity());
    EXPECT_EQ(screen.Lines(),
              (Lines{"FightCameraViewer: view A", "FightCameraViewer: switch B", "FightCameraViewer: end"}));
}

TEST_F(ViewerTest, StartsWithinASecondOrWhileViewingAreIgnored) {
    viewer->SetViewTransform(a->transform(), 500, true, true);
    // Comes while the first view runs and must neither replace it nor wait its turn, hence the
    // check after the cut.
    viewer->SetViewTransform(b->transform(), 500, true, true);
    Seconds(0.6f);
    EXPECT_EQ(viewer->CurrentViewTrans(), a->transform());
    viewer->UnSetViewTransform(true);
    viewer->SetViewTransform(b->transform(), 500, true, true);
    EXPECT_FALSE(viewer->IsViewPathing()) << "0.6 s after the last start";
    // The wait counts from the last start, not from the end: 0.6 s was too soon, 1.6 s is enough.
    m_now += 1.0;
    viewer->SetViewTransform(b->transform(), 500, true, true);
    EXPECT_TRUE(viewer->IsViewPathing());
    EXPECT_EQ(viewer->CurrentViewTrans(), b->transform());
}

// A retarget and an end apply only while a view runs; a retarget moves the look-at target and the
// cached place to the new ship and restarts the 25 s before the next switch.
TEST_F(ViewerTest, RetargetsAndEndsApplyOnlyWhileAViewRuns) {
    // Neither call finds a view to act on, so both must do nothing at once and also leave nothing
    // behind that fires during the next 0.6 s.
    viewer->ChangeViewTransform(b->transform(), 1000);
    viewer->UnSetViewTransform(true);
    Seconds(0.6f);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(viewer->CurrentViewTrans(), nullptr);

    viewer->SetViewTransform(a->transform(), 500, true, true);
    Seconds(20.0f);
    // Puts the last start far beyond the one second limit, so that only the running view can be
    // the reason for the refusal.
    m_now += 2.0;
    viewer->SetViewTransform(b->transform(), 500, true, true);
    EXPECT_EQ(viewer->CurrentViewTrans(), a->transform()) << "a start while viewing is ignored";
    viewer->ChangeViewTransform(b->transform(), 1000);
    EXPECT_EQ(viewer->CurrentViewTrans(), b->transform());
    EXPECT_EQ(animator->orientationTarget.get(), b->transform());
    EXPECT_TRUE(animator->isPlaying());
    ExpectNear(viewer->CacheViewTrans()->position(), b->transform()->position());
    animator->Stop();
    viewer->ChangeViewTransform(a->transform(), 1000);
    EXPECT_TRUE(animator->isPlaying()) << "a retarget plays the path";
    // The last retarget, from which the 25 s count again. The 20 s that follow would pass the mark
    // if it still counted from the start, 20 s earlier.
    viewer->ChangeViewTransform(b->transform(), 1000);
    offer = a->transform();
    journal.clear();
    Seconds(20.0f);
    EXPECT_TRUE(journal.empty()) << "the switch clock started again at the retarget";
    Seconds(5.5f);
    EXPECT_EQ(journal, (Lines{"suspend B", "before 1"}));
}

// The 25 s before a switch are real seconds, and a view that may not find another never asks.
TEST_F(ViewerTest, TheSwitchComesAfter25RealSecondsAndOnlyWhenTheViewMayFind) {
    engine::Time::SetTimeScale(0.5f);
    offer = b->transform();
    viewer->SetViewTransform(a->transform(), 500, true, true);
    // At half speed those 0.5 game seconds last 1 s of real time, so 1.2 s are needed before the
    // after callback shows.
    Seconds(1.2f); // the cut's 0.5 s are game seconds
    EXPECT_EQ(journal, (Lines{"before 1", "after 1 1"}));
    journal.clear();
    // Adds up to 24.7 real seconds, and the next wait to 26.2. Counted in game time that would be
    // just 13.1, so a switch here proves the clock is unscaled.
    Seconds(23.5f);
    EXPECT_TRUE(journal.empty());
    Seconds(1.5f);
    EXPECT_EQ(journal, (Lines{"suspend A", "before 1"}));
    engine::Time::SetTimeScale(1.0f);
    Seconds(1.0f);
    viewer->UnSetViewTransform(false);
    Seconds(1.0f);
    m_now += 2.0;

    journal.clear();
    // The offer is still set, so the silence over 30 s comes from the third argument, which
    // forbids looking for another ship.
    viewer->SetViewTransform(a->transform(), 500, false, true);
    Seconds(30.0f);
    EXPECT_EQ(journal, (Lines{"before 1", "after 1 1"})) << "no switch without leave to find";
}

TEST_F(ViewerTest, EndingInTheFirstHalfSecondSkipsTheFirstAfterYetTheEndCallsBoth) {
    viewer->SetViewTransform(a->transform(), 500, true, true);
    Seconds(0.2f);
    // At 0.2 s the start's cut is still pending, and ending drops it: the after callback with 1
    // never comes, while the end runs its own pair in full.
    viewer->UnSetViewTransform(true);
    Seconds(1.0f);
    EXPECT_EQ(journal, (Lines{"before 1", "before 0", "after 0 1"}));
}

TEST_F(ViewerTest, ADestroyedShipHandsOverAtOnceOrLeavesTheCameraOnItsLastPosition) {
    for (bool enableFind : {true, false}) {
        SCOPED_TRACE(enableFind);
        GameObject* ship = Ship("Doomed", {300.0f, 0.0f, 40.0f});
        // Offered in both rounds, so the outcome depends on enableFind alone.
        offer = b->transform();
        viewer->SetViewTransform(ship->transform(), 500, enableFind, true);
        Seconds(0.6f);
        journal.clear();
        engine::Object::Destroy(ship);
        // Two frames are less than a cut takes, so the new target must have been set directly. The
        // suspend callback gets null, as the ship that was on show no longer exists.
        Seconds(0.2f);
        if (enableFind) {
            EXPECT_EQ(journal, (Lines{"suspend none"})) << "no cut";
            EXPECT_EQ(animator->orientationTarget.get(), b->transform());
        } else {
            EXPECT_TRUE(journal.empty());
            // With no ship to look at, the path aims at the cached transform, which follows the
            // ship while it lives and so still marks its last place.
            EXPECT_EQ(animator->orientationTarget.get(), viewer->CacheViewTrans());
            ExpectNear(viewer->CacheViewTrans()->position(), {300.0f, 0.0f, 40.0f});
        }
        viewer->UnSetViewTransform(false);
        Seconds(0.6f);
        m_now += 2.0;
    }
}

TEST_F(ViewerTest, TheViewerClosesInOnAShipFartherThanItsRadius) {
    viewer->SetViewTransform(a->transform(), 40, false, true);
    // A step is 40 / 2 = 20, so the viewer goes from 0 over 20 and 40 to 60, where the ship is
    // exactly 40 away, and stops.
    Seconds(1.5f);
    // 100 away on x: each frame half the radius closer until within it.
    ExpectNear(viewer->transform()->position(), {60.0f, 0.0f, 0.0f});
    viewer->UnSetViewTransform(false);
    Seconds(1.0f);
    m_now += 2.0;
    // A ship above: the viewer closes in along the ground only.
    GameObject* high = Ship("High", {160.0f, 300.0f, 0.0f});
    // The ship hangs 300 up, far more than the radius, yet the viewer must gain no height: only x
    // may grow.
    viewer->SetViewTransform(high->transform(), 40, false, true);
    Seconds(1.0f);
    EXPECT_EQ(viewer->transform()->position().y, 0.0f);
    EXPECT_GT(viewer->transform()->position().x, 60.0f);
}

// --- the shake ---

class ShakeTest : public testview::GestureTest {
protected:
    void SetUp() override {
        GestureTest::SetUp();
        target = GameObject::Create("UICamera");
        // The rest pose for all shake tests. Its three values differ, so mixed-up axes would show,
        // and z must survive every step.
        target->transform()->SetLocalPosition({1.0f, 2.0f, -10.0f});
        shake = GameObject::Create("Shaker")->AddComponent<ShakeCamera>();
        Frame(0.02f);
        shake->SetCamera(target);
    }
    GameObject* target = nullptr;
    ShakeCamera* shake = nullptr;
};

TEST_F(ShakeTest, ShakesAroundTheRestPoseKeepingDepthAndRestoresItAtTheEnd) {
    // Milliseconds come in and seconds are kept; without further arguments the rate is 30 steps a
    // second and the size 10.
    shake->ShowShake(100);
    EXPECT_FLOAT_EQ(shake->shakeTime, 0.1f);
    EXPECT_EQ(shake->fps, 30.0f);
    EXPECT_EQ(shake->shakeDelta, 10.0f);
    EXPECT_EQ(screen.Lines(), (Lines{"ShakeCamera: shake 100 ms"}));
    int moved = 0;
    Vector3 last = target->transform()->localPosition();
    // Four frames make 0.08 s, so the shake of 0.1 s is still on. At 0.02 s a frame the step of
    // 1/30 s falls due on every second frame, which gives the two moves counted.
    for (int i = 0; i < 4; ++i) {
        Frame(0.02f);
        const Vector3 p = target->transform()->localPosition();
        moved += p != last ? 1 : 0;
        last = p;
        EXPECT_LE(std::fabs(p.x - 1.0f), 10.0f);
        EXPECT_LE(std::fabs(p.y - 2.0f), 10.0f);
        EXPECT_EQ(p.z, -10.0f) << "depth kept";
    }
    EXPECT_EQ(moved, 2) << "a step each 1/30 s";
    // Takes the total to 0.11 s, past the end, and that frame puts the rest pose back.
    Frame(0.03f);
    EXPECT_FALSE(shake->isShaking());
    EXPECT_EQ(target->transform()->localPosition(), (Vector3{1.0f, 2.0f, -10.0f}));
    EXPECT_FLOAT_EQ(shake->shakeTime, 0.1f) << "ready for the next";
}

// Each step lands anywhere within the size around rest, on both axes apart.
TEST_F(ShakeTest, StepsSpreadOverBothSidesOfRestOnEachAxis) {
    // At 0.01 s a frame the 40 frames last 0.4 s of the full second, so the rest pose is not
    // restored in between and each reading is a step.
    shake->ShowShake(1000, -1, 4); // a step every frame
    float lowX = 1.0f, highX = 1.0f;
    bool apart = false;
    for (int i = 0; i < 40; ++i) {
        Frame(0.01f);
        const Vector3 p = target->transform()->localPosition();
        lowX = std::min(lowX, p.x);
        highX = std::max(highX, p.x);
        // If one draw served both axes, the offsets from rest would be equal in every frame; a
        // single difference is enough.
        apart = apart || std::fabs((p.x - 1.0f) - (p.y - 2.0f)) > 1e-3f;
        EXPECT_LE(std::fabs(p.y - 2.0f), 4.0f);
    }
    EXPECT_LT(lowX, 1.0f);
    EXPECT_GT(highX, 1.0f);
    EXPECT_GE(lowX, -3.0f);
    EXPECT_TRUE(apart) << "x and y draw apart";
}

// A shake that ran out leaves its step clock at 0.03: the next shake steps on its first frame
// of 0.01 s at 30 steps a second.
TEST_F(ShakeTest, AfterAShakeTheNextStepsAtOnce) {
    shake->ShowShake(50);
    // Six frames of 0.02 s make 0.12 s, well past the 50 ms.
    for (int i = 0; i < 6; ++i) {
        Frame(0.02f);
    }
    ASSERT_FALSE(shake->isShaking());
    shake->ShowShake(100);
    Frame(0.01f);
    EXPECT_NE(target->transform()->localPosition(), (Vector3{1.0f, 2.0f, -10.0f}));
}

TEST_F(ShakeTest, OverloadsStopAndZero) {
    // Leaving out the size gives 10 again, and each new call replaces rate and size of a shake
    // that is still running.
    shake->ShowShake(200, 15);
    EXPECT_EQ(shake->fps, 15.0f);
    EXPECT_EQ(shake->shakeDelta, 10.0f);
    shake->ShowShake(200, 0, 3);
    EXPECT_EQ(shake->shakeDelta, 3.0f);
    // Half of the 0.2 s, so the target is at rest because no step was made, not because the shake
    // ended.
    Frame(0.05f);
    Frame(0.05f);
    EXPECT_EQ(target->transform()->localPosition(), (Vector3{1.0f, 2.0f, -10.0f})) << "a rate of 0: never a step";
    shake->ShowShake(200, -1, 3);
    Frame(0.01f);
    Frame(0.01f);
    const Vector3 left = target->transform()->localPosition();
    EXPECT_NE(left, (Vector3{1.0f, 2.0f, -10.0f})) << "a negative rate: a step every frame";
    // Stopping by hand leaves the last offset in place, unlike a shake that runs out, which goes
    // back to rest.
    shake->StopShake();
    Frame(0.01f);
    EXPECT_EQ(target->transform()->localPosition(), left) << "stopped where it was";

    // A negative length becomes 0, and a shake of length 0 neither moves the target nor runs out:
    // half a second later it is still on.
    shake->ShowShake(-50);
    EXPECT_EQ(shake->shakeTime, 0.0f);
    EXPECT_TRUE(shake->isShaking()) << "on, without moving";
    Frame(0.5f);
    EXPECT_TRUE(shake->isShaking());
    EXPECT_EQ(target->transform()->localPosition(), left);
    EXPECT_EQ(screen.Lines().back(), "ShakeCamera: shake 0 ms");
}

} // namespace
} // namespace vor

namespace vor {
namespace {

TEST_F(ShakeTest, ScriptsPickTheOverloadByCountAndWrongArgumentsDoNothing) {
    lua::State lua;
    lua::ApplyClassBinders(lua);
    lua.Bind<engine::GameObject>("GameObject"); // the shell binds the engine's classes
    // The functions exposed to scripts read the fixture's pointers through this, and the Lua state
    // is local to the test, so it is gone before the fixture.
    lua.Expose("Test.Shaker", [this]() { return shake; });
    lua.Expose("Test.Target", [this]() { return target; });
    struct Case {
        const char* script;
        float time, fps, delta;
        const char* error; // the start of the one line, or none
    };
    // The cases share one shaker and run in order. The fourth leaves 0 s, rate 12 and size 4, and
    // the refused calls after it must find and keep just these values, so the order of the table
    // matters.
    const Case cases[] = {
        {"Test.Shaker():ShowShake(250)", 0.25f, 30, 10, nullptr},
        {"Test.Shaker():ShowShake(250, 12)", 0.25f, 12, 10, nullptr},
        {"Test.Shaker():ShowShake(300, 12, 4)", 0.3f, 12, 4, nullptr},
        {"Test.Shaker():ShowShake(-40, 12, 4)", 0.0f, 12, 4, nullptr},
        {"Test.Shaker():ShowShake('x')", 0.0f, 12, 4, "ShakeCamera.ShowShake : argument 1 is not a number"},
        {"Test.Shaker():ShowShake(1.5)", 0.0f, 12, 4, "ShakeCamera.ShowShake : argument 1 is not an integer"},
        {"Test.Shaker():ShowShake()", 0.0f, 12, 4, "ShakeCamera.ShowShake : needs 1 to 3 integers"},
        {"Test.Shaker():ShowShake(nil, 3)", 0.0f, 12, 4, "ShakeCamera.ShowShake : argument 2 follows a nil"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        log::Capture logs;
        // A refused call raises no Lua error: the script still ends well, and the refusal shows
        // only as one line in the log.
        EXPECT_TRUE(lua.DoString(c.script).ok);
        EXPECT_FLOAT_EQ(shake->shakeTime, c.time);
        EXPECT_EQ(shake->fps, c.fps);
        EXPECT_EQ(shake->shakeDelta, c.delta);
        const std::vector<std::string> errors = logs.Errors();
        if (c.error == nullptr) {
            EXPECT_TRUE(errors.empty());
        } else {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0], c.error);
        }
    }
    // Clearing shakeObj first makes the check below depend on SetCamera, as the fixture had
    // already set the same target.
    EXPECT_TRUE(
        lua.DoString("local s = Test.Shaker(); s.shakeObj = nil; s:SetCamera(Test.Target()); s:StopShake()").ok);
    EXPECT_EQ(shake->shakeObj.get(), target);
    EXPECT_FALSE(shake->isShaking());
    // Reads the field from the script's side; if it were nil, the assert would raise an error and
    // ok would be false.
    EXPECT_TRUE(lua.DoString("assert(Test.Shaker().shakeObj ~= nil)").ok);
}

} // namespace
} // namespace vor
