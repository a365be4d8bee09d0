#pragma once
// The client's loopback peers in one place: a platform server (server check, account login,
// area list), a game server (login check, the session key, player data, heartbeats) and an HTTP
// server whose list offers two sample patches built from the package (its scripts, the rest), a
// notice of a new version, and which collects the client's telemetry reports. Also writes the
// content package that points the client at them (update mode on, a packaged archive, its
// "setup.xml" enciphered with the scramble key of the settings file it writes; the settings also
// hold the private key of a key pair made per run, whose public half wraps the session key) and
// the player script that logs in.

#include "peers/FakeGameServer.h"
#include "peers/PatchServer.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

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
    // The deployment settings the client takes with --settings (the package's scramble key, the
    // private key that unwraps the game server's session key).
    std::filesystem::path Settings() const { return m_work / "settings.json"; }
    // The notice server fails the next `attempts` requests (404) before it serves the notice; a
    // fresh client then shows the update's failure tip, whose button starts the sequence again.
    void FailNoticeFirst(int attempts);
    // How many times the first patch archive was asked for (a resumed download counts again).
    int PatchRequests() const;
    // The bodies of the client's telemetry reports, in arrival order.
    std::vector<std::string> Reports() const;
    static constexpr const char* kPatchName = "Data1.zip";       // the scripts
    static constexpr const char* kSecondPatchName = "Data2.zip"; // the rest of the package
    static constexpr const char* kReportPath = "log.do";
    static constexpr const char* kScrambleKey = "peers-demo-key16"; // a key for the loopback demo only

    testsupervisor::FakeGameServer& Platform() { return m_platform; }
    testsupervisor::FakeGameServer& Game() { return m_game; }
    PatchServer& Patches() { return m_patch; }

private:
    void WritePackage(const std::filesystem::path& data);
    // Makes the key pair: the private half for the settings, the session key wrapped for the game
    // server's answer. False with m_error set when the cipher library fails.
    bool MakeKeys(std::string& privateKey);
    void BuildNotice(const std::filesystem::path& archivePath);
    std::string BuildArchive(const std::filesystem::path& data, const std::filesystem::path& archivePath,
                             const std::function<bool(const std::filesystem::path&)>& take);
    void ServeLogin();

    std::filesystem::path m_work;
    std::string m_error;
    std::string m_notice;     // the notice archive's bytes
    std::string m_sessionKey; // as the game server sends it: base64(RSA(base64(key)))
    testsupervisor::FakeGameServer m_platform{0, true};
    testsupervisor::FakeGameServer m_game;
    PatchServer m_patch;
};

} // namespace vor::test
