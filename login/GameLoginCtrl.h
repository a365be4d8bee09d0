#pragma once
// Login.GameLoginCtrl: the login screen's driver. It owns the step table (open, SDK, logo
// animation, account login, server choice, pre-loading) and the current step, hears the login
// events (MechineMsgDefine), keeps the login-attempt count and the chosen platform in the
// preferences, and forwards the panel's actions to the steps and the steps' display
// operations to the panel. One instance (Default); main thread.

#include "login/LoginMechineLmp.h"
#include "messages/login.rec.h"
#include "platform/engine/core/Object.h"
#include "shell/host/SDKModels.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vor::Login {

class GameLoginPanel;

class GameLoginCtrl {
public:
    enum class eShowPanelType : int32_t { None = 0, Open = 1, SDK = 2, Animation = 3, Login = 4, ServerArea = 5, PreLoad = 6 };
    static constexpr const char* HISTROYSERVER_FORMAT = "Vorthane_HistroyServer_{0}_{1}";
    static constexpr int64_t kProtectedSeconds = 300;

    static GameLoginCtrl& Default();
    // Tests and a new run: drops the instance (its subscriptions go with it).
    static void ResetDefault();

    GameLoginCtrl();
    ~GameLoginCtrl();
    GameLoginCtrl(const GameLoginCtrl&) = delete;
    GameLoginCtrl& operator=(const GameLoginCtrl&) = delete;

    // --- the step machine ---
    void InitView(GameLoginPanel* panel);
    GameLoginPanel* panel() const;
    void UpdateStateMachine();
    void ActiveStateMachine();
    void ChangeStateMachine();
    eShowPanelType curStatus() const { return m_curStatus; }
    LoginMechineLmp* curStep() const { return m_curStatusMechine; }
    LoginMechineLmp* Step(eShowPanelType type) const;

    int TavloType();
    void SetTavloType(int value);

    void OnLogin(const std::string& name, const std::string& pwd);
    void LoginCallback();
    void FirstEnterGameCallback();
    void LoginQueueReset();
    void btnLogoutOnClick(engine::GameObject* go);
    void WindowLogout();
    void Logout();
    void DifferentLoguot();
    void ReLogin();
    bool LimitLogin() const;
    void ActionLaunch();
    void ActionSDk() {}

    // --- account login (platform buttons) ---
    void MorvaneLogin(int type);
    void StartLoginMorvane();

    // --- servers and the queue ---
    void GetServerAreaListCallback(const std::vector<MArea>& list);
    void RefreshServerAreaCallback(const MArea& area);
    void OnSelectServer(const MArea* area);
    void OnEnterServer();
    void onEnterGame();
    void EnterServerBefore();
    void QueueEnterServerCallback(const S2CNoticeQueue& notice);
    void EnterServerCallback();
    void RequestNoticeCallback(std::shared_ptr<const S2CLoginServerCheck> data);
    const std::vector<MArea>& serverAreas() const { return m_listServerAreas; }
    const std::optional<MArea>& curServerArea() const { return m_curServerArea; }
    bool isLoginWaitingAction() const { return m_isLoginWaitingAction; }
    static std::string HistoryKey(const std::string& userName, int platform);

    // --- panel actions ---
    void ActionLogo();
    void ActionNoticeCheck();
    void ActionRequestNotice();
    void ActionNotice();
    void ActionLogin();
    void LoginAgain();
    void SDKLogin();
    void SDKLoginOut(bool value);
    void LoginedServer(bool value);
    void SetVSBtn(bool value);
    void ActionPreSelectServerArea();
    void ActionPreLoad();
    void ActionCheckPreLoadLua(const std::string& name, float value);
    void ActionCheckPreLoadPlayerInfo(float value);
    void ActionPreLoadPlayerInfo();
    void ActionPreLoadPrefab();
    void ActionCheckPreLoadPrefab(float value);
    void ActionCheckPreLoadFightPrefab(float value);
    void ActionPreLoadFinish();

    // --- read by tests and the panel ---
    int loginCount() const { return m_loginCount; }
    int64_t loginProtectedTimer() const { return m_loginProtectedTimer; }
    const std::string& userName() const { return m_userName; }
    // Seconds since local midnight of the engine clock.
    static int64_t SecondsOfDay();

private:
    void LogingState();
    void InitStateMachine();
    void EnterStep(eShowPanelType type);
    void LogoutWithReply();

    int mTavloType = -1;
    std::map<int32_t, std::unique_ptr<LoginMechineLmp>> m_statusMechine;
    LoginMechineLmp* m_curStatusMechine = nullptr;
    eShowPanelType m_curStatus = eShowPanelType::Open;
    engine::Ref<GameLoginPanel> m_curPanel;
    std::vector<MArea> m_listServerAreas;
    std::optional<MArea> m_curServerArea;
    std::string m_userName;
    int64_t m_loginProtectedTimer = 0;
    int m_loginCount = 0;
    bool m_isLoginWaitingAction = true;
    bool m_isLogQueue = false;
};

} // namespace vor::Login
