/*
 * Serves canned replies over a real socket from one background thread, which starts in the
 * constructor and ends in the destructor. Run accepts connections one at a time and Answer handles
 * each to its end, so clients are served in sequence. Tests may add or replace replies while the
 * server runs, because the reply table is guarded by a mutex and the request count is atomic.
 */
#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for download and HTTP client tests: each path maps to a status and a
// body; every connection gets one response and is closed.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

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

inline LoopbackHttpServer::LoopbackHttpServer() {
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, so test binaries can run side by side. The chosen
    // port is read back below for Url.
    addr.sin_port = 0;
    EXPECT_EQ(::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    EXPECT_EQ(::listen(m_listen, 16), 0);
    socklen_t len = sizeof(addr);
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    m_thread = std::thread([this] { Run(); });
}

inline LoopbackHttpServer::~LoopbackHttpServer() {
    // The order matters: the thread polls the listening socket, so it must have ended before the
    // socket is closed.
    m_stop = true;
    m_thread.join();
    ::close(m_listen);
}

inline void LoopbackHttpServer::Serve(const std::string& path, Reply reply) {
    std::lock_guard lock(m_mutex);
    m_replies[path] = std::move(reply);
}

inline std::string LoopbackHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

inline void LoopbackHttpServer::Run() {
    while (!m_stop) {
        pollfd p{m_listen, POLLIN, 0};
        // The 20 ms timeout lets an idle thread notice the stop flag.
        if (::poll(&p, 1, 20) <= 0) {
            continue;
        }
        const int client = ::accept(m_listen, nullptr, nullptr);
        if (client >= 0) {
            Answer(client);
            ::close(client);
        }
    }
}

inline void LoopbackHttpServer::Answer(int client) {
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::recv(client, buffer, sizeof(buffer), 0);
        if (n <= 0) {
            return;
        }
        request.append(buffer, static_cast<std::size_t>(n));
    }
    // Counts requests whose headers arrived completely, including those answered with 404.
    ++m_requests;
    // For "GET /a.bin HTTP/1.1" start is 4 and the next space is at 10, which leaves the six
    // characters "/a.bin".
    const std::size_t start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    Reply reply{404, "not here"};
    {
        std::lock_guard lock(m_mutex);
        if (auto it = m_replies.find(path); it != m_replies.end()) {
            // Copied under the lock, so a slow client does not block Serve during sending.
            reply = it->second;
        }
    }
    const std::string response = "HTTP/1.1 " + std::to_string(reply.status) +
                                 " X\r\nContent-Length: " + std::to_string(reply.body.size()) +
                                 "\r\nConnection: close\r\n\r\n" + reply.body;
    std::size_t sent = 0;
    while (sent < response.size()) {
        // May take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed connection
        // into an error instead of a SIGPIPE that would end the test binary.
        const ssize_t n = ::send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return;
        }
        sent += static_cast<std::size_t>(n);
    }
}

} // namespace vor::test
