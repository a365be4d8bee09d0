/*
 * Runs the server selection step: it shows the panel, connects to the chosen server and starts the
 * login check. Enter drops the old connection and registers StatusHandle with NetworkProxy.
 * HandlerMessage later receives host and port and connects, and the Connected status then leads to
 * SDKManager's CheckLogin. Excute only reports m_isFinish, which ForceFinish sets.
 */
#include "login/ServerSelMechine.h"

#include "login/GameLoginCtrl.h"
#include "login/GameLoginPanel.h"
#include "login/LoginUi.h"
#include "login/ServerAddress.h"
#include "login/sdk/SDKManager.h"
#include "net/NetworkProxy.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "shell/host/GStatus.h"

#include <charconv>

namespace vor::Login {

void ServerSelMechine::Enter() {
    VOR_HOOK(&ServerSelMechine::Enter, this);
    m_isFinish = false;
    m_curStatus = SelectStatus::ShowPanel;
    auto& proxy = Network::NetworkProxy::Instance();
    if (proxy.manager()) {
        proxy.DisConnect();
        // The handler captures this, so it must not outlive the object; ForceFinish and Exit both
        // clear it.
        proxy.SetStatusHandle([this](NetworkStatus s) { StatusHandle(s); });
        proxy.SetIndependentHandle(nullptr);
    }
    Manager::CurrentGStatus() = GStatus::SelectService;
}

bool ServerSelMechine::Excute() {
    VOR_HOOK(&ServerSelMechine::Excute, this);
    if (!m_isFinish && m_curStatus == SelectStatus::ShowPanel) {
        // Changed before the panel is touched, so the preselection is made once per Enter and not
        // on every call.
        m_curStatus = SelectStatus::Showing;
        if (GameLoginPanel* p = m_owner->panel()) {
            p->SetPreSelectServerArea();
        }
    }
    return m_isFinish;
}

void ServerSelMechine::StatusHandle(NetworkStatus status) {
    VOR_HOOK(&ServerSelMechine::StatusHandle, this, status);
    log::Error(" 网络状态监听 ");
    if (status == NetworkStatus::Connected) {
        Account::SDKManager::Instance().CheckLogin();
    }
}

void ServerSelMechine::HandlerMessage(const MechineArg& t, const MechineArg& v) {
    VOR_HOOK_AS(void (ServerSelMechine::*)(const MechineArg&, const MechineArg&), &ServerSelMechine::HandlerMessage,
                this, t, v);
    const std::string host = ArgText(t);
    // 0 stands for an unusable port, since IsServerPort starts at 1. The 64-bit type lets a large
    // number in text reach the range check uncut.
    int64_t port = 0;
    if (const int32_t* number = std::get_if<int32_t>(&v)) {
        port = *number;
    } else if (const std::string* text = std::get_if<std::string>(&v)) {
        auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), port);
        // The whole text must be a number: "8080" gives 8080, while "8080x" stops early and
        // becomes 0.
        if (ec != std::errc() || end != text->data() + text->size()) {
            port = 0;
        }
    }
    if (!IsServerHost(host) || !IsServerPort(port)) {
        VOR_ERROR("the server address '" + host + "' port '" + ArgText(v) + "' cannot be used; no connect");
        // No connection attempt follows, so the network block is closed here and the player can
        // choose again.
        LoginUi::CloseNetworkBlock();
        return;
    }
    Network::NetworkProxy::Instance().DoConnect(host, static_cast<int32_t>(port));
}

void ServerSelMechine::ForceFinish() {
    VOR_HOOK(&ServerSelMechine::ForceFinish, this);
    m_isFinish = true;
    auto& proxy = Network::NetworkProxy::Instance();
    // The status handler goes at once, so a later Connected status does not start another login
    // check from here.
    if (proxy.manager()) {
        proxy.SetStatusHandle(nullptr);
    }
    LoginUi::CloseNetworkBlock();
    if (GameLoginPanel* p = m_owner->panel()) {
        p->SetLoginOut(false);
    }
}

void ServerSelMechine::Exit() {
    VOR_HOOK(&ServerSelMechine::Exit, this);
    m_isFinish = false;
    m_curStatus = SelectStatus::ShowPanel;
    auto& proxy = Network::NetworkProxy::Instance();
    if (proxy.manager()) {
        proxy.SetStatusHandle(nullptr);
        proxy.SetIndependentHandle(nullptr);
    }
}

} // namespace vor::Login
