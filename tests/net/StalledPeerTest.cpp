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
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <mutex>
#include <string>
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
        uint32_t maxFrame; // with the queue, what may wait in the connection
    } cases[] = {
        // more than the socket's own buffers take from a peer that never reads
        {"large queue, cache", true, 64u * 1024 * 1024, NetSettings::kDefaultMaxFrameLength},
        // most messages wait for room in the service: still only the time-out fails the link
        {"small queue, cache", true, 64 * 1024, 64 * 1024},
        {"small queue, resend queue", false, 64 * 1024, 64 * 1024},
    };
    constexpr int kMessages = 3000;
    const int port = DeafPeer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NetSettings::SetisHandleWeakNetwork(c.weak);
        NetSettings::SetmaxSendQueueBytes(c.maxSendBytes);
        NetSettings::SetmaxFrameLength(c.maxFrame);
        // Long enough for every send to be queued first, however slow the build.
        const int timeoutMs = 400 * kSlowdown;
        NetSettings::SetsendTimeoutMs(timeoutMs);
        Connect(port);
        vor::log::Capture capture;
        std::vector<Clock::duration> took;
        for (int n = 1; n <= kMessages; ++n) {
            Bytes body(4096, 0xA5);
            body[0] = static_cast<uint8_t>(n);
            body[1] = static_cast<uint8_t>(n >> 8);
            const auto start = Clock::now();
            service->SendNetMessage(kGame, std::move(body), false, true);
            took.push_back(Clock::now() - start);
        }
        EXPECT_TRUE(service->Connected()) << "no send fails the link";
        // Waiting on the socket would take the whole timeout; a busy machine may still preempt
        // the odd send, so the 1 ms bound holds for 9 in 10 and the rest stay far from the timeout.
        std::sort(took.begin(), took.end());
        EXPECT_LT(took[took.size() * 9 / 10], std::chrono::milliseconds(kSlowdown)) << "sends waited";
        EXPECT_LT(took.back(), std::chrono::milliseconds(100)) << "a send waited on the socket";
        EXPECT_LE(service->connection()->PendingSendBytes(), service->connection()->SendQueueBound());
        const auto start = Clock::now();
        ASSERT_TRUE(statuses->WaitFor(NetworkStatus::ConnectAbort, std::chrono::seconds(5 * kSlowdown)));
        EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(timeoutMs + 1000 * kSlowdown));
        EXPECT_TRUE(capture.Contains("not taken by the socket within " + std::to_string(timeoutMs) + " ms"));
        // what waited for room leaves the send queue once the link is gone, without a new send
        for (int i = 0; i < 200 && service->WaitingSendCount() != 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(service->WaitingSendCount(), 0u);
        // nothing lost: the cache keeps every numbered message; with the switch off those that
        // were still waiting for room join the resend queue, in order, up to the last one
        const auto held = service->AgreementQueue();
        if (c.weak) {
            ASSERT_EQ(held.size(), static_cast<std::size_t>(kMessages));
            EXPECT_EQ(held.front().index, 1);
            EXPECT_EQ(held.back().index, kMessages);
        } else {
            ASSERT_FALSE(held.empty());
            EXPECT_LT(held.size(), static_cast<std::size_t>(kMessages)) << "the first ones went to the socket";
            int expected = kMessages - static_cast<int>(held.size()) + 1;
            for (const auto& agreement : held) {
                ASSERT_EQ(agreement.data.size(), 4096u);
                EXPECT_EQ(agreement.data[0] | (agreement.data[1] << 8), expected++ & 0xFFFF);
            }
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

// A body of `size` bytes that carries its message number in its first four bytes.
Bytes NumberedBody(int n, std::size_t size) {
    Bytes body;
    body.reserve(size);
    PutLE32(body, n);
    body.resize(size, static_cast<uint8_t>(n));
    return body;
}

int32_t NumberOf(const ClientFrame& f) {
    return f.payload.size() < 4 ? -1
                                : static_cast<int32_t>(uint32_t{f.payload[0]} | (uint32_t{f.payload[1]} << 8) |
                                                       (uint32_t{f.payload[2]} << 16) | (uint32_t{f.payload[3]} << 24));
}

TEST_F(StalledPeerFixture, MoreThanTheOutgoingQueueHoldsReachesAReadingPeerWholeAndInOrder) {
    constexpr std::size_t k64K = 64 * 1024;
    constexpr std::size_t k9M = 9 * 1024 * 1024;
    struct Case {
        const char* name;
        std::size_t maxSendBytes;
        uint32_t maxFrame;
        std::vector<std::size_t> sizes; // the messages, sent back to back
        bool waits;                     // some of them wait for room (the writer held meanwhile)
    };
    const std::vector<std::size_t> burst(200, k64K);
    std::vector<std::size_t> burstThenLarge = burst;
    burstThenLarge.push_back(k9M);
    const Case cases[] = {
        {"200 x 64 KB", NetSettings::kDefaultMaxSendQueueBytes, NetSettings::kDefaultMaxFrameLength, burst, false},
        {"one 9 MiB message",
         NetSettings::kDefaultMaxSendQueueBytes,
         NetSettings::kDefaultMaxFrameLength,
         {k9M},
         false},
        {"9 MiB behind the burst", NetSettings::kDefaultMaxSendQueueBytes, NetSettings::kDefaultMaxFrameLength,
         burstThenLarge, true},
        {"200 x 64 KB through a queue of two frames", 64 * 1024, 128 * 1024, burst, true},
    };
    for (const Case& c : cases) {
        for (const bool weak : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (weak ? ", switch on" : ", switch off"));
            NetSettings::SetisHandleWeakNetwork(weak);
            NetSettings::SetmaxSendQueueBytes(c.maxSendBytes);
            NetSettings::SetmaxFrameLength(c.maxFrame);
            LoopbackServer peer; // reads everything, as fast as it comes
            ASSERT_TRUE(peer.Ok());
            Connect(peer.Port());
            ASSERT_TRUE(peer.WaitForAccepted(1));
            vor::log::Capture capture;
            std::size_t total = 0;
            std::size_t waited = 0;
            Clock::duration longest{};
            NetThreadGate gate; // nothing is written until every message was sent
            for (std::size_t i = 0; i < c.sizes.size(); ++i) {
                Bytes body = NumberedBody(static_cast<int>(i + 1), c.sizes[i]);
                total += c.sizes[i] + 18;
                const auto start = Clock::now();
                service->SendNetMessage(kGame, std::move(body), false, true);
                longest = std::max(longest, Clock::now() - start);
                waited = std::max(waited, service->WaitingSendCount());
                EXPECT_LE(service->connection()->PendingSendBytes(), service->connection()->SendQueueBound());
            }
            gate.Open();
            EXPECT_LT(longest, std::chrono::milliseconds(200 * kSlowdown)) << "a send held up its caller";
            EXPECT_EQ(waited > 0, c.waits);
            ASSERT_TRUE(peer.WaitForBytes(total, std::chrono::seconds(20 * kSlowdown)));
            const auto frames = ParseClientFrames(peer.Received());
            ASSERT_EQ(frames.size(), c.sizes.size());
            for (std::size_t i = 0; i < frames.size(); ++i) {
                ASSERT_EQ(NumberOf(frames[i]), static_cast<int32_t>(i + 1)) << "in order, none missing";
                ASSERT_EQ(frames[i].payload.size(), c.sizes[i]);
                EXPECT_EQ(frames[i].index, weak ? static_cast<int32_t>(i + 1) : 0);
            }
            EXPECT_EQ(statuses->Count(NetworkStatus::ConnectAbort), 0u);
            EXPECT_TRUE(service->Connected());
            EXPECT_TRUE(capture.Errors().empty());
            EXPECT_EQ(service->WaitingSendCount(), 0u);
            service->Disconnect();
        }
    }
}

// A peer that reads its first client until `limit` bytes have come and then stops reading it
// (the socket stays open), and reads every later client in full; `pause` after each read
// makes it a slow reader. Its receive buffer is `receiveBuffer` bytes, so the kernel holds
// little on its behalf.
class StopReadingPeer {
public:
    explicit StopReadingPeer(std::size_t limit, std::chrono::milliseconds pause = {}, int receiveBuffer = 4096)
        : m_limit(limit), m_pause(pause) {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        // taken over by the accepted sockets
        ::setsockopt(m_listen, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof(receiveBuffer));
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        ::listen(m_listen, 4);
        socklen_t len = sizeof(addr);
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { Run(); });
    }
    ~StopReadingPeer() {
        m_stop = true;
        m_thread.join();
        for (int fd : m_clients) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
        ::close(m_listen);
    }
    int Port() const { return m_port; }
    // What each client sent, in the order they came.
    std::vector<Bytes> Received() const {
        std::lock_guard lock(m_mutex);
        return m_received;
    }

private:
    void Run() {
        std::vector<uint8_t> chunk(128 * 1024);
        while (!m_stop) {
            std::vector<pollfd> set{{m_listen, POLLIN, 0}};
            std::vector<std::size_t> which;
            {
                std::lock_guard lock(m_mutex);
                for (std::size_t i = 0; i < m_clients.size(); ++i) {
                    if (m_clients[i] >= 0 && (i > 0 || m_received[0].size() < m_limit)) {
                        set.push_back({m_clients[i], POLLIN, 0});
                        which.push_back(i);
                    }
                }
            }
            if (::poll(set.data(), set.size(), 10) <= 0) {
                continue;
            }
            if ((set[0].revents & POLLIN) != 0) {
                const int fd = ::accept(m_listen, nullptr, nullptr);
                if (fd >= 0) {
                    std::lock_guard lock(m_mutex);
                    m_clients.push_back(fd);
                    m_received.emplace_back();
                }
            }
            for (std::size_t k = 1; k < set.size(); ++k) {
                if ((set[k].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
                    continue;
                }
                const std::size_t i = which[k - 1];
                std::size_t want = chunk.size();
                {
                    std::lock_guard lock(m_mutex);
                    if (i == 0) {
                        want = std::min(want, m_limit - m_received[0].size());
                    }
                }
                const ssize_t got = ::recv(m_clients[i], chunk.data(), want, 0);
                std::lock_guard lock(m_mutex);
                if (got <= 0) {
                    ::close(m_clients[i]);
                    m_clients[i] = -1;
                    continue;
                }
                m_received[i].insert(m_received[i].end(), chunk.begin(), chunk.begin() + got);
            }
            if (m_pause.count() > 0) {
                std::this_thread::sleep_for(m_pause);
            }
        }
    }

    const std::size_t m_limit;
    const std::chrono::milliseconds m_pause;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::vector<int> m_clients;    // the thread's; sizes read under m_mutex
    std::vector<Bytes> m_received; // under m_mutex
    std::thread m_thread;
};

TEST_F(StalledPeerFixture, APeerThatStopsReadingFailsTheLinkByTheTimeoutAndNothingArrivesTwice) {
    constexpr int kMessages = 200;
    constexpr std::size_t kBody = 64 * 1024;
    for (const bool weak : {true, false}) {
        SCOPED_TRACE(weak ? "switch on" : "switch off");
        NetSettings::SetisHandleWeakNetwork(weak);
        // a queue of a few frames: most of the burst, and the resend, wait for room
        NetSettings::SetmaxSendQueueBytes(256 * 1024);
        NetSettings::SetmaxFrameLength(128 * 1024);
        const int timeoutMs = 400 * kSlowdown;
        NetSettings::SetsendTimeoutMs(timeoutMs);
        StopReadingPeer peer(1024 * 1024);
        Connect(peer.Port());
        vor::log::Capture capture;
        for (int n = 1; n <= kMessages; ++n) {
            service->SendNetMessage(kGame, NumberedBody(n, kBody), false, true);
        }
        EXPECT_TRUE(service->Connected());
        EXPECT_GT(service->WaitingSendCount(), 0u);
        ASSERT_TRUE(statuses->WaitFor(NetworkStatus::ConnectAbort, std::chrono::seconds(5 * kSlowdown)));
        EXPECT_TRUE(capture.Contains("not taken by the socket within " + std::to_string(timeoutMs) + " ms"));
        for (int i = 0; i < 200 && service->WaitingSendCount() != 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_EQ(service->WaitingSendCount(), 0u);

        // what the peer took whole before it stopped
        const std::vector<ClientFrame> before = ParseClientFrames(peer.Received().at(0));
        ASSERT_FALSE(before.empty());
        ASSERT_LT(before.size(), static_cast<std::size_t>(kMessages));
        const int32_t lastSeen = NumberOf(before.back());

        statuses->Clear();
        service->ReConnect();
        ASSERT_TRUE(statuses->WaitFor(NetworkStatus::Connected));
        std::size_t expected = 0;
        if (weak) {
            service->ReSendCachedMessage(lastSeen); // the server says what it saw
            expected = static_cast<std::size_t>(kMessages - lastSeen);
        } else {
            expected = service->AgreementQueue().size();
            service->ReSendMessage();
        }
        std::vector<ClientFrame> after;
        for (int i = 0; i < 1000 * kSlowdown && after.size() < expected; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const auto received = peer.Received();
            if (received.size() > 1) {
                after = ParseClientFrames(received[1]);
            }
        }
        ASSERT_EQ(after.size(), expected);
        EXPECT_EQ(statuses->Count(NetworkStatus::ConnectAbort), 0u) << "the resend waits for room, it fails nothing";

        // in order across both links, each number at most once: with the switch on every one
        // arrives; off, those lost in the socket's buffers stay lost
        std::vector<int32_t> numbers;
        for (const std::vector<ClientFrame>* frames :
             std::initializer_list<const std::vector<ClientFrame>*>{&before, &after}) {
            for (const ClientFrame& f : *frames) {
                numbers.push_back(NumberOf(f));
            }
        }
        EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
        EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end()) << "a message arrived twice";
        EXPECT_EQ(numbers.front(), 1);
        EXPECT_EQ(numbers.back(), kMessages);
        if (weak) {
            EXPECT_EQ(numbers.size(), static_cast<std::size_t>(kMessages));
            for (const ClientFrame& f : after) {
                EXPECT_EQ(f.index, NumberOf(f)) << "resent under its cached index";
            }
        } else {
            EXPECT_EQ(NumberOf(after.back()) - NumberOf(after.front()) + 1, static_cast<int32_t>(after.size()))
                << "the resend queue holds what waited, none skipped";
        }
        service->Disconnect();
    }
}

TEST_F(StalledPeerFixture, ASlowPeerThatKeepsTakingBytesIsNeverTimedOut) {
    // The time-out counts from the socket's last progress, not from the start of a write: a
    // 15 MiB frame to a peer taking at most 128 KB every 20 ms is written for longer than the
    // time-out. (The kernel wakes a writer only once a third of its send buffer is free, so
    // the time-out must be well above that third's drain time; the instrumented builds only
    // show the delivery.)
    constexpr int kTimeoutMs = 1500 * kSlowdown;
    NetSettings::SetsendTimeoutMs(kTimeoutMs);
    constexpr std::size_t kBody = 15 * 1024 * 1024;
    StopReadingPeer peer(std::numeric_limits<std::size_t>::max(), std::chrono::milliseconds(20), 128 * 1024);
    Connect(peer.Port());
    const auto start = Clock::now();
    service->SendNetMessage(kGame, NumberedBody(1, kBody), false, true);
    std::size_t got = 0;
    for (int i = 0; i < 3000 && got < kBody + 18 && service->Connected(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const auto received = peer.Received();
        got = received.empty() ? 0 : received[0].size();
    }
    EXPECT_EQ(got, kBody + 18);
    if (kSlowdown == 1) {
        EXPECT_GT(Clock::now() - start, std::chrono::milliseconds(kTimeoutMs)) << "the peer was not slow enough";
    }
    EXPECT_EQ(statuses->Count(NetworkStatus::ConnectAbort), 0u);
    EXPECT_TRUE(service->Connected());
    service->Disconnect();
}

TEST_F(StalledPeerFixture, AMessageLargerThanOneFrameIsRefusedAndNeverKept) {
    constexpr uint32_t kMaxFrame = 64 * 1024;
    constexpr std::size_t kLargest = kMaxFrame - 14; // the game header after the length field
    for (const bool weak : {true, false}) {
        SCOPED_TRACE(weak ? "switch on" : "switch off");
        NetSettings::SetisHandleWeakNetwork(weak);
        NetSettings::SetmaxFrameLength(kMaxFrame);
        LoopbackServer peer;
        ASSERT_TRUE(peer.Ok());
        Connect(peer.Port());
        ASSERT_TRUE(peer.WaitForAccepted(1));
        vor::log::Capture capture;
        const int32_t indexBefore = service->cmdIndex();
        service->SendNetMessage(kGame, NumberedBody(1, kLargest + 1), false, true);
        ASSERT_EQ(capture.Errors().size(), 1u);
        EXPECT_EQ(capture.Errors()[0], "Service.SendNetMessage : command 30001: payload of 65523 bytes does not fit "
                                       "in one frame (at most 65536 bytes); not sent");
        EXPECT_TRUE(service->AgreementQueue().empty()) << "never cached or kept for a resend";
        EXPECT_EQ(service->cmdIndex(), indexBefore) << "no index spent on it";
        EXPECT_TRUE(service->Connected()) << "the link stays";

        // the largest frame the link allows goes out whole
        service->SendNetMessage(kGame, NumberedBody(2, kLargest), false, true);
        ASSERT_TRUE(peer.WaitForBytes(kMaxFrame + 4));
        const auto frames = ParseClientFrames(peer.Received());
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(NumberOf(frames[0]), 2);
        EXPECT_EQ(frames[0].payload.size(), kLargest);

        // with the link down it is not held for later either
        service->Disconnect();
        service->SetNetState(true);
        service->SendNetMessage(kGame, NumberedBody(3, kLargest + 1), false, true);
        service->SetNetState(false);
        EXPECT_EQ(capture.Errors().size(), 2u);
        EXPECT_EQ(service->AgreementQueue().size(), weak ? 1u : 0u); // the one sent, still cached
        EXPECT_TRUE(service->WaitEncryptQueue().empty());
    }
}

} // namespace
