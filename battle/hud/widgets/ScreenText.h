#pragma once
// Text that came from data or from other players, as a label shows it: cut to a set length
// (whole characters) and its markup escaped, so it shows as written.

#include <cstddef>
#include <string>
#include <string_view>

namespace vor::hud {

// The most characters such a text keeps (a setting).
std::size_t& PeerTextLength();
std::string PeerText(std::string_view text);
// The same with its own character limit.
std::string PeerText(std::string_view text, std::size_t maxChars);

} // namespace vor::hud
