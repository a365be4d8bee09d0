// The shared AR stage end to end against the loopback game server: the host's map goes out as
// 60630 and comes back as 60631, a guest fed those bytes relocalises on them, each reports the end
// of loading once; and the battle screen's exit and the server's quit notice.

#include <chrono>
#include <thread>

#include "battle/hud/presenter/InstallBattleHUD.h"
#include "battle/hud/presenter/MainViewPresenter.h"
#include "messages/AllRecords.h"
#include "net/NetworkManager.h"
#include "peers/FakeGameServer.h"
#include "platform/ui/UIEventListener.h"
#include "tests/ar/ARPVPTestSupport.h"

namespace vor::test {
namespace {

using testsupervisor::ClientFrame;
using testsupervisor::FakeGameServer;
using Status = ar::WorldMappingStatus;

constexpr std::int32_t kMapInfo = 60630, kNoticeMapInfo = 60631, kLoadingFinish = 60606, kQuit = 60810,
                       kNoticeQuit = 60811;

// Only a guard against a run that hangs: each wait ends as soon as the run reaches its point.
constexpr std::chrono::seconds kPatience{30};

class PVPEndToEnd : public PVPStageTest {
protected:
    void SetUp() override {
        PVPStageTest::SetUp();
        battle.battleState = BattleState::PVP; // the loading-finished message goes to the server
        ASSERT_TRUE(server.Ok());
        link = engine::GameObject::Create("GameManager");
        network = link->AddComponent<LuaFramework::NetworkManager>();
        Step(0.0f);
        network->DoConnect("127.0.0.1", server.Port());
        ASSERT_TRUE(PumpUntil([this] { return network->Status() == NetworkStatus::Connected; }));
        // The client is connected once the handshake is done, which may be before the server's
        // thread has taken it: until then the server has nobody to send to.
        ASSERT_TRUE(server.WaitAccepted(1, kPatience));
    }
    void TearDown() override {
        engine::Object::Destroy(link);
        Step(0.0f);
        PVPStageTest::TearDown();
    }

    bool PumpUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + kPatience;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Step(0.02f);
        }
        return true;
    }
    // Frames for a while so that anything sent twice would have arrived.
    void Settle() {
        for (int i = 0; i < 20; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Step(0.02f);
        }
    }
    std::size_t Loadings() const { return server.FramesOf(kLoadingFinish).size(); }

    FakeGameServer server;
    engine::GameObject* link = nullptr;
    LuaFramework::NetworkManager* network = nullptr;
};

TEST_F(PVPEndToEnd, TheHostsMapReachesTheGuestThroughTheServer) {
    // The server relays the host's map to the players as it came.
    server.SetRule([](FakeGameServer& s, const ClientFrame& f) {
        if (f.cmd != static_cast<std::uint32_t>(kMapInfo)) {
            return;
        }
        s.Send(kMapInfo, {});
        const std::optional<C2SArInfo> info = Deserialize<C2SArInfo>(f.payload);
        if (info) {
            S2CNoticeArInfo notice;
            notice.data = info->data;
            notice.x = info->x;
            notice.y = info->y;
            notice.z = info->z;
            s.SendRecord(kNoticeMapInfo, notice);
        }
    });

    // The host scans, confirms at the floor and sends its map.
    StartStage(true);
    Mapping(Status::Mapped);
    RVARGlobalData::SimulationPlanePosition = {2.5f, -0.75f, 6.0f};
    BattleHost::Instance().ARPVPOpenAR();
    ASSERT_TRUE(server.WaitForFrames(kMapInfo, 1, kPatience));
    const std::optional<C2SArInfo> sent = Deserialize<C2SArInfo>(server.FramesOf(kMapInfo)[0].payload);
    ASSERT_TRUE(sent && sent->data.has());
    EXPECT_EQ(sent->data.value(), session->currentMap->bytes);
    EXPECT_EQ((engine::Vector3{sent->x, sent->y, sent->z}), (engine::Vector3{2.5f, -0.75f, 6.0f}));
    ASSERT_TRUE(PumpUntil([this] { return Stage().IsLoadingFinish(); }));
    ASSERT_TRUE(server.WaitForFrames(kLoadingFinish, 1, kPatience));
    Settle();
    EXPECT_EQ(Loadings(), 1u);
    EXPECT_EQ(FightTime::timeScale, 1.0f);
    EndStage();

    // A guest run, fed the bytes the host sent.
    S2CNoticeArInfo notice;
    notice.data = sent->data;
    notice.x = sent->x;
    notice.y = sent->y;
    notice.z = sent->z;
    StartStage(false);
    const std::size_t runsBefore = session->runs().size();
    EXPECT_EQ(FightTime::timeScale, 0.0f);
    ASSERT_TRUE(server.SendRecord(kNoticeMapInfo, notice));
    ASSERT_TRUE(PumpUntil([this] { return Stage().IsLoadingFinish(); }));
    ASSERT_EQ(session->runs().size(), runsBefore + 1);
    ASSERT_NE(session->runs().back().configuration.worldMap, nullptr);
    EXPECT_EQ(session->runs().back().configuration.worldMap->bytes, sent->data.value());
    EXPECT_EQ(Origin(), (engine::Vector3{2.5f, -0.75f, 6.0f}));
    ASSERT_TRUE(server.WaitForFrames(kLoadingFinish, 2, kPatience));
    Settle();
    EXPECT_EQ(Loadings(), 2u); // one per run
}

// The battle screen over the shared stage.
class PVPScreenEndToEnd : public PVPEndToEnd {
protected:
    void SetUp() override {
        PVPEndToEnd::SetUp();
        InstallBattleHUD();
        engine::GameObject* uiRoot = engine::GameObject::Create("UI Root");
        engine::GameObject::Create("Camera", uiRoot->transform())->AddComponent<engine::Camera>();
        const engine::Template* layout = engine::Resources::LoadTemplate("Prefabs/UI/BattleScreen");
        ASSERT_NE(layout, nullptr);
        screen = engine::Object::Instantiate(*layout);
        screen->SetActive(true);
        Step(); // the screen starts before the battle is built
        StartStage(false);
        ASSERT_TRUE(Stage().IsAR());
    }
    void TearDown() override {
        // Its listeners go with it; an engine reset would leave them on the bus.
        if (screen != nullptr) {
            engine::Object::DestroyImmediate(screen);
        }
        PVPEndToEnd::TearDown();
    }
    engine::GameObject* Find(std::string_view path) const {
        engine::Transform* t = screen->transform()->Find(path);
        return t != nullptr ? t->gameObject() : nullptr;
    }
    void QuitNotice(std::int64_t playerId) {
        S2CNoitceQuitAR quit;
        quit.playerId = playerId;
        quit.roomId = 77;
        ASSERT_TRUE(server.SendRecord(kNoticeQuit, quit));
        ASSERT_TRUE(PumpUntil([this] { return !Lines("Scene Pop").empty(); }));
    }
    engine::GameObject* screen = nullptr;
};

TEST_F(PVPScreenEndToEnd, TheExitSendsOneQuitFrame) {
    engine::GameObject* exit = Find("UI_AR/Fight_ARScan/Btn_Exit");
    ASSERT_NE(exit, nullptr);
    ASSERT_TRUE(exit->activeInHierarchy());
    ui::UIEventListener::Click(exit);
    ASSERT_TRUE(server.WaitForFrames(kQuit, 1, kPatience));
    Settle();
    EXPECT_EQ(server.FramesOf(kQuit).size(), 1u);
    EXPECT_FALSE(Stage().IsAR());
    EXPECT_EQ(liveMenus, 1);
    EXPECT_EQ(Lines("Scene Pop"), (Journal{"Scene Pop 'SCENE' true"}));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(PVPScreenEndToEnd, TheOtherPlayersQuitIsShownAndEndsTheStage) {
    QuitNotice(2);
    EXPECT_EQ(warnings, (std::vector<std::string>{"对战好友已退出战场"}));
    EXPECT_FALSE(Stage().IsAR());
    EXPECT_EQ(liveMenus, 1);
    EXPECT_EQ(FightTime::timeScale, 1.0f);
    EXPECT_EQ(Lines("Scene"), (Journal{"Scene RemoveBlockToScene", "Scene Pop 'SCENE' true"}));
}

TEST_F(PVPScreenEndToEnd, TheOwnQuitShowsNothing) {
    QuitNotice(battle.clientId);
    EXPECT_TRUE(warnings.empty());
    EXPECT_FALSE(Stage().IsAR());
}

} // namespace
} // namespace vor::test
