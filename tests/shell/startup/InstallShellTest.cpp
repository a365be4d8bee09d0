// The shell's install step: deployment settings, the platform server flag and the seams below.
#include "tests/shell/ShellFixture.h"

#include "core/files/ZtPlayerPrefs.h"
#include "net/NetworkHost.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/log/Log.h"
#include "shell/startup/InstallShell.h"

namespace vor::test {
namespace {

class InstallShellTest : public ShellTest {};

TEST_F(InstallShellTest, DeploymentSettingsFillTheirHolders) {
    const auto file = m_root / "settings.json";
    // One member has the wrong type, a number where text is expected, and one is unknown. Neither
    // stops the install or keeps the other members from being read.
    Write(file, R"({"platformServer": "10.1.2.3", "platformPort": 7100, "customEncryptKey": "0123456789abcdef",
                    "xorEncryptKey": 5, "codeUtilKey": "abcdefghijklm", "unknown": true})");
    log::Capture capture;
    ASSERT_TRUE(InstallShell({file.string(), std::nullopt}));
    // The one platform address is visible through two holders, the shell's and the network
    // layer's, and both have to agree.
    EXPECT_EQ(AppConst::PlatormIp(), "10.1.2.3");
    EXPECT_EQ(Network::NetSettings::PlatormIp(), "10.1.2.3");
    EXPECT_EQ(Network::NetSettings::PlatormPort(), 7100);
    EXPECT_EQ(CoreSettings::CustomEncryptKey(), "0123456789abcdef");
    EXPECT_EQ(CoreSettings::CodeUtilKey(), "abcdefghijklm");
    EXPECT_EQ(CoreSettings::XorEncryptKey(), "") << "a member of the wrong type keeps its default";
    EXPECT_TRUE(capture.Contains("\"xorEncryptKey\" has the wrong type"));
    // Exactly one error, the wrong type: the unknown member is not reported as one.
    EXPECT_EQ(capture.Count(log::Level::Error), 1u);
    EXPECT_FALSE(capture.Contains("0123456789abcdef", log::Level::Info)) << "no key is ever logged";
}

TEST_F(InstallShellTest, IntegerMembersOutsideTheirRangeAreRefusedLikeAWrongType) {
    struct Case {
        // Kept as text and pasted unquoted into the JSON, so numbers too large for an int can be
        // written.
        const char* port;
        int expected; // the default when refused
    };
    // Several values would look valid after a careless narrowing: 4294967297 is 2^32 + 1 and
    // becomes 1 in 32 bits, and 18446744073709551615 is 2^64 - 1, which reads as -1 when signed.
    // The last two rows are the ends of the accepted range.
    const Case cases[] = {
        {"10000000000", AppConst::kDefaultPlatormPort},
        {"4294967297", AppConst::kDefaultPlatormPort},
        {"-5", AppConst::kDefaultPlatormPort},
        {"70000", AppConst::kDefaultPlatormPort},
        {"0", AppConst::kDefaultPlatormPort},
        {"18446744073709551615", AppConst::kDefaultPlatormPort},
        {"1", 1},
        {"65535", 65535},
    };
    const auto file = m_root / "settings.json";
    for (const Case& c : cases) {
        // The settings outlive one install, so without the reset a refused port could show the
        // value of an earlier case.
        AppConst::Reset();
        Write(file, std::string(R"({"platformServer": "10.1.2.3", "platformPort": )") + c.port + "}");
        log::Capture capture;
        EXPECT_TRUE(InstallShell({file.string(), std::nullopt})) << c.port;
        EXPECT_EQ(Network::NetSettings::PlatormPort(), c.expected) << c.port;
        EXPECT_EQ(AppConst::PlatormIp(), "10.1.2.3") << c.port << ": the other members are still read";
        // Derived from the expected value, so an accepted row must not use the default port, or it
        // would be taken for a refusal.
        const bool refused = c.expected == AppConst::kDefaultPlatormPort;
        EXPECT_EQ(capture.Count(log::Level::Error), refused ? 1u : 0u) << c.port;
        EXPECT_EQ(capture.Contains("\"platformPort\" is outside 1..65535; its default is kept"), refused) << c.port;
    }
}

TEST_F(InstallShellTest, BadSettingsAndServersAreRefused) {
    struct Case {
        const char* name;
        std::optional<std::string> settings;
        std::optional<std::string> server;
        bool ok;
        const char* ip;
        int port;
    };
    Write(m_root / "array.json", "[1, 2]");
    // One byte more than the bound allows.
    Write(m_root / "big.json", std::string(AppConst::kDefaultMaxSetupBytes + 1, ' '));
    // The first row's port equals the default, so there the address shows that the server was
    // read. In the second row the settings are refused and the install fails, yet the server is
    // still applied: h and 9.
    const Case cases[] = {
        {"server flag", std::nullopt, "127.0.0.1:7001", true, "127.0.0.1", 7001},
        {"server over settings", (m_root / "array.json").string(), "h:9", false, "h", 9},
        {"no port", std::nullopt, "127.0.0.1", false, "", 7001},
        {"port out of range", std::nullopt, "h:70000", false, "", 7001},
        {"missing file", (m_root / "none.json").string(), std::nullopt, false, "", 7001},
        {"over the size bound", (m_root / "big.json").string(), std::nullopt, false, "", 7001},
    };
    for (const auto& c : cases) {
        // Clears what the previous row left, so a refused row shows an empty address and the
        // default port.
        AppConst::Reset();
        log::Capture capture;
        EXPECT_EQ(InstallShell({c.settings, c.server}), c.ok) << c.name;
        EXPECT_EQ(AppConst::PlatormIp(), c.ip) << c.name;
        EXPECT_EQ(Network::NetSettings::PlatormPort(), c.port) << c.name;
        // An error is logged exactly when the install fails; a failure without a log line breaks
        // this check as much as an error on success.
        EXPECT_EQ(capture.Count(log::Level::Error) > 0, !c.ok) << c.name;
    }
}

TEST_F(InstallShellTest, TheSeamsAnswerFromTheShell) {
    ASSERT_TRUE(InstallShell());
    auto& host = Network::NetworkHost::Host();
    // Tests that the seam is set, not what it answers; the call comes on the next line.
    ASSERT_TRUE(host.IsInLogin);
    EXPECT_FALSE(host.IsInLogin()) << "no root scene manager yet";
    ASSERT_TRUE(host.HasMessageManager);
    EXPECT_FALSE(host.HasMessageManager());
    ASSERT_TRUE(host.UpdateMode);
    // Changed after the install, and the seam is asked afterwards, so it has to answer with the
    // current mode.
    AppConst::SetUpdateMode(true);
    EXPECT_TRUE(host.UpdateMode());

    // "LoginScene" builds the root; with no window entry yet the shell is in login.
    ZtPlayerPrefs::SetInt(AppConst::VedioFlag, 1, false);
    engine::SceneManager::LoadScene("LoginScene");
    // One frame is enough to build the root objects looked up below. With the root present and no
    // window on it, IsInLogin turns from false to true.
    engine::Engine::Step(0.1f);
    for (const char* path : {"CameraRoot/Main Camera", "CameraRoot/UI Root/Camera", "CameraRoot/UI Root/ClearCamera",
                             "CameraRoot/UI Root/Guild", "CameraRoot/UI3DCamera"}) {
        EXPECT_NE(engine::GameObject::Find(path), nullptr) << path;
    }
    EXPECT_TRUE(host.IsInLogin());
}

TEST_F(InstallShellTest, AnEmptyPlatformServerIsOneWarning) {
    log::Capture capture;
    // Called directly, without an install, so the address is still empty and the warning comes
    // from this step alone.
    AppConst::InitSetupConfig(false);
    EXPECT_TRUE(capture.Contains("AppConst.InitSetupConfig : no platform server configured", log::Level::Warning));
    EXPECT_EQ(capture.Count(log::Level::Warning), 1u);
    // Drops the first warning, so the count at the end covers only the second call, made with a
    // server set.
    capture.Clear();
    SetPlatformServer("127.0.0.1:7001");
    AppConst::InitSetupConfig(false);
    EXPECT_EQ(capture.Count(log::Level::Warning), 0u);
}

} // namespace
} // namespace vor::test
