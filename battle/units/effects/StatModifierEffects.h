#pragma once
// Buffs that only shift one value of the unit they sit on. Each kind is its own class; the
// common ones differ only in their row (value changed, direction, amount, drone bay), so they
// share one body. Rise adds on enable and Minuse subtracts, whatever block the number is in;
// a valid effect holds exactly its current amount in its host value.

#include <cstdint>

#include "battle/units/effects/BaseEffect.h"
#include "battle/units/effects/BufferProperties.h"

namespace vor {

// One stat kind: a float value takes the fraction amount, an integer value the whole one.
struct StatRow {
    BufferType type;
    float BufferProperties::*floatField = nullptr;
    std::int32_t BufferProperties::*intField = nullptr;
    std::int32_t sign = 1;   // +1 adds on enable, -1 subtracts
    bool droneBay = false;   // the ship's drone bay shares the value
    bool skillSpeed = false; // a skill object's move speed changes too
};

class StatModifierEffect : public BaseEffect {
public:
    const StatRow& Row() const { return m_row; }
    // The row of a kind of this family; nullptr for another kind.
    static const StatRow* RowOf(BufferType type);

protected:
    explicit StatModifierEffect(BufferType type);

    void onEnableContent() override;
    void onDisableContent() override;

private:
    void Apply(std::int32_t direction);

    const StatRow& m_row;
};

#define VOR_STAT_MODIFIER(Name)                                                                                        \
    class Name : public StatModifierEffect {                                                                           \
    public:                                                                                                            \
        Name();                                                                                                        \
    }

VOR_STAT_MODIFIER(KineHurtRise_percent);
VOR_STAT_MODIFIER(HotHurtRise_percent);
VOR_STAT_MODIFIER(ElecHurtRise_percent);
VOR_STAT_MODIFIER(KineHurtRise_int);
VOR_STAT_MODIFIER(HotHurtRise_int);
VOR_STAT_MODIFIER(ElecHurtRise_int);
VOR_STAT_MODIFIER(KineResisRise_percent);
VOR_STAT_MODIFIER(HotResisRise_percent);
VOR_STAT_MODIFIER(ElecResisRise_percent);
VOR_STAT_MODIFIER(HitRateRise_percent);
VOR_STAT_MODIFIER(EvasiveRise_percent);
VOR_STAT_MODIFIER(KineResisRise_int);
VOR_STAT_MODIFIER(HotResisRise_int);
VOR_STAT_MODIFIER(ElecResisRise_int);
VOR_STAT_MODIFIER(CritDamageResisRise_percent);
VOR_STAT_MODIFIER(CritRise_percent);
VOR_STAT_MODIFIER(CoolDownMinuse_percent);
VOR_STAT_MODIFIER(EnergyRecoverRise_percent);
VOR_STAT_MODIFIER(HitRateRise_int);
VOR_STAT_MODIFIER(EvasiveRise_int);
VOR_STAT_MODIFIER(CritRise_int);
VOR_STAT_MODIFIER(TacticCoolDownMinuse_percent);
VOR_STAT_MODIFIER(AllDamageRise_percent);
VOR_STAT_MODIFIER(RageAllDamageRise_precent);
VOR_STAT_MODIFIER(RageTacticCoolDownMinuse_percent);
VOR_STAT_MODIFIER(SufferAllDamageMinuse_percent);
VOR_STAT_MODIFIER(DebuffEnhanceRise);
VOR_STAT_MODIFIER(DebuffResistRise);
VOR_STAT_MODIFIER(CritDamageRise_int);
VOR_STAT_MODIFIER(RotateSpeedRise_int);
VOR_STAT_MODIFIER(KineHurtMinuse_percent);
VOR_STAT_MODIFIER(HotHurtMinuse_percent);
VOR_STAT_MODIFIER(ElecHurtMinuse_percent);
VOR_STAT_MODIFIER(KineHurtMinuse_int);
VOR_STAT_MODIFIER(HotHurtMinuse_int);
VOR_STAT_MODIFIER(ElecHurtMinuse_int);
VOR_STAT_MODIFIER(KineResisMinuse_percent);
VOR_STAT_MODIFIER(HotResisMinuse_percent);
VOR_STAT_MODIFIER(ElecResisMinuse_percent);
VOR_STAT_MODIFIER(HitRateMinuse_percent);
VOR_STAT_MODIFIER(EvasiveMinuse_percent);
VOR_STAT_MODIFIER(CritDamageResisMinuse_percent);
VOR_STAT_MODIFIER(CritMinuse_percent);
VOR_STAT_MODIFIER(PropulsionMinuse_int);
VOR_STAT_MODIFIER(CoolDownRise_percent);
VOR_STAT_MODIFIER(EnergyRecoverMinuse_percent);
VOR_STAT_MODIFIER(KineResisMinuse_int);
VOR_STAT_MODIFIER(HotResisMinuse_int);
VOR_STAT_MODIFIER(ElecResisMinuse_int);
VOR_STAT_MODIFIER(HitRateMinuse_int);
VOR_STAT_MODIFIER(EvasiveMinuse_int);
VOR_STAT_MODIFIER(CritMinuse_int);
VOR_STAT_MODIFIER(TacticCoolDownRise_percent);
VOR_STAT_MODIFIER(SufferAllDamageRise_percent);
VOR_STAT_MODIFIER(DeviceEnergyCostRise_percent);
VOR_STAT_MODIFIER(ShootRangeMinuse_percent);

#undef VOR_STAT_MODIFIER

// 134: the ship's stern-hit bonus, set and cleared rather than added.
class PoopDamageRise_percent final : public BaseEffect {
protected:
    void onEnableContent() override;
    void onDisableContent() override;
};

// 228: pushes back every tactic device's remaining cool-down by value × stacks milliseconds,
// on every enable; nothing is taken back.
class LastCoolDownRise_Percent final : public BaseEffect {
protected:
    void onEnableContent() override;
};

// 229: scales every tactic device's remaining cool-down once per enable and raises the
// ship's tactic cool-down factor while valid.
class SpLastCoolDownRise_Percent final : public BaseEffect {
protected:
    void onEnableContent() override;
    void onDisableContent() override;
};

} // namespace vor
