// The analog stick: who takes control (the button under the finger, the active area, a second
// finger), the base dragged behind the head, the fixed stick, the four directions, the free
// direction, always-active, and the head return and fade-out times.

#include <vector>

#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "tests/ui/support/TweenFixture.h"
#include "ui/stick/UIAnalogStick.h"

namespace vor::test {
namespace {

using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;

// Drives an analog stick with made-up touches and checks who controls it, where base and head go,
// what is reported and how it fades. SetUp builds an inactive stick whose fields a test may still
// change; Start activates it, and each Frame then replaces the touch list and steps the engine
// once. Touches are in pixels from the lower left corner, while widget positions are in interface
// units from the screen's centre. On the 1000 × 500 screen a touch at (100, 100) is therefore
// (-400, -150). The reports of the stick collect in `directions` and `releases`.
class UIAnalogStickTest : public TweenFixture {
protected:
    // Everything is wired while the stick is inactive, so it first runs with its widgets, area and
    // handlers in place. The screen size is set here too, and a test that wants another one
    // changes it before Start.
    void SetUp() override {
        TweenFixture::SetUp();
        ui::UICamera::Reset();
        engine::Screen::SetResolution(1000, 500); // no interface root: interface units are pixels
        engine::GameObject* go = Make("Stick", nullptr, false);
        root = Make("StickRoot", go);
        stick = go->AddComponent<UIAnalogStick>();
        base = Make("Base", root)->AddComponent<ui::UIWidget>();
        head = Make("Head", root)->AddComponent<ui::UIWidget>();
        head->SetWidth(20);
        head->SetHeight(20);
        stick->analogStickRoot = root;
        stick->analogStickBaseSprite = base;
        stick->analogStickHead = head;
        stick->mUIWidget = base;
        // The area is given in shares of the screen, so a width of 0.5 ends at pixel 500 and a
        // touch at x = 700 falls outside.
        stick->activeRect = engine::Rect(0.0f, 0.0f, 0.5f, 1.0f); // the left half
        stick->joystickPressNotifyFour = [this](StickDirection d) { directions.push_back(d); };
        stick->joystickReleaseNotify = [this] { ++releases; };
    }
    // The touch list and the UICamera settings are static and outlive the fixture, so they are
    // cleared before the base class tears down; otherwise the next test would begin with a finger
    // down or a foreign ray cast handler.
    void TearDown() override {
        engine::Input::SetTouches({});
        ui::UICamera::Reset();
        TweenFixture::TearDown();
    }
    // The empty frame lets the stick start with no finger down, so the first touch of a test is
    // met by a stick that is already set up.
    void Start() {
        stick->gameObject()->SetActive(true);
        Frame({});
    }
    // The list replaces that of the last frame. A finger that should stay down has to be passed
    // again each time, and leaving it out makes it vanish without an Ended phase.
    static void Frame(std::vector<Touch> touches, float dt = 0.02f) {
        engine::Input::SetTouches(std::move(touches));
        engine::Engine::Step(dt);
    }
    static Touch At(float x, float y, TouchPhase phase = TouchPhase::Moved, int finger = 0) {
        Touch t;
        t.fingerId = finger;
        t.position = {x, y};
        t.phase = phase;
        return t;
    }
    static Vector2 XY(const ui::UIWidget* w) {
        const engine::Vector3 p = w->transform()->localPosition();
        return {p.x, p.y};
    }

    engine::GameObject* root = nullptr;
    UIAnalogStick* stick = nullptr;
    ui::UIWidget* base = nullptr;
    ui::UIWidget* head = nullptr;
    // SetUp does not clear these two. GoogleTest makes a new fixture for each test, but a test
    // that calls SetUp again itself keeps adding to them.
    std::vector<StickDirection> directions;
    int releases = 0;
};

TEST_F(UIAnalogStickTest, WhoTakesControl) {
    struct Case {
        const char* name;
        Vector2 at;
        bool overButton;
        bool ignoreUIRaycast;
        bool takes;
    } cases[] = {
        {"free spot", {100, 100}, false, false, true},
        {"on a button", {100, 100}, true, false, false},
        {"on a button, ray cast ignored", {100, 100}, true, true, true},
        {"outside the active area", {700, 100}, false, false, false},
    };
    engine::GameObject* button = Make("Button");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // SetUp resets UICamera, so the handler is installed after it and before the stick starts.
        ui::UICamera::SetRaycastHandler([&](engine::Vector3) { return c.overButton ? button : nullptr; });
        stick->ignoreUIRaycast = c.ignoreUIRaycast;
        Start();
        EXPECT_FALSE(root->activeSelf());
        Frame({At(c.at.x, c.at.y, TouchPhase::Began)});
        EXPECT_EQ(stick->enableAnalogStick(), c.takes);
        EXPECT_EQ(root->activeSelf(), c.takes);
        if (c.takes) {
            // (100 - 500, 100 - 250): a free stick puts its base under the finger that takes
            // control.
            EXPECT_EQ(XY(base), Vector2(-400.0f, -150.0f));
        }
    }
}

TEST_F(UIAnalogStickTest, SecondFingerNeverStealsControl) {
    Start();
    Frame({At(100, 100, TouchPhase::Began)});
    // The second finger comes first in the list, so the stick has to find its touch by finger id
    // and not by position in the list. The head follows finger 0 to 120 - 500 = -380.
    Frame({At(300, 200, TouchPhase::Began, 1), At(120, 100, TouchPhase::Moved, 0)});
    EXPECT_EQ(stick->mControllTouch.fingerId, 0);
    EXPECT_EQ(XY(head), Vector2(-380.0f, -150.0f));
    // The controlling finger gone: released, though another finger stays down.
    Frame({At(300, 200, TouchPhase::Moved, 1)});
    EXPECT_FALSE(stick->enableAnalogStick());
    EXPECT_EQ(releases, 1);
}

TEST_F(UIAnalogStickTest, BaseIsDraggedAlongBehindTheHead) {
    Start();
    Frame({At(300, 250, TouchPhase::Began)});
    EXPECT_EQ(XY(base), Vector2(-200.0f, 0.0f));
    Frame({At(500, 250)}); // 200 units to the right
    EXPECT_EQ(XY(head), Vector2(0.0f, 0.0f));
    // The head may be at most 50 from the base. The finger moves 200 to the right, so the head
    // lands on 0 and the base is pulled along to 50 behind it.
    EXPECT_NEAR(XY(base).x, -50.0f, 1e-4f);
    EXPECT_NEAR(stick->headShift().magnitude(), 50.0f, 1e-4f);
    EXPECT_EQ(directions.back(), StickDirection::D_Right);
}

// Fitting the base into the screen needs 110 units each way, and 100 × 80 offers less in both. The
// lowest allowed position would then lie above the highest, so the base goes to the centre
// wherever the finger lands. Each touch is ended so that the next one can take control.
TEST_F(UIAnalogStickTest, AScreenNarrowerThanTheStickHoldsTheBaseAtTheCentre) {
    engine::Screen::SetResolution(100, 80); // narrower and lower than 2 × 50 + 10
    Start();
    for (Vector2 at : {Vector2(5, 5), Vector2(45, 70)}) {
        Frame({At(at.x, at.y, TouchPhase::Began)});
        EXPECT_EQ(XY(base), Vector2(0.0f, 0.0f)) << at.x << ", " << at.y;
        Frame({At(at.x, at.y, TouchPhase::Ended)});
    }
}

// With a spot to follow, the base sits there and not under the finger, and the head is cut to the
// shift instead of dragging the base along. The spot is at pixel (200, 150), so a touch at (400,
// 150) is 200 away and the head stops at 50, while (210, 160) is about 14 away and is followed
// exactly.
TEST_F(UIAnalogStickTest, FixedStickKeepsItsBaseAndBoundsTheHead) {
    engine::GameObject* spot = Make("Spot");
    spot->transform()->SetLocalPosition({-300.0f, -100.0f, 0.0f});
    stick->iFollowTaget = spot;
    Start();
    Frame({At(50, 50, TouchPhase::Began)});
    EXPECT_EQ(XY(base), Vector2(-300.0f, -100.0f));
    Frame({At(400, 150)}); // far up and right of the spot
    EXPECT_EQ(XY(base), Vector2(-300.0f, -100.0f));
    EXPECT_NEAR((XY(head) - XY(base)).magnitude(), 50.0f, 1e-3f);
    Frame({At(210, 160)}); // 10 units right of the spot: inside the shift
    EXPECT_EQ(XY(head), Vector2(-290.0f, -90.0f));
}

// Right covers the angles up to 45 degrees either side of the x axis and left those from 135
// degrees on; top and down get what lies strictly between. (30, 40) is about 53 degrees and so
// top, while (40, 40) is exactly 45 and goes to the right.
TEST_F(UIAnalogStickTest, FourDirectionsOfAHeadShift) {
    struct Case {
        Vector2 shift;
        StickDirection expected;
    } cases[] = {{{0, 40}, StickDirection::D_Top},   {{0, -40}, StickDirection::D_Down},
                 {{-40, 0}, StickDirection::D_Left}, {{40, 10}, StickDirection::D_Right},
                 {{30, 40}, StickDirection::D_Top},  {{-40, -30}, StickDirection::D_Left},
                 {{40, 40}, StickDirection::D_Right},  {{40, -40}, StickDirection::D_Right}, // 45 degrees is right
                 {{-40, -40}, StickDirection::D_Left}, {{-40, 40}, StickDirection::D_Left},  // 135 degrees is left
                 {{0, 0}, StickDirection::D_Right}}; // a zero shift: the angle of a zero vector is 0
    for (const Case& c : cases) {
        EXPECT_EQ(UIAnalogStick::DirectionOf(c.shift), c.expected) << c.shift.x << "," << c.shift.y;
    }
}

TEST_F(UIAnalogStickTest, FreeDirectionIsSeenThroughTheWorldCamera) {
    auto* camera = Make("Cam")->AddComponent<engine::Camera>();
    camera->transform()->SetRotation(engine::Quaternion::Euler(30.0f, 90.0f, 0.0f));
    stick->mainCamera = camera;
    stick->isArbitrarily = true;
    std::vector<engine::Vector3> seen;
    stick->joystickPressNotify = [&](engine::Vector3 v) { seen.push_back(v); };
    Start();
    Frame({At(300, 250, TouchPhase::Began)});
    Frame({At(300, 280)}); // up the screen: the camera's forward, flattened
    ASSERT_FALSE(seen.empty());
    // Yaw 90 turns forward from +z to +x, and pitch 30 tilts it down to about (0.87, -0.5, 0).
    // Dropping y and normalising gives (1, 0, 0), so the camera's tilt neither shortens the
    // direction nor points it into the ground.
    EXPECT_NEAR(seen.back().x, 1.0f, 1e-4f);
    EXPECT_NEAR(seen.back().y, 0.0f, 1e-6f);
    EXPECT_NEAR(seen.back().z, 0.0f, 1e-4f);
    EXPECT_TRUE(directions.empty());
}

TEST_F(UIAnalogStickTest, ReleaseReturnsTheHeadAndFadesOut) {
    Start();
    Frame({At(300, 250, TouchPhase::Began)});
    Frame({At(330, 250)});
    Frame({At(330, 250, TouchPhase::Ended)});
    EXPECT_FALSE(stick->enableAnalogStick());
    EXPECT_EQ(releases, 1);
    // An end is noticed only after a whole step, so the measured times can be up to 0.005 s late,
    // which the tolerance of 0.006 allows for. The loop gives up after 0.5 s, and a time never
    // seen stays at -1 and fails its check.
    const float dt = 0.005f;
    float headBack = -1.0f;
    float fadedOut = -1.0f;
    for (int i = 1; i <= 100 && fadedOut < 0.0f; ++i) {
        Frame({}, dt);
        if (headBack < 0.0f && !stick->headReturning()) {
            headBack = static_cast<float>(i) * dt;
            EXPECT_EQ(XY(head), XY(base));
        }
        if (!stick->fadingOut()) {
            fadedOut = static_cast<float>(i) * dt;
        }
    }
    EXPECT_NEAR(headBack, 0.083f, 0.006f);
    EXPECT_NEAR(fadedOut, 0.2f, 0.006f);
    EXPECT_FLOAT_EQ(base->alpha(), 0.0f);
    EXPECT_FALSE(root->activeSelf());
}

TEST_F(UIAnalogStickTest, AlwaysActiveNeverFadesOut) {
    stick->alwaysActive = true;
    Start(); // takes control at once, and the empty frame releases it
    EXPECT_TRUE(root->activeSelf());
    Frame({At(300, 250, TouchPhase::Began)});
    Frame({At(300, 250, TouchPhase::Ended)});
    // 30 frames of 0.02 s make 0.6 s, three times the fade of 0.2 s, so a fade that had begun
    // would be over by now.
    for (int i = 0; i < 30; ++i) {
        Frame({});
    }
    EXPECT_FLOAT_EQ(base->alpha(), 1.0f);
    EXPECT_TRUE(root->activeSelf());
}

TEST_F(UIAnalogStickTest, ScriptEnableReleasesAndSwitchesTheStick) {
    Start();
    Frame({At(300, 250, TouchPhase::Began)});
    stick->ScriptEnable(false);
    EXPECT_FALSE(stick->enableAnalogStick());
    EXPECT_FALSE(stick->enabled());
    // A release handler must therefore cope with two calls for one press when the stick is
    // switched off under a finger.
    EXPECT_EQ(releases, 2); // its own, and the disable's
    stick->ScriptEnable(true);
    EXPECT_TRUE(stick->enabled());
}

// The objects are made before Start, which looks up the camera and the interface size. The root is
// moved off the origin first, so that the check for zero shows a reset and not merely the default.
TEST_F(UIAnalogStickTest, TheInterfaceRootSetsTheUnitsAndTheRegistryTheWorldCamera) {
    engine::GameObject* cameraRoot = Make("CameraRoot");
    auto* world = Make("Main Camera", cameraRoot)->AddComponent<engine::Camera>();
    auto* uiRoot = Make("UI Root", cameraRoot)->AddComponent<ui::UIRoot>();
    uiRoot->manualWidth = 2000;
    uiRoot->manualHeight = 1000;
    root->transform()->SetLocalPosition({5.0f, 5.0f, 0.0f});
    Start();
    EXPECT_EQ(root->transform()->localPosition(), engine::Vector3()) << "the root starts at the origin";
    EXPECT_EQ(stick->mainCamera.get(), world);
    Frame({At(300, 100, TouchPhase::Began)});
    // The touch is 0.2 of the screen's width left of the centre and 0.3 of its height below it. In
    // a root 2000 wide that makes x = -0.2 × 2000 = -400.
    EXPECT_EQ(XY(base), Vector2(-400.0f, -0.3f * static_cast<float>(uiRoot->activeHeight()))) << "the root's width";
}

// The area matters only when control is taken: (100, 300) is refused because it ends at height
// 250, yet the later moves to (350, 500) and (1000, 250) are still followed. The head is kept
// wholly on screen, at 250 - 60 / 2 = 220 at the top and 500 - 20 / 2 = 490 at the right.
TEST_F(UIAnalogStickTest, TheAreaEndingTouchesHeadFitAndShortMoves) {
    stick->activeRect = engine::Rect(0.0f, 0.0f, 0.5f, 0.5f); // the lower left quarter
    head->SetHeight(60);
    Start();
    Frame({At(100, 300, TouchPhase::Began)});
    EXPECT_FALSE(stick->enableAnalogStick()) << "above the area's height";
    Frame({At(100, 100, TouchPhase::Ended)});
    EXPECT_FALSE(stick->enableAnalogStick()) << "an ending touch takes nothing";
    Frame({At(300, 200, TouchPhase::Began)});
    ASSERT_TRUE(stick->enableAnalogStick());
    EXPECT_EQ(XY(base), Vector2(-200.0f, -50.0f));
    EXPECT_EQ(XY(head), XY(base)) << "the head starts on the base";
    Frame({At(320, 200)});
    EXPECT_EQ(XY(base), Vector2(-200.0f, -50.0f)) << "within the shift the base stays";
    Frame({At(350, 500)}); // the top edge: the head keeps half its height inside
    EXPECT_NEAR(XY(head).y, 220.0f, 1e-4f);
    Frame({At(1000, 250)});
    EXPECT_NEAR(XY(head).x, 490.0f, 1e-4f) << "and half its width";
}

TEST_F(UIAnalogStickTest, TakingControlAgainStopsTheFadeAndTheFlagPicksTheReport) {
    std::vector<engine::Vector3> free;
    stick->joystickPressNotify = [&](engine::Vector3 v) { free.push_back(v); };
    Start();
    Frame({At(300, 250, TouchPhase::Began)});
    Frame({At(330, 250)});
    EXPECT_TRUE(free.empty()) << "four directions unless asked for free ones";
    EXPECT_FALSE(directions.empty());
    Frame({At(330, 250, TouchPhase::Ended)});
    Frame({}, 0.1f);
    // Halfway through the fade the alpha has to be below 1, or the check for a restored alpha
    // after the next touch would prove nothing.
    ASSERT_LT(base->alpha(), 1.0f);
    Frame({At(300, 250, TouchPhase::Began)});
    EXPECT_FLOAT_EQ(base->alpha(), 1.0f);
    // The finger is held for 0.5 s, longer than a whole fade, so an old fade still running would
    // show in the alpha or switch the root off.
    for (int i = 0; i < 10; ++i) {
        Frame({At(300, 250)}, 0.05f);
    }
    EXPECT_FLOAT_EQ(base->alpha(), 1.0f) << "the fade of the last release is stopped";
    EXPECT_TRUE(root->activeSelf());

    Frame({At(300, 250, TouchPhase::Ended)});
    // The stick is enabled already, so this call tests just that ScriptEnable stops the fade and
    // restores the alpha.
    stick->ScriptEnable(true);
    for (int i = 0; i < 10; ++i) {
        Frame({}, 0.05f);
    }
    EXPECT_FLOAT_EQ(base->alpha(), 1.0f) << "the script switch stops the fade too";
}

// A clipped panel on the interface root decides the size by its corners, here 1600 × 800. The
// touch at (300, 100) gives -0.2 × 1600 = -320 and -0.3 × 800 = -240.
TEST_F(UIAnalogStickTest, ARootPanelsCornersSetTheUnits) {
    engine::GameObject* cameraRoot = Make("CameraRoot");
    engine::GameObject* uiRoot = Make("UI Root", cameraRoot);
    uiRoot->AddComponent<ui::UIRoot>();
    auto* panel = uiRoot->AddComponent<ui::UIPanel>();
    panel->clipping = ui::UIPanel::Clipping::SoftClip;
    panel->baseClipRegion = {0.0f, 0.0f, 1600.0f, 800.0f};
    Start();
    Frame({At(300, 100, TouchPhase::Began)});
    EXPECT_NEAR(XY(base).x, -320.0f, 1e-3f);
    EXPECT_NEAR(XY(base).y, -240.0f, 1e-3f);
}

TEST_F(UIAnalogStickTest, AFixedBaseNearTheEdgeIsNotFittedIntoTheScreen) {
    engine::GameObject* spot = Make("Spot");
    // This is 20 units from the left edge at -500, less than the head's reach of 50, so a base
    // placed by the finger would be pushed inwards here. A given spot is kept as it is, on the
    // first touch and on the move after it.
    spot->transform()->SetLocalPosition({-480.0f, 0.0f, 0.0f});
    stick->iFollowTaget = spot;
    Start();
    Frame({At(30, 250, TouchPhase::Began)});
    Frame({At(40, 250)});
    EXPECT_EQ(XY(base), Vector2(-480.0f, 0.0f));
}

} // namespace
} // namespace vor::test
