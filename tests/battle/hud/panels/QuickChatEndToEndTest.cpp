// The quick chat of a WOLF battle over the real link: the supervisor connected to the loopback
// fake game server, a tapped sentence leaving as one 60634 frame, and the server's team-mate
// sentence coming back through the router as one bubble.

#include <chrono>
#include <memory>
#include <thread>

#include "battle/hud/panels/QuickChat.h"
#include "battle/rules/FightRuntimes.h"
#include "messages/two_side.rec.h"
#include "net/NetSettings.h"
#include "net/NetworkManager.h"
#include "net/WolfDAL.h"
#include "peers/FakeGameServer.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Time.h"
#include "tests/battle/hud/HudTestSupport.h"
#include "tests/support/Wait.h"

namespace vor::test {
namespace {

using namespace std::chrono_literals;
using LuaFramework::NetworkManager;
using testsupervisor::FakeGameServer;
using F = FIGHT_MESSAGE;
constexpr int32_t kFastTalk = 60634; // PVP_FAST_TALK, both ways

class QuickChatEndToEndTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        Network::NetSettings::Reset();
        Network::NetSettings::SetisHandleWeakNetwork(false);
        Network::NetSettings::SetPlatormIp("192.0.2.1"); // never the loopback server below
        engine::Time::SetRealClock([this] { return realNow; });
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        QuickChat::chatCD = 0;
        lua.answer = {lua::Value(5)}; // WOLF_TEAM_QUICK_TALK_CD
        WolfDAL::Instance().qMsg = {{1, "Focus the flagship"}, {2, "Fall back"}};
        link = engine::GameObject::Create("GameManager");
        mgr = link->AddComponent<NetworkManager>();
        Frame(0.0f);
        server = std::make_unique<FakeGameServer>();
        ASSERT_TRUE(server->Ok());
        mgr->DoConnect("127.0.0.1", server->Port());
        ASSERT_TRUE(PumpUntil([this] { return mgr->Status() == NetworkStatus::Connected; }));
    }
    void TearDown() override {
        engine::Object::Destroy(link);
        engine::Engine::Step(0.0f);
        server.reset();
        WolfDAL::Instance().qMsg.clear();
        Network::NetSettings::Reset();
        engine::Time::SetRealClock(nullptr);
        HudTest::TearDown();
    }
    void Frame(float dt = 0.02f) {
        realNow += dt;
        engine::Engine::Step(dt);
    }
    // Frames until `done` holds, while the network thread delivers.
    bool PumpUntil(const std::function<bool()>& done) {
        return WaitFor([&] {
            Frame();
            return done();
        });
    }

    double realNow = 100.0;
    engine::GameObject* link = nullptr;
    NetworkManager* mgr = nullptr;
    std::unique_ptr<FakeGameServer> server;
};

TEST_F(QuickChatEndToEndTest, ATappedSentenceReachesTheServerAndATeamMatesComesBackAsABubble) {
    Data().battleState = BattleState::WOLF;
    Open();
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_OPEN_PLAYING, BattleState::WOLF, false, false);
    ASSERT_TRUE(Shown("Fight_Other/UI_QuickChat"));
    Frame(); // the panel's first frame reads the cool-down
    ASSERT_EQ(QuickChat::chatCD, 5);

    ASSERT_TRUE(Clicked("Fight_Other/UI_QuickChat/Btn_Sentence"));
    realNow += 10.0;
    ASSERT_TRUE(Clicked("Fight_Other/UI_QuickChat/bg/Scroll View/Grid/1"));
    ASSERT_TRUE(Clicked("Fight_Other/UI_QuickChat/bg/Scroll View/Grid/2")); // still cooling: not sent
    ASSERT_TRUE(server->WaitForFrames(kFastTalk, 1));
    std::this_thread::sleep_for(50ms); // room for a second frame that must not come
    const std::vector<testsupervisor::ClientFrame> talks = server->FramesOf(kFastTalk);
    ASSERT_EQ(talks.size(), 1u);
    const std::optional<C2SFastTalk> sent = Deserialize<C2SFastTalk>(talks[0].payload);
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->text.value(), "Focus the flagship");

    ui::ScreenLog::Capture lines;
    S2CFastTalk back;
    back.name = std::string("Ace[b]");
    back.text = std::string("On my way");
    back.playerId = 42;
    back.headId = 11;
    back.headFrameId = 2;
    ASSERT_TRUE(server->SendRecord(kFastTalk, back));
    ASSERT_TRUE(PumpUntil([&] { return !lines.Lines().empty(); }));
    EXPECT_EQ(lines.Lines(), std::vector<std::string>{"QuickChat: Ace[[]b]: On my way"});
    EXPECT_TRUE(Shown("Fight_Other/UI_QuickChat/UI_Chat/Grid/UI_Chat1"));
    EXPECT_FALSE(Shown("Fight_Other/UI_QuickChat/UI_Chat/Grid/UI_Chat2"));
}

} // namespace
} // namespace vor::test
