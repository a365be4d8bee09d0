#pragma once
// The path a ship's engine follows: the points the player drew, in order.

#include <vector>

#include "platform/engine/Vector.h"

namespace vor {

class EnginePath {
public:
    // The list holds at least one point.
    bool HasPoint() const { return !m_points.empty(); }
    void AddPoint(engine::Vector3 point) { m_points.push_back(point); }
    void Clear() { m_points.clear(); }

private:
    std::vector<engine::Vector3> m_points;
};

} // namespace vor
