#pragma once
// One enemy or neutral wave: its ships and the rules of its entry (joined by the army
// managers).

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/core/SpaceshipData.h"

namespace vor {

class WaveData : public std::enable_shared_from_this<WaveData> {
public:
    const std::vector<std::shared_ptr<SpaceshipData>>& spDatas() const { return m_spDatas; }
    std::vector<std::shared_ptr<SpaceshipData>>& spDatas() { return m_spDatas; }

    std::int32_t waveIndex = 0;
    std::int32_t bossId = 0;

private:
    std::vector<std::shared_ptr<SpaceshipData>> m_spDatas;
};

} // namespace vor
