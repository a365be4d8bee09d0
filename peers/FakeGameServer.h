#pragma once
// A fake game (or platform) server on a loopback socket, shared by the connection and login
// tests and the loopback peers program.

#include "messages/Record.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace vor::testsupervisor {

using Bytes = std::vector<uint8_t>;
using namespace std::chrono_literals;

// A server frame for Service::onReceviceHandle, with a valid checksum.
Bytes ServerFrame(int32_t cmd, const Bytes& payload, bool withIndex = true, int32_t index = 0, int32_t time = 0);

// One frame as the client sent it.
struct ClientFrame {
    uint32_t cmd = 0;
    int32_t index = 0;
    Bytes payload;
    bool duplicate = false; // a numbered frame the server had already taken
};

// A game (or platform) server on 127.0.0.1 for one client at a time. Every client frame is
// recorded and handed to the reply rule on the server's thread, unless the server is silent or
// the frame repeats a delivery index it already took (as a server of the weak-network protocol
// drops resent duplicates).
class FakeGameServer {
public:
    using Rule = std::function<void(FakeGameServer& server, const ClientFrame& frame)>;

    // port 0: any free port. `platform`: frames in the platform server's layout.
    explicit FakeGameServer(int port = 0, bool platform = false);
    ~FakeGameServer();
    bool Ok() const { return m_listen >= 0; }
    int Port() const { return m_port; }

    void SetRule(Rule rule);
    void SetSilent(bool silent);
    // Each accepted client starts a new session (delivery numbering from 1 both ways), as for
    // separate client runs; by default the numbering goes on across reconnects.
    void SetSessionPerClient(bool perClient);
    // A frame to the current client; the game server numbers its frames from 1.
    bool Send(int32_t cmd, const Bytes& payload);
    template <wire::GeneratedRecord T> bool SendRecord(int32_t cmd, const T& record) {
        Bytes body;
        Serialize(body, record);
        return Send(cmd, body);
    }
    void CloseClient();
    // The highest delivery index below which every index has arrived.
    int32_t Confirmed() const;

    std::vector<ClientFrame> Frames() const;
    std::vector<ClientFrame> FramesOf(uint32_t cmd) const;
    bool WaitFor(std::function<bool(const std::vector<ClientFrame>&)> done, std::chrono::milliseconds timeout = 5s);
    bool WaitForFrames(uint32_t cmd, std::size_t count, std::chrono::milliseconds timeout = 5s);
    int Accepted() const;
    bool WaitAccepted(int count, std::chrono::milliseconds timeout = 5s);

private:
    void Run();
    void Consume(std::vector<uint8_t>& pending);

    int m_listen = -1;
    int m_port = 0;
    bool m_platform = false;
    int m_wake[2] = {-1, -1};
    int m_client = -1;
    int m_accepted = 0;
    int32_t m_sendIndex = 0;
    bool m_silent = false;
    bool m_sessionPerClient = false;
    Rule m_rule;
    std::vector<ClientFrame> m_frames;
    std::set<int32_t> m_seen;
    int32_t m_confirmed = 0;
    mutable std::recursive_mutex m_mutex;
    std::condition_variable_any m_changed;
    std::thread m_thread;
};

} // namespace vor::testsupervisor
