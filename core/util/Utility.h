#pragma once
// Small helpers of the login and SDK bridge: wall-clock milliseconds, web-state flags,
// byte counts as text and tolerant integer parsing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vor {

class Utility {
public:
    // Local wall-clock time in milliseconds since 0001-01-01 00:00.
    static int64_t CurrentTimeMillis();
    static void SetBit(int32_t& webState, int32_t artDownload, bool isHasArtDownload);
    // True when every bit of `artDownload` is set.
    static bool IsBit(int32_t webState, int32_t artDownload);
    // "512.00 Byte", "1.00 K", "1.50 M", "2.00 G".
    static std::string GetUnitStr(int64_t size);
    // The text as a 32-bit integer, or 0.
    static int32_t parseInt(std::optional<std::string_view> text);
    // The text as a 32-bit integer, or `defaultValue` when absent, empty or malformed.
    static int32_t IntParse(std::optional<std::string_view> value, int32_t defaultValue);
};

namespace text {
// The text without surrounding white space (space, tab, line breaks, vertical tab, form feed).
std::string_view Trim(std::string_view text);
// Decimal 32-bit integer with optional sign and surrounding white space, independent of
// the locale. Empty when the text is not such a number.
std::optional<int32_t> ParseInt32(std::string_view text);
// The same for 64-bit integers (ids).
std::optional<int64_t> ParseInt64(std::string_view text);
// Floating-point number with optional sign, exponent and surrounding white space,
// independent of the locale.
std::optional<float> ParseFloat(std::string_view text);
} // namespace text

} // namespace vor
