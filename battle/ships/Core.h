#pragma once
// One ship of the battle. Holds what the unit base and its two timed routines use so far:
// the battle record, the engine and device controllers, the aiming flags and the
// destruction effect; the rest of the ship joins with the ship unit.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "battle/core/GameManager.h"
#include "battle/core/SpaceshipData.h"
#include "battle/core/UnitTypeHelper.h"
#include "battle/effects/CharacterController.h"
#include "battle/effects/TalentController.h"
#include "battle/ships/AIController.h"
#include "battle/ships/AttackCache.h"
#include "battle/ships/CoreList.h"
#include "battle/ships/DefenseController.h"
#include "battle/ships/DroneController.h"
#include "battle/ships/ShipStatus.h"
#include "battle/ships/SyncController.h"
#include "battle/ships/DeviceController.h"
#include "battle/ships/EngineController.h"
#include "battle/ships/ShipCore.h"
#include "core/time/Routine.h"
#include "platform/engine/Vector.h"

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
    SyncController* Sync() const { return m_sync.get(); }
    AIController* AI() const { return m_ai.get(); }
    DefenseController* Defense() const { return m_defense.get(); }
    DroneController* Drone() const { return m_drone.get(); }
    TalentController* Talent() const { return m_talent.get(); }
    CharacterController* Character() const { return m_character.get(); }

    // The first live ship of the list with that battle index, or unique id; nullptr when none.
    static Core* GetCoreFromIndex(const CoreList& list, std::int32_t index);
    static Core* GetCoreFromUniqueId(const CoreList& list, std::int64_t uniqueId);

    // The fight's boss (PGB and ROUTE): its hull never follows a notice.
    bool IsBoss() const { return m_isBoss; }
    void SetIsBoss(bool value) { m_isBoss = value; }
    bool IsHosting() const { return m_isHosting; }
    void SetIsHosting(bool value) { m_isHosting = value; }
    bool GetIsHosting() const override { return m_isHosting; }
    bool IsInState(ShipStatus status) const { return m_status == status; }
    // Switches the status machine unless it is already in that status.
    void ChangeState(ShipStatus status);
    // Damage to a part and the hull; 0 only refreshes the ship's state.
    void ApplyDamage(std::int32_t damage, SpaceshipPart part);
    // Once: dead by the server's word.
    void SetDeadForNet();
    bool IsDeadForNet() const { return m_deadForNet; }
    // Creates the device's skill objects at the muzzle towards the target.
    void ReleaseSkill(DeviceData* device, engine::Transform* muzzle, BaseCore* target,
                      std::deque<std::int32_t> skillIndexs, float scaleFactor);
    void CostEnergy(DeviceData* device);
    // The buff among the ship's device skills; nullptr when none.
    std::shared_ptr<BufferData> GetBuffData(std::int32_t buffId, BuffAction action) const;
    // Queues a text on the ship's overhead display.
    void SetPrompt(const std::string& text) { m_prompts.push_back(text); }
    const std::vector<std::string>& Prompts() const { return m_prompts; }
    std::int32_t ShipKey() const;
    void CancelMoveTarget() { ++m_moveTargetCancels; }
    std::int32_t MoveTargetCancels() const { return m_moveTargetCancels; }
    // Replaces the engine path, enters Custom and clears the targets.
    void SetPathPoints(const std::vector<engine::Vector3>& points);
    const std::vector<engine::Vector3>& PathPoints() const { return m_pathPoints; }
    float GetDebuffResist() const { return m_data != nullptr ? m_data->debuffResist : 0.0f; }
    float GetDebuffEnhance() const { return m_data != nullptr ? m_data->debuffEnhance : 0.0f; }

    struct SkillRelease {
        DeviceData* device = nullptr;
        BaseCore* target = nullptr;
        std::deque<std::int32_t> skillIndexs;
        float scaleFactor = 1.0f;
    };
    const std::vector<SkillRelease>& SkillReleases() const { return m_skillReleases; }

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
    std::unique_ptr<SyncController> m_sync;
    std::unique_ptr<AIController> m_ai;
    std::unique_ptr<DefenseController> m_defense;
    std::unique_ptr<DroneController> m_drone;
    std::unique_ptr<TalentController> m_talent;
    std::unique_ptr<CharacterController> m_character;
    bool m_isBoss = false;
    bool m_isHosting = false;
    bool m_deadForNet = false;
    ShipStatus m_status = ShipStatus::Idle;
    std::vector<std::string> m_prompts;
    std::vector<SkillRelease> m_skillReleases;
    std::vector<engine::Vector3> m_pathPoints;
    std::int32_t m_moveTargetCancels = 0;
};

} // namespace vor
