#pragma once
// One ship of the battle: the behaviour on the ship's template object through which the
// battle, the battle modes, the buffs, the AI and the screen reach the ship. The creation
// hook measures the collider and creates the controllers; Build binds the battle record and
// the scene root. The per-frame step allocates nothing.

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/rules/BufferType.h"
#include "battle/rules/CoreList.h"
#include "battle/rules/ISceneRoot.h"
#include "battle/rules/SkillIndexQueue.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/rules/UnitTypeHelper.h"
#include "battle/units/effects/BuffAction.h"
#include "battle/units/ships/AttackCache.h"
#include "battle/units/ships/DeviceController.h"
#include "battle/units/ships/EngineController.h"
#include "battle/units/ships/ShipCore.h"
#include "battle/units/ships/ShipStatus.h"
#include "core/time/Routine.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector.h"
#include "platform/engine/physics/Physics.h"

namespace vor {

class AbstractSkill;
class AIController;
enum class AiType : std::int32_t;
class CharacterController;
class DecalController;
class Death;
class DefenseController;
class DroneController;
class HightlightController;
class HintController;
class HudPlaneSlot;
class MaskPlaneSlot;
class MsgController;
class Properties;
class RadarController;
class SpaceshipStateMachine;
class SwitchController;
class SyncController;
class TalentController;

class Core : public ShipCore {
public:
    Core();
    ~Core() override;

    // Binds the record and the scene root (none outside a battle) and initialises every
    // controller; range is the battlefield size, centred on the origin.
    void Build(ISceneRoot* gm, std::shared_ptr<SpaceshipData> spData, std::string userName, engine::Vector3 range);

    // A hit's buffs go through the scene root, which hands them to the server in networked modes.
    void ApplyEffect(AbstractSkill* skill) override;

    // --- accessors ---
    SceneRootPtr GM() const { return m_gameManager.get(); }
    SpaceshipData* Data() const { return m_spData.get(); }
    vor::Properties* Properties() const { return m_properties.get(); }
    EngineController* Engine() const { return m_engineController.get(); }
    RadarController* Radar() const { return m_radarController.get(); }
    DeviceController* Device() const { return m_deviceController.get(); }
    AIController* AI() const { return m_aiController.get(); }
    HightlightController* Hightlight() const { return m_hightlightController.get(); }
    DecalController* Decal() const { return m_decalController.get(); }
    SyncController* Sync() const { return m_syncController.get(); }
    MsgController* Msg() const { return m_msgController.get(); }
    SwitchController* Switch() const { return m_switchController.get(); }
    HintController* Hint() const { return m_hintController.get(); }
    // The view installs its aiming hints here.
    void SetHint(std::unique_ptr<HintController> hint);
    DefenseController* Defense() const { return m_defenseController.get(); }
    DroneController* Drone() const { return m_droneController.get(); }
    CharacterController* Character() const { return m_characterController.get(); }
    TalentController* Talent() const { return m_talentController.get(); }
    SpaceshipStateMachine* StateMachine() const { return m_stateMachine.get(); }

    float MaxVolume() const { return m_volume; }
    engine::Vector3 Bulk() const { return m_bulk; }
    engine::BoxCollider* BoxCollider() const { return m_boxCollider.get(); }
    engine::SphereCollider* SphereCollider() const { return m_sphereCollider.get(); }
    engine::Vector3 WarBottomLeft() const { return m_warBottomLeft; }
    engine::Vector3 WarTopRight() const { return m_warTopRight; }
    engine::Vector3 LimitPoint() const { return m_limitPoint; }
    bool IsFininshedLock() const;
    bool IsInitialize() const { return m_inited; }
    const std::string& ShipType() const { return m_shipType; }
    float HpPercent() const { return m_hpPercent; }
    void SetHpPercent(float value) { m_hpPercent = value; }
    // 0 while the maximum is 0 or less.
    float EnergyPercent() const;
    std::int32_t ShipKey() const { return m_shipKey; }
    bool IsCustom() const;
    bool ExistCaptain() const;
    BaseCore* LastAttackedTarget() const { return m_lastAttackTarget.get(); }
    void SetLastAttackedTarget(BaseCore* target);
    float LastAttackTime() const { return m_lastAttackTime; }
    std::int32_t LastTacticSkillId() const { return m_lastTacticSkillId; }
    bool LimitAction() const { return m_limitAction; }
    void SetLimitAction(bool value) { m_limitAction = value; }
    ShipCore* AITarger() const { return m_aiFoeTarget.get(); }
    void SetAITarger(ShipCore* target) { m_aiFoeTarget = target; }
    bool IsHosting() const { return m_Hosting; }
    // Stores the flag and always lets the AI re-choose its tree.
    void SetIsHosting(bool value);
    bool IsBoss() const;

    // --- slot operations ---
    CoreType Type() const override { return CoreType::Ship; }
    std::int64_t PlayerID() const override;
    std::int32_t PlayerCamp() const override;
    std::int32_t Index() const override;
    ShipCore* Owner() override { return this; }
    bool IsInvisible() const override;
    bool GetIsHosting() const override { return m_Hosting; }
    void AnalysisData(std::int32_t totalDamage, std::int32_t realDamage, std::int32_t hotDamage,
                      std::int32_t electDamage, std::int32_t kinectDamage, bool beCrit, std::int32_t time,
                      std::int32_t& maxTotalDamage) override;

    // --- HUD ---
    void SetHudPlane(HudPlaneSlot* plane) { hudplane = plane; }
    void SetMaskPlane(MaskPlaneSlot* plane) { maskPlane = plane; }
    void DestoryHubPlane();
    void DestoryMaskPlane();
    // The changed event: handlers are added and removed with a compare-and-swap of the list.
    using ChangedHandler = std::function<void()>;
    std::int32_t AddChanged(ChangedHandler handler);
    void RemoveChanged(std::int32_t id);
    void Change();

    // --- finders over a list of ships ---
    static Core* GetCoreFromIndex(const CoreList& list, std::int32_t index);
    static Core* GetCoreFromIndexAndAlive(const CoreList& list, std::int32_t index);
    static Core* GetCoreFromUniqueId(const CoreList& list, std::int64_t shipId);
    template <class T> static T* GetOrAdd(engine::GameObject* go) {
        if (go == nullptr) {
            return nullptr;
        }
        T* found = go->GetComponent<T>();
        return found != nullptr ? found : go->AddComponent<T>();
    }

    // --- status ---
    bool IsInState(ShipStatus status) const;
    // Nothing when the ship is already in the status.
    void ChangeState(ShipStatus status);
    // As ChangeState, and nothing while the ship is locked.
    void TryChangeState(ShipStatus status);
    void RevertToPreviousState();

    // --- hull, energy, attackers, death ---
    void RecoverHp(std::int32_t hp);
    bool CanEnergy(std::int32_t cost) const;
    bool CanEnergy(const DeviceData* device) const;
    void CostEnergy(const DeviceData* device);
    void CostEnergy(std::int32_t cost);
    void RecoverEnergy();
    void RecoverEnergy(std::int32_t amount);
    void FullEnergy();
    void RestoreEnergy(const DeviceData* device);
    void ApplyAttack(ShipCore* attacker, bool limit);
    std::int32_t OnBeAttackByHowMuchSpaceship() const { return static_cast<std::int32_t>(m_AttakCores.size()); }
    std::int32_t OnBeAttackByHowMuchUAV() const { return static_cast<std::int32_t>(m_AttackUavs.size()); }
    const std::vector<AttackCache>& AttackCores() const { return m_AttakCores; }
    const std::vector<AttackCache>& AttackUavs() const { return m_AttackUavs; }
    void ApplyDamage(std::int32_t damage, SpaceshipPart part);
    void ApplyPartDamage(std::int32_t damage, SpaceshipPart part);
    bool GetBruiseDegree(SpaceshipPart part) const;
    SpaceshipPart GetSpaceshipPart(const engine::GameObject* hitObject) const;
    void CheckDeadForOffLine();
    void SetDeadForNet();
    void AnalysisMove(float movX, float movZ);

    // --- targets and orders (CoreOrders.cpp) ---
    // A valid attack target, else a valid AI foe target.
    ShipCore* GetAttackTarget() override;
    ShipCore* GetTarget() const { return Valid(m_target.get()); }
    // In a networked battle a change is reported first.
    void SetTarget(ShipCore* tgt) override;
    ShipCore* GetAiFoeTarget() const { return Valid(m_aiFoeTarget.get()); }
    void SetAiFoeTarget(ShipCore* target);
    // A drawn route: only for a ship that can be controlled; none only resets the path.
    void SetPath(const std::vector<engine::Vector3>* path);
    // A route from the server: a list with a point that is not finite is refused; at most
    // the points of one drawing are kept, each clamped to the battlefield.
    void SetPathPoints(const std::vector<engine::Vector3>& points);
    bool CanControl() const;
    bool IsTitan() const;
    bool IsClientTitanRetinue() const;
    void OmenSkill(std::int32_t subType);
    void RestoreTacticSkillCost(DeviceData* device);
    std::shared_ptr<BufferData> GetBuffData(std::int32_t buffId, BuffAction action) const;
    float GetDebuffResist() const;
    float GetDebuffEnhance() const;
    std::vector<std::int64_t> GetEqualNumTactics(std::int32_t num) const;
    SkillData* GetSkillDataByTemplateId(std::int32_t templateId) const;
    void SetColliderState(bool state);
    void IncOrDecDroneBuffPropertie(BufferType type, std::int32_t value);
    void IncOrDecDroneBuffPropertie(BufferType type, float value);
    void SetDroneBuffPropertie(BufferType type, std::int32_t value);
    void SetDroneBuffPropertie(BufferType type, float value);
    bool MuzzleFire(engine::Transform* muzzle, DeviceData* device, BaseCore* target);
    ShipCore* GetProtectTarget() const { return Valid(m_aiProtectTarget.get()); }
    void SetAiProtectTarget(ShipCore* target) { m_aiProtectTarget = target; }
    ShipCore* GetSupportTarget() const { return Valid(m_aiSupportTarget.get()); }
    void SetAiSupportTarget(ShipCore* target) { m_aiSupportTarget = target; }
    engine::Vector3 GetMoveTarget() const { return m_moveTarget; }
    void SetMoveTarget(engine::Vector3 pos);
    void CancelMoveTarget();
    void SetLockTarget(float lockTime);
    void SetPrompt(const std::string& text);
    // The radar scans and every weapon part re-evaluates now, not at their next turn.
    void ImmediatelyAlert();
    // A granted tactic: pays (off-line), counts the use, shows the omen and the name, restarts
    // the cool-down and creates the skill at the release transform. False without one.
    bool ReleaseTacticSkill(DeviceData* device, engine::Transform* release, ShipCore* target,
                            engine::Vector3 targetPoint, bool validePoint, SkillIndexQueue skillIndexs,
                            float scaleFactor);
    // A weapon shot at the muzzle; a confused ship's shots are tagged as obstacles.
    AbstractSkill* ReleaseSkill(DeviceData* device, engine::Transform* muzzle, BaseCore* target,
                                SkillIndexQueue skillIndexs, float scaleFactor);
    AbstractSkill* ReleaseSkill(DeviceData* device, engine::Transform* muzzle, BaseCore* target);
    // A shot of a bare skill record, for trait actions: always the muzzle's tag.
    void ReleaseSkill(const std::string& name, SkillData* skill, engine::Transform* muzzle, BaseCore* target,
                      SkillIndexQueue skillIndexs);
    void ReleaseShield(bool result, bool force);
    // Asks the scene root to take the ship out of the battle; nothing without one.
    void Retreat();
    // Asks the scene root for another AI type; nothing without one or for a dead ship.
    void SwtichAIType(AiType type);
    // Asks the scene root to toggle the engine, or (for a ship with a captain) the
    // self-discipline mode; nothing without one or for a dead ship.
    void SwtichEngine();
    void SwtichSelfDiscipline();
    // Reports the AI tree the ship runs through the scene root.
    void AsyncAi(std::int32_t id);

    // How long a tactic holds the ship locked; 0 unless the skill is aimed along a line.
    float GetTacticSkillLockTime(const SkillData* skillData) const;
    // Aims a tactic device: shows the hint, waits for the target to come into the cone, the
    // lock to run out or the energy to fall short, then releases through the scene root.
    void IntellectReleaseSkill(std::shared_ptr<DeviceData> deviceData);
    // The delayed removal of the destroyed ship: explosion, wreck delay, model handed back.
    Routine onDelayDestroy();

    // Template fields, set on the ship's template object.
    engine::Ref<engine::GameObject> frontObj;
    engine::Ref<engine::GameObject> leftObj;
    engine::Ref<engine::GameObject> rightObj;
    engine::Ref<engine::GameObject> backObj;
    Bang bigBang;
    float m_bigBangDuration = 0.0f;

    HudPlaneSlot* hudplane = nullptr;   // the screen's, not owned
    MaskPlaneSlot* maskPlane = nullptr; // the screen's, not owned

    bool IsMarking = false; // marking a target for an aimed tactic release
    bool IsOperatingSkill = false;
    bool IsStoraging = false;
    bool UsedContinueSkill = false;
    std::int32_t DamagedPart = 0;
    bool DamagedCrit = false;
    bool BeDamageCrit = false;
    engine::Color TargetPathColor{1.0f, 1.0f, 1.0f, 1.0f};
    WaitForEndOfFrame intellectWait;

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    // Drops every controller but the device and switch controllers, the status machine and
    // the run-time state.
    void OnDestroy() override;

private:
    static ShipCore* Valid(ShipCore* unit) {
        return unit != nullptr && unit->GoObject() != nullptr && unit->GoObject()->activeInHierarchy() ? unit : nullptr;
    }
    void MeasureCollider();
    void BattlefieldLimit();
    void HullRecoveryTick();
    void PartDamage(std::int32_t damage, SpaceshipPart part);
    void Refresh();
    void Die();
    static void AgeCache(std::vector<AttackCache>& cache, float step);
    static void Remember(std::vector<AttackCache>& cache, ShipCore* attacker);
    Routine IntellectReleaseRoutine(std::shared_ptr<DeviceData> deviceData);

    // Controllers, in the creation order.
    std::unique_ptr<EngineController> m_engineController;
    std::unique_ptr<RadarController> m_radarController;
    std::unique_ptr<HightlightController> m_hightlightController;
    std::unique_ptr<DeviceController> m_deviceController;
    std::unique_ptr<AIController> m_aiController;
    std::unique_ptr<DecalController> m_decalController;
    std::unique_ptr<SyncController> m_syncController;
    std::unique_ptr<HintController> m_hintController;
    std::unique_ptr<MsgController> m_msgController;
    std::unique_ptr<DefenseController> m_defenseController;
    std::unique_ptr<DroneController> m_droneController;
    std::unique_ptr<CharacterController> m_characterController;
    std::unique_ptr<TalentController> m_talentController;
    std::unique_ptr<SwitchController> m_switchController;
    std::unique_ptr<SpaceshipStateMachine> m_stateMachine;
    std::unique_ptr<Death> m_deathState; // the machine's global state

    engine::Vector3 m_bulk;
    float m_volume = 0.0f;
    engine::Ref<engine::BoxCollider> m_boxCollider;
    engine::Ref<engine::SphereCollider> m_sphereCollider;

    engine::Ref<ShipCore> m_aiFoeTarget;
    engine::Ref<ShipCore> m_aiProtectTarget;
    engine::Ref<ShipCore> m_aiSupportTarget;
    engine::Vector3 m_moveTarget;
    engine::Ref<BaseCore> m_lastAttackTarget;
    float m_lastAttackTime = 0.0f;

    float m_lockExpire = 0.0f;
    float m_lockExpireTimer = 0.0f;
    float m_hpRecoverTimer = 0.0f;
    float m_energyRecoverTimer = 0.0f;
    float m_omenSkillTimer = 0.0f;
    float m_deltaTimer = 0.0f;

    bool m_inited = false;
    engine::Ref<ISceneRoot> m_gameManager;
    engine::Vector3 m_warBottomLeft;
    engine::Vector3 m_warTopRight;
    std::string m_shipType;
    float m_hpPercent = 0.0f;
    std::int32_t m_shipKey = 0;
    engine::Vector3 m_limitPoint;
    bool m_limitAction = false;
    bool m_Hosting = false;
    std::unique_ptr<vor::Properties> m_properties;
    std::shared_ptr<SpaceshipData> m_spData;
    std::int32_t m_lastTacticSkillId = 0;

    std::vector<AttackCache> m_AttackUavs;
    std::vector<AttackCache> m_AttakCores;

    struct Handler {
        std::int32_t id;
        ChangedHandler fn;
    };
    using Handlers = std::vector<Handler>;
    std::atomic<std::shared_ptr<const Handlers>> m_changed;
    std::int32_t m_nextHandlerId = 0;
};

} // namespace vor
