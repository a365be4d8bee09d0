// The tutorial hints: the drag hint's angles and its forward and return runs, and the focus
// hint's ripples and fade on real time.

#include "platform/engine/assets/TemplateSource.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Time.h"
#include "tests/ui/support/NoticeFixture.h"
#include "ui/guide/GuideDragAniCtrl.h"
#include "ui/guide/GuideFocusCtrl.h"

namespace vor::test {
namespace {

using engine::Engine;
using engine::GameObject;

// Runs the drag hint on a clock that the test advances by hand, and lends that clock and its
// stepping to the focus tests, which derive from this fixture. Step moves real time by the full
// `dt` while game time runs at a quarter, so an effect timed by game time would miss the expected
// moments. MakeDrag wires a pointer with a one-second position tween, an arrow and a ring; the
// tween's finish callback makes the hint turn round.
class GuideTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWorld();
        engine::Time::SetRealClock([this] { return realNow; });
    }
    void TearDown() override {
        // The clock function captures this fixture, so it has to be removed before the fixture is
        // destroyed.
        engine::Time::SetRealClock(nullptr);
        ResetWorld();
    }
    // One frame of `dt` on both clocks (the game time runs at a quarter: real time matters).
    void Step(float dt) {
        realNow += dt;
        engine::Time::SetTimeScale(0.25f);
        Engine::Step(dt);
    }
    GuideDragAniCtrl* MakeDrag() {
        GameObject* go = GameObject::Create("drag");
        GameObject* pointer = GameObject::Create("pointer", go->transform());
        GameObject* arrow = GameObject::Create("arrow", go->transform());
        auto* ctrl = go->AddComponent<GuideDragAniCtrl>();
        ctrl->mAnimator = pointer->AddComponent<engine::Animator>();
        ctrl->TwPosition = pointer->AddComponent<ui::TweenPosition>();
        ctrl->TwPosition->duration = 1.0f;
        ctrl->TwPosition->SetEnabled(false);
        // The callback is bound by method name, so renaming PositionFinish means changing this
        // string too. Each finish flips the direction, which is what alternates forward and return
        // runs.
        ctrl->TwPosition->SetOnFinished(ui::EventDelegate(ctrl, "PositionFinish"));
        ctrl->mArrow = arrow->AddComponent<ui::UISprite>();
        ctrl->mArrow->SetWidth(20);
        ctrl->Crile = GameObject::Create("ring", go->transform());
        return ctrl;
    }
    double realNow = 0.0;
};

TEST_F(GuideTest, DragAngles) {
    // The angle is the negated direction of the end point, and the arrow's rotation is 180 less
    // that angle: (1, 1) gives -45 and 180 + 45 = 225, and (1, -1) gives 45 and 135.
    struct Case {
        float ex, ey, angle, rotation;
    } cases[] = {{1, 1, -45, 225}, {1, -1, 45, 135}, {1, 0, 0, 180}, {-1, 0, 180, 0}, {0, 1, -90, 270}};
    for (const Case& c : cases) {
        GuideDragAniCtrl* drag = MakeDrag();
        drag->SetAnimation(0, 0, c.ex, c.ey);
        EXPECT_NEAR(drag->Angle, c.angle, 1e-3f);
        const float z = drag->mArrow->transform()->localEulerAngles().z;
        // Both sides are brought into 0 to 360 first, since the same rotation may be reported as
        // -90 or 270.
        EXPECT_NEAR(std::fmod(z + 360.0f, 360.0f), std::fmod(c.rotation + 360.0f, 360.0f), 1e-2f) << c.ex << c.ey;
        EXPECT_NEAR(drag->Crile->transform()->position().x, c.ex, 1e-5f);
    }
}

TEST_F(GuideTest, DragRunsForwardsThenBackAndRestartsForwardsAfterDisabling) {
    GuideDragAniCtrl* drag = MakeDrag();
    Step(0.1f); // Start reads the arrow's width
    drag->SetAnimation(0, 0, 100, 0);
    EXPECT_EQ(drag->mAnimator->playedState(), "Click");
    for (int i = 0; i < 10; ++i) {
        Step(0.05f);
    }
    EXPECT_GT(drag->mArrow->width(), 20); // stretched behind the pointer
    // With the first half second this makes 1.1 s, just past the one-second tween, so the forward
    // run has ended and the return has begun.
    for (int i = 0; i < 12; ++i) {
        Step(0.05f);
    }
    EXPECT_EQ(drag->mAnimator->playedState(), "Release"); // the return run
    EXPECT_FALSE(drag->mForward);
    EXPECT_FLOAT_EQ(drag->TwPosition->from.x, 100.0f);
    Step(0.3f);
    // Disabling has to put the direction back to forward and stop the tween; otherwise the next
    // hint would start with a return run.
    drag->SetEnabled(false); // in the middle of the return
    EXPECT_TRUE(drag->mForward);
    EXPECT_FALSE(drag->TwPosition->enabled());
    drag->SetEnabled(true);
    drag->SetAnimation(0, 0, 50, 0);
    EXPECT_FLOAT_EQ(drag->TwPosition->from.x, 0.0f);
    EXPECT_FLOAT_EQ(drag->TwPosition->to.x, 50.0f);
    // 1.25 s is past one forward run but short of the return's end at 2 s, so "Release" here means
    // the forward run came first.
    for (int i = 0; i < 25; ++i) {
        Step(0.05f);
    }
    EXPECT_EQ(drag->mAnimator->playedState(), "Release"); // it ran forwards first
}

TEST_F(GuideTest, EachRunStartsFromItsBeginningAndTheArrowShrinksBack) {
    GuideDragAniCtrl* drag = MakeDrag();
    // MakeDrag leaves this ring unset, so the other drag tests also cover a hint without one.
    drag->BeginCrile = GameObject::Create("start ring", drag->transform());
    Step(0.1f);
    drag->SetAnimation(5, 6, 100, 6);
    EXPECT_TRUE(drag->TwPosition->worldSpace);
    EXPECT_EQ(drag->BeginCrile->transform()->position(), (engine::Vector3{5, 6, 0}));
    for (int i = 0; i < 5; ++i) {
        Step(0.05f);
    }
    ASSERT_GT(drag->TwPosition->tweenFactor(), 0.0f);
    // The same hint is given again a quarter of the way through, so only an explicit restart can
    // bring the factor back to 0.
    drag->SetAnimation(5, 6, 100, 6);
    EXPECT_EQ(drag->TwPosition->tweenFactor(), 0.0f) << "a new hint runs from its start";
    for (int i = 0; i < 5; ++i) {
        Step(0.05f);
    }
    // The finish callback is called directly, which turns the run round without waiting for the
    // tween.
    drag->PositionFinish(); // at the end: back
    EXPECT_FALSE(drag->mForward);
    EXPECT_GT(drag->mArrow->width(), 20);
    drag->PositionFinish(); // back at the start: forwards again, the arrow at its width
    EXPECT_TRUE(drag->mForward);
    EXPECT_EQ(drag->mArrow->width(), 20);
    EXPECT_EQ(drag->mAnimator->playedState(), "Click");
}

class FocusTest : public GuideTest {
protected:
    void SetUp() override {
        GuideTest::SetUp();
        GameObject* go = GameObject::Create("focus");
        engine::TemplateNode ripple;
        ripple.name = "ripple";
        engine::MakeClonable(ripple);
        GameObject* gesture = engine::Object::Instantiate(engine::Template(ripple), go->transform());
        gesture->SetActive(false);
        GameObject* background = GameObject::Create("background", go->transform());
        background->AddComponent<ui::UISprite>();
        alpha = background->AddComponent<ui::TweenAlpha>();
        alpha->from = 0.0f;
        alpha->to = 0.6f;
        alpha->duration = 0.2f;
        focus = go->AddComponent<GuideFocusCtrl>();
        focus->focusGesture = gesture;
        focus->focusBackgroud = background;
        // One frame runs here so that the controller has started before a test calls it.
        Step(0.02f);
    }
    int Active() const {
        int n = 0;
        for (const FocusItem& item : focus->effects()) {
            // A slot may have no object yet, so the null check comes before the active check.
            n += item.go && item.go->activeSelf() ? 1 : 0;
        }
        return n;
    }
    GuideFocusCtrl* focus = nullptr;
    ui::TweenAlpha* alpha = nullptr;
};

TEST_F(FocusTest, RipplesEveryFifthOfASecondOverFourSlots) {
    focus->focusTime = 1.0f; // long enough that the first slot is still showing when its turn comes again
    std::vector<float> stamps;
    const double t0 = realNow;
    // A call comes on every frame, but a slot is stamped only when 0.2 s have passed. Slot 0
    // keeping its stamp of 0 proves that its turn at 0.8 s was skipped.
    for (int frame = 0; frame < 45; ++frame) { // 0.9 s of calls, every 0.02 s
        focus->Valide({1, 2, 0}, 320.0f, 180.0f);
        Step(0.02f);
    }
    std::vector<float> times;
    for (const FocusItem& item : focus->effects()) {
        times.push_back(static_cast<float>(item.time - t0));
    }
    // Slots 0..3 at 0, 0.2, 0.4, 0.6; at 0.8 slot 0 was still active and was skipped.
    ASSERT_EQ(times.size(), 4u);
    EXPECT_NEAR(times[0], 0.0f, 1e-3f);
    // Each ripple may be up to one 0.02 s frame late and the next is timed from it, so the
    // tolerance grows by a frame per slot.
    EXPECT_NEAR(times[1], 0.2f, 0.021f);
    EXPECT_NEAR(times[2], 0.4f, 0.041f);
    EXPECT_NEAR(times[3], 0.6f, 0.061f);
    EXPECT_EQ(Active(), 4);
    EXPECT_TRUE(focus->isExcute());
    EXPECT_EQ(alpha->direction(), ui::UITweener::Direction::Forward);
    // The offset is 1 less the position over half the screen size: 0 gives 1, the middle gives 0
    // and the far edge gives -1.
    EXPECT_NEAR(focus->focusBackgroud->GetComponent<ui::UISprite>()->material.GetFloat("_offsetX"),
                1.0f - 320.0f / (engine::Screen::width() * 0.5f), 1e-5f);
    EXPECT_NEAR(focus->focusBackgroud->GetComponent<ui::UISprite>()->material.GetFloat("_offsetY"),
                1.0f - 180.0f / (engine::Screen::height() * 0.5f), 1e-5f);
}

TEST_F(FocusTest, TheFirstCallFadesTheBackgroundIn) {
    // The tween is switched off first, so finding it enabled afterwards can only be the work of
    // Valide.
    alpha->SetEnabled(false);
    focus->Valide({0, 0, 0}, 10.0f, 10.0f);
    EXPECT_TRUE(alpha->enabled());
    EXPECT_EQ(alpha->direction(), ui::UITweener::Direction::Forward);
}

TEST_F(FocusTest, FadesOutAfterTheLastAcceptedCall) {
    focus->Valide({0, 0, 0}, 0, 0);
    const double accepted = realNow;
    double endedAt = -1.0;
    // At most 100 frames, or 2 s, are run. If the focus never ends, endedAt stays -1 and the check
    // below fails instead of the loop hanging.
    for (int frame = 0; frame < 100 && endedAt < 0.0; ++frame) {
        Step(0.02f);
        if (!focus->isExcute()) {
            endedAt = realNow;
        }
    }
    EXPECT_NEAR(endedAt - accepted, 0.8, 0.021);
    EXPECT_EQ(alpha->direction(), ui::UITweener::Direction::Reverse);
    EXPECT_EQ(Active(), 0);
}

TEST_F(FocusTest, ARippleGoesOutAfterItsTimeWhileTheFocusStays) {
    focus->Valide({0, 0, 0}, 0, 0); // focusTime 0.6 s, looked at every 0.1 s
    for (int frame = 0; frame < 25; ++frame) {
        Step(0.02f);
    }
    EXPECT_EQ(Active(), 1) << "0.5 s: still shown";
    for (int frame = 0; frame < 10; ++frame) {
        Step(0.02f);
    }
    EXPECT_EQ(Active(), 0) << "0.7 s: gone";
    EXPECT_TRUE(focus->isExcute()) << "the focus fades only at 0.8 s";
}

TEST_F(FocusTest, InvalideEndsAtOnce) {
    focus->Valide({0, 0, 0}, 0, 0);
    Step(0.02f);
    // Only one frame has passed, well short of the 0.8 s timeout, so the focus and its ripple must
    // be ended by this call itself.
    focus->Invalide();
    EXPECT_FALSE(focus->isExcute());
    EXPECT_EQ(Active(), 0);
}

} // namespace
} // namespace vor::test
