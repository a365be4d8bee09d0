#pragma once
// Names that come from data (battle data, the bundle table, download lists) are joined
// under a root folder; one that could leave that root is refused.

#include <string_view>

namespace vor::Utils {

// True for a relative name: not empty, not absolute, no backslash and no ".." segment.
bool IsContainedRelativePath(std::string_view name);

} // namespace vor::Utils
