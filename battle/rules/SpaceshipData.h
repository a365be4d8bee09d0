#pragma once
// The battle record of one ship and of one drone, and the records a ship carries. Shared
// (std::shared_ptr) by the battle description, the builder and the units that spawn from
// them; the units write their running values back.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math/Vector.h"

namespace vor {

class CaptainData;
class CharacterData;
class DeviceData;

// One shield, read by the defence controller.
class ShieldData : public std::enable_shared_from_this<ShieldData> {
public:
    std::int32_t shieldId = 0;
    std::int32_t maxHp = 0;
    std::int32_t hpRecover = 0;
    float kineticResisPercent = 0.0f;
    float hotResisPercent = 0.0f;
    float eleResisPercent = 0.0f;
    std::int32_t lifeTime = 0;
    std::int32_t coolDown = 0;
    std::int32_t energyCost = 0;
    std::int32_t skillNum = 0;
    std::int32_t energyCostPerSec = 0;
    std::int32_t offHpRecover = 0;
    std::int32_t hpLimit = 0;
    float penetrateDamageReducePercent = 0.0f;
    std::string icon;
    std::string effect;
};

// The battle record of one drone.
class UavData : public std::enable_shared_from_this<UavData> {
public:
    const std::vector<std::shared_ptr<DeviceData>>& devices() const { return m_deviceList; }
    std::vector<std::shared_ptr<DeviceData>>& devices() { return m_deviceList; }
    void AddDeviceData(std::shared_ptr<DeviceData> data);
    void RemoveDeviceData(const DeviceData* data);
    void ResetCurrentUseNum();
    // False when no launch is left; otherwise takes one.
    bool UseOnce();
    // A deep copy: devices and their weapon records are new objects.
    std::shared_ptr<UavData> Clone() const;

private:
    std::vector<std::shared_ptr<DeviceData>> m_deviceList;

public:
    std::int32_t templateId = 0;
    std::int32_t subType = 0;
    std::string model;
    std::string name;
    std::int32_t curHp = 0;
    std::int32_t maxHp = 0;
    float hotResis = 0.0f;
    float kineticResis = 0.0f;
    float eleResis = 0.0f;
    float evasive = 0.0f;
    std::int32_t warmDistance = 0;
    std::int32_t arroundRadius = 0;
    std::int32_t maxMoveSpeed = 0;
    float radarArea = 0.0f;
    std::int32_t maxEnergy = 0;
    std::int32_t curEnergy = 0;
    std::int32_t energyRecover = 0;
    float radarRangeCycle = 0.0f;
    float muzzleRadarCycle = 0.0f;
    float lifeTDistance = 0.0f;
    std::int32_t energyCost = 0;
    std::int32_t useNum = 0;
    std::int32_t nextUseTime = 0;
    std::int32_t useCD = 0;
    std::int32_t uavCooldown = 0;
    std::int32_t debuffEnhance = 0;
    std::int32_t currentUseNum = 0;
    float accuracy = 0.0f;
    std::int32_t index = 0;
    std::int64_t playerId = 0;
    std::int32_t playerCamp = 0;
};

class SpaceshipData : public std::enable_shared_from_this<SpaceshipData> {
public:
    SpaceshipData() = default;

    const std::vector<std::shared_ptr<DeviceData>>& devices() const { return m_deviceList; }
    const std::vector<std::shared_ptr<UavData>>& uavs() const { return m_uavList; }
    const std::vector<std::shared_ptr<CharacterData>>& characters() const { return m_characterList; }
    std::vector<std::shared_ptr<DeviceData>>& devices() { return m_deviceList; }
    std::vector<std::shared_ptr<UavData>>& uavs() { return m_uavList; }
    std::vector<std::shared_ptr<CharacterData>>& characters() { return m_characterList; }
    void AddDeviceData(std::shared_ptr<DeviceData> data);
    void RemoveDeviceData(const DeviceData* data);
    void AddUavData(std::shared_ptr<UavData> data);
    void RemoveUavData(const UavData* data);
    void AddCharacterData(std::shared_ptr<CharacterData> data);
    void RemoveCharacterData(const CharacterData* data);

    // Sets the index, then stamps the owner as the other form does.
    void SetRuntimes(std::int32_t index, std::int64_t uid, std::int32_t cmp, const std::string& tag);
    // Stamps owner, camp and tag onto the ship, its device skills and its drones, drawing
    // unique indices for those that lack one (skills first, then drones by template id).
    void SetRuntimes(std::int64_t uid, std::int32_t cmp, const std::string& tag);

    // Read and written unchanged.
    std::int32_t curHp() const { return m_curHp; }
    void SetCurHp(std::int32_t value) { m_curHp = value; }
    std::int32_t curEnergy() const { return m_curEnergy; }
    // Clamps to [0, maxEnergy] (no upper bound while maxEnergy <= 0) with an error line.
    void SetCurEnergy(std::int32_t value);

private:
    std::vector<std::shared_ptr<DeviceData>> m_deviceList;
    std::vector<std::shared_ptr<UavData>> m_uavList;
    std::vector<std::shared_ptr<CharacterData>> m_characterList;

public:
    std::int64_t uniqueId = 0;
    std::int32_t templateId = 0;
    std::int32_t subType = 0;
    std::int32_t attackCount = 0; // muzzle shots that went out
    std::string model;
    std::string material;
    std::string name;
    std::int32_t mass = 0;
    std::int32_t curBowLife = 0;
    std::int32_t maxBowLife = 0;
    std::int32_t curPoopLife = 0;
    std::int32_t maxPoopLife = 0;
    std::int32_t curRightWingLife = 0;
    std::int32_t maxRightWingLife = 0;
    std::int32_t curLeftWingLife = 0;
    std::int32_t maxLeftWingLife = 0;
    std::int32_t bossHp = std::numeric_limits<std::int32_t>::max();

private:
    std::int32_t m_curHp = 0;

public:
    std::int32_t maxHp = 0;
    float hpRecover = 0.0f;
    float critResis = 0.0f;
    float hotResis = 0.0f;
    float kineticResis = 0.0f;
    float eleResis = 0.0f;
    float evasive = 0.0f;
    std::int32_t warmDistance = 0;
    std::int32_t arroundRadius = 0;
    std::int32_t propulsion = 0;
    std::int32_t maxMoveSpeed = 0;
    std::int32_t roteSpeed = 0;
    std::int32_t movingModeAiId = 0;
    std::int32_t cautionModeAiId = 0;
    std::int32_t offLineAiId = 0;
    std::int32_t defaultAiMode = 0;
    std::int32_t hpCell = 0;
    float radarArea = 0.0f;
    float bowMuzzleCd = 0.0f;
    float poopMuzzleCd = 0.0f;
    float leftMuzzleCd = 0.0f;
    float rightMuzzleCd = 0.0f;
    float coreMuzzleCd = 0.0f;
    float radarRangeCycle = 0.0f;
    float muzzleRadarCycle = 0.0f;
    std::int32_t maxEnergy = 0;

private:
    std::int32_t m_curEnergy = 0;

public:
    std::int32_t energyRecover = 0;
    float InitialCoreLifePercentage = 0.0f;
    float InitialEnergyPercentage = 0.0f;
    float accuracy = 0.0f;
    float uavPreCooldown = 0.0f;
    float uavCooldown = 0.0f;
    float uavLifeTime = 0.0f;
    float critMax = 99.0f;
    float critAddMax = 99.0f;
    float critResistAddMax = 99.0f;
    float critDamageMax = 99.0f;
    float evasiveMax = 99.0f;
    float hotResisMax = 99.0f;
    float kinecticResisMax = 99.0f;
    float eleResisMax = 99.0f;
    float partCrit = 0.0f;
    float scaleFactor = 1.0f;
    float allDamagePercentMax = 0.0f;
    float bowDamageResis = 0.0f;
    float wingDamageResis = 0.0f;
    float poopDamageResis = 0.0f;
    float debuffResist = 0.0f;
    float debuffEnhance = 0.0f;
    float debuffProbabilityMax = 0.0f;
    float debuffRangeMax = 0.0f;
    float debuffRangeMin = 0.0f;
    float penetrateDamageReducePercent = 0.0f;
    engine::Vector3 position;
    engine::Vector3 rotation;
    std::shared_ptr<ShieldData> shield;
    std::shared_ptr<CaptainData> captain;
    std::int32_t index = 0;
    std::int64_t playerId = 0;
    std::int32_t playerCamp = 0;
    std::string objectTag;
    std::int32_t affordDamage = 0;
    std::int32_t totalDamage = 0;
    std::int32_t perDamage = 0;
    std::int32_t maxDamage = 0;
    std::int32_t minDamage = 0;
    std::int32_t hotDamage = 0;
    std::int32_t electricDamage = 0;
    std::int32_t kineticDamage = 0;
    std::int32_t realDamage = 0;
    std::int32_t critDamage = 0;
    float perEnergyConsume = 0.0f;
    std::int32_t totalEnergyConsume = 0;
    std::int32_t cureOutput = 0;
    std::int32_t destroyNumber = 0;
    std::string mark;
    float aroundFactor = 1.0f;
    bool isSystemShip = false;

    // Written by the ship unit: start values and the statistics of hits taken, energy and
    // movement.
    std::int32_t shipInitHp = 0;
    std::int32_t shipInitMp = 0;
    std::int32_t hurtCount = 0;
    std::int32_t hurtMin = 0;
    std::int32_t hurtMax = 0;
    std::int32_t mpCostMin = 0;
    std::int32_t mpCostMax = 0;
    std::int32_t mpReCoverMin = 0;
    std::int32_t mpReCoverMax = 0;
    float moveUp = 0.0f;
    float moveDown = 0.0f;
    float moveLeft = 0.0f;
    float moveRight = 0.0f;
};

// One row of a talent.
class TAData : public std::enable_shared_from_this<TAData> {
public:
    std::int32_t occasion = 0;
    std::string occasionParam;
    std::int32_t trigger = 0;
    std::string triggerParam;
    std::string action;
    std::string actionParam;
    std::string targetType;
    std::string targetNum;
    float rate = 0.0f;
    std::int32_t max = 0;
    std::int32_t show = 0;
    std::string strEffect;
};

// A captain's talent.
class TalentData : public std::enable_shared_from_this<TalentData> {
public:
    const std::vector<std::shared_ptr<TAData>>& Tads() const { return m_tadList; }
    std::vector<std::shared_ptr<TAData>>& Tads() { return m_tadList; }
    void AddTAD(std::shared_ptr<TAData> data);
    void RemoveTAD(const TAData* data);

private:
    std::vector<std::shared_ptr<TAData>> m_tadList;

public:
    std::string name;
    std::int32_t talentId = 0;
    std::int32_t level = 0;
    float cd = 0.0f;
    bool isServer = false;
};

// One rule of a captain trait.
class RAData : public std::enable_shared_from_this<RAData> {
public:
    std::int32_t trigger = 0;
    std::int32_t triggerPar1 = 0;
    std::int32_t triggerPar2 = 0;
    std::int32_t action = 0;
    std::string actionParam;
    float rate = 0.0f;
    std::int32_t max = 0;
    bool show = false;
};

// A feature id and the player level from which it is shown.
struct FunctionOpeningData {
    std::int32_t id = 0;
    std::int32_t showPlayerLevel = 0;
};

} // namespace vor
