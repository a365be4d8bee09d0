// The server check against a loopback platform server that answers every request with a body
// that is no record: the answer is no answer, so the reply watchdog still ends the wait with
// the time-out box. Only the reply to the awaited command ends the wait.
#include "core/crypto/CRC32.h"
#include "login/LoginDAL.h"
#include "messages/login.rec.h"
#include "tests/update/UpdateFixture.h"
#include "update/GUNoticeState.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

namespace vor::test {
namespace {

// Answers each client frame of command 10003 with a platform frame of command `answerCommand`
// (10003 unless given) whose (correctly checksummed) body is `body`.
class GarbageAnswerServer {
public:
    // The port in `addr` stays 0, so the kernel picks a free one and test runs cannot collide on a
    // fixed number. The socket already listens when the constructor returns, so a client may
    // connect before the thread first polls; the connection then waits in the backlog.
    explicit GarbageAnswerServer(std::vector<uint8_t> body, uint32_t answerCommand = LoginDAL::kServerCheck)
        : m_body(std::move(body)), m_command(answerCommand) {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        ::listen(m_listen, 8);
        // Reads back the port the kernel chose, in network byte order, for the tests to pass to
        // the client settings.
        socklen_t len = sizeof(addr);
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
        // Started last, because Run() uses the listening socket from its first poll.
        m_thread = std::thread([this] { Run(); });
    }
    // Run() notices the flag after at most one idle 10 ms poll. The join comes before the close so
    // that the thread never polls a closed descriptor.
    ~GarbageAnswerServer() {
        m_stop = true;
        m_thread.join();
        ::close(m_listen);
    }
    int port = 0;
    // Atomic because the server thread counts while the test thread reads. It rises only once a
    // whole answer was handed to the socket, which does not yet mean that the client has read it.
    std::atomic<int> answered{0};

private:
    // Low byte first: 10003 (0x2713) becomes 13 27 00 00.
    static void PutLE32(std::vector<uint8_t>& out, uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
        }
    }
    // The length prefix counts everything after itself: 12 bytes of command, time and checksum,
    // then the body. A 64-byte body gives the length 76, sent as 00 00 00 4C, and a frame of 80
    // bytes.
    std::vector<uint8_t> Answer() const {
        std::vector<uint8_t> rest;
        PutLE32(rest, m_command);
        PutLE32(rest, 0); // server time
        // The checksum covers the body alone, not the command or the time.
        PutLE32(rest, static_cast<uint32_t>(CRC32::Calculate(m_body)));
        rest.insert(rest.end(), m_body.begin(), m_body.end());
        std::vector<uint8_t> frame;
        const auto length = static_cast<uint32_t>(rest.size());
        // The length goes out high byte first, unlike the little-endian fields behind it.
        for (int shift = 24; shift >= 0; shift -= 8) {
            frame.push_back(static_cast<uint8_t>(length >> shift));
        }
        frame.insert(frame.end(), rest.begin(), rest.end());
        return frame;
    }
    // Serves one client at a time: while one is connected only its socket is polled, and a further
    // connection waits in the backlog until the first one closes.
    void Run() {
        int client = -1;
        std::vector<uint8_t> in;
        uint8_t chunk[4096];
        while (!m_stop) {
            pollfd p{client >= 0 ? client : m_listen, POLLIN, 0};
            // A time-out and a poll error both lead back to the check of `m_stop`, so the 10 ms
            // also bound how long the destructor waits for an idle thread.
            if (::poll(&p, 1, 10) <= 0) {
                continue;
            }
            if (client < 0) {
                client = ::accept(m_listen, nullptr, nullptr);
                // Half a frame left by the previous connection must not be read as the start of
                // this one.
                in.clear();
                continue;
            }
            const ssize_t got = ::recv(client, chunk, sizeof(chunk), 0);
            // 0 means the client closed the connection, a negative value an error. Either way the
            // server goes back to accepting, so a reconnecting client is served again.
            if (got <= 0) {
                ::close(client);
                client = -1;
                continue;
            }
            // TCP keeps no frame borders: one read may bring half a frame or several, so bytes
            // collect here until a frame is complete.
            in.insert(in.end(), chunk, chunk + got);
            // client frames: big-endian length, then the command first
            while (in.size() >= 8) {
                const uint32_t length =
                    (uint32_t{in[0]} << 24) | (uint32_t{in[1]} << 16) | (uint32_t{in[2]} << 8) | uint32_t{in[3]};
                // The sum is made in size_t, so on a 64-bit build a length near the 32-bit limit
                // does not wrap to a small number.
                if (in.size() < 4 + std::size_t{length}) {
                    break;
                }
                // Read before the erase below, which moves the following frame to the front of the
                // buffer.
                const uint32_t cmd =
                    uint32_t{in[4]} | (uint32_t{in[5]} << 8) | (uint32_t{in[6]} << 16) | (uint32_t{in[7]} << 24);
                in.erase(in.begin(), in.begin() + 4 + length);
                if (cmd == LoginDAL::kServerCheck) {
                    const std::vector<uint8_t> answer = Answer();
                    // With MSG_NOSIGNAL a client that has already gone yields an error here
                    // instead of a SIGPIPE that would end the test process.
                    if (::send(client, answer.data(), answer.size(), MSG_NOSIGNAL) ==
                        static_cast<ssize_t>(answer.size())) {
                        ++answered;
                    }
                }
            }
        }
        if (client >= 0) {
            ::close(client);
        }
    }

    std::vector<uint8_t> m_body;
    uint32_t m_command;
    int m_listen = -1;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

TEST_F(UpdateTest, AnUndecodableServerCheckReplyEndsInTheTimeOutBox) {
    log::Capture capture;
    GarbageAnswerServer server(std::vector<uint8_t>(64, 0xFF));
    Setup(false, 1);
    AppConst::SetPlatormIp("127.0.0.1");
    AppConst::SetPlatormPort(server.port);
    GameUpdatePanel* panel = Panel();
    // Both conditions are needed: the counter shows that the answer was sent, the log line that
    // the client received it and failed to decode it.
    ASSERT_TRUE(FramesUntil([&] { return server.answered.load() > 0 && capture.Contains("overlong key"); }));
    EXPECT_TRUE(capture.Contains("CNetRecvMsg.DeSerializeProtocol : command 10003: S2CLoginServerCheck: overlong key "
                                 "at byte 0"));
    auto* notice = dynamic_cast<GUNoticeState*>(GUManager::Instance().CurrentState());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->Status(), GUNoticeState::NoticeStatus::Requesting);
    EXPECT_TRUE(panel->view().waiting) << "still waiting for a reply";

    // the reply watchdog (15 s) runs on: the box comes within 20 s of the answer
    float seconds = 0.0f;
    // Half a second of game time per frame lets the watchdog run out without waiting in real time.
    while (!panel->view().box && seconds < 20.0f) {
        Frame(0.5f);
        seconds += 0.5f;
    }
    ASSERT_TRUE(panel->view().box) << "no box 20 s after the undecodable reply";
    // The bound lies below 15 s because the frames run while waiting for the answer already used
    // up some game time.
    EXPECT_GT(seconds, 14.0f);
    EXPECT_EQ(panel->view().boxText, "请求超时，请再次尝试。");
    EXPECT_FALSE(panel->view().waiting);
    EXPECT_EQ(server.answered.load(), 1) << "nothing was retried behind the player's back";
}

// Both cases send the same decodable record, so the command number alone decides the outcome.
TEST_F(UpdateTest, OnlyTheReplyToTheAwaitedCommandEndsTheWait) {
    S2CLoginServerCheck check;
    std::vector<uint8_t> body;
    ASSERT_TRUE(Serialize(body, check));
    struct Case {
        const char* name;
        uint32_t command;
        bool endsWait;
    };
    const Case cases[] = {
        {"the check's own reply", LoginDAL::kServerCheck, true},
        {"a record under another command", LoginDAL::kServerCheck + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GarbageAnswerServer server(body, c.command);
        Setup(false, 1);
        AppConst::SetPlatormIp("127.0.0.1");
        AppConst::SetPlatormPort(server.port);
        GameUpdatePanel* panel = Panel();
        ASSERT_TRUE(FramesUntil([&] { return server.answered.load() > 0; }));
        // Game time stands still while the answer travels, so a slow machine cannot let the
        // reply watchdog end the wait first.
        if (c.endsWait) {
            EXPECT_TRUE(FramesUntil([&] { return !panel->view().waiting; }, 0.0f));
        } else {
            // That nothing happens cannot be waited for, so the reply gets 200 ms of real time to
            // arrive and be ignored.
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
            while (std::chrono::steady_clock::now() < until) {
                Frame(0.0f);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            EXPECT_TRUE(panel->view().waiting);
        }
        // 40 frames of 0.5 s make 20 s of game time, more than the watchdog's 15 s.
        for (int i = 0; i < 40; ++i) {
            Frame(0.5f);
        }
        EXPECT_EQ(panel->view().box, !c.endsWait) << "the reply watchdog ends a wait no reply ended";
        EXPECT_FALSE(panel->view().waiting);
        // Panel() hands out the existing panel as long as there is one, so the next case would
        // otherwise start with this one's state.
        DropPanel();
    }
}

} // namespace
} // namespace vor::test
