#pragma once
// The enemy waves and their host ship, and the phase states that switch them through the
// battle. Ships jumping in or out keep their status through the phase commands.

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

    // Takes a newly spawned ship; a custom ship becomes the host ship, kept apart, uncounted
    // and not reported.
    void OnSpawn(Core* core);
    void Sort(const CoreComparer& comparer);
    // Whether the wave is due now (time, counts, kill and position releases).
    bool UpdateWave(const WaveData& wave);
    const CoreList& GetArmy() const { return m_pveArmy; }
    std::int32_t ArmyCount() const { return static_cast<std::int32_t>(m_pveArmy.size()); }
    float MaxRadius() const { return m_maxRadius; }
    bool IsAllDead2(std::int32_t templeteId) const;
    float PveTimer() const { return m_pveTimer; }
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
    void OnDestroy() override;

    std::unique_ptr<StateMachine> m_stateMachine;
    CoreList m_pveArmy;
    std::vector<ArmyCommands::Side> m_sides; // beside m_pveArmy
    CoreList m_deathArmy;
    engine::Ref<Core> m_hostShip;
    float m_pveTimer = 0.0f;
    float m_maxRadius = 0.0f;
    float m_talentTimer = 0.0f;
};

} // namespace vor
