// Route lines, range rings and fleets moving along their routes.

#include <gtest/gtest.h>

#include "maps/GalaxyShipMove.h"
#include "maps/MapLines.h"
#include "platform/engine/assets/TemplateSource.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/log/Log.h"
#include "platform/spacefx/SpaceEffects.h"
#include "platform/ui/UITweener.h"
#include "tests/maps/MapsTestSupport.h"

namespace vor::test {
namespace {

using engine::GameObject;
using engine::Vector3;

// Holds the tests for route lines, range rings and moving fleets. A test builds its game objects
// in code, adds the component under test, calls it, steps the engine with Frames where time
// matters, and then reads back the LineRenderer or Ring that the component wrote to. The engine's
// state is global, so it is reset both before and after a test; without that, objects from one
// test could be stepped or found in the next.
class MapLinesTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override { engine::Engine::Reset(); }

    // Copies the positions in index order, so one comparison checks the number of points, their
    // order and their values together.
    static std::vector<Vector3> Points(const engine::LineRenderer* line) {
        std::vector<Vector3> out;
        for (int i = 0; i < line->positionCount(); ++i) {
            out.push_back(line->GetPosition(i));
        }
        return out;
    }
};

// The last point added becomes index 0 of the line: adding x = 1, 2, 3 gives 3, 2, 1. Begin,
// AddLinePos and DrawLine are used in that order for a route.
TEST_F(MapLinesTest, LinePointsAreDrawnInReverseOfTheirAdding) {
    auto* lines = GameObject::Create("Lines")->AddComponent<GalaxyLineRender>();
    GameObject* obj = GameObject::Create("Route");
    auto* line = obj->AddComponent<engine::LineRenderer>();
    lines->Begin();
    lines->AddLinePos(1, 0, 0);
    lines->AddLinePos(2, 0, 0);
    lines->AddLinePos(3, 0, 0);
    lines->DrawLine(obj);
    EXPECT_EQ(Points(line), (std::vector<Vector3>{{3, 0, 0}, {2, 0, 0}, {1, 0, 0}}));
    // DrawLine also moves the object under the line component's transform. ClearAllLine is later
    // checked through that transform's child count.
    EXPECT_EQ(obj->transform()->parent(), lines->transform());
    EXPECT_FLOAT_EQ(line->startWidth, 0.1f);
    // A new route starts empty.
    lines->Begin();
    // Without the clearing done by Begin, this line would hold four points instead of one.
    lines->AddLinePos(5, 0, 0);
    lines->DrawLine(obj);
    EXPECT_EQ(Points(line), (std::vector<Vector3>{{5, 0, 0}}));
    lines->ClearAllLine();
    // The children are counted after a frame, which leaves time for a removal that takes effect at
    // the frame's end.
    Frames(1);
    EXPECT_EQ(lines->transform()->childCount(), 0);
}

TEST_F(MapLinesTest, ATwoPointRouteRunsFromItsStartToItsEndInWhite) {
    auto* lines = GameObject::Create("Lines")->AddComponent<GalaxyLineRender>();
    GameObject* obj = GameObject::Create("Route");
    auto* line = obj->AddComponent<engine::LineRenderer>();
    // The six numbers are the start's x, y, z and then the end's. Unlike the collected points,
    // this pair is not reversed.
    lines->DrawLine(obj, 1, 2, 3, 4, 5, 6);
    EXPECT_EQ(Points(line), (std::vector<Vector3>{{1, 2, 3}, {4, 5, 6}}));
    EXPECT_FLOAT_EQ(line->startWidth, 0.1f);
    EXPECT_FLOAT_EQ(line->endWidth, 0.1f);
    EXPECT_EQ(line->startColor, engine::Color::white());
    EXPECT_EQ(line->endColor, engine::Color::white());
}

TEST_F(MapLinesTest, ARouteByTypeIsACopyOfThatTemplate) {
    auto* lines = GameObject::Create("Lines")->AddComponent<GalaxyLineRender>();
    for (const char* name : {"Solid", "Dashed"}) {
        engine::TemplateNode node;
        node.name = name;
        // The renderer is added by a callback stored in the node, so an object built from the
        // template gets a LineRenderer of its own.
        node.components.push_back([](GameObject& go) { go.AddComponent<engine::LineRenderer>(); });
        engine::MakeClonable(node);
        lines->objList.emplace_back(engine::Object::Instantiate(engine::Template(node)));
    }
    // The leading 1 is an index into objList, so it picks "Dashed"; the remaining six numbers are
    // the start and end points.
    lines->DrawLine(1, 1, 2, 3, 4, 5, 6);
    ASSERT_EQ(lines->transform()->childCount(), 1);
    const engine::Transform* drawn = lines->transform()->GetChild(0);
    EXPECT_NE(drawn->gameObject(), lines->objList[1].get()) << "a copy, the template stays";
    // Only the beginning of the name is compared, so a suffix added to a copy's name does not
    // matter.
    EXPECT_EQ(drawn->gameObject()->name().rfind("Dashed", 0), 0u) << drawn->gameObject()->name();
    EXPECT_EQ(Points(drawn->gameObject()->GetComponent<engine::LineRenderer>()),
              (std::vector<Vector3>{{1, 2, 3}, {4, 5, 6}}));
}

TEST_F(MapLinesTest, MapLineStartsAtItsHeight) {
    GameObject* go = GameObject::Create("Line");
    go->transform()->SetPosition({4.0f, 9.0f, -3.0f});
    auto* line = go->AddComponent<engine::LineRenderer>();
    auto* mapLine = go->AddComponent<MapLine>();
    // The height replaces the object's own y for the start point: an object at (4, 9, -3) with
    // height 5 starts its line at (4, 5, -3). The end point keeps the y it was given, here 0.
    mapLine->SetY(5.0f);
    mapLine->SetLine({10.0f, 0.0f, 10.0f});
    EXPECT_EQ(Points(line), (std::vector<Vector3>{{4, 5, -3}, {10, 0, 10}}));
    EXPECT_EQ(line->startWidth, 2.0f);
    EXPECT_EQ(line->endColor, engine::Color::white());
}

TEST_F(MapLinesTest, RangeRingAndItsBound) {
    GameObject* go = GameObject::Create("Range");
    auto* ring = go->AddComponent<spacefx::Ring>();
    auto* troll = go->AddComponent<TrollDrawLine>();
    troll->ReDrawLine();
    EXPECT_EQ(ring->innerRadius, 10.0f);
    EXPECT_EQ(ring->outerRadius, 61.0f);
    EXPECT_EQ(ring->segmentCount, 35);
    EXPECT_EQ(ring->segmentDetail, 40);
    EXPECT_EQ(ring->renderQueue, 2000);
    EXPECT_EQ(ring->meshBuilds(), 1);

    log::Capture capture;
    // A count of 1048576 is refused: the ring keeps its 35 segments, the mesh is not built a
    // second time and a message is logged. The capture is created before this call so that it
    // catches that message.
    troll->pointCount = 1 << 20;
    troll->ReDrawLine();
    EXPECT_EQ(ring->segmentCount, 35);
    EXPECT_EQ(ring->meshBuilds(), 1);
    EXPECT_TRUE(capture.Contains("TrollDrawLine.ReDrawLine : "));
}

// Adds a fleet marker with both ship models, a fade and a mover. One object serves as the line
// template for both kinds of fleet, so these tests do not tell the two line looks apart.
class ShipMoveTest : public MapLinesTest {
protected:
    void SetUp() override {
        MapLinesTest::SetUp();
        engine::TemplateNode node;
        node.name = "RouteLine";
        node.components.push_back([](GameObject& go) { go.AddComponent<engine::LineRenderer>(); });
        engine::MakeClonable(node);
        GameObject* lineTemplate = engine::Object::Instantiate(engine::Template(node));
        marker = GameObject::Create("Fleet");
        GameObject::Create("NormalShip", marker->transform());
        GameObject::Create("TitanShip", marker->transform());
        alpha = marker->AddComponent<ui::TweenAlpha>();
        // A fade this short ends well within the 20 frames of 0.02 s that the route test waits for
        // it.
        alpha->duration = 0.1f;
        ship = marker->AddComponent<GalaxyShipMove>();
        ship->lineRenderObj = lineTemplate;
        ship->lineRenderTitanObj = lineTemplate;
    }
    // The fourth number is the time in seconds for the leg that starts at that point: 10 units in
    // 2 s, then 30 units in 3 s, 5 s in all. The last point starts no leg, so its time is 0.
    void Route() {
        ship->AddPos(0, 0, 0, 2);   // P1
        ship->AddPos(10, 0, 0, 3);  // P2
        ship->AddPos(10, 0, 30, 0); // P3
    }
    GameObject* marker = nullptr;
    ui::TweenAlpha* alpha = nullptr;
    GalaxyShipMove* ship = nullptr;
};

TEST_F(ShipMoveTest, RouteLegsEndTheMoveWithoutPlacingOnTheLastPoint) {
    Route();
    ship->SetDrawState(true);
    // True selects the titan model and hides the normal one. Drawing is switched on beforehand so
    // that the move has a route line.
    ship->BeginMove(true);
    EXPECT_TRUE(ship->IsMoving());
    EXPECT_TRUE(marker->transform()->Find("TitanShip")->gameObject()->activeSelf());
    EXPECT_FALSE(marker->transform()->Find("NormalShip")->gameObject()->activeSelf());
    Frames(50, 0.02f); // 1 s: halfway along the first leg
    EXPECT_NEAR(marker->transform()->position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(marker->transform()->eulerAngles().x, 90.0f, 1e-3f); // lying in the map plane
    ASSERT_TRUE(ship->lineRender);
    EXPECT_EQ(ship->lineRender->positionCount(), 3); // P3, P2, the fleet
    Frames(55, 0.02f);                               // past 2 s: on P2, the last leg
    // The frames so far add up to 105 steps of 0.02 s, or 2.1 s, which is just past the first leg.
    // The index names the point where the current leg starts, so P2 is 1, and the line has dropped
    // that point.
    EXPECT_EQ(ship->curIndex, 1);
    EXPECT_EQ(ship->lineRender->positionCount(), 2); // P3, the fleet
    float seconds = 2.1f;
    // The point list changing its size marks the end of the move. The 10 s limit keeps the test
    // from hanging if that never happens.
    while (ship->posList.size() == 3 && seconds < 10.0f) {
        Frames(1, 0.02f);
        seconds += 0.02f;
    }
    // The legs last 2 s and 3 s. The tolerance is a little more than one 0.02 s step, because the
    // end is noticed on a whole frame.
    EXPECT_NEAR(seconds, 5.0f, 0.03f);
    EXPECT_LT(marker->transform()->position().z, 30.0f);
    // The line goes as soon as the move ends, while the marker itself is still there to fade out.
    EXPECT_FALSE(ship->lineRender);
    Frames(20); // the fade-out ends: the marker hides itself
    EXPECT_FALSE(ship->IsMoving());
    EXPECT_FALSE(marker->activeSelf());
}

// A single point forms no leg, so BeginMove leaves the fleet at rest.
TEST_F(ShipMoveTest, OnePointDoesNothing) {
    ship->AddPos(0, 0, 0, 2);
    ship->BeginMove(false);
    EXPECT_FALSE(ship->IsMoving());
}

// Repeats a short move three times to show that finish handlers do not pile up: the count is 1
// after each run, not 1, 2, 3.
TEST_F(ShipMoveTest, EveryFadeOutKeepsOneHandlerAndCloseRemovesIt) {
    for (int run = 0; run < 3; ++run) {
        marker->SetActive(true);
        ship->AddPos(0, 0, 0, 0.05f);
        ship->AddPos(1, 0, 0, 0);
        ship->BeginMove(false);
        // Four frames cover 0.08 s, past the 0.05 s leg, so the fade-out has begun when the
        // handlers are counted.
        Frames(4);
        EXPECT_EQ(ship->finishHandlers(), 1) << run;
    }
    ship->Close();
    EXPECT_EQ(ship->finishHandlers(), 0);
}

} // namespace
} // namespace vor::test
