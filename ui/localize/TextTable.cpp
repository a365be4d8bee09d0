#include "ui/localize/TextTable.h"

#include "platform/hook/Hook.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>

namespace vor {
namespace detail {

namespace {

// A word-at-a-time hash over the concatenation of pieces, so that "<key> Mobile" hashes as the
// joined text without being built.
class Hasher {
public:
    void Feed(std::string_view s) noexcept {
        const char* p = s.data();
        std::size_t n = s.size();
        m_length += n;
        if (m_fill != 0 && n > 0) {
            // Top up the word an earlier piece left open.
            const std::size_t k = std::min<std::size_t>(n, 8 - m_fill);
            m_word |= Load(p, k) << (8 * m_fill);
            m_fill += static_cast<unsigned>(k);
            p += k;
            n -= k;
            if (m_fill == 8) {
                Mix(m_word);
                m_word = 0;
                m_fill = 0;
            }
        }
        for (; n >= 8; p += 8, n -= 8) {
            Mix(Load(p, 8));
        }
        if (n > 0) {
            m_word = Load(p, n);
            m_fill = static_cast<unsigned>(n);
        }
    }
    std::size_t Finish() noexcept {
        Mix(m_word ^ (static_cast<std::uint64_t>(m_length) << 56));
        std::uint64_t h = m_h;
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
        return static_cast<std::size_t>(h);
    }

private:
    // Up to 8 bytes as a little-endian word, without a byte loop or a call.
    static std::uint64_t Load(const char* p, std::size_t n) noexcept {
        const auto byte = [p](std::size_t i) { return static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])); };
        if (n == 8) {
            std::uint64_t w;
            std::memcpy(&w, p, 8);
            return w;
        }
        if (n >= 4) {
            // Two four-byte loads that may overlap; the overlapping bytes agree.
            std::uint32_t lo;
            std::uint32_t hi;
            std::memcpy(&lo, p, 4);
            std::memcpy(&hi, p + n - 4, 4);
            return lo | (static_cast<std::uint64_t>(hi) << (8 * (n - 4)));
        }
        return byte(0) | (byte(n / 2) << (8 * (n / 2))) | (byte(n - 1) << (8 * (n - 1)));
    }
    void Mix(std::uint64_t w) noexcept {
        m_h = (m_h ^ (w * 0x9E3779B97F4A7C15ull)) * 0xC2B2AE3D27D4EB4Full;
        m_h ^= m_h >> 31;
    }
    std::uint64_t m_h = 0x243F6A8885A308D3ull;
    std::uint64_t m_word = 0;
    std::size_t m_length = 0;
    unsigned m_fill = 0;
};

} // namespace

std::size_t TableHash::operator()(std::string_view s) const {
    Hasher h;
    h.Feed(s);
    return h.Finish();
}
std::size_t TableHash::operator()(const SplitKey& k) const {
    Hasher h;
    h.Feed(k.head);
    h.Feed(k.tail);
    return h.Finish();
}

} // namespace detail

TextTable::TextTable(const TextTable& other)
    : m_slots(other.m_slots), m_mask(other.m_mask), m_sources(other.m_sources) {
    m_entries.reserve(other.m_entries.size());
    for (const Entry& entry : other.m_entries) {
        m_entries.push_back(Entry{KeepKey(entry.first), entry.second});
    }
}

TextTable& TextTable::operator=(const TextTable& other) {
    if (this != &other) {
        TextTable copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void TextTable::Share(std::shared_ptr<const std::string> source) {
    VOR_HOOK(&TextTable::Share, this, source);
    if (source != nullptr) {
        m_sources.push_back(std::move(source));
    }
}

void TextTable::reserve(std::size_t count) {
    VOR_HOOK(&TextTable::reserve, this, count);
    m_entries.reserve(count);
    std::size_t slots = 16;
    while (slots < 2 * count) {
        slots *= 2;
    }
    if (slots > m_slots.size()) {
        Rehash(slots);
    }
}

void TextTable::clear() {
    VOR_HOOK(&TextTable::clear, this);
    *this = TextTable();
}

const TextRow& TextTable::at(std::string_view key) const {
    VOR_HOOK(&TextTable::at, this, key);
    const const_iterator it = find(key);
    if (it == end()) {
        throw std::out_of_range("TextTable.at : no such key");
    }
    return it->second;
}

TextTable::Slot& TextTable::FreeSlot(std::size_t hash) {
    VOR_HOOK_AS(TextTable::Slot & (TextTable::*)(std::size_t), &TextTable::FreeSlot, this, hash);
    if (2 * (m_entries.size() + 1) > m_slots.size()) {
        Rehash(m_slots.empty() ? 16 : 2 * m_slots.size());
    }
    std::size_t i = hash & m_mask;
    while (m_slots[i].entry != 0) {
        i = (i + 1) & m_mask;
    }
    return m_slots[i];
}

void TextTable::Rehash(std::size_t slotCount) {
    VOR_HOOK(&TextTable::Rehash, this, slotCount);
    m_slots.assign(slotCount, Slot{});
    m_mask = slotCount - 1;
    for (std::size_t e = 0; e < m_entries.size(); ++e) {
        const std::size_t hash = detail::TableHash{}(m_entries[e].first);
        std::size_t i = hash & m_mask;
        while (m_slots[i].entry != 0) {
            i = (i + 1) & m_mask;
        }
        m_slots[i] = Slot{Tag(hash), static_cast<std::uint32_t>(e + 1)};
    }
}

std::string_view TextTable::KeepKey(std::string_view key) {
    VOR_HOOK_AS(std::string_view(TextTable::*)(std::string_view), &TextTable::KeepKey, this, key);
    const std::less<const char*> before;
    for (const auto& source : m_sources) {
        const char* begin = source->data();
        if (!key.empty() && !before(key.data(), begin) && !before(begin + source->size(), key.data() + key.size())) {
            return key;
        }
    }
    if (key.empty()) {
        return {};
    }
    auto copy = std::make_unique<char[]>(key.size());
    std::memcpy(copy.get(), key.data(), key.size());
    m_ownKeys.push_back(std::move(copy));
    return {m_ownKeys.back().get(), key.size()};
}

} // namespace vor
