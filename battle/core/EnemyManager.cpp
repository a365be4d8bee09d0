/*
 * Runs the enemy side of a battle: it holds the enemy ships, takes them through four game states
 * and decides when a wave is over. The phase methods only ask the state machine for a change; the
 * state objects then call back into the manager, which hands the order to ArmyCommands for the
 * whole army. Start has to come first, because it builds the machine those methods need. The army
 * and side lists grow together and are sorted and swept together. A custom ship stays outside
 * both, as the host ship.
 */
#include "battle/core/EnemyManager.h"

#include <algorithm>

#include "battle/core/ArmyCommands.h"
#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/WaveData.h"
#include "battle/units/ships/SyncController.h"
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
    // Here the wave fleet is refreshed through Execute, while Initialize refreshes it once, on
    // entry.
    void Execute(EnemyManager* m) override {
        if (GameManager* gm = m->GM()) {
            gm->RefreshEnemyWaveFleet();
        }
    }
};

class EnemyInitializeState final : public State {
public:
    GameState StateID() const override { return GameState::Initialize; }
    // The refresh precedes the army orders because those reach only ships already in the list. The
    // flag is set even when there is no game manager.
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
    // Unlike Prepare, this leaves the HUD as it was.
    void Enter(EnemyManager* m) override {
        m->CompelArmy(false);
        m->CmdArmy(ShipStatus::Idle);
    }
};

} // namespace

void EnemyManager::Start() {
    VOR_HOOK(&EnemyManager::Start, this);
    m_stateMachine = std::make_unique<StateMachine>(this);
    // The braced list finishes all four registrations before the loop body runs, so a null result
    // is reported without stopping the others.
    for (const auto* registered : {m_stateMachine->RegisterState(std::make_unique<EnemyPrepareState>()),
                                   m_stateMachine->RegisterState(std::make_unique<EnemyPlayingState>()),
                                   m_stateMachine->RegisterState(std::make_unique<EnemyInitializeState>()),
                                   m_stateMachine->RegisterState(std::make_unique<EnemyCancelState>())}) {
        if (registered == nullptr) {
            VOR_ERROR("a battle state is registered twice");
        }
    }
}

void EnemyManager::Update() {
    VOR_HOOK(&EnemyManager::Update, this);
    if (m_stateMachine) {
        m_stateMachine->Update();
    }
    ArmyCommands::TalentTick(m_pveArmy, m_talentTimer, FightTime::deltaTime());
}

void EnemyManager::OnDestroy() {
    VOR_HOOK(&EnemyManager::OnDestroy, this);
    ArmyCommands::Unload(m_pveArmy);
    // Unload receives only the army, so the side list is emptied here to keep the two in step.
    m_sides.clear();
    ArmyCommands::Unload(m_deathArmy);
    // Unload takes a list, so the host ship travels in a temporary one, which stays empty when
    // there is no host.
    CoreList host;
    if (m_hostShip) {
        host.push_back(m_hostShip);
    }
    ArmyCommands::Unload(host);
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
    ArmyCommands::SweepDead(
        m_pveArmy, m_sides, m_deathArmy, [this](Core* core) { onRemoveSpaceship(core); },
        [this](ArmyCommands::Side side) {
            if (GameManager* gm = GM()) {
                gm->DropLostSpaceship(side);
            }
        });
}

void EnemyManager::OnSpawn(Core* core) {
    VOR_HOOK(&EnemyManager::OnSpawn, this, core);
    VOR_FAIL_NULL(core);
    GameProxy& proxy = GameProxy::Instance();
    if (proxy.getBattleState() == BattleState::WOLF) {
        const FightData* data = proxy.LogicRequestGameData();
        core->SetIsHosting(true);
        if (core->Sync() != nullptr) {
            // The argument is false only when fight data exists and isMaster is set; missing data
            // counts as not being master.
            core->Sync()->SetSyncPath(!(data != nullptr && data->isMaster));
        }
    }
    if (!core->IsCustom()) {
        // Both lists must grow in the same step: entry i of the sides belongs to ship i of the
        // army.
        m_pveArmy.emplace_back(core);
        m_sides.push_back(ArmyCommands::SideOf(core));
        onAddSpaceship(core);
        // Spawning can only raise this: after radii 3, 7 and 5 it is at least 7.
        m_maxRadius = std::max(m_maxRadius, core->MaxRadius());
    } else if (core->gameObject() != nullptr) {
        // CmdBegin later turns device production back on but keeps the HUD off. A custom ship
        // without a game object is ignored, and a later one replaces the earlier host.
        core->Switch()->hudSwitch = false;
        core->Switch()->produceDeviceSwitch = false;
        m_hostShip = core;
    }
}

void EnemyManager::Sort(const CoreComparer& comparer) {
    VOR_HOOK(&EnemyManager::Sort, this, comparer);
    ArmyCommands::Sort(m_pveArmy, m_sides, comparer);
}

// True means the wave is finished. Each call adds a frame's time, so a second call in the same
// frame would count it twice.
bool EnemyManager::UpdateWave(const WaveData& wave) {
    VOR_HOOK(&EnemyManager::UpdateWave, this, wave);
    m_pveTimer += FightTime::deltaTime();
    // With playingTime 30 and overNumber 2, the wave ends when the timer reaches 30, or sooner
    // once ArmyCount() is 2 or less.
    if (m_pveTimer >= wave.playingTime || wave.overNumber >= ArmyCount()) {
        m_pveTimer = 0.0f;
        return true;
    }
    GameManager* gm = GM();
    if (gm == nullptr) {
        return false;
    }
    // The kill releases leave the timer running.
    if (wave.killId >= 1 && gm->IsAllDead(wave.killId)) {
        return true;
    }
    // This release keeps the timer too: if it comes at 12, the next wave starts from 12, and a
    // playingTime of 30 leaves it 18.
    if (gm->GetWaveEnemyRemainCount() <= wave.waveLessCount) {
        return true;
    }
    // Three cases: 1 or more names the ship that must arrive, 0 means no place condition, and a
    // negative value accepts any living player ship.
    if (wave.designatedShip >= 1) {
        const Core* ship = gm->FindDesignatedShip(wave.designatedShip);
        if (ship == nullptr || ship->IsDead()) {
            return false;
        }
        engine::Vector3 p = ship->transform()->position();
        p.y = 0.0f;
        // Only the ship's height is flattened, so a designatedSpace with nonzero y adds to the
        // distance. For radius 10 the named ship must be nearer than 15, whereas the any-ship case
        // below needs nearer than 10.
        if (engine::Vector3::Distance(wave.designatedSpace, p) < wave.designatedRadius + 5.0f) {
            m_pveTimer = 0.0f;
            return true;
        }
        return false;
    }
    if (wave.designatedShip == 0) {
        return false;
    }
    for (const auto& entry : gm->GetPlayerArmy()) {
        const Core* ship = entry.get();
        if (ship == nullptr || ship->IsDead()) {
            continue;
        }
        engine::Vector3 p = ship->transform()->position();
        p.y = 0.0f;
        if (engine::Vector3::Distance(wave.designatedSpace, p) < wave.designatedRadius) {
            m_pveTimer = 0.0f;
            return true;
        }
    }
    return false;
}

// Tests presence in the list, not IsDead, so a dead ship still counts until it is removed. An
// empty army gives true, and null entries or ships without data are passed over.
bool EnemyManager::IsAllDead2(std::int32_t templeteId) const {
    VOR_HOOK(&EnemyManager::IsAllDead2, this, templeteId);
    return std::none_of(m_pveArmy.begin(), m_pveArmy.end(), [templeteId](const engine::Ref<Core>& e) {
        const Core* core = e.get();
        return core != nullptr && core->Data() != nullptr && core->Data()->templateId == templeteId;
    });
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

// The host ship is not in the army list, so the army orders miss it and it is started separately
// here.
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
