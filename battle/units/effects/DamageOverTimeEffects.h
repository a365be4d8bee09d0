#pragma once
// Buffs that act on a unit's pools: damage of one kind on every interval tick, hull and
// energy changes on every tick, and one-time energy and shield changes on every enable.
// Nothing is given back when they end.

#include "battle/units/effects/BaseEffect.h"

namespace vor {

// Damage of one kind through the battle's damage path for buffs, on every interval tick.
class HurtDamageEffect : public BaseEffect {
public:
    enum class Kind { Hot, Elect, Kinetic };

protected:
    HurtDamageEffect(Kind kind, bool isPercent) : m_kind(kind), m_isPercent(isPercent) {}
    void onIntervalUpdateContent() override;

private:
    Kind m_kind;
    bool m_isPercent;
};

#define VOR_HURT_DAMAGE(Name, kind, isPercent)                                                                         \
    class Name final : public HurtDamageEffect {                                                                       \
    public:                                                                                                            \
        Name() : HurtDamageEffect(Kind::kind, isPercent) {}                                                            \
    }

VOR_HURT_DAMAGE(KineHurtDamage_int, Kinetic, false);
VOR_HURT_DAMAGE(HotHurtDamage_int, Hot, false);
VOR_HURT_DAMAGE(ElecHurDamage_int, Elect, false);
VOR_HURT_DAMAGE(KineHurtDamage_percent, Kinetic, true);
VOR_HURT_DAMAGE(HotHurtDamage_percent, Hot, true);
VOR_HURT_DAMAGE(ElecHurDamage_percent, Elect, true);

#undef VOR_HURT_DAMAGE

class RestoredEnergy_percent final : public BaseEffect {
protected:
    void onEnableContent() override;
};

class ReducedEnergy_percent final : public BaseEffect {
protected:
    void onEnableContent() override;
};

class CycleRestoredEnergy_percent final : public BaseEffect {
protected:
    void onIntervalUpdateContent() override;
};

class CycleReducedEnergy_percent final : public BaseEffect {
protected:
    void onIntervalUpdateContent() override;
};

class ReducedEnergy_int final : public BaseEffect {
protected:
    void onEnableContent() override;
};

class CycleReducedEnergy_int final : public BaseEffect {
protected:
    void onIntervalUpdateContent() override;
};

class ShieldImmediatelyRecover_percent final : public BaseEffect {
protected:
    void onEnableContent() override;
};

class CycleRecoverHp_percent final : public BaseEffect {
protected:
    void onIntervalUpdateContent() override;
};

} // namespace vor
