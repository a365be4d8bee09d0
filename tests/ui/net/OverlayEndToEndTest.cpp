// End to end with the real supervisor: a request awaited from a loopback fake game server shows
// the notice centre's network-wait overlay through the network layer's seams, and the reply
// hides it.

#include <thread>

#include "platform/engine/assets/Resources.h"
#include "platform/engine/system/Ping.h"
#include "platform/ui/ScreenLog.h"
#include "platform/ui/UIRoot.h"
#include "tests/net/SupervisorFixture.h"
#include "ui/install/InstallUI.h"
#include "ui/install/UILayouts.h"
#include "ui/notice/MessageManager.h"

namespace vor::testsupervisor {
namespace {

class OverlayEndToEnd : public SupervisorFixture {
protected:
    void SetUp() override {
        engine::Ping::SetProbe([](const std::string&, int) { return -1; }); // no real pings
        SupervisorFixture::SetUp();
        InstallUI();
        engine::GameObject* root = engine::GameObject::Create("UI Root");
        root->AddComponent<ui::UIRoot>();
        engine::Object::Instantiate(*engine::Resources::LoadTemplate(layouts::kNoticeCentre), root->transform());
        // What the shell fills at start-up.
        auto& host = NetworkHost::Host();
        host.HasMessageManager = [] { return MessageManager::Instance() != nullptr; };
        host.ShowNetworkBlock = [](float t) { MessageManager::Instance()->ShowNetworkBlock(t); };
        host.CloseNetworkBlock = [] { MessageManager::Instance()->CloseNetworkBlock(); };
        Frame();
    }
    void TearDown() override {
        SupervisorFixture::TearDown();
        engine::Resources::Reset();
        engine::Ping::Reset();
    }
    bool NetBoxShown() const {
        auto* mm = MessageManager::Instance();
        return mm && mm->NetBox && mm->NetBox->activeSelf();
    }

    ui::ScreenLog::Capture screen;
};

TEST_F(OverlayEndToEnd, AwaitedRequestShowsTheOverlayUntilTheReply) {
    ConnectToServer();
    mgr->SendEmptyMessage(60101, true);
    mgr->SendEmptyMessage(60102, true); // a second awaited request: one close still hides it
    Frame();
    EXPECT_TRUE(NetBoxShown());
    ASSERT_TRUE(server->WaitForFrames(60102, 1));
    ASSERT_TRUE(server->Send(60102, {}));
    for (int i = 0; i < 500 && NetBoxShown(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Frame(0.02f);
    }
    EXPECT_FALSE(NetBoxShown());
    EXPECT_EQ(MessageManager::Instance()->NetBlockTime, 0);
    EXPECT_EQ(screen.Lines(), (std::vector<std::string>{"MessageManager: NetBox on", "MessageManager: NetBox off"}));
}

} // namespace
} // namespace vor::testsupervisor
