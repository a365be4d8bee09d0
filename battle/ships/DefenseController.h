#pragma once
// A ship's shield. Holds what the battle modes use so far: the server's points, raising and
// lowering, and the hit point on its surface; the shield's look and timers join with the ships.

#include <algorithm>
#include <cstdint>

#include "platform/engine/Vector.h"

namespace vor {

class Core;

class DefenseController {
public:
    explicit DefenseController(Core* core) : m_core(core) {}

    Core* Owner() const { return m_core; }
    // Raises the shield unless it is up, without readiness tests.
    void LaunchImmediately() { isProtecting = true; }
    // Raises it only when it is ready, fully charged and not blocked.
    void Launch() {
        if (isReady && hp >= maxHp && !isBlocked) {
            isProtecting = true;
        }
    }
    void ShutDown() { isProtecting = false; }
    // The points the server reports.
    void Refresh(std::int32_t value) { hp = value; }
    void ApplyDamage(std::int32_t damage) {
        hp = static_cast<std::int32_t>(std::clamp<std::int64_t>(static_cast<std::int64_t>(hp) - damage, 0, maxHp));
    }
    // The hit point on the shield surface, in the shield's local coordinates; without a
    // shield mesh the point itself.
    engine::Vector3 GetLocationPointWithDefense(engine::Vector3 point) const { return point; }

    std::int32_t hp = 0;
    std::int32_t maxHp = 0;
    bool isReady = true;
    bool isBlocked = false;
    bool isProtecting = false;

private:
    Core* m_core; // the owning ship, which owns this controller
};

} // namespace vor
