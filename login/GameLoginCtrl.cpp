#include "login/GameLoginCtrl.h"

#include "platform/hook/Hook.h"
#include "shell/Util.h"

namespace vor::Login {

GameLoginCtrl& GameLoginCtrl::Default() {
    static GameLoginCtrl instance;
    return instance;
}

void GameLoginCtrl::Logout() {
    VOR_HOOK(&GameLoginCtrl::Logout, this);
    // The step machine that resets to the account login is the login driver's own work.
}

void GameLoginCtrl::DifferentLoguot() {
    VOR_HOOK(&GameLoginCtrl::DifferentLoguot, this);
    Util::LoginOut();
    Logout();
}

} // namespace vor::Login
