#pragma once
// Building SDK request texts: flat JSON objects with their members in the order written.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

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

} // namespace vor
