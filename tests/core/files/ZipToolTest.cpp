/*
 * Runs the extractor against prepared and freshly packed archives inside a scratch directory, then
 * compares the resulting tree, the returned error text, the log and the finish events with what is
 * expected. An extraction returns nullopt on success and otherwise a message in parentheses; the
 * finish event follows success only. Limits, finish handlers and the application callbacks are
 * static state shared by the whole process, so the fixture puts them back after each test. Files
 * go first to a ".temp" twin by default, which is why many checks look for both names.
 */
#include "core/files/ZipTool.h"
#include "core/framework/AppServices.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

namespace {
using vor::ZipTool;
namespace fs = std::filesystem;

// The fixtures are only read from here; tests work on copies, so extraction beside an archive
// cannot write into the source tree.
const fs::path kData = fs::path(VOR_SOURCE_DIR) / "tests/data/core";

// A file that cannot be opened reads as an empty string, so a comparison with "" does not prove
// that the file exists.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const fs::path& p, const std::string& s) {
    fs::create_directories(p.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the bytes can be read
    // back or packed as soon as the function returns.
    std::ofstream(p, std::ios::binary) << s;
}

// Every regular file below `root`, by relative path, with its bytes.
std::map<std::string, std::string> Tree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (e.is_regular_file()) {
            // Relative keys let trees under different roots compare equal, and the sorted map
            // removes the directory order. Folders leave no entry, so an empty result may still
            // have folders below it.
            files[fs::relative(e.path(), root).string()] = Read(e.path());
        }
    }
    return files;
}

// Gives each test its own directory and records finish events. Handlers set on the static services
// may capture locals of a test or this fixture, so TearDown must drop them before a later test can
// trigger them.
class ZipToolTest : public ::testing::Test {
protected:
    fs::path dir;
    std::vector<std::string> finished;
    int handler = 0;

    void SetUp() override {
        // Process id plus test name keeps parallel test processes apart; the removal below clears
        // what an interrupted run with the same id may have left.
        dir = fs::temp_directory_path() / ("vor_core_zip_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        handler = ZipTool::AddUnZipFileFinish([this](const std::string& path) { finished.push_back(path); });
    }
    void TearDown() override {
        ZipTool::RemoveUnZipFileFinish(handler);
        ZipTool::SetLimits({});
        vor::AppServices::SetEncryQuery(nullptr);
        vor::AppServices::SetShowInfo(nullptr);
        fs::remove_all(dir);
    }
    // The name given in `as` matters where the target is left empty, because the default folder is
    // derived from it.
    fs::path Copy(const char* fixture, const std::string& as) {
        fs::path to = dir / as;
        fs::copy_file(kData / fixture, to, fs::copy_options::overwrite_existing);
        return to;
    }
};

TEST_F(ZipToolTest, ArgumentErrors) {
    EXPECT_EQ(ZipTool::UnZipFile("", (dir / "out").string()), "(ZipFilePath is Null)");
    const std::string missing = (dir / "none.zip").string();
    // The archive is checked even though the target is empty too: an empty target is not an error
    // in itself.
    EXPECT_EQ(ZipTool::UnZipFile(missing, ""), "(Not find the file:" + missing + ")");
    EXPECT_TRUE(finished.empty());
}

TEST_F(ZipToolTest, FoldersOnlyIntoTheDefaultTarget) {
    fs::path zip = Copy("folders.zip", "pack.zip");
    // With an empty target the output goes beside the archive, under its name without the
    // extension: pack.zip fills pack/.
    EXPECT_EQ(ZipTool::UnZipFile(zip.string(), ""), std::nullopt);
    EXPECT_TRUE(fs::is_directory(dir / "pack/top/inner"));
    EXPECT_TRUE(fs::is_directory(dir / "pack/other"));
    EXPECT_TRUE(Tree(dir / "pack").empty()) << "no file is written";
    EXPECT_EQ(finished, std::vector<std::string>{zip.string()});
}

// Archives made by Python's zipfile and by the zip command extract to the very tree they came
// from.
TEST_F(ZipToolTest, ExtractsWhatOtherToolsPacked) {
    // A fixed seed produces the same bytes on every run, so a failure can be repeated.
    std::mt19937 rng(11);
    std::map<std::string, std::string> source;
    auto random = [&](std::size_t n) {
        std::string s(n, '\0');
        for (auto& c : s) {
            // About one byte in seven can take any value and the rest are a, b or c, so the data
            // compresses well yet still covers bytes outside text.
            c = static_cast<char>(rng() % 7 == 0 ? rng() : 'a' + rng() % 3);
        }
        return s;
    };
    source["empty.txt"] = "";
    source["a/b/c/deep.bin"] = random(100000);
    source["a/small.txt"] = random(10);
    source["name with blanks.txt"] = random(3000);
    source["utf8/\xe6\x95\xb0\xe6\x8d\xae.txt"] = random(5);
    for (const auto& [name, bytes] : source) {
        Write(dir / "src" / name, bytes);
    }
    struct Tool {
        const char* name;
        std::string command;
    };
    // Both commands pack from within src, which keeps entry names relative, and write the archive
    // one level up so that it does not pack itself.
    const Tool tools[] = {
        {"python zipfile", "cd " + (dir / "src").string() +
                               " && python3 -c \"import zipfile,os\nwith zipfile.ZipFile('../py.zip','w',"
                               "zipfile.ZIP_DEFLATED) as z:\n for r,d,f in os.walk('.'):\n"
                               "  [z.write(os.path.join(r,x)) for x in d+f]\""},
        {"zip command", "cd " + (dir / "src").string() + " && zip -qr ../cmd.zip ."},
    };
    int ran = 0;
    for (const auto& t : tools) {
        std::string archive = std::string(t.name) == "zip command" ? "cmd" : "py";
        // A failing command counts as a missing tool and is passed over; the test is skipped only
        // when neither one produced an archive.
        if (std::system((t.command + " 2>/dev/null").c_str()) != 0) {
            continue;
        }
        ++ran;
        fs::path out = dir / ("out_" + archive);
        EXPECT_EQ(ZipTool::UnZipFile((dir / (archive + ".zip")).string(), out.string()), std::nullopt) << t.name;
        EXPECT_EQ(Tree(out), source) << t.name;
    }
    if (ran == 0) {
        GTEST_SKIP() << "neither python3 nor zip is here";
    }
}

TEST_F(ZipToolTest, ReplacesExistingFilesWithoutLeavingTemporaries) {
    fs::path zip = Copy("damaged.zip", "x.zip");
    Write(dir / "out/one.txt", "old content");
    // The result is ignored because this archive also holds a damaged entry and reports an error;
    // only the entries completed before it matter here.
    ZipTool::UnZipFile(zip.string(), (dir / "out").string());
    std::string first = "";
    for (int i = 0; i < 50; ++i) {
        first += "first file ";
    }
    EXPECT_EQ(Read(dir / "out/one.txt"), first);
    EXPECT_FALSE(fs::exists(dir / "out/one.txt.temp"));
    EXPECT_FALSE(fs::exists(dir / "out/two.txt.temp"));
}

TEST_F(ZipToolTest, HostileEntriesNeverLandOutsideTheTarget) {
    fs::path zip = Copy("hostile.zip", "hostile.zip");
    fs::path target = dir / "deep/target";
    vor::log::Capture capture;
    // each skipped entry has exactly one line, naming the archive and the entry
    auto expectSkipped = [&](const std::vector<std::string>& entries) {
        const std::vector<std::string> errors = capture.Errors();
        ASSERT_EQ(errors.size(), entries.size());
        for (const std::string& entry : entries) {
            // The trailing " (" ends the entry name. Without it "a/.." would also match the line
            // for "a/../../escape2.txt" and be counted twice.
            const std::string named =
                "ZipTool.UnZipFile : unsafe entry skipped in " + zip.string() + ": " + entry + " (";
            EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                                    [&](const std::string& line) { return line.rfind(named, 0) == 0; }),
                      1)
                << entry;
        }
        capture.Clear();
    };
    const std::vector<std::string> unsafe = {
        "../escape1.txt", "a/../../escape2.txt", "a/b/../../../escape3.txt", "link", "dirlink", "a/.."};
    EXPECT_EQ(ZipTool::UnZipFile(zip.string(), target.string()), std::nullopt);
    expectSkipped(unsafe);
    EXPECT_EQ(
        Tree(target),
        (std::map<std::string, std::string>{
            {"ok.txt", "fine"}, {"last.txt", "end"}, {"abs/inside.txt", "rooted"}, {"dirlink/escape4.txt", "out"}}))
        << "traversal, link and dot-dot entries are skipped; a leading / lands inside";
    EXPECT_FALSE(fs::exists(target / "link"));
    EXPECT_FALSE(fs::is_symlink(target / "dirlink")) << "the link entry was skipped; its folder is a real one";
    // Looks for escaped files by name prefix. The target lies two levels down, so a file landing
    // one level above it, in deep/, is still inside the searched directory.
    auto outside = [&] {
        int found = 0;
        for (const auto& e : fs::recursive_directory_iterator(dir)) {
            if (e.path().filename().string().rfind("escape", 0) == 0 &&
                e.path().string().rfind(target.string(), 0) != 0) {
                ++found;
            }
        }
        return found;
    };
    EXPECT_EQ(outside(), 0);

    // A link to elsewhere already standing in the target does not carry entries out either.
    fs::path again = dir / "again";
    fs::create_directories(again);
    fs::create_directories(dir / "elsewhere");
    fs::create_directory_symlink(dir / "elsewhere", again / "dirlink");
    EXPECT_EQ(ZipTool::UnZipFile(zip.string(), again.string()), std::nullopt);
    EXPECT_TRUE(fs::is_empty(dir / "elsewhere"));
    EXPECT_EQ(outside(), 0);
    std::vector<std::string> throughTheLink = unsafe;
    // In the first run dirlink was an ordinary folder and this entry was extracted; here it is a
    // link, so one more line is expected, seven instead of six.
    throughTheLink.push_back("dirlink/escape4.txt");
    expectSkipped(throughTheLink);
}

TEST_F(ZipToolTest, LimitsStopABomb) {
    fs::path zip = Copy("bomb.zip", "bomb.zip");
    // 1 << 20 is the 1048576 quoted in the error text below.
    ZipTool::SetLimits({.maxEntries = 100, .maxTotalBytes = 1 << 20});
    auto error = ZipTool::UnZipFile(zip.string(), (dir / "out").string());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->rfind("(archive inflates beyond 1048576 bytes\n", 0), 0u) << *error;
    EXPECT_EQ(error->back(), ')');
    EXPECT_FALSE(fs::exists(dir / "out/zeros.bin"));
    // The partial twin stays on disk after the stop and may pass the limit by at most 2048 bytes.
    // file_size throws if the file is absent, so this also requires that it exists.
    EXPECT_LE(fs::file_size(dir / "out/zeros.bin.temp"), (1u << 20) + 2048u);
    EXPECT_EQ(Read(dir / "out/small.txt"), "x");
    EXPECT_TRUE(finished.empty()) << "no finish event after an error";

    // The byte limit is unchanged, but two entries against a maximum of one give the entry count
    // error instead.
    ZipTool::SetLimits({.maxEntries = 1, .maxTotalBytes = 1 << 20});
    error = ZipTool::UnZipFile(zip.string(), (dir / "out2").string());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->rfind("(too many entries: 2\n", 0), 0u) << *error;
}

TEST_F(ZipToolTest, DamagedArchivesReportAndKeepCompleteFiles) {
    fs::path zip = Copy("damaged.zip", "damaged.zip");
    auto error = ZipTool::UnZipFile(zip.string(), (dir / "out").string());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->front(), '(');
    EXPECT_EQ(error->back(), ')');
    EXPECT_NE(error->find("CRC"), std::string::npos) << *error;
    EXPECT_TRUE(fs::exists(dir / "out/one.txt"));
    EXPECT_TRUE(fs::exists(dir / "out/two.txt"));
    EXPECT_FALSE(fs::exists(dir / "out/three.txt")) << "only the .temp twin of the damaged entry";
    EXPECT_TRUE(finished.empty());

    // Unlike the damaged entry above, this archive already fails while being opened, yet its error
    // has the same parenthesised form.
    fs::path cut = Copy("truncated.zip", "truncated.zip");
    error = ZipTool::UnZipFile(cut.string(), (dir / "out3").string());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->front(), '(');
    EXPECT_EQ(error->back(), ')');
}

TEST_F(ZipToolTest, LongDetailIsShortened) {
    // The long name makes the detail far longer than the 66 characters kept, so the head and tail
    // cannot overlap.
    std::string longName(120, 'n');
    fs::path cut = Copy("truncated.zip", longName + ".zip");
    auto error = ZipTool::UnZipFile(cut.string(), (dir / "out").string());
    ASSERT_TRUE(error);
    std::string detail = "ZipTool.UnZipFile opening " + cut.string();
    std::size_t lineBreak = error->find('\n');
    ASSERT_NE(lineBreak, std::string::npos);
    // After the first line break come the first 50 characters of the detail, a break and its last
    // 16, here twelve n's and ".zip".
    EXPECT_EQ(error->substr(lineBreak + 1), detail.substr(0, 50) + "\n" + detail.substr(detail.size() - 16) + ")");
}

TEST_F(ZipToolTest, UnsafeSaveWritesDirectly) {
    fs::path zip = Copy("damaged.zip", "d.zip");
    fs::create_directories(dir / "out");
    // Passing false writes under the final name from the start, so the damaged entry leaves a
    // partial three.txt where the default mode would leave only its twin.
    auto error = ZipTool::UnZipFile(zip.string(), (dir / "out/").string(), false);
    ASSERT_TRUE(error);
    EXPECT_TRUE(fs::exists(dir / "out/three.txt")) << "the damaged entry stopped where it was";
    EXPECT_FALSE(fs::exists(dir / "out/three.txt.temp"));
}

TEST_F(ZipToolTest, LoadBytesFollowsTheEncipheredSetting) {
    Write(dir / "f.bin", "abc");
    std::vector<std::string> shown;
    vor::AppServices::SetShowInfo([&](std::string_view text) { shown.emplace_back(text); });
    // With no query installed, enciphered mode counts as on: nothing is loaded and the user is
    // shown one message, although the file exists.
    EXPECT_FALSE(ZipTool::LoadBytes((dir / "f.bin").string())) << "on by default";
    EXPECT_EQ(shown, std::vector<std::string>{"暂不支持加密zip的方式！！"});
    vor::AppServices::SetEncryQuery([] { return false; });
    EXPECT_EQ(ZipTool::LoadBytes((dir / "f.bin").string()), (std::vector<uint8_t>{'a', 'b', 'c'}));
    vor::log::Capture capture;
    // A file that cannot be opened gives an empty result and a log line, not an exception.
    EXPECT_FALSE(ZipTool::LoadBytes((dir / "none").string()));
    EXPECT_TRUE(capture.Contains("ZipTool.LoadBytes : cannot open"));
}

TEST_F(ZipToolTest, RemovedHandlersAreNotCalled) {
    fs::path zip = Copy("folders.zip", "f.zip");
    int calls = 0;
    int id = ZipTool::AddUnZipFileFinish([&](const std::string&) { ++calls; });
    ZipTool::UnZipFile(zip.string(), (dir / "a").string());
    ZipTool::RemoveUnZipFileFinish(id);
    ZipTool::UnZipFile(zip.string(), (dir / "b").string());
    EXPECT_EQ(calls, 1);
    // Removal by id affects that handler alone; the fixture's own one still hears both
    // extractions.
    EXPECT_EQ(finished.size(), 2u);
}

} // namespace
