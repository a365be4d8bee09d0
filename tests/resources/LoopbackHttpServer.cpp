/*
 * Answers HTTP requests on the loopback address from a background thread, using replies that a
 * test registers by path. The constructor binds, listens and learns the port before it starts the
 * thread, so a URL can be built as soon as the object exists. The thread handles one connection at
 * a time: it reads the request head, looks up the path and sends the reply. The reply map is
 * shared with the test's thread under a mutex, while the stop flag and the request count are
 * atomics.
 */
#include "tests/resources/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace vor::test {

LoopbackHttpServer::LoopbackHttpServer() {
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname reads the choice back below.
    addr.sin_port = 0;
    EXPECT_EQ(::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    EXPECT_EQ(::listen(m_listen, 16), 0);
    socklen_t len = sizeof(addr);
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    m_thread = std::thread([this] { Run(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    // The flag goes up first or the join would not return; the socket is closed after the join
    // because Run polls it until then.
    m_stop = true;
    m_thread.join();
    ::close(m_listen);
}

void LoopbackHttpServer::Serve(const std::string& path, Reply reply) {
    std::lock_guard lock(m_mutex);
    m_replies[path] = std::move(reply);
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

void LoopbackHttpServer::Run() {
    while (!m_stop) {
        pollfd p{m_listen, POLLIN, 0};
        // The 20 ms timeout bounds how long an idle server takes to notice m_stop.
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

void LoopbackHttpServer::Answer(int client) {
    std::string request;
    char buffer[1024];
    // The head may arrive in several pieces, so reading goes on until the blank line that ends it.
    while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::recv(client, buffer, sizeof(buffer), 0);
        if (n <= 0) {
            return;
        }
        request.append(buffer, static_cast<std::size_t>(n));
    }
    ++m_requests;
    const std::size_t start = request.find(' ') + 1;
    // For "GET /a HTTP/1.1" start is 4 and the next space is at 6, which gives the two characters
    // "/a".
    const std::string path = request.substr(start, request.find(' ', start) - start);
    Reply reply{404, "not here"};
    {
        // The reply is copied out under the lock, so the slow sending below does not hold up
        // Serve.
        std::lock_guard lock(m_mutex);
        if (auto it = m_replies.find(path); it != m_replies.end()) {
            reply = it->second;
        }
    }
    const std::string response = "HTTP/1.1 " + std::to_string(reply.status) +
                                 " X\r\nContent-Length: " + std::to_string(reply.body.size()) +
                                 "\r\nConnection: close\r\n\r\n" + reply.body;
    std::size_t sent = 0;
    while (sent < response.size()) {
        // send may take just part of the data, hence the loop; MSG_NOSIGNAL turns a client that
        // hung up into an error return instead of SIGPIPE.
        const ssize_t n = ::send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return;
        }
        sent += static_cast<std::size_t>(n);
    }
}

} // namespace vor::test
