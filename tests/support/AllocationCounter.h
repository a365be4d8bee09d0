// Replaces the global operator new/delete with a counting pair. Include it in exactly one
// source of a test or bench binary: the replacements are program-wide and may not be inline.
// Other sources of the same binary define VOR_ALLOCATION_COUNTERS_ONLY first and get the
// counters alone.

#pragma once

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace vor::test::allocations {

inline std::atomic<long> g_total{0};
inline thread_local long t_thisThread = 0;
inline thread_local std::size_t t_largest = 0;
inline thread_local std::size_t t_bytesThisThread = 0;

// Every allocation of the program so far, on any thread.
inline long Total() {
    return g_total.load(std::memory_order_relaxed);
}
// Allocations made so far by the calling thread.
inline long ThisThread() {
    return t_thisThread;
}
// The largest single allocation of the calling thread since the last reset.
inline std::size_t LargestThisThread() {
    return t_largest;
}
inline void ResetLargestThisThread() {
    t_largest = 0;
}
// Bytes the calling thread has asked for so far (freed ones included).
inline std::size_t BytesThisThread() {
    return t_bytesThisThread;
}

// Live heap bytes of the whole program, tracked only while a PeakBytes lives (the count is of
// usable block sizes, so it never undercounts what a reader holds).
inline std::atomic<bool> g_trackBytes{false};
inline std::atomic<long long> g_liveBytes{0};
inline std::atomic<long long> g_peakBytes{0};

inline void AddLive(long long delta) {
    const long long live = g_liveBytes.fetch_add(delta, std::memory_order_relaxed) + delta;
    long long peak = g_peakBytes.load(std::memory_order_relaxed);
    while (live > peak && !g_peakBytes.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
}

// The highest the heap stood above where it was when this was made (or last reset), counting
// every thread's allocations.
class PeakBytes {
public:
    PeakBytes() {
        g_liveBytes.store(0, std::memory_order_relaxed);
        g_peakBytes.store(0, std::memory_order_relaxed);
        g_trackBytes.store(true, std::memory_order_release);
    }
    ~PeakBytes() { g_trackBytes.store(false, std::memory_order_release); }
    PeakBytes(const PeakBytes&) = delete;
    PeakBytes& operator=(const PeakBytes&) = delete;

    std::size_t Peak() const {
        const long long peak = g_peakBytes.load(std::memory_order_relaxed);
        return peak > 0 ? static_cast<std::size_t>(peak) : 0;
    }
    // Starts a new measurement from the heap as it stands.
    void Reset() {
        g_liveBytes.store(0, std::memory_order_relaxed);
        g_peakBytes.store(0, std::memory_order_relaxed);
    }
};

// The bound every reader of outside bytes keeps: 64 times its input and one MiB.
inline std::size_t ReaderBound(std::size_t inputBytes) {
    return 64 * inputBytes + (std::size_t{1} << 20);
}

[[gnu::noinline]] inline void* Allocate(std::size_t size) {
    g_total.fetch_add(1, std::memory_order_relaxed);
    ++t_thisThread;
    if (size > t_largest) {
        t_largest = size;
    }
    t_bytesThisThread += size;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        if (g_trackBytes.load(std::memory_order_relaxed)) {
            AddLive(static_cast<long long>(malloc_usable_size(p)));
        }
        return p;
    }
    throw std::bad_alloc();
}
[[gnu::noinline]] inline void Free(void* p) noexcept {
    if (p != nullptr && g_trackBytes.load(std::memory_order_relaxed)) {
        AddLive(-static_cast<long long>(malloc_usable_size(p)));
    }
    std::free(p);
}

} // namespace vor::test::allocations

#ifndef VOR_ALLOCATION_COUNTERS_ONLY
// GCC takes the replaced pair for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    return vor::test::allocations::Allocate(size);
}
void* operator new[](std::size_t size) {
    return vor::test::allocations::Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return vor::test::allocations::Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return vor::test::allocations::Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    vor::test::allocations::Free(p);
}
void operator delete[](void* p) noexcept {
    vor::test::allocations::Free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    vor::test::allocations::Free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    vor::test::allocations::Free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    vor::test::allocations::Free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    vor::test::allocations::Free(p);
}
#pragma GCC diagnostic pop
#endif
