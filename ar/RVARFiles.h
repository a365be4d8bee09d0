#pragma once
// The AR layer's helpers: names from scripts checked as plain file names, bounded reads, atomic
// writes and the texts of its log lines.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math/Vector.h"

namespace vor {

// `folder` and `name` joined with the platform's separator.
std::string JoinPath(std::string_view folder, std::string_view name);
// A name without separators, "..", a drive prefix or a NUL byte; false with the reason.
bool IsPlainFileName(std::string_view name, std::string& reason);
// The whole file when it is at most `maxBytes` long; false with the reason.
bool ReadFileBounded(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out,
                     std::string& reason);
// Through a temporary file renamed into place; the folder is created when missing.
bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, std::string& reason);
// A vector as the log lines show it: "(x.xx, y.yy, z.zz)".
std::string VectorText(engine::Vector3 v);
// `format` with its first "{0}" replaced by `arg`.
std::string ReplaceFirstArg(std::string_view format, std::string_view arg);

} // namespace vor
