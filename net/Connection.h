#pragma once
// The TCP client under every game-server link: resolves the server, connects
// asynchronously on the network thread, keeps one receive loop running, cuts the stream
// into frames for its owner, sends whole frames and turns every socket failure into a
// connection status.
//
// Sends never wait on the socket: Send appends the frame to a bounded outgoing queue and the
// network thread writes it. The bound caps this process's memory, not the peer's pace: a
// frame that does not fit now is refused as "no room" (its sender keeps it and is called back
// once the written bytes have made room), and only a socket that takes nothing within the
// send timeout fails the link with ConnectAbort. The bound always holds one largest frame.
// Reading can be paused by the owner's receive gate (back-pressure) and resumed from any
// thread.

#include "net/NetworkStatus.h"

#include <asio/buffer.hpp>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

namespace vor::Network {

class Connection : public std::enable_shared_from_this<Connection> {
public:
    // The address family asked of the resolver.
    enum class ADDRESSFAM { IPv4 = 0, IPv6 = 1 };

    // Smallest frame length a server sends (command, server time, checksum).
    static constexpr uint32_t kMinFrameLength = 12;
    // Whether the splitter takes a frame of this length; any other breaks the link.
    static constexpr bool AllowedLength(uint32_t length, uint32_t maxLength) {
        return length >= kMinFrameLength && length <= maxLength;
    }
    // The length field at the head of a frame (big-endian).
    static constexpr uint32_t ReadLength(const uint8_t* p) {
        return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
    }

    // Completions hold the connection alive, so it is always owned through a shared_ptr.
    static std::shared_ptr<Connection> Create();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // A socket exists and its connect has completed.
    bool Connected() const;
    // A socket exists and the last status is Connecting.
    bool Connecting() const;

    // Starts an asynchronous connect; `timeout` is not used (the supervisor watches it).
    void Connect(const std::string& hostname, int32_t port, int32_t timeout);
    // Send's answer when the frame fits the queue's bound but not the room left now.
    static constexpr int32_t kNoRoom = 2;
    // Queues the whole buffer for the network thread: 1 queued, 0 no connected socket,
    // kNoRoom nothing queued (the room handle is called once the frame fits), -1 the frame is
    // larger than the queue can ever hold (refused with an error line; the link stays). Never
    // waits on the socket.
    int32_t Send(std::span<const uint8_t> buffer);
    // Bytes queued and not yet taken by the socket.
    std::size_t PendingSendBytes() const;
    // The outgoing queue's byte bound in force: the setting, raised to one largest frame.
    std::size_t SendQueueBound() const { return m_maxSendQueueBytes.load(std::memory_order_relaxed); }
    // Called on the network thread, holding none of the connection's locks, after a kNoRoom
    // answer once written bytes have made room for that frame. The handle must stay safe to
    // call after its owner is gone (it is copied out before the call).
    void SetRoomHandle(std::function<void()> handle);
    // Closes the socket and resets the receive state without reporting a status.
    void Close();
    // With a socket: Close and report DisConnect (or `status`); without one nothing happens.
    void DisConnect();
    void DisConnect(NetworkStatus status);
    // Close and report `status`, also without a socket.
    void DisConnectGM(NetworkStatus status);

    NetworkImp::ReceiveDataHandle ReceiveHandle() const;
    void SetReceiveHandle(NetworkImp::ReceiveDataHandle handle);
    // While set, the splitter hands all the complete frames of a buffer here in one call
    // instead of each to the receive handle.
    void SetReceiveFramesHandle(NetworkImp::ReceiveFramesHandle handle);
    NetworkImp::NetworkStatusHandle StatusHandle() const;
    void SetStatusHandle(NetworkImp::NetworkStatusHandle handle);

    // The owner's pause flag, looked at after each frame handed over: while it is raised the
    // rest of the buffer and the socket wait, until ResumeReceive. The owner keeps it alive
    // until it clears it here (nullptr: never paused).
    void SetReceiveGate(const std::atomic<bool>* paused);
    // Starts reading again on the network thread when it was paused and the gate allows it.
    void ResumeReceive();
    // Reading is paused by the gate (for tests and the supervisor).
    bool ReceivePaused() const { return m_receivePaused.load(std::memory_order_acquire); }

    NetworkStatus connectStatus() const { return m_connectStatus.load(std::memory_order_acquire); }
    // The last code passed to the failure mapping (a socket error number, -1 or -2).
    int32_t NetErrorCode() const { return m_netErrorCode.load(std::memory_order_acquire); }

    // The splitter: hands every complete frame among the first `size` bytes of `data` to the
    // receive handle (or all of them to the frames handle) and returns the bytes consumed; it
    // stops early when the receive gate closes. A length field below the smallest frame
    // or above the configured maximum breaks the link (ConnectBreak) and returns -1.
    int32_t onParse(std::span<const uint8_t> data, int32_t size);
    // The failure mapping from a socket error number (Windows-sockets numbering), -1 (socket
    // disposed) or -2 (any other failure) to closing and a status.
    void onException(int32_t errorCode);
    // Translates a socket layer error into the numbering onException expects.
    static int32_t ToSocketError(const std::error_code& ec);

    // Address lookup: the text of the last resolved address of the family, "" when none
    // matches, nullopt for an empty host or an IPv6 request on a machine without IPv6.
    static std::optional<std::string> GetIPAddress(const std::string& hostName, ADDRESSFAM AF);
    // IPv6 hook for literals: a replacement address and family when the network asks for one.
    static void GetIPType(const std::string& serverIp, std::string& newServerIp, ADDRESSFAM& IPType);
    static std::string GetIPv6(const std::string& host);
    // Whether the host contains a dotted IPv4 literal.
    static bool HasIPv4Literal(const std::string& host);

private:
    Connection();

    struct Socket;

    void StatusChange(NetworkStatus status);
    int32_t BreakOnLength(uint32_t length); // a length not allowed: -1, the link broken
    void BeginConnect(uint64_t generation, const std::string& host, int32_t port);
    void onConnectCallback(uint64_t generation, const std::error_code& ec);
    void BeginReceive();
    void onReceiveCallback(uint64_t generation, const std::error_code& ec, std::size_t bytes);
    void ContinueReceive(uint64_t generation);
    void BeginSend(uint64_t generation);
    void WriteSome(uint64_t generation);
    void onSendCallback(uint64_t generation, const std::error_code& ec, std::size_t bytes);
    void onSendTimeout(uint64_t generation, uint64_t serial, const std::error_code& ec);
    void ArmSendTimeout(uint64_t generation);
    bool RoomFreed(); // under m_sendMutex: a frame refused for room fits now
    void NotifyRoom();
    void SetConnected(bool connected);

    // Re-entrant: the failure mapping and Send close while holding it.
    mutable std::recursive_mutex lockObj;
    std::unique_ptr<Socket> m_socket;
    bool m_connect = false; // a connect is pending
    int32_t m_pos = 0;
    bool m_IsConnectSuccess = false;
    NetworkImp::ReceiveDataHandle m_receiveHandle;
    NetworkImp::ReceiveFramesHandle m_receiveFramesHandle;
    NetworkImp::NetworkStatusHandle m_statusHandle;
    std::atomic<NetworkStatus> m_connectStatus{NetworkStatus::None};
    std::atomic<int32_t> m_netErrorCode{0};
    std::vector<uint8_t> m_buffer; // this connection's receive buffer
    uint64_t m_generation = 0;     // bumped per socket; stale completions compare it
    const uint32_t m_maxFrameLength;
    int32_t m_sendTimeoutMs;                      // read at each connect
    std::atomic<std::size_t> m_maxSendQueueBytes; // read at each connect, at least one largest frame

    // m_socket != nullptr && m_IsConnectSuccess, readable without the lock.
    std::atomic<bool> m_connected{false};
    std::atomic<uint64_t> m_liveGeneration{0}; // m_generation, readable without the lock

    // Receive back-pressure (under lockObj, except the flag for readers).
    const std::atomic<bool>* m_receiveGate = nullptr;
    bool Gated() const { return m_receiveGate != nullptr && m_receiveGate->load(std::memory_order_acquire); }
    std::atomic<bool> m_receivePaused{false};

    // Outgoing bytes: senders append to chunks under m_sendMutex, the network thread takes
    // the whole list as one gathered write; emptied chunks are kept for reuse.
    static constexpr std::size_t kChunkSize = std::size_t{64} * 1024;
    static constexpr std::size_t kKeptChunks = 8;
    void KeepChunks(std::vector<std::vector<uint8_t>>& chunks); // under m_sendMutex
    mutable std::mutex m_sendMutex;
    std::vector<std::vector<uint8_t>> m_outgoing;   // under m_sendMutex
    std::vector<std::vector<uint8_t>> m_freeChunks; // under m_sendMutex
    std::size_t m_outgoingBytes = 0;                // under m_sendMutex
    std::size_t m_inFlightBytes = 0;                // under m_sendMutex: the write's bytes not yet taken
    std::size_t m_roomNeeded = 0;                   // under m_sendMutex: size of the frame refused for room
    std::function<void()> m_roomHandle;             // under m_sendMutex
    bool m_sending = false;                         // under m_sendMutex: a write or its start is pending
    std::vector<std::vector<uint8_t>> m_inFlight;   // the write's chunks: network thread
    std::vector<asio::const_buffer> m_inFlightBuffers;
    std::size_t m_inFlightWritten = 0; // network thread: bytes of m_inFlight already written
    bool m_writing = false;            // under lockObj: an asynchronous write is pending
    uint64_t m_sendSerial = 0;         // under lockObj: numbers the writes for the timeout
    // One start of the writer is in flight at a time: its handler lives in this slot, so a
    // send from the main thread allocates nothing.
    alignas(std::max_align_t) unsigned char m_kickSlot[256];
    std::atomic<bool> m_kickSlotUsed{false};
};

} // namespace vor::Network
