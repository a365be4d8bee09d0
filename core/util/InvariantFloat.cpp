/*
 * Turns floats into text through std::to_chars, which ignores the process locale. Both formatters
 * hand non-finite values to one shared helper before anything else. The two-decimal form then
 * takes seven significant digits as text and does the rest in integer arithmetic, so binary
 * fractions cannot disturb the rounding, while the general form returns what to_chars writes.
 */
#include "core/util/InvariantFloat.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace vor::text {

namespace {

std::string NonFinite(float value) {
    // Tested first because NaN compares false with everything and would otherwise come out as
    // "Infinity".
    if (std::isnan(value)) {
        return "NaN";
    }
    return value < 0.0f ? "-Infinity" : "Infinity";
}

} // namespace

std::string FormatF2(float value) {
    if (!std::isfinite(value)) {
        return NonFinite(value);
    }
    // 7 significant digits as d.dddddde±x: the digits are exact decimal text from here on.
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 6);
    std::uint64_t mantissa = 0;
    const char* p = buf;
    for (; p != res.ptr && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
        }
    }
    const int exponent = p != res.ptr ? std::atoi(p + 1) : 0;
    // |value| = mantissa × 10^(exponent − 6); hundredths = mantissa × 10^(exponent − 4).
    std::string whole;
    std::uint64_t hundredths = 0;
    const int shift = exponent - 4;
    if (shift >= 0) {
        if (exponent >= 6) {
            // An integer: the digits and the zeros after them.
            whole = std::to_string(mantissa) + std::string(static_cast<std::size_t>(exponent - 6), '0');
        } else {
            // With exponent 4 the mantissa already counts hundredths; with 5 it lacks one digit,
            // so 123456.7f turns 1234567 into 12345670.
            hundredths = mantissa * (shift == 0 ? 1 : 10);
        }
    } else if (-shift <= 7) {
        std::uint64_t scale = 1;
        for (int i = 0; i < -shift; ++i) {
            scale *= 10;
        }
        // For 1.005f the mantissa is 1005000 and scale 10000, so (1005000 + 5000) / 10000 = 101
        // hundredths.
        hundredths = (mantissa + scale / 2) / scale; // half away from zero on the magnitude
    }
    std::string out;
    if (!whole.empty()) {
        out = whole + ".00";
    } else {
        // Returning before the sign is added keeps -0.001f from becoming "-0.00".
        if (hundredths == 0) {
            return "0.00";
        }
        const std::uint64_t frac = hundredths % 100;
        out = std::to_string(hundredths / 100) + (frac < 10 ? ".0" : ".") + std::to_string(frac);
    }
    return value < 0.0f ? "-" + out : out;
}

std::string FormatG7(float value) {
    if (!std::isfinite(value)) {
        return NonFinite(value);
    }
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
    return std::string(buf, res.ptr);
}

} // namespace vor::text
