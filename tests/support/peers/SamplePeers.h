#pragma once
// The client's loopback peers in one place: a platform server (server check, account login,
// area list), a game server (login check, keys, player data) and an HTTP patch server whose
// list offers one sample patch built from the packaged scripts. Also writes the content
// package that points the client at them (update mode on) and the player script that logs in.

#include "tests/support/peers/FakeGameServer.h"
#include "tests/support/peers/PatchServer.h"

#include <filesystem>
#include <string>

namespace vor::test {

class SamplePeers {
public:
    // `data`: the sample package to start from; `work`: where the package, patch and player go.
    SamplePeers(const std::filesystem::path& data, const std::filesystem::path& work);
    SamplePeers(const SamplePeers&) = delete;
    SamplePeers& operator=(const SamplePeers&) = delete;

    // Empty when every server listens and the files are written; else what failed.
    const std::string& Error() const { return m_error; }
    std::string PlatformServer() const { return "127.0.0.1:" + std::to_string(m_platform.Port()); }
    std::filesystem::path Package() const { return m_work / "package"; }
    std::filesystem::path Player() const { return m_work / "player.txt"; }
    // How many times the patch archive was asked for (a resumed download counts again).
    int PatchRequests() const;
    static constexpr const char* kPatchName = "Data1.zip";

    testsupervisor::FakeGameServer& Platform() { return m_platform; }
    testsupervisor::FakeGameServer& Game() { return m_game; }
    PatchServer& Patches() { return m_patch; }

private:
    void WritePackage(const std::filesystem::path& data);
    std::string BuildPatch(const std::filesystem::path& data);
    void ServeLogin();

    std::filesystem::path m_work;
    std::string m_error;
    testsupervisor::FakeGameServer m_platform{0, true};
    testsupervisor::FakeGameServer m_game;
    PatchServer m_patch;
};

} // namespace vor::test
