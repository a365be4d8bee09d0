#pragma once
// Storage for engine objects and their small lists: slots of one size carved from blocks and
// reused most recent first, one set of sizes per kind. What a destroyed object held stays here
// for the next object of its size, so a pool that grows again after releasing instances builds
// them in kept storage rather than on the heap. Main thread only, like every engine object;
// the address sanitizer sees each allocation on its own.

#include <cstddef>

namespace vor::engine::detail {

enum class SlotKind { Components, Behaviours, GameObjects, Lists };

void* TakeSlot(SlotKind kind, std::size_t size);
void GiveSlot(SlotKind kind, void* p, std::size_t size) noexcept;

// For the lists an object keeps (its components): their storage comes from the list slots.
template <class T> class SlotAllocator {
public:
    using value_type = T;

    SlotAllocator() noexcept = default;
    template <class U> SlotAllocator(const SlotAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) { return static_cast<T*>(TakeSlot(SlotKind::Lists, n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { GiveSlot(SlotKind::Lists, p, n * sizeof(T)); }

    template <class U> bool operator==(const SlotAllocator<U>&) const noexcept { return true; }
};

} // namespace vor::engine::detail
