// The exploration map's camera: player control, scripted shots with their Lua completions,
// killed shots, the two-step zoom shot and the zoom reports.

#include <gtest/gtest.h>

#include "core/input/MapInput.h"
#include "maps/ExploreMapViewController.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Transform.h"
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
    EXPECT_NEAR(go->transform()->eulerAngles().x, 0.0f, 1e-2f); // levelled out
    view->BackMaskCamera(0.2f, OnDone());
    Frames(20);
    EXPECT_EQ(Done(), 2);
    EXPECT_LT(Vector3::Distance(Position(), start), 1e-3f);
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
    }
    engine::Screen::SetDpi(0.0f);
}

} // namespace
} // namespace vor::test
