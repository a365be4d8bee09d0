// Start-up settings read from the enciphered "setup.xml", and the weak-network switch file.
#include "tests/shell/ShellFixture.h"

#include "core/crypto/EncryptTool.h"
#include "platform/log/Log.h"
#include "resources/common/ResourceSettings.h"
#include "shell/startup/InstallShell.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>

namespace vor::test {
namespace {

// Adds an enciphered settings file to the shell fixture. WriteSetup is public because the case
// table further down calls it through an AppConstTest reference from inside a derived test class,
// where a protected member would not be accessible.
class AppConstTest : public ShellTest {
public:
    void WriteSetup(std::string_view xml) {
        const auto path = Content() / "setup.xml";
        // Encrypt gets the same path string the bytes are then written to, so content and location
        // are prepared as a pair. A changed file name has to change in both, which the single
        // local takes care of.
        WriteBytes(path,
                   DataEncrypt::EncryptTool::Encrypt(std::vector<uint8_t>(xml.begin(), xml.end()), path.string()));
    }
};

// The values are chosen so that a wrong read shows. active="2" must pick sdkSetting2, so nothing
// from sdkSetting1 may surface, and its res_version is 2^33, which does not fit in 32 bits. The
// flags mix "TRUE", "True" and "true" with two plain "false". The attribute is spelled
// "chidChannel" here and is read back through childChannel().
constexpr const char* kFullSetup = R"(<?xml version="1.0"?>
<Setup>
  <SDK channel="12" chidChannel="sub7" active="2">
    <sdkSetting1 serverIP="10.0.0.1" res_version="5" gameId="3"/>
    <sdkSetting2 serverIP="10.0.0.2" res_version="8589934592" gameId="91"/>
  </SDK>
  <Log url="https://log.example/post"/>
  <Public updateMode="TRUE" encry="true" load_async="false" smallPackage="True" useSDKLogin="false"
          game_version="104" fight_version="7" override_exit="true" show_version="1.0.4"/>
</Setup>)";

TEST_F(AppConstTest, ReadsEveryMemberAndPushesTheSeams) {
    WriteSetup(kFullSetup);
    AppConst::InitSetupConfig(false);
    ASSERT_TRUE(AppConst::isLoadSetup());
    EXPECT_EQ(AppConst::channel(), 12);
    EXPECT_EQ(AppConst::childChannel(), "sub7");
    EXPECT_EQ(AppConst::activeIndex(), 2);
    EXPECT_EQ(AppConst::PlatormIp(), "10.0.0.2");
    // 8589934592 cut to 32 bits would be 0, so this line fails if any step of the parse narrows
    // the number.
    EXPECT_EQ(AppConst::ResVersion(), 8589934592);
    EXPECT_EQ(AppConst::GameId(), 91);
    EXPECT_EQ(AppConst::LogUrl(), "https://log.example/post");
    EXPECT_TRUE(AppConst::UpdateMode());
    EXPECT_TRUE(AppConst::Encry());
    EXPECT_FALSE(AppConst::isAsyncLoad());
    EXPECT_TRUE(AppConst::smallPackage());
    EXPECT_FALSE(AppConst::IsUserSDKLogin());
    EXPECT_EQ(AppConst::GameVersion(), 104);
    EXPECT_EQ(AppConst::FightVersion(), 7);
    EXPECT_TRUE(AppConst::IsOverrideExit());
    EXPECT_EQ(AppConst::show_Version(), "1.0.4");
    EXPECT_FALSE(AppConst::isABEncry()) << "nothing sets the bundle switch";
    // The lower layers see the same values.
    EXPECT_EQ(Network::NetSettings::PlatormIp(), "10.0.0.2");
    EXPECT_TRUE(ResourceSettings::Encry());
    EXPECT_TRUE(ResourceSettings::UpdateMode());
    // UpdateMode on the network host is a callable slot that the read fills in. Testing it first
    // makes an unfilled slot fail here instead of at the call below.
    ASSERT_TRUE(Network::NetworkHost::Host().UpdateMode);
    EXPECT_TRUE(Network::NetworkHost::Host().UpdateMode());
}

// The server flag of the command line wins over the file's address, whether the file names one
// or not, on the first read and on a refresh; the deployment default does not.
TEST_F(AppConstTest, TheServerFlagWinsOverTheFile) {
    // Names no serverIP, so an address assigned from this file would come out empty and wipe the
    // one the flag set.
    const char* withoutAddress = R"(<Setup><SDK active="1"><sdkSetting1 gameId="4"/></SDK></Setup>)";
    for (const char* xml : {kFullSetup, withoutAddress}) {
        // Each pass starts from a reset. Without it the second file would be skipped, because
        // InitSetupConfig(false) reads nothing once a file has been loaded.
        AppConst::Reset();
        WriteSetup(xml);
        ASSERT_TRUE(SetPlatformServer("127.0.0.1:7001"));
        // Given after the flag on purpose: a default that arrives later must still not replace the
        // flag's address.
        AppConst::SetDefaultPlatormIp("10.9.9.9");
        EXPECT_EQ(AppConst::PlatormIp(), "127.0.0.1");
        AppConst::InitSetupConfig(false);
        ASSERT_TRUE(AppConst::isLoadSetup());
        EXPECT_EQ(AppConst::PlatormIp(), "127.0.0.1") << xml;
        EXPECT_EQ(Network::NetSettings::PlatormIp(), "127.0.0.1") << xml;
        EXPECT_EQ(Network::NetSettings::PlatormPort(), 7001) << xml;
        // A refresh goes through the whole assignment again, so the flag has to win a second time
        // and not just on the first load.
        AppConst::InitSetupConfig(true);
        EXPECT_EQ(AppConst::PlatormIp(), "127.0.0.1") << xml;
    }
    // Reset also forgets the server flag. With only the default left, the file's address replaces
    // it, which shows that the flag alone caused the result in the loop.
    AppConst::Reset();
    AppConst::SetDefaultPlatormIp("10.9.9.9");
    WriteSetup(kFullSetup);
    AppConst::InitSetupConfig(false);
    EXPECT_EQ(AppConst::PlatormIp(), "10.0.0.2") << "without the flag the file's address holds";
}

// Every member is assigned whether present or not: the values before the read do not survive.
TEST_F(AppConstTest, MissingMembersBecomeZeroFalseOrEmpty) {
    struct Case {
        const char* name;
        const char* xml;
        int activeIndex;
        const char* serverIp;
        int gameId;
        bool encry;
    };
    // The number and the element name come from the same attribute in different ways. active="01"
    // gives index 1, but the element looked up is "sdkSetting01" by its raw text, hence gameId 6
    // and not the values of sdkSetting1. In the last row "x" gives index 0, and "4y" gives 0
    // rather than 4.
    const Case cases[] = {
        {"no encry", R"(<Setup><SDK active="1"><sdkSetting1 serverIP="a" gameId="4"/></SDK><Public/></Setup>)", 1, "a",
         4, false},
        {"active 01 names sdkSetting01",
         R"(<Setup><SDK active="01"><sdkSetting1 serverIP="one"/><sdkSetting01 serverIP="zero-one" gameId="6"/></SDK></Setup>)",
         1, "zero-one", 6, false},
        {"no Setup element", R"(<Other encry="true"/>)", 0, "", 0, false},
        {"numbers that do not parse", R"(<Setup><SDK active="x"><sdkSettingx gameId="4y"/></SDK></Setup>)", 0, "", 0,
         false},
    };
    for (const auto& c : cases) {
        AppConst::Reset();
        // Both values differ from what the rows expect, so a member that the read skips instead of
        // assigning keeps its old value and fails.
        AppConst::SetEncry(true); // as if a build default had it on
        AppConst::SetPlatormIp("before");
        WriteSetup(c.xml);
        AppConst::InitSetupConfig(false);
        // A document that parses counts as loaded even without a Setup element. Only a file that
        // is absent, does not parse or is too large leaves the loaded mark off.
        EXPECT_TRUE(AppConst::isLoadSetup()) << c.name;
        EXPECT_EQ(AppConst::activeIndex(), c.activeIndex) << c.name;
        EXPECT_EQ(AppConst::PlatormIp(), c.serverIp) << c.name;
        EXPECT_EQ(AppConst::GameId(), c.gameId) << c.name;
        EXPECT_EQ(AppConst::Encry(), c.encry) << c.name;
        EXPECT_EQ(AppConst::channel(), 0) << c.name;
        EXPECT_EQ(AppConst::show_Version(), "") << c.name;
    }
}

// Each flag of "Public" comes from its own attribute, "true" in any case: one attribute set at a
// time, every other flag stays false.
TEST_F(AppConstTest, EachFlagReadsItsOwnAttribute) {
    using Getter = bool (*)();
    // Pairs each attribute with its getter. The lambdas capture nothing, so they convert to the
    // plain function pointer type above.
    const std::pair<const char*, Getter> flags[] = {
        {"updateMode", [] { return AppConst::UpdateMode(); }},
        {"encry", [] { return AppConst::Encry(); }},
        {"load_async", [] { return AppConst::isAsyncLoad(); }},
        {"smallPackage", [] { return AppConst::smallPackage(); }},
        {"useSDKLogin", [] { return AppConst::IsUserSDKLogin(); }},
        {"override_exit", [] { return AppConst::IsOverrideExit(); }},
    };
    for (const auto& [attribute, unused] : flags) {
        AppConst::Reset();
        WriteSetup(std::string("<Setup><Public ") + attribute + "=\"tRuE\"/></Setup>");
        AppConst::InitSetupConfig(false);
        // Six attributes against six getters make 36 checks, of which only the six matching pairs
        // may be true. Two swapped attributes would therefore fail twice in each of their passes.
        for (const auto& [other, get] : flags) {
            EXPECT_EQ(get(), std::string_view(other) == attribute) << attribute << " set, " << other << " read";
        }
    }
}

// What holds before the settings file is read, and the two folders built on the engine's paths.
TEST_F(AppConstTest, ValuesBeforeTheFileAndTheFolders) {
    EXPECT_TRUE(AppConst::isHandleWeakNetwork()) << "weak-network handling is on until its file says otherwise";
    EXPECT_EQ(AppConst::PlatormPort(), 7001);
    EXPECT_EQ(Network::NetSettings::PlatormPort(), 7001);
    // The two folders differ in their ending: FrameworkRoot has no trailing slash and
    // ImageCachePath has one. Code that appends a file name depends on which it gets.
    EXPECT_EQ(AppConst::FrameworkRoot(), engine::Application::dataPath() + "/LuaFramework");
    EXPECT_EQ(AppConst::ImageCachePath(), engine::Application::persistentDataPath() + "/ImageCache/");
}

// The file on disk already says 2 at the second call, yet the version stays 1, since a loaded
// configuration is read again only when refresh is true. The third call then gives 2.
TEST_F(AppConstTest, ASecondReadNeedsRefresh) {
    WriteSetup(R"(<Setup><Public game_version="1"/></Setup>)");
    AppConst::InitSetupConfig(false);
    WriteSetup(R"(<Setup><Public game_version="2"/></Setup>)");
    AppConst::InitSetupConfig(false);
    EXPECT_EQ(AppConst::GameVersion(), 1);
    AppConst::InitSetupConfig(true);
    EXPECT_EQ(AppConst::GameVersion(), 2);
}

// The opposite of a file that parses but lacks members: here nothing is assigned, so the values
// left by Reset (88, 1 and true) must still stand and the loaded mark stays off.
TEST_F(AppConstTest, AFileThatCannotBeUsedKeepsEveryValue) {
    struct Case {
        const char* name;
        std::function<void(AppConstTest&)> prepare;
        const char* errorLine;
    };
    const Case cases[] = {
        {"absent", [](AppConstTest&) {}, nullptr},
        {"does not parse", [](AppConstTest& t) { t.WriteSetup("<Setup><Public encry=\"true\""); }, "does not parse"},
        {"over the size bound",
         [](AppConstTest& t) {
             // The limit is 64 and the text is 65 spaces, one over even before enciphering. It is
             // set in prepare, which runs after the Reset of the loop.
             AppConst::SetMaxSetupBytes(64);
             t.WriteSetup(std::string(65, ' '));
         },
         "larger than 64 bytes"},
    };
    for (const auto& c : cases) {
        AppConst::Reset();
        // Clears what an earlier row wrote, so that "absent" stays true wherever that row stands
        // in the table.
        std::filesystem::remove(Content() / "setup.xml");
        c.prepare(*this);
        // Created after prepare, so it sees just the lines logged by the read itself.
        log::Capture capture;
        AppConst::InitSetupConfig(false);
        EXPECT_FALSE(AppConst::isLoadSetup()) << c.name;
        EXPECT_EQ(AppConst::GameId(), 88) << c.name;
        EXPECT_EQ(AppConst::IsiOSCheckState(), 1) << c.name;
        EXPECT_TRUE(AppConst::IsShowAppleIdLoginBtn()) << c.name;
        if (c.errorLine != nullptr) {
            EXPECT_TRUE(capture.Contains(c.errorLine)) << c.name;
        }
    }
}

TEST_F(AppConstTest, TheByteOrderMarkGoesOnlyAboveThreeBytes) {
    struct Case {
        std::vector<uint8_t> bytes;
        std::string text;
    };
    // Exactly three bytes are kept as they are, although they are a byte order mark; with a fourth
    // byte the mark is dropped and "A" remains. The last row carries a zero byte, so its expected
    // text needs an explicit length of 3 to avoid ending at the zero.
    const Case cases[] = {
        {{0xEF, 0xBB, 0xBF}, "\xEF\xBB\xBF"},
        {{0xEF, 0xBB, 0xBF, 0x41}, "A"},
        {{0x41, 0x00, 0x42}, std::string("A\0B", 3)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Util::ToStringRemoveBom(c.bytes), c.text);
    }
    // The same rule through the full path: the mark stands before the XML inside the enciphered
    // file and must not stop the parse.
    WriteSetup("\xEF\xBB\xBF<Setup><Public game_version=\"9\"/></Setup>");
    AppConst::InitSetupConfig(false);
    EXPECT_EQ(AppConst::GameVersion(), 9);
}

// The file's text is searched for "Open" with case respected, so "ReOpened" turns the switch on
// and "open" does not. An empty or missing file turns it off.
TEST_F(AppConstTest, WeakNetworkSwitchFollowsItsFile) {
    struct Case {
        const char* name;
        std::optional<std::string> text;
        bool expected;
    };
    const Case cases[] = {
        {"Open inside a word", "ReOpened", true},
        {"Open alone", "Open", true},
        {"lower case", "open", false},
        {"empty file", "", false},
        {"no file", std::nullopt, false},
    };
    // Named as the packages ship it, not through the constant, so a renamed file fails here.
    const auto file = Content() / "Config/HandleWeakNetworkConfig.txt";
    for (const auto& c : cases) {
        // Starts from the opposite of the expected value, so a read that leaves the switch alone
        // fails in every row.
        AppConst::SetisHandleWeakNetwork(!c.expected);
        std::filesystem::remove(file);
        // An empty optional leaves no file at all, while an empty string creates a file of zero
        // length. Both rows are needed.
        if (c.text) {
            Write(file, *c.text);
        }
        AppConst::InitHandleWeakNetworkConfig();
        EXPECT_EQ(AppConst::isHandleWeakNetwork(), c.expected) << c.name;
        EXPECT_EQ(Network::NetSettings::isHandleWeakNetwork(), c.expected) << c.name;
    }
}

// A packaged location reachable only by address: a peer that accepts and never answers. The
// settings file and the weak-network file (in a "jar") both give up after 5 s.
TEST_F(AppConstTest, AStallingLocationGivesUpAfterFiveSeconds) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    // The port stays 0 from the zeroed structure, which lets the system choose a free one.
    // getsockname fetches it below for the address.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    // accept is never called. The system completes connections from the backlog, so a client
    // connects, sends its request and then waits for an answer that does not come.
    ASSERT_EQ(::listen(listener, 8), 0);
    socklen_t length = sizeof(address);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string peer = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));

    struct Case {
        const char* name;
        std::string content;
        std::function<void()> read;
        std::function<bool()> unchanged;
    };
    // The second predicate checks that the switch is off, the same outcome as for a missing file,
    // even though the switch is on before any read.
    const Case cases[] = {
        {"setup.xml", peer, [] { AppConst::InitSetupConfig(false); }, [] { return !AppConst::isLoadSetup(); }},
        {"weak-network file", peer + "/base.jar!", [] { AppConst::InitHandleWeakNetworkConfig(); },
         [] { return !AppConst::isHandleWeakNetwork(); }},
    };
    for (const auto& c : cases) {
        // Only the content location is set, so the packaged read has to go to the listener.
        engine::Application::SetPaths({"", c.content, "", ""});
        log::Capture capture;
        const auto start = std::chrono::steady_clock::now();
        c.read();
        const auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_TRUE(c.unchanged()) << c.name;
        // The lower bound leaves 1 ms for rounding under the 5000 ms limit. The upper one leaves
        // 1.5 s for a slow machine, yet a limit waited out twice, 10 s, would still fail.
        EXPECT_GE(waited, std::chrono::milliseconds(4999)) << c.name;
        EXPECT_LT(waited, std::chrono::milliseconds(6500)) << c.name;
        EXPECT_TRUE(capture.Contains("did not answer within 5000 ms")) << c.name;
    }
    ::close(listener);
}

} // namespace
} // namespace vor::test
