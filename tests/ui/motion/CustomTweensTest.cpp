// Self-timed animators: the alpha fade both ways and without a duration, the sprite names
// backwards and from a Lua table, the one-shot move, the marker loop under a time scale and
// the image pulse.

#include "ui/motion/CustomTweens.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/Time.h"
#include "platform/lua/State.h"
#include "platform/ui/UIPanel.h"
#include "tests/ui/support/TweenFixture.h"

namespace vor::test {
namespace {

// Drives the self-timed animators through a TweenFixture scene: a test makes objects, adds a
// component, starts it, steps frames and reads back alpha, sprite name or position. Two clocks
// matter. Frames and Engine::Step advance game time, while the fades and sprite animations follow
// the real clock until isIngoreTimeScale is set to false. Tests on game time therefore clear that
// flag first, and tests on real time install their own clock and move it by hand. Such a clock
// refers to a local variable, so it has to be removed before the test returns.
class CustomTweensTest : public TweenFixture {};

// The fade runs between 0.3 and 1.0, so halfway is 0.3 + 0.7 / 2 = 0.65 in either direction. With
// a duration of zero, Play still leaves the starting 0.3 in place and the end value arrives with
// the frames that follow.
TEST_F(CustomTweensTest, AlphaFadesEitherWay) {
    struct Case {
        bool forward;
        float duration;
        float first;  // after the play call
        float middle; // after half the duration (or one frame)
        float last;
    } cases[] = {{true, 1.0f, 0.3f, 0.65f, 1.0f}, {false, 1.0f, 1.0f, 0.65f, 0.3f}, {true, 0.0f, 0.3f, 1.0f, 1.0f}};
    for (const Case& c : cases) {
        // Gives the three cases distinct trace numbers: 11, 1 and 10.
        SCOPED_TRACE(c.forward * 10 + static_cast<int>(c.duration));
        auto* fade = Make("Fade")->AddComponent<CustomTweenAlpha>();
        fade->isIngoreTimeScale = false;
        fade->duration = c.duration;
        ASSERT_TRUE(fade->curWidget); // a widget was added for it
        fade->Play(c.forward);
        EXPECT_FLOAT_EQ(fade->curWidget->alpha(), c.first);
        Frames(5, 0.1f);
        // A 0.1 s frame changes alpha by 0.07, so a tolerance of 0.06 still catches a fade that is
        // one whole frame early or late.
        EXPECT_NEAR(fade->curWidget->alpha(), c.middle, 0.06f);
        // Five and seven frames make 1.2 s, which is past the 1 s duration, so the end value has
        // to be exact and the play finished.
        Frames(7, 0.1f);
        EXPECT_FLOAT_EQ(fade->curWidget->alpha(), c.last);
        EXPECT_FALSE(fade->isPlaying);
    }
}

TEST_F(CustomTweensTest, AlphaFadesThePanelOfItsObject) {
    engine::GameObject* go = Make("Window");
    auto* panel = go->AddComponent<ui::UIPanel>();
    // The panel must already be on the object when the fade is added. The fade then drives the
    // panel's alpha, where a bare object would have been given a widget.
    auto* fade = go->AddComponent<CustomTweenAlpha>();
    EXPECT_EQ(go->GetComponent<ui::UIWidget>(), nullptr) << "no widget added beside the panel";
    fade->isIngoreTimeScale = false;
    fade->PlayForward();
    EXPECT_FLOAT_EQ(panel->alpha, 0.3f);
    Frames(12, 0.1f);
    EXPECT_FLOAT_EQ(panel->alpha, 1.0f);
}

TEST_F(CustomTweensTest, SpriteNamesBackwardsOneNamePerInterval) {
    auto* sprite = Make("Anim")->AddComponent<ui::UISprite>();
    auto* anim = CustomTweenSprite::Create(sprite, {"A", "B", "C"}, 0.5f, false);
    anim->isIngoreTimeScale = false;
    // Create has already started the play, before the flag above was cleared. Rewriting startTime
    // in game time makes the interval count on the clock that the steps advance.
    anim->startTime = engine::Time::time();
    std::vector<std::string> shown;
    for (int i = 0; i < 20; ++i) {
        engine::Engine::Step(0.1f);
        // Records a name only when it differs from the previous one, so the list holds the order
        // of changes and not one entry per frame. Twenty steps of 0.1 s make 2 s, or four
        // intervals of 0.5 s: C, B, A and then C again after the wrap.
        if (shown.empty() || shown.back() != sprite->spriteName) {
            shown.push_back(sprite->spriteName);
        }
    }
    // The first name one interval after the play, then one per interval.
    EXPECT_EQ(shown, (std::vector<std::string>{"", "C", "B", "A", "C"}));
    anim->Stop();
    const std::string kept = sprite->spriteName;
    Frames(10);
    EXPECT_EQ(sprite->spriteName, kept);
}

TEST_F(CustomTweensTest, SpriteNamesFromALuaTableStopAtTheFirstNil) {
    lua::State lua;
    // The nil sits at index 4, so reading ends after three entries and 'lost' at index 5 is never
    // reached. The numbers 2 and 1.5 become the strings "2" and "1.5".
    const lua::Table names = lua.DoString("return {'run', 2, 1.5, nil, 'lost'}")[0].AsTable();
    auto* sprite = Make("Anim")->AddComponent<ui::UISprite>();
    auto* anim = CustomTweenSprite::Create(sprite, names, 0.1f, true);
    EXPECT_EQ(anim->spriteNames, (std::vector<std::string>{"run", "2", "1.5"}));
    // Without names a play shows nothing.
    auto* empty =
        CustomTweenSprite::Create(Make("Empty")->AddComponent<ui::UISprite>(), std::vector<std::string>{}, 0.1f, false);
    Frames(5);
    EXPECT_TRUE(empty->sprite->spriteName.empty());
    // An interval that is not a number yields no animator at all, so the result of Create can be
    // null.
    EXPECT_EQ(CustomTweenSprite::Create(sprite, {"x"}, NAN, true), nullptr);
}

TEST_F(CustomTweensTest, MoveTargetIsTakenOnceUntilTheStateIsCleared) {
    auto* mover = Make("Mover")->AddComponent<UIMoveTween>();
    mover->SetMoveTarget({10.0f, 0.0f, 0.0f}, 0.2f);
    // Ignored, because the first call set the move state. The state outlasts the move itself, and
    // a new target is accepted after SetMoveState(false).
    mover->SetMoveTarget({-10.0f, 0.0f, 0.0f}, 0.2f);
    Frames(5);
    EXPECT_FLOAT_EQ(mover->transform()->localPosition().x, 10.0f);
    mover->SetMoveState(false);
    mover->SetMoveTarget({-10.0f, 0.0f, 0.0f}, 0.2f);
    Frames(5);
    EXPECT_FLOAT_EQ(mover->transform()->localPosition().x, -10.0f);
}

TEST_F(CustomTweensTest, MarkerLoopMovesAtAQuarterSpeedAtHalfTimeScale) {
    engine::GameObject* start = Make("From");
    engine::GameObject* end = Make("To");
    end->transform()->SetPosition({10.0f, 0.0f, 0.0f});
    engine::GameObject* target = Make("Target");
    auto* loop = Make("Loop")->AddComponent<CustomTweenPosition>();
    loop->tweenTarget = target;
    loop->from = start;
    loop->to = end;
    loop->tweenSpeed = 4.0f;
    engine::Time::SetTimeScale(0.5f);
    Frames(10, 0.1f); // one real second
    // The time scale counts twice, once in the frame's game time and once in the speed: 4 * 0.5 *
    // 0.5 * 1 s = 1.0. Counted once, it would give 2.0.
    EXPECT_NEAR(target->transform()->position().x, 1.0f, 1e-4f);
    engine::Time::SetTimeScale(1.0f);
    loop->tweenSpeed = 40.0f;
    // At 40 units a second a 0.1 s frame covers 4, so x goes from 1 to 5 to 9, and the step to 13
    // passes the marker at 10.
    Frames(3, 0.1f); // overshoots the end: back to the start
    EXPECT_LT(target->transform()->position().x, 10.0f);
}

TEST_F(CustomTweensTest, ImagePulsesItsAlpha) {
    // Created inactive, so the image and its colour are in place before the pulse is first
    // enabled.
    engine::GameObject* go = Make("Pulse", nullptr, false);
    auto* image = go->AddComponent<engine::Image>();
    image->color = {0.2f, 0.4f, 0.6f, 1.0f};
    go->AddComponent<UIPlugins::PingPong>();
    go->SetActive(true);
    Frames(5, 0.1f);
    // Alpha goes up for one second and down for the next, so it is 0.5 at 0.5 s and again at 1.5
    // s. The other colour channels keep their values.
    EXPECT_NEAR(image->color.a, 0.5f, 1e-4f);
    Frames(10, 0.1f);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-4f); // on the way down
    EXPECT_FLOAT_EQ(image->color.r, 0.2f);
}

TEST_F(CustomTweensTest, AlphaRunsOnRealTimeByDefaultAndPlaysOnEnableWhenAsked) {
    double realNow = 10.0;
    engine::Time::SetRealClock([&] { return realNow; });
    engine::Time::SetTimeScale(0.5f);
    auto* fade = Make("Fade")->AddComponent<CustomTweenAlpha>();
    fade->PlayForward();
    realNow += 0.5;
    Frames(5, 0.1f); // half a real second, a quarter of game time
    // Half of the default one-second fade has passed on the real clock: 0.3 + 0.7 * 0.5 = 0.65. On
    // game time it would be a quarter, 0.475.
    EXPECT_NEAR(fade->curWidget->alpha(), 0.65f, 1e-4f);
    engine::Time::SetTimeScale(1.0f);
    engine::Time::SetRealClock(nullptr);

    engine::GameObject* go = Make("Popup", nullptr, false);
    auto* onEnable = go->AddComponent<CustomTweenAlpha>();
    onEnable->isPlayOnEnable = true;
    go->SetActive(true);
    EXPECT_TRUE(onEnable->isPlaying);
    EXPECT_FLOAT_EQ(onEnable->curWidget->alpha(), 0.3f);
}

// Frames of 0.25 s, so each interval ends exactly on a frame.
TEST_F(CustomTweensTest, SpriteNamesForwardsAtTheirIntervalAndFromTheFirstAgain) {
    // Steps the given number of frames and returns each change of name with the frame it was seen
    // on. Frame numbers start at 1 in every call, and the name showing after the first step is
    // always the first entry.
    auto frameOfEachName = [](ui::UISprite* sprite, int frames) {
        std::vector<std::pair<int, std::string>> shown;
        for (int i = 1; i <= frames; ++i) {
            engine::Engine::Step(0.25f);
            if (shown.empty() || shown.back().second != sprite->spriteName) {
                shown.emplace_back(i, sprite->spriteName);
            }
        }
        return shown;
    };
    using Shown = std::vector<std::pair<int, std::string>>;
    auto* sprite = Make("Anim")->AddComponent<ui::UISprite>();
    auto* anim = CustomTweenSprite::Create(sprite, {"A", "B", "C"}, 0.75f, true);
    anim->isIngoreTimeScale = false;
    anim->startTime = engine::Time::time();
    EXPECT_EQ(frameOfEachName(sprite, 12), (Shown{{1, ""}, {3, "A"}, {6, "B"}, {9, "C"}, {12, "A"}}));
    anim->Play();
    anim->startTime = engine::Time::time();
    // The sprite already shows "A" from the wrap, so the restarted play's first name at frame 3 is
    // no change and adds no entry. A play that carried on would show "B" there.
    EXPECT_EQ(frameOfEachName(sprite, 3), (Shown{{1, "A"}})) << "a forward play starts at the first name";
    frameOfEachName(sprite, 3);
    EXPECT_EQ(sprite->spriteName, "B");

    auto* plain = Make("Plain")->AddComponent<ui::UISprite>();
    auto* byDefault = plain->gameObject()->AddComponent<CustomTweenSprite>();
    byDefault->sprite = plain;
    byDefault->spriteNames = {"X"};
    byDefault->isIngoreTimeScale = false;
    byDefault->PlayForward();
    EXPECT_EQ(frameOfEachName(plain, 3), (Shown{{1, ""}, {2, "X"}})) << "half a second by default";
}

TEST_F(CustomTweensTest, MovesEndOnTimeAndTheLoopJumpsOnlyWhenItOvershoots) {
    auto* mover = Make("Mover")->AddComponent<UIMoveTween>();
    mover->SetMoveTarget({10.0f, 0.0f, 0.0f}, 0.2f);
    Frames(3, 0.1f);
    EXPECT_FLOAT_EQ(mover->transform()->localPosition().x, 10.0f) << "there after 0.2 s";

    engine::GameObject* start = Make("From");
    engine::GameObject* end = Make("To");
    end->transform()->SetPosition({10.0f, 0.0f, 0.0f});
    engine::GameObject* target = Make("Target");
    target->transform()->SetPosition({9.8f, 0.0f, 0.0f});
    auto* loop = Make("Loop")->AddComponent<CustomTweenPosition>();
    loop->tweenTarget = target;
    loop->from = start;
    loop->to = end;
    loop->tweenSpeed = 4.0f;
    Frames(1, 0.1f); // 0.4 travelled, 0.2 past the end
    // The loop lands on the start marker itself: it neither stops at 10 nor carries the extra 0.2
    // over to the next round.
    EXPECT_NEAR(target->transform()->position().x, 0.0f, 1e-4f);
}

TEST_F(CustomTweensTest, AReverseFadeRunsOverItsDurationAndStopsAtItsEnd) {
    double realNow = 10.0;
    engine::Time::SetRealClock([&] { return realNow; });
    auto* fade = Make("Fade")->AddComponent<CustomTweenAlpha>();
    fade->from = 0.2f;
    fade->to = 0.8f;
    fade->duration = 2.0f;
    fade->PlayRewine();
    EXPECT_FLOAT_EQ(fade->curWidget->alpha(), 0.8f) << "starts at its end";
    realNow += 1.0;
    // The frame just lets the fade read the clock; progress comes from realNow, here 1 s of 2 s,
    // which gives 0.8 - 0.6 / 2 = 0.5.
    Frames(1);
    EXPECT_NEAR(fade->curWidget->alpha(), 0.5f, 1e-4f) << "half the duration, half the way";
    realNow += 1.0;
    Frames(1);
    EXPECT_FLOAT_EQ(fade->curWidget->alpha(), 0.2f);
    EXPECT_FALSE(fade->isPlaying) << "done once the whole duration has passed";
    engine::Time::SetRealClock(nullptr);
}

} // namespace
} // namespace vor::test
