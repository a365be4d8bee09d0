// The off-screen marker: working frames, the on-screen rectangle and its edges, the mirror of
// targets behind the camera, the turn towards the target, the attention tween, the switch and
// a screen resize.
#include <cmath>

#include "battle/hud/ships/MaskPlane.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Time.h"
#include "tests/battle/hud/HudTestSupport.h"

namespace vor {
namespace {

using Logic::Fight::MaskPlane;

class MarkerTest : public test::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        engine::Screen::SetResolution(800, 600);
        engine::GameObject* cam = engine::GameObject::Create("Main");
        cam->SetTag("MainCamera");
        main = cam->AddComponent<engine::Camera>();
        engine::GameObject* marker = engine::GameObject::Create("Marker");
        sprite = marker->AddComponent<ui::UISprite>();
        sprite->SetWidth(40);
        sprite->SetHeight(20);
        alpha = marker->AddComponent<ui::TweenAlpha>();
        alpha->style = ui::UITweener::Style::PingPong; // the layout's attention animation runs until stopped
        mask = marker->AddComponent<MaskPlane>();
        target = engine::GameObject::Create("Target");
        mask->SetContent(target, main, nullptr);
    }
    // The target where the main camera sees screen point (x, y) at `depth` (negative: behind).
    void Aim(float x, float y, float depth = 10.0f) {
        engine::Vector3 p = main->ScreenToWorldPoint({x, y, std::fabs(depth)});
        if (depth < 0.0f) {
            p = {-p.x, -p.y, -p.z}; // through the camera: behind it, mirrored
        }
        target->transform()->SetPosition(p);
    }
    // Steps to the end of the next frame whose count is a multiple of 3.
    void Work(float dt = 0.1f) {
        do {
            engine::Engine::Step(dt);
        } while (engine::Time::frameCount() % 3 != 0);
    }
    float Angle() const { return mask->transform()->eulerAngles().z; }

    engine::Camera* main = nullptr;
    ui::UISprite* sprite = nullptr;
    ui::TweenAlpha* alpha = nullptr;
    MaskPlane* mask = nullptr;
    engine::GameObject* target = nullptr;
};

TEST_F(MarkerTest, TheRectangleHoldsItsLeftAndBottomEdgesButNotItsRightAndTop) {
    struct Case {
        float x, y;
        bool shown;
    };
    const Case cases[] = {{400, 300, false}, {0, 300, false},  {400, 0, false}, {800, 300, true},
                          {400, 600, true},  {-5, 300, true}, {400, -5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        Aim(c.x, c.y);
        Work();
        EXPECT_EQ(sprite->enabled(), c.shown);
    }
}

TEST_F(MarkerTest, OnlyWorkingFramesPlaceTheMarker) {
    Aim(400, 300);
    Work();
    ASSERT_FALSE(sprite->enabled());
    Aim(2000, 300);
    engine::Engine::Step(0.1f); // frame 4, 5: no work
    engine::Engine::Step(0.1f);
    EXPECT_FALSE(sprite->enabled());
    engine::Engine::Step(0.1f);
    EXPECT_TRUE(sprite->enabled());
}

TEST_F(MarkerTest, EachSideTurnsThePictureTowardsTheTargetAndClampsToTheEdge) {
    struct Case {
        float x, y, angle;
        float px, py; // the clamped screen point
    };
    const Case cases[] = {
        {2000, 300, 270, 780, 300}, // right
        {400, 2000, 0, 400, 590},   // above
        {-2000, 300, 90, 20, 300},  // left
        {400, -2000, 180, 400, 10}, // below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        Aim(c.x, c.y);
        Work();
        EXPECT_TRUE(sprite->enabled());
        EXPECT_NEAR(std::fmod(Angle() + 360.0f, 360.0f), c.angle, 0.01f);
        EXPECT_NEAR(mask->point().x, c.px, 0.01f);
        EXPECT_NEAR(mask->point().y, c.py, 0.01f);
        const engine::Vector3 w = main->ScreenToWorldPoint(mask->point());
        EXPECT_NEAR(mask->transform()->position().x, w.x, 1e-3f);
        EXPECT_EQ(mask->transform()->position().z, 0.0f);
    }
}

TEST_F(MarkerTest, BehindTheCameraInsideHidesAndOutsideMirrorsTheClampedPoint) {
    Aim(400, 300, -10.0f);
    Work();
    EXPECT_FALSE(sprite->enabled());
    target->transform()->SetPosition({-100.0f, 0.0f, -10.0f}); // behind, projects far off to one side
    Work();
    ASSERT_TRUE(sprite->enabled());
    const engine::Vector3 p = main->WorldToScreenPoint(target->transform()->position());
    const float x = std::clamp(p.x, 20.0f, 780.0f), y = std::clamp(p.y, 10.0f, 590.0f);
    EXPECT_NEAR(mask->point().x, 800.0f - x, 0.01f);
    EXPECT_NEAR(mask->point().y, 600.0f - y, 0.01f);
}

TEST_F(MarkerTest, TheAttentionTweenStopsOnceSeenOrAfterTwoSecondsAndNeverReturns) {
    Aim(2000, 300);
    Work(0.5f);
    EXPECT_TRUE(alpha->enabled());
    for (int i = 0; i < 4; ++i) {
        Work(0.5f); // 0.5 s of every third frame counts
    }
    EXPECT_FALSE(alpha->enabled());
    EXPECT_EQ(alpha->value(), 1.0f);
    Aim(400, 300);
    Work();
    Aim(2000, 300);
    Work();
    EXPECT_TRUE(sprite->enabled());
    EXPECT_FALSE(alpha->enabled());

    mask->SetContent(target, main, nullptr); // a new binding restarts it, until seen
    EXPECT_TRUE(alpha->enabled());
    Aim(400, 300);
    Work();
    EXPECT_FALSE(alpha->enabled());
}

TEST_F(MarkerTest, SwitchedOffHidesOnTheNextWorkingFrameAndOnAgainKeepsTheTweenState) {
    Aim(2000, 300);
    Work();
    ASSERT_TRUE(alpha->enabled());
    mask->SetActive(false);
    EXPECT_TRUE(sprite->enabled());
    Work();
    EXPECT_FALSE(sprite->enabled());
    mask->SetActive(true);
    Work();
    EXPECT_TRUE(sprite->enabled());
    EXPECT_TRUE(alpha->enabled());
    EXPECT_GT(mask->timer(), 0.1f); // not restarted

    target->SetActive(false);
    Work();
    EXPECT_FALSE(sprite->enabled());
}

TEST_F(MarkerTest, AResizeKeepsTheOldRectangleForTheTestAndClampsToTheNewSize) {
    engine::Screen::SetResolution(1000, 600);
    Aim(900, 300); // inside the new screen, outside the rectangle of creation
    Work();
    ASSERT_TRUE(sprite->enabled());
    EXPECT_NEAR(mask->point().x, 900.0f, 0.01f); // clamped to 1000 - 20, not 780
}

TEST_F(MarkerTest, ANonFinitePositionHidesTheMarker) {
    Aim(2000, 300);
    Work();
    ASSERT_TRUE(sprite->enabled());
    target->transform()->SetPosition({NAN, 0.0f, 10.0f});
    Work();
    EXPECT_FALSE(sprite->enabled());
}

// A new binding restarts the attention timer: off screen again, the animation plays on.
TEST_F(MarkerTest, ANewBindingRestartsTheAttentionTimer) {
    Aim(2000, 300);
    for (int i = 0; i < 5; ++i) {
        Work(0.5f);
    }
    ASSERT_FALSE(alpha->enabled());
    mask->SetContent(target, main, nullptr);
    Work(0.5f);
    EXPECT_TRUE(alpha->enabled()) << "0.5 s into the new binding";
    EXPECT_NEAR(mask->timer(), 0.5f, 1e-4f);
}

} // namespace
} // namespace vor
