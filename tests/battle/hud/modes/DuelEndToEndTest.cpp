// The duel screen against the loopback game server: the connection supervisor takes the
// server's notices that the teammate went off and came back on line, the router publishes
// them, the battle passes them on for the own side only, and the duel panel shows its tips.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "battle/hud/modes/DuelPlane.h"
#include "messages/AllRecords.h"
#include "net/NetSettings.h"
#include "net/NetworkDefine.h"
#include "net/NetworkManager.h"
#include "peers/FakeGameServer.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "tests/battle/hud/HudTestSupport.h"

namespace vor::test {
namespace {

using namespace std::chrono_literals;
using LuaFramework::NetworkManager;
using Network::NetSettings;

class DuelEndToEndTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        GameProxy::Instance().SubscribeNotices(); // the fixture's bus starts empty
        NetSettings::Reset();
        NetSettings::SetPlatormIp("192.0.2.1"); // never the loopback server
        engine::Time::SetRealClock([this] { return realNow; });
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        link = engine::GameObject::Create("GameManager");
        manager = link->AddComponent<NetworkManager>();
        Frame();
    }
    void TearDown() override {
        engine::Object::DestroyImmediate(link);
        server.reset();
        NetSettings::Reset();
        engine::Time::SetRealClock(nullptr);
        HudTest::TearDown();
        LuaFighterCreator::Instance().ClearBattlePlayer(); // the description is the creator's, shared
    }

    void Frame(float dt = 0.02f) {
        realNow += dt;
        engine::Engine::Step(dt);
    }
    // Frames until `done`, with the network thread's messages drained in them.
    bool PumpUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + 5s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) {
                return false;
            }
            std::this_thread::sleep_for(1ms);
            Frame();
        }
        return true;
    }
    // Whole seconds of playing time, as the battle counts them.
    void Play(int seconds) {
        for (int s = 0; s < seconds; ++s) {
            Data().realPlayingTime += 1;
            for (int i = 0; i < 5; ++i) {
                Frame(0.2f);
            }
        }
    }

    // The battle the scripts would describe: the client and its teammate on camp 1, two opponents.
    static void DescribeDuel(const std::string& mateName) {
        LuaFighterCreator& creator = LuaFighterCreator::Instance();
        creator.ClearBattlePlayer();
        creator.SetBattleState(static_cast<std::int32_t>(BattleState::DUEL));
        creator.SetIsNetworking(true);
        creator.SetPlayerId("1");
        creator.SetTotalTime(300);
        const struct {
            const char* id;
            std::int32_t camp;
            std::string name;
        } players[] = {{"1", 1, "Me"}, {"2", 1, mateName}, {"3", 2, "Rho"}, {"4", 2, "Sig"}};
        for (const auto& p : players) {
            std::shared_ptr<Player> player = creator.CreatePlayer(p.id);
            player->camp = p.camp;
            player->side = p.camp;
            player->name = p.name;
            creator.AddPlayerList(player);
        }
        creator.BindingFightData();
    }

    std::vector<std::string> DuelLines(const ui::ScreenLog::Capture& lines) const {
        std::vector<std::string> out;
        for (const std::string& line : lines.Lines()) {
            if (line.rfind("DuelPlane: ", 0) == 0) {
                out.push_back(line);
            }
        }
        return out;
    }

    double realNow = 100.0;
    engine::GameObject* link = nullptr;
    NetworkManager* manager = nullptr;
    std::unique_ptr<testsupervisor::FakeGameServer> server;
};

TEST_F(DuelEndToEndTest, TheTeammateGoesOffAndComesBackOnTheDuelScreen) {
    DescribeDuel("[b]Nova");
    ASSERT_EQ(Data().clientCamp, 1);
    Open(); // the screen hands the description to the battle
    ASSERT_TRUE(GameProxy::Instance().IsGaming());
    GameProxy::Instance().Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_OPEN_PLAYING, BattleState::DUEL, false, false);
    Logic::Fight::DuelPlane* duel = presenter->uiDuelPlane.get();
    ASSERT_TRUE(duel->isInit);
    EXPECT_EQ(LabelAt("DuelPlane/UI_player/Player1/Label_Name")->text(), "Rho");

    server = std::make_unique<testsupervisor::FakeGameServer>();
    ASSERT_TRUE(server->Ok());
    manager->DoConnect("127.0.0.1", server->Port());
    ASSERT_TRUE(PumpUntil([this] { return manager->Status() == NetworkStatus::Connected; }));
    ASSERT_TRUE(server->WaitAccepted(1));

    ui::ScreenLog::Capture lines;
    Play(4);
    S2CNoticeOfflinePvP off;
    off.playerName = std::string("[b]Nova");
    off.camp = 1;
    ASSERT_TRUE(server->SendRecord(60629, off));
    ASSERT_TRUE(PumpUntil([&] { return Shown("DuelPlane/UI_Tips1"); }));
    EXPECT_EQ(DuelLines(lines), std::vector<std::string>{"DuelPlane: tip [[]b]Nova正在断线重连中\\n战舰自律作战中"});

    Play(20); // the offline tip stays
    EXPECT_TRUE(Shown("DuelPlane/UI_Tips1"));
    S2CNoticeReconnectPvP on;
    on.playerName = std::string("[b]Nova");
    on.camp = 1;
    ASSERT_TRUE(server->SendRecord(60628, on));
    ASSERT_TRUE(PumpUntil([&] { return Shown("DuelPlane/UI_Tips2"); }));
    EXPECT_FALSE(Shown("DuelPlane/UI_Tips1"));
    EXPECT_EQ(LabelAt("DuelPlane/UI_Tips2/Label")->text(), "[[]b]Nova已回到战场");
    Play(2);
    EXPECT_TRUE(Shown("DuelPlane/UI_Tips2"));
    Play(1);
    EXPECT_FALSE(Shown("DuelPlane/UI_Tips2")) << "hidden 3 s of playing time after it showed";
    EXPECT_EQ(DuelLines(lines), (std::vector<std::string>{"DuelPlane: tip [[]b]Nova正在断线重连中\\n战舰自律作战中",
                                                          "DuelPlane: tip [[]b]Nova已回到战场"}));

    // The other side's players reach the battle log, never the duel tips.
    S2CNoticeOfflinePvP rival;
    rival.playerName = std::string("Rho");
    rival.camp = 2;
    ASSERT_TRUE(server->SendRecord(60629, rival));
    ASSERT_TRUE(PumpUntil([&] { return !presenter->uiBattleLogPlane->logQueue().empty(); }));
    EXPECT_FALSE(Shown("DuelPlane/UI_Tips1"));
    EXPECT_EQ(DuelLines(lines).size(), 2u);
}

} // namespace
} // namespace vor::test
