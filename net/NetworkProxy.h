/*
 * Declares a singleton that refers to the supervisor and passes calls on to it, so callers need no
 * pointer of their own. The supervisor's full definition is included because the send template
 * calls into it wherever it is instantiated.
 */
#pragma once
// The one entry through which the rest of the program reaches the connection supervisor.

#include "core/lifecycle/Singleton.h"
#include "net/NetworkManager.h"
#include "platform/engine/core/Object.h"
#include "platform/log/Log.h"

namespace vor::Network {

class NetworkProxy : public Singleton<NetworkProxy> {
public:
    void RegisterManager(LuaFramework::NetworkManager* mgr);
    void UnRegisterManager();
    // Null when no supervisor is registered; unlike the forwarding methods, this leaves the test
    // to the caller.
    LuaFramework::NetworkManager* manager() const { return m_manager.get(); }

    NetworkImp::NetworkStatusHandle StatusHandle() const;
    void SetStatusHandle(NetworkImp::NetworkStatusHandle handle);
    NetworkImp::NetworkStatusHandle IndependentHandle() const;
    void SetIndependentHandle(NetworkImp::NetworkStatusHandle handle);
    NetworkStatus Status() const;
    bool HealthNetwork() const;
    void DoConnect(const std::string& ip, int32_t port);
    void DisConnect();
    void DisConnect(NetworkStatus status);
    void ReConnect();
    template <wire::GeneratedRecord T> void SendMessage(CmdCode code, const T& obj, bool isWaiting, bool isReSend);
    void SendEmptyMessage(CmdCode code, bool isWaiting);
    int32_t GetNetErrorCode() const;
    std::string GetIp() const;
    int32_t GetPort() const;
    // The server time, or 0 without a supervisor.
    int32_t GetGameTime() const;

private:
    engine::Ref<LuaFramework::NetworkManager> m_manager;
};

// With weak-network handling off and the link down, the supervisor drops a message whose isReSend
// is false; with true it notes the command and hands the message to the service, which can queue
// it for the resend.
template <wire::GeneratedRecord T>
void NetworkProxy::SendMessage(CmdCode code, const T& obj, bool isWaiting, bool isReSend) {
    VOR_HOOK(&NetworkProxy::SendMessage<T>, this, code, obj, isWaiting, isReSend);
    LuaFramework::NetworkManager* mgr = m_manager.get();
    VOR_FAIL_NULL(mgr);
    mgr->SendMessage(code, obj, isWaiting, isReSend);
}

} // namespace vor::Network
