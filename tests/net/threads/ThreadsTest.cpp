// Sends, receives, reconnects and closes from several threads at once. Meant for the
// ThreadSanitizer build (label tsan); in a plain build it still catches deadlocks.

#include "net/Connection.h"
#include "net/NetSettings.h"
#include "net/Service.h"
#include "platform/log/Log.h"
#include "tests/net/support/LoopbackServer.h"
#include "tests/net/support/NetTestUtil.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using namespace vor::testnet;
using vor::NetworkStatus;
using vor::Network::Connection;
using vor::Network::NetSettings;
using vor::Network::Service;

constexpr auto kRun = std::chrono::milliseconds(1500);

// Runs `body(i)` on `count` threads until the deadline and joins them.
template <class Body> void RunThreads(int count, std::atomic<bool>& stop, Body body) {
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i) {
        threads.emplace_back([&, i] {
            while (!stop.load()) {
                body(i);
            }
        });
    }
    std::this_thread::sleep_for(kRun);
    stop = true;
    for (auto& t : threads) {
        t.join();
    }
}

// The server streams valid frames while the client sends, pops, reconnects and closes.
TEST(NetThreads, ServiceUnderConcurrentSendReceiveAndReconnect) {
    vor::log::Capture quiet; // cache warnings of the confirm thread
    for (bool weak : {false, true}) {
        SCOPED_TRACE(weak);
        NetSettings::Reset();
        NetSettings::SetisHandleWeakNetwork(weak);
        NetSettings::SetmaxQueueLength(4096);
        LoopbackServer server;
        ASSERT_TRUE(server.Ok());
        auto statuses = std::make_shared<StatusRecorder>();
        Service service;
        service.AddNetworkStatusChanged([statuses](NetworkStatus s) { statuses->Add(s); });
        // queries from inside a status callback must not close a lock cycle with the senders
        service.AddNetworkStatusChanged([&service](NetworkStatus) {
            (void)service.Connected();
            (void)service.Ip();
            (void)service.GetNetErrorCode();
        });
        service.DoConnect("127.0.0.1", server.Port());
        ASSERT_TRUE(statuses->WaitFor(NetworkStatus::Connected));

        std::atomic<bool> stop{false};
        std::atomic<std::size_t> popped{0};
        std::thread feeder([&] {
            const Bytes frame = ServerFrame(20002, 1, -1, {}, true, 1);
            while (!stop.load()) {
                server.Send(frame);
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
        std::thread mainThread([&] {
            while (!stop.load()) {
                if (auto* list = service.PopMessage()) {
                    popped += list->size();
                }
                (void)service.ServerTime();
                (void)service.LastReceivedIndex();
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
        });
        RunThreads(5, stop, [&](int i) {
            switch (i) {
            case 0:
            case 1:
            case 2:
                service.SendNetMessage(30000 + static_cast<uint32_t>(i), Bytes(32, static_cast<uint8_t>(i)), false,
                                       i == 1);
                service.SendEmptyMessage(10006, false);
                break;
            case 3:
                service.CheckReSendMessage(30001);
                service.RemoveConfirmedMsgCache(service.LastSendIndex() - 5);
                service.SetNetState(false);
                service.SendNewEncryptMessage();
                service.ReSendMessage();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                break;
            default:
                std::this_thread::sleep_for(std::chrono::milliseconds(40));
                service.ReConnect();
                std::this_thread::sleep_for(std::chrono::milliseconds(40));
                service.Disconnect();
                service.DoConnect("127.0.0.1", server.Port());
                break;
            }
        });
        feeder.join();
        mainThread.join();
        service.Dispose();
        EXPECT_GT(popped.load(), 0u);
        EXPECT_GT(server.Received().size(), 0u);
    }
    NetSettings::Reset();
}

// Raw connections: sends from several threads, closes and reconnects, while frames arrive.
TEST(NetThreads, ConnectionSendsAndClosesFromManyThreads) {
    NetSettings::Reset();
    LoopbackServer server;
    ASSERT_TRUE(server.Ok());
    auto statuses = std::make_shared<StatusRecorder>();
    auto frames = std::make_shared<FrameRecorder>();
    auto connection = Connection::Create();
    connection->SetStatusHandle([statuses](NetworkStatus s) { statuses->Add(s); });
    connection->SetReceiveHandle(
        [frames](std::span<const uint8_t> buffer, int pos, uint32_t head) { frames->Add(buffer, pos, head); });
    connection->Connect("127.0.0.1", server.Port(), 0);
    ASSERT_TRUE(statuses->WaitFor(NetworkStatus::Connected));

    std::atomic<bool> stop{false};
    std::atomic<int> sent{0};
    const Bytes frame = ServerFrame(60004, 2, 0, Bytes(100, 7));
    std::thread feeder([&] {
        while (!stop.load()) {
            server.Send(frame);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    });
    const Bytes out = ServerFrame(1, 0, 0, Bytes(64, 1));
    RunThreads(4, stop, [&](int i) {
        if (i < 3) {
            if (connection->Send(out) == 1) {
                ++sent;
            }
            (void)connection->Connected();
            (void)connection->NetErrorCode();
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            connection->DisConnect();
            connection->Connect("127.0.0.1", server.Port(), 0);
        }
    });
    feeder.join();
    // The reconnecting thread's last step was a connect: on a loaded machine every earlier one
    // may have been cut by the next disconnect, but this one is left to finish.
    EXPECT_TRUE(statuses->WaitForCount(NetworkStatus::Connected, 2));
    // Likewise every frame fed so far may have met a link about to be cut: the last link is fed
    // until one lands.
    EXPECT_TRUE(vor::test::WaitFor([&] {
        server.Send(frame);
        return frames->WaitFor(1, std::chrono::milliseconds(20));
    }));
    connection->Close();
    EXPECT_GT(sent.load(), 0);
}

// A connection dropped by its owner while completions are still queued never calls back:
// whatever it reported up to Close is all it ever reports.
TEST(NetThreads, DroppedConnectionStaysSilent) {
    LoopbackServer server;
    ASSERT_TRUE(server.Ok());
    for (int round = 0; round < 50; ++round) {
        auto calls = std::make_shared<std::atomic<int>>(0);
        int atClose = 0;
        {
            auto connection = Connection::Create();
            connection->SetStatusHandle([calls](NetworkStatus) { ++*calls; });
            connection->Connect("127.0.0.1", server.Port(), 0);
            if (round % 2 == 1) {
                std::this_thread::sleep_for(std::chrono::microseconds(50 * round));
            }
            connection->Close();
            atClose = calls->load();
        }
        DrainNetThread();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        DrainNetThread();
        EXPECT_EQ(calls->load(), atClose);
        EXPECT_GE(atClose, 1); // Connecting, from the caller
    }
}

} // namespace
