#pragma once
// One titan ammunition entry of the battle description.

#include <cstdint>
#include <memory>

namespace vor {

class TitanAmmunitionData : public std::enable_shared_from_this<TitanAmmunitionData> {
public:
    // The bullet size as a factor of the base size.
    float GetBulletSizeRatioFactor() const { return static_cast<float>(bulletSizeRatio) / 1000000.0f; }

    std::int32_t ammunitionId = 0;
    std::int32_t bulletSizeRatio = 0; // in millionths
};

} // namespace vor
