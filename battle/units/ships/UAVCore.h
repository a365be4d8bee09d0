#pragma once
// A drone of a ship's bay: takes its owner's target or finds the nearest enemy ship, charges
// the common devices of its record and fires them through its muzzles, flies around its owner
// or target, can be hit and destroyed, and flies home and is recalled when its life is over.
// Every shot goes through the battle mode's processer when a battle runs.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "battle/rules/ISceneRoot.h"
#include "battle/rules/SkillIndexQueue.h"
#include "battle/rules/SkillTypeHelper.h"
#include "battle/units/ships/AttackCache.h"
#include "battle/units/ships/ShipCore.h"
#include "battle/units/ships/UAVEngine.h"
#include "battle/units/ships/UAVRadar.h"
#include "core/time/Routine.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/math/Color.h"

namespace vor {

namespace engine {
class Animator;
}

class Core;
class DeviceCoreComparer;
class DeviceData;
class UAVMuzzle;
class UavData;

class UAVCore : public ShipCore {
public:
    static constexpr const char* ANIMATOR_DEAD = "Dead";
    static constexpr const char* ANIMATOR_POWER = "Power";

    // Binds the record and the owner, charges the common devices and registers with the bay
    // (and the battle manager). initPos places it off the owner's centre.
    void Build(Core* owner, std::shared_ptr<UavData> data, std::int32_t index, bool initPos = true);
    // Removed at once (a remote explosion, the server's count correction): no explosion.
    void SelfDestruction();
    // Its life is over and it is home (or homing took 3 s): dead, back in the bay, no explosion.
    void Recall();
    // The server reports the drone exploded.
    void SetDeadForNet();
    void ApplyDamage(std::int32_t damage);
    // A shot the processer confirmed; unknown devices and muzzle tags are ignored.
    void MuzzleFire(std::int32_t muzzleIndex, std::int64_t deviceId, ShipCore* target,
                    SkillIndexQueue skillIndexs);
    // The charged device a muzzle fires now, its use counted; none when no ship target fits.
    DeviceData* OnGetSkill(SkillMask skillMask);
    DeviceData* GetCommonDeviceCore(std::int64_t deviceId) const;
    void SetTrailColor(engine::Color color);
    void ClearBuff();

    UavData* Data() const { return m_data.get(); }
    std::int32_t Label() const { return m_label; }
    SceneRootPtr GM() const;
    float LimitDistance() const { return m_limitDistance; }
    bool IsBack() const { return m_lifeTime <= 0.0f; }
    float LifeTime() const { return m_lifeTime; }
    const std::vector<std::shared_ptr<DeviceData>>& CommonDeviceCores() const { return m_comDeviceCores; }
    const std::vector<DeviceData*>& ProducedDeviceCores() const { return m_comProducedDeviceCores; }
    const std::vector<UAVMuzzle*>& Muzzles() const { return m_muzzles; }
    UAVRadar* Radar() { return &m_uavRadar; }
    UAVEngine* Engine() { return &m_uavEngine; }
    bool IsDeadForNet() const { return m_deadForNet; }

    CoreType Type() const override { return CoreType::Uav; }
    std::int32_t Index() const override;
    std::int64_t PlayerID() const override;
    std::int32_t PlayerCamp() const override;
    ShipCore* Owner() override;
    bool IsInvisible() const override { return false; }
    void ApplyEffect(AbstractSkill* skill) override;
    void SetTarget(ShipCore* tgt) override;
    // Damage a drone deals is credited to its owner.
    void AnalysisData(std::int32_t totalDamage, std::int32_t realDamage, std::int32_t hotDamage,
                      std::int32_t electDamage, std::int32_t kinectDamage, bool beCrit, std::int32_t time,
                      std::int32_t& maxTotalDamage) override;
    bool GetIsHosting() const override;
    float GetDebuffResist() const;
    float GetDebuffEnhance() const;

    Bang bigBang;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ProduceDevices();
    // Hit points gone or owner lost: dead, unlisted, then the explosion routine.
    void Explode(bool notice);
    void RemoveNotice();
    void ReturnModel();
    Routine onExplode();

    engine::Ref<Core> m_owner;
    engine::Ref<ISceneRoot> m_gameManager;
    std::shared_ptr<UavData> m_data;
    std::int32_t m_label = 0;
    float m_lifeTime = -1.0f;
    float m_limitDistance = 0.0f;
    const DeviceCoreComparer* m_deviceCoreComparer = nullptr;
    std::vector<std::shared_ptr<DeviceData>> m_comDeviceCores;
    std::vector<DeviceData*> m_comProducedDeviceCores;
    std::vector<UAVMuzzle*> m_muzzles;
    std::map<std::int32_t, UAVMuzzle*> m_muzzleDic;
    engine::Ref<engine::Animator> m_engineAnimator;
    UAVEngine m_uavEngine;
    UAVRadar m_uavRadar;
    bool m_deadForNet = false;
    bool m_built = false; // built once already: taken from the pool again
};

} // namespace vor
