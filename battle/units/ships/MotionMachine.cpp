/*
 * Steers a ship by motion pattern: the current pattern reads the target, point, directions and
 * distances in the engine's MotionData and answers with a path to follow or a direct velocity
 * command. What a pattern reads in Enter stays fixed until it is entered again, while values read
 * in Execute follow each change of the orders. Mobility, DontMove, KeepDistance and Guerrilla
 * return early when the ship's path is synced and leave that path alone. The comparer at the end
 * stands apart from the patterns and sorts ship lists by distance to a transform.
 */
#include "battle/units/ships/MotionMachine.h"

#include <algorithm>
#include <cmath>

#include "battle/rules/FightRange.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/GameMathf.h"
#include "battle/rules/ISceneRoot.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/EngineController.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {

using engine::Vector2;
using engine::Vector3;

// A ship this close to its target has no line of sight to steer along.
constexpr float kOnTarget = 1e-3f;
constexpr float kGuerrillaKeep = 50.0f; // a waypoint nearer than this is used up

// An engine without an owner, or an owner without properties, counts as not synced, so its
// patterns steer as usual.
bool SyncedPath(EngineController* engine) {
    Core* core = engine->Owner();
    const vor::Properties* p = core != nullptr ? core->Properties() : nullptr;
    return p != nullptr && p->syncPath;
}

Vector3 Position(EngineController* engine) {
    return engine->CacheTransform()->position();
}

// Path := the one point.
void SetPath(EngineController* engine, Vector3 point) {
    // Running patterns set a new point again and again, so the earlier points have to go first or
    // they would pile up in front of it.
    engine->Path().Reset();
    engine->Path().AddPoint(point);
}

// Path cleared, heading kept, desired speed 0.
void Hold(EngineController* engine) {
    engine->Path().Reset();
    engine->CalcVelocitySpeedZeroAngular(0.0f);
}

// The target's transform, or none when it is gone.
engine::Transform* TargetTransform(ShipCore* target) {
    return target != nullptr ? target->CacheTransform() : nullptr;
}

} // namespace

bool MotionMachine::IsInState(MotionPattern stateID) const {
    VOR_HOOK(&MotionMachine::IsInState, this, stateID);
    return GetCurrentState() != nullptr &&
           static_cast<std::int32_t>(GetCurrentState()->StateID()) == static_cast<std::int32_t>(stateID);
}

// Drops the target with the distances, so a later pattern cannot act on those of an earlier order.
// Orders for the next pattern must be written after this has run, or the reset wipes them.
void NonePattern::Enter(EngineController* engine) {
    VOR_HOOK(&NonePattern::Enter, this, engine);
    engine->GetMotionData().reset();
}

void ImmobilityPattern::Execute(EngineController* engine) {
    VOR_HOOK(&ImmobilityPattern::Execute, this, engine);
    engine->CalcVelocitySpeedZeroAngular(0.0f);
}

// lockDir is read on each call, so a new direction takes effect without entering the pattern
// again.
void ImmobilityLookPattern::Execute(EngineController* engine) {
    VOR_HOOK(&ImmobilityLookPattern::Execute, this, engine);
    engine->CalcVelocity(engine->GetMotionData().lockDir, 0.0f);
}

// The path is laid once. A point written to MotionData later is not followed until the next Enter,
// since Execute just watches for arrival.
void MoveToPointPattern::Enter(EngineController* engine) {
    VOR_HOOK(&MoveToPointPattern::Enter, this, engine);
    SetPath(engine, engine->GetMotionData().point);
}

void MoveToPointPattern::Execute(EngineController* engine) {
    VOR_HOOK(&MoveToPointPattern::Execute, this, engine);
    if (engine->Path().Arrived()) {
        engine->OnImmobility(false);
    }
}

void DivePattern::Enter(EngineController* engine) {
    VOR_HOOK(&DivePattern::Enter, this, engine);
    diveState = DiveState::Prepare;
}

// Beyond aroundDistance the ship heads straight for the target. Within it, the goal is a spot on a
// circle round the target, worked out afresh on each call, so it moves on as the ship does. When
// the path is synced, or the target is gone or invisible, the last path stays in force.
void MobilityPattern::Execute(EngineController* engine) {
    VOR_HOOK(&MobilityPattern::Execute, this, engine);
    const MotionData& data = engine->GetMotionData();
    ShipCore* target = data.target.get();
    engine::Transform* targetTrans = TargetTransform(target);
    if (SyncedPath(engine) || targetTrans == nullptr || target->IsInvisible()) {
        return;
    }
    const float around = data.aroundDistance;
    m_point = targetTrans->position();
    m_vector = m_point - Position(engine);
    m_distance = m_vector.magnitude();
    if (m_distance > around) {
        SetPath(engine, m_point);
        return;
    }
    // Keeps the division by m_distance below away from zero.
    if (m_distance < kOnTarget) {
        Hold(engine);
        return;
    }
    const Vector3 n = m_vector / m_distance;
    m_direction = Vector3(n.x, 0.0f, n.z);
    // Example: target at the origin, ship at (0, 0, -80). m_direction is (0, 0, 1) and m_cross is
    // (1, 0, 0). A meetDir of (1, 0, 0) gives the sign 1, so h is about (0.71, 0, -0.71), an
    // eighth of a turn round from the ship. A dot product of exactly 0 takes the -1 side.
    m_cross = Vector3::Cross(Vector3::up(), m_direction);
    m_meetSign = Vector3::Dot(data.meetDir, m_cross) > 0.0f ? 1.0f : -1.0f;
    m_crossRight = m_cross * m_meetSign;
    // The slerp of two perpendicular directions at one half is their bisector.
    const Vector3 h = ((-m_direction).normalized() + m_crossRight.normalized()).normalized();
    m_targetRota = Vector3(h.x, 0.0f, h.z);
    // m_distance is at most around here, so r lies between around and 1.01 × around before its
    // fraction is cut. With around at 100, a ship 60 away gets max(100, 61) = 100, and one 99.5
    // away gets 100.5, cut to 100.
    const float r = std::min(std::max(around, m_distance + 0.01f * around), 1.15f * around);
    const auto radius = static_cast<float>(GameMathf::TruncateToInt(r));
    refPoint = m_point + m_targetRota * radius;
    SetPath(engine, refPoint);
}

// A missing target leaves the path as it is, while an invisible one stops the ship.
void DontMovePattern::Execute(EngineController* engine) {
    VOR_HOOK(&DontMovePattern::Execute, this, engine);
    if (SyncedPath(engine)) {
        return;
    }
    const MotionData& data = engine->GetMotionData();
    ShipCore* target = data.target.get();
    engine::Transform* targetTrans = TargetTransform(target);
    if (targetTrans == nullptr) {
        return;
    }
    if (target->IsInvisible()) {
        Hold(engine);
        return;
    }
    m_point = targetTrans->position();
    m_vector = m_point - Position(engine);
    m_distance = m_vector.magnitude();
    if (m_distance > data.keepDistance) {
        // The point on the line to the target that lies keepDistance short of it: from 300 away
        // with a keepDistance of 200, the ship is sent 100 forward.
        m_refPoint = m_point - m_vector / m_distance * data.keepDistance;
        SetPath(engine, m_refPoint);
        return;
    }
    engine->Path().Reset();
    engine->CalcVelocity(data.meetDir, 0.0f);
}

// Fixes the inner edge of the ring; the outer edge is read on each Execute. Entered with a
// keepDistance of 200, the inner edge is 100, and a later change to 150 moves the outer edge
// alone.
void KeepDistancePattern::Enter(EngineController* engine) {
    VOR_HOOK(&KeepDistancePattern::Enter, this, engine);
    m_keepDistance = engine->GetMotionData().keepDistance * 0.5f;
}

// Too far leads to the outer edge, too near leads back out, and in between the ship stands and
// faces meetDir. An invisible target skips the distance tests and ends in that same stand, whereas
// a missing one ends in Hold.
void KeepDistancePattern::Execute(EngineController* engine) {
    VOR_HOOK(&KeepDistancePattern::Execute, this, engine);
    if (SyncedPath(engine)) {
        return;
    }
    const MotionData& data = engine->GetMotionData();
    ShipCore* target = data.target.get();
    engine::Transform* targetTrans = TargetTransform(target);
    if (targetTrans == nullptr) {
        Hold(engine);
        return;
    }
    if (!target->IsInvisible()) {
        m_point = targetTrans->position();
        m_vector = m_point - Position(engine);
        m_distance = m_vector.magnitude();
        if (m_distance < kOnTarget) {
            Hold(engine);
            return;
        }
        if (m_distance > data.keepDistance) {
            m_refPoint = m_point - m_vector / m_distance * data.keepDistance;
            SetPath(engine, m_refPoint);
            return;
        }
        if (m_distance < m_keepDistance) {
            m_direction = m_vector / m_distance;
            m_cross = Vector3::Cross(Vector3::up(), m_direction).normalized();
            // Minus m_direction points from the target back to the ship, and adding m_cross turns
            // it 45 degrees to one side. With the target at the origin, the ship at (0, 0, -40)
            // and m_keepDistance 100, the goal is about (71, 0, -71), so the ship slides sideways
            // while it backs off.
            m_nextDirection = (m_cross - m_direction).normalized();
            m_refPoint = m_point + m_nextDirection * m_keepDistance;
            SetPath(engine, m_refPoint);
            return;
        }
    }
    engine->Path().Reset();
    engine->CalcVelocity(data.meetDir, 0.0f);
}

// Does not ask whether the path is synced, and does not clear the path when it turns the ship.
// With a guardDistance of 0, as after MotionData's reset, no target is near enough to be faced.
void GuardPattern::Execute(EngineController* engine) {
    VOR_HOOK(&GuardPattern::Execute, this, engine);
    const MotionData& data = engine->GetMotionData();
    ShipCore* target = data.target.get();
    engine::Transform* targetTrans = TargetTransform(target);
    if (targetTrans == nullptr || target->IsInvisible()) {
        Hold(engine);
        return;
    }
    m_point = targetTrans->position();
    m_vector = m_point - Position(engine);
    m_distance = m_vector.magnitude();
    if (m_distance < data.guardDistance) {
        engine->CalcVelocity(m_vector.normalized(), 0.0f);
    }
}

// m_lastPoint is not cleared here, so an earlier waypoint can still be taken up again at the first
// decision.
void GuerrillaPattern::Enter(EngineController* engine) {
    VOR_HOOK(&GuerrillaPattern::Enter, this, engine);
    m_guerrillaTimer = 0.0f;
}

void GuerrillaPattern::Execute(EngineController* engine) {
    VOR_HOOK(&GuerrillaPattern::Execute, this, engine);
    if (SyncedPath(engine)) {
        return;
    }
    m_guerrillaTimer += FightTime::deltaTime();
    if (!(m_guerrillaTimer > time)) {
        return;
    }
    // Starting from 0 drops the time beyond the limit, so one long frame leads to one decision.
    m_guerrillaTimer = 0.0f;

    m_counts.fill(0);
    Core* core = engine->Owner();
    ISceneRoot* gm = core != nullptr ? core->GM() : nullptr;
    if (gm != nullptr) {
        // The tests run in a fixed order, so an enemy counts once, for the first quarter that
        // accepts it, and one outside all four is not counted. Without a scene root the counts
        // stay 0, which selects right-top.
        for (const engine::Ref<Core>& ref : gm->GetOppositionArmy(core->GoObject())) {
            Core* enemy = ref.get();
            if (enemy == nullptr || enemy->CacheTransform() == nullptr) {
                continue;
            }
            const Vector3 at = enemy->CacheTransform()->position();
            if (FightRange::InRightTop(at)) {
                ++m_counts[0];
            } else if (FightRange::InRightBottom(at)) {
                ++m_counts[1];
            } else if (FightRange::InLeftTop(at)) {
                ++m_counts[2];
            } else if (FightRange::InLeftBottom(at)) {
                ++m_counts[3];
            }
        }
    }
    // The first of right-top, right-bottom, left-top, left-bottom with the smallest count.
    const auto quarter = static_cast<int>(std::min_element(m_counts.begin(), m_counts.end()) - m_counts.begin());

    const Vector3 at = Position(engine);
    m_curPoint = Vector2(at.x, at.z);
    const Vector3 last(m_lastPoint.x, 0.0f, m_lastPoint.y);
    bool inQuarter = false;
    switch (quarter) {
    case 0:
        inQuarter = FightRange::InRightTop(last);
        break;
    case 1:
        inQuarter = FightRange::InRightBottom(last);
        break;
    case 2:
        inQuarter = FightRange::InLeftTop(last);
        break;
    default:
        inQuarter = FightRange::InLeftBottom(last);
        break;
    }
    // The old waypoint stays while it lies in the chosen quarter and is at least 50 away; at 49 a
    // new one is drawn. A stored (0, 0) counts as no waypoint yet. The y of these Vector2 values
    // is the z of the field.
    const bool keep = !(m_lastPoint.x == 0.0f && m_lastPoint.y == 0.0f) && inQuarter &&
                      Vector2::Distance(m_lastPoint, m_curPoint) >= kGuerrillaKeep;
    if (!keep) {
        Vector3 spread;
        switch (quarter) {
        case 0:
            spread = FightRange::GetRightTop();
            break;
        case 1:
            spread = FightRange::GetRightBottom();
            break;
        case 2:
            spread = FightRange::GetLeftTop();
            break;
        default:
            spread = FightRange::GetLeftBottom();
            break;
        }
        // The spread points come as (x, z, 0).
        m_lastPoint = Vector2(spread.x, spread.y);
    }
    m_point = Vector3(m_lastPoint.x, 0.0f, m_lastPoint.y);
    SetPath(engine, m_point);
}

// Squared distances order ships as plain distances do and save the square root. The not-a-number
// cases return before m_invert is applied, so such ships come first in both directions, and two of
// them tie.
int DistanceComparer::Compare(const Core* x, const Core* y) const {
    VOR_HOOK(&DistanceComparer::Compare, this, x, y);
    const engine::Transform* t = m_trans.get();
    if (t == nullptr || x == nullptr || y == nullptr || x->CacheTransform() == nullptr ||
        y->CacheTransform() == nullptr) {
        return 0;
    }
    const Vector3 from = t->position();
    const float dx = (x->CacheTransform()->position() - from).sqrMagnitude();
    const float dy = (y->CacheTransform()->position() - from).sqrMagnitude();
    const bool nx = std::isnan(dx);
    const bool ny = std::isnan(dy);
    if (nx || ny) {
        return nx == ny ? 0 : (nx ? -1 : 1);
    }
    const int order = dx < dy ? -1 : (dx > dy ? 1 : 0);
    return m_invert ? -order : order;
}

void DistanceComparer::Sort(CoreList& ships, const engine::Transform* t, bool invert) {
    VOR_HOOK(&DistanceComparer::Sort, ships, t, invert);
    // Must come before the sort: Compare calls a missing ship equal to both a near and a far one,
    // which breaks the consistent order std::stable_sort needs. The entries are erased from the
    // caller's own list. With no transform the remaining ships tie and keep their order.
    std::erase_if(ships, [](const engine::Ref<Core>& ship) { return ship.get() == nullptr; });
    const DistanceComparer comparer(t, invert);
    std::stable_sort(ships.begin(), ships.end(), [&comparer](const engine::Ref<Core>& a, const engine::Ref<Core>& b) {
        return comparer.Compare(a.get(), b.get()) < 0;
    });
}

} // namespace vor
