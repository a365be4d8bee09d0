#pragma once
// Unit kinds and the 32-bit sets that weapons and skills use to say which kinds they
// affect. A UnitMask member is bit (type mod 32) of its UnitType; the Special members share
// their bits with Self and the skill-object kinds (Special_poop == Self, Special_leftWing ==
// Ballistic, ...), so no switch may list both of such a pair.

#include <cstdint>
#include <span>
#include <vector>

namespace vor {

enum class UnitType : std::int32_t {
    Uav = 1,
    Frigate = 2,
    Destroyer = 3,
    Cruiser = 4,
    Battleship = 5,
    AircraftCarrier = 6,
    Titan = 7,
    Fortress = 8,
    SpaceWeapon = 9,
    CargoShip = 10,
    Self = 20,
    Ballistic = 21,
    Missile = 22,
    Laser = 23,
    Shield = 24,
    Halo_cM = 25,
    Halo_dM = 26,
    Buff_cM = 27,
    Buff_dM = 28,
    Meteorite_dD = 29,
    Meteorite_cD = 30,
    Special_core = 50,
    Special_bow = 51,
    Special_poop = 52,
    Special_leftWing = 53,
    Special_rightWing = 54,
    Special_beDamaged = 55,
    Special_noDamged = 56,
};

enum class UnitMask : std::int32_t {
    Nothing = 0,
    Uav = 2,
    Frigate = 4,
    Destroyer = 8,
    Cruiser = 16,
    Battleship = 32,
    AircraftCarrier = 64,
    Titan = 128,
    Fortress = 256,
    SpaceWeapon = 512,
    CargoShip = 1024,
    Special_core = 262144,
    Special_bow = 524288,
    Self = 1048576,
    Special_poop = 1048576,
    Ballistic = 2097152,
    Special_leftWing = 2097152,
    Missile = 4194304,
    Special_rightWing = 4194304,
    Laser = 8388608,
    Special_beDamaged = 8388608,
    Shield = 16777216,
    Special_noDamged = 16777216,
    Halo_cM = 33554432,
    Halo_dM = 67108864,
    Buff_cM = 134217728,
    Buff_dM = 268435456,
    Meteorite_dD = 536870912,
    Meteorite_cD = 1073741824,
    Spaceship = 2046,
    SpaceshipNoUav = 2044,
    Speciality = 2145386496,
};

constexpr UnitMask operator|(UnitMask a, UnitMask b) {
    return static_cast<UnitMask>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr UnitMask operator&(UnitMask a, UnitMask b) {
    return static_cast<UnitMask>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}

// A part is tested as UnitMask bit (part + 18), the bits of the Special members.
enum class SpaceshipPart : std::int32_t { Core = 0, Bow = 1, Poop = 2, LeftWing = 3, RightWing = 4 };

class UnitTypeHelper {
public:
    static bool HasShip(UnitMask mask);
    static bool HasShipNoUav(UnitMask mask);
    static bool HasSkill(UnitMask mask);
    static bool HasUav(UnitMask mask);
    static bool HasSelf(UnitMask mask);
    static UnitMask ToMask(UnitType type);
    // The union of the elements' bits; Nothing for an empty list.
    static UnitMask ToMask(std::span<const UnitType> types);
    // Every bit of `type` is in the mask (Nothing: true).
    static bool Any(UnitMask mask, UnitMask type);
    static bool Any(UnitMask mask, UnitType type);
    static bool Any(UnitMask mask, std::int32_t type);
    static bool Any(UnitMask mask, SpaceshipPart part);
    // Configuration-table numbers (1 every ship class but the drone, 2 to 19 bit n - 1,
    // 20 Self, above 20 bit n mod 32, 0 and below nothing); an empty list gives Nothing.
    static UnitMask ToMaskFromData(std::span<const std::int32_t> data);
    static UnitMask ToMaskFromIndex(std::int32_t index);
    // The same numbers as unit types, each once in the order of its first appearance.
    static std::vector<UnitType> FromData(std::span<const std::int32_t> data);
};

} // namespace vor
