// The service against a peer that floods while the main thread stalls, a peer that never
// reads, and a link that breaks and comes back: bounded memory, no frame lost or counted
// before it was delivered, sends that never hold up a frame, and order kept across the
// reconnect.

#include "core/crypto/CRC32.h"
#include "net/NetSettings.h"
#include "net/Service.h"
#include "platform/log/Log.h"
#include "tests/net/support/LoopbackServer.h"
#include "tests/net/support/NetTestUtil.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

namespace {

using namespace vor::testnet;
using vor::CRC32;
using vor::NetworkStatus;
using vor::Network::NetSettings;
using vor::Network::Service;
using Clock = std::chrono::steady_clock;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kSlowdown = 10; // the instrumented builds run everything slower
#else
constexpr int kSlowdown = 1;
#endif

constexpr uint32_t kGame = 30001; // numbered when the switch is on, never enciphered here

class StalledPeerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        NetSettings::Reset();
        NetSettings::SetPlatormIp("127.0.0.1");
        service = std::make_unique<Service>();
        service->AddNetworkStatusChanged([s = statuses](NetworkStatus status) { s->Add(status); });
    }
    void TearDown() override {
        service.reset();
        if (listener >= 0) {
            ::close(listener);
        }
        NetSettings::Reset();
    }

    void Connect(int port) {
        statuses->Clear();
        service->DoConnect("127.0.0.1", port);
        ASSERT_TRUE(statuses->WaitFor(NetworkStatus::Connected));
    }

    // A peer whose connections complete in the kernel's backlog and are never accepted, so
    // nothing it is sent is ever read.
    int DeafPeer() {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        int small = 4096;
        ::setsockopt(listener, SOL_SOCKET, SO_RCVBUF, &small, sizeof(small));
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        ::listen(listener, 4);
        socklen_t len = sizeof(addr);
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
        return ntohs(addr.sin_port);
    }

    LoopbackServer server;
    int listener = -1;
    std::shared_ptr<StatusRecorder> statuses = std::make_shared<StatusRecorder>();
    std::unique_ptr<Service> service;
};

TEST_F(StalledPeerFixture, AFloodDuringAStalledDispatchLosesNothingAndStaysWithinTheBounds) {
    struct Case {
        const char* name;
        std::size_t maxCount;
        std::size_t maxBytes;
        int frames;
        std::size_t payload;
    } cases[] = {
        {"count bound", 500, NetSettings::kDefaultMaxQueueBytes, 20000, 48},
        {"byte bound", NetSettings::kDefaultMaxQueueLength, 256 * 1024, 400, 16 * 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NetSettings::SetisHandleWeakNetwork(true);
        NetSettings::SetmaxQueueLength(c.maxCount);
        NetSettings::SetmaxQueueBytes(c.maxBytes);
        ASSERT_TRUE(server.Ok());
        const int accepted = server.Accepted();
        Connect(server.Port());
        ASSERT_TRUE(server.WaitForAccepted(accepted + 1));

        // the server writes every frame at once, from its own thread
        std::thread flood([&] {
            Bytes all;
            for (int i = 1; i <= c.frames; ++i) {
                Bytes payload(c.payload, static_cast<uint8_t>(i));
                PutLE32(payload, i);
                const Bytes frame = ServerFrame(kGame, 0, CRC32::Calculate(payload), payload, true, i);
                all.insert(all.end(), frame.begin(), frame.end());
            }
            server.Send(all);
        });

        int next = 1;
        std::size_t largestBatch = 0;
        std::size_t largestBytes = 0;
        bool stalled = false;
        const auto until = Clock::now() + std::chrono::seconds(20 * kSlowdown);
        while (next <= c.frames && Clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(stalled ? 1 : 300)); // one long stall
            stalled = true;
            Service::MessageList* list = service->PopMessage();
            if (list == nullptr) {
                continue;
            }
            largestBatch = std::max(largestBatch, list->size());
            std::size_t bytes = 0;
            for (auto& reader : *list) {
                bytes += static_cast<std::size_t>(reader->Length());
                const auto content = reader->stream().Content();
                ASSERT_GE(content.size(), 4u);
                const auto at = content.size() - 4;
                const int32_t got = static_cast<int32_t>(content[at] | (content[at + 1] << 8) |
                                                         (content[at + 2] << 16) | (content[at + 3] << 24));
                ASSERT_EQ(got, next) << "in order, none missing";
                ++next;
                service->Recycle(std::move(reader));
            }
            largestBytes = std::max(largestBytes, bytes);
            // never ahead of what was queued: what was popped plus at most a full queue
            EXPECT_GE(service->LastReceivedIndex(), next - 1);
            EXPECT_LE(service->LastReceivedIndex(),
                      next - 1 + static_cast<int>(std::min<std::size_t>(c.maxCount, 1 << 20)));
        }
        flood.join();
        EXPECT_EQ(next, c.frames + 1);
        EXPECT_EQ(service->LastReceivedIndex(), c.frames);
        EXPECT_LE(largestBatch, c.maxCount);
        EXPECT_LE(largestBytes, c.maxBytes + c.payload + 4);
        const Service::DropCounters dropped = service->Dropped();
        EXPECT_EQ(dropped.badChecksum + dropped.shortFrame + dropped.undecipherable, 0u);
        service->Disconnect();
    }
}

TEST_F(StalledPeerFixture, APeerThatNeverReadsNeverHoldsUpTheSenderAndFailsTheLinkInTime) {
    struct Case {
        const char* name;
        bool weak;
        std::size_t maxSendBytes;
        int messages;
        bool byTimeout; // else the full outgoing queue fails it at once
    } cases[] = {
        // more than the socket's own buffers take from a peer that never reads
        {"timeout, cache", true, 64u * 1024 * 1024, 3000, true},
        {"full queue, cache", true, 256 * 1024, 3000, false},
        {"full queue, resend queue", false, 256 * 1024, 3000, false},
    };
    const int port = DeafPeer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NetSettings::SetisHandleWeakNetwork(c.weak);
        NetSettings::SetmaxSendQueueBytes(c.maxSendBytes);
        // Long enough for every send to be queued first, however slow the build.
        const int timeoutMs = 400 * kSlowdown;
        NetSettings::SetsendTimeoutMs(timeoutMs);
        Connect(port);
        vor::log::Capture capture;
        const Bytes body(4096, 0xA5);
        std::vector<Clock::duration> took;
        int sent = 0;
        for (; sent < c.messages && service->Connected(); ++sent) {
            const auto start = Clock::now();
            service->SendNetMessage(kGame, body, false, true);
            took.push_back(Clock::now() - start);
        }
        if (sent < c.messages) {
            took.pop_back(); // the send that failed the link closed the socket
        }
        // Waiting on the socket would take the whole timeout; a busy machine may still preempt
        // the odd send, so the 1 ms bound holds for 9 in 10 and the rest stay far from the timeout.
        ASSERT_FALSE(took.empty());
        std::sort(took.begin(), took.end());
        EXPECT_LT(took[took.size() * 9 / 10], std::chrono::milliseconds(kSlowdown)) << "sends waited";
        EXPECT_LT(took.back(), std::chrono::milliseconds(100)) << "a send waited on the socket";
        const auto start = Clock::now();
        ASSERT_TRUE(statuses->WaitFor(NetworkStatus::ConnectAbort, std::chrono::seconds(5 * kSlowdown)));
        EXPECT_EQ(c.byTimeout, sent == c.messages);
        if (c.byTimeout) {
            EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(timeoutMs + 1000 * kSlowdown));
            EXPECT_TRUE(capture.Contains("not taken by the socket within " + std::to_string(timeoutMs) + " ms"));
        } else {
            EXPECT_TRUE(capture.Contains("Connection.FailSend : outgoing queue full"));
        }
        // nothing lost: the cache keeps every numbered message, the resend queue the one refused
        const auto held = service->AgreementQueue();
        if (c.weak) {
            ASSERT_EQ(held.size(), static_cast<std::size_t>(sent));
            EXPECT_EQ(held.front().index, 1);
            EXPECT_EQ(held.back().index, sent);
        } else {
            ASSERT_EQ(held.size(), 1u);
            EXPECT_EQ(held.front().data, body);
        }
        EXPECT_EQ(service->connection()->PendingSendBytes(), 0u);
    }
}

// The game frames a server received after `from` bytes, as (index, first payload byte).
std::vector<std::pair<int32_t, int>> GameFrames(const Bytes& received, std::size_t from) {
    std::vector<std::pair<int32_t, int>> out;
    for (const ClientFrame& f :
         ParseClientFrames(Bytes(received.begin() + static_cast<std::ptrdiff_t>(from), received.end()))) {
        if (f.cmd == kGame) {
            out.emplace_back(f.index, f.payload.empty() ? -1 : f.payload[0]);
        }
    }
    return out;
}

TEST_F(StalledPeerFixture, MessagesSentDuringTheReloginLeaveAfterThoseHeldWhileTheLinkWasDown) {
    for (const bool weak : {true, false}) {
        SCOPED_TRACE(weak ? "switch on" : "switch off");
        NetSettings::SetisHandleWeakNetwork(weak);
        ASSERT_TRUE(server.Ok());
        int accepted = server.Accepted();
        Connect(server.Port());
        ASSERT_TRUE(server.WaitForAccepted(++accepted));
        auto send = [&](int n) { service->SendNetMessage(kGame, Bytes{static_cast<uint8_t>(n)}, false, true); };
        const std::size_t start = server.Received().size();
        for (int n = 1; n <= 6; ++n) {
            send(n);
        }
        for (int i = 0; i < 200 && GameFrames(server.Received(), start).size() < 6; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_EQ(GameFrames(server.Received(), start).size(), 6u);
        server.CloseClient();
        ASSERT_TRUE(statuses->WaitFor(NetworkStatus::ConnectBreak));
        for (int n = 7; n <= 11; ++n) {
            send(n); // held while the link is down
        }
        statuses->Clear();
        service->ReConnect();
        ASSERT_TRUE(statuses->WaitFor(NetworkStatus::Connected));
        ASSERT_TRUE(server.WaitForAccepted(++accepted));
        const std::size_t from = server.Received().size();

        // the re-login: its own requests go out at once, game messages wait their turn
        send(12);
        service->SendEmptyMessage(10004, true); // the re-login check, uncached
        send(13);
        service->SetNetState(true); // keys being fetched
        send(14);
        service->SetNetState(false);
        if (weak) {
            service->SendGetCacheMessage();
            service->ReSendCachedMessage(6); // the server saw up to 6
            service->SendNewEncryptMessage();
        } else {
            service->SendNewEncryptMessage();
            {
                const Service::ReloginRequests own(*service);
                service->SendEmptyMessage(20002, true); // the data reload is the re-login's own
            }
            service->ReSendMessage();
        }
        send(15); // after the re-login: straight out

        std::vector<std::pair<int32_t, int>> frames;
        for (int i = 0; i < 200 && frames.size() < 9; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            frames = GameFrames(server.Received(), from);
        }
        std::vector<int> order;
        for (const auto& [index, first] : frames) {
            order.push_back(first);
            if (weak) {
                EXPECT_EQ(index, first) << "index order at the server";
            } else {
                EXPECT_EQ(index, 0);
            }
        }
        EXPECT_EQ(order, (std::vector<int>{7, 8, 9, 10, 11, 12, 13, 14, 15}));
        const Bytes received = server.Received();
        const auto all = ParseClientFrames(Bytes(received.begin() + static_cast<std::ptrdiff_t>(from), received.end()));
        ASSERT_FALSE(all.empty());
        EXPECT_EQ(all.front().cmd, 10004u) << "the re-login check is not held";
        service->Disconnect();
    }
}

} // namespace
