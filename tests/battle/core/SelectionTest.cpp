/*
 * Checks how a screen point becomes a ground point or a ship, and how the war range is split into
 * quarters, walked point by point and clamped. The range tests start from an 800 by 600 range and
 * exercise static FightRange state, above all one running index. The selection tests build a small
 * scene of sphere colliders under a camera that looks straight down, send a screen point through
 * Selection and compare the unit that comes back with the one they placed. Engine, screen and
 * cameras are reached through static calls, so a test that needs several scenes starts over with
 * Fresh between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/core/Selection.h"
#include "battle/rules/FightRange.h"
#include "battle/units/ships/Core.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/physics/Physics.h"
#include "platform/log/Log.h"
#include "platform/ui/UICamera.h"
#include "tests/battle/BattleTestSupport.h"

namespace vor {
namespace {

using engine::Vector3;
using test::BattleLayers;
using test::BattleTest;

// Compares each component within 0.001, since the values come out of float rotation and ray
// arithmetic, where exact equality could fail on rounding alone.
void ExpectNear(Vector3 got, Vector3 expected) {
    EXPECT_NEAR(got.x, expected.x, 1e-3f);
    EXPECT_NEAR(got.y, expected.y, 1e-3f);
    EXPECT_NEAR(got.z, expected.z, 1e-3f);
}

// The range is given as full sizes around the origin, so the tests work with half extents of 400
// in x, 300 in z and 0 in y.
class FightRangeTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        FightRange::Initialize({800.0f, 0.0f, 600.0f});
    }
};

// A quarter takes in its lower x and z edges and leaves out its upper ones. Neighbours therefore
// never both claim a point on their common border, and the outer right and top edges belong to no
// quarter.
TEST_F(FightRangeTest, QuartersIncludeTheirMinimumEdgesOnly) {
    struct Case {
        Vector3 v;
        bool leftTop, rightTop, leftBottom, rightBottom;
    };
    // The left-top quarter runs over x from -400 up to but not including 0, and z from 0 up to but
    // not including 300. So {-400, 0, 299} is in, {-1, 0, 300} is in no quarter, and {0, 0, 0}
    // already counts as right-top.
    const std::vector<Case> cases = {
        {{-1, 0, 0}, true, false, false, false},     {{0, 0, 0}, false, true, false, false},
        {{-400, 0, 299}, true, false, false, false}, {{-1, 0, 300}, false, false, false, false},
        {{399, 0, -1}, false, false, false, true},   {{-400, 0, -300}, false, false, true, false},
        {{400, 0, 0}, false, false, false, false},   {{0, 0, -1}, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.v.x << ", " << c.v.z);
        EXPECT_EQ(FightRange::InLeftTop(c.v), c.leftTop);
        EXPECT_EQ(FightRange::InRightTop(c.v), c.rightTop);
        EXPECT_EQ(FightRange::InLeftBottom(c.v), c.leftBottom);
        EXPECT_EQ(FightRange::InRightBottom(c.v), c.rightBottom);
    }
}

// The four getters advance the same index, so the point a call returns depends on how many calls
// went before it, whichever quarters those asked for.
TEST_F(FightRangeTest, SpreadPointsCycleOnOneSharedIndex) {
    // The points lie around the quarter's middle, here {200, 150}, at 100 in x and 75 in y, in the
    // order left, below, right, above. They carry the second coordinate in y with z at 0, while
    // the quarter tests above read z.
    const std::vector<Vector3> rightTop = {{100, 150, 0}, {200, 75, 0}, {300, 150, 0}, {200, 225, 0}};
    for (const Vector3& p : rightTop) {
        ExpectNear(FightRange::GetRightTop(), p);
    }
    FightRange::Initialize({800.0f, 0.0f, 600.0f});
    const std::vector<Vector3> rightBottom = {{100, -150, 0}, {200, -225, 0}, {300, -150, 0}, {200, -75, 0}};
    // Eight calls go round the four points twice, which shows the wrap from point 3 back to point
    // 0.
    for (int i = 0; i < 8; ++i) {
        ExpectNear(FightRange::GetRightBottom(), rightBottom[static_cast<std::size_t>(i % 4)]);
    }
    FightRange::Initialize({800.0f, 0.0f, 600.0f});
    // Mixed calls use up points 0, 1, 2 and 3 in turn. The second left-top call is the fourth call
    // overall, so it gives point 3, {-200, 225, 0}, and not that quarter's point 1.
    ExpectNear(FightRange::GetLeftTop(), {-300, 150, 0}); // left-top point 0
    ExpectNear(FightRange::GetRightTop(), {200, 75, 0});  // right-top point 1
    ExpectNear(FightRange::GetLeftBottom(), {-100, -150, 0});
    ExpectNear(FightRange::GetLeftTop(), {-200, 225, 0});
}

// Each bound moves inward by the margin: with 70, x may go up to 400 - 70 = 330 and z down to -300
// + 70 = -230. For y the bounds cross, 70 below and -70 above, and 0 lies under the lower one, so
// the result is 70.
TEST_F(FightRangeTest, ClampKeepsAMarginWithoutSwappingCrossedBounds) {
    // y is treated alike: its half extent of 0 is smaller than any margin, so it gets the margin.
    ExpectNear(FightRange::ClampGameRange({1000, 0, -1000}, 70.0f), {330, 70, -230});
    // With a margin of 500 the x bounds become 100 and -100, the z bounds 200 and -200. An x of
    // -1000 is under its lower bound and gives 100; a z of 1000 is not under 200 but over -200,
    // and gives -200.
    ExpectNear(FightRange::ClampGameRange({10, 0, 20}, 70.0f), {10, 70, 20});
    // A margin beyond the half extent: the lower bound wins below, the upper above.
    ExpectNear(FightRange::ClampGameRange({-1000, 0, 1000}, 500.0f), {100, 500, -200});
    // This clamp takes the full size and no margin. The half extent of 0 in y forces the 3 to 0.
    ExpectNear(Selection::ClampGameRange(Vector3{500, 3, -400}, Vector3{800, 0, 600}), {400, 0, -300});
}

// Scene helpers for the picking tests. SetUp makes no camera itself, so a test calls MainCamera or
// Fresh first unless it wants to run without one.
class SelectionTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        engine::Screen::SetResolution(800, 600);
    }
    // A new scene with a main camera.
    void Fresh() {
        // The resolution is set again after the reset because centre is the middle of an 800 by
        // 600 screen only; at another size it would no longer lie over the origin.
        engine::Engine::Reset();
        engine::Screen::SetResolution(800, 600);
        MainCamera();
    }

    // A perspective camera 100 above the origin, looking straight down.
    engine::Camera* MainCamera() {
        // The "MainCamera" tag is what marks this as the main camera. A pitch of 90 degrees turns
        // the view down the y axis, and screen right then points to +x.
        engine::GameObject* go = engine::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0, 100, 0});
        go->transform()->SetEulerAngles({90, 0, 0});
        return go->AddComponent<engine::Camera>();
    }

    // A collider on a layer; with a side tag it carries a ship unit.
    engine::GameObject* Unit(Vector3 at, float radius, std::string_view tag, int layer = BattleLayers::spaceship,
                             bool ship = true) {
        // The ship flag, not the tag, decides whether a Core is added, so a test can place a
        // collider that is hit but yields no ship. The radius matters as much as the position:
        // rays and searches meet the sphere's surface, not its centre.
        engine::GameObject* go = engine::GameObject::Create("unit");
        go->SetTag(tag);
        go->SetLayer(layer);
        go->transform()->SetPosition(at);
        go->AddComponent<engine::SphereCollider>()->radius = radius;
        if (ship) {
            go->AddComponent<Core>();
        }
        return go;
    }

    static Core* ShipOn(engine::GameObject* go) { return go->GetComponent<Core>(); }

    const Vector3 centre{400, 300, 0}; // the screen point over the origin
};

// Covers the ray through the finger, its meeting with a horizontal plane and the clamp of that
// point. lastRay is read right after the pick at centre because it keeps the ray of the latest
// pick.
TEST_F(SelectionTest, GroundPointsUnderTheFinger) {
    MainCamera();
    ExpectNear(Selection::PickGameRangePoint(centre), {0, 0, 0});
    ExpectNear(Selection::lastRay().direction, {0, -1, 0});
    Vector3 aside = Selection::PickGameRangePoint({800, 300, 0});
    EXPECT_GT(aside.x, 0.0f);
    EXPECT_NEAR(aside.y, 0.0f, 1e-3f);
    // A ray going right and down meets y = 0 at 10 along x; clamped to the war range.
    engine::Ray slanted({0, 10, 0}, {1, -1, 0});
    // From height 10 the ray falls 1 for each 1 it moves in x, so it meets y = 0 at x = 10. A
    // range of full size 10 has a half extent of 5 and cuts that to 5; the default range is wide
    // enough to leave it.
    ExpectNear(Selection::CalculateRayY(slanted, 0.0f), {10, 0, 0});
    ExpectNear(Selection::ClampGameRange(slanted, Vector3{10, 0, 10}), {5, 0, 0});
    ExpectNear(Selection::ClampGameRange(slanted), {10, 0, 0});
    // A level ray never meets the plane, so the answer is the ray's own origin instead of a
    // division by zero.
    engine::Ray level({3, 4, 5}, {1, 0, 0});
    ExpectNear(Selection::CalculateRayY(level, 0.0f), {3, 4, 5});
}

// A ship stands at the origin, so the null answers come from the lack of a camera and not from an
// empty scene. The ground pick gives the zero vector, which is also a valid ground point; only the
// log line tells the two apart.
TEST_F(SelectionTest, NoMainCameraAnswersNone) {
    Unit({0, 0, 0}, 5, "Client");
    EXPECT_EQ(Selection::PickShip(centre, 30), nullptr);
    EXPECT_EQ(Selection::PickShipPriorityMe(centre, 30), nullptr);
    EXPECT_EQ(Selection::ImmediatelyPickShip(centre), nullptr);
    engine::RaycastHit hit;
    EXPECT_FALSE(Selection::IsMouseInSpaceShip(centre, hit));
    EXPECT_FALSE(Selection::IsMouseInUI(centre));
    log::Capture capture;
    ExpectNear(Selection::PickGameRangePoint(centre), {0, 0, 0});
    EXPECT_TRUE(capture.Contains("Selection.PickGameRangePoint : camera is null"));
}

TEST_F(SelectionTest, LayerTestsUseTheirOwnLayer) {
    MainCamera();
    // The sphere of radius 5 at the origin is met from above at its top, hence the hit height of 5
    // below.
    Unit({0, 0, 0}, 5, "Untagged", BattleLayers::device, false);
    engine::RaycastHit hit;
    EXPECT_TRUE(Selection::IsMouseInDefault(centre, hit));
    EXPECT_NEAR(hit.point.y, 5.0f, 1e-3f);
    // The same hit is passed on while still filled by the call before, which is what makes the
    // null collider afterwards prove that a miss clears it.
    EXPECT_FALSE(Selection::IsMouseInArea(centre, hit));
    EXPECT_EQ(hit.collider.get(), nullptr); // cleared
    EXPECT_FALSE(Selection::IsMouseInBackground(centre, hit));
    EXPECT_FALSE(Selection::IsMouseInSpaceShip(centre, hit));

    EXPECT_FALSE(Selection::IsMouseInUI(centre)); // no UI camera
    engine::GameObject* uiCamera = engine::GameObject::Create("UI Camera");
    uiCamera->transform()->SetPosition({0, 100, 0});
    uiCamera->transform()->SetEulerAngles({90, 0, 0});
    ui::UICamera::SetCurrentCamera(uiCamera->AddComponent<engine::Camera>());
    // The device sphere is under this camera too, yet the answer stays false until a collider on
    // the guild layer stands in the ray.
    EXPECT_FALSE(Selection::IsMouseInUI(centre));
    Unit({0, 50, 0}, 5, "Untagged", BattleLayers::guild, false);
    EXPECT_TRUE(Selection::IsMouseInUI(centre));
    // The current UI camera is set through a static call, so the test gives it back before it
    // ends.
    ui::UICamera::Reset();
}

// Each layer test answers for its own layer only; the interface test needs the toolkit's own
// camera and takes the "UI" layer as well as "Guild".
TEST_F(SelectionTest, EachLayerTestFindsItsLayer) {
    MainCamera();
    engine::GameObject* guild = Unit({0, 50, 0}, 5, "Untagged", BattleLayers::guild, false);
    EXPECT_FALSE(Selection::IsMouseInUI(centre)) << "no UI camera: the main camera does not stand in";
    // The guild sphere is switched off so that the later true can only come from the sphere on
    // layer 5.
    guild->SetActive(false);
    engine::GameObject* uiCamera = engine::GameObject::Create("UI Camera");
    uiCamera->transform()->SetPosition({0, 100, 0});
    uiCamera->transform()->SetEulerAngles({90, 0, 0});
    ui::UICamera::SetCurrentCamera(uiCamera->AddComponent<engine::Camera>());
    Unit({0, 50, 0}, 5, "Untagged", 5, false); // the engine's "UI" layer
    EXPECT_TRUE(Selection::IsMouseInUI(centre));
    ui::UICamera::Reset();

    struct Case {
        int layer;
        bool (*test)(Vector3, engine::RaycastHit&);
    } cases[] = {
        {BattleLayers::device, &Selection::IsMouseInDefault},
        {BattleLayers::area, &Selection::IsMouseInArea},
        {BattleLayers::background, &Selection::IsMouseInBackground},
        {BattleLayers::spaceship, &Selection::IsMouseInSpaceShip},
    };
    // Sixteen pairs are tried, each layer's lone collider against each test. A true is expected
    // only where both layers match.
    for (const Case& on : cases) {
        Fresh();
        Unit({0, 0, 0}, 5, "Untagged", on.layer, false);
        for (const Case& asked : cases) {
            engine::RaycastHit hit;
            EXPECT_EQ(asked.test(centre, hit), asked.layer == on.layer) << on.layer << " asked " << asked.layer;
        }
    }
}

// A ground point at another height, and the ground point under the finger kept in the war range.
TEST_F(SelectionTest, GroundPointsAtAHeightAndWithinTheWarRange) {
    engine::Ray slanted({0, 10, 0}, {1, -1, 0});
    // Going from height 10 to 4 is a fall of 6, so x is 6 as well.
    ExpectNear(Selection::CalculateRayY(slanted, 4.0f), {6, 4, 0});
    MainCamera();
    const Vector3 aside = Selection::PickGameRangePoint({800, 300, 0});
    // The clamp to a full size of 4 ends at x = 2, which means something only if the unclamped
    // point lies beyond 2; the assertion stops the test otherwise.
    ASSERT_GT(aside.x, 2.0f);
    ExpectNear(Selection::PickGameRangePoint({800, 300, 0}, Vector3{4, 0, 4}), {2, 0, 0});
}

// PickShip first follows the ray and takes the nearest collider whatever its side. The search
// around the ground point runs only when the ray meets nothing, so a hit without a Core ends in
// null even with a ship close by.
TEST_F(SelectionTest, PickShipTakesTheFirstHitAndNeverFallsBackAfterOne) {
    MainCamera();
    engine::GameObject* high = Unit({0, 40, 0}, 5, "Rivalry");
    Unit({0, 10, 0}, 5, "Client");
    EXPECT_EQ(Selection::PickShip(centre, 30), ShipOn(high)); // nearest first

    Fresh();
    Unit({0, 20, 0}, 5, "Untagged", BattleLayers::spaceship, false); // a hit without ship unit
    Unit({10, 0, 0}, 5, "Client");
    EXPECT_EQ(Selection::PickShip(centre, 30), nullptr);

    Fresh();
    Unit({0, 60, 0}, 5, "Untagged", BattleLayers::spaceship, false); // high above, out of the radius
    Unit({10, 0, 0}, 5, "Client");
    EXPECT_EQ(Selection::PickShip(centre, 30), nullptr) << "no search around after a hit";

    // The search around looks at the "spaceship" layer only.
    Fresh();
    // At x = 10 with radius 5 the sphere is off the ray but only 5 from the ground point, so the
    // layer alone keeps it from being found.
    Unit({10, 0, 0}, 5, "Client", BattleLayers::uav);
    EXPECT_EQ(Selection::PickShip(centre, 30), nullptr);
}

// Neither ship is on the ray, so the search around decides, and it measures to the surface. The
// call without a radius reaches the ship at 29 but not the one at 31; switching the near one off
// shows that the far one was never in reach.
TEST_F(SelectionTest, PickShipFallsBackToTheRadiusAroundTheGroundPoint) {
    MainCamera();
    engine::GameObject* near = Unit({30, 0, 0}, 1, "Rivalry"); // surface 29 from the ground point
    Unit({0, 0, -32}, 1, "Rivalry");                           // surface 31 away
    EXPECT_EQ(Selection::ImmediatelyPickShip(centre), ShipOn(near));
    near->SetActive(false);
    EXPECT_EQ(Selection::ImmediatelyPickShip(centre), nullptr);
}

// Among the ships found, one tagged "Client" wins wherever it comes in the order; without one, the
// last found is returned. The cases rely on the search reporting colliders in the order they were
// created.
TEST_F(SelectionTest, PriorityMePrefersOwnShipsThenTheLastFound) {
    MainCamera();
    Unit({0, 10, 0}, 5, "Rivalry"); // under the finger
    engine::GameObject* own = Unit({0, 0, 25}, 5, "Client");
    EXPECT_EQ(Selection::PickShipPriorityMe(centre, 30), ShipOn(own));
    EXPECT_NE(Selection::PickShip(centre, 30), ShipOn(own));

    Fresh();
    Unit({0, 0, 20}, 5, "Rivalry");
    engine::GameObject* last = Unit({0, 0, -20}, 5, "Rivalry");
    EXPECT_EQ(Selection::PickShipPriorityMe(centre, 30), ShipOn(last));

    Fresh();
    // The enemy is the nearer hit on the ray, with its surface at 35 from the ground point and so
    // outside the 30. The own ship, 15 away, still wins.
    engine::GameObject* mine = Unit({0, 20, 0}, 5, "Client");
    Unit({0, 40, 0}, 5, "Rivalry");
    EXPECT_EQ(Selection::PickShipPriorityMe(centre, 30), ShipOn(mine)); // an own hit behind an enemy

    Fresh();
    engine::GameObject* first = Unit({0, 0, 20}, 5, "Client");
    Unit({0, 0, -20}, 5, "Rivalry");
    EXPECT_EQ(Selection::PickShipPriorityMe(centre, 30), ShipOn(first)) << "an own ship before an enemy found later";

    Fresh();
    Unit({0, 0, 20}, 5, "Friend");
    engine::GameObject* enemy = Unit({0, 0, -20}, 5, "Rivalry");
    EXPECT_EQ(Selection::PickShipPriorityMe(centre, 30), ShipOn(enemy)) << "an ally is not the player's own";

    Fresh();
    Unit({200, 0, 0}, 5, "Client");
    EXPECT_EQ(Selection::PickShipPriorityMe(centre, 30), nullptr) << "nothing around: none";
}

// The row runs from x = -17 to 17 at z = 20, so even the end ships are about 25 from the ground
// point and all 35 are in reach. With no own ship the last reported wins: index 29 shows the cut
// after thirty, where an uncut search would give index 34.
TEST_F(SelectionTest, AtMostThirtyCollidersAreReported) {
    MainCamera();
    std::vector<engine::GameObject*> units;
    for (int i = 0; i < 35; ++i) {
        units.push_back(Unit({static_cast<float>(i) - 17.0f, 0, 20}, 1, "Rivalry"));
    }
    EXPECT_EQ(Selection::PickShipPriorityMe(centre, 30), ShipOn(units[29]));
    engine::Collider* buffer[40] = {};
    // The physics call itself has no limit of thirty: it fills whatever buffer it gets and returns
    // the number written, so 35 fit into 40 places, a span of 3 gives 3 and an empty span 0.
    EXPECT_EQ(engine::Physics::OverlapSphereNonAlloc({0, 0, 0}, 30, buffer, 1 << BattleLayers::spaceship), 35);
    EXPECT_EQ(engine::Physics::OverlapSphereNonAlloc({0, 0, 0}, 30, std::span<engine::Collider*>(buffer, 3)), 3);
    EXPECT_EQ(engine::Physics::OverlapSphereNonAlloc({0, 0, 0}, 30, {}), 0);
}

} // namespace
} // namespace vor
