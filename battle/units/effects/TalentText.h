#pragma once
// The conversions of talent and trait data texts: cut at a separator, plain numbers that read
// as 0 when malformed, and strict numbers that log one error line and leave the caller to
// reject the row.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/Utility.h"
#include "platform/log/Log.h"

namespace vor::talenttext {

// Every piece between separators, empty ones included; an empty text gives one empty piece.
inline std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) {
            return parts;
        }
        start = at + 1;
    }
}

inline std::int32_t Int(std::string_view text) {
    return text::ParseInt32(text).value_or(0);
}

inline std::optional<float> Float(std::string_view text) {
    return text::ParseFloat(text);
}

inline std::optional<std::int32_t> StrictInt(std::string_view text, std::string_view owner) {
    auto value = text::ParseInt32(text);
    if (!value) {
        log::Error(std::string(owner) + " : not a whole number : " + std::string(text));
    }
    return value;
}

inline std::optional<float> StrictFloat(std::string_view text, std::string_view owner) {
    auto value = text::ParseFloat(text);
    if (!value) {
        log::Error(std::string(owner) + " : not a number : " + std::string(text));
    }
    return value;
}

} // namespace vor::talenttext
