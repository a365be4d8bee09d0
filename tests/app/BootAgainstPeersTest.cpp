// The boot of the built executable against the loopback peers: a package with the update on and
// a packaged archive, a notice server that fails at first, an optional new version whose notice
// the scripted player puts off ("Late"), two patches downloaded and installed on a fresh
// persistent folder, the login with the scripted player on through the pre-loading to the main
// page, where the sample script plays the offline battle and quits with exit 0; the telemetry
// follows the steps; the log's error lines are the notice server's failures and nothing else; a
// second run downloads nothing and logs no error; a run killed mid-download resumes to the same
// installed tree; an endless patch body leaves nothing behind, and the next run completes.
#include "peers/SamplePeers.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fcntl.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
namespace fs = std::filesystem;

struct BootRun {
    std::string out;
    std::string log; // what the client wrote to its log (standard error)
    int exitCode = -1;
};

// The boots run with the engine's stress setting on: every frame first pauses a random real
// time, so what the boot does must not hang on the real time between frames.
constexpr const char* kJitter = "VOR_STEP_JITTER_MS=4 ";

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A boot of the client with `args`, to its end. With `stopAt`, the run is ended with SIGTERM as
// soon as a line of its output starts with it: an end tied to what the run has reached, not to
// how many frames a loaded machine took to reach it.
BootRun Boot(const std::string& args, const fs::path& logFile, std::string_view stopAt = {}) {
    BootRun r;
    // The shell prints its pid and then becomes the client.
    FILE* pipe = popen(("echo $$; " + std::string(kJitter) + "exec '" VORTHANE_EXE "' --boot " + args + " 2>'" +
                        logFile.string() + "'")
                           .c_str(),
                       "r");
    if (pipe == nullptr) {
        return r;
    }
    pid_t pid = 0;
    bool signalled = stopAt.empty();
    char line[4096];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        if (pid == 0) {
            pid = static_cast<pid_t>(std::atoi(line));
            continue;
        }
        r.out += line;
        if (!signalled && pid > 0 && std::string_view(line).starts_with(stopAt)) {
            ::kill(pid, SIGTERM);
            signalled = true;
        }
    }
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.log = ReadAll(logFile);
    return r;
}

// The log's error lines that report a failure. The client's steps also write a few fixed traces
// to its error log on every boot (each request to the SDK, the account login and server list
// requests, the server step's status changes, the game server's login check); those are left out.
std::vector<std::string> FailureLines(const std::string& log) {
    static constexpr std::string_view kTraces[] = {"SDKBase.SendMsgToSDK : {",
                                                   "LoginDAL.C2SLogin : ", "LoginDAL.C2SAreaList : startId(",
                                                   " 网络状态监听 ", " CheckLogin "};
    constexpr std::string_view kError = "[error] ";
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < log.size()) {
        const std::size_t end = std::min(log.find('\n', at), log.size());
        const std::string_view line = std::string_view(log).substr(at, end - at);
        at = end + 1;
        if (!line.starts_with(kError)) {
            continue;
        }
        const std::string_view text = line.substr(kError.size());
        if (std::none_of(std::begin(kTraces), std::end(kTraces),
                         [text](std::string_view trace) { return text.starts_with(trace); })) {
            lines.emplace_back(text);
        }
    }
    return lines;
}

// The first index of each telemetry tag among the reports, -1 when absent.
std::vector<int> FirstReports(const std::vector<std::string>& bodies, const std::vector<int>& tags) {
    std::vector<int> first(tags.size(), -1);
    for (int i = 0; i < static_cast<int>(bodies.size()); ++i) {
        const nlohmann::json report = nlohmann::json::parse(bodies[i], nullptr, false);
        if (!report.is_object() || !report.contains("Tag") || !report["Tag"].is_number_integer()) {
            continue;
        }
        const auto tag = std::find(tags.begin(), tags.end(), report["Tag"].get<int>());
        if (tag != tags.end() && first[tag - tags.begin()] < 0) {
            first[tag - tags.begin()] = i;
        }
    }
    return first;
}

TEST(BootAgainstPeers, InstallsTheSamplePatchesOnceAndPlaysTheBattleFromTheMainPage) {
    const fs::path scratch = fs::path(::testing::TempDir()) / ("vor-app-peers-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    vor::test::SamplePeers peers(fs::path(VOR_SOURCE_DIR) / "data", scratch / "peers");
    ASSERT_EQ(peers.Error(), "");
    // A first start finds the notice server failing: three attempts, the tip, and its button
    // starts the sequence again, which fetches the notice. Later starts have it on disk.
    peers.FailNoticeFirst(3);
    const std::string args = "--seconds 200 --content '" + peers.Package().string() + "' --persistent '" +
                             (scratch / "persistent").string() + "' --platform-server " + peers.PlatformServer() +
                             " --player '" + peers.Player().string() + "' --settings '" + peers.Settings().string() +
                             "'";

    const BootRun first = Boot(args, scratch / "first.log");
    EXPECT_EQ(first.exitCode, 0) << first.out;
    EXPECT_EQ(FailureLines(first.log), std::vector<std::string>(3, "下载失败 HTTP status 404")) << first.log;
    std::size_t at = 0;
    for (const char* line : {"phase: update panel\n",
                             "GameUpdatePanel: progress 解压数据\n",
                             "GameUpdatePanel: progress 正在检测版本\n",
                             "TResVer:1\n",
                             "GameUpdatePanel: tip 执行下载失败\n",
                             "GameUpdatePanel: press UI_Tip/Btn_Exit\n",
                             "GameUpdatePanel: version notice page 1/2 \\nVersion 2 is out: new ships.\n",
                             "GameUpdatePanel: version notice page 2/2 ships.png\n",
                             "GameUpdatePanel: press UI_NewVersion/Btn_Late\n",
                             "GameUpdatePanel: progress 下载文件中 0/2 ",
                             "GameUpdatePanel: progress 下载文件中 1/2 ",
                             "update finished: app 1 res 1\n",
                             "phase: after-update loading\n",
                             "phase: login and pre-loading\n",
                             "GameLoginCtrl: step 4 Login\n",
                             "GameLoginCtrl: step 5 ServerArea\n",
                             "GameLoginCtrl: step 6 PreLoad\n",
                             "GlobalGameManager.LoadLuaFile()\n",
                             "LoadLuaFile sets the Lua load rate to 1\n",
                             "Network.OnSocket sets the player rate on 20027\n",
                             "GlobalGameManager.OnInitOK()\n",
                             "BeginPreLoadPrefab sets the template rate to 1\n",
                             "PreLoadMechine: main page entered\n",
                             "phase: main page\n",
                             "sample battle \"Sample: Orion Gate\": 3 ships against 2 waves\n",
                             "battle Sample: Orion Gate: won in ",
                             "stopped in: main page\n"}) {
        const std::size_t found = first.out.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << line << "\n" << first.out;
        at = found;
    }
    // The battle screen over the ships and, once the guide selects the captain's ship in play,
    // its panel, buff icon, skill and shield buttons; no AR overlay outside an AR battle.
    const std::size_t playing = first.out.find("MainViewPresenter: playing\n");
    const std::size_t end = first.out.find("MainViewPresenter: playing end ");
    ASSERT_NE(playing, std::string::npos) << first.out;
    ASSERT_NE(end, std::string::npos) << first.out;
    const std::string battle = first.out.substr(playing, end - playing);
    for (const char* line :
         {"SpaceshipPlane: 驱逐舰 [ Ship 101 ]\n", "BuffPlane: 1__9002 1\n", "HUDPlane: 1 command Overcharge\n",
          "HUDPlane: 1 bubble Steady\n", "ShieldPlane: 点击关闭\n"}) {
        EXPECT_NE(battle.find(line), std::string::npos) << "missing in the battle: " << line << "\n" << first.out;
    }
    const std::size_t cooling = battle.find("SkillPlane: 1013 Cooling\n");
    const std::size_t ready = battle.find("SkillPlane: 1013 Normal\n");
    EXPECT_NE(cooling, std::string::npos) << first.out;
    EXPECT_NE(ready, std::string::npos) << first.out;
    EXPECT_LT(cooling, ready) << "the tactic gun charges, then is ready";
    EXPECT_EQ(first.out.find("MainViewPresenter: AR"), std::string::npos) << first.out;
    EXPECT_EQ(peers.PatchRequests(), 1);
    EXPECT_TRUE(fs::is_regular_file(scratch / "persistent/http_res/data/lua/Main.lua"));
    EXPECT_TRUE(fs::is_regular_file(scratch / "persistent/http_res/data/uiConfig.txt"));
    for (const char* name : {peers.kPatchName, peers.kSecondPatchName}) {
        EXPECT_FALSE(fs::exists(scratch / "persistent/zip_cache/1" / name)) << name << ": goes once unpacked";
    }
    // Launch, start-up, packaged archive, server check, resource update, login, main page.
    const std::vector<int> tags = {0, 1, 2, 3, 4, 6, 7};
    const std::vector<std::string> reports = peers.Reports();
    const std::vector<int> firsts = FirstReports(reports, tags);
    EXPECT_TRUE(std::any_of(reports.begin(), reports.end(), [](const std::string& body) {
        const nlohmann::json r = nlohmann::json::parse(body, nullptr, false);
        return r.is_object() && r.value("Tag", -1) == 2 && r.value("SubTag", -1) == 2 && r.value("Status", false);
    })) << "the packaged archive's unpack reported done";
    EXPECT_TRUE(std::any_of(reports.begin(), reports.end(), [](const std::string& body) {
        const nlohmann::json r = nlohmann::json::parse(body, nullptr, false);
        return r.is_object() && r.value("Tag", -1) == 4 && r.value("SubTag", -1) == 4 &&
               r.value("Msg", std::string()).rfind("Late:", 0) == 0;
    })) << "the player put the optional version off";
    for (std::size_t i = 0; i < tags.size(); ++i) {
        EXPECT_GE(firsts[i], 0) << "no report with tag " << tags[i];
        if (i > 0) {
            EXPECT_GT(firsts[i], firsts[i - 1]) << "tag " << tags[i] << " before tag " << tags[i - 1];
        }
    }

    const std::size_t checks = peers.Platform().FramesOf(10003).size();
    const BootRun second = Boot(args, scratch / "second.log");
    EXPECT_EQ(FailureLines(second.log), std::vector<std::string>{}) << second.log;
    // One server check a start: the bar's title goes back to "请求公告信息" while the same check
    // waits for its reply, and the list request after it shows "正在检测版本" again.
    EXPECT_EQ(peers.Platform().FramesOf(10003).size() - checks, 1u);
    std::size_t from = second.out.find("GameUpdatePanel: progress 请求公告信息\n");
    for (const char* title : {"正在检测版本", "请求公告信息", "正在检测版本"}) {
        from = second.out.find(std::string("GameUpdatePanel: progress ") + title + "\n", from + 1);
        EXPECT_NE(from, std::string::npos) << title << "\n" << second.out;
    }
    EXPECT_EQ(second.exitCode, 0) << second.out;
    EXPECT_EQ(second.out.find("下载文件中"), std::string::npos) << second.out;
    for (const char* box : {"GameUpdatePanel: tip ", "GameUpdatePanel: box ", "GameUpdatePanel: question ",
                            "GameUpdatePanel: announce "}) {
        EXPECT_EQ(second.out.find(box), std::string::npos) << "no box on the second run: " << box << second.out;
    }
    EXPECT_NE(second.out.find("GameUpdatePanel: press UI_NewVersion/Btn_Late\n"), std::string::npos)
        << "the notice is shown again from disk" << second.out;
    EXPECT_NE(second.out.find("battle Sample: Orion Gate: won in "), std::string::npos) << second.out;
    EXPECT_NE(second.out.find("stopped in: main page\n"), std::string::npos) << second.out;
    EXPECT_EQ(peers.PatchRequests(), 1) << "nothing downloaded on the second run";
    fs::remove_all(scratch);
}

// A patch server that sends the first patch without end: the boot refuses the body once it passes
// the listed length, shows the download tip and keeps nothing of it. The next boot, against a
// server that serves the patch in full, completes, even over a leftover ".part" longer than the
// patch (as a client that kept such a body left it), whether that server answers a range beyond
// the patch's end with 416, as an ordinary web server does, or with the whole body.
TEST(BootAgainstPeers, AnEndlessPatchLeavesNothingAndTheNextBootCompletes) {
    const fs::path scratch = fs::path(::testing::TempDir()) / ("vor-app-endless-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    vor::test::SamplePeers peers(fs::path(VOR_SOURCE_DIR) / "data", scratch / "peers");
    ASSERT_EQ(peers.Error(), "");
    const std::string name = vor::test::SamplePeers::kPatchName;
    const std::string patch = ReadAll(scratch / "peers" / name);
    ASSERT_GT(patch.size(), 2u);
    // A player who answers the update's boxes and goes no further: each run ends at the login.
    const fs::path player = scratch / "update-player.txt";
    std::ofstream(player) << "maybe click GameUpdate/UI_Tip/Btn_Exit\n"
                             "maybe click GameUpdate/UI_NewVersion/Btn_Turn/Btn_Right\n"
                             "maybe click GameUpdate/UI_NewVersion/Btn_Late\n";
    auto args = [&](const fs::path& persistent) {
        return "--seconds 15 --content '" + peers.Package().string() + "' --persistent '" + persistent.string() +
               "' --platform-server " + peers.PlatformServer() + " --player '" + player.string() + "' --settings '" +
               peers.Settings().string() + "'";
    };

    const fs::path persistent = scratch / "endless";
    peers.Patches().Serve("/" + name, {.status = 200, .body = patch, .endless = true});
    const BootRun endless = Boot(args(persistent), scratch / "endless.log");
    EXPECT_NE(endless.out.find("GameUpdatePanel: tip 执行下载失败\n"), std::string::npos) << endless.out;
    EXPECT_NE(endless.log.find("下载失败 body longer than " + std::to_string(patch.size()) + " bytes"),
              std::string::npos)
        << endless.log;
    EXPECT_EQ(endless.out.find("update finished"), std::string::npos) << endless.out;
    EXPECT_FALSE(fs::exists(persistent / "zip_cache" / (name + ".part"))) << "nothing of the body is kept";
    EXPECT_FALSE(fs::exists(persistent / "zip_cache" / name));

    struct Case {
        const char* name;
        bool refuseRange;
    };
    for (const Case& c : {Case{"416", true}, Case{"the whole body", false}}) {
        SCOPED_TRACE(c.name);
        const fs::path again = scratch / (std::string("again-") + (c.refuseRange ? "416" : "200"));
        fs::copy(persistent, again, fs::copy_options::recursive);
        {
            std::ofstream leftover(again / "zip_cache" / (name + ".part"), std::ios::binary);
            leftover << patch << std::string(4096, 'j');
        }
        peers.Patches().Serve("/" + name, {.status = 200, .body = patch, .refuseRangeBeyondEnd = c.refuseRange});
        const std::size_t before = peers.Patches().Requests().size();
        const BootRun next = Boot(args(again), scratch / "again.log");
        EXPECT_EQ(next.exitCode, 0) << next.out;
        EXPECT_NE(next.out.find("update finished: app 1 res 1\n"), std::string::npos) << next.out;
        EXPECT_EQ(next.out.find("GameUpdatePanel: tip "), std::string::npos) << next.out;
        const auto requests = peers.Patches().Requests();
        std::vector<std::string> ranges;
        for (std::size_t i = before; i < requests.size(); ++i) {
            if (requests[i].target == "/" + name) {
                ranges.push_back(requests[i].range);
            }
        }
        EXPECT_EQ(ranges, std::vector<std::string>{""}) << "one request, from byte 0";
        EXPECT_EQ(ReadAll(again / "http_res/data/lua/Main.lua"),
                  ReadAll(fs::path(VOR_SOURCE_DIR) / "data/lua/Main.lua"));
    }
    fs::remove_all(scratch);
}

// Every file under a folder with its bytes, by relative path.
std::map<std::string, std::string> Tree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            files[entry.path().lexically_relative(root).generic_string()] = ReadAll(entry.path());
        }
    }
    return files;
}

// A run killed by SIGKILL while the first patch's transfer stalls halfway, run again (against
// peers that answer in full): what reached the ".part" is resumed with a Range request and the
// installed tree is the one a run without the kill installs.
TEST(BootAgainstPeers, AKilledDownloadResumesToTheSameFiles) {
    const fs::path scratch = fs::path(::testing::TempDir()) / ("vor-app-resume-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    const fs::path data = fs::path(VOR_SOURCE_DIR) / "data";
    const fs::path persistent = scratch / "persistent";
    std::uintmax_t partBytes = 0;
    auto args = [&](const vor::test::SamplePeers& peers) {
        return std::vector<std::string>{VORTHANE_EXE,        "--boot",
                                        "--seconds",         "20",
                                        "--content",         peers.Package().string(),
                                        "--persistent",      persistent.string(),
                                        "--platform-server", peers.PlatformServer(),
                                        "--player",          peers.Player().string(),
                                        "--settings",        peers.Settings().string()};
    };
    {
        vor::test::SamplePeers stalling(data, scratch / "stalling");
        ASSERT_EQ(stalling.Error(), "");
        const std::string patch = ReadAll(scratch / "stalling" / vor::test::SamplePeers::kPatchName);
        ASSERT_GT(patch.size(), 2u);
        stalling.Patches().Serve(std::string("/") + vor::test::SamplePeers::kPatchName,
                                 {.status = 200, .body = patch, .hangAfter = patch.size() / 2});
        std::vector<std::string> argv = args(stalling);
        std::vector<char*> raw;
        for (std::string& a : argv) {
            raw.push_back(a.data());
        }
        raw.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, VORTHANE_EXE, &actions, nullptr, raw.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        const fs::path part = persistent / "zip_cache" / (std::string(vor::test::SamplePeers::kPatchName) + ".part");
        bool started = false;
        for (int i = 0; i < 400 && !started; ++i) {
            started = fs::exists(part);
            ::usleep(50 * 1000);
        }
        ::usleep(500 * 1000); // well into the stalled transfer
        std::error_code ec;
        partBytes = started ? fs::file_size(part, ec) : 0;
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(started) << "no part file " << part;
    }
    vor::test::SamplePeers peers(data, scratch / "peers");
    ASSERT_EQ(peers.Error(), "");
    std::string command;
    for (const std::string& a : args(peers)) {
        command += "'" + a + "' ";
    }
    ASSERT_EQ(std::system((command + ">/dev/null 2>&1").c_str()), 0);
    const auto requests = peers.Patches().Requests();
    const auto resumed = std::find_if(requests.begin(), requests.end(), [](const auto& r) {
        return r.target.find(vor::test::SamplePeers::kPatchName) != std::string::npos;
    });
    ASSERT_NE(resumed, requests.end());
    if (partBytes > 0) {
        EXPECT_EQ(resumed->range, "bytes=" + std::to_string(partBytes) + "-") << "resumed from the part file";
    }
    const fs::path clean = scratch / "clean";
    std::string cleanCommand;
    for (std::string a : args(peers)) {
        cleanCommand += "'" + (a == persistent.string() ? clean.string() : a) + "' ";
    }
    ASSERT_EQ(std::system((cleanCommand + ">/dev/null 2>&1").c_str()), 0);
    const auto installed = Tree(persistent / "http_res");
    EXPECT_GT(installed.size(), 1u);
    EXPECT_TRUE(installed == Tree(clean / "http_res")) << "the resumed run's tree differs from a clean run's";
    ASSERT_EQ(installed.count("data/lua/Main.lua"), 1u);
    EXPECT_EQ(installed.find("data/lua/Main.lua")->second, ReadAll(data / "lua/Main.lua"));
    fs::remove_all(scratch);
}

// A run ended while the battle is being prepared quits as cleanly as one that ends after it:
// what the battle still holds at exit (its AI's delayed calls among them) is torn down without
// touching what went before it. The end comes as the battle is described, however long the boot
// took to get there.
TEST(BootAgainstPeers, ARunEndedMidBattleQuitsCleanly) {
    const fs::path scratch = fs::path(::testing::TempDir()) / ("vor-app-midbattle-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    vor::test::SamplePeers peers(fs::path(VOR_SOURCE_DIR) / "data", scratch / "peers");
    ASSERT_EQ(peers.Error(), "");
    const std::string args = "--seconds 200 --content '" + peers.Package().string() + "' --persistent '" +
                             (scratch / "persistent").string() + "' --platform-server " + peers.PlatformServer() +
                             " --player '" + peers.Player().string() + "' --settings '" + peers.Settings().string() +
                             "'";
    const BootRun run =
        Boot(args, scratch / "run.log", "sample battle \"Sample: Orion Gate\": 3 ships against 2 waves");
    EXPECT_NE(run.out.find("sample battle \"Sample: Orion Gate\": 3 ships against 2 waves\n"), std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("battle Sample: Orion Gate: won in "), std::string::npos) << "ended mid-battle\n" << run.out;
    EXPECT_NE(run.out.find("stopped in: main page\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.exitCode, 128 + SIGTERM) << "the quit a signal asks for\n" << run.log;
    fs::remove_all(scratch);
}

} // namespace
