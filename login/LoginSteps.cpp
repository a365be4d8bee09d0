/*
 * Runs the logo wait and the login-server notice check, both advanced by repeated Excute calls.
 * The notice check is a state machine on m_curStatus: Excute starts the pending work and moves to
 * a waiting state, IndependentHandle reacts to the connection, and HandlerMessage to a bool
 * answer. The handler given to the network proxy captures this, so ForceFinish and Exit take it
 * back.
 */
#include "login/LoginSteps.h"

#include "login/GameLoginCtrl.h"
#include "login/GameLoginPanel.h"
#include "login/LoginUi.h"
#include "net/NetworkProxy.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Time.h"
#include "platform/hook/Hook.h"
#include "shell/host/AppConst.h"

namespace vor::Login {

void AnimationMechine::Enter() {
    VOR_HOOK(&AnimationMechine::Enter, this);
    if (GameLoginPanel* p = m_owner->panel()) {
        p->ShowLogo();
    }
    m_timer = 0.0f;
    m_isFinish = false;
}

// Time must pass kSeconds: at 0.5 s a frame, the sixth call reaches 3.0 and goes on, the seventh
// reaches 3.5 and finishes. After ForceFinish the next call returns true whatever the timer holds.
bool AnimationMechine::Excute() {
    VOR_HOOK(&AnimationMechine::Excute, this);
    m_timer += engine::Time::deltaTime();
    if (m_timer > kSeconds) {
        m_timer = 0.0f;
        m_isFinish = true;
        return true;
    }
    return m_isFinish;
}

void NoticeMechine::Enter() {
    VOR_HOOK(&NoticeMechine::Enter, this);
    m_tryCount = 0;
    Network::NetworkProxy::Instance().SetIndependentHandle([this](NetworkStatus s) { IndependentHandle(s); });
}

bool NoticeMechine::Excute() {
    VOR_HOOK(&NoticeMechine::Excute, this);
    switch (m_curStatus) {
    case NoticeStatus::Check:
        // Each pass through Check counts, also after a dropped connection. With a limit of 3, the
        // fourth check goes to Failed even when the network is reachable.
        m_tryCount += 1;
        if (engine::Application::internetReachability() != engine::NetworkReachability::NotReachable &&
            m_tryCount <= kTryLimit) {
            m_curStatus = NoticeStatus::Connect;
        } else {
            m_owner->ActionNoticeCheck();
            m_curStatus = NoticeStatus::Failed;
        }
        return false;
    case NoticeStatus::Connect:
        // Set before the call, so that a status reported from inside DoConnect is not overwritten.
        m_curStatus = NoticeStatus::Connecting;
        Network::NetworkProxy::Instance().DoConnect(AppConst::PlatormIp(), AppConst::PlatormPort());
        return false;
    case NoticeStatus::RequestNotice:
        m_curStatus = NoticeStatus::Requesting;
        m_owner->ActionRequestNotice();
        return false;
    case NoticeStatus::ShowAnnouncement:
        m_curStatus = NoticeStatus::Showing;
        m_owner->ActionNotice();
        return false;
    case NoticeStatus::Finish:
        return true;
    default:
        return false;
    }
}

void NoticeMechine::IndependentHandle(NetworkStatus status) {
    VOR_HOOK(&NoticeMechine::IndependentHandle, this, status);
    if (status == NetworkStatus::Connecting) {
        return;
    }
    if (status == NetworkStatus::Connected) {
        m_curStatus = NoticeStatus::RequestNotice;
        return;
    }
    // Any status but Connecting and Connected lands here and goes back to Check, which decides on
    // another try.
    LoginUi::CloseNetworkBlock();
    m_curStatus = NoticeStatus::Check;
}

void NoticeMechine::HandlerMessage(const MechineArg& value) {
    VOR_HOOK_AS(void (NoticeMechine::*)(const MechineArg&), &NoticeMechine::HandlerMessage, this, value);
    // Matches the bool alternative only; an int 1 or the text "True" changes nothing.
    if (const bool* show = std::get_if<bool>(&value)) {
        m_curStatus = *show ? NoticeStatus::ShowAnnouncement : NoticeStatus::Finish;
    }
}

void NoticeMechine::ForceFinish() {
    VOR_HOOK(&NoticeMechine::ForceFinish, this);
    m_curStatus = NoticeStatus::Finish;
    // Without this a late connection status could move the step from Finish back to Check.
    Network::NetworkProxy::Instance().SetIndependentHandle(nullptr);
}

void NoticeMechine::Exit() {
    VOR_HOOK(&NoticeMechine::Exit, this);
    m_tryCount = 0;
    Network::NetworkProxy::Instance().SetIndependentHandle(nullptr);
}

} // namespace vor::Login
