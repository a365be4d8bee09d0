#pragma once
// Ping: the engine's ping facility. Headless, a ping times a TCP connect to the address and
// port on a worker thread; `time` is the round trip in milliseconds, -1 when the connect was
// refused or failed. Tests install a probe instead, which answers at once on the calling thread.
// A Ping is polled on the main thread (isDone, then time).

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace vor::engine {

class Ping {
public:
    // Gives the milliseconds for (address, port), or -1.
    using Probe = std::function<int(const std::string& address, int port)>;

    Ping(std::string address, int port);
    ~Ping();
    Ping(const Ping&) = delete;
    Ping& operator=(const Ping&) = delete;

    const std::string& ip() const { return m_address; }
    bool isDone() const;
    // The result once done; -1 before.
    int time() const;

    // nullptr restores the TCP connect on a worker.
    static void SetProbe(Probe probe);
    // Pings started so far (recorded).
    static int startCount();
    static void Reset();

private:
    struct Shared;
    std::string m_address;
    std::shared_ptr<Shared> m_shared;
};

} // namespace vor::engine
