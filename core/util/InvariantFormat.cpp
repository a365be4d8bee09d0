/*
 * Writes floats as short general text or with two fixed decimals. Float wraps AppendFloat, which
 * adds to the caller's string without clearing it, and F2 sends non-finite values through Float so
 * that both forms spell them alike. Finite non-zero values are first reduced to seven significant
 * digits and a power of ten; the decimal point is then placed by text and integer work alone, with
 * no further floating-point rounding.
 */
#include "core/util/InvariantFormat.h"

#include "platform/hook/Hook.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace vor {

void InvariantFormat::AppendFloat(std::string& out, float value) {
    VOR_HOOK(&InvariantFormat::AppendFloat, out, value);
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
        return;
    }
    if (value == 0.0f) {
        out += '0'; // also negative zero
        return;
    }
    // Seven significant digits, rounded from the float's exact value: "d.dddddde±x".
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, static_cast<double>(value), std::chars_format::scientific, 6);
    const std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
    const std::size_t e = sci.find('e');
    const bool negative = sci.front() == '-';
    std::string digits;
    for (char c : sci.substr(0, e)) {
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    // The exponent still holds the size, so zeros dropped here can be put back below: 130 becomes
    // "13" with exponent 2. The size test keeps at least one digit.
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    // Copied into a string because atoi needs a terminator, which to_chars does not write.
    const int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());
    if (negative) {
        out += '-';
    }
    const int count = static_cast<int>(digits.size());
    if (exponent >= 7 || exponent <= -5) {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += exponent < 0 ? "E-" : "E+";
        const int magnitude = std::abs(exponent);
        // The exponent has at least two digits, so 5 is written as "05".
        if (magnitude < 10) {
            out += '0';
        }
        out += std::to_string(magnitude);
    } else if (exponent < 0) {
        out += "0.";
        // 0.0015f has digits "15" and exponent -3, so two zeros go between the point and the
        // digits.
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    } else if (count <= exponent + 1) {
        out += digits;
        // Restores the stripped zeros of a whole number: "13" with exponent 2 needs 2 + 1 - 2 = 1
        // zero.
        out.append(static_cast<std::size_t>(exponent + 1 - count), '0');
    } else {
        // 12.5f has digits "125" and exponent 1, so two digits stand before the point and the rest
        // after it.
        out.append(digits, 0, static_cast<std::size_t>(exponent + 1));
        out += '.';
        out.append(digits, static_cast<std::size_t>(exponent + 1));
    }
}

std::string InvariantFormat::Float(float value) {
    VOR_HOOK(&InvariantFormat::Float, value);
    std::string out;
    AppendFloat(out, value);
    return out;
}

std::string InvariantFormat::F2(float value) {
    VOR_HOOK(&InvariantFormat::F2, value);
    if (!std::isfinite(value)) {
        return Float(value);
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
    // The text is not terminated: the exponent is read within it only.
    const std::string exponentText(static_cast<const char*>(p != res.ptr ? p + 1 : p), static_cast<const char*>(res.ptr));
    const int exponent = std::atoi(exponentText.c_str());
    // |value| = mantissa × 10^(exponent − 6); hundredths = mantissa × 10^(exponent − 4).
    std::string whole;
    std::uint64_t hundredths = 0;
    const int shift = exponent - 4;
    if (shift >= 0) {
        if (exponent >= 6) {
            // An integer: the digits and the zeros after them.
            whole = std::to_string(mantissa) + std::string(static_cast<std::size_t>(exponent - 6), '0');
        } else {
            hundredths = mantissa * (shift == 0 ? 1 : 10);
        }
    } else if (-shift <= 7) {
        // Exponent -3 is the lowest that can still reach a hundredth: 0.005f gives (5000000 +
        // 5000000) / 10000000 = 1. Below it hundredths stays 0 and the text is "0.00".
        std::uint64_t scale = 1;
        for (int i = 0; i < -shift; ++i) {
            scale *= 10;
        }
        hundredths = (mantissa + scale / 2) / scale; // half away from zero on the magnitude
    }
    std::string out;
    if (!whole.empty()) {
        out = whole + ".00";
    } else {
        if (hundredths == 0) {
            return "0.00";
        }
        // The remainder needs its leading zero back: 1205 hundredths split into 12 and 5, written
        // "12.05".
        const std::uint64_t frac = hundredths % 100;
        out = std::to_string(hundredths / 100) + (frac < 10 ? ".0" : ".") + std::to_string(frac);
    }
    return value < 0.0f ? "-" + out : out;
}

} // namespace vor
