#pragma once
// Test-scene component: once a second, from one second after it starts, makes a fresh
// connection service, connects it to the test server and tears it down at once. It lives
// with the connection layer because it drives the connection service.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "net/NetworkStatus.h"
#include "platform/engine/core/Component.h"

namespace vor::Network {
class Service;
}

namespace vor {

class testSocket : public engine::MonoBehaviour {
public:
    testSocket();
    ~testSocket() override;

    // The test server: a setting, loopback unless set.
    static std::string Host();
    static void SetHost(std::string host);
    static int32_t Port();
    static void SetPort(int32_t port);
    // Where the status lines go: the shell's log function (which writes nothing) unless
    // replaced. Status changes may arrive on the network thread.
    static void SetWriteLog(std::function<void(std::string_view)> writeLog);

    void test();
    void create();
    void close();
    // Writes " gameupdatectrl.onNetworkStatusChanged 连接状态 " and the status name.
    static void onNetworkStatusChanged(NetworkStatus status);

    Network::Service* service() const { return m_service.get(); }

protected:
    void Start() override;
    void Update() override;

private:
    std::unique_ptr<Network::Service> m_service;
    int m_statusListener = 0;
};

// The name of a status value, as its enumeration spells it.
std::string_view NetworkStatusName(NetworkStatus status);

} // namespace vor
