#pragma once
// RVRange: compares two tracks of geographic positions: the great-circle distance of each pair,
// the largest and the smallest dropped, the average of the rest. It has no location source of
// its own. A component on the object "RangeManager", made on first use.

#include "platform/engine/core/Component.h"

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace vor {

class RVRange : public engine::MonoBehaviour {
public:
    struct PosData {
        double posx = 0.0; // latitude, degrees
        double posy = 0.0; // longitude, degrees
    };

    static RVRange* Instance();

    // The trimmed average in metres; -2 when the lists differ in length; none when nothing is
    // left after trimming (two empty lists are one error line).
    std::optional<double> GetDistance(std::span<const PosData> nums1, std::span<const PosData> nums2);
    // Answers at once with no positions.
    void GetLocationInfo(const std::function<void(const std::vector<PosData>*)>& callback);
    void DelRange();

    static double getDistance(double lat1, double lng1, double lat2, double lng2);
    // None for an empty array.
    static std::optional<double> Max(std::span<const double> array);
    static std::optional<double> Min(std::span<const double> array);
    static std::optional<double> Average(std::span<const double> array);

    static constexpr float kEarthDiameter = 12756274.0f;
};

} // namespace vor
