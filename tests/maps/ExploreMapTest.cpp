// The exploration map's camera: player control, scripted shots with their Lua completions,
// killed shots, the two-step zoom shot and the zoom reports.

#include <gtest/gtest.h>

#include <cmath>

#include "core/input/MapInput.h"
#include "core/util/HelpTools.h"
#include "maps/ExploreMapViewController.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"
#include "platform/lua/State.h"
#include "tests/maps/MapsTestSupport.h"

namespace vor::test {
namespace {

using engine::Vector2;
using engine::Vector3;

class ExploreMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        lua.DoString("done = 0; function onDone() done = done + 1 end");
        go = engine::GameObject::Create("ExploreCamera");
        go->transform()->SetEulerAngles({45.0f, 0.0f, 0.0f});
        go->AddComponent<engine::Camera>();
        view = go->AddComponent<ExploreMapViewController>();
        view->DrageCallFun = "ExploreCtrl";
        Frames(1);
        input = go->GetComponent<MapInput>();
    }
    void TearDown() override { engine::Engine::Reset(); }
    lua::Function OnDone() { return lua.Get("onDone").AsFunction(); }
    int Done() { return static_cast<int>(lua.Get("done").AsInteger()); }
    Vector3 Position() const { return go->transform()->position(); }

    RecordingLua recorder;
    lua::State lua;
    engine::GameObject* go = nullptr;
    ExploreMapViewController* view = nullptr;
    MapInput* input = nullptr;
};

TEST_F(ExploreMapTest, ShotsHandTheCameraBackOnTheNextGesture) {
    ASSERT_NE(input, nullptr);
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->transform()->SetPosition({30.0f, 0.0f, 40.0f});
    view->zoom = 50.0f;
    view->TrackCamera(target->transform(), 0.5f, OnDone());
    EXPECT_FALSE(view->m_isExecute); // scripted
    EXPECT_EQ(view->GetLastPos(), (Vector3{30.0f, 0.0f, 40.0f})) << "the way back";
    Frames(10);
    EXPECT_EQ(Done(), 0);
    const Vector3 before = view->focusPoint;
    input->onMove({10.0f, 0.0f}); // a drag during the shot moves the focus, shown later
    EXPECT_NE(view->focusPoint.x, before.x);
    EXPECT_FALSE(view->m_isExecute);
    Frames(30);
    EXPECT_EQ(Done(), 1);
    EXPECT_TRUE(view->twIsRunOver); // finished
    EXPECT_FALSE(view->m_isExecute);
    input->onZoom(1.0f);
    EXPECT_TRUE(view->m_isExecute); // the player again
    EXPECT_FALSE(view->twIsRunOver);
    EXPECT_EQ(recorder.calls.back(), "ExploreCtrl.OnZoomFun(0.49)"); // (50 − 1) / 100
}

TEST_F(ExploreMapTest, FlyToAPointAndBack) {
    const Vector3 start = Position();
    view->RunMaskCamera({100.0f, 0.0f, 0.0f}, 0.2f, 10.0f, 5.0f, OnDone());
    Frames(20);
    EXPECT_EQ(Done(), 1);
    const Vector3 f = engine::Quaternion::Euler(45.0f, 0.0f, 0.0f) * Vector3::forward();
    EXPECT_NEAR(Position().x, 105.0f - f.x * 10.0f, 1e-3f);
    EXPECT_NEAR(Position().z, -f.z * 10.0f, 1e-3f);
    EXPECT_NEAR(Position().y, 0.0f, 1e-3f) << "the point's own height: only the view's level part steps back";
    EXPECT_NEAR(go->transform()->eulerAngles().x, 0.0f, 1e-2f); // levelled out
    // A gesture during the next shot does not hand the camera back, though the last one ended.
    view->BackMaskCamera(0.2f, OnDone());
    input->onMove({0.0f, 0.0f});
    EXPECT_FALSE(view->m_isExecute);
    Frames(20);
    EXPECT_EQ(Done(), 2);
    EXPECT_LT(Vector3::Distance(Position(), start), 1e-3f);
    EXPECT_NEAR(go->transform()->eulerAngles().x, 45.0f, 1e-2f);
}

TEST_F(ExploreMapTest, TheWayBackTurnsToTheAnglesTakenAtStart) {
    go->transform()->SetEulerAngles({10.0f, 0.0f, 0.0f});
    view->BackMaskCamera({0.0f, 0.0f, 0.0f}, 0.1f, {});
    Frames(10);
    EXPECT_NEAR(go->transform()->eulerAngles().x, 45.0f, 1e-2f);
}

TEST_F(ExploreMapTest, RecordedPitchDecidesTheWayBack) {
    // Angles recorded at start (pitch 45, not 0) stay; a recorded pitch of exactly 0 is retaken.
    struct Case {
        Vector3 recorded;
        float expectedPitch;
    };
    for (const Case c : {Case{{30.0f, 0.0f, 0.0f}, 30.0f}, Case{{0.0f, 10.0f, 0.0f}, 45.0f}}) {
        SetUp();
        view->SetEulerAngles(c.recorded);
        view->RunMaskCamera({0.0f, 0.0f, 0.0f}, 0.1f, 10.0f, 0.0f, {});
        Frames(10);
        EXPECT_NEAR(view->m_lastRotate.x, c.expectedPitch, 1e-2f);
        TearDown();
    }
}

TEST_F(ExploreMapTest, ClearKillsTheShotSilently) {
    view->TrackCamera(go->transform(), 1.0f, OnDone());
    Frames(5);
    view->SetIsClear(true);
    const Vector3 stopped = Position();
    Frames(80);
    EXPECT_EQ(Done(), 0);
    EXPECT_FALSE(view->twIsRunOver);
    EXPECT_EQ(Position(), stopped);
    input->onMove({5.0f, 0.0f});
    EXPECT_FALSE(view->m_isExecute); // only FlowCamer or SetIsExecuteTrue give control back
    view->FlowCamer(nullptr);
    EXPECT_TRUE(view->m_isExecute);
}

TEST_F(ExploreMapTest, StoppedShotsEndWithoutTellingTheScripts) {
    view->SetIsClear(true);
    view->TrackCamera(go->transform(), 0.1f, OnDone());
    Frames(10);
    EXPECT_TRUE(view->twIsRunOver) << "the shot itself ran to its end";
    EXPECT_EQ(Done(), 0);
    view->SetIsClear(false);
    view->TrackCamera(go->transform(), 0.1f, OnDone());
    Frames(10);
    EXPECT_EQ(Done(), 1);
}

TEST_F(ExploreMapTest, TwoStepZoomShot) {
    view->SetCamerMaxZoomMoreMinZoom(Vector3{10.0f, 0.0f, 20.0f}, 90.0f, 30.0f, OnDone(), 0.4f, 0.2f);
    const Vector3 f = go->transform()->forward();
    const Vector3 far = Vector3{10.0f, 0.0f, 20.0f} - f * 90.0f;
    EXPECT_LT(Vector3::Distance(Position(), far), 1e-3f); // at maxZoom at once
    EXPECT_EQ(recorder.calls.back(), "ExploreCtrl.OnZoomFun(0.30)");
    Frames(9); // still inside the delay
    EXPECT_LT(Vector3::Distance(Position(), far), 1e-3f);
    Frames(30);
    EXPECT_LT(Vector3::Distance(Position(), Vector3{10.0f, 0.0f, 20.0f} - f * 30.0f), 1e-3f);
    EXPECT_EQ(Done(), 1);
}

TEST_F(ExploreMapTest, ZoomReportWithAnEmptyModuleName) {
    view->DrageCallFun.clear();
    view->zoom = 0.0f;
    input->onZoom(-20.0f); // spreading apart brings the camera closer; pinching in takes it away
    EXPECT_EQ(view->zoom, 20.0f);
    EXPECT_EQ(recorder.calls.back(), ".OnZoomFun(0.20)");
}

TEST_F(ExploreMapTest, DragSpeedIsScaledByTheScreenDpi) {
    struct Case {
        engine::RuntimePlatform platform;
        float dpi;
        float speed;
    };
    const Case cases[] = {
        {engine::RuntimePlatform::Android, 360.0f, 100.0f},
        {engine::RuntimePlatform::Android, 180.0f, 200.0f},
        {engine::RuntimePlatform::LinuxPlayer, 96.0f, 100.0f},
        {engine::RuntimePlatform::LinuxPlayer, 0.0f, 100.0f},
    };
    for (const Case& c : cases) {
        engine::Engine::Reset();
        engine::Application::SetPlatform(c.platform);
        engine::Screen::SetDpi(c.dpi);
        engine::GameObject* cam = engine::GameObject::Create("Cam");
        cam->AddComponent<engine::Camera>();
        auto* v = cam->AddComponent<ExploreMapViewController>();
        Frames(1);
        EXPECT_FLOAT_EQ(v->maxMoveSpeed, c.speed) << c.dpi;
        EXPECT_FLOAT_EQ(v->minMoveSpeed, c.speed / 100.0f) << c.dpi << ": 1 at the far end of the zoom";
    }
    engine::Screen::SetDpi(0.0f);
}

// The player's camera: the drag against the finger at the zoom's speed, the focus held in the
// range of the zoom, the spring of the zoom and the camera behind the focus.
TEST_F(ExploreMapTest, PlayerDragAndTheFrameUpdate) {
    go->transform()->SetEulerAngles({60.0f, 0.0f, 0.0f}); // forward and up differ on z
    const Vector3 f = go->transform()->forward();
    view->maxMoveSpeed = 100.0f; // the speeds before the screen's scaling
    view->minMoveSpeed = 1.0f;
    struct Drag {
        float zoom;
        Vector2 d;
        Vector3 step; // of the focus
    };
    // Near (zoom 20) a pixel is 100 units, far (zoom 100) 1; the forward axis loses its height.
    const Drag drags[] = {
        {20.0f, {1.0f, 0.0f}, {-100.0f, 0.0f, 0.0f}},
        {20.0f, {0.0f, 1.0f}, {0.0f, 0.0f, -f.z * 100.0f}},
        {100.0f, {-2.0f, 0.0f}, {2.0f, 0.0f, 0.0f}},
    };
    for (const Drag& c : drags) {
        view->focusPoint = {};
        view->zoom = c.zoom;
        input->onMove(c.d);
        EXPECT_NEAR(view->focusPoint.x, c.step.x, 1e-3f) << c.zoom;
        EXPECT_NEAR(view->focusPoint.y, 0.0f, 1e-3f) << c.zoom;
        EXPECT_NEAR(view->focusPoint.z, c.step.z, 1e-3f) << c.zoom;
    }
    input->onEnded(0, {});
    EXPECT_FALSE(view->isDrag);
    EXPECT_EQ(go->scene().name(), "DontDestroyOnLoad") << "the camera and its gestures survive scene loads";

    struct Frame {
        float zoom;
        Vector3 focus;
        float zoomAfter; // one frame of 0.02 s: a tenth of the way back into 20 to 100
        Vector3 focusAfter;
    };
    const Frame frames[] = {
        {20.0f, {5000.0f, 0.0f, 5000.0f}, 20.0f, {1000.0f, 0.0f, 1000.0f}}, // near: ±1000
        {20.0f, {-5000.0f, 0.0f, -5000.0f}, 20.0f, {-1000.0f, 0.0f, -1000.0f}},
        {100.0f, {5000.0f, 0.0f, 5000.0f}, 100.0f, {100.0f, 0.0f, 100.0f}}, // far: ±100
        {100.0f, {-5000.0f, 0.0f, -5000.0f}, 100.0f, {-100.0f, 0.0f, -100.0f}},
        {60.0f, {5000.0f, 0.0f, -5000.0f}, 60.0f, {550.0f, 0.0f, -550.0f}}, // half way
        {10.0f, {0.0f, 0.0f, 0.0f}, 11.0f, {0.0f, 0.0f, 0.0f}},
        {200.0f, {0.0f, 0.0f, 0.0f}, 190.0f, {0.0f, 0.0f, 0.0f}},
    };
    for (const Frame& c : frames) {
        view->zoom = c.zoom;
        view->focusPoint = c.focus;
        Frames(1);
        EXPECT_NEAR(view->zoom, c.zoomAfter, 1e-3f) << c.zoom;
        EXPECT_NEAR(view->focusPoint.x, c.focusAfter.x, 1e-2f) << c.zoom;
        EXPECT_NEAR(view->focusPoint.z, c.focusAfter.z, 1e-2f) << c.zoom;
        const Vector3 place = Vector3{c.focusAfter.x, 0.0f, c.focusAfter.z} - f * c.zoomAfter;
        EXPECT_LT(Vector3::Distance(Position(), place), 1e-2f) << "at once, behind the focus; " << c.zoom;
    }
}

TEST_F(ExploreMapTest, TheFrameUpdateFollowsAndStops) {
    engine::GameObject* ship = engine::GameObject::Create("Ship");
    ship->transform()->SetPosition({30.0f, 7.0f, -40.0f});
    view->FlowCamer(ship->transform());
    Frames(1);
    EXPECT_EQ(view->focusPoint.x, 30.0f);
    EXPECT_EQ(view->focusPoint.z, -40.0f);
    input->onMove({0.1f, 0.0f}); // a drag ends the following
    ship->transform()->SetPosition({0.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_LT(view->focusPoint.x, 30.0f);
    EXPECT_GT(view->focusPoint.x, 20.0f);

    // With useDamp the camera covers a fifth of the way in a frame of 0.02 s.
    view->useDamp = true;
    view->zoom = 20.0f;
    const Vector3 from = Position();
    view->focusPoint = from + go->transform()->forward() * 20.0f + Vector3{50.0f, 0.0f, 0.0f};
    view->focusPoint.y = 0.0f;
    Frames(1);
    EXPECT_NEAR(Position().x - from.x, 10.0f, 1e-2f);
    view->useDamp = false;

    // Nothing places the camera while a script has it, or while the controller is off.
    for (int off = 0; off < 2; ++off) {
        if (off == 0) {
            view->SetIsExecuteTrue(false);
        } else {
            view->SetIsExecuteTrue(true);
            view->SetEnabled(false);
        }
        const Vector3 at = Position();
        view->focusPoint = {500.0f, 0.0f, 0.0f};
        Frames(2);
        EXPECT_EQ(Position(), at) << off;
    }

    // A drag in progress goes on over the interface; one that starts there is ignored.
    view->SetEnabled(true);
    view->minMoveSpeed = 1.0f;
    view->zoom = 100.0f;
    view->focusPoint = {};
    input->onMove({1.0f, 0.0f});
    hook::Scoped<&Common::HelpTools::IsOverUI> overUI([] { return true; });
    input->onMove({1.0f, 0.0f});
    EXPECT_NEAR(view->focusPoint.x, -2.0f, 1e-3f);
    input->onEnded(0, {});
    input->onMove({1.0f, 0.0f});
    EXPECT_NEAR(view->focusPoint.x, -2.0f, 1e-3f);
}

// Jumps back and onto a point: where the camera ends, with which angles, and who has it then.
TEST_F(ExploreMapTest, JumpsPlaceTheCameraAtOnce) {
    const Vector3 f = go->transform()->forward();
    view->zoom = 50.0f;
    view->m_lastPosition = {7.0f, 8.0f, 9.0f};
    view->m_lastRotate = {45.0f, 10.0f, 0.0f};
    view->SetBackLastPos();
    EXPECT_EQ(Position(), (Vector3{7.0f, 8.0f, 9.0f}));
    EXPECT_NEAR(go->transform()->eulerAngles().y, 10.0f, 1e-3f);
    EXPECT_EQ(view->focusPoint.x, 7.0f);
    EXPECT_EQ(view->focusPoint.z, 9.0f);
    EXPECT_TRUE(view->twIsRunOver);
    EXPECT_FALSE(view->m_isExecute);
    EXPECT_TRUE(recorder.calls.empty()) << "no zoom report";

    view->m_lastRotate = {45.0f, 0.0f, 0.0f};
    view->SetIsExecuteTrue(true);
    view->twIsRunOver = false;
    view->SetBackLastPos({10.0f, 0.0f, 20.0f});
    EXPECT_LT(Vector3::Distance(Position(), Vector3{10.0f, 0.0f, 20.0f} - f * 50.0f), 1e-3f);
    EXPECT_EQ(view->focusPoint.x, 10.0f);
    EXPECT_EQ(view->focusPoint.z, 20.0f);
    EXPECT_TRUE(view->twIsRunOver);
    EXPECT_FALSE(view->m_isExecute);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"ExploreCtrl.OnZoomFun(0.50)"});

    view->SetGetPos({-30.0f, 0.0f, 5.0f});
    EXPECT_LT(Vector3::Distance(Position(), Vector3{-30.0f, 0.0f, 5.0f} - f * 50.0f), 1e-3f);
    EXPECT_EQ(view->focusPoint.x, -30.0f);
    EXPECT_EQ(view->focusPoint.z, 5.0f);
}

// Flights that end where their focus shot stands, each reporting its end once.
TEST_F(ExploreMapTest, FlightsBackAndOntoAPoint) {
    const Vector3 f = go->transform()->forward();
    view->zoom = 150.0f; // the focus shots pull it into the range
    view->m_lastPosition = {40.0f, 3.0f, -20.0f};
    view->UnTrackCamera(0.2f, OnDone());
    EXPECT_FALSE(view->m_isExecute);
    EXPECT_EQ(view->zoom, 100.0f);
    EXPECT_EQ(recorder.calls.back(), "ExploreCtrl.OnZoomFun(1.00)");
    Frames(15);
    EXPECT_EQ(Done(), 1);
    EXPECT_TRUE(view->twIsRunOver);
    EXPECT_LT(Vector3::Distance(Position(), Vector3{40.0f, 0.0f, -20.0f} - f * 100.0f), 1e-3f);

    view->m_lastRotate = {45.0f, 0.0f, 0.0f};
    const std::size_t reports = recorder.calls.size();
    view->BackMaskCamera({10.0f, 0.0f, 20.0f}, 0.2f, OnDone());
    EXPECT_FALSE(view->twIsRunOver);
    EXPECT_EQ(recorder.calls.size(), reports + 1);
    EXPECT_EQ(recorder.calls.back(), "ExploreCtrl.OnZoomFun(1.00)");
    Frames(15);
    EXPECT_EQ(Done(), 2);
    EXPECT_LT(Vector3::Distance(Position(), Vector3{10.0f, 0.0f, 20.0f} - f * 100.0f), 1e-3f);

    view->SetCamerMaxZoom({-10.0f, 0.0f, 30.0f}, 40.0f, OnDone(), 0.4f, 0.2f);
    EXPECT_EQ(view->GetLastPos(), (Vector3{-10.0f, 0.0f, 30.0f}));
    EXPECT_EQ(recorder.calls.back(), "ExploreCtrl.OnZoomFun(0.40)");
    const Vector3 from = Position();
    Frames(9); // inside the delay
    EXPECT_EQ(Position(), from);
    Frames(30);
    EXPECT_EQ(Done(), 3);
    EXPECT_LT(Vector3::Distance(Position(), Vector3{-10.0f, 0.0f, 30.0f} - f * 40.0f), 1e-3f);
}

// The short zoom shot: from where the camera stood at start when no object is given, one second
// long after half a second, easing out on a sine.
TEST_F(ExploreMapTest, ShortZoomShotStartsFromTheStartPlace) {
    engine::Object::DestroyImmediate(go);
    go = engine::GameObject::Create("ExploreCamera");
    go->transform()->SetPosition({5.0f, 40.0f, -30.0f});
    go->transform()->SetEulerAngles({45.0f, 0.0f, 0.0f});
    go->AddComponent<engine::Camera>();
    view = go->AddComponent<ExploreMapViewController>();
    view->DrageCallFun = "ExploreCtrl";
    view->SetIsExecuteTrue(false);
    Frames(1);
    const Vector3 f = go->transform()->forward();
    const Vector3 start{5.0f, 40.0f, -30.0f}; // where the camera stood at start
    view->SetCamerMaxZoomMoreMinZoom(nullptr, 90.0f, 30.0f, OnDone());
    EXPECT_EQ(view->GetLastPos(), start);
    const Vector3 far = Vector3{start.x, 0.0f, start.z} - f * 90.0f;
    const Vector3 near = Vector3{start.x, 0.0f, start.z} - f * 30.0f;
    EXPECT_LT(Vector3::Distance(Position(), far), 1e-3f);
    Frames(24); // 0.48 s: still waiting
    EXPECT_LT(Vector3::Distance(Position(), far), 1e-3f);
    Frames(26); // 0.5 s into the move of 1 s: sin(45°) of the way
    const float part = Vector3::Distance(far, Position()) / Vector3::Distance(far, near);
    EXPECT_NEAR(part, std::sin(engine::Mathf::PI / 4.0f), 0.02f);
    Frames(30);
    EXPECT_EQ(Done(), 1);
    EXPECT_LT(Vector3::Distance(Position(), near), 1e-3f);
}

} // namespace
} // namespace vor::test
