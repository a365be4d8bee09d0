#pragma once
// What each kind of damage number is: its scene-object pool and its life. The kinds
// themselves (UIDamageType) are the battle's, raised with UI_GAME_DAMAGE.

#include <cstdint>

#include "battle/rules/FightMessage.h"

namespace vor::hud {

// Pool numbers of the damage numbers' scene objects.
enum DamagePool : std::int32_t { Common = 0, ShieldPool = 1, Crit = 2, MissPool = 3, ImmunityPool = 4, PoolCount = 5 };

constexpr std::int32_t PoolOf(UIDamageType type) {
    switch (type) {
    case UIDamageType::CRI:
        return Crit;
    case UIDamageType::Shield:
        return ShieldPool;
    case UIDamageType::Miss:
        return MissPool;
    case UIDamageType::Immunity:
        return ImmunityPool;
    default: // Normal, Multiple and values outside the kinds
        return Common;
    }
}

// Seconds a number lives: critical ones 1, every other kind 2.
constexpr float LifeOf(UIDamageType type) {
    return type == UIDamageType::CRI ? 1.0f : 2.0f;
}

// Kinds whose newest number may absorb a later hit of the same kind.
constexpr bool CanMerge(UIDamageType type) {
    return type != UIDamageType::Shield && type != UIDamageType::Miss && type != UIDamageType::Immunity;
}

} // namespace vor::hud
