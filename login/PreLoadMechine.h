#pragma once
// Login.PreLoadMechine: step 6 of the login driver. Starts the Lua game, waits for the
// scripts, asks for the keys and then the player data, hands the server list to the scripts,
// waits for the battle root's and the scripts' pre-loading and fills the progress bar. It
// stays current in its final state.

#include "login/LoginMechineLmp.h"

#include <cstdint>

namespace vor::Login {

class GameLoginCtrl;

class PreLoadMechine : public LoginMechineLmp {
public:
    enum class PreLoadStatus : int32_t {
        ShowUI = 0,
        LoadLua = 1,
        LoadLuaFinish = 2,
        LoadData = 3,
        LoadDataFinish = 4,
        LoadFightPrefab = 5,
        LoadFightPrefabFinish = 6,
        LoadPrefab = 7,
        LoadPrefabFinish = 8,
        Finish = 9
    };
    explicit PreLoadMechine(GameLoginCtrl* owner) : m_owner(owner) {}

    void Enter() override;
    bool Excute() override;
    void ForceFinish() override { m_isFinish = true; }
    void Exit() override;
    PreLoadStatus status() const { return m_status; }
    // A rate counts as 1 within 0.000001.
    static bool IsOne(float rate);

private:
    GameLoginCtrl* m_owner;
    PreLoadStatus m_status = PreLoadStatus::ShowUI;
    bool m_isFinish = false;
};

} // namespace vor::Login
