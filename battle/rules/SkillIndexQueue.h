#pragma once
// The indices a release hands to its skill objects. Made and dropped on every shot, so its
// blocks come from free lists rather than the heap.

#include <cstdint>
#include <deque>

#include "core/pools/FreeListAllocator.h"

namespace vor {

using SkillIndexQueue = std::deque<std::int32_t, FreeListAllocator<std::int32_t>>;

} // namespace vor
