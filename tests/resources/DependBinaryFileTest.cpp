/*
 * Checks the binary dependency table from both sides: exact bytes written, and values read back
 * from whole, odd and truncated input. Write goes through the shared table writer, and Read walks
 * the stream in the same order, letting the counts in each bundle header decide how many entries
 * follow. The stream position is the only link between one record and the next, so a field read
 * with the wrong width would shift everything after it.
 */
#include "resources/files/DependBinaryFile.h"

#include <gtest/gtest.h>

#include <vector>

#include "resources/files/FilePathMgr.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/Hex.h"
#include "tests/resources/ConfigTableWriter.h"

namespace vor {
namespace {

using test::FromHex;
using test::ToHex;
using Table = DependBinaryFile;

using Bundle = test::ConfigBundle;
using test::WriteConfig;

std::vector<uint8_t> Write(const Table::FileHeader& file, const std::vector<Bundle>& bundles) {
    return WriteConfig(file, bundles);
}

// Reads front to back as the loader does; counts of 0 or below read no entries.
std::vector<Bundle> Read(IO::Stream* stream, int32_t count) {
    std::vector<Bundle> bundles;
    for (int32_t i = 0; i < count; ++i) {
        Bundle b;
        b.header = Table::LoadABFileHeader(stream);
        // A signed counter matters here: a count of -1 from a truncated header ends the loop at
        // once, where an unsigned one would run on.
        for (int32_t s = 0; s < b.header.subFileCount; ++s) {
            b.subs.push_back(Table::LoadSubInfo(stream));
        }
        for (int32_t d = 0; d < b.header.dependFileCount; ++d) {
            b.depends.push_back(Table::LoadDependInfo(stream));
        }
        bundles.push_back(std::move(b));
    }
    return bundles;
}

// The sixteen bytes are a 4-byte length, the 4 characters of "_D01", a 4-byte bundle count and a
// 4-byte flag.
TEST(DependBinaryFileTest, TheSmallestValidTableIsSixteenBytes) {
    const std::vector<uint8_t> bytes = Write({"_D01", 0, Table::FLAG_UNCOMPRESS}, {});
    EXPECT_EQ(ToHex(bytes), "04 00 00 00 5F 44 30 31 00 00 00 00 00 00 00 00");
    IO::MemoryStream stream(bytes);
    const auto header = Table::LoadFileHeader(&stream);
    EXPECT_TRUE(Table::CheckFileHeader(header));
    EXPECT_EQ(header.abFileCount, 0);
    EXPECT_EQ(header.Flag, 0);
}

TEST(DependBinaryFileTest, OnlyTheVersionDecidesWhetherAHeaderIsValid) {
    struct Case {
        Table::FileHeader header;
        bool valid;
    };
    // The first row is valid despite a count of -5 and an unknown flag, so a caller can't take a
    // passed check as proof of a sensible count. The last row shows that the comparison minds
    // case.
    const Case cases[] = {
        {{"_D01", -5, 99}, true},
        {{"_D02", 0, 0}, false},
        {{"", 0, 0}, false},
        {{"_d01", 0, 0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Table::CheckFileHeader(c.header), c.valid) << c.header.version;
    }
    // With no bytes at all the version reads as an empty string, which fails the check like any
    // other wrong version.
    IO::MemoryStream empty;
    EXPECT_FALSE(Table::CheckFileHeader(Table::LoadFileHeader(&empty)));
}

TEST(DependBinaryFileTest, ATableOfSeveralBundlesReadsBackEqual) {
    // The three bundles cover both lists filled, sub-files only, and dependencies only, so an
    // empty list is followed by another record as well as by the end.
    const std::vector<Bundle> bundles = {
        {{2, 1, false, true, 1, "ui/main.ab"},
         {{"artresources/prefabs/ui/main.prefab", ""}, {"artresources/materials/glow.mat", "Custom/Glow"}},
         {{"shaders.ab", 2}}},
        {{1, 0, true, false, 0, "scenes/battle.ab"}, {{"battle.host", ""}}, {}},
        {{0, 2, false, false, 2, "shaders.ab"}, {}, {{"common.ab", 1}, {"fonts.ab", 3}}},
    };
    const std::vector<uint8_t> bytes = Write({"_D01", 3, Table::FLAG_FLATBUFFER}, bundles);
    IO::MemoryStream stream(bytes);
    const auto header = Table::LoadFileHeader(&stream);
    ASSERT_TRUE(Table::CheckFileHeader(header));
    EXPECT_EQ(header.Flag, Table::FLAG_FLATBUFFER);
    const auto read = Read(&stream, header.abFileCount);
    // Nothing left over shows that reading used up exactly what was written; equal fields alone
    // would not reveal trailing bytes.
    EXPECT_EQ(stream.Remaining(), 0);
    ASSERT_EQ(read.size(), bundles.size());
    for (std::size_t i = 0; i < bundles.size(); ++i) {
        const auto& a = read[i].header;
        const auto& b = bundles[i].header;
        EXPECT_EQ(a.abFileName, b.abFileName);
        EXPECT_EQ(a.subFileCount, b.subFileCount);
        EXPECT_EQ(a.dependFileCount, b.dependFileCount);
        EXPECT_EQ(a.isScene, b.isScene);
        EXPECT_EQ(a.isMainAsset, b.isMainAsset);
        EXPECT_EQ(a.compressType, b.compressType);
        // Sizes are asserted before the loop because the indexing below would otherwise run past
        // the shorter vector.
        ASSERT_EQ(read[i].subs.size(), bundles[i].subs.size());
        for (std::size_t s = 0; s < bundles[i].subs.size(); ++s) {
            EXPECT_EQ(read[i].subs[s].fileName, bundles[i].subs[s].fileName);
            EXPECT_EQ(read[i].subs[s].shaderName, bundles[i].subs[s].shaderName);
        }
        ASSERT_EQ(read[i].depends.size(), bundles[i].depends.size());
        for (std::size_t d = 0; d < bundles[i].depends.size(); ++d) {
            EXPECT_EQ(read[i].depends[d].abFileName, bundles[i].depends[d].abFileName);
            EXPECT_EQ(read[i].depends[d].refCount, bundles[i].depends[d].refCount);
        }
    }
}

// Two 4-byte counts, two 1-byte flags, the 4-byte compress type and the 4-byte name length make
// 18; "a.ab" adds 4, giving the 22 bytes below.
TEST(DependBinaryFileTest, TheBundleHeaderIsEighteenBytesPlusTheName) {
    IO::MemoryStream stream;
    Table::ABFileHeader{1, 2, true, false, 3, "a.ab"}.SaveToStream(&stream);
    EXPECT_EQ(ToHex(stream.Buffer()), "01 00 00 00 02 00 00 00 01 00 03 00 00 00 04 00 00 00 61 2E 61 62");

    IO::MemoryStream sub;
    Table::SubFileInfo{"x", ""}.SaveToStream(&sub);
    EXPECT_EQ(ToHex(sub.Buffer()), "01 00 00 00 78 00 00 00 00") << "an empty shader name is a zero count";
}

TEST(DependBinaryFileTest, AnyNonZeroFlagByteReadsTrueAndWritesBackAsOne) {
    // The flags sit at offsets 8 and 9, here 02 and FF; both come back as 01 when saved.
    IO::MemoryStream stream(FromHex("00 00 00 00 00 00 00 00 02 FF 00 00 00 00 00 00 00 00"));
    const auto header = Table::LoadABFileHeader(&stream);
    EXPECT_TRUE(header.isScene);
    EXPECT_TRUE(header.isMainAsset);
    IO::MemoryStream out;
    header.SaveToStream(&out);
    EXPECT_EQ(ToHex(out.Buffer()), "00 00 00 00 00 00 00 00 01 01 00 00 00 00 00 00 00 00");
}

TEST(DependBinaryFileTest, ARecordMissingFromATruncatedTableReadsAsMinusOneCountsAndNoName) {
    // The file header announces two bundles but only one follows, so the second read starts at the
    // end of the stream.
    std::vector<uint8_t> bytes = Write({"_D01", 2, 0}, {{{1, 0, false, false, 0, "a.ab"}, {{"a.prefab", ""}}, {}}});
    IO::MemoryStream stream(bytes);
    const auto header = Table::LoadFileHeader(&stream);
    const auto read = Read(&stream, header.abFileCount);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].header.abFileName, "a.ab");
    const auto& missing = read[1].header;
    // Each missing byte counts as FF, so four of them make -1. The same rule turns the flags true,
    // since FF is not zero, and gives the name a count of -1, which reads as empty.
    EXPECT_EQ(missing.subFileCount, -1);
    EXPECT_EQ(missing.dependFileCount, -1);
    EXPECT_EQ(missing.compressType, -1);
    EXPECT_TRUE(missing.isScene);
    EXPECT_EQ(missing.abFileName, "");
    EXPECT_TRUE(read[1].subs.empty());
    EXPECT_TRUE(read[1].depends.empty());
}

TEST(DependBinaryFileTest, AHugeStringCountNearTheEndAllocatesNoMoreThanWhatIsLeft) {
    // A bundle name announcing 2^31 - 1 bytes with only 10 behind it.
    IO::MemoryStream stream(
        FromHex("01 00 00 00 00 00 00 00 00 00 00 00 00 00 FF FF FF 7F 30 31 32 33 34 35 36 37 38 39"));
    // Reset only after the stream is built, so that the input's own allocations don't count
    // towards the limit.
    test::allocations::ResetLargestThisThread();
    const auto header = Table::LoadABFileHeader(&stream);
    EXPECT_LT(test::allocations::LargestThisThread(), 1024u);
    // The name is cut to the ten bytes present instead of being rejected, so a caller sees no sign
    // of the truncation in the result itself.
    EXPECT_EQ(header.abFileName, "0123456789");
}

} // namespace
} // namespace vor
