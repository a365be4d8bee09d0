#pragma once
// The live buff-modified values of a ship or drone. Holds the values the battle reads so
// far; the rest join with the buff types.

#include <cstdint>

namespace vor {

class BufferProperties {
public:
    float shootRangePercent = 0.0f;       // added fraction of the weapon ranges
    float deviceEnergyCostPercent = 0.0f; // added fraction of a device's energy cost
    float deviceCDPercent = 0.0f;         // added fraction of a weapon's cool-down
    std::int32_t propulsionRange = 0;
    float moveSpeedPercent = 0.0f;
    std::int32_t rotateSpeedRange = 0;
    float energyRecoverPercent = 0.0f;
    float tacticCDPercent = 0.0f;
    float rageTacticCDPercent = 0.0f;
    float debuffResistRange = 0.0f;
    // The values a drone bay passes on to its drones.
    std::int32_t kineticHurtRange = 0;
    std::int32_t hotHurtRange = 0;
    std::int32_t electHurtRange = 0;
    float kineticHurtPercent = 0.0f;
    float hotHurtPercent = 0.0f;
    float electHurtPercent = 0.0f;
    float hitRatePercent = 0.0f;
    float critPercent = 0.0f;
    float hitRateRange = 0.0f;
    float critRange = 0.0f;
    float allDamagePercent = 0.0f;
    float debuffEnhanceRange = 0.0f;
    float critDamageRange = 0.0f;
    float rageAllDamagePercent = 0.0f;
};

} // namespace vor
