/*
 * Drives start-up as a chain of steps. Each frame it handles received messages, then the
 * connection status, then gives the current step one turn and moves on when that step reports it
 * is done. The status callback and the frame loop meet in one atomic, so panel calls stay in the
 * frame loop. Steps show things through the Action methods, and the panel's buttons come back
 * through InitStateMachine, OnUpdateResource and ChangeStateMachine. The expected order is
 * InitView, Start, Update per frame, then OnDestroy, after which InitView and Start can begin
 * again.
 */
#include "update/GameUpdateCtrl.h"

#include "core/files/ZtPlayerPrefs.h"
#include "login/LoginDAL.h"
#include "login/sdk/CrossPlatformManager.h"
#include "login/sdk/SDKManager.h"
#include "login/sdk/ZtSDK.h"
#include "messages/login.rec.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/events/EventBus.h"
#include "platform/log/Log.h"
#include "platform/ui/ScreenLog.h"
#include "shell/host/AppFacade.h"
#include "shell/host/Util.h"
#include "shell/scenes/SceneManager.h"
#include "ui/notice/Notice.h"
#include "update/CopyMechine.h"
#include "update/GUManager.h"
#include "update/GUNewAppDownState.h"
#include "update/GUThreadManager.h"
#include "update/GUTool.h"
#include "update/GameUpdatePanel.h"
#include "update/LaunchMechine.h"

namespace vor {

namespace {
// Preference key for the last version stored by SetTheNewestVersion; InitView reads it back.
constexpr std::string_view kNoticeVersion = "NOTICE_VERSION";
constexpr std::string_view kProgressEvent = "GAME_UPDATE_PROGRESS";
constexpr std::string_view kNoticeCallback = "LG_NOTICE_CALLBACK";
using CheckReply = std::shared_ptr<const S2CLoginServerCheck>;

bool Reachable() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}
} // namespace

// Built on the first call and destroyed at process exit, which is why the destructor must not rely
// on other services.
GameUpdateCtrl& GameUpdateCtrl::Default() {
    VOR_HOOK(&GameUpdateCtrl::Default);
    static GameUpdateCtrl instance;
    return instance;
}

GameUpdateCtrl::GameUpdateCtrl() = default;

GameUpdateCtrl::~GameUpdateCtrl() {
    // Runs among the static destructors: the panel's teardown (OnDestroy, or the quit) has
    // closed the connection already; one still open is left to the process's end, since the
    // services it would call into may be gone.
    (void)m_service.release();
}

GameUpdatePanel* GameUpdateCtrl::Panel() const {
    VOR_HOOK(&GameUpdateCtrl::Panel, this);
    return m_curPanel.get();
}

// Has to run before Start, also after an OnDestroy, because the handler map is filled here and
// emptied there. Without it the server check reply would count as a message with no handler and
// never be decoded.
void GameUpdateCtrl::InitView(GameUpdatePanel* panel) {
    VOR_HOOK(&GameUpdateCtrl::InitView, this, panel);
    m_curPanel = panel;
    m_curTheNewestVersion = ZtPlayerPrefs::GetString(kNoticeVersion, "");
    m_HandleMap.clear();
    // The handler's return value tells PumpMessages whether the body decoded, and so whether the
    // reply may end the waiting.
    m_HandleMap[static_cast<int32_t>(LoginDAL::kServerCheck)] = [](CNetRecvMsg& msg) {
        return LoginDAL::S2CLoginServerCheck(msg);
    };
}

void GameUpdateCtrl::Start() {
    VOR_HOOK(&GameUpdateCtrl::Start, this);
    tryCount = 0;
    // The callback captures this, so it is detached from the old service before that service is
    // replaced; the old connection then no longer reports into this controller.
    if (m_service && m_statusListener != 0) {
        m_service->RemoveNetworkStatusChanged(m_statusListener);
    }
    m_service = std::make_unique<Network::Service>();
    m_clientMsg = CNetRecvMsg();
    m_statusListener = m_service->AddNetworkStatusChanged([this](NetworkStatus s) { onNetworkStatusChanged(s); });
    // Both sides of the status comparison go back to None together. A status left over from the
    // previous connection would otherwise look like a change and be acted on in the next Update.
    m_newNetStatus.store(NetworkStatus::None, std::memory_order_release);
    m_curNetStatus = NetworkStatus::None;
    m_networkCostTimer = 0.0f;
    m_finished = false;
    SetProgress(true, GUTool::Text("正在启动游戏"), 0.1f);
    // Start can run again without an OnDestroy between; the flag keeps the listeners from being
    // added a second time.
    if (!m_listening) {
        auto& bus = events::EventBus::Instance();
        bus.AddListener(kNoticeCallback, this, &GameUpdateCtrl::RequestNoticeCallback);
        bus.AddListener(kProgressEvent, this, &GameUpdateCtrl::ProgressCallback);
        m_listening = true;
    }
    InitStateMachine();
}

// Also the retry path: the panel's box and tip buttons call it to begin again at Launch, with the
// service and handler map kept. It destroys the step objects, so a step must not call it from
// inside its own methods.
void GameUpdateCtrl::InitStateMachine() {
    VOR_HOOK(&GameUpdateCtrl::InitStateMachine, this);
    if (m_curStatusMechine != nullptr) {
        m_curStatusMechine->Exit();
    }
    // The raw pointer points into the map, so the step exits and the pointer is dropped before
    // clear destroys the object.
    m_curStatusMechine = nullptr;
    m_statusMechine.clear();
    m_statusMechine[eShowPanelType::Launch] = std::make_unique<Login::LaunchMechine>(this);
    m_statusMechine[eShowPanelType::CopyLua] = std::make_unique<Login::CopyMechine>(this);
    m_statusMechine[eShowPanelType::GameUpdate] = std::make_unique<GameUpdateMechine>(this);
    // A restarted chain may reach its end again and then broadcasts its finish again.
    m_finished = false;
    m_curStatus = eShowPanelType::Launch;
    m_curStatusMechine = m_statusMechine[m_curStatus].get();
    m_curStatusMechine->Enter();
}

// Messages come first, so a reply that has arrived ends the waiting before the watchdog adds this
// frame's time. The step comes last, because finishing it may broadcast and lead to a teardown.
void GameUpdateCtrl::Update() {
    VOR_HOOK(&GameUpdateCtrl::Update, this);
    PumpMessages();
    onChangedNetWorkShow();
    AdvanceStep();
}

void GameUpdateCtrl::PumpMessages() {
    VOR_HOOK(&GameUpdateCtrl::PumpMessages, this);
    if (!m_service) {
        return;
    }
    Network::Service::MessageList* list = m_service->PopMessage();
    if (list == nullptr) {
        return;
    }
    for (auto& reader : *list) {
        if (!reader) {
            continue;
        }
        // The id is read before the reader is moved into m_clientMsg on the next line.
        const int32_t id = static_cast<int32_t>(reader->CmdID());
        m_clientMsg = CNetRecvMsg(id, std::move(reader));
        auto it = m_HandleMap.find(id);
        // A message without a handler counts as answered. If command 500 is awaited and has no
        // handler, its arrival still closes the waiting; with a handler that returns false, the
        // waiting goes on until the watchdog fires.
        const bool answered = it == m_HandleMap.end() || it->second(m_clientMsg);
        if (id == m_lastCmdCode && answered) {
            onCloseWaiting(); // an undecodable reply is no reply: the reply watchdog runs on
        }
        // The reader is handed back only if the handler left it in place and the service still
        // exists.
        if (m_clientMsg.msgData && m_service) {
            m_service->Recycle(std::move(m_clientMsg.msgData));
        }
        m_clientMsg = CNetRecvMsg();
        // The list is a raw pointer handed out by the service, so once the service is gone the
        // loop must not step to the next element.
        if (!m_service) {
            return; // a handler tore the controller down
        }
    }
}

// Runs two watchdogs, then acts on a changed status. The connect timer counts while the status is
// Connecting; the reply timer counts in the other statuses, and only while m_isWait is set, so the
// two never advance in the same frame.
void GameUpdateCtrl::onChangedNetWorkShow() {
    VOR_HOOK(&GameUpdateCtrl::onChangedNetWorkShow, this);
    const float unscaled = engine::Time::unscaledDeltaTime();
    // A frame longer than one second counts as zero, so a stall or a suspended app doesn't use up
    // the limit: a 0.03 s frame adds 0.03, a 20 s gap adds nothing.
    m_deltaTime = unscaled > 1.0f ? 0.0f : unscaled;
    NetworkStatus status = m_newNetStatus.load(std::memory_order_acquire);
    if (status == NetworkStatus::Connecting) {
        m_networkCostTimer += m_deltaTime;
        if (m_networkCostTimer > kWatchdogSeconds) {
            m_networkCostTimer = 0.0f;
            SetWaitState(false);
            if (m_service) {
                m_service->Disconnect(NetworkStatus::ConnectTimeOut);
            }
            // The service reports the status itself; make sure it is acted on even if not.
            NetworkStatus expected = NetworkStatus::Connecting;
            // Changes the status only if it is still Connecting. Disconnect may already have
            // stored another one through the callback, and a plain store would overwrite it.
            m_newNetStatus.compare_exchange_strong(expected, NetworkStatus::ConnectTimeOut);
        }
    } else if (m_isWait) {
        m_protoCostTimer += m_deltaTime;
        if (m_protoCostTimer > kWatchdogSeconds) {
            m_newNetStatus.store(NetworkStatus::ConnectTimeOut, std::memory_order_release);
            SetWaitState(false);
            m_isWait = false;
            m_protoCostTimer = 0.0f;
        }
    }
    // Read again because the watchdogs may just have changed it; a timeout is then handled in this
    // same frame.
    status = m_newNetStatus.load(std::memory_order_acquire);
    if (status == m_curNetStatus) {
        return;
    }
    // Recorded before the panel is told, so a status that stays the same is announced once and not
    // every frame.
    m_curNetStatus = status;
    GameUpdatePanel* panel = m_curPanel.get();
    switch (status) {
    case NetworkStatus::CreateFail:
    case NetworkStatus::ConnectFail:
    case NetworkStatus::Disposed:
        if (panel) {
            panel->onNetworkConnectFail();
        }
        break;
    case NetworkStatus::Connected:
        tryCount = 0;
        if (panel) {
            panel->onNetworkConnectSucess();
        }
        break;
    case NetworkStatus::ConnectBreak:
        if (panel) {
            panel->onNetworkConnectBreak();
        }
        break;
    case NetworkStatus::ConnectTimeOut:
        // Incremented before the test: counting from zero with a limit of 3, timeouts one to three
        // show the retry box and the fourth ends in ActionNoticeCheck. A successful connection
        // sets the count back to zero.
        ++tryCount;
        if (tryCount > tryCountLimit) {
            ActionNoticeCheck();
        } else if (panel) {
            panel->onNetworkConnectTimeout();
        }
        break;
    case NetworkStatus::Kick:
        if (panel) {
            panel->onNetworkKick();
        }
        break;
    case NetworkStatus::NoServer:
        if (panel) {
            panel->onNetworkNoServer();
        }
        CrossPlatformManager::Instance().ShowNotice(1, "823");
        break;
    case NetworkStatus::ConnectAbort:
        if (panel) {
            panel->onNetworkConnectAbort();
        }
        break;
    // Statuses without a case, such as Connecting, only update m_curNetStatus.
    default:
        break;
    }
}

void GameUpdateCtrl::AdvanceStep() {
    VOR_HOOK(&GameUpdateCtrl::AdvanceStep, this);
    // The pointer is null once the chain has ended, so later frames do nothing here. False from
    // Excute means the step wants another turn next frame.
    if (m_curStatusMechine == nullptr || !m_curStatusMechine->Excute()) {
        return;
    }
    m_curStatusMechine->Exit();
    // The enum's numbers are the running order: Launch 1, CopyLua 2, GameUpdate 3. After 3 comes
    // 4, which has no entry in the map, and that ends the chain. A new step needs both the next
    // number and an entry in InitStateMachine.
    m_curStatus = static_cast<eShowPanelType>(static_cast<int32_t>(m_curStatus) + 1);
    auto it = m_statusMechine.find(m_curStatus);
    if (it == m_statusMechine.end()) {
        m_curStatusMechine = nullptr;
        if (!m_finished) {
            m_finished = true;
            const GUManager& manager = GUManager::Instance();
            ui::ScreenLog::Write("update finished: app " + std::to_string(manager.appVersion) + " res " +
                                 std::to_string(manager.resVersion));
            // A listener may tear the controller down from here, so no member is used after the
            // broadcast.
            events::EventBus::Instance().Broadcast("GAME_UPDATE_FINISH");
        }
        return;
    }
    m_curStatusMechine = it->second.get();
    m_curStatusMechine->Enter();
}

// The current step exits first, while the panel and service it may use still exist; then the
// steps, the panel reference and the connection go. The null checks and the listening flag let it
// run before Start as well.
void GameUpdateCtrl::OnDestroy() {
    VOR_HOOK(&GameUpdateCtrl::OnDestroy, this);
    tryCount = 0;
    if (m_curStatusMechine != nullptr) {
        m_curStatusMechine->Exit();
    }
    m_curStatusMechine = nullptr;
    m_curStatus = eShowPanelType::None;
    m_statusMechine.clear();
    m_curTheNewestVersion.clear();
    m_HandleMap.clear();
    m_curPanel.reset();
    m_clientMsg = CNetRecvMsg();
    if (m_service) {
        // Detached before Disconnect, so the status of this deliberate close is not reported back
        // to a controller being torn down.
        m_service->RemoveNetworkStatusChanged(m_statusListener);
        m_statusListener = 0;
        m_service->Disconnect();
        m_service->Dispose();
        m_service.reset();
    }
    if (m_listening) {
        auto& bus = events::EventBus::Instance();
        bus.RemoveListener(kProgressEvent, this, &GameUpdateCtrl::ProgressCallback);
        bus.RemoveListener(kNoticeCallback, this, &GameUpdateCtrl::RequestNoticeCallback);
        m_listening = false;
    }
    GUThreadManager::Instance().Destory();
}

void GameUpdateCtrl::onNetworkStatusChanged(NetworkStatus status) {
    VOR_HOOK(&GameUpdateCtrl::onNetworkStatusChanged, this, status);
    // Pairs with the acquire load in onChangedNetWorkShow. Only the latest value is kept:
    // Connecting followed by Connected within one frame is seen as Connected alone.
    m_newNetStatus.store(status, std::memory_order_release);
}

void GameUpdateCtrl::RequestNoticeCallback(CheckReply data) {
    VOR_HOOK(&GameUpdateCtrl::RequestNoticeCallback, this, data);
    SetProgress(false, "", 1.0f);
    // Missing data counts as no notice, so the current step gets false rather than no message at
    // all.
    const bool hasNotice = data && !data->notices.empty();
    if (m_curStatusMechine != nullptr) {
        m_curStatusMechine->HandlerMessage(Login::MechineArg(hasNotice));
    }
}

// --- display operations ---

void GameUpdateCtrl::SetProgress(bool isActive, const std::string& content, float progress) {
    VOR_HOOK(&GameUpdateCtrl::SetProgress, this, isActive, content, progress);
    GameUpdatePanel* panel = m_curPanel.get();
    if (!panel) {
        return;
    }
    // Hidden first, so a bar going away shows no empty title.
    if (!isActive) {
        panel->SetProgress(false);
    }
    // Title and value go in before the bar is shown, because the panel logs its stored title at
    // the moment the bar appears.
    panel->SetProgressTitile(content);
    panel->SetProgressValue(progress);
    panel->SetProgress(isActive);
}

// Entry for code that moves the bar through the event bus instead of holding the controller.
void GameUpdateCtrl::ProgressCallback(bool isActive, std::string content, float progress) {
    VOR_HOOK(&GameUpdateCtrl::ProgressCallback, this, isActive, content, progress);
    SetProgress(isActive, content, progress);
}

void GameUpdateCtrl::ActionLaunch() {
    VOR_HOOK(&GameUpdateCtrl::ActionLaunch, this);
    // The GameManager object marks that the application has been started. A chain restarted by a
    // button passes here again, finds it and skips StartUp.
    if (engine::GameObject::Find("GameManager") == nullptr) {
        engine::GameObject* manager = engine::GameObject::Create("GameManager");
        // Keeps the marker through scene loads; losing it would make the next pass start the
        // application twice.
        engine::Object::DontDestroyOnLoad(manager);
        AppFacade::Instance().StartUp();
        ZtSDK::SetEvent(ZtSDK::eSDKNodeTag::InitGame, 0, true, "");
    }
    Manager::SceneManager* root = Manager::SceneManager::Instance();
    // A reload can find GameManager already there, so the managers are set up again here rather
    // than in the block above.
    if (root != nullptr && root->IsReloadGame()) {
        Manager::SceneManager::OnClearGame();
        AppFacade::Instance().InitManager();
    }
}

void GameUpdateCtrl::ActionCopyCheck() {
    VOR_HOOK(&GameUpdateCtrl::ActionCopyCheck, this);
    SetProgress(true, GUTool::Text("执行资源复制检查"), 0.0f);
}

void GameUpdateCtrl::ActionCopying(const std::string& name, float value) {
    VOR_HOOK(&GameUpdateCtrl::ActionCopying, this, name, value);
    SetProgress(true, GUTool::Text("执行资源复制") + name, value);
}

void GameUpdateCtrl::ActionCopyFinish() {
    VOR_HOOK(&GameUpdateCtrl::ActionCopyFinish, this);
    SetProgress(false, "", 1.0f);
}
void GameUpdateCtrl::ActionRequestNotice() {
    VOR_HOOK(&GameUpdateCtrl::ActionRequestNotice, this);
    SetProgress(true, GUTool::Text("正在检测版本"), 0.0f);
}

// Shows the first notice of the server check. The other branch is needed because DisablePanelState
// leaves the announcement window as it is.
void GameUpdateCtrl::ActionNotice() {
    VOR_HOOK(&GameUpdateCtrl::ActionNotice, this);
    GameUpdatePanel* panel = m_curPanel.get();
    if (!panel) {
        return;
    }
    panel->DisablePanelState();
    const auto& data = Account::SDKManager::Instance().LoginCheckData;
    if (data && !data->notices.empty()) {
        const MGameNotice& first = data->notices.front();
        panel->SetAnnounce(true, first.title.value(), first.content.value());
    } else {
        panel->SetAnnounce(false, "", "");
    }
}

// Ends a run of timeouts with a tip, whose button restarts the chain. The platform notice is asked
// for only when a network is reachable, with or without a panel.
void GameUpdateCtrl::ActionNoticeCheck() {
    VOR_HOOK(&GameUpdateCtrl::ActionNoticeCheck, this);
    if (GameUpdatePanel* panel = m_curPanel.get()) {
        panel->ShowTip(GUTool::Text("你的网络不给力，请检查网络连接。"));
    }
    if (Reachable()) {
        CrossPlatformManager::Instance().ShowNotice(1, "823");
    }
}

void GameUpdateCtrl::ActionVerifyFiles() {
    VOR_HOOK(&GameUpdateCtrl::ActionVerifyFiles, this);
    SetProgress(true, GUTool::Text("执行校验文件"), 0.1f);
}

// Only asks the question; a yes comes back later through OnUpdateResource.
void GameUpdateCtrl::ActionResourceUpdate(float allSize) {
    VOR_HOOK(&GameUpdateCtrl::ActionResourceUpdate, this, allSize);
    if (GameUpdatePanel* panel = m_curPanel.get()) {
        panel->SetResourceUpdate(allSize);
    }
}

void GameUpdateCtrl::ActionDownloadingFile(const std::string& name, float value) {
    VOR_HOOK(&GameUpdateCtrl::ActionDownloadingFile, this, name, value);
    SetProgress(true, name, value);
}
void GameUpdateCtrl::ActionExtractingFile(float value) {
    VOR_HOOK(&GameUpdateCtrl::ActionExtractingFile, this, value);
    SetProgress(true, GUTool::Text("执行解压文件"), value);
}
void GameUpdateCtrl::ActionDownloadFinish() {
    VOR_HOOK(&GameUpdateCtrl::ActionDownloadFinish, this);
    SetProgress(false, "", 0.0f);
}
void GameUpdateCtrl::ActionNewVersion() {
    VOR_HOOK(&GameUpdateCtrl::ActionNewVersion, this);
    GameUpdatePanel* panel = m_curPanel.get();
    if (!panel) {
        return;
    }
    const GUManager& manager = GUManager::Instance();
    panel->DisablePanelState();
    panel->SetNewVersion(true, manager.update_type == GUManager::eClientUpdateType::Force, "");
    // Clears the old pages and puts up the wait sign, so it has to come before the pages are
    // added. If no notice can be read, the sign stays.
    panel->InitNewVersion();
    if (std::optional<Notice> notice = GUNewAppDownState::ReadNotice(manager.UnZipRootPath())) {
        panel->SetNewVersionPage(*notice);
    }
}

void GameUpdateCtrl::ActionVersionFinish() {
    VOR_HOOK(&GameUpdateCtrl::ActionVersionFinish, this);
    SetProgress(false, "", 1.0f);
}

namespace {
// Shared by the failure messages below. ShowTip closes the other main windows, and the tip's
// button restarts the chain, so these failures all offer the same way to try again.
void Tip(GameUpdatePanel* panel, std::string_view key) {
    if (panel) {
        panel->ShowTip(GUTool::Text(key));
    }
}
} // namespace

void GameUpdateCtrl::ActionResourceError() {
    VOR_HOOK(&GameUpdateCtrl::ActionResourceError, this);
    Tip(m_curPanel.get(), "执行资源文件匹配失败");
}
void GameUpdateCtrl::ActionDownloadFail() {
    VOR_HOOK(&GameUpdateCtrl::ActionDownloadFail, this);
    Tip(m_curPanel.get(), "执行下载失败");
}
void GameUpdateCtrl::ActionUnZipFail() {
    VOR_HOOK(&GameUpdateCtrl::ActionUnZipFail, this);
    Tip(m_curPanel.get(), "执行解压失败");
}
void GameUpdateCtrl::ActionIOFail() {
    VOR_HOOK(&GameUpdateCtrl::ActionIOFail, this);
    Tip(m_curPanel.get(), "资源写入失败");
}
void GameUpdateCtrl::ActionMD5Fail() {
    VOR_HOOK(&GameUpdateCtrl::ActionMD5Fail, this);
    Tip(m_curPanel.get(), "文件校验失败");
}

void GameUpdateCtrl::ActionNetError() {
    VOR_HOOK(&GameUpdateCtrl::ActionNetError, this);
    if (GameUpdatePanel* panel = m_curPanel.get()) {
        panel->onNetworkConnectAbort();
    }
}

void GameUpdateCtrl::ActionDownloadVersion() {
    VOR_HOOK(&GameUpdateCtrl::ActionDownloadVersion, this);
    SetProgress(true, GUTool::Text(Util::IsiOSCheck() ? "校验文件" : "执行下载版本"), 0.0f);
}

// Moves the bar alone; the title set by ActionDownloadVersion stays.
void GameUpdateCtrl::ActionDownloadingVersion(float value) {
    VOR_HOOK(&GameUpdateCtrl::ActionDownloadingVersion, this, value);
    if (GameUpdatePanel* panel = m_curPanel.get()) {
        panel->SetProgressValue(value);
    }
}

// Tests for a different version, not a higher one: with "1.2" stored, "1.2" from the server gives
// false, while "1.3" and "1.1" give true if hasNewVersion is set.
bool GameUpdateCtrl::ActionVerifyVersion() {
    VOR_HOOK(&GameUpdateCtrl::ActionVerifyVersion, this);
    const auto& data = Account::SDKManager::Instance().LoginCheckData;
    return data && data->hasNewVersion && data->clientPackVersion.value() != m_curTheNewestVersion;
}

// Updates memory and preferences together, so ActionVerifyVersion turns down this version now and
// after the next InitView.
void GameUpdateCtrl::SetTheNewestVersion(const std::string& version) {
    VOR_HOOK(&GameUpdateCtrl::SetTheNewestVersion, this, version);
    m_curTheNewestVersion = version;
    ZtPlayerPrefs::SetString(kNoticeVersion, version);
}

void GameUpdateCtrl::ShowVersion() {
    VOR_HOOK(&GameUpdateCtrl::ShowVersion, this);
    if (GameUpdatePanel* panel = m_curPanel.get()) {
        panel->ShowVersion();
    }
}

// Changes the display only. The reply timer has its own state, which onDisplayWaiting and
// onCloseWaiting keep in step with it.
void GameUpdateCtrl::SetWaitState(bool isWait) {
    VOR_HOOK(&GameUpdateCtrl::SetWaitState, this, isWait);
    if (GameUpdatePanel* panel = m_curPanel.get()) {
        panel->onSetWaitNode(isWait);
    }
}

// With wait false, an earlier wait goes on untouched. With true, the new command replaces the
// awaited one and the 15 seconds start over.
void GameUpdateCtrl::onDisplayWaiting(int32_t cmdCode, bool wait) {
    VOR_HOOK(&GameUpdateCtrl::onDisplayWaiting, this, cmdCode, wait);
    if (!wait) {
        return;
    }
    m_lastCmdCode = cmdCode;
    SetWaitState(true);
    m_isWait = true;
    m_protoCostTimer = 0.0f;
}

void GameUpdateCtrl::onCloseWaiting() {
    VOR_HOOK(&GameUpdateCtrl::onCloseWaiting, this);
    // -1 means that no command is awaited.
    m_lastCmdCode = -1;
    SetWaitState(false);
    m_isWait = false;
    m_protoCostTimer = 0.0f;
}

// Runs the reply timer without the wait display and without naming a command, so the caller should
// switch it off itself.
void GameUpdateCtrl::BeginWaitTime(bool isWait) {
    VOR_HOOK(&GameUpdateCtrl::BeginWaitTime, this, isWait);
    m_isWait = isWait;
    m_protoCostTimer = 0.0f;
}

void GameUpdateCtrl::SetActive(bool isActive) {
    VOR_HOOK(&GameUpdateCtrl::SetActive, this, isActive);
    if (GameUpdatePanel* panel = m_curPanel.get()) {
        panel->SetActive(isActive);
    }
}

// Asks the step to finish; the move to the next one still happens in AdvanceStep, once Excute
// returns true.
void GameUpdateCtrl::ChangeStateMachine() {
    VOR_HOOK(&GameUpdateCtrl::ChangeStateMachine, this);
    if (m_curStatusMechine != nullptr) {
        m_curStatusMechine->ForceFinish();
    }
}

void GameUpdateCtrl::OnUpdateResource() {
    VOR_HOOK(&GameUpdateCtrl::OnUpdateResource, this);
    if (m_curStatusMechine != nullptr) {
        m_curStatusMechine->HandlerMessage();
    }
}

// --- the resource-update step ---

void GameUpdateMechine::Enter() {
    VOR_HOOK(&GameUpdateMechine::Enter, this);
    // Init comes first because ShowVersion reads its numbers from GUManager.
    GUManager::Instance().Init(m_controller);
    m_controller->ShowVersion();
}

bool GameUpdateMechine::Excute() {
    VOR_HOOK(&GameUpdateMechine::Excute, this);
    return GUManager::Instance().UpdateStateMachine();
}

// Reached on a normal finish, a restart and a teardown alike, so GUManager is cleaned up on each
// of these paths.
void GameUpdateMechine::Exit() {
    VOR_HOOK(&GameUpdateMechine::Exit, this);
    GUManager::Instance().OnDestory();
}

void GameUpdateMechine::ForceFinish() {
    VOR_HOOK(&GameUpdateMechine::ForceFinish, this);
    GUManager::Instance().ForceFinish();
}
void GameUpdateMechine::HandlerMessage() {
    VOR_HOOK_AS(void(GameUpdateMechine::*)(), &GameUpdateMechine::HandlerMessage, this);
    GUManager::Instance().HandlerMessage();
}

void GameUpdateMechine::HandlerMessage(const Login::MechineArg& value) {
    VOR_HOOK_AS(void(GameUpdateMechine::*)(const Login::MechineArg&), &GameUpdateMechine::HandlerMessage, this, value);
    // Only a bool is passed on; an argument of another type is dropped silently.
    if (const bool* flag = std::get_if<bool>(&value)) {
        GUManager::Instance().HandlerMessage(*flag);
    }
}

} // namespace vor
