#pragma once
// The enemy waves and their host ship, and the phase states that switch them through the
// battle. Ships jumping in or out keep their status through the phase commands.

#include <memory>
#include <string_view>

#include "battle/core/BattleManager.h"
#include "battle/core/GameState.h"
#include "battle/ships/CoreList.h"
#include "battle/ships/FSMStateMachine.h"
#include "battle/ships/ShipStatus.h"

namespace vor {

class EnemyManager : public BattleManager {
public:
    static constexpr std::string_view ClassName = "EnemyManager";
    using StateMachine = Logic::Fight::FSM::FSMStateMachine<EnemyManager*, GameState>;

    void Initialize() override;
    void Prepare() override;
    void BeginBattle() override;
    void EndBattle() override;
    void CheckBattle() override;
    // The enemy reports initialised from the start.
    bool IsInitialized() const override { return true; }

    // Takes a newly spawned ship; the host ship is kept apart and not reported.
    void OnSpawn(Core* core, bool isHost = false);
    const CoreList& GetArmy() const { return m_pveArmy; }
    Core* GetHost() const { return m_hostShip.get(); }
    StateMachine* GetStateMachine() const { return m_stateMachine.get(); }

    void CompelArmy(bool state);
    void HUDRender(bool state);
    void CmdArmy(ShipStatus state);
    void CmdArmyFight();
    void CmdBegin();

protected:
    void Start() override;
    void Update() override;

    std::unique_ptr<StateMachine> m_stateMachine;
    CoreList m_pveArmy;
    CoreList m_deathArmy;
    engine::Ref<Core> m_hostShip;
};

} // namespace vor
