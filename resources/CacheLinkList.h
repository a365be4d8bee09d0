#pragma once
// The intrusive list the cache manager keeps its entries in. A node lives inside its
// entry, so moving an entry between lists never allocates, and a node knows the list
// that holds it, so it can never be linked into two.

#include <cstddef>

namespace vor {

class AssetCache;
class CacheLinkList;

struct CacheListNode {
    AssetCache* Value = nullptr;
    CacheListNode* Prev = nullptr;
    CacheListNode* Next = nullptr;
    CacheLinkList* List = nullptr;
};

class CacheLinkList {
public:
    CacheLinkList() = default;
    CacheLinkList(const CacheLinkList&) = delete;
    CacheLinkList& operator=(const CacheLinkList&) = delete;

    CacheListNode* First() const { return m_head; }
    int Count() const { return m_count; }
    bool Contains(const CacheListNode* node) const { return node != nullptr && node->List == this; }

    // Unlinks the node from whichever list holds it, then appends it here.
    void AddLast(CacheListNode* node) {
        if (node->List != nullptr) {
            node->List->Remove(node);
        }
        node->List = this;
        node->Prev = m_tail;
        node->Next = nullptr;
        if (m_tail != nullptr) {
            m_tail->Next = node;
        } else {
            m_head = node;
        }
        m_tail = node;
        ++m_count;
    }

    // Ignored for a node of another list.
    void Remove(CacheListNode* node) {
        if (node == nullptr || node->List != this) {
            return;
        }
        (node->Prev != nullptr ? node->Prev->Next : m_head) = node->Next;
        (node->Next != nullptr ? node->Next->Prev : m_tail) = node->Prev;
        node->Prev = node->Next = nullptr;
        node->List = nullptr;
        --m_count;
    }

    void Clear() {
        while (m_head != nullptr) {
            Remove(m_head);
        }
    }

private:
    CacheListNode* m_head = nullptr;
    CacheListNode* m_tail = nullptr;
    int m_count = 0;
};

} // namespace vor
