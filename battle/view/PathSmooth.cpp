/*
 * Resamples a list of points into MaxPoint points on a smooth curve through them. SmoothPoint
 * first has SetupSplineInterpolator spread the points evenly over Duration, then PlaceSamples work
 * out the segment and eased fraction of each sample, and finally evaluates a cubic Hermite curve
 * there. Nodes, samples and the search position are members reused between calls, so one instance
 * serves one list at a time.
 */
#include "battle/view/PathSmooth.h"

#include "battle/units/ships/CoreExtensions.h"
#include "platform/hook/Hook.h"

#include <algorithm>

namespace vor {

using engine::Vector3;

PathSmooth::PathSmooth(std::int32_t maxPoint, float duration) : Duration(duration), MaxPoint(maxPoint) {
    // Two extra places hold the doubled end nodes.
    mNodes.reserve(static_cast<std::size_t>(maxPoint > 0 ? maxPoint : 0) + 2);
}

// The output is cleared before the input is read, so the two must be different vectors. Samples
// start one step after the first point, which is itself not emitted.
std::vector<Vector3>& PathSmooth::SmoothPoint(const std::vector<Vector3>& pointList, std::vector<Vector3>& outList) {
    VOR_HOOK(&PathSmooth::SmoothPoint, this, pointList, outList);
    outList.clear();
    if (pointList.size() < 2) {
        outList.insert(outList.end(), pointList.begin(), pointList.end());
        return outList;
    }
    SetupSplineInterpolator(pointList);
    PlaceSamples();
    // GetHermiteAtTime at each sample time, its search and easing already done.
    const Vector3 last = mNodes[mNodes.size() - 2].Point;
    for (const Sample& sample : mSamples) {
        outList.push_back(sample.index == 0 ? last : GetHermiteInternal(sample.index, sample.t));
    }
    return outList;
}

void PathSmooth::PlaceSamples() {
    VOR_HOOK(&PathSmooth::PlaceSamples, this);
    // Sample times depend on the number of nodes and not on their positions, and every node has
    // the same easing, so a moved path with as many points reuses the placement.
    if (mSampledNodes == mNodes.size() && mSampledMaxPoint == MaxPoint && mSampledDuration == Duration &&
        mSamples.size() == static_cast<std::size_t>(std::max(MaxPoint, 0))) {
        return;
    }
    mSamples.clear();
    mSamples.reserve(static_cast<std::size_t>(std::max(MaxPoint, 0)));
    const float lastTime = mNodes[mNodes.size() - 2].Time;
    m_lastIndex = 0;
    for (std::int32_t i = 1; i <= MaxPoint; ++i) {
        const float timeParam = (static_cast<float>(i) * Duration) / static_cast<float>(MaxPoint);
        if (timeParam >= lastTime) {
            // Index 0 marks the path's end; real segments start at 1.
            mSamples.push_back(Sample{0, 0.0f});
            continue;
        }
        const std::int32_t index = std::max(SegmentAt(timeParam), 1);
        const SplineNode& from = mNodes[static_cast<std::size_t>(index)];
        const SplineNode& to = mNodes[static_cast<std::size_t>(index + 1)];
        // With five points over a duration of 1, nodes are 0.25 apart: time 0.3 falls in segment 2
        // and gives s = 0.2.
        const float s = (timeParam - from.Time) / (to.Time - from.Time);
        mSamples.push_back(Sample{index, MathUtils::Ease(s, from.EaseIO.x, from.EaseIO.y)});
    }
    mSampledNodes = mNodes.size();
    mSampledMaxPoint = MaxPoint;
    mSampledDuration = Duration;
}

void PathSmooth::SetupSplineInterpolator(const std::vector<Vector3>& pointList) {
    VOR_HOOK(&PathSmooth::SetupSplineInterpolator, this, pointList);
    mNodes.clear();
    m_lastIndex = 0;
    const std::size_t n = pointList.size();
    if (n < 2) {
        return;
    }
    const float step = Duration / static_cast<float>(n - 1);
    // The first point is doubled so that the first segment has a neighbour before it. Three points
    // become five nodes, the real ones at 1 to 3.
    mNodes.push_back(SplineNode{pointList[0], 0.0f, engine::Vector2{0.0f, 1.0f}});
    for (std::size_t k = 0; k < n; ++k) {
        mNodes.push_back(SplineNode{pointList[k], static_cast<float>(k) * step, engine::Vector2{0.0f, 1.0f}});
    }
    mNodes.push_back(mNodes.back());
}

std::int32_t PathSmooth::SegmentAt(float timeParam) {
    VOR_HOOK(&PathSmooth::SegmentAt, this, timeParam);
    const auto count = static_cast<std::int32_t>(mNodes.size());
    // Times are searched in rising order by SmoothPoint; a lower time starts over.
    std::int32_t index = m_lastIndex;
    if (index < 1 || mNodes[static_cast<std::size_t>(index)].Time > timeParam) {
        index = 0;
    }
    // Stops at count - 3, the last real segment, so index + 2 still exists: with 7 nodes the
    // highest result is 4.
    for (std::int32_t c = index + 1; c < count - 2 && mNodes[static_cast<std::size_t>(c)].Time <= timeParam; ++c) {
        index = c;
    }
    m_lastIndex = index;
    return index;
}

Vector3 PathSmooth::GetHermiteAtTime(float timeParam) {
    VOR_HOOK(&PathSmooth::GetHermiteAtTime, this, timeParam);
    const auto count = static_cast<std::int32_t>(mNodes.size());
    // Two points already give four nodes, the fewest a segment needs.
    if (count < 4) {
        return count > 0 ? mNodes.back().Point : Vector3{};
    }
    const SplineNode& last = mNodes[static_cast<std::size_t>(count - 2)];
    if (timeParam >= last.Time) {
        return last.Point;
    }
    std::int32_t index = SegmentAt(timeParam);
    if (index < 1) {
        index = 1; // a time before 0 reads the first segment
    }
    const SplineNode& from = mNodes[static_cast<std::size_t>(index)];
    const SplineNode& to = mNodes[static_cast<std::size_t>(index + 1)];
    const float s = (timeParam - from.Time) / (to.Time - from.Time);
    return GetHermiteInternal(index, MathUtils::Ease(s, from.EaseIO.x, from.EaseIO.y));
}

Vector3 PathSmooth::GetHermiteInternal(std::int32_t idxFirstPoint, float t) const {
    VOR_HOOK(&PathSmooth::GetHermiteInternal, this, idxFirstPoint, t);
    const auto count = static_cast<std::int32_t>(mNodes.size());
    // Without a neighbour on both sides no tangent can be formed, so the nearest existing node's
    // point is returned.
    if (idxFirstPoint < 1 || idxFirstPoint + 2 >= count) {
        return count > 0 ? mNodes[static_cast<std::size_t>(std::min(std::max(idxFirstPoint, 0), count - 1))].Point
                         : Vector3{};
    }
    const Vector3 p0 = mNodes[static_cast<std::size_t>(idxFirstPoint - 1)].Point;
    const Vector3 p1 = mNodes[static_cast<std::size_t>(idxFirstPoint)].Point;
    const Vector3 p2 = mNodes[static_cast<std::size_t>(idxFirstPoint + 1)].Point;
    const Vector3 p3 = mNodes[static_cast<std::size_t>(idxFirstPoint + 2)].Point;
    // Each tangent is half the span between a node's neighbours, so adjoining segments share it
    // and meet without a kink.
    const Vector3 t1 = 0.5f * (p2 - p0);
    const Vector3 t2 = 0.5f * (p3 - p1);
    const float t2p = t * t;
    const float t3p = t2p * t;
    // At t = 0 only h1 is 1, giving p1; at t = 1 only h2 is, giving p2. Halfway the weights are
    // 0.5, 0.5, 0.125 and -0.125.
    const float h1 = 2.0f * t3p - 3.0f * t2p + 1.0f;
    const float h2 = -2.0f * t3p + 3.0f * t2p;
    const float h3 = t3p - 2.0f * t2p + t;
    const float h4 = t3p - t2p;
    return h1 * p1 + h2 * p2 + h3 * t1 + h4 * t2;
}

} // namespace vor
