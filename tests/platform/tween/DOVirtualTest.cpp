// The tweening library's delayed calls: unscaled or scaled time, killing, reset.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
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
