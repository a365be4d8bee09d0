#pragma once
// A ship's shield. The least the ship unit and the battle modes drive so far: binding, the
// per-frame upkeep, raising and lowering, the server's points and the hit point on its
// surface; the shield's look and timers join with the devices.

#include <cstdint>
#include <memory>

#include "platform/engine/Vector.h"

namespace vor {

class Core;
class ShieldData;

class DefenseController {
public:
    void Initialize(Core* core);
    void Produce();
    void Dispose();

    bool IsEmpty() const { return m_shield == nullptr; }
    bool IsOpen() const { return isProtecting; }
    void SetOpen(bool open) { isProtecting = open; }
    // Raises the shield unless it is up, without readiness tests.
    void LaunchImmediately();
    // Raises it only when it is ready, fully charged and not blocked.
    void Launch();
    void ShutDown();
    // The points the server reports.
    void Refresh(std::int32_t value);
    void ApplyDamage(std::int32_t damage);
    // The hit point on the shield surface, in the shield's local coordinates; without a
    // shield mesh the point itself.
    engine::Vector3 GetLocationPointWithDefense(engine::Vector3 point) const;

    std::int32_t hp = 0;
    std::int32_t maxHp = 0;
    bool isReady = true;
    bool isBlocked = false;
    bool isProtecting = false;

private:
    Core* m_core = nullptr; // the owning ship, which owns this controller
    std::shared_ptr<ShieldData> m_shield;
};

} // namespace vor
