#pragma once
// Small text and file helpers shared by the self-contained patcher: the list and version
// parsers' splitting and trimming, the name check for MD5s that become file names, and files
// written under a temporary name and renamed into place.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vor::AutoUpdate {

// Pieces of `text` split at `sep`; empty pieces dropped unless keepEmpty.
std::vector<std::string_view> Split(std::string_view text, char sep, bool keepEmpty = false);
// White space (blank, tab, CR, LF, VT, FF) removed at both ends.
std::string_view Trim(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);
bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix);
// A whole, trimmed, optionally signed decimal 64-bit integer.
std::optional<int64_t> ParseLong(std::string_view text);
// "true" or "false" in any case, blanks around allowed.
std::optional<bool> ParseBool(std::string_view text);
// 32 hexadecimal digits: the only MD5 the patcher lets become a file name.
bool IsMd5Name(std::string_view name);
// "{0}/{1}".
std::string JoinPath(std::string_view folder, std::string_view name);
bool FileExists(const std::string& path);
// Deletes a file when present; false (with an error line) when it stays.
bool DeleteFileIfPresent(const std::string& path);
// The whole file, or none when it cannot be opened.
std::optional<std::string> ReadAll(const std::string& path);
// Writes `bytes` to "<path>.tmp" and renames it over `path`; false with an error line.
bool WriteAtomically(const std::string& path, std::string_view bytes);
// Renames `from` over `to` in one step; false with an error line.
bool RenameOver(const std::string& from, const std::string& to);

} // namespace vor::AutoUpdate
