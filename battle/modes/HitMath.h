#pragma once
// Small pieces shared by hit resolution and damage application: single-precision helpers
// that keep the formulas' order visible, saturating sums, and the units a hit touches.

#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>

#include "battle/rules/GameMathf.h"
#include "battle/rules/UnitTypeHelper.h"
#include "battle/units/effects/BufferProperties.h"
#include "battle/units/effects/Character.h"
#include "battle/units/ships/ShipCore.h"

namespace vor {

class Core;

namespace hits {

inline float Clamp01(float x) {
    return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x);
}

inline float Min(float a, float b) {
    return a < b ? a : b;
}

inline float Max(float a, float b) {
    return a > b ? a : b;
}

// Float to int through the battle's one conversion (out of range or not finite: INT32_MIN).
inline std::int32_t Trunc(float v) {
    return GameMathf::TruncateToInt(v);
}

// Int sums of damage keep their 32-bit width and stop at its ends.
inline std::int32_t Add(std::int32_t a, std::int32_t b) {
    const std::int64_t s = std::int64_t{a} + b;
    if (s > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (s < std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(s);
}

template <class... T> std::int32_t Sum(std::int32_t a, T... rest) {
    ((a = Add(a, rest)), ...);
    return a;
}

// part / whole, 0 when whole is not positive.
inline float Fraction(std::int32_t part, std::int32_t whole) {
    return whole > 0 ? static_cast<float>(part) / static_cast<float>(whole) : 0.0f;
}

// The buff values of a unit, neutral when it has none.
inline const BufferProperties& Buffs(const ShipCore* unit) {
    static const BufferProperties none;
    const BufferProperties* b = unit != nullptr ? unit->bufferProperties() : nullptr;
    return b != nullptr ? *b : none;
}

// The damaged-part code the captain talents read: Core 6, Bow 2, Poop 3, LeftWing 4, RightWing 5.
inline std::int32_t PartCode(SpaceshipPart part) {
    switch (part) {
    case SpaceshipPart::Bow:
        return 2;
    case SpaceshipPart::Poop:
        return 3;
    case SpaceshipPart::LeftWing:
        return 4;
    case SpaceshipPart::RightWing:
        return 5;
    default:
        return 6;
    }
}

// The total as the talent occasions read it, without a heap string.
class TotalText {
public:
    explicit TotalText(std::int32_t total) {
        m_size = static_cast<std::size_t>(std::to_chars(m_buf, m_buf + sizeof m_buf, total).ptr - m_buf);
    }
    std::string_view View() const { return {m_buf, m_size}; }

private:
    char m_buf[16];
    std::size_t m_size = 0;
};

// The ship behind a shot: the owner unit's ship (itself, or a drone's carrier); none for
// shots without a ship behind them.
Core* AttackerOf(const ShipCore* owner);

// A shared hit: the target's allies within its sharing range each take an equal part through
// AverageDamage; the amounts come back divided over the allies and the target.
void ShareDamage(Core* target, Core* attacker, SpaceshipPart part, std::int32_t& hot, std::int32_t& electric,
                 std::int32_t& kinetic, std::int32_t& real, std::int32_t& total);

// Trait trigger with the damage split when there is damage, else with no value.
void TriggerWithSplit(Core* ship, CharacterTrigger type, bool hasDamage, std::int32_t hot, std::int32_t electric,
                      std::int32_t kinetic);

} // namespace hits
} // namespace vor
