#pragma once
// The rival players' fleets of a battle: the ships in play (the PvP army) and the destroyed
// ones, one custom rival ship kept apart as the host ship, the phase states that switch the
// army through the battle, the interval talents once a second and the pacing of the rival
// support fleets. GameManager spawns the ships and hands each one to OnSpawn.

#include <cstdint>
#include <memory>
#include <string_view>

#include "battle/rules/BattleManager.h"
#include "battle/rules/CoreList.h"
#include "battle/rules/GameState.h"
#include "battle/units/ships/FSMStateMachine.h"
#include "battle/units/ships/ShipStatus.h"

namespace vor {

class CoreComparer;
class SupportData;

class PVPManager : public BattleManager {
public:
    static constexpr std::string_view ClassName = "PVPManager";
    using StateMachine = Logic::Fight::FSM::FSMStateMachine<PVPManager*, GameState>;

    void Initialize() override;
    void Prepare() override;
    void BeginBattle() override;
    void EndBattle() override;
    void CheckBattle() override;

    // Takes a spawned rival ship: its player's hosting flag, then the army, or the host ship
    // when it is custom.
    void OnSpawn(Core* core);
    void Sort(const CoreComparer& comparer);
    // Whether the next support fleet is due: after the support's time of battle clock since
    // the last one, or once the army shrank to its number; the timer restarts when due.
    bool UpdateSupport(const SupportData& support);
    const CoreList& GetArmy() const { return m_pvpArmy; }
    const CoreList& GetDeathArmy() const { return m_deathArmy; }
    std::int32_t ArmyCount() const { return static_cast<std::int32_t>(m_pvpArmy.size()); }
    float MaxRadius() const { return m_maxRadius; }
    Core* GetHost() const { return m_hostShip.get(); }
    std::int32_t GetArmyCountByPlayerId(std::int64_t playerId) const;
    StateMachine* GetStateMachine() const { return m_stateMachine.get(); }
    float PvpTimer() const { return m_pvpTimer; }
    float TalentTimer() const { return m_talentTimer; }

    void CompelArmy(bool state);
    void HUDRender(bool state);
    void CmdArmy(ShipStatus state);
    void CmdArmyFight();
    void CmdBegin();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::unique_ptr<StateMachine> m_stateMachine;
    CoreList m_pvpArmy;
    CoreList m_deathArmy;
    float m_maxRadius = 0.0f;
    float m_pvpTimer = 0.0f;
    engine::Ref<Core> m_hostShip;
    float m_talentTimer = 0.0f;
};

} // namespace vor
