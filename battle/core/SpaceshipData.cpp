/*
 * Stores a ship's energy within its bounds and logs each value it has to correct.
 */
#include "battle/core/SpaceshipData.h"

#include <string>

#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

void SpaceshipData::SetCurEnergy(std::int32_t value) {
    VOR_HOOK(&SpaceshipData::SetCurEnergy, this, value);
    // With maxEnergy 100, a value of 130 is stored as 100; with maxEnergy 0 this test is skipped
    // and 130 is stored unchanged.
    if (maxEnergy > 0 && value > maxEnergy) {
        log::Error("SpaceshipData.curEnergy : set : value(" + std::to_string(value) + ") : maxEnergy(" +
                   std::to_string(maxEnergy) + ") ");
        m_curEnergy = maxEnergy;
    } else if (value < 0) {
        log::Error("SpaceshipData.curEnergy : set : value(" + std::to_string(value) + ")");
        m_curEnergy = 0;
    } else {
        m_curEnergy = value;
    }
}

} // namespace vor
