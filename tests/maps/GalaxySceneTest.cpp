// The two galaxy scenes' cameras: the space camera's pan, dolly and report; the YingHe taps,
// the stepped zoom, the degenerate focus clamp, the fly-in and the operate switch.

#include <gtest/gtest.h>

#include <optional>

#include "core/input/MapInput.h"
#include "core/util/HelpTools.h"
#include "maps/CameraRationMove.h"
#include "maps/GalaxySceneControllers.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"
#include "tests/maps/MapsTestSupport.h"

namespace vor::test {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Builds a camera object in a freshly reset engine, feeds it through MapInput callbacks or touch
// frames, steps frames, then reads back the transform, the CameraRationMove state and the script
// calls noted by RecordingLua. The base fixture gives an 800 by 600 screen; the derived one adds a
// camera looking down, with its mover and controller. What an input callback changes is checked at
// once, while clamps and fly-in steps need a frame, so the place of each Frames call matters.
class GalaxySceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Screen::SetResolution(800, 600);
    }
    void TearDown() override { engine::Engine::Reset(); }
    RecordingLua lua;
};

TEST_F(GalaxySceneTest, SpacePanStartedOverTheInterfaceIsIgnored) {
    GameObject* cam = GameObject::Create("SpaceCamera");
    cam->AddComponent<engine::Camera>();
    auto* space = cam->AddComponent<GalaxySpaceController>();
    Frames(1);
    // The test adds only a camera and the controller, so the MapInput found here was brought in by
    // them.
    MapInput* input = cam->GetComponent<MapInput>();
    ASSERT_NE(input, nullptr);
    {
        // The replacement holds to the end of its block, so the pan after the block starts off the
        // interface.
        hook::Scoped<&Common::HelpTools::IsOverUI> overUI([] { return true; });
        input->onMove({10.0f, 0.0f});
        EXPECT_EQ(cam->transform()->localPosition().x, 0.0f);
    }
    // A pan moves the camera against the finger at 0.1 units a pixel: (10, 20) gives (-1, -2).
    input->onMove({10.0f, 20.0f});
    EXPECT_NEAR(cam->transform()->localPosition().x, -1.0f, 1e-5f);
    EXPECT_NEAR(cam->transform()->localPosition().y, -2.0f, 1e-5f);
    {
        hook::Scoped<&Common::HelpTools::IsOverUI> overUI([] { return true; });
        input->onMove({10.0f, 0.0f}); // a pan already running goes on over the interface
        EXPECT_NEAR(cam->transform()->localPosition().x, -2.0f, 1e-5f);
    }
    // A zoom of 30 adds 3 to the x of -2 left by the two pans, which gives 1.
    input->onZoom(30.0f); // the dolly runs along local x
    EXPECT_NEAR(cam->transform()->localPosition().x, 1.0f, 1e-5f);
    // The list is emptied so that it shows what two frames add: a single report for all the
    // movement above, with the flag lowered, so the other frame stays silent.
    lua.calls.clear();
    Frames(2);
    EXPECT_EQ(lua.calls, (std::vector<std::string>{"GalaxySpaceCtrl.GameraMove()"}));
    EXPECT_FALSE(space->isNeedChangePos);
}

class YingHeTest : public GalaxySceneTest {
protected:
    void SetUp() override {
        GalaxySceneTest::SetUp();
        cam = GameObject::Create("YingHeCamera");
        // From height 50, turned 90 degrees about x, the camera looks straight down, so the plane
        // y = 0 lies at depth 50.
        cam->transform()->SetPosition({0.0f, 50.0f, 0.0f});
        cam->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
        camera = cam->AddComponent<engine::Camera>();
        // Raised here so that the taps test can see it lowered again.
        camera->layerCullSpherical = true;
        move = cam->AddComponent<CameraRationMove>();
        yinghe = cam->AddComponent<GalaxyYingHeController>();
        input = cam->GetComponent<MapInput>();
    }
    // Drops the depth, since a touch takes only a pixel position.
    Vector2 ScreenOf(Vector3 world) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // The fixture deletes none of these; SetUp fills them anew after each reset, and they are used
    // only until the next one.
    GameObject* cam = nullptr;
    engine::Camera* camera = nullptr;
    CameraRationMove* move = nullptr;
    GalaxyYingHeController* yinghe = nullptr;
    MapInput* input = nullptr;
};

TEST_F(YingHeTest, TapsReportByOwnNameOrGrandparentName) {
    EXPECT_FALSE(camera->layerCullSpherical);
    struct Case {
        const char* grand;
        const char* name;
        float holdFor;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"Arm", "Star_YingHeClick", 0.1f, {"GalaxyYingHeSceneCtrl.OnSpaceClick(Star_YingHeClick)"}},
        {"Arm_YingHeClick", "Star", 0.1f, {"GalaxyYingHeSceneCtrl.OnSpaceClick(Arm_YingHeClick)"}},
        {"Arm", "Star", 0.1f, {}},
        {"Arm", "Star_YingHeClick", 0.5f, {}},
    };
    for (const Case& c : cases) {
        // Runs again on top of the fixture's own SetUp, which works because it begins with
        // Engine::Reset. The recorder is a member and lives through all cases, hence the clear
        // before each tap.
        SetUp();
        move->SetEnabled(false); // the camera holds still
        GameObject* g = GameObject::Create(c.grand);
        // The object in between makes the case's first name that of the grandparent, not the
        // parent.
        GameObject* p = GameObject::Create("Parent", g->transform());
        GameObject* hit = GameObject::Create(c.name, p->transform());
        hit->AddComponent<engine::SphereCollider>()->radius = 2.0f;
        lua.calls.clear();
        const Vector2 at = ScreenOf({0.0f, 0.0f, 0.0f});
        TouchFrame(at, engine::TouchPhase::Began);
        // Counts the hold in 0.02 s frames, less the one that ends the touch: 0.1 s is 5 - 1 = 4
        // frames and 0.5 s is 25 - 1 = 24. Adding 0.5 rounds the quotient before the cast cuts it.
        Frames(static_cast<int>(c.holdFor / 0.02f + 0.5f) - 1);
        TouchFrame(at, engine::TouchPhase::Ended);
        EXPECT_EQ(lua.Without("LateUpdate"), c.calls) << c.grand << "/" << c.name << " " << c.holdFor;
        TearDown();
    }
}

TEST_F(YingHeTest, EachPinchStepsTheZoomByFour) {
    Frames(1);
    // Only the sign of the pinch counts, not its size: from a zoom of Z the three steps give Z +
    // 4, Z + 8 and Z + 4.
    for (float g : {1.0f, 250.0f, -0.5f}) {
        const float before = move->zoom;
        input->onZoom(g);
        EXPECT_EQ(move->zoom, before + (g > 0.0f ? 4.0f : -4.0f));
    }
}

TEST_F(YingHeTest, FocusClampFollowsTheZoom) {
    struct Case {
        float zoom;
        Vector3 focus;
        Vector3 clamped;
    };
    // At zoom 20 the bounds for z are crossed, 3 being above -21, so no z in between survives: -50
    // lands on 3 and 10 on -21. At zoom 100 both axes stop at 2000 either way, and a focus inside
    // passes unchanged.
    const Case cases[] = {
        {20.0f, {100.0f, 0.0f, -50.0f}, {17.5f, 0.0f, 3.0f}},    // z below 3: 3
        {20.0f, {-100.0f, 0.0f, 10.0f}, {-17.5f, 0.0f, -21.0f}}, // otherwise: −21
        {100.0f, {5000.0f, 0.0f, -5000.0f}, {2000.0f, 0.0f, -2000.0f}},
        {100.0f, {10.0f, 0.0f, 10.0f}, {10.0f, 0.0f, 10.0f}},
    };
    for (const Case& c : cases) {
        move->zoom = c.zoom;
        move->focusPoint = c.focus;
        Frames(1);
        EXPECT_NEAR(move->focusPoint.x, c.clamped.x, 1e-3f) << c.zoom << " " << c.focus.x;
        EXPECT_NEAR(move->focusPoint.z, c.clamped.z, 1e-3f) << c.zoom << " " << c.focus.z;
    }
}

TEST_F(YingHeTest, FlyInStepsByTwoOverEightFrames) {
    Frames(1);
    yinghe->SetCameraBornPos(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(lua.Count("GalaxyYingHeSceneCtrl.CameraFocusAniBegin()"), 1);
    // Outside a fly-in this pinch would add 4, so a zoom still at 0 shows it was dropped.
    input->onZoom(5.0f); // ignored during the fly-in
    EXPECT_EQ(move->zoom, 0.0f);
    std::vector<float> distances;
    while (!move->isAnimationEnd && distances.size() < 20) {
        const float countBefore = move->countTimer;
        Frames(1);
        // Notes the value a step started from, and only for frames that changed it. Eight steps of
        // 2 from 25 therefore end the list at 11. A timer still stepping after 20 values leaves
        // the loop and fails the comparison.
        if (move->countTimer != countBefore) {
            distances.push_back(countBefore);
        }
    }
    EXPECT_EQ(distances, (std::vector<float>{25, 23, 21, 19, 17, 15, 13, 11}));
    EXPECT_EQ(lua.Count("GalaxyYingHeSceneCtrl.FocusPointEnd()"), 1);

    // A second start during a fly-in restarts it: one fly-in, one end.
    yinghe->SetCameraBornPos(0.0f, 0.0f, 0.0f);
    Frames(3);
    yinghe->SetCameraBornPos(0.0f, 0.0f, 0.0f);
    // The timer is back at its starting value right after the call, with no frame in between.
    EXPECT_EQ(move->countTimer, 25.0f);
    Frames(20);
    EXPECT_TRUE(move->isAnimationEnd);
    EXPECT_EQ(lua.Count("GalaxyYingHeSceneCtrl.FocusPointEnd()"), 2);
}

TEST_F(YingHeTest, MovedFocusIsOverriddenWhileOperatingIsOff) {
    Frames(1);
    yinghe->SetCanOperateCamera(false);
    const Vector3 here = cam->transform()->localPosition();
    input->onMove({100.0f, 0.0f});
    // The move does reach the focus at first; without this check the next two could pass because
    // nothing had happened.
    EXPECT_NE(move->focusPoint.x, here.x);
    Frames(1);
    EXPECT_EQ(move->focusPoint, here);
    EXPECT_EQ(cam->transform()->localPosition(), here);
}

TEST_F(YingHeTest, ViewTestHasATenPercentMargin) {
    struct Case {
        float vx, vy;
        bool inView;
    };
    for (const Case c :
         {Case{0.5f, 0.5f, true}, Case{-0.09f, 1.09f, true}, Case{-0.11f, 0.5f, false}, Case{0.5f, 1.11f, false}}) {
        // Depth 50 puts the point on the plane below the camera. The view runs from -0.1 to 1.1 on
        // both axes, so -0.09 and 1.09 are in while -0.11 and 1.11 are out.
        const Vector3 p = camera->ViewportToWorldPoint({c.vx, c.vy, 50.0f});
        EXPECT_EQ(yinghe->IsInCameraViewPoint(p.x, p.y, p.z), c.inView) << c.vx << "," << c.vy;
    }
    // With neither a camera nor a mover on its object, the controller answers a full 1.
    EXPECT_EQ(GameObject::Create("Bare")->AddComponent<GalaxyYingHeController>()->GetZoomP(), 1.0f);
}

} // namespace
} // namespace vor::test
