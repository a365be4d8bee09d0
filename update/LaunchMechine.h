#pragma once
// Login.LaunchMechine: the first start-up step; launches the game's managers and finishes.

#include "login/LoginMechineLmp.h"

namespace vor {
class GameUpdateCtrl;
}

namespace vor::Login {

class LaunchMechine : public LoginMechineLmp {
public:
    explicit LaunchMechine(GameUpdateCtrl* controller) : m_controller(controller) {}
    bool Excute() override { return true; }
    void Enter() override;

private:
    GameUpdateCtrl* m_controller;
};

} // namespace vor::Login
