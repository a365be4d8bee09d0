/*
 * Runs the neutral fleet through the battle. Initialize, Prepare, BeginBattle and EndBattle only
 * change the state of a state machine, and the entered state then sets the army's switches, HUD
 * and ship status through the manager's own commands. Start has to build that machine before the
 * first of these calls. Ships come in through OnSpawn, which fills the army list and the side list
 * together. Sorting, sweeping and teardown must handle both lists as one, because entry i of one
 * describes entry i of the other.
 */
#include "battle/core/NeutralManager.h"

#include <algorithm>

#include "battle/core/ArmyCommands.h"
#include "battle/core/GameManager.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/WaveData.h"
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
            // Waves are asked for during play as well, not only once at Initialize.
            gm->RefreshNeutralWaveFleet();
        }
    }
};

class NeutralInitializeState final : public State {
public:
    GameState StateID() const override { return GameState::Initialize; }
    void Enter(NeutralManager* m) override {
        if (GameManager* gm = m->GM()) {
            // The fleet is requested first, so that ships handed to OnSpawn during this call are
            // already in the army when the commands below switch it off.
            gm->RefreshNeutralWaveFleet();
        }
        m->SetIsInitialized(true);
        m->CompelArmy(false);
        m->HUDRender(false);
    }
};

// Leaves the HUD as the phase before set it, unlike Prepare and Initialize, which hide it.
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
    // The four registrations run while the braced list is built, so they are all done before the
    // first null check; a refused state is logged and the loop goes on.
    for (const auto* registered : {m_stateMachine->RegisterState(std::make_unique<NeutralPrepareState>()),
                                   m_stateMachine->RegisterState(std::make_unique<NeutralPlayingState>()),
                                   m_stateMachine->RegisterState(std::make_unique<NeutralInitializeState>()),
                                   m_stateMachine->RegisterState(std::make_unique<NeutralCancelState>())}) {
        if (registered == nullptr) {
            VOR_ERROR("a battle state is registered twice");
        }
    }
}

void NeutralManager::Update() {
    VOR_HOOK(&NeutralManager::Update, this);
    if (m_stateMachine) {
        m_stateMachine->Update();
    }
    // Sits outside the phase states, so the talents are ticked in each phase, by the battle
    // clock's step.
    ArmyCommands::TalentTick(m_selfNeutralArmy, m_talentTimer, FightTime::deltaTime());
}

void NeutralManager::OnDestroy() {
    VOR_HOOK(&NeutralManager::OnDestroy, this);
    ArmyCommands::Unload(m_selfNeutralArmy);
    // The sides go together with the army they describe; the death list has no side list beside
    // it.
    m_sides.clear();
    ArmyCommands::Unload(m_selfNeutralDeathArmy);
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
    // The second callback receives a side and not a ship, which is why OnSpawn records the side of
    // each ship on arrival.
    ArmyCommands::SweepDead(
        m_selfNeutralArmy, m_sides, m_selfNeutralDeathArmy, [this](Core* core) { onRemoveSpaceship(core); },
        [this](ArmyCommands::Side side) {
            if (GameManager* gm = GM()) {
                gm->DropLostSpaceship(side);
            }
        });
}

void NeutralManager::OnSpawn(Core* core) {
    VOR_HOOK(&NeutralManager::OnSpawn, this, core);
    VOR_FAIL_NULL(core);
    m_selfNeutralArmy.emplace_back(core);
    // Pushed directly after the ship, so that both lists keep the same length and order.
    m_sides.push_back(ArmyCommands::SideOf(core));
    onAddSpaceship(core);
    // Only grows; the sweep of dead ships does not lower it.
    m_maxRadius = std::max(m_maxRadius, core->MaxRadius());
}

void NeutralManager::Sort(const CoreComparer& comparer) {
    VOR_HOOK(&NeutralManager::Sort, this, comparer);
    ArmyCommands::Sort(m_selfNeutralArmy, m_sides, comparer);
}

// Tells whether this wave is due and restarts the timer when it is. Each call adds a frame's
// battle time, so asking twice in one frame would run the timer at double speed. With an
// overNumber of 2 and two neutral ships left, 2 >= 2 holds and the wave is due at once, however
// short the wait.
bool NeutralManager::UpdateWave(const WaveData& wave) {
    VOR_HOOK(&NeutralManager::UpdateWave, this, wave);
    m_neutralTimer += FightTime::deltaTime();
    if (m_neutralTimer >= wave.playingTime || wave.overNumber >= SelfArmyCount()) {
        m_neutralTimer = 0.0f;
        return true;
    }
    GameManager* gm = GM();
    // A designatedShip below 1 names no ship, which leaves only the time and count tests above.
    if (wave.designatedShip < 1 || gm == nullptr) {
        return false;
    }
    const Core* ship = gm->FindDesignatedShip(wave.designatedShip);
    if (ship == nullptr || ship->IsDead()) {
        return false;
    }
    engine::Vector3 p = ship->transform()->position();
    // Height is dropped before measuring: a ship at (3, 50, 4) is 5 away from a designatedSpace at
    // the origin. A ship exactly on the radius does not count as inside.
    p.y = 0.0f;
    if (engine::Vector3::Distance(wave.designatedSpace, p) < wave.designatedRadius) {
        m_neutralTimer = 0.0f;
        return true;
    }
    return false;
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
