/*
 * Checks saved files byte for byte: a serialized value becomes a fixed header, one root record and
 * a closing 0x0B. It also checks how the file reaches the disk, where a save replaces the old
 * content whole or returns false and logs why. Each test works in its own temporary directory,
 * which the fixture creates and removes.
 */
#include "core/files/AppDataAccess.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Serialization header: record 0, root id 1, header id -1, version 1.0.
const Bytes kHeader = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                       0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

// Joins the pieces in order, so an expected file can be read as header, record and end byte.
Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

Bytes ReadAll(const fs::path& path) {
    // Binary mode keeps bytes such as 0x0A unchanged. A file that cannot be opened yields an empty
    // result, which then fails the comparison.
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class AppDataAccessFile : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("vor_appdata_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Cleared before use as well as after, because a run that was cut short leaves its
        // directory behind.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path m_dir;
};

TEST_F(AppDataAccessFile, WritesHeaderRootRecordAndMessageEnd) {
    // 200 does not fit in seven bits, so its length prefix takes two bytes: the low seven bits are
    // 72, stored with the continuation bit as 0xC8, and the remaining 1 follows as 0x01.
    const std::string longText(200, 'x');
    const struct {
        const char* name;
        std::function<bool(const std::string&)> write;
        Bytes expected;
    } cases[] = {
        {"bytes",
         [](const std::string& p) {
             return vor::AppDataAccess::Serialize(Bytes{0xAA, 0xBB}, p);
         },
         // array of one primitive type: id 1, length 2, type Byte, values
         Concat({kHeader, {0x0F, 0x01, 0, 0, 0, 0x02, 0, 0, 0, 0x02, 0xAA, 0xBB}, {0x0B}})},
        {"empty bytes", [](const std::string& p) { return vor::AppDataAccess::Serialize(Bytes{}, p); },
         Concat({kHeader, {0x0F, 0x01, 0, 0, 0, 0x00, 0, 0, 0, 0x02}, {0x0B}})},
        {"int32",
         [](const std::string& p) {
             // Numbers are little-endian: the count 2 is 02 00 00 00 and the value -2 is FE FF FF
             // FF.
             return vor::AppDataAccess::Serialize(std::vector<int32_t>{1, -2}, p);
         },
         Concat({kHeader, {0x0F, 0x01, 0, 0, 0, 0x02, 0, 0, 0, 0x08, 1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}, {0x0B}})},
        {"single", [](const std::string& p) { return vor::AppDataAccess::Serialize(std::vector<float>{1.0f}, p); },
         Concat({kHeader, {0x0F, 0x01, 0, 0, 0, 0x01, 0, 0, 0, 0x0B, 0x00, 0x00, 0x80, 0x3F}, {0x0B}})},
        {"bool",
         [](const std::string& p) {
             // Each element takes a whole byte in the file, although std::vector<bool> offers no
             // plain array of bool to copy from.
             return vor::AppDataAccess::Serialize(std::vector<bool>{true, false}, p);
         },
         Concat({kHeader, {0x0F, 0x01, 0, 0, 0, 0x02, 0, 0, 0, 0x01, 0x01, 0x00}, {0x0B}})},
        {"string", [](const std::string& p) { return vor::AppDataAccess::Serialize(std::string("hi"), p); },
         // string object: id 1, 7-bit length prefix, UTF-8
         Concat({kHeader, {0x06, 0x01, 0, 0, 0, 0x02, 'h', 'i'}, {0x0B}})},
        {"long string", [&](const std::string& p) { return vor::AppDataAccess::Serialize(longText, p); },
         Concat({kHeader, {0x06, 0x01, 0, 0, 0, 0xC8, 0x01}, Bytes(200, 'x'), {0x0B}})},
    };
    for (const auto& c : cases) {
        // The cases share one path, so from the second on each save also has to replace the file
        // before it.
        const std::string path = (m_dir / "data.bin").string();
        ASSERT_TRUE(c.write(path)) << c.name;
        EXPECT_EQ(ReadAll(path), c.expected) << c.name;
    }
}

TEST_F(AppDataAccessFile, ReplacesALongerFileWhole) {
    const fs::path path = m_dir / "data.bin";
    {
        std::ofstream out(path, std::ios::binary);
        out << std::string(1000, 'z');
    }
    ASSERT_TRUE(vor::AppDataAccess::Serialize(Bytes{1}, path.string()));
    // The new file is 17 header bytes, 11 record bytes and 1 end byte, 29 in all, against the 1000
    // already there.
    const Bytes expected = Concat({kHeader, {0x0F, 0x01, 0, 0, 0, 0x01, 0, 0, 0, 0x02, 0x01}, {0x0B}});
    EXPECT_EQ(ReadAll(path), expected); // no stale tail of the old content
    EXPECT_FALSE(fs::exists(m_dir / "data.bin.temp"));
}

TEST_F(AppDataAccessFile, ReportsFailureAndKeepsThePreviousFile) {
    vor::log::Capture capture;
    const fs::path missing = m_dir / "no" / "such" / "dir" / "data.bin";
    // Serialize does not create missing parent directories; it reports that the file cannot be
    // opened.
    EXPECT_FALSE(vor::AppDataAccess::Serialize(Bytes{1}, missing.string()));
    EXPECT_TRUE(capture.Contains("AppDataAccess.WriteFile : cannot open"));

    // A directory in the way of the rename: the write fails, the directory stays.
    const fs::path blocked = m_dir / "blocked";
    // The inner directory keeps the target from being empty, and it later shows that the content
    // survived too.
    fs::create_directories(blocked / "inside");
    EXPECT_FALSE(vor::AppDataAccess::Serialize(Bytes{1}, blocked.string()));
    EXPECT_TRUE(capture.Contains("AppDataAccess.WriteFile : cannot replace"));
    EXPECT_TRUE(fs::is_directory(blocked / "inside"));
    EXPECT_FALSE(fs::exists(m_dir / "blocked.temp"));
    // An empty path is reported as an ordinary failure, not by an exception.
    EXPECT_FALSE(vor::AppDataAccess::Serialize(Bytes{1}, ""));
}

} // namespace
