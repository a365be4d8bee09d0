#pragma once
// Lengths of UTF-8 text in UTF-16 units, as the scripts count characters.

#include <cstddef>
#include <string_view>

namespace vor::text {

// UTF-16 units of `s` (two for a character above U+FFFF).
int Utf16Length(std::string_view s);
// Bytes of the longest prefix of `s` that ends on a character boundary and holds at most
// `units` UTF-16 units.
std::size_t Utf16Prefix(std::string_view s, int units);

} // namespace vor::text
