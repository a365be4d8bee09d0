#include "platform/engine/system/Ping.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace vor::engine {

struct Ping::Shared {
    std::atomic<bool> done{false};
    std::atomic<int> ms{-1};
};

namespace {

Ping::Probe& CurrentProbe() {
    static Ping::Probe probe;
    return probe;
}
std::atomic<int> g_starts{0};

constexpr int kTimeoutMs = 5000;

// A TCP connect to a numeric address (IPv4 or IPv6), timed; -1 when it fails.
int TimeConnect(const std::string& address, int port) {
    sockaddr_storage storage{};
    socklen_t length = 0;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
    if (inet_pton(AF_INET, address.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(static_cast<uint16_t>(port));
        length = sizeof(sockaddr_in);
    } else if (inet_pton(AF_INET6, address.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<uint16_t>(port));
        length = sizeof(sockaddr_in6);
    } else {
        return -1;
    }
    const int fd = ::socket(storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return -1;
    }
    const auto start = std::chrono::steady_clock::now();
    int result = -1;
    int rc = ::connect(fd, reinterpret_cast<sockaddr*>(&storage), length);
    if (rc != 0 && errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, kTimeoutMs) == 1) {
            int error = 0;
            socklen_t len = sizeof(error);
            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len);
            rc = error == 0 ? 0 : -1;
        }
    }
    if (rc == 0) {
        const auto elapsed = std::chrono::steady_clock::now() - start;
        result = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    }
    ::close(fd);
    return result;
}

} // namespace

Ping::Ping(std::string address, int port) : m_address(std::move(address)), m_shared(std::make_shared<Shared>()) {
    g_starts.fetch_add(1, std::memory_order_relaxed);
    if (CurrentProbe()) {
        m_shared->ms.store(CurrentProbe()(m_address, port), std::memory_order_relaxed);
        m_shared->done.store(true, std::memory_order_release);
        return;
    }
    // The worker keeps the shared result alive; a ping dropped early lets it finish alone.
    std::thread([shared = m_shared, address = m_address, port] {
        shared->ms.store(TimeConnect(address, port), std::memory_order_relaxed);
        shared->done.store(true, std::memory_order_release);
    }).detach();
}

Ping::~Ping() = default;

bool Ping::isDone() const {
    return m_shared->done.load(std::memory_order_acquire);
}

int Ping::time() const {
    return isDone() ? m_shared->ms.load(std::memory_order_relaxed) : -1;
}

void Ping::SetProbe(Probe probe) {
    CurrentProbe() = std::move(probe);
}

int Ping::startCount() {
    return g_starts.load(std::memory_order_relaxed);
}

void Ping::Reset() {
    CurrentProbe() = nullptr;
    g_starts.store(0, std::memory_order_relaxed);
}

} // namespace vor::engine
