// The gesture recogniser driven by injected touch frames: what each timeline publishes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/core/Selection.h"
#include "battle/units/ships/Core.h"
#include "battle/view/FightEventSystem.h"
#include "core/util/HelpTools.h"
#include "platform/engine/core/GameObject.h"
#include "platform/hook/Hook.h"
#include "tests/battle/view/GestureTestSupport.h"

namespace vor {
namespace {

using engine::Vector3;
using Logic::Fight::FightEventSystem;
using testview::T;
using testview::Text;
using TP = engine::TouchPhase;

// Only x and y go into the journal, so a wrong z would not be noticed by the timelines.
std::string P(Vector3 v) {
    return Text(v.x) + "," + Text(v.y);
}

// One engine frame: its length in seconds and the fingers on the screen during it. An empty list
// means that no finger is down.
struct TouchFrame {
    float dt;
    std::vector<engine::Touch> touches;
};

// Every event of the recogniser writes one line into the journal, and the tests compare the
// journal as a whole. An extra event, a missing one or a changed order therefore fails a test, not
// only a wrong value. Touches go in through Run, and ships are supplied by hooking the pick.
class GesturesTest : public testview::GestureTest {
protected:
    void SetUp() override {
        GestureTest::SetUp();
        gestures = engine::GameObject::Create("Input")->AddComponent<FightEventSystem>();
        Listen();
        // Gestures stay silent for their first 0.2 s.
        Run({{0.1f, {}}, {0.1f, {}}, {0.1f, {}}});
        // Drops whatever the warm-up frames wrote, so each test starts from an empty journal.
        journal.clear();
    }
    // Kept apart from SetUp because one test replaces the recogniser and has to subscribe to each
    // new one. The listeners write to the fixture's journal, whichever recogniser calls them.
    void Listen() {
        FightEventSystem& g = *gestures;
        // Written as a number: 0 when no gesture runs, 1 for one finger and 2 for two.
        g.OnChangedState.Add([this](OperateState s) { Note("state " + std::to_string(static_cast<int>(s))); });
        g.OnPress.Add([this](Vector3 p) { Note("press " + P(p)); });
        g.OnClick.Add([this](Vector3 p) { Note("click " + P(p)); });
        g.OnLongPressStart.Add([this](Vector3 p) { Note("lpStart " + P(p)); });
        g.OnLongPress.Add([this](Vector3 p) { Note("lp " + P(p)); });
        g.OnLongPressEnd.Add([this](Vector3 p) { Note("lpEnd " + P(p)); });
        // The only drag start that carries an object; the ship's name in the line shows that the
        // picked ship was passed on.
        g.OnDragSpaceshipStart.Add(
            [this](Core* c, Vector3 p) { Note("shipStart " + c->gameObject()->name() + " " + P(p)); });
        g.OnDragSpaceship.Add([this](Vector3 p) { Note("ship " + P(p)); });
        g.OnDragSpaceshipEnd.Add([this](Vector3 p) { Note("shipEnd " + P(p)); });
        g.OnDragUIStart.Add([this](Vector3 p) { Note("uiStart " + P(p)); });
        g.OnDragMoveUI.Add([this](Vector3 p) { Note("uiMove " + P(p)); });
        g.OnDragRotateUI.Add([this](Vector3 p) { Note("uiRotate " + P(p)); });
        g.OnDragUI.Add([this](Vector3 p) { Note("ui " + P(p)); });
        g.OnDragUIEnd.Add([this](Vector3 p) { Note("uiEnd " + P(p)); });
        g.OnDragCamera.Add([this](Vector3 d) { Note("camera " + P(d)); });
        g.OnRoateCamera.Add([this](float a) { Note("rotate " + Text(a)); });
        g.OnPinchCamera.Add([this](float q) { Note("pinch " + Text(q)); });
        g.OnClickScreen.Add([this] { Note("clickScreen"); });
    }
    void Note(std::string line) { journal.push_back(std::move(line)); }
    // Plays the frames in order and does not clear the journal, so several runs can add up to one
    // timeline.
    void Run(const std::vector<TouchFrame>& frames) {
        for (const TouchFrame& f : frames) {
            GestureTest::Frame(f.dt, f.touches);
        }
    }
    // A ship that can be named and marked dead. It gets no position: the tests hook the pick to
    // return it wherever the finger is.
    Core* Ship(const char* name, bool dead = false) {
        Core* core = engine::GameObject::Create(name)->AddComponent<Core>();
        core->SetIsDead(dead);
        return core;
    }

    FightEventSystem* gestures = nullptr;
    std::vector<std::string> journal;
};

using Lines = std::vector<std::string>;

// With one finger, a press is published from the frame after the touch began. A shift of 4 pixels
// is still a tap, while 30 start a drag. The frame that starts a scene drag does not pan yet; the
// next one pans by its own step, (150, 110) - (130, 100) = (20, 10). In the hold, the third frame
// brings the time to 0.4 + 0.4 = 0.8 s, the first past 0.75, and the lift then gives a long press
// end instead of a click.
TEST_F(GesturesTest, TimelinesOfTouchFrames) {
    struct Case {
        const char* name;
        std::vector<TouchFrame> frames;
        // Covers only the frames listed. Cases that stop with fingers still down therefore have no
        // closing "state 0".
        Lines expected;
    };
    // The pinch amount is the larger finger movement over the shorter side of the screen: fingers
    // moving by 36 and 18 pixels give 36 / 720 = 0.05, negative when they spread and positive when
    // they close. For the turn, the moving finger goes from (10, -10) to (10, 0) as seen from the
    // resting one, which is 45 degrees anticlockwise. Turn and pinch are both published in each
    // two-finger frame after the first, even when they are 0.
    const Case cases[] = {
        {"a tap: a press per later frame, a click at the last point",
         {{0.1f, {T(0, 100, 100, TP::Began)}},
          {0.1f, {T(0, 100, 100, TP::Stationary)}},
          {0.1f, {T(0, 104, 100, TP::Moved)}},
          {0.1f, {T(0, 104, 100, TP::Ended)}},
          {0.1f, {}}},
         {"state 1", "press 100,100", "press 104,100", "click 104,100", "state 0"}},
        {"a hold past 0.75 s of real time: one start, then long presses, an end on lift",
         {{0.1f, {T(0, 50, 60, TP::Began)}},
          {0.4f, {T(0, 50, 60, TP::Stationary)}},
          {0.4f, {T(0, 50, 60, TP::Stationary)}},
          {0.1f, {T(0, 50, 60, TP::Stationary)}},
          {0.1f, {T(0, 50, 60, TP::Ended)}},
          {0.1f, {}}},
         {"state 1", "press 50,60", "press 50,60", "lpStart 50,60", "press 50,60", "lp 50,60", "lpEnd 50,60",
          "state 0"}},
        {"a scene drag pans by the finger's movement and ends silently",
         {{0.1f, {T(0, 100, 100, TP::Began)}},
          {0.1f, {T(0, 130, 100, TP::Moved)}},
          {0.1f, {T(0, 150, 110, TP::Moved)}},
          {0.1f, {T(0, 150, 110, TP::Stationary)}},
          {0.1f, {T(0, 150, 110, TP::Ended)}},
          {0.1f, {}}},
         {"state 1", "press 130,100", "press 150,110", "camera 20,10", "press 150,110", "state 0"}},
        {"a second finger ends the tap at once; the turn starts a frame later",
         {{0.1f, {T(0, 100, 100, TP::Began)}},
          {0.1f, {T(0, 100, 100, TP::Stationary)}},
          {0.1f, {T(0, 100, 100, TP::Stationary), T(1, 300, 300, TP::Began)}},
          {0.1f, {T(0, 100, 100, TP::Stationary), T(1, 300, 300, TP::Stationary)}},
          {0.1f, {T(0, 100, 100, TP::Stationary), T(1, 300, 300, TP::Stationary)}}},
         {"state 1", "press 100,100", "click 100,100", "state 0", "state 2", "rotate 0", "pinch 0"}},
        {"the finger left after a lift starts a new gesture next frame",
         {{0.1f, {T(0, 100, 100, TP::Began), T(1, 300, 100, TP::Began)}},
          {0.1f, {T(0, 100, 100, TP::Stationary), T(1, 300, 100, TP::Stationary)}},
          {0.1f, {T(0, 100, 100, TP::Stationary)}},
          {0.1f, {T(0, 100, 100, TP::Stationary)}},
          {0.1f, {T(0, 100, 100, TP::Stationary)}}},
         {"state 2", "rotate 0", "pinch 0", "state 0", "state 1", "press 100,100"}},
        {"spreading the fingers pinches by a negative amount of the shorter side",
         {{0.1f, {T(0, 500, 360, TP::Began), T(1, 700, 360, TP::Began)}},
          {0.1f, {T(0, 464, 360, TP::Moved), T(1, 718, 360, TP::Moved)}}},
         {"state 2", "rotate 0", "pinch -0.05"}},
        {"closing them pinches by a positive amount, the larger movement deciding",
         {{0.1f, {T(0, 500, 360, TP::Began), T(1, 700, 360, TP::Began)}},
          {0.1f, {T(0, 509, 360, TP::Moved), T(1, 664, 360, TP::Moved)}}},
         {"state 2", "rotate 0", "pinch 0.05"}},
        {"a finger turning about the other turns the camera by its angle",
         {{0.1f, {T(0, 510, 350, TP::Began), T(1, 500, 360, TP::Began)}},
          {0.1f, {T(0, 510, 360, TP::Moved), T(1, 500, 360, TP::Stationary)}}},
         {"state 2", "rotate 45", "pinch 0"}},
        {"two fingers on one pixel neither turn nor pinch",
         {{0.1f, {T(0, 200, 200, TP::Began), T(1, 200, 200, TP::Began)}},
          {0.1f, {T(0, 200, 200, TP::Moved), T(1, 200, 200, TP::Moved)}}},
         {"state 2", "rotate 0", "pinch 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run(c.frames);
        EXPECT_EQ(journal, c.expected);
        // Two frames without fingers let an unfinished gesture end before the next case. What they
        // publish is thrown away, since the comparison is already done.
        Run({{0.1f, {}}, {0.1f, {}}});
        journal.clear();
    }
}

// The ship is under the finger all the time, yet no ship event may appear. The drag starts at the
// point first touched, not where the finger is by then, and the frame that starts it publishes no
// movement. A resting finger gives a press but no interface event.
TEST_F(GesturesTest, AnInterfaceDragWinsOverAShipAndPublishesByItsFlags) {
    Core* ship = Ship("Ship");
    hook::Scoped<&Selection::ImmediatelyPickShip> pick([ship](Vector3) { return ship; });
    hook::Scoped<&Selection::IsMouseInUI> overUI([](Vector3) { return true; });
    gestures->isDragingMove = true;
    Run({{0.1f, {T(0, 100, 100, TP::Began)}},
         {0.1f, {T(0, 120, 100, TP::Moved)}},
         {0.1f, {T(0, 130, 100, TP::Moved)}},
         {0.1f, {T(0, 130, 100, TP::Stationary)}}});
    // The flags are swapped in the middle of the drag: they are read in each moving frame, so the
    // same drag goes from uiMove to uiRotate without a new start.
    gestures->isDragingMove = false;
    gestures->isDragingRotate = true;
    // The second finger ends the drag in the frame it comes down. That frame gives uiEnd at the
    // last point and no press.
    Run({{0.1f, {T(0, 140, 100, TP::Moved)}}, {0.1f, {T(0, 140, 100, TP::Stationary), T(1, 500, 500, TP::Began)}}});
    EXPECT_EQ(journal,
              (Lines{"state 1", "press 120,100", "uiStart 100,100", "press 130,100", "uiMove 130,100", "ui 130,100",
                     "press 130,100", "press 140,100", "uiRotate 140,100", "ui 140,100", "uiEnd 140,100", "state 0"}));
}

// Either test of the interface classifies a drag start as an interface drag, whatever ship lies
// under the finger; only when both say no is the ship picked.
TEST_F(GesturesTest, EitherInterfaceTestMakesADragStartAnInterfaceDrag) {
    const struct {
        const char* name;
        // The answer of HelpTools::IsOverUI; the next field is that of Selection::IsMouseInUI.
        // Each is hooked separately, so each test has to be enough by itself.
        bool overUI;
        bool mouseInUI;
        const char* start;
    } cases[] = {
        {"over an interface element", true, false, "uiStart 100,100"},
        {"a ray hits the interface layers", false, true, "uiStart 100,100"},
        {"neither", false, false, "shipStart Ship 100,100"},
    };
    Core* ship = Ship("Ship");
    // Stays hooked for all cases, so a ship could be picked in each of them and only the interface
    // tests make the difference.
    hook::Scoped<&Selection::ImmediatelyPickShip> pick([ship](Vector3) { return ship; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // These two hooks live for one pass of the loop, and that includes the lift below, so the
        // answers do not change during a gesture.
        hook::Scoped<&Common::HelpTools::IsOverUI> overUI([&c] { return c.overUI; });
        hook::Scoped<&Selection::IsMouseInUI> inUI([&c](Vector3) { return c.mouseInUI; });
        Run({{0.1f, {T(0, 100, 100, TP::Began)}}, {0.1f, {T(0, 120, 100, TP::Moved)}}});
        EXPECT_EQ(journal, (Lines{"state 1", "press 120,100", c.start}));
        // Lifts the finger and adds an empty frame, so the next case starts a new gesture; the
        // closing lines are then cleared.
        Run({{0.1f, {T(0, 120, 100, TP::Ended)}}, {0.1f, {}}});
        journal.clear();
    }
}

// With both flags on, a single movement gives three events in a fixed order: the move, the turn,
// then the general one that goes with either.
TEST_F(GesturesTest, WithBothHandlesAnInterfaceDragPublishesTheMoveBeforeTheTurn) {
    hook::Scoped<&Selection::IsMouseInUI> overUI([](Vector3) { return true; });
    gestures->isDragingMove = true;
    gestures->isDragingRotate = true;
    Run({{0.1f, {T(0, 100, 100, TP::Began)}},
         {0.1f, {T(0, 120, 100, TP::Moved)}},
         {0.1f, {T(0, 130, 100, TP::Moved)}}});
    EXPECT_EQ(journal, (Lines{"state 1", "press 120,100", "uiStart 100,100", "press 130,100", "uiMove 130,100",
                              "uiRotate 130,100", "ui 130,100"}));
}

// A gesture that starts with two fingers drops an interface drag's move and turn flags; one
// that starts with one finger keeps them for its drag.
TEST_F(GesturesTest, ATwoFingerStartDropsTheInterfaceDragFlags) {
    const struct {
        const char* name;
        std::vector<engine::Touch> touches;
        bool kept;
    } cases[] = {
        {"two fingers", {T(0, 100, 100, TP::Began), T(1, 300, 300, TP::Began)}, false},
        {"one finger", {T(0, 100, 100, TP::Began)}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, because the two-finger case is expected to clear both.
        gestures->isDragingMove = true;
        gestures->isDragingRotate = true;
        // One frame is enough: the flags are dropped when the gesture starts, before any finger
        // has moved.
        Run({{0.1f, c.touches}});
        EXPECT_EQ(gestures->isDragingMove, c.kept);
        EXPECT_EQ(gestures->isDragingRotate, c.kept);
        // Brings the recogniser back to no gesture, so that the next touch counts as a start.
        Run({{0.1f, {}}, {0.1f, {}}});
    }
}

// The published point stays at the start until the finger is more than the radius of 30 away, then
// follows 30 behind it: at 121 the finger has moved 21 and the point is still 100, at 141 it has
// moved 41 and the point is 141 - 30 = 111. Unlike an interface drag, a resting finger still
// publishes the ship's point.
TEST_F(GesturesTest, AShipDragLagsByTheFingerRadiusThenTrailsByIt) {
    Core* ship = Ship("Ship");
    hook::Scoped<&Selection::ImmediatelyPickShip> pick([ship](Vector3) { return ship; });
    EXPECT_FLOAT_EQ(gestures->fingerRadius(), 30.0f) << "100 dpi x 0.3";
    Run({{0.1f, {T(0, 100, 100, TP::Began)}},
         {0.1f, {T(0, 111, 100, TP::Moved)}}, // starts from the start point
         {0.1f, {T(0, 121, 100, TP::Moved)}}, // 21 moved: stays at the start
         {0.1f, {T(0, 141, 100, TP::Moved)}}, // 41 moved: trails by 30
         {0.1f, {T(0, 141, 100, TP::Stationary)}},
         {0.1f, {T(0, 141, 100, TP::Ended)}},
         {0.1f, {}}});
    EXPECT_EQ(journal,
              (Lines{"state 1", "press 111,100", "shipStart Ship 100,100", "press 121,100", "ship 100,100",
                     "press 141,100", "ship 111,100", "press 141,100", "ship 111,100", "shipEnd 111,100", "state 0"}));
    // ToOriginal adds the lag back and gives the finger's own position, 111 + 30 = 141. The lag is
    // still there after the drag has ended.
    EXPECT_EQ(gestures->ToOriginal(Vector3{111, 100, 0}), (Vector3{141, 100, 0}));
}

// Each ship drag starts without the lag the previous one ended with.
TEST_F(GesturesTest, EachShipDragStartsItsLagFromZero) {
    Core* ship = Ship("Ship");
    hook::Scoped<&Selection::ImmediatelyPickShip> pick([ship](Vector3) { return ship; });
    // The finger ends 61 pixels from its start, well past the radius, so this drag leaves the full
    // lag of 30 behind.
    Run({{0.1f, {T(0, 100, 100, TP::Began)}},
         {0.1f, {T(0, 111, 100, TP::Moved)}},
         {0.1f, {T(0, 161, 100, TP::Moved)}}, // the lag is now the radius
         {0.1f, {T(0, 161, 100, TP::Ended)}},
         {0.1f, {}}});
    journal.clear();
    // At 316 the new drag has moved 16, so its own lag is 16 and the point remains 300. A lag of
    // 30 carried over would have put it at 286.
    Run({{0.1f, {T(0, 300, 300, TP::Began)}},
         {0.1f, {T(0, 311, 300, TP::Moved)}},
         {0.1f, {T(0, 316, 300, TP::Moved)}}});
    EXPECT_EQ(journal, (Lines{"state 1", "press 311,300", "shipStart Ship 300,300", "press 316,300", "ship 300,300"}))
        << "16 moved, within the radius: the point stays at the start";
}

// A dead ship is treated as if nothing lay under the finger, so the drag pans the camera by 140 -
// 120 = 20. With canDragTrack off the living ship is still picked, which the drag state shows, but
// neither ship nor camera events come out. The third case does publish: without a radius there is
// no lag.
TEST_F(GesturesTest, ShipDragsThatPublishNothing) {
    struct Case {
        const char* name;
        bool dead;
        bool canDragTrack;
        float dpi;
        Lines expected;
        // Read while the finger is still down. It tells a silent ship drag from a drag that was
        // not recognised.
        FightEventSystem::DragState state;
    };
    const Case cases[] = {
        {"a dead ship is scene",
         true,
         true,
         100.0f,
         {"state 1", "press 120,100", "press 140,100", "camera 20,0"},
         FightEventSystem::DragState::Dragging},
        {"canDragTrack off: silent, no pan",
         false,
         false,
         100.0f,
         {"state 1", "press 120,100", "press 140,100"},
         FightEventSystem::DragState::DraggingSpaceship},
        {"0 dpi: radius 0, the point is the finger's",
         false,
         true,
         0.0f,
         {"state 1", "press 120,100", "shipStart Ship 100,100", "press 140,100", "ship 140,100"},
         FightEventSystem::DragState::DraggingSpaceship},
    };
    // The recogniser from SetUp must go first: its listeners write to the same journal, so every
    // touch would be recorded twice.
    engine::Object::DestroyImmediate(gestures->gameObject());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the recogniser is created, so that it works out its finger radius from this
        // density.
        engine::Screen::SetDpi(c.dpi);
        Core* ship = Ship("Ship", c.dead);
        gestures = engine::GameObject::Create("Input")->AddComponent<FightEventSystem>();
        Listen();
        gestures->canDragTrack = c.canDragTrack;
        hook::Scoped<&Selection::ImmediatelyPickShip> pick([ship](Vector3) { return ship; });
        // A new recogniser is silent for its first 0.2 s as well, so each case needs its own
        // warm-up before the touches.
        Run({{0.1f, {}}, {0.1f, {}}, {0.1f, {}}});
        journal.clear();
        Run({{0.1f, {T(0, 100, 100, TP::Began)}},
             {0.1f, {T(0, 120, 100, TP::Moved)}},
             {0.1f, {T(0, 140, 100, TP::Moved)}}});
        EXPECT_EQ(journal, c.expected);
        EXPECT_EQ(gestures->dragState(), c.state);
        Run({{0.1f, {}}});
        // Removed at once, not at the end of a frame, so the next case has a single recogniser and
        // a single ship.
        engine::Object::DestroyImmediate(gestures->gameObject());
        engine::Object::DestroyImmediate(ship->gameObject());
        journal.clear();
    }
}

// Switching the events off in the middle of a drag freezes the gesture instead of ending it. While
// off, only lifts are noticed, and a canceled touch counts as one just like an ended touch.
TEST_F(GesturesTest, SwitchedOffEachLiftClicksTheScreenAndTheyComeBackAfterSilence) {
    Core* ship = Ship("Ship");
    hook::Scoped<&Selection::ImmediatelyPickShip> pick([ship](Vector3) { return ship; });
    Run({{0.1f, {T(0, 100, 100, TP::Began)}}, {0.1f, {T(0, 120, 100, TP::Moved)}}});
    journal.clear();
    gestures->isUseEvent = false;
    // The finger that was dragging the ship is lifted here, while the events are off. The drag
    // therefore does not learn of its end and stays open.
    Run({{0.1f, {T(0, 130, 100, TP::Ended)}},
         {0.1f, {}},
         {0.1f, {T(0, 5, 5, TP::Began)}},
         {0.1f, {T(0, 5, 5, TP::Canceled)}},
         {0.1f, {}}});
    EXPECT_EQ(journal, (Lines{"clickScreen", "clickScreen"})) << "states kept, input unread";
    journal.clear();
    gestures->isUseEvent = true;
    // Switching on starts the silence of 0.2 s anew, so one frame of 0.1 s must publish nothing.
    Run({{0.1f, {}}});
    EXPECT_TRUE(journal.empty()) << "0.1 s after: still silent";
    Run({{0.1f, {}}});
    // The open drag finds no finger and ends now. Its point is still the start, because the finger
    // had moved 20 pixels, less than the radius of 30.
    EXPECT_EQ(journal, (Lines{"shipEnd 100,100", "state 0"})) << "0.2 s after: the pending end";
}

// Each finger's angle is measured about the other finger, from the line between them to the line
// after its own movement alone, and the larger one decides. In the tie both turn by 45 degrees, A
// anticlockwise and B clockwise, so B's win shows in the sign: -45.
TEST(GestureMaths, AbsAngleFoldsAndSignsAndFingerBWinsATie) {
    using engine::Vector2;
    struct Case {
        const char* name;
        // Positions of the two fingers, each followed by its movement.
        Vector2 a, da, b, db;
        // In degrees, positive for anticlockwise. An angle over 90 is replaced by what it lacks to
        // 180: from (10, 0) to (-10, 1) is about 174.3, which becomes 5.7.
        float expected;
    };
    const Case cases[] = {
        {"same point", {5, 5}, {1, 0}, {5, 5}, {0, 1}, 0.0f},
        {"A turns anticlockwise about B", {10, 0}, {0, 10}, {0, 0}, {0, 0}, 45.0f},
        {"A turns clockwise about B", {10, 0}, {0, -10}, {0, 0}, {0, 0}, -45.0f},
        {"B turns further", {10, 0}, {0, 1}, {0, 0}, {0, -10}, 45.0f},
        {"a tie goes to B (signed by B)", {10, 0}, {0, 10}, {0, 0}, {0, 10}, -45.0f},
        {"over 90 folds back", {10, 0}, {-20, 1}, {0, 0}, {0, 0}, 180.0f - Vector2::Angle({10, 0}, {-10, 1})},
        {"resting fingers", {10, 0}, {0, 0}, {0, 0}, {0, 0}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(FightEventSystem::AbsAngle(c.a, c.da, c.b, c.db), c.expected, 1e-3f);
    }
}

TEST(GestureMaths, TransitionDividesByTheShorterSideAndAZeroSideGivesZero) {
    engine::Screen::SetResolution(1280, 720);
    EXPECT_EQ(FightEventSystem::Transition({72, 36}), (engine::Vector2{0.1f, 0.05f}));
    // An upright screen makes the width the shorter side: 40 / 400 = 0.1, where the height would
    // give 0.04.
    engine::Screen::SetResolution(400, 1000);
    EXPECT_EQ(FightEventSystem::Transition({40, 0}), (engine::Vector2{0.1f, 0.0f}));
}

} // namespace
} // namespace vor
