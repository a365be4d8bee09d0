#pragma once
// Building SDK request texts: flat JSON objects with their members in the order written.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace vor {

using SDKRequest = nlohmann::ordered_json;

// An absent text becomes JSON null.
inline nlohmann::ordered_json TextOrNull(const std::optional<std::string>& text) {
    return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
}

// The compact text; bytes that are not UTF-8 are replaced rather than failing the request.
inline std::string DumpRequest(const SDKRequest& request) {
    return request.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// The members of `before`, then `key` with the (possibly large) text, then the members of
// `after`, as one compact object. The text is written once into a buffer of its final size, so a
// photo costs no copy inside a JSON object and no growth of the output.
std::string DumpWithLargeText(const SDKRequest& before, std::string_view key, const std::optional<std::string>& text,
                              const SDKRequest& after);

} // namespace vor
