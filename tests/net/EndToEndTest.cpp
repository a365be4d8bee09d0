// The whole link against a fake game server on the loopback: platform login frames, the game
// login check, heartbeats every 10 s of injected time, the server going silent, the 25 s abort,
// the reconnect and the re-login, with no message lost or duplicated across it.

#include "messages/AllRecords.h"
#include "tests/net/SupervisorFixture.h"

#include <atomic>
#include <map>

namespace vor::testsupervisor {
namespace {

using Network::NetworkProxy;

class EndToEnd : public SupervisorFixture, public ::testing::WithParamInterface<bool> {
protected:
    bool Weak() const override { return GetParam(); }

    // The login layer's part, as the login steps would fill it.
    void InstallLogin() {
        auto& login = NetworkHost::Login();
        login.S2CLogin = [this](CNetRecvMsg&) { ++platformLogins; };
        login.C2SReLogin = [] {
            NetworkProxy::Instance().SendMessage(CmdCode::PLAT_RELOGIN_CHECK, C2SReLogin{}, true, false);
        };
        login.C2SGetEncryptInfo = [this](std::function<void()> ready) {
            keyReady = std::move(ready);
            NetworkProxy::Instance().SendEmptyMessage(CmdCode::ENCRYPT_INFO, true);
        };
        login.S2CGetEncryptInfo = [this](CNetRecvMsg&) {
            if (auto ready = std::exchange(keyReady, nullptr)) {
                ready(); // the keys stay as they were
            }
        };
        login.C2SPlayerData = [] {
            NetworkProxy::Instance().SendMessage(CmdCode::PLAYER_INFO, C2SPlayerData{}, true, false);
        };
    }

    // The game server's answers.
    void InstallGameRules() {
        server->SetRule([this](FakeGameServer& s, const ClientFrame& f) {
            switch (f.cmd) {
            case 20001:
            case 10006:
            case 10004:
            case 20005:
                s.Send(static_cast<int32_t>(f.cmd), {});
                break;
            case 20002: // the player's data, then its end
                s.Send(20002, {});
                s.Send(20027, {});
                break;
            case 470001: {
                S2CSyncMsgIndex sync;
                sync.index = s.Confirmed();
                s.SendRecord(470001, sync);
                break;
            }
            case 470002: {
                S2CGetCacheMsg cache;
                cache.index = s.Confirmed();
                s.SendRecord(470002, cache);
                break;
            }
            default:
                break;
            }
        });
    }

    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 5s) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) {
                return false;
            }
            std::this_thread::sleep_for(1ms);
            Frame(0.01f);
        }
        return true;
    }

    void Talk(const std::string& text, bool isReSend) {
        C2SFastTalk talk;
        talk.text = text;
        // a numbered command (the battle chatter itself is outside the numbering), sent with resend
        mgr->SendMessage(CmdCode::PVE_BATTLE_SETTLEMENT, talk, false, isReSend);
    }
    std::map<std::string, int> TalkCounts() const {
        std::map<std::string, int> out;
        for (const ClientFrame& f : server->FramesOf(60101)) {
            if (f.duplicate) {
                continue; // dropped by the server
            }
            auto talk = Deserialize<C2SFastTalk>(f.payload);
            ++out[talk ? talk->text.value() : "?"];
        }
        return out;
    }

    int platformLogins = 0;
    std::function<void()> keyReady;
};

TEST_P(EndToEnd, LoginHeartbeatSilenceAbortReconnectRelogin) {
    InstallLogin();

    // Platform server: its frames carry a 16-bit index and come back without one.
    NetSettings::SetPlatormIp("127.0.0.1");
    {
        // Any free port: the platform server's port is a setting like its address.
        FakeGameServer platform(0, true);
        NetSettings::SetPlatormPort(platform.Port());
        if (platform.Ok()) {
            platform.SetRule([](FakeGameServer& s, const ClientFrame& f) {
                if (f.cmd == 10001) {
                    s.Send(10001, {});
                }
            });
            mgr->DoConnect("127.0.0.1", NetSettings::PlatormPort());
            ASSERT_TRUE(WaitCached(NetworkStatus::Connected));
            mgr->SendLuaMessage(10001, {0x0A, 0x01, 0x61}, true);
            ASSERT_TRUE(platform.WaitForFrames(10001, 1));
            EXPECT_EQ(platform.FramesOf(10001)[0].payload, (Bytes{0x0A, 0x01, 0x61}));
            ASSERT_TRUE(PumpUntil([&] { return platformLogins == 1; }));
            EXPECT_EQ(mgr->lastCmdCode(), -1);
            mgr->DisConnect();
            Frame();
        } else {
            ADD_FAILURE() << "no free port for the platform server; platform frames not exercised";
        }
    }

    // Game server: login check, then the player's data.
    server = std::make_unique<FakeGameServer>();
    ASSERT_TRUE(server->Ok());
    InstallGameRules();
    mgr->DoConnect("127.0.0.1", server->Port());
    ASSERT_TRUE(PumpUntil([&] { return mgr->Status() == NetworkStatus::Connected; }));
    mgr->SendEmptyMessage(CmdCode::GAME_CHECK_LOGIN, true);
    ASSERT_TRUE(PumpUntil([&] { return !lua.CallsOf("NetManager.InitState").empty(); }));
    EXPECT_TRUE(mgr->hearbeat());
    NetworkHost::Login().C2SPlayerData();
    ASSERT_TRUE(PumpUntil([&] { return mgr->loadingStatus() == LoadingNetStatus::LoadComplete; }));

    // Heartbeats every 10 s of injected time, each answered.
    for (std::size_t beat = 1; beat <= 3; ++beat) {
        Run(10.0f);
        ASSERT_TRUE(server->WaitForFrames(10006, beat, 10s))
            << "beat " << beat << " hb " << mgr->hearbeat() << " st " << static_cast<int>(mgr->Status()) << " frames "
            << server->Frames().size() << " await " << mgr->lastCmdCode() << " cost " << mgr->networkCostTimer()
            << " err " << mgr->GetNetErrorCode();
        EXPECT_EQ(server->FramesOf(10006).size(), beat);
        if (Weak()) {
            ASSERT_TRUE(server->WaitForFrames(470001, beat)); // the index sync follows each heartbeat
        }
        EXPECT_EQ(server->FramesOf(470001).size(), Weak() ? beat : 0u);
        // the reply resets the reply timer (it may already have been handled in Run's last frame)
        ASSERT_TRUE(PumpUntil([&] { return mgr->networkCostTimer() < 2.0f; }));
        ASSERT_EQ(mgr->Status(), NetworkStatus::Connected);
    }
    Talk("m1", true);
    ASSERT_TRUE(server->WaitForFrames(60101, 1));

    // The server goes silent: after 25 s without a heartbeat reply the link is dropped.
    server->SetSilent(true);
    statusEvents.clear();
    Run(24.0f);
    EXPECT_EQ(mgr->Status(), NetworkStatus::Connected);
    Run(2.0f);
    Frame();
    EXPECT_EQ(mgr->Status(), NetworkStatus::ConnectAbort);
    ASSERT_FALSE(statusEvents.empty());
    EXPECT_EQ(statusEvents.back().status, NetworkStatus::ConnectAbort);
    EXPECT_FALSE(mgr->hearbeat());
    Talk("m2", true); // sent into the broken link: cached (switch on) or queued for a resend (off)

    // The player chooses to reconnect; the re-login follows the connect.
    server->SetSilent(false);
    mgr->ReConnect();
    ASSERT_TRUE(server->WaitAccepted(2));
    ASSERT_TRUE(PumpUntil([&] { return mgr->Status() == NetworkStatus::Connected; }));
    NetworkHost::Login().C2SReLogin();
    ASSERT_TRUE(PumpUntil([&] { return !relogCompleted.empty(); }));
    EXPECT_EQ(mgr->reloginStatus(), NetworkManager::ReLoginStatus::None);
    EXPECT_EQ(mgr->loadingStatus(), LoadingNetStatus::LoadComplete);
    EXPECT_TRUE(mgr->hearbeat());
    EXPECT_EQ(server->FramesOf(20005).size(), 1u);
    EXPECT_EQ(server->FramesOf(470002).size(), Weak() ? 1u : 0u);
    EXPECT_EQ(server->FramesOf(20002).size(), 2u) << "a reconnect after a broadcast drop reloads the data";

    // Every message reached the server exactly once.
    ASSERT_TRUE(server->WaitForFrames(60101, 2));
    Run(1.0f);
    EXPECT_EQ(TalkCounts(), (std::map<std::string, int>{{"m1", 1}, {"m2", 1}}));
    EXPECT_EQ(mgr->lastResendCmdCode(), 0);

    // Heartbeats resume after the re-login.
    const std::size_t beats = server->FramesOf(10006).size();
    Run(10.0f);
    EXPECT_TRUE(server->WaitForFrames(10006, beats + 1));
}

INSTANTIATE_TEST_SUITE_P(WeakNetwork, EndToEnd, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

} // namespace
} // namespace vor::testsupervisor
