/*
 * Accepts TCP clients on a system-chosen port and collects their bytes on one background thread,
 * while the test thread waits, sends or closes the client. The thread polls a wake pipe, the
 * listener and the current client, and reports each change through a condition variable on which
 * the Wait methods sleep. The client socket, the counters and the received bytes are shared under
 * one mutex. A new client replaces the previous one, but bytes and accept count run on across
 * clients. The destructor writes to the pipe, joins the thread and only then closes the
 * descriptors.
 */
#include "tests/net/support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vor::testnet {

LoopbackServer::LoopbackServer() {
    int fd = ::socket(AF_INET6, SOCK_STREAM, 0);
    bool bound = false;
    if (fd >= 0) {
        // With V6ONLY off, the IPv6 socket also takes IPv4 clients, so both kinds of loopback
        // address reach it.
        int off = 0;
        ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof(off));
        sockaddr_in6 addr{};
        addr.sin6_family = AF_INET6;
        addr.sin6_addr = in6addr_any;
        bound = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
        if (!bound) {
            ::close(fd);
        }
    }
    // Without a usable IPv6 socket the server falls back to IPv4 loopback only.
    if (!bound) {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
            if (fd >= 0) {
                ::close(fd);
            }
            // Nothing is set yet: Ok stays false, the port stays 0 and no thread runs, which the
            // destructor allows for.
            return;
        }
    }
    if (::listen(fd, 8) != 0) {
        ::close(fd);
        return;
    }
    sockaddr_storage local{};
    socklen_t len = sizeof(local);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &len);
    // Either family may have been bound, so the stored family decides which structure holds the
    // port.
    m_port = local.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&local)->sin6_port)
                                         : ntohs(reinterpret_cast<sockaddr_in*>(&local)->sin_port);
    m_listen = fd;
    // The pipe must exist before the thread starts, as Run polls its read end. If it fails,
    // m_listen goes back to -1 so that Ok reports the failure.
    if (::pipe(m_wake) != 0) {
        ::close(m_listen);
        m_listen = -1;
        return;
    }
    m_thread = std::thread([this] { Run(); });
}

LoopbackServer::~LoopbackServer() {
    if (m_wake[1] >= 0) {
        // The value of the byte does not matter; its arrival ends the poll at once.
        char c = 'q';
        (void)!::write(m_wake[1], &c, 1);
    }
    if (m_thread.joinable()) {
        m_thread.join();
    }
    std::lock_guard lock(m_mutex);
    if (m_client >= 0) {
        ::close(m_client);
    }
    if (m_listen >= 0) {
        ::close(m_listen);
    }
    for (int fd : m_wake) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

void LoopbackServer::Run() {
    std::vector<uint8_t> chunk(64 * 1024);
    for (;;) {
        pollfd fds[3];
        int n = 0;
        fds[n++] = {m_wake[0], POLLIN, 0};
        int listenFd;
        int clientFd;
        {
            std::lock_guard lock(m_mutex);
            listenFd = m_listen;
            // A client that has closed is left out of the poll: its end of stream would count as
            // readable in each round and make the loop spin.
            clientFd = m_clientClosed ? -1 : m_client;
        }
        if (listenFd >= 0) {
            fds[n++] = {listenFd, POLLIN, 0};
        }
        if (clientFd >= 0) {
            fds[n++] = {clientFd, POLLIN, 0};
        }
        // The poll runs without the lock, on copies of the descriptors. The 50 ms limit makes the
        // loop take fresh copies even when nothing happens.
        if (::poll(fds, static_cast<nfds_t>(n), 50) < 0) {
            continue;
        }
        // Checked first, so a stop wins over pending clients and data.
        if (fds[0].revents != 0) {
            return;
        }
        for (int i = 1; i < n; ++i) {
            if (fds[i].revents == 0) {
                continue;
            }
            if (fds[i].fd == listenFd) {
                int accepted = ::accept(listenFd, nullptr, nullptr);
                if (accepted < 0) {
                    continue;
                }
                int one = 1;
                ::setsockopt(accepted, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
                std::lock_guard lock(m_mutex);
                // Also reached when the old client has already closed, because its descriptor is
                // kept open until it is replaced or the server closes it.
                if (m_client >= 0) {
                    ::close(m_client);
                }
                m_client = accepted;
                m_clientClosed = false;
                ++m_accepted;
                m_changed.notify_all();
            } else {
                std::lock_guard lock(m_mutex);
                if (fds[i].fd != m_client) {
                    continue; // closed meanwhile
                }
                // The lock is held here, so the read must not block: waiting tests and Send need
                // the same mutex.
                ssize_t got = ::recv(fds[i].fd, chunk.data(), chunk.size(), MSG_DONTWAIT);
                if (got > 0) {
                    m_received.insert(m_received.end(), chunk.begin(), chunk.begin() + got);
                } else if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
                    // Zero bytes means the peer has closed, and errors other than "no data yet"
                    // are treated the same way. The socket is only marked here, not closed.
                    m_clientClosed = true;
                }
                m_changed.notify_all();
            }
        }
    }
}

bool LoopbackServer::WaitForAccepted(int count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    // The condition is tested before sleeping, so a client accepted before the call counts. On a
    // timeout the result is the condition's last value.
    return m_changed.wait_for(lock, timeout, [&] { return m_accepted >= count; });
}

bool LoopbackServer::WaitForBytes(std::size_t count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    // Counts everything since the server was built. After 10 bytes from one client, a wait for 15
    // needs only 5 more from the next.
    return m_changed.wait_for(lock, timeout, [&] { return m_received.size() >= count; });
}

bool LoopbackServer::WaitForClientClosed(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_clientClosed; });
}

bool LoopbackServer::Send(std::span<const uint8_t> bytes) {
    // Under the lock, so the socket cannot be closed or replaced in the middle of a frame;
    // the lock is let go while the socket is full so the reader keeps going.
    std::unique_lock lock(m_mutex);
    const int fd = m_client;
    if (fd < 0) {
        return false;
    }
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Run needs this mutex to take in what the client sends. Were it kept here, a client
            // that is itself blocked on writing might never get round to reading.
            lock.unlock();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            lock.lock();
            // A different m_client means the client was closed or replaced during the pause. The
            // rest of the frame is then dropped, not sent to the newcomer.
            if (m_client != fd) {
                return false;
            }
            continue;
        }
        return false;
    }
    return true;
}

void LoopbackServer::CloseClient() {
    std::lock_guard lock(m_mutex);
    // Does nothing without a client, so a second call has no effect.
    if (m_client >= 0) {
        ::shutdown(m_client, SHUT_RDWR);
        ::close(m_client);
        m_client = -1;
        m_clientClosed = true;
    }
}

std::vector<uint8_t> LoopbackServer::Received() const {
    // Returns a copy made under the lock, so the test can examine it while the thread goes on
    // appending.
    std::lock_guard lock(m_mutex);
    return m_received;
}

int LoopbackServer::Accepted() const {
    std::lock_guard lock(m_mutex);
    return m_accepted;
}

} // namespace vor::testnet
