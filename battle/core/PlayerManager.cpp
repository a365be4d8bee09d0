#include "battle/core/PlayerManager.h"

#include "battle/core/ArmyCommands.h"
#include "battle/core/FightData.h"
#include "battle/core/GameManager.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {

using State = Logic::Fight::FSM::FSMState<PlayerManager*, GameState>;

class PlayerPrepareState final : public State {
public:
    GameState StateID() const override { return GameState::Prepare; }
    void Enter(PlayerManager* m) override {
        m->CompelArmy(false);
        m->HUDRender(true);
        m->CmdArmy(ShipStatus::Idle);
    }
};

class PlayerPlayingState final : public State {
public:
    GameState StateID() const override { return GameState::Playing; }
    void Enter(PlayerManager* m) override {
        m->CompelArmy(true);
        m->HUDRender(true);
        const FightData* data = m->GM() != nullptr ? m->GM()->theFightData() : nullptr;
        const BattleState type = data != nullptr ? data->battleState : BattleState::PVE;
        const bool pathsKept = type == BattleState::PVP || type == BattleState::GVG || type == BattleState::WTF ||
                               type == BattleState::WOLF || type == BattleState::DUEL;
        if (pathsKept) {
            // A ship the player gave a path keeps following it.
            ArmyCommands::ForEachLive(m->GetArmy(), [](Core& core) {
                if (!core.Engine()->Path().HasPoint()) {
                    core.ChangeState(ShipStatus::AI);
                }
            });
        } else {
            m->CmdArmy(ShipStatus::Custom);
        }
        m->CmdArmyOpenShield();
        m->CmdArmyFight();
    }
    void Execute(PlayerManager* m) override {
        if (GameManager* gm = m->GM()) {
            gm->RefreshPlayerSupportFleet();
        }
    }
};

class PlayerInitializeState final : public State {
public:
    GameState StateID() const override { return GameState::Initialize; }
    void Enter(PlayerManager* m) override {
        if (GameManager* gm = m->GM()) {
            gm->RefreshPlayerFleet();
        }
        m->SetIsInitialized(true);
        m->CompelArmy(false);
        m->HUDRender(false);
    }
};

class PlayerRetreatState final : public State {
public:
    GameState StateID() const override { return GameState::Retreat; }
    void Enter(PlayerManager* m) override { m->CmdArmy(ShipStatus::RunAway); }
};

class PlayerCancelState final : public State {
public:
    GameState StateID() const override { return GameState::Cancel; }
    void Enter(PlayerManager* m) override {
        m->CompelArmy(false);
        m->CmdArmy(ShipStatus::Idle);
    }
};

} // namespace

void PlayerManager::Start() {
    VOR_HOOK(&PlayerManager::Start, this);
    m_stateMachine = std::make_unique<StateMachine>(this);
    m_stateMachine->RegisterState(std::make_unique<PlayerPrepareState>());
    m_stateMachine->RegisterState(std::make_unique<PlayerPlayingState>());
    m_stateMachine->RegisterState(std::make_unique<PlayerInitializeState>());
    m_stateMachine->RegisterState(std::make_unique<PlayerRetreatState>());
    m_stateMachine->RegisterState(std::make_unique<PlayerCancelState>());
}

void PlayerManager::Update() {
    VOR_HOOK(&PlayerManager::Update, this);
    if (m_stateMachine) {
        m_stateMachine->Update();
    }
}

void PlayerManager::Initialize() {
    VOR_HOOK(&PlayerManager::Initialize, this);
    VOR_FAIL_NULL(m_stateMachine);
    m_stateMachine->ChangeState(GameState::Initialize);
}

void PlayerManager::Prepare() {
    VOR_HOOK(&PlayerManager::Prepare, this);
    VOR_FAIL_NULL(m_stateMachine);
    m_stateMachine->ChangeState(GameState::Prepare);
}

void PlayerManager::BeginBattle() {
    VOR_HOOK(&PlayerManager::BeginBattle, this);
    VOR_FAIL_NULL(m_stateMachine);
    m_stateMachine->ChangeState(GameState::Playing);
}

void PlayerManager::RetreatBattle() {
    VOR_HOOK(&PlayerManager::RetreatBattle, this);
    VOR_FAIL_NULL(m_stateMachine);
    m_stateMachine->ChangeState(GameState::Retreat);
}

void PlayerManager::EndBattle() {
    VOR_HOOK(&PlayerManager::EndBattle, this);
    VOR_FAIL_NULL(m_stateMachine);
    m_stateMachine->ChangeState(GameState::Cancel);
}

void PlayerManager::CheckBattle() {
    VOR_HOOK(&PlayerManager::CheckBattle, this);
    ArmyCommands::SweepDead(m_playerArmy, m_deathArmy, [this](Core* core) { onRemoveSpaceship(core); });
}

void PlayerManager::OnSpawn(Core* core) {
    VOR_HOOK(&PlayerManager::OnSpawn, this, core);
    VOR_FAIL_NULL(core);
    m_playerArmy.emplace_back(core);
    onAddSpaceship(core);
}

void PlayerManager::CompelArmy(bool state) {
    VOR_HOOK(&PlayerManager::CompelArmy, this, state);
    ArmyCommands::Compel(m_playerArmy, state);
}

void PlayerManager::HUDRender(bool state) {
    VOR_HOOK(&PlayerManager::HUDRender, this, state);
    ArmyCommands::Hud(m_playerArmy, state, false);
}

void PlayerManager::CmdArmy(ShipStatus state) {
    VOR_HOOK(&PlayerManager::CmdArmy, this, state);
    ArmyCommands::Cmd(m_playerArmy, state, false);
}

void PlayerManager::CmdArmyFight() {
    VOR_HOOK(&PlayerManager::CmdArmyFight, this);
    ArmyCommands::Fight(m_playerArmy);
}

void PlayerManager::CmdArmyOpenShield() {
    VOR_HOOK(&PlayerManager::CmdArmyOpenShield, this);
    GameManager* gm = GM();
    if (gm == nullptr) {
        return;
    }
    ArmyCommands::ForEachLive(m_playerArmy, [gm](Core& core) { gm->ReleaseShield(&core, false); });
}

} // namespace vor
