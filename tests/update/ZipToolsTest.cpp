// The patch archive tools: unpacking on the worker with its status and progress, stored and
// deflated archives, cut archives, hostile names, and the build-side helpers.

#include "update/ZipTools.h"
#include "platform/hook/Hook.h"
#include "update/ResListFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <zip.h>

namespace vor::test {
namespace {
namespace fs = std::filesystem;
using AutoUpdate::UnCompressStatus;
using AutoUpdate::ZipTools;

// Gives each test a folder of its own, named by process and test so that parallel runs stay apart.
// The unpacker's state is static and outlives a test, which is why set-up and tear-down both
// adjust it.
class ZipToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::path(::testing::TempDir()) / ("ziptools-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "out");
        // Without the pause per chunk the archives unpack quickly; tests that must catch a running
        // worker switch it on again.
        ZipTools::s_SleepPerChunk = false;
    }
    void TearDown() override {
        // The worker has to stop before the folder is removed, or it could still be writing into
        // it.
        ZipTools::Stop();
        ZipTools::s_SleepPerChunk = true;
        fs::remove_all(m_dir);
    }

    // Entries (name, data); stored or deflated.
    fs::path MakeZip(const std::vector<std::pair<std::string, std::string>>& entries, bool stored) {
        // The name is fixed, so a second call within a test replaces the first archive.
        const fs::path path = m_dir / "a.zip";
        int error = 0;
        zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        EXPECT_NE(archive, nullptr);
        for (const auto& [name, data] : entries) {
            // The last argument 0 leaves the buffer with the caller. libzip does not copy it and
            // reads it only in zip_close, so `entries` must live until then.
            zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
            const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
            EXPECT_GE(index, 0);
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                     0);
        }
        EXPECT_EQ(zip_close(archive), 0);
        return path;
    }
    // Returns the status at the end of the work. After 10 s it gives up and returns `unComping`,
    // so a hung worker fails the caller's comparison instead of blocking the run.
    static UnCompressStatus WaitEnd() {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (ZipTools::UnStatus() == UnCompressStatus::unComping && std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return ZipTools::UnStatus();
    }
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    fs::path m_dir;
};

TEST_F(ZipToolsTest, UnpacksStoredAndDeflatedArchives) {
    const std::string big(10000, 'q');
    for (bool stored : {true, false}) {
        // Emptied for each pass, so files from the stored archive cannot satisfy the checks on the
        // deflated one.
        fs::remove_all(m_dir / "out");
        fs::create_directories(m_dir / "out");
        const fs::path zip = MakeZip({{"a.txt", "alpha"}, {"sub/b.bin", big}}, stored);
        ASSERT_TRUE(ZipTools::UnCompress(zip.string(), (m_dir / "out").string()));
        EXPECT_EQ(WaitEnd(), UnCompressStatus::unCompFinished) << stored;
        EXPECT_FLOAT_EQ(ZipTools::UnCompressProcess(), 1.0f);
        EXPECT_EQ(Read(m_dir / "out" / "a.txt"), "alpha");
        EXPECT_EQ(Read(m_dir / "out" / "sub" / "b.bin"), big);
        // No temporary name may remain beside an unpacked file.
        EXPECT_FALSE(fs::exists(m_dir / "out" / "a.txt.tmp"));
    }
}

TEST_F(ZipToolsTest, CutOrCorruptArchivesFail) {
    const std::string data(5000, 'z');
    // Stored, not deflated, so the data stands unchanged in the archive and can be found and
    // altered below.
    const fs::path zip = MakeZip({{"a.bin", data}}, true);
    // Cut: the end record is gone, the archive does not open and the status stays.
    const std::string whole = Read(zip);
    // The temporary stream is destroyed at the end of the statement, so the file is complete
    // before it is unpacked.
    std::ofstream(m_dir / "cut.zip", std::ios::binary) << whole.substr(0, whole.size() / 2);
    // A good run first brings the status to finished; only then can the refused calls below show
    // that they leave it alone.
    ASSERT_TRUE(ZipTools::UnCompress(zip.string(), (m_dir / "out").string()));
    ASSERT_EQ(WaitEnd(), UnCompressStatus::unCompFinished);
    EXPECT_FALSE(ZipTools::UnCompress((m_dir / "cut.zip").string(), (m_dir / "out").string()));
    EXPECT_EQ(ZipTools::UnStatus(), UnCompressStatus::unCompFinished);
    EXPECT_FALSE(ZipTools::UnCompress("", (m_dir / "out").string())) << "no archive named";
    EXPECT_EQ(ZipTools::UnStatus(), UnCompressStatus::unCompFinished);

    // A flipped byte in the stored data: the CRC check fails the entry and the archive.
    std::string bad = whole;
    // The search finds the start of the 5000 data bytes, and 100 further on is still inside them.
    // The headers and the directory stay intact.
    bad[bad.find(data.substr(0, 16)) + 100] = 'Y';
    std::ofstream(m_dir / "bad.zip", std::ios::binary) << bad;
    // The damaged archive still opens, so the call succeeds and the error shows only in the
    // worker's final status.
    ASSERT_TRUE(ZipTools::UnCompress((m_dir / "bad.zip").string(), (m_dir / "out2").string()));
    EXPECT_EQ(WaitEnd(), UnCompressStatus::unCompError);
    EXPECT_FALSE(fs::exists(m_dir / "out2" / "a.bin"));
}

// An entry that leads out of the folder is passed over without failing the archive: the run still
// finishes and the other entry is unpacked.
TEST_F(ZipToolsTest, EntriesOutsideTheFolderAreSkippedAndExistingFilesReplaced) {
    std::ofstream(m_dir / "out" / "keep.txt") << "old";
    const fs::path zip = MakeZip({{"../escape.txt", "x"}, {"keep.txt", "new"}}, false);
    ASSERT_TRUE(ZipTools::UnCompress(zip.string(), (m_dir / "out").string()));
    EXPECT_EQ(WaitEnd(), UnCompressStatus::unCompFinished);
    EXPECT_EQ(Read(m_dir / "out" / "keep.txt"), "new");
    // From "out", the name "../escape.txt" would land here, directly in the test's folder.
    EXPECT_FALSE(fs::exists(m_dir / "escape.txt"));
}

// The archive does hold an entry, but one of zero bytes. It opens and the worker starts, then ends
// in error with the progress at 0.
TEST_F(ZipToolsTest, ArchiveWithoutEntriesFails) {
    const fs::path zip = MakeZip({{"empty.txt", ""}}, true);
    ASSERT_TRUE(ZipTools::UnCompress(zip.string(), (m_dir / "out").string()));
    EXPECT_EQ(WaitEnd(), UnCompressStatus::unCompError);
    EXPECT_FLOAT_EQ(ZipTools::UnCompressProcess(), 0.0f);
}

TEST_F(ZipToolsTest, ANewStartStopsTheRunningWorker) {
    ZipTools::s_SleepPerChunk = true; // ~50 chunks: slow enough to be caught running
    const fs::path zip = MakeZip({{"big.bin", std::string(100000, 'b')}}, true);
    ASSERT_TRUE(ZipTools::UnCompress(zip.string(), (m_dir / "out").string()));
    // Called with no wait in between, while the first worker is still in its pauses. The new run
    // must write the file in full, which the size check confirms.
    ASSERT_TRUE(ZipTools::UnCompress(zip.string(), (m_dir / "out").string()));
    EXPECT_EQ(WaitEnd(), UnCompressStatus::unCompFinished);
    EXPECT_EQ(fs::file_size(m_dir / "out" / "big.bin"), 100000u);
}

// A program that unpacked exits cleanly without stopping the tools itself: whether the worker
// has ended and been polled, has ended unpolled, or still runs at the exit.
TEST_F(ZipToolsTest, AProgramThatUnpackedExitsCleanly) {
    // In this style each child runs the test binary anew instead of going on from a bare fork,
    // which matters in a process that has had threads. The child has its own process id, so its
    // set-up uses another folder and leaves the parent's alone.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const fs::path zip = MakeZip({{"big.bin", std::string(100000, 'b')}}, true);
    const std::string out = (m_dir / "out").string();
    EXPECT_EXIT(
        {
            ZipTools::UnCompress(zip.string(), out);
            WaitEnd();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    // 200 ms without the pauses leave the worker time to end, while nobody asks for its status.
    EXPECT_EXIT(
        {
            ZipTools::UnCompress(zip.string(), out);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    // The pauses keep the worker busy at the exit. The flag is set in the child only, so the
    // parent's value does not change.
    EXPECT_EXIT(
        {
            ZipTools::s_SleepPerChunk = true;
            ZipTools::UnCompress(zip.string(), out);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(ZipToolsNames, VersionsAndDiffLists) {
    EXPECT_EQ(ZipTools::GetZipFileName("3", "4"), "3-4");
    ResListFile old, newer;
    // d: a line without a content is no change, with or without an old list.
    old.Load("a=abc;1\nb=same;1\nd=old;1");
    newer.Load("a=ABC;1\nb=same;1\nc=new;1\nd=;1");
    // The result holds contents, not keys. The comparison is case-sensitive, so "abc" to "ABC" is
    // a change; b is equal and drops out, c is new.
    EXPECT_EQ(ZipTools::CompareDiffList(&old, &newer), (std::vector<std::string>{"ABC", "new"}));
    // Without an old list every line with a content counts: ABC, same and new.
    EXPECT_EQ(ZipTools::CompareDiffList(nullptr, &newer).size(), 3u);
    EXPECT_TRUE(ZipTools::CompareDiffList(&old, nullptr).empty());

    const fs::path dir = fs::path(::testing::TempDir()) / ("zipbuild-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::vector<std::pair<std::string, std::vector<std::string>>> packed;
    // While this object lives, calls to Compress end in the lambda, which records the archive name
    // and its files instead of packing them.
    hook::Scoped<&ZipTools::Compress> compress(
        [&](const std::string& zip, const std::vector<std::string>& files) { packed.emplace_back(zip, files); });
    const std::string d = dir.string();
    EXPECT_TRUE(ZipTools::BuildVersionZip(d, "3", "4", &old, &newer, "fileList"));
    EXPECT_TRUE(ZipTools::BuildVersionZip(d, "3", "4", &old, &newer, "list.TXT"));
    EXPECT_TRUE(ZipTools::BuildVersionZip(d, "3", "4", &old, &newer, ""));
    using Packed = std::vector<std::pair<std::string, std::vector<std::string>>>;
    // The files come from the folder of the newer version, with the list file last. "fileList"
    // gains ".txt", "list.TXT" already has the ending in capitals and stays, and an empty name
    // adds no list.
    EXPECT_EQ(packed, (Packed{{d + "/3-4.zip", {d + "/4/ABC", d + "/4/new", d + "/4/fileList.txt"}},
                              {d + "/3-4.zip", {d + "/4/ABC", d + "/4/new", d + "/4/list.TXT"}},
                              {d + "/3-4.zip", {d + "/4/ABC", d + "/4/new"}}}));
    EXPECT_FALSE(fs::exists(dir)); // nothing is written
    // Two equal lists leave nothing to pack, which counts as failure.
    EXPECT_FALSE(ZipTools::BuildVersionZip(dir.string(), "3", "4", &old, &old, ""));
    EXPECT_FALSE(ZipTools::BuildVersionZip("", "3", "4", &old, &newer, ""));
    EXPECT_FALSE(ZipTools::BuildVersionZip(dir.string(), "", "4", &old, &newer, ""));
    EXPECT_FALSE(ZipTools::BuildVersionZip(dir.string(), "3", "", &old, &newer, ""));
    // An old list is required here, although CompareDiffList does without one.
    EXPECT_FALSE(ZipTools::BuildVersionZip(dir.string(), "3", "4", nullptr, &newer, ""));
}

} // namespace
} // namespace vor::test
