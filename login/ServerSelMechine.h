#pragma once
// Login.ServerSelMechine: step 5 of the login driver. Shows the server view, connects to the
// chosen game server and starts the login check once connected; ends when the check is
// accepted.

#include "login/LoginMechineLmp.h"
#include "net/NetworkStatus.h"

namespace vor::Login {

class GameLoginCtrl;

class ServerSelMechine : public LoginMechineLmp {
public:
    enum class SelectStatus : int32_t { ShowPanel = 0, Showing = 1 };
    explicit ServerSelMechine(GameLoginCtrl* owner) : m_owner(owner) {}

    void Enter() override;
    bool Excute() override;
    void ForceFinish() override;
    void Exit() override;
    // (host text, port): the port must be a whole number 1..65535 and the host a host name or
    // IP literal; otherwise an error line and no connect.
    void HandlerMessage(const MechineArg& t, const MechineArg& v) override;
    using LoginMechineLmp::HandlerMessage;
    void StatusHandle(NetworkStatus status);
    bool isFinish() const { return m_isFinish; }

private:
    GameLoginCtrl* m_owner;
    SelectStatus m_curStatus = SelectStatus::ShowPanel;
    bool m_isFinish = false;
};

} // namespace vor::Login
