#pragma once
// A loopback TCP server for the connection tests (test code only): accepts one client
// at a time, records what it receives and sends what the test asks.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace vor::testnet {

class LoopbackServer {
public:
    // Dual stack (IPv6 socket that also takes IPv4) when the machine allows it.
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return m_port; }
    bool Ok() const { return m_listen >= 0; }

    // Waits until `count` clients have been accepted in total.
    bool WaitForAccepted(int count, std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // Waits until at least `count` bytes arrived from the clients (all of them together).
    bool WaitForBytes(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // Waits until the current client has closed its side.
    bool WaitForClientClosed(std::chrono::milliseconds timeout = std::chrono::seconds(5));

    // Sends to the current client in one write; false without a client.
    bool Send(std::span<const uint8_t> bytes);
    // Closes the current client's socket (the client sees the end of the stream).
    void CloseClient();

    std::vector<uint8_t> Received() const;
    int Accepted() const;

private:
    void Run();

    int m_listen = -1;
    int m_port = 0;
    int m_wake[2] = {-1, -1};
    int m_client = -1; // guarded by m_mutex
    bool m_clientClosed = false;
    int m_accepted = 0;
    std::vector<uint8_t> m_received;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::thread m_thread;
};

} // namespace vor::testnet
