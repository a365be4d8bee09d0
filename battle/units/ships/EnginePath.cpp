/*
 * Keeps a list of waypoints and hands out, call by call, the one a ship should head for. The walk
 * begins lazily: the first GetPoint on a filled list puts the ship's own position in front, and
 * from then on m_currIndex names the waypoint ahead and the entry before it the start of the
 * current segment. JudgeRemainLength measures from that same index.
 */
#include "battle/units/ships/EnginePath.h"

#include <algorithm>
#include <cmath>

#include "battle/units/ships/ShipCore.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {

using engine::Vector3;

constexpr float kSkipAngle = 25.0f; // degrees off a segment at which its start is passed by

// A NaN or infinite coordinate would make every distance test in GetPoint fail, so such a waypoint
// could not be reached by closeness.
bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

EnginePath::EnginePath() {
    m_pathData.reserve(8);
}

void EnginePath::EndEdit() {
    VOR_HOOK(&EnginePath::EndEdit, this);
    if (m_isEditing && !m_pathData.empty()) {
        m_pathData.back() = LastPoint;
    }
    m_isEditing = false;
}

void EnginePath::RestartIfStalled() {
    VOR_HOOK(&EnginePath::RestartIfStalled, this);
    if (m_running && m_currIndex == 0) {
        m_running = false;
    }
}

void EnginePath::AddPoint(Vector3 pos) {
    VOR_HOOK(&EnginePath::AddPoint, this, pos);
    if (!Finite(pos)) {
        log::ErrorAt("EnginePath.AddPoint", "not a finite point; left out");
        return;
    }
    RestartIfStalled();
    m_pathData.push_back(pos);
}

void EnginePath::AddPoints(const std::vector<Vector3>& list) {
    VOR_HOOK(&EnginePath::AddPoints, this, list);
    if (!std::all_of(list.begin(), list.end(), Finite)) {
        log::ErrorAt("EnginePath.AddPoints", "a point is not finite; the list is left out");
        return;
    }
    RestartIfStalled();
    m_pathData.insert(m_pathData.end(), list.begin(), list.end());
    m_isCustom = true;
}

Vector3 EnginePath::GetPoint(float maxD, Vector3 pos) {
    VOR_HOOK(&EnginePath::GetPoint, this, maxD, pos);
    if (!m_running) {
        m_running = true;
        m_cachePoint = pos;
        m_currIndex = 0;
        if (!m_pathData.empty()) {
            m_currIndex = 1;
            m_pathData.insert(m_pathData.begin(), pos);
        }
        if (m_pathData.size() >= 3) {
            const Vector3 p1 = m_pathData[1];
            const Vector3 p2 = m_pathData[2];
            // The first waypoint is left out when the ship is on it, past it or would turn sharply
            // there: from (0,0,0) over (10,0,0) to (10,0,10) the angle is 90, so the walk starts
            // at index 2.
            if (Vector3::Angle(pos - p1, p1 - p2) > kSkipAngle || Vector3::Distance(pos, p1) < maxD) {
                m_currIndex = 2;
            }
        }
    }
    const auto count = static_cast<std::int32_t>(m_pathData.size());
    if (m_currIndex < count) {
        const Vector3 a = m_pathData[m_currIndex - 1];
        const Vector3 b = m_pathData[m_currIndex];
        // Set before the index moves, so a newly chosen waypoint shows from the next call and a
        // finished path keeps answering its last one.
        m_cachePoint = b;
        if (Vector3::Distance(pos, b) < maxD) {
            ++m_currIndex;
        } else {
            const float offSegment = Vector3::Angle(b - a, b - pos);
            if (offSegment > kSkipAngle && m_currIndex + 1 < count) {
                const Vector3 c = m_pathData[m_currIndex + 1];
                // A ship that overshot b goes on to c instead of turning back. With a, b, c at x =
                // 0, 10, 20, maxD 1 and the ship at (12,0,1), b is 153 degrees off and c only 7,
                // so the index advances.
                if (Vector3::Angle(c - b, c - pos) < offSegment) {
                    ++m_currIndex;
                }
            }
        }
    }
    return m_cachePoint;
}

bool EnginePath::JudgeRemainLength(float length) const {
    VOR_HOOK(&EnginePath::JudgeRemainLength, this, length);
    float sum = 0.0f;
    const auto count = static_cast<std::int32_t>(m_pathData.size());
    // The ship's own distance to the current waypoint is not counted. Gaps of 30 and 40 plus a
    // target 20 beyond the end make 90, which exceeds 80 only through the target.
    for (std::int32_t i = m_currIndex; i + 1 < count; ++i) {
        sum += Vector3::Distance(m_pathData[i], m_pathData[i + 1]);
        if (sum > length) {
            return true;
        }
    }
    ShipCore* target = m_target.get();
    if (target != nullptr && !m_pathData.empty() && target->CacheTransform() != nullptr) {
        sum += Vector3::Distance(m_pathData.back(), target->CacheTransform()->position());
    }
    return sum > length;
}

void EnginePath::Reset() {
    VOR_HOOK(&EnginePath::Reset, this);
    m_pathData.clear();
    m_target.reset();
    m_currIndex = 0;
    m_running = false;
    m_isCustom = false;
}

} // namespace vor
