/*
 * Steers a drone by turning its nose and stepping along it. Init has to run first, since it
 * supplies the transform and the plane normal that InitPosition and Refresh read. Refresh then
 * picks one phase per frame: drifting when dead, the launch leg, homing, or circling. Homing and
 * circling hand a centre, radius and speed to onGuard, which turns and moves the drone.
 */
#include "battle/units/ships/UAVEngine.h"

#include <cstdint>

#include "battle/rules/FightTime.h"
#include "battle/rules/GameMathf.h"
#include "battle/rules/Optimize.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/units/ships/UAVCore.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/hook/Hook.h"

namespace vor {

using engine::Quaternion;
using engine::Random;
using engine::Vector3;

namespace {

// The normalised midpoint of p and its quarter turn about n: 45 degrees ahead in the plane.
Vector3 AheadInPlane(Vector3 v, Vector3 n) {
    // With v = (2,0,0) and n = (0,1,0), p stays (2,0,0), t is (0,0,-2) and the result is about
    // (0.71,0,-0.71). n must have unit length: otherwise t and p differ in length and the angle is
    // no longer 45 degrees.
    const Vector3 p = Vector3::ProjectOnPlane(v, n);
    const Vector3 t = Vector3::Cross(n, p);
    return Vector3::Lerp(p, t, 0.5f).normalized();
}

} // namespace

void UAVEngine::Init(UAVCore* core) {
    VOR_HOOK(&UAVEngine::Init, this, core);
    m_core = core;
    m_trans = core != nullptr ? core->transform() : nullptr;
    m_pNormal = Random::onUnitSphere();
    m_firstCompleted = false;
    m_randomPNTimer = Random::Range(2.5f, 5.5f);
    if (m_trans != nullptr) {
        m_trans->SetRotation(Quaternion::LookRotation(Random::onUnitSphere()));
    }
}

// Relies on the rotation and normal drawn by Init; before that m_trans is null and nothing moves.
// A radius of 20 shifts the drone by 0 to 15 units.
void UAVEngine::InitPosition(float radius) {
    VOR_HOOK(&UAVEngine::InitPosition, this, radius);
    if (m_trans == nullptr) {
        return;
    }
    const Vector3 d = AheadInPlane(m_trans->forward(), m_pNormal);
    m_trans->SetPosition(m_trans->position() + d * (Random::Range(0.0f, 0.75f) * radius));
}

float UAVEngine::onCalculateMoveSpeed() const {
    VOR_HOOK(&UAVEngine::onCalculateMoveSpeed, this);
    const UavData* data = m_core->Data();
    const BufferProperties* buff = m_core->bufferProperties();
    const std::int32_t speed = data != nullptr ? data->maxMoveSpeed : 0;
    return static_cast<float>(GameMathf::Calculate(speed, 0, buff != nullptr ? buff->moveSpeedPercent : 0.0f));
}

float UAVEngine::onCalculateAroundDistance() const {
    VOR_HOOK(&UAVEngine::onCalculateAroundDistance, this);
    const UavData* data = m_core->Data();
    const float around = data != nullptr ? static_cast<float>(data->arroundRadius) : 0.0f;
    // The circle lies outside the hull it surrounds: arroundRadius 10 around a target of radius 5
    // gives 15. The owner's radius counts when there is no attack target.
    if (ShipCore* target = m_core->GetAttackTarget()) {
        return around + target->MaxRadius();
    }
    if (ShipCore* owner = m_core->Owner()) {
        return around + owner->MaxRadius();
    }
    return around;
}

void UAVEngine::MoveForward(float distance) {
    VOR_HOOK(&UAVEngine::MoveForward, this, distance);
    m_trans->SetPosition(m_trans->position() + m_trans->forward() * distance);
}

void UAVEngine::Refresh() {
    VOR_HOOK(&UAVEngine::Refresh, this);
    if (m_trans == nullptr || m_core->Data() == nullptr) {
        return;
    }
    const float dt = FightTime::deltaTime();
    // A dead drone keeps its heading and speed and is no longer steered.
    if (m_core->IsDead()) {
        MoveForward(onCalculateMoveSpeed() * dt);
        return;
    }
    ShipCore* owner = m_core->Owner();
    const UavData* data = m_core->Data();
    // With arroundRadius 10 and an owner radius of 6 the leg is 8 units. The frame that passes it
    // still flies straight, and steering starts on the next one. This leg uses the bare
    // maxMoveSpeed, so speed modifiers do not act on it.
    if (!m_firstCompleted && owner != nullptr) {
        const float leg = (static_cast<float>(data->arroundRadius) + owner->MaxRadius()) * 0.5f;
        if (Vector3::Distance(m_trans->position(), owner->transform()->position()) > leg) {
            m_firstCompleted = true;
        }
        MoveForward(static_cast<float>(data->maxMoveSpeed) * dt);
        return;
    }
    m_randomPNTimer -= dt;
    if (m_randomPNTimer < 0.0f) {
        m_pNormal = Random::onUnitSphere();
        m_randomPNTimer = Random::Range(0.5f, 3.5f);
    }
    // Radius 0 puts the steering point on the owner's centre, so the drone heads home instead of
    // circling.
    if (m_core->IsBack() && owner != nullptr) {
        onGuard(owner->transform()->position(), 0.0f, onCalculateMoveSpeed());
        return;
    }
    if (Optimize::per5Frame()) {
        m_moveSpeed = onCalculateMoveSpeed();
        m_moveArround = onCalculateAroundDistance();
    }
    ShipCore* target = m_core->GetAttackTarget();
    if (target != nullptr && target->gameObject()->activeInHierarchy() && !target->IsInvisible()) {
        m_targetPoint = target->transform()->position();
        // A target too far from the owner is not followed: the drone circles its owner until the
        // distance is back within the limit.
        if (owner != nullptr &&
            Vector3::Distance(owner->transform()->position(), m_targetPoint) > m_core->LimitDistance()) {
            m_targetPoint = owner->transform()->position();
        }
    } else if (owner != nullptr && owner->gameObject() != nullptr) {
        m_targetPoint = owner->transform()->position();
    }
    onGuard(m_targetPoint, m_moveArround, m_moveSpeed);
}

void UAVEngine::onGuard(Vector3 point, float radius, float speed) {
    VOR_HOOK(&UAVEngine::onGuard, this, point, radius, speed);
    const float dt = FightTime::deltaTime();
    m_vector = m_trans->position() - point;
    // For a centre at the origin, a drone at (20,0,0), an upward normal and radius 10, the point
    // is about (7.1,0,-7.1).
    m_refPoint = point + AheadInPlane(m_vector, m_pNormal) * radius;
    const Vector3 w = m_refPoint - m_trans->position();
    // A zero vector has no direction to look along, so the heading is kept when the drone sits
    // exactly on the point.
    if (w != Vector3::zero() && dt > 0.0f) {
        // A frame of 0.02 s covers 6% of the remaining turn, which bends the path into a curve.
        m_trans->SetRotation(Quaternion::Slerp(m_trans->rotation(), Quaternion::LookRotation(w), dt * 3.0f));
    }
    MoveForward(speed * dt);
}

} // namespace vor
