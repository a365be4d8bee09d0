#pragma once
// The ground waypoints a ship follows, optionally ending at a target unit. It chooses the
// waypoint to head for and when one counts as passed; it never moves the ship. The list is
// reused across resets, so following a path allocates nothing once it has grown.

#include <cstdint>
#include <vector>

#include "platform/engine/core/Object.h"
#include "platform/engine/math/Vector.h"

namespace vor {

class ShipCore;

class EnginePath {
public:
    EnginePath();

    const std::vector<engine::Vector3>& Points() const { return m_pathData; }
    std::int32_t Index() const { return m_currIndex; }
    ShipCore* Target() const { return m_target.get(); }
    bool HasTarget() const { return m_target.get() != nullptr; }
    bool HasPoint() const { return !m_pathData.empty(); }
    bool Arrived() const { return m_currIndex >= static_cast<std::int32_t>(m_pathData.size()); }
    bool IsRuning() const { return m_running; }
    bool IsCustom() const { return m_isCustom; }
    bool IsEditing() const { return m_isEditing; }

    void BeginEdit() { m_isEditing = true; }
    // The last drawn point becomes the finger's latest position.
    void EndEdit();
    // Points added to a path that has started but is still at index 0 (it started empty)
    // make it start afresh at the next GetPoint, so no entry before the first is read. A
    // point that is not finite (the server's or the other player's) is refused with an
    // error line; AddPoints then takes none of the list.
    void AddPoint(engine::Vector3 pos);
    void AddPoints(const std::vector<engine::Vector3>& list);
    void AddTarget(ShipCore* target) { m_target = target; }
    void ClearTarget() { m_target.reset(); }

    // Advances along the path for a ship at pos that counts a waypoint within maxD as
    // reached; answers the waypoint to head for.
    engine::Vector3 GetPoint(float maxD, engine::Vector3 pos);
    // The length from the current waypoint to the end, plus the gap to the target, is
    // longer than length.
    bool JudgeRemainLength(float length) const;
    // The editing flag and LastPoint stay.
    void Reset();

    engine::Vector3 LastPoint;

private:
    void RestartIfStalled();

    engine::Vector3 m_cachePoint;
    std::vector<engine::Vector3> m_pathData;
    engine::Ref<ShipCore> m_target;
    std::int32_t m_currIndex = 0;
    bool m_running = false;
    bool m_isEditing = false;
    bool m_isCustom = false;
};

} // namespace vor
