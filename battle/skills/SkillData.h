#pragma once
// The weapon record of a device: what the device releases and what that costs. Holds the
// values the battle reads so far; the rest of the record joins with the weapons.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/core/SkillTypeHelper.h"
#include "battle/core/UnitTypeHelper.h"
#include "battle/effects/BufferData.h"

namespace vor {

// The kind of device: a weapon the muzzles fire, an auxiliary, a tactic or a drone bay.
enum class DeviceType : std::int32_t { Common = 1, Auxiliary = 2, Tactical = 3, Drone = 4 };

// How a tactical device is aimed and released; a fresh record holds 0, none of these.
enum class TacticalLaunchType : std::int32_t {
    Line = 1,
    Sides = 2,
    None = 3,
    RangeRease = 4,
    RangeNone = 5,
    SpecificRange = 6,
    FullRing = 7,
    FreeRingNone = 8,
    FreeSpecificRange = 9,
    SpecificDir = 10,
};

class SkillData : public std::enable_shared_from_this<SkillData> {
public:
    TacticalLaunchType tacticalLaunchType() const { return m_tacticalLaunchType; }
    void SetTacticalLaunchType(TacticalLaunchType value) { m_tacticalLaunchType = value; }
    SkillType type() const { return m_skillType; }
    void SetType(SkillType value) { m_skillType = value; }
    DeviceType deviceType() const { return m_deviceType; }
    void SetDeviceType(DeviceType value) { m_deviceType = value; }
    std::int32_t energyCost() const { return m_energyCost; }
    UnitMask attackMask() const { return m_attackMask; }
    void SetAttackMask(UnitMask value) { m_attackMask = value; }
    UnitMask enemyValideMask() const { return m_enemyValidMask; }
    void SetEnemyValideMask(UnitMask value) { m_enemyValidMask = value; }
    void SetEnergyCost(std::int32_t value) { m_energyCost = value; }

    std::int64_t uniqueId = 0;
    std::int32_t templateId = 0;
    std::int64_t playerId = 0;
    std::int32_t playerCamp = 0;
    float critMax = 99.0f;
    float critAddMax = 99.0f;
    float critDamageMax = 99.0f;
    float extraHitRate = 0.0f;
    std::int32_t skillNumb = 0;
    float preCoolDown = 0.0f;
    float coolDown = 0.0f;
    float connectTime = 0.0f;
    float maxConnectTime = 0.0f;
    float missileIgnitionTime = 0.0f;
    float lifeTime = 0.0f;
    float maxShootRange = 0.0f;
    float minShootRange = 0.0f;
    std::int32_t runtimeCount = 0;
    // 1: only the muzzle cycle that obeys muzzle cool-down fires it; 0: only the other one;
    // any other value: both.
    float isCoolTime = 0.0f;
    std::int32_t auxiliaryDeviceType = 0;
    float bufferRate = 0.0f;
    float coolTime = 0.0f;
    std::int32_t virtualMuzzleNum = 0;
    std::int32_t perShootNumber = 0;
    std::int32_t haloRange = 0;
    std::vector<std::shared_ptr<BufferData>> buffers;

private:
    DeviceType m_deviceType{};
    TacticalLaunchType m_tacticalLaunchType{};
    SkillType m_skillType{};
    std::int32_t m_energyCost = 0;
    UnitMask m_attackMask = UnitMask::Nothing;
    UnitMask m_enemyValidMask = UnitMask::Nothing;
};

} // namespace vor
