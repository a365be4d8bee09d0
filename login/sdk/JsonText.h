#pragma once
// Reading SDK texts: a member's value as text, the way the SDK layer compares them.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace vor {

// A string member as it is, a number or boolean as its JSON text; nothing when absent or null.
inline std::optional<std::string> MemberText(const nlohmann::json& root, const char* key) {
    if (!root.is_object()) {
        return std::nullopt;
    }
    auto it = root.find(key);
    if (it == root.end() || it->is_null()) {
        return std::nullopt;
    }
    if (it->is_string()) {
        return it->get<std::string>();
    }
    return it->dump();
}

} // namespace vor
