#pragma once
// A self-contained TCP client for text messages, apart from the game-server link: a bounded
// connect, synchronous and framed asynchronous sends, a background receive that notices a
// closed peer and reconnects. Its calls block, so it is never used from the main thread.

#include "core/lifecycle/Singleton.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace vor::Network {

class ConnectHelper : public Singleton<ConnectHelper> {
public:
    struct Settings {
        int timeout = 1000;            // send wait, milliseconds
        int totalTimeount = 10000;     // first connect (and ReviceMessage) wait
        int recheckTimeout = 2000;     // connect of the send check
        int reconnectPauseMs = 200;    // first pause when drops repeat
        int reconnectPauseMaxMs = 10000;
        int stableAfterMs = 5000;      // a link that lived this long resets the pause
    };

    static constexpr int MAX_BUFFER_SIZE = 1048576;

    ConnectHelper();
    ~ConnectHelper();
    ConnectHelper(const ConnectHelper&) = delete;
    ConnectHelper& operator=(const ConnectHelper&) = delete;

    Settings& GetSettings();
    // The numeric IPv4 address and the port; without it every connect fails.
    void Init(const std::string& ip, int port);
    bool CreateConnect();
    // The UTF-8 bytes as they are, no prefix; true when some went out.
    bool SendMessage(const std::string& message);
    // One frame: the UTF-8 byte count as 4 bytes little-endian, then the bytes.
    void SendMessageAsyn(const std::string& message);
    // The next bytes the background receive takes in, as UTF-8 text; connects first when
    // needed. None when nothing came within the connect wait or the link failed.
    std::optional<std::string> ReviceMessage();
    // (Re)starts the background receive on the current link.
    void ReceiveMessageAsyn();
    // Closes the link and stops every background activity.
    void Shutdown();

    bool IsconnectSuccess() const;
    int64_t TotalDataRecLength() const;
    int ReconnectCount() const;
    // The last failure, numbered as Connection::ToSocketError numbers it; 0 for none.
    int32_t LastSocketError() const;

private:
    struct Impl;
    std::shared_ptr<Impl> m_impl;
};

} // namespace vor::Network
