/*
 * Checks how a drawn stroke becomes a ship's route. The tests drive the one shared path system
 * through Begin, AddPoint, AddTarget and End or Interrupt, and look at G_Path while the stroke is
 * open and at the ship's own path after End. Distances are judged on the battle plane, with 20
 * both as the spacing of points and as the reach of a target. The fixture turns path mode on for
 * each test and off after it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/rules/FightRuntimes.h"
#include "battle/units/ships/ShipPathSystem.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Engine.h"
#include "tests/battle/units/ships/ShipTestSupport.h"

namespace vor {
namespace {

using engine::Engine;
using engine::Vector3;
using test::ShipTest;

class ShipPathSystemTest : public ShipTest {
protected:
    void SetUp() override {
        ShipTest::SetUp();
        FightRuntimes::PathMode = true;
        paths = ShipPathSystem::Instance();
    }
    void TearDown() override {
        // The flag is static and outlives the test; left on, it would change how later tests draw.
        FightRuntimes::PathMode = false;
        ShipTest::TearDown();
    }
    ShipPathSystem* paths = nullptr;
};

TEST_F(ShipPathSystemTest, PathModeOffKeepsOnlyTheLatestPlace) {
    FightRuntimes::PathMode = false;
    Core* ship = Ship({});
    paths->Begin(ship);
    // The places are 40 apart, wide enough that all three would be appended with path mode on.
    for (float x : {10.0f, 50.0f, 90.0f}) {
        paths->AddPoint({x, 3, 0});
    }
    paths->End();
    ASSERT_EQ(ship->Engine()->Path().Points().size(), 1u);
    EXPECT_FLOAT_EQ(ship->Engine()->Path().Points()[0].x, 90.0f);
}

TEST_F(ShipPathSystemTest, CallsOutsideADrawingAndASecondBeginAreIgnored) {
    paths->AddPoint({10, 0, 0});
    EXPECT_FALSE(paths->G_Path().HasPoint());

    Core* ship = Ship({});
    Core* other = Ship({});
    paths->Begin(ship);
    paths->AddPoint({10, 3, 0});
    ASSERT_EQ(paths->G_Path().Points().size(), 1u);
    EXPECT_EQ(paths->G_Path().Points()[0].y, 0.0f); // on the battle plane
    // A Begin during an open drawing changes nothing: the route keeps its point and the first ship
    // stays its owner.
    paths->Begin(other);
    EXPECT_EQ(paths->G_Path().Points().size(), 1u);
    EXPECT_TRUE(paths->IsCore(ship));
    paths->End();
    EXPECT_TRUE(ship->Engine()->Path().HasPoint());
    EXPECT_FALSE(other->Engine()->Path().HasPoint());
    EXPECT_FALSE(paths->IsCore(ship));            // the drawing is over
    EXPECT_FALSE(paths->G_Path().HasPoint());     // and the route went to the ship
}

// A new drawing forgets where the finger met a target in an interrupted one.
TEST_F(ShipPathSystemTest, BeginForgetsTheTargetPoint) {
    Core* ship = Ship({});
    Core* enemy = Ship({0, 0, 200});
    paths->Begin(ship);
    // This target point at z 200 is what must not survive. If it did, the later place at z 100
    // would be 100 away, beyond the reach of 20, and would clear the target.
    paths->AddTarget(enemy, {0, 0, 200});
    paths->Interrupt();
    paths->Begin(ship);
    paths->AddTarget(enemy);
    paths->AddPoint({0, 0, 100}); // far from the old point: no target point to leave, the target stays
    EXPECT_EQ(paths->G_Path().Target(), enemy);
    EXPECT_FALSE(paths->G_Path().HasPoint());
}

TEST_F(ShipPathSystemTest, SpacingCapAndTheMovingLastPoint) {
    Core* ship = Ship({});
    paths->Begin(ship);
    paths->AddPoint({0, 0, 0});
    paths->AddPoint({10, 0, 0}); // too close to append, still the end
    EXPECT_EQ(paths->G_Path().Points().size(), 1u);
    paths->AddPoint({25, 0, 0});
    // Only 5 from the last appended point, so it adds none; End then moves the last point from 25
    // to 30 and the count stays at 2.
    paths->AddPoint({30, 0, 0});
    paths->End();
    const auto& route = ship->Engine()->Path().Points();
    ASSERT_EQ(route.size(), 2u);
    EXPECT_FLOAT_EQ(route.back().x, 30.0f);

    Core* other = Ship({});
    paths->Begin(other);
    float endAtCap = 0.0f;
    for (int i = 0; i < 100; ++i) {
        paths->AddPoint({25.0f * static_cast<float>(i), 0, 0});
        // Indexes 0 to 60 fill the 61 places. The end is read after the next call, and the 38
        // calls left must not change it.
        if (i == 61) {
            endAtCap = paths->G_Path().LastPoint.x;
        }
    }
    EXPECT_EQ(paths->G_Path().Points().size(), 61u);
    EXPECT_FLOAT_EQ(paths->G_Path().LastPoint.x, endAtCap); // later positions no longer move the end
    paths->End();
    EXPECT_EQ(other->Engine()->Path().Points().size(), 61u);
    EXPECT_FLOAT_EQ(other->Engine()->Path().Points().back().x, endAtCap);
}

TEST_F(ShipPathSystemTest, TargetKeptWithinTwentyAndClearedBeyond) {
    Core* ship = Ship({});
    Core* enemy = Ship({0, 0, 200});
    paths->Begin(ship);
    paths->AddPoint({0, 0, 0});
    paths->AddTarget(enemy, {0, 0, 200});
    // Exactly 20 from the target point still counts as on the target, and such a place is not
    // appended. The two points counted below are therefore z 0 and z 170.
    paths->AddPoint({0, 0, 180});
    EXPECT_EQ(paths->G_Path().Target(), enemy);
    paths->AddPoint({0, 0, 170});
    EXPECT_EQ(paths->G_Path().Target(), nullptr);
    EXPECT_EQ(paths->G_Path().Points().size(), 2u);

    // The target point is measured on the battle plane too.
    paths->Interrupt();
    paths->Begin(ship);
    // On the plane the next place is 15 away and the target stays. With the height of 30 counted
    // it would be about 33.5 away and the target would be lost.
    paths->AddTarget(enemy, {0, 30, 200});
    paths->AddPoint({0, 0, 185});
    EXPECT_EQ(paths->G_Path().Target(), enemy);
}

TEST_F(ShipPathSystemTest, APointExactlyTwentyOnIsAppended) {
    paths->Begin(Ship({}));
    paths->AddPoint({0, 0, 0});
    // For spacing, 20 is already enough, while for leaving a target it is not yet enough.
    paths->AddPoint({20, 0, 0});
    EXPECT_EQ(paths->G_Path().Points().size(), 2u);
}

TEST_F(ShipPathSystemTest, StrokesOntoAnEnemy) {
    struct Case {
        const char* name;
        std::vector<Vector3> points;
        bool warCry;
        bool route;
        bool targeted;
    };
    const Case cases[] = {
        {"two points: attack order", {{0, 0, 0}, {0, 0, 100}}, false, false, true},
        {"curved: route and target", {{0, 0, 0}, {40, 0, 40}, {80, 0, 40}, {0, 0, 100}}, false, true, true},
        {"uncontrollable: nothing", {{0, 0, 0}, {0, 0, 100}}, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Core* ship = Ship({});
        ship->Properties()->isWarCry = c.warCry;
        Core* enemy = Ship({0, 0, 100});
        // Shows what becomes of a route the ship already had: an attack order drops it and an
        // uncontrollable ship keeps it, which is why the check below also accepts warCry.
        ship->Engine()->Path().AddPoint({-40, 0, -40}); // an older route
        paths->Begin(ship);
        for (const Vector3& p : c.points) {
            paths->AddPoint(p);
        }
        paths->AddTarget(enemy);
        paths->End();
        EXPECT_EQ(ship->Engine()->Path().HasPoint(), c.route || c.warCry);
        EXPECT_EQ(ship->GetTarget() == enemy, c.targeted);
        EXPECT_EQ(ship->IsInState(ShipStatus::Custom), !c.warCry);
    }
}

TEST_F(ShipPathSystemTest, LineTest) {
    struct Case {
        std::vector<Vector3> points;
        bool line;
    };
    // On a chord of 100, middle points 4 and 4.9 to the side pass, while 5, 6 and 10 fail. Strokes
    // with coinciding ends give no direction to measure from and are refused.
    const Case cases[] = {
        {{{0, 0, 0}}, false},
        {{{5, 0, 5}, {5, 0, 5}}, false},
        {{{0, 0, 0}, {50, 0, 0}, {0, 0, 0}}, false}, // coinciding ends
        {{{0, 0, 0}, {50, 0, 4}, {100, 0, 0}}, true},
        {{{0, 0, 0}, {50, 0, 10}, {100, 0, 0}}, false},
        {{{0, 0, 0}, {50, 0, 6}, {100, 0, 0}}, false},
        {{{0, 0, 0}, {0, 0, 5}, {100, 0, 0}}, false}, // a sideways extent of 5 is no line
        {{{0, 0, 0}, {0, 0, 4.9f}, {100, 0, 0}}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShipPathSystem::IsLine(c.points), c.line);
    }
}

TEST_F(ShipPathSystemTest, TheShipDyingEndsTheDrawingWithoutARoute) {
    Core* ship = Ship({});
    paths->Begin(ship);
    paths->AddPoint({0, 0, 0});
    paths->AddPoint({50, 0, 0});
    ship->SetIsDead(true);
    // The step gives the drawing a frame in which to react to the death. The End below then finds
    // no open drawing and hands nothing over.
    Engine::Step(0.1f);
    EXPECT_FALSE(paths->IsEditing());
    EXPECT_FALSE(paths->G_Path().HasPoint());
    paths->End();
    EXPECT_FALSE(ship->Engine()->Path().HasPoint());
}

TEST_F(ShipPathSystemTest, TheFirstPointIsLiftedToTheShipsHeight) {
    engine::GameObject* cam = engine::GameObject::Create("camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    cam->transform()->SetPosition({0, 300, -300});
    cam->transform()->LookAt({0, 0, 0});
    Core* ship = Ship({0, 40, 0});
    paths->Begin(ship);
    paths->AddPoint({0, 0, 0});
    paths->AddPoint({0, 0, 50});
    paths->End();
    // A reference into the ship's path, so after the second stroke it shows the new route, and its
    // size falls from 2 to 1.
    const auto& route = ship->Engine()->Path().Points();
    ASSERT_EQ(route.size(), 2u);
    // The ship's height of 40 fades along the route: the first of the two points gets all of it,
    // the second half.
    EXPECT_NEAR(route[0].y, 40.0f, 1e-3f);
    EXPECT_NEAR(route[1].y, 20.0f, 1e-3f);

    paths->Begin(ship); // a single point stays on the battle plane
    paths->AddPoint({0, 0, 30});
    paths->End();
    ASSERT_EQ(route.size(), 1u);
    EXPECT_EQ(route[0].y, 0.0f);
}

} // namespace
} // namespace vor
