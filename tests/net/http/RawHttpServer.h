/*
 * Listens on a free loopback port and hands each complete request to the test's handler, which
 * writes whatever bytes it likes to the connection. One thread accepts, and each connection is
 * read, recorded, handled and closed on a thread of its own. The stop flag, the stored requests
 * and their arrival times share one mutex, and a condition variable cuts handler waits short when
 * the server stops. Stopping joins the accept thread first and the connection threads after it, so
 * a handler that stalls should do so through Wait.
 */
#pragma once
// A loopback HTTP server whose handler writes the raw reply, so tests can stall, chunk,
// redirect or stay silent. Each connection runs on its own thread.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vor::test {

class RawHttpServer {
public:
    // The request head as received, and the connection to answer on.
    using Handler = std::function<void(RawHttpServer& server, int fd, const std::string& request)>;

    explicit RawHttpServer(Handler handler) : m_handler(std::move(handler)) {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        const int one = 1;
        ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port in addr is zero, so the system picks a free one. It is read back below for Url
        // and Port.
        EXPECT_EQ(::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
        EXPECT_EQ(::listen(m_listen, 64), 0);
        socklen_t len = sizeof(addr);
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        // Started last: the listener and the port are set by now and can be read without the lock.
        m_accept = std::thread([this] { Accept(); });
    }

    ~RawHttpServer() { Stop(); }

    // May be called by a test and again by the destructor; the second call returns at the flag.
    // The lock is released before the joins because the threads being joined need it to finish.
    void Stop() {
        {
            std::lock_guard lock(m_mutex);
            if (m_stop) {
                return;
            }
            m_stop = true;
        }
        m_wake.notify_all();
        m_accept.join();
        for (std::thread& t : m_connections) {
            t.join();
        }
        ::close(m_listen);
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    uint16_t Port() const { return m_port; }

    std::vector<std::string> Requests() {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }
    std::vector<std::chrono::steady_clock::time_point> RequestTimes() {
        std::lock_guard lock(m_mutex);
        return m_times;
    }
    // The body of a request as received.
    static std::string Body(const std::string& request) { return request.substr(request.find("\r\n\r\n") + 4); }

    // Sleeps up to `ms`, less when the server stops; false once stopped.
    bool Wait(int ms) {
        std::unique_lock lock(m_mutex);
        // The result is the negated flag, so Wait(0) is a plain check that the server is still
        // running.
        return !m_wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_stop; });
    }

    static bool Send(int fd, const std::string& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            // MSG_NOSIGNAL turns a write to a closed peer into an error return; otherwise SIGPIPE
            // could end the test process. A partial send continues from the offset reached.
            const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                return false;
            }
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }

    // `extra` goes between two header lines, so it must be empty or consist of whole lines, each
    // ending in CRLF. Reply(200, "OK") announces a length of 2.
    static std::string Reply(int status, const std::string& body, const std::string& extra = "") {
        return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\n" + extra + "Connection: close\r\n\r\n" + body;
    }

private:
    void Accept() {
        while (true) {
            {
                std::lock_guard lock(m_mutex);
                if (m_stop) {
                    return;
                }
            }
            pollfd p{m_listen, POLLIN, 0};
            // Waits at most 10 ms at a time, so the stop flag is seen soon even when nobody
            // connects.
            if (::poll(&p, 1, 10) <= 0) {
                continue;
            }
            const int fd = ::accept(m_listen, nullptr, nullptr);
            if (fd >= 0) {
                // Serving on another thread lets the next client in while this handler stalls.
                m_connections.emplace_back([this, fd] { Serve(fd); });
            }
        }
    }

    void Serve(int fd) {
        std::string request;
        char buffer[2048];
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) {
                // A client that connects and sends no full head would otherwise hold up the join
                // in Stop.
                if (!Wait(0)) {
                    ::close(fd);
                    return;
                }
                continue;
            }
            const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
            if (n <= 0) {
                ::close(fd);
                return;
            }
            request.append(buffer, static_cast<std::size_t>(n));
        }
        // A body announced by its length is read too, so posts can be checked.
        const std::size_t head = request.find("\r\n\r\n") + 4;
        std::size_t length = 0;
        // Two spellings are looked for; with neither, the length stays 0 and no body is awaited.
        // The position check ignores a match inside the body.
        for (const char* name : {"Content-Length: ", "content-length: "}) {
            if (const std::size_t at = request.find(name); at != std::string::npos && at < head) {
                length = std::stoul(request.substr(at + std::strlen(name)));
            }
        }
        // The reads above may already have taken part of the body. With a head of 120 bytes and a
        // length of 25, reading goes on until 145 bytes are held.
        while (request.size() < head + length) {
            const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
            if (n <= 0) {
                break;
            }
            request.append(buffer, static_cast<std::size_t>(n));
        }
        {
            // Both lists grow under one lock, so the same index in each means the same request.
            // This happens before the handler runs, so a test can see a request whose answer is
            // still held back.
            std::lock_guard lock(m_mutex);
            m_requests.push_back(request);
            m_times.push_back(std::chrono::steady_clock::now());
        }
        m_handler(*this, fd, request);
        ::close(fd);
    }

    Handler m_handler;
    int m_listen = -1;
    uint16_t m_port = 0;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::vector<std::string> m_requests;
    std::vector<std::chrono::steady_clock::time_point> m_times;
    std::thread m_accept;
    std::vector<std::thread> m_connections; // the accept thread alone adds, Stop joins after it
};

} // namespace vor::test
