// The editor's command runner against real programs: the interpreter for command lines, a
// recording stand-in for the version-control client.

#include "battle/editor/CommanLineTool.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "platform/log/Log.h"

namespace vor {
namespace {

namespace fs = std::filesystem;

// The runner reads process-wide settings, and the recording client finds its log through an
// environment variable. Both are set before each test and put back afterwards, and each test works
// in a folder named after itself.
class CommanLineToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tmp = std::getenv("TMPDIR");
        folder = fs::path(tmp != nullptr ? tmp : fs::temp_directory_path().c_str()) /
                 ("runner-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A record left by an interrupted run would make the checks on whether the client ran
        // meaningless, so the folder starts empty.
        fs::remove_all(folder);
        fs::create_directories(folder);
        record = folder / "arguments";
        ::setenv("VOR_RECORDING_CLIENT_LOG", record.c_str(), 1);
        CommanLineSettings::Current().versionControlClient = VOR_SOURCE_DIR "/tests/data/editor/recording-client.sh";
    }
    void TearDown() override {
        // Assigning a default-constructed object undoes whatever a test changed: interpreter,
        // client and error limit alike.
        CommanLineSettings::Current() = CommanLineSettings{};
        ::unsetenv("VOR_RECORDING_CLIENT_LOG");
        fs::remove_all(folder);
    }
    // What the stand-in client was started with; empty when it never ran.
    std::vector<std::string> Recorded() const {
        // When the file does not exist the stream fails to open, the text stays empty and so does
        // the list.
        std::ifstream in(record, std::ios::binary);
        const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> args;
        // Arguments are split at the zero byte that ends each one, so blanks, quotes and line
        // breaks inside them survive. A record of "add", zero, "x y", zero gives the two entries
        // "add" and "x y". Text after the last zero is dropped.
        for (std::size_t start = 0, end; (end = all.find('\0', start)) != std::string::npos; start = end + 1) {
            args.push_back(all.substr(start, end - start));
        }
        return args;
    }
    static bool NoChildLeft() {
        int status = 0;
        // With WNOHANG the call returns 0 for a child still running and a process id for one that
        // ended but was not reaped. It fails with ECHILD only when the process has no children at
        // all.
        return ::waitpid(-1, &status, WNOHANG) < 0 && errno == ECHILD;
    }

    fs::path folder;
    fs::path record;
};

TEST_F(CommanLineToolTest, CommandLinesGiveTheirExitStatus) {
    log::Capture capture;
    // The && needs a command interpreter, so success here shows that the whole line is handed to
    // one. The second argument is a time limit in seconds; with 0 the command still runs to its
    // exit.
    EXPECT_TRUE(CommanLineTool::Execute("test 1 -lt 2 && exit 0", 0));
    EXPECT_TRUE(capture.Contains("command test 1 -lt 2 && exit 0", log::Level::Info));
    EXPECT_FALSE(capture.Contains("output", log::Level::Info));

    // The text goes to the error stream, which is what the "output" log line carries. The failure
    // comes from exit status 3, long before the five seconds are over.
    EXPECT_FALSE(CommanLineTool::Execute("echo disk full >&2; exit 3", 5));
    EXPECT_TRUE(capture.Contains("output \ndisk full\n", log::Level::Info));
    EXPECT_TRUE(NoChildLeft());
}

TEST_F(CommanLineToolTest, EmptyCommandStartsNothing) {
    // With the recording client in the interpreter's place, starting anything at all would leave a
    // record file behind.
    CommanLineSettings::Current().interpreter = CommanLineSettings::Current().versionControlClient;
    log::Capture capture;
    EXPECT_FALSE(CommanLineTool::Execute("", 0));
    EXPECT_FALSE(fs::exists(record)) << "no process was started";
    EXPECT_TRUE(capture.Contains("command ", log::Level::Info));
}

TEST_F(CommanLineToolTest, TimeOutKillsAndReapsTheChild) {
    log::Capture capture;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(CommanLineTool::Execute("sleep 5", 1));
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The lower bound shows that the runner waited for the limit of one second, with some slack
    // for the clock. The upper bound shows that it did not sit out the five-second sleep.
    EXPECT_GE(took, 0.9);
    EXPECT_LT(took, 3.0);
    // A child that was killed but not waited for would remain as a zombie, and waitpid would
    // return its id here.
    EXPECT_TRUE(NoChildLeft());
    EXPECT_TRUE(capture.Contains("CommanLineTool.Execute : no exit within 1000 ms"));
}

TEST_F(CommanLineToolTest, ErrorOutputIsReadWhileItRunsAndBounded) {
    // Of the 204800 bytes written, 65536 are kept, which leaves the 139264 that the log line must
    // report as dropped.
    CommanLineSettings::Current().maxErrorBytes = 64 * 1024;
    log::Capture capture;
    // 200 KiB: far more than a pipe holds, so the child only ends when someone reads.
    EXPECT_FALSE(CommanLineTool::Execute("head -c 204800 /dev/zero | tr '\\0' x >&2; exit 1", 10));
    std::string line;
    for (const log::Capture::Line& l : capture.Lines()) {
        // rfind from position 0 can match only at the start, so this is a prefix test.
        if (l.text.rfind("output \n", 0) == 0) {
            line = l.text;
        }
    }
    // The prefix "output \n" is 8 characters long, hence the 8 added to the kept bytes.
    EXPECT_EQ(line.substr(0, 8 + 64 * 1024), "output \n" + std::string(64 * 1024, 'x'));
    EXPECT_NE(line.find("(139264 more bytes of error output dropped)"), std::string::npos);
    EXPECT_TRUE(NoChildLeft());
}

TEST_F(CommanLineToolTest, ProgramThatCannotStartFails) {
    // Two ways of not starting are covered: a full path to a file that does not exist, and a bare
    // name that the search path does not hold.
    CommanLineSettings::Current().interpreter = (folder / "no-such-interpreter").string();
    CommanLineSettings::Current().versionControlClient = "no-such-client-on-path";
    log::Capture capture;
    EXPECT_FALSE(CommanLineTool::Execute("exit 0", 0));
    EXPECT_TRUE(capture.Contains("CommanLineTool.Execute : "));
    // Without clearing, the interpreter's failure line would still be there when the client's is
    // looked for.
    capture.Clear();
    EXPECT_FALSE(CommanLineTool::SvnCommand("update", "", ""));
    EXPECT_TRUE(capture.Contains("CommanLineTool.Execute : no-such-client-on-path"));
}

TEST_F(CommanLineToolTest, ClientArgumentsArriveUnchangedAndRunNothingElse) {
    const fs::path marker = folder / "marker";
    // The message mixes quotes, separators, backticks and a command substitution. If a shell ever
    // read it, one of the touch commands could create the marker file, whose absence is checked
    // below.
    const std::string message = "fix \"quoted\" & more; touch " + marker.string() + " | ^ `touch " + marker.string() +
                                "` $(touch " + marker.string() + ")";
    const std::string path = (folder / "a dir with blanks" / "file.txt").string();
    log::Capture capture;
    EXPECT_TRUE(CommanLineTool::SvnCommit(message, {path, "second"}));
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"commit", "-m", message, path, "second"}));
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_TRUE(capture.Contains("command ", log::Level::Info));

    struct Case {
        const char* option;
        const char* path;
        const char* subOption;
        // Empty parts are left out and not passed as empty arguments: the last case has only a
        // sub-option, and the client sees the single argument "status".
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"update", "my dir", "--quiet", {"update", "my dir", "--quiet"}},
        {"add", "x&y;z", "", {"add", "x&y;z"}},
        {"", "", "status", {"status"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        EXPECT_TRUE(CommanLineTool::SvnCommand(c.option, c.path, c.subOption));
        // The comparison is exact, so the record must hold the latest run alone, without arguments
        // from the case before.
        EXPECT_EQ(Recorded(), c.args);
    }
    EXPECT_TRUE(NoChildLeft());
}

} // namespace
} // namespace vor
