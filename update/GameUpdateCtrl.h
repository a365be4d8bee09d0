#pragma once
// The start-up controller between the logo and the login screen. The update panel attaches
// itself and ticks it once per frame; it runs three steps in order (launch, copy of the
// packaged scripts, resource update), owns a connection of its own for the server check
// (10003), pumps its messages, watches the connection and the reply time, and offers the
// display operations (Action*) the steps and update states show things through. When the last
// step finishes it broadcasts "GAME_UPDATE_FINISH" once. Main thread only, except the
// connection's status callback, which only stores the status in an atomic.

#include "login/LoginMechineLmp.h"
#include "net/CNetRecvMsg.h"
#include "net/NetworkStatus.h"
#include "net/Service.h"
#include "platform/engine/core/Object.h"

#include <any>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace vor {

struct S2CLoginServerCheck;
class GameUpdatePanel;

class GameUpdateCtrl {
public:
    enum class eShowPanelType : int32_t { None = 0, Launch = 1, CopyLua = 2, GameUpdate = 3, Update = 4 };
    static constexpr float kWatchdogSeconds = 15.0f;
    static constexpr int tryCountLimit = 3;

    static GameUpdateCtrl& Default();
    GameUpdateCtrl();
    ~GameUpdateCtrl();

    // Called by the panel.
    void InitView(GameUpdatePanel* panel);
    void Start();
    void Update();
    void OnDestroy();
    void InitStateMachine();

    // Display operations.
    void SetProgress(bool isActive, const std::string& content, float progress);
    void ProgressCallback(bool isActive, std::string content, float progress);
    void ActionLaunch();
    void ActionCopyCheck();
    void ActionCopying(const std::string& name, float value);
    void ActionCopyFinish();
    void ActionRequestNotice();
    void ActionNotice();
    void ActionNoticeCheck();
    void ActionVerifyFiles();
    void ActionResourceUpdate(float allSize);
    void ActionDownloadingFile(const std::string& name, float value);
    void ActionExtractingFile(float value);
    void ActionDownloadFinish();
    void ActionNewVersion();
    void ActionVersionFinish();
    void ActionResourceError();
    void ActionDownloadFail();
    void ActionUnZipFail();
    void ActionIOFail();
    void ActionMD5Fail();
    void ActionNetError();
    void ActionDownloadVersion();
    void ActionDownloadingVersion(float value);
    bool ActionVerifyVersion();
    void SetTheNewestVersion(const std::string& version);
    const std::string& GetTheNewestVersion() const { return m_curTheNewestVersion; }
    void ShowVersion();
    void SetWaitState(bool isWait);
    void onDisplayWaiting(int32_t cmdCode, bool wait);
    void onCloseWaiting();
    void BeginWaitTime(bool isWait);
    void SetActive(bool isActive);
    void ChangeStateMachine();
    void OnUpdateResource();

    Network::Service* theService() const { return m_service.get(); }
    GameUpdatePanel* Panel() const;
    Login::LoginMechineLmp* CurrentStep() const { return m_curStatusMechine; }
    eShowPanelType CurStatus() const { return m_curStatus; }
    int tryCount = 0;

    // The status a connection reported (any thread); acted on by the next Update.
    void onNetworkStatusChanged(NetworkStatus status);

private:
    void PumpMessages();
    void onChangedNetWorkShow();
    void AdvanceStep();
    void RequestNoticeCallback(std::shared_ptr<const S2CLoginServerCheck> data);

    engine::Ref<GameUpdatePanel> m_curPanel;
    std::string m_curTheNewestVersion;
    std::map<eShowPanelType, std::unique_ptr<Login::LoginMechineLmp>> m_statusMechine;
    Login::LoginMechineLmp* m_curStatusMechine = nullptr;
    eShowPanelType m_curStatus = eShowPanelType::None;
    std::unique_ptr<Network::Service> m_service;
    int m_statusListener = 0;
    CNetRecvMsg m_clientMsg;
    // False from a handler: the body did not decode, the message does not end the waiting.
    std::map<int32_t, std::function<bool(CNetRecvMsg&)>> m_HandleMap;
    int32_t m_lastCmdCode = -1;
    bool m_isWait = false;
    float m_protoCostTimer = 0.0f;
    std::atomic<NetworkStatus> m_newNetStatus{NetworkStatus::None};
    NetworkStatus m_curNetStatus = NetworkStatus::None;
    float m_networkCostTimer = 0.0f;
    float m_deltaTime = 0.0f;
    bool m_listening = false;
    bool m_finished = false;
};

// The resource-update step: runs GUManager's state machine as one step.
class GameUpdateMechine : public Login::LoginMechineLmp {
public:
    explicit GameUpdateMechine(GameUpdateCtrl* controller) : m_controller(controller) {}
    bool Excute() override;
    void Enter() override;
    void ForceFinish() override;
    void Exit() override;
    void HandlerMessage() override;
    void HandlerMessage(const Login::MechineArg& value) override;
    using Login::LoginMechineLmp::HandlerMessage;

private:
    GameUpdateCtrl* m_controller;
};

} // namespace vor
