#pragma once
// TextTable: the per-language table, key -> TextRow. A flat open-addressing table: one array
// of slots (a key's hash and its entry's place) probed linearly, and the entries side by side
// in insertion order. The hash is keyed per process, so keys from a file cannot be chosen to
// fall into one slot. Keys are views: of a language file the table shares, or of copies the
// table owns. Lookups take a view or a key in two pieces, so no lookup builds a string.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/localize/TextRow.h"

namespace vor {

namespace detail {
// A key looked up as two pieces ("<key> Mobile") without building the joined text.
struct SplitKey {
    std::string_view head;
    std::string_view tail;
};
struct TableHash {
    using is_transparent = void;
    // Not noexcept on purpose: the std::unordered_map tables then keep each node's hash, so
    // a bucket walk compares stored hashes instead of hashing every key it passes.
    std::size_t operator()(std::string_view s) const;
    std::size_t operator()(const SplitKey& k) const;
};
struct TableEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept { return a == b; }
    bool operator()(const SplitKey& k, std::string_view s) const noexcept {
        return s.size() == k.head.size() + k.tail.size() && s.starts_with(k.head) && s.ends_with(k.tail);
    }
    bool operator()(std::string_view s, const SplitKey& k) const noexcept { return (*this)(k, s); }
};
} // namespace detail

class TextTable {
public:
    struct Entry {
        std::string_view first; // the key
        TextRow second;
    };
    using iterator = Entry*;
    using const_iterator = const Entry*;

    TextTable() = default;
    TextTable(const TextTable& other);
    TextTable& operator=(const TextTable& other);
    TextTable(TextTable&&) noexcept = default;
    TextTable& operator=(TextTable&&) noexcept = default;
    ~TextTable() = default;

    // Keys that lie inside `source` are kept as views of it from now on, not copied.
    void Share(std::shared_ptr<const std::string> source);
    void reserve(std::size_t count);
    void clear();

    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    iterator begin() { return m_entries.data(); }
    iterator end() { return m_entries.data() + m_entries.size(); }
    const_iterator begin() const { return m_entries.data(); }
    const_iterator end() const { return m_entries.data() + m_entries.size(); }

    iterator find(std::string_view key) { return Find(key); }
    iterator find(const detail::SplitKey& key) { return Find(key); }
    const_iterator find(std::string_view key) const { return const_cast<TextTable*>(this)->Find(key); }
    const_iterator find(const detail::SplitKey& key) const { return const_cast<TextTable*>(this)->Find(key); }
    bool contains(std::string_view key) const { return find(key) != end(); }
    bool contains(const detail::SplitKey& key) const { return find(key) != end(); }
    // Throws std::out_of_range without an entry.
    const TextRow& at(std::string_view key) const;
    // Slots visited by the lookups, inserts and rehashes since the table was made: the work its
    // keys' hashes cost, which keys chosen to collide would make grow with the square of their count.
    std::size_t probes() const { return m_probes; }

    // The entry of `key`, made from `args` when there is none (then `second` is true).
    template <class... Args>
    std::pair<iterator, bool> try_emplace(std::string_view key, Args&&... args) {
        const std::size_t hash = detail::TableHash{}(key);
        if (const iterator it = Find(key, hash); it != end()) {
            return {it, false};
        }
        Slot& slot = FreeSlot(hash);
        m_entries.push_back(Entry{KeepKey(key), TextRow(std::forward<Args>(args)...)});
        slot = Slot{Tag(hash), static_cast<std::uint32_t>(m_entries.size())};
        return {end() - 1, true};
    }
    template <class... Args>
    std::pair<iterator, bool> emplace(std::string_view key, Args&&... args) {
        return try_emplace(key, std::forward<Args>(args)...);
    }

private:
    struct Slot {
        std::uint32_t tag = 0;
        std::uint32_t entry = 0; // the entry's place plus one; 0 is a free slot
    };
    static std::uint32_t Tag(std::size_t hash) { return static_cast<std::uint32_t>(hash >> 32); }

    template <class Key>
    iterator Find(const Key& key) {
        return m_entries.empty() ? end() : Find(key, detail::TableHash{}(key));
    }
    template <class Key>
    iterator Find(const Key& key, std::size_t hash) {
        if (m_slots.empty()) {
            return end();
        }
        const std::uint32_t tag = Tag(hash);
        for (std::size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
            ++m_probes;
            const Slot slot = m_slots[i];
            if (slot.entry == 0) {
                return end();
            }
            Entry& entry = m_entries[slot.entry - 1];
            if (slot.tag == tag && detail::TableEqual{}(key, entry.first)) {
                return &entry;
            }
        }
    }
    // The free slot for a new key of `hash`, growing the slots first when they are half full.
    Slot& FreeSlot(std::size_t hash);
    void Rehash(std::size_t slotCount);
    // `key` as a view that lives as long as the table.
    std::string_view KeepKey(std::string_view key);

    std::vector<Slot> m_slots;
    std::size_t m_mask = 0;
    std::size_t m_probes = 0;
    std::vector<Entry> m_entries;
    std::vector<std::shared_ptr<const std::string>> m_sources;
    std::vector<std::unique_ptr<char[]>> m_ownKeys;
};

} // namespace vor
