/*
 * Builds label strings from names, numbers and second counts. Names pass through PeerText for
 * cutting and escaping, and the finished items go to the positional formatter by index. Numbers
 * are converted with to_chars, which ignores the locale.
 */
#include "battle/hud/widgets/HudFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "battle/hud/widgets/ScreenText.h"
#include "net/NetworkHost.h"

namespace vor::hud {

// Returns a reference to the one stored limit, so assigning to it changes later FormatName calls.
std::size_t& FormatNameLength() {
    static std::size_t length = 32;
    return length;
}

std::string FormatName(std::string_view name) {
    return PeerText(name, FormatNameLength());
}

std::string FormatNames(std::string_view format, std::initializer_list<std::string_view> names) {
    std::vector<std::string> items;
    items.reserve(names.size());
    for (std::string_view name : names) {
        items.push_back(FormatName(name));
    }
    return Network::FormatPositional(format, items);
}

namespace {

std::string Number(double value, bool fixedTwo) {
    std::array<char, 64> buf{};
    const auto [end, ec] = fixedTwo
                               ? std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, 2)
                               : std::to_chars(buf.data(), buf.data() + buf.size(), value);
    // The shortest form fits the 64 characters, but a huge value with two decimals may not; it
    // then becomes an empty string.
    return ec == std::errc{} ? std::string(buf.data(), end) : std::string();
}

} // namespace

std::string ClockText(std::int32_t value) {
    // Single-precision division and remainder, truncated, as the clocks were written.
    const float seconds = static_cast<float>(std::max<std::int32_t>(value, 0));
    // For 125 the quotient 2.08 truncates to 2 and the remainder is 5, giving "02:05". Floats hold
    // whole numbers exactly up to 16777216; larger counts may be rounded first.
    const auto minutes = static_cast<long long>(seconds / 60.0f);
    const auto rest = static_cast<long long>(std::fmod(seconds, 60.0f));
    char buf[32];
    std::snprintf(buf, sizeof(buf), "%02lld:%02lld", minutes, rest);
    return buf;
}

std::string FormatValue(std::string_view format, std::string_view caption, double value) {
    // The positional formatter knows no number formats: "{1:F}" becomes a third item.
    std::string pattern;
    pattern.reserve(format.size());
    constexpr std::string_view kFixed = "{1:F}";
    for (std::size_t i = 0; i < format.size();) {
        // Escaped braces are copied as a pair first; otherwise the second brace of "{{1:F}" would
        // start a match below.
        if (format.compare(i, 2, "{{") == 0) {
            pattern += "{{";
            i += 2;
        } else if (format.compare(i, kFixed.size(), kFixed) == 0) {
            pattern += "{2}";
            i += kFixed.size();
        } else {
            pattern += format[i++];
        }
    }
    // With "HP" and 2.5, "{0}: {1:F}" has become "{0}: {2}" and yields "HP: 2.50". The caption is
    // not escaped here.
    const std::array<std::string, 3> items{std::string(caption), Number(value, false), Number(value, true)};
    return Network::FormatPositional(pattern, items);
}

} // namespace vor::hud
