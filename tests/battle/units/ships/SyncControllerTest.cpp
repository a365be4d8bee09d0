/*
 * Drives a ship's sync controller through reports of where another copy of the ship is heading,
 * and reads the outcome from the ship's yaw, its Properties and the timer. SetSyncState first puts
 * the ship in sync. SetSyncPoint then stores a direction, position and speed, and the following
 * frames turn the ship towards that direction while it is at rest and the report is still in
 * force. Engine::Step runs those frames, and some tests call SyncUpdate directly to act between
 * them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "battle/rules/FightTime.h"
#include "battle/units/ships/SyncController.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/math/Mathf.h"
#include "tests/battle/units/ships/ShipTestSupport.h"

namespace vor {
namespace {

using engine::Engine;
using engine::Vector3;
using test::ShipTest;

// Yaw runs from +z towards +x, so 0 gives {0, 0, 1} and 90 gives {1, 0, 0}.
Vector3 Heading(float yawDegrees) {
    const float r = yawDegrees * engine::Mathf::Deg2Rad;
    return {std::sin(r), 0.0f, std::cos(r)};
}

// The angle reads from 0 up to 360, so one degree to the left of the start shows as 359, not -1.
float Yaw(const Core* core) {
    return core->CacheTransform()->eulerAngles().y;
}

class SyncControllerTest : public ShipTest {
protected:
    Core* SyncedShip() {
        Core* core = Ship({});
        core->Sync()->SetSyncState(MeetType::Positive, CombatPreferences::Guard);
        return core;
    }
};

TEST_F(SyncControllerTest, SyncStateAndPathByBattleType) {
    Core* core = SyncedShip();
    // Held by reference, so the checks further down see each later change without fetching it
    // again.
    const vor::Properties& p = *core->Properties();
    EXPECT_TRUE(p.isSyncState);
    EXPECT_EQ(p.syncCombatPreferences, CombatPreferences::Guard);
    EXPECT_TRUE(p.syncPath);
    // Path syncing was on after SyncedShip, so it is put out here. The loop below then shows that
    // SetSyncState does not switch it back on in these battle types.
    core->Sync()->SetSyncPath(false);

    for (BattleState state :
         {BattleState::PVP, BattleState::GVG, BattleState::WTF, BattleState::WOLF, BattleState::DUEL}) {
        fight.battleState = state;
        GameProxy::Instance().SetGameData(&fight);
        core->Sync()->SetSyncState(MeetType::RightWing, CombatPreferences::Mobility);
        EXPECT_FALSE(p.syncPath) << static_cast<int>(state);
    }
    fight.battleState = BattleState::PVE;
    core->Sync()->SetSyncState(MeetType::RightWing, CombatPreferences::Mobility);
    EXPECT_TRUE(p.syncPath);
    EXPECT_EQ(p.syncMeetType, MeetType::RightWing);
}

TEST_F(SyncControllerTest, TurnsTowardTheReportAlongTheShorterArc) {
    struct Case {
        float reported;
        float yawAfter; // one frame of 0.1 s from yaw 0
    };
    // A frame covers the arc times the frame time, at most 45 degrees a second. 350 is 10 to the
    // left: 10 * 0.1 = 1, so 359. 200 is 160 to the left: 16 is cut to 4.5, so 355.5. 30 gives 3.
    for (const Case& c : std::vector<Case>{{350.0f, 359.0f}, {200.0f, 355.5f}, {30.0f, 3.0f}}) {
        Core* core = SyncedShip();
        core->Sync()->SetSyncPoint(Heading(c.reported), {}, 0.0f);
        Engine::Step(0.1f);
        EXPECT_NEAR(Yaw(core), c.yawAfter, 0.05f) << c.reported;
        engine::Object::DestroyImmediate(core->gameObject());
    }
}

TEST_F(SyncControllerTest, NoTurnWhenMovingOrReportedMoving) {
    Core* moving = SyncedShip();
    moving->Engine()->SetCurrSpeed(30.0f);
    moving->Sync()->SetSyncPoint(Heading(90), {}, 0.0f);
    Core* reported = SyncedShip();
    reported->Sync()->SetSyncPoint(Heading(90), {}, 1.5f);
    Core* unsynced = Ship({});
    unsynced->Sync()->SetSyncPoint(Heading(90), {}, 0.0f);
    Core* reportedOne = SyncedShip();
    reportedOne->Sync()->SetSyncPoint(Heading(90), {}, 1.0f);
    // SyncUpdate called by hand has no frame of its own. With no frame run before it, a yaw of 0
    // would prove nothing.
    Engine::Step(0.1f); // the frame times a direct turn below counts
    Core* atOne = SyncedShip();
    atOne->Engine()->SetCurrSpeed(1.0f);
    atOne->Sync()->SetSyncPoint(Heading(90), {}, 0.0f);
    atOne->Sync()->SyncUpdate(); // before the engine slows it below 1
    EXPECT_EQ(atOne->Engine()->currSpeed(), 1.0f);
    EXPECT_NEAR(Yaw(atOne), 0.0f, 1e-3f) << "speed 1 is not at rest";
    EXPECT_NEAR(Yaw(reportedOne), 0.0f, 1e-3f) << "nor is a reported speed of 1";
    EXPECT_NEAR(Yaw(moving), 0.0f, 1e-3f);
    EXPECT_NEAR(Yaw(reported), 0.0f, 1e-3f);
    EXPECT_NEAR(Yaw(unsynced), 0.0f, 1e-3f);
}

TEST_F(SyncControllerTest, ReportStaysInForceFor1_2SecondsOfBattleTime) {
    Core* core = SyncedShip();
    // At the cap a frame turns 45 * 0.25 = 11.25 degrees, so four make 45. The fifth frame brings
    // the time to 1.25 s, past 1.2, and turns nothing.
    core->Sync()->SetSyncPoint(Heading(120), {}, 0.0f);
    for (int i = 0; i < 4; ++i) {
        Engine::Step(0.25f); // 11.25 degrees a frame
    }
    const float turned = Yaw(core);
    EXPECT_NEAR(turned, 45.0f, 0.1f);
    Engine::Step(0.25f);
    Engine::Step(0.25f);
    EXPECT_NEAR(Yaw(core), turned, 1e-3f);

    // A paused battle does not run the timer down, and a turn still finishes on engine time.
    core->Sync()->SetSyncPoint(Heading(90), {}, 0.0f);
    FightTime::timeScale = 0.0f;
    for (int i = 0; i < 40; ++i) {
        Engine::Step(0.25f);
        core->Sync()->SyncUpdate();
    }
    EXPECT_NEAR(Yaw(core), 90.0f, 0.1f);
    EXPECT_NEAR(core->Sync()->Timer(), 1.2f, 1e-6f);
}

TEST_F(SyncControllerTest, RefusesReportsThatAreNotFinite) {
    Core* core = SyncedShip();
    const vor::Properties& p = *core->Properties();
    core->Sync()->SetSyncPoint(Heading(90), {10, 0, 20}, 0.5f);
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Case {
        Vector3 forward;
        Vector3 position;
        float speed;
    };
    // One bad value refuses the whole report. The good values beside it differ from the stored
    // ones, such as position {} against {10, 0, 20}, so a report taken in part would show.
    for (const Case& c : std::vector<Case>{
             {{nan, 0, 1}, {}, 0}, {{0, 0, 1}, {inf, 0, 0}, 0}, {{0, 0, 1}, {}, nan}, {{0, 0, 1}, {}, -inf}}) {
        core->Sync()->SetSyncPoint(c.forward, c.position, c.speed);
        EXPECT_EQ(p.syncPosition, (Vector3{10, 0, 20}));
        EXPECT_EQ(p.syncSpeed, 0.5f);
        EXPECT_NEAR(p.syncDirection.x, 1.0f, 1e-6f);
    }
    core->Sync()->SetSyncPoint({}, {5000, 0, -5000}, 0.0f); // no direction: the facing stays
    EXPECT_NEAR(p.syncDirection.x, 1.0f, 1e-6f);
    EXPECT_EQ(p.syncPosition, (Vector3{1000, 0, -1000})); // clamped to the battlefield
}

} // namespace
} // namespace vor
