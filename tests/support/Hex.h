/*
 * Turns hex text into bytes and bytes back into text, so test tables and failure messages stay
 * readable. What ToHex writes, uppercase pairs with single spaces, FromHex reads back to the same
 * bytes.
 */
#pragma once
// Hex text for test tables: bytes are written as "08 00 1A 03"; anything that is not a hex
// digit separates nothing and is skipped.

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vor::test {

inline std::vector<uint8_t> FromHex(std::string_view hex) {
    std::vector<uint8_t> out;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        return -1;
    };
    // Holds the first digit of a pair, or -1 when none is waiting. Skipped characters leave it
    // alone, so "1A" and "1 A" both give 1 * 16 + 10 = 26.
    int high = -1;
    for (char c : hex) {
        const int n = nibble(c);
        if (n < 0) {
            continue;
        }
        if (high < 0) {
            high = n;
        } else {
            out.push_back(static_cast<uint8_t>(high * 16 + n));
            high = -1;
        }
    }
    // The failure is not fatal: the unpaired digit is dropped and the complete bytes are returned.
    EXPECT_LT(high, 0) << "odd number of hex digits in \"" << hex << "\"";
    return out;
}

inline std::string ToHex(std::span<const uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (uint8_t b : bytes) {
        if (!out.empty()) {
            out += ' ';
        }
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

} // namespace vor::test
