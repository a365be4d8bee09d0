// A fleet marker moving along its route: fades, turning points, facing and the route line.

#include <gtest/gtest.h>

#include <string>

#include "maps/GalaxyShipMove.h"
#include "platform/engine/assets/TemplateSource.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/log/Log.h"
#include "platform/ui/UITweener.h"
#include "tests/maps/MapsTestSupport.h"

namespace vor::test {
namespace {

using engine::GameObject;
using engine::Vector3;

// A marker with both models and a fade, two distinct line templates and a parent for the line.
class GalaxyShipMoveTest : public ::testing::Test {
protected:
    // The two model children and the tween are never handed to the mover, which finds them itself;
    // they are therefore in place, under these names, before it is added. The 0.1 s fade is
    // shorter than one quarter-second frame, so the tests with quarters see it finish in a single
    // step.
    void SetUp() override {
        engine::Engine::Reset();
        marker = GameObject::Create("Fleet");
        normal = GameObject::Create("NormalShip", marker->transform());
        titan = GameObject::Create("TitanShip", marker->transform());
        alpha = marker->AddComponent<ui::TweenAlpha>();
        alpha->duration = 0.1f;
        ship = marker->AddComponent<GalaxyShipMove>();
        ship->lineRenderObj = LineTemplate("NormalLine");
        ship->lineRenderTitanObj = LineTemplate("TitanLine");
        lineParent = GameObject::Create("Lines")->transform();
        ship->lineParent = lineParent;
    }
    void TearDown() override { engine::Engine::Reset(); }

    // Builds a one-node template whose callback adds the line renderer, and returns a live object
    // made from it. The mover clones that object in turn when it draws a route.
    static GameObject* LineTemplate(const char* name) {
        engine::TemplateNode node;
        node.name = name;
        node.components.push_back([](GameObject& go) { go.AddComponent<engine::LineRenderer>(); });
        engine::MakeClonable(node);
        return engine::Object::Instantiate(engine::Template(node));
    }
    // Legs of 1 s then 2 s, then the last point; quarter-second frames land exactly on the times.
    void Route() {
        // The fourth number is the time of the leg that starts at the point, so the last point has
        // 0. Both legs run at 10 units a second: 10 units in 1 s, then 20 units in 2 s.
        ship->AddPos(0, 0, 0, 1);
        ship->AddPos(10, 0, 0, 2);
        ship->AddPos(10, 0, 20, 0);
    }
    // 0.25 is exact in binary, so four frames add up to exactly 1 with no rounding to push a
    // turning point into the next frame.
    static void Quarters(int n) { Frames(n, 0.25f); }

    GameObject* marker = nullptr;
    GameObject* normal = nullptr;
    GameObject* titan = nullptr;
    ui::TweenAlpha* alpha = nullptr;
    GalaxyShipMove* ship = nullptr;
    engine::Transform* lineParent = nullptr;
};

TEST_F(GalaxyShipMoveTest, BeginShowsTheMarkerAndFadesItIn) {
    Frames(10); // the tween's own first run is over
    // Hidden first, so that the active marker below can only be the work of BeginMove.
    marker->SetActive(false);
    Route();
    ship->BeginMove(false);
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_TRUE(normal->activeSelf());
    EXPECT_FALSE(titan->activeSelf());
    EXPECT_FLOAT_EQ(alpha->from, 0.0f);
    EXPECT_FLOAT_EQ(alpha->to, 1.0f);
    Frames(1);
    EXPECT_GT(alpha->tweenFactor(), 0.0f) << "the fade-in plays";
}

TEST_F(GalaxyShipMoveTest, TurningPointsAreReachedOnTheirTimeAndLandedOn) {
    Route();
    log::Capture capture;
    ship->BeginMove(false);
    // Three quarters of the first leg give 10 * 0.75 = 7.5, with the index still on the starting
    // point.
    Quarters(3);
    EXPECT_EQ(ship->curIndex, 0);
    EXPECT_NEAR(marker->transform()->position().x, 7.5f, 1e-4f);
    Quarters(1); // exactly 1 s: the turning point
    EXPECT_EQ(ship->curIndex, 1);
    // Compared exactly, not nearly: the marker is set on the point itself.
    EXPECT_EQ(marker->transform()->position(), (Vector3{10, 0, 0}));
    EXPECT_TRUE(capture.Contains(" 到达转折点了 "));
    // The second leg takes its own 2 s: the move ends at 3 s, not at 2 s.
    Quarters(4);
    EXPECT_TRUE(ship->IsMoving());
    EXPECT_NEAR(marker->transform()->position().z, 10.0f, 1e-3f);
    Quarters(4);
    EXPECT_TRUE(ship->posList.empty());
}

TEST_F(GalaxyShipMoveTest, TheMarkerLiesFlatAndHeadsToTheNextPoint) {
    struct Case {
        Vector3 next;
        Vector3 heading;
    };
    const Case cases[] = {
        {{10, 0, 0}, {1, 0, 0}},
        {{0, 0, -10}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        // The route before it lasts 1 s and has run for only 0.25 s, so it must be dropped before
        // new points are added.
        ship->Close();
        ship->AddPos(0, 0, 0, 1);
        ship->AddPos(c.next.x, c.next.y, c.next.z, 0);
        ship->BeginMove(false);
        Quarters(1);
        // The model's nose is its local up axis, because its forward axis points down at the map.
        const Vector3 up = marker->transform()->up();
        EXPECT_NEAR(up.x, c.heading.x, 1e-3f) << c.heading.x << "," << c.heading.z;
        EXPECT_NEAR(up.z, c.heading.z, 1e-3f) << c.heading.x << "," << c.heading.z;
        EXPECT_NEAR(marker->transform()->forward().y, -1.0f, 1e-3f) << "lying in the map plane";
    }
}

TEST_F(GalaxyShipMoveTest, TheEndFadesOutHidesAndStops) {
    Route();
    ship->BeginMove(true);
    Quarters(12);
    // After 3 s the route is over but the fade-out has only been set up; the marker is hidden once
    // that fade has finished.
    EXPECT_FLOAT_EQ(alpha->from, 1.0f);
    EXPECT_FLOAT_EQ(alpha->to, 0.0f);
    Frames(20);
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_FALSE(ship->IsMoving());
}

// The fade-out's handler stays on the tween: a move begun later ends with its fade-in, until Close.
TEST_F(GalaxyShipMoveTest, TheKeptFadeOutHandlerEndsTheNextMoveUntilClose) {
    // A very short leg, so that twenty frames cover both the move and its fade-out.
    ship->AddPos(0, 0, 0, 0.05f);
    ship->AddPos(1, 0, 0, 0);
    ship->BeginMove(false);
    Frames(20);
    ASSERT_FALSE(marker->activeSelf());

    marker->SetActive(true);
    Route();
    ship->BeginMove(false);
    Frames(20);
    // The route needs 3 s and has not run out here: the same twenty frames leave the marker moving
    // after Close below.
    EXPECT_FALSE(ship->IsMoving());
    EXPECT_FALSE(marker->activeSelf());

    ship->Close();
    marker->SetActive(true);
    Route();
    ship->BeginMove(false);
    Frames(20);
    EXPECT_TRUE(ship->IsMoving());
    EXPECT_TRUE(marker->activeSelf());
}

TEST_F(GalaxyShipMoveTest, ClearStopsTheMoveAtOnce) {
    Route();
    ship->BeginMove(false);
    Quarters(1);
    ship->ClearPosList();
    EXPECT_FALSE(ship->IsMoving());
    Quarters(2);
    // One quarter brought the marker to 10 * 0.25 = 2.5; had the move gone on, two more would have
    // made it 7.5.
    EXPECT_NEAR(marker->transform()->position().x, 2.5f, 1e-4f);
}

// SetDrawState is never called, so a move in full swing still creates no line and leaves the
// parent empty.
TEST_F(GalaxyShipMoveTest, RouteLineIsDrawnOnlyWhenWanted) {
    Route();
    ship->BeginMove(false);
    Quarters(2);
    EXPECT_FALSE(ship->lineRenderInstance);
    EXPECT_EQ(lineParent->childCount(), 0);
}

TEST_F(GalaxyShipMoveTest, RouteLineComesFromTheModelsTemplateUnderItsParent) {
    struct Case {
        bool isTitan;
        std::string name;
    };
    const Case cases[] = {{false, "NormalLine"}, {true, "TitanLine"}};
    for (const Case& c : cases) {
        // The old line goes first, and a frame passes for its removal, so that the next case
        // cannot be satisfied by the line of the one before. In the first case there is no line
        // yet and the call has nothing to do.
        ship->RemoveDrawLine();
        Frames(1);
        ship->Close();
        Route();
        // Line drawing is switched on before the move begins, in the order a caller would use.
        ship->SetDrawState(true);
        ship->BeginMove(c.isTitan);
        Quarters(1);
        ASSERT_TRUE(ship->lineRenderInstance) << c.name;
        // Finding the name at position 0 tests for a prefix, which allows for a suffix on the
        // clone's name.
        EXPECT_EQ(ship->lineRenderInstance->name().rfind(c.name, 0), 0u) << ship->lineRenderInstance->name();
        EXPECT_EQ(ship->lineRenderInstance->transform()->parent(), lineParent) << c.name;
        ASSERT_TRUE(ship->lineRender);
        EXPECT_FLOAT_EQ(ship->lineRender->startWidth, 0.3f);
        EXPECT_FLOAT_EQ(ship->lineRender->endWidth, 0.3f);
    }
}

TEST_F(GalaxyShipMoveTest, RouteLineIsDestroyedAtTheEndAndOnDisable) {
    // Brings the mover to a state with exactly one line drawn. A failed ASSERT in a lambda leaves
    // only the lambda, so the test body would still run on.
    const auto drawing = [&] {
        ship->Close();
        Route();
        ship->SetDrawState(true);
        ship->BeginMove(false);
        Quarters(1);
        ASSERT_EQ(lineParent->childCount(), 1);
    };
    drawing();
    // With the quarter already run this passes the 3 s of the route, and the extra frame lets the
    // destruction take effect.
    Quarters(12);
    Frames(1);
    EXPECT_EQ(lineParent->childCount(), 0) << "the move's end removes the line";

    // The end of the previous move hid the marker, so it has to be shown again before another line
    // can be drawn.
    marker->SetActive(true);
    drawing();
    marker->SetActive(false);
    Frames(1);
    EXPECT_EQ(lineParent->childCount(), 0) << "disabling the marker removes the line";
}

} // namespace
} // namespace vor::test
