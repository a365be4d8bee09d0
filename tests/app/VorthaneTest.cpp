// Runs the built executable as a user would and reads what it prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Outcome {
    std::string out;
    int exitCode = -1;
};

Outcome RunVorthane(const std::string& args, const std::string& environment = "") {
    Outcome o;
    const std::string command = environment + "'" + VORTHANE_EXE + "' " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return o;
    }
    char buffer[512];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) {
        o.out.append(buffer, n);
    }
    const int status = pclose(pipe);
    o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return o;
}

// The sample offline battle on the packaged scripts: described, handed to the battle, played
// unpaced to its end, one result line from the script, exit 0; the same line on a second run.
TEST(Vorthane, PlaysTheSampleOfflineBattle) {
    auto o = RunVorthane("--offline-battle");
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_EQ(o.out.rfind("Vorthane client core: Lua game up (Lua 5.4)\n", 0), 0u) << o.out;
    EXPECT_NE(o.out.find("sample battle \"Sample: Orion Gate\": 3 ships against 2 waves\n"), std::string::npos)
        << o.out;
    const std::size_t result = o.out.find("battle Sample: Orion Gate: ");
    ASSERT_NE(result, std::string::npos) << o.out;
    const std::string line = o.out.substr(result);
    // The guns destroy both waves before the clock runs out: won by the objective.
    EXPECT_NE(line.find(": won in "), std::string::npos) << line;
    EXPECT_NE(line.find("client ships 3 in, "), std::string::npos) << line;
    EXPECT_NE(line.find("enemy ships 5 in, 5 destroyed"), std::string::npos) << "both waves came in and died\n" << line;
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << "the result is the last line\n" << o.out;
    EXPECT_EQ(RunVorthane("--offline-battle").out, o.out) << "the same seeds and frame steps give the same battle";
}

// The offline battle records itself into the data root; --replay plays the file back through
// the scripts to the same result line; recording again gives the same bytes.
TEST(Vorthane, ReplaysTheRecordedSampleBattleToTheSameLine) {
    const std::filesystem::path root =
        std::filesystem::path(std::getenv("TEST_TMPDIR") ? std::getenv("TEST_TMPDIR") : ".") /
        ("replay-" + std::to_string(getpid()));
    const std::string args = " --data-root '" + root.string() + "'";
    const auto last = [](const std::string& out) {
        const std::size_t at = out.find("battle Sample: Orion Gate: ");
        return at == std::string::npos ? std::string() : out.substr(at);
    };
    const auto read = [&] {
        std::ifstream in(root / "FightReplay.data", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const Outcome recorded = RunVorthane("--offline-battle" + args);
    ASSERT_EQ(recorded.exitCode, 0);
    const std::string file = read();
    ASSERT_FALSE(file.empty()) << recorded.out;
    const Outcome replayed = RunVorthane("--replay" + args);
    EXPECT_EQ(replayed.exitCode, 0);
    ASSERT_FALSE(last(recorded.out).empty()) << recorded.out;
    EXPECT_EQ(last(replayed.out), last(recorded.out)) << replayed.out;
    EXPECT_EQ(RunVorthane("--offline-battle" + args).exitCode, 0);
    EXPECT_EQ(read(), file) << "two recordings of the same battle";
    const Outcome none = RunVorthane("--replay --frames 300 --data-root '" + (root / "none").string() + "'");
    EXPECT_EQ(none.exitCode, 1) << none.out;
    EXPECT_NE(none.out.find("no replay to play: "), std::string::npos) << none.out;
    std::filesystem::remove_all(root);
}

TEST(Vorthane, Arguments) {
    struct Case {
        const char* args;
        int exitCode;
        const char* inOutput;
        const char* notInOutput;
    };
    const Case cases[] = {
        {"--offline-battle --frames 2", 0, "stopped after 2 frames\n", "battle Sample: Orion Gate: "},
        {"--offline-battle --frames 0", 0, "battle Sample: Orion Gate: ", "stopped after"},
        {"--offline-battle --frames x", 2, "", "Lua game up"},
        {"--unknown", 2, "", "Lua game up"},
    };
    for (const auto& c : cases) {
        auto o = RunVorthane(c.args);
        EXPECT_EQ(o.exitCode, c.exitCode) << c.args;
        EXPECT_NE(o.out.find(c.inOutput), std::string::npos) << c.args << "\n" << o.out;
        EXPECT_EQ(o.out.find(c.notInOutput), std::string::npos) << c.args << "\n" << o.out;
    }
}

// The program's files: the desktop folders by default, or one data root; no other folder is
// touched, and the process's temporary folder is gone once it ends.
TEST(Vorthane, KeepsItsFilesWhereTheUserExpects) {
    namespace fs = std::filesystem;
    const fs::path scratch = fs::path(::testing::TempDir()) / ("vor-app-files-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    for (const char* sub : {"home", "tmp"}) {
        fs::create_directories(scratch / sub);
    }
    const std::string s = scratch.string();
    const std::string env = "env -u VORTHANE_DATA_ROOT HOME='" + s + "/home' XDG_DATA_HOME='" + s +
                            "/data' XDG_CACHE_HOME='" + s + "/cache' TMPDIR='" + s + "/tmp' ";
    auto entries = [](const fs::path& dir) {
        return fs::exists(dir) ? std::distance(fs::directory_iterator(dir), fs::directory_iterator{}) : -1;
    };

    ASSERT_EQ(RunVorthane("--offline-battle --frames 1", env).exitCode, 0);
    EXPECT_TRUE(fs::is_directory(scratch / "data/vorthane")) << "persistent data in the data home";
    EXPECT_TRUE(fs::is_directory(scratch / "cache/vorthane")) << "cache in the cache home";
    EXPECT_EQ(entries(scratch / "home"), 0) << "nothing else in the home";
    EXPECT_EQ(entries(scratch / "tmp"), 0) << "nothing left in the temporary folder";

    fs::remove_all(scratch / "data");
    fs::remove_all(scratch / "cache");
    ASSERT_EQ(RunVorthane("--offline-battle --frames 1 --data-root '" + s + "/root'", env).exitCode, 0);
    EXPECT_TRUE(fs::is_directory(scratch / "root/Persistent"));
    EXPECT_TRUE(fs::is_directory(scratch / "root/Cache"));
    EXPECT_LE(entries(scratch / "root/Temp"), 0) << "no temporary folder left after exit";
    EXPECT_FALSE(fs::exists(scratch / "data"));
    EXPECT_FALSE(fs::exists(scratch / "cache"));
    EXPECT_EQ(entries(scratch / "home"), 0);
    EXPECT_EQ(entries(scratch / "tmp"), 0);
    fs::remove_all(scratch);
}

// The boot from the logo scene (one logo, 2.5 s) into "LoginScene" with no platform server: one line per phase entered (the opening
// video only on a fresh persistent folder), the update panel's lines, the server box that
// nobody can press, and at once the phase it stopped in, exit status 1. The packaged scripts
// are copied on the first run only.
TEST(Vorthane, BootsToTheUpdatePanel) {
    namespace fs = std::filesystem;
    const fs::path scratch = fs::path(::testing::TempDir()) / ("vor-app-boot-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    const std::string persistent = " --persistent '" + (scratch / "persistent").string() + "'";
    const std::string head = "GameUpdatePanel: version BuildVer:0\\nAppVer:0\\nResVer:0\n"
                             "GameUpdatePanel: progress 正在启动游戏\n"
                             "GameUpdatePanel: progress 执行资源复制检查\n";
    const std::string tail = "GameUpdatePanel: progress 请求公告信息\n"
                             "GameUpdatePanel: box 服务器尚未开启。请耐心等待。\n"
                             "stopped in: update panel\n";
    const auto start = std::chrono::steady_clock::now();
    auto first = RunVorthane("--boot" + persistent);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << "no waiting out the limit";
    EXPECT_EQ(first.exitCode, 1);
    // One progress line per script the package lists.
    int listed = 0;
    std::ifstream list(VORTHANE_PACKAGE_LIST);
    for (std::string line; std::getline(list, line);) {
        listed += line.empty() ? 0 : 1;
    }
    std::string copies = "GameUpdatePanel: progress 执行资源复制\n";
    for (int i = 1; i <= listed; ++i) {
        copies += "GameUpdatePanel: progress 执行资源复制(" + std::to_string(i) + "/" + std::to_string(listed) + ")\n";
    }
    EXPECT_EQ(first.out, "Logo: 1 logo\nLogo: loading LoginScene\nphase: opening video\nphase: update panel\n" + head +
                             copies + tail);
    EXPECT_TRUE(fs::is_regular_file(scratch / "persistent/http_res/data/lua/Main.lua"));
    auto second = RunVorthane(persistent); // the boot is what runs without a mode flag
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_EQ(second.out, "Logo: 1 logo\nLogo: loading LoginScene\nphase: update panel\n" + head + tail);

    struct Case {
        std::string args;
        int exitCode;
    };
    std::ofstream(scratch / "wrong.json") << R"({"platformServer": 12, "platformPort": 7002})";
    std::ofstream(scratch / "broken.json") << "{";
    const Case cases[] = {
        {"--boot --frames 1 --platform-server 127.0.0.1:7001", 0},
        {"--boot --frames 1 --platform-server nohost", 2},
        {"--boot --frames 1 --platform-server 127.0.0.1:99999", 2},
        {"--boot --frames 1 --settings '" + (scratch / "wrong.json").string() + "'", 0},
        {"--boot --frames 1 --settings '" + (scratch / "broken.json").string() + "'", 2},
        {"--boot --frames 1 --settings '" + (scratch / "missing.json").string() + "'", 2},
        {"--boot --seconds x", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunVorthane(c.args + persistent).exitCode, c.exitCode) << c.args;
    }
    fs::remove_all(scratch);
}

} // namespace
