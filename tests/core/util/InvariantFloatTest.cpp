// Floats written the same in every locale: two fixed decimals and the 7-digit form.

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>

#include "core/util/InvariantFloat.h"

namespace vor::test {
namespace {

// Rounding starts from the value cut to seven digits, not from the exact binary one. 1.005f is
// stored slightly below 1.005 and would give 1.00 directly; as 1.005000 it is a tie and goes to
// 1.01. Results that round to zero carry no minus sign.
TEST(InvariantFloatTest, TwoDecimalsRoundTheSevenDigitValueHalfAwayFromZero) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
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
    for (const Case& c : cases) {
        EXPECT_EQ(text::FormatF2(c.value), c.text) << c.value;
    }
}

TEST(InvariantFloatTest, TheProcessLocaleChangesNothing) {
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr && std::setlocale(LC_ALL, "fr_FR.UTF-8") == nullptr) {
        GTEST_SKIP() << "no locale with a decimal comma here";
    }
    EXPECT_EQ(text::FormatF2(-1234.5f), "-1234.50");
    EXPECT_EQ(text::FormatG7(0.1f), "0.1");
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_ALL, before.c_str());
}

TEST(InvariantFloatTest, TheGeneralFormKeepsSevenDigits) {
    EXPECT_EQ(text::FormatG7(90.0f), "90");
    EXPECT_EQ(text::FormatG7(1.0f / 3.0f), "0.3333333");
    EXPECT_EQ(text::FormatG7(123456789.0f), "1.234568e+08");
}

} // namespace
} // namespace vor::test
