#pragma once
// Log forms of SDK texts: the values of secret members masked, and the line cut at a limit so
// images never flood the log.

#include <cstddef>
#include <string>
#include <string_view>

namespace vor {

// The masked members: "token", "openKey", "pay_token", "accessToken".
std::string MaskSdkSecrets(std::string_view text);
// The first `limit` characters, masked; a cut line ends in "...".
std::string SdkLogText(std::string_view text, std::size_t limit);

} // namespace vor
