#include "login/sdk/SDKRequest.h"

#include <algorithm>

namespace vor {

namespace {
// Texts of printable ASCII other than '"' and '\\' are written as they are; anything else goes
// through the JSON library's own escaping.
bool Plain(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; });
}

// The members of a dumped object without its braces ("" for an empty one).
std::string_view Inner(const std::string& dumped) {
    return dumped.size() > 2 ? std::string_view(dumped).substr(1, dumped.size() - 2) : std::string_view();
}
} // namespace

std::string DumpWithLargeText(const SDKRequest& before, std::string_view key, const std::optional<std::string>& text,
                              const SDKRequest& after) {
    const std::string head = DumpRequest(before);
    const std::string tail = DumpRequest(after);
    const std::string name = DumpRequest(SDKRequest(std::string(key)));
    std::string escaped;
    const bool plain = !text || Plain(*text);
    if (!plain) {
        escaped = DumpRequest(SDKRequest(*text));
    }
    const std::size_t valueSize = !text ? 4 : plain ? text->size() + 2 : escaped.size();
    std::string out;
    out.reserve(head.size() + tail.size() + name.size() + valueSize + 4);
    out += '{';
    out += Inner(head);
    if (!Inner(head).empty()) {
        out += ',';
    }
    out += name;
    out += ':';
    if (!text) {
        out += "null";
    } else if (plain) {
        out += '"';
        out += *text;
        out += '"';
    } else {
        out += escaped;
    }
    if (!Inner(tail).empty()) {
        out += ',';
        out += Inner(tail);
    }
    out += '}';
    return out;
}

} // namespace vor
