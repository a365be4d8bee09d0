#pragma once
// Login.LoginMechine: step 4 of the login driver. Brings the panel into its login view, runs
// the platform SDK login or takes the typed account, connects to the login server, sends the
// login request (on a return from the game, the server-list request) and turns connection
// failures and SDK results into messages. Ends when the server list arrives.

#include "login/LoginMechineLmp.h"
#include "net/NetworkStatus.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vor {
class SDKModel;
}

namespace vor::Login {

class GameLoginCtrl;

class LoginMechine : public LoginMechineLmp {
public:
    enum class LoginStatus : int32_t { ShowPanel = 0, Showing = 1 };
    static constexpr int REQUEST_WAIT_TIME = 5000;
    static const std::vector<int>& notFailCodeList();

    explicit LoginMechine(GameLoginCtrl* owner) : m_owner(owner) {}
    ~LoginMechine() override;

    void Enter() override;
    bool Excute() override;
    void ForceFinish() override;
    void Exit() override;
    void HandlerMessage(const MechineArg& t, const MechineArg& v) override;
    using LoginMechineLmp::HandlerMessage;

    void HandleSDKError(int state);
    void onIndependentHandle(NetworkStatus status);
    void onHandleApplicationPause(bool pause);
    void LoginOut() {}

    // The reply callbacks of SDK actions "1090" and "1001".
    void ThirdLoginCallBack(SDKModel* model);
    void LoginCallBack(SDKModel* model);

    bool IsInitOrLoginRequestWaiting = false;
    int64_t requestTime = 0;
    const std::string& tipsInfo() const { return m_tipsInfo; }
    int TAVLOLoginState() const { return m_TAVLOLoginState; }
    int curTimer() const { return m_curTimer; }
    LoginStatus status() const { return m_curStatus; }
    bool isFinish() const { return m_isFinish; }
    // Milliseconds of the engine clock.
    static int64_t NowMilliseconds();

private:
    void ShowLoginView();
    void RemoveHandlers();
    void ConnectionFailed(const std::string& text, const std::string& telemetry);

    GameLoginCtrl* m_owner;
    int m_TAVLOLoginState = -9999;
    int m_curTimer = -1;
    std::string m_tipsInfo;
    bool m_hasLoadConfig = false;
    LoginStatus m_curStatus = LoginStatus::ShowPanel;
    bool m_isFinish = false;
    std::string m_UserName;
    std::string m_UserPwd;
    bool m_isInitedSDK = false;
    bool m_listening = false;
};

} // namespace vor::Login
