/*
 * Checks the battle's arithmetic: scaled clocks, random draws, damage and rate formulas, and work
 * spread over frames. Seeded draws are compared with separate LCG objects started from the same
 * seeds, so the number and order of draws matter as much as the formulas. The clock settings, the
 * random streams and the frame counter are static and shared by the tests, which therefore set
 * what they need before they check it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <set>
#include <vector>

#include "battle/core/GameProxy.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/GameMathf.h"
#include "battle/rules/Optimize.h"
#include "core/random/LCG.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Random.h"
#include "platform/log/Log.h"
#include "tests/battle/BattleTestSupport.h"

namespace vor {
namespace {

using test::BattleTest;

class FightTimeTest : public BattleTest {};

// deltaTime uses both factors, smoothDeltaTime and unscaledTime only timeScale, and
// unscaledDeltaTime only timeMultiple. The offset is multiplied by timeMultiple but not by
// timeScale, and it drops out when either is 0. The last row gives 0.1 * 0.5 * 2 + 0.25 * 2 = 0.6.
TEST_F(FightTimeTest, ClockValuesAreTheEngineTimesScaledAsEachPropertySays) {
    struct Case {
        float scale, multiple, offset;
        float delta, deltaOffset, smooth, unscaledDelta, unscaledTime;
    };
    // One engine frame of 0.1 s.
    const std::vector<Case> cases = {
        {1.0f, 1.0f, 0.0f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f},
        {0.0f, 1.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.1f, 0.0f}, // paused: no offset either
        {2.0f, 1.0f, 0.5f, 0.2f, 0.7f, 0.2f, 0.1f, 0.2f},
        {1.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.1f, 0.0f, 0.1f}, // replay paused
        {0.5f, 2.0f, 0.25f, 0.1f, 0.6f, 0.05f, 0.2f, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << " " << c.multiple << " " << c.offset);
        // Starting again from time 0 makes a single step set the time, the delta and the smoothed
        // delta all to 0.1, so each row can be worked out from one number.
        engine::Engine::Reset();
        engine::Engine::Step(0.1f);
        FightTime::timeScale = c.scale;
        FightTime::timeMultiple = c.multiple;
        FightTime::SetOffsetTime(c.offset);
        EXPECT_FLOAT_EQ(FightTime::deltaTime(), c.delta);
        EXPECT_FLOAT_EQ(FightTime::deltaOffsetTime(), c.deltaOffset);
        EXPECT_FLOAT_EQ(FightTime::smoothDeltaTime(), c.smooth);
        EXPECT_FLOAT_EQ(FightTime::unscaledDeltaTime(), c.unscaledDelta);
        EXPECT_FLOAT_EQ(FightTime::unscaledTime(), c.unscaledTime);
        EXPECT_FLOAT_EQ(FightTime::fixedDeltaTime(), engine::Time::fixedDeltaTime() * c.scale * c.multiple);
    }
}

// Starts from 0.25 and not from 0, so that a kept value can be told from a cleared one.
TEST_F(FightTimeTest, NonFiniteOffsetIsRefusedAndTheOldOneKept) {
    FightTime::SetOffsetTime(0.25f);
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        log::Capture capture;
        FightTime::SetOffsetTime(bad);
        EXPECT_TRUE(capture.Contains("FightTime.SetOffsetTime : not a finite number"));
        EXPECT_EQ(FightTime::offsetTime(), 0.25f);
    }
}

// The first frame sets the average and the second pulls it toward 0.2 without reaching it. Only
// these bounds are checked, so the test does not depend on the weight the engine uses.
TEST_F(FightTimeTest, SmoothDeltaTimeFollowsTheFrames) {
    engine::Engine::Step(0.1f);
    EXPECT_FLOAT_EQ(engine::Time::smoothDeltaTime(), 0.1f);
    engine::Engine::Step(0.2f);
    float after = engine::Time::smoothDeltaTime();
    EXPECT_GT(after, 0.1f);
    EXPECT_LT(after, 0.2f);
}

class GameMathfTest : public BattleTest {};

// One counter serves the seeded streams together: two Master draws and one Rivalry draw make 3.
// Obstacle draws and those with SeedType::None leave it alone, and a new Seed sets it back to 0.
TEST_F(GameMathfTest, SeededDrawsAreCountedAndObstacleDrawsAreNot) {
    GameMathf::Seed(7, 8, 9);
    EXPECT_EQ(GameMathf::GetSeedRandomIndex(), 0);
    GameMathf::Next(SeedType::Master);
    GameMathf::Next(SeedType::Master);
    EXPECT_EQ(GameMathf::GetSeedRandomIndex(), 2);
    GameMathf::Obstacle(7);
    GameMathf::NextObstacle();
    GameMathf::NextObstacle(1, 10);
    GameMathf::Next(SeedType::None);
    GameMathf::NextInt(0, 10, SeedType::None);
    EXPECT_EQ(GameMathf::GetSeedRandomIndex(), 2);
    GameMathf::NextInt(0, 10, SeedType::Rivalry);
    EXPECT_EQ(GameMathf::GetSeedRandomIndex(), 3);
    GameMathf::Seed(7, 8, 9);
    EXPECT_EQ(GameMathf::GetSeedRandomIndex(), 0);
}

// Draws from four streams in turn, so two streams that shared a generator would soon differ from
// their references. EXPECT_EQ is used for the floats as well, because even the last bit has to
// match.
TEST_F(GameMathfTest, DrawsAreTheBattleStreamsBitForBit) {
    GameMathf::Seed(123, 456, 789);
    GameMathf::Obstacle(321);
    LCG master(123), client(456), rivalry(789), obstacle(321);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(GameMathf::Next(SeedType::Master), master.next());
        EXPECT_EQ(GameMathf::NextInt(-5, 40, SeedType::Client), client.nextInt(-5, 40));
        EXPECT_EQ(GameMathf::Next(SeedType::Rivalry), rivalry.next());
        EXPECT_EQ(GameMathf::NextObstacle(0, 7), obstacle.nextInt(0, 7));
    }
}

// A seeded stream can return the upper bound, as seed 2 does with 5, and for this range it repeats
// one value through all 20 draws. With SeedType::None the upper bound is never returned. Callers
// cannot treat the two kinds of draw alike.
TEST_F(GameMathfTest, NextIntOfAWidthOfThreeGivesOneValuePerSeed) {
    struct Case {
        std::int64_t seed;
        std::int32_t value;
    };
    for (const Case& c : std::vector<Case>{{1, 4}, {12345, 3}, {2, 5}}) {
        GameMathf::Seed(c.seed, 0, 0);
        for (int i = 0; i < 20; ++i) {
            ASSERT_EQ(GameMathf::NextInt(3, 5, SeedType::Master), c.value) << c.seed;
        }
    }
    // A fixed engine seed makes the 500 draws the same in each run.
    engine::Random::InitState(5);
    std::set<std::int32_t> seen;
    for (int i = 0; i < 500; ++i) {
        seen.insert(GameMathf::NextInt(3, 5, SeedType::None));
    }
    EXPECT_EQ(seen, (std::set<std::int32_t>{3, 4})); // max excluded
}

// Only the master seed is 0 here, and it alone causes the single warning.
TEST_F(GameMathfTest, MasterSeedZeroWarnsAndDrawsZero) {
    log::Capture capture;
    GameMathf::Seed(0, 1, 1);
    EXPECT_EQ(capture.Count(log::Level::Warning), 1u);
    EXPECT_EQ(GameMathf::Next(SeedType::Master), 0.0f);
    // The rate is 0 - 1, limited to 0, and yet it is a hit: the draw is 0 and a draw equal to the
    // rate succeeds.
    EXPECT_TRUE(GameMathf::CalculateHit(0.0f, 1.0f, SeedType::Master));
}

// The streams exist from start-up; a fresh process shows a draw before any seeding.
TEST(GameMathfStartTest, DrawBeforeSeedingLogsAndDrawsFromTheZeroStream) {
    // In this style the child starts the test program afresh, so no earlier test has seeded its
    // streams. A plainly forked child would inherit the seeds.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child can report only through its exit code: 0 if both draws are 0 and both messages
    // were logged, otherwise 1. std::_Exit ends it at once, without running exit handlers.
    EXPECT_EXIT(
        {
            log::Capture capture;
            bool ok = GameMathf::Next(SeedType::Client) == 0.0f && GameMathf::NextObstacle() == 0.0f &&
                      capture.Contains("GameMathf.Next : stream not seeded") &&
                      capture.Contains("GameMathf.NextObstacle : stream not seeded");
            std::_Exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// Each row applies one type to the range 100 to 200. ReverseLine at rate 0.25 gives 100 + 0.25 *
// 100 = 125. Unclamped types can leave the range: an energy of 1.5 gives 100 + 1.5 * 100 = 250,
// and a life of -1 gives 200 + 100 = 300.
TEST_F(GameMathfTest, CalculateHurtRows) {
    struct Case {
        int type;
        float rate, life, energy;
        std::int32_t expected;
    };
    const std::vector<Case> cases = {
        {1, 0.5f, 0.5f, 0.5f, 100}, // Fixed: min
        {2, 0.0f, 0.0f, 0.0f, 200}, // Line from max at rate 0
        {2, 1.0f, 0.0f, 0.0f, 100}, //      to min at rate 1
        {2, 7.0f, 0.0f, 0.0f, 100}, // the rate is limited
        {4, 0.0f, 0.0f, 0.0f, 100}, // ReverseLine
        {4, 1.0f, 0.0f, 0.0f, 200},  {4, 0.25f, 0.0f, 0.0f, 125},
        {5, 0.0f, 0.0f, 1.5f, 250},                            // EnergySurplus, unclamped
        {6, 0.0f, 0.0f, -0.5f, 250},                           // EnergyConsume, unclamped
        {7, 0.0f, -1.0f, 0.0f, 300},                           // LifePercent, unclamped
        {8, 0.0f, 1.5f, 0.0f, 200},                            // ReverseLifePercent clamps
        {8, 0.0f, 0.3f, 0.0f, 130},  {0, 0.0f, 0.0f, 0.0f, 0}, // unlisted
        {9, 0.0f, 0.0f, 0.0f, 0},
    };
    GameMathf::Seed(11, 12, 13);
    for (const Case& c : cases) {
        EXPECT_EQ(GameMathf::CalculateHurt(100, 200, c.rate, c.life, c.energy, static_cast<DaDcoefficientType>(c.type),
                                           SeedType::Master),
                  c.expected)
            << c.type << " " << c.rate;
    }
    // None of the rows above takes a draw. If one did, the comparison with a fresh LCG(11) below
    // would be off by a step.
    EXPECT_EQ(GameMathf::GetSeedRandomIndex(), 0);
    LCG reference(11);
    EXPECT_EQ(GameMathf::CalculateHurt(100, 200, 0, 0, 0, DaDcoefficientType::Random, SeedType::Master),
              reference.nextInt(100, 200));
    EXPECT_EQ(GameMathf::GetSeedRandomIndex(), 1);
    // Out-of-range floats meet the clamps they pass through instead of undefined casts.
    EXPECT_EQ(GameMathf::CalculateHurt(0, 100, 0, 0, 1e30f, DaDcoefficientType::EnergySurplus, SeedType::None),
              std::numeric_limits<std::int32_t>::min());
    // NaN has no integer value, so it gets a fixed result, the smallest integer.
    EXPECT_EQ(GameMathf::TruncateToInt(std::numeric_limits<double>::quiet_NaN()),
              std::numeric_limits<std::int32_t>::min());
    // Cuts toward zero; rounding down would give -3.
    EXPECT_EQ(GameMathf::TruncateToInt(-2.9), -2);
}

// The result is base + flat + base * rate, so 100, 20 and 0.5 give 170. The integer form is held
// between 0 and the largest integer: 2000000000 * 1.5 stops at the top and -5 ends at 0.
TEST_F(GameMathfTest, ValueFormulas) {
    EXPECT_EQ(GameMathf::Calculate(2000000000, 0, 0.5f), 2147483647);
    EXPECT_EQ(GameMathf::Calculate(-5, 0, 0.0f), 0);
    EXPECT_EQ(GameMathf::Calculate(100, 20, 0.5f), 170);
    EXPECT_EQ(GameMathf::Calculate(2147483647, 1, 0.0f), 0); // the integer sum wraps
    EXPECT_FLOAT_EQ(GameMathf::Calculate(100.0f, 20.0f, 0.5f), 170.0f);
    // A divisor of 0 gives 0 in place of an infinite rate.
    EXPECT_EQ(GameMathf::CalculateDecayRate(5.0f, 0.0f), 0.0f);
    EXPECT_EQ(GameMathf::CalculateDecayRate(5.0f, 10.0f), 0.5f);
    EXPECT_EQ(GameMathf::Calculate01(2.0f, 0.0f, 0.0f), 1.0f);
    EXPECT_EQ(GameMathf::CalculateLimit(10.0f, 0.0f, 0.0f, 4.0f), 4.0f);
    // The extra limit of 4 does not rescale the value: 0.5 stays 0.5, and the result is still held
    // between 0 and 1.
    EXPECT_EQ(GameMathf::CalculateLimit01(0.5f, 0.0f, 0.0f, 4.0f), 0.5f);
    EXPECT_EQ(GameMathf::CalculateLimit01(3.0f, 0.0f, 0.0f, 4.0f), 1.0f);
    EXPECT_EQ(GameMathf::CalculateLimit01(-1.0f, 0.0f, 0.0f, 4.0f), 0.0f);
    // The second argument is taken off, and 0.25 - 0.5 is held at 0.
    EXPECT_EQ(GameMathf::Calculate01(0.25f, 0.5f), 0.0f);
    EXPECT_EQ(GameMathf::Calculate01(-3.0f), 0.0f);
}

// The reference takes a draw for each call, even when the outcome is already certain. The first
// draw of a round is not looked at, but it must be taken to stay in step. The hit rate is the
// first argument less the second: 1.5 - 0.25 always hits, 0.2 - 0.5 hits only on a draw of 0.
TEST_F(GameMathfTest, HitAndCritTakeOneDrawEach) {
    GameMathf::Seed(987654, 0, 0);
    LCG reference(987654);
    for (int i = 0; i < 200; ++i) {
        float draw = reference.next();
        ASSERT_TRUE(GameMathf::CalculateHit(1.5f, 0.25f, SeedType::Master)); // rate >= 1 always hits
        draw = reference.next();
        ASSERT_EQ(GameMathf::CalculateHit(0.2f, 0.5f, SeedType::Master), draw == 0.0f); // rate <= 0
        draw = reference.next();
        ASSERT_EQ(GameMathf::CalculateCrit(0.3f, SeedType::Master), draw <= 0.3f);
    }
    // Three draws in each of 200 rounds.
    EXPECT_EQ(GameMathf::GetSeedRandomIndex(), 600);
}

// A fixed sequence of formula calls, as a battle would make them.
std::vector<double> RunSequence() {
    // All the sources of chance are set here, so a second run starts exactly like the first. Seed
    // and Obstacle do not cover SeedType::None, which draws from the engine's generator and needs
    // InitState.
    GameMathf::Seed(20261229, 31, 47);
    GameMathf::Obstacle(20261229);
    engine::Random::InitState(99);
    std::vector<double> out;
    for (int i = 0; i < 100; ++i) {
        out.push_back(GameMathf::CalculateHit(0.7f, 0.1f, SeedType::Master));
        out.push_back(GameMathf::CalculateCrit(0.2f, SeedType::Client));
        out.push_back(GameMathf::CalculateHurt(50, 90, 0, 0, 0, DaDcoefficientType::Random, SeedType::Rivalry));
        out.push_back(GameMathf::NextObstacle(0, 4));
        out.push_back(GameMathf::Next(SeedType::None));
        out.push_back(GameMathf::NextInt(0, 100, SeedType::None));
    }
    out.push_back(GameMathf::GetSeedRandomIndex());
    return out;
}

TEST_F(GameMathfTest, SameSeedsAndCallsGiveTheSameResults) {
    std::vector<double> first = RunSequence();
    std::vector<double> second = RunSequence();
    EXPECT_EQ(first, second);
    // Each of the 100 rounds has three counted draws: hit, crit and random damage. The obstacle
    // draw and the two with SeedType::None are not counted.
    EXPECT_EQ(first.back(), 300.0);
}

class OptimizeTest : public BattleTest {};

// Thirty frames are a multiple of 2, 3 and 5, so each pattern is seen in full several times.
TEST_F(OptimizeTest, FrameSpreadingFollowsTheFrameCount) {
    // Counted from the engine's first frame, whatever battle an earlier test built.
    Optimize::StartCounting();
    ASSERT_EQ(engine::Time::frameCount(), 0);
    for (int frame = 1; frame <= 30; ++frame) {
        engine::Engine::Step(0.02f);
        int n = engine::Time::frameCount();
        EXPECT_EQ(Optimize::per2Frame(), n % 2 == 0);
        EXPECT_EQ(Optimize::per3Frame(), n % 3 == 0);
        EXPECT_EQ(Optimize::per5Frame(), n % 5 == 0);
        // An interval of 0 or less means every frame, so callers need not guard against it and no
        // remainder by zero is taken.
        EXPECT_TRUE(Optimize::randomFrame(0));
        EXPECT_TRUE(Optimize::randomFrame(-4));
        EXPECT_EQ(Optimize::randomFrame(7), n % 7 == 0);
    }
}

// Which frames do the spread work must not depend on how many frames ran before the battle.
TEST_F(OptimizeTest, FrameSpreadingCountsFromTheBattlesBuild) {
    // Seven is a multiple of neither 5 nor 3. If frames were still counted from the engine's
    // start, both checks would already fail on the battle's first frame.
    for (int i = 0; i < 7; ++i) {
        engine::Engine::Step(0.02f);
    }
    FightData data;
    data.battleState = static_cast<BattleState>(-1);
    GameProxy::Instance().BuildGameData(&data);
    // The checks come before the step, so round 0 looks at the very frame in which the battle was
    // built.
    for (int frame = 0; frame <= 10; ++frame) {
        EXPECT_EQ(Optimize::per5Frame(), frame % 5 == 0) << frame;
        EXPECT_EQ(Optimize::randomFrame(3), frame % 3 == 0) << frame;
        engine::Engine::Step(0.02f);
    }
    // The proxy was given the address of a local object, so it is unbound before that object goes
    // out of scope.
    GameProxy::Instance().UnBinding();
    // Counting starts from the current frame, so the engine must go back to 0 first. In the other
    // order the count would start at frame 18, after 7 + 11 steps.
    engine::Engine::Reset();
    Optimize::StartCounting(); // from frame 0 again, as the other tests expect
}

// Compares addresses, not values: each accessor has to return the same object on each call. The
// set drops equal addresses, so a size of 4 proves that no two accessors share one.
TEST_F(OptimizeTest, SharedWaitsAreTheSameFourObjects) {
    EXPECT_EQ(&Optimize::endOfFrame(), &Optimize::endOfFrame());
    EXPECT_EQ(&Optimize::waitForSeconds0_25(), &Optimize::waitForSeconds0_25());
    EXPECT_EQ(&Optimize::waitForSeconds0_5(), &Optimize::waitForSeconds0_5());
    EXPECT_EQ(&Optimize::waitForSeconds1(), &Optimize::waitForSeconds1());
    std::set<const void*> distinct = {&Optimize::endOfFrame(), &Optimize::waitForSeconds0_25(),
                                      &Optimize::waitForSeconds0_5(), &Optimize::waitForSeconds1()};
    EXPECT_EQ(distinct.size(), 4u);
    EXPECT_EQ(Optimize::waitForSeconds0_25().Seconds, 0.25f);
    EXPECT_EQ(Optimize::waitForSeconds0_5().Seconds, 0.5f);
    EXPECT_EQ(Optimize::waitForSeconds1().Seconds, 1.0f);
}

} // namespace
} // namespace vor
