#pragma once

#include <cstdint>

namespace vor {

// The scope of a spawn pool.
enum class eResourceType : std::int32_t { None = 0, Global = 1, Local = 2 };

} // namespace vor
