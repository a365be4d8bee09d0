// The resource-update machine's hand-over from state to state, polled as the update step polls it.
#include "login/sdk/ZtSDK.h"
#include "messages/login.rec.h"
#include "platform/hook/Hook.h"
#include "platform/ui/ScreenLog.h"
#include "tests/update/UpdateFixture.h"
#include "update/GUNewAppDownState.h"
#include "update/GUNoticeState.h"

namespace vor::test {
namespace {

// Polls the update states without a running panel flow: each test sets up a controller with a
// quiet panel, hands it to GUManager::Init, then either polls the manager or makes a GUNoticeState
// of its own and drives it with Enter, Excute and Exit. Network, telemetry and connection calls
// are hooked where a test needs a fixed outcome. The manager, the event bus and the reachability
// setting are shared by the whole process, so listener counts are taken against a baseline, and
// several tests end by leaving their state and destroying manager and controller in that order.
class StateMachineTest : public UpdateTest {};

TEST_F(StateMachineTest, FiveStatesFinishOnePerPollAndTheMachineStaysFinished) {
    Setup(false, 1); // the update switched off: each state but the server check finishes when polled
    GameUpdateCtrl ctrl;
    ctrl.InitView(QuietPanel());
    GUManager& m = GUManager::Instance();
    auto& bus = events::EventBus::Instance();
    // The baseline keeps other listeners of the same event out of the counts: only the difference
    // from it belongs to the machine.
    const std::size_t redirects = bus.ListenerCount("LG_NOTICE_CALLBACK_Android");
    m.Init(&ctrl);
    std::vector<bool> done;
    std::vector<std::size_t> listening; // the server check's redirect listener while it runs
    // Poll 1 finishes the first state and enters the server check, so one listener is added; poll
    // 2 leaves the check and removes it. Polls 3 to 5 finish the other three states, and from the
    // fifth on the result stays true. The eight rounds therefore include three on a finished
    // machine.
    for (int i = 0; i < 8; ++i) {
        m.ForceFinish(); // the server check's confirm
        done.push_back(m.UpdateStateMachine());
        listening.push_back(bus.ListenerCount("LG_NOTICE_CALLBACK_Android") - redirects);
    }
    EXPECT_EQ(done, (std::vector<bool>{false, false, false, false, true, true, true, true}));
    EXPECT_EQ(listening, (std::vector<std::size_t>{1, 0, 0, 0, 0, 0, 0, 0})) << "a state left listens no more";
    EXPECT_EQ(m.CurrentState(), nullptr);
    // Init is used again on a finished machine: it must bring the states back and have the worker
    // running.
    m.Init(&ctrl);
    EXPECT_TRUE(GUThreadManager::Instance().IsRunning());
    EXPECT_FALSE(m.UpdateStateMachine()); // into the server check
    ASSERT_EQ(bus.ListenerCount("LG_NOTICE_CALLBACK_Android") - redirects, 1u);
    // Torn down in the middle of a state, the manager has to exit that state and not just drop it,
    // or its listener would remain on the bus.
    m.OnDestory();
    EXPECT_EQ(bus.ListenerCount("LG_NOTICE_CALLBACK_Android"), redirects) << "the state is left";
    EXPECT_FALSE(GUThreadManager::Instance().IsRunning()) << "and the worker closed";
    EXPECT_TRUE(m.UpdateStateMachine()) << "with no state left the update is done";
}

TEST_F(StateMachineTest, AButtonMessageReachesTheCurrentState) {
    Setup(false, 1);
    GameUpdateCtrl ctrl;
    ctrl.InitView(QuietPanel());
    GUManager& m = GUManager::Instance();
    m.Init(&ctrl);
    // This poll enters the server check. The confirm and the second poll leave it, and the third
    // poll arrives at the version notice.
    m.UpdateStateMachine();
    m.ForceFinish(); // the server check's confirm
    m.UpdateStateMachine();
    m.UpdateStateMachine();
    auto* notice = dynamic_cast<GUNewAppDownState*>(m.CurrentState());
    ASSERT_NE(notice, nullptr) << "the version notice is current";
    // Makes sure the state has not finished by itself, so that the Finish below can only come from
    // the message.
    ASSERT_NE(notice->state(), GUNewAppDownState::State::Finish);
    m.HandlerMessage();
    EXPECT_EQ(notice->state(), GUNewAppDownState::State::Finish);
    m.OnDestory();
}

TEST_F(StateMachineTest, TheServerCheckShowsItsBarAtEachStage) {
    Setup(false, 1);
    GameUpdateCtrl ctrl;
    ctrl.InitView(QuietPanel());
    GUManager::Instance().Init(&ctrl);
    // This state is the test's own and not the manager's current one, so nothing but the Excute
    // calls below moves it.
    GUNoticeState state;
    state.Enter();
    std::vector<std::pair<std::string, float>> bars;
    for (int i = 0; i < 2; ++i) {
        state.Excute();
        bars.emplace_back(Panel()->view().progressTitle, Panel()->view().progressValue);
    }
    EXPECT_EQ(bars, (std::vector<std::pair<std::string, float>>{{"请求公告信息", 0.1f}, {"请求公告信息", 0.2f}}));
}

TEST_F(StateMachineTest, WithoutANetworkTheServerCheckFailsAtOnce) {
    Setup(false, 1);
    // Set before the first poll, because that poll already decides the failure; it counts as a try
    // and shows the tip.
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    GameUpdateCtrl ctrl;
    ctrl.InitView(QuietPanel());
    GUManager::Instance().Init(&ctrl);
    GUNoticeState state;
    state.Enter();
    state.Excute();
    EXPECT_EQ(state.Status(), GUNoticeState::NoticeStatus::Failed);
    EXPECT_EQ(state.TryCount(), 1);
    EXPECT_TRUE(Panel()->view().tip);
    EXPECT_EQ(Panel()->view().tipText, "你的网络不给力，请检查网络连接。");
}

TEST_F(StateMachineTest, AConnectInProgressOnlyMovesOnForASettledStatus) {
    struct Case {
        NetworkStatus status;
        GUNoticeState::NoticeStatus after; // one poll later
        int tries;
    };
    // Connecting and NoServer leave the state waiting. Connected goes on to the request with the
    // same try, while both failures go back to Connect and count a second one.
    const Case cases[] = {
        {NetworkStatus::Connecting, GUNoticeState::NoticeStatus::Connecting, 1},
        {NetworkStatus::NoServer, GUNoticeState::NoticeStatus::Connecting, 1},
        {NetworkStatus::Connected, GUNoticeState::NoticeStatus::Requesting, 1},
        {NetworkStatus::ConnectFail, GUNoticeState::NoticeStatus::Connect, 2},
        {NetworkStatus::KickWithInfo, GUNoticeState::NoticeStatus::Connect, 2},
    };
    Setup(false, 1);
    AppConst::SetPlatormIp("127.0.0.1");
    // With both calls replaced by empty ones nothing reaches a network, so only the status set by
    // hand below decides each case.
    hook::Scoped<&Network::Service::DoConnect> connect([](Network::Service*, const std::string&, int32_t) {});
    hook::Scoped<&Network::Service::SendNetMessage> send(
        [](Network::Service*, uint32_t, std::vector<uint8_t>, bool, bool) {});
    for (const Case& c : cases) {
        // Controller and state are made anew for each case, so no try count or connection status
        // carries over from the row before.
        GameUpdateCtrl ctrl;
        ctrl.InitView(QuietPanel());
        ctrl.Start(); // its own connection
        GUManager::Instance().Init(&ctrl);
        GUNoticeState state;
        state.Enter();
        // The first two polls lead to Connecting; the third, after the status is set, is the one
        // under test.
        state.Excute();
        state.Excute();
        ASSERT_EQ(state.Status(), GUNoticeState::NoticeStatus::Connecting);
        ctrl.theService()->connection()->DisConnectGM(c.status); // reported as the connection reports it
        // Opened just before the third poll, so the lines of the first two stay out of the
        // comparison.
        ui::ScreenLog::Capture screen;
        state.Excute();
        EXPECT_EQ(state.Status(), c.after) << static_cast<int>(c.status);
        EXPECT_EQ(state.TryCount(), c.tries) << static_cast<int>(c.status);
        if (c.after == GUNoticeState::NoticeStatus::Requesting) {
            // the request shows "checking the version", then the step's own bar again
            EXPECT_EQ(screen.Lines(), (std::vector<std::string>{"GameUpdatePanel: progress 正在检测版本",
                                                                "GameUpdatePanel: progress 请求公告信息"}));
            // The third step of the bar: the first two polls showed 0.1 and 0.2.
            EXPECT_FLOAT_EQ(Panel()->view().progressValue, 0.3f);
        }
        // The manager does not own this state, so its OnDestory would not leave it; Exit has to be
        // called by hand.
        state.Exit();
        GUManager::Instance().OnDestory();
        ctrl.OnDestroy();
    }
}

TEST_F(StateMachineTest, AFailedCheckReportsTheConnectionsLastError) {
    Setup(false, 1);
    GameUpdateCtrl ctrl;
    ctrl.InitView(QuietPanel());
    ctrl.Start();
    GUManager::Instance().Init(&ctrl);
    std::vector<std::string> nodes;
    hook::Scoped<&ZtSDK::SetEvent> telemetry(
        [&](ZtSDK::eSDKNodeTag tag, int subTag, bool ok, const std::string& msg, bool, bool, int code) {
            // Only the CheckUpdate node is kept, so events of other nodes cannot disturb the
            // comparison.
            if (tag == ZtSDK::eSDKNodeTag::CheckUpdate) {
                nodes.push_back(std::to_string(subTag) + (ok ? " ok " : " failed ") + msg + " " + std::to_string(code));
            }
        });
    // The error is put on the connection first and the check then fails for lack of a network, so
    // the reported number can only be the stored one. It appears twice, in the message
    // "error:10061" and as the code.
    ctrl.theService()->connection()->onException(10061); // a refused connect
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    GUNoticeState state;
    state.Enter();
    state.Excute();
    EXPECT_EQ(state.Status(), GUNoticeState::NoticeStatus::Failed);
    EXPECT_EQ(nodes, std::vector<std::string>{"1 failed error:10061 10061"});
    state.Exit();
    GUManager::Instance().OnDestory();
    ctrl.OnDestroy();
}

TEST_F(StateMachineTest, TheServerCheckReplyReportsItsSuccess) {
    Setup(false, 1);
    GameUpdateCtrl ctrl;
    ctrl.InitView(QuietPanel());
    GUManager::Instance().Init(&ctrl);
    std::vector<std::string> nodes;
    hook::Scoped<&ZtSDK::SetEvent> telemetry(
        [&](ZtSDK::eSDKNodeTag tag, int subTag, bool ok, const std::string& msg, bool, bool, int) {
            if (tag == ZtSDK::eSDKNodeTag::CheckUpdate) {
                nodes.push_back(std::to_string(subTag) + (ok ? " ok " : " failed ") + msg);
            }
        });
    GUNoticeState state;
    state.Enter();
    state.HandlerMessage(false);
    // The message is empty, so the text ends in the space that follows "ok".
    EXPECT_EQ(nodes, std::vector<std::string>{"1 ok "});
    EXPECT_EQ(state.Status(), GUNoticeState::NoticeStatus::Finish);
}

TEST_F(StateMachineTest, ARedirectOfEitherPlatformStartsTheCheckAgain) {
    Setup(false, 1);
    // Without a network the first poll ends in Failed with one try, a resting point from which the
    // return to Check and 0 can be seen.
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    GameUpdateCtrl ctrl;
    ctrl.InitView(QuietPanel());
    ctrl.Start(); // its own connection
    GUManager::Instance().Init(&ctrl);
    int closed = 0;
    // Disconnect is overloaded, so the cast picks the version without arguments. The replacement
    // only counts and closes nothing.
    hook::Scoped<static_cast<void (Network::Service::*)()>(&Network::Service::Disconnect)> close(
        [&](Network::Service*) { ++closed; });
    for (const char* event : {"LG_NOTICE_CALLBACK_Android", "LG_NOTICE_CALLBACK_iOS"}) {
        GUNoticeState state;
        state.Enter();
        state.Excute();
        ASSERT_EQ(state.Status(), GUNoticeState::NoticeStatus::Failed) << event;
        // Closes made while the check was failing are dropped, so the count of 1 belongs to the
        // broadcast alone.
        closed = 0;
        // The payload is a null pointer: the restart must work without reading anything from the
        // reply.
        events::EventBus::Instance().Broadcast(event, std::shared_ptr<const S2CLoginServerCheck>());
        EXPECT_EQ(state.Status(), GUNoticeState::NoticeStatus::Check) << event;
        EXPECT_EQ(state.TryCount(), 0) << event;
        EXPECT_EQ(closed, 1) << event << ": the old connection is closed";
        state.Exit();
    }
    GUManager::Instance().OnDestory();
    ctrl.OnDestroy();
}

} // namespace
} // namespace vor::test
