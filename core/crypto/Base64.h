#pragma once
// Base64 over OpenSSL, shared by the cipher helpers of this folder.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vor::detail {

// Standard alphabet with padding; blanks, tabs and line breaks are skipped. Absent when the
// text is not valid base64.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);
std::string Base64Encode(std::span<const uint8_t> bytes);

} // namespace vor::detail
