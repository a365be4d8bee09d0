/*
 * Feeds scripted touches and mouse states to MapInput one engine frame at a time and compares the
 * callbacks it makes with the expected ones. Each callback appends a line of text to a shared log,
 * so order within a frame counts as well as content. Holds and the pan delay after a second finger
 * depend on elapsed time, which makes the frame lengths in the scripts part of the expectation.
 * Scripts that share a test get a camera object each, so that gesture state does not carry over.
 */
#include "core/input/MapInput.h"
#include "InputScript.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace vor::testinput;
using vor::MapInput;
using vor::engine::Application;
using vor::engine::GameObject;
using vor::engine::Input;
using vor::engine::Rect;
using vor::engine::RuntimePlatform;
using vor::engine::Vector2;
constexpr auto B = TouchPhase::Began;
constexpr auto M = TouchPhase::Moved;
constexpr auto S = TouchPhase::Stationary;
constexpr auto E = TouchPhase::Ended;

using Events = std::vector<std::string>;

// Default stream formatting writes 10.0f as "10" and rounds to six significant digits, which keeps
// the expected texts short and hides tiny float errors.
std::string Text(Vector2 v) {
    std::ostringstream out;
    out << v.x << "," << v.y;
    return out.str();
}

class MapInputFrames : public InputScript {
protected:
    void SetUp() override {
        // The base set-up must come first: it resets the engine and sets a dpi of 100, which would
        // overwrite the 96 set below.
        InputScript::SetUp();
        vor::engine::Screen::SetDpi(96.0f); // pixel scale 1 off the phones
        Application::SetPlatform(RuntimePlatform::LinuxPlayer);
    }

    // A map camera's input, logging every callback; the first second lets it start and
    // puts the pan delay of a never-used second finger behind.
    MapInput* Make(bool touch = true) {
        GameObject* go = GameObject::Create("MapCamera");
        MapInput* input = MapInput::Get(0.5f, go);
        // Makes a desktop platform read touches. With false the mouse is read there, while the
        // Android test still gets its touches.
        input->DebugTouch = touch;
        input->onMove = [this](Vector2 d) { m_events.push_back("Move " + Text(d)); };
        input->onMoveEnd = [this](Vector2 d) { m_events.push_back("MoveEnd " + Text(d)); };
        input->onRotate = [this](Vector2 d) { m_events.push_back("Rotate " + Text(d)); };
        input->onZoom = [this](float z) {
            std::ostringstream out;
            out << "Zoom " << z;
            m_events.push_back(out.str());
        };
        // Builds a logger for callbacks that carry a finger index. Only the name's pointer is
        // captured, which holds because the names passed in are string literals.
        auto finger = [this](const char* name) {
            return [this, name](int id, Vector2 v) { m_events.push_back(name + std::to_string(id) + " " + Text(v)); };
        };
        input->onBegan = finger("Began");
        input->onEnded = finger("Ended");
        input->onClick = finger("Click");
        input->onHold = finger("Hold");
        input->onBeganDrag = finger("BeganDrag");
        input->onDrag = finger("Drag");
        // A second finger's last lift time starts at 0, as does the scripted clock. A pan at 0.3 s
        // would look like one made 0.3 s after a lift, within the 0.5 s delay; one second gets
        // past it.
        Frame(1.0f, {});
        m_events.clear();
        return input;
    }

    // One frame: its length, the touches it sees and the complete list of callbacks expected from
    // it.
    struct Step {
        float dt;
        std::vector<Touch> touches;
        Events expected;
    };
    // The log is cleared before each frame and compared as a whole, so an extra callback fails
    // too, and an empty list demands silence.
    void Run(const std::vector<Step>& steps) {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            m_events.clear();
            Frame(steps[i].dt, steps[i].touches);
            EXPECT_EQ(m_events, steps[i].expected) << "frame " << i;
        }
    }

    Events m_events;
};

TEST_F(MapInputFrames, TouchGesturesFrameByFrame) {
    // Zoom is the change in distance between the fingers: from 0 and 100 to -5 and 110 it grows
    // from 100 to 115, giving 15, and from 100 to 80 it gives -20. Rotation takes the vertical
    // movement of the finger with the larger x and reports it as x: the finger at 200 going down
    // 10 gives -10,0, and the one at 300 going up 10 gives 10,0. In the last script the movements
    // 9,10 and 9,-10 each lie about 48 degrees off the horizontal, so 96 apart, under the limit of
    // 120.
    const struct {
        const char* name;
        std::vector<Step> steps;
    } scripts[] = {
        {"quick tap: began then click",
         {{0.125f, {T(0, 10, 10, B)}, {"Began0 10,10"}},
          {0.125f, {T(0, 10, 10, E)}, {"Click0 10,10"}},
          {0.125f, {}, {}}}},
        {"tap and hold: hold strictly after each interval, then ended instead of click",
         {{0.25f, {T(0, 10, 10, B)}, {"Began0 10,10"}},
          {0.25f, {T(0, 10, 10, S)}, {}},
          {0.25f, {T(0, 10, 10, S)}, {}}, // exactly 0.5 s
          {0.25f, {T(0, 10, 10, S)}, {"Hold0 10,10"}},
          {0.25f, {T(0, 10, 10, S)}, {}},
          {0.25f, {T(0, 10, 10, S)}, {}},
          {0.25f, {T(0, 10, 10, S)}, {"Hold0 10,10"}},
          {0.25f, {T(0, 10, 10, E)}, {"Ended0 10,10"}}}},
        {"one-finger drag: move on moving frames, move end with the last movement",
         {{0.125f, {T(0, 0, 0, B)}, {"Began0 0,0"}},
          {0.125f, {T(0, 10, 0, M)}, {"BeganDrag0 10,0", "Drag0 10,0", "Move 10,0"}},
          {0.125f, {T(0, 10, 0, S)}, {}},
          {0.125f, {T(0, 15, 0, M)}, {"Drag0 5,0", "Move 5,0"}},
          {0.125f, {T(0, 18, 0, E)}, {"Ended0 18,0", "MoveEnd 3,0"}},
          {0.125f, {}, {}}}},
        {"lift after a still frame: no move end",
         {{0.125f, {T(0, 0, 0, B)}, {"Began0 0,0"}},
          {0.125f, {T(0, 10, 0, M)}, {"BeganDrag0 10,0", "Drag0 10,0", "Move 10,0"}},
          {0.125f, {T(0, 10, 0, S)}, {}},
          {0.125f, {T(0, 10, 0, E)}, {"Ended0 10,0"}}}},
        {"pinch apart, then the lone finger pans only after 0.5 s",
         {{0.25f, {T(0, 0, 0, B)}, {"Began0 0,0"}},
          {0.25f, {T(0, 0, 0, S), T(1, 100, 0, B)}, {"Began1 100,0"}},
          {0.25f,
           {T(0, -5, 0, M), T(1, 110, 0, M)},
           {"BeganDrag0 -5,0", "Drag0 -5,0", "BeganDrag1 110,0", "Drag1 10,0", "Zoom 15"}},
          {0.25f, {T(0, -10, 0, M), T(1, 110, 0, E)}, {"Drag0 -5,0", "Ended1 110,0"}},
          {0.25f, {T(0, -15, 0, M)}, {"Drag0 -5,0"}},
          {0.25f, {T(0, -20, 0, M)}, {"Drag0 -5,0"}}, // exactly 0.5 s after the lift
          {0.25f, {T(0, -25, 0, M)}, {"Drag0 -5,0", "Move -5,0"}}}},
        {"fingers moving together: negative zoom",
         {{0.125f, {T(0, 0, 0, B), T(1, 100, 0, B)}, {"Began0 0,0", "Began1 100,0"}},
          {0.125f,
           {T(0, 10, 0, M), T(1, 90, 0, M)},
           {"BeganDrag0 10,0", "Drag0 10,0", "BeganDrag1 90,0", "Drag1 -10,0", "Zoom -20"}}}},
        {"two fingers, only the first moving: no camera gesture",
         {{0.125f, {T(0, 0, 0, B), T(1, 100, 0, B)}, {"Began0 0,0", "Began1 100,0"}},
          {0.125f, {T(0, 10, 0, M), T(1, 100, 0, S)}, {"BeganDrag0 10,0", "Drag0 10,0"}},
          {0.125f, {T(0, 20, 0, M), T(1, 100, 0, S)}, {"Drag0 10,0"}}}},
        {"vertical swipes in opposite directions rotate by the right finger's movement",
         {{0.125f, {T(0, 100, 100, B), T(1, 200, 100, B)}, {"Began0 100,100", "Began1 200,100"}},
          {0.125f,
           {T(0, 100, 110, M), T(1, 200, 90, M)},
           {"BeganDrag0 100,110", "Drag0 0,10", "BeganDrag1 200,90", "Drag1 0,-10", "Rotate -10,0"}},
          {0.125f, {}, {}},
          // now the first finger is the right one
          {0.125f, {T(0, 300, 100, B), T(1, 200, 100, B)}, {"Began0 300,100", "Began1 200,100"}},
          {0.125f,
           {T(0, 300, 110, M), T(1, 200, 90, M)},
           {"BeganDrag0 300,110", "Drag0 0,10", "BeganDrag1 200,90", "Drag1 0,-10", "Rotate 10,0"}}}},
        {"vertical swipes the same way, or less than 120 degrees apart: nothing",
         {{0.125f, {T(0, 100, 100, B), T(1, 200, 100, B)}, {"Began0 100,100", "Began1 200,100"}},
          {0.125f,
           {T(0, 100, 110, M), T(1, 200, 110, M)},
           {"BeganDrag0 100,110", "Drag0 0,10", "BeganDrag1 200,110", "Drag1 0,10"}},
          // about 96 degrees apart
          {0.125f, {T(0, 109, 120, M), T(1, 209, 100, M)}, {"Drag0 9,10", "Drag1 9,-10"}}}},
    };
    for (const auto& script : scripts) {
        SCOPED_TRACE(script.name);
        MapInput* input = Make();
        Run(script.steps);
        vor::engine::Object::Destroy(input->gameObject());
        // Gives the destruction a frame to take effect and leaves no touches behind for the next
        // script.
        Frame(1.0f, {});
    }
}

TEST_F(MapInputFrames, MoreCameraGestureBounds) {
    // Movements 3,10 and 3,-10 lie about 73 degrees either side of the horizontal, so 147 apart,
    // which is over 120. In the second script finger 7 takes over the first index at 80,40 while
    // the last known position is 10,0. Without a new starting point that frame would report a drag
    // of 70,40. The callbacks still say 0 because they carry the index of the touch, not its
    // finger id.
    const struct {
        const char* name;
        std::vector<Step> steps;
    } scripts[] = {
        {"vertical swipes about 147 degrees apart rotate",
         {{0.125f, {T(0, 100, 100, B), T(1, 200, 100, B)}, {"Began0 100,100", "Began1 200,100"}},
          {0.125f,
           {T(0, 103, 110, M), T(1, 203, 90, M)},
           {"BeganDrag0 103,110", "Drag0 3,10", "BeganDrag1 203,90", "Drag1 3,-10", "Rotate -10,0"}}}},
        {"another finger at the first index starts where it lands, without a jump",
         {{0.125f, {T(0, 0, 0, B)}, {"Began0 0,0"}},
          {0.125f, {T(0, 10, 0, M)}, {"BeganDrag0 10,0", "Drag0 10,0", "Move 10,0"}},
          {0.125f, {T(7, 80, 40, M)}, {}},
          {0.125f, {T(7, 85, 40, M)}, {"Drag0 5,0", "Move 5,0"}}}},
    };
    for (const auto& script : scripts) {
        SCOPED_TRACE(script.name);
        MapInput* input = Make();
        Run(script.steps);
        vor::engine::Object::Destroy(input->gameObject());
        Frame(1.0f, {});
    }
}

TEST_F(MapInputFrames, ASecondFingerThatLandedOnTheInterfaceStopsTheZoom) {
    auto* es = GameObject::Create("EventSystem")->AddComponent<vor::engine::EventSystem>();
    es->AddRaycastTarget(GameObject::Create("Button"), Rect(0, 0, 50, 50));
    MapInput* input = Make();
    // The second touch lands at 10,10, inside the button. In the last frame both fingers move and
    // their distance changes, yet there is no zoom, no pan and no callback for the second finger;
    // only the first finger's own drag goes on.
    Run({{0.1f, {T(0, 100, 100, B)}, {"Began0 100,100"}},
         {0.1f, {T(0, 110, 100, M), T(1, 10, 10, B)}, {"BeganDrag0 110,100", "Drag0 10,0"}},
         {0.1f, {T(0, 120, 100, M), T(1, 30, 10, M)}, {"Drag0 10,0"}}});
    (void)input;
}

TEST_F(MapInputFrames, PhonesScaleTheCameraGesturesByTheirDpi) {
    Application::SetPlatform(RuntimePlatform::Android);
    // Platform and dpi are set before Make because the scale is expected to be in place as soon as
    // it returns.
    vor::engine::Screen::SetDpi(175.0f); // 350 / 175 = 2
    MapInput* input = Make(false);
    EXPECT_EQ(input->mPixelScale, Vector2(2, 2));
    // Only the camera gesture is scaled: the drag reports the raw 3,1 and the move twice that,
    // 6,2. In the last frame a second finger lands just as the first lifts, and no move end
    // follows.
    Run({{0.1f, {T(0, 0, 0, B)}, {"Began0 0,0"}},
         {0.1f, {T(0, 3, 1, M)}, {"BeganDrag0 3,1", "Drag0 3,1", "Move 6,2"}},
         {0.1f, {T(0, 3, 1, E), T(1, 50, 50, B)}, {"Ended0 3,1", "Began1 50,50"}}});
    Frame(0.1f, {});
    m_events.clear();
    // The right finger, at x 200, moves up 10, and the scale of 2 makes that a rotation of 20.
    Run({{0.1f, {T(0, 100, 100, B), T(1, 200, 100, B)}, {"Began0 100,100", "Began1 200,100"}},
         {0.1f,
          {T(0, 100, 90, M), T(1, 200, 110, M)},
          {"BeganDrag0 100,90", "Drag0 0,-10", "BeganDrag1 200,110", "Drag1 0,10", "Rotate 20,0"}}});
    // dpi 0 counts as 96 (k 350 on phones)
    Application::SetPlatform(RuntimePlatform::IPhonePlayer);
    vor::engine::Screen::SetDpi(0.0f);
    // A second camera, because the check is on the scale worked out for the new dpi: 350 / 96 is
    // about 3.65.
    MapInput* other = Make(false);
    EXPECT_NEAR(other->mPixelScale.x, 350.0f / 96.0f, 1e-6f);
}

TEST_F(MapInputFrames, TouchesOverTheInterface) {
    auto* es = GameObject::Create("EventSystem")->AddComponent<vor::engine::EventSystem>();
    es->AddRaycastTarget(GameObject::Create("Button"), Rect(0, 0, 50, 50));
    {
        SCOPED_TRACE("a touch on an element reports nothing and blocks the camera");
        MapInput* input = Make();
        // Where a touch begins decides, not where it is now: the first finger stays silent at
        // 90,80, well outside the button. The empty frame ends that contact, and the next one,
        // starting at 100,100, reports normally.
        Run({{0.1f, {T(0, 10, 10, B)}, {}},
             {0.1f, {T(0, 20, 20, M)}, {}},
             // a second finger landing while the first is there counts as over it too
             {0.1f, {T(0, 30, 20, M), T(1, 200, 200, B)}, {}},
             {0.1f, {T(0, 90, 80, M), T(1, 210, 200, M)}, {}},
             {0.1f, {}, {}},
             {0.1f, {T(0, 100, 100, B)}, {"Began0 100,100"}},
             {0.1f, {T(0, 110, 100, M)}, {"BeganDrag0 110,100", "Drag0 10,0", "Move 10,0"}},
             // a second finger on the element stops the camera while it lasts
             {0.1f, {T(0, 120, 100, M), T(1, 10, 10, B)}, {"Drag0 10,0"}},
             {0.1f, {T(0, 130, 100, M), T(1, 20, 10, M)}, {"Drag0 10,0"}}});
        vor::engine::Object::Destroy(input->gameObject());
        Frame(0.1f, {});
    }
    {
        SCOPED_TRACE("with began-on-UI enabled the contact reports as usual");
        MapInput* input = Make();
        input->EnableBeganOnUI(true);
        // The button from the first block is still there and 10,10 lies on it, so these callbacks
        // are due to the flag alone.
        Run({{0.1f, {T(0, 10, 10, B)}, {"Began0 10,10"}},
             {0.1f, {T(0, 20, 10, M)}, {"BeganDrag0 20,10", "Drag0 10,0", "Move 10,0"}}});
    }
}

TEST_F(MapInputFrames, MouseButtonsAndWheel) {
    MapInput* input = Make(false);
    // Sets the whole mouse state, then runs one frame. The wheel defaults to 0, so a call that
    // leaves it out also clears the value of the frame before.
    auto mouse = [&](float dt, float x, float y, bool left, bool right, Events expected, float wheel = 0.0f) {
        Input::SetMousePosition({x, y, 0});
        Input::SetMouseButton(0, left);
        Input::SetMouseButton(1, right);
        Input::SetMouseScroll(wheel);
        m_events.clear();
        Frame(dt);
        EXPECT_EQ(m_events, expected);
    };
    {
        SCOPED_TRACE("left drag pans unscaled and ends with a move end");
        mouse(0.1f, 0, 0, true, false, {"Began0 0,0"});
        mouse(0.1f, 10, 0, true, false, {"BeganDrag0 10,0", "Drag0 10,0", "Move 10,0"});
        // The release frame still moved, from 10 to 12, and that last 2 goes to the move end. The
        // later press and release at the same spot make a click instead.
        mouse(0.1f, 12, 0, false, false, {"Ended0 12,0", "MoveEnd 2,0"});
        mouse(0.1f, 12, 0, false, false, {});
        mouse(0.1f, 12, 0, true, false, {"Began0 12,0"});
        mouse(0.1f, 12, 0, false, false, {"Click0 12,0"});
    }
    {
        SCOPED_TRACE("right drag rotates");
        mouse(0.1f, 0, 0, false, true, {"Began1 0,0"});
        // The right button reports as index 1. Its movement is passed on as it is, 0,7, unlike the
        // two-finger rotation, which turns vertical movement into x.
        mouse(0.1f, 0, 7, false, true, {"BeganDrag1 0,7", "Drag1 0,7", "Rotate 0,7"});
        // the release still counts as a rotation frame, with the release's own movement
        mouse(0.1f, 0, 7, false, false, {"Ended1 0,7", "Rotate 0,0"});
        mouse(0.1f, 0, 7, false, false, {});
    }
    {
        SCOPED_TRACE("the wheel zooms by 500 per unit, one frame");
        mouse(0.1f, 0, 0, false, false, {"Zoom 50"}, 0.1f);
        mouse(0.1f, 0, 0, false, false, {});
        mouse(0.1f, 0, 0, false, false, {"Zoom -250"}, -0.5f);
    }
    {
        SCOPED_TRACE("a press over the interface blocks the wheel until the next press elsewhere");
        // Created only now because the button covers 0,0 to 50,50, where the presses of the
        // earlier blocks land; with it in place they would have been silenced.
        auto* es = GameObject::Create("EventSystem")->AddComponent<vor::engine::EventSystem>();
        es->AddRaycastTarget(GameObject::Create("Button"), Rect(0, 0, 50, 50));
        mouse(0.1f, 10, 10, true, false, {});
        // Without the block this wheel step would report Zoom 100, as the same 0.2 does at the
        // end, after a press outside the button has lifted it.
        mouse(0.1f, 10, 10, false, false, {}, 0.2f);
        mouse(0.1f, 100, 100, true, false, {"Began0 100,100"});
        mouse(0.1f, 100, 100, false, false, {"Click0 100,100"});
        mouse(0.1f, 100, 100, false, false, {"Zoom 100"}, 0.2f);
    }
    (void)input;
}

TEST_F(MapInputFrames, GetReusesTheComponentAndResetClearsTheTranslators) {
    GameObject* go = GameObject::Create("MapCamera");
    MapInput* a = MapInput::Get(0.5f, go);
    MapInput* b = MapInput::Get(0.8f, go);
    EXPECT_EQ(a, b);
    EXPECT_EQ(go->GetComponents<MapInput>().size(), 1u);
    // The second Get found the existing component and still applied its own hold interval.
    EXPECT_FLOAT_EQ(a->mHoldThreshold, 0.8f);
    a->Reset(); // before Start: no translators yet
    // The first frame runs Start, which creates the translators; the checks below dereference
    // them.
    Frame(0.1f, {});
    ASSERT_TRUE(a->mTranslators[0]);
    EXPECT_FLOAT_EQ(a->mTranslators[1]->threshold, 0.8f);
    a->DebugTouch = true;
    Frame(0.1f, {T(0, 0, 0, B)});
    Frame(0.1f, {T(0, 5, 0, M)});
    Frame(0.1f, {T(0, 5, 0, E)});
    // The dragging flag outlasts the lift, and the lift time is set, so the Reset below has both
    // to clear.
    EXPECT_TRUE(a->mTranslators[0]->dragging);
    EXPECT_GT(a->mTranslators[0]->lastEndTime, 0.0f);
    a->Reset();
    EXPECT_FALSE(a->mTranslators[0]->dragging);
    EXPECT_EQ(a->mTranslators[0]->lastEndTime, 0.0f);
    vor::log::Capture capture;
    EXPECT_EQ(MapInput::Get(0.5f, nullptr), nullptr);
    EXPECT_FLOAT_EQ(GameObject::Create("Plain")->AddComponent<MapInput>()->mHoldThreshold, 0.5f)
        << "the hold interval of a component added without Get";
    EXPECT_TRUE(capture.Contains("MapInput.Get : gameObject is null"));
}

} // namespace
