#pragma once
// A cubic Hermite spline with Catmull-Rom tangents through a list of points, parametrised by
// time: every point gets an equal share of Duration, and the curve is sampled at MaxPoint
// equal time steps. One instance serves any number of callers one after another.

#include <cstdint>
#include <vector>

#include "platform/engine/math/Vector.h"

namespace vor {

class PathSmooth {
public:
    struct SplineNode {
        engine::Vector3 Point;
        float Time = 0.0f;
        engine::Vector2 EaseIO; // (ease-in, ease-out) of the segment that starts here
    };

    PathSmooth(std::int32_t maxPoint, float duration);

    // Clears outList, then fills it with MaxPoint curve points (or copies the 0 or 1 input
    // point); returns outList. One list as both gives an empty list.
    std::vector<engine::Vector3>& SmoothPoint(const std::vector<engine::Vector3>& pointList,
                                              std::vector<engine::Vector3>& outList);
    void SetupSplineInterpolator(const std::vector<engine::Vector3>& pointList);
    engine::Vector3 GetHermiteAtTime(float timeParam);
    engine::Vector3 GetHermiteInternal(std::int32_t idxFirstPoint, float t) const;

    float Duration = 10.0f;
    std::int32_t MaxPoint = 100;

private:
    // Where a sample falls: its segment's first node and the eased parameter within it
    // (index 0: past the last node, the last point).
    struct Sample {
        std::int32_t index = 0;
        float t = 0.0f;
    };
    // The node times are equal steps of Duration, so every sample's place depends only on the
    // node count: worked out once per count and shared by every list of that length.
    void PlaceSamples();

    // The segment search of GetHermiteAtTime: node index c of the last search, so a run of
    // rising times walks the nodes once.
    std::int32_t SegmentAt(float timeParam);

    std::vector<SplineNode> mNodes;
    std::int32_t m_lastIndex = 0;
    std::vector<Sample> mSamples;
    std::size_t mSampledNodes = 0;
    std::int32_t mSampledMaxPoint = 0;
    float mSampledDuration = 0.0f;
};

} // namespace vor
