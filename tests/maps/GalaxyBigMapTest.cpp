// The galaxy big map's rig: drags stopped at the markers, the springing zoom, the focus slide,
// and the click routing into "GalaxyCtrl".

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "core/input/MapInput.h"
#include "core/util/HelpTools.h"
#include "maps/CamearMove.h"
#include "maps/GalaxyBigMapController.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/hook/Hook.h"
#include "resources/facade/ResourcesManager.h"
#include "tests/maps/MapsTestSupport.h"

namespace vor::test {
namespace {

using engine::Vector2;
using engine::Vector3;

// Every test gets a fresh scene of a map root with one rig below it, and the rig carries the
// camera, the movement component and the controller. Tests feed gestures either straight into the
// MapInput callbacks or as touch frames, then read the rig's public fields or the script calls
// recorded in lua. Nothing moves between direct callbacks, because the slide, the spring and the
// camera's settling advance only with Frames or TouchFrame. Tests that aim at screen positions
// switch the rig off first, so the camera stays where the aim was computed.
class GalaxyBigMapTest : public ::testing::Test {
protected:
    // One test also calls this by hand for each of its cases, so it must build the whole scene
    // from nothing and overwrite every scene pointer. It leaves lua alone, so calls recorded
    // earlier survive it.
    void SetUp() override {
        engine::Engine::Reset();
        engine::Screen::SetResolution(800, 600);
        root = engine::GameObject::Create("MapRoot");
        // The rig must be a child of the root, because focus points are expressed in the root's
        // space and the camera is compared through its local position.
        rigGo = engine::GameObject::Create("Rig", root->transform());
        // Looking straight down from 50 above the ground: right is +x, up is +z.
        rigGo->transform()->SetLocalPosition({0.0f, 50.0f, 0.0f});
        rigGo->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
        camera = rigGo->AddComponent<engine::Camera>();
        rig = rigGo->AddComponent<CamearMove>();
        controller = rigGo->AddComponent<GalaxyBigMapController>();
        // The input component is never added explicitly here; it is already on the object once the
        // rig and the controller have been added, so this lookup has to come after them.
        input = rigGo->GetComponent<MapInput>();
    }
    void TearDown() override { engine::Engine::Reset(); }

    // The ground point shown at the viewport point (vx, vy).
    Vector3 Ground(float vx, float vy) const { return camera->ViewportToWorldPoint({vx, vy, 50.0f}); }
    // Markers: left, right, up, down at these viewport coordinates.
    void Markers(float left, float right, float up, float down) {
        // The viewport coordinates are turned into fixed ground points through the camera as it
        // stands now. Once the camera moves, the same markers appear at other viewport
        // coordinates, so set them again after running frames. The list order is left, right, up,
        // down.
        rig->vecList = {Ground(left, 0.5f), Ground(right, 0.5f), Ground(0.5f, up), Ground(0.5f, down)};
    }
    // A collider named `name` under parent `parent` under `grand`, at the ground point.
    engine::GameObject* Clickable(const char* grand, const char* parent, const char* name, Vector3 at) {
        // A click reports the name of the collider's grandparent, hence three levels. The
        // collider's own name matters only for ships, and its parent is what the space call
        // carries.
        engine::GameObject* g = engine::GameObject::Create(grand);
        engine::GameObject* p = engine::GameObject::Create(parent, g->transform());
        engine::GameObject* c = engine::GameObject::Create(name, p->transform());
        c->transform()->SetPosition(at);
        c->AddComponent<engine::SphereCollider>()->radius = 2.0f;
        return c;
    }
    // The result holds only for the camera's current position, so compute it after the camera has
    // come to rest.
    Vector2 ScreenOf(Vector3 world) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    RecordingLua lua;
    engine::GameObject* root = nullptr;
    engine::GameObject* rigGo = nullptr;
    engine::Camera* camera = nullptr;
    CamearMove* rig = nullptr;
    GalaxyBigMapController* controller = nullptr;
    MapInput* input = nullptr;
};

// Each direction is governed by the opposite marker: moving left asks about the right one, moving
// down about the upper one. A right marker at 0.61 leaves the way open and one at 0.59 closes it,
// so the limit lies between them; for the left marker it lies between 0.39 and 0.41.
TEST_F(GalaxyBigMapTest, BoundaryTestsOpenUntilTheMarkerComesIn) {
    struct Case {
        float left, right, up, down;
        bool canLeft, canRight, canDown, canUp;
    };
    const Case cases[] = {
        {0.39f, 0.61f, 0.61f, 0.39f, true, true, true, true},
        {0.41f, 0.59f, 0.59f, 0.41f, false, false, false, false},
        {1.2f, -0.2f, -0.2f, 1.2f, true, true, true, true}, // off the screen beyond the far side
    };
    for (const Case& c : cases) {
        Markers(c.left, c.right, c.up, c.down);
        // The value printed on failure is the marker that decides this direction, not the one
        // sharing its name.
        EXPECT_EQ(rig->IsCanMoveLeft(), c.canLeft) << c.right;
        EXPECT_EQ(rig->IsCanMoveRight(), c.canRight) << c.left;
        EXPECT_EQ(rig->IsCanMoveDown(), c.canDown) << c.up;
        EXPECT_EQ(rig->IsCanMoveUp(), c.canUp) << c.down;
    }
}

TEST_F(GalaxyBigMapTest, DragSpeedFollowsTheZoomAndStopsAtTheMarkers) {
    Markers(-0.5f, 1.5f, 1.5f, -0.5f);
    // The zoom range runs from 20 to 100, so 60 is (60 - 20) / 80 = 0.5 of the way. The lerp gives
    // 20, and 20 / 200 is the speed of 0.1 expected below.
    rig->zoom = 60.0f; // ZoomP 0.5: lerp(30, 10, 0.5) / 200
    // The focus moves against the drag: 10 across at speed 0.1 gives x = -1, and 20 up gives z =
    // -2. The height is left alone.
    input->onMove({10.0f, 20.0f});
    EXPECT_FLOAT_EQ(rig->m_moveSpeed, 0.1f);
    EXPECT_NEAR(rig->focusPoint.x, -1.0f, 1e-4f);
    EXPECT_NEAR(rig->focusPoint.z, -2.0f, 1e-4f);
    EXPECT_EQ(rig->focusPoint.y, 0.0f);
    Markers(0.5f, 0.5f, 0.5f, 0.5f); // every side's marker is in
    input->onMove({10.0f, 20.0f});
    // The opposite drag is needed as well, since the first one tests only two of the four sides.
    input->onMove({-10.0f, -20.0f});
    EXPECT_NEAR(rig->focusPoint.x, -1.0f, 1e-4f);
    EXPECT_NEAR(rig->focusPoint.z, -2.0f, 1e-4f);
}

TEST_F(GalaxyBigMapTest, ZoomBeyondTheRangeIsPulledBackOverFrames) {
    // The gesture itself does not clamp: the zoom goes from 0 to 150, past the upper end of 100.
    // Only the following frames pull it back, and gradually, so after one frame it must lie
    // strictly between the two.
    input->onZoom(150.0f); // 100 × 150 × 0.01
    EXPECT_FLOAT_EQ(rig->zoom, 150.0f);
    Frames(1);
    EXPECT_GT(rig->zoom, 100.0f);
    EXPECT_LT(rig->zoom, 150.0f);
    Frames(60);
    EXPECT_NEAR(rig->zoom, 100.0f, 0.1f);
}

TEST_F(GalaxyBigMapTest, FocusSlideReportsOnceAndIgnoresGestures) {
    controller->SetCameraBornPos(0.0f, 0.0f, 0.0f);
    EXPECT_FALSE(rig->isAnimationEnd);
    EXPECT_NEAR(rigGo->transform()->localPosition().y, 25.0f, 1e-4f); // the first step at once
    // Both gestures arrive while the slide is running, so the zoom must still be 0 afterwards.
    input->onZoom(100.0f);
    input->onMove({100.0f, 0.0f});
    EXPECT_EQ(rig->zoom, 0.0f);
    Frames(3);
    // A second start during the slide restarts it rather than running two slides.
    controller->SetCameraBornPos(0.0f, 0.0f, 0.0f);
    EXPECT_NEAR(rigGo->transform()->localPosition().y, 25.0f, 1e-4f);
    int frames = 0;
    // The cap turns a slide that never ends into a wrong frame count instead of a hanging test.
    while (!rig->isAnimationEnd && frames < 100) {
        Frames(1);
        ++frames;
    }
    // The height drops by 1 a step, so 25 to 10 makes 16 steps. The first happens inside the call,
    // 15 take a frame each, and one more frame ends the slide: 16 frames.
    EXPECT_EQ(frames, 16); // steps 25 … 10 (the first at once), then the end
    // Both starts report a beginning, but the interrupted slide never reports an end.
    EXPECT_EQ(lua.Count("GalaxyCtrl.CameraFocusAniBegin()"), 2);
    EXPECT_EQ(lua.Count("GalaxyCtrl.CameraFocusAniEnd()"), 1);
    Frames(5);
    EXPECT_EQ(lua.Count("GalaxyCtrl.CameraFocusAniEnd()"), 1);
}

TEST_F(GalaxyBigMapTest, GesturesTheRigIgnores) {
    Markers(-0.5f, 1.5f, 1.5f, -0.5f);
    // During the focus slide a drag leaves the focus where the slide put it.
    controller->SetCameraBornPos(0.0f, 0.0f, 0.0f);
    const Vector3 sliding = rig->focusPoint;
    input->onMove({100.0f, 0.0f});
    EXPECT_EQ(rig->focusPoint, sliding);
    // The slide needs 16 frames, so 20 leave it finished.
    Frames(20);
    ASSERT_TRUE(rig->isAnimationEnd);

    // Over the interface neither a drag nor a touch's beginning reaches the map.
    {
        // The hook lasts until the end of this block, so the same touch just after it reaches the
        // scripts again.
        hook::Scoped<&Common::HelpTools::IsOverUI> overUI([] { return true; });
        const Vector3 before = rig->focusPoint;
        input->onMove({100.0f, 0.0f});
        EXPECT_EQ(rig->focusPoint, before);
        lua.calls.clear();
        input->onBegan(0, {});
        EXPECT_TRUE(lua.calls.empty());
    }
    input->onBegan(0, {});
    // The whole list can be compared without filtering because no frame has run since it was
    // cleared, so no LateUpdate call is in it.
    EXPECT_EQ(lua.calls, std::vector<std::string>{"GalaxyCtrl.OnMouseBegan()"});

    // Switched off, the rig hears no gestures; switched on again its zoom starts at 0.
    rig->SetEnabled(false);
    EXPECT_FALSE(input->onMove);
    // 50 lies inside the zoom range, where the spring would leave it, so reading 0 afterwards
    // shows that enabling resets it.
    rig->zoom = 50.0f;
    rig->SetEnabled(true);
    EXPECT_EQ(rig->zoom, 0.0f);
}

TEST_F(GalaxyBigMapTest, TheFocusStaysInTheAreaOfTheZoom) {
    // The four numbers are the lowest and highest x, then the lowest and highest z. At zoom 100 a
    // focus of (-500, 0, 500) is therefore held at x = -10 and z = 20.
    rig->minFocusRange = {-10.0f, 10.0f, -20.0f, 20.0f};     // near: zoom 100
    rig->maxFocusRange = {-100.0f, 100.0f, -200.0f, 200.0f}; // far: zoom 20
    struct Case {
        float zoom;
        Vector3 focus, held;
    };
    const Case cases[] = {
        {100.0f, {-500.0f, 0.0f, 500.0f}, {-10.0f, 0.0f, 20.0f}},
        {100.0f, {500.0f, 0.0f, -500.0f}, {10.0f, 0.0f, -20.0f}},
        {20.0f, {-500.0f, 0.0f, 500.0f}, {-100.0f, 0.0f, 200.0f}},
        {20.0f, {500.0f, 0.0f, -500.0f}, {100.0f, 0.0f, -200.0f}},
    };
    for (const Case& c : cases) {
        // Both zooms are ends of the allowed range, so the spring does not shift them during the
        // single frame that applies the area.
        rig->zoom = c.zoom;
        rig->focusPoint = c.focus;
        Frames(1);
        EXPECT_NEAR(rig->focusPoint.x, c.held.x, 1e-3f) << c.zoom;
        EXPECT_NEAR(rig->focusPoint.z, c.held.z, 1e-3f) << c.zoom;
    }
    // The camera settles on the focus moved along its view axis by the zoom.
    rig->zoom = 50.0f;
    // This focus lies inside both areas, so it is not held back. With the view straight down, the
    // camera should settle at (5, -50, 5).
    rig->focusPoint = {5.0f, 0.0f, 5.0f};
    Frames(200);
    const Vector3 settled = rigGo->transform()->localPosition();
    EXPECT_LT(Vector3::Distance(settled, Vector3{5.0f, 0.0f, 5.0f} + rigGo->transform()->forward() * 50.0f), 1e-2f);
}

TEST_F(GalaxyBigMapTest, InCameraViewReachesOneScreenBeyondEachEdge) {
    struct Case {
        float vx, vy;
        bool in;
    };
    // Each edge is tested 0.02 to either side of its limit, which is -1 at the low end and 2 at
    // the high end in viewport coordinates.
    const Case cases[] = {{-0.98f, 0.5f, true}, {-1.02f, 0.5f, false}, {1.98f, 0.5f, true}, {2.02f, 0.5f, false},
                          {0.5f, -0.98f, true}, {0.5f, -1.02f, false}, {0.5f, 1.98f, true}, {0.5f, 2.02f, false}};
    for (const Case& c : cases) {
        const Vector3 p = Ground(c.vx, c.vy);
        EXPECT_EQ(controller->IsInCameraViewPoint(p.x, p.y, p.z), c.in) << c.vx << "," << c.vy;
    }
}

TEST_F(GalaxyBigMapTest, FocusPointsStandBehindTheirPointInTheMapsSpace) {
    // Shifting the root makes world and map space differ, so a missing conversion shows: world x =
    // 10 becomes -90 in the root's space.
    root->transform()->SetPosition({100.0f, 0.0f, 0.0f});
    rig->SetEnabled(false); // the camera holds still
    engine::GameObject* star = engine::GameObject::Create("Star");
    star->transform()->SetPosition({10.0f, 0.0f, 20.0f});
    struct Case {
        const char* what;
        std::function<void()> call;
        float back; // along the downward view
        bool jumps;
    };
    const Case cases[] = {
        {"SetFocusPoint", [&] { controller->SetFocusPoint(10.0f, 0.0f, 20.0f); }, 10.0f, false},
        {"SetFocusPointDirectly", [&] { controller->SetFocusPointDirectly(10.0f, 0.0f, 20.0f); }, 10.0f, true},
        {"ChangeFocusPoint", [&] { controller->ChangeFocusPoint(10.0f, 0.0f, 20.0f); }, 20.0f, false},
        {"SetFocusPointDirectly(trans)", [&] { controller->SetFocusPointDirectly(star->transform()); }, 20.0f, true},
    };
    for (const Case& c : cases) {
        // An earlier case may have jumped the camera, so it is put back; otherwise a case that
        // should not jump could seem to have done so.
        rigGo->transform()->SetLocalPosition({0.0f, 50.0f, 0.0f});
        c.call();
        // Behind means against the view, which points down, so the distance is added to the
        // height: (-90, 10, 20) or (-90, 20, 20).
        const Vector3 expected{-90.0f, c.back, 20.0f}; // in the root's space, 100 to the right
        EXPECT_LT(Vector3::Distance(rig->focusPoint, expected), 1e-3f) << c.what;
        EXPECT_EQ(Vector3::Distance(rigGo->transform()->localPosition(), expected) < 1e-3f, c.jumps) << c.what;
        controller->RemoveFocusPoint();
    }
}

TEST_F(GalaxyBigMapTest, TheDebugCircleIsFourOpenPointsTenWide) {
    auto* line = rigGo->AddComponent<engine::LineRenderer>();
    controller->DrawCircle(1.0f, 2.0f, 3.0f);
    ASSERT_EQ(line->positionCount(), 4);
    // The points lie 20 from the origin on the x and z axes, and the first is not repeated at the
    // end.
    const Vector3 expected[] = {{-20, 0, 0}, {0, 0, -20}, {20, 0, 0}, {0, 0, 20}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(line->GetPosition(i), expected[i]) << i;
    }
    EXPECT_TRUE(line->useWorldSpace);
    EXPECT_EQ(line->startWidth, 10.0f);
    EXPECT_EQ(line->endWidth, 10.0f);
}

// The click time of 0.4 s is inclusive. With the clock starting from zero, the two frames end at
// 0.4 and 0.8, and doubling a float is exact, so no rounding tips the comparison.
TEST_F(GalaxyBigMapTest, AReleaseExactlyAtTheClickTimeIsAClick) {
    rig->SetEnabled(false);
    Clickable("Star7", "Parent", "Collider", {0.0f, 0.0f, 0.0f});
    const Vector2 at = ScreenOf({0.0f, 0.0f, 0.0f});
    TouchFrame(at, engine::TouchPhase::Began, 0.4f);
    TouchFrame(at, engine::TouchPhase::Ended, 0.4f); // 0.4 s after the press, to the bit
    EXPECT_EQ(lua.Without("LateUpdate"), std::vector<std::string>{"GalaxyCtrl.OnClickGalaxy(Star7)"});
}

TEST_F(GalaxyBigMapTest, TheScriptsSetTheFourMarkers) {
    // One call fills the left and right entries, the other the up and down entries.
    controller->SetXVecPos(1, 2, 3, 4, 5, 6);
    controller->SetYVecPos(7, 8, 9, 10, 11, 12);
    const Vector3 expected[] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}}; // left, right, up, down
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rig->vecList[static_cast<std::size_t>(i)], expected[i]) << i;
    }
}

TEST_F(GalaxyBigMapTest, ClicksRouteToGalaxyCtrl) {
    struct Case {
        const char* what;
        const char* grand;
        const char* name;
        float releaseAfter;
        bool overUI;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"quick click", "Star7", "Collider", 0.2f, false, {"GalaxyCtrl.OnClickGalaxy(Star7)"}},
        {"too slow", "Star7", "Collider", 0.5f, false, {}},
        {"forgotten", "Star7", "Collider", 2.1f, false, {}},
        {"space", "One", "Collider", 0.1f, false, {"GalaxyCtrl.OnClickSpace(nil)", "GalaxyCtrl.OnClickGalaxy(One)"}},
        {"ship",
         "Fleet",
         "Ship_YingHeClick",
         0.1f,
         false,
         {"GalaxyCtrl.OnClickGalaxy(Fleet)", "GalaxyCtrl.OnClickShip(Ship_YingHeClick)"}},
        {"over the interface", "Star7", "Collider", 0.1f, true, {}},
    };
    for (const Case& c : cases) {
        // The fixture has already been set up once, so this starts over for each case, and
        // TearDown below runs once more after the loop. The recorder is shared by all cases and
        // has to be cleared separately.
        SetUp();
        lua.calls.clear();
        // The optional keeps the hook in place for both press and release, and drops it at the end
        // of the iteration so that the next case starts without it.
        std::optional<hook::Scoped<&Common::HelpTools::IsOverUI>> overUI;
        if (c.overUI) {
            overUI.emplace([] { return true; });
        }
        rig->SetEnabled(false); // the camera holds still
        // Pressed on one object, released on another: the released-on one is reported.
        Clickable("Pressed", "P", "Collider", {-10.0f, 0.0f, 0.0f});
        Clickable(c.grand, "Parent", c.name, {10.0f, 0.0f, 0.0f});
        TouchFrame(ScreenOf({-10.0f, 0.0f, 0.0f}), engine::TouchPhase::Began);
        // The release frame itself takes the last 0.02 s, hence the minus one: 0.2 s is 10 frames,
        // 9 here and the release as the tenth. Adding 0.5 rounds to the nearest count before the
        // cast cuts off the fraction.
        Frames(static_cast<int>(c.releaseAfter / 0.02f + 0.5f) - 1);
        TouchFrame(ScreenOf({10.0f, 0.0f, 0.0f}), engine::TouchPhase::Ended);
        EXPECT_EQ(lua.Without("LateUpdate"), c.calls) << c.what;
        TearDown();
    }
}

TEST_F(GalaxyBigMapTest, ClicksOnceEachAndWhatTheyCarry) {
    // The wrapper decides what scripts receive for an engine object; here it is the object's name.
    // Without one, the same space call carries nil, as the routing cases expect.
    ResourcesManager::SetLuaObjectWrapper([](engine::Object* o) { return lua::Value(std::string(o->name())); });
    rig->SetEnabled(false);
    Clickable("Tow", "TowParent", "Collider", {0.0f, 0.0f, 0.0f});
    const Vector2 at = ScreenOf({0.0f, 0.0f, 0.0f});
    // A canceled touch is a release too; the space call carries the collider's parent.
    TouchFrame(at, engine::TouchPhase::Began);
    TouchFrame(at, engine::TouchPhase::Canceled);
    EXPECT_EQ(lua.Without("LateUpdate"),
              (std::vector<std::string>{"GalaxyCtrl.OnClickSpace(TowParent)", "GalaxyCtrl.OnClickGalaxy(Tow)"}));
    // The press is used up: a second release makes no click.
    lua.calls.clear();
    TouchFrame(at, engine::TouchPhase::Ended);
    EXPECT_TRUE(lua.Without("LateUpdate").empty());
    // A release too late forgets the press, and a quick one after it makes no click either.
    TouchFrame(at, engine::TouchPhase::Began);
    // 30 frames of 0.02 s are 0.6 s, past the click time of 0.4 s.
    Frames(30);
    TouchFrame(at, engine::TouchPhase::Ended);
    TouchFrame(at, engine::TouchPhase::Ended);
    EXPECT_TRUE(lua.Without("LateUpdate").empty());
    // The wrapper is static, not part of the scene, so it would carry over into later tests. The
    // checks above are all EXPECTs, so a failed one still reaches this line.
    ResourcesManager::SetLuaObjectWrapper(nullptr);
}

TEST_F(GalaxyBigMapTest, DragSpeedRunsFromThirtyFarToTenNear) {
    Markers(-0.5f, 1.5f, 1.5f, -0.5f);
    struct Case {
        float zoom, speed;
    };
    for (const Case c : {Case{20.0f, 30.0f / 200.0f}, Case{100.0f, 10.0f / 200.0f}}) {
        rig->zoom = c.zoom;
        input->onMove({10.0f, 0.0f});
        EXPECT_FLOAT_EQ(rig->m_moveSpeed, c.speed) << c.zoom;
    }
}

// A zoom of 80 lies inside the range and would stay there by itself. Ending below 20, the lower
// end, is possible only if the slide resets it; the bound leaves room for the spring to have begun
// pulling it up.
TEST_F(GalaxyBigMapTest, TheSlideEndsAtZoomZero) {
    controller->SetCameraBornPos(0.0f, 0.0f, 0.0f);
    rig->zoom = 80.0f;
    // There is no frame cap here, so a slide that never ends would hang the test.
    while (!rig->isAnimationEnd) {
        Frames(1);
    }
    EXPECT_LT(rig->zoom, 20.0f);
}

// The touch does hit this collider, but there is no grandparent whose name could be reported, so
// the click is dropped silently.
TEST_F(GalaxyBigMapTest, ColliderWithoutGrandparentReportsNothing) {
    engine::GameObject* lone = engine::GameObject::Create("Lone");
    lone->AddComponent<engine::SphereCollider>()->radius = 2.0f;
    rig->SetEnabled(false);
    const Vector2 at = ScreenOf({0.0f, 0.0f, 0.0f});
    TouchFrame(at, engine::TouchPhase::Began);
    TouchFrame(at, engine::TouchPhase::Ended);
    EXPECT_TRUE(lua.Without("LateUpdate").empty());
}

TEST_F(GalaxyBigMapTest, ReportsEveryFrameAndZoomWithoutRig) {
    Frames(3);
    EXPECT_EQ(lua.Count("GalaxyCtrl.LateUpdate()"), 3);
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    // With no rig on the object to ask, the controller answers 1.
    EXPECT_EQ(bare->AddComponent<GalaxyBigMapController>()->GetZoomP(), 1.0f);
}

TEST_F(GalaxyBigMapTest, FocusFollowsATransform) {
    engine::GameObject* star = engine::GameObject::Create("Star");
    star->transform()->SetPosition({30.0f, 0.0f, -40.0f});
    controller->SetFocusPoint(star->transform());
    Frames(1);
    // 20 behind the star along the downward view: 20 above it, in the map root's space.
    EXPECT_NEAR(rig->focusPoint.x, 30.0f, 1e-3f);
    EXPECT_NEAR(rig->focusPoint.y, 20.0f, 1e-3f);
    EXPECT_NEAR(rig->focusPoint.z, -40.0f, 1e-3f);
    // After this the star no longer steers the focus: it moves to the origin, yet the focus stays
    // at x = 30.
    controller->RemoveFocusPoint();
    star->transform()->SetPosition({0.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_NEAR(rig->focusPoint.x, 30.0f, 1e-3f);
}

} // namespace
} // namespace vor::test
