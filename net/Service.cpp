#include "net/Service.h"

#include "core/crypto/CRC32.h"
#include "core/crypto/EncryptInfo.h"
#include "messages/CmdCode.h"
#include "messages/login.rec.h"
#include "net/CmdConfig.h"
#include "net/NetSettings.h"
#include "net/NetworkDefine.h"
#include "net/NetworkParse.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstring>

namespace vor::Network {

namespace {

int32_t ReadLittleEndian32(const uint8_t* p) {
    return static_cast<int32_t>(uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) |
                                (uint32_t{p[3]} << 24));
}

// Readers kept for reuse, the largest buffer a kept reader may hold, and the storage one
// handed-back batch may keep in all (the pool holds at most three batches).
constexpr std::size_t kPoolSize = 1024;
constexpr std::size_t kPooledCapacity = std::size_t{64} * 1024;
constexpr std::size_t kPoolBytes = std::size_t{4} * 1024 * 1024;
// What a queued reader costs beyond its payload, for the byte bound.
constexpr std::size_t kReaderOverhead = sizeof(BufferReader) + 2 * sizeof(void*);

// A reader going back to the receive path keeps its storage within the budget; storage past it
// is let go (the reader itself is kept).
void KeepStorage(BufferReader& reader, std::size_t& batchBytes) {
    const std::size_t capacity = reader.stream().Capacity();
    if (capacity > kPooledCapacity || batchBytes + capacity > kPoolBytes) [[unlikely]] {
        reader.stream().Release();
    } else {
        batchBytes += capacity;
    }
}

// Puts a dispatched reader into the batch going back to the receive path.
void KeepReader(std::unique_ptr<BufferReader>& reader, Service::MessageList& batch, std::size_t& batchBytes) {
    if (!reader || batch.size() >= kPoolSize) {
        return;
    }
    KeepStorage(*reader, batchBytes);
    batch.push_back(std::move(reader));
}

// The same for a whole handed-back list taken as the batch: the readers its caller took out
// leave gaps that close up, and those past the pool's size go.
void KeepBatch(Service::MessageList& batch, std::size_t& batchBytes) {
    std::unique_ptr<BufferReader>* const readers = batch.data();
    const std::size_t count = batch.size();
    std::size_t kept = 0;
    std::size_t bytes = batchBytes;
    for (std::size_t i = 0; i < count && kept < kPoolSize; ++i) {
        BufferReader* reader = readers[i].get();
        if (reader == nullptr) [[unlikely]] {
            continue;
        }
        KeepStorage(*reader, bytes);
        if (kept != i) [[unlikely]] {
            readers[kept] = std::move(readers[i]);
        }
        ++kept;
    }
    batch.resize(kept);
    batchBytes = bytes;
}

} // namespace

std::recursive_mutex Service::s_lockObject;

Service::Service()
    : m_ring(std::bit_ceil(std::max(NetSettings::maxQueueLength(), NetSettings::kDefaultMaxQueueLength))),
      m_ringMask(m_ring.size() - 1), m_receiveCipher(EncryptInfo::Instance()) {
    m_pump = std::make_shared<SendPump>();
    m_pump->service = this;
    CreateConnection();
}

Service::~Service() {
    {
        // waits for a pump running on the network thread
        std::lock_guard lock(s_lockObject);
        std::lock_guard alive(m_pump->mutex);
        m_pump->service = nullptr;
    }
    Dispose();
    // no receive path runs any more: the readers still queued go
    for (uint64_t i = m_head.load(std::memory_order_relaxed); i != m_tail.load(std::memory_order_relaxed); ++i) {
        delete m_ring[i & m_ringMask];
    }
}

std::shared_ptr<Connection> Service::Current() const {
    VOR_HOOK(&Service::Current, this);
    std::lock_guard lock(m_stateMutex);
    return m_connection;
}

void Service::SetConnection(std::shared_ptr<Connection> connection) {
    VOR_HOOK(&Service::SetConnection, this, connection);
    std::shared_ptr<Connection> old;
    {
        std::lock_guard lock(m_stateMutex);
        old = std::exchange(m_connection, std::move(connection));
    }
    // `old` may be the last owner: its destructor takes the connection's lock, which must not
    // happen under m_stateMutex.
}

void Service::CreateConnection() {
    VOR_HOOK(&Service::CreateConnection, this);
    if (!NetSettings::isHandleWeakNetwork()) {
        m_cmdIndex = 0;
    }
    auto connection = Connection::Create();
    connection->SetStatusHandle([this](NetworkStatus status) { onStatusChanged(status); });
    connection->SetReceiveFramesHandle([this](std::span<const uint8_t> data, int64_t begin, uint32_t maxLength) {
        return onReceiveFrames(data, begin, maxLength);
    });
    connection->SetReceiveGate(&m_receivePaused);
    connection->SetRoomHandle([pump = m_pump] {
        std::lock_guard lock(s_lockObject); // the send lock first, as every sender takes it
        std::lock_guard alive(pump->mutex);
        if (pump->service != nullptr) {
            pump->service->PumpSendQueue();
        }
    });
    SetConnection(std::move(connection));
}

void Service::DoConnect(const std::string& ipString, int32_t port) {
    VOR_HOOK(&Service::DoConnect, this, ipString, port);
    std::lock_guard lock(s_lockObject);
    if (m_connection && m_connection->Connected()) {
        Disconnect();
    }
    if (!m_connection) {
        CreateConnection(); // after Dispose
    }
    {
        std::lock_guard state(m_stateMutex);
        m_lastAddress = ipString;
        m_lastPort = port;
    }
    // The receive path reads the header layout without the send lock.
    m_platformPeer.store(NetSettings::IsPlatformServer(ipString, port), std::memory_order_release);
    m_connection->Connect(ipString, port, 0);
    m_agreementQueue.clear();
    m_waitEncryptQueue.clear();
    m_sendQueue.clear();
    m_resendPending = false;
    m_isNetWorking.store(false, std::memory_order_release);
    if (NetSettings::isHandleWeakNetwork()) {
        ResetWeakNetCache();
    }
}

void Service::ReConnect() {
    VOR_HOOK(&Service::ReConnect, this);
    std::lock_guard lock(s_lockObject);
    if (m_connection) {
        m_connection->DisConnect();
        m_connection->SetStatusHandle(nullptr);
        m_connection->SetReceiveFramesHandle(nullptr);
        m_connection->SetReceiveGate(nullptr);
        m_connection->SetRoomHandle(nullptr);
    }
    SettleSendQueue(); // before the resend queue is looked at
    // what waits to go out again leaves before anything sent from now on
    m_resendPending = !m_agreementQueue.empty() || !m_waitEncryptQueue.empty();
    CreateConnection(); // resets the index counter when weak-network handling is off
    m_connection->Connect(m_lastAddress, m_lastPort, 0);
    m_isNetWorking.store(false, std::memory_order_release);
}

void Service::Disconnect() {
    VOR_HOOK_AS(void(Service::*)(), &Service::Disconnect, this);
    std::lock_guard lock(s_lockObject);
    if (m_connection && !m_lastAddress.empty()) {
        m_connection->DisConnect();
    }
}

void Service::Disconnect(NetworkStatus status) {
    VOR_HOOK_AS(void(Service::*)(NetworkStatus), &Service::Disconnect, this, status);
    if (auto connection = Current()) {
        connection->DisConnect(status);
    }
}

void Service::DisconnectGM() {
    VOR_HOOK(&Service::DisconnectGM, this);
    if (auto connection = Current()) {
        connection->DisConnect(NetworkStatus::ConnectAbort);
    }
}

void Service::Dispose() {
    VOR_HOOK(&Service::Dispose, this);
    std::lock_guard lock(s_lockObject);
    if (m_connection) {
        // After Close no completion of this connection calls back into the service.
        m_connection->Close();
        m_connection->SetStatusHandle(nullptr);
        m_connection->SetReceiveFramesHandle(nullptr);
        m_connection->SetReceiveGate(nullptr);
        m_connection->SetRoomHandle(nullptr);
        SetConnection(nullptr);
    }
    m_sendQueue.clear();
}

bool Service::Connected() const {
    VOR_HOOK(&Service::Connected, this);
    auto connection = Current();
    return connection && connection->Connected();
}

std::string Service::Ip() const {
    VOR_HOOK(&Service::Ip, this);
    std::lock_guard lock(m_stateMutex);
    return m_lastAddress;
}

int32_t Service::Port() const {
    VOR_HOOK(&Service::Port, this);
    std::lock_guard lock(m_stateMutex);
    return m_lastPort;
}

int32_t Service::GetNetErrorCode() const {
    VOR_HOOK(&Service::GetNetErrorCode, this);
    auto connection = Current();
    return connection ? connection->NetErrorCode() : 0;
}

void Service::SetNetState(bool state) {
    VOR_HOOK(&Service::SetNetState, this, state);
    m_isNetWorking.store(state, std::memory_order_release);
}

void Service::ResetWeakNetCache() {
    VOR_HOOK(&Service::ResetWeakNetCache, this);
    std::lock_guard lock(s_lockObject);
    m_cmdIndex = 0;
    m_lastSendIndex = 0;
    m_lastReceivedIndex.store(0, std::memory_order_release);
    m_agreementQueue.clear();
}

int Service::AddNetworkStatusChanged(NetworkImp::NetworkStatusHandle listener) {
    VOR_HOOK(&Service::AddNetworkStatusChanged, this, listener);
    std::lock_guard lock(m_statusListeners.mutex);
    const int id = m_statusListeners.nextId++;
    m_statusListeners.list.emplace_back(id, std::move(listener));
    return id;
}

void Service::RemoveNetworkStatusChanged(int id) {
    VOR_HOOK(&Service::RemoveNetworkStatusChanged, this, id);
    std::lock_guard lock(m_statusListeners.mutex);
    std::erase_if(m_statusListeners.list, [id](const auto& entry) { return entry.first == id; });
}

int Service::AddReConnectComplated(NetworkImp::ReConnectHandle listener) {
    VOR_HOOK(&Service::AddReConnectComplated, this, listener);
    std::lock_guard lock(m_reconnectListeners.mutex);
    const int id = m_reconnectListeners.nextId++;
    m_reconnectListeners.list.emplace_back(id, std::move(listener));
    return id;
}

void Service::RemoveReConnectComplated(int id) {
    VOR_HOOK(&Service::RemoveReConnectComplated, this, id);
    std::lock_guard lock(m_reconnectListeners.mutex);
    std::erase_if(m_reconnectListeners.list, [id](const auto& entry) { return entry.first == id; });
}

void Service::onStatusChanged(NetworkStatus status) {
    VOR_HOOK(&Service::onStatusChanged, this, status);
    std::vector<std::pair<int, NetworkImp::NetworkStatusHandle>> listeners;
    {
        // a copy, so that a listener may add or remove listeners
        std::lock_guard lock(m_statusListeners.mutex);
        listeners = m_statusListeners.list;
    }
    for (auto& [id, listener] : listeners) {
        if (listener) {
            listener(status);
        }
    }
}

Service::Bounds Service::QueueBounds() const {
    VOR_HOOK(&Service::QueueBounds, this);
    return {std::min(NetSettings::maxQueueLength(), m_ringMask + 1), NetSettings::maxQueueBytes()};
}

// Inlined into both callers: a run's frames pay no call each.
__attribute__((always_inline)) inline void Service::ReceiveFrame(const uint8_t* frame, uint32_t head, bool platform,
                                                                 Bounds bounds) {
    VOR_HOOK(&Service::ReceiveFrame, this, frame, head, platform, bounds);
    // A game server's header carries the index after the checksum; a platform server's does not.
    const uint32_t fixed = platform ? 12 : 16;
    if (head < fixed) [[unlikely]] {
        if (head < 8) {
            DropFrame(m_shortFrame, head < 4 ? 0 : ReadLittleEndian32(frame + 4), "shorter than its fixed fields");
            return;
        }
        m_serverTime.store(ReadLittleEndian32(frame + 8), std::memory_order_release); // also for a dropped frame
        DropFrame(m_shortFrame, ReadLittleEndian32(frame + 4),
                  head < 12 ? "shorter than its fixed fields" : "too short for a game server's header");
        return;
    }
    const int32_t cmd = ReadLittleEndian32(frame + 4);
    // Every frame moves the server time, also one dropped below.
    m_serverTime.store(ReadLittleEndian32(frame + 8), std::memory_order_release);
    // The batch handed back is taken only once the receive path's own is used up, so that
    // the readers in turn are those of the last two batches.
    if (m_spare.empty()) [[unlikely]] {
        std::lock_guard lock(m_poolLock);
        m_spare.swap(m_returned);
        if (m_spare.empty()) {
            m_spare.push_back(std::make_unique<BufferReader>(cmd));
        }
    }
    // The reader stays the pool's until it is queued: a frame dropped below leaves it there.
    BufferReader& reader = *m_spare.back();
    const std::span<const uint8_t> payload(frame + 4 + fixed, head - fixed);
    const bool encrypted = m_receiveCipher.IsEncryptCmd(cmd);
    // Only a frame that passes is kept, and only then is its index counted, so the server
    // resends whatever was dropped. A plain payload is checked as it is copied into the reader
    // when the reader's storage holds it already; otherwise (and enciphered) it is checked in
    // place first, so that a frame that fails never grows storage.
    const bool copied = !encrypted && payload.size() <= reader.stream().Capacity();
    int32_t crc = 0;
    if (copied) [[likely]] {
        crc = CRC32::CalculateAndCopy(payload, reader.Prepare(cmd, payload.size()));
    } else {
        crc = CRC32::Calculate(payload);
    }
    if (crc != ReadLittleEndian32(frame + 12)) [[unlikely]] {
        DropFrame(m_badChecksum, cmd, "bad checksum");
        return;
    }
    if (encrypted) [[unlikely]] {
        if (!m_receiveCipher.Decrypt(payload, m_plain)) {
            DropFrame(m_undecipherable, cmd, "does not decipher");
            return;
        }
        reader.Reuse(cmd, {});
        reader.stream().Adopt(std::move(m_plain)); // m_plain gets the reader's old storage back
    } else if (!copied) {
        reader.Reuse(cmd, payload);
    }
    const uint64_t tail = m_tail.load(std::memory_order_relaxed);
    const uint64_t queued = tail - m_head.load(std::memory_order_acquire);
    if (queued > m_ringMask) [[unlikely]] {
        // only a caller that ignores the receive gate gets here: the connection stops at the bound
        log::ErrorAt("Service.onReceviceHandle", "receive queue full (" + std::to_string(queued) +
                                                     " messages), command " + std::to_string(cmd) + " dropped");
        return;
    }
    // Only this thread writes the highest received index.
    const int32_t index = platform ? 0 : ReadLittleEndian32(frame + 16);
    if (index > 0 && index > m_lastReceivedIndex.load(std::memory_order_relaxed) &&
        NetSettings::isHandleWeakNetwork()) {
        m_lastReceivedIndex.store(index, std::memory_order_release);
    }
    const uint64_t bytesIn =
        m_bytesIn.load(std::memory_order_relaxed) + static_cast<uint64_t>(reader.Length()) + kReaderOverhead;
    m_ring[tail & m_ringMask] = m_spare.back().release(); // a free slot: the consumer took what it held
    m_spare.pop_back();
    m_bytesIn.store(bytesIn, std::memory_order_relaxed);
    m_tail.store(tail + 1, std::memory_order_release);
    if (queued + 1 >= bounds.count || bytesIn - m_bytesOut.load(std::memory_order_acquire) >= bounds.bytes)
        [[unlikely]] {
        // the connection stops reading after this frame; PopMessage resumes it
        m_receivePaused.store(true, std::memory_order_release);
    }
}

void Service::onReceviceHandle(std::span<const uint8_t> data, int32_t pos, uint32_t head) {
    VOR_HOOK(&Service::onReceviceHandle, this, data, pos, head);
    if (pos < 0 || data.size() < 4 || static_cast<uint64_t>(pos) + 4 + head > data.size()) {
        return; // not a frame of this buffer
    }
    ReceiveFrame(data.data() + pos, head, m_platformPeer.load(std::memory_order_acquire), QueueBounds());
}

int64_t Service::onReceiveFrames(std::span<const uint8_t> data, int64_t begin, uint32_t maxLength) {
    VOR_HOOK(&Service::onReceiveFrames, this, data, begin, maxLength);
    const int64_t end = static_cast<int64_t>(data.size());
    int64_t s = std::max<int64_t>(begin, 0);
    // What holds for the whole buffer is read once.
    const bool platform = m_platformPeer.load(std::memory_order_acquire);
    const Bounds bounds = QueueBounds();
    // A hot fix of the frame handler sees every frame, as when frames came one by one.
    const bool hooked = hook::IsSet<&Service::onReceviceHandle>();
    while (end - s >= 4) {
        const uint8_t* frame = data.data() + s;
        const uint32_t head = Connection::ReadLength(frame);
        const int64_t next = s + 4 + head;
        if (!Connection::AllowedLength(head, maxLength) || next > end) [[unlikely]] {
            break; // the connection judges it
        }
        if (hooked) [[unlikely]] {
            onReceviceHandle(data, static_cast<int32_t>(s), head);
        } else {
            ReceiveFrame(frame, head, platform, bounds);
        }
        s = next;
        if (m_receivePaused.load(std::memory_order_acquire)) {
            break; // the rest waits until PopMessage resumes reading
        }
    }
    return s;
}

void Service::DropFrame(std::atomic<uint64_t>& counter, int32_t cmd, const char* reason) {
    VOR_HOOK(&Service::DropFrame, this, counter, cmd, reason);
    // A dropped frame is only counted: nothing is reported (the command and the reason are
    // there for a hot fix that wants to).
    (void)cmd;
    (void)reason;
    counter.fetch_add(1, std::memory_order_relaxed);
}

Service::DropCounters Service::Dropped() const {
    VOR_HOOK(&Service::Dropped, this);
    return {m_badChecksum.load(std::memory_order_relaxed), m_shortFrame.load(std::memory_order_relaxed),
            m_undecipherable.load(std::memory_order_relaxed)};
}

Service::MessageList* Service::PopMessage() {
    VOR_HOOK(&Service::PopMessage, this);
    // The last batch's readers that its caller left in the list are reused.
    if (m_recycled.empty()) {
        m_recycled.swap(m_tmpQueue);
        KeepBatch(m_recycled, m_recycledBytes);
    } else {
        for (std::unique_ptr<BufferReader>& reader : m_tmpQueue) {
            KeepReader(reader, m_recycled, m_recycledBytes);
        }
        m_tmpQueue.clear();
    }
    const uint64_t head = m_head.load(std::memory_order_relaxed);
    const uint64_t tail = m_tail.load(std::memory_order_acquire);
    if (tail != head) {
        m_tmpQueue.resize(static_cast<std::size_t>(tail - head));
        uint64_t bytes = 0;
        uint64_t i = head;
        for (std::unique_ptr<BufferReader>& entry : m_tmpQueue) {
            BufferReader* const reader = m_ring[i++ & m_ringMask];
            bytes += static_cast<uint64_t>(reader->Length()) + kReaderOverhead;
            entry.reset(reader); // the slot's stale pointer is never read again
        }
        m_bytesOut.store(m_bytesOut.load(std::memory_order_relaxed) + bytes, std::memory_order_release);
        m_head.store(tail, std::memory_order_release);
    }
    if (!m_recycled.empty()) {
        std::lock_guard lock(m_poolLock);
        if (m_returned.empty()) {
            m_returned.swap(m_recycled);
            m_recycledBytes = 0;
        } // else the receive path has not used the last batch yet: this one waits
    }
    // Also with nothing new: the receive path may have paused on a queue just taken.
    if (m_receivePaused.load(std::memory_order_acquire) && m_receivePaused.exchange(false, std::memory_order_acq_rel)) {
        if (auto connection = Current()) {
            connection->ResumeReceive();
        }
    }
    return m_tmpQueue.empty() ? nullptr : &m_tmpQueue;
}

void Service::Recycle(std::unique_ptr<BufferReader> reader) {
    VOR_HOOK(&Service::Recycle, this, std::move(reader));
    KeepReader(reader, m_recycled, m_recycledBytes);
}

int32_t Service::GetCmdIndex(int32_t msgID) {
    VOR_HOOK(&Service::GetCmdIndex, this, msgID);
    if (!NetSettings::isHandleWeakNetwork() || CmdConfig::IsUncacheClientCmd(msgID)) {
        return 0;
    }
    return ++m_cmdIndex;
}

bool Service::Enqueue(std::deque<Agreement>& queue, Agreement agreement, const char* what) {
    VOR_HOOK(&Service::Enqueue, this, queue, agreement, what);
    if (queue.size() >= NetSettings::maxQueueLength()) {
        VOR_ERROR(std::string(what) + " full (" + std::to_string(queue.size()) + "), command " +
                  std::to_string(agreement.msgID) + " dropped");
        return false;
    }
    queue.push_back(std::move(agreement));
    return true;
}

int32_t Service::SendFrame(uint32_t msgID, std::span<const uint8_t> data, int32_t index, bool onlyWhenConnected) {
    VOR_HOOK(&Service::SendFrame, this, msgID, data, index, onlyWhenConnected);
    int32_t crcCode = 0;
    std::optional<std::span<const uint8_t>> payload =
        EncryptInfo::Instance().EncryptData(static_cast<int32_t>(msgID), data, crcCode, m_sealed);
    if (!payload) {
        // nothing may go out under a checksum of bytes that were never made
        VOR_ERROR("payload of command " + std::to_string(msgID) + " could not be enciphered");
        return -1;
    }
    int32_t length = 0;
    std::span<const uint8_t> frame =
        NetworkParse::OnEntry(m_lastAddress, m_lastPort, *payload, msgID, crcCode, index, length);
    if (!m_connection || (onlyWhenConnected && !m_connection->Connected())) {
        return 0;
    }
    return m_connection->Send(frame); // queued: the network thread writes it
}

int32_t Service::sendNetData(uint32_t msgID, std::vector<uint8_t>& data, bool isWaiting, bool isReSend) {
    VOR_HOOK_AS(int32_t(Service::*)(uint32_t, std::vector<uint8_t>&, bool, bool), &Service::sendNetData, this, msgID,
                data, isWaiting, isReSend);
    const int32_t index = GetCmdIndex(static_cast<int32_t>(msgID));
    Outgoing entry{Agreement{msgID, {}, isWaiting, index}, false, isReSend};
    if (NetSettings::isHandleWeakNetwork() && index > 0) {
        m_lastSendIndex = index;
        if (m_agreementQueue.size() < NetSettings::maxQueueLength()) {
            // the payload is taken over, not copied; a wait for room refers to it by index
            m_agreementQueue.push_back(Agreement{msgID, std::move(data), isWaiting, index});
            entry.cached = true;
        } else {
            VOR_ERROR("resend cache full (" + std::to_string(m_agreementQueue.size()) + "), command " +
                      std::to_string(msgID) + " not kept for a resend");
        }
    }
    if (!entry.cached) {
        entry.agreement.data = std::move(data);
    }
    const int32_t sent = Post(entry);
    if (sent != 1 && !entry.cached) {
        data = std::move(entry.agreement.data); // back to the caller, who may keep it for a resend
    }
    return sent;
}

int32_t Service::sendNetData(const Agreement& agreement) {
    VOR_HOOK_AS(int32_t(Service::*)(const Agreement&), &Service::sendNetData, this, agreement);
    // the key in force when it is framed, the index it was cached with
    Outgoing entry{Agreement{agreement.msgID, {}, agreement.isWaiting, agreement.index}, true, false};
    return Post(entry);
}

int32_t Service::Post(Outgoing& entry) {
    VOR_HOOK(&Service::Post, this, entry);
    if (!m_connection || !m_connection->Connected()) {
        SettleSendQueue();
        return 0;
    }
    if (m_sendQueue.empty()) {
        const int32_t sent = FrameOut(entry);
        if (sent != Connection::kNoRoom) {
            return sent;
        }
    }
    // behind those already waiting: the connection calls back once the first one fits
    m_sendQueue.push_back(std::move(entry));
    return 1;
}

int32_t Service::FrameOut(const Outgoing& entry) {
    VOR_HOOK(&Service::FrameOut, this, entry);
    const Agreement* source = &entry.agreement;
    if (entry.cached) {
        const auto found =
            std::lower_bound(m_agreementQueue.begin(), m_agreementQueue.end(), entry.agreement.index,
                             [](const Agreement& cached, int32_t index) { return cached.index < index; });
        if (found == m_agreementQueue.end() || found->index != entry.agreement.index) {
            return 1; // confirmed by the server meanwhile: nothing left to send
        }
        source = &*found;
    }
    return SendFrame(source->msgID, source->data, source->index, true);
}

void Service::PumpSendQueue() {
    VOR_HOOK(&Service::PumpSendQueue, this);
    std::lock_guard lock(s_lockObject);
    while (!m_sendQueue.empty()) {
        const int32_t sent = m_connection && m_connection->Connected() ? FrameOut(m_sendQueue.front()) : int32_t{0};
        if (sent == Connection::kNoRoom) {
            return; // called again once it fits
        }
        if (sent == 0) {
            SettleSendQueue();
            return;
        }
        Outgoing& entry = m_sendQueue.front();
        if (sent != 1 && !entry.cached && entry.isReSend && !NetSettings::isHandleWeakNetwork()) {
            Enqueue(m_agreementQueue,
                    Agreement{entry.agreement.msgID, std::move(entry.agreement.data), entry.agreement.isWaiting, 0},
                    "resend queue");
        }
        m_sendQueue.pop_front();
    }
}

void Service::SettleSendQueue() {
    VOR_HOOK(&Service::SettleSendQueue, this);
    std::deque<Outgoing> waiting;
    waiting.swap(m_sendQueue);
    // cached ones wait in the cache for the resend; with the switch off a message its sender
    // wants resent joins the resend queue; the rest went with the link, as queued bytes do
    for (Outgoing& entry : waiting) {
        if (!entry.cached && entry.isReSend && !NetSettings::isHandleWeakNetwork()) {
            Enqueue(m_agreementQueue,
                    Agreement{entry.agreement.msgID, std::move(entry.agreement.data), entry.agreement.isWaiting, 0},
                    "resend queue");
        }
    }
}

std::size_t Service::WaitingSendCount() const {
    VOR_HOOK(&Service::WaitingSendCount, this);
    std::lock_guard lock(s_lockObject);
    return m_sendQueue.size();
}

bool Service::FitsInFrame(uint32_t msgID, std::size_t size) const {
    VOR_HOOK(&Service::FitsInFrame, this, msgID, size);
    const bool platform = m_platformPeer.load(std::memory_order_acquire);
    const std::size_t header =
        static_cast<std::size_t>(platform ? NetworkParse::kPlatformHeaderSize : NetworkParse::kGameHeaderSize) -
        NetworkDefine::PACK_HEAD_SIZE;
    // an enciphered payload grows to the next whole block (8 bytes), by one block at least
    const std::size_t body =
        EncryptInfo::Instance().IsEncryptCmd(static_cast<int32_t>(msgID)) ? (size / 8 + 1) * 8 : size;
    return header + body <= NetSettings::maxFrameLength();
}

bool Service::HoldForResend(uint32_t msgID) const {
    VOR_HOOK(&Service::HoldForResend, this, msgID);
    // the re-login's own requests and the other uncached commands are not held
    return m_resendPending && m_reloginRequests == 0 && !CmdConfig::IsUncacheClientCmd(static_cast<int32_t>(msgID));
}

Service::ReloginRequests::ReloginRequests(Service& service) : m_service(service) {
    std::lock_guard lock(s_lockObject);
    ++m_service.m_reloginRequests;
}

Service::ReloginRequests::~ReloginRequests() {
    std::lock_guard lock(s_lockObject);
    --m_service.m_reloginRequests;
}

void Service::SendNetMessage(uint32_t msgID, std::vector<uint8_t> data, bool isWaiting, bool isReSend) {
    VOR_HOOK(&Service::SendNetMessage, this, msgID, data, isWaiting, isReSend);
    std::lock_guard lock(s_lockObject);
    if (!FitsInFrame(msgID, data.size())) {
        // never sendable: not cached, held or kept for a resend either
        VOR_ERROR("command " + std::to_string(msgID) + ": payload of " + std::to_string(data.size()) +
                  " bytes does not fit in one frame (at most " + std::to_string(NetSettings::maxFrameLength()) +
                  " bytes); not sent");
        return;
    }
    if (NetSettings::isHandleWeakNetwork()) {
        // after a reconnect a game message waits behind the resent cache, in the held queue
        if (m_isNetWorking.load(std::memory_order_acquire) || HoldForResend(msgID)) {
            Enqueue(m_waitEncryptQueue, Agreement{msgID, std::move(data), isWaiting, 0}, "held queue");
            return;
        }
        sendNetData(msgID, data, isWaiting); // losses are covered by the resend cache
        return;
    }
    if (!m_connection || !m_connection->Connected()) {
        SettleSendQueue(); // those that waited for room go first
        if (isReSend) {
            Enqueue(m_agreementQueue, Agreement{msgID, std::move(data), isWaiting, 0}, "resend queue");
        }
        return;
    }
    if (HoldForResend(msgID)) {
        // after a reconnect a game message waits behind the held ones, in the resend queue
        Enqueue(m_agreementQueue, Agreement{msgID, std::move(data), isWaiting, 0}, "resend queue");
        return;
    }
    if (m_isNetWorking.load(std::memory_order_acquire)) {
        Enqueue(m_waitEncryptQueue, Agreement{msgID, std::move(data), isWaiting, 0}, "held queue");
        return;
    }
    // not sent for any reason (no link, or refused): kept for the resend after a re-login
    if (sendNetData(msgID, data, isWaiting, isReSend) != 1 && isReSend) {
        Enqueue(m_agreementQueue, Agreement{msgID, std::move(data), isWaiting, 0}, "resend queue");
    }
}

void Service::SendEmptyMessage(uint32_t msgID, bool isWaiting) {
    VOR_HOOK(&Service::SendEmptyMessage, this, msgID, isWaiting);
    SendNetMessage(msgID, {}, isWaiting, false);
}

void Service::SendSyncNetMessage() {
    VOR_HOOK(&Service::SendSyncNetMessage, this);
    C2SSyncMsgIndex record;
    record.sIndex = m_lastReceivedIndex.load(std::memory_order_acquire);
    SendNetMessageProto(static_cast<uint32_t>(CmdCode::SYNC_MSG_INDEX), &record, false, false);
}

void Service::SendGetCacheMessage() {
    VOR_HOOK(&Service::SendGetCacheMessage, this);
    std::lock_guard lock(s_lockObject);
    C2SGetCacheMsg record;
    record.cIndex = m_lastSendIndex;
    record.sIndex = m_lastReceivedIndex.load(std::memory_order_acquire);
    SendNetMessageProto(static_cast<uint32_t>(CmdCode::GET_CACHE_MSG), &record, true, false);
}

void Service::ReSendMessage() {
    VOR_HOOK(&Service::ReSendMessage, this);
    std::lock_guard lock(s_lockObject);
    if (!m_connection || !m_connection->Connected()) {
        return;
    }
    std::deque<Agreement> pending;
    pending.swap(m_agreementQueue);
    log::Info("Service.ReSendMessage : resending " + std::to_string(pending.size()));
    for (Agreement& agreement : pending) {
        sendNetData(agreement.msgID, agreement.data, agreement.isWaiting, true); // fed in as room frees
    }
    if (!NetSettings::isHandleWeakNetwork()) {
        m_resendPending = false; // the resend queue is out: sends go straight again
    }
}

void Service::SendNewEncryptMessage() {
    VOR_HOOK(&Service::SendNewEncryptMessage, this);
    std::lock_guard lock(s_lockObject);
    if (!m_connection || !m_connection->Connected()) {
        return;
    }
    std::deque<Agreement> pending;
    pending.swap(m_waitEncryptQueue);
    for (Agreement& agreement : pending) {
        sendNetData(agreement.msgID, agreement.data, agreement.isWaiting); // numbered now
    }
    if (NetSettings::isHandleWeakNetwork()) {
        m_resendPending = false; // the cache went out before, the held queue now
    }
}

bool Service::CheckReSendMessage(int32_t code) {
    VOR_HOOK(&Service::CheckReSendMessage, this, code);
    std::lock_guard lock(s_lockObject);
    if (code < 0 || !m_connection || !m_connection->Connected()) {
        return false;
    }
    return std::any_of(m_agreementQueue.begin(), m_agreementQueue.end(),
                       [code](const Agreement& a) { return a.msgID == static_cast<uint32_t>(code); });
}

void Service::RemoveConfirmedMsgCache(int32_t index) {
    VOR_HOOK(&Service::RemoveConfirmedMsgCache, this, index);
    std::lock_guard lock(s_lockObject);
    if (m_agreementQueue.empty()) {
        return;
    }
    int32_t last = 0;
    while (!m_agreementQueue.empty()) {
        if (m_agreementQueue.front().index > index) {
            break;
        }
        const Agreement entry = std::move(m_agreementQueue.front());
        m_agreementQueue.pop_front();
        if (entry.index == index) {
            return;
        }
        if (last != 0 && entry.index != last + 1) {
            VOR_ERROR("序号不连续！last=" + std::to_string(last) + ", now=" + std::to_string(entry.index) +
                      ", cmdId=" + std::to_string(entry.msgID));
        }
        last = entry.index;
    }
    VOR_WARNING("移除缓存出错， 队列中没有要移除的序号！last=" + std::to_string(last) +
                ", remove=" + std::to_string(index));
}

void Service::ReSendCachedMessage(int32_t index) {
    VOR_HOOK(&Service::ReSendCachedMessage, this, index);
    RemoveConfirmedMsgCache(index);
    std::lock_guard lock(s_lockObject);
    if (!m_agreementQueue.empty()) {
        // entries stay cached until confirmed; by position, as a send may append
        const std::size_t count = m_agreementQueue.size();
        for (std::size_t i = 0; i < count && i < m_agreementQueue.size(); ++i) {
            sendNetData(m_agreementQueue[i]);
        }
    } else if (index != m_lastSendIndex) {
        VOR_ERROR("补发协议失败：index=" + std::to_string(index) + ", lastIndex=" + std::to_string(m_lastSendIndex));
    }
}

int32_t Service::cmdIndex() const {
    VOR_HOOK(&Service::cmdIndex, this);
    std::lock_guard lock(s_lockObject);
    return m_cmdIndex;
}

int32_t Service::LastSendIndex() const {
    VOR_HOOK(&Service::LastSendIndex, this);
    std::lock_guard lock(s_lockObject);
    return m_lastSendIndex;
}

std::vector<Agreement> Service::AgreementQueue() const {
    VOR_HOOK(&Service::AgreementQueue, this);
    std::lock_guard lock(s_lockObject);
    return {m_agreementQueue.begin(), m_agreementQueue.end()};
}

std::vector<Agreement> Service::WaitEncryptQueue() const {
    VOR_HOOK(&Service::WaitEncryptQueue, this);
    std::lock_guard lock(s_lockObject);
    return {m_waitEncryptQueue.begin(), m_waitEncryptQueue.end()};
}

std::shared_ptr<Connection> Service::connection() const {
    VOR_HOOK(&Service::connection, this);
    return Current();
}

} // namespace vor::Network
