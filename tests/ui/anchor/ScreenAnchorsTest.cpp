// Followed panels and screen anchors: hiding behind the world camera, extra elements on the
// main element's screen x, default cameras, rebinding after Destroy, easing, and the guide and
// adapted positions.

#include "ui/anchor/ScreenAnchors.h"
#include "platform/engine/core/Screen.h"
#include "tests/ui/support/TweenFixture.h"
#include "ui/anchor/UICameras.h"

namespace vor::test {
namespace {

using engine::Vector3;

// Places interface objects over world targets and checks where they end up after each call or
// frame. SetUp builds a world camera tagged MainCamera and an orthographic interface camera; a
// test then binds a target to a panel, steps time with Frames and reads the transforms back.
// Expected positions are either worked out through the same two camera calls, world point to
// screen and screen to interface point, or come from a stub projection installed in UICameras.
// That projection is shared state, so TearDown clears it for the next test.
class ScreenAnchorsTest : public TweenFixture {
protected:
    void SetUp() override {
        TweenFixture::SetUp();
        engine::Screen::SetResolution(800, 600);
        engine::GameObject* root = Make("CameraRoot");
        engine::GameObject* mainGo = Make("Main Camera", root);
        // Tests that pass no world camera expect this one to be found as the default, so the tag
        // has to stay.
        mainGo->SetTag("MainCamera");
        world = mainGo->AddComponent<engine::Camera>();
        engine::GameObject* uiRoot = Make("UI Root", root);
        engine::GameObject* uiGo = Make("Camera", uiRoot);
        ui = uiGo->AddComponent<engine::Camera>();
        ui->orthographic = true;
        ui->orthographicSize = 1.0f;
        // Ten units back, a screen point of depth 10 unprojects to z 0. A target 25 deep would
        // give -10 + 25 = 15, which is how the later tests tell that the panel flattens z itself.
        uiGo->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    }
    void TearDown() override {
        // An installed projection outlives its test body, and one of them captures a local by
        // reference, so it has to be dropped before another frame or test can call it.
        UICameras::SetProjection(nullptr);
        TweenFixture::TearDown();
    }

    // Both cameras belong to the objects made in SetUp; gtest builds a new fixture for each test,
    // so the pointers do not carry over.
    engine::Camera* world = nullptr;
    engine::Camera* ui = nullptr;
};

// Hiding works through alpha and scale, both set to 0, while the object itself stays active and
// goes on following.
TEST_F(ScreenAnchorsTest, FollowedPanelHidesBehindTheCameraAndShowsAgain) {
    engine::GameObject* target = Make("Ship");
    target->transform()->SetPosition({1.0f, 0.5f, 10.0f});
    engine::GameObject* label = Make("Label");
    auto* widget = label->AddComponent<ui::UIWidget>();
    auto* follow = label->AddComponent<UIFollowedPanel>();
    follow->SetContent(target, nullptr, nullptr); // the engine's main camera, registry kind 2
    EXPECT_EQ(follow->m_mainCamera.get(), world);
    EXPECT_EQ(follow->m_uiCamera.get(), ui);
    struct Case {
        Vector3 at;
        float alpha;
        float scale;
    } cases[] = {
        {{1.0f, 0.5f, 10.0f}, 1.0f, 1.0f}, {{1.0f, 0.5f, -10.0f}, 0.0f, 0.0f}, {{1.0f, 0.5f, 5.0f}, 1.0f, 1.0f}};
    // The cases share one panel and their order matters: in front, behind, in front again. The
    // last one shows that alpha and scale come back after they were zeroed, which a fresh panel
    // could not show.
    for (const Case& c : cases) {
        target->transform()->SetPosition(c.at);
        Frames(1);
        EXPECT_FLOAT_EQ(widget->alpha(), c.alpha);
        EXPECT_FLOAT_EQ(label->transform()->localScale().x, c.scale);
    }
    // In front: the label sits where the interface camera sees the ship's screen point.
    const Vector3 expected = ui->ScreenToWorldPoint(world->WorldToScreenPoint({1.0f, 0.5f, 5.0f}));
    EXPECT_NEAR(label->transform()->position().x, expected.x, 1e-4f);
    EXPECT_NEAR(label->transform()->position().y, expected.y, 1e-4f);
    EXPECT_FLOAT_EQ(label->transform()->position().z, 0.0f);
}

// The lower and upper elements are offset from the target in the world, then lined up on the main
// element's screen x. An offset of 3 in x would otherwise push the lower one sideways.
TEST_F(ScreenAnchorsTest, ExtraElementsKeepTheMainScreenX) {
    engine::GameObject* target = Make("Ship");
    target->transform()->SetPosition({0.0f, 0.0f, 10.0f});
    engine::GameObject* mover = Make("Mover");
    engine::GameObject* down = Make("Down");
    engine::GameObject* up = Make("Up");
    auto* follow = Make("Follow")->AddComponent<UIFollowedPanel>();
    follow->SetFlowObj(mover);
    follow->SetOffSizeDonw(down);
    follow->SetOffSizeUp(up);
    follow->offsizeDonw = {3.0f, -2.0f, 0.0f}; // not vertical: its x is ignored
    follow->SetOffUp(2.0f);
    follow->SetContent(target, ui, world);
    Frames(1);
    const float x = mover->transform()->position().x;
    EXPECT_NEAR(down->transform()->position().x, x, 1e-4f);
    EXPECT_NEAR(up->transform()->position().x, x, 1e-4f);
    EXPECT_LT(down->transform()->position().y, mover->transform()->position().y);
    EXPECT_GT(up->transform()->position().y, mover->transform()->position().y);
    // With a follow object set, that object is moved in place of the panel's own, which is still
    // at the origin where it was made.
    EXPECT_EQ(follow->transform()->position(), Vector3()); // its own object stays
    // After a frame m_uiPosition holds the upper element's position, not the main one's; code that
    // reads it has to allow for that when extra elements are set.
    EXPECT_EQ(follow->m_uiPosition, up->transform()->position());
}

// A bound panel keeps its first target: another SetContent changes nothing until Destroy has
// cleared the target and the cameras.
TEST_F(ScreenAnchorsTest, SecondContentIsIgnoredUntilDestroy) {
    engine::GameObject* first = Make("First");
    engine::GameObject* second = Make("Second");
    auto* follow = Make("Follow")->AddComponent<UIFollowedPanel>();
    follow->SetContent(first, ui, world);
    follow->SetContent(second, ui, world);
    EXPECT_EQ(follow->GetTarget(), first->transform());
    follow->Destroy();
    EXPECT_EQ(follow->GetTarget(), nullptr);
    EXPECT_FALSE(follow->m_mainCamera);
    follow->SetContent(second, ui, world);
    EXPECT_EQ(follow->GetTarget(), second->transform());
    // A target destroyed while shown leaves the panel where it was.
    second->transform()->SetPosition({0.0f, 0.0f, 10.0f});
    Frames(1);
    const Vector3 last = follow->transform()->position();
    // DestroyImmediate removes the object before the next frame, so that frame meets a target that
    // is already gone and must neither fail nor move the panel.
    engine::Object::DestroyImmediate(second);
    Frames(1);
    EXPECT_EQ(follow->transform()->position(), last);
}

// Mode 0 jumps to the projected point, mode 1 covers the UpdateLerp share of the remaining way at
// each step, and mode 2 does not move here. With x projected to 100 and a lerp of 0.5 the steps
// are 0 to 50, 75 and 87.5; a lerp of 1 arrives at once.
TEST_F(ScreenAnchorsTest, FixedPositionJumpsOrEasesTowardsTheProjection) {
    // The stub ignores its arguments, so the expected steps depend on the mode and the lerp alone.
    UICameras::SetProjection([](Vector3, engine::Camera*, engine::Camera*) { return Vector3(100.0f, 40.0f, 0.0f); });
    engine::GameObject* target = Make("Ship");
    struct Case {
        int mode;
        float lerp;
        std::vector<float> xs; // after the set-up, then after each frame
    } cases[] = {{0, 1.0f, {100, 100}}, {1, 0.5f, {50, 75, 87.5f}}, {1, 1.0f, {100, 100}}, {2, 1.0f, {0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode * 10 + static_cast<int>(c.lerp * 2));
        auto* fixed = Make("Tip")->AddComponent<UIFixedPosition>();
        fixed->UpdateMode = c.mode;
        fixed->UpdateLerp = c.lerp;
        // SetPosition takes the first step itself, so mode and lerp must be set before it; xs[0]
        // is compared before a frame has run.
        fixed->SetPosition(target->transform());
        EXPECT_EQ(fixed->m_mainCamera.get(), world);
        EXPECT_NEAR(fixed->transform()->position().x, c.xs[0], 1e-4f);
        for (std::size_t i = 1; i < c.xs.size(); ++i) {
            Frames(1);
            EXPECT_NEAR(fixed->transform()->position().x, c.xs[i], 1e-4f);
        }
    }
}

// Guide mode copies the target's world position plus the offset, without projecting it, and
// disabling the component drops both the target and the set-up state.
TEST_F(ScreenAnchorsTest, GuideModesFollowAndForgetOnDisable) {
    engine::GameObject* target = Make("Button");
    target->transform()->SetPosition({2.0f, 3.0f, 4.0f});
    auto* fixed = Make("Hand")->AddComponent<UIFixedPosition>();
    fixed->offset = {1.0f, 0.0f, 0.0f};
    fixed->GuideSetPosition(target->transform());
    EXPECT_EQ(fixed->transform()->position(), Vector3(3.0f, 3.0f, 4.0f));
    fixed->SetEnabled(false);
    EXPECT_FALSE(fixed->isInit);
    EXPECT_FALSE(fixed->theTarget);
    // Model mode keeps its target across a disable.
    auto* model = Make("Tip")->AddComponent<UIFixedPosition>();
    model->SetPosition(target->transform());
    model->SetEnabled(false);
    EXPECT_TRUE(model->isInit);

    auto* adapt = Make("Arrow")->AddComponent<UIAdaptPosition>();
    adapt->theTarget = target->transform(); // followed at once: initialised from creation
    Frames(1);
    // The adapted position takes x and y from the target and puts z at 0, so (2, 3, 4) becomes (2,
    // 3, 0).
    EXPECT_EQ(adapt->transform()->position(), Vector3(2.0f, 3.0f, 0.0f));
    EXPECT_EQ(adapt->m_uiCamera.get(), ui);
    // Disabling ends the following, and enabling again does not resume it: the arrow stays at its
    // old place although the target has moved.
    adapt->SetEnabled(false);
    adapt->SetEnabled(true);
    target->transform()->SetPosition({5.0f, 5.0f, 5.0f});
    Frames(1);
    EXPECT_EQ(adapt->transform()->position(), Vector3(2.0f, 3.0f, 0.0f)); // not until GuideToObjPosition
    adapt->GuideToObjPosition(target->transform());
    EXPECT_EQ(adapt->transform()->position(), Vector3(5.0f, 5.0f, 0.0f));
}

TEST_F(ScreenAnchorsTest, FollowedPanelOffsetsHidingAndOneOffPlacement) {
    engine::GameObject* target = Make("Ship");
    target->transform()->SetPosition({0.0f, 0.0f, 10.0f});
    engine::GameObject* other = Make("Other Camera");
    other->transform()->SetPosition({0.0f, 5.0f, 0.0f});
    auto* otherCamera = other->AddComponent<engine::Camera>();
    engine::GameObject* down = Make("Down");
    auto* follow = Make("Follow")->AddComponent<UIFollowedPanel>();
    follow->SetContent(target, ui, otherCamera);
    EXPECT_EQ(follow->m_mainCamera.get(), otherCamera) << "the given world camera";
    // Without Destroy the next SetContent would be ignored and the panel would stay on the other
    // camera.
    follow->Destroy();
    follow->SetContent(target, ui, world);
    Frames(1);
    // Taken before offsets are set, this height is the reference for the checks below, including
    // the return to it once the size is 0 again.
    const float centreY = follow->transform()->position().y;

    follow->SetOffSize(1.0f);
    follow->SetOffDonw(2.0f);
    follow->SetOffSizeDonw(down);
    Frames(1);
    const float mainY = follow->transform()->position().y;
    EXPECT_LT(mainY, centreY) << "the size moves the main element down";
    EXPECT_LT(down->transform()->position().y, mainY) << "and the lower one further down";

    follow->RemoveDown();
    down->transform()->SetPosition({7.0f, 7.0f, 7.0f});
    Frames(1);
    EXPECT_EQ(down->transform()->position(), Vector3(7.0f, 7.0f, 7.0f)) << "a removed element stays put";

    follow->SetOffSize(0.0f);
    follow->SetActive(false);
    EXPECT_FALSE(follow->gameObject()->activeSelf());
    follow->SetActive(true);
    Frames(1);
    EXPECT_NEAR(follow->transform()->position().y, centreY, 1e-4f) << "shown again, it follows again";
    // The panel keeps an on/off state of its own besides the object's active flag. Activating the
    // object directly leaves that state off, so the position set by hand survives the frame.
    follow->SetActive(false);
    follow->gameObject()->SetActive(true); // the object alone: the panel stays off
    follow->transform()->SetPosition({9.0f, 9.0f, 9.0f});
    Frames(1);
    EXPECT_EQ(follow->transform()->position(), Vector3(9.0f, 9.0f, 9.0f));

    engine::GameObject* mover = Make("Mover");
    mover->transform()->SetPosition({1.0f, 1.0f, 1.0f});
    engine::GameObject* far = Make("Far");
    far->transform()->SetPosition({1.0f, 1.0f, 25.0f}); // its depth would land off the interface plane
    // One-off placement moves the object passed in at once, without a frame and while the panel is
    // switched off, and leaves the bound target alone.
    follow->SetUIPos(far->transform(), mover);
    const Vector3 expected = ui->ScreenToWorldPoint(world->WorldToScreenPoint(far->transform()->position()));
    // Guards the z check below: if the unprojected point were at z 0 already, that check could not
    // tell whether SetUIPos flattens it.
    ASSERT_NE(expected.z, 0.0f);
    EXPECT_NEAR(mover->transform()->position().x, expected.x, 1e-4f);
    EXPECT_NEAR(mover->transform()->position().y, expected.y, 1e-4f);
    EXPECT_FLOAT_EQ(mover->transform()->position().z, 0.0f);

    follow->SetOffSizeDonw(down);
    follow->Destroy();
    // Binding again after Destroy also brings the panel back from the switched-off state above:
    // its z, left at 9, is 0 after the later frames.
    follow->SetContent(target, ui, world);
    down->transform()->SetPosition({7.0f, 7.0f, 7.0f});
    Frames(1);
    EXPECT_EQ(down->transform()->position(), Vector3(7.0f, 7.0f, 7.0f)) << "Destroy drops the extra elements";

    target->transform()->SetPosition({0.0f, 0.0f, 25.0f}); // deep: all elements still land at z 0
    follow->SetOffSizeDonw(down);
    Frames(1);
    EXPECT_FLOAT_EQ(follow->transform()->position().z, 0.0f);
    EXPECT_FLOAT_EQ(down->transform()->position().z, 0.0f);

    engine::GameObject* flow = Make("Flow");
    follow->SetFlowObj(flow);
    follow->transform()->SetPosition({9.0f, 9.0f, 9.0f});
    target->transform()->SetPosition({1.0f, 0.5f, 10.0f});
    Frames(1);
    const Vector3 at = ui->ScreenToWorldPoint(world->WorldToScreenPoint({1.0f, 0.5f, 10.0f}));
    EXPECT_NEAR(flow->transform()->position().x, at.x, 1e-4f) << "the follow object moves";
    EXPECT_EQ(follow->transform()->position(), Vector3(9.0f, 9.0f, 9.0f)) << "its own object stays";
}

// Filling in target and cameras by hand is not enough to start following; SetPosition has to be
// called. It adds the offset before projecting and fills in a camera only where none is set.
TEST_F(ScreenAnchorsTest, FixedPositionProjectsTheOffsetKeepsItsCamerasAndWaitsForSetUp) {
    Vector3 projected;
    UICameras::SetProjection([&](Vector3 p, engine::Camera*, engine::Camera*) {
        projected = p;
        return Vector3(100.0f, 40.0f, 0.0f);
    });
    engine::GameObject* target = Make("Ship");
    target->transform()->SetPosition({1.0f, 2.0f, 3.0f});
    auto* idle = Make("Idle")->AddComponent<UIFixedPosition>();
    idle->theTarget = target->transform();
    idle->m_mainCamera = world;
    idle->m_uiCamera = ui;
    Frames(1);
    EXPECT_EQ(idle->transform()->position(), Vector3()) << "not set up";

    auto* fixed = Make("Tip")->AddComponent<UIFixedPosition>();
    // The interface camera stands in as world camera because it differs from the default, so a
    // replaced value would show.
    fixed->m_mainCamera = ui;
    fixed->offset = {0.0f, 1.0f, 0.0f};
    fixed->SetPosition(target->transform());
    EXPECT_EQ(fixed->m_mainCamera.get(), ui) << "a camera already set stays";
    // The projection receives target plus offset, (1, 2, 3) + (0, 1, 0) = (1, 3, 3), and not a
    // point shifted after projecting.
    EXPECT_EQ(projected, Vector3(1.0f, 3.0f, 3.0f));
}

} // namespace
} // namespace vor::test
