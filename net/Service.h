#pragma once
// The connection service: owns one connection and turns it into a message link. Outgoing
// messages are numbered, enciphered, checksummed, framed and sent, held back while new
// cipher keys are fetched, and kept for a resend; incoming frames are checked, deciphered
// and queued for the main thread.
//
// Threads: sends come from the main thread, the heartbeat thread or any caller and run
// under the one send lock of the process; the connection queues their frames and writes them
// on the network thread, so no sender waits on the socket. A message whose frame finds no room
// in the connection's bounded queue waits here, in order, as the payload it already is (a
// cached one by its index only), and is framed once the connection reports room; a message
// too large for one frame is refused. Only a socket that takes nothing within the send
// timeout fails the link. Frames arrive on the network
// thread under the connection's lock and are queued in a single-producer ring for the main
// thread (PopMessage); the queue is bounded by count and bytes, and reaching a bound pauses
// reading the socket until the main thread takes the queue (nothing is dropped for lack of
// room). The received index counts a frame only once it passed its checks and was queued.
// Readers are pooled: the main thread leaves dispatched readers in the list (or gives them
// back) and the next PopMessage returns them to the receive path. Lock order: send lock,
// then the connection's lock, then the reader pool's lock. Status listeners run on whatever thread the
// connection reports from, possibly holding the connection's lock: they must only record
// the status, never send or connect from inside the callback.

#include "core/crypto/EncryptInfo.h"
#include "messages/Record.h"
#include "net/Agreement.h"
#include "net/BufferReader.h"
#include "net/Connection.h"
#include "net/NetworkStatus.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace vor::Network {

class Service {
public:
    Service();
    ~Service();
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    // Connection life cycle.
    void DoConnect(const std::string& ipString, int32_t port);
    void ReConnect();
    void Disconnect();
    void Disconnect(NetworkStatus status);
    void DisconnectGM();
    void Dispose();
    bool Connected() const;
    std::string Ip() const;
    int32_t Port() const;
    int32_t GetNetErrorCode() const;
    void SetNetState(bool state);
    void ResetWeakNetCache();

    // Listener registration, safe from any thread; the id removes the listener again.
    int AddNetworkStatusChanged(NetworkImp::NetworkStatusHandle listener);
    void RemoveNetworkStatusChanged(int id);
    // Never raised by the service.
    int AddReConnectComplated(NetworkImp::ReConnectHandle listener);
    void RemoveReConnectComplated(int id);

    // Receiving.
    using MessageList = std::vector<std::unique_ptr<BufferReader>>;
    // Every queued message in arrival order, or nullptr when none is queued. The list stays
    // valid until the next call, which reuses it (readers still in it go back to the pool).
    MessageList* PopMessage();
    // Gives a dispatched reader back for reuse (main thread).
    void Recycle(std::unique_ptr<BufferReader> reader);

    // Received frames dropped, by reason.
    struct DropCounters {
        uint64_t badChecksum = 0;
        uint64_t shortFrame = 0;
        uint64_t undecipherable = 0;
    };
    DropCounters Dropped() const;
    // Reading is paused because the receive queue reached a bound.
    bool ReceivePaused() const { return m_receivePaused.load(std::memory_order_acquire); }
    int32_t ServerTime() const { return m_serverTime.load(std::memory_order_acquire); }
    void SetServerTime(int32_t value) { m_serverTime.store(value, std::memory_order_release); }

    // Sending.
    template <wire::GeneratedRecord T>
    void SendNetMessageProto(uint32_t msgID, const T* data, bool isWaiting, bool isReSend);
    void SendEmptyMessage(uint32_t msgID, bool isWaiting);
    void SendNetMessage(uint32_t msgID, std::vector<uint8_t> data, bool isWaiting, bool isReSend);
    void SendSyncNetMessage();
    void SendGetCacheMessage();
    void ReSendMessage();
    void SendNewEncryptMessage();
    bool CheckReSendMessage(int32_t code);
    // While one lives, messages go out as the re-login's own requests: they are not held
    // behind what waits to be resent after a reconnect.
    class ReloginRequests {
    public:
        explicit ReloginRequests(Service& service);
        ~ReloginRequests();
        ReloginRequests(const ReloginRequests&) = delete;
        ReloginRequests& operator=(const ReloginRequests&) = delete;

    private:
        Service& m_service;
    };
    void RemoveConfirmedMsgCache(int32_t index);
    void ReSendCachedMessage(int32_t index);
    // Frames what waits for room, in order, until the connection has none (the connection's
    // room handle calls it on the network thread).
    void PumpSendQueue();
    // Messages accepted for the current link and not yet handed to the connection.
    std::size_t WaitingSendCount() const;

    // The frame callback the connection calls for every complete frame (public so that the
    // receive rules can be exercised without a socket).
    void onReceviceHandle(std::span<const uint8_t> data, int32_t pos, uint32_t head);

    // Counters and queues, for the supervisor and tests.
    int32_t cmdIndex() const;
    int32_t LastSendIndex() const;
    int32_t LastReceivedIndex() const { return m_lastReceivedIndex.load(std::memory_order_acquire); }
    std::vector<Agreement> AgreementQueue() const;
    std::vector<Agreement> WaitEncryptQueue() const;
    // The connection in use (replaced by ReConnect).
    std::shared_ptr<Connection> connection() const;

private:
    // The queue's bounds in force, read once per buffer of frames.
    struct Bounds {
        std::size_t count;
        std::size_t bytes;
    };
    Bounds QueueBounds() const;
    // The connection's frames handle: each frame as onReceviceHandle takes it.
    int64_t onReceiveFrames(std::span<const uint8_t> data, int64_t begin, uint32_t maxLength);
    // One frame of `head` bytes after its length field, known to lie within the buffer.
    void ReceiveFrame(const uint8_t* frame, uint32_t head, bool platform, Bounds bounds);
    void CreateConnection();
    void onStatusChanged(NetworkStatus status);
    int32_t GetCmdIndex(int32_t msgID);
    // A message accepted for the current link: sent, or waiting for room. A cached one holds
    // no payload of its own; it is looked up in the resend cache by its index when framed.
    struct Outgoing {
        Agreement agreement;
        bool cached = false;
        bool isReSend = false; // switch off: joins the resend queue if the link goes first
    };
    // 1 sent or waiting for room, 0 no link, -1 refused. `data` is taken over unless the
    // answer is 0 for a message that was not cached.
    int32_t sendNetData(uint32_t msgID, std::vector<uint8_t>& data, bool isWaiting, bool isReSend = false);
    int32_t sendNetData(const Agreement& agreement);
    // Sends `entry` now or puts it behind those waiting; on 0 it is left as it was.
    int32_t Post(Outgoing& entry);
    int32_t FrameOut(const Outgoing& entry);
    // The link went with messages still waiting: they leave the send queue.
    void SettleSendQueue();
    bool FitsInFrame(uint32_t msgID, std::size_t size) const;
    int32_t SendFrame(uint32_t msgID, std::span<const uint8_t> data, int32_t index, bool onlyWhenConnected);
    bool Enqueue(std::deque<Agreement>& queue, Agreement agreement, const char* what);
    void DropFrame(std::atomic<uint64_t>& counter, int32_t cmd, const char* reason);
    bool HoldForResend(uint32_t msgID) const;

    template <class Handle> struct Listeners {
        std::mutex mutex;
        std::vector<std::pair<int, Handle>> list;
        int nextId = 1;
    };

    Listeners<NetworkImp::NetworkStatusHandle> m_statusListeners;
    Listeners<NetworkImp::ReConnectHandle> m_reconnectListeners;

    // Changed under the send lock and m_stateMutex; read under either. Readers outside the
    // send path (Connected, Ip, ...) take only m_stateMutex, so a status listener that asks
    // them from inside the connection's lock cannot close a cycle with a sender.
    mutable std::mutex m_stateMutex;
    std::string m_lastAddress;
    int32_t m_lastPort = 0;
    std::shared_ptr<Connection> m_connection;
    std::shared_ptr<Connection> Current() const;
    void SetConnection(std::shared_ptr<Connection> connection);

    // Under the send lock.
    int32_t m_cmdIndex = 0;
    int32_t m_lastSendIndex = 0;
    std::deque<Agreement> m_agreementQueue;
    std::deque<Agreement> m_waitEncryptQueue;
    std::deque<Outgoing> m_sendQueue; // waiting for room in the connection's queue

    // What the connection's room handle reaches; cleared (under the send lock) when the
    // service goes, so a late call finds nothing.
    struct SendPump {
        std::mutex mutex;
        Service* service = nullptr;
    };
    std::shared_ptr<SendPump> m_pump;

    // Read by the network thread.
    std::atomic<bool> m_platformPeer{false};
    std::atomic<int32_t> m_lastReceivedIndex{0};
    std::atomic<int32_t> m_serverTime{0};
    std::atomic<bool> m_isNetWorking{false};

    // Received messages: a ring with one producer (the receive path) and one consumer
    // (PopMessage). The producer owns m_tail and m_bytesIn, the consumer m_head and m_bytesOut;
    // a slot between head and tail belongs to the consumer once the tail has passed it. The
    // slots own the readers between head and tail; the others hold stale pointers, so that the
    // producer only stores into a slot and never loads the line it walks onto.
    std::vector<BufferReader*> m_ring; // a power of two of slots, at least the count bound
    const std::size_t m_ringMask;      // m_ring.size() - 1
    std::atomic<uint64_t> m_head{0};
    std::atomic<uint64_t> m_tail{0};
    std::atomic<uint64_t> m_bytesIn{0};
    std::atomic<uint64_t> m_bytesOut{0};
    MessageList m_tmpQueue;
    std::atomic<bool> m_receivePaused{false};

    // Reader pool: the receive path takes from m_spare (its own), refilled by swapping with
    // m_returned (under m_poolLock, once per emptied batch), which the main thread fills from
    // m_recycled in PopMessage.
    std::mutex m_poolLock;
    MessageList m_spare;
    MessageList m_returned;
    MessageList m_recycled;
    std::size_t m_recycledBytes = 0; // storage kept by m_recycled's readers
    // The receive path's own: cipher state and decipher output.
    EncryptInfo::ReceiveView m_receiveCipher;
    std::vector<uint8_t> m_plain;

    std::atomic<uint64_t> m_badChecksum{0};
    std::atomic<uint64_t> m_shortFrame{0};
    std::atomic<uint64_t> m_undecipherable{0};

    // Raised by ReConnect until the held messages have gone out again (resend queue or
    // cache, then the held queue): a game message sent meanwhile waits behind them.
    bool m_resendPending = false;  // under the send lock
    int m_reloginRequests = 0;     // under the send lock: live ReloginRequests scopes
    std::vector<uint8_t> m_sealed; // under the send lock: enciphered payload scratch

    static std::recursive_mutex s_lockObject; // the send lock, shared by every service
};

template <wire::GeneratedRecord T>
void Service::SendNetMessageProto(uint32_t msgID, const T* data, bool isWaiting, bool isReSend) {
    VOR_HOOK(&Service::SendNetMessageProto<T>, this, msgID, data, isWaiting, isReSend);
    std::vector<uint8_t> body;
    if (data != nullptr) {
        WireResult result = Serialize(body, *data);
        if (!result) {
            VOR_ERROR(result.Message());
            return;
        }
    }
    SendNetMessage(msgID, std::move(body), isWaiting, isReSend);
}

} // namespace vor::Network
