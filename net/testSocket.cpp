/*
 * Exercises the connection service in a loop: Start schedules test(), which calls create() and
 * then close() on a new Network::Service each time. The host, port and log function are static
 * settings shared by all instances behind one mutex, so they can be changed between rounds.
 * Statuses come back through the static onNetworkStatusChanged, which turns the value into a name
 * and passes a line to the log function.
 */
#include "net/testSocket.h"

#include <mutex>

#include "net/Service.h"
#include "platform/engine/core/Invoker.h"
#include "platform/hook/Hook.h"

namespace vor {
namespace {

constexpr int32_t kDefaultPort = 7001;

struct Settings {
    std::mutex mutex;
    std::string host = "127.0.0.1";
    int32_t port = kDefaultPort;
    std::function<void(std::string_view)> writeLog;
};

Settings& S() {
    static Settings settings;
    return settings;
}

} // namespace

std::string_view NetworkStatusName(NetworkStatus status) {
    switch (status) {
    case NetworkStatus::None:
        return "None";
    case NetworkStatus::CreateFail:
        return "CreateFail";
    case NetworkStatus::Connecting:
        return "Connecting";
    case NetworkStatus::ConnectSuccess:
        return "ConnectSuccess";
    case NetworkStatus::Connected:
        return "Connected";
    case NetworkStatus::ConnectFail:
        return "ConnectFail";
    case NetworkStatus::ConnectBreak:
        return "ConnectBreak";
    case NetworkStatus::ConnectTimeOut:
        return "ConnectTimeOut";
    case NetworkStatus::DisConnect:
        return "DisConnect";
    case NetworkStatus::Error:
        return "Error";
    case NetworkStatus::Kick:
        return "Kick";
    case NetworkStatus::NoServer:
        return "NoServer";
    case NetworkStatus::ConnectAbort:
        return "ConnectAbort";
    case NetworkStatus::ForceConnect:
        return "ForceConnect";
    case NetworkStatus::Disposed:
        return "Disposed";
    case NetworkStatus::KickWithInfo:
        return "KickWithInfo";
    }
    return "Unknown";
}

// Defaulted here and not in the header, where Network::Service is only declared: the unique_ptr
// needs the full type to delete it.
testSocket::testSocket() = default;
testSocket::~testSocket() = default;

std::string testSocket::Host() {
    VOR_HOOK(&testSocket::Host);
    std::lock_guard lock(S().mutex);
    return S().host;
}

void testSocket::SetHost(std::string host) {
    VOR_HOOK(&testSocket::SetHost, host);
    std::lock_guard lock(S().mutex);
    S().host = std::move(host);
}

int32_t testSocket::Port() {
    VOR_HOOK(&testSocket::Port);
    std::lock_guard lock(S().mutex);
    return S().port;
}

void testSocket::SetPort(int32_t port) {
    VOR_HOOK(&testSocket::SetPort, port);
    std::lock_guard lock(S().mutex);
    S().port = port;
}

void testSocket::SetWriteLog(std::function<void(std::string_view)> writeLog) {
    VOR_HOOK(&testSocket::SetWriteLog, writeLog);
    std::lock_guard lock(S().mutex);
    S().writeLog = std::move(writeLog);
}

void testSocket::Start() {
    VOR_HOOK(&testSocket::Start, this);
    engine::Invoker::InvokeRepeating(
        this,
        [self = engine::Ref<testSocket>(this)] {
            // The task holds a Ref instead of a bare pointer and skips the round when get() gives
            // null.
            if (testSocket* s = self.get()) {
                s->test();
            }
        },
        1.0f, 1.0f);
}

void testSocket::Update() {
    VOR_HOOK(&testSocket::Update, this);
}

void testSocket::test() {
    VOR_HOOK(&testSocket::test, this);
    create();
    close();
}

void testSocket::create() {
    VOR_HOOK(&testSocket::create, this);
    m_service = std::make_unique<Network::Service>();
    // A static handler: a status may still arrive from the network thread after close().
    m_statusListener = m_service->AddNetworkStatusChanged(&testSocket::onNetworkStatusChanged);
    // The listener is in place before the connect begins. Host() and Port() return copies and
    // release the mutex, so the handler can take it even if a status is raised during DoConnect.
    m_service->DoConnect(Host(), Port());
}

void testSocket::close() {
    VOR_HOOK(&testSocket::close, this);
    // Nothing to close before the first create() or after an earlier close().
    if (!m_service) {
        return;
    }
    // Needs the service still alive and the id from create(), so it comes before the reset.
    m_service->RemoveNetworkStatusChanged(m_statusListener);
    m_statusListener = 0;
    m_service->Disconnect();
    m_service.reset();
}

void testSocket::onNetworkStatusChanged(NetworkStatus status) {
    VOR_HOOK(&testSocket::onNetworkStatusChanged, status);
    std::function<void(std::string_view)> writeLog;
    {
        std::lock_guard lock(S().mutex);
        // Copies the function and calls it after the lock is released: a log function that calls
        // Host() or SetWriteLog() would otherwise lock the same mutex twice.
        writeLog = S().writeLog;
    }
    if (writeLog) {
        writeLog(std::string(" gameupdatectrl.onNetworkStatusChanged 连接状态 ") +
                 std::string(NetworkStatusName(status)));
    }
}

} // namespace vor
