/*
 * Translates unit types and configuration-table numbers into 32-bit masks and tests such masks.
 * Nothing here holds state: each result depends on the arguments alone, and the bit work is done
 * unsigned. ToMaskFromData folds ToMaskFromIndex over a list, while FromData spells out the same
 * number scheme again as types, so a change to one scheme must be made in both.
 */
#include "battle/rules/UnitTypeHelper.h"

#include <algorithm>

#include "platform/hook/Hook.h"

namespace vor {

namespace {

// The shift count of the managed `1 << n`: its low five bits.
std::uint32_t Bit(std::int32_t n) {
    // Masking the count keeps the shift defined for types of 32 and up: Special_core is 50, 50 &
    // 31 = 18, and 1 << 18 = 262144, its UnitMask value.
    return 1u << (static_cast<std::uint32_t>(n) & 31u);
}

std::uint32_t Bits(UnitMask m) {
    return static_cast<std::uint32_t>(m);
}

} // namespace

bool UnitTypeHelper::HasShip(UnitMask mask) {
    VOR_HOOK(&UnitTypeHelper::HasShip, mask);
    return (Bits(mask) & Bits(UnitMask::Spaceship)) != 0;
}

bool UnitTypeHelper::HasShipNoUav(UnitMask mask) {
    VOR_HOOK(&UnitTypeHelper::HasShipNoUav, mask);
    return (Bits(mask) & Bits(UnitMask::SpaceshipNoUav)) != 0;
}

bool UnitTypeHelper::HasSkill(UnitMask mask) {
    VOR_HOOK(&UnitTypeHelper::HasSkill, mask);
    return (Bits(mask) & Bits(UnitMask::Speciality)) != 0;
}

bool UnitTypeHelper::HasUav(UnitMask mask) {
    VOR_HOOK(&UnitTypeHelper::HasUav, mask);
    return (Bits(mask) & Bits(UnitMask::Uav)) != 0;
}

bool UnitTypeHelper::HasSelf(UnitMask mask) {
    VOR_HOOK(&UnitTypeHelper::HasSelf, mask);
    return (Bits(mask) & Bits(UnitMask::Self)) != 0;
}

UnitMask UnitTypeHelper::ToMask(UnitType type) {
    // ToMask is overloaded, so the signature is spelled out to pick which address is meant.
    VOR_HOOK_AS(UnitMask(*)(UnitType), &UnitTypeHelper::ToMask, type);
    return static_cast<UnitMask>(Bit(static_cast<std::int32_t>(type)));
}

UnitMask UnitTypeHelper::ToMask(std::span<const UnitType> types) {
    VOR_HOOK_AS(UnitMask(*)(std::span<const UnitType>), &UnitTypeHelper::ToMask, types);
    std::uint32_t mask = 0;
    for (UnitType t : types) {
        // Types 32 apart fall on one bit: Self (20) and Special_poop (52) both add 1048576.
        mask |= Bit(static_cast<std::int32_t>(t));
    }
    return static_cast<UnitMask>(mask);
}

bool UnitTypeHelper::Any(UnitMask mask, UnitMask type) {
    VOR_HOOK_AS(bool (*)(UnitMask, UnitMask), &UnitTypeHelper::Any, mask, type);
    // Stricter than the Has tests, which accept one shared bit: a mask of Frigate alone passes
    // HasShipNoUav but fails here against SpaceshipNoUav.
    return (Bits(mask) & Bits(type)) == Bits(type);
}

bool UnitTypeHelper::Any(UnitMask mask, UnitType type) {
    VOR_HOOK_AS(bool (*)(UnitMask, UnitType), &UnitTypeHelper::Any, mask, type);
    return (Bits(mask) & Bit(static_cast<std::int32_t>(type))) != 0;
}

bool UnitTypeHelper::Any(UnitMask mask, std::int32_t type) {
    VOR_HOOK_AS(bool (*)(UnitMask, std::int32_t), &UnitTypeHelper::Any, mask, type);
    return (Bits(mask) & Bit(type)) != 0;
}

bool UnitTypeHelper::Any(UnitMask mask, SpaceshipPart part) {
    VOR_HOOK_AS(bool (*)(UnitMask, SpaceshipPart), &UnitTypeHelper::Any, mask, part);
    // Poop is 2, so it tests bit 20, the bit of Self; a mask holding Self therefore also answers
    // true for Poop.
    return (Bits(mask) & Bit(static_cast<std::int32_t>(part) + 18)) != 0;
}

UnitMask UnitTypeHelper::ToMaskFromIndex(std::int32_t index) {
    VOR_HOOK(&UnitTypeHelper::ToMaskFromIndex, index);
    if (index <= 0) {
        return UnitMask::Nothing;
    }
    if (index == 1) {
        return UnitMask::SpaceshipNoUav;
    }
    if (index < 20) {
        // Table numbers here sit one above the unit type: 5 gives bit 4, which is 16, Cruiser.
        return static_cast<UnitMask>(Bit(index - 1));
    }
    if (index == 20) {
        return UnitMask::Self;
    }
    return static_cast<UnitMask>(Bit(index));
}

UnitMask UnitTypeHelper::ToMaskFromData(std::span<const std::int32_t> data) {
    VOR_HOOK(&UnitTypeHelper::ToMaskFromData, data);
    UnitMask mask = UnitMask::Nothing;
    for (std::int32_t n : data) {
        mask = mask | ToMaskFromIndex(n);
    }
    return mask;
}

std::vector<UnitType> UnitTypeHelper::FromData(std::span<const std::int32_t> data) {
    VOR_HOOK(&UnitTypeHelper::FromData, data);
    std::vector<UnitType> out;
    // Compares whole types, not bits, so 20 and 52 both stay in the list although their masks are
    // equal.
    auto add = [&out](std::int32_t type) {
        auto t = static_cast<UnitType>(type);
        if (std::find(out.begin(), out.end(), t) == out.end()) {
            out.push_back(t);
        }
    };
    for (std::int32_t n : data) {
        if (n <= 0) {
            continue;
        }
        if (n == 1) {
            // Expands to Frigate through CargoShip. For {3, 1}, 3 adds Frigate first, then 1 adds
            // Destroyer to CargoShip and skips the Frigate already there.
            for (std::int32_t t = static_cast<std::int32_t>(UnitType::Frigate);
                 t <= static_cast<std::int32_t>(UnitType::CargoShip); ++t) {
                add(t);
            }
        } else if (n < 20) {
            add(n - 1);
        } else {
            add(n); // 20 is Self, the rest their own type
        }
    }
    return out;
}

} // namespace vor
