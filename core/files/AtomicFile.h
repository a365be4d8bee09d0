#pragma once
// Replacing a file so that a crash never loses its old content: the bytes go to a temporary
// file of this writer's own beside it ("<path>.temp.<pid>.<n>"), are flushed to the device,
// and the temporary file is renamed over the old one.

#include <cstdint>
#include <span>
#include <string>

namespace vor::detail {

// False with a reason in `error` when any step fails; the old file is then untouched and the
// temporary file removed.
bool ReplaceFileAtomically(const std::string& path, std::span<const uint8_t> bytes, std::string& error);

} // namespace vor::detail
