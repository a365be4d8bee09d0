#pragma once
// The own side's fleet, and the phase states that switch its ships through the battle.

#include <memory>
#include <string_view>

#include "battle/core/BattleManager.h"
#include "battle/core/GameState.h"
#include "battle/ships/CoreList.h"
#include "battle/ships/FSMStateMachine.h"
#include "battle/ships/ShipStatus.h"

namespace vor {

class PlayerManager : public BattleManager {
public:
    static constexpr std::string_view ClassName = "PlayerManager";
    using StateMachine = Logic::Fight::FSM::FSMStateMachine<PlayerManager*, GameState>;

    void Initialize() override;
    void Prepare() override;
    void BeginBattle() override;
    void RetreatBattle() override;
    void EndBattle() override;
    void CheckBattle() override;

    // Takes a newly spawned ship into the live list.
    void OnSpawn(Core* core);
    const CoreList& GetArmy() const { return m_playerArmy; }
    StateMachine* GetStateMachine() const { return m_stateMachine.get(); }

    void CompelArmy(bool state);
    void HUDRender(bool state);
    void CmdArmy(ShipStatus state);
    void CmdArmyFight();
    void CmdArmyOpenShield();

protected:
    void Start() override;
    void Update() override;

    std::unique_ptr<StateMachine> m_stateMachine;
    CoreList m_playerArmy;
    CoreList m_deathArmy;
};

} // namespace vor
