/*
 * Shows the network warning panel and acts on its buttons. Awake finds the child widgets, wires
 * the clicks and joins the event bus; after that a status broadcast picks a message and OpenTip
 * shows it with either an OK button or a Yes/No pair. OK and No lead back to the login screen
 * through BackToLogin, while Yes hooks onStatusHandle into NetworkProxy and reconnects.
 * m_isOpenTip and m_waitTimeTmp form a countdown that OpenTip starts, Update advances and
 * onCloseTip clears. The host game's callbacks are optional and are tested before use.
 */
#include "net/tip/NetworkTipCtrl.h"

#include "net/NetSettings.h"
#include "net/NetworkDefine.h"
#include "net/NetworkHost.h"
#include "net/NetworkProxy.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/events/EventBus.h"
#include "platform/log/Log.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIWidget.h"

namespace vor::Network {

namespace {

// Paths from the panel's own transform, as Awake looks them up. Their parts must match the object
// names CreatePanel gives, or the lookups yield null.
constexpr std::string_view kRoot = "Service_Reconnect";
constexpr std::string_view kLabel = "Service_Reconnect/Label_WarnMsg";
constexpr std::string_view kOk = "Service_Reconnect/Btn_Ok";
constexpr std::string_view kGroup = "Service_Reconnect/UI_Btn";
constexpr std::string_view kYes = "Service_Reconnect/UI_Btn/Btn_Yes";
constexpr std::string_view kNo = "Service_Reconnect/UI_Btn/Btn_No";

constexpr const char* kTimeoutKey = "请求超时，请再次尝试。";
constexpr const char* kKickKey = "账号在其他地方登录，被迫下线。";
constexpr const char* kNoServerKey = "服务器尚未开启。请耐心等待。";
constexpr const char* kBreakKey = "网络异常，请重新登录。";
constexpr const char* kAbortKey = "网络异常，是否重新连接网络。";
constexpr const char* kLoadingKey = "加载中，请稍后重试！";
constexpr const char* kNoNetworkKey = "检测不到可用网络，请稍后重试！";
constexpr const char* kReconnectingKey = "重连中...";

void CloseNetworkBlock() {
    if (NetworkHost::HasMessageManager() && NetworkHost::Host().CloseNetworkBlock) {
        NetworkHost::Host().CloseNetworkBlock();
    }
}

void ShowNetworkBlock(float seconds) {
    if (NetworkHost::HasMessageManager() && NetworkHost::Host().ShowNetworkBlock) {
        NetworkHost::Host().ShowNetworkBlock(seconds);
    }
}

void ShowWarning(const std::string& text) {
    if (NetworkHost::Host().ShowWarning) {
        NetworkHost::Host().ShowWarning(text);
    }
}

bool IsLoading() { return NetworkHost::Host().IsLoading && NetworkHost::Host().IsLoading(); }
bool IsAR() { return NetworkHost::Host().IsAR && NetworkHost::Host().IsAR(); }
bool Reachable() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

void Broadcast(const char* name) { events::EventBus::Instance().Broadcast(name); }

// The first `limit` characters of UTF-8 text (a character's continuation bytes stay with it).
std::string CutCharacters(const std::string& text, int limit) {
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character and are not counted. For "a连b" and limit
        // 2, a and the first byte of 连 bring count to 2, its two other bytes are passed over, and
        // b at index 4 ends the cut: "a连". Text within the limit comes back whole.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && count++ == limit) {
            return text.substr(0, i);
        }
    }
    return text;
}

template <class T> T* ComponentAt(engine::Transform* root, std::string_view path) {
    engine::Transform* t = root != nullptr ? root->Find(path) : nullptr;
    return t != nullptr ? t->gameObject()->GetComponent<T>() : nullptr;
}

engine::GameObject* ObjectAt(engine::Transform* root, std::string_view path) {
    engine::Transform* t = root != nullptr ? root->Find(path) : nullptr;
    return t != nullptr ? t->gameObject() : nullptr;
}

void SetActive(engine::GameObject* go, bool value) {
    if (go != nullptr) {
        go->SetActive(value);
    }
}

} // namespace

// The controller is added last, so that its children exist when its Awake runs. Only the
// Service_Reconnect child starts hidden; the panel object that carries the controller is not
// switched off here.
NetworkTipCtrl* NetworkTipCtrl::CreatePanel(engine::Transform* parent) {
    VOR_HOOK(&NetworkTipCtrl::CreatePanel, parent);
    engine::GameObject* panel = engine::GameObject::Create(kPanelName, parent);
    engine::GameObject* root = engine::GameObject::Create(kRoot, panel->transform());
    engine::GameObject::Create("Label_WarnMsg", root->transform())->AddComponent<ui::UILabel>();
    engine::GameObject::Create("Btn_Ok", root->transform())->AddComponent<ui::UIButton>();
    engine::GameObject* group = engine::GameObject::Create("UI_Btn", root->transform());
    engine::GameObject::Create("Btn_Yes", group->transform())->AddComponent<ui::UIButton>();
    engine::GameObject::Create("Btn_No", group->transform())->AddComponent<ui::UIButton>();
    root->SetActive(false);
    return panel->AddComponent<NetworkTipCtrl>();
}

void NetworkTipCtrl::Awake() {
    VOR_HOOK(&NetworkTipCtrl::Awake, this);
    m_trans = transform();
    m_mainUI = ObjectAt(m_trans, kRoot);
    m_title = ComponentAt<ui::UILabel>(m_trans, kLabel);
    m_okBtn = ComponentAt<ui::UIButton>(m_trans, kOk);
    m_groupBtn = ObjectAt(m_trans, kGroup);
    m_yesBtn = ComponentAt<ui::UIButton>(m_trans, kYes);
    m_noBtn = ComponentAt<ui::UIButton>(m_trans, kNo);
    // A missing child is logged and the panel carries on: later uses of these pointers test for
    // null.
    if (m_mainUI == nullptr || m_title == nullptr || m_okBtn == nullptr || m_groupBtn == nullptr ||
        m_yesBtn == nullptr || m_noBtn == nullptr) {
        log::Error("NetworkTipCtrl.Awake : the panel lacks one of its children");
    }
    if (m_okBtn != nullptr) {
        ui::UIEventListener::Get(m_okBtn->gameObject())->onClick = [this](engine::GameObject*) { onOkClick(); };
    }
    if (m_yesBtn != nullptr) {
        ui::UIEventListener::Get(m_yesBtn->gameObject())->onClick = [this](engine::GameObject*) { onYesClick(); };
    }
    if (m_noBtn != nullptr) {
        ui::UIEventListener::Get(m_noBtn->gameObject())->onClick = [this](engine::GameObject*) { onNoClick(); };
    }
    auto& bus = events::EventBus::Instance();
    bus.AddListener(NetworkDefine::NETWORK_STATUS_CHANGED, this, &NetworkTipCtrl::onChangedNetworkStatus);
    bus.AddListener(NetworkDefine::NETWORK_RELOG_COMPLETED, this, &NetworkTipCtrl::onReloginCompleted);
    bus.AddListener(NetworkDefine::BATTLE_STATUS_CHANGED, this, &NetworkTipCtrl::onBattleStatusChanged);
}

void NetworkTipCtrl::OnDestroy() {
    VOR_HOOK(&NetworkTipCtrl::OnDestroy, this);
    LeaveBus();
}

// Also when freed without its OnDestroy (an engine reset): a later broadcast would reach freed
// memory. Leaving twice is harmless.
NetworkTipCtrl::~NetworkTipCtrl() {
    LeaveBus();
}

// Must mirror the AddListener calls in Awake: a listener added there and not removed here would
// outlive the controller.
void NetworkTipCtrl::LeaveBus() {
    VOR_HOOK(&NetworkTipCtrl::LeaveBus, this);
    auto& bus = events::EventBus::Instance();
    bus.RemoveListener(NetworkDefine::NETWORK_STATUS_CHANGED, this, &NetworkTipCtrl::onChangedNetworkStatus);
    bus.RemoveListener(NetworkDefine::NETWORK_RELOG_COMPLETED, this, &NetworkTipCtrl::onReloginCompleted);
    bus.RemoveListener(NetworkDefine::BATTLE_STATUS_CHANGED, this, &NetworkTipCtrl::onBattleStatusChanged);
}

// ---- tip forms

void NetworkTipCtrl::OpenTip(const std::string& text, bool yesNo) {
    VOR_HOOK(&NetworkTipCtrl::OpenTip, this, text, yesNo);
    CloseNetworkBlock();
    SetActive(m_mainUI, true);
    // Opening a tip over another restarts the countdown from zero, so the newest message gets its
    // full time.
    m_isOpenTip = true;
    m_waitTimeTmp = 0.0f;
    SetTitle(text);
    SetActive(m_okBtn != nullptr ? m_okBtn->gameObject() : nullptr, !yesNo);
    SetActive(m_groupBtn, yesNo);
}

void NetworkTipCtrl::onNetworkConnectFail() {
    VOR_HOOK(&NetworkTipCtrl::onNetworkConnectFail, this);
    OpenTip(NetworkHost::Localize(kTimeoutKey), false);
}
void NetworkTipCtrl::onNetworkConnectTimeout() {
    VOR_HOOK(&NetworkTipCtrl::onNetworkConnectTimeout, this);
    OpenTip(NetworkHost::Localize(kTimeoutKey), false);
}
void NetworkTipCtrl::onNetworkKick() {
    VOR_HOOK(&NetworkTipCtrl::onNetworkKick, this);
    OpenTip(NetworkHost::Localize(kKickKey), false);
}
void NetworkTipCtrl::onNetworkConnectBreak() {
    VOR_HOOK(&NetworkTipCtrl::onNetworkConnectBreak, this);
    OpenTip(NetworkHost::Localize(kBreakKey), false);
}

// Cuts before escaping, so the limit counts the server's own characters and the cut cannot split
// an escape sequence.
void NetworkTipCtrl::onNetworkKickWithInfo(const std::string& info) {
    VOR_HOOK(&NetworkTipCtrl::onNetworkKickWithInfo, this, info);
    // The server's own words: shown as plain text, never as markup, and kept short.
    OpenTip(ui::UILabel::EscapeSymbols(CutCharacters(info, s_MaxKickTextLength.load())), false);
}

// On the login screen with nothing loading, a passing warning is enough and no tip opens, so the
// countdown is not started. In the other cases the OK tip appears.
void NetworkTipCtrl::onNetworkNoServer(bool loadingData) {
    VOR_HOOK(&NetworkTipCtrl::onNetworkNoServer, this, loadingData);
    if (loadingData || !NetworkHost::IsInLogin()) {
        OpenTip(NetworkHost::Localize(kNoServerKey), false);
        return;
    }
    CloseNetworkBlock();
    ShowWarning(NetworkHost::Localize(kNoServerKey));
}

// In login the tip has only OK: onYesClick does not reconnect from there, so a Yes button would
// just close the tip.
void NetworkTipCtrl::onNetworkConnectAbort() {
    VOR_HOOK(&NetworkTipCtrl::onNetworkConnectAbort, this);
    if (NetworkHost::IsInLogin()) {
        OpenTip(NetworkHost::Localize(kBreakKey), false);
        return;
    }
    log::Error(NetSettings::isHandleWeakNetwork() ? "NetworkTipCtrl.onNetworkConnectAbort : 弱网"
                                                  : "NetworkTipCtrl.onNetworkConnectAbort : 非弱网");
    OpenTip(NetworkHost::Localize(kAbortKey), true);
}

// Also ends the network block, so a caller that wants one must show it after this call, as
// onYesClick does.
void NetworkTipCtrl::onCloseTip() {
    VOR_HOOK(&NetworkTipCtrl::onCloseTip, this);
    CloseNetworkBlock();
    SetActive(m_mainUI, false);
    SetActive(m_okBtn != nullptr ? m_okBtn->gameObject() : nullptr, false);
    SetActive(m_groupBtn, false);
    SetTitle("");
    m_isOpenTip = false;
    m_waitTimeTmp = 0.0f;
}

void NetworkTipCtrl::SetTitle(const std::string& txt) {
    VOR_HOOK(&NetworkTipCtrl::SetTitle, this, txt);
    if (m_title != nullptr) {
        m_title->SetText(txt);
    }
}

// ---- events

void NetworkTipCtrl::onChangedNetworkStatus(NetworkStatus status, LoadingNetStatus loadingStatus,
                                            BattleNetStatus battleStatus, const std::string& info) {
    VOR_HOOK(&NetworkTipCtrl::onChangedNetworkStatus, this, status, loadingStatus, battleStatus, info);
    m_curStatus = status;
    switch (status) {
    case NetworkStatus::CreateFail:
    case NetworkStatus::ConnectFail:
    case NetworkStatus::Disposed:
        onNetworkConnectFail();
        break;
    // Ends only the countdown. The panel stays as it is until onCloseTip, which onReloginCompleted
    // calls once the login is restored.
    case NetworkStatus::Connected:
        m_isOpenTip = false;
        m_waitTimeTmp = 0.0f;
        break;
    case NetworkStatus::ConnectBreak:
        onNetworkConnectBreak();
        // The battle hears of the break only when one is under way; the status passed with the
        // event decides, not m_battleNetStatus.
        if (battleStatus != BattleNetStatus::None) {
            Broadcast(NetworkDefine::BATTLE_BROKENCONNECT);
        }
        break;
    case NetworkStatus::ConnectTimeOut:
        onNetworkConnectTimeout();
        break;
    case NetworkStatus::Kick:
        onNetworkKick();
        break;
    case NetworkStatus::NoServer:
        onNetworkNoServer(loadingStatus == LoadingNetStatus::Loading);
        break;
    // Loading is tested first and wins over any battle: Loading with Special gives the OK tip and
    // no broadcast. Special alone broadcasts and may offer Yes/No, General broadcasts but gives
    // only OK, and with any other battle status the tip may offer Yes/No with no broadcast.
    case NetworkStatus::ConnectAbort:
        if (loadingStatus == LoadingNetStatus::Loading) {
            onNetworkConnectBreak();
        } else if (battleStatus == BattleNetStatus::Special) {
            Broadcast(NetworkDefine::BATTLE_BROKENCONNECT);
            onNetworkConnectAbort();
        } else if (battleStatus == BattleNetStatus::General) {
            Broadcast(NetworkDefine::BATTLE_BROKENCONNECT);
            onNetworkConnectBreak();
        } else {
            onNetworkConnectAbort();
        }
        break;
    case NetworkStatus::KickWithInfo:
        onNetworkKickWithInfo(info);
        break;
    // None, Connecting, ConnectSuccess, DisConnect, Error and ForceConnect leave the tip and its
    // countdown as they are.
    default:
        break;
    }
}

// Kept for onYesClick and canReConnectSilently, which get no battle status passed to them.
void NetworkTipCtrl::onBattleStatusChanged(BattleNetStatus status) { m_battleNetStatus = status; }

// Last step of a reconnect: the game's own ReConnectServer is called first, then the tip closes,
// and BATTLE_RECONNECT follows only if a battle was under way.
void NetworkTipCtrl::onReloginCompleted(BattleNetStatus battleStatus) {
    VOR_HOOK(&NetworkTipCtrl::onReloginCompleted, this, battleStatus);
    log::Error("NetworkTipCtrl.onReloginCompleted : 111111111");
    NetworkHost::CallMethod("GlobalGameManager", "ReConnectServer");
    onCloseTip();
    if (battleStatus != BattleNetStatus::None) {
        log::Error("NetworkTipCtrl.onReloginCompleted : 222222222");
        Broadcast(NetworkDefine::BATTLE_RECONNECT);
    }
}

// Called through NetworkProxy after Yes. Statuses other than Connected return early and leave the
// handler set, so it goes on waiting; Connected clears the player data, asks for the new login and
// removes the handler, so a later Connected does not log in again.
void NetworkTipCtrl::onStatusHandle(NetworkStatus status) {
    VOR_HOOK(&NetworkTipCtrl::onStatusHandle, this, status);
    log::Error("onStatusHandle");
    if (status != NetworkStatus::Connected) {
        return;
    }
    NetworkHost::CallMethod("GlobalGameManager", "CleanPlayerAllDataOnReload");
    if (NetworkHost::Login().C2SReLogin) {
        NetworkHost::Login().C2SReLogin();
    }
    NetworkProxy::Instance().SetStatusHandle(nullptr);
}

// ---- buttons

void NetworkTipCtrl::BackToLogin(bool fromNo) {
    VOR_HOOK(&NetworkTipCtrl::BackToLogin, this, fromNo);
    HostServices& host = NetworkHost::Host();
    // No does more than OK: it announces the exit and, further down, removes the scene block and
    // resets loading. The remaining steps are the same for both.
    if (fromNo) {
        Broadcast(NetworkDefine::APPLICATION_RECONNECT_OUT);
        CloseNetworkBlock();
    }
    onCloseTip();
    NetworkHost::CallMethod("GlobalGameManager", "CleanUIState");
    NetworkHost::CallMethod("GlobalGameManager", "CleanPlayerAllData");
    if (fromNo) {
        if (host.RemoveBlockToScene) {
            host.RemoveBlockToScene();
        }
        if (host.ResetLoading) {
            host.ResetLoading();
        }
    }
    if (host.Replace) {
        host.Replace("GameLoginPanel", true);
    }
    if (host.SetGStatus) {
        host.SetGStatus("Login");
    }
}

// During loading in AR, OK is handled as No, because only that path removes the scene block and
// resets loading.
void NetworkTipCtrl::onOkClick() {
    VOR_HOOK(&NetworkTipCtrl::onOkClick, this);
    if (IsLoading() && IsAR()) {
        onNoClick();
        return;
    }
    BackToLogin(false);
}

void NetworkTipCtrl::onNoClick() {
    VOR_HOOK(&NetworkTipCtrl::onNoClick, this);
    BackToLogin(true);
}

void NetworkTipCtrl::onYesClick() {
    VOR_HOOK(&NetworkTipCtrl::onYesClick, this);
    if (IsLoading() && IsAR()) {
        onNoClick();
        return;
    }
    // The two refusals leave the tip open with its countdown running, so the player can press Yes
    // again. AR loading never gets this far.
    if (IsLoading() || m_battleNetStatus == BattleNetStatus::Create) {
        ShowWarning(NetworkHost::Localize(kLoadingKey));
        return;
    }
    if (!Reachable()) {
        ShowWarning(NetworkHost::Localize(kNoNetworkKey));
        return;
    }
    onCloseTip();
    if (NetworkHost::IsInLogin()) {
        return;
    }
    SetTitle(NetworkHost::Localize(kReconnectingKey));
    SetActive(m_okBtn != nullptr ? m_okBtn->gameObject() : nullptr, false);
    SetActive(m_groupBtn, false);
    ShowNetworkBlock(2.0f);
    // Set before ReConnect, so a status raised during that call already finds it.
    NetworkProxy::Instance().SetStatusHandle([this](NetworkStatus status) { onStatusHandle(status); });
    NetworkProxy::Instance().ReConnect();
}

// Applies onYesClick's conditions without warnings or changes: reachable, not loading, outside
// login and no battle in Create. Battle status None with the rest met gives true.
bool NetworkTipCtrl::canReConnectSilently() const {
    VOR_HOOK(&NetworkTipCtrl::canReConnectSilently, this);
    if (!Reachable() || IsLoading() || NetworkHost::IsInLogin()) {
        return false;
    }
    return m_battleNetStatus != BattleNetStatus::Create;
}

// ---- frame and focus

void NetworkTipCtrl::Update() {
    VOR_HOOK(&NetworkTipCtrl::Update, this);
    if (!m_isOpenTip) {
        return;
    }
    m_waitTimeTmp += engine::Time::deltaTime();
    if (m_waitTimeTmp >= static_cast<float>(NetworkDefine::MAX_UIWAIT_TIMEOUT)) {
        m_waitTimeTmp = 0.0f;
        onNetworkConnectTimeout();
        // Must follow onNetworkConnectTimeout: OpenTip inside it sets the flag again, and the
        // countdown would otherwise start over and reopen the time-out tip each round.
        m_isOpenTip = false;
    }
}

// Measures the time away by the real-time clock: leaving at 100 s and returning at 130 s sets the
// count to 30, and the next Update adds to that and may time out at once. With no tip open the
// return changes nothing.
void NetworkTipCtrl::Leave(bool away) {
    VOR_HOOK(&NetworkTipCtrl::Leave, this, away);
    const float now = engine::Time::realtimeSinceStartup();
    if (away) {
        m_pauseTimer = now;
    } else if (m_isOpenTip) {
        m_waitTimeTmp = now - m_pauseTimer; // the time away replaces what was counted before
    }
}

// Focus and pause have opposite senses: focus true is a return, pause true a departure.
void NetworkTipCtrl::OnApplicationFocus(bool hasFocus) {
    VOR_HOOK(&NetworkTipCtrl::OnApplicationFocus, this, hasFocus);
    Leave(!hasFocus);
}
void NetworkTipCtrl::OnApplicationPause(bool paused) {
    VOR_HOOK(&NetworkTipCtrl::OnApplicationPause, this, paused);
    Leave(paused);
}

// Reads the panel itself and not m_isOpenTip, because the two can differ: after the time-out in
// Update the tip is still shown while the flag is false.
bool NetworkTipCtrl::IsTipShown() const {
    VOR_HOOK(&NetworkTipCtrl::IsTipShown, this);
    return m_mainUI != nullptr && m_mainUI->activeSelf();
}
bool NetworkTipCtrl::IsOkShown() const {
    VOR_HOOK(&NetworkTipCtrl::IsOkShown, this);
    return m_okBtn != nullptr && m_okBtn->gameObject()->activeSelf();
}
bool NetworkTipCtrl::IsYesNoShown() const {
    VOR_HOOK(&NetworkTipCtrl::IsYesNoShown, this);
    return m_groupBtn != nullptr && m_groupBtn->activeSelf();
}
std::string NetworkTipCtrl::Title() const {
    VOR_HOOK(&NetworkTipCtrl::Title, this);
    return m_title != nullptr ? m_title->text() : std::string();
}

} // namespace vor::Network
