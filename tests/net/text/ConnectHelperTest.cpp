// The auxiliary text socket against a loopback TCP server written here.

#include "net/text/ConnectHelper.h"
#include "tests/support/Wait.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vor::Network {
namespace {

using namespace std::chrono_literals;

// Accepts connections one after another and runs `serve` on each (the connection index is
// given); what every connection sent is kept.
class LoopbackTcpServer {
public:
    using Serve = std::function<void(LoopbackTcpServer&, int fd, int index)>;

    explicit LoopbackTcpServer(Serve serve, bool accept = true) : m_serve(std::move(serve)) {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
        EXPECT_EQ(::listen(m_listen, accept ? 16 : 0), 0);
        socklen_t len = sizeof(addr);
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        if (accept) {
            m_thread = std::thread([this] { Run(); });
        }
    }
    ~LoopbackTcpServer() {
        m_stop = true;
        if (m_thread.joinable()) {
            m_thread.join();
        }
        ::close(m_listen);
    }

    int Port() const { return m_port; }
    int Accepted() const { return m_accepted.load(); }
    std::string Received() {
        std::lock_guard lock(m_mutex);
        return m_received;
    }
    bool Stopping() const { return m_stop.load(); }

    // Reads what arrives for `ms` or until the peer closes; keeps it and returns it.
    std::string Read(int fd, int ms) {
        std::string got;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        char buffer[256];
        while (std::chrono::steady_clock::now() < end && !m_stop) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 5) <= 0) {
                continue;
            }
            const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
            if (n <= 0) {
                break;
            }
            got.append(buffer, static_cast<std::size_t>(n));
            std::lock_guard lock(m_mutex);
            m_received.append(buffer, static_cast<std::size_t>(n));
        }
        return got;
    }

private:
    void Run() {
        int index = 0;
        while (!m_stop) {
            pollfd p{m_listen, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0) {
                continue;
            }
            const int fd = ::accept(m_listen, nullptr, nullptr);
            if (fd < 0) {
                continue;
            }
            ++m_accepted;
            m_serve(*this, fd, index++);
            ::close(fd);
        }
    }

    Serve m_serve;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_accepted{0};
    std::mutex m_mutex;
    std::string m_received;
    std::thread m_thread;
};

bool WaitFor(const std::function<bool()>& done) {
    return test::WaitFor(done, 3000ms);
}

// Holds every connection open until the server stops.
void Hold(LoopbackTcpServer& s, int fd, int) { s.Read(fd, 60000); }

TEST(ConnectHelperTest, AsyncSendIsLengthPrefixed) {
    LoopbackTcpServer server(Hold);
    ConnectHelper helper;
    helper.Init("127.0.0.1", server.Port());
    ASSERT_TRUE(helper.CreateConnect());
    helper.SendMessageAsyn("abc");
    ASSERT_TRUE(WaitFor([&] { return server.Received().size() >= 7; }));
    EXPECT_EQ(server.Received(), std::string("\x03\x00\x00\x00"
                                             "abc",
                                             7));
    helper.Shutdown();
}

TEST(ConnectHelperTest, ServerThatDoesNotAcceptTimesOut) {
    // A backlog of one filled by two raw connects: the next handshake goes unanswered.
    LoopbackTcpServer server(nullptr, false);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(server.Port()));
    std::vector<int> fillers;
    for (int i = 0; i < 3; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        fillers.push_back(fd);
    }
    std::this_thread::sleep_for(50ms);
    ConnectHelper helper;
    helper.GetSettings().totalTimeount = 300;
    helper.Init("127.0.0.1", server.Port());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(helper.CreateConnect());
    EXPECT_GE(std::chrono::steady_clock::now() - start, 290ms);
    EXPECT_FALSE(helper.IsconnectSuccess());
    helper.Shutdown();
    for (const int fd : fillers) {
        ::close(fd);
    }
}

TEST(ConnectHelperTest, RefusedWithoutAnAddressOrText) {
    ConnectHelper helper;
    EXPECT_FALSE(helper.CreateConnect()); // no Init
    helper.Init("not-an-ip", 80);
    EXPECT_FALSE(helper.CreateConnect());

    LoopbackTcpServer server(Hold);
    helper.Init("127.0.0.1", server.Port());
    EXPECT_FALSE(helper.SendMessage(""));
    EXPECT_EQ(server.Accepted(), 0); // an empty text does not even connect
    helper.Shutdown();
}

TEST(ConnectHelperTest, PeerCloseReconnectsOnce) {
    LoopbackTcpServer server([](LoopbackTcpServer& s, int fd, int index) {
        if (index > 0) {
            s.Read(fd, 60000);
        }
    });
    ConnectHelper helper;
    helper.Init("127.0.0.1", server.Port());
    ASSERT_TRUE(helper.CreateConnect());
    ASSERT_TRUE(WaitFor([&] { return server.Accepted() == 2 && helper.IsconnectSuccess(); }));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(helper.ReconnectCount(), 1);
    EXPECT_EQ(server.Accepted(), 2);
    helper.Shutdown();
}

TEST(ConnectHelperTest, RepeatedDropsWaitLongerEachTime) {
    LoopbackTcpServer server([](LoopbackTcpServer&, int, int) {}); // closes every link at once
    ConnectHelper helper;
    helper.GetSettings().reconnectPauseMs = 100;
    helper.Init("127.0.0.1", server.Port());
    ASSERT_TRUE(helper.CreateConnect());
    // At once, then after 100, 200 and 400 ms: a handful in 450 ms, not a storm.
    std::this_thread::sleep_for(450ms);
    EXPECT_GE(server.Accepted(), 3);
    EXPECT_LE(server.Accepted(), 6);
    helper.Shutdown();
}

TEST(ConnectHelperTest, TextRoundTripsAsUtf8) {
    LoopbackTcpServer server([](LoopbackTcpServer& s, int fd, int) {
        while (!s.Stopping()) {
            const std::string got = s.Read(fd, 50);
            if (!got.empty()) {
                ::send(fd, got.data(), got.size(), MSG_NOSIGNAL);
            }
        }
    });
    ConnectHelper helper;
    helper.Init("127.0.0.1", server.Port());
    std::optional<std::string> echo;
    std::thread reader([&] { echo = helper.ReviceMessage(); });
    // The reader connects and waits; the text goes out once the link is up.
    ASSERT_TRUE(WaitFor([&] { return helper.IsconnectSuccess(); }));
    std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(helper.SendMessage("\xC3\xA9"));
    reader.join();
    ASSERT_TRUE(echo.has_value());
    EXPECT_EQ(*echo, "\xC3\xA9");
    EXPECT_EQ(server.Received(), "\xC3\xA9");
    EXPECT_EQ(helper.TotalDataRecLength(), 2);
    // the background receive goes on: a second text is taken in as well
    EXPECT_TRUE(helper.SendMessage("abc"));
    EXPECT_TRUE(WaitFor([&] { return helper.TotalDataRecLength() == 5; }));
    helper.Shutdown();
}

// A peer that takes the link but never reads: once the buffers are full, a send waits its time
// and gives up with nothing sent, and says so.
TEST(ConnectHelperTest, ASendThatGetsNothingOutAnswersFalse) {
    LoopbackTcpServer server([](LoopbackTcpServer& s, int, int) {
        while (!s.Stopping()) {
            std::this_thread::sleep_for(5ms);
        }
    });
    ConnectHelper helper;
    helper.GetSettings().timeout = 50;
    helper.Init("127.0.0.1", server.Port());
    ASSERT_TRUE(helper.CreateConnect());
    EXPECT_TRUE(helper.SendMessage(std::string(32 << 20, 'x'))) << "a part went out";
    // A send gives up once the socket stops reporting room, which can leave room for more; and the
    // peer's kernel goes on taking bytes for a while. Each later send fills what is left, until the
    // buffers of both ends are full and one gets nothing out.
    const std::string chunk(1 << 20, 'y');
    const auto until = std::chrono::steady_clock::now() + 5s;
    bool refused = false;
    while (!refused && std::chrono::steady_clock::now() < until) {
        refused = !helper.SendMessage(chunk);
    }
    EXPECT_TRUE(refused);
    EXPECT_NE(helper.LastSocketError(), 0);
    helper.Shutdown();
}

// The waits of the client: a send waits 1 s, a first connect 10 s, the send check's connect 2 s.
TEST(ConnectHelperTest, Waits) {
    ConnectHelper helper;
    EXPECT_EQ(helper.GetSettings().timeout, 1000);
    EXPECT_EQ(helper.GetSettings().totalTimeount, 10000);
    EXPECT_EQ(helper.GetSettings().recheckTimeout, 2000);
    helper.Shutdown();
}

} // namespace
} // namespace vor::Network
