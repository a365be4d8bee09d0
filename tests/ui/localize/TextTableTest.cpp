// The flat per-language table: growth past its reserve, copies that outlive the original,
// keys kept as views of a shared file or as the table's own copies, two-piece lookups, and keys
// chosen to collide.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/localize/TextTable.h"

namespace vor {
namespace {

TEST(TextTableTest, GrowsCopiesAndFindsEveryKey) {
    auto file = std::make_shared<const std::string>("alpha,beta Mobile,gamma");
    const std::string_view f(*file);
    std::optional<TextTable> original(std::in_place);
    original->Share(file);
    original->reserve(2);
    EXPECT_TRUE(original->try_emplace(f.substr(0, 5), TextRow{"a"}).second);  // a view of the file
    EXPECT_TRUE(original->try_emplace(f.substr(6, 11), TextRow{"b"}).second); // "beta Mobile"
    for (int i = 0; i < 3000; ++i) {
        std::string key = "owned key " + std::to_string(i); // gone after the call: the table copies it
        ASSERT_TRUE(original->try_emplace(key, TextRow{std::string_view(key)}).second) << i;
    }
    EXPECT_FALSE(original->try_emplace("owned key 7", TextRow{"other"}).second); // first entry stays
    EXPECT_EQ(original->at("owned key 7").front(), "owned key 7");

    TextTable copy = *original;
    original.reset(); // the copy keeps its own keys and the shared file alive
    ASSERT_EQ(copy.size(), 3002u);
    for (int i = 0; i < 3000; i += 37) {
        const std::string key = "owned key " + std::to_string(i);
        ASSERT_TRUE(copy.contains(key)) << key;
        EXPECT_EQ(copy.at(key).front(), key);
    }
    EXPECT_EQ(copy.at("alpha").front(), "a");
    const auto it = copy.find(detail::SplitKey{"beta", " Mobile"});
    ASSERT_NE(it, copy.end());
    EXPECT_EQ(it->first, "beta Mobile");
    EXPECT_EQ(it->second.front(), "b");
    EXPECT_FALSE(copy.contains(detail::SplitKey{"alpha", " Mobile"}));
    EXPECT_FALSE(copy.contains("owned key 3000"));
    EXPECT_THROW((void)copy.at("missing"), std::out_of_range);

    copy.clear();
    EXPECT_TRUE(copy.empty());
    EXPECT_EQ(copy.find("alpha"), copy.end());
}

// A byte a language file can hold in a key without the reader splitting, quoting or unescaping it.
bool KeyByte(unsigned char c) {
    return c > 0x20 && c != ',' && c != '"' && c != '\\' && c != 0x7f;
}

std::uint64_t Inverse(std::uint64_t odd) {
    std::uint64_t x = odd; // Newton's steps double the bits that are right, from three
    for (int i = 0; i < 5; ++i) {
        x *= 2 - odd * x;
    }
    return x;
}
std::uint64_t UndoShift31(std::uint64_t y) { return y ^ (y >> 31) ^ (y >> 62); }
std::uint64_t UndoShift33(std::uint64_t y) { return y ^ (y >> 33); }

// 8-byte keys whose hashes, under a multiply-and-shift hash with no key (one 8-byte mix per word,
// one for the length, a final scramble), all end in 32 zero bits: every step can be undone, so
// chosen hashes give the keys. Under such a hash, they all fall into one slot.
std::vector<std::string> KeysOfOneSlot(std::size_t count) {
    constexpr std::uint64_t kStart = 0x243F6A8885A308D3ull;
    constexpr std::uint64_t kWord = 0x9E3779B97F4A7C15ull;
    constexpr std::uint64_t kMix = 0xC2B2AE3D27D4EB4Full;
    constexpr std::uint64_t kScramble = 0xff51afd7ed558ccdull;
    const std::uint64_t lengthWord = std::uint64_t{8} << 56;
    std::vector<std::string> keys;
    for (std::uint64_t high = 1; keys.size() < count; ++high) {
        std::uint64_t h = UndoShift33(high << 32);
        h = UndoShift33(h * Inverse(kScramble));
        h = (UndoShift31(h) * Inverse(kMix)) ^ (lengthWord * kWord); // before the length's mix
        const std::uint64_t word = ((UndoShift31(h) * Inverse(kMix)) ^ kStart) * Inverse(kWord);
        std::string key(8, '\0');
        std::memcpy(key.data(), &word, 8);
        bool plain = true;
        for (const char c : key) {
            plain = plain && KeyByte(static_cast<unsigned char>(c));
        }
        if (plain) {
            keys.push_back(std::move(key));
        }
    }
    return keys;
}

std::vector<std::string> RandomKeys(std::size_t count) {
    std::set<std::string> keys;
    std::uint64_t state = 88172645463325252ull;
    while (keys.size() < count) {
        std::string key;
        while (key.size() < 8) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            if (KeyByte(static_cast<unsigned char>(state))) {
                key.push_back(static_cast<char>(state));
            }
        }
        keys.insert(std::move(key));
    }
    return {keys.begin(), keys.end()};
}

// The work of loading the keys as the language reader does (room reserved first) and finding each.
std::size_t ProbesToLoadAndFind(const std::vector<std::string>& keys) {
    TextTable table;
    table.reserve(keys.size());
    for (const std::string& key : keys) {
        EXPECT_TRUE(table.try_emplace(key, TextRow{"t"}).second);
    }
    for (const std::string& key : keys) {
        EXPECT_TRUE(table.contains(key));
    }
    return table.probes();
}

// A language file comes from outside: keys computed to share a slot of an unkeyed hash cost no
// more than random keys of the same shape and count, where they would cost the square of their count.
TEST(TextTableTest, KeysChosenToCollideCostWhatRandomKeysCost) {
    constexpr std::size_t kCount = 4000;
    const std::vector<std::string> colliding = KeysOfOneSlot(kCount);
    const std::size_t random = ProbesToLoadAndFind(RandomKeys(kCount));
    const std::size_t chosen = ProbesToLoadAndFind(colliding);
    EXPECT_LT(random, 6 * kCount); // about two slots a lookup or insert at half full
    EXPECT_LT(chosen, 2 * random) << "random keys " << random;
}

} // namespace
} // namespace vor
