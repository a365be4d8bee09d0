#include "net/Connection.h"

#include "net/HostLookup.h"
#include "net/NetSettings.h"
#include "net/NetThread.h"
#include "net/NetworkDefine.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

#include <asio/bind_allocator.hpp>
#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace vor::Network {

namespace {

// The outgoing queue's bound: the setting, but never below one largest frame, so that every
// frame the link allows can be sent.
std::size_t SendQueueBytes() {
    return std::max(NetSettings::maxSendQueueBytes(),
                    std::size_t{NetSettings::maxFrameLength()} + NetworkDefine::PACK_HEAD_SIZE);
}

} // namespace

struct Connection::Socket {
    explicit Socket(asio::io_context& context) : socket(context), sendTimer(context) {}
    asio::ip::tcp::socket socket;
    asio::steady_timer sendTimer; // the send timeout of the write in flight
};

// Places the handler that starts the writer in the connection's one slot (a start is only
// posted while none is pending); anything else, or a second request, goes to the heap.
template <class T> class KickAllocator {
public:
    using value_type = T;
    KickAllocator(unsigned char* slot, std::atomic<bool>* used) : m_slot(slot), m_used(used) {}
    template <class U> KickAllocator(const KickAllocator<U>& other) : m_slot(other.m_slot), m_used(other.m_used) {}
    T* allocate(std::size_t n) {
        if (n * sizeof(T) <= 256 && alignof(T) <= alignof(std::max_align_t) && !m_used->exchange(true)) {
            return reinterpret_cast<T*>(m_slot);
        }
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t) {
        if (reinterpret_cast<unsigned char*>(p) == m_slot) {
            m_used->store(false, std::memory_order_release);
        } else {
            ::operator delete(p);
        }
    }
    template <class U> bool operator==(const KickAllocator<U>& other) const { return m_slot == other.m_slot; }
    template <class U> bool operator!=(const KickAllocator<U>& other) const { return m_slot != other.m_slot; }

    unsigned char* m_slot;
    std::atomic<bool>* m_used;
};

std::shared_ptr<Connection> Connection::Create() {
    VOR_HOOK(&Connection::Create);
    return std::shared_ptr<Connection>(new Connection());
}

Connection::Connection()
    : m_buffer(static_cast<std::size_t>(NetworkDefine::MAX_BUFFER_SIZE), uint8_t{0}),
      m_maxFrameLength(NetSettings::maxFrameLength()), m_sendTimeoutMs(NetSettings::sendTimeoutMs()),
      m_maxSendQueueBytes(SendQueueBytes()) {
    // The network thread must outlive every connection, also those held by long-lived
    // statics: starting it here makes it finish construction first and so end last.
    NetThread::Instance();
}

Connection::~Connection() {
    std::lock_guard lock(lockObj);
    if (m_socket) {
        asio::error_code ec;
        m_socket->socket.close(ec);
    }
}

bool Connection::Connected() const {
    VOR_HOOK(&Connection::Connected, this);
    return m_connected.load(std::memory_order_acquire); // no lock: senders must not wait on the receive path
}

void Connection::SetConnected(bool connected) {
    VOR_HOOK(&Connection::SetConnected, this, connected);
    bool waiting = false;
    {
        std::lock_guard send(m_sendMutex);
        m_connected.store(connected, std::memory_order_release);
        KeepChunks(m_outgoing);
        m_outgoingBytes = 0;
        m_inFlightBytes = 0;
        waiting = std::exchange(m_roomNeeded, 0) != 0;
        m_sending = false;
    }
    if (waiting && !connected) {
        NotifyRoom(); // the waiting sender finds the link gone and settles what waited
    }
}

void Connection::KeepChunks(std::vector<std::vector<uint8_t>>& chunks) {
    VOR_HOOK(&Connection::KeepChunks, this, chunks);
    // a few emptied chunks serve the next sends; a burst's storage is let go
    for (std::vector<uint8_t>& chunk : chunks) {
        if (m_freeChunks.size() < kKeptChunks && chunk.capacity() == kChunkSize) {
            chunk.clear();
            m_freeChunks.push_back(std::move(chunk));
        }
    }
    chunks.clear();
}

bool Connection::Connecting() const {
    VOR_HOOK(&Connection::Connecting, this);
    std::lock_guard lock(lockObj);
    return m_socket != nullptr && connectStatus() == NetworkStatus::Connecting;
}

NetworkImp::ReceiveDataHandle Connection::ReceiveHandle() const {
    VOR_HOOK(&Connection::ReceiveHandle, this);
    std::lock_guard lock(lockObj);
    return m_receiveHandle;
}

void Connection::SetReceiveHandle(NetworkImp::ReceiveDataHandle handle) {
    VOR_HOOK(&Connection::SetReceiveHandle, this, handle);
    std::lock_guard lock(lockObj);
    m_receiveHandle = std::move(handle);
}

void Connection::SetReceiveFramesHandle(NetworkImp::ReceiveFramesHandle handle) {
    VOR_HOOK(&Connection::SetReceiveFramesHandle, this, handle);
    std::lock_guard lock(lockObj);
    m_receiveFramesHandle = std::move(handle);
}

NetworkImp::NetworkStatusHandle Connection::StatusHandle() const {
    VOR_HOOK(&Connection::StatusHandle, this);
    std::lock_guard lock(lockObj);
    return m_statusHandle;
}

void Connection::SetStatusHandle(NetworkImp::NetworkStatusHandle handle) {
    VOR_HOOK(&Connection::SetStatusHandle, this, handle);
    std::lock_guard lock(lockObj);
    m_statusHandle = std::move(handle);
}

void Connection::SetReceiveGate(const std::atomic<bool>* paused) {
    VOR_HOOK(&Connection::SetReceiveGate, this, paused);
    std::lock_guard lock(lockObj);
    m_receiveGate = paused;
}

void Connection::ResumeReceive() {
    VOR_HOOK(&Connection::ResumeReceive, this);
    // Always posted: the network thread may be between seeing the gate closed and recording
    // the pause; under the lock the handler sees the outcome.
    asio::post(NetThread::Instance().Context(), [self = shared_from_this()] {
        std::lock_guard lock(self->lockObj);
        if (!self->m_receivePaused.load(std::memory_order_acquire) || !self->m_socket || !self->m_IsConnectSuccess) {
            return; // closed meanwhile, or already reading
        }
        if (self->Gated()) {
            return; // full again: the next drain resumes
        }
        self->m_receivePaused.store(false, std::memory_order_release);
        self->ContinueReceive(self->m_generation); // frames left in the buffer first
    });
}

void Connection::StatusChange(NetworkStatus status) {
    VOR_HOOK(&Connection::StatusChange, this, status);
    m_connectStatus.store(status, std::memory_order_release);
    if (m_statusHandle) {
        m_statusHandle(status);
    }
}

void Connection::Connect(const std::string& hostname, int32_t port, int32_t timeout) {
    VOR_HOOK(&Connection::Connect, this, hostname, port, timeout);
    std::lock_guard lock(lockObj);
    if (m_connect) {
        log::Info("Connection.Connect : a connection is already being made"); // one connect at a time
        return;
    }
    StatusChange(NetworkStatus::Connecting);
    std::string host = HostLookup::GetHostByName(hostname);
    if (m_socket) {
        Close();
    }
    asio::io_context& context = NetThread::Instance().Context();
    m_socket = std::make_unique<Socket>(context);
    m_connect = true;
    m_sendTimeoutMs = NetSettings::sendTimeoutMs();
    m_maxSendQueueBytes.store(SendQueueBytes(), std::memory_order_relaxed);
    const uint64_t generation = ++m_generation;
    m_liveGeneration.store(generation, std::memory_order_release);
    // Resolution may block on DNS, so it runs on the network thread, outside the lock.
    asio::post(context, [self = shared_from_this(), generation, host = std::move(host), port] {
        self->BeginConnect(generation, host, port);
    });
}

void Connection::BeginConnect(uint64_t generation, const std::string& host, int32_t port) {
    VOR_HOOK(&Connection::BeginConnect, this, generation, host, port);
    std::string address = host;
    ADDRESSFAM family = ADDRESSFAM::IPv4;
    if (HasIPv4Literal(host)) {
        GetIPType(host, address, family);
    } else {
        auto v6 = GetIPAddress(host, ADDRESSFAM::IPv6);
        if (v6 && !v6->empty()) {
            address = *v6;
            family = ADDRESSFAM::IPv6;
        } else {
            auto v4 = GetIPAddress(host, ADDRESSFAM::IPv4);
            if (v4 && !v4->empty()) {
                address = *v4;
            } else {
                log::Error("Can't get IP address " + host);
            }
        }
    }

    std::lock_guard lock(lockObj);
    if (generation != m_generation || !m_connect || !m_socket) {
        return; // closed or restarted meanwhile
    }
    asio::error_code ec;
    asio::ip::address ip = asio::ip::make_address(address, ec);
    if (!ec && (port < 0 || port > 65535)) {
        ec = asio::error::invalid_argument;
    }
    if (!ec) {
        m_socket->socket.open(family == ADDRESSFAM::IPv6 ? asio::ip::tcp::v6() : asio::ip::tcp::v4(), ec);
    }
    if (ec) {
        Close();
        StatusChange(NetworkStatus::CreateFail);
        return;
    }
    asio::ip::tcp::endpoint endpoint(ip, static_cast<uint16_t>(port));
    m_socket->socket.async_connect(endpoint, [self = shared_from_this(), generation](const asio::error_code& e) {
        self->onConnectCallback(generation, e);
    });
}

void Connection::onConnectCallback(uint64_t generation, const std::error_code& ec) {
    VOR_HOOK(&Connection::onConnectCallback, this, generation, ec);
    std::lock_guard lock(lockObj);
    if (generation != m_generation || !m_connect || !m_socket) {
        return; // no pending connect, or one already handled
    }
    // Cleared on failure too, so that the same object can connect again.
    m_connect = false;
    if (ec) {
        onException(ToSocketError(ec));
        m_IsConnectSuccess = false;
        return;
    }
    m_IsConnectSuccess = true;
    SetConnected(true);
    BeginReceive();
    StatusChange(NetworkStatus::Connected);
}

void Connection::BeginReceive() {
    VOR_HOOK(&Connection::BeginReceive, this);
    const auto offset = static_cast<std::size_t>(m_pos);
    m_socket->socket.async_read_some(
        asio::buffer(m_buffer.data() + offset, m_buffer.size() - offset),
        [self = shared_from_this(), generation = m_generation](const asio::error_code& ec, std::size_t bytes) {
            self->onReceiveCallback(generation, ec, bytes);
        });
}

void Connection::onReceiveCallback(uint64_t generation, const std::error_code& ec, std::size_t bytes) {
    VOR_HOOK(&Connection::onReceiveCallback, this, generation, ec, bytes);
    std::lock_guard lock(lockObj);
    if (generation != m_generation || !m_socket || !m_IsConnectSuccess) {
        return; // closed meanwhile: the loop ends quietly
    }
    if (ec == asio::error::eof || (!ec && bytes == 0)) {
        // the peer closed its side: one break, no further receives
        Close();
        StatusChange(NetworkStatus::ConnectBreak);
        return;
    }
    if (ec) {
        onException(ToSocketError(ec));
        return;
    }
    m_pos += static_cast<int32_t>(bytes);
    ContinueReceive(generation);
}

void Connection::ContinueReceive(uint64_t generation) {
    VOR_HOOK(&Connection::ContinueReceive, this, generation);
    for (;;) {
        const int32_t consumed = onParse({m_buffer.data(), static_cast<std::size_t>(m_pos)}, m_pos);
        if (consumed < 0 || generation != m_generation) {
            return;
        }
        const int32_t rest = m_pos - consumed;
        if (rest > 0 && consumed > 0) {
            std::memmove(m_buffer.data(), m_buffer.data() + consumed, static_cast<std::size_t>(rest));
        }
        m_pos = rest;
        if (Gated()) {
            // the owner's queue is full: the rest of the buffer and the socket wait until it drains
            m_receivePaused.store(true, std::memory_order_release);
            return;
        }
        if (m_pos < NetworkDefine::PACK_HEAD_SIZE) {
            break;
        }
        const uint32_t length = ReadLength(m_buffer.data());
        if (length >= kMinFrameLength && length <= m_maxFrameLength &&
            static_cast<uint32_t>(m_pos - NetworkDefine::PACK_HEAD_SIZE) < length) {
            // a partial frame of a checked length: room for all of it, then read on
            const std::size_t need = NetworkDefine::PACK_HEAD_SIZE + std::size_t{length};
            if (need > m_buffer.size()) {
                m_buffer.resize(need);
            }
            break;
        }
        // a whole frame (or a length the splitter has yet to reject) is here already: the gate
        // stopped the parse and has opened again
    }
    BeginReceive();
}

int32_t Connection::onParse(std::span<const uint8_t> data, int32_t size) {
    VOR_HOOK(&Connection::onParse, this, data, size);
    std::lock_guard lock(lockObj);
    const int64_t total = std::clamp<int64_t>(size, 0, static_cast<int64_t>(data.size()));
    if (total < NetworkDefine::PACK_HEAD_SIZE) {
        return 0;
    }
    const std::span<const uint8_t> bytes = data.first(static_cast<std::size_t>(total));
    const uint32_t maxLength = m_maxFrameLength;
    if (m_receiveFramesHandle) {
        // The owner cuts the frames in the same pass as it takes them; what it stopped at is
        // judged here as the loop below judges it.
        const int64_t s = std::clamp<int64_t>(m_receiveFramesHandle(bytes, 0, maxLength), 0, total);
        if (total - s < NetworkDefine::PACK_HEAD_SIZE || (s > 0 && Gated())) {
            return static_cast<int32_t>(s); // with the gate closed the rest waits until reading resumes
        }
        const uint32_t length = ReadLength(bytes.data() + s);
        return AllowedLength(length, maxLength) ? static_cast<int32_t>(s) : BreakOnLength(length);
    }
    int64_t s = 0;
    for (;;) {
        const uint32_t length = ReadLength(bytes.data() + s);
        if (!AllowedLength(length, maxLength)) [[unlikely]] {
            return BreakOnLength(length);
        }
        const int64_t next = s + NetworkDefine::PACK_HEAD_SIZE + length;
        if (next > total) {
            return static_cast<int32_t>(s); // the frame is not all here yet
        }
        if (m_receiveHandle) {
            m_receiveHandle(bytes, static_cast<int32_t>(s), length);
        }
        if (total - next < NetworkDefine::PACK_HEAD_SIZE || Gated()) {
            return static_cast<int32_t>(next); // with the gate closed the rest waits until reading resumes
        }
        s = next;
    }
}

int32_t Connection::BreakOnLength(uint32_t length) {
    VOR_HOOK(&Connection::BreakOnLength, this, length);
    // the splitter's line, whichever way the frames were handed over
    log::ErrorAt("Connection.onParse", "frame length " + std::to_string(length) + " outside " +
                                           std::to_string(kMinFrameLength) + ".." + std::to_string(m_maxFrameLength));
    Close();
    StatusChange(NetworkStatus::ConnectBreak);
    return -1;
}

int32_t Connection::Send(std::span<const uint8_t> buffer) {
    VOR_HOOK(&Connection::Send, this, buffer);
    enum class Outcome { NoLink, TooLarge, NoRoom, Queued } outcome = Outcome::NoLink;
    bool start = false;
    uint64_t generation = 0;
    const std::size_t bound = m_maxSendQueueBytes.load(std::memory_order_relaxed);
    {
        std::lock_guard send(m_sendMutex);
        if (!m_connected.load(std::memory_order_acquire)) {
            outcome = Outcome::NoLink;
        } else if (buffer.size() > bound) {
            outcome = Outcome::TooLarge;
        } else if (m_outgoingBytes + m_inFlightBytes + buffer.size() > bound) {
            // the sender keeps the frame; the writer calls back once it fits
            m_roomNeeded = buffer.size();
            outcome = Outcome::NoRoom;
        } else {
            // appended to the open chunk, or a new one: no copy of what is queued already
            if (m_outgoing.empty() || m_outgoing.back().capacity() - m_outgoing.back().size() < buffer.size()) {
                std::vector<uint8_t> chunk;
                if (buffer.size() <= kChunkSize && !m_freeChunks.empty()) {
                    chunk = std::move(m_freeChunks.back());
                    m_freeChunks.pop_back();
                } else {
                    chunk.reserve(std::max(kChunkSize, buffer.size()));
                }
                m_outgoing.push_back(std::move(chunk));
            }
            m_outgoing.back().insert(m_outgoing.back().end(), buffer.begin(), buffer.end());
            m_outgoingBytes += buffer.size();
            start = !std::exchange(m_sending, true);
            generation = m_liveGeneration.load(std::memory_order_acquire);
            outcome = Outcome::Queued;
        }
    }
    switch (outcome) {
    case Outcome::NoLink: {
        std::lock_guard lock(lockObj);
        Close();
        StatusChange(NetworkStatus::ConnectAbort);
        return 0;
    }
    case Outcome::TooLarge:
        VOR_ERROR("frame of " + std::to_string(buffer.size()) + " bytes is larger than the outgoing queue (" +
                  std::to_string(bound) + " bytes); not sent");
        return -1;
    case Outcome::NoRoom:
        return kNoRoom;
    case Outcome::Queued:
        break;
    }
    if (start) {
        // the writer's start lives in the connection's slot: no allocation per send
        asio::post(NetThread::Instance().Context(),
                   asio::bind_allocator(KickAllocator<char>(m_kickSlot, &m_kickSlotUsed),
                                        [self = shared_from_this(), generation] { self->BeginSend(generation); }));
    }
    return 1;
}

std::size_t Connection::PendingSendBytes() const {
    VOR_HOOK(&Connection::PendingSendBytes, this);
    std::lock_guard send(m_sendMutex);
    return m_outgoingBytes + m_inFlightBytes;
}

void Connection::SetRoomHandle(std::function<void()> handle) {
    VOR_HOOK(&Connection::SetRoomHandle, this, handle);
    std::lock_guard send(m_sendMutex);
    m_roomHandle = std::move(handle);
}

bool Connection::RoomFreed() {
    VOR_HOOK(&Connection::RoomFreed, this);
    if (m_roomNeeded == 0 ||
        m_outgoingBytes + m_inFlightBytes + m_roomNeeded > m_maxSendQueueBytes.load(std::memory_order_relaxed)) {
        return false;
    }
    m_roomNeeded = 0;
    return true;
}

void Connection::NotifyRoom() {
    VOR_HOOK(&Connection::NotifyRoom, this);
    // posted: the sender takes its own lock first, which must not wait under the connection's
    asio::post(NetThread::Instance().Context(), [self = shared_from_this()] {
        std::function<void()> handle;
        {
            std::lock_guard send(self->m_sendMutex);
            handle = self->m_roomHandle;
        }
        if (handle) {
            handle();
        }
    });
}

void Connection::BeginSend(uint64_t generation) {
    VOR_HOOK(&Connection::BeginSend, this, generation);
    std::lock_guard lock(lockObj);
    if (generation != m_generation || !m_socket || !m_IsConnectSuccess || m_writing) {
        return; // closed meanwhile (Close has reset the writer), or the write in flight continues
    }
    {
        std::lock_guard send(m_sendMutex);
        m_inFlight.swap(m_outgoing); // m_inFlight is empty between writes
        m_inFlightBytes = std::exchange(m_outgoingBytes, 0);
        if (m_inFlight.empty()) {
            m_sending = false;
            return;
        }
    }
    m_inFlightWritten = 0;
    m_writing = true;
    ArmSendTimeout(generation);
    WriteSome(generation);
}

void Connection::ArmSendTimeout(uint64_t generation) {
    VOR_HOOK(&Connection::ArmSendTimeout, this, generation);
    // a new serial retires the wait before it (its handler sees another serial)
    const uint64_t serial = ++m_sendSerial;
    m_socket->sendTimer.expires_after(std::chrono::milliseconds(m_sendTimeoutMs));
    m_socket->sendTimer.async_wait([self = shared_from_this(), generation, serial](const asio::error_code& ec) {
        self->onSendTimeout(generation, serial, ec);
    });
}

void Connection::WriteSome(uint64_t generation) {
    VOR_HOOK(&Connection::WriteSome, this, generation);
    // One write at a time, each started under the lock after checking the socket is still
    // this generation's (a composed write would go on on a socket closed meanwhile).
    m_inFlightBuffers.clear();
    std::size_t skip = m_inFlightWritten;
    for (const std::vector<uint8_t>& chunk : m_inFlight) {
        if (skip >= chunk.size()) {
            skip -= chunk.size();
            continue;
        }
        m_inFlightBuffers.emplace_back(chunk.data() + skip, chunk.size() - skip);
        skip = 0;
    }
    m_socket->socket.async_write_some(
        m_inFlightBuffers, [self = shared_from_this(), generation](const asio::error_code& ec, std::size_t bytes) {
            self->onSendCallback(generation, ec, bytes);
        });
}

void Connection::onSendCallback(uint64_t generation, const std::error_code& ec, std::size_t bytes) {
    VOR_HOOK(&Connection::onSendCallback, this, generation, ec, bytes);
    std::lock_guard lock(lockObj);
    if (!ec && generation == m_generation && m_socket) {
        m_inFlightWritten += bytes;
        bool rest = false;
        bool room = false;
        {
            std::lock_guard send(m_sendMutex);
            m_inFlightBytes -= std::min(bytes, m_inFlightBytes);
            rest = m_inFlightBytes > 0;
            room = RoomFreed();
        }
        if (room) {
            NotifyRoom();
        }
        if (rest) {
            if (bytes > 0) {
                ArmSendTimeout(generation); // the socket took some: the time-out counts from now
            }
            WriteSome(generation); // the rest of this write
            return;
        }
    }
    // the chunks written (or abandoned by a close) are free again only now
    m_writing = false;
    {
        std::lock_guard send(m_sendMutex);
        KeepChunks(m_inFlight);
        m_inFlightBytes = 0;
    }
    if (generation != m_generation || !m_socket) {
        if (m_socket && m_IsConnectSuccess) {
            BeginSend(m_generation); // a new socket's sends waited for the old write
        }
        return;
    }
    ++m_sendSerial; // this write's timeout no longer applies
    m_socket->sendTimer.cancel();
    if (ec) {
        m_netErrorCode.store(ToSocketError(ec), std::memory_order_release);
        Close();
        StatusChange(NetworkStatus::ConnectAbort);
        return;
    }
    BeginSend(generation); // what was queued meanwhile, or the writer stops
}

void Connection::onSendTimeout(uint64_t generation, uint64_t serial, const std::error_code& ec) {
    VOR_HOOK(&Connection::onSendTimeout, this, generation, serial, ec);
    std::lock_guard lock(lockObj);
    if (ec || generation != m_generation || serial != m_sendSerial || !m_socket) {
        return; // cancelled, or the write completed
    }
    m_netErrorCode.store(10060, std::memory_order_release); // timed out
    std::size_t waiting = 0;
    {
        std::lock_guard send(m_sendMutex);
        waiting = m_inFlightBytes + m_outgoingBytes;
    }
    VOR_ERROR(std::to_string(waiting) + " bytes not taken by the socket within " + std::to_string(m_sendTimeoutMs) +
              " ms");
    Close();
    StatusChange(NetworkStatus::ConnectAbort);
}

void Connection::Close() {
    VOR_HOOK(&Connection::Close, this);
    std::lock_guard lock(lockObj);
    ++m_generation; // completions still queued for the old socket find a new generation
    m_liveGeneration.store(m_generation, std::memory_order_release);
    m_receivePaused.store(false, std::memory_order_release);
    if (!m_socket) {
        m_connect = false;
        return;
    }
    const bool wasConnected = m_IsConnectSuccess;
    m_IsConnectSuccess = false;
    SetConnected(false); // the write in flight keeps its chunks until its completion
    asio::error_code ignored;
    if (wasConnected) {
        m_socket->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    }
    m_socket->socket.close(ignored);
    m_socket.reset();
    if (m_buffer.size() != static_cast<std::size_t>(NetworkDefine::MAX_BUFFER_SIZE)) {
        m_buffer.assign(static_cast<std::size_t>(NetworkDefine::MAX_BUFFER_SIZE), uint8_t{0});
        m_buffer.shrink_to_fit();
    } else {
        std::fill(m_buffer.begin(), m_buffer.end(), uint8_t{0});
    }
    m_pos = 0;
    m_connect = false;
}

void Connection::DisConnect() {
    VOR_HOOK_AS(void(Connection::*)(), &Connection::DisConnect, this);
    std::lock_guard lock(lockObj);
    if (m_socket) {
        Close();
        StatusChange(NetworkStatus::DisConnect);
    }
}

void Connection::DisConnect(NetworkStatus status) {
    VOR_HOOK_AS(void(Connection::*)(NetworkStatus), &Connection::DisConnect, this, status);
    std::lock_guard lock(lockObj);
    if (m_socket) {
        Close();
        StatusChange(status);
    }
}

void Connection::DisConnectGM(NetworkStatus status) {
    VOR_HOOK(&Connection::DisConnectGM, this, status);
    std::lock_guard lock(lockObj);
    Close();
    StatusChange(status);
}

void Connection::onException(int32_t errorCode) {
    VOR_HOOK(&Connection::onException, this, errorCode);
    std::lock_guard lock(lockObj);
    m_netErrorCode.store(errorCode, std::memory_order_release);
    NetworkStatus status = NetworkStatus::ConnectBreak;
    switch (errorCode) {
    case 10035: // would block
    case 10004: // interrupted
        return;
    case 10050: // network down
    case 10051: // network unreachable
    case 10053: // aborted by the local host
    case 10058: // shut down
    case 10060: // timed out
        status = NetworkStatus::ConnectAbort;
        break;
    case 10038: // not a socket
        status = NetworkStatus::ForceConnect;
        break;
    case 10061: // refused
        status = NetworkStatus::NoServer;
        break;
    case -1: // the socket object was disposed
        status = NetworkStatus::Disposed;
        break;
    case -2: // not a socket error: the socket stays
        StatusChange(NetworkStatus::ConnectFail);
        return;
    default:
        break;
    }
    Close();
    StatusChange(status);
}

int32_t Connection::ToSocketError(const std::error_code& ec) {
    VOR_HOOK(&Connection::ToSocketError, ec);
    if (ec.category() == asio::error::get_netdb_category()) {
        return 11001; // host not found
    }
    if (ec.category() == asio::error::get_misc_category()) {
        return ec == asio::error::eof ? 10054 : -2;
    }
    if (ec.category() != asio::error::get_system_category() && ec.category() != std::generic_category()) {
        return -2;
    }
    switch (ec.value()) {
    case EINTR:
        return 10004;
    case EBADF:
    case ECANCELED:
        return -1; // the socket went away under the operation
    case EACCES:
        return 10013;
    case EFAULT:
        return 10014;
    case EINVAL:
        return 10022;
    case EMFILE:
        return 10024;
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
        return 10035;
    case EINPROGRESS:
        return 10036;
    case EALREADY:
        return 10037;
    case ENOTSOCK:
        return 10038;
    case EDESTADDRREQ:
        return 10039;
    case EMSGSIZE:
        return 10040;
    case EPROTOTYPE:
        return 10041;
    case ENOPROTOOPT:
        return 10042;
    case EPROTONOSUPPORT:
        return 10043;
    case EOPNOTSUPP:
        return 10045;
    case EAFNOSUPPORT:
        return 10047;
    case EADDRINUSE:
        return 10048;
    case EADDRNOTAVAIL:
        return 10049;
    case ENETDOWN:
        return 10050;
    case ENETUNREACH:
        return 10051;
    case ENETRESET:
        return 10052;
    case ECONNABORTED:
        return 10053;
    case ECONNRESET:
    case EPIPE: // the peer is gone: reads as a reset
        return 10054;
    case ENOBUFS:
        return 10055;
    case EISCONN:
        return 10056;
    case ENOTCONN:
        return 10057;
    case ESHUTDOWN:
        return 10058;
    case ETIMEDOUT:
        return 10060;
    case ECONNREFUSED:
        return 10061;
    case EHOSTDOWN:
        return 10064;
    case EHOSTUNREACH:
        return 10065;
    default:
        return 10054; // an unlisted socket error breaks the link
    }
}

std::optional<std::string> Connection::GetIPAddress(const std::string& hostName, ADDRESSFAM AF) {
    VOR_HOOK(&Connection::GetIPAddress, hostName, AF);
    if (hostName.empty()) {
        return std::nullopt;
    }
    if (AF == ADDRESSFAM::IPv6 && !HostLookup::SupportsIPv6()) {
        return std::nullopt;
    }
    std::string error;
    const std::vector<std::string> addresses = HostLookup::Resolve(hostName, error);
    if (!error.empty()) {
        log::Error("GetIPAddress error: " + error);
    }
    std::string found;
    for (const std::string& text : addresses) {
        asio::error_code ec;
        const asio::ip::address address = asio::ip::make_address(text, ec);
        if (!ec && (AF == ADDRESSFAM::IPv6 ? address.is_v6() : address.is_v4())) {
            found = text;
        }
    }
    return found;
}

void Connection::GetIPType(const std::string& serverIp, std::string& newServerIp, ADDRESSFAM& IPType) {
    VOR_HOOK(&Connection::GetIPType, serverIp, newServerIp, IPType);
    newServerIp = serverIp;
    IPType = ADDRESSFAM::IPv4;
    const std::string answer = GetIPv6(serverIp);
    const std::size_t split = answer.find("&&");
    if (split == std::string::npos) {
        return;
    }
    const std::size_t end = answer.find("&&", split + 2);
    const std::string second = answer.substr(split + 2, end == std::string::npos ? std::string::npos : end - split - 2);
    if (second == "ipv6") {
        newServerIp = answer.substr(0, split);
        IPType = ADDRESSFAM::IPv6;
    }
}

std::string Connection::GetIPv6(const std::string& host) {
    VOR_HOOK(&Connection::GetIPv6, host);
    return host + "&&ipv4"; // this platform never asks for an IPv6 replacement
}

bool Connection::HasIPv4Literal(const std::string& host) {
    VOR_HOOK(&Connection::HasIPv4Literal, host);
    // Four groups of one to three digits joined by dots, between word boundaries.
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    auto isWord = [&](char c) { return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    const std::size_t n = host.size();
    for (std::size_t start = 0; start < n; ++start) {
        if (!isDigit(host[start]) || (start > 0 && isWord(host[start - 1]))) {
            continue;
        }
        std::size_t at = start;
        int groups = 0;
        while (groups < 4) {
            std::size_t run = 0;
            while (at + run < n && isDigit(host[at + run])) {
                ++run;
            }
            if (run == 0 || run > 3) {
                break;
            }
            at += run;
            ++groups;
            if (groups < 4) {
                if (at >= n || host[at] != '.') {
                    break;
                }
                ++at;
            }
        }
        if (groups == 4 && (at >= n || !isWord(host[at]))) {
            return true;
        }
    }
    return false;
}

} // namespace vor::Network
