/*
 * Keeps one TCP link for text messages, with blocking calls on the outside and two threads of its
 * own inside. The I/O thread runs the asio completions for connecting and reading; the other
 * thread reconnects after a drop. One mutex guards the link state, and a caller that has to wait
 * sleeps on one condition variable until a completion, a received chunk or a stop wakes it. Init
 * must come before the first connect, and once Shutdown has run no connect succeeds again.
 */
#include "net/text/ConnectHelper.h"

#include "net/Connection.h"
#include "platform/log/Log.h"

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/write.hpp>

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace vor::Network {

using Clock = std::chrono::steady_clock;

// Held by shared_ptr: a pending connect or read keeps a reference, so the buffer and the state
// outlive its completion. The two threads hold only a raw pointer, which is why Stop joins both
// before the Impl goes.
struct ConnectHelper::Impl : std::enable_shared_from_this<Impl> {
    Settings settings;
    asio::io_context context;
    // Keeps context.run() from returning while nothing is pending; without it the I/O thread would
    // end before the first connect.
    asio::executor_work_guard<asio::io_context::executor_type> work{context.get_executor()};
    std::thread ioThread;

    mutable std::mutex lock; // lockObj_IsConnectSuccess, and everything below
    std::condition_variable signal;
    std::unique_ptr<asio::ip::tcp::socket> theSocket;
    // Names the current link. A completion started under 5 finds 6 after CloseLocked and returns
    // without touching the new link's state.
    uint64_t generation = 0;
    bool inited = false;
    std::string remoteIP;
    int remotePort = 0;
    bool IsconnectSuccess = false;
    bool connectDone = false;   // TimeoutObject
    bool connectResult = false; // what the completion found, even if the link dropped since
    bool stopping = false;
    int64_t totalDataRecLength = 0;
    int32_t lastError = 0;
    int reconnects = 0;
    int failures = 0; // drops in a row, for the pause
    Clock::time_point connectedAt;
    std::vector<uint8_t> buffer = std::vector<uint8_t>(MAX_BUFFER_SIZE);
    // The chunk handed to a waiting ReviceMessage.
    int readers = 0;
    uint64_t chunkSerial = 0;
    std::string chunk;
    bool receiving = false;
    // Reconnects run on their own thread: a connect waits for the I/O thread.
    bool reconnectWanted = false;
    int reconnectPause = 0;
    std::thread reconnector;

    void Start() {
        ioThread = std::thread([this] { context.run(); });
        reconnector = std::thread([this] { ReconnectLoop(); });
    }

    // Sets the flag and closes the socket under the lock, then lets the lock go before joining,
    // since both threads need it to finish. A second call returns at the flag, so the threads are
    // joined once.
    void Stop() {
        {
            std::lock_guard g(lock);
            if (stopping) {
                return;
            }
            stopping = true;
            CloseLocked();
        }
        signal.notify_all();
        reconnector.join();
        // With the socket closed its operations finish as cancelled and the loop runs dry,
        // so every completion (and the reference it holds) is gone after the join.
        work.reset();
        ioThread.join();
    }

    // Expects the lock held. The generation goes up even when there is no socket, and theSocket is
    // null afterwards, which CheckSocketState reads as no link at all.
    void CloseLocked() {
        ++generation;
        IsconnectSuccess = false;
        if (theSocket) {
            asio::error_code ignored;
            theSocket->shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
            theSocket->close(ignored);
            // The socket object is released on the I/O thread, after its completions.
            asio::post(context, [s = std::shared_ptr<asio::ip::tcp::socket>(std::move(theSocket))] {});
        }
    }

    // Replaces the current link, even a working one, and blocks up to waitMs for the outcome. Call
    // it without the lock, which it takes itself and which is not recursive.
    bool Connect(int waitMs) {
        std::unique_lock g(lock);
        if (!inited || stopping) {
            return false;
        }
        asio::error_code ec;
        const asio::ip::address_v4 address = asio::ip::make_address_v4(remoteIP, ec);
        if (ec) {
            lastError = Connection::ToSocketError(ec);
            log::Error("ConnectHelper.CreateConnect : not a numeric address: " + remoteIP);
            return false;
        }
        CloseLocked();
        theSocket = std::make_unique<asio::ip::tcp::socket>(context);
        theSocket->open(asio::ip::tcp::v4(), ec);
        if (ec) {
            lastError = Connection::ToSocketError(ec);
            theSocket.reset();
            return false;
        }
        const timeval sendWait{settings.timeout / 1000, (settings.timeout % 1000) * 1000};
        ::setsockopt(theSocket->native_handle(), SOL_SOCKET, SO_SNDTIMEO, &sendWait, sizeof(sendWait));
        // Cleared before the connect starts, so an earlier result is not taken for this one.
        // OnConnect needs the lock, which is released only inside wait_for, so its signal cannot
        // be missed.
        connectDone = false;
        const uint64_t gen = generation;
        theSocket->async_connect(asio::ip::tcp::endpoint(address, static_cast<uint16_t>(remotePort)),
                                 [self = shared_from_this(), gen](const asio::error_code& e) { self->OnConnect(gen, e); });
        if (!signal.wait_for(g, std::chrono::milliseconds(waitMs), [&] { return connectDone || stopping; }) ||
            !connectDone) {
            CloseLocked(); // gave up: the pending connect is cancelled
            return false;
        }
        return connectResult;
    }

    void OnConnect(uint64_t gen, const asio::error_code& ec) {
        std::lock_guard g(lock);
        if (gen != generation) {
            return;
        }
        IsconnectSuccess = !ec;
        connectResult = IsconnectSuccess;
        lastError = ec ? Connection::ToSocketError(ec) : 0;
        if (IsconnectSuccess) {
            connectedAt = Clock::now();
            BeginReceiveLocked();
        }
        connectDone = true;
        signal.notify_all();
    }

    void BeginReceiveLocked() {
        if (!theSocket) {
            return;
        }
        receiving = true;
        theSocket->async_read_some(asio::buffer(buffer),
                                   [self = shared_from_this(), gen = generation](const asio::error_code& ec,
                                                                                 std::size_t n) {
                                       self->OnReceive(gen, ec, n);
                                   });
    }

    void OnReceive(uint64_t gen, const asio::error_code& ec, std::size_t n) {
        std::lock_guard g(lock);
        if (gen != generation || stopping) {
            return; // closed by us: the loop ends quietly
        }
        receiving = false;
        if (ec || n == 0) {
            lastError = ec ? Connection::ToSocketError(ec) : 0;
            SocketDisconnectedLocked();
            return;
        }
        totalDataRecLength += static_cast<int64_t>(n);
        // Bytes that come while nobody waits in ReviceMessage are counted but not kept. The copy
        // is made before the next read starts, because that read reuses the buffer.
        if (readers > 0) {
            chunk.assign(reinterpret_cast<const char*>(buffer.data()), n);
            ++chunkSerial;
            signal.notify_all();
        }
        BeginReceiveLocked();
    }

    // The peer went away: one reconnect, off the I/O thread (a connect waits for it). Drops
    // that repeat wait longer each time, up to the cap.
    void SocketDisconnectedLocked() {
        IsconnectSuccess = false;
        if (Clock::now() - connectedAt >= std::chrono::milliseconds(settings.stableAfterMs)) {
            failures = 0;
        }
        // With the default settings the pauses run 0, 200, 400, 800 and so on: the seventh drop in
        // a row has failures at 6 and waits 6400, the eighth would give 12800 and is cut to 10000.
        // Holding the shift at 16 keeps 200 << 16, or 13107200, inside an int.
        const int pause = failures == 0 ? 0
                                        : std::min(settings.reconnectPauseMaxMs,
                                                   settings.reconnectPauseMs << std::min(failures - 1, 16));
        ++failures;
        ++reconnects;
        reconnectWanted = true;
        reconnectPause = pause;
        signal.notify_all();
    }

    // One attempt per request: a failed Connect is not repeated here, and the next send or
    // ReviceMessage connects again.
    void ReconnectLoop() {
        while (true) {
            int pause;
            {
                std::unique_lock g(lock);
                signal.wait(g, [&] { return reconnectWanted || stopping; });
                if (stopping) {
                    return;
                }
                reconnectWanted = false;
                pause = reconnectPause;
                if (signal.wait_for(g, std::chrono::milliseconds(pause), [&] { return stopping; })) {
                    return;
                }
            }
            Connect(settings.totalTimeount);
        }
    }

    // The test before a send. A dropped or refused link still has its socket object and gets the
    // shorter recheckTimeout; after a timed-out connect, or before the first, theSocket is null
    // and totalTimeount applies.
    bool CheckSocketState() {
        bool hasSocket;
        {
            std::lock_guard g(lock);
            if (theSocket && IsconnectSuccess) {
                return true;
            }
            hasSocket = theSocket != nullptr;
        }
        return Connect(hasSocket ? settings.recheckTimeout : settings.totalTimeount);
    }

    bool IsSocketConnectedLocked() const {
        if (!theSocket || !IsconnectSuccess) {
            return false;
        }
        pollfd p{theSocket->native_handle(), POLLIN, 0};
        // Asks the system without reading, for at most 1 ms. Only a hang-up or an error counts as
        // down; waiting data does not.
        if (::poll(&p, 1, 1) > 0 && (p.revents & (POLLHUP | POLLERR)) != 0) {
            return false;
        }
        return true;
    }

    bool SendAll(const std::string& bytes) {
        // Held for the whole send, so CloseLocked cannot close the descriptor in the middle;
        // completions wait meanwhile.
        std::lock_guard g(lock);
        if (!theSocket || !IsconnectSuccess) {
            return false;
        }
        const int fd = theSocket->native_handle();
        const auto deadline = Clock::now() + std::chrono::milliseconds(settings.timeout);
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n > 0) {
                sent += static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                // A full send buffer: waits for room, but only for what is left of the deadline,
                // which covers the whole message and not each part.
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
                pollfd p{fd, POLLOUT, 0};
                if (left.count() > 0 && ::poll(&p, 1, static_cast<int>(left.count())) > 0) {
                    continue;
                }
            }
            lastError = Connection::ToSocketError(std::error_code(errno, std::generic_category()));
            break;
        }
        return sent > 0;
    }
};

ConnectHelper::ConnectHelper() : m_impl(std::make_shared<Impl>()) { m_impl->Start(); }

ConnectHelper::~ConnectHelper() { Shutdown(); }

void ConnectHelper::Shutdown() {
    VOR_HOOK(&ConnectHelper::Shutdown, this);
    m_impl->Stop();
}

ConnectHelper::Settings& ConnectHelper::GetSettings() { return m_impl->settings; }

// Only stores the target: a link already up stays on its old address until the next connect.
void ConnectHelper::Init(const std::string& ip, int port) {
    VOR_HOOK(&ConnectHelper::Init, this, ip, port);
    std::lock_guard g(m_impl->lock);
    m_impl->remoteIP = ip;
    m_impl->remotePort = port;
    m_impl->inited = true;
}

bool ConnectHelper::CreateConnect() {
    VOR_HOOK(&ConnectHelper::CreateConnect, this);
    return m_impl->Connect(m_impl->settings.totalTimeount);
}

bool ConnectHelper::SendMessage(const std::string& message) {
    VOR_HOOK(&ConnectHelper::SendMessage, this, message);
    if (message.empty() || !m_impl->CheckSocketState()) {
        return false;
    }
    return m_impl->SendAll(message);
}

void ConnectHelper::SendMessageAsyn(const std::string& message) {
    VOR_HOOK(&ConnectHelper::SendMessageAsyn, this, message);
    if (message.empty() || !m_impl->CheckSocketState()) {
        return;
    }
    const auto size = static_cast<uint32_t>(message.size());
    auto frame = std::make_shared<std::string>();
    frame->reserve(4 + message.size());
    // A message of 300 bytes is 0x0000012C and goes out as 2C 01 00 00.
    for (int i = 0; i < 4; ++i) {
        frame->push_back(static_cast<char>((size >> (8 * i)) & 0xFF));
    }
    frame->append(message);
    std::lock_guard g(m_impl->lock);
    // Checked again, because the lock was free after CheckSocketState and the link may have been
    // closed since. The completion below holds frame, so the bytes stay alive until the write is
    // over.
    if (!m_impl->theSocket) {
        return;
    }
    asio::async_write(*m_impl->theSocket, asio::buffer(*frame), [frame](const asio::error_code&, std::size_t) {});
}

std::optional<std::string> ConnectHelper::ReviceMessage() {
    VOR_HOOK(&ConnectHelper::ReviceMessage, this);
    Impl& impl = *m_impl;
    bool connected;
    {
        std::lock_guard g(impl.lock);
        connected = impl.theSocket != nullptr && impl.IsSocketConnectedLocked();
    }
    if (!connected && !impl.Connect(impl.settings.totalTimeount)) {
        return std::nullopt;
    }
    std::unique_lock g(impl.lock);
    // Noted before waiting, so an older chunk never counts. A drop does not end the wait: a chunk
    // from the link made by the reconnector satisfies it too.
    const uint64_t serial = impl.chunkSerial;
    ++impl.readers;
    const bool got = impl.signal.wait_for(g, std::chrono::milliseconds(impl.settings.totalTimeount),
                                          [&] { return impl.chunkSerial != serial || impl.stopping; }) &&
                     impl.chunkSerial != serial;
    --impl.readers;
    if (!got) {
        return std::nullopt;
    }
    return impl.chunk;
}

void ConnectHelper::ReceiveMessageAsyn() {
    VOR_HOOK(&ConnectHelper::ReceiveMessageAsyn, this);
    std::lock_guard g(m_impl->lock);
    // A read begun by OnConnect is normally pending already, and then this does nothing; two reads
    // at once would write into the same buffer.
    if (m_impl->IsconnectSuccess && !m_impl->receiving) {
        m_impl->BeginReceiveLocked();
    }
}

bool ConnectHelper::IsconnectSuccess() const {
    VOR_HOOK(&ConnectHelper::IsconnectSuccess, this);
    std::lock_guard g(m_impl->lock);
    return m_impl->IsconnectSuccess;
}

int64_t ConnectHelper::TotalDataRecLength() const {
    VOR_HOOK(&ConnectHelper::TotalDataRecLength, this);
    std::lock_guard g(m_impl->lock);
    return m_impl->totalDataRecLength;
}

int ConnectHelper::ReconnectCount() const {
    VOR_HOOK(&ConnectHelper::ReconnectCount, this);
    std::lock_guard g(m_impl->lock);
    return m_impl->reconnects;
}

int32_t ConnectHelper::LastSocketError() const {
    VOR_HOOK(&ConnectHelper::LastSocketError, this);
    std::lock_guard g(m_impl->lock);
    return m_impl->lastError;
}

} // namespace vor::Network
