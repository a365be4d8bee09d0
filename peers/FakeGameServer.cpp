/*
 * Bytes from the connected client gather in a buffer on the server's thread; Consume splits them
 * into frames, records them and hands them to the reply rule, which can answer through Send. Run
 * is that thread's loop: it polls the wake pipe, the listening socket and the client together, and
 * while it runs it alone replaces and closes the client descriptor. One recursive mutex guards
 * that descriptor, the counters, the rule and the recorded frames, since other threads send and
 * read meanwhile. Callers that wait sleep on m_changed, signalled after an accepted client and
 * after a recorded frame.
 */
#include "peers/FakeGameServer.h"

#include "core/crypto/CRC32.h"
#include "peers/WireFrames.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vor::testsupervisor {

namespace {
// Lowest byte first; width may be at most 4, as the result has 32 bits. The bytes 11 27 00 00
// (hex) give 0x2711, which is 10001.
uint32_t GetLE(const uint8_t* p, int width) {
    uint32_t v = 0;
    for (int i = 0; i < width; ++i) {
        v |= uint32_t{p[i]} << (8 * i);
    }
    return v;
}
} // namespace

Bytes ServerFrame(int32_t cmd, const Bytes& payload, bool withIndex, int32_t index, int32_t time) {
    return testnet::ServerFrame(cmd, time, CRC32::Calculate(payload), payload, withIndex, index);
}

FakeGameServer::FakeGameServer(int port, bool platform) : m_platform(platform) {
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // On failure m_listen returns to -1, so Ok() is false, and no thread starts, so the destructor
    // has none to join.
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(m_listen, 4) != 0) {
        ::close(m_listen);
        m_listen = -1;
        return;
    }
    // With port 0 the system picks the number in bind, so it must be read back before Port() can
    // report it.
    socklen_t len = sizeof addr;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    if (::pipe(m_wake) != 0) {
        m_wake[0] = m_wake[1] = -1;
    }
    m_thread = std::thread([this] { Run(); });
}

FakeGameServer::~FakeGameServer() {
    // The byte makes the wake pipe readable, which ends Run. The descriptors are closed only after
    // the join, because the loop polls them until then.
    if (m_thread.joinable()) {
        const char b = 'x';
        [[maybe_unused]] auto n = ::write(m_wake[1], &b, 1);
        m_thread.join();
    }
    for (int fd : {m_listen, m_client, m_wake[0], m_wake[1]}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

void FakeGameServer::SetRule(Rule rule) {
    std::lock_guard lock(m_mutex);
    m_rule = std::move(rule);
}

void FakeGameServer::SetSessionPerClient(bool perClient) {
    std::lock_guard lock(m_mutex);
    m_sessionPerClient = perClient;
}

void FakeGameServer::SetSilent(bool silent) {
    std::lock_guard lock(m_mutex);
    m_silent = silent;
}

// The lock is held until the whole frame is out, so frames sent from two threads cannot mix. A
// number is used up even when the sending then fails; without a client none is taken.
bool FakeGameServer::Send(int32_t cmd, const Bytes& payload) {
    std::lock_guard lock(m_mutex);
    if (m_client < 0) {
        return false;
    }
    const Bytes frame = ServerFrame(cmd, payload, !m_platform, m_platform ? 0 : ++m_sendIndex);
    std::size_t at = 0;
    while (at < frame.size()) {
        const ssize_t n = ::send(m_client, frame.data() + at, frame.size() - at, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        at += static_cast<std::size_t>(n);
    }
    return true;
}

void FakeGameServer::CloseClient() {
    // Only shut down: the server's thread may be reading the descriptor, so it closes it itself
    // once its read sees the end.
    std::lock_guard lock(m_mutex);
    if (m_client >= 0) {
        ::shutdown(m_client, SHUT_RDWR);
    }
}

int32_t FakeGameServer::Confirmed() const {
    std::lock_guard lock(m_mutex);
    return m_confirmed;
}

std::vector<ClientFrame> FakeGameServer::Frames() const {
    std::lock_guard lock(m_mutex);
    return m_frames;
}

std::vector<ClientFrame> FakeGameServer::FramesOf(uint32_t cmd) const {
    std::vector<ClientFrame> out;
    for (ClientFrame& f : Frames()) {
        if (f.cmd == cmd) {
            out.push_back(std::move(f));
        }
    }
    return out;
}

bool FakeGameServer::WaitFor(std::function<bool(const std::vector<ClientFrame>&)> done,
                             std::chrono::milliseconds timeout) {
    // The condition is tested before the first sleep, so frames recorded earlier count. It runs
    // with the lock held.
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return done(m_frames); });
}

bool FakeGameServer::WaitForFrames(uint32_t cmd, std::size_t count, std::chrono::milliseconds timeout) {
    return WaitFor(
        [&](const std::vector<ClientFrame>& frames) {
            std::size_t n = 0;
            for (const ClientFrame& f : frames) {
                n += f.cmd == cmd ? 1 : 0;
            }
            return n >= count;
        },
        timeout);
}

int FakeGameServer::Accepted() const {
    std::lock_guard lock(m_mutex);
    return m_accepted;
}

bool FakeGameServer::WaitAccepted(int count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_accepted >= count; });
}

// A frame is a big-endian length, which does not count its own 4 bytes, and then a little-endian
// body.
void FakeGameServer::Consume(std::vector<uint8_t>& pending) {
    const int indexWidth = m_platform ? 2 : 4;
    std::size_t at = 0;
    while (pending.size() - at >= 4) {
        const uint32_t length = (uint32_t{pending[at]} << 24) | (uint32_t{pending[at + 1]} << 16) |
                                (uint32_t{pending[at + 2]} << 8) | uint32_t{pending[at + 3]};
        if (pending.size() - at - 4 < length) {
            break;
        }
        const uint8_t* p = pending.data() + at + 4;
        ClientFrame f;
        f.cmd = GetLE(p, 4);
        // The casts keep the sign: a two-byte FFFF becomes -1, not 65535.
        f.index = indexWidth == 2 ? static_cast<int16_t>(GetLE(p + 8, 2)) : static_cast<int32_t>(GetLE(p + 8, 4));
        // This makes 14 bytes for the game layout and 12 for the platform's.
        const std::size_t head = 8 + static_cast<std::size_t>(indexWidth) + 2; // cmd, crc, index, seconds
        f.payload.assign(p + head, p + length);
        at += 4 + length;
        std::lock_guard lock(m_mutex);
        // Frames numbered zero or below are outside the delivery count and are never marked as
        // duplicates.
        if (f.index > 0) {
            f.duplicate = !m_seen.insert(f.index).second;
            // Moves over every index that now follows without a gap: with 1, 2 and 4 seen it
            // stands at 2, and the arrival of 3 takes it to 4.
            while (m_seen.count(m_confirmed + 1) != 0) {
                ++m_confirmed;
            }
        }
        m_frames.push_back(f);
        m_changed.notify_all();
        // The rule runs with the lock held; the mutex is recursive so that the rule can call Send.
        // Duplicates are recorded above but get no answer.
        if (!m_silent && !f.duplicate && m_rule) {
            m_rule(*this, f);
        }
    }
    // An incomplete frame stays at the front until the next read brings the rest.
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(at));
}

void FakeGameServer::Run() {
    std::vector<uint8_t> pending;
    while (true) {
        int client = -1;
        {
            std::lock_guard lock(m_mutex);
            client = m_client;
        }
        pollfd fds[3] = {{m_wake[0], POLLIN, 0}, {m_listen, POLLIN, 0}, {client, POLLIN, 0}};
        if (::poll(fds, client >= 0 ? 3 : 2, 50) < 0) {
            continue;
        }
        if (fds[0].revents != 0) {
            return;
        }
        if (fds[1].revents & POLLIN) {
            const int fd = ::accept(m_listen, nullptr, nullptr);
            if (fd >= 0) {
                std::lock_guard lock(m_mutex);
                if (m_client >= 0) {
                    ::close(m_client);
                }
                m_client = fd;
                // Only the numbering starts over; the recorded frames and the accept count go on.
                if (m_sessionPerClient) {
                    m_seen.clear();
                    m_confirmed = 0;
                    m_sendIndex = 0;
                }
                ++m_accepted;
                // Half a frame from the previous client must not be joined to the new client's
                // first bytes.
                pending.clear();
                m_changed.notify_all();
            }
        }
        if (client >= 0 && (fds[2].revents & (POLLIN | POLLHUP | POLLERR))) {
            uint8_t buffer[65536];
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) {
                std::lock_guard lock(m_mutex);
                // The accept above may have closed this descriptor in the same pass and stored a
                // new one; the comparison keeps the new client open.
                if (m_client == client) {
                    ::close(m_client);
                    m_client = -1;
                }
                continue;
            }
            pending.insert(pending.end(), buffer, buffer + n);
            Consume(pending);
        }
    }
}

} // namespace vor::testsupervisor
