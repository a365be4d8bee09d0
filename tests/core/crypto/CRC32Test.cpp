/*
 * Pins the checksum to known values and holds its faster routines to the plain byte loop. The
 * first two tests fix results and table entries with constants. The other two fill a buffer from a
 * seeded generator and use UpdateBytewise as the reference, first for Update and then for
 * UpdateAndCopy, which must also reproduce the input in its destination.
 */
#include "core/crypto/CRC32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string_view>
#include <vector>

namespace {
using vor::CRC32;

// The span views the caller's characters without copying them, so the text must outlive it; string
// literals do.
std::span<const uint8_t> Bytes(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

TEST(CRC32, CheckValues) {
    struct Case {
        std::string_view text;
        int32_t expected;
    };
    // Results are signed, so values above 0x7FFFFFFF need the cast. Empty input gives -1, which is
    // 0xFFFFFFFF: the starting value comes back with no final inversion.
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
    // Entry 1 equals the polynomial itself, which holds for a table that shifts the high bit out
    // first; a bit-reversed table would differ here.
    EXPECT_EQ(t[1], 0x04C11DB7u);
    EXPECT_EQ(t[128], 0x690CE0EEu);
    EXPECT_EQ(t[255], 0xB1F740B4u);
}

// The fast paths (folding and slicing) must agree with the plain byte loop at every length and
// every alignment, around the block sizes where they hand over to each other.
TEST(CRC32, FastPathsMatchTheByteLoop) {
    // The fixed seed makes a failure repeatable at the same offset and length.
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
        // The largest case still fits the buffer: offset 7 plus 4990 is 4997 of 5000 bytes. The
        // different start value shows that Update carries on from any state, as chained calls
        // need.
        for (std::size_t len : {1023u, 1024u, 4096u, 4099u, 4990u}) {
            std::span<const uint8_t> s(buf.data() + offset, len);
            ASSERT_EQ(CRC32::Update(0x12345678u, s), CRC32::UpdateBytewise(0x12345678u, s)) << "length " << len;
        }
    }
}
// The copying loop checks what it writes: the same checksum as the byte loop, every byte of the
// message at its offset in the copy, and nothing written past it, at every length and alignment
// of either side around the block sizes.
TEST(CRC32, CopyingPathWritesExactlyTheBytesItChecks) {
    std::mt19937 rng(11);
    std::vector<uint8_t> buf(5000);
    for (auto& b : buf) {
        b = static_cast<uint8_t>(rng());
    }
    constexpr uint8_t kGuard = 0xA5;
    std::vector<std::size_t> lengths;
    for (std::size_t len = 0; len < 300; ++len) {
        lengths.push_back(len);
    }
    for (std::size_t len : {511u, 512u, 513u, 1023u, 1024u, 4096u, 4099u, 4990u}) {
        lengths.push_back(len);
    }
    for (std::size_t from : {0u, 1u, 3u, 7u}) {
        for (std::size_t to : {0u, 5u}) {
            for (std::size_t len : lengths) {
                // The copy sits between guard bytes: `to` in front and 64 behind. With `to` at 0
                // the front check covers an empty range.
                std::vector<uint8_t> out(to + len + 64, kGuard);
                std::span<const uint8_t> s(buf.data() + from, len);
                ASSERT_EQ(CRC32::UpdateAndCopy(0x12345678u, s, out.data() + to), CRC32::UpdateBytewise(0x12345678u, s))
                    << "from " << from << " to " << to << " length " << len;
                ASSERT_TRUE(std::equal(s.begin(), s.end(), out.begin() + static_cast<std::ptrdiff_t>(to)))
                    << "from " << from << " to " << to << " length " << len;
                ASSERT_TRUE(std::all_of(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(to),
                                        [](uint8_t b) { return b == kGuard; }));
                ASSERT_TRUE(std::all_of(out.begin() + static_cast<std::ptrdiff_t>(to + len), out.end(),
                                        [](uint8_t b) { return b == kGuard; }))
                    << "written past the copy: from " << from << " to " << to << " length " << len;
            }
        }
    }
    // Empty input must leave the destination alone, so a single guard byte is enough to notice a
    // write.
    uint8_t untouched = kGuard;
    EXPECT_EQ(CRC32::CalculateAndCopy({}, &untouched), -1) << "absent input";
    EXPECT_EQ(untouched, kGuard);
    std::vector<uint8_t> copy(9);
    EXPECT_EQ(CRC32::CalculateAndCopy(Bytes("123456789"), copy.data()), 0x0376E6E7);
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(copy.data()), copy.size()), "123456789");
}
} // namespace
