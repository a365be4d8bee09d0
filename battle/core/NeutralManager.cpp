#include "battle/core/NeutralManager.h"

#include "battle/core/ArmyCommands.h"
#include "battle/core/GameManager.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {

using State = Logic::Fight::FSM::FSMState<NeutralManager*, GameState>;

class NeutralPrepareState final : public State {
public:
    GameState StateID() const override { return GameState::Prepare; }
    void Enter(NeutralManager* m) override {
        m->CompelArmy(false);
        m->HUDRender(false);
        m->CmdArmy(ShipStatus::Idle);
    }
};

class NeutralPlayingState final : public State {
public:
    GameState StateID() const override { return GameState::Playing; }
    void Enter(NeutralManager* m) override {
        m->CompelArmy(true);
        m->HUDRender(true);
        m->CmdArmy(ShipStatus::AI);
        m->CmdArmyFight();
    }
    void Execute(NeutralManager* m) override {
        if (GameManager* gm = m->GM()) {
            gm->RefreshNeutralWaveFleet();
        }
    }
};

class NeutralInitializeState final : public State {
public:
    GameState StateID() const override { return GameState::Initialize; }
    void Enter(NeutralManager* m) override {
        if (GameManager* gm = m->GM()) {
            gm->RefreshNeutralWaveFleet();
        }
        m->SetIsInitialized(true);
        m->CompelArmy(false);
        m->HUDRender(false);
    }
};

class NeutralCancelState final : public State {
public:
    GameState StateID() const override { return GameState::Cancel; }
    void Enter(NeutralManager* m) override {
        m->CompelArmy(false);
        m->CmdArmy(ShipStatus::Idle);
    }
};

} // namespace

void NeutralManager::Start() {
    VOR_HOOK(&NeutralManager::Start, this);
    m_stateMachine = std::make_unique<StateMachine>(this);
    m_stateMachine->RegisterState(std::make_unique<NeutralPrepareState>());
    m_stateMachine->RegisterState(std::make_unique<NeutralPlayingState>());
    m_stateMachine->RegisterState(std::make_unique<NeutralInitializeState>());
    m_stateMachine->RegisterState(std::make_unique<NeutralCancelState>());
}

void NeutralManager::Update() {
    VOR_HOOK(&NeutralManager::Update, this);
    if (m_stateMachine) {
        m_stateMachine->Update();
    }
}

void NeutralManager::Initialize() {
    VOR_HOOK(&NeutralManager::Initialize, this);
    VOR_FAIL_NULL(m_stateMachine);
    m_stateMachine->ChangeState(GameState::Initialize);
}

void NeutralManager::Prepare() {
    VOR_HOOK(&NeutralManager::Prepare, this);
    VOR_FAIL_NULL(m_stateMachine);
    m_stateMachine->ChangeState(GameState::Prepare);
}

void NeutralManager::BeginBattle() {
    VOR_HOOK(&NeutralManager::BeginBattle, this);
    VOR_FAIL_NULL(m_stateMachine);
    m_stateMachine->ChangeState(GameState::Playing);
}

void NeutralManager::EndBattle() {
    VOR_HOOK(&NeutralManager::EndBattle, this);
    VOR_FAIL_NULL(m_stateMachine);
    m_stateMachine->ChangeState(GameState::Cancel);
}

void NeutralManager::CheckBattle() {
    VOR_HOOK(&NeutralManager::CheckBattle, this);
    ArmyCommands::SweepDead(m_selfNeutralArmy, m_selfNeutralDeathArmy, [this](Core* core) { onRemoveSpaceship(core); });
}

void NeutralManager::OnSpawn(Core* core) {
    VOR_HOOK(&NeutralManager::OnSpawn, this, core);
    VOR_FAIL_NULL(core);
    m_selfNeutralArmy.emplace_back(core);
    onAddSpaceship(core);
}

void NeutralManager::CompelArmy(bool state) {
    VOR_HOOK(&NeutralManager::CompelArmy, this, state);
    ArmyCommands::Compel(m_selfNeutralArmy, state);
}

void NeutralManager::HUDRender(bool state) {
    VOR_HOOK(&NeutralManager::HUDRender, this, state);
    ArmyCommands::Hud(m_selfNeutralArmy, state, true);
}

void NeutralManager::CmdArmy(ShipStatus state) {
    VOR_HOOK(&NeutralManager::CmdArmy, this, state);
    ArmyCommands::Cmd(m_selfNeutralArmy, state, true);
}

void NeutralManager::CmdArmyFight() {
    VOR_HOOK(&NeutralManager::CmdArmyFight, this);
    ArmyCommands::Fight(m_selfNeutralArmy);
}

} // namespace vor
