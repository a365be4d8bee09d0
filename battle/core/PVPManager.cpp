/*
 * Drives the rival fleets through the battle phases with a state machine whose states call back
 * into the manager's army commands. OnSpawn splits the arriving ships: ordinary ones join the army
 * list, while a custom one becomes the single host ship. The host is not in that list, so the army
 * commands, counts, sorting and dead sweep do not reach it; CmdBegin starts it and OnDestroy
 * unloads it separately. Start has to run before the phase calls, which need the machine it
 * builds.
 */
#include "battle/core/PVPManager.h"

#include <algorithm>

#include "battle/core/ArmyCommands.h"
#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/SupportData.h"
#include "battle/units/ships/CoreComparer.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {

using State = Logic::Fight::FSM::FSMState<PVPManager*, GameState>;

class PVPInitializeState final : public State {
public:
    GameState StateID() const override { return GameState::Initialize; }
    void Enter(PVPManager* m) override {
        if (GameManager* gm = m->GM()) {
            // Comes before the switches below, so that ships spawned during this call are switched
            // off with the rest.
            gm->RefreshRivalryFleet();
        }
        m->SetIsInitialized(true);
        m->CompelArmy(false);
        m->HUDRender(false);
    }
};

class PVPPrepareState final : public State {
public:
    GameState StateID() const override { return GameState::Prepare; }
    void Enter(PVPManager* m) override {
        m->CompelArmy(false);
        m->HUDRender(false);
        m->CmdArmy(ShipStatus::Idle);
    }
};

class PVPPlayingState final : public State {
public:
    GameState StateID() const override { return GameState::Playing; }
    void Enter(PVPManager* m) override {
        m->CompelArmy(true);
        m->HUDRender(true);
        // The army goes to Custom here, while the host ship is put into AI by CmdBegin.
        m->CmdArmy(ShipStatus::Custom);
        m->CmdArmyFight();
        m->CmdBegin();
    }
    void Execute(PVPManager* m) override {
        if (GameManager* gm = m->GM()) {
            // Support fleets are requested in this phase only; the first fleet comes from the
            // Initialize state.
            gm->RefreshRivalrySupportFleet();
        }
    }
};

// Leaves the HUD switches as they are.
class PVPCancelState final : public State {
public:
    GameState StateID() const override { return GameState::Cancel; }
    void Enter(PVPManager* m) override {
        m->CompelArmy(false);
        m->CmdArmy(ShipStatus::Idle);
    }
};

// Wraps the ship in a list of one because ArmyCommands::Unload works on lists. The reset also runs
// when the reference tests false, so the caller's field always ends up empty.
void UnloadOne(engine::Ref<Core>& ship) {
    if (ship) {
        CoreList one{ship};
        ArmyCommands::Unload(one);
    }
    ship.reset();
}

} // namespace

void PVPManager::Start() {
    VOR_HOOK(&PVPManager::Start, this);
    m_stateMachine = std::make_unique<StateMachine>(this);
    for (const auto* registered : {m_stateMachine->RegisterState(std::make_unique<PVPInitializeState>()),
                                   m_stateMachine->RegisterState(std::make_unique<PVPPrepareState>()),
                                   m_stateMachine->RegisterState(std::make_unique<PVPPlayingState>()),
                                   m_stateMachine->RegisterState(std::make_unique<PVPCancelState>())}) {
        if (registered == nullptr) {
            VOR_ERROR("a battle state is registered twice");
        }
    }
}

void PVPManager::Update() {
    VOR_HOOK(&PVPManager::Update, this);
    if (m_stateMachine) {
        m_stateMachine->Update();
    }
    // Covers the army list only, so the host ship gets no talent tick from here.
    ArmyCommands::TalentTick(m_pvpArmy, m_talentTimer, FightTime::deltaTime());
}

void PVPManager::OnDestroy() {
    VOR_HOOK(&PVPManager::OnDestroy, this);
    ArmyCommands::Unload(m_pvpArmy);
    ArmyCommands::Unload(m_deathArmy);
    UnloadOne(m_hostShip);
}

void PVPManager::Initialize() {
    VOR_HOOK(&PVPManager::Initialize, this);
    VOR_FAIL_NULL(m_stateMachine);
    m_stateMachine->ChangeState(GameState::Initialize);
}

void PVPManager::Prepare() {
    VOR_HOOK(&PVPManager::Prepare, this);
    VOR_FAIL_NULL(m_stateMachine);
    m_stateMachine->ChangeState(GameState::Prepare);
}

void PVPManager::BeginBattle() {
    VOR_HOOK(&PVPManager::BeginBattle, this);
    VOR_FAIL_NULL(m_stateMachine);
    m_stateMachine->ChangeState(GameState::Playing);
}

void PVPManager::EndBattle() {
    VOR_HOOK(&PVPManager::EndBattle, this);
    VOR_FAIL_NULL(m_stateMachine);
    m_stateMachine->ChangeState(GameState::Cancel);
}

void PVPManager::CheckBattle() {
    VOR_HOOK(&PVPManager::CheckBattle, this);
    // No side list is kept for rivals, so this sweep has no callback for a lost ship's side.
    ArmyCommands::SweepDead(m_pvpArmy, m_deathArmy, [this](Core* core) { onRemoveSpaceship(core); });
}

void PVPManager::OnSpawn(Core* core) {
    VOR_HOOK(&PVPManager::OnSpawn, this, core);
    VOR_FAIL_NULL(core);
    // The hosting flag is set before the ship is filed, for army and host ships alike. Without
    // fight data or a player of the same id it stays as the ship brought it.
    if (const FightData* data = GameProxy::Instance().LogicRequestGameData()) {
        for (const auto& player : data->rivalryDatas) {
            if (player != nullptr && player->uniqueId == core->PlayerID()) {
                core->SetIsHosting(player->isHosting()); // a later match overwrites
            }
        }
    }
    // A custom ship becomes the host only if it has a game object; otherwise it is kept in neither
    // place. It does not count towards the largest radius either.
    if (!core->IsCustom()) {
        m_pvpArmy.emplace_back(core);
        onAddSpaceship(core);
        m_maxRadius = std::max(m_maxRadius, core->MaxRadius());
    } else if (core->gameObject() != nullptr) {
        // The host waits without HUD and device production; CmdBegin turns production on but
        // leaves the HUD off.
        core->Switch()->hudSwitch = false;
        core->Switch()->produceDeviceSwitch = false;
        // The pointers are compared so that handing in the present host again does not unload it.
        if (m_hostShip && m_hostShip.get() != core) {
            UnloadOne(m_hostShip); // a replaced host ship goes as at teardown, not leaked
        }
        m_hostShip = core;
    }
}

void PVPManager::Sort(const CoreComparer& comparer) {
    VOR_HOOK(&PVPManager::Sort, this, comparer);
    ArmyCommands::Sort(m_pvpArmy, comparer);
}

// Each call adds a frame's battle time, so it should be asked once per frame. The host ship is not
// counted: with an overNumber of 1 and one army ship left, 1 >= 1 makes the fleet due even while
// the host is still in play.
bool PVPManager::UpdateSupport(const SupportData& support) {
    VOR_HOOK(&PVPManager::UpdateSupport, this, support);
    m_pvpTimer += FightTime::deltaTime();
    if (m_pvpTimer >= static_cast<float>(support.playingTime) || support.overNumber >= ArmyCount()) {
        m_pvpTimer = 0.0f;
        return true;
    }
    return false;
}

std::int32_t PVPManager::GetArmyCountByPlayerId(std::int64_t playerId) const {
    VOR_HOOK(&PVPManager::GetArmyCountByPlayerId, this, playerId);
    return ArmyCommands::CountByPlayer(m_pvpArmy, playerId);
}

void PVPManager::CompelArmy(bool state) {
    VOR_HOOK(&PVPManager::CompelArmy, this, state);
    ArmyCommands::Compel(m_pvpArmy, state);
}

void PVPManager::HUDRender(bool state) {
    VOR_HOOK(&PVPManager::HUDRender, this, state);
    ArmyCommands::Hud(m_pvpArmy, state, false);
}

void PVPManager::CmdArmy(ShipStatus state) {
    VOR_HOOK(&PVPManager::CmdArmy, this, state);
    ArmyCommands::Cmd(m_pvpArmy, state, false);
}

void PVPManager::CmdArmyFight() {
    VOR_HOOK(&PVPManager::CmdArmyFight, this);
    ArmyCommands::Fight(m_pvpArmy);
}

// Gives the host ship what the army commands give the others, since it stands outside the army
// list.
void PVPManager::CmdBegin() {
    VOR_HOOK(&PVPManager::CmdBegin, this);
    Core* host = m_hostShip.get();
    // The reference may be empty because no custom ship came, or its game object may be gone by
    // the time play begins.
    if (host == nullptr || host->gameObject() == nullptr) {
        return;
    }
    SwitchController* sw = host->Switch();
    sw->moveSwitch = true;
    sw->produceDeviceSwitch = true;
    sw->recoverSwitch = true;
    sw->hudSwitch = false;
    // A host already in AI is not made to enter that state a second time.
    if (!host->IsInState(ShipStatus::AI)) {
        host->ChangeState(ShipStatus::AI);
    }
}

} // namespace vor
