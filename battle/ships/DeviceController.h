#pragma once
// The per-ship owner of the devices' state. Holds what the unit base uses so far: the
// common and tactic lists and the common range bounds; the rest joins with the devices.

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/ships/DeviceData.h"
#include "battle/skills/Muzzle.h"
#include "platform/engine/Object.h"

namespace vor {

class Core;

class DeviceController {
public:
    explicit DeviceController(Core* core) : m_core(core) {}

    // Sorts the ship's devices into the common and the tactic list.
    void Initialize(const std::vector<std::shared_ptr<DeviceData>>& devices);

    const std::vector<std::shared_ptr<DeviceData>>& TacticDeviceCores() const { return m_tacticDeviceCores; }
    const std::vector<std::shared_ptr<DeviceData>>& ComDeviceCores() const { return m_comDeviceCores; }
    // The common or tactic device whose weapon record has that unique id; nullptr when none.
    DeviceData* GetCommonDeviceCore(std::int64_t uid) const;
    DeviceData* GetTacticDeviceCore(std::int64_t uid) const;
    DeviceData* GetTacticDeviceByTemplateId(std::int32_t templateId) const;
    // The muzzle with that tag across all weapons; nullptr when none.
    Muzzle* GetWeaponMuzzle(std::int32_t tag) const;
    // The weapons hand their muzzles over when they are built.
    void AddMuzzle(Muzzle* muzzle) { m_muzzles.emplace_back(muzzle); }
    // The bounds over the usable common devices (0 without one), raised by the ship's
    // shoot-range buff.
    float GetCommonMaxWeaponRange();
    float GetCommonMinWeaponRange();

    // The least the ship unit drives so far; cadence and firing join with the devices.
    // The largest of the weapon ranges and the record's radar area.
    float GetMaxRadarRadius() const { return m_maxRadarRadius; }
    void Launch() { m_switch = true; }
    void ShutDown() { m_switch = false; }
    bool Switch() const { return m_switch; }
    void Produce();
    void AutoUpdateWeaponController();
    void SetWeaponTimes();

private:
    void CalculateCommonRange();
    float Raised(float bound) const;

    Core* m_core; // the owning ship, which owns this controller
    std::vector<std::shared_ptr<DeviceData>> m_comDeviceCores;
    std::vector<std::shared_ptr<DeviceData>> m_tacticDeviceCores;
    float m_maxCommonRange = 0.0f;
    float m_minCommonRange = 0.0f;
    float m_maxRadarRadius = 0.0f;
    bool m_switch = true;
    std::vector<engine::Ref<Muzzle>> m_muzzles;
};

} // namespace vor
