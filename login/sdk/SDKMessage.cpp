/*
 * Validates JSON text in one pass and indexes its top-level members without building a document
 * tree. Parse drives Scanner over the text with a single cursor: each Scanner method starts at the
 * cursor, moves it past what it accepted, and reports failure by returning false with a reason
 * stored. Parse uses the cursor before and after a value to cut the raw view it stores. The
 * lookups then go through Find and call the JSON library only for values that cannot be cut
 * straight from the text.
 */
#include "login/sdk/SDKMessage.h"

#include "platform/hook/Hook.h"

#include <cstring>

namespace vor {

namespace {
// Value and Container call each other recursively, so this bounds stack use. The outermost object
// counts as level 1, since Parse starts its values at depth 1, so 255 further levels may open
// inside it.
constexpr int kMaxDepth = 256;

class Scanner {
public:
    explicit Scanner(std::string_view text) : s(text) {}

    std::string_view s;
    std::size_t i = 0;
    const char* error = nullptr;

    // Keeps the first reason only. An inner failure is the precise one, and callers such as
    // Container call Fail again while unwinding. Returning false lets a check end with return
    // Fail(...).
    bool Fail(const char* why) {
        if (error == nullptr) {
            error = why;
        }
        return false;
    }
    void Blank() {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) {
            ++i;
        }
    }
    // Blanks are skipped even when the character does not match, so after a failed Eat the cursor
    // stands on the next significant character or at the end.
    bool Eat(char c) {
        Blank();
        if (i < s.size() && s[i] == c) {
            ++i;
            return true;
        }
        return false;
    }
    static bool Hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

    // At the opening quote; leaves `i` after the closing one.
    bool String(bool& escaped) {
        ++i;
        for (;;) {
            // The long runs of an image member: find the next quote or backslash in bulk.
            const char* from = s.data() + i;
            const std::size_t left = s.size() - i;
            // For the text "a\"b" with its quotes, the first pass finds the quote at 3 and the
            // backslash at 2, so it stops at 2 and consumes the escape. The next pass starts at 4,
            // finds the closing quote at 5 and leaves the cursor at 6.
            const void* quote = std::memchr(from, '"', left);
            const std::size_t end = quote ? static_cast<const char*>(quote) - s.data() : s.size();
            const void* slash = std::memchr(from, '\\', end - i);
            const std::size_t stop = slash ? static_cast<const char*>(slash) - s.data() : end;
            for (std::size_t k = i; k < stop; ++k) {
                // The cast matters where char is signed: bytes of UTF-8 sequences from 0x80 up
                // would otherwise be negative and be refused as control characters.
                if (static_cast<unsigned char>(s[k]) < 0x20) {
                    return Fail("a control character in a string");
                }
            }
            if (stop >= s.size()) {
                return Fail("an unterminated string");
            }
            i = stop;
            if (s[i] == '"') {
                ++i;
                return true;
            }
            // Only recorded here, not decoded. It tells the readers later whether the characters
            // between the quotes can be used as they stand.
            escaped = true;
            if (++i >= s.size()) {
                return Fail("an unterminated string");
            }
            const char e = s[i++];
            if (e == 'u') {
                for (int k = 0; k < 4; ++k, ++i) {
                    if (i >= s.size() || !Hex(s[i])) {
                        return Fail("a bad \\u escape");
                    }
                }
            } else if (std::strchr("\"\\/bfnrt", e) == nullptr || e == '\0') {
                // strchr also matches the terminating zero of its list, so a zero byte after the
                // backslash needs the separate test to be refused.
                return Fail("a bad escape");
            }
        }
    }
    // Checks the word's length only. In truex the word is accepted and the caller then fails on
    // the x, where it expects a comma or closing bracket.
    bool Literal(std::string_view word) {
        if (s.substr(i, word.size()) != word) {
            return Fail("an invalid literal");
        }
        i += word.size();
        return true;
    }
    bool Digits() {
        const std::size_t from = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            ++i;
        }
        return i > from || Fail("a bad number");
    }
    // The caller has checked that a character exists at the cursor. A leading 0 ends the integer
    // part, so 01 stops after the 0 and the caller refuses the 1; 1. fails because Digits wants at
    // least one digit.
    bool Number() {
        if (s[i] == '-') {
            ++i;
        }
        if (i < s.size() && s[i] == '0') {
            ++i;
        } else if (!Digits()) {
            return false;
        }
        if (i < s.size() && s[i] == '.') {
            ++i;
            if (!Digits()) {
                return false;
            }
        }
        if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
            ++i;
            if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
                ++i;
            }
            if (!Digits()) {
                return false;
            }
        }
        return true;
    }
    bool Value(int depth, bool& escaped) {
        Blank();
        if (i >= s.size()) {
            return Fail("a missing value");
        }
        switch (s[i]) {
        case '"':
            return String(escaped);
        case '{':
            return Container(depth + 1, '}', true);
        case '[':
            return Container(depth + 1, ']', false);
        case 't':
            return Literal("true");
        case 'f':
            return Literal("false");
        case 'n':
            return Literal("null");
        default:
            if (s[i] == '-' || (s[i] >= '0' && s[i] <= '9')) {
                return Number();
            }
            return Fail("an unexpected character");
        }
    }
    // At the opening bracket of a nested object or array.
    bool Container(int depth, char close, bool object) {
        if (depth > kMaxDepth) {
            return Fail("nesting too deep");
        }
        ++i;
        if (Eat(close)) {
            return true;
        }
        for (;;) {
            // Local to each element, so escapes inside a nested value do not mark the top-level
            // member as escaped.
            bool escaped = false;
            if (object) {
                Blank();
                if (i >= s.size() || s[i] != '"' || !String(escaped)) {
                    return Fail("a member without a name");
                }
                if (!Eat(':')) {
                    return Fail("a missing ':'");
                }
            }
            // After a comma a value is required: [1,] fails here because Value meets the closing
            // bracket.
            if (!Value(depth, escaped)) {
                return false;
            }
            if (Eat(close)) {
                return true;
            }
            if (!Eat(',')) {
                return Fail("a missing ',' or closing bracket");
            }
        }
    }
};
} // namespace

std::optional<SDKMessage> SDKMessage::Parse(std::string_view text, std::string* error) {
    VOR_HOOK(&SDKMessage::Parse, text, error);
    Scanner in(text);
    SDKMessage message;
    // The scanner's own reason wins; the argument is used only for checks Parse makes itself.
    auto failed = [&](const char* why) -> std::optional<SDKMessage> {
        if (error != nullptr) {
            *error = std::string("not a JSON object: ") + (in.error ? in.error : why);
        }
        return std::nullopt;
    };
    if (!in.Eat('{')) {
        return failed("no '{'");
    }
    if (!in.Eat('}')) {
        for (;;) {
            in.Blank();
            if (in.i >= text.size() || text[in.i] != '"') {
                return failed("a member without a name");
            }
            const std::size_t keyFrom = in.i;
            bool keyEscaped = false;
            if (!in.String(keyEscaped)) {
                return failed("");
            }
            Member member;
            // The slice keeps both quotes, so it is a complete JSON string for the parser; the
            // unescaped branch strips them instead.
            const std::string_view key = text.substr(keyFrom, in.i - keyFrom);
            member.key =
                keyEscaped ? nlohmann::json::parse(key).get<std::string>() : std::string(key.substr(1, key.size() - 2));
            if (!in.Eat(':')) {
                return failed("a missing ':'");
            }
            // Blanks must go before the start is taken, because the kind is decided from the first
            // character of raw.
            in.Blank();
            const std::size_t valueFrom = in.i;
            if (!in.Value(1, member.escaped)) {
                return failed("");
            }
            // A view into the caller's text. The cursor stops right behind the value, so no
            // trailing blanks are included.
            member.raw = text.substr(valueFrom, in.i - valueFrom);
            member.kind = member.raw.front() == '"' ? Kind::String : member.raw == "null" ? Kind::Null : Kind::Other;
            message.m_members.push_back(std::move(member));
            if (in.Eat('}')) {
                break;
            }
            if (!in.Eat(',')) {
                return failed("a missing ',' or '}'");
            }
        }
    }
    in.Blank();
    // Anything but blanks after the closing brace refuses the whole message, as in {} x.
    if (in.i != text.size()) {
        return failed("text after the object");
    }
    return message;
}

// The pointer refers into m_members and is valid only while this message lives unchanged.
const SDKMessage::Member* SDKMessage::Find(std::string_view key) const {
    VOR_HOOK_AS(const SDKMessage::Member* (SDKMessage::*)(std::string_view) const, &SDKMessage::Find, this, key);
    // The last of duplicate names counts, as with the JSON reader.
    for (auto it = m_members.rbegin(); it != m_members.rend(); ++it) {
        if (it->key == key) {
            return &*it;
        }
    }
    return nullptr;
}

std::optional<std::string> SDKMessage::Text(std::string_view key) const {
    VOR_HOOK(&SDKMessage::Text, this, key);
    const Member* m = Find(key);
    if (m == nullptr || m->kind == Kind::Null) {
        return std::nullopt;
    }
    if (m->kind == Kind::String) {
        if (!m->escaped) {
            return std::string(m->raw.substr(1, m->raw.size() - 2));
        }
        return nlohmann::json::parse(m->raw).get<std::string>();
    }
    // Re-dumping normalises the text: 1e2 comes back as 100.0 and [1, 2] as [1,2].
    return nlohmann::json::parse(m->raw).dump();
}

std::optional<std::string_view> SDKMessage::PlainString(std::string_view key) const {
    VOR_HOOK(&SDKMessage::PlainString, this, key);
    const Member* m = Find(key);
    if (m == nullptr || m->kind != Kind::String || m->escaped) {
        return std::nullopt;
    }
    // The view points into the parsed text, not into this object, so it stays usable as long as
    // that text does.
    return m->raw.substr(1, m->raw.size() - 2);
}

bool SDKMessage::IsString(std::string_view key) const {
    VOR_HOOK(&SDKMessage::IsString, this, key);
    const Member* m = Find(key);
    return m != nullptr && m->kind == Kind::String;
}

nlohmann::json SDKMessage::Value(std::string_view key) const {
    VOR_HOOK(&SDKMessage::Value, this, key);
    const Member* m = Find(key);
    if (m == nullptr) {
        // Keeps an absent member apart from one holding null, which parses to a JSON null. Test
        // the result with is_discarded().
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    return nlohmann::json::parse(m->raw);
}

} // namespace vor
