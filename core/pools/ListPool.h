#pragma once
// Shared pool of scratch lists, one per element type. Main thread only.

#include <memory>
#include <vector>

#include "core/pools/UtilsObjectPool.h"
#include "platform/hook/Hook.h"

namespace vor::Utils {

template <class T> class ListPool {
public:
    using List = std::vector<T>;

    static std::unique_ptr<List> Get() {
        VOR_HOOK_AS(std::unique_ptr<List>(*)(), &ListPool::Get);
        return Pool().GetObject();
    }

    // A list with room for at least `_size` elements: the next power of two below 1024,
    // the exact size from there on.
    static std::unique_ptr<List> Get(int _size) {
        VOR_HOOK_AS(std::unique_ptr<List>(*)(int), &ListPool::Get, _size);
        std::unique_ptr<List> list = Pool().GetObject();
        if (static_cast<long long>(list->capacity()) < _size) {
            std::size_t capacity = static_cast<std::size_t>(_size);
            if (_size < 1024) {
                capacity = 1;
                while (capacity < static_cast<std::size_t>(_size)) {
                    capacity <<= 1;
                }
            }
            list->reserve(capacity);
        }
        return list;
    }

    // Takes the list back; it comes out of the pool empty.
    static void Release(std::unique_ptr<List> toRelease) {
        VOR_HOOK(&ListPool::Release, std::move(toRelease));
        Pool().Store(std::move(toRelease));
    }

private:
    // One pool per element type, made on first use with two empty lists.
    static ObjectPool<List>& Pool() {
        static ObjectPool<List> s_ListPool = [] {
            ObjectPool<List> pool;
            pool.Init(2, nullptr, [](List& list) { list.clear(); });
            return pool;
        }();
        return s_ListPool;
    }
};

} // namespace vor::Utils
