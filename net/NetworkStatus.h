#pragma once
// Connection states shared by the connection, the service and their listeners, and the
// callback types they report through.

#include <cstdint>
#include <functional>
#include <span>

namespace vor {

enum class NetworkStatus : int32_t {
    None = 0,
    CreateFail = 1,
    Connecting = 2,
    ConnectSuccess = 3,
    Connected = 4,
    ConnectFail = 5,
    ConnectBreak = 6,
    ConnectTimeOut = 7,
    DisConnect = 8,
    Error = 9,
    Kick = 10,
    NoServer = 11,
    ConnectAbort = 12,
    ForceConnect = 13,
    Disposed = 14,
    KickWithInfo = 15,
};

// Holder of the connection layer's callback types.
struct NetworkImp {
    // One status change; runs on the thread that caused it (caller or network thread).
    using NetworkStatusHandle = std::function<void(NetworkStatus status)>;
    // One complete frame: `buffer` holds the received bytes, `pos` is the offset of the
    // frame's length field and `head` the frame length L (bytes after the length field).
    using ReceiveDataHandle = std::function<void(std::span<const uint8_t> buffer, int pos, uint32_t head)>;
    // The complete frames from offset `begin` of `buffer`, one call for all of them: the owner
    // takes each whole frame whose length is allowed (Connection::AllowedLength with
    // `maxLength`) and returns the offset of the first it did not take: a frame not all here
    // yet, one of a length not allowed, or the one after a frame that closed the receive gate.
    using ReceiveFramesHandle =
        std::function<int64_t(std::span<const uint8_t> buffer, int64_t begin, uint32_t maxLength)>;
    // Declared for the service's reconnect event and a wait callback; nothing raises them.
    using ReConnectHandle = std::function<void(bool result)>;
    using WaitStatusHandle = std::function<void(int cmdCode, bool wait)>;
};

} // namespace vor
