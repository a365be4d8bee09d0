// The tweening library's delayed calls: unscaled or scaled time, killing, reset.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/tween/DOVirtual.h"

namespace vor::tween {
namespace {

// The reset also drops calls still pending, whose lambdas would otherwise write into the list of a
// finished test.
class DOVirtualTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override { engine::Engine::Reset(); }
    std::vector<std::string> ran;
};

TEST_F(DOVirtualTest, UnscaledCallsIgnoreTheTimeScaleScaledOnesFollowIt) {
    // With a scale of 0 scaled time stands still, so only the call on unscaled time can come due.
    engine::Time::SetTimeScale(0.0f);
    DOVirtual::DelayedCall(1.0f, [&] { ran.push_back("unscaled"); });
    // The last argument turns off the default of ignoring the time scale.
    DOVirtual::DelayedCall(
        1.0f, [&] { ran.push_back("scaled"); }, false);
    // Nine steps make 0.9 seconds, short of the delay. The next step of 0.11 brings the sum to
    // 1.01, clearly past 1.0 whatever the rounding of the float sum.
    for (int i = 0; i < 9; ++i) {
        engine::Engine::Step(0.1f);
    }
    EXPECT_TRUE(ran.empty());
    engine::Engine::Step(0.11f);
    EXPECT_EQ(ran, std::vector<std::string>{"unscaled"});
    engine::Time::SetTimeScale(1.0f);
    // The scaled call has gathered no time so far and needs this whole second.
    engine::Engine::Step(1.0f);
    EXPECT_EQ(ran, (std::vector<std::string>{"unscaled", "scaled"}));
    EXPECT_EQ(DOVirtual::PendingCount(), 0);
}

TEST_F(DOVirtualTest, AKilledCallNeverRunsAndKillingTwiceOrLateIsHarmless) {
    // A default tween stands for no call at all; killing it does nothing.
    Tween none;
    none.Kill();
    EXPECT_FALSE(none.IsActive());
    Tween killed = DOVirtual::DelayedCall(0.5f, [&] { ran.push_back("killed"); });
    Tween kept = DOVirtual::DelayedCall(0.5f, [&] { ran.push_back("kept"); });
    EXPECT_TRUE(killed.IsActive());
    killed.Kill();
    // The second kill must not hit the neighbouring call, which was added right after and has the
    // same delay.
    killed.Kill();
    EXPECT_FALSE(killed.IsActive());
    engine::Engine::Step(0.6f);
    EXPECT_EQ(ran, std::vector<std::string>{"kept"});
    EXPECT_FALSE(kept.IsActive());
    kept.Kill(); // after it ran
}

TEST_F(DOVirtualTest, ACallAddedByACallbackWaitsForTheNextFrameAndResetDropsPending) {
    // The inner call has a delay of 0 and is still held back until the next step. Were it run in
    // the same frame, a callback that keeps adding itself with no delay would never let the frame
    // end.
    DOVirtual::DelayedCall(0.0f, [&] {
        ran.push_back("first");
        DOVirtual::DelayedCall(0.0f, [&] { ran.push_back("second"); });
    });
    engine::Engine::Step(0.1f);
    EXPECT_EQ(ran, std::vector<std::string>{"first"});
    engine::Engine::Step(0.1f);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));

    DOVirtual::DelayedCall(1.0f, [&] { ran.push_back("dropped"); });
    engine::Engine::Reset();
    EXPECT_EQ(DOVirtual::PendingCount(), 0);
    // The reset removed the frame callback together with the pending call, so this new call only
    // runs if adding it installs that callback again.
    DOVirtual::DelayedCall(0.1f, [&] { ran.push_back("after reset"); });
    engine::Engine::Step(0.2f);
    EXPECT_EQ(ran.back(), "after reset") << "the frame callback is installed again";
}

} // namespace
} // namespace vor::tween

namespace vor::tween {
namespace {

// Uses no fixture, so it resets the engine itself at both ends.
TEST(DOLocalMoveTest, MovesWithOutQuadEasingAndCompletesOnce) {
    engine::Engine::Reset();
    engine::GameObject* go = engine::GameObject::Create("Mover");
    go->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    int completions = 0;
    // Out-quad easing is 1 - (1 - t)², so at t = 0.5 it gives 0.75, and 0.75 of the way from 0 to
    // 10 is 7.5.
    DOLocalMove(go->transform(), {10.0f, 0.0f, 0.0f}, 1.0f, [&] { ++completions; });
    engine::Engine::Step(0.5f);
    EXPECT_NEAR(go->transform()->localPosition().x, 7.5f, 1e-4f); // out-quad at one half
    EXPECT_EQ(completions, 0);
    // The total is now 1.1 seconds, past the end. The position stops exactly at the target instead
    // of overshooting.
    engine::Engine::Step(0.6f);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 10.0f);
    EXPECT_EQ(completions, 1);
    engine::Engine::Step(0.5f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(DOVirtual::PendingCount(), 0);
    // Killed on the way: it stays where it was, without the completion.
    Tween t = DOLocalMove(go->transform(), {0.0f, 0.0f, 0.0f}, 1.0f, [&] { ++completions; });
    engine::Engine::Step(0.5f);
    t.Kill();
    engine::Engine::Step(1.0f);
    // Half of the way back from 10 to 0 is again eased to 0.75, which leaves 10 - 7.5 = 2.5.
    EXPECT_NEAR(go->transform()->localPosition().x, 2.5f, 1e-4f);
    EXPECT_EQ(completions, 1);
    // Without a transform there is nothing to move, and the returned tween tests as false.
    EXPECT_FALSE(DOLocalMove(nullptr, {}, 1.0f));
    engine::Engine::Reset();
}

} // namespace
} // namespace vor::tween

namespace vor::tween {
namespace {

// Wait 0.5, value -> 1 over 0.25, a call, wait 1, completion: each step in its turn, the
// tween's start read when its turn comes.
TEST_F(DOVirtualTest, ASequencePlaysItsStepsInTurnAndCompletesOnce) {
    float value = 0.0f;
    // Once appended, the tween belongs to the sequence: it does not run by itself during the first
    // wait, where the value stays at 0.25.
    Tween up = To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.25f);
    Sequence seq = DOTween::MakeSequence();
    seq.AppendInterval(0.5f).Append(up).AppendCallback([&] { ran.push_back("call"); }).AppendInterval(1.0f);
    seq.OnComplete([&] { ran.push_back("done"); });
    value = 0.25f; // set after the tween was made: the start is read when it plays
    struct Sample {
        float t;
        float value;
        std::vector<std::string> ran;
    };
    // The wait ends at 0.5 and the tween runs to 0.75. Halfway, at 0.625, the eased part is 0.75
    // of the distance from 0.25 to 1, giving 0.8125. The call comes in the frame in which the
    // tween ends, the second wait lasts until 1.75, and the sample at 2.0 shows that the
    // completion is not repeated.
    const std::vector<Sample> samples = {
        {0.5f, 0.25f, {}},        {0.625f, 0.25f + 0.75f * 0.75f, {}}, {0.75f, 1.0f, {"call"}},
        {1.625f, 1.0f, {"call"}}, {1.75f, 1.0f, {"call", "done"}},     {2.0f, 1.0f, {"call", "done"}},
    };
    float t = 0.0f;
    for (const Sample& s : samples) {
        // Steps of 0.125 are exact in binary, so t meets each sample time without drift; steps of
        // 0.1 would not.
        while (t < s.t) {
            engine::Engine::Step(0.125f);
            t += 0.125f;
        }
        EXPECT_NEAR(value, s.value, 1e-4f) << "at " << s.t;
        EXPECT_EQ(ran, s.ran) << "at " << s.t;
    }
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(DOVirtual::PendingCount(), 0);
}

TEST_F(DOVirtualTest, KillByIdStopsEveryTaggedSequenceAndLeavesOthers) {
    float a = 0.0f, b = 0.0f;
    // The lambdas copy v, because the loop variable is gone when they run; the floats it points to
    // live until the end of the test.
    for (float* v : {&a, &b}) {
        Sequence seq = DOTween::MakeSequence();
        seq.Append(To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f)).SetId(v == &a ? 7 : 8);
        seq.OnComplete([&, v] { ran.push_back(v == &a ? "a" : "b"); });
    }
    engine::Engine::Step(0.5f);
    // Kill returns how many it stopped, so a second kill with the same id finds none.
    EXPECT_EQ(DOTween::Kill(7), 1);
    EXPECT_EQ(DOTween::Kill(7), 0);
    const float stopped = a;
    engine::Engine::Step(1.0f);
    // The value stays where the kill left it, neither set back nor carried to its end, and the
    // completion of that sequence is left out.
    EXPECT_EQ(a, stopped);
    EXPECT_GT(stopped, 0.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(ran, std::vector<std::string>{"b"});
}

} // namespace
} // namespace vor::tween
