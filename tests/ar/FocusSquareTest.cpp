// The focus square: the floor estimate against the distance limit, the two hit types, the scale
// under the device's tilt, and when it shows.

#include <cmath>

#include "platform/engine/camera/Camera.h"
#include "platform/engine/input/Input.h"
#include "tests/ar/ARTestSupport.h"

namespace vor::test {
namespace {

// The limit as the program starts, before any test sets its own.
const float kDefaultLimit = RVARGlobalData::DistanceLimit;

// Each test starts with the rig's session reset and a steady scripted frame that is repeated from
// step to step. The counter is subscribed before the first step, and tests that expect an exact
// number for one step set it to zero themselves.
class FocusSquareTest : public ARTest {
protected:
    void SetUp() override {
        ARTest::SetUp();
        m = Rig();
        square = m->focussquare.get();
        ASSERT_NE(square, nullptr);
        m->ResetAR();
        session->steady = ScriptedARSession::ScriptFrame{};
        RVFocusSquare::FocusSquareIntiEvent.Add(events::Delegate<>([this] { ++events; }));
        Step(); // tracking is normal from the next frame on
    }
    // The hit's place is carried in the matrix and its rotation is the identity; a test that cares
    // about rotation builds its result by hand.
    static ar::HitTestResult Hit(engine::Vector3 at, float distance) {
        return {ar::HitTestExistingPlaneUsingExtent, distance, engine::Matrix4x4::Translate(at)};
    }
    // Positive angles look down at the floor and negative ones up, so the share of the view
    // direction that points down is sin(degreesDown).
    void Pitch(float degreesDown) { m->CameraTrans->SetLocalRotation(engine::Quaternion::Euler(degreesDown, 0, 0)); }

    RVARkitManager* m = nullptr;
    RVFocusSquare* square = nullptr;
    int events = 0;
};

// The hit tests count only while the estimate b is not above the limit. At 20 degrees the estimate
// of 4.39 is too far and the waiting hit is ignored, and a level view divides by zero and gives
// infinity, which is too far as well. Looking up gives -3, which is below the limit, so the hit
// counts. The last row is within the limit but has no hit to report.
TEST_F(FocusSquareTest, TheFloorEstimateDecidesBetweenHitsAndItself) {
    struct Case {
        float pitch;
        bool withHit, expectEvent;
    };
    // b = 1.5 / (forward . down): 60 deg down -> 1.73; 20 deg down -> 4.39 (> 3.2); level -> inf;
    // 30 deg up -> -3.
    const Case cases[] = {{60, true, true}, {20, true, false}, {0, true, false}, {-30, true, true}, {60, false, false}};
    RVARGlobalData::IsOpenSimulationPlane = true;
    for (const Case& c : cases) {
        Pitch(c.pitch);
        session->hits.clear();
        if (c.withHit) {
            // Two hits at different distances, so that temp_num tells which one was used: 1.5 for
            // the nearer, 5 for the other.
            session->hits[ar::HitTestExistingPlaneUsingExtent] = {Hit({0, -1, 2}, 1.5f), Hit({9, 9, 9}, 5.0f)};
        }
        events = 0;
        // A position that no outcome produces, so a value left from the row before cannot pass for
        // a fresh one.
        RVARGlobalData::SimulationPlanePosition = {7, 7, 7};
        Step();
        EXPECT_EQ(events, c.expectEvent ? 1 : 0) << "pitch " << c.pitch;
        const float down = std::sin(c.pitch * engine::Mathf::Deg2Rad);
        if (c.expectEvent) {
            EXPECT_FLOAT_EQ(square->temp_num, 1.5f) << "the nearest hit";
            EXPECT_EQ(RVARGlobalData::SimulationPlaneRotation, engine::Quaternion::identity());
        } else if (c.pitch == 0) {
            EXPECT_TRUE(std::isinf(square->b));
        } else {
            EXPECT_NEAR(square->b, 1.5f / down, 1e-3f) << "pitch " << c.pitch;
        }
        // Only a view that points down meets the floor ahead of the camera. In the first row the
        // plane hit at height -1 is stored first and the estimate then replaces it, which is why
        // -1.5 is expected even there.
        if (c.pitch > 0) {
            // The feature-point miss that follows stores the estimate: on the floor 1.5 below.
            EXPECT_NEAR(RVARGlobalData::SimulationPlanePosition.y, -1.5f, 1e-3f) << "pitch " << c.pitch;
        }
    }
    EXPECT_TRUE(m->CheckSimulationInit());
}

// The estimate for a pitch is 1.5 / sin(pitch): 25 degrees gives 3.55 and is refused, 29 degrees
// gives 3.09 and passes. The two rows close in on the default limit from both sides.
TEST_F(FocusSquareTest, TheDistanceLimitIsMetOnlyWhenTheFloorIsFarther) {
    RVARGlobalData::IsOpenSimulationPlane = true;
    struct Case {
        float pitch; // the floor estimate lies 1.5 / sin(pitch) ahead
        float limit;
        bool hitCounts;
    };
    const Case cases[] = {
        {25.0f, kDefaultLimit, false}, // 3.55: beyond the default limit
        {29.0f, kDefaultLimit, true},  // 3.09
        {32.0f, kDefaultLimit, true},  // 2.83
        {90.0f, -1.0f, true},          // -1: the limit set to the estimate's own distance, not beyond it
    };
    const engine::Quaternion turned = engine::Quaternion::Euler(0.0f, 30.0f, 0.0f);
    for (const Case& c : cases) {
        Pitch(c.pitch);
        // For the last row the limit is computed from the camera's own vectors instead of being
        // written as 1.5, so that it equals the estimate to the last bit. A distance equal to the
        // limit still counts; comparing with >= would lose this hit.
        RVARGlobalData::DistanceLimit =
            c.limit >= 0.0f ? c.limit : 1.5f / engine::Vector3::Dot(m->CameraTrans->forward(), engine::Vector3::down());
        session->hits.clear();
        // The hit is turned by 30 degrees and the stored rotation is reset to the identity below,
        // so the rotation check can pass only if the hit's own rotation was copied.
        session->hits[ar::HitTestExistingPlaneUsingExtent] = {
            {ar::HitTestExistingPlaneUsingExtent, 1.5f,
             engine::Matrix4x4::TRS({0, -1, 2}, turned, engine::Vector3::one())}};
        RVARGlobalData::SimulationPlaneRotation = engine::Quaternion::identity();
        events = 0;
        Step();
        EXPECT_EQ(events, c.hitCounts ? 1 : 0) << c.pitch;
        if (c.hitCounts) {
            EXPECT_LT(engine::Quaternion::Angle(RVARGlobalData::SimulationPlaneRotation, turned), 1e-2f)
                << "the hit's rotation is the floor's";
        }
    }
    // The limit is global, so it has to be put back for the tests that run afterwards.
    RVARGlobalData::DistanceLimit = kDefaultLimit;
}

// The state is Normal and only the reason says Relocalizing, so the reason alone must be enough to
// hold the placing back. Pitch and hit are ones that raise an event under normal tracking.
TEST_F(FocusSquareTest, LimitedTrackingPlacesNothing) {
    RVARGlobalData::IsOpenSimulationPlane = true;
    Pitch(60.0f);
    session->hits[ar::HitTestExistingPlaneUsingExtent] = {Hit({0, -1, 2}, 1.5f)};
    ScriptedARSession::ScriptFrame limited;
    limited.trackingState = ar::TrackingState::Normal;
    limited.trackingReason = ar::TrackingReason::Relocalizing;
    session->steady = limited;
    // The changed frame reaches the square during this step, which may still place something under
    // the old state. The counter is therefore cleared after it, not before.
    Step(); // the session's frame tells the square on its way
    events = 0;
    Step();
    EXPECT_EQ(events, 0);
}

// Straight down the estimate is 1.5 / 1 along the view, which ends at (2, 1 - 1.5, 3) = (2, -0.5,
// 3). The camera is moved off the origin because there an estimate that forgot the camera's
// position would look right.
TEST_F(FocusSquareTest, TheFloorEstimateLiesBelowWhereTheCameraStands) {
    RVARGlobalData::IsOpenSimulationPlane = true;
    m->CameraTrans->SetPosition({2.0f, 1.0f, 3.0f});
    Pitch(90.0f); // straight down: the floor 1.5 below the camera
    session->hits.clear();
    Step();
    EXPECT_LT(engine::Vector3::Distance(RVARGlobalData::SimulationPlanePosition, {2.0f, -0.5f, 3.0f}), 1e-3f);
}

// The plane is asked first and the feature points second, and each hit raises its own event and
// overwrites the position. The plane hit is the nearer one here, so it is the order of the queries
// that decides, not the distance.
TEST_F(FocusSquareTest, BothResultTypesHittingRaiseTwoEventsAndTheLaterWins) {
    RVARGlobalData::IsOpenSimulationPlane = true;
    Pitch(60);
    session->hits[ar::HitTestExistingPlaneUsingExtent] = {Hit({1, 0, 0}, 1.0f)};
    session->hits[ar::HitTestFeaturePoint] = {{ar::HitTestFeaturePoint, 2.0f, engine::Matrix4x4::Translate({2, 0, 0})}};
    // Queries from the set-up step would otherwise be counted with those of the single step below.
    session->hitQueries.clear();
    Step();
    EXPECT_EQ(events, 2);
    EXPECT_EQ(RVARGlobalData::SimulationPlanePosition, (engine::Vector3{2, 0, 0}));
    ASSERT_EQ(session->hitQueries.size(), 2u);
    EXPECT_EQ(session->hitQueries[0].second, ar::HitTestExistingPlaneUsingExtent);
    EXPECT_EQ(session->hitQueries[1].second, ar::HitTestFeaturePoint);
    EXPECT_EQ(session->hitQueries[0].first, (engine::Vector2{0.5f, 0.5f})) << "the screen centre";
}

// At distance 0.5 the base is 1.5 / 0.5 = 3. An acceleration of -1 is clamped to 0.9, which leaves
// 3 * 0.1 = 0.3; 0 is raised to 0.2, which leaves 3 * 0.8 = 2.4. At distance 15 the result 0.1 *
// 0.8 = 0.08 is lifted to the minimum of 0.2.
TEST_F(FocusSquareTest, TheSquareShrinksWithTheTiltButNeverBelowItsMinimum) {
    struct Case {
        float distance, accelerationY, expectedX;
    };
    // base = 1.5 / d; k = 1 - clamp(|acc y|, 0.2, 0.9)
    const Case cases[] = {{0.5f, -1.0f, 0.3f}, {0.5f, 0.0f, 2.4f}, {0.5f, 0.5f, 1.5f}, {15.0f, 0.0f, 0.2f}};
    RVARGlobalData::IsOpenSimulationPlane = true;
    Pitch(60);
    engine::Transform* t = square->findingSquare->transform();
    for (const Case& c : cases) {
        session->hits[ar::HitTestExistingPlaneUsingExtent] = {Hit({0, -1, 1}, c.distance)};
        engine::Input::SetAcceleration({0, c.accelerationY, 0});
        Step();
        EXPECT_NEAR(t->localScale().x, c.expectedX, 1e-4f) << c.distance << " " << c.accelerationY;
        EXPECT_NEAR(t->localScale().z, c.expectedX, 1e-4f);
        // Only the two axes in the plane of the square are scaled; its height stays 1.
        EXPECT_FLOAT_EQ(t->localScale().y, 1.0f);
    }
    // Half a metre ahead of the camera, facing back toward it horizontally.
    const engine::Vector3 cam = m->CameraTrans->position();
    EXPECT_NEAR(engine::Vector3::Distance(t->position(), cam), 0.5f, 1e-3f);
    EXPECT_NEAR(t->forward().y, 0.0f, 1e-4f);
}

TEST_F(FocusSquareTest, HiddenWhileOffOrWhileTrackingIsNotNormal) {
    engine::GameObject* finding = square->findingSquare.get();
    Pitch(60);
    RVARGlobalData::IsOpenSimulationPlane = false;
    Step();
    EXPECT_FALSE(finding->activeSelf());
    RVARGlobalData::IsOpenSimulationPlane = true;
    Step();
    EXPECT_TRUE(finding->activeSelf());
    // The steady frame is changed in place, so it keeps coming with limited tracking on each
    // following step.
    session->steady->trackingState = ar::TrackingState::Limited;
    // The steps let the new state arrive before the position is noted, so nothing placed under
    // normal tracking can change it afterwards.
    Step(2);
    const engine::Vector3 before = RVARGlobalData::SimulationPlanePosition;
    session->hits[ar::HitTestExistingPlaneUsingExtent] = {Hit({5, 5, 5}, 1.0f)};
    Step();
    // The counter is not cleared in this test. It is still zero because no step with normal
    // tracking had a hit to offer.
    EXPECT_EQ(events, 0);
    EXPECT_EQ(RVARGlobalData::SimulationPlanePosition, before) << "nothing is placed while tracking is limited";
}

} // namespace
} // namespace vor::test
