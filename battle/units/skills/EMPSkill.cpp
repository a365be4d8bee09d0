/*
 * Drives an area wave through charge, growth, hits and teardown. The loading routine runs in
 * repeated calls until it returns true: it charges, loads the wave's body, measures its collider
 * to find the final scale, then waits out the muzzle effect. Once the measuring is done, updates
 * ease the scale towards that limit, and colliders touched by the growing volume come in through
 * EnterTrigger. The hit handlers share one list of protected objects, so an entry made by a shield
 * or by an earlier hit makes the ship test turn that ship down.
 */
#include "battle/units/skills/EMPSkill.h"

#include <algorithm>

#include "battle/rules/FightTime.h"
#include "battle/rules/GameMathf.h"
#include "battle/rules/LayerManager.h"
#include "battle/rules/UnitTypeHelper.h"
#include "battle/units/ships/Core.h"
#include "battle/units/skills/HaloSkill.h"
#include "battle/units/skills/SkillChecker.h"
#include "battle/units/skills/SkillCollider.h"
#include "battle/units/skills/SkillFactory.h"
#include "platform/engine/core/Time.h"
#include "platform/hook/Hook.h"

namespace vor {

// Speed holds the buffed value and m_orginSpeed the unbuffed one. Both start at the record's
// initSpeed, or at zero when there is no record.
void EMPSkill::Release() {
    VOR_HOOK(&EMPSkill::Release, this);
    AttackSkill::Release();
    m_scaleFactor = 0.0f;
    Speed = m_skill != nullptr ? static_cast<float>(m_skill->initSpeed) : 0.0f;
    m_orginSpeed = Speed;
    m_acceleration = m_skill != nullptr ? m_skill->acceleration : 0;
}

// A valid target point wins over the owner's position. With neither, the wave stays where it is.
void EMPSkill::Place() {
    VOR_HOOK(&EMPSkill::Place, this);
    if (ValideTargetPoint) {
        transform()->SetPosition(TargetPoint);
    } else if (ShipCore* owner = OwnerCore()) {
        transform()->SetPosition(owner->transform()->position());
    }
}

bool EMPSkill::onLoadResource(std::int32_t step) {
    VOR_HOOK(&EMPSkill::onLoadResource, this, step);
    if (step == 0) {
        m_isReady = false;
        m_loading = Loading::Charge;
        m_chargeTimer = 0.0f;
        return false;
    }
    if (m_skill == nullptr) {
        return true;
    }
    switch (m_loading) {
    case Loading::Charge:
        // Later calls of the charge skip this, so the muzzle effect is loaded once.
        if (step == 1) {
            if (engine::Transform* releaser = Releaser()) {
                onLoadMuzzle(releaser->TransformPoint(m_correct), releaser->forward(), engine::Vector3::zero());
            }
        }
        // A call adds one frame of battle time and places the wave again, so it follows a moving
        // owner until the charge ends. With a connectTime of zero the body loads in this same
        // call.
        if (m_chargeTimer < m_skill->connectTime) {
            m_chargeTimer += FightTime::deltaTime();
            Place();
            return false;
        }
        onLoadBullet();
        // The break at the end of the body means that the first collider found decides the size;
        // further ones get no relay here.
        for (engine::Collider* c : gameObject()->GetComponentsInChildren<engine::Collider>()) {
            m_mainCollider = c;
            if (SkillCollider* relay = SkillCollider::Get(c->gameObject())) {
                relay->SetTrigger(this);
            }
            float r = 1.0f;
            if (auto* box = dynamic_cast<engine::BoxCollider*>(c)) {
                m_boxCollider = box;
                // Half the longest side stands in for the radius of a box, so a box of 2 x 1 x 4
                // counts as radius 2.
                r = std::max({box->size.x, box->size.y, box->size.z}) * 0.5f;
            } else if (auto* sphere = dynamic_cast<engine::SphereCollider*>(c)) {
                m_sphereCollider = sphere;
                r = sphere->radius;
            }
            m_maxRadius = r;
            // The scale at which the collider's radius equals rangeOfAction: radius 2 and a range
            // of 100 give 50. A zero radius gives a limit of 0, so the division is avoided and the
            // wave does not grow.
            m_maxScaleFactor = r > 0.0f ? static_cast<float>(m_skill->rangeOfAction) / r : 0.0f;
            break;
        }
        onLogicProcessCreator();
        // Set only after the scale limit is known, because onUpdate starts growing the wave as
        // soon as it sees this flag.
        m_isReady = true;
        m_loading = Loading::Settle;
        return false;
    case Loading::Settle:
        // This wait runs on engine time, while the charge counts FightTime. A muzzle duration of
        // zero passes the next test within the same call.
        m_muzzleAt = engine::Time::time() + onGetMuzzleDuration();
        m_loading = Loading::Muzzle;
        [[fallthrough]];
    case Loading::Muzzle:
        if (engine::Time::time() < m_muzzleAt) {
            return false;
        }
        onUnLoadMuzzle(onGetMuzzleDuration());
        return true;
    }
    return true;
}

void EMPSkill::onUpdate() {
    VOR_HOOK(&EMPSkill::onUpdate, this);
    AttackSkill::onUpdate();
    // Stands before the ready check so that the muzzle effect keeps up with the releaser during
    // the charge as well.
    if (engine::Transform* releaser = Releaser()) {
        onUpdateMuzzle(releaser->TransformPoint(m_correct), releaser->forward());
    }
    if (!m_isReady || m_skill == nullptr) {
        return;
    }
    const float dt = FightTime::deltaTime();
    // Acceleration builds up on the unbuffed speed, so the percentage applied below is not
    // compounded from frame to frame. std::clamp needs maxSpeed to be zero or more.
    m_orginSpeed = std::clamp(m_orginSpeed + static_cast<float>(m_acceleration) * dt, 0.0f,
                              static_cast<float>(m_skill->maxSpeed));
    Speed = GameMathf::Calculate(m_orginSpeed, 0.0f, m_buffProperties.moveSpeedPercent);
    m_currentTimer = Speed * dt;
    // Covers a share of the remaining gap, so growth slows near the limit. With Speed 2, a frame
    // of 0.05 and a limit of 50 the share is 0.1, and the scale goes 0, 5, 9.5. Capping the share
    // at 1 keeps a long frame from overshooting.
    m_scaleFactor += (m_maxScaleFactor - m_scaleFactor) * std::clamp(m_currentTimer, 0.0f, 1.0f);
    transform()->SetLocalScale({m_scaleFactor, m_scaleFactor, m_scaleFactor});
}

bool EMPSkill::Protected(const engine::GameObject* go) const {
    VOR_HOOK(&EMPSkill::Protected, this, go);
    return std::any_of(m_protectedObjects.begin(), m_protectedObjects.end(),
                       [go](const engine::Ref<engine::GameObject>& p) { return p.get() == go; });
}

// Ignores null and objects already listed, so callers need not test first.
void EMPSkill::Protect(engine::GameObject* go) {
    VOR_HOOK(&EMPSkill::Protect, this, go);
    if (go != nullptr && !Protected(go)) {
        m_protectedObjects.emplace_back(go);
    }
}

void EMPSkill::EnterTrigger(engine::Collider* other) {
    VOR_HOOK(&EMPSkill::EnterTrigger, this, other);
    if (other == nullptr) {
        return;
    }
    // The first check that returns true ends the chain. Defenders are tested before ships, so that
    // a shield touched in this call can enter its ship in the protected list before the ship test
    // reads it.
    if (!onCheckDefender(other) && !onCheckSpaceship(other) && !onCheckUAV(other)) {
        onCheckSkill(other);
    }
}

bool EMPSkill::onCheckSpaceship(engine::Collider* collider) {
    VOR_HOOK(&EMPSkill::onCheckSpaceship, this, collider);
    const std::int32_t layer = collider->gameObject()->layer();
    if (layer != LayerManager::deviceLayer() && layer != LayerManager::spaceshipLayer()) {
        return false;
    }
    // Searching the parents leads a device's collider back to its ship, so a ship with many
    // devices is still one entry in the protected list.
    Core* ship = collider->GetComponentInParent<Core>();
    if (ship == nullptr || Protected(ship->gameObject()) || !onCheckValideSpaceship(ship)) {
        return false;
    }
    Protect(ship->gameObject()); // struck once, also when the battle refuses the hit
    return onTriggerCore(ship, collider);
}

// Reaching the defender spares the ship behind it from this wave. The distance travelled from
// OriginPoint goes along with the report.
void EMPSkill::ByTriggerDefender(Core* core, engine::Collider* collider) {
    VOR_HOOK(&EMPSkill::ByTriggerDefender, this, core, collider);
    Protect(core->gameObject());
    onLogicProcessCollisionDefender(core, collider, (transform()->position() - OriginPoint).magnitude());
}

void EMPSkill::ByTrigger(AbstractSkill* other, engine::Collider* collider) {
    VOR_HOOK(&EMPSkill::ByTrigger, this, other, collider);
    if (other == nullptr || other->Data() == nullptr || m_skill == nullptr || !onIsRivalry(other->gameObject())) {
        return;
    }
    switch (other->Data()->type()) {
    case SkillType::Bullet:
    case SkillType::Meteorite: onTriggerSkill(other, collider); break;
    case SkillType::Shield:
        // A hostile shield counts only if its enemy mask covers this wave's target type. Otherwise
        // its owner stays unprotected and can still be struck.
        if (UnitTypeHelper::Any(other->Data()->enemyValideMask(), m_skill->targetType)) {
            Protect(other->Owner());
            onTriggerSkill(other, collider, (transform()->position() - OriginPoint).magnitude());
        }
        break;
    default: break;
    }
}

engine::Vector3 EMPSkill::onGetHitPoint(engine::Collider* collider) {
    VOR_HOOK(&EMPSkill::onGetHitPoint, this, collider);
    engine::Transform* t = transform();
    const engine::Vector3 o = t->position();
    if (collider == nullptr) {
        return o;
    }
    const engine::Vector3 at = collider->transform()->position();
    const engine::Bounds b = collider->bounds();
    engine::Vector3 nearest;
    const engine::Vector3 lo = b.min(), hi = b.max();
    for (int i = 0; i < 3; ++i) {
        // Clamping each axis gives the point of the bounding box nearest to the wave's centre, or
        // the centre itself when it lies inside the box.
        nearest[i] = std::clamp(o[i], lo[i], hi[i]);
    }
    // The fallback point lies just off the collider's pivot, towards the nearest point. Extents of
    // (3, 0, 4) have length 5, so the offset is 0.05.
    engine::Vector3 point = at + (nearest - at).normalized() * (ContactOffset * b.extents.magnitude());
    // A ray along the wave's forward axis, limited to the collider's own layer, may find a real
    // surface point. It replaces the fallback only if it hits the same game object.
    auto hits = SkillChecker::PhysicsRaycastAll(o, t->forward(), (o - at).magnitude(),
                                                1 << collider->gameObject()->layer());
    for (const engine::RaycastHit& hit : hits.Results()) {
        if (engine::Collider* c = hit.collider.get(); c != nullptr && c->gameObject() == collider->gameObject()) {
            point = hit.point;
            break;
        }
    }
    return point;
}

void EMPSkill::onHit(engine::Vector3 point, engine::Collider* collider) {
    VOR_HOOK(&EMPSkill::onHit, this, point, collider);
    if (m_skill == nullptr) {
        return;
    }
    onLoadAtPoint(m_skill->hitEffect, point, transform()->forward());
    if (SkillExtensions::NeedFireHalo(m_skill) && collider != nullptr) {
        engine::Vector3 f = collider->transform()->forward();
        // Drops the vertical part so that the halo lies level even when the struck collider is
        // tilted.
        f.y = 0.0f;
        SkillFactory::CreateDef<HaloSkill>()
            .SetName(gameObject()->name())
            .SetTag(gameObject()->tag())
            .SetPosition(point)
            .SetForward(f)
            .SetSkill(m_skill)
            .SetOwner(Owner())
            .SetReleaser(transform())
            .SetBufferProps()
            .Create();
    }
}

void EMPSkill::DestroyTrigger() {
    VOR_HOOK(&EMPSkill::DestroyTrigger, this);
    if (m_skill != nullptr) {
        onUnLoadBullet();
        onUnLoadMuzzle(0.0f);
        onLogicProcessDestroyer();
    }
    AbstractSkill::DestroyTrigger();
}

void EMPSkill::Reset() {
    VOR_HOOK(&EMPSkill::Reset, this);
    AttackSkill::Reset();
    // A spared or struck ship must not stay protected from the next wave that uses this object.
    m_protectedObjects.clear();
    m_scaleFactor = m_currentTimer = m_orginSpeed = m_maxScaleFactor = 0.0f;
    m_acceleration = 0;
    m_boxCollider = nullptr;
    m_sphereCollider = nullptr;
    m_loading = Loading::Charge;
    m_chargeTimer = 0.0f;
}

} // namespace vor
