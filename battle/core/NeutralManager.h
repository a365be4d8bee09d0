/*
 * Declares the manager whose phase overrides drive a state machine, while OnSpawn, Sort and
 * CheckBattle keep the army and its side list in step. The commands from CompelArmy to
 * CmdArmyFight are public because the state objects hold no data and act on the army through them.
 */
#pragma once
// The own side's neutral units, and the phase states that switch them through the battle.
// Ships jumping in or out keep their status through the phase commands.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "battle/core/ArmyCommands.h"
#include "battle/rules/BattleManager.h"
#include "battle/rules/CoreList.h"
#include "battle/rules/GameState.h"
#include "battle/units/ships/FSMStateMachine.h"
#include "battle/units/ships/ShipStatus.h"

namespace vor {

class WaveData;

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
    void Sort(const CoreComparer& comparer);
    bool UpdateWave(const WaveData& wave);
    const CoreList& GetSelfNeutralArmy() const { return m_selfNeutralArmy; }
    std::int32_t SelfArmyCount() const { return static_cast<std::int32_t>(m_selfNeutralArmy.size()); }
    float MaxRadius() const { return m_maxRadius; }
    // Null until Start has run; the manager keeps ownership.
    StateMachine* GetStateMachine() const { return m_stateMachine.get(); }

    void CompelArmy(bool state);
    void HUDRender(bool state);
    void CmdArmy(ShipStatus state);
    void CmdArmyFight();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    std::unique_ptr<StateMachine> m_stateMachine;
    CoreList m_selfNeutralArmy;
    std::vector<ArmyCommands::Side> m_sides; // beside m_selfNeutralArmy
    // Ships swept out of the army, held until OnDestroy unloads them.
    CoreList m_selfNeutralDeathArmy;
    // Battle time gathered by UpdateWave since a wave was last due.
    float m_neutralTimer = 0.0f;
    // Largest radius among the ships spawned so far.
    float m_maxRadius = 0.0f;
    // Carried from frame to frame for ArmyCommands::TalentTick.
    float m_talentTimer = 0.0f;
};

} // namespace vor
