#pragma once
// An allocator that keeps freed blocks of up to 4 KiB in per-thread free lists, one list per
// power-of-two size, so containers made and dropped every frame stop reaching the heap once
// warm. Larger blocks go straight to the heap. Blocks may be freed on another thread: they
// then join that thread's lists.

#include <cstddef>
#include <new>

namespace vor {

namespace detail {

class FreeLists {
public:
    static constexpr std::size_t kMinShift = 4;  // 16 bytes
    static constexpr std::size_t kMaxShift = 12; // 4 KiB

    ~FreeLists() {
        Alive() = false;
        for (Block*& head : m_heads) {
            while (head != nullptr) {
                Block* next = head->next;
                ::operator delete(head);
                head = next;
            }
        }
    }

    void* Take(std::size_t bytes) {
        const std::size_t shift = ShiftOf(bytes);
        if (shift > kMaxShift) {
            return ::operator new(bytes);
        }
        Block*& head = m_heads[shift - kMinShift];
        if (head == nullptr) {
            return ::operator new(std::size_t{1} << shift);
        }
        Block* block = head;
        head = block->next;
        return block;
    }

    void Give(void* p, std::size_t bytes) noexcept {
        const std::size_t shift = ShiftOf(bytes);
        if (shift > kMaxShift) {
            ::operator delete(p);
            return;
        }
        Block* block = static_cast<Block*>(p);
        block->next = m_heads[shift - kMinShift];
        m_heads[shift - kMinShift] = block;
    }

    // None once the thread's lists are gone (blocks freed by late destructors go to the heap).
    static FreeLists* Local() {
        thread_local FreeLists lists;
        return Alive() ? &lists : nullptr;
    }

private:
    static bool& Alive() {
        thread_local bool alive = true;
        return alive;
    }

    struct Block {
        Block* next;
    };

    static std::size_t ShiftOf(std::size_t bytes) {
        std::size_t shift = kMinShift;
        while ((std::size_t{1} << shift) < bytes && shift <= kMaxShift) {
            ++shift;
        }
        return shift;
    }

    Block* m_heads[kMaxShift - kMinShift + 1] = {};
};

} // namespace detail

template <class T> class FreeListAllocator {
public:
    using value_type = T;

    FreeListAllocator() noexcept = default;
    template <class U> FreeListAllocator(const FreeListAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        detail::FreeLists* lists = detail::FreeLists::Local();
        return static_cast<T*>(lists != nullptr ? lists->Take(n * sizeof(T)) : ::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (detail::FreeLists* lists = detail::FreeLists::Local()) {
            lists->Give(p, n * sizeof(T));
        } else {
            ::operator delete(p);
        }
    }

    template <class U> bool operator==(const FreeListAllocator<U>&) const noexcept { return true; }
};

} // namespace vor
