#pragma once
// Array-backed pool: every slot holds an object; slots below mNextIndex are handed out.
// Allocate hands out handles; a handle reads as absent once its object went back, so a
// stale holder can neither use nor release an object that was handed out again. The
// objects stay owned by the pool (a handle must not outlive it). Single-threaded except
// Resize, which locks.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

template <class T> class ObjectPool {
    struct Entry {
        std::optional<T> value;
        std::uint32_t generation = 0;
        int slot = -1; // index in mPool, -1 when the entry sits in no slot
        bool out = false;
    };

public:
    class Handle {
    public:
        Handle() = default;
        T* Get() const {
            return m_entry != nullptr && m_entry->generation == m_generation ? &*m_entry->value : nullptr;
        }
        T* operator->() const { return Get(); }
        T& operator*() const { return *Get(); }
        explicit operator bool() const { return Get() != nullptr; }
        friend bool operator==(const Handle& a, const Handle& b) {
            return a.m_entry == b.m_entry && a.m_generation == b.m_generation;
        }

    private:
        friend class ObjectPool;
        Handle(Entry* entry, std::uint32_t generation) : m_entry(entry), m_generation(generation) {}
        Entry* m_entry = nullptr;
        std::uint32_t m_generation = 0;
    };

    explicit ObjectPool(int rSize) { Resize(rSize, false); }
    ObjectPool(int rSize, int rGrowSize) : mGrowSize(rGrowSize) { Resize(rSize, false); }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    int Length() const { return static_cast<int>(mPool.size()); }
    int Available() const { return Length() - mNextIndex; }
    int Allocated() const { return mNextIndex; }

    // The next free object, growing by mGrowSize when all are out; absent when the pool
    // may not grow.
    Handle Allocate() {
        VOR_HOOK(&ObjectPool::Allocate, this);
        if (mNextIndex >= Length()) {
            if (mGrowSize < 1) {
                return {};
            }
            Resize(Length() + mGrowSize, true);
        }
        if (mNextIndex < 0 || mNextIndex >= Length()) {
            return {};
        }
        Entry* e = mPool[static_cast<std::size_t>(mNextIndex)];
        e->out = true;
        ++mNextIndex;
        return Handle(e, e->generation);
    }

    // Takes an object back into the slot below the next free one, so it is handed out next.
    void Release(const Handle& rInstance) {
        VOR_HOOK(&ObjectPool::Release, this, rInstance);
        Entry* e = rInstance.m_entry;
        VOR_FAIL_COND(e == nullptr || e->generation != rInstance.m_generation || !e->out,
                      "rInstance is not handed out");
        if (mNextIndex <= 0) {
            return;
        }
        --mNextIndex;
        e->out = false;
        ++e->generation;
        int top = mNextIndex;
        if (top >= Length()) {
            // After a shrink the released object has no slot to go to.
            if (e->slot < 0) {
                m_spare.push_back(e);
            }
            return;
        }
        Entry* d = mPool[static_cast<std::size_t>(top)];
        if (d == e) {
            return;
        }
        if (e->slot >= 0) {
            // Swap rather than copy the reference, so no object sits in two slots.
            mPool[static_cast<std::size_t>(e->slot)] = d;
            d->slot = e->slot;
        } else {
            Drop(d);
        }
        mPool[static_cast<std::size_t>(top)] = e;
        e->slot = top;
    }

    // Every slot gets a new object and none is handed out.
    void Reset() {
        VOR_HOOK(&ObjectPool::Reset, this);
        Resize(Length(), false);
        mNextIndex = 0;
    }

    void Resize(int rSize, bool rCopyExisting) {
        VOR_HOOK(&ObjectPool::Resize, this, rSize, rCopyExisting);
        VOR_FAIL_COND(rSize < 0, "rSize is negative");
        std::lock_guard<std::mutex> lock(m_lock);
        std::vector<Entry*> next(static_cast<std::size_t>(rSize), nullptr);
        std::size_t old = mPool.size();
        std::size_t keep = 0;
        std::size_t start = 0;
        if (rCopyExisting) {
            keep = std::min(old, next.size());
            std::copy_n(mPool.begin(), keep, next.begin());
            start = old;
        }
        for (std::size_t i = keep; i < old; ++i) {
            Drop(mPool[i]);
        }
        for (std::size_t i = start; i < next.size(); ++i) {
            Entry* e = Fresh();
            e->slot = static_cast<int>(i);
            next[i] = e;
        }
        mPool = std::move(next);
    }

    int mGrowSize = 20;

private:
    // An entry leaves the slots: one still handed out stays valid for its holder.
    void Drop(Entry* e) {
        e->slot = -1;
        if (!e->out) {
            ++e->generation;
            m_spare.push_back(e);
        }
    }

    // A new object, in a spare entry when there is one.
    Entry* Fresh() {
        Entry* e;
        if (!m_spare.empty()) {
            e = m_spare.back();
            m_spare.pop_back();
        } else {
            m_entries.push_back(std::make_unique<Entry>());
            e = m_entries.back().get();
        }
        e->value.emplace();
        ++e->generation;
        e->out = false;
        return e;
    }

    std::vector<Entry*> mPool;
    int mNextIndex = 0;
    std::vector<std::unique_ptr<Entry>> m_entries; // every entry made, so no handle dangles
    std::vector<Entry*> m_spare;
    std::mutex m_lock;
};

} // namespace vor
