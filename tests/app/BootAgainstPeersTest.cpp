// The boot of the built executable against the loopback peers: a package with the update on,
// the sample patch downloaded and installed on a fresh persistent folder, then the login with
// the scripted player on to the pre-loading and the Lua game entry; a second run downloads nothing.
#include "tests/support/peers/SamplePeers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

struct BootRun {
    std::string out;
    int exitCode = -1;
};

BootRun Boot(const std::string& args) {
    BootRun r;
    FILE* pipe = popen(("'" VORTHANE_EXE "' --boot " + args + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) {
        return r;
    }
    char buffer[512];
    for (std::size_t n = 0; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        r.out.append(buffer, n);
    }
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(BootAgainstPeers, InstallsTheSamplePatchOnceAndLogsInToTheLuaGameEntry) {
    const fs::path scratch = fs::path(::testing::TempDir()) / ("vor-app-peers-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    vor::test::SamplePeers peers(fs::path(VOR_SOURCE_DIR) / "data", scratch / "peers");
    ASSERT_EQ(peers.Error(), "");
    const std::string args = "--seconds 20 --content '" + peers.Package().string() + "' --persistent '" +
                             (scratch / "persistent").string() + "' --platform-server " + peers.PlatformServer() +
                             " --player '" + peers.Player().string() + "'";

    const BootRun first = Boot(args);
    EXPECT_EQ(first.exitCode, 0) << first.out;
    std::size_t at = 0;
    for (const char* line : {"phase: update panel\n", "GameUpdatePanel: progress 正在检测版本\n",
                             "TResVer:1\n", "GameUpdatePanel: progress 下载文件中 0/1 ",
                             "phase: after-update loading\n", "phase: login and pre-loading\n",
                             "GameLoginCtrl: step 4 Login\n", "GameLoginCtrl: step 5 ServerArea\n",
                             "GameLoginCtrl: step 6 PreLoad\n", "GlobalGameManager.LoadLuaFile()\n"}) {
        const std::size_t found = first.out.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << line << "\n" << first.out;
        at = found;
    }
    EXPECT_EQ(peers.PatchRequests(), 1);
    EXPECT_TRUE(fs::is_regular_file(scratch / "persistent/http_res/data/lua/Main.lua"));
    EXPECT_TRUE(fs::is_regular_file(scratch / "persistent/http_res/data/uiConfig.txt"));
    EXPECT_FALSE(fs::exists(scratch / ("persistent/zip_cache/1/" + std::string(peers.kPatchName))))
        << "the archive goes once unpacked";

    const BootRun second = Boot(args);
    EXPECT_EQ(second.exitCode, 0) << second.out;
    EXPECT_EQ(second.out.find("下载文件中"), std::string::npos) << second.out;
    EXPECT_NE(second.out.find("phase: login and pre-loading\n"), std::string::npos) << second.out;
    EXPECT_EQ(peers.PatchRequests(), 1) << "nothing downloaded on the second run";
    fs::remove_all(scratch);
}

} // namespace
