#include "core/util/InvariantFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace vor {

void InvariantFormat::AppendFloat(std::string& out, float value) {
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
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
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
        if (magnitude < 10) {
            out += '0';
        }
        out += std::to_string(magnitude);
    } else if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    } else if (count <= exponent + 1) {
        out += digits;
        out.append(static_cast<std::size_t>(exponent + 1 - count), '0');
    } else {
        out.append(digits, 0, static_cast<std::size_t>(exponent + 1));
        out += '.';
        out.append(digits, static_cast<std::size_t>(exponent + 1));
    }
}

std::string InvariantFormat::Float(float value) {
    std::string out;
    AppendFloat(out, value);
    return out;
}

std::string InvariantFormat::Fixed(float value, int decimals) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, static_cast<double>(value), std::chars_format::fixed,
                                   decimals < 0 ? 0 : decimals);
    if (res.ec != std::errc{}) {
        return Float(value); // too long for the buffer: huge magnitudes only
    }
    return std::string(buf, res.ptr);
}

} // namespace vor
