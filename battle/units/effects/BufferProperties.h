#pragma once
// Per-unit sums of the active stat modifiers. Every field starts at zero; effects add their
// amount when they become valid and take it back when they stop being valid.

#include <cstdint>

namespace vor {

class BufferProperties {
public:
    float moveSpeedPercent = 0.0f;
    std::int32_t hotHurtRange = 0;
    std::int32_t electHurtRange = 0;
    std::int32_t kineticHurtRange = 0;
    float hotHurtPercent = 0.0f;
    float electHurtPercent = 0.0f;
    float kineticHurtPercent = 0.0f;
    float hotResisPercent = 0.0f;
    float hotResisRange = 0.0f;
    float electResisPercent = 0.0f;
    float electResisRange = 0.0f;
    float kineticResisPercent = 0.0f;
    float kineticResisRange = 0.0f;
    float hitRateRange = 0.0f;
    float hitRatePercent = 0.0f;
    float evasiveRange = 0.0f;
    float evasivePercent = 0.0f;
    float critDamageResisPercent = 0.0f;
    float critDamageRange = 0.0f;
    float critPercent = 0.0f;
    float critRange = 0.0f;
    std::int32_t propulsionRange = 0;
    float deviceCDPercent = 0.0f;
    float tacticCDPercent = 0.0f;
    float energyRecoverPercent = 0.0f;
    float allDamagePercent = 0.0f;
    float sufferAllDamagePercent = 0.0f;
    bool ImmuneDeath = false;
    float deviceEnergyCostPercent = 0.0f;
    float debuffEnhanceRange = 0.0f;
    float debuffResistRange = 0.0f;
    std::int32_t rotateSpeedRange = 0;
    float shootRangePercent = 0.0f;
    float rageAllDamagePercent = 0.0f;
    float rageTacticCDPercent = 0.0f;
    std::int32_t rageTacticNumber = 0;
    float enhancedDamageToLessLife = 0.0f;
    float averageRange = 0.0f;
};

} // namespace vor
