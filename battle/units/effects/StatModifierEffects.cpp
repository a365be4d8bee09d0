/*
 * Adds a buff's amount to one value of its host when the buff is enabled and takes it back when it
 * is disabled. A table gives each kind its value, direction and extra receivers; the effect's
 * constructor looks up its row once, and Apply does the work for both directions, differing only
 * in a sign. The amount can reach a ship, a drone or a skill object, and some rows also pass it to
 * the ship's drone bay. Amounts are read again on disable, so the number must be the same at both
 * calls for the value to return to where it was. The kinds at the end do not fit the table: one
 * assigns its value, and two alter cool-downs that are already running.
 */
#include "battle/units/effects/StatModifierEffects.h"

#include <array>

#include "battle/rules/DeviceData.h"
#include "battle/rules/FightMessage.h"
#include "battle/rules/GameMathf.h"
#include "battle/rules/IBattleFacade.h"
#include "battle/rules/SkillData.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/DeviceController.h"
#include "battle/units/ships/UAVCore.h"
#include "battle/units/skills/AbstractSkill.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {

using B = BufferType;
using P = BufferProperties;

// Builds a row for a float value. intField stays nullptr, and that is what Apply tests to choose
// between the two kinds of amount. skillSpeed is fixed to false, so the two move-speed rows are
// written out in full in the table.
constexpr StatRow F(B type, float P::*field, std::int32_t sign, bool bay = false) {
    return StatRow{type, field, nullptr, sign, bay, false};
}
// The integer twin of F: rows built here take the whole amount, added with wrapping, in place of
// the fraction.
constexpr StatRow I(B type, std::int32_t P::*field, std::int32_t sign, bool bay = false) {
    return StatRow{type, nullptr, field, sign, bay, false};
}

// The suffix of a kind does not tell which amount it takes; the field's type does.
// KineHurtRise_int changes an integer field, while KineResisRise_int and CritRise_int change float
// fields and therefore take numericPercent. A rise and its opposite share one field with opposite
// signs, so they offset each other: a rise of 0.5 and a cut of 0.25 on a value of 0 leave 0.25.
// Effects keep a reference into this array, which works because it lives as long as the program.
const std::array kRows{
    F(B::KineHurtRise_percent, &P::kineticHurtPercent, +1, true),
    F(B::KineHurtMinuse_percent, &P::kineticHurtPercent, -1, true),
    F(B::HotHurtRise_percent, &P::hotHurtPercent, +1, true),
    F(B::HotHurtMinuse_percent, &P::hotHurtPercent, -1, true),
    F(B::ElecHurtRise_percent, &P::electHurtPercent, +1, true),
    F(B::ElecHurtMinuse_percent, &P::electHurtPercent, -1, true),
    I(B::KineHurtRise_int, &P::kineticHurtRange, +1, true),
    I(B::KineHurtMinuse_int, &P::kineticHurtRange, -1, true),
    I(B::HotHurtRise_int, &P::hotHurtRange, +1, true),
    I(B::HotHurtMinuse_int, &P::hotHurtRange, -1, true),
    I(B::ElecHurtRise_int, &P::electHurtRange, +1, true),
    I(B::ElecHurtMinuse_int, &P::electHurtRange, -1, true),
    F(B::KineResisRise_percent, &P::kineticResisPercent, +1),
    F(B::KineResisMinuse_percent, &P::kineticResisPercent, -1),
    F(B::HotResisRise_percent, &P::hotResisPercent, +1),
    F(B::HotResisMinuse_percent, &P::hotResisPercent, -1),
    F(B::ElecResisRise_percent, &P::electResisPercent, +1),
    F(B::ElecResisMinuse_percent, &P::electResisPercent, -1),
    StatRow{B::MoveSpeedRise_percent, &P::moveSpeedPercent, nullptr, +1, false, true},
    StatRow{B::MoveSpeedMinuse_percent, &P::moveSpeedPercent, nullptr, -1, false, true},
    F(B::HitRateRise_percent, &P::hitRatePercent, +1, true),
    F(B::HitRateMinuse_percent, &P::hitRatePercent, -1, true),
    F(B::EvasiveRise_percent, &P::evasivePercent, +1),
    F(B::EvasiveMinuse_percent, &P::evasivePercent, -1),
    F(B::KineResisRise_int, &P::kineticResisRange, +1),
    F(B::KineResisMinuse_int, &P::kineticResisRange, -1),
    F(B::HotResisRise_int, &P::hotResisRange, +1),
    F(B::HotResisMinuse_int, &P::hotResisRange, -1),
    F(B::ElecResisRise_int, &P::electResisRange, +1),
    F(B::ElecResisMinuse_int, &P::electResisRange, -1),
    F(B::CritDamageResisRise_percent, &P::critDamageResisPercent, +1),
    F(B::CritDamageResisMinuse_percent, &P::critDamageResisPercent, -1),
    F(B::CritRise_percent, &P::critPercent, +1, true),
    F(B::CritMinuse_percent, &P::critPercent, -1, true),
    I(B::PropulsionRise_int, &P::propulsionRange, +1),
    I(B::PropulsionMinuse_int, &P::propulsionRange, -1),
    F(B::CoolDownRise_percent, &P::deviceCDPercent, +1),
    F(B::CoolDownMinuse_percent, &P::deviceCDPercent, -1),
    F(B::EnergyRecoverRise_percent, &P::energyRecoverPercent, +1),
    F(B::EnergyRecoverMinuse_percent, &P::energyRecoverPercent, -1),
    F(B::HitRateRise_int, &P::hitRateRange, +1, true),
    F(B::HitRateMinuse_int, &P::hitRateRange, -1, true),
    F(B::EvasiveRise_int, &P::evasiveRange, +1),
    F(B::EvasiveMinuse_int, &P::evasiveRange, -1),
    F(B::CritRise_int, &P::critRange, +1, true),
    F(B::CritMinuse_int, &P::critRange, -1, true),
    F(B::TacticCoolDownRise_percent, &P::tacticCDPercent, +1),
    F(B::TacticCoolDownMinuse_percent, &P::tacticCDPercent, -1),
    F(B::AllDamageRise_percent, &P::allDamagePercent, +1, true),
    F(B::SufferAllDamageRise_Percent, &P::sufferAllDamagePercent, +1),
    F(B::SufferAllDamageMinuse_Percent, &P::sufferAllDamagePercent, -1),
    F(B::DebuffEnhanceRise, &P::debuffEnhanceRange, +1, true),
    F(B::DebuffResistRise, &P::debuffResistRange, +1),
    F(B::CritDamageRise_int, &P::critDamageRange, +1, true),
    I(B::RotateSpeedRise_int, &P::rotateSpeedRange, +1),
    F(B::DeviceEnergyCostRise_Percent, &P::deviceEnergyCostPercent, +1),
    F(B::ShootRangeMinuse_Percent, &P::shootRangePercent, -1),
    F(B::RageAllDamageRise_percent, &P::rageAllDamagePercent, +1, true),
    // Lowers the value, which lengthens the tactic cool-downs by the fraction.
    F(B::RageTacticCoolDownMinuse_percent, &P::rageTacticCDPercent, -1),
};

// Integer values wrap as the stored 32-bit sums do.
void AddWrapping(std::int32_t& field, std::int32_t amount) {
    // Signed overflow is undefined in C++, whereas unsigned sums wrap, so the addition is done on
    // unsigned values: 2147483647 plus 1 becomes -2147483648. Wrapping also keeps the change
    // reversible, because adding the negated amount later restores the old number even after an
    // overflow.
    field = static_cast<std::int32_t>(static_cast<std::uint32_t>(field) + static_cast<std::uint32_t>(amount));
}

std::int32_t Negate(std::int32_t v) {
    // A plain minus would overflow for the smallest 32-bit value. Subtracting from unsigned zero
    // gives -2147483648 back for that input, and adding it a second time still cancels the first
    // under wrapping.
    return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(v));
}

} // namespace

const StatRow* StatModifierEffect::RowOf(BufferType type) {
    VOR_HOOK(&StatModifierEffect::RowOf, type);
    // Searches from the top; a kind occurs once in the table, so the order of the rows does not
    // affect the result. Kinds handled by their own classes below, such as PoopDamageRise_percent,
    // have no row.
    for (const StatRow& row : kRows) {
        if (row.type == type) {
            return &row;
        }
    }
    return nullptr;
}

// The kind must have a row in kRows: m_row is a reference and needs a real row to bind to, while
// RowOf gives nullptr for a kind it does not find. Add the row before adding a class for a new
// kind.
StatModifierEffect::StatModifierEffect(BufferType type) : m_row(*RowOf(type)) {}

void StatModifierEffect::onEnableContent() {
    VOR_HOOK(&StatModifierEffect::onEnableContent, this);
    Apply(+1);
}

void StatModifierEffect::onDisableContent() {
    VOR_HOOK(&StatModifierEffect::onDisableContent, this);
    Apply(-1);
}

// direction is +1 on enable and -1 on disable, and its product with the row's sign decides whether
// the amount is added or subtracted. For KineHurtMinuse_int with an amount of 50, enabling gives
// -1 times +1, so whole is -50 and a value of 200 drops to 150; disabling gives -1 times -1, so
// whole is 50 and the value is 200 again. Each host is looked up separately, and a host that is
// absent or has no value block is passed over.
void StatModifierEffect::Apply(std::int32_t direction) {
    VOR_HOOK(&StatModifierEffect::Apply, this, direction);
    const std::int32_t sign = m_row.sign * direction;
    const std::int32_t whole = sign > 0 ? numericValue() : Negate(numericValue());
    const float fraction = static_cast<float>(sign) * numericPercent();
    if (Core* ship = hostShip()) {
        if (BufferProperties* values = ship->bufferProperties()) {
            if (m_row.intField != nullptr) {
                AddWrapping(values->*m_row.intField, whole);
                if (m_row.droneBay) {
                    // The drone bay receives the same change as the ship, not the ship's resulting
                    // value.
                    ship->IncOrDecDroneBuffPropertie(m_row.type, whole);
                }
            } else {
                values->*m_row.floatField += fraction;
                if (m_row.droneBay) {
                    ship->IncOrDecDroneBuffPropertie(m_row.type, fraction);
                }
            }
        }
    }
    if (UAVCore* drone = hostUav()) {
        if (BufferProperties* values = drone->bufferProperties()) {
            // Only a droneBay row looks for the owner. Its type is tested before the cast because
            // static_cast does no check of its own; an owner that is not a Ship gets nothing,
            // though the drone's own value still changes.
            ShipCore* owner = m_row.droneBay ? drone->Owner() : nullptr;
            Core* bay = owner != nullptr && owner->Type() == CoreType::Ship ? static_cast<Core*>(owner) : nullptr;
            if (m_row.intField != nullptr) {
                AddWrapping(values->*m_row.intField, whole);
                if (bay != nullptr) {
                    // The bay is given the drone's new total here, unlike the change passed on for
                    // a host ship. A drone at 30 that gains 20 hands over 50. The field must
                    // therefore be updated before this call.
                    bay->SetDroneBuffPropertie(m_row.type, values->*m_row.intField);
                }
            } else {
                values->*m_row.floatField += fraction;
                if (bay != nullptr) {
                    bay->SetDroneBuffPropertie(m_row.type, values->*m_row.floatField);
                }
            }
        }
    }
    // Set on the two move-speed rows only. A skill object has its own value block, so it is
    // changed apart from ship and drone, and with the same signed fraction.
    if (m_row.skillSpeed) {
        if (AbstractSkill* skill = hostSkill()) {
            skill->BufferProperties()->moveSpeedPercent += fraction;
        }
    }
}

// Class and enumerator are separate arguments because some spellings differ, as with
// RageAllDamageRise_precent and RageAllDamageRise_percent. The class name has to match the header,
// the enumerator has to match the table.
#define VOR_STAT_MODIFIER_ROW(Name, Type)                                                                              \
    Name::Name() : StatModifierEffect(BufferType::Type) {}

// These classes carry no logic of their own. Which value moves, and in which direction, follows
// from the table row of the second argument, so a change of behaviour belongs in the table.
VOR_STAT_MODIFIER_ROW(KineHurtRise_percent, KineHurtRise_percent)
VOR_STAT_MODIFIER_ROW(HotHurtRise_percent, HotHurtRise_percent)
VOR_STAT_MODIFIER_ROW(ElecHurtRise_percent, ElecHurtRise_percent)
VOR_STAT_MODIFIER_ROW(KineHurtRise_int, KineHurtRise_int)
VOR_STAT_MODIFIER_ROW(HotHurtRise_int, HotHurtRise_int)
VOR_STAT_MODIFIER_ROW(ElecHurtRise_int, ElecHurtRise_int)
VOR_STAT_MODIFIER_ROW(KineResisRise_percent, KineResisRise_percent)
VOR_STAT_MODIFIER_ROW(HotResisRise_percent, HotResisRise_percent)
VOR_STAT_MODIFIER_ROW(ElecResisRise_percent, ElecResisRise_percent)
VOR_STAT_MODIFIER_ROW(HitRateRise_percent, HitRateRise_percent)
VOR_STAT_MODIFIER_ROW(EvasiveRise_percent, EvasiveRise_percent)
VOR_STAT_MODIFIER_ROW(KineResisRise_int, KineResisRise_int)
VOR_STAT_MODIFIER_ROW(HotResisRise_int, HotResisRise_int)
VOR_STAT_MODIFIER_ROW(ElecResisRise_int, ElecResisRise_int)
VOR_STAT_MODIFIER_ROW(CritDamageResisRise_percent, CritDamageResisRise_percent)
VOR_STAT_MODIFIER_ROW(CritRise_percent, CritRise_percent)
VOR_STAT_MODIFIER_ROW(CoolDownMinuse_percent, CoolDownMinuse_percent)
VOR_STAT_MODIFIER_ROW(EnergyRecoverRise_percent, EnergyRecoverRise_percent)
VOR_STAT_MODIFIER_ROW(HitRateRise_int, HitRateRise_int)
VOR_STAT_MODIFIER_ROW(EvasiveRise_int, EvasiveRise_int)
VOR_STAT_MODIFIER_ROW(CritRise_int, CritRise_int)
VOR_STAT_MODIFIER_ROW(TacticCoolDownMinuse_percent, TacticCoolDownMinuse_percent)
VOR_STAT_MODIFIER_ROW(AllDamageRise_percent, AllDamageRise_percent)
VOR_STAT_MODIFIER_ROW(RageAllDamageRise_precent, RageAllDamageRise_percent)
VOR_STAT_MODIFIER_ROW(RageTacticCoolDownMinuse_percent, RageTacticCoolDownMinuse_percent)
VOR_STAT_MODIFIER_ROW(SufferAllDamageMinuse_percent, SufferAllDamageMinuse_Percent)
VOR_STAT_MODIFIER_ROW(DebuffEnhanceRise, DebuffEnhanceRise)
VOR_STAT_MODIFIER_ROW(DebuffResistRise, DebuffResistRise)
VOR_STAT_MODIFIER_ROW(CritDamageRise_int, CritDamageRise_int)
VOR_STAT_MODIFIER_ROW(RotateSpeedRise_int, RotateSpeedRise_int)
VOR_STAT_MODIFIER_ROW(KineHurtMinuse_percent, KineHurtMinuse_percent)
VOR_STAT_MODIFIER_ROW(HotHurtMinuse_percent, HotHurtMinuse_percent)
VOR_STAT_MODIFIER_ROW(ElecHurtMinuse_percent, ElecHurtMinuse_percent)
VOR_STAT_MODIFIER_ROW(KineHurtMinuse_int, KineHurtMinuse_int)
VOR_STAT_MODIFIER_ROW(HotHurtMinuse_int, HotHurtMinuse_int)
VOR_STAT_MODIFIER_ROW(ElecHurtMinuse_int, ElecHurtMinuse_int)
VOR_STAT_MODIFIER_ROW(KineResisMinuse_percent, KineResisMinuse_percent)
VOR_STAT_MODIFIER_ROW(HotResisMinuse_percent, HotResisMinuse_percent)
VOR_STAT_MODIFIER_ROW(ElecResisMinuse_percent, ElecResisMinuse_percent)
VOR_STAT_MODIFIER_ROW(HitRateMinuse_percent, HitRateMinuse_percent)
VOR_STAT_MODIFIER_ROW(EvasiveMinuse_percent, EvasiveMinuse_percent)
VOR_STAT_MODIFIER_ROW(CritDamageResisMinuse_percent, CritDamageResisMinuse_percent)
VOR_STAT_MODIFIER_ROW(CritMinuse_percent, CritMinuse_percent)
VOR_STAT_MODIFIER_ROW(PropulsionMinuse_int, PropulsionMinuse_int)
VOR_STAT_MODIFIER_ROW(CoolDownRise_percent, CoolDownRise_percent)
VOR_STAT_MODIFIER_ROW(EnergyRecoverMinuse_percent, EnergyRecoverMinuse_percent)
VOR_STAT_MODIFIER_ROW(KineResisMinuse_int, KineResisMinuse_int)
VOR_STAT_MODIFIER_ROW(HotResisMinuse_int, HotResisMinuse_int)
VOR_STAT_MODIFIER_ROW(ElecResisMinuse_int, ElecResisMinuse_int)
VOR_STAT_MODIFIER_ROW(HitRateMinuse_int, HitRateMinuse_int)
VOR_STAT_MODIFIER_ROW(EvasiveMinuse_int, EvasiveMinuse_int)
VOR_STAT_MODIFIER_ROW(CritMinuse_int, CritMinuse_int)
VOR_STAT_MODIFIER_ROW(TacticCoolDownRise_percent, TacticCoolDownRise_percent)
VOR_STAT_MODIFIER_ROW(SufferAllDamageRise_percent, SufferAllDamageRise_Percent)
VOR_STAT_MODIFIER_ROW(DeviceEnergyCostRise_percent, DeviceEnergyCostRise_Percent)
VOR_STAT_MODIFIER_ROW(ShootRangeMinuse_percent, ShootRangeMinuse_Percent)

#undef VOR_STAT_MODIFIER_ROW

// --- the kinds that differ ---

void PoopDamageRise_percent::onEnableContent() {
    VOR_HOOK(&PoopDamageRise_percent::onEnableContent, this);
    if (Core* ship = hostShip()) {
        // Assigned, not summed: a further buff of this kind on the same ship replaces the number,
        // and disabling any of them writes 0.
        ship->Properties()->SetPoopDamageRise(numericPercent());
    }
}

void PoopDamageRise_percent::onDisableContent() {
    VOR_HOOK(&PoopDamageRise_percent::onDisableContent, this);
    if (Core* ship = hostShip()) {
        ship->Properties()->SetPoopDamageRise(0.0f);
    }
}

namespace {

// Each live tactic device of a living ship: its cool-down set, and the screen told.
template <class F> void PushTacticCoolDowns(Core* ship, F&& remaining) {
    // remaining is called once for each device with its current timer and returns the new one,
    // which lets both cool-down effects share this loop. A ship without a device controller is
    // left alone, and empty slots are skipped. Callers test for a null or dead ship beforehand, as
    // nothing here does.
    DeviceController* devices = ship->Device();
    if (devices == nullptr) {
        return;
    }
    const auto& tactics = devices->TacticDeviceCores();
    for (std::size_t i = 0; i < tactics.size(); ++i) {
        DeviceData* device = tactics[i].get();
        if (device == nullptr) {
            continue;
        }
        // The timer is set before the message goes out, so a listener that reads the device finds
        // the new value.
        device->resetCoolDown(remaining(device->currentCoolDownTimer()));
        // A device without skill data is still announced, with 0 as its id.
        const std::int64_t uniqueId = device->Skill() != nullptr ? device->Skill()->uniqueId : 0;
        IBattleFacade::Instance().Broadcast(FIGHT_MESSAGE::SKILL_SPECAIL_EFFECT, uniqueId, ship);
    }
}

} // namespace

void LastCoolDownRise_Percent::onEnableContent() {
    VOR_HOOK(&LastCoolDownRise_Percent::onEnableContent, this);
    Core* ship = hostShip();
    if (ship == nullptr || ship->IsDead()) {
        return;
    }
    // The amount is in milliseconds and the timer in seconds: 1500 becomes 1.5, so a device with
    // 4.0 left goes to 5.5. Having no onDisableContent of its own, the effect leaves the timers
    // pushed back when it ends.
    const float pushed = static_cast<float>(static_cast<double>(numericValue()) / 1000.0);
    PushTacticCoolDowns(ship, [pushed](float left) { return left + pushed; });
}

void SpLastCoolDownRise_Percent::onEnableContent() {
    VOR_HOOK(&SpLastCoolDownRise_Percent::onEnableContent, this);
    Core* ship = hostShip();
    if (ship == nullptr || ship->IsDead()) {
        return;
    }
    // Read once, so that each device and the ship's factor get the same fraction. The loop deals
    // with cool-downs that already exist, while the factor is a lasting value that stays raised
    // until the effect is disabled.
    const float fraction = numericPercent();
    PushTacticCoolDowns(ship, [fraction](float left) { return GameMathf::Calculate(left, 0.0f, fraction); });
    if (BufferProperties* values = ship->bufferProperties()) {
        values->tacticCDPercent += fraction;
    }
}

void SpLastCoolDownRise_Percent::onDisableContent() {
    VOR_HOOK(&SpLastCoolDownRise_Percent::onDisableContent, this);
    if (Core* ship = hostShip()) {
        if (BufferProperties* values = ship->bufferProperties()) {
            // Only the factor is taken back; the timers scaled on enable keep what they have. The
            // factor is the field that the TacticCoolDown kinds also change, so the amount is
            // subtracted and the field is not reset.
            values->tacticCDPercent -= numericPercent();
        }
    }
}

} // namespace vor
