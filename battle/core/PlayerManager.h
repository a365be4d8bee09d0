#pragma once
// The own side's fleet, and the phase states that switch its ships through the battle.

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

    // Takes a newly spawned ship into the live list (hosting and path sync in the duel and
    // wolf modes first).
    void OnSpawn(Core* core);
    void Sort(const CoreComparer& comparer);
    const CoreList& GetArmy() const { return m_playerArmy; }
    std::int32_t ArmyCount() const { return static_cast<std::int32_t>(m_playerArmy.size()); }
    float MaxRadius() const { return m_maxRadius; }
    // True once no ship of this client lives, whatever other own-side ships remain.
    bool IsAllDead() const;
    std::int32_t GetArmyCountByPlayerId(std::int64_t playerId) const;
    // Every live ship gets the refresh buffs (2040001, 2040010) and full energy.
    void ResetSkill();
    StateMachine* GetStateMachine() const { return m_stateMachine.get(); }

    void CompelArmy(bool state);
    void HUDRender(bool state);
    void CmdArmy(ShipStatus state);
    void CmdArmyFight();
    void CmdArmyOpenShield();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    std::unique_ptr<StateMachine> m_stateMachine;
    CoreList m_playerArmy;
    std::vector<ArmyCommands::Side> m_sides; // beside m_playerArmy
    CoreList m_deathArmy;
    float m_maxRadius = 0.0f;
    float m_talentTimer = 0.0f;
};

} // namespace vor
