/*
 * Reduces two equally long position tracks to one trimmed mean distance. GetDistance turns each
 * pair of the same index into metres with getDistance, strikes the extremes with Max, Min and
 * RemoveFirst, and leaves the rest to Average. The statistics helpers give no value for empty
 * input, which is how too few pairs end as none. The shared state is the component slot in
 * Current(), which Instance() fills and DelRange() empties.
 */
#include "login/sdk/RVRange.h"

#include "platform/engine/core/GameObject.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cmath>

namespace vor {

namespace {
engine::Ref<RVRange>& Current() {
    static engine::Ref<RVRange> current;
    return current;
}

// The first occurrence of `value`, removed.
void RemoveFirst(std::vector<double>& list, double value) {
    // Exact comparison is enough, since GetDistance passes a value copied from this same list. One
    // entry goes even when there are equals: {5, 5, 7} without 5 leaves {5, 7}.
    if (auto it = std::find(list.begin(), list.end(), value); it != list.end()) {
        list.erase(it);
    }
}
} // namespace

RVRange* RVRange::Instance() {
    VOR_HOOK(&RVRange::Instance);
    auto& current = Current();
    if (!current) {
        engine::GameObject* go = engine::GameObject::Create("RangeManager");
        current = engine::Ref<RVRange>(go->AddComponent<RVRange>());
    }
    return current.get();
}

double RVRange::getDistance(double lat1, double lng1, double lat2, double lng2) {
    VOR_HOOK(&RVRange::getDistance, lat1, lng1, lat2, lng2);
    // The formula as the system has always computed it: π in single precision, radians in double,
    // then single-precision trigonometry.
    constexpr double kPi = static_cast<double>(3.1415927410125732f);
    const double radLat1 = lat1 * kPi / 180.0;
    const double radLat2 = lat2 * kPi / 180.0;
    const double a = radLat1 - radLat2;
    const double b = lng1 * kPi / 180.0 - lng2 * kPi / 180.0;
    const float sa = std::sin(static_cast<float>(a / 2.0));
    const float sb = std::sin(static_cast<float>(b / 2.0));
    // The haversine term. One degree of latitude along a meridian gives h of about 0.0000762,
    // whose root has an arcsine near 0.008727; times the diameter, not the radius, that is about
    // 111.3 km.
    const float h = sa * sa + std::cos(static_cast<float>(radLat1)) * std::cos(static_cast<float>(radLat2)) * sb * sb;
    return static_cast<double>(std::asin(std::sqrt(h)) * kEarthDiameter);
}

std::optional<double> RVRange::Max(std::span<const double> array) {
    VOR_HOOK(&RVRange::Max, array);
    if (array.empty()) {
        return std::nullopt;
    }
    double best = array[0];
    for (double v : array) {
        if (v > best) {
            best = v;
        }
    }
    return best;
}

std::optional<double> RVRange::Min(std::span<const double> array) {
    VOR_HOOK(&RVRange::Min, array);
    if (array.empty()) {
        return std::nullopt;
    }
    double best = array[0];
    for (double v : array) {
        if (v < best) {
            best = v;
        }
    }
    return best;
}

std::optional<double> RVRange::Average(std::span<const double> array) {
    VOR_HOOK(&RVRange::Average, array);
    if (array.empty()) {
        return std::nullopt;
    }
    double sum = 0.0;
    for (double v : array) {
        sum += v;
    }
    return sum / static_cast<double>(array.size());
}

std::optional<double> RVRange::GetDistance(std::span<const PosData> nums1, std::span<const PosData> nums2) {
    VOR_HOOK(&RVRange::GetDistance, this, nums1, nums2);
    if (nums1.size() != nums2.size()) {
        return -2.0;
    }
    if (nums1.empty()) {
        VOR_ERROR("没找到");
        return std::nullopt;
    }
    std::vector<double> distances;
    distances.reserve(nums1.size());
    for (std::size_t i = 0; i < nums1.size(); ++i) {
        distances.push_back(getDistance(nums1[i].posx, nums1[i].posy, nums2[i].posx, nums2[i].posy));
    }
    // The list is not empty here, so Max has a value to dereference. Distances 10, 20 and 60 lose
    // 60, then 10, and average 20. One or two pairs are used up by the trimming, so a result needs
    // at least three.
    RemoveFirst(distances, *Max(distances));
    if (auto least = Min(distances)) {
        RemoveFirst(distances, *least);
    }
    return Average(distances);
}

void RVRange::GetLocationInfo(const std::function<void(const std::vector<PosData>*)>& callback) {
    VOR_HOOK(&RVRange::GetLocationInfo, this, callback);
    if (callback) {
        // A null pointer, not an empty list, so the callback has to test it before reading.
        callback(nullptr);
    }
}

void RVRange::DelRange() {
    VOR_HOOK(&RVRange::DelRange, this);
    // No location routine runs in this client; the object goes.
    engine::Object::Destroy(gameObject());
    // Emptied by hand, so the next Instance() makes a new object and does not hand out the
    // destroyed one.
    Current() = engine::Ref<RVRange>();
}

} // namespace vor
