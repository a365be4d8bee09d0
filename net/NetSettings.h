#pragma once
// The connection layer's settings. The members named after AppConst's are filled by the
// shell from its constants and start-up settings; the network layer reads them here so
// that it does not reach up into the shell.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vor::Network {

class NetSettings {
public:
    // AppConst.isHandleWeakNetwork: the weak-network handling switch, read at every decision.
    static bool isHandleWeakNetwork() { return s_isHandleWeakNetwork.load(std::memory_order_relaxed); }
    static void SetisHandleWeakNetwork(bool value);

    // AppConst.PlatormIp and AppConst.PlatormPort: the platform (login) server. Both are
    // deployment settings; the address is empty until the shell sets it.
    static std::string PlatormIp();
    static void SetPlatormIp(std::string value);
    static constexpr int32_t kDefaultPlatormPort = 7001;
    static int32_t PlatormPort();
    static void SetPlatormPort(int32_t value);

    // True when a connection opened with (ip, port) talks to the platform server: the
    // address equals PlatormIp exactly (case-sensitive) and the port is PlatormPort.
    static bool IsPlatformServer(std::string_view ip, int32_t port);

    // Largest frame length field accepted from the wire; a longer one breaks the link.
    static constexpr uint32_t kDefaultMaxFrameLength = 16u * 1024u * 1024u;
    static uint32_t maxFrameLength();
    static void SetmaxFrameLength(uint32_t value);

    // Bound of each queue between threads in messages. The receive queue pauses reading the
    // socket when it reaches it; the resend queue or cache and the held queue drop (and log)
    // what does not fit.
    static constexpr std::size_t kDefaultMaxQueueLength = 65536;
    static std::size_t maxQueueLength() { return s_maxQueueLength.load(std::memory_order_relaxed); }
    static void SetmaxQueueLength(std::size_t value);

    // Bound of the bytes queued for the main thread; reaching it pauses reading the socket.
    static constexpr std::size_t kDefaultMaxQueueBytes = 64u * 1024u * 1024u;
    static std::size_t maxQueueBytes() { return s_maxQueueBytes.load(std::memory_order_relaxed); }
    static void SetmaxQueueBytes(std::size_t value);

    // Bound of the bytes waiting to go out on one connection, raised to one largest frame; a
    // message whose frame does not fit waits in its service until the socket has taken enough.
    static constexpr std::size_t kDefaultMaxSendQueueBytes = 8u * 1024u * 1024u;
    static std::size_t maxSendQueueBytes();
    static void SetmaxSendQueueBytes(std::size_t value);

    // How long queued frames may wait for the socket to take them before the link fails (ConnectAbort).
    static constexpr int32_t kDefaultSendTimeoutMs = 10000;
    static int32_t sendTimeoutMs();
    static void SetsendTimeoutMs(int32_t value);

    // Longest text built from server patterns and values (FormatPositional), in bytes.
    static constexpr std::size_t kDefaultMaxTextLength = 4096;
    static std::size_t maxTextLength();
    static void SetmaxTextLength(std::size_t value);

    // The second (0-59) of the local wall-clock time written into every outgoing frame.
    // Tests install a fixed source; nullptr restores the wall clock.
    using LocalSecondSource = int32_t (*)();
    static int32_t LocalSecond();
    static void SetLocalSecondSource(LocalSecondSource source);

    // Back to the defaults (tests).
    static void Reset();

private:
    // Read for every received frame, so their getters are inline.
    static inline std::atomic<bool> s_isHandleWeakNetwork{true};
    static inline std::atomic<std::size_t> s_maxQueueLength{kDefaultMaxQueueLength};
    static inline std::atomic<std::size_t> s_maxQueueBytes{kDefaultMaxQueueBytes};
};

} // namespace vor::Network
