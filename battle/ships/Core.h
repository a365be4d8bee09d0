#pragma once
// One ship of the battle. Holds what the unit base and its two timed routines use so far:
// the battle record, the engine and device controllers, the aiming flags and the
// destruction effect; the rest of the ship joins with the ship unit.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/core/FightRuntimes.h"
#include "battle/core/GameManager.h"
#include "battle/core/SpaceshipData.h"
#include "battle/effects/CharacterController.h"
#include "battle/effects/TalentController.h"
#include "battle/ships/AttackCache.h"
#include "battle/ships/DeviceController.h"
#include "battle/ships/EngineController.h"
#include "battle/ships/ShipCore.h"
#include "battle/ships/ShipStatus.h"
#include "core/time/Routine.h"
#include "platform/engine/Vector.h"
#include "platform/events/Delegate.h"

namespace vor {

class Core : public ShipCore {
public:
    Core();

    // Builds the controllers from the record; gm is none outside a battle.
    void Build(GameManager* gm, std::shared_ptr<SpaceshipData> data, std::string userName, engine::Vector3 size);

    SpaceshipData* Data() const { return m_data.get(); }
    EngineController* Engine() const { return m_engine.get(); }
    DeviceController* Device() const { return m_device.get(); }
    GameManager* GM() const { return m_gm.get(); }
    SwitchController* Switch() { return &m_switch; }
    CharacterController* Character() { return &m_character; }
    TalentController* Talent() { return &m_talent; }

    // Moves the ship to the status; nothing when it is already in it.
    void ChangeState(ShipStatus status);
    bool IsInState(ShipStatus status) const { return m_status == status; }
    // Listeners of the ship's change (its overhead display refreshes on it).
    void AddChanged(events::Delegate<> handler);
    void RemoveChanged(const events::Delegate<>& handler);
    void Change();

    CoreType Type() const override { return CoreType::Ship; }
    std::int64_t PlayerID() const override;
    std::int32_t PlayerCamp() const override;
    std::int32_t Index() const override;
    ShipCore* Owner() override { return this; }
    bool IsInvisible() const override { return false; }
    void AnalysisData(std::int32_t totalDamage, std::int32_t realDamage, std::int32_t hotDamage,
                      std::int32_t electDamage, std::int32_t kinectDamage, bool beCrit, std::int32_t time,
                      std::int32_t& maxTotalDamage) override;

    // How long a tactic holds the ship locked; 0 unless the skill is aimed along a line.
    float GetTacticSkillLockTime(const SkillData* skillData) const;
    // Aims a tactic device: shows the hint, waits for the target to come into the cone, the
    // lock to run out or the energy to fall short, then releases through the scene root.
    void IntellectReleaseSkill(std::shared_ptr<DeviceData> deviceData);
    // The delayed removal of the destroyed ship: explosion, wreck delay, model handed back.
    Routine onDelayDestroy();

    bool IsMarking = false; // marking a target for an aimed tactic release
    bool IsOperatingSkill = false;
    WaitForEndOfFrame intellectWait;
    Bang bigBang;
    float m_bigBangDuration = 0.0f;

private:
    Routine IntellectReleaseRoutine(std::shared_ptr<DeviceData> deviceData);

    std::shared_ptr<SpaceshipData> m_data;
    engine::Ref<GameManager> m_gm;
    std::unique_ptr<EngineController> m_engine;
    std::unique_ptr<DeviceController> m_device;
    SwitchController m_switch;
    CharacterController m_character;
    TalentController m_talent;
    ShipStatus m_status = ShipStatus::Idle;
    std::vector<events::Delegate<>> m_changed;
};

} // namespace vor
