#pragma once
// A release's index queue, shared by the skill objects it makes. Every shot makes one, so the
// queue and its shared count come as one block from the free lists, not the heap.

#include <memory>
#include <utility>

#include "battle/rules/SkillIndexQueue.h"

namespace vor {

template <class... Args> std::shared_ptr<SkillIndexQueue> MakeSharedIndexQueue(Args&&... args) {
    return std::allocate_shared<SkillIndexQueue>(FreeListAllocator<SkillIndexQueue>(), std::forward<Args>(args)...);
}

} // namespace vor
