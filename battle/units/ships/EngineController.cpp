/*
 * Steers and moves a ship by separating wishes from motion. The order methods, whose names begin
 * with On, fill the motion data and switch the pattern; steering code records a wanted direction
 * and speed through Drive; UpdateMovement then turns the transform and changes the speed towards
 * them. Move runs the whole chain per tick in a fixed order, as later steps read the limits and
 * wishes set by earlier ones. It does nothing until Initialize has built the motion machine.
 */
#include "battle/units/ships/EngineController.h"

#include <algorithm>
#include <cmath>

#include "battle/rules/FightData.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/GameMathf.h"
#include "battle/rules/IBattleFacade.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/units/effects/BufferProperties.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/MotionMachine.h"
#include "battle/units/ships/ShipExtensions.h"
#include "core/util/GUtility.h"
#include "core/util/HelpTools.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/core/Template.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

constexpr float kSlowTurnFactor = 0.3f;  // of the cruise speed, for a waypoint off the bow
constexpr float kYawRate = 55.0f;        // degrees per turn-rate unit and second of engine time
constexpr float kDarkNozzleSpeed = 0.5f; // below this a pending shut-down darkens the nozzles
constexpr float kStillSpeed = 1.0f;      // at or below this the ship does not move
constexpr std::int32_t kTitan = 7;       // SpaceshipType.titan
constexpr float kNoDirection = 1e-12f;   // squared length below which a direction is none

// The result is not normalized again: a forward vector that is pitched up or down comes out
// shorter than one.
Vector3 Flat(Vector3 v) {
    return {v.x, 0.0f, v.z};
}

// The yaw in degrees, in [0, 360), of the rotation looking along a flat direction: what
// LookRotation(dir).eulerAngles().y gives, without building the rotation.
float FlatYaw(Vector3 dir) {
    if (dir.x == 0.0f && dir.z == 0.0f) {
        return 0.0f;
    }
    // The x part goes first, so the angle is measured from +z towards +x: (1, 0, 0) gives 90, and
    // (-1, 0, 0) gives -90, which becomes 270.
    const float yaw = std::atan2(dir.x, dir.z) * Mathf::Rad2Deg;
    return yaw < 0.0f ? yaw + 360.0f : yaw;
}

// The two-sided modes, in which the other side's ships move by sync alone.
bool TwoSidedBattle(BattleState state) {
    switch (state) {
    case BattleState::PVP:
    case BattleState::GVG:
    case BattleState::WTF:
    case BattleState::WOLF:
    case BattleState::DUEL:
        return true;
    default:
        return false;
    }
}

} // namespace

int EngineController::TINT_COLOR_ID() {
    VOR_HOOK(&EngineController::TINT_COLOR_ID);
    // The static local makes the shader name lookup happen once for the whole program.
    static const int id = engine::Shader::PropertyToID("_TintColor");
    return id;
}

// The engine nodes are collected here, before Initialize. Without a transform the list stays
// empty, and SetTrail and SetDamaged then return early.
EngineController::EngineController(engine::Transform* trans) : m_trans(trans) {
    if (trans != nullptr) {
        // Starting with the present heading keeps the ship from turning before it has received an
        // order.
        m_desiredDir = Flat(trans->forward());
        Common::HelpTools::FindTransforms(trans, FightDefines::ShipEngineNode, m_engineTrans);
    }
    m_engineAnimator.reserve(m_engineTrans.size());
}

EngineController::~EngineController() = default;

void EngineController::Initialize(Core* core) {
    VOR_HOOK(&EngineController::Initialize, this, core);
    m_core = core;
    // The machine keeps a pointer to this controller, so the controller must stay at its address
    // while the machine lives.
    m_motionMachine = std::make_unique<MotionMachine>(this);
    for (const auto* registered : {m_motionMachine->RegisterState(std::make_unique<ImmobilityPattern>()),
                                   m_motionMachine->RegisterState(std::make_unique<MoveToPointPattern>()),
                                   m_motionMachine->RegisterState(std::make_unique<MobilityPattern>()),
                                   m_motionMachine->RegisterState(std::make_unique<MobilityWithHeadPattern>()),
                                   m_motionMachine->RegisterState(std::make_unique<MoveToRearPattern>()),
                                   m_motionMachine->RegisterState(std::make_unique<MoveToWingPattern>()),
                                   m_motionMachine->RegisterState(std::make_unique<KeepDistancePattern>()),
                                   m_motionMachine->RegisterState(std::make_unique<DivePattern>()),
                                   m_motionMachine->RegisterState(std::make_unique<NonePattern>()),
                                   m_motionMachine->RegisterState(std::make_unique<ImmobilityLookPattern>()),
                                   m_motionMachine->RegisterState(std::make_unique<GuardPattern>()),
                                   m_motionMachine->RegisterState(std::make_unique<GuerrillaPattern>()),
                                   m_motionMachine->RegisterState(std::make_unique<DontMovePattern>())}) {
        // A refused registration is logged and the setup goes on with the remaining patterns.
        if (registered == nullptr) {
            VOR_ERROR("a motion pattern is registered twice");
        }
    }
    m_motionState = MotionPattern::None;
    // Calls the machine directly, without the checks in changeState, so that the first pattern is
    // entered in any case.
    m_motionMachine->ChangeState(MotionPattern::None);
    // Set last, because Move uses the machine without a null test and relies on this flag.
    m_isInitialized = true;
}

void EngineController::SetTrail(const engine::Template* trailTemplate, engine::Color color) {
    VOR_HOOK(&EngineController::SetTrail, this, trailTemplate, color);
    // Kept even when there is no template or node to paint.
    m_trailColor = color;
    if (trailTemplate == nullptr || m_engineTrans.empty()) {
        return;
    }
    m_engineAnimator.clear();
    m_engineRender.clear();
    for (const auto& node : m_engineTrans) {
        engine::Transform* t = node.get();
        if (t == nullptr) {
            continue;
        }
        engine::GameObject* trail = engine::Object::Instantiate(*trailTemplate, t);
        trail->transform()->SetLocalPosition(Vector3::zero());
        trail->SetActive(true);
        // The search starts at the node, not at the new trail, and includes inactive children, so
        // parts that were already under the node are driven and tinted too.
        if (auto* animator = t->gameObject()->GetComponentInChildren<engine::Animator>(true)) {
            m_engineAnimator.emplace_back(animator);
        }
        for (engine::Renderer* r : t->gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
            m_engineRender.emplace_back(r);
        }
    }
    // Makes the next Launch paint the colour once more, in addition to the pass below.
    is_refresh_render = true;
    for (const auto& r : m_engineRender) {
        GUtility::SetRenderColor(r.get(), TINT_COLOR_ID(), color);
    }
}

void EngineController::SetDamaged(const engine::Template* damagedTemplate) {
    VOR_HOOK(&EngineController::SetDamaged, this, damagedTemplate);
    if (damagedTemplate == nullptr || m_engineTrans.empty()) {
        return;
    }
    m_engineDamageds.clear();
    for (const auto& node : m_engineTrans) {
        engine::Transform* t = node.get();
        if (t == nullptr) {
            continue;
        }
        engine::GameObject* effect = engine::Object::Instantiate(*damagedTemplate, t);
        effect->transform()->SetLocalPosition(Vector3::zero());
        effect->transform()->SetLocalRotation(Quaternion::identity());
        // The effects are created ahead of time but stay hidden until ActiveDamaged shows them.
        effect->SetActive(false);
        m_engineDamageds.emplace_back(effect);
    }
}

void EngineController::ActiveDamaged(bool state) {
    VOR_HOOK(&EngineController::ActiveDamaged, this, state);
    for (const auto& effect : m_engineDamageds) {
        if (effect) {
            effect->SetActive(true);
        }
    }
}

// Destroys the damage effects alone and leaves trails and nodes in place. Clearing the list makes
// a second call do nothing.
void EngineController::Dispose() {
    VOR_HOOK(&EngineController::Dispose, this);
    for (const auto& effect : m_engineDamageds) {
        // An effect can already be gone together with its parent node, so each reference is
        // tested.
        if (effect) {
            engine::Object::Destroy(effect.get());
        }
    }
    m_engineDamageds.clear();
}

void EngineController::Launch() {
    VOR_HOOK(&EngineController::Launch, this);
    for (const auto& node : m_engineTrans) {
        if (node) {
            node->gameObject()->SetActive(true);
        }
    }
    m_switch = true;
    // Cancels a shut-down still waiting for the ship to slow down; otherwise UpdateNozzles would
    // darken a relaunched ship that is still below the speed limit.
    m_shutdownEngine = false;
    // The flag is cleared here, so the renderers are repainted by the first Launch after SetTrail
    // and not by later ones.
    if (is_refresh_render) {
        is_refresh_render = false;
        for (const auto& r : m_engineRender) {
            GUtility::SetRenderColor(r.get(), TINT_COLOR_ID(), m_trailColor);
        }
    }
}

// Does not stop the ship at once: with m_switch off UpdateMovement lets the speed run down, and
// UpdateNozzles turns the nozzles off when it is low enough.
void EngineController::ShutDown() {
    VOR_HOOK(&EngineController::ShutDown, this);
    m_shutdownEngine = true;
    m_switch = false;
}

// Follows the nose of the ship, including any pitch, and reports the stored speed. At 0.8 it is
// not zero, although UpdateMovement no longer shifts the ship.
Vector3 EngineController::velocity() const {
    VOR_HOOK(&EngineController::velocity, this);
    return m_trans ? m_trans->forward() * m_currSpeed : Vector3::zero();
}

void EngineController::Move() {
    VOR_HOOK(&EngineController::Move, this);
    if (!m_isInitialized || !m_trans) {
        return;
    }
    // Must come first: the path step reads the new acceleration and maximum speed.
    RefreshProperties();
    UpdatePathPoint();
    // Runs after the path step, so a wish that a pattern gives through Drive replaces the one from
    // the path.
    m_motionMachine->Update();
    UpdateAnimators();
    UpdateMovement();
    // Comes last, so that the nozzles are judged by the speed of this tick.
    UpdateNozzles();
}

void EngineController::RefreshProperties() {
    VOR_HOOK(&EngineController::RefreshProperties, this);
    const SpaceshipData* data = m_core != nullptr ? m_core->Data() : nullptr;
    // Without ship data the limits of the last tick stay in force.
    if (data == nullptr) {
        return;
    }
    // Default objects replace missing buffs or properties, so the formulas below need no null
    // tests.
    static const BufferProperties kNoBuffs{};
    static const vor::Properties kNoProperties{};
    const BufferProperties& buffs = m_core->bufferProperties() != nullptr ? *m_core->bufferProperties() : kNoBuffs;
    const vor::Properties& props = m_core->Properties() != nullptr ? *m_core->Properties() : kNoProperties;

    m_propulsion = GameMathf::Calculate(data->propulsion, buffs.propulsionRange, 0.0f);
    // Without a positive mass there is no propulsion bound (and no 0 / 0).
    float bound = static_cast<float>(data->maxMoveSpeed);
    if (data->mass > 0) {
        // The lower limit wins. A propulsion of 50 and a mass of 20 allow 50 * 80 / 20 = 200, so a
        // maxMoveSpeed of 150 holds; with a mass of 40 the bound is 100.
        bound = std::min(bound, static_cast<float>(m_propulsion) * 80.0f / static_cast<float>(data->mass));
    }
    // The percentage is applied after the minimum, so it acts on whichever limit won.
    m_maxSpeed = GameMathf::Calculate(bound, 0.0f, buffs.moveSpeedPercent);
    const auto propulsionRange = static_cast<float>(buffs.propulsionRange);
    // Drops the old ceiling when a buff changed, but not while the ship is faster than the new
    // maximum. With a moveSpeedBase of 1, if a slow cuts 100 to 60 at a speed of 90, the ceiling
    // stays at 100 and the ship brakes gradually instead of being clamped to 60. The cached buff
    // values stay unequal meanwhile, so the test succeeds once the speed is down to 60.
    if ((buffs.moveSpeedPercent != m_cacheMoveSpeedPercent || propulsionRange != m_cachePropulsionRange) &&
        m_maxSpeed >= m_currSpeed) {
        m_cacheMoveSpeedPercent = buffs.moveSpeedPercent;
        m_cachePropulsionRange = propulsionRange;
        m_maxSpeedCache = 0.0f;
    }
    m_maxSpeedCache = std::max(m_maxSpeed, m_maxSpeedCache) * props.moveSpeedBase;

    m_maxAngularSpeed =
        static_cast<float>(GameMathf::Calculate(data->roteSpeed, buffs.rotateSpeedRange, buffs.moveSpeedPercent)) *
        props.rotateSpeedBase;
    // While the lock is not finished the turn rate is first scaled and then shifted: 40 with a
    // factor of 0.5 and an offset of 5 gives 25.
    if (!m_core->IsFininshedLock()) {
        m_maxAngularSpeed =
            m_maxAngularSpeed * props.rotateSpeedLockFacter + static_cast<float>(props.rotateSpeedLockInt);
    }
    // A zero roll limit makes the bank angle in UpdateMovement zero, so these ships turn level.
    if (data->subType == kTitan) {
        m_maxRollAngular = 0.0f;
    }
    // Both rates follow the speed ceiling: at 100 the ship gains 40 and loses 33 per unit of
    // battle time. The absolute value keeps them from turning negative.
    m_acceleration = std::fabs(m_maxSpeedCache) * 0.4f;
    m_deceleration = std::fabs(m_maxSpeedCache) * 0.33f;

    m_avgTimer += FightTime::deltaTime();
    m_avgCounter += 1.0f;
    m_avgTotalSpeed += m_currSpeed;
    // Averages the samples of a window slightly longer than one time unit, each tick weighing the
    // same: speeds of 10, 20 and 30 give 20. Between windows m_avgSpeed holds the last result, and
    // the counter is at least one here, so the division is defined.
    if (m_avgTimer > 1.0f) {
        m_avgSpeed = m_avgTotalSpeed / m_avgCounter;
        m_avgTimer = 0.0f;
        m_avgCounter = 0.0f;
        m_avgTotalSpeed = 0.0f;
    }
}

void EngineController::UpdatePathPoint() {
    VOR_HOOK(&EngineController::UpdatePathPoint, this);
    const Vector3 position = m_trans->position();
    // Taking the larger value gives a ship at rest a distance above zero to look ahead, as long as
    // it can accelerate.
    m_maxD = std::max(m_currSpeed, m_acceleration);
    m_pathPoint = m_enginePath.GetPoint(m_maxD, position);
    if (m_enginePath.Arrived()) {
        // On arrival the heading is held and the wanted speed is zero, so the ship brakes with its
        // normal deceleration.
        CalcVelocitySpeedZeroAngular(0.0f);
        return;
    }
    m_desireDirection = Flat(m_pathPoint - position);
    m_anglehh = Vector3::Angle(Flat(m_forward.Of(m_trans->rotation())), m_desireDirection);
    // The angle to the waypoint is compared with the turn rate. With a rate of 30 and a maximum of
    // 100, a point 45 degrees off is approached at 30, one 20 degrees off at 100. Slowing down
    // tightens the curve.
    const float speed = m_anglehh > m_maxAngularSpeed ? m_maxSpeed * kSlowTurnFactor : m_maxSpeed;
    CalcToPointSpeed(m_desireDirection, speed);
}

void EngineController::UpdateAnimators() {
    VOR_HOOK(&EngineController::UpdateAnimators, this);
    const int power = FightDefines::Hash().PowerAniamtionParameterHash;
    // The ratio is clamped because the speed can exceed m_maxSpeed while the cached ceiling is
    // higher. A maximum of zero would otherwise divide by zero.
    const float value = m_maxSpeed > 0.0f ? Mathf::Clamp01(m_currSpeed / m_maxSpeed) : 0.0f;
    for (const auto& ref : m_engineAnimator) {
        engine::Animator* animator = ref.get();
        // An animator that is not initialized yet is passed over and gets the value on a later
        // tick.
        if (animator != nullptr && animator->isInitialized()) {
            animator->SetFloat(power, value);
        }
    }
}

void EngineController::UpdateMovement() {
    VOR_HOOK(&EngineController::UpdateMovement, this);
    const float t = FightTime::deltaOffsetTime();
    // The world rotation, read once: forward, heading and the turn all start from it.
    const Quaternion rotation = m_trans->rotation();
    // Read before the turn, so the step at the end of this method follows the heading the ship had
    // when the tick began.
    m_curForward = Flat(m_forward.Of(rotation));
    // A missing core or switch object counts as permission to move.
    const bool moveSwitch = m_core == nullptr || m_core->Switch() == nullptr || m_core->Switch()->moveSwitch;
    if (moveSwitch) {
        // Only the heading of the euler angles steers.
        const float yaw = rotation.eulerAngleY();
        // The engine's own frame time: the battle clock's speed and pause do not scale the yaw.
        m_updateAngleY = Mathf::MoveTowardsAngle(yaw, FlatYaw(m_desiredDir),
                                                 m_maxAngularSpeed * engine::Time::deltaTime() * kYawRate);
        m_updateAngle = Vector3::Angle(m_curForward, m_desiredDir);
        // The bank grows with the angle still to turn and is full once that angle reaches the turn
        // rate. An angle of 15 at a rate of 60 gives 0.25, which makes 10 degrees of a 40 degree
        // roll limit. A rate of zero is caught before the division.
        m_updateRollPercent = m_maxAngularSpeed == 0.0f ? 0.0f : Mathf::Clamp01(m_updateAngle / m_maxAngularSpeed);
        // The cross product tells the side of the turn: heading along +z and wanting +x gives y =
        // -1 and thus a negative roll. Straight ahead yields 1, which does not matter because the
        // angle is zero.
        m_updateRollSign = Vector3::Cross(m_desiredDir, m_curForward).y >= 0.0f ? 1 : -1;
        m_updateRollAngle = m_updateRollPercent * m_maxRollAngular * static_cast<float>(m_updateRollSign);
        // The pitch is zero, so the ship is also levelled while it turns.
        m_desiredQuaternion = Quaternion::Euler(0.0f, m_updateAngleY, m_updateRollAngle);
        // Blends towards the limited yaw by the battle time, so a tick covers just a part of that
        // step, and with t at zero the rotation stays. The clamp keeps a long frame from
        // overshooting.
        m_trans->SetRotation(Quaternion::Slerp(rotation, m_desiredQuaternion, Mathf::Clamp01(t)));
    }
    if (moveSwitch && m_switch) {
        // Equality counts as accelerating, so a speed that has reached its target hovers around
        // it: at 50 with t = 0.02 and rates of 40 and 33 it goes to 50.8 and then to 50.14.
        const float accel = m_desiredSpeed < m_currSpeed ? -m_deceleration : m_acceleration;
        m_currSpeed = Mathf::Clamp(m_currSpeed + t * accel, 0.0f, m_maxSpeedCache);
    } else {
        // Without drive the ship loses the fraction t of its speed per tick: 100 becomes 90 and
        // then 81 at t = 0.1. This approaches zero without a fixed end, so the threshold below
        // cuts off the slow tail.
        m_currSpeed = Mathf::Lerp(m_currSpeed, 0.0f, t);
    }
    if (m_currSpeed > kStillSpeed) {
        const Vector3 step = m_curForward * m_currSpeed * t;
        m_trans->SetPosition(m_trans->position() + step);
        // The core is told the horizontal step, and just on ticks in which the position really
        // changed.
        if (m_core != nullptr) {
            m_core->AnalysisMove(step.x, step.z);
        }
    }
}

void EngineController::UpdateNozzles() {
    VOR_HOOK(&EngineController::UpdateNozzles, this);
    if (!m_shutdownEngine || !(m_currSpeed < kDarkNozzleSpeed)) {
        return;
    }
    // Clearing the request makes the nodes go dark once; they stay off until Launch activates
    // them.
    m_shutdownEngine = false;
    for (const auto& node : m_engineTrans) {
        if (node) {
            node->gameObject()->SetActive(false);
        }
    }
}

void EngineController::Drive(Vector3 dir, float speed) {
    VOR_HOOK(&EngineController::Drive, this, dir, speed);
    // Stored before the direction is tested, so a call without a usable direction still changes
    // the speed.
    m_desiredSpeed = speed;
    // A direction of no length keeps the heading instead of turning to the world's forward.
    if (dir.sqrMagnitude() < kNoDirection) {
        return;
    }
    m_desiredDir = dir.normalized();
    // Flattened after normalizing, so the vector may be shorter than one; the yaw and angle
    // computed from it depend on its direction, not on its length.
    m_desiredDir.y = 0.0f;
}

void EngineController::CalcVelocity(Vector3 lvDir, float speed) {
    VOR_HOOK(&EngineController::CalcVelocity, this, lvDir, speed);
    Drive(lvDir, speed);
}

void EngineController::CalcToPointSpeed(Vector3 dir, float speed) {
    VOR_HOOK(&EngineController::CalcToPointSpeed, this, dir, speed);
    Drive(dir, speed);
}

// Makes the present heading the wanted one, which ends a turn in progress. Without a transform the
// last wanted direction is kept.
void EngineController::CalcVelocitySpeedZeroAngular(float speed) {
    VOR_HOOK(&EngineController::CalcVelocitySpeedZeroAngular, this, speed);
    Drive(m_trans ? m_forward.Of(m_trans->rotation()) : m_desiredDir, speed);
}

// The distance serves as the wanted speed, so the ship slows as it closes in: 30 away asks for 30,
// 5 away for 5. Larger values are limited in UpdateMovement. The transform must exist.
void EngineController::CalcToPoint(Vector3 point) {
    VOR_HOOK(&EngineController::CalcToPoint, this, point);
    const Vector3 to = Flat(point - m_trans->position());
    Drive(to, to.magnitude());
}

// The given speed is a lower bound: with 25, a point 80 away asks for 80 and one 10 away for 25.
// Unlike in CalcToPoint, a difference in height adds to the distance.
void EngineController::CalcToPointSlowDown(Vector3 point, float speed) {
    VOR_HOOK(&EngineController::CalcToPointSlowDown, this, point, speed);
    const Vector3 to = point - m_trans->position();
    Drive(to, std::max(to.magnitude(), speed));
}

void EngineController::changeState(MotionPattern mode) {
    VOR_HOOK(&EngineController::changeState, this, mode);
    // A repeated order does not restart the pattern. The callers have written m_motionData by
    // then, so the data is updated even though no change of state happens.
    if (m_motionMachine == nullptr || m_motionMachine->IsInState(mode)) {
        return;
    }
    if (mode == MotionPattern::Mobility) {
        IBattleFacade& proxy = IBattleFacade::Instance();
        // In a two-sided battle a ship that is neither the client's nor hosting must not circle by
        // itself, as its movement comes by sync. Of all patterns just Mobility is replaced here.
        if (proxy.LogicRequestGameData() != nullptr && TwoSidedBattle(proxy.getBattleState()) &&
            !ShipExtensions::IsClient(m_core) && !(m_core != nullptr && m_core->IsHosting())) {
            mode = MotionPattern::None;
        }
    }
    m_motionState = mode;
    m_motionMachine->ChangeState(mode);
}

// Has a side effect: without a usable target it orders an unforced Immobility. Callers return on
// true before they write to m_motionData.
bool EngineController::TargetGone(ShipCore* target) {
    VOR_HOOK(&EngineController::TargetGone, this, target);
    if (target != nullptr && target->CacheTransform() != nullptr) {
        return false;
    }
    OnImmobility(false);
    return true;
}

void EngineController::OnNone() {
    VOR_HOOK(&EngineController::OnNone, this);
    changeState(MotionPattern::None);
}

void EngineController::OnImmobility(bool force) {
    VOR_HOOK(&EngineController::OnImmobility, this, force);
    // A forced stop skips the deceleration by zeroing the present speed too, and drops a turn in
    // progress by wanting the current heading. Unforced, the method just switches the pattern.
    if (force) {
        m_desiredSpeed = 0.0f;
        m_currSpeed = 0.0f;
        if (m_trans) {
            m_desiredDir = Flat(m_trans->forward());
        }
    }
    changeState(MotionPattern::Immobility);
}

void EngineController::OnImmobilityLook(Vector3 lookDir, bool force) {
    VOR_HOOK(&EngineController::OnImmobilityLook, this, lookDir, force);
    // The data is written before the change of state, so it is in place when the pattern is
    // entered; the other orders keep the same sequence.
    m_motionData.lockDir = lookDir;
    changeState(MotionPattern::ImmobilityLook);
}

void EngineController::OnMoveTo(Vector3 pos) {
    VOR_HOOK_AS(void(EngineController::*)(Vector3), &EngineController::OnMoveTo, this, pos);
    m_motionData.point = pos;
    changeState(MotionPattern::MoveToPoint);
}

void EngineController::OnMoveTo(Vector3 pos, float expectSpeed) {
    VOR_HOOK_AS(void(EngineController::*)(Vector3, float), &EngineController::OnMoveTo, this, pos, expectSpeed);
    OnMoveTo(pos);
}

// The common path of the orders that store their distance in keepDistance and differ in the
// pattern alone. The distance arrives with the ship's radius already added.
void EngineController::FollowTarget(ShipCore* target, Vector3 meetDir, float keepDistance, MotionPattern pattern) {
    VOR_HOOK(&EngineController::FollowTarget, this, target, meetDir, keepDistance, pattern);
    if (TargetGone(target)) {
        return;
    }
    m_motionData.target = target;
    m_motionData.meetDir = meetDir;
    m_motionData.keepDistance = keepDistance;
    changeState(pattern);
}

void EngineController::OnAttackEngine(ShipCore* target, Vector3 meetDir, float keepDistance, float selfRadius) {
    VOR_HOOK(&EngineController::OnAttackEngine, this, target, meetDir, keepDistance, selfRadius);
    // Adding the ship's own radius turns a gap into a distance from its centre: 100 with a radius
    // of 12 gives 112.
    FollowTarget(target, meetDir, keepDistance + selfRadius, MotionPattern::MoveToRear);
}

void EngineController::OnAttackTwoWing(ShipCore* target, Vector3 meetDir, float keepDistance, float selfRadius) {
    VOR_HOOK(&EngineController::OnAttackTwoWing, this, target, meetDir, keepDistance, selfRadius);
    FollowTarget(target, meetDir, keepDistance + selfRadius, MotionPattern::MoveToWing);
}

void EngineController::OnDontMove(ShipCore* target, Vector3 meetDir, float warmDistance, float selfRadius) {
    VOR_HOOK(&EngineController::OnDontMove, this, target, meetDir, warmDistance, selfRadius);
    // The warm distance travels in the keepDistance field, so the pattern has to read it from
    // there.
    FollowTarget(target, meetDir, warmDistance + selfRadius, MotionPattern::DontMove);
}

void EngineController::OnMobility(ShipCore* target, Vector3 meetDir, float aroundDistance, float selfRadius) {
    VOR_HOOK(&EngineController::OnMobility, this, target, meetDir, aroundDistance, selfRadius);
    if (TargetGone(target)) {
        return;
    }
    // Scales the distance but not the radius: a factor of 1.5, a distance of 200 and a radius of
    // 20 give 320. Without ship data the factor is 1.
    const float factor = m_core != nullptr && m_core->Data() != nullptr ? m_core->Data()->aroundFactor : 1.0f;
    m_motionData.target = target;
    m_motionData.meetDir = meetDir;
    m_motionData.aroundDistance = factor * aroundDistance + selfRadius;
    changeState(MotionPattern::Mobility);
}

void EngineController::OnMobilityWithHead(ShipCore* target, std::int32_t aroundDistance, float selfRadius) {
    VOR_HOOK(&EngineController::OnMobilityWithHead, this, target, aroundDistance, selfRadius);
    if (TargetGone(target)) {
        return;
    }
    const float factor = m_core != nullptr && m_core->Data() != nullptr ? m_core->Data()->aroundFactor : 1.0f;
    m_motionData.target = target;
    // Same formula as in OnMobility, but no meetDir is taken, so the one from an earlier order
    // remains in the motion data.
    m_motionData.aroundDistance = static_cast<float>(aroundDistance) * factor + selfRadius;
    changeState(MotionPattern::MobilityWithHead);
}

void EngineController::OnKeepDistance(ShipCore* target, Vector3 meetDir, std::int32_t keepDistance, float selfRadius) {
    VOR_HOOK(&EngineController::OnKeepDistance, this, target, meetDir, keepDistance, selfRadius);
    if (TargetGone(target)) {
        return;
    }
    m_motionData.meetDir = meetDir;
    m_motionData.target = target;
    m_motionData.keepDistance = static_cast<float>(keepDistance) + selfRadius;
    changeState(MotionPattern::KeepDistance);
}

void EngineController::OnDive(ShipCore* target, std::int32_t diveDistance, float selfRadius) {
    VOR_HOOK(&EngineController::OnDive, this, target, diveDistance, selfRadius);
    if (TargetGone(target)) {
        return;
    }
    m_motionData.target = target;
    m_motionData.diveDistance = static_cast<float>(diveDistance) + selfRadius;
    changeState(MotionPattern::Dive);
}

void EngineController::OnGuard(ShipCore* target, Vector3 meetDir, float distance) {
    VOR_HOOK(&EngineController::OnGuard, this, target, meetDir, distance);
    if (TargetGone(target)) {
        return;
    }
    m_motionData.target = target;
    // Taken as given: unlike the other distances, the ship's radius is not added, so a caller must
    // include it if it is wanted.
    m_motionData.guardDistance = distance;
    m_motionData.meetDir = meetDir;
    changeState(MotionPattern::Guard);
}

// Passes no target and writes no motion data; whatever an earlier order stored is still there when
// the pattern starts.
void EngineController::OnGuerrilla() {
    VOR_HOOK(&EngineController::OnGuerrilla, this);
    changeState(MotionPattern::Guerrilla);
}

} // namespace vor
