/*
 * Gathers clock, bit-flag, byte-size and integer-parsing helpers, none of which keeps state. The
 * text parsers share one template that trims, handles the plus sign and insists that the whole
 * text is a number, reporting failure as an empty optional. The Utility parsers build on them and
 * turn that failure into a logged error and a fallback value.
 */
#include "core/util/Utility.h"

#include "platform/engine/system/DateTime.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

#include <charconv>

namespace vor {

namespace text {
namespace {

bool IsBlank(char c) {
    // The range from tab to carriage return covers line feed, vertical tab and form feed too.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Both parsers take surrounding space and one leading '+', but never "+-".
template <typename T, typename Format> std::optional<T> ParseNumber(std::string_view text, Format format) {
    std::string_view s = Trim(text);
    // std::from_chars does not accept a leading '+', so it is removed here. Without the check that
    // follows, "+-5" would then parse as -5.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') {
            return std::nullopt;
        }
    }
    if (s.empty()) {
        return std::nullopt;
    }
    T value{};
    // The last argument is the base for integers and the chars_format for floats, which lets one
    // template serve both.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, format);
    // Requiring the end to match rejects trailing text such as "12abc"; a value out of range for T
    // fails through ec.
    if (ec != std::errc() || end != s.data() + s.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

std::optional<int32_t> ParseInt32(std::string_view text) {
    return ParseNumber<int32_t>(text, 10);
}

std::optional<int64_t> ParseInt64(std::string_view text) {
    return ParseNumber<int64_t>(text, 10);
}

std::optional<float> ParseFloat(std::string_view text) {
    return ParseNumber<float>(text, std::chars_format::general);
}

} // namespace text

int64_t Utility::CurrentTimeMillis() {
    VOR_HOOK(&Utility::CurrentTimeMillis);
    // A tick is 100 ns, so 10000 make a millisecond; the division drops the remainder.
    return engine::DateTime::NowTicks() / 10000;
}

// The second argument is a mask, not a bit index: setting 2 in 5 gives 7, and clearing 4 in 7
// gives 3.
void Utility::SetBit(int32_t& webState, int32_t artDownload, bool isHasArtDownload) {
    VOR_HOOK(&Utility::SetBit, webState, artDownload, isHasArtDownload);
    // Bitwise, so a flag set twice (or cleared twice) cannot carry into other bits.
    if (isHasArtDownload) {
        webState |= artDownload;
    } else {
        webState &= ~artDownload;
    }
}

bool Utility::IsBit(int32_t webState, int32_t artDownload) {
    VOR_HOOK(&Utility::IsBit, webState, artDownload);
    // Comparing with the mask demands all its bits: state 2 fails mask 6. A mask of 0 is true for
    // any state.
    return (webState & artDownload) == artDownload;
}

namespace {

// Two decimals with a "." separator, whatever the process locale.
std::string TwoDecimals(double value, const char* unit) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 2);
    std::string out(buffer, ec == std::errc() ? end : buffer);
    out += unit;
    return out;
}

} // namespace

std::string Utility::GetUnitStr(int64_t size) {
    VOR_HOOK(&Utility::GetUnitStr, size);
    const double value = static_cast<double>(size);
    // Negative sizes also end here and stay in bytes. Units are chosen before rounding, so 1048575
    // is written "1024.00 K".
    if (size < 1024) {
        return TwoDecimals(value, " Byte");
    }
    if (size < 1048576) {
        return TwoDecimals(value / 1024.0, " K");
    }
    if (size < 1073741824) {
        return TwoDecimals(value / 1048576.0, " M");
    }
    return TwoDecimals(value / 1073741824.0, " G");
}

int32_t Utility::parseInt(std::optional<std::string_view> text) {
    VOR_HOOK(&Utility::parseInt, text);
    // Absent or empty text is a quiet 0, while text of blanks alone goes on to the parser, fails
    // and is logged.
    if (!text || text->empty()) {
        return 0;
    }
    // Before "::" only namespaces and types are looked up, so the parameter named text does not
    // hide the namespace.
    if (auto value = text::ParseInt32(*text)) {
        return *value;
    }
    VOR_ERROR("\"" + std::string(*text) + "\" is not an integer");
    return 0;
}

int32_t Utility::IntParse(std::optional<std::string_view> value, int32_t defaultValue) {
    VOR_HOOK(&Utility::IntParse, value, defaultValue);
    if (!value || value->empty()) {
        return defaultValue;
    }
    if (auto parsed = text::ParseInt32(*value)) {
        return *parsed;
    }
    // Malformed or out-of-range text is logged, but the caller cannot tell the fallback from a
    // parsed number of the same value.
    VOR_ERROR("\"" + std::string(*value) + "\" is not an integer");
    return defaultValue;
}

} // namespace vor
