#pragma once
// The live buff-modified values of a ship or drone. Holds the values the battle reads so
// far; the rest join with the buff types.

namespace vor {

class BufferProperties {
public:
    float shootRangePercent = 0.0f;       // added fraction of the weapon ranges
    float deviceEnergyCostPercent = 0.0f; // added fraction of a device's energy cost
};

} // namespace vor
