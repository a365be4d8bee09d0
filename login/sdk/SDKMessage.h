#pragma once
// SDKMessage: one SDK message (a JSON object) read in place. The text is validated once and
// each top-level member is kept as a view of its value's text, so an image member of
// megabytes is neither copied nor decoded until asked for; small members are read through the
// JSON reader when they need it. The text must outlive the message.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vor {

class SDKMessage {
public:
    // Nothing (and the reason in `error`) when the text is not one JSON object.
    static std::optional<SDKMessage> Parse(std::string_view text, std::string* error = nullptr);

    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    // A string member as it is, a number or boolean as its JSON text; nothing when absent or null.
    std::optional<std::string> Text(std::string_view key) const;
    // The characters of a string member without escapes, in place; nothing for any other member.
    std::optional<std::string_view> PlainString(std::string_view key) const;
    bool IsString(std::string_view key) const;
    // The member's value through the JSON reader; a discarded value when absent.
    nlohmann::json Value(std::string_view key) const;

private:
    enum class Kind { String, Null, Other };
    struct Member {
        std::string key;
        std::string_view raw; // the value's text, quotes included for a string
        Kind kind = Kind::Other;
        bool escaped = false;
    };
    const Member* Find(std::string_view key) const;

    std::vector<Member> m_members;
};

} // namespace vor
