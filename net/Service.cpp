#include "net/Service.h"

#include "core/crypto/EncryptInfo.h"
#include "messages/CmdCode.h"
#include "messages/login.rec.h"
#include "net/CmdConfig.h"
#include "net/NetSettings.h"
#include "net/NetworkDefine.h"
#include "net/NetworkParse.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cstring>

namespace vor::Network {

namespace {

int32_t ReadLittleEndian32(const uint8_t* p) {
    return static_cast<int32_t>(uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) |
                                (uint32_t{p[3]} << 24));
}

} // namespace

std::recursive_mutex Service::s_lockObject;

Service::Service() {
    CreateConnection();
}

Service::~Service() {
    Dispose();
}

std::shared_ptr<Connection> Service::Current() const {
    std::lock_guard lock(m_stateMutex);
    return m_connection;
}

void Service::SetConnection(std::shared_ptr<Connection> connection) {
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
    connection->SetReceiveHandle(
        [this](std::span<const uint8_t> data, int pos, uint32_t head) { onReceviceHandle(data, pos, head); });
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
        m_connection->SetReceiveHandle(nullptr);
    }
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
        m_connection->SetReceiveHandle(nullptr);
        SetConnection(nullptr);
    }
}

bool Service::Connected() const {
    VOR_HOOK(&Service::Connected, this);
    auto connection = Current();
    return connection && connection->Connected();
}

std::string Service::Ip() const {
    std::lock_guard lock(m_stateMutex);
    return m_lastAddress;
}

int32_t Service::Port() const {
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

void Service::onReceviceHandle(std::span<const uint8_t> data, int32_t pos, uint32_t head) {
    VOR_HOOK(&Service::onReceviceHandle, this, data, pos, head);
    if (pos < 0 || data.size() < 4 || static_cast<uint64_t>(pos) + 4 + head > data.size()) {
        return; // not a frame of this buffer
    }
    const uint8_t* frame = data.data() + pos;
    if (head < 8) {
        return;
    }
    const int32_t cmd = ReadLittleEndian32(frame + 4);
    // Every frame moves the server time, also one dropped below.
    m_serverTime.store(ReadLittleEndian32(frame + 8), std::memory_order_release);
    if (head < 12) {
        return;
    }
    const int32_t checksum = ReadLittleEndian32(frame + 12);
    int32_t index = 0;
    std::size_t start = 16;
    std::size_t length = head - 12;
    if (!m_platformPeer.load(std::memory_order_acquire)) {
        if (head < 16) {
            return; // too short for a game server's header
        }
        index = ReadLittleEndian32(frame + 16);
        start = 20;
        length = head - 16;
    }
    // Only this thread writes the highest received index.
    if (NetSettings::isHandleWeakNetwork() && index > 0 &&
        index > m_lastReceivedIndex.load(std::memory_order_relaxed)) {
        m_lastReceivedIndex.store(index, std::memory_order_release);
    }
    std::vector<uint8_t> payload(frame + start, frame + start + length);
    int32_t crcCode = 0;
    std::optional<std::vector<uint8_t>> plain = EncryptInfo::Instance().DecryptData(cmd, std::move(payload), crcCode);
    if (crcCode != checksum || !plain) {
        return; // a bad checksum or a body that does not decipher: dropped
    }
    auto reader = std::make_unique<BufferReader>(cmd);
    reader->Load(std::move(*plain));
    std::lock_guard lock(m_queueLock);
    if (m_queue.size() >= NetSettings::maxQueueLength()) {
        if (m_droppedFrames++ == 0) {
            VOR_ERROR("receive queue full (" + std::to_string(m_queue.size()) + " messages), dropping command " +
                      std::to_string(cmd));
        }
        return;
    }
    m_queue.push_back(std::move(reader));
    m_queueCount.store(m_queue.size(), std::memory_order_release);
}

Service::MessageList* Service::PopMessage() {
    VOR_HOOK(&Service::PopMessage, this);
    if (m_queueCount.load(std::memory_order_acquire) == 0) {
        return nullptr;
    }
    m_tmpQueue.clear();
    std::size_t dropped = 0;
    {
        std::lock_guard lock(m_queueLock);
        m_queue.swap(m_tmpQueue);
        m_queueCount.store(0, std::memory_order_release);
        dropped = std::exchange(m_droppedFrames, 0);
    }
    if (dropped > 0) {
        VOR_ERROR(std::to_string(dropped) + " received messages were dropped while the queue was full");
    }
    return m_tmpQueue.empty() ? nullptr : &m_tmpQueue;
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

int32_t Service::SendFrame(uint32_t msgID, const std::vector<uint8_t>& data, int32_t index, bool onlyWhenConnected) {
    VOR_HOOK(&Service::SendFrame, this, msgID, data, index, onlyWhenConnected);
    int32_t crcCode = 0;
    std::optional<std::vector<uint8_t>> payload =
        EncryptInfo::Instance().EncryptData(static_cast<int32_t>(msgID), data, crcCode);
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
    return m_connection->Send(frame);
}

int32_t Service::sendNetData(uint32_t msgID, const std::vector<uint8_t>& data, bool isWaiting) {
    VOR_HOOK_AS(int32_t(Service::*)(uint32_t, const std::vector<uint8_t>&, bool), &Service::sendNetData, this, msgID,
                data, isWaiting);
    const int32_t index = GetCmdIndex(static_cast<int32_t>(msgID));
    if (NetSettings::isHandleWeakNetwork() && index > 0) {
        Enqueue(m_agreementQueue, Agreement{msgID, data, isWaiting, index}, "resend cache");
        m_lastSendIndex = index;
    }
    return SendFrame(msgID, data, index, true);
}

int32_t Service::sendNetData(const Agreement& agreement) {
    VOR_HOOK_AS(int32_t(Service::*)(const Agreement&), &Service::sendNetData, this, agreement);
    // the key in force now, the index it was cached with
    return SendFrame(agreement.msgID, agreement.data, agreement.index, false);
}

void Service::SendNetMessage(uint32_t msgID, std::vector<uint8_t> data, bool isWaiting, bool isReSend) {
    VOR_HOOK(&Service::SendNetMessage, this, msgID, data, isWaiting, isReSend);
    std::lock_guard lock(s_lockObject);
    if (NetSettings::isHandleWeakNetwork()) {
        if (m_isNetWorking.load(std::memory_order_acquire)) {
            Enqueue(m_waitEncryptQueue, Agreement{msgID, std::move(data), isWaiting, 0}, "held queue");
            return;
        }
        sendNetData(msgID, data, isWaiting); // losses are covered by the resend cache
        return;
    }
    if (!m_connection || !m_connection->Connected()) {
        if (isReSend) {
            Enqueue(m_agreementQueue, Agreement{msgID, std::move(data), isWaiting, 0}, "resend queue");
        }
        return;
    }
    if (m_isNetWorking.load(std::memory_order_acquire)) {
        Enqueue(m_waitEncryptQueue, Agreement{msgID, std::move(data), isWaiting, 0}, "held queue");
        return;
    }
    if (sendNetData(msgID, data, isWaiting) != 1 && isReSend) {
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
    for (const Agreement& agreement : pending) {
        sendNetData(agreement.msgID, agreement.data, agreement.isWaiting);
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
    for (const Agreement& agreement : pending) {
        sendNetData(agreement.msgID, agreement.data, agreement.isWaiting); // numbered now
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
    std::lock_guard lock(s_lockObject);
    return m_cmdIndex;
}

int32_t Service::LastSendIndex() const {
    std::lock_guard lock(s_lockObject);
    return m_lastSendIndex;
}

std::vector<Agreement> Service::AgreementQueue() const {
    std::lock_guard lock(s_lockObject);
    return {m_agreementQueue.begin(), m_agreementQueue.end()};
}

std::vector<Agreement> Service::WaitEncryptQueue() const {
    std::lock_guard lock(s_lockObject);
    return {m_waitEncryptQueue.begin(), m_waitEncryptQueue.end()};
}

std::shared_ptr<Connection> Service::connection() const {
    return Current();
}

} // namespace vor::Network
