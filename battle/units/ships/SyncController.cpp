/*
 * Stores reported behaviour, facing, position and speed in the ship's Properties, where other code
 * such as AIPattern reads them. SetSyncState has to come first, because SyncUpdate does nothing
 * until the ship is marked as synced. Each accepted point report restarts a short timer, and
 * SyncUpdate turns the ship toward the reported facing only while that timer runs and both the
 * actual and the reported speed are below 1.
 */
#include "battle/units/ships/SyncController.h"

#include <algorithm>
#include <cmath>

#include "battle/rules/FightData.h"
#include "battle/rules/FightRange.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/IBattleFacade.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/ships/Core.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

constexpr float kMaxTurnRate = 45.0f; // degrees per second of engine time
constexpr float kSlerpRate = 35.0f;
constexpr float kWrapGap = 300.0f; // a gap above this is measured the other way round

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

void SyncController::SetSyncState(MeetType meetType, CombatPreferences combatPref) {
    VOR_HOOK(&SyncController::SetSyncState, this, meetType, combatPref);
    vor::Properties* p = m_core->Properties();
    if (p == nullptr) {
        return;
    }
    p->isSyncState = true;
    p->syncMeetType = meetType;
    p->syncCombatPreferences = combatPref;
    // In the five listed battle states syncPath keeps the value it had; in the others it is
    // switched on here.
    switch (IBattleFacade::Instance().getBattleState()) {
    case BattleState::PVP:
    case BattleState::GVG:
    case BattleState::WTF:
    case BattleState::WOLF:
    case BattleState::DUEL:
        break;
    default:
        p->syncPath = true;
        break;
    }
}

void SyncController::SetSyncPath(bool on) {
    VOR_HOOK(&SyncController::SetSyncPath, this, on);
    if (vor::Properties* p = m_core->Properties()) {
        p->syncPath = on;
    }
}

void SyncController::SetSyncPoint(Vector3 forward, Vector3 position, float speed) {
    VOR_HOOK(&SyncController::SetSyncPoint, this, forward, position, speed);
    vor::Properties* p = m_core->Properties();
    if (p == nullptr) {
        return;
    }
    // The test comes before any write, so a refused report changes no field and does not extend
    // the timer either.
    if (!Finite(forward) || !Finite(position) || !std::isfinite(speed)) {
        log::ErrorAt("SyncController.SetSyncPoint", "not a finite report; the previous one is kept");
        return;
    }
    // A report of no direction leaves the facing alone.
    if (forward.sqrMagnitude() > 0.0f) {
        p->syncDirection = forward;
    }
    p->syncPosition = FightRange::ClampGameRange(position, 0.0f);
    p->syncSpeed = speed;
    m_timer = m_syncTime;
}

void SyncController::SyncUpdate() {
    VOR_HOOK(&SyncController::SyncUpdate, this);
    const vor::Properties* p = m_core->Properties();
    if (p == nullptr || !p->isSyncState) {
        return;
    }
    m_timer -= FightTime::deltaTime();
    const EngineController* engine = m_core->Engine();
    engine::Transform* trans = m_core->CacheTransform();
    // The comparisons are negated so that a NaN also ends in the return.
    if (!(m_timer > 0.0f) || engine == nullptr || trans == nullptr || !(engine->currSpeed() < 1.0f) ||
        !(p->syncSpeed < 1.0f)) {
        return;
    }
    const float e = engine::Time::deltaTime();
    const float current = trans->eulerAngles().y;
    const float target = Quaternion::LookRotation(p->syncDirection).eulerAngles().y;
    float gap = std::fabs(current - target);
    // Headings of 350 and 10 degrees differ by 340 on paper, which becomes the true 20.
    if (gap > kWrapGap) {
        gap = 360.0f - gap;
    }
    // The rate is capped by the gap, so the turn eases out: a gap of 20 degrees gives at most 20
    // degrees per second, or 0.4 in a 0.02 s frame.
    const float yaw = Mathf::MoveTowardsAngle(current, target, e * std::min(kMaxTurnRate, gap));
    // The target rotation holds yaw only, so any pitch or roll is drawn back to zero as well. At
    // 0.02 s the blend covers 0.7 of the way.
    trans->SetRotation(Quaternion::Slerp(trans->rotation(), Quaternion::Euler(0.0f, yaw, 0.0f), e * kSlerpRate));
}

} // namespace vor
