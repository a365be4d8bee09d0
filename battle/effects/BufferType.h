#pragma once
// Buff kinds by number. Holds the members the ship and its drone bay pass on so far; the
// rest join with the buffs.

#include <cstdint>

namespace vor {

enum class BufferType : std::int32_t {
    KineHurtRise_percent = 101,
    HotHurtRise_percent = 102,
    ElecHurtRise_percent = 103,
    KineHurtRise_int = 104,
    HotHurtRise_int = 105,
    ElecHurtRise_int = 106,
    HitRateRise_percent = 111,
    CritRise_percent = 117,
    HitRateRise_int = 121,
    CritRise_int = 123,
    AllDamageRise_percent = 125,
    DebuffEnhanceRise = 127,
    CritDamageRise_int = 129,
    RageAllDamageRise_percent = 132,
    KineHurtMinuse_percent = 201,
    HotHurtMinuse_percent = 202,
    ElecHurtMinuse_percent = 203,
    KineHurtMinuse_int = 204,
    HotHurtMinuse_int = 205,
    ElecHurtMinuse_int = 206,
    HitRateMinuse_percent = 211,
    CritMinuse_percent = 214,
    HitRateMinuse_int = 221,
    CritMinuse_int = 223,
};

} // namespace vor
