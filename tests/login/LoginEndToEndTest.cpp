// The account login end to end in one process: the login panel from its template, the scripted
// player, the real connection supervisor against a loopback platform server (platform frame
// layout, on the PlatormPort setting) and a loopback game server with a login queue, through
// the pre-loading to the main page.
#include "LoginFlowFixture.h"

#include "login/InstallLogin.h"
#include "login/LoginScriptedPlayer.h"
#include "login/SavedPassword.h"
#include "net/NetworkManager.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/system/ThreadPool.h"
#include "platform/ui/ScreenLog.h"
#include "shell/host/AppFacade.h"
#include "shell/scenes/SceneController.h"
#include "shell/startup/GameManager.h"
#include "shell/startup/InstallShell.h"
#include "tests/net/SupervisorSupport.h"
#include "tests/net/support/TestKeys.h"

#include <chrono>
#include <fstream>
#include <thread>

namespace vor::test {
namespace {

using testsupervisor::ClientFrame;
using testsupervisor::FakeGameServer;

// Both tests go through Run, which starts the servers and scripts, lets PumpUntil drive frames
// until each milestone, and then checks what was recorded on the way. The fixture's shown, actions
// and nodes hold the boxes, their callbacks and the flow steps, while statuses is filled here.
class LoginEndToEndTest : public LoginFlowTest {
protected:
    // Set in the constructor, which gtest runs before SetUp, so the flag already holds when setup
    // begins.
    LoginEndToEndTest() { m_realNetwork = true; }
    void Run(bool throughTheShell);

    // The condition is tested before the deadline, so one that already holds returns true without
    // running a frame. False means the timeout passed in real time or the application is quitting;
    // callers assert on the result.
    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until || engine::Application::isQuitting()) {
                return false;
            }
            // The real pause gives the socket and worker threads time to progress between frames.
            // It lasts about 1 ms while the frame is handed a step of 0.05, so frame time does not
            // follow the wall clock.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Frames(1, 0.05f);
            if (m_pumpLoads) {
                ResourcesManager::Instance().LoadedCB(); // as the shell's frame does
            }
            // Sampled once after each frame and stored only on a change: None, None, Login becomes
            // None, Login. A status that comes and goes within one frame is not recorded.
            if (statuses.empty() || statuses.back() != Manager::CurrentGStatus()) {
                statuses.push_back(Manager::CurrentGStatus());
            }
        }
        return true;
    }
    std::vector<GStatus> statuses;
    bool m_pumpLoads = false; // without the shell, the test pumps the resource loads (the battle root's templates)
};

// Stands in for the update panel's controller: launches the managers and reports the update done.
class StandInUpdatePanel : public engine::MonoBehaviour {
protected:
    // ActionGame comes before the broadcast, so the managers are launched by the time listeners
    // hear that the update has finished.
    void Start() override {
        LuaFramework::GameManager::Instance().ActionGame();
        events::EventBus::Instance().Broadcast("GAME_UPDATE_FINISH");
    }
};

// With throughTheShell the shell is installed and its scene opens the panel; otherwise the panel
// and the network manager are created directly. It returns void because gtest's ASSERT macros
// leave the enclosing function with a plain return.
void LoginEndToEndTest::Run(bool throughTheShell) {
    UseSetup(false);
    // Kept so that the last line can put the pool's mode back for later tests.
    const bool wasInline = engine::ThreadPool::isInline();
    if (throughTheShell) {
        engine::ThreadPool::SetInline(false);
        ResourcesManager& resources = ResourcesManager::Instance();
        resources.Init();
        resources.isInitConfig = false;
        resources.SetMaxLoadCount(5);
        const std::filesystem::path writable(Util::WritePath());
        std::filesystem::create_directories(writable);
        // copy_file without options fails when the target exists, so the writable directory must
        // start without a uiConfig.txt.
        std::filesystem::copy_file(std::filesystem::path(VOR_SOURCE_DIR) / "data" / "uiConfig.txt",
                                   writable / "uiConfig.txt");
        ASSERT_TRUE(InstallShell());
        engine::TemplateNode update{.name = "GameUpdate"};
        update.components.push_back(engine::MakeComponent<StandInUpdatePanel>());
        engine::Resources::AddTemplate("Prefabs/GameUpdate", engine::Template(update));
        ZtPlayerPrefs::SetInt(AppConst::VedioFlag, 1, false);
    }
    ASSERT_TRUE(InstallLogin());
    std::vector<std::string> logLines;
    // The sink captures logLines by reference, so it has to be removed before this function
    // returns. Each line arrives as a view and is copied to outlive the call.
    log::SetSink([&](log::Level, std::string_view line) { logLines.emplace_back(line); });
    ui::ScreenLog::Capture screen;

    FakeGameServer platform(0, true);
    FakeGameServer game;
    ASSERT_TRUE(platform.Ok());
    ASSERT_TRUE(game.Ok());
    AppConst::SetPlatormIp("127.0.0.1");
    AppConst::SetPlatormPort(platform.Port());
    // The id 4242 and the token given out here must come back in the check-login frame sent to the
    // game server, which ties the two connections together at the end.
    platform.SetRule([&](FakeGameServer& s, const ClientFrame& f) {
        if (f.cmd == 10001) {
            vor::S2CLogin reply;
            reply.accountId = 4242;
            reply.token = std::string("tkn-e2e-771");
            s.SendRecord(10001, reply);
        } else if (f.cmd == 10002) {
            vor::S2CAreaList reply;
            // Both areas lead to the same game server, so the connection works whichever is
            // picked. They differ in id, name and tag; the progress lines checked later expect
            // Orion 2, the one with tag 1.
            for (int id : {1, 2}) {
                MArea a;
                a.id = id;
                a.name = "Orion " + std::to_string(id);
                a.areaIp = std::string("127.0.0.1");
                a.areaPort = game.Port();
                a.status = 3;
                a.tag = id == 2 ? 1 : 0;
                reply.areaList.push_back(a);
            }
            s.SendRecord(10002, reply);
        }
    });
    // The session key as the game server sends it: Triple-DES, wrapped with the client's RSA key.
    CoreSettings::SetRsaPrivateKey(testnet::TestKeys::Get().PrivateKey());
    // 24 bytes is the length of a three-part Triple-DES key, 3 x 8. Wrapping uses the same
    // TestKeys pair whose private half was just installed, so the client can unwrap the result.
    const std::string wrapped = testnet::TestKeys::Get().Wrap(std::vector<uint8_t>(24, 0x5A));
    // A login request gets a queue notice instead of an acceptance, which holds the client in the
    // queue until the test itself sends 20001.
    game.SetRule([wrapped](FakeGameServer& s, const ClientFrame& f) {
        if (f.cmd == 20001) {
            vor::S2CNoticeQueue queue;
            queue.playerNum = 3;
            queue.time = 20;
            s.SendRecord(20059, queue);
        } else if (f.cmd == 20005) {
            vor::S2CGetEncryptInfo keys;
            keys.desKey = wrapped;
            // The rule starts at 60004, the very command that IsEncryptCmd is asked about after
            // the login.
            vor::MEncryptInfo rule;
            rule.type = 2;
            rule.startCmd = 60004;
            rule.isEncrypt = 1;
            keys.encryptInfo.push_back(rule);
            s.SendRecord(20005, keys);
        } else if (f.cmd == 20002) {
            s.Send(20002, {});
            s.Send(20027, {});
        }
    });

    // Nothing here advances this clock, so heartbeat timing does not depend on how long the run
    // takes.
    auto clock = std::make_shared<testsupervisor::ManualClock>();
    LuaFramework::NetworkManager::SetHeartbeatClock(clock);
    engine::GameObject* manager = nullptr;
    m_pumpLoads = !throughTheShell;
    if (!throughTheShell) {
        manager = engine::GameObject::Create("GameManager");
        manager->AddComponent<LuaFramework::NetworkManager>();
    }
    testsupervisor::RecordingLua scripts;
    Network::NetworkHost::SetLuaCaller(&scripts);
    // What the sample scripts do with the rates: Lua loaded at once, the player's data on 20027,
    // the templates when asked.
    hook::Scoped<&AppFacade::StartLuaGame> startLua([](AppFacade*) { ResourcesManager::Instance().LuaLoadRate = 1.0f; });
    std::vector<std::string> luaCalls;
    // Each call is recorded as "module.func" and answered as successful with no values.
    // BeginPreLoadPrefab also completes the prefab rate at once, as no script is there to raise
    // it.
    hook::Scoped<&Util::CallMethod> call([&](std::string_view module, std::string_view func, std::span<const lua::Value>) {
        luaCalls.push_back(std::string(module) + "." + std::string(func));
        if (func == "BeginPreLoadPrefab") {
            ResourcesManager::Instance().PrefabLoadRate = 1.0f;
        }
        lua::Results answered;
        answered.ok = true;
        return answered;
    });

    const auto script = m_root / "player.txt";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the player opens it.
    std::ofstream(script) << "click GameLoginPanel/UI_UserAgreement/Window1/Btn_Accept\n"
                             "type GameLoginPanel/UI_Login/UI_UserName/Btn_Enter pilot07\n"
                             "type GameLoginPanel/UI_Login/UI_PassWord/Btn_Enter secret88\n"
                             "toggle GameLoginPanel/UI_Login/UI_Agree/Btn_Select on\n"
                             "click GameLoginPanel/UI_Login/Btn_Start\n"
                             "toggle GameLoginPanel/UI_Service/UI_Agreement/Btn_Agree on\n"
                             "click GameLoginPanel/UI_Service/Btn_Login\n";
    // Started before the login panel exists in either variant, so the first steps name controls
    // that appear only later.
    ASSERT_TRUE(Login::LoginScriptedPlayer::Start(script.string()));
    if (throughTheShell) {
        engine::SceneManager::LoadScene("LoginScene");
        ASSERT_TRUE(PumpUntil([] {
            Manager::SceneManager* root = Manager::SceneManager::Instance();
            return root && !root->windowStack().empty();
        })) << "the shell opens the login panel after the update";
        EXPECT_EQ(Manager::SceneManager::Instance()->windowStack().back()->gameObject()->GetComponent<Login::GameLoginPanel>() !=
                      nullptr,
                  true);
    } else {
        MakePanel();
    }

    // The queue: the first notice's box, the leave question cancelled, then the second notice.
    auto antiBoxes = [&] { return std::count_if(shown.begin(), shown.end(), [](auto& s) { return s.rfind("anti ", 0) == 0; }); };
    ASSERT_TRUE(PumpUntil([&] { return antiBoxes() == 1; })) << testing::PrintToString(screen.Lines());
    actions.back()();                  // "取消" on the queue box
    // The first cancel must have opened the leave question, so the next actions.back() is that
    // box's callback and no longer the queue box's.
    ASSERT_EQ(shown.back().rfind("box2 ", 0), 0u);
    actions.back()();                  // "取消" on the leave question: stay in the queue
    vor::S2CNoticeQueue again;
    again.playerNum = 1;
    again.time = 5;
    game.SendRecord(20059, again);
    ASSERT_TRUE(PumpUntil([&] { return antiBoxes() == 2; }));
    vor::S2CCheckLogin accepted;
    accepted.tip = 0;
    game.SendRecord(20001, accepted);
    // The condition also acts: once the scripts have been handed 20027 it completes the player
    // rate, in place of the script that would. Repeating this on later passes sets the same value.
    ASSERT_TRUE(PumpUntil([&] {
        for (const auto& line : scripts.Lines()) {
            if (line.find("20027") != std::string::npos) {
                ResourcesManager::Instance().PlayerLoadRate = 1.0f;
            }
        }
        const auto& lines = screen.Lines();
        return std::find(lines.begin(), lines.end(), "PreLoadMechine: main page entered") != lines.end();
    })) << testing::PrintToString(screen.Lines()) << testing::PrintToString(scripts.Lines());

    EXPECT_TRUE(EncryptInfo::Instance().IsEncryptCmd(60004)) << "the keys of 20005 are in force";
    testnet::TestKeys::Get().Uninstall();
    auto commands = [](const FakeGameServer& s) {
        std::vector<uint32_t> out;
        for (const ClientFrame& f : s.Frames()) {
            // Leaving these out lets the exact command order be compared however many were sent.
            if (f.cmd != 10006) { // heartbeats
                out.push_back(f.cmd);
            }
        }
        return out;
    };
    EXPECT_EQ(commands(platform), (std::vector<uint32_t>{10001, 10002}));
    EXPECT_EQ(commands(game), (std::vector<uint32_t>{20001, 20005, 20002}));
    auto login = Deserialize<vor::C2SLogin>(platform.FramesOf(10001).at(0).payload);
    ASSERT_TRUE(login);
    EXPECT_EQ(login->account.value(), "pilot07");
    auto check = Deserialize<vor::C2SCheckLogin>(game.FramesOf(20001).at(0).payload);
    ASSERT_TRUE(check);
    EXPECT_EQ(check->accountId, 4242);
    EXPECT_EQ(check->sdkLoginKey.value(), "tkn-e2e-771");

    std::vector<std::string> flowNodes;
    for (const std::string& n : nodes) {
        if (n.rfind("6 ", 0) == 0 || n.rfind("7 ", 0) == 0) {
            // Keeps the group and a one-digit step, so an entry starting "6 1 " is compared as "6
            // 1".
            flowNodes.push_back(n.substr(0, 3));
        }
    }
    EXPECT_EQ(flowNodes, (std::vector<std::string>{"6 1", "6 2", "6 3", "6 4", "6 0", "7 1", "7 2"}));
    EXPECT_EQ(statuses, (std::vector<GStatus>{GStatus::None, GStatus::Login, GStatus::SelectService, GStatus::Home}));
    EXPECT_NE(std::find(luaCalls.begin(), luaCalls.end(), "AreaPackage.Add"), luaCalls.end());
    EXPECT_NE(std::find(luaCalls.begin(), luaCalls.end(), "GlobalGameManager.OnInitOK"), luaCalls.end());
    const auto& lines = screen.Lines();
    for (const char* expected : {"GameLoginCtrl: step 4 Login", "GameLoginCtrl: step 5 ServerArea",
                                 "GameLoginCtrl: step 6 PreLoad", "GameLoginPanel: progress 正在加载游戏脚本……",
                                 "GameLoginPanel: server [99FEFFFF]Orion 2[-] [1fde6c][流畅][-]"}) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
    }
    // Neither the password nor the token in a log line or in clear in the preferences.
    for (const std::string& line : logLines) {
        EXPECT_EQ(line.find("secret88"), std::string::npos) << line;
        EXPECT_EQ(line.find("tkn-e2e-771"), std::string::npos) << line;
    }
    const std::string stored = ZtPlayerPrefs::GetString("VorthanePwd", "", false);
    EXPECT_EQ(stored.find("secret88"), std::string::npos);
    // Recovering the password also shows that the preference was really written; an empty value
    // would pass the check above.
    EXPECT_EQ(Login::SavedPassword::Reveal(stored), "secret88");
    // The sink and the Lua caller point at locals of this function, so both are detached before it
    // returns. The heartbeat clock is removed only after the engine reset.
    log::SetSink(nullptr);
    CoreSettings::SetRsaPrivateKey("");
    Network::NetworkHost::SetLuaCaller(nullptr);
    if (manager) {
        engine::Object::Destroy(manager);
    }
    AppFacade::ResetInstance();
    Frames(1);
    engine::Engine::Reset();
    LuaFramework::NetworkManager::SetHeartbeatClock(nullptr);
    engine::ThreadPool::SetInline(wasInline);
}

TEST_F(LoginEndToEndTest, FromTheLoginPanelToTheMainPage) {
    Run(false);
}

TEST_F(LoginEndToEndTest, FromTheShellsLoginPanelAfterTheUpdateToTheMainPage) {
    Run(true);
}

} // namespace
} // namespace vor::test
