// Finger handling of AR content: swipes turn, pinches move or scale within limits, a long press
// holds and a drag slides the held object.

#include "ar/RVGesture.h"
#include "platform/engine/input/Input.h"
#include "tests/ar/ARTestSupport.h"

namespace vor::test {
namespace {

using engine::TouchPhase;

// Builds one finger for one frame. The movement defaults to zero, which suits the tests whose
// handler compares positions instead of reading the delta.
engine::Touch T(int id, engine::Vector2 at, TouchPhase phase, engine::Vector2 delta = {}) {
    engine::Touch t;
    t.fingerId = id;
    t.position = at;
    t.deltaPosition = delta;
    t.phase = phase;
    return t;
}

class GestureTest : public ARTest {
protected:
    // One call is one frame: the list is the complete set of fingers on the screen, so a finger
    // left out is gone and an empty list means no touch. dt matters because holding and pinching
    // are both measured in frame time.
    void Touch(std::vector<engine::Touch> touches, float dt = 0.1f) {
        engine::Input::SetTouches(std::move(touches));
        Step(1, dt);
    }
};

// The turn is one degree whatever the length of the swipe: 50 to the right gives -1, read back as
// 359, and 50 to the left gives +1. The sideways part must be strictly larger, so the last row
// with 10 against 10 does not turn.
TEST_F(GestureTest, ASwipeTurnsOnlyWhenMostlyHorizontal) {
    auto* go = engine::GameObject::Create("Ship");
    auto* g = go->AddComponent<RVGesture>();
    Step();
    struct Case {
        engine::Vector2 to;
        float expectedYaw;
    };
    for (const Case& c :
         {Case{{150, 110}, 359.0f}, Case{{50, 105}, 1.0f}, Case{{110, 150}, 0.0f}, Case{{110, 110}, 0.0f}}) {
        go->transform()->SetRotation(engine::Quaternion::identity());
        // The start position is taken in the frame in which the finger lands, and the next frame
        // is measured against it. Without this frame the swipe would be compared with an older
        // start.
        Touch({T(0, {100, 100}, TouchPhase::Began)});
        Touch({T(0, c.to, TouchPhase::Moved)});
        EXPECT_NEAR(go->transform()->eulerAngles().y, c.expectedYaw, 1e-3f) << c.to.x << "," << c.to.y;
    }
    EXPECT_EQ(g->startFingerPos, (engine::Vector2{100, 100}));
}

TEST_F(GestureTest, APinchMovesAlongTheTargetsForward) {
    auto* go = engine::GameObject::Create("Ship");
    auto* g = go->AddComponent<RVGesture>();
    g->target = engine::GameObject::Create("Dir")->transform();
    Step();
    // The earlier finger positions are set by hand to be 10 apart. The first pinch widens that to
    // 20 and moves forward by the frame time of 0.5; the second narrows 20 to 5 and moves the same
    // 0.5 back. How much the gap changed plays no part, and one moving finger is enough.
    g->oldPosition1 = {0, 0};
    g->oldPosition2 = {10, 0};
    Touch({T(0, {0, 0}, TouchPhase::Moved), T(1, {20, 0}, TouchPhase::Stationary)}, 0.5f);
    EXPECT_NEAR(go->transform()->position().z, 0.5f, 1e-5f);
    Touch({T(0, {0, 0}, TouchPhase::Stationary), T(1, {5, 0}, TouchPhase::Moved)}, 0.5f);
    EXPECT_NEAR(go->transform()->position().z, 0.0f, 1e-5f);
    Touch({T(0, {0, 0}, TouchPhase::Stationary), T(1, {5, 0}, TouchPhase::Stationary)}, 0.5f);
    EXPECT_NEAR(go->transform()->position().z, 0.0f, 1e-5f) << "no finger moved: no pinch";
}

TEST_F(GestureTest, APinchComparesWithThePositionsOfItsLastFrame) {
    auto* go = engine::GameObject::Create("Ship");
    auto* g = go->AddComponent<RVGesture>();
    g->target = engine::GameObject::Create("Dir")->transform();
    Step();
    // With no earlier pinch both stored positions are still zero, so the first frame with two
    // fingers 10 apart already counts as spreading. The second frame finds the same gap; had the
    // positions not been stored, it would add another 0.5.
    Touch({T(0, {0, 0}, TouchPhase::Moved), T(1, {10, 0}, TouchPhase::Moved)}, 0.5f); // from (0, 0) and (0, 0)
    EXPECT_NEAR(go->transform()->position().z, 0.5f, 1e-5f);
    Touch({T(0, {0, 0}, TouchPhase::Moved), T(1, {10, 0}, TouchPhase::Moved)}, 0.5f); // as far apart as before
    EXPECT_NEAR(go->transform()->position().z, 0.5f, 1e-5f);
}

TEST_F(GestureTest, TheSecondHandlerTakesTheRigsCameraWhenItHasNone) {
    RVARkitManager* m = Rig();
    auto* g = engine::GameObject::Create("Host")->AddComponent<RVGesture2>();
    // The missing camera is looked up once the component runs, so a frame has to pass first.
    Step();
    EXPECT_EQ(g->camera.get(), m->CameraTrans.get());
}

// The handler sits on an object of its own and works on the one given as Triger. Both references
// are set before the first step, so it keeps the test's camera and does not take the rig's.
class Gesture2Test : public GestureTest {
protected:
    void SetUp() override {
        GestureTest::SetUp();
        obj = engine::GameObject::Create("Model")->transform();
        cam = engine::GameObject::Create("Cam")->transform();
        auto* host = engine::GameObject::Create("Host");
        g = host->AddComponent<RVGesture2>();
        g->Triger = obj;
        g->camera = cam;
        Step();
    }
    engine::Transform* obj = nullptr;
    engine::Transform* cam = nullptr;
    RVGesture2* g = nullptr;
};

TEST_F(Gesture2Test, ALongPressHoldsAndReleasingRestores) {
    // Sixteen frames of 0.125 s add up to exactly 2 s without rounding, which is still too short
    // because the limit must be exceeded. The next frame makes 2.125 s, and the object is then
    // held and shown at 0.8 of its size.
    for (int i = 0; i < 16; ++i) {
        Touch({T(0, {100, 100}, TouchPhase::Stationary)}, 0.125f);
    }
    EXPECT_FALSE(g->sighn) << "exactly two seconds is not more than two";
    Touch({T(0, {100, 100}, TouchPhase::Stationary)}, 0.125f);
    EXPECT_TRUE(g->sighn);
    EXPECT_NEAR(obj->localScale().x, 0.8f, 1e-5f);

    // Looking straight down, the camera's forward has no level part to slide along, so its up
    // vector gives the direction. The finger's 20 upward then becomes 20 * 0.0005 along z.
    cam->SetRotation(engine::Quaternion::Euler(90, 0, 0)); // looking straight down: forward from up
    Touch({T(0, {110, 120}, TouchPhase::Moved, {10, 20})});
    EXPECT_NEAR(obj->position().x, 10 * 0.0005f, 1e-6f);
    EXPECT_NEAR(obj->position().z, 20 * 0.0005f, 1e-6f);
    EXPECT_NEAR(obj->localScale().x, 0.8f, 1e-5f) << "held: no pinch or turn";
    cam->SetRotation(engine::Quaternion::identity()); // level: forward points the way
    // Only the frame's delta moves the object, so the earlier 20 and these 20 add up to 40 *
    // 0.0005.
    Touch({T(0, {110, 140}, TouchPhase::Moved, {0, 20})});
    EXPECT_NEAR(obj->position().z, 40 * 0.0005f, 1e-6f);

    Touch({T(0, {110, 120}, TouchPhase::Ended)});
    EXPECT_FALSE(g->sighn);
    EXPECT_NEAR(obj->localScale().x, 1.0f, 1e-5f);
    // Releasing a held object clears the collected time; otherwise the next touch would take hold
    // at once.
    EXPECT_EQ(g->TouchTime, 0.0f);
}

TEST_F(Gesture2Test, OnlyAStationaryFingerCountsTowardTheLongPress) {
    // This makes 3.75 s, well over the limit, but the finger is reported as moving in each frame
    // and so no time is collected.
    for (int i = 0; i < 30; ++i) {
        Touch({T(0, {100, 100}, TouchPhase::Moved)}, 0.125f);
    }
    EXPECT_FALSE(g->sighn);
    EXPECT_EQ(g->TouchTime, 0.0f);
}

// Held, the object is neither pinch-scaled nor turned, and it slides level however the camera
// tilts; free, a tilted object turns about the world's vertical.
TEST_F(Gesture2Test, AHeldObjectOnlySlidesLevelAndAFreeOneTurnsAboutTheWorldVertical) {
    for (int i = 0; i < 17; ++i) {
        Touch({T(0, {100, 100}, TouchPhase::Stationary)}, 0.125f);
    }
    ASSERT_TRUE(g->sighn);
    // At 45 degrees the view points half into the floor. The object must stay level and still
    // cover the full 20 * 0.0005 along z, so the direction is made unit length again after its
    // vertical part is removed; without that the slide would shrink to about 0.7 of it.
    cam->SetRotation(engine::Quaternion::Euler(45, 0, 0));
    Touch({T(0, {110, 120}, TouchPhase::Moved, {10, 20})});
    EXPECT_NEAR(obj->position().x, 10 * 0.0005f, 1e-6f);
    EXPECT_NEAR(obj->position().y, 0.0f, 1e-6f);
    EXPECT_NEAR(obj->position().z, 20 * 0.0005f, 1e-6f);
    EXPECT_LT(engine::Quaternion::Angle(obj->rotation(), engine::Quaternion::identity()), 0.01f) << "no turn";
    // The stored gap is 10 and the new one 50, which would enlarge a free object; a held one must
    // ignore it.
    g->oldPosition1 = {0, 0};
    g->oldPosition2 = {10, 0};
    Touch({T(0, {100, 120}, TouchPhase::Moved, {0, 0}), T(1, {150, 120}, TouchPhase::Moved)});
    EXPECT_NEAR(obj->localScale().x, 0.8f, 1e-5f) << "no pinch";
    Touch({T(0, {100, 120}, TouchPhase::Ended)});
    ASSERT_FALSE(g->sighn);

    // With the object tilted by 90 degrees its own vertical and the world's differ. The expected
    // rotation has the turn on the left of the product, which is a turn about the world's axis; on
    // the right it would be about the object's.
    obj->SetRotation(engine::Quaternion::Euler(90, 0, 0));
    Touch({T(0, {100, 100}, TouchPhase::Moved, {-90, 0})});
    const engine::Quaternion want = engine::Quaternion::Euler(0, 90, 0) * engine::Quaternion::Euler(90, 0, 0);
    EXPECT_LT(engine::Quaternion::Angle(obj->rotation(), want), 0.01f);
}

TEST_F(Gesture2Test, ShortTouchesAddUpTowardTheNextLongPress) {
    // Fifteen frames of 0.1 s make 1.5 s, too short to hold. Lifting the finger before the hold,
    // and the empty frame after it, both keep that time, so six more frames reach 2.1 s.
    for (int i = 0; i < 15; ++i) {
        Touch({T(0, {100, 100}, TouchPhase::Stationary)});
    }
    Touch({T(0, {100, 100}, TouchPhase::Ended)});
    Touch({});
    for (int i = 0; i < 6; ++i) {
        Touch({T(0, {100, 100}, TouchPhase::Stationary)});
    }
    EXPECT_TRUE(g->sighn) << "the time of the earlier touch counted";
}

TEST_F(Gesture2Test, PinchScalingStopsAtItsLimits) {
    // Each row starts from a stored gap of 10 and changes the scale by the frame time of 0.1. A
    // gap of 30 spreads 1.0 to 1.1 and a gap of 5 closes it to 0.9. At 5.0 and at 0.05 the limit
    // is already reached, so nothing changes. An unchanged gap of 10 falls on the closing side and
    // shrinks too.
    struct Case {
        float startScale;
        engine::Vector2 second;
        float expected;
    };
    // Spreading adds dt to each component below 5; closing subtracts it above 0.05.
    for (const Case& c :
         {Case{1.0f, {30, 0}, 1.1f}, Case{5.0f, {60, 0}, 5.0f}, Case{1.0f, {5, 0}, 0.9f}, Case{0.05f, {2, 0}, 0.05f},
          Case{1.0f, {10, 0}, 0.9f}}) { // fingers as far apart as before are not spreading
        obj->SetLocalScale({c.startScale, c.startScale, c.startScale});
        g->oldPosition1 = {0, 0};
        g->oldPosition2 = {10, 0};
        Touch({T(0, {0, 0}, TouchPhase::Stationary), T(1, c.second, TouchPhase::Moved)});
        EXPECT_NEAR(obj->localScale().x, c.expected, 1e-5f) << c.startScale;
        EXPECT_EQ(g->oldPosition2, c.second) << "the positions are kept for the next pinch";
    }
    // One unit of the wheel adds 0.1, and 6 is already above the pinch's limit of 5, which shows
    // that the wheel does not share that check.
    engine::Input::SetMouseScroll(1.0f);
    obj->SetLocalScale({6, 6, 6});
    Touch({});
    EXPECT_NEAR(obj->localScale().x, 6.1f, 1e-5f) << "the wheel has no limit";
}

TEST_F(Gesture2Test, ASwipeTurnsAboutTheWorldVertical) {
    // Here the turn follows the finger's delta, one degree per unit and with the sign reversed,
    // unlike the fixed single degree of the other handler.
    Touch({T(0, {100, 100}, TouchPhase::Moved, {-30, 5})});
    EXPECT_NEAR(obj->eulerAngles().y, 30.0f, 1e-3f);
}

} // namespace
} // namespace vor::test
