#pragma once
// The per-ship owner of the devices' state: sorts the devices into the common and the
// tactical list, ticks their timers, keeps the stock of weapons ready to fire, hands a muzzle
// the weapon it fires now, computes the weapon ranges and says from where a tactic is
// released. Nothing here allocates per frame: the lists are fixed after Initialize and the
// stock only moves devices between them.

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/rules/DeviceData.h"
#include "battle/rules/UnitTypeHelper.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/math/Vector.h"

namespace vor {

class BaseCore;
class Core;
class Muzzle;
class ShipCore;
class SpaceshipData;
class WeaponController;
enum class SkillMask : std::int32_t;
enum class SkillType : std::int32_t;

namespace engine {
class GameObject;
}

// Higher rare first, then higher priority, then higher template id.
class DeviceCoreComparer {
public:
    static const DeviceCoreComparer& Default();
    bool operator()(const std::shared_ptr<DeviceData>& a, const std::shared_ptr<DeviceData>& b) const;
};

class DeviceController {
public:
    // Collects the weapon controllers below the ship's object, inactive ones included,
    // ordered by part.
    explicit DeviceController(Core* core);
    ~DeviceController();

    void Initialize(Core* core);
    void Produce();
    void Launch();
    void ShutDown();
    bool Switch() const { return m_switch; }
    void AutoUpdateWeaponController();
    void ImmediatelyUpdateWeaponController();

    const std::vector<std::shared_ptr<DeviceData>>& TacticDeviceCores() const { return m_tacticDeviceCores; }
    const std::vector<std::shared_ptr<DeviceData>>& CommonDeviceCores() const { return m_comDeviceCores; }
    DeviceData* GetTacticDeviceCore(std::int64_t deviceId) const;
    DeviceData* GetCommonDeviceCore(std::int64_t deviceId) const;
    DeviceData* GetTacticDeviceByTemplateId(std::int32_t deviceTemplateId) const;
    DeviceData* GetCommonDeviceCoreByTemplate(std::int32_t templateId) const;
    bool HasTactic(std::int32_t templateId) const;
    bool HasTactic(SkillType type) const;
    bool HasSkillTarget() const { return m_hasSkillTarget; }

    void UpdateCommonWeaponRange();
    // The common bounds (0 without a usable device), raised by the ship's shoot-range buff.
    float GetCommonMaxWeaponRange();
    float GetCommonMinWeaponRange();
    // The largest of the weapon ranges and the record's radar area.
    float GetMaxRadarRadius() const { return m_maxRadarRadius; }

    // Muzzle cool times by part; a destroyed part waits 3 s more between shots.
    void SetWeaponTimes(const SpaceshipData* spData);
    WeaponController* GetWeaponController(SpaceshipPart part) const;
    float GetWeaponControllerRange(SpaceshipPart part) const;
    engine::GameObject* GetWeaponControllerTactical(SpaceshipPart part) const;
    bool HasWeaponContrllerTarget(SpaceshipPart part) const;
    void ResetAllWeaponMuzzle(float time);
    Muzzle* GetWeaponMuzzle(std::int32_t muzzleIndex) const;
    const std::vector<engine::Ref<WeaponController>>& WeaponControllers() const { return m_weaponControllers; }

    // A stocked weapon with a target for the muzzle cycle that obeys muzzle cool-down.
    DeviceData* GetSkill(WeaponController* ctrl, SkillMask skillMask, BaseCore*& tgt);
    // The same for the cycle that ignores muzzle cool-down.
    DeviceData* GetSkillWithoutMuzzleCD(WeaponController* ctrl, SkillMask skillMask, BaseCore*& tgt);
    // A weapon taken by GetSkill whose shot was refused: its use comes back and it returns
    // to the front of the stock, so only shots that went out count as fired.
    void ReturnSkill(DeviceData* device);
    // Stocked common devices as a whole percentage of all common devices.
    std::int32_t GetSkillStackPercent() const;

    // Where and at what a tactic is released: the release object or none, with tgt,
    // tgtPoint, validePoint and releasePart (-1 the ship, 0 bow, 1 left, 2 right) updated.
    engine::GameObject* GetReleaseObject(DeviceData* dc, ShipCore*& tgt, engine::Vector3& tgtPoint, bool& validePoint,
                                         std::int32_t& releasePart);

private:
    enum class Side { Left, Right };
    void CalculateCommonRange();
    float Raised(float bound) const;
    DeviceData* Take(std::size_t index, BaseCore* target, BaseCore*& tgt);
    bool InStock(const DeviceData* device) const;
    Side SideOf(engine::Vector3 to) const;
    engine::GameObject* PartRelease(Side side, std::int32_t& releasePart) const;
    engine::GameObject* AimedRelease(const SkillData* skill, ShipCore*& tgt, std::int32_t& releasePart);
    engine::GameObject* SpecificRangeRelease(const SkillData* skill, ShipCore* tgt, engine::Vector3& tgtPoint,
                                             bool& validePoint, std::int32_t& releasePart);
    ShipCore* FirstValideTacticalTarget(const SkillData* skill) const;

    Core* m_core; // the owning ship, which owns this controller
    std::vector<std::shared_ptr<DeviceData>> m_comDeviceCores;
    std::vector<std::shared_ptr<DeviceData>> m_tacticDeviceCores;
    std::vector<DeviceData*> m_comProducedDeviceCores; // the stock; members of m_comDeviceCores
    std::vector<engine::Ref<WeaponController>> m_weaponControllers;
    const DeviceCoreComparer* m_deviceCoreComparer = nullptr;
    float m_maxCommonRange = 0.0f;
    float m_minCommonRange = 0.0f;
    float m_maxTacticRange = 0.0f;
    float m_maxRadarRadius = 0.0f;
    bool m_switch = true;
    const DeviceData* m_lastTryDevice = nullptr; // a member of m_comDeviceCores
    std::int32_t m_tryCount = 0;
    bool m_hasSkillTarget = false;
};

} // namespace vor
