/*
 * Checks how floats become text in two forms, a general one with up to seven digits and one with
 * two fixed decimals, from tables of values and expected strings. Two more tests repeat a few
 * values after filling the stack with digits and under a German locale, where the text must stay
 * the same.
 */
#include "core/util/InvariantFormat.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "tests/support/ScopedLocale.h"

namespace vor {
namespace {

struct FloatCase {
    float value;
    const char* text;
};

// Pairs around the limits of the exponent form: 9999999 is still written out while 1e7 becomes
// 1E+07, and 0.0001 stays while 1.5e-5 becomes 1.5E-05. The exponent has a sign and at least two
// digits, and trailing zeros are dropped.
constexpr FloatCase kGeneral[] = {
    {12.5f, "12.5"},
    {-130.0f, "-130"},
    {0.3333333f, "0.3333333"},
    {1.0f / 3.0f, "0.3333333"},
    {2.0f / 3.0f, "0.6666667"}, // rounded, not cut
    {1e7f, "1E+07"},
    {1.5e-5f, "1.5E-05"},
    {9999999.0f, "9999999"},
    {12345678.0f, "1.234568E+07"},
    {0.0001f, "0.0001"},
    {0.00012345f, "0.00012345"},
    {-0.0f, "0"},
    {0.0f, "0"},
    {100.0f, "100"},
    {1e-10f, "1E-10"},
    {-3.4e38f, "-3.4E+38"},
    {0.1f, "0.1"},
    {359.99f, "359.99"},
    {90.0f, "90"},
    {123456789.0f, "1.234568E+08"},
};

TEST(InvariantFormatTest, GeneralFormKeepsSevenDigitsAndTheExponentRule) {
    for (const FloatCase& c : kGeneral) {
        EXPECT_EQ(InvariantFormat::Float(c.value), c.text) << c.text;
    }
    EXPECT_EQ(InvariantFormat::Float(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(InvariantFormat::Float(-std::numeric_limits<float>::infinity()), "-Infinity");
}

// 0.125 is an exact tie and shows the direction: 0.13, where rounding to even would give 0.12.
TEST(InvariantFormatTest, TwoDecimalsRoundTheSevenDigitValueHalfAwayFromZero) {
    const FloatCase cases[] = {
        {3.14159f, "3.14"},
        {-0.5f, "-0.50"},
        {2.0f, "2.00"},
        {0.125f, "0.13"},
        {1.005f, "1.01"},
        {-1.005f, "-1.01"},
        {2.675f, "2.68"},
        {0.0f, "0.00"},
        {-0.0f, "0.00"},
        {-0.004f, "0.00"},
        {0.005f, "0.01"},
        {-3.25f, "-3.25"},
        {10.5f, "10.50"},
        {123456.7f, "123456.70"},
        {1e30f, "1000000000000000000000000000000.00"},
        {0.999f, "1.00"},
        {99.995f, "100.00"},
        {1e-20f, "0.00"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const FloatCase& c : cases) {
        EXPECT_EQ(InvariantFormat::F2(c.value), c.text) << c.text;
    }
}

// Digits left on the stack by an earlier call must not run into the exponent's text.
[[gnu::noinline]] void Scribble() {
    // Volatile keeps the writes from being dropped as unused.
    volatile char junk[512];
    for (char& c : const_cast<char(&)[512]>(junk)) {
        c = '7';
    }
}

TEST(InvariantFormatTest, TwoDecimalsReadOnlyTheirOwnDigits) {
    for (int i = 0; i < 4; ++i) {
        // Repeated before each call, since the call in between may have overwritten the digits.
        Scribble();
        EXPECT_EQ(InvariantFormat::F2(10.5f), "10.50");
        Scribble();
        EXPECT_EQ(InvariantFormat::F2(-3.25f), "-3.25");
    }
}

TEST(InvariantFormatTest, TheProcessLocaleChangesNothing) {
    test::ScopedLocale german("de_DE.UTF-8");
    // Without the locale the checks would run under the usual decimal point and show nothing, so
    // the test is skipped.
    if (!german.ok()) {
        GTEST_SKIP() << "no de_DE.UTF-8 locale on this machine";
    }
    EXPECT_EQ(InvariantFormat::Float(12.5f), "12.5");
    EXPECT_EQ(InvariantFormat::Float(1.5e-5f), "1.5E-05");
    EXPECT_EQ(InvariantFormat::F2(-1234.5f), "-1234.50");
}

} // namespace
} // namespace vor
