// The driver's server list, server choice, entry and login queue, and the platform buttons.
#include "core/files/ZtPlayerPrefs.h"
#include "core/time/TimeManager.h"
#include "login/GameLoginCtrl.h"
#include "login/GameLoginPanel.h"
#include "login/LoginUi.h"
#include "login/sdk/CrossPlatformManager.h"
#include "login/sdk/ReplyModels.h"
#include "login/sdk/SDKBase.h"
#include "login/sdk/SDKManager.h"
#include "login/sdk/ZtSDK.h"
#include "net/NetworkHost.h"
#include "net/NetworkProxy.h"
#include "platform/engine/core/Application.h"
#include "platform/hook/Hook.h"
#include "shell/host/GStatus.h"
#include "shell/host/Util.h"

#include <array>

namespace vor::Login {

namespace {
bool Reachable() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}
// Both report paths below, StartLoginMorvane and onEnterGame, pass this code next to the name, so
// the pair has to change together.
constexpr int kNoNetworkCode = 10051;
constexpr const char* kNoNetworkName = "SocketError10051";
} // namespace

// The key holds the user name and the platform, so each account keeps its own last server per
// platform: user "abc" on platform 2 gives "Vorthane_HistroyServer_abc_2".
std::string GameLoginCtrl::HistoryKey(const std::string& userName, int platform) {
    VOR_HOOK(&GameLoginCtrl::HistoryKey, userName, platform);
    const std::array<std::string, 2> items{userName, std::to_string(platform)};
    return Network::FormatPositional(HISTROYSERVER_FORMAT, items);
}

// The platform is stored before the branch because StartLoginMorvane reads it back through
// TavloType() for its error report. VS alone asks first whether the app is installed; the other
// types go straight on.
void GameLoginCtrl::MorvaneLogin(int type) {
    VOR_HOOK(&GameLoginCtrl::MorvaneLogin, this, type);
    Manager::IsFromHomeOut() = false;
    SetTavloType(type);
    if (type != static_cast<int>(eTAVLOType::VS)) {
        StartLoginMorvane();
        return;
    }
    CrossPlatformManager::Instance().MorvaneAppIsInstall(1, [this](SDKModel* model) {
        auto* reply = dynamic_cast<CheckAppModel*>(model);
        if (reply == nullptr) {
            return;
        }
        const std::optional<bool> installed = ReadBoolText(reply->isInstalled);
        if (!installed) {
            return; // not a boolean: no action
        }
        if (*installed) {
            StartLoginMorvane();
        } else {
            // With no app installed the player may still go on by scanning a code. Cancel has no
            // handler, so the login simply does not start.
            LoginUi::Confirm(
                LoginUi::L("系统检测到您当前还未安装Vessin，是否使用扫码登录？"), LoginUi::L("确定"),
                [this] { StartLoginMorvane(); }, LoginUi::L("取消"), nullptr);
        }
    });
}

// Shared end of the direct path, the installed reply and the scan-code confirmation. With no
// network the step machine is left untouched, so the player can press the button again.
void GameLoginCtrl::StartLoginMorvane() {
    VOR_HOOK(&GameLoginCtrl::StartLoginMorvane, this);
    if (Reachable()) {
        Util::onDisplayWaiting();
        ActiveStateMachine();
        return;
    }
    ZtSDK::SetEvent(ZtSDK::eSDKNodeTag::SDKAuth, 1, false,
                    std::string("error:") + kNoNetworkName + "," + Util::GetTavloTypeDesc(TavloType()), false, false,
                    kNoNetworkCode);
    LoginUi::Warning(LoginUi::L("你的网络不给力，请检查网络连接。"));
}

// The list is stored before anything else because `remembered` points into m_listServerAreas, not
// into the argument.
void GameLoginCtrl::GetServerAreaListCallback(const std::vector<MArea>& list) {
    VOR_HOOK(&GameLoginCtrl::GetServerAreaListCallback, this, list);
    m_listServerAreas = list;
    if (m_curStatusMechine) {
        m_curStatusMechine->ForceFinish();
    }
    const int platform = CrossPlatformManager::Instance().TAVLOLoginType();
    // The default of 0 doubles as "nothing remembered", so a server with id 0 would not be
    // recalled. An id that has left the list also ends as null.
    const int id = ZtPlayerPrefs::GetInt(HistoryKey(m_userName, platform), 0, false);
    const MArea* remembered = nullptr;
    if (id != 0) {
        for (const MArea& area : m_listServerAreas) {
            if (area.id == id) {
                remembered = &area;
                break;
            }
        }
    }
    if (GameLoginPanel* p = panel()) {
        // SetServerArea has to run first: given null, SetCurrentSelectServerArea falls back on the
        // top row that SetServerArea has just built.
        p->SetServerArea(remembered, m_listServerAreas);
        p->SetCurrentSelectServerArea(remembered);
    }
}

// Takes over the status alone; name, address and the rest stay as the list delivered them. An id
// that is not in the list changes nothing.
void GameLoginCtrl::RefreshServerAreaCallback(const MArea& area) {
    VOR_HOOK(&GameLoginCtrl::RefreshServerAreaCallback, this, area);
    for (std::size_t i = 0; i < m_listServerAreas.size(); ++i) {
        MArea& entry = m_listServerAreas[i];
        if (entry.id != area.id) {
            continue;
        }
        entry.status = area.status;
        const bool isCurrent = m_curServerArea && m_curServerArea->id == area.id;
        // m_curServerArea is a copy of the list entry, so the new status must be written to both
        // or the choice would go stale.
        if (isCurrent) {
            m_curServerArea->status = area.status;
        }
        if (GameLoginPanel* p = panel()) {
            p->RefreshServerArea(entry, static_cast<int>(i), isCurrent);
        }
        return;
    }
}

// Copies the area, so the caller's pointer need not outlive the call. Null clears the choice,
// which makes OnEnterServer and onEnterGame return early.
void GameLoginCtrl::OnSelectServer(const MArea* area) {
    VOR_HOOK(&GameLoginCtrl::OnSelectServer, this, area);
    if (area) {
        m_curServerArea = *area;
    } else {
        m_curServerArea.reset();
    }
}

// A server with extra text shows it first and enters on confirmation; an empty text enters at
// once.
void GameLoginCtrl::OnEnterServer() {
    VOR_HOOK(&GameLoginCtrl::OnEnterServer, this);
    if (!m_curServerArea) {
        return;
    }
    const std::string& extra = m_curServerArea->extraInfo.value();
    if (extra.empty()) {
        onEnterGame();
        return;
    }
    LoginUi::Box(extra, LoginUi::L("确定"), [this] { onEnterGame(); });
}

void GameLoginCtrl::onEnterGame() {
    VOR_HOOK(&GameLoginCtrl::onEnterGame, this);
    // Checked again because the confirmation box of OnEnterServer can call this later, when the
    // choice may have been cleared.
    if (!m_curServerArea) {
        return;
    }
    if (!Reachable()) {
        ZtSDK::SetEvent(ZtSDK::eSDKNodeTag::LoginGame, 2, false, std::string("error6:") + kNoNetworkName, false, false,
                        kNoNetworkCode);
        LoginUi::Warning(LoginUi::L("你的网络不给力，请检查网络连接。"));
        return;
    }
    LoginUi::NetworkBlock(2.0f);
    // Works on a copy, so a change of choice during the calls below cannot mix two servers'
    // values.
    const MArea area = *m_curServerArea;
    const int platform = CrossPlatformManager::Instance().TAVLOLoginType();
    // Same key as GetServerAreaListCallback reads, which is how this server becomes the
    // preselected one next time.
    ZtPlayerPrefs::SetInt(HistoryKey(m_userName, platform), area.id, false);
    auto& manager = Account::SDKManager::Instance();
    manager.ServerAreaId = area.id;
    manager.ServerZoneId = area.zoneId;
    manager.ServerZoneName = area.name.value();
    ZtPlayerPrefs::SetString("CUR_SERVERAREA_NAME", area.name.value(), false);
    ZtPlayerPrefs::Save();
    if (m_curStatusMechine) {
        // Address and port go to the current step as its two arguments. Without a step the choice
        // is still saved, but nothing is passed on.
        m_curStatusMechine->HandlerMessage(MechineArg(area.areaIp.value()), MechineArg(area.areaPort));
    }
}

void GameLoginCtrl::EnterServerBefore() {
    VOR_HOOK(&GameLoginCtrl::EnterServerBefore, this);
    m_isLoginWaitingAction = true;
}

void GameLoginCtrl::QueueEnterServerCallback(const S2CNoticeQueue& notice) {
    VOR_HOOK(&GameLoginCtrl::QueueEnterServerCallback, this, notice);
    // The flag is down while the leave-queue question is open, so a new notice cannot cover that
    // question. Both of its answers raise the flag again.
    if (!m_isLoginWaitingAction) {
        return;
    }
    LoginUi::CloseNetworkBlock();
    // Notices repeat while the player waits; m_isLogQueue keeps the queue event from being sent
    // for each of them.
    if (!m_isLogQueue) {
        ZtSDK::SetEvent(ZtSDK::eSDKNodeTag::LoginGame, 4, true, "");
        m_isLogQueue = true;
    }
    // Widened to 64 bits before the multiplication: 90 becomes 90000, and a large value does not
    // overflow an int.
    const int64_t waitMs = static_cast<int64_t>(notice.time) * 1000;
    const std::string text = LoginUi::L("服务器当前过于拥挤，已为您排队，请稍作等待") + "\n" +
                             LoginUi::L("你当前排在第 [FFED00]") + std::to_string(notice.playerNum) +
                             LoginUi::L("[-] 位，预计等待 [FFED00]") + Util::FormatLongToTimeStr(waitMs) + "[-]";
    LoginUi::AntiAddiction(
        text, LoginUi::L("取消"),
        [this] {
            m_isLoginWaitingAction = false;
            LoginUi::Box2(
                LoginUi::L("您将离开队列，可选择其他服务器登入，如再选择本服需重新排队，是否确定？"), LoginUi::L("确定"),
                [this] {
                    m_isLoginWaitingAction = true;
                    Network::NetworkProxy::Instance().DisConnect();
                },
                LoginUi::L("取消"),
                [this] {
                    m_isLoginWaitingAction = true;
                    // Staying in the queue reopens nothing here; the queue dialog returns with the
                    // next notice, since the flag is up again.
                    LoginUi::NetworkBlock(1.5f);
                });
        },
        "", false);
}

void GameLoginCtrl::EnterServerCallback() {
    VOR_HOOK(&GameLoginCtrl::EnterServerCallback, this);
    LoginQueueReset();
    if (m_curStatusMechine) {
        m_curStatusMechine->ForceFinish();
    }
    ZtSDK::SetEvent(ZtSDK::eSDKNodeTag::LoginGame, 0, true, "");
    Manager::CurrentGStatus() = GStatus::Home;
    CrossPlatformManager::Instance().ShowNotice(0, "");
    if (SDKBase::NoticeTimerIndex >= 1) {
        TimeManager::Instance().Delete(SDKBase::NoticeTimerIndex);
        // Reset to -1 so that a second entry does not delete a timer index that is already gone.
        SDKBase::NoticeTimerIndex = -1;
    }
}

} // namespace vor::Login
