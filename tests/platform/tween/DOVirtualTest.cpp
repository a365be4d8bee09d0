// The tweening library's delayed calls: unscaled or scaled time, killing, reset.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/tween/DOVirtual.h"

namespace vor::tween {
namespace {

class DOVirtualTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override { engine::Engine::Reset(); }
    std::vector<std::string> ran;
};

TEST_F(DOVirtualTest, UnscaledCallsIgnoreTheTimeScaleScaledOnesFollowIt) {
    engine::Time::SetTimeScale(0.0f);
    DOVirtual::DelayedCall(1.0f, [&] { ran.push_back("unscaled"); });
    DOVirtual::DelayedCall(
        1.0f, [&] { ran.push_back("scaled"); }, false);
    for (int i = 0; i < 9; ++i) {
        engine::Engine::Step(0.1f);
    }
    EXPECT_TRUE(ran.empty());
    engine::Engine::Step(0.11f);
    EXPECT_EQ(ran, std::vector<std::string>{"unscaled"});
    engine::Time::SetTimeScale(1.0f);
    engine::Engine::Step(1.0f);
    EXPECT_EQ(ran, (std::vector<std::string>{"unscaled", "scaled"}));
    EXPECT_EQ(DOVirtual::PendingCount(), 0);
}

TEST_F(DOVirtualTest, AKilledCallNeverRunsAndKillingTwiceOrLateIsHarmless) {
    Tween none;
    none.Kill();
    EXPECT_FALSE(none.IsActive());
    Tween killed = DOVirtual::DelayedCall(0.5f, [&] { ran.push_back("killed"); });
    Tween kept = DOVirtual::DelayedCall(0.5f, [&] { ran.push_back("kept"); });
    EXPECT_TRUE(killed.IsActive());
    killed.Kill();
    killed.Kill();
    EXPECT_FALSE(killed.IsActive());
    engine::Engine::Step(0.6f);
    EXPECT_EQ(ran, std::vector<std::string>{"kept"});
    EXPECT_FALSE(kept.IsActive());
    kept.Kill(); // after it ran
}

TEST_F(DOVirtualTest, ACallAddedByACallbackWaitsForTheNextFrameAndResetDropsPending) {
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
    DOVirtual::DelayedCall(0.1f, [&] { ran.push_back("after reset"); });
    engine::Engine::Step(0.2f);
    EXPECT_EQ(ran.back(), "after reset") << "the frame callback is installed again";
}

} // namespace
} // namespace vor::tween

namespace vor::tween {
namespace {

TEST(DOLocalMoveTest, MovesWithOutQuadEasingAndCompletesOnce) {
    engine::Engine::Reset();
    engine::GameObject* go = engine::GameObject::Create("Mover");
    go->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    int completions = 0;
    DOLocalMove(go->transform(), {10.0f, 0.0f, 0.0f}, 1.0f, [&] { ++completions; });
    engine::Engine::Step(0.5f);
    EXPECT_NEAR(go->transform()->localPosition().x, 7.5f, 1e-4f); // out-quad at one half
    EXPECT_EQ(completions, 0);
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
    EXPECT_NEAR(go->transform()->localPosition().x, 2.5f, 1e-4f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(DOLocalMove(nullptr, {}, 1.0f));
    engine::Engine::Reset();
}

} // namespace
} // namespace vor::tween
