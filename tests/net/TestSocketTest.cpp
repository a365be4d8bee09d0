#include "net/testSocket.h"
#include "platform/engine/core/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The socket debug behaviour: a connect-and-tear-down probe run on a schedule.

namespace {

using namespace vor::engine;

// A loopback server that accepts every connection and reads each until its peer closes.
class StubServer {
public:
    StubServer() {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
            ::listen(m_listen, 16) != 0) {
            return;
        }
        socklen_t len = sizeof(addr);
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { Run(); });
    }
    ~StubServer() {
        m_stop = true;
        if (m_thread.joinable()) {
            m_thread.join();
        }
        for (int fd : m_open) {
            ::close(fd);
        }
        if (m_listen >= 0) {
            ::close(m_listen);
        }
    }
    int port() const { return m_port; }
    int accepted() const { return m_accepted; }
    int closedByPeer() const { return m_closed; }

private:
    void Run() {
        while (!m_stop) {
            std::vector<pollfd> fds{{m_listen, POLLIN, 0}};
            for (int fd : m_open) {
                fds.push_back({fd, POLLIN, 0});
            }
            if (::poll(fds.data(), fds.size(), 20) <= 0) {
                continue;
            }
            if (fds[0].revents & POLLIN) {
                const int fd = ::accept(m_listen, nullptr, nullptr);
                if (fd >= 0) {
                    m_open.push_back(fd);
                    ++m_accepted;
                }
            }
            for (std::size_t i = 1; i < fds.size(); ++i) {
                if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) {
                    char buf[256];
                    if (::read(fds[i].fd, buf, sizeof(buf)) <= 0) {
                        ::close(fds[i].fd);
                        std::erase(m_open, fds[i].fd);
                        ++m_closed;
                    }
                }
            }
        }
    }

    int m_listen = -1;
    int m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::vector<int> m_open; // server thread only
    std::atomic<int> m_accepted{0};
    std::atomic<int> m_closed{0};
};

class TestSocketProbe : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override {
        Engine::Reset();
        vor::testSocket::SetWriteLog(nullptr);
        vor::testSocket::SetHost("127.0.0.1");
        vor::testSocket::SetPort(7001);
    }
};

TEST_F(TestSocketProbe, TriesPort7001UntilToldOtherwise) {
    // First in this file: the probes below set the port and put 7001 back.
    EXPECT_EQ(vor::testSocket::Port(), 7001);
}

TEST_F(TestSocketProbe, ConnectsAndTearsDownEverySecond) {
    StubServer server;
    ASSERT_GT(server.port(), 0);
    vor::testSocket::SetPort(server.port());
    std::mutex mutex;
    std::vector<std::string> lines;
    vor::testSocket::SetWriteLog([&](std::string_view line) {
        std::lock_guard lock(mutex);
        lines.emplace_back(line);
    });

    // Runs are counted by their connect attempt, which is reported at once on the main thread.
    const std::string attempt = " gameupdatectrl.onNetworkStatusChanged 连接状态 Connecting";
    auto count = [&] {
        std::lock_guard lock(mutex);
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), attempt));
    };

    // Added between frames, it starts in the first frame (0.25 s): runs at 1.25, 2.25, 3.25 s.
    auto* probe = GameObject::Create("Socket")->AddComponent<vor::testSocket>();
    const std::size_t expectedRuns[] = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
    for (std::size_t frame = 0; frame < std::size(expectedRuns); ++frame) {
        Engine::Step(0.25f);
        // Each run connects (reported at once) and tears the service down in the same call.
        EXPECT_EQ(count(), expectedRuns[frame]) << "frame " << frame;
        EXPECT_EQ(probe->service(), nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Whatever reached the server was closed again: no connection outlives its run.
    for (int i = 0; i < 300 && server.closedByPeer() < server.accepted(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(server.closedByPeer(), server.accepted());
    EXPECT_LE(server.accepted(), 3);
    {
        std::lock_guard lock(mutex);
        for (const auto& l : lines) {
            // Unsubscribed before the disconnect, so no break or abort is reported. The network
            // thread may still report the connect completing in the moment between the two.
            if (l != attempt) {
                EXPECT_EQ(l, " gameupdatectrl.onNetworkStatusChanged 连接状态 Connected");
            }
        }
    }
    // Destroyed: no more runs.
    Object::DestroyImmediate(probe->gameObject());
    for (int frame = 0; frame < 8; ++frame) {
        Engine::Step(0.25f);
    }
    EXPECT_EQ(count(), 3u);
}

TEST_F(TestSocketProbe, WithoutServerOnlyReportsTheAttempt) {
    std::atomic<int> reported{0};
    vor::testSocket::SetWriteLog([&](std::string_view) { ++reported; });
    vor::testSocket::SetPort(1); // nothing listens there
    vor::testSocket socketProbe;
    socketProbe.test();
    EXPECT_EQ(socketProbe.service(), nullptr);
    socketProbe.close(); // nothing to close: no effect
    vor::testSocket::onNetworkStatusChanged(vor::NetworkStatus::KickWithInfo);
    EXPECT_GE(reported.load(), 2);
    EXPECT_EQ(vor::NetworkStatusName(vor::NetworkStatus::ConnectTimeOut), "ConnectTimeOut");
}

} // namespace
