#include "battle/core/EnemyManager.h"

#include "battle/core/ArmyCommands.h"
#include "battle/core/GameManager.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {

using State = Logic::Fight::FSM::FSMState<EnemyManager*, GameState>;

class EnemyPrepareState final : public State {
public:
    GameState StateID() const override { return GameState::Prepare; }
    void Enter(EnemyManager* m) override {
        m->CompelArmy(false);
        m->HUDRender(false);
        m->CmdArmy(ShipStatus::Idle);
    }
};

class EnemyPlayingState final : public State {
public:
    GameState StateID() const override { return GameState::Playing; }
    void Enter(EnemyManager* m) override {
        m->CompelArmy(true);
        m->HUDRender(true);
        m->CmdArmy(ShipStatus::AI);
        m->CmdArmyFight();
        m->CmdBegin();
    }
    void Execute(EnemyManager* m) override {
        if (GameManager* gm = m->GM()) {
            gm->RefreshEnemyWaveFleet();
        }
    }
};

class EnemyInitializeState final : public State {
public:
    GameState StateID() const override { return GameState::Initialize; }
    void Enter(EnemyManager* m) override {
        if (GameManager* gm = m->GM()) {
            gm->RefreshEnemyWaveFleet();
        }
        m->SetIsInitialized(true);
        m->CompelArmy(false);
        m->HUDRender(false);
    }
};

class EnemyCancelState final : public State {
public:
    GameState StateID() const override { return GameState::Cancel; }
    void Enter(EnemyManager* m) override {
        m->CompelArmy(false);
        m->CmdArmy(ShipStatus::Idle);
    }
};

} // namespace

void EnemyManager::Start() {
    VOR_HOOK(&EnemyManager::Start, this);
    m_stateMachine = std::make_unique<StateMachine>(this);
    m_stateMachine->RegisterState(std::make_unique<EnemyPrepareState>());
    m_stateMachine->RegisterState(std::make_unique<EnemyPlayingState>());
    m_stateMachine->RegisterState(std::make_unique<EnemyInitializeState>());
    m_stateMachine->RegisterState(std::make_unique<EnemyCancelState>());
}

void EnemyManager::Update() {
    VOR_HOOK(&EnemyManager::Update, this);
    if (m_stateMachine) {
        m_stateMachine->Update();
    }
}

void EnemyManager::Initialize() {
    VOR_HOOK(&EnemyManager::Initialize, this);
    VOR_FAIL_NULL(m_stateMachine);
    m_stateMachine->ChangeState(GameState::Initialize);
}

void EnemyManager::Prepare() {
    VOR_HOOK(&EnemyManager::Prepare, this);
    VOR_FAIL_NULL(m_stateMachine);
    m_stateMachine->ChangeState(GameState::Prepare);
}

void EnemyManager::BeginBattle() {
    VOR_HOOK(&EnemyManager::BeginBattle, this);
    VOR_FAIL_NULL(m_stateMachine);
    m_stateMachine->ChangeState(GameState::Playing);
}

void EnemyManager::EndBattle() {
    VOR_HOOK(&EnemyManager::EndBattle, this);
    VOR_FAIL_NULL(m_stateMachine);
    m_stateMachine->ChangeState(GameState::Cancel);
}

void EnemyManager::CheckBattle() {
    VOR_HOOK(&EnemyManager::CheckBattle, this);
    ArmyCommands::SweepDead(m_pveArmy, m_deathArmy, [this](Core* core) { onRemoveSpaceship(core); });
}

void EnemyManager::OnSpawn(Core* core, bool isHost) {
    VOR_HOOK(&EnemyManager::OnSpawn, this, core, isHost);
    VOR_FAIL_NULL(core);
    if (isHost) {
        m_hostShip = core;
        return;
    }
    m_pveArmy.emplace_back(core);
    onAddSpaceship(core);
}

void EnemyManager::CompelArmy(bool state) {
    VOR_HOOK(&EnemyManager::CompelArmy, this, state);
    ArmyCommands::Compel(m_pveArmy, state);
}

void EnemyManager::HUDRender(bool state) {
    VOR_HOOK(&EnemyManager::HUDRender, this, state);
    ArmyCommands::Hud(m_pveArmy, state, true);
}

void EnemyManager::CmdArmy(ShipStatus state) {
    VOR_HOOK(&EnemyManager::CmdArmy, this, state);
    ArmyCommands::Cmd(m_pveArmy, state, true);
}

void EnemyManager::CmdArmyFight() {
    VOR_HOOK(&EnemyManager::CmdArmyFight, this);
    ArmyCommands::Fight(m_pveArmy);
}

void EnemyManager::CmdBegin() {
    VOR_HOOK(&EnemyManager::CmdBegin, this);
    Core* host = m_hostShip.get();
    if (host == nullptr) {
        return;
    }
    SwitchController* sw = host->Switch();
    sw->moveSwitch = true;
    sw->produceDeviceSwitch = true;
    sw->recoverSwitch = true;
    sw->hudSwitch = false;
    host->ChangeState(ShipStatus::AI);
}

} // namespace vor
