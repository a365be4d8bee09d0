#pragma once
// A cubic Hermite spline with Catmull-Rom tangents through a list of points, parametrised by
// time: every point gets an equal share of Duration, and the curve is sampled at MaxPoint
// equal time steps. One instance serves any number of callers one after another.

#include <cstdint>
#include <vector>

#include "platform/engine/Vector.h"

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
    // The segment search of GetHermiteAtTime: node index c of the last search, so a run of
    // rising times walks the nodes once.
    std::int32_t SegmentAt(float timeParam);

    std::vector<SplineNode> mNodes;
    std::int32_t m_lastIndex = 0;
};

} // namespace vor
