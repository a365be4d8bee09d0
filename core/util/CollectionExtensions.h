#pragma once
// List helpers: a visit that ignores elements appended during it, and an unordered
// removal that moves the last element into the hole.

#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace vor::Common {

class CollectionExtensions {
public:
    // Visits the elements present when the call starts, in index order.
    template <class T> static void cForEach(std::vector<T>* list, const std::function<void(T&)>& action) {
        VOR_HOOK(&CollectionExtensions::cForEach<T>, list, action);
        if (list == nullptr || !action) {
            return;
        }
        const std::size_t count = list->size();
        for (std::size_t i = 0; i < count && i < list->size(); ++i) {
            action((*list)[i]);
        }
    }

    template <class T> static void FastRemoveAt(std::vector<T>* list, int index) {
        VOR_HOOK(&CollectionExtensions::FastRemoveAt<T>, list, index);
        if (list == nullptr || list->empty()) {
            return;
        }
        const int count = static_cast<int>(list->size());
        VOR_FAIL_COND(index < 0 || index >= count, "index is out of range");
        if (index != count - 1) {
            (*list)[static_cast<std::size_t>(index)] = std::move(list->back());
        }
        list->pop_back();
    }
};

} // namespace vor::Common
