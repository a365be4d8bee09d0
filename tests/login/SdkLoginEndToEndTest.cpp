// The SDK login end to end with SDK login on: only the native layer and the publisher SDK are
// doubles. The logo waits for the SDK's start-up reply, then the login panel's Orrin button
// goes through the JSON controller, the in-process dispatcher and the publisher SDK adapter;
// the native layer answers the login parameters with its own login, and the game logs in at
// the login server with the SDK's user name.
#include "LoginFlowFixture.h"
#include "TavloFixture.h"

#include "login/InstallLogin.h"
#include "login/LoginScriptedPlayer.h"
#include "login/logo/Logo.h"
#include "net/NetworkManager.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/ui/ScreenLog.h"
#include "tests/net/SupervisorSupport.h"
#include <chrono>
#include <fstream>
#include <thread>

namespace vor::test {
namespace {

// The maker's native SDK as a phone runs it: messages for the game go to "Main", "init"
// answers the start-up, and the login parameters are answered with the native login.
class RelayingNative : public ScriptedNative {
public:
    std::string loginReply;
    native::NativeValue CallStatic(const native::NativeCall& call, std::shared_ptr<native::NativeCallbackProxy> cb,
                                   bool& known) override {
        native::NativeValue answer = ScriptedNative::CallStatic(call, std::move(cb), known);
        if (call.className != kHost) {
            return answer;
        }
        if (call.method == "sendMsgToGame") {
            native::NativeBridge::SendMessageToObject("Main", "RavikSDKtoGameMessage",
                                                      std::get<std::string>(call.args.at(0)));
        } else if (call.method == "init") {
            native::NativeBridge::SendMessageToObject("Main", "RavikSDKtoGameMessage",
                                                      R"({"type":"1000","status":"0"})");
        } else if (call.method == "postClientLoginParame") {
            native::NativeBridge::SendMessageToObject("Main", "RavikSDKtoGameMessage", loginReply);
        }
        return answer;
    }
};

class SdkLoginEndToEndTest : public LoginFlowTest {
protected:
    SdkLoginEndToEndTest() { m_realNetwork = true; }
    void SetUp() override {
        LoginFlowTest::SetUp();
        auto relaying = std::make_unique<RelayingNative>();
        relaying->loginReply =
            R"({"type":"1001","status":"0","userId":"u-9","token":"native-tok-55","username":"sdk-pilot","isRavikSdk":"1"})";
        native = relaying.get();
        native::NativeBridge::SetHost(std::move(relaying));
        rig = std::make_unique<TavloRig>(sdk, *native);
        engine::SceneManager::RegisterScene("LoginScene",
                                            [](engine::Scene) { engine::GameObject::Create("LoginRoot"); });
    }
    void TearDown() override {
        rig.reset();
        LoginFlowTest::TearDown();
    }
    std::vector<std::string> sdk;
    std::unique_ptr<TavloRig> rig;
};

TEST_F(SdkLoginEndToEndTest, TheOrrinButtonLogsInThroughThePublisherSdk) {
    UseSetup(true);
    testsupervisor::FakeGameServer loginServer(0, true);
    ASSERT_TRUE(loginServer.Ok());
    AppConst::SetPlatormIp("127.0.0.1");
    AppConst::SetPlatormPort(loginServer.Port());
    auto clock = std::make_shared<testsupervisor::ManualClock>();
    LuaFramework::NetworkManager::SetHeartbeatClock(clock);
    engine::GameObject* manager = engine::GameObject::Create("GameManager");
    engine::Object::DontDestroyOnLoad(manager); // the logo's scene change keeps it
    manager->AddComponent<LuaFramework::NetworkManager>();
    std::vector<std::string> logLines;
    log::SetSink([&](log::Level, std::string_view line) { logLines.emplace_back(line); });
    ASSERT_TRUE(InstallLogin({.settingsFile = std::nullopt, .logoCount = 0}));
    rig->publisher->onLogin = [](int platform) {
        Tavlo::TavloEvent::Instance().LoginRetEvent.Invoke(SuccessOn(platform));
    };

    engine::SceneManager::LoadScene("Logo");
    engine::GameObject* root = engine::GameObject::Find("Logo");
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->GetComponent<Kessum::Logo::Logo>(), nullptr);
    EXPECT_FALSE(Facade().IsInit());
    Frames(1, 0.125f);
    EXPECT_EQ(engine::GameObject::Find("LoginRoot"), nullptr) << "the logo waits for the SDK";
    Frames(3, 0.125f);
    EXPECT_TRUE(Facade().IsInit()) << "the 1000 reply came back through \"Main\"";
    EXPECT_NE(engine::GameObject::Find("LoginRoot"), nullptr) << "then it hands over";

    ui::ScreenLog::Capture screen;
    const auto script = m_root / "player.txt";
    std::filesystem::create_directories(m_root);
    std::ofstream(script) << "click GameLoginPanel/UI_UserAgreement/Window1/Btn_Accept\n"
                             "click GameLoginPanel/UI_LoginSDK/UI_Morvane/Btn_Orrin\n";
    ASSERT_TRUE(Login::LoginScriptedPlayer::Start(script.string()));
    ASSERT_NE(MakePanel(), nullptr);
    auto loggedIn = [&] { return !loginServer.FramesOf(10001).empty(); };
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!loggedIn() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Frames(1, 0.05f);
    }
    ASSERT_TRUE(loggedIn()) << testing::PrintToString(screen.Lines()) << testing::PrintToString(shown);

    // The adapter logged in on the instant-messaging service and handed the parameters on.
    EXPECT_NE(std::find(sdk.begin(), sdk.end(), "DapraLogin(2)"), sdk.end()) << testing::PrintToString(sdk);
    std::vector<std::string> params;
    for (const auto& c : native->calls) {
        if (c.method == "postClientLoginParame") {
            params.push_back(std::get<std::string>(c.args.at(0)));
        }
    }
    ASSERT_EQ(params.size(), 1u);
    EXPECT_NE(params[0].find(R"("sessionType":"kp_actoken")"), std::string::npos);
    // "TAVLOLoginSucc" reached the game's listener.
    EXPECT_EQ(Account().morvaneOpenId, "open-1");
    EXPECT_EQ(Account().tavloModel, Account::TAVLOModel::Orrin);
    // The native login's user reached the login server.
    auto record = Deserialize<vor::C2SLogin>(loginServer.FramesOf(10001).at(0).payload);
    ASSERT_TRUE(record);
    ASSERT_TRUE(record->account);
    EXPECT_EQ(record->account.value(), "sdk-pilot");

    std::vector<std::string> auth;
    for (const std::string& n : nodes) {
        if (n.rfind(std::to_string(static_cast<int>(ZtSDK::eSDKNodeTag::SDKAuth)) + " ", 0) == 0) {
            auth.push_back(n);
        }
    }
    // The platform's authorisation (1 ... ok) and the login's (0 ... ok) were reported.
    EXPECT_NE(std::find_if(auth.begin(), auth.end(),
                           [](const std::string& n) { return n.find(" 1 ok ") != std::string::npos; }),
              auth.end())
        << testing::PrintToString(auth);
    EXPECT_NE(std::find_if(auth.begin(), auth.end(),
                           [](const std::string& n) { return n.find(" 0 ok ") != std::string::npos; }),
              auth.end())
        << testing::PrintToString(auth);
    for (const std::string& line : logLines) {
        for (const char* token : {"acc-tok", "pay-tok", "native-tok-55"}) {
            EXPECT_EQ(line.find(token), std::string::npos) << line;
        }
    }
    log::SetSink(nullptr);
    engine::Object::Destroy(manager);
    Frames(1);
    engine::Engine::Reset();
    LuaFramework::NetworkManager::SetHeartbeatClock(nullptr);
}

} // namespace
} // namespace vor::test
