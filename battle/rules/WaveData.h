#pragma once
// One enemy or neutral wave: its ships and the rules of its entry (read by the army
// managers).

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/rules/SpaceshipData.h"
#include "platform/engine/math/Vector.h"

namespace vor {

class WaveData : public std::enable_shared_from_this<WaveData> {
public:
    const std::vector<std::shared_ptr<SpaceshipData>>& spDatas() const { return m_spDatas; }
    std::vector<std::shared_ptr<SpaceshipData>>& spDatas() { return m_spDatas; }
    void AddSpaceship(std::shared_ptr<SpaceshipData> data);
    // Removes the first occurrence; a record not in the list changes nothing.
    void RemoveSpaceship(const SpaceshipData* data);

private:
    std::vector<std::shared_ptr<SpaceshipData>> m_spDatas;

public:
    std::int32_t waveIndex = 0;
    float playingTime = 0.0f;
    std::int32_t overNumber = 0;
    std::int32_t designatedShip = 0;
    engine::Vector3 designatedSpace;
    float designatedRadius = 0.0f;
    std::int32_t bossId = 0;
    std::int32_t killId = 0;
    std::int32_t waveLessCount = 0;
    std::int32_t rageModeBuff = 0;
};

} // namespace vor
