#pragma once
// Skill kinds and their bit sets: SkillMask member n is 2 to the power of SkillType n
// (RemoteUavExplode has no mask member).

#include <cstdint>

namespace vor {

enum class SkillType : std::int32_t {
    Bullet = 1,
    Beam = 2,
    Uav = 3,
    Shield = 4,
    Halo = 5,
    Buff = 6,
    MainGun = 7,
    Landmine = 8,
    Meteorite = 9,
    ColdSnap = 10,
    Teleport = 11,
    EMP = 12,
    BestowBuff = 13,
    Blackhole = 14,
    RemoteUavExplode = 15,
};

enum class SkillMask : std::int32_t {
    Nothing = 0,
    Bullet = 1 << 1,
    Beam = 1 << 2,
    Uav = 1 << 3,
    Shield = 1 << 4,
    Halo = 1 << 5,
    Buff = 1 << 6,
    MainGun = 1 << 7,
    Landmine = 1 << 8,
    Meteorite = 1 << 9,
    ColdSnap = 1 << 10,
    Teleport = 1 << 11,
    EMP = 1 << 12,
    BestowBuff = 1 << 13,
    Blackhole = 1 << 14,
};

constexpr SkillMask operator|(SkillMask a, SkillMask b) {
    return static_cast<SkillMask>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

class SkillTypeHelper {
public:
    // Bit (type mod 32) is in the mask.
    static bool Any(SkillMask mask, SkillType type);
};

} // namespace vor
