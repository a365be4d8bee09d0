// The hangar's camera-path drag and the interface element held over a hangar point.

#include <gtest/gtest.h>

#include <cmath>

#include "maps/HomeDragCtrl.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/input/Input.h"
#include "platform/log/Log.h"
#include "tests/maps/MapsTestSupport.h"

namespace vor::test {
namespace {

// Drives the hangar camera along a straight path by calls and by simulated touches, and checks
// that a label follows a world point into the interface view. In the drag fixture the path is 100
// units long, so a share of the path times 100 is the camera's x, and the screen is 1000 pixels
// wide, so 100 pixels of drag are a tenth of the path. Components that read their settings on
// waking are added to inactive objects, set up, and only then activated.
class HomeDragCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Screen::SetResolution(1000, 500);
        engine::GameObject* pathGo = engine::GameObject::Create("CameraPath");
        auto* path = pathGo->AddComponent<engine::CameraPath>();
        path->points = {{0.0f, 0.0f, 0.0f}, {100.0f, 0.0f, 0.0f}};
        animator = pathGo->AddComponent<engine::CameraPathAnimator>();
        animator->animationPath = path;
        camera = engine::GameObject::Create("Camera")->transform();
        animator->animationObject = camera;
        engine::GameObject* go = engine::GameObject::Create("Drag");
        // Kept inactive until the animator and the starting share are set; the first check of the
        // tests expects the camera at 0.5 * 100 = 50 without any call to SetProcess.
        go->SetActive(false);
        drag = go->AddComponent<HomeDragCtrl>();
        drag->pathAnimator = animator;
        drag->moverate = 0.5f;
        go->SetActive(true);
    }
    void TearDown() override {
        // The touches are kept apart from the engine's objects, so they are cleared as well.
        engine::Input::Reset();
        engine::Engine::Reset();
    }
    // Puts one finger at a fixed height and runs one frame. The touch list stays as it is until it
    // is set again.
    static void Touch(float x, engine::TouchPhase phase) {
        engine::Touch t;
        t.position = {x, 200.0f};
        t.phase = phase;
        engine::Input::SetTouches({t});
        engine::Engine::Step(0.02f);
    }

    engine::CameraPathAnimator* animator = nullptr;
    engine::Transform* camera = nullptr;
    HomeDragCtrl* drag = nullptr;
};

TEST_F(HomeDragCtrlTest, SetProcessClampsAndSeeks) {
    EXPECT_FLOAT_EQ(camera->position().x, 50.0f) << "sought to the preset position at creation";
    struct Case {
        float pc, moverate, x;
    };
    // Shares outside 0 to 1 are held to the ends: 1.5 becomes 1 and puts the camera at 100, -0.2
    // becomes 0 and puts it at 0.
    const Case cases[] = {{1.5f, 1.0f, 100.0f}, {-0.2f, 0.0f, 0.0f}, {0.25f, 0.25f, 25.0f}};
    for (const Case& c : cases) {
        drag->SetProcess(c.pc);
        EXPECT_FLOAT_EQ(drag->moverate, c.moverate) << c.pc;
        EXPECT_FLOAT_EQ(camera->position().x, c.x) << c.pc;
    }
    log::Capture log;
    // A value that is no number cannot be clamped, so it is logged and the share of the last case,
    // 0.25, is kept.
    drag->SetProcess(NAN);
    EXPECT_TRUE(log.Contains("HomeDragCtrl.SetProcess"));
    EXPECT_FLOAT_EQ(drag->moverate, 0.25f);
}

TEST_F(HomeDragCtrlTest, OneFingerDragMovesAlongThePath) {
    Touch(500.0f, engine::TouchPhase::Began);
    Touch(480.0f, engine::TouchPhase::Moved); // the drag starts: no movement yet
    EXPECT_FLOAT_EQ(drag->moverate, 0.5f);
    // Distances count from the last position, not from where the finger first came down: 480 to
    // 380 adds 0.1, then 380 to 580 takes off 0.2, which leaves 0.4.
    Touch(380.0f, engine::TouchPhase::Moved);
    EXPECT_NEAR(drag->moverate, 0.6f, 1e-5f) << "100 pixels to the left: +0.1";
    Touch(580.0f, engine::TouchPhase::Moved);
    EXPECT_NEAR(drag->moverate, 0.4f, 1e-5f) << "to the right: towards the start";
    Touch(580.0f, engine::TouchPhase::Ended);
    // Lifts the finger for good; otherwise the ended touch would still be listed in the next
    // frame.
    engine::Input::SetTouches({});
    engine::Engine::Step(0.02f);
    EXPECT_NEAR(camera->position().x, 40.0f, 1e-3f);
}

TEST_F(HomeDragCtrlTest, TwoFingersMoveNothing) {
    const auto two = [](float x, engine::TouchPhase phase) {
        engine::Touch a, b;
        a.fingerId = 0;
        a.position = {x, 200.0f};
        a.phase = phase;
        b.fingerId = 1;
        b.position = {x + 100.0f, 200.0f};
        b.phase = phase;
        engine::Input::SetTouches({a, b});
        engine::Engine::Step(0.02f);
    };
    two(500.0f, engine::TouchPhase::Began);
    // The first two positions are the ones that moved the path with a single finger, so the
    // unchanged share is due to the second finger.
    for (float x : {480.0f, 380.0f, 280.0f}) {
        two(x, engine::TouchPhase::Moved);
    }
    EXPECT_FLOAT_EQ(drag->moverate, 0.5f);
}

TEST(HomeLabPositionTest, FollowsTheAnchorOrStaysWithoutOne) {
    // This test has no fixture, so it resets the engine itself at both ends.
    engine::Engine::Reset();
    engine::Screen::SetResolution(1000, 500);
    engine::GameObject* ui = engine::GameObject::Create("UI");
    engine::GameObject* widgetCam = engine::GameObject::Create("UICamera", ui->transform());
    auto* widgetCamera = widgetCam->AddComponent<engine::Camera>();
    widgetCamera->orthographic = true;
    // Half the view's height is 1 unit, or 250 of the 500 pixels; the expected position further
    // down rests on this.
    widgetCamera->orthographicSize = 1.0f;
    widgetCam->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    engine::GameObject* worldCam = engine::GameObject::Create("WorldCamera", ui->transform());
    worldCam->AddComponent<engine::Camera>();
    engine::GameObject* anchor = engine::GameObject::Create("Anchor", ui->transform());
    anchor->transform()->SetPosition({0.0f, 0.0f, 50.0f});

    engine::GameObject* label = engine::GameObject::Create("Label");
    label->SetActive(false);
    auto* follow = label->AddComponent<HomeLabPosition>();
    // The paths name the children alone, without the UI object above them, although the label
    // itself is not placed under it.
    follow->widgetCameraPath = "UICamera";
    follow->wroldCameraPath = "WorldCamera";
    follow->anchorPath = "Anchor";
    label->SetActive(true);
    engine::GameObject* loose = engine::GameObject::Create("Loose");
    loose->SetActive(false);
    // No anchorPath is given here, while both cameras can be found, so the missing anchor alone
    // decides that the element stays.
    auto* stay = loose->AddComponent<HomeLabPosition>();
    stay->widgetCameraPath = "UICamera";
    stay->wroldCameraPath = "WorldCamera";
    loose->transform()->SetPosition({7.0f, 8.0f, 9.0f});
    loose->SetActive(true);
    Frames(1);
    // The anchor straight ahead of the world camera lands in the middle of the interface view.
    EXPECT_NEAR(label->transform()->position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(label->transform()->position().y, 0.0f, 1e-4f);
    // The label lies at z 0 although the interface camera stands at -10 and the anchor at 50:
    // neither depth is carried over.
    EXPECT_EQ(label->transform()->position().z, 0.0f);
    // 10 units aside at a depth of 50 is a slope of 0.2; divided by the tangent of half the view
    // angle, 30 degrees, it is the share of the half height used below.
    anchor->transform()->SetPosition({10.0f, 0.0f, 50.0f});
    Frames(1);
    // Seen by the world camera (60 degrees high) 86.6 pixels right of the centre; the interface
    // camera (1 unit a half height of 250 pixels) puts that at 0.346.
    EXPECT_NEAR(label->transform()->position().x, 0.2f / std::tan(engine::Mathf::PI / 6.0f), 1e-3f);
    EXPECT_EQ(loose->transform()->position().x, 7.0f) << "without an anchor the element stays";
    EXPECT_EQ(loose->transform()->position().z, 9.0f);
    engine::Engine::Reset();
}

} // namespace
} // namespace vor::test
