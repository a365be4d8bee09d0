/*
 * Runs the fleet on the player's side through the battle, with one more phase than the neutral and
 * rival managers: a retreat. The phase calls change the state of the machine built in Start, and
 * the entered state commands the army through the manager. OnSpawn first settles who hosts and
 * simulates a ship in the battle types that need it, then files the ship and its side in two lists
 * that must stay parallel. CheckBattle sweeps dead ships out of both, and OnDestroy unloads the
 * army and the dead.
 */
#include "battle/core/PlayerManager.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "battle/core/ArmyCommands.h"
#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightTime.h"
#include "battle/units/effects/BuffAction.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "battle/units/ships/ShipExtensions.h"
#include "battle/units/ships/SyncController.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {

using State = Logic::Fight::FSM::FSMState<PlayerManager*, GameState>;

class PlayerPrepareState final : public State {
public:
    GameState StateID() const override { return GameState::Prepare; }
    void Enter(PlayerManager* m) override {
        m->CompelArmy(false);
        // The player's ships show their HUD from this phase on, while the neutral and rival fleets
        // stay hidden until play begins.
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
        // Without a GameManager or fight data the battle counts as PVE, which leads to the plain
        // Custom order below.
        const BattleState type = data != nullptr ? data->battleState : BattleState::PVE;
        const bool pathsKept = type == BattleState::PVP || type == BattleState::GVG || type == BattleState::WTF ||
                               type == BattleState::WOLF || type == BattleState::DUEL;
        // In these battle types AI is given ship by ship, because one order to the entire army
        // would also take the ships that follow a path. A ship with a path point is skipped and
        // keeps its present status.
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
        // Shields and the order to fight follow in both cases, after the ship statuses are
        // settled.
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
            // The fleet is requested before the switches, so that ships arriving during the call
            // are covered by them.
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
    // Only the status changes; the army's switches and HUD stay as the phase before left them.
    void Enter(PlayerManager* m) override { m->CmdArmy(ShipStatus::RunAway); }
};

// Stops the army but leaves its HUD untouched.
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
    // All five states are registered while the list is built; the loop afterwards only reports the
    // refused ones.
    for (const auto* registered : {m_stateMachine->RegisterState(std::make_unique<PlayerPrepareState>()),
                                   m_stateMachine->RegisterState(std::make_unique<PlayerPlayingState>()),
                                   m_stateMachine->RegisterState(std::make_unique<PlayerInitializeState>()),
                                   m_stateMachine->RegisterState(std::make_unique<PlayerRetreatState>()),
                                   m_stateMachine->RegisterState(std::make_unique<PlayerCancelState>())}) {
        if (registered == nullptr) {
            VOR_ERROR("a battle state is registered twice");
        }
    }
}

void PlayerManager::Update() {
    VOR_HOOK(&PlayerManager::Update, this);
    if (m_stateMachine) {
        m_stateMachine->Update();
    }
    // Called whatever the phase, even if no state machine exists yet.
    ArmyCommands::TalentTick(m_playerArmy, m_talentTimer, FightTime::deltaTime());
}

void PlayerManager::OnDestroy() {
    VOR_HOOK(&PlayerManager::OnDestroy, this);
    ArmyCommands::Unload(m_playerArmy);
    // Cleared with the army, because a side left behind would be matched to the wrong ship if the
    // list were filled again.
    m_sides.clear();
    ArmyCommands::Unload(m_deathArmy);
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
    // Reports a removed ship through the first callback; the second passes GameManager the side
    // recorded for it at spawn.
    ArmyCommands::SweepDead(
        m_playerArmy, m_sides, m_deathArmy, [this](Core* core) { onRemoveSpaceship(core); },
        [this](ArmyCommands::Side side) {
            if (GameManager* gm = GM()) {
                gm->DropLostSpaceship(side);
            }
        });
}

void PlayerManager::OnSpawn(Core* core) {
    VOR_HOOK(&PlayerManager::OnSpawn, this, core);
    VOR_FAIL_NULL(core);
    GameProxy& proxy = GameProxy::Instance();
    const BattleState type = proxy.getBattleState();
    // Other battle types skip this block, so their ships keep the hosting flag and path syncing
    // they arrived with.
    if (type == BattleState::DUEL || type == BattleState::WOLF) {
        const FightData* data = proxy.LogicRequestGameData();
        static const std::vector<std::shared_ptr<Player>> kNone;
        // Missing fight data yields an empty list, so the loop body can use data without a null
        // check of its own.
        for (const auto& player : data != nullptr ? data->oneSelfDatas : kNone) {
            if (player == nullptr || player->uniqueId != core->PlayerID()) {
                continue;
            }
            // Has to come before the sync choice below, which reads the flag back through
            // IsHosting.
            core->SetIsHosting(player->isHosting());
            if (type == BattleState::WOLF && core->Sync() != nullptr) {
                const bool own = ShipExtensions::IsClient(core);
                const bool hosted = core->IsHosting();
                // The master simulates its own and the hosted ships; the other client only its own.
                const bool sync = data->isMaster ? !(own || hosted) : !(own && !hosted);
                core->Sync()->SetSyncPath(sync);
            }
        }
    }
    m_playerArmy.emplace_back(core);
    // Must follow each ship added, or the sides would shift against the army in Sort and the
    // sweep.
    m_sides.push_back(ArmyCommands::SideOf(core));
    onAddSpaceship(core);
    // A running maximum that does not shrink when the largest ship is lost.
    m_maxRadius = std::max(m_maxRadius, core->MaxRadius());
}

void PlayerManager::Sort(const CoreComparer& comparer) {
    VOR_HOOK(&PlayerManager::Sort, this, comparer);
    ArmyCommands::Sort(m_playerArmy, m_sides, comparer);
}

// Looks only at ships that pass ShipExtensions::IsClient, so living allies do not prevent a true
// result. An empty army also answers true, so the result says nothing about a defeat before the
// fleet has spawned.
bool PlayerManager::IsAllDead() const {
    VOR_HOOK(&PlayerManager::IsAllDead, this);
    for (const auto& entry : m_playerArmy) {
        const Core* core = entry.get();
        if (core != nullptr && ShipExtensions::IsClient(core) && !core->IsDead()) {
            return false;
        }
    }
    return true;
}

std::int32_t PlayerManager::GetArmyCountByPlayerId(std::int64_t playerId) const {
    VOR_HOOK(&PlayerManager::GetArmyCountByPlayerId, this, playerId);
    return ArmyCommands::CountByPlayer(m_playerArmy, playerId);
}

void PlayerManager::ResetSkill() {
    VOR_HOOK(&PlayerManager::ResetSkill, this);
    static constexpr std::int32_t kRefreshBuffs[] = {2040001, 2040010};
    // Shared by all ships in the loop to reuse its storage, which is why it is cleared for each
    // one; otherwise the second ship would receive up to four entries instead of two.
    std::vector<std::shared_ptr<BufferData>> buffs;
    ArmyCommands::ForEachLive(m_playerArmy, [&buffs](Core& core) {
        buffs.clear();
        for (std::int32_t id : kRefreshBuffs) {
            // An id without buff data is left out, and the ship still gets the other buff and full
            // energy.
            if (auto buff = LuaFighterCreator::Instance().GetBuffData(id)) {
                buffs.push_back(std::move(buff));
            }
        }
        core.ApplyBuffer(&core, buffs, 1.0f, 0.0f, BuffAction::Normal);
        core.FullEnergy();
    });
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

// Shields are released through GameManager, so without one the call does nothing.
void PlayerManager::CmdArmyOpenShield() {
    VOR_HOOK(&PlayerManager::CmdArmyOpenShield, this);
    GameManager* gm = GM();
    if (gm == nullptr) {
        return;
    }
    ArmyCommands::ForEachLive(m_playerArmy, [gm](Core& core) { gm->ReleaseShield(&core, false); });
}

} // namespace vor
