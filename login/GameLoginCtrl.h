#pragma once
// Login.GameLoginCtrl: the login screen's driver (here the logout operations the SDK manager
// calls).

namespace vor::Login {

class GameLoginCtrl {
public:
    static GameLoginCtrl& Default();

    // Back to the account login from any step.
    void Logout();
    // The account-switch logout while the login screen is up: Util.LoginOut, then Logout.
    void DifferentLoguot();
};

} // namespace vor::Login
