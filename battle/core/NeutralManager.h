#pragma once
// The own side's neutral units, and the phase states that switch them through the battle.
// Ships jumping in or out keep their status through the phase commands.

#include <memory>
#include <string_view>

#include "battle/core/BattleManager.h"
#include "battle/core/GameState.h"
#include "battle/ships/CoreList.h"
#include "battle/ships/FSMStateMachine.h"
#include "battle/ships/ShipStatus.h"

namespace vor {

class NeutralManager : public BattleManager {
public:
    static constexpr std::string_view ClassName = "NeutralManager";
    using StateMachine = Logic::Fight::FSM::FSMStateMachine<NeutralManager*, GameState>;

    void Initialize() override;
    void Prepare() override;
    void BeginBattle() override;
    void EndBattle() override;
    void CheckBattle() override;

    void OnSpawn(Core* core);
    const CoreList& GetSelfNeutralArmy() const { return m_selfNeutralArmy; }
    StateMachine* GetStateMachine() const { return m_stateMachine.get(); }

    void CompelArmy(bool state);
    void HUDRender(bool state);
    void CmdArmy(ShipStatus state);
    void CmdArmyFight();

protected:
    void Start() override;
    void Update() override;

    std::unique_ptr<StateMachine> m_stateMachine;
    CoreList m_selfNeutralArmy;
    CoreList m_selfNeutralDeathArmy;
};

} // namespace vor
