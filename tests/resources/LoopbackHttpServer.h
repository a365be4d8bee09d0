#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for download tests: each path maps to a status and a
// body; every connection gets one response and is closed.

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace vor::test {

class LoopbackHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    void Serve(const std::string& path, Reply reply);
    // "http://127.0.0.1:<port><path>"
    std::string Url(const std::string& path) const;
    int Requests() const { return m_requests.load(); }

private:
    void Run();
    void Answer(int client);

    int m_listen = -1;
    uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_requests{0};
    std::mutex m_mutex;
    std::map<std::string, Reply> m_replies;
    std::thread m_thread;
};

} // namespace vor::test
