#pragma once
// The weapon record of a device: what it releases, how it aims, what it costs and what its
// released objects do. Shared by the device and every skill object it releases, and filled
// by the scripts.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/rules/BufferData.h"
#include "battle/rules/GameMathf.h"
#include "battle/rules/SkillTypeHelper.h"
#include "battle/rules/UnitTypeHelper.h"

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

enum class HaloType : std::int32_t { Normal = 0, BlackHole = 1 };

// The releaser's damage modifiers at the moment of release, carried by a skill object.
class SkillBufferProperties {
public:
    std::int32_t hotHurtRange = 0;
    std::int32_t electHurtRange = 0;
    std::int32_t kineticHurtRange = 0;
    float hotHurtPercent = 0.0f;
    float electHurtPercent = 0.0f;
    float kineticHurtPercent = 0.0f;
    float hitRateRange = 0.0f;
    float hitRatePercent = 0.0f;
    float moveSpeedPercent = 0.0f;
    float allDamagePercent = 0.0f;
    float critDamageRange = 0.0f;
    float rageAllDamagePercent = 0.0f;
    float critRange = 0.0f;
    float critPercent = 0.0f;
};

class SkillData : public std::enable_shared_from_this<SkillData> {
public:
    // The "no limit" value of lifeTime, lifeTDistance and guideTime.
    static constexpr std::int32_t Endless = 9999999;

    std::vector<std::shared_ptr<BufferData>>& bufferDatas() { return m_bufferData; }
    const std::vector<std::shared_ptr<BufferData>>& bufferDatas() const { return m_bufferData; }
    // Stamps the buff with this device's ids and appends it (the same object, not a copy).
    void AddBufferData(std::shared_ptr<BufferData> buff);
    void RemoveBufferData(const BufferData* buff);
    // Clears the buffs, both ids and the six effect names; every other field stays.
    void Reset();

    TacticalLaunchType tacticalLaunchType() const { return m_tacticalLaunchType; }
    void SetTacticalLaunchType(std::int32_t value) { m_tacticalLaunchType = static_cast<TacticalLaunchType>(value); }
    void SetTacticalLaunchType(TacticalLaunchType value) { m_tacticalLaunchType = value; }
    SkillType type() const { return m_skillType; }
    void SetSkillType(std::int32_t value) { m_skillType = static_cast<SkillType>(value); }
    void SetType(SkillType value) { m_skillType = value; }
    HaloType haloType() const { return m_haloType; }
    // 0 and 1 are kept; anything else is Normal.
    void SetHaloType(std::int32_t value) { m_haloType = value == 1 ? HaloType::BlackHole : HaloType::Normal; }
    DaDcoefficientType daDcoefficient() const { return m_daDcoefficient; }
    void SetDaDcoefficient(std::int32_t value) { m_daDcoefficient = static_cast<DaDcoefficientType>(value); }
    DeviceType deviceType() const { return m_deviceType; }
    void SetDeviceType(std::int32_t value) { m_deviceType = static_cast<DeviceType>(value); }
    void SetDeviceType(DeviceType value) { m_deviceType = value; }

    UnitMask attackMask() const { return m_attackMask; }
    UnitMask playerValideMask() const { return m_playerValidMask; }
    UnitMask enemyValideMask() const { return m_enemyValidMask; }
    UnitMask particularMask() const { return m_particularMask; }
    // Code lists ("1,2,20"): a list that does not parse logs one line, keeps the old mask and
    // answers false (scripts get the error raised).
    bool SetAttakMask(std::string_view codes) { return ParseMask(codes, m_attackMask, "SkillData.SetAttakMask"); }
    bool SetPlayerValideMask(std::string_view codes) {
        return ParseMask(codes, m_playerValidMask, "SkillData.SetPlayerValideMask");
    }
    bool SetEnemyValideMask(std::string_view codes) {
        return ParseMask(codes, m_enemyValidMask, "SkillData.SetEnemyValideMask");
    }
    bool SetParticularMask(std::string_view codes) {
        return ParseMask(codes, m_particularMask, "SkillData.SetParticularMask");
    }
    void SetAttackMask(UnitMask value) { m_attackMask = value; }
    void SetPlayerValideMask(UnitMask value) { m_playerValidMask = value; }
    void SetEnemyValideMask(UnitMask value) { m_enemyValidMask = value; }
    void SetParticularMask(UnitMask value) { m_particularMask = value; }

    void AddPartStrengthen(std::int32_t key, float value) { m_partStrengthen[key] += value; }
    float GetPartStrengthen(std::int32_t key) const {
        auto it = m_partStrengthen.find(key);
        return it != m_partStrengthen.end() ? it->second : 0.0f;
    }
    float GetPartStrengthen(SpaceshipPart part) const { return GetPartStrengthen(50 + static_cast<std::int32_t>(part)); }
    bool IsMissile() const { return targetType == static_cast<std::int32_t>(UnitType::Missile); }

    std::int32_t energyCost() const { return m_energyCost; }
    void SetEnergyCost(std::int32_t value) { m_energyCost = value; }

    std::int32_t playerCamp = 0;
    std::int64_t playerId = 0;
    std::int64_t uniqueId = 0;
    std::int32_t templateId = 0;
    std::int32_t skillId = 0;
    std::int32_t auxiliaryDeviceType = 0;
    std::int32_t skillNumb = 0;
    float preCoolDown = 0.0f;
    float coolDown = 0.0f;
    std::string muzzleEffect;
    std::string bulletEffect;
    std::string trailEffect;
    std::string hitEffect;
    std::string destroyEffect;
    std::string airEffect;
    float connectTime = 0.0f;
    float maxConnectTime = 0.0f;
    float scalingFactor = 0.0f;
    float warningScalingFactor = 0.0f;
    float coolTime = 0.0f;
    // 1: only the muzzle cycle that obeys muzzle cool-down fires it; 0: only the other one;
    // any other value: both.
    float isCoolTime = 0.0f;
    float delayTime = 0.0f;
    std::int32_t life = 0;
    float lifeTime = 0.0f;
    // Set once a skill has logged that this record's lifeTime is not positive.
    bool lifeTimeWarned = false;
    std::int32_t lifeTDistance = 0;
    std::int32_t rangeOfAction = 0;
    float hitRate = 0.0f;
    float crit = 0.0f;
    float critDamage = 0.0f;
    bool destroyed = false;
    float penetrate = 0.0f;
    std::int32_t Is_BePenetrated = 0;
    std::int32_t maxShootRange = 0;
    std::int32_t minShootRange = 0;
    std::int32_t minHotDamage = 0;
    std::int32_t maxHotDamage = 0;
    std::int32_t minElectricDamage = 0;
    std::int32_t maxElectricDamage = 0;
    std::int32_t minKineticDamage = 0;
    std::int32_t maxKineticDamage = 0;
    std::int32_t minRealDamage = 0;
    std::int32_t maxRealDamage = 0;
    std::int32_t initSpeed = 0;
    std::int32_t acceleration = 0;
    std::int32_t maxSpeed = 0;
    float guideStartTime = 0.0f;
    std::int32_t guideTime = 0;
    float guideInterval = 0.0f;
    float cornerSpeed = 0.0f;
    std::int32_t maxAngle = 0;
    std::int32_t lockTargetOffseX = 0;
    std::int32_t lockTargetOffseY = 0;
    std::int32_t lockTargetOffseZ = 0;
    float missileIgnitionTime = 0.0f;
    std::int32_t virtualMuzzleNum = 0;
    std::int32_t virtualMuzzleOffsetX = 0;
    std::int32_t virtualMuzzleOffsetY = 0;
    std::int32_t virtualMuzzleOffsetZ = 0;
    std::int32_t virtualMuzzleStepX = 0;
    std::int32_t virtualMuzzleStepY = 0;
    std::int32_t virtualMuzzleStepZ = 0;
    std::int32_t perShootNumber = 0;
    float randomGenerationTime = 0.0f;
    float cycleGenerationTime = 0.0f;
    std::int32_t perMultiRandomRangeX = 0;
    std::int32_t perMultiRandomRangeY = 0;
    std::int32_t shootDirection = 0;
    std::int32_t leftShootDirectionDeviationValue = 0;
    std::int32_t rightShootDirectionDeviationValue = 0;
    std::int32_t strafeType = 0;
    std::int32_t strafeRange = 0;
    float strafeInterval = 0.0f;
    std::string description;
    std::string haloEffect;
    float haloDuration = 0.0f;
    float haloRange = 0.0f;
    float haloInterval = 0.0f;
    float bufferRate = 0.0f;
    float transitionValue = 0.0f;
    float extraDamagePercent = 0.0f;
    std::int32_t targetType = 0;
    std::int32_t cacheTargetType = -1;
    float otherDamagePercent = 0.0f;
    float critMax = 99.0f;
    float critAddMax = 99.0f;
    float critDamageMax = 99.0f;
    float extraHitRate = 0.0f;
    std::int32_t runtimeCount = 0;
    // Whether a skill object released from this record is alive; see LiveSkillBegan.
    bool isUsing = false;
    float shipExtraDamagePercent = 0.0f;
    float sheildExtraDamagePercent = 0.0f;
    std::int32_t damagePerSecondNum = 0;

    // A skill object of this record started or stopped acting: isUsing holds while any does.
    void LiveSkillBegan() {
        ++m_liveSkills;
        isUsing = true;
    }
    void LiveSkillEnded() {
        if (m_liveSkills > 0) {
            --m_liveSkills;
        }
        isUsing = m_liveSkills > 0;
    }

private:
    static bool ParseMask(std::string_view codes, UnitMask& field, std::string_view where);

    std::vector<std::shared_ptr<BufferData>> m_bufferData;
    TacticalLaunchType m_tacticalLaunchType{};
    SkillType m_skillType{};
    DeviceType m_deviceType{};
    UnitMask m_attackMask = UnitMask::Nothing;
    UnitMask m_playerValidMask = UnitMask::Nothing;
    UnitMask m_enemyValidMask = UnitMask::Nothing;
    UnitMask m_particularMask = UnitMask::Nothing;
    DaDcoefficientType m_daDcoefficient{};
    std::map<std::int32_t, float> m_partStrengthen;
    HaloType m_haloType = HaloType::Normal;
    std::int32_t m_energyCost = 0;
    std::int32_t m_liveSkills = 0;
};

} // namespace vor
