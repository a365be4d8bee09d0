// The start-up controller on injected time: the watchdogs, the reaction to every connection
// status, the step hand-over and its one finish broadcast, and the server check over a real
// connection to a loopback port that refuses it.
#include "platform/ui/ScreenLog.h"
#include "tests/update/UpdateFixture.h"
#include "update/CopyMechine.h"
#include "update/GUNoticeState.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace vor::test {
namespace {

// Tests here run in two ways. Those with a local GameUpdateCtrl call Tick, so 16 seconds pass
// without waiting; the others create the panel, use the shared machinery and run whole frames
// until a condition holds.
class ControllerTest : public UpdateTest {
protected:
    // One frame of `dt` seconds, then one controller tick.
    static void Tick(GameUpdateCtrl& ctrl, float dt) {
        // The engine's time has to move first: Update takes no argument, so the frame length it
        // counts is the one set by this step.
        engine::Engine::Step(dt);
        ctrl.Update();
    }
};

TEST_F(ControllerTest, WatchdogsCountRealSecondsAndSkipLongFrames) {
    struct Case {
        const char* name;
        NetworkStatus start; // Connecting watches the connect, None the awaited reply
        float dt;
        int frames;
        bool timesOut;
    };
    // The limit is passed, not reached: 15 frames of 1.0 s leave the box closed, the 16th opens
    // it. A 1.0 s frame still counts but a 1.01 s frame does not, so 40 frames of 1.5 s, a full
    // minute, time nothing out.
    const Case cases[] = {
        {"reply: 15 s is not over the limit", NetworkStatus::None, 1.0f, 15, false},
        {"reply: 16 s is", NetworkStatus::None, 1.0f, 16, true},
        {"reply: frames over 1 s count nothing", NetworkStatus::None, 1.5f, 40, false},
        {"connect: 16 s", NetworkStatus::Connecting, 1.0f, 16, true},
        {"connect: frames over 1 s count nothing", NetworkStatus::Connecting, 1.01f, 40, false},
    };
    for (const Case& c : cases) {
        // The panel and the controller are both made anew, so a box or a try count left by the
        // previous case cannot decide this one.
        DropPanel();
        GameUpdateCtrl ctrl;
        ctrl.InitView(QuietPanel());
        ctrl.onNetworkStatusChanged(c.start);
        // The connect watchdog is started by the Connecting status itself; the reply watchdog
        // needs a request that waits, which this call stands for.
        if (c.start == NetworkStatus::None) {
            ctrl.onDisplayWaiting(10003, true);
            EXPECT_TRUE(Panel()->view().waiting) << c.name;
        }
        for (int i = 0; i < c.frames; ++i) {
            Tick(ctrl, c.dt);
        }
        EXPECT_EQ(Panel()->view().box, c.timesOut) << c.name;
        if (c.timesOut) {
            EXPECT_EQ(Panel()->view().boxText, "请求超时，请再次尝试。") << c.name;
            EXPECT_FALSE(Panel()->view().waiting) << c.name;
            // Exactly 1: the time-out fires once during the 16 frames.
            EXPECT_EQ(ctrl.tryCount, 1) << c.name;
        }
    }
}

TEST_F(ControllerTest, AConnectTimeOutHidesTheBlockerAndTheNextConnectGetsAFullWindow) {
    GameUpdateCtrl ctrl;
    ctrl.InitView(QuietPanel());
    // The reply wait and the connect now run side by side. After 16 s tryCount is 1, so the two
    // together count as a single time-out, and the waiting blocker is gone as well.
    ctrl.onDisplayWaiting(10003, true);
    ctrl.onNetworkStatusChanged(NetworkStatus::Connecting);
    for (int i = 0; i < 16; ++i) {
        Tick(ctrl, 1.0f);
    }
    EXPECT_EQ(ctrl.tryCount, 1);
    EXPECT_FALSE(Panel()->view().waiting);
    Panel()->onNetworkConnectSucess(); // the box closed
    // Reporting Connecting again starts a fresh window. Time left over from the first connect
    // would end it early; instead 15 more seconds keep tryCount at 1 and the next second makes it
    // 2.
    ctrl.onNetworkStatusChanged(NetworkStatus::Connecting);
    for (int i = 0; i < 15; ++i) {
        Tick(ctrl, 1.0f);
    }
    EXPECT_EQ(ctrl.tryCount, 1) << "15 s of the second connect are within its window";
    EXPECT_FALSE(Panel()->view().box);
    Tick(ctrl, 1.0f);
    EXPECT_EQ(ctrl.tryCount, 2);
}

TEST_F(ControllerTest, AReplyTimeOutStopsTheReplyWatchdog) {
    GameUpdateCtrl ctrl;
    ctrl.InitView(QuietPanel());
    ctrl.onDisplayWaiting(10003, true);
    // No Connecting was reported here, so it is the reply watchdog that runs out.
    for (int i = 0; i < 16; ++i) {
        Tick(ctrl, 1.0f);
    }
    ASSERT_EQ(ctrl.tryCount, 1);
    ctrl.onNetworkStatusChanged(NetworkStatus::Connected);
    Tick(ctrl, 0.1f);
    Panel()->onNetworkConnectSucess(); // the box closed
    // 20 s is well past the 15 s limit: a reply watchdog still armed would raise tryCount above
    // the 0 that Connected left, and open the box again.
    for (int i = 0; i < 20; ++i) {
        Tick(ctrl, 1.0f);
    }
    EXPECT_EQ(ctrl.tryCount, 0) << "nothing is awaited any more";
    EXPECT_FALSE(Panel()->view().box);
}

TEST_F(ControllerTest, AConnectClosesTheFailureBox) {
    GameUpdateCtrl ctrl;
    ctrl.InitView(QuietPanel());
    ctrl.onNetworkStatusChanged(NetworkStatus::ConnectFail);
    Tick(ctrl, 0.1f);
    ASSERT_TRUE(Panel()->view().box);
    // No press closes the box here. The connection coming back is enough, after one tick.
    ctrl.onNetworkStatusChanged(NetworkStatus::Connected);
    Tick(ctrl, 0.1f);
    EXPECT_FALSE(Panel()->view().box);
}

TEST_F(ControllerTest, ARequestThatDoesNotWaitArmsNothing) {
    GameUpdateCtrl ctrl;
    ctrl.InitView(QuietPanel());
    ctrl.onDisplayWaiting(10003, false);
    EXPECT_FALSE(Panel()->view().waiting);
    // Again longer than the limit, so the unchanged count and the closed box show that no watchdog
    // was running.
    for (int i = 0; i < 20; ++i) {
        Tick(ctrl, 1.0f);
    }
    EXPECT_EQ(ctrl.tryCount, 0);
    EXPECT_FALSE(Panel()->view().box);
}

TEST_F(ControllerTest, TheFourthTimeOutShowsTheWeakNetworkTipAndAConnectResetsTheCount) {
    GameUpdateCtrl ctrl;
    ctrl.InitView(QuietPanel());
    // A repeated status is no change, so the lambda passes through Connecting to make the next
    // ConnectTimeOut count. Its ticks of 0.1 s are far too short for the connect watchdog to add
    // time-outs of its own.
    auto timeOut = [&] {
        ctrl.onNetworkStatusChanged(NetworkStatus::ConnectTimeOut);
        Tick(ctrl, 0.1f);
        ctrl.onNetworkStatusChanged(NetworkStatus::Connecting);
        Tick(ctrl, 0.1f);
    };
    // Time-outs 1 to 3 open the box; the fourth shows the tip instead.
    for (int i = 1; i <= 3; ++i) {
        timeOut();
        EXPECT_TRUE(Panel()->view().box) << i;
        EXPECT_FALSE(Panel()->view().tip) << i;
    }
    timeOut();
    EXPECT_TRUE(Panel()->view().tip);
    EXPECT_EQ(Panel()->view().tipText, "你的网络不给力，请检查网络连接。");
    ctrl.onNetworkStatusChanged(NetworkStatus::Connected);
    Tick(ctrl, 0.1f);
    EXPECT_EQ(ctrl.tryCount, 0);
    // The old panel still carries the state of the fourth time-out. On a new one, the box without
    // the tip shows that counting began again at 1.
    DropPanel();
    ctrl.InitView(QuietPanel());
    timeOut();
    EXPECT_TRUE(Panel()->view().box);
    EXPECT_FALSE(Panel()->view().tip);
}

TEST_F(ControllerTest, ReactsToEachStatusOnce) {
    struct Case {
        NetworkStatus status;
        const char* box; // nullptr: no box
        bool yesNo = false;
    };
    // ConnectAbort is the one status here whose box asks a yes/no question. ConnectTimeOut shows
    // its plain box because the controller is new for each case, so this is its first time-out.
    const Case cases[] = {
        {NetworkStatus::None, nullptr},
        {NetworkStatus::CreateFail, "请求超时，请再次尝试。"},
        {NetworkStatus::Connecting, nullptr},
        {NetworkStatus::ConnectSuccess, nullptr},
        {NetworkStatus::Connected, nullptr},
        {NetworkStatus::ConnectFail, "请求超时，请再次尝试。"},
        {NetworkStatus::ConnectBreak, "网络异常，请重新登录。"},
        {NetworkStatus::ConnectTimeOut, "请求超时，请再次尝试。"},
        {NetworkStatus::DisConnect, nullptr},
        {NetworkStatus::Error, nullptr},
        {NetworkStatus::Kick, "账号在其他地方登录，被迫下线。"},
        {NetworkStatus::NoServer, "服务器尚未开启。请耐心等待。"},
        {NetworkStatus::ConnectAbort, "网络异常，是否重新连接网络。", true},
        {NetworkStatus::ForceConnect, nullptr},
        {NetworkStatus::Disposed, "请求超时，请再次尝试。"},
        {NetworkStatus::KickWithInfo, nullptr},
    };
    for (const Case& c : cases) {
        const int at = static_cast<int>(c.status);
        DropPanel();
        GameUpdateCtrl ctrl;
        ctrl.InitView(QuietPanel());
        // From a status that shows nothing, so each case starts clean.
        ctrl.onNetworkStatusChanged(c.status == NetworkStatus::DisConnect ? NetworkStatus::Error
                                                                          : NetworkStatus::DisConnect);
        // The neutral status gets a tick of its own, so the controller has dealt with it before
        // the status under test arrives.
        Tick(ctrl, 0.1f);
        ctrl.onNetworkStatusChanged(c.status);
        Tick(ctrl, 0.1f);
        EXPECT_EQ(Panel()->view().box, c.box != nullptr) << at;
        if (c.box != nullptr) {
            EXPECT_EQ(Panel()->view().boxText, c.box) << at;
            EXPECT_EQ(Panel()->view().boxYesNo, c.yesNo) << at;
        }
        ctrl.onNetworkStatusChanged(c.status); // the same status again is no change
        // The box is closed by hand after the repeat. Were the repeat taken as a change, the
        // following tick would open it again.
        Panel()->onNetworkConnectSucess();
        Tick(ctrl, 0.1f);
        EXPECT_FALSE(Panel()->view().box) << at;
    }
}

TEST_F(ControllerTest, StepsHandOverInTheFrameTheyFinishAndTheFinishIsBroadcastOnce) {
    Setup(false, 1);
    int finishes = 0;
    auto counter = events::Delegate<>::From(&finishes, [&finishes] { ++finishes; });
    events::EventBus::Instance().AddListener("GAME_UPDATE_FINISH", counter);
    GameUpdateCtrl& ctrl = GameUpdateCtrl::Default();
    // Called for its effect: the panel must exist before the frames below can take the start-up
    // through its steps.
    Panel();
    ASSERT_TRUE(FramesUntil([&] { return ctrl.CurStatus() == GameUpdateCtrl::eShowPanelType::CopyLua; }));
    EXPECT_NE(engine::GameObject::Find("GameManager"), nullptr);
    ASSERT_TRUE(FramesUntil([&] { return ctrl.CurStatus() == GameUpdateCtrl::eShowPanelType::GameUpdate; }));
    // No server: the check fails with its box; ending it by hand lets the update finish.
    ASSERT_TRUE(FramesUntil([&] { return Panel()->view().box; }));
    EXPECT_EQ(Panel()->view().boxText, "服务器尚未开启。请耐心等待。");
    // Capturing starts before the update is let go, and the two versions are set before it too,
    // because the finish line prints them: 3 and 7 become "app 3 res 7".
    ui::ScreenLog::Capture screen;
    GUManager::Instance().appVersion = 3;
    GUManager::Instance().resVersion = 7;
    ctrl.ChangeStateMachine();
    // A null current step means that the machine has run out of steps.
    ASSERT_TRUE(FramesUntil([&] { return ctrl.CurrentStep() == nullptr; }));
    // Some frames past the end, so that a finish sent again on a later frame would raise the
    // counter to 2.
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(std::count(screen.Lines().begin(), screen.Lines().end(), "update finished: app 3 res 7"), 1);
    // A restart launches again without a second "GameManager".
    ctrl.InitStateMachine();
    Frame();
    int managers = 0;
    for (engine::GameObject* go : engine::Object::FindObjectsOfType<engine::GameObject>()) {
        // The comparison adds 1 for a match and 0 otherwise.
        managers += go->name() == "GameManager";
    }
    EXPECT_EQ(managers, 1);
}

// A loopback listener that closes every connection it accepts.
class ClosingServer {
public:
    // The address keeps port 0, which makes the system pick a free port; getsockname then reads
    // the choice back. The thread starts last, when the socket and port are set.
    ClosingServer() {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        ::listen(m_listen, 8);
        socklen_t len = sizeof(addr);
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
        m_thread = std::thread([this] {
            while (!m_stop) {
                // The 10 ms wait lets the loop look at m_stop regularly. Calling accept directly
                // would block until a client came, and the destructor's join with it.
                pollfd p{m_listen, POLLIN, 0};
                if (::poll(&p, 1, 10) > 0) {
                    const int client = ::accept(m_listen, nullptr, nullptr);
                    accepted += client >= 0;
                    ::close(client);
                }
            }
        });
    }
    // The order matters: the flag ends the loop, join waits until the thread has left it, and the
    // socket is closed when nobody polls it any more.
    ~ClosingServer() {
        m_stop = true;
        m_thread.join();
        ::close(m_listen);
    }
    int port = 0;
    // Atomic because the server thread adds to it while the test thread reads it.
    std::atomic<int> accepted{0};

private:
    int m_listen = -1;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

TEST_F(ControllerTest, ThreeBrokenConnectsEndTheServerCheckWithTheWeakNetworkTip) {
    ClosingServer server;
    Setup(false, 1);
    // The address is set before the panel is created and frames run, so that the first check
    // already goes to the local server.
    AppConst::SetPlatormIp("127.0.0.1");
    AppConst::SetPlatormPort(server.port);
    GameUpdatePanel* panel = Panel();
    GUNoticeState* notice = nullptr;
    ASSERT_TRUE(FramesUntil([&] {
        // The cast gives null both when no state is current and when another state is, so the
        // status is read just after the null check.
        notice = dynamic_cast<GUNoticeState*>(GUManager::Instance().CurrentState());
        return notice != nullptr && notice->Status() == GUNoticeState::NoticeStatus::Failed;
    }));
    EXPECT_EQ(notice->TryCount(), 4) << "three connects, then the fourth check fails";
    EXPECT_EQ(server.accepted.load(), 3);
    EXPECT_TRUE(panel->view().tip);
    EXPECT_EQ(panel->view().tipText, "你的网络不给力，请检查网络连接。");
}

TEST_F(ControllerTest, TheServerCheckBarDoesNotGoBackOnARetry) {
    ClosingServer server;
    Setup(false, 1);
    AppConst::SetPlatormIp("127.0.0.1");
    AppConst::SetPlatormPort(server.port);
    GameUpdatePanel* panel = Panel();
    // Once a connect has shown 0.2, no check after a break shows 0.1 again. Whether a connect
    // gets as far as sending its request (0.3) before the server closes depends on timing.
    float reached = 0.0f;
    bool wentBack = false;
    ASSERT_TRUE(FramesUntil([&] {
        if (panel->view().progressTitle == "请求公告信息") { // the steps before show bars of their own
            const float value = panel->view().progressValue;
            // The flag stays set once raised. Values of 0.1, 0.2, 0.1 raise it at the third, since
            // 0.2 was already reached; 0.1, 0.2, 0.3 do not.
            wentBack = wentBack || (reached >= 0.2f && value < 0.2f);
            reached = std::max(reached, value);
        }
        auto* notice = dynamic_cast<GUNoticeState*>(GUManager::Instance().CurrentState());
        return notice != nullptr && notice->Status() == GUNoticeState::NoticeStatus::Failed;
    }));
    // Without this the test could pass emptily: if no value of 0.2 were ever seen, wentBack would
    // stay false.
    EXPECT_GE(reached, 0.2f);
    EXPECT_FALSE(wentBack);
    EXPECT_EQ(panel->view().progressTitle, "请求公告信息");
    EXPECT_GE(panel->view().progressValue, 0.2f);
}

TEST_F(ControllerTest, ARefusedConnectShowsTheServerBoxAndDoesNotRestartTheCheck) {
    int port = 0;
    {
        ClosingServer gone; // a free port, closed again
        // The number is copied out before the scope ends, where the destructor closes the
        // listener. After that a connect to this port is refused.
        port = gone.port;
    }
    Setup(false, 1);
    AppConst::SetPlatormIp("127.0.0.1");
    AppConst::SetPlatormPort(port);
    GameUpdatePanel* panel = Panel();
    ASSERT_TRUE(FramesUntil([&] { return panel->view().box; }));
    EXPECT_EQ(panel->view().boxText, "服务器尚未开启。请耐心等待。");
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    auto* notice = dynamic_cast<GUNoticeState*>(GUManager::Instance().CurrentState());
    ASSERT_NE(notice, nullptr);
    // A refused connect differs from one that breaks: over 30 more frames the check stays where it
    // was with a count of 1, while the broken connects run the count up to 4.
    EXPECT_EQ(notice->Status(), GUNoticeState::NoticeStatus::Connecting);
    EXPECT_EQ(notice->TryCount(), 1);
}

} // namespace
} // namespace vor::test
