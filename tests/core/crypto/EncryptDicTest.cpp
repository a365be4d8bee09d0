/*
 * Exercises a small key-value store kept as an enciphered text file with one `key~value` line per
 * entry. The fixture gives each process its own root folder and key, and its two helpers write and
 * read the file behind the store's back. Tests can thus plant any content before the first access
 * and inspect what a save really left on disk. Reset drops the loaded table, which stands in for a
 * restart.
 */
#include "core/crypto/EncryptDic.h"
#include "core/crypto/CoreSettings.h"
#include "core/crypto/CustomEncrypt.h"
#include "core/files/AtomicFile.h"
#include "platform/engine/core/Application.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {
using namespace vor::DataEncrypt;
using vor::CoreSettings;
using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

constexpr char kKey[] = "Kx9#pQ2mZr7TbY4w"; // made up for the tests

class EncryptDicTest : public ::testing::Test {
protected:
    fs::path root;
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder;
        // removing it first clears leftovers from an earlier run.
        root = fs::temp_directory_path() / ("vor_core_dic_" + std::to_string(::getpid()));
        fs::remove_all(root);
        vor::engine::Application::SetRoot(root.string());
        CoreSettings::SetCustomEncryptKey(kKey);
        // The store is static, so without this a table loaded by an earlier test would hide the
        // file planted by the next one.
        EncryptDic::Reset();
    }
    void TearDown() override {
        EncryptDic::Reset();
        CoreSettings::SetCustomEncryptKey("");
        fs::remove_all(root);
    }
    void WritePlain(const std::string& text) {
        // The cipher keeps the length, so the file has exactly as many bytes as the text. The
        // temporary stream closes at the end of its statement, so the data is written out before
        // the store reads it.
        Bytes bytes = CustomEncrypt(kKey).Encrypt(Bytes(text.begin(), text.end()), "");
        std::ofstream(EncryptDic::dicPath(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::string ReadPlain() {
        std::ifstream in(EncryptDic::dicPath(), std::ios::binary);
        Bytes bytes((std::istreambuf_iterator<char>(in)), {});
        bytes = CustomEncrypt(kKey).Decrypt(bytes, "");
        return std::string(bytes.begin(), bytes.end());
    }
};

TEST_F(EncryptDicTest, LineRules) {
    EXPECT_EQ(EncryptDic::dicPath(), vor::engine::Application::persistentDataPath() + "/DadaDic.txt");
    WritePlain("a~1\na~2\nb\nc~3~4");
    EXPECT_EQ(EncryptDic::ReadDic("a"), "1") << "the first line of a key wins";
    // A line without a separator and an absent key both read as the empty string; callers cannot
    // tell them apart by the result.
    EXPECT_EQ(EncryptDic::ReadDic("b"), "");
    EXPECT_EQ(EncryptDic::ReadDic("c"), "") << "two separators: skipped";
    EXPECT_EQ(EncryptDic::ReadDic("missing"), "");
    EXPECT_TRUE(EncryptDic::isInit());
}

TEST_F(EncryptDicTest, MissingFileReadsAsEmptyAndSavesCreateIt) {
    EXPECT_EQ(EncryptDic::ReadDic("x"), "");
    EXPECT_TRUE(EncryptDic::SaveDic("x", "1"));
    EXPECT_EQ(ReadPlain(), "x~1");
}

TEST_F(EncryptDicTest, SaveKeepsStoredEntriesAndSurvivesARestart) {
    WritePlain("a~1\nb~2");
    // No read comes before this save, so SaveDic must load the file itself, or a~1 and b~2 would
    // be lost.
    EXPECT_TRUE(EncryptDic::SaveDic("c", "3"));
    EXPECT_TRUE(EncryptDic::SaveDic("a", "9"));
    EXPECT_EQ(ReadPlain(), "a~9\nb~2\nc~3") << "table order, no final line feed";
    EXPECT_FALSE(fs::exists(EncryptDic::dicPath() + ".temp"));
    EncryptDic::Reset();
    EXPECT_EQ(EncryptDic::ReadDic("a"), "9");
    EXPECT_EQ(EncryptDic::ReadDic("c"), "3");
}

TEST_F(EncryptDicTest, RefusesWhatTheFormatCannotCarry) {
    WritePlain("a~1");
    vor::log::Capture capture;
    // Either character would break the line format. Saving "v~w" under k would write k~v~w, which
    // is skipped on reading, and "line\nbreak" would split into two lines.
    const std::pair<std::string, std::string> bad[] = {{"k~", "v"}, {"k", "v~w"}, {"k\n", "v"}, {"k", "line\nbreak"}};
    for (const auto& [k, v] : bad) {
        EXPECT_FALSE(EncryptDic::SaveDic(k, v)) << k << " / " << v;
    }
    EXPECT_EQ(capture.Errors().size(), 4u);
    EXPECT_TRUE(capture.Contains("EncryptDic.SaveDic : "));
    EXPECT_EQ(ReadPlain(), "a~1");
}

TEST_F(EncryptDicTest, FailedWriteIsReportedAndKeepsTheOldFile) {
    WritePlain("a~1");
    // Loads the table while the file is readable, so the failure below comes from the write alone.
    EXPECT_EQ(EncryptDic::ReadDic("a"), "1");
    // The device refuses the write.
    vor::hook::Scoped<&vor::detail::ReplaceFileAtomically> refused(
        [](const std::string&, std::span<const uint8_t>, std::string& error) {
            error = "cannot write: no space left on device";
            return false;
        });
    vor::log::Capture capture;
    EXPECT_FALSE(EncryptDic::SaveDic("a", "2"));
    EXPECT_TRUE(capture.Contains("EncryptDic.SaveDicToFile : "));
    EXPECT_EQ(ReadPlain(), "a~1");
}

} // namespace
