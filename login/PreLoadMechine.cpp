/*
 * Drives the pre-loading after login as a state machine that is polled through Excute. Waiting
 * states read a load rate, pass it to GameLoginCtrl for display and move on when it reaches 1; the
 * states between them start the next load. Each call handles one state, so Finish is reached after
 * nine calls at the earliest. Reaching Finish does not end the step: Excute returns m_isFinish,
 * which only ForceFinish sets to true.
 */
#include "login/PreLoadMechine.h"

#include "battle/units/ships/FightRoot.h"
#include "login/GameLoginCtrl.h"
#include "login/LoginDAL.h"
#include "login/sdk/ZtSDK.h"
#include "messages/login.rec.h"
#include "platform/hook/Hook.h"
#include "platform/ui/ScreenLog.h"
#include "resources/facade/ResourcesManager.h"
#include "shell/host/AppFacade.h"
#include "shell/host/Util.h"
#include "shell/scenes/SceneManager.h"

#include <cmath>

namespace vor::Login {

namespace {
// The battle root's template loads; asking makes the root, which starts them.
float BattleRootLoadRate() {
    FightRoot* root = FightRoot::Instance();
    // With no root the rate is 0, so the state machine keeps waiting and asks again on the next
    // call.
    return root != nullptr ? root->LoadRate() : 0.0f;
}
} // namespace

bool PreLoadMechine::IsOne(float rate) {
    VOR_HOOK(&PreLoadMechine::IsOne, rate);
    // Load rates are floats that may end just beside 1: 0.9999995 passes, 0.9999 does not.
    return std::fabs(rate - 1.0f) < 0.000001f;
}

void PreLoadMechine::Enter() {
    VOR_HOOK(&PreLoadMechine::Enter, this);
    // Enter and Exit both reset the state, so a later run starts again from ShowUI.
    m_isFinish = false;
    m_status = PreLoadStatus::ShowUI;
}

void PreLoadMechine::Exit() {
    VOR_HOOK(&PreLoadMechine::Exit, this);
    m_isFinish = false;
    m_status = PreLoadStatus::ShowUI;
}

bool PreLoadMechine::Excute() {
    VOR_HOOK(&PreLoadMechine::Excute, this);
    GameLoginCtrl& ctrl = *m_owner;
    ResourcesManager& resources = ResourcesManager::Instance();
    switch (m_status) {
    case PreLoadStatus::ShowUI:
        m_status = PreLoadStatus::LoadLua;
        ctrl.ActionPreLoad();
        AppFacade::Instance().StartLuaGame();
        break;
    case PreLoadStatus::LoadLua: {
        const float rate = resources.LuaLoadRate;
        ctrl.ActionCheckPreLoadLua("正在加载文件...", rate);
        if (rate == 1.0f) {
            m_status = PreLoadStatus::LoadLuaFinish;
        }
        break;
    }
    case PreLoadStatus::LoadLuaFinish:
        m_status = PreLoadStatus::LoadData;
        // The bar is put back to 0 before the player data is requested, as this stage reports its
        // own rate from the start.
        ctrl.ActionCheckPreLoadPlayerInfo(0.0f);
        ctrl.ActionPreLoadPlayerInfo();
        break;
    case PreLoadStatus::LoadData: {
        const float rate = resources.PlayerLoadRate;
        ctrl.ActionCheckPreLoadPlayerInfo(rate);
        if (IsOne(rate)) {
            // This block runs once per pass, because the status changes at its end. The scripts
            // get OnInitOK first and then one AreaPackage.Add call per server area, with its id
            // and name.
            ZtSDK::SetEvent(ZtSDK::eSDKNodeTag::MainScene, 1, true, "");
            Util::CallMethod("GlobalGameManager", "OnInitOK");
            for (const MArea& area : LoginDAL::GetAllAreaData()) {
                const lua::Value args[] = {lua::Value(area.id), lua::Value(area.name.value())};
                Util::CallMethod("AreaPackage", "Add", args);
            }
            m_status = PreLoadStatus::LoadDataFinish;
        }
        break;
    }
    case PreLoadStatus::LoadDataFinish:
        m_status = PreLoadStatus::LoadFightPrefab;
        // The first call to BattleRootLoadRate makes the battle root and so starts its loads; the
        // next state only polls them.
        ctrl.ActionCheckPreLoadFightPrefab(BattleRootLoadRate());
        break;
    case PreLoadStatus::LoadFightPrefab: {
        const float rate = BattleRootLoadRate();
        ctrl.ActionCheckPreLoadFightPrefab(rate);
        if (IsOne(rate)) {
            m_status = PreLoadStatus::LoadFightPrefabFinish;
        }
        break;
    }
    case PreLoadStatus::LoadFightPrefabFinish:
        m_status = PreLoadStatus::LoadPrefab;
        ctrl.ActionCheckPreLoadPrefab(0.0f);
        ctrl.ActionPreLoadPrefab();
        break;
    case PreLoadStatus::LoadPrefab: {
        const float rate = resources.PrefabLoadRate;
        ctrl.ActionCheckPreLoadPrefab(rate);
        if (IsOne(rate)) {
            m_status = PreLoadStatus::LoadPrefabFinish;
        }
        break;
    }
    case PreLoadStatus::LoadPrefabFinish:
        m_status = PreLoadStatus::Finish;
        ctrl.ActionPreLoadFinish();
        ui::ScreenLog::Write("PreLoadMechine: main page entered");
        Manager::SceneManager::EnterPhase("main page");
        break;
    case PreLoadStatus::Finish:
        break;
    }
    return m_isFinish;
}

} // namespace vor::Login
