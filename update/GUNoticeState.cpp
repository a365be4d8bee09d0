#include "update/GUNoticeState.h"

#include "login/LoginDAL.h"
#include "login/sdk/SDKManager.h"
#include "login/sdk/SDKTools.h"
#include "login/sdk/ZtSDK.h"
#include "messages/login.rec.h"
#include "platform/engine/core/Application.h"
#include "platform/events/EventBus.h"
#include "platform/log/Log.h"
#include "shell/host/AppConst.h"
#include "update/GUManager.h"
#include "update/GUTool.h"
#include "update/GameUpdateCtrl.h"

#include <algorithm>

namespace vor {

namespace {
constexpr std::string_view kJumpIos = "LG_NOTICE_CALLBACK_iOS";
constexpr std::string_view kJumpAndroid = "LG_NOTICE_CALLBACK_Android";
} // namespace

GUNoticeState::GUNoticeState() : m_manager(GUManager::Instance()) {}

GUNoticeState::~GUNoticeState() {
    Unsubscribe();
}

void GUNoticeState::Enter() {
    VOR_HOOK(&GUNoticeState::Enter, this);
    GUTool::Log("---------步骤2：请求停服公告和基本信息");
    m_tryCount = 0;
    m_pending->store(-1, std::memory_order_release);
    GameUpdateCtrl* ctrl = m_manager.Controller();
    if (ctrl != nullptr && ctrl->theService() != nullptr && m_listener == 0) {
        m_listener = ctrl->theService()->AddNetworkStatusChanged(
            [pending = m_pending](NetworkStatus s) { pending->store(static_cast<int32_t>(s)); });
    }
    if (!m_subscribed) {
        auto& bus = events::EventBus::Instance();
        bus.AddListener(kJumpIos, this, &GUNoticeState::JumpCallback);
        bus.AddListener(kJumpAndroid, this, &GUNoticeState::JumpCallback);
        m_subscribed = true;
    }
    m_curStatus = NoticeStatus::Check;
}

void GUNoticeState::ApplyPendingStatus() {
    VOR_HOOK(&GUNoticeState::ApplyPendingStatus, this);
    const int32_t raw = m_pending->exchange(-1, std::memory_order_acq_rel);
    if (raw < 0) {
        return;
    }
    switch (static_cast<NetworkStatus>(raw)) {
    case NetworkStatus::Connecting:
    case NetworkStatus::NoServer:
        break;
    case NetworkStatus::Connected:
        m_curStatus = NoticeStatus::RequestNotice;
        break;
    default:
        m_curStatus = NoticeStatus::Check;
        break;
    }
}

bool GUNoticeState::Excute() {
    VOR_HOOK(&GUNoticeState::Excute, this);
    ApplyPendingStatus();
    GameUpdateCtrl* ctrl = m_manager.Controller();
    const std::string title = GUTool::Text("请求公告信息");
    auto bar = [&](bool shown, float value) {
        if (ctrl != nullptr) {
            ctrl->SetProgress(shown, shown ? title : "", value);
        }
    };
    switch (m_curStatus) {
    case NoticeStatus::Check:
        CheckNetwork();
        if (m_progress <= 0.0f) {
            m_progress = 0.1f;
            bar(true, 0.1f);
        }
        return false;
    case NoticeStatus::Connect:
        ConnectServer();
        if (m_progress <= 0.2f) {
            m_progress = 0.2f;
            bar(true, 0.2f);
        }
        return false;
    case NoticeStatus::RequestNotice:
        RequestNotice();
        m_progress = std::max(m_progress, 0.3f);
        bar(true, 0.3f);
        return false;
    case NoticeStatus::ShowAnnouncement:
        m_progress = 0.0f;
        bar(false, 1.0f);
        ShowAnnounce();
        return false;
    case NoticeStatus::Finish:
        return true;
    default:
        return false;
    }
}

void GUNoticeState::CheckNetwork() {
    VOR_HOOK(&GUNoticeState::CheckNetwork, this);
    ++m_tryCount;
    const bool reachable = engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
    if (reachable && m_tryCount < 4) {
        m_curStatus = NoticeStatus::Connect;
        return;
    }
    GameUpdateCtrl* ctrl = m_manager.Controller();
    if (ctrl != nullptr) {
        ctrl->ActionNoticeCheck();
    }
    m_curStatus = NoticeStatus::Failed;
    const int32_t code = ctrl != nullptr && ctrl->theService() != nullptr ? ctrl->theService()->GetNetErrorCode() : 0;
    ZtSDK::SetEvent(ZtSDK::eSDKNodeTag::CheckUpdate, 1, false, "error:" + std::to_string(code), false, false, code);
}

void GUNoticeState::ConnectServer() {
    VOR_HOOK(&GUNoticeState::ConnectServer, this);
    m_curStatus = NoticeStatus::Connecting;
    GameUpdateCtrl* ctrl = m_manager.Controller();
    const std::string& ip = AppConst::PlatormIp();
    if (ip.empty()) {
        VOR_ERROR("no platform server configured");
        m_curStatus = NoticeStatus::Failed;
        ZtSDK::SetEvent(ZtSDK::eSDKNodeTag::CheckUpdate, 1, false, "error:no platform server");
        if (ctrl != nullptr) {
            ctrl->onNetworkStatusChanged(NetworkStatus::NoServer);
        }
        return;
    }
    if (ctrl != nullptr && ctrl->theService() != nullptr) {
        ctrl->theService()->DoConnect(ip, AppConst::PlatormPort());
    }
}

void GUNoticeState::RequestNotice() {
    VOR_HOOK(&GUNoticeState::RequestNotice, this);
    m_curStatus = NoticeStatus::Requesting;
    GameUpdateCtrl* ctrl = m_manager.Controller();
    if (ctrl == nullptr || ctrl->theService() == nullptr) {
        return;
    }
    LoginDAL::C2SLoginServerCheckByService(*ctrl->theService());
    ctrl->onDisplayWaiting(static_cast<int32_t>(LoginDAL::kServerCheck), true);
    ctrl->ActionRequestNotice();
}

void GUNoticeState::HandlerMessage(bool hasNotice) {
    VOR_HOOK(static_cast<void (GUNoticeState::*)(bool)>(&GUNoticeState::HandlerMessage), this, hasNotice);
    ZtSDK::SetEvent(ZtSDK::eSDKNodeTag::CheckUpdate, 1, true, "");
    if (const auto& reply = Account::SDKManager::Instance().LoginCheckData) {
        m_manager.res_url = SDKTools::Instance().GetHostByName(reply->resUrl.value());
        m_manager.cdn_url = reply->cdnUrl.value();
    }
    m_curStatus = hasNotice ? NoticeStatus::ShowAnnouncement : NoticeStatus::Finish;
}

void GUNoticeState::ShowAnnounce() {
    VOR_HOOK(&GUNoticeState::ShowAnnounce, this);
    m_curStatus = NoticeStatus::Showing;
    if (GameUpdateCtrl* ctrl = m_manager.Controller()) {
        ctrl->ActionNotice();
    }
}

void GUNoticeState::ForceFinish() {
    VOR_HOOK(&GUNoticeState::ForceFinish, this);
    m_curStatus = NoticeStatus::Finish;
}

void GUNoticeState::JumpCallback(std::shared_ptr<const S2CLoginServerCheck>) {
    VOR_HOOK(&GUNoticeState::JumpCallback, this, nullptr);
    m_tryCount = 0;
    GameUpdateCtrl* ctrl = m_manager.Controller();
    if (ctrl != nullptr && ctrl->theService() != nullptr) {
        ctrl->theService()->Disconnect();
    }
    m_pending->store(-1, std::memory_order_release); // the disconnect's own report is no new attempt
    m_curStatus = NoticeStatus::Check;
}

void GUNoticeState::Unsubscribe() {
    VOR_HOOK(&GUNoticeState::Unsubscribe, this);
    if (m_listener != 0) {
        GameUpdateCtrl* ctrl = m_manager.Controller();
        if (ctrl != nullptr && ctrl->theService() != nullptr) {
            ctrl->theService()->RemoveNetworkStatusChanged(m_listener);
        }
        m_listener = 0;
    }
    if (m_subscribed) {
        auto& bus = events::EventBus::Instance();
        bus.RemoveListener(kJumpIos, this, &GUNoticeState::JumpCallback);
        bus.RemoveListener(kJumpAndroid, this, &GUNoticeState::JumpCallback);
        m_subscribed = false;
    }
}

void GUNoticeState::Exit() {
    VOR_HOOK(&GUNoticeState::Exit, this);
    m_tryCount = 0;
    m_progress = 0.0f;
    Unsubscribe();
}

} // namespace vor
