/*
 * Pins the exact numbers a seeded generator yields, so that a change to its arithmetic shows up as
 * a different sequence. A draw first advances the 64-bit state `seed`, then reduces that state to
 * the asked range. Integer and float draws share the state and the draw counter `inde`, so adding
 * a draw of either kind shifts what follows.
 */
#include "core/random/LCG.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/log/Log.h"

namespace vor {
namespace {

// Each state is the one before times 16807, modulo 2147483649. From 1 the third product is
// 282475249 * 16807 = 4747561509943, which leaves 1622645653. The remainder keeps the product's
// sign, so -5 gives -84035, and 0 never leaves 0.
TEST(LCG, StatesFollowTheLehmerStepModuloTwoToThe31PlusOne) {
    struct Case {
        std::int64_t seed;
        std::vector<std::int64_t> states;
    };
    const Case cases[] = {
        {1, {16807, 282475249, 1622645653, 910631320, 2012112466}},
        {12345, {207482415}},
        {-5, {-84035}},
        {0, {0, 0, 0}},
        // The first product wraps past 2^63.
        {637000000000000000, {217251141}},
    };
    for (const Case& c : cases) {
        LCG lcg(c.seed);
        for (std::int64_t expected : c.states) {
            lcg.nextInt(0, 2147483646); // any draw steps once
            EXPECT_EQ(lcg.seed, expected) << "seed " << c.seed;
        }
    }
}

// A draw is min plus state % (max - min + 1), and the float forms divide it by 100. Seed 1 steps
// to 16807: 16807 % 101 = 41 gives 0.41, and 16807 % 10 = 7 gives 7.
TEST(LCG, FirstDrawsMatchTheCheckValues) {
    struct Case {
        std::int64_t seed;
        float next;
        std::int32_t min, max, nextInt;
    };
    const Case cases[] = {
        {1, 0.41f, 0, 9, 7}, {12345, 0.34f, 1, 6, 4}, {-5, -0.03f, 0, 9, -5}, // a negative state draws below min
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LCG(c.seed).next(), c.next) << "seed " << c.seed;
        EXPECT_EQ(LCG(c.seed).nextInt(c.min, c.max), c.nextInt) << "seed " << c.seed;
    }
}

TEST(LCG, RangedFloatDrawMatchesPlainDrawAndEveryDrawCounts) {
    for (std::int64_t seed : {1LL, 12345LL, 99991LL, 2147483648LL}) {
        LCG a(seed), b(seed);
        for (int i = 0; i < 50; ++i) {
            ASSERT_EQ(a.next(0, 100), b.next()) << "seed " << seed << " draw " << i;
        }
        EXPECT_EQ(a.inde, 50);
        EXPECT_EQ(b.inde, 50);
    }
    LCG c(7);
    c.nextInt(1, 2);
    c.next();
    c.next(-100, 100);
    EXPECT_EQ(c.inde, 3);
}

TEST(LCG, DrawsStayInRangeForPositiveStates) {
    LCG lcg(424242);
    for (int i = 0; i < 2000; ++i) {
        std::int32_t v = lcg.nextInt(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LE(v, 3);
        float f = lcg.next(-100, 100);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        float g = lcg.next();
        ASSERT_GE(g, 0.0f);
        ASSERT_LE(g, 1.0f);
    }
}

TEST(LCG, EmptyOrNegativeWidthReturnsMinWithAnErrorLine) {
    struct Case {
        std::int32_t min, max;
    };
    // The width is max - min + 1, so 5..4 gives 0 and 5..1 gives -3.
    const Case cases[] = {{5, 4}, {5, 1}, {INT32_MIN, INT32_MAX}}; // the last one wraps to width 0
    for (const Case& c : cases) {
        log::Capture capture;
        LCG lcg(1);
        EXPECT_EQ(lcg.nextInt(c.min, c.max), c.min);
        EXPECT_TRUE(capture.Contains("LCG.nextInt : ")) << c.min << ".." << c.max;
        EXPECT_EQ(lcg.next(c.min, c.max), static_cast<float>(c.min / 100.0));
        EXPECT_TRUE(capture.Contains("LCG.next : "));
        EXPECT_EQ(lcg.seed, 282475249) << "the state still steps";
    }
    log::Capture quiet;
    LCG one(1);
    EXPECT_EQ(one.nextInt(3, 3), 3); // width 1 is a valid range
    EXPECT_TRUE(quiet.Errors().empty());
}

TEST(LCG, ParameterlessSeedIsADateTimeTickCount) {
    LCG lcg;
    // Ticks of 100 ns since year 1: beyond 2020-01-01 (637134336000000000).
    EXPECT_GT(lcg.seed, 637134336000000000LL);
}

} // namespace
} // namespace vor
