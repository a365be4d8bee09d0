/*
 * Forwards calls to the one registered supervisor, looking the reference up anew on each call.
 * Without a supervisor, commands and setters do nothing and queries return an empty or zero value,
 * so a caller may run before one registers or after it leaves. Nothing is stored or queued here
 * for a later supervisor.
 */
#include "net/NetworkProxy.h"

namespace vor::Network {

// A later registration replaces the earlier one. Handlers set through the proxy stay with the
// supervisor that got them and do not move to the new one.
void NetworkProxy::RegisterManager(LuaFramework::NetworkManager* mgr) {
    VOR_HOOK(&NetworkProxy::RegisterManager, this, mgr);
    m_manager = engine::Ref<LuaFramework::NetworkManager>(mgr);
}

// Clears whichever supervisor is registered, without checking who calls. When one replaces
// another, the old one has to unregister before the new one registers, or the new one is cleared.
void NetworkProxy::UnRegisterManager() {
    VOR_HOOK(&NetworkProxy::UnRegisterManager, this);
    m_manager = nullptr;
}

// Returns a copy, so a caller that keeps it does not see a handler set later. It can be empty even
// with a supervisor, and calling an empty std::function throws, so test it first.
NetworkImp::NetworkStatusHandle NetworkProxy::StatusHandle() const {
    VOR_HOOK(&NetworkProxy::StatusHandle, this);
    LuaFramework::NetworkManager* mgr = m_manager.get();
    VOR_FAIL_NULL_V(mgr, nullptr);
    return mgr->StatusHandle();
}

// Needs a registered supervisor: a handler passed before that is lost and has to be set again.
void NetworkProxy::SetStatusHandle(NetworkImp::NetworkStatusHandle handle) {
    VOR_HOOK(&NetworkProxy::SetStatusHandle, this, handle);
    LuaFramework::NetworkManager* mgr = m_manager.get();
    VOR_FAIL_NULL(mgr);
    mgr->SetStatusHandle(std::move(handle));
}

NetworkImp::NetworkStatusHandle NetworkProxy::IndependentHandle() const {
    VOR_HOOK(&NetworkProxy::IndependentHandle, this);
    LuaFramework::NetworkManager* mgr = m_manager.get();
    VOR_FAIL_NULL_V(mgr, nullptr);
    return mgr->IndependentHandle();
}

void NetworkProxy::SetIndependentHandle(NetworkImp::NetworkStatusHandle handle) {
    VOR_HOOK(&NetworkProxy::SetIndependentHandle, this, handle);
    LuaFramework::NetworkManager* mgr = m_manager.get();
    VOR_FAIL_NULL(mgr);
    mgr->SetIndependentHandle(std::move(handle));
}

NetworkStatus NetworkProxy::Status() const {
    VOR_HOOK(&NetworkProxy::Status, this);
    LuaFramework::NetworkManager* mgr = m_manager.get();
    // None is also the supervisor's own initial status, so this value does not tell whether one is
    // registered.
    VOR_FAIL_NULL_V(mgr, NetworkStatus::None);
    return mgr->Status();
}

bool NetworkProxy::HealthNetwork() const {
    VOR_HOOK(&NetworkProxy::HealthNetwork, this);
    LuaFramework::NetworkManager* mgr = m_manager.get();
    VOR_FAIL_NULL_V(mgr, false);
    return mgr->HealthNetwork();
}

void NetworkProxy::DoConnect(const std::string& ip, int32_t port) {
    VOR_HOOK(&NetworkProxy::DoConnect, this, ip, port);
    LuaFramework::NetworkManager* mgr = m_manager.get();
    VOR_FAIL_NULL(mgr);
    mgr->DoConnect(ip, port);
}

void NetworkProxy::DisConnect() {
    // DisConnect is overloaded, so the hook is given the signature that picks the overload; the
    // bare address would be ambiguous.
    VOR_HOOK_AS(void(NetworkProxy::*)(), &NetworkProxy::DisConnect, this);
    LuaFramework::NetworkManager* mgr = m_manager.get();
    VOR_FAIL_NULL(mgr);
    mgr->DisConnect();
}

void NetworkProxy::DisConnect(NetworkStatus status) {
    VOR_HOOK_AS(void(NetworkProxy::*)(NetworkStatus), &NetworkProxy::DisConnect, this, status);
    LuaFramework::NetworkManager* mgr = m_manager.get();
    VOR_FAIL_NULL(mgr);
    mgr->DisConnect(status);
}

void NetworkProxy::ReConnect() {
    VOR_HOOK(&NetworkProxy::ReConnect, this);
    LuaFramework::NetworkManager* mgr = m_manager.get();
    VOR_FAIL_NULL(mgr);
    mgr->ReConnect();
}

void NetworkProxy::SendEmptyMessage(CmdCode code, bool isWaiting) {
    VOR_HOOK(&NetworkProxy::SendEmptyMessage, this, code, isWaiting);
    LuaFramework::NetworkManager* mgr = m_manager.get();
    VOR_FAIL_NULL(mgr);
    mgr->SendEmptyMessage(code, isWaiting);
}

int32_t NetworkProxy::GetNetErrorCode() const {
    VOR_HOOK(&NetworkProxy::GetNetErrorCode, this);
    LuaFramework::NetworkManager* mgr = m_manager.get();
    VOR_FAIL_NULL_V(mgr, 0);
    return mgr->GetNetErrorCode();
}

std::string NetworkProxy::GetIp() const {
    VOR_HOOK(&NetworkProxy::GetIp, this);
    LuaFramework::NetworkManager* mgr = m_manager.get();
    VOR_FAIL_NULL_V(mgr, std::string());
    return mgr->GetIp();
}

int32_t NetworkProxy::GetPort() const {
    VOR_HOOK(&NetworkProxy::GetPort, this);
    LuaFramework::NetworkManager* mgr = m_manager.get();
    VOR_FAIL_NULL_V(mgr, 0);
    return mgr->GetPort();
}

int32_t NetworkProxy::GetGameTime() const {
    VOR_HOOK(&NetworkProxy::GetGameTime, this);
    // Tests for null itself instead of through the macro the other methods use.
    LuaFramework::NetworkManager* mgr = m_manager.get();
    return mgr != nullptr ? mgr->time() : 0;
}

} // namespace vor::Network
