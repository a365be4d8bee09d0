#pragma once
// The battle record of one ship. Shared (std::shared_ptr) by the battle description, the
// builder and the ship unit that spawns from it; the unit writes its running values back.
// Holds what the battle uses so far; the rest of the record joins with the unit records.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Vector.h"

namespace vor {
class DeviceData;
}

namespace vor {

class SpaceshipData : public std::enable_shared_from_this<SpaceshipData> {
public:
    SpaceshipData() = default;

    std::int64_t uniqueId = 0;
    std::int32_t templateId = 0;
    std::int32_t subType = 0;
    std::string model;
    std::string name;
    std::int32_t maxHp = 0;
    std::int32_t warmDistance = 0;
    std::int32_t arroundRadius = 0;
    std::int32_t maxEnergy = 0;
    engine::Vector3 position;
    engine::Vector3 rotation;
    std::int32_t index = 0;
    std::int64_t playerId = 0;
    std::int32_t playerCamp = 0;
    std::string objectTag;
    std::int32_t totalDamage = 0;
    std::int32_t perDamage = 0;
    std::int32_t maxDamage = 0;
    std::int32_t hotDamage = 0;
    std::int32_t electricDamage = 0;
    std::int32_t kineticDamage = 0;
    std::int32_t realDamage = 0;
    std::int32_t critDamage = 0;
    std::vector<std::shared_ptr<DeviceData>> devices;

    // Read and written unchanged.
    std::int32_t curHp() const { return m_curHp; }
    void SetCurHp(std::int32_t value) { m_curHp = value; }
    std::int32_t curEnergy() const { return m_curEnergy; }
    // Clamps to [0, maxEnergy] (no upper bound while maxEnergy <= 0) with an error line.
    void SetCurEnergy(std::int32_t value);

private:
    std::int32_t m_curHp = 0;
    std::int32_t m_curEnergy = 0;
};

} // namespace vor
