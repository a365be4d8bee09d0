#pragma once
// Where the server's or the other player's reports about a ship land: the ship is marked as
// synced (its AI then takes the reported preference and meet type), its path may be fed by
// the reports, and while it is nearly at rest it turns toward the reported facing.

#include "battle/units/ships/CoreExtensions.h"
#include "battle/units/ships/ShipStatus.h"
#include "platform/engine/math/Vector.h"

namespace vor {

class Core;

class SyncController {
public:
    explicit SyncController(Core* core) : m_core(core) {}

    // A value outside an enumeration is kept as it is; the AI's "any other value" branch
    // takes it.
    void SetSyncState(MeetType meetType, CombatPreferences combatPref);
    void SetSyncPath(bool on);
    // A report with a position, direction or speed that is not finite is refused with an
    // error line and the previous values kept; the position is clamped to the battlefield.
    void SetSyncPoint(engine::Vector3 forward, engine::Vector3 position, float speed);
    void SyncUpdate();

    float Timer() const { return m_timer; }

private:
    float m_syncTime = 1.2f; // seconds a reported facing stays in force
    Core* m_core;            // the owning ship, which owns this controller
    float m_timer = 0.0f;
};

} // namespace vor
