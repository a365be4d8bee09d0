// Util: conversions, time and text.
#include "shell/host/Util.h"

// GCC 12 flags std::regex's own automaton as maybe-uninitialized under the sanitizers (a
// false positive inside the standard library).
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include <charconv>
#include <cmath>
#include <limits>
#include <regex>

#include "platform/engine/core/Random.h"
#include "platform/engine/system/DateTime.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/ui/Localization.h"

namespace vor {

namespace {

// The result is a view into the caller's text, so it lives no longer than that text. The cast to
// unsigned char is needed because std::isspace is undefined for negative char values, which UTF-8
// bytes can be.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) {
        s.remove_prefix(1);
    }
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) {
        s.remove_suffix(1);
    }
    return s;
}

// A value as a whole number of type I: numbers round half to even, numeric text is parsed,
// nil and false are 0. Anything else is none, with the reason in `error`.
template <class I> std::optional<I> ToWhole(const lua::Value& o, std::string& error) {
    using Limits = std::numeric_limits<I>;
    switch (o.GetType()) {
    case lua::Type::Nil:
        return I{0};
    case lua::Type::Boolean:
        return static_cast<I>(o.AsBool() ? 1 : 0);
    case lua::Type::Integer: {
        const int64_t v = o.AsInteger();
        // The limits are widened to 64 bits before comparing, so for int32_t a value such as
        // 3000000000 is refused here instead of being cut by the cast.
        if (v >= static_cast<int64_t>(Limits::min()) && v <= static_cast<int64_t>(Limits::max())) {
            return static_cast<I>(v);
        }
        break;
    }
    case lua::Type::Number: {
        // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
        const double r = std::nearbyint(o.AsNumber()); // the default rounding: half to even
        // The upper bound is exclusive: max() + 1 is exact in double, max() may not be.
        if (std::isfinite(r) && r >= static_cast<double>(Limits::min()) && r < -static_cast<double>(Limits::min())) {
            return static_cast<I>(r);
        }
        break;
    }
    case lua::Type::String: {
        std::string_view text = Trim(o.AsString());
        // std::from_chars accepts a minus sign but no plus sign, so one leading plus is dropped by
        // hand.
        if (!text.empty() && text.front() == '+') {
            text.remove_prefix(1);
        }
        I v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // The whole text must be consumed: "12abc" stops after two characters and is refused, and
        // so is "1.5", although the number 1.5 would round to 2. Digits that overflow the type set
        // ec and end in the same message.
        if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) {
            return v;
        }
        error = "'" + std::string(o.AsString()) + "' is not a whole number";
        return std::nullopt;
    }
    default:
        error = std::string("a ") + o.TypeName() + " is not a number";
        return std::nullopt;
    }
    // Reached from the Integer and Number cases that break out of the switch; the other failures
    // have returned with their own message.
    error = "the value is out of range";
    return std::nullopt;
}

// Appends the UTF-16 code units of the UTF-8 text; malformed bytes become U+FFFD.
void Utf16Units(std::string_view text, std::u16string& out) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell how many continuation bytes follow: 110 means one, 1110
        // two, 11110 three. A stray continuation byte matches none of them and gives -1.
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        // A sequence cut off by the end of the text is bad. The negative case is tested first, so
        // -1 is not converted to an unsigned offset.
        bool bad = extra < 0 || i + static_cast<std::size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0);
        if (!bad) {
            for (int k = 1; k <= extra; ++k) {
                const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
                if ((c >> 6) != 2) {
                    bad = true;
                    break;
                }
                cp = (cp << 6) | (c & 0x3F);
            }
        }
        if (bad || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(u'\uFFFD');
            // Just one byte is skipped, so decoding resumes at the next one. A three-byte sequence
            // cut after two bytes therefore yields two replacement characters.
            ++i;
            continue;
        }
        i += static_cast<std::size_t>(extra) + 1;
        if (cp >= 0x10000) {
            // Code points above 0xFFFF become a surrogate pair. For U+1F600 the remainder is
            // 0xF600, whose upper bits 0x3D give D83D and whose lower ten bits 0x200 give DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
}

} // namespace

// Lenient form of ReadInt: a value that does not convert yields 0. A caller that must tell this
// from a real 0 needs ReadInt.
int32_t Util::Int(const lua::Value& o) {
    VOR_HOOK(&Util::Int, o);
    std::string error;
    const std::optional<int32_t> v = ReadInt(o, error);
    VOR_FAIL_COND_V(!v, 0, error);
    return *v;
}

int64_t Util::Long(const lua::Value& o) {
    VOR_HOOK(&Util::Long, o);
    std::string error;
    const std::optional<int64_t> v = ReadLong(o, error);
    VOR_FAIL_COND_V(!v, 0, error);
    return *v;
}

float Util::Float(const lua::Value& o) {
    VOR_HOOK(&Util::Float, o);
    std::string error;
    const std::optional<float> v = ReadFloat(o, error);
    VOR_FAIL_COND_V(!v, 0.0f, error);
    return *v;
}

std::optional<int32_t> Util::ReadInt(const lua::Value& o, std::string& error) {
    VOR_HOOK(&Util::ReadInt, o, error);
    return ToWhole<int32_t>(o, error);
}

// Integer values stay integers all the way and do not pass through a double, so large 64-bit ids
// keep their last digits.
std::optional<int64_t> Util::ReadLong(const lua::Value& o, std::string& error) {
    VOR_HOOK(&Util::ReadLong, o, error);
    return ToWhole<int64_t>(o, error);
}

// Nil leaves the initial 0, and a successful result is rounded to two decimals.
std::optional<float> Util::ReadFloat(const lua::Value& o, std::string& error) {
    VOR_HOOK(&Util::ReadFloat, o, error);
    double v = 0.0;
    if (o.IsNumber()) {
        v = o.AsNumber();
    } else if (o.GetType() == lua::Type::Boolean) {
        v = o.AsBool() ? 1.0 : 0.0;
    } else if (o.IsString()) {
        const std::string_view text = Trim(o.AsString());
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
            error = "'" + std::string(o.AsString()) + "' is not a number";
            return std::nullopt;
        }
    } else if (!o.IsNil()) {
        error = std::string("a ") + o.TypeName() + " is not a number";
        return std::nullopt;
    }
    // Narrowing to float comes first, so the rounding works on the value a float can hold. 3.14159
    // becomes 3.14, and the exact tie 0.125 becomes 12.5, then 12, then 0.12.
    const double single = static_cast<double>(static_cast<float>(v));
    return static_cast<float>(std::nearbyint(single * 100.0) / 100.0);
}

int Util::Random(int min, int max) {
    // Random is overloaded, so its address needs the signature spelled out.
    VOR_HOOK_AS(int (*)(int, int), &Util::Random, min, max);
    return engine::Random::Range(min, max);
}

float Util::Random(float min, float max) {
    VOR_HOOK_AS(float (*)(float, float), &Util::Random, min, max);
    return engine::Random::Range(min, max);
}

// Keeps what follows the last underscore: "a_b_42" gives "42", "42" is returned whole, and a
// trailing underscore gives an empty string.
std::string Util::Uid(std::string_view uid) {
    VOR_HOOK(&Util::Uid, uid);
    const auto at = uid.rfind('_');
    return std::string(at == std::string_view::npos ? uid : uid.substr(at + 1));
}

// Milliseconds since the Unix epoch, in UTC.
int64_t Util::GetTime() {
    VOR_HOOK(&Util::GetTime);
    return (engine::DateTime::UtcNowTicks() - engine::DateTime::UnixEpochTicks) / engine::DateTime::TicksPerMillisecond;
}

// No epoch is subtracted here and the ticks come from NowTicks, so the result must not be compared
// with GetTime.
int64_t Util::CurrentTimeMillis() {
    VOR_HOOK(&Util::CurrentTimeMillis);
    return engine::DateTime::NowTicks() / engine::DateTime::TicksPerMillisecond;
}

// Takes milliseconds and leaves out zero parts. 3725000 is 3725 seconds, so 62 minutes and 5
// seconds, then 1 hour, 2 minutes, 5 seconds. Exactly 60 seconds stays 60 seconds, and 3600 to
// 3659 seconds still count as 60 minutes. Less than one second gives an empty string.
std::string Util::FormatLongToTimeStr(int64_t l) {
    VOR_HOOK(&Util::FormatLongToTimeStr, l);
    const auto t = static_cast<int32_t>(l / 1000);
    int32_t h = 0, m = 0, s = t;
    if (t > 60) {
        m = t / 60;
        s = t % 60;
        if (t > 3600 + 59) {
            h = t / 3600;
            m %= 60;
        }
    }
    try {
        std::string out;
        if (h > 0) {
            out += std::to_string(h) + " " + ui::Localization::Get("时");
        }
        if (m > 0) {
            out += " " + std::to_string(m) + " " + ui::Localization::Get("分");
        }
        if (s >= 1) {
            out += " " + std::to_string(s) + " " + ui::Localization::Get("秒");
        }
        return out;
    } catch (...) {
        return "-1";
    }
}

// Writes five characters per UTF-16 unit, a "u" and four lowercase hex digits without a backslash:
// "A" becomes "u0041". A character beyond 0xFFFF produces two such groups.
std::string Util::StringToUnicode(std::string_view text) {
    VOR_HOOK(&Util::StringToUnicode, text);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::u16string units;
    Utf16Units(text, units);
    std::string out;
    out.reserve(units.size() * 5);
    for (char16_t u : units) {
        out += 'u';
        for (int shift = 12; shift >= 0; shift -= 4) {
            out += kDigits[(u >> shift) & 15];
        }
    }
    return out;
}

// Returns whole matches, not capture groups, as copies that outlive the input. Matching ignores
// case.
std::vector<std::string> Util::Matchs(std::string_view input, std::string_view pattern) {
    VOR_HOOK(&Util::Matchs, input, pattern);
    std::vector<std::string> found;
    try {
        const std::regex re(pattern.begin(), pattern.end(),
                            std::regex::ECMAScript | std::regex::icase | std::regex::multiline);
        for (std::cregex_iterator it(input.begin(), input.end(), re), end; it != end; ++it) {
            found.push_back(it->str());
        }
    } catch (const std::exception& e) {
        VOR_ERROR(std::string(pattern) + " : " + e.what());
        // The search itself can throw after some matches were stored, so a failure leaves an empty
        // list and not a partial one.
        found.clear();
    }
    return found;
}

std::vector<std::string> Util::MatchsDomain(std::string_view input) {
    VOR_HOOK(&Util::MatchsDomain, input);
    // A label has 1 to 63 characters, and at least one dot is required, so a bare word does not
    // match.
    return Matchs(input, R"([a-zA-Z0-9][-a-zA-Z0-9]{0,62}(\.[a-zA-Z0-9][-a-zA-Z0-9]{0,62})+)");
}

} // namespace vor
