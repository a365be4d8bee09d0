#include "core/crypto/CRC32.h"

#include <gtest/gtest.h>

#include <random>
#include <string_view>
#include <vector>

namespace {
using vor::CRC32;

std::span<const uint8_t> Bytes(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

TEST(CRC32, CheckValues) {
    struct Case {
        std::string_view text;
        int32_t expected;
    };
    const Case cases[] = {
        {"123456789", 0x0376E6E7},
        {"", -1},
        {"a", static_cast<int32_t>(0xE66C6494u)},
        {"The quick brown fox jumps over the lazy dog", static_cast<int32_t>(0xBA62119Eu)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CRC32::Calculate(Bytes(c.text)), c.expected) << '"' << c.text << '"';
    }
    EXPECT_EQ(CRC32::Calculate({}), -1) << "absent input";
}

TEST(CRC32, TableFollowsTheGeneratorPolynomial) {
    const auto& t = CRC32::ptiTable();
    EXPECT_EQ(t[0], 0u);
    EXPECT_EQ(t[1], 0x04C11DB7u);
    EXPECT_EQ(t[128], 0x690CE0EEu);
    EXPECT_EQ(t[255], 0xB1F740B4u);
}

// The fast paths (folding and slicing) must agree with the plain byte loop at every length and
// every alignment, around the block sizes where they hand over to each other.
TEST(CRC32, FastPathsMatchTheByteLoop) {
    std::mt19937 rng(7);
    std::vector<uint8_t> buf(5000);
    for (auto& b : buf) {
        b = static_cast<uint8_t>(rng());
    }
    for (std::size_t offset : {0u, 1u, 3u, 7u}) {
        for (std::size_t len = 0; len < 300; ++len) {
            std::span<const uint8_t> s(buf.data() + offset, len);
            ASSERT_EQ(CRC32::Update(0xFFFFFFFFu, s), CRC32::UpdateBytewise(0xFFFFFFFFu, s))
                << "offset " << offset << " length " << len;
        }
        for (std::size_t len : {1023u, 1024u, 4096u, 4099u, 4990u}) {
            std::span<const uint8_t> s(buf.data() + offset, len);
            ASSERT_EQ(CRC32::Update(0x12345678u, s), CRC32::UpdateBytewise(0x12345678u, s)) << "length " << len;
        }
    }
}
} // namespace
