/*
 * Places a mine, arms it behind a warning marker, lets it drift and blows it up. Release takes
 * speed, scale and layer mask from the record, and onLoadResource places the object and counts the
 * arming time. After that onUpdate moves it, while the trigger methods record what was touched and
 * set m_isDead. DestroyTrigger leads into onExplosion, which deals the area damage using the
 * direct hit and the shields collected on the way.
 */
#include "battle/units/skills/ObstacleSkill.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/rules/FightTime.h"
#include "battle/rules/GameMathf.h"
#include "battle/rules/LayerManager.h"
#include "battle/rules/UnitTypeHelper.h"
#include "battle/units/ships/Core.h"
#include "battle/units/skills/HaloSkill.h"
#include "battle/units/skills/SkillChecker.h"
#include "battle/units/skills/SkillCollider.h"
#include "battle/units/skills/SkillFactory.h"
#include "battle/units/skills/SkillResourcer.h"
#include "platform/engine/math/Mathf.h"
#include "platform/hook/Hook.h"

namespace vor {

void LandmineSkill::Release() {
    VOR_HOOK(&LandmineSkill::Release, this);
    AttackSkill::Release();
    if (m_skill == nullptr) {
        return;
    }
    Speed = static_cast<float>(m_skill->initSpeed);
    m_orginSpeed = Speed;
    m_acceleration = m_skill->acceleration;
    // The object's size grows with its range: factor 0.5, scaleFactor 1 and range 10 give a
    // uniform scale of 5.
    const float s = m_skill->scalingFactor * scaleFactor * static_cast<float>(m_skill->rangeOfAction);
    transform()->SetLocalScale({s, s, s});
    // The drift limit in onUpdate is measured from this point.
    lastReleaserPos = TargetPoint;
    m_allMask = LayerManager::spaceShipLayerMask() | LayerManager::uavLayerMask() | LayerManager::skillLayerMask();
    if (m_skill->destroyed) {
        // A body already on the object is reused. It is kinematic and free of gravity because
        // onUpdate sets the position itself.
        engine::Rigidbody* body = gameObject()->GetComponent<engine::Rigidbody>();
        if (body == nullptr) {
            body = gameObject()->AddComponent<engine::Rigidbody>();
        }
        body->isKinematic = true;
        body->useGravity = false;
    }
}

engine::Vector3 LandmineSkill::MarkerForward() const {
    VOR_HOOK(&LandmineSkill::MarkerForward, this);
    engine::Vector3 f = transform()->forward();
    // The marker lies level even when the mine is pitched. The vector is not renormalised: at a
    // pitch of 60 degrees its length is 0.5.
    f.y = 0.0f;
    return f;
}

bool LandmineSkill::onLoadResource(std::int32_t step) {
    VOR_HOOK(&LandmineSkill::onLoadResource, this, step);
    // Step 0 rewinds the loading; the next pass places the mine and restarts the arming timer.
    if (step == 0) {
        m_isReady = false;
        m_placed = false;
        return false;
    }
    if (m_skill == nullptr) {
        return true;
    }
    if (!m_placed) {
        m_placed = true;
        if (ValideTargetPoint) {
            transform()->SetPosition(TargetPoint + m_correct);
        }
        // A warning factor of 0.2 and a range of 50 give a marker scale of 10; if either is zero,
        // a zero scale is passed instead.
        const float w = m_skill->warningScalingFactor;
        const auto r = static_cast<float>(m_skill->rangeOfAction);
        onLoadMuzzle(transform()->position(), MarkerForward(),
                     w > 0.0f && r > 0.0f ? engine::Vector3{w * r, w * r, w * r} : engine::Vector3::zero());
        m_armTimer = 0.0f;
    }
    const float connect = m_skill->connectTime;
    if (!engine::Mathf::Approximately(m_armTimer, connect)) {
        // The clamp makes the timer land exactly on connectTime, which the comparison above needs.
        // With 1.0 s and steps of 0.4 it goes 0.4, 0.8, 1.0, and the pass after that arms the
        // mine; unclamped it would jump to 1.2 and miss.
        m_armTimer = std::clamp(m_armTimer + FightTime::deltaTime(), 0.0f, std::max(connect, 0.0f));
        return false;
    }
    onLoadBullet();
    // Only the first collider found is used, as the break at the end shows. Its relay reports
    // touches to this skill, and its shape sets m_maxRadius: a box of 2 by 4 by 6 gives 3, a
    // sphere its own radius.
    for (engine::Collider* c : gameObject()->GetComponentsInChildren<engine::Collider>()) {
        m_mainCollider = c;
        if (SkillCollider* relay = SkillCollider::Get(c->gameObject())) {
            relay->SetTrigger(this);
        }
        if (const auto* box = dynamic_cast<const engine::BoxCollider*>(c)) {
            m_maxRadius = std::max({box->size.x, box->size.y, box->size.z}) * 0.5f;
        } else if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(c)) {
            m_maxRadius = sphere->radius;
        }
        break;
    }
    onLogicProcessCreator();
    m_isReady = true;
    onUnLoadMuzzle(0.0f);
    return true;
}

void LandmineSkill::onUpdate() {
    VOR_HOOK(&LandmineSkill::onUpdate, this);
    AttackSkill::onUpdate();
    // Runs before the ready check so that the marker keeps to the mine while it is still arming.
    onUpdateMuzzle(transform()->position(), MarkerForward());
    if (!m_isReady || m_skill == nullptr) {
        return;
    }
    engine::Transform* t = transform();
    if ((t->position() - lastReleaserPos).magnitude() > static_cast<float>(m_skill->lifeTDistance)) {
        m_isDead = true;
    }
    const float dt = FightTime::deltaTime();
    // With an acceleration below 1 the record's maxSpeed is not applied; 2 to the power 31 stands
    // in as a limit. The lower bound of 0 makes a slowing mine stop instead of reversing: 10 at -4
    // a second rests after 2.5 s.
    const float cap = m_acceleration >= 1 ? static_cast<float>(m_skill->maxSpeed) : 2147483648.0f;
    m_orginSpeed = std::clamp(m_orginSpeed + static_cast<float>(m_acceleration) * dt, 0.0f, cap);
    // The buffed speed is derived afresh from m_orginSpeed each frame, so the percentage does not
    // compound.
    Speed = GameMathf::Calculate(m_orginSpeed, 0.0f, m_buffProperties.moveSpeedPercent);
    if (Speed != 0.0f) {
        t->SetPosition(t->position() + t->forward() * (Speed * dt));
    }
}

void LandmineSkill::EnterTrigger(engine::Collider* other) {
    VOR_HOOK(&LandmineSkill::EnterTrigger, this, other);
    if (other == nullptr) {
        return;
    }
    if (onCheckSkill(other)) {
        // A touched skill object does not end the mine here; ByTrigger decides that by the other
        // skill's type.
        m_hitGo = other->gameObject();
    } else if (onCheckDefender(other)) {
        m_isDead = true;
    } else if (onCheckSpaceship(other)) {
        // The collider may sit on a child, so the ship's own object is looked up and recorded as
        // the direct hit.
        Core* ship = other->GetComponentInParent<Core>();
        m_hitGo = ship != nullptr ? ship->gameObject() : nullptr;
        m_isDead = true;
    } else if (onCheckUAV(other)) {
        m_hitGo = other->gameObject();
        m_isDead = true;
    }
}

void LandmineSkill::ByTriggerDefender(Core* core, engine::Collider* collider) {
    VOR_HOOK(&LandmineSkill::ByTriggerDefender, this, core, collider);
    onLogicProcessCollisionDefender(core, collider, (transform()->position() - OriginPoint).magnitude());
    m_isDead = true;
}

void LandmineSkill::ByTrigger(AbstractSkill* other, engine::Collider* collider) {
    VOR_HOOK(&LandmineSkill::ByTrigger, this, other, collider);
    if (other == nullptr || other->Data() == nullptr || m_skill == nullptr) {
        return;
    }
    switch (other->Data()->type()) {
    case SkillType::Bullet:
    case SkillType::Beam:
    case SkillType::Halo:
    case SkillType::MainGun:
    // These kinds pass over the mine without setting it off.
    case SkillType::Meteorite: return;
    case SkillType::Shield: {
        if (!UnitTypeHelper::Any(other->Data()->enemyValideMask(), m_skill->targetType)) {
            return;
        }
        // Each shield is listed once. onCanHit uses the list to keep the blast from the shield's
        // owner, since the shield has taken the hit.
        if (std::none_of(m_protectSkill.begin(), m_protectSkill.end(),
                         [other](const engine::Ref<AbstractSkill>& s) { return s.get() == other; })) {
            m_protectSkill.emplace_back(other);
        }
        onTriggerSkill(other, collider, (transform()->position() - OriginPoint).magnitude());
        m_isDead = true;
        return;
    }
    default:
        // Other kinds set the mine off only if its record allows it to be destroyed and
        // onTriggerSkill accepts the hit.
        if (m_skill->destroyed && onTriggerSkill(other, collider)) {
            m_isDead = true;
        }
        return;
    }
}

bool LandmineSkill::onCanHit(engine::GameObject* obj) {
    VOR_HOOK(&LandmineSkill::onCanHit, this, obj);
    if (obj == nullptr || obj == m_hitGo.get()) {
        return false;
    }
    // Expired entries must go first, because the test below calls Owner() on each one without a
    // null check.
    std::erase_if(m_protectSkill, [](const engine::Ref<AbstractSkill>& s) { return s.get() == nullptr; });
    return std::none_of(m_protectSkill.begin(), m_protectSkill.end(),
                        [obj](const engine::Ref<AbstractSkill>& s) { return s->Owner() == obj; });
}

void LandmineSkill::onExplosion(std::string_view effect) {
    VOR_HOOK(&LandmineSkill::onExplosion, this, effect);
    engine::Transform* t = transform();
    const engine::Vector3 pos = t->position();
    if (!effect.empty()) {
        const std::string name = onConverName(effect);
        if (engine::GameObject* go = SkillResourcer::LoadObject(name, pos, t->forward())) {
            // The effect is handed back under the same converted name it was loaded with, after
            // its own duration.
            SkillResourcer::UnloadObject(name, go, SkillResourcer::GetObjectDuration(go));
        }
    }
    onUnLoadBullet();
    onUnLoadMuzzle(0.0f);
    if (SkillExtensions::NeedFireHalo(m_skill)) {
        SkillFactory::CreateDef<HaloSkill>()
            .SetName(gameObject()->name())
            .SetTag(gameObject()->tag())
            .SetPosition(pos)
            .SetForward(MarkerForward())
            .SetSkill(m_skill)
            .SetOwner(Owner())
            .SetReleaser(t)
            .SetBufferProps()
            .Create();
    }
    if (m_skill->rangeOfAction > 0) {
        // Off only for the area pass. The loop has no early return, so the flag is restored before
        // the final steps.
        useUnitValid = false;
        auto scope = SkillChecker::OnColliderCheck(pos, static_cast<float>(m_skill->rangeOfAction), m_allMask);
        for (engine::Collider* c : scope.Results()) {
            if (c == nullptr || !onCanHit(c->gameObject())) {
                continue;
            }
            // All three checks run on every collider that passes onCanHit; their results are not
            // needed, since the mine is already ending.
            onCheckSkill(c);
            onCheckSpaceship(c);
            onCheckUAV(c);
        }
        useUnitValid = true;
    }
    onLogicProcessDestroyer();
    // The base teardown comes last because the halo and the area query above still use the
    // transform and the record.
    AbstractSkill::DestroyTrigger();
}

void LandmineSkill::DestroyTrigger() {
    VOR_HOOK(&LandmineSkill::DestroyTrigger, this);
    if (m_skill == nullptr) {
        AbstractSkill::DestroyTrigger();
        return;
    }
    onExplosion(m_skill->destroyEffect);
}

engine::Vector3 LandmineSkill::onGetHitPoint(engine::Collider* collider) {
    VOR_HOOK(&LandmineSkill::onGetHitPoint, this, collider);
    engine::Transform* t = transform();
    const engine::Vector3 p = t->position();
    if (collider == nullptr) {
        return p;
    }
    const engine::Bounds b = collider->bounds();
    engine::Vector3 nearest;
    const engine::Vector3 lo = b.min(), hi = b.max();
    for (int i = 0; i < 3; ++i) {
        nearest[i] = std::clamp(p[i], lo[i], hi[i]);
    }
    // Fallback when the ray finds nothing: the point of the bounds nearest the mine, shifted by 1%
    // of their size. For a mine at x = 8 and bounds from 10 to 20 that is 10 - 0.1 = 9.9.
    engine::Vector3 point = nearest - b.size() * ContactOffset;
    const float reach = (p - collider->transform()->position()).magnitude();
    // The ray reaches as far as the collider's centre and sees only its layer. Others on that
    // layer can still be hit, hence the object comparison in the loop.
    auto hits = SkillChecker::PhysicsRaycastAll(p, t->forward(), reach, 1 << collider->gameObject()->layer());
    for (const engine::RaycastHit& hit : hits.Results()) {
        engine::Collider* c = hit.collider.get();
        if (c != nullptr && c->gameObject() == collider->gameObject()) {
            point = hit.point;
            break;
        }
    }
    return point;
}

void LandmineSkill::onHit(engine::Vector3 point, engine::Collider* collider) {
    VOR_HOOK(&LandmineSkill::onHit, this, point, collider);
    (void)collider;
    if (m_skill != nullptr) {
        onLoadAtPoint(onConverName(m_skill->hitEffect), point, transform()->forward());
    }
}

void LandmineSkill::Reset() {
    VOR_HOOK(&LandmineSkill::Reset, this);
    AttackSkill::Reset();
    m_hitGo = nullptr;
    lastReleaserPos = {};
    // Shields left in the list would shield their owners from the next mine that uses this object.
    m_protectSkill.clear();
    m_orginSpeed = 0.0f;
    m_acceleration = 0;
    m_armTimer = 0.0f;
    m_placed = false;
}

} // namespace vor
