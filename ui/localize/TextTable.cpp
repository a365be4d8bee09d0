#include "ui/localize/TextTable.h"

#include "platform/hook/Hook.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <random>
#include <stdexcept>

namespace vor {
namespace detail {

namespace {

// The key of the table hash, drawn once per process: language files come from outside, and
// with a key they cannot know, they cannot choose keys that all fall into one slot.
struct HashKey {
    std::uint64_t k0;
    std::uint64_t k1;
};

HashKey DrawKey() noexcept {
    try {
        std::random_device device;
        const auto word = [&device] { return (static_cast<std::uint64_t>(device()) << 32) | device(); };
        const std::uint64_t k0 = word();
        return HashKey{k0, word()};
    } catch (...) {
        // No entropy source: the clock and where this process was placed are still unknown outside.
        const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        return HashKey{now, reinterpret_cast<std::uintptr_t>(&now) ^ (now << 17)};
    }
}

const HashKey& ProcessKey() noexcept {
    static const HashKey key = DrawKey();
    return key;
}

constexpr std::uint64_t Rotl(std::uint64_t x, int b) noexcept { return (x << b) | (x >> (64 - b)); }

// SipHash-1-3 over the concatenation of pieces, so that "<key> Mobile" hashes as the joined text
// without being built.
class Hasher {
public:
    Hasher() noexcept {
        const HashKey& key = ProcessKey();
        m_v0 = key.k0 ^ 0x736f6d6570736575ull;
        m_v1 = key.k1 ^ 0x646f72616e646f6dull;
        m_v2 = key.k0 ^ 0x6c7967656e657261ull;
        m_v3 = key.k1 ^ 0x7465646279746573ull;
    }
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
                Compress(m_word);
                m_word = 0;
                m_fill = 0;
            }
        }
        for (; n >= 8; p += 8, n -= 8) {
            Compress(Load(p, 8));
        }
        if (n > 0) {
            m_word = Load(p, n);
            m_fill = static_cast<unsigned>(n);
        }
    }
    std::size_t Finish() noexcept {
        Compress(m_word | (static_cast<std::uint64_t>(m_length) << 56));
        m_v2 ^= 0xff;
        Round();
        Round();
        Round();
        return static_cast<std::size_t>(m_v0 ^ m_v1 ^ m_v2 ^ m_v3);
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
    void Round() noexcept {
        m_v0 += m_v1;
        m_v1 = Rotl(m_v1, 13) ^ m_v0;
        m_v0 = Rotl(m_v0, 32);
        m_v2 += m_v3;
        m_v3 = Rotl(m_v3, 16) ^ m_v2;
        m_v0 += m_v3;
        m_v3 = Rotl(m_v3, 21) ^ m_v0;
        m_v2 += m_v1;
        m_v1 = Rotl(m_v1, 17) ^ m_v2;
        m_v2 = Rotl(m_v2, 32);
    }
    void Compress(std::uint64_t m) noexcept {
        m_v3 ^= m;
        Round();
        m_v0 ^= m;
    }
    std::uint64_t m_v0;
    std::uint64_t m_v1;
    std::uint64_t m_v2;
    std::uint64_t m_v3;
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
    : m_slots(other.m_slots), m_mask(other.m_mask), m_probes(other.m_probes), m_sources(other.m_sources) {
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
    for (++m_probes; m_slots[i].entry != 0; ++m_probes) {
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
        for (++m_probes; m_slots[i].entry != 0; ++m_probes) {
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
