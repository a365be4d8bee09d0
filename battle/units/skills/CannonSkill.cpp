/*
 * Flies a shell from its muzzle until it hits, runs out of range or reaches its target point.
 * Release reads the record into the flight state, onLoadResource brings in muzzle, body and trail
 * in stages, and onUpdate then steers before it moves. Contacts come in through EnterTrigger,
 * which tries skill, defender, ship and drone in that order. A stopping contact, a spent range and
 * a reached target point end in onExplosion, which deals area damage, gives the parts back and
 * recycles the skill. Two sets of instance IDs, objects already hit and ships protected, are
 * shared by these paths so that one ship is not struck again through another of its colliders.
 */
#include "battle/units/skills/CannonSkill.h"

#include <algorithm>
#include <cmath>

#include "battle/rules/FightResourceFactory.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/GameMathf.h"
#include "battle/rules/LayerManager.h"
#include "battle/rules/Optimize.h"
#include "battle/rules/TagUtility.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/DefenseController.h"
#include "battle/units/ships/UAVCore.h"
#include "battle/units/skills/ShieldSkill.h"
#include "battle/units/skills/SkillChecker.h"
#include "battle/units/skills/SkillCollider.h"
#include "battle/units/skills/SkillFactory.h"
#include "battle/units/skills/SkillResourcer.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {

constexpr float kEndless = static_cast<float>(SkillData::Endless);

// The point of the collider's bounds nearest to the probe.
engine::Vector3 ClosestOnBounds(const engine::Collider* c, engine::Vector3 probe) {
    const engine::Transform* t = c->transform();
    const engine::Vector3 scale = t->lossyScale();
    engine::Vector3 center = t->position();
    // Stays zero for a shape that is neither sphere nor box, so the clamp below then returns the
    // transform's position.
    engine::Vector3 half;
    if (c->shape() == engine::Collider::Shape::Sphere) {
        const auto* s = static_cast<const engine::SphereCollider*>(c);
        center = t->TransformPoint(s->center);
        // The largest axis scale sets the radius: radius 2 under scale (1, -3, 2) gives 6.
        const float r = s->radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
        half = {r, r, r};
    } else if (c->shape() == engine::Collider::Shape::Box) {
        const auto* b = static_cast<const engine::BoxCollider*>(c);
        center = t->TransformPoint(b->center);
        // fabs keeps the half sizes positive under a mirrored scale, because std::clamp needs its
        // lower bound not above its upper one. A side of 4 at scale -2 gives a half size of 4.
        half = {std::fabs(b->size.x * scale.x) * 0.5f, std::fabs(b->size.y * scale.y) * 0.5f,
                std::fabs(b->size.z * scale.z) * 0.5f};
    }
    return {std::clamp(probe.x, center.x - half.x, center.x + half.x),
            std::clamp(probe.y, center.y - half.y, center.y + half.y),
            std::clamp(probe.z, center.z - half.z, center.z + half.z)};
}

// Drops the height part so that a halo faces along the horizontal plane. The result is not
// normalized again.
engine::Vector3 Flat(engine::Vector3 v) {
    v.y = 0.0f;
    return v;
}

// Compares instance IDs, so the sets keep no object alive. A null object counts as not contained.
bool Contains(const std::vector<std::int32_t>& set, const engine::GameObject* go) {
    return go != nullptr && std::find(set.begin(), set.end(), go->GetInstanceID()) != set.end();
}

} // namespace

void CannonSkill::Mark(std::vector<std::int32_t>& set, const engine::GameObject* go) {
    VOR_HOOK(&CannonSkill::Mark, set, go);
    if (go != nullptr && !Contains(set, go)) {
        set.push_back(go->GetInstanceID());
    }
}

bool CannonSkill::Protects(const engine::GameObject* go) const {
    VOR_HOOK(&CannonSkill::Protects, this, go);
    return Contains(m_protectCoreGOs, go);
}

bool CannonSkill::AlreadyHit(const engine::GameObject* go) const {
    VOR_HOOK(&CannonSkill::AlreadyHit, this, go);
    return Contains(m_aleadyObjects, go);
}

// The base release runs first; without a record the method stops there and leaves the flight
// values as they were.
void CannonSkill::Release() {
    VOR_HOOK(&CannonSkill::Release, this);
    AttackSkill::Release();
    if (m_skill == nullptr) {
        return;
    }
    const SkillData& d = *m_skill;
    // The share of damage that one shell carries: 2 shells per shot from 3 virtual muzzles give
    // 1/6. A count of 0 or less is taken as 1, which also rules out a division by zero.
    m_cardinal = 1.0f / (static_cast<float>(std::max(1, d.perShootNumber)) *
                         static_cast<float>(std::max(1, d.virtualMuzzleNum)));
    m_guideTimer = d.guideStartTime;
    // A guide time below 1 becomes -1, the value that means no timed re-aims. Endless guidance is
    // recognized from the record in onUpdate, not from this counter.
    m_guideCount = d.guideTime >= 1 ? d.guideTime : -1;
    m_guideSpeed = 0.0f;
    m_guideDir = transform()->forward();
    Speed = static_cast<float>(d.initSpeed);
    m_maxSpeed = static_cast<float>(d.maxSpeed);
    m_acceleration = d.acceleration;
    m_isProcessing = false;
    m_protectCoreGOs.clear();
    // Null when the target is not a Core; Guide then skips its invisibility test.
    m_tartgetCore = dynamic_cast<Core*>(m_target.get());
    // Rolled once per release, so one flight gives the same answer at each contact.
    m_penetrate = engine::Random::value() < d.penetrate;
    m_lastReleaserPos = transform()->position();
    m_allMask = LayerManager::shieldLayerMask() | LayerManager::spaceShipLayerMask() | LayerManager::uavLayerMask() |
                LayerManager::skillLayerMask();
    // A shell that can itself be shot down needs its own body to meet other skill objects;
    // a pooled one that had a body from an earlier record gives it up.
    engine::Rigidbody* body = gameObject()->GetComponent<engine::Rigidbody>();
    if (d.destroyed) {
        if (body == nullptr) {
            body = gameObject()->AddComponent<engine::Rigidbody>();
        }
        // Move sets the position directly, so physics forces and gravity must not act on the body
        // as well.
        body->isKinematic = true;
        body->useGravity = false;
        m_rigidbody = body;
    } else {
        if (body != nullptr) {
            engine::Object::Destroy(body);
        }
        m_rigidbody = nullptr;
    }
}

bool CannonSkill::onLoadResource(std::int32_t step) {
    VOR_HOOK(&CannonSkill::onLoadResource, this, step);
    // Step 0 rewinds the stage. Later steps ignore their number and go by m_loading, so a stage
    // may last as many calls as it needs.
    if (step == 0) {
        m_isReady = false;
        m_loading = Loading::Start;
        return false;
    }
    engine::Transform* releaser = m_releaser.get();
    switch (m_loading) {
    case Loading::Start:
        m_chargeTimer = 0.0f;
        // With no releaser there is no muzzle to show and no charge to wait for. The body loads at
        // once, and the next call goes on at Ignite.
        if (releaser == nullptr) {
            LoadBodyAndCollider();
            return false;
        }
        if (!m_renderCorrect) {
            onLoadMuzzle(releaser->TransformPoint(m_correct), releaser->forward(), engine::Vector3::zero());
        }
        m_loading = Loading::Charge;
        // Charging is tested in the same call, so a connect time of 0 loads the body without
        // losing a call.
        [[fallthrough]];
    case Loading::Charge:
        // The wait ends slightly early: a connect time of 1 second is over once 0.98 seconds of
        // fight time have added up.
        if (m_skill != nullptr && m_chargeTimer < m_skill->connectTime * 0.98f) {
            m_chargeTimer += FightTime::deltaTime();
            return false;
        }
        LoadBodyAndCollider();
        return false;
    case Loading::Ignite:
        // m_isReady is already true here, so onUpdate can move the shell during this wait. The
        // trail and the removal of the muzzle effect are what it holds back.
        if (engine::Time::time() < m_ignitionAt) {
            return false;
        }
        onLoadTrail();
        if (!m_renderCorrect) {
            onUnLoadMuzzle(onGetMuzzleDuration());
        }
        return true;
    }
    return true;
}

void CannonSkill::LoadBodyAndCollider() {
    VOR_HOOK(&CannonSkill::LoadBodyAndCollider, this);
    // The body has to be loaded before the search below, which looks for a collider under this
    // object.
    onLoadBullet();
    // The first active collider under the object becomes the main one.
    if (engine::Collider* c = gameObject()->GetComponentInChildren<engine::Collider>()) {
        m_mainCollider = c;
        if (SkillCollider* relay = SkillCollider::Get(c->gameObject())) {
            relay->SetTrigger(this);
        }
        // ByTrigger may have switched a collider off, and Reset cancels the pending re-enable, so
        // it is turned on explicitly for the new flight.
        c->enabled = true;
        if (c->shape() == engine::Collider::Shape::Box) {
            const auto* box = static_cast<const engine::BoxCollider*>(c);
            // Half the longest side, without the transform's scale: a box of 2 × 3 × 8 gives 4.
            m_maxRadius = std::max({box->size.x, box->size.y, box->size.z}) * 0.5f;
        } else if (c->shape() == engine::Collider::Shape::Sphere) {
            m_maxRadius = static_cast<const engine::SphereCollider*>(c)->radius;
        }
    }
    onLogicProcessCreator();
    m_isReady = true;
    m_offset = m_offset + m_correct;
    m_ignitionAt = engine::Time::time() + (m_skill != nullptr ? m_skill->missileIgnitionTime : 0.0f);
    // Moving the stage on keeps this method from running twice in one flight, which would add
    // m_correct to m_offset twice.
    m_loading = Loading::Ignite;
}

void CannonSkill::onUpdate() {
    VOR_HOOK(&CannonSkill::onUpdate, this);
    // A negative time means that nothing is pending. The test stands before the early returns, so
    // a collider switched off at a shield comes back even if the shell is not ready, and unscaled
    // time keeps the wait independent of the time scale.
    if (m_reenableAt >= 0.0f && engine::Time::unscaledTime() >= m_reenableAt) {
        m_reenableAt = -1.0f;
        if (engine::Collider* c = m_mainCollider.get()) {
            c->enabled = true;
        }
    }
    AttackSkill::onUpdate();
    if (m_skill == nullptr || m_isDead) {
        return;
    }
    const SkillData& d = *m_skill;
    engine::Transform* releaser = m_releaser.get();
    if (Optimize::per5Frame() && releaser != nullptr && !m_renderCorrect) {
        onUpdateMuzzle(releaser->TransformPoint(m_correct), releaser->forward());
        // For a bullet the range is measured from where it was released. Other kinds carry the
        // measuring point along with their releaser while the muzzle is being updated.
        if (d.type() != SkillType::Bullet) {
            m_lastReleaserPos = releaser->position();
        }
    }
    if (!m_isReady) {
        return;
    }
    const engine::Vector3 pos = transform()->position();
    if (d.lifeTDistance != SkillData::Endless &&
        (pos - m_lastReleaserPos).magnitude() > static_cast<float>(d.lifeTDistance)) {
        DestroyTrigger();
        // DestroyTrigger ends in a recycle, so nothing below may touch the flight any more. The
        // same holds for the next return.
        return;
    }
    // Coming within 10 units of the corrected target point counts as arrival, except for a launch
    // in a specific direction.
    if (ValideTargetPoint && (pos - (TargetPoint + m_offset)).magnitude() < 10.0f &&
        d.tacticalLaunchType() != TacticalLaunchType::SpecificDir) {
        DestroyTrigger();
        return;
    }
    const float dt = FightTime::deltaTime();
    m_maxSpeed = static_cast<float>(GameMathf::Calculate(d.maxSpeed, 0, m_buffProperties.moveSpeedPercent));
    const float recordMax = static_cast<float>(d.maxSpeed);
    constexpr float kTop = 2147483648.0f;
    if (Speed > m_maxSpeed && m_acceleration >= 1) {
        Speed = std::clamp(Speed - static_cast<float>(m_acceleration) * dt, recordMax, kTop);
    } else {
        // The inner max keeps the upper bound at 0 or above, as std::clamp requires, should the
        // record's top speed be negative.
        Speed = std::clamp(Speed + static_cast<float>(m_acceleration) * dt, 0.0f, std::max(recordMax, 0.0f));
    }
    // Steering comes before Move so that this frame's step already follows the new heading. A
    // count of 0 still enters, because Guide needs one more re-aim to bring it to -1.
    if (d.guideTime == SkillData::Endless || m_guideCount >= 0) {
        Guide(dt);
    }
    Move(dt);
}

void CannonSkill::Guide(float dt) {
    VOR_HOOK(&CannonSkill::Guide, this, dt);
    const SkillData& d = *m_skill;
    engine::Transform* t = transform();
    m_guideTimer -= dt;
    if (m_guideTimer < 0.0f) {
        m_guideTimer = d.guideInterval;
        BaseCore* target = m_target.get();
        // A fixed target point goes before the target unit. If that unit is gone, dead or
        // invisible, the shell takes its own heading as the aim and so flies straight on.
        // Otherwise m_offset is read in the target's local space, so the aimed spot turns with the
        // target.
        if (ValideTargetPoint) {
            m_guideDir = (TargetPoint + m_offset - t->position()).normalized();
        } else if (target == nullptr || !target->gameObject()->activeInHierarchy() || target->IsDead() ||
                   (m_tartgetCore && m_tartgetCore->IsInvisible())) {
            m_guideDir = m_forward.Of(t->rotation());
        } else {
            m_guideDir = (target->transform()->TransformPoint(m_offset) - t->position()).normalized();
        }
        // With a guide time of 2 the count goes 2, 1, 0, -1: the first two re-aims each give an
        // interval of turning, and the third ends it.
        --m_guideCount;
        m_guideAngle = 0.0f;
        m_guideSpeed = 0.0f;
        const float angle = engine::Vector3::Angle(m_forward.Of(t->rotation()), m_guideDir);
        // A zero angle needs no turn and would divide by zero, so the speed stays 0 and the
        // rotation is kept.
        if (angle > 0.0f) {
            // The speed is a share of the arc per second, not degrees: a corner speed of 90 over
            // an angle of 45 gives 2, so a frame of 0.02 seconds turns the shell by 0.04 of what
            // remains.
            m_guideSpeed = d.cornerSpeed / angle;
        }
    }
    if (m_guideCount < 0 && d.guideTime != SkillData::Endless) {
        return; // the last update ends the turning at once
    }
    if (m_guideAngle < static_cast<float>(d.maxAngle)) {
        m_guideAngle += m_guideSpeed * dt;
        t->SetRotation(
            engine::Quaternion::Slerp(t->rotation(), engine::Quaternion::LookRotation(m_guideDir), m_guideSpeed * dt));
    }
}

void CannonSkill::Move(float dt) {
    VOR_HOOK(&CannonSkill::Move, this, dt);
    // A shell this slow, or one with a negative speed, stays where it is.
    if (Speed > 0.01f) {
        engine::Transform* t = transform();
        t->SetPosition(t->position() + m_forward.Of(t->rotation()) * (Speed * dt));
    }
}

void CannonSkill::Interfere() {
    VOR_HOOK(&CannonSkill::Interfere, this);
    TagUtility::SetHostileTag(gameObject());
    const engine::Vector2 u = engine::Random::insideUnitCircle();
    engine::Transform* t = transform();
    // The random point gives a new horizontal direction while the forward vector's height part is
    // kept.
    t->SetRotation(engine::Quaternion::LookRotation({u.x, t->forward().y, u.y}));
    // Loaded at once here; a result can therefore never outlive a recycle.
    if (engine::GameObject* fx = FightResourceFactory::LoadResource("buff_effect_ganrao", FightResourceType::Effect,
                                                                    eResourceType::Global)) {
        fx->transform()->SetParent(t, false);
        fx->transform()->SetLocalPositionAndRotation(engine::Vector3::zero(), engine::Quaternion::identity());
        fx->SetActive(true);
        FightResourceFactory::UnLoadResource("buff_effect_ganrao", fx, FightResourceType::Effect, eResourceType::Global,
                                             1.0f);
    }
    // Without a target Guide holds the random heading, unless a target point is set.
    m_target = nullptr;
}

void CannonSkill::onLoadTrail() {
    VOR_HOOK(&CannonSkill::onLoadTrail, this);
    if (m_skill == nullptr) {
        return;
    }
    std::string name = onConverName(m_skill->trailEffect);
    engine::GameObject* go = SkillResourcer::LoadObject(name);
    if (go == nullptr) {
        return;
    }
    // The name is kept because onUnLoadTrail must give the object back under the name it was
    // loaded with.
    m_trailName = std::move(name);
    m_trailObject = go;
    m_trailRender = go->GetComponentInChildren<engine::TrailRenderer>(true);
    // A trail object that has been used before could still hold points from its earlier path and
    // draw them.
    for (engine::TrailRenderer* trail : go->GetComponentsInChildren<engine::TrailRenderer>(true)) {
        trail->Clear();
    }
    go->transform()->SetParent(transform(), false);
    go->transform()->SetLocalPositionAndRotation(engine::Vector3::zero(), engine::Quaternion::identity());
    go->transform()->SetLocalScale(engine::Vector3::one());
    onPlaySound(go);
}

void CannonSkill::onUnLoadTrail() {
    VOR_HOOK(&CannonSkill::onUnLoadTrail, this);
    engine::GameObject* go = m_trailObject.get();
    // onExplosion and onDispose both come here. The first call clears m_trailObject, so a second
    // one does nothing.
    if (go == nullptr) {
        m_trailRender = nullptr;
        return;
    }
    // Detached with its world position kept, so the trail can fade where it is after the shell is
    // gone.
    go->transform()->SetParent(nullptr, true);
    go->transform()->SetLocalScale(transform()->localScale());
    // The trail fades out over its own time and its animator's clips; a trail with neither
    // lives as long as its particles.
    float linger = m_trailRender ? m_trailRender->time : 0.0f;
    engine::Animator* animator = go->GetComponentInChildren<engine::Animator>(true);
    if (animator != nullptr) {
        if (const engine::RuntimeAnimatorController* controller = animator->runtimeAnimatorController()) {
            for (const auto& clip : controller->animationClips) {
                if (const engine::AnimationClip* c = clip.get()) {
                    linger += c->length;
                }
            }
        }
    }
    if (linger <= 0.0f) {
        if (const auto* particles = go->GetComponentInChildren<engine::ParticleSystem>(true)) {
            linger = particles->main().duration;
        }
    }
    if (animator != nullptr) {
        animator->Play("Death");
    }
    SkillResourcer::UnloadObject(m_trailName, go, std::min(linger, 1.0f));
    m_trailObject = nullptr;
    m_trailRender = nullptr;
}

void CannonSkill::onDispose() {
    VOR_HOOK(&CannonSkill::onDispose, this);
    AttackSkill::onDispose();
    if (m_skill != nullptr) {
        onUnLoadTrail();
    }
}

void CannonSkill::Reset() {
    VOR_HOOK(&CannonSkill::Reset, this);
    AttackSkill::Reset();
    m_trailObject = nullptr;
    m_trailRender = nullptr;
    // The value for no timed guidance; 0 would still let onUpdate call Guide.
    m_guideCount = -1;
    m_guideTimer = m_guideAngle = m_guideSpeed = 0.0f;
    m_guideDir = {};
    m_protectCoreGOs.clear();
    m_aleadyObjects.clear();
    m_isProcessing = false;
    m_maxSpeed = 0.0f;
    m_acceleration = 0;
    // Far in the past, so the first contact of a new flight clears the 0.25 second gate in
    // EnterTrigger.
    m_checkTimer = -1.0e9f;
    m_lastReleaserPos = {};
    m_renderCorrect = false;
    m_shieldSkill = nullptr;
    m_tartgetCore = nullptr;
    m_reenableAt = -1.0f; // a pending re-enable dies with the flight
    m_loading = Loading::Start;
}

// --- contacts and the explosion ---

void CannonSkill::EnterTrigger(engine::Collider* collider) {
    VOR_HOOK(&CannonSkill::EnterTrigger, this, collider);
    // m_isProcessing turns away a contact that arrives while another is still being handled.
    if (m_isProcessing || m_isDead || collider == nullptr) {
        return;
    }
    const float now = engine::Time::realtimeSinceStartup();
    // The gate holds back non-rival colliders, while rivals pass at any time. After a handled
    // contact at 10.0, a friendly collider at 10.1 is ignored and one at 10.3 is handled.
    if (now - m_checkTimer < 0.25f && !onIsRivalry(collider->gameObject())) {
        return;
    }
    m_isProcessing = true;
    m_checkTimer = now;
    // The first check that accepts the collider ends the chain, so a defender hit is not also
    // counted as a hull hit by the same contact.
    if (onCheckSkill(collider)) {
        Mark(m_aleadyObjects, collider->gameObject());
    } else if (onCheckDefender(collider) || onCheckSpaceship(collider)) {
        if (!m_penetrate) {
            onExplosionTrigger();
        } else {
            // A penetrating shell flies on after the hit, and the flag stays set for what it
            // strikes later.
            IsPenetrateDamage = true;
        }
    } else if (onCheckUAV(collider)) {
        Mark(m_aleadyObjects, collider->gameObject());
        if (!m_penetrate) {
            onExplosionTrigger();
        }
    }
    m_isProcessing = false;
}

bool CannonSkill::onCheckSpaceship(engine::Collider* collider) {
    VOR_HOOK(&CannonSkill::onCheckSpaceship, this, collider);
    if (collider == nullptr) {
        return false;
    }
    const int layer = collider->gameObject()->layer();
    if (layer != LayerManager::deviceLayer() && layer != LayerManager::spaceshipLayer()) {
        return false;
    }
    Core* ship = collider->GetComponentInParent<Core>();
    // Refuses the shell's own ship, one that onCanHit has ruled out and one that the target rules
    // do not accept.
    if (ship == nullptr || static_cast<ShipCore*>(ship) == m_ownerCore.get() || !onCanHit(ship->gameObject()) ||
        !onCheckValideSpaceship(ship)) {
        return false;
    }
    const bool hit = onTriggerCore(ship, collider);
    if (hit) {
        Mark(m_aleadyObjects, ship->gameObject());
    }
    // Protected even if the trigger reported no hit, so the ship's other colliders are refused by
    // onCanHit from now on. The set of hit objects above takes the ship after a real hit.
    Mark(m_protectCoreGOs, ship->gameObject());
    return hit;
}

bool CannonSkill::onCanHit(const engine::GameObject* obj) const {
    VOR_HOOK(&CannonSkill::onCanHit, this, obj);
    if (obj == nullptr || Contains(m_aleadyObjects, obj)) {
        return false;
    }
    // Looks upward for the ship, so a collider on a part is refused once its ship is protected. An
    // object under no ship passes unless it was itself hit before.
    const Core* ship = obj->GetComponentInParent<Core>();
    return ship == nullptr || !Contains(m_protectCoreGOs, ship->gameObject());
}

void CannonSkill::ByTriggerDefender(Core* core, engine::Collider* collider) {
    VOR_HOOK(&CannonSkill::ByTriggerDefender, this, core, collider);
    // Passes on the straight distance between the shell and OriginPoint, not the length of a
    // curved path.
    onLogicProcessCollisionDefender(core, collider, (transform()->position() - OriginPoint).magnitude());
    // A penetrating shell leaves the ship unprotected, so it can still strike the hull behind the
    // defender.
    if (!m_penetrate) {
        if (core != nullptr) {
            Mark(m_protectCoreGOs, core->gameObject());
        }
        if (!m_isDead && SkillExtensions::NeedFireHalo(m_skill) && HaveIndexs()) {
            CreateHalo(Flat(transform()->forward()));
        }
    }
}

void CannonSkill::ByTrigger(AbstractSkill* other, engine::Collider* collider) {
    VOR_HOOK(&CannonSkill::ByTrigger, this, other, collider);
    if (other == nullptr || other->Data() == nullptr || !onIsRivalry(other->gameObject())) {
        return;
    }
    switch (other->Data()->type()) {
    case SkillType::Beam:
    case SkillType::Halo:
    case SkillType::MainGun:
    case SkillType::EMP:
        return;
    case SkillType::Shield: {
        auto* shield = dynamic_cast<ShieldSkill*>(other);
        // A second contact with the same shield must not turn the shell again; it marks the damage
        // as penetrating instead.
        if (shield != nullptr && shield == m_shieldSkill.get()) {
            IsPenetrateDamage = true;
            return;
        }
        // Stored before the pass-through return, so that the next contact with this shield takes
        // the branch above.
        m_shieldSkill = shield;
        if (m_penetrate && other->Data()->Is_BePenetrated != 1) {
            return; // passes through
        }
        if (engine::Collider* c = m_mainCollider.get()) {
            // Off for half a second, so the turned shell does not meet the same shield again while
            // leaving it. onUpdate switches it back on.
            c->enabled = false;
            m_reenableAt = engine::Time::unscaledTime() + 0.5f;
        }
        engine::Transform* t = transform();
        const engine::Vector3 normal = other->transform()->forward().normalized();
        // A heading of (0, 0, 1) against a normal of (0, 0, -1) comes out as (0, 0, -1), straight
        // back.
        const engine::Vector3 out = engine::Vector3::Reflect(t->forward(), normal);
        t->SetRotation(engine::Quaternion::LookRotation(out));
        // The new heading becomes the aim for a full guide interval; otherwise Guide would steer
        // the shell back towards its old aim at once.
        if (m_guideCount >= 0) {
            m_guideDir = t->forward();
            m_guideTimer = m_skill != nullptr ? m_skill->guideInterval : 0.0f;
        }
        return;
    }
    default:
        // A shell that cannot be shot down dies here on a successful trigger. One whose record has
        // destroyed set is left alive by this branch.
        if (onTriggerSkill(other, collider) && m_skill != nullptr && !m_skill->destroyed) {
            m_isDead = true;
        }
        return;
    }
}

bool CannonSkill::onCheckValideSkill(AbstractSkill* other) {
    VOR_HOOK(&CannonSkill::onCheckValideSkill, this, other);
    // onExplosion turns useUnitValid off, which makes this refuse every skill while the area query
    // runs.
    if (!useUnitValid || other == nullptr || other->Data() == nullptr || m_skill == nullptr) {
        return false;
    }
    const std::int32_t kind = other->Data()->targetType;
    if (!onIsRivalry(other->gameObject())) {
        return onMaskHolds(false, kind);
    }
    // A hostile shield counts even if the attack mask does not name its kind.
    return onMaskHolds(true, kind) || other->Data()->type() == SkillType::Shield;
}

engine::Vector3 CannonSkill::onGetHitPoint(engine::Collider* collider) {
    VOR_HOOK(&CannonSkill::onGetHitPoint, this, collider);
    engine::Transform* t = transform();
    const engine::Vector3 p = t->position();
    if (collider == nullptr) {
        return p;
    }
    const engine::Vector3 f = t->forward();
    const engine::Vector3 d = p - collider->transform()->position();
    // A positive dot product means the shell is past the collider's position, so the probe goes
    // ahead of it. Otherwise it steps back by half the distance: at z -4, flying towards a
    // collider at 0 with half size 2, the probe lies at -6 and clamps to the near face at -2.
    const engine::Vector3 probe = engine::Vector3::Dot(d.normalized(), f) > 0.0f
                                      ? p + f * engine::Random::Range(0.0f, 2.5f)
                                      : p - f * (d.magnitude() * 0.5f);
    return ClosestOnBounds(collider, probe);
}

void CannonSkill::onHit(engine::Vector3 point, engine::Collider* collider) {
    VOR_HOOK(&CannonSkill::onHit, this, point, collider);
    (void)collider;
    if (m_skill != nullptr) {
        onLoadAtPoint(onConverName(m_skill->hitEffect), point, transform()->forward());
    }
}

void CannonSkill::onExplosionTrigger() {
    VOR_HOOK(&CannonSkill::onExplosionTrigger, this);
    // The effect for a hit on something; DestroyTrigger uses the air effect for a flight that ends
    // without one.
    onExplosion(m_skill != nullptr ? std::string_view(m_skill->destroyEffect) : std::string_view());
}

void CannonSkill::DestroyTrigger() {
    VOR_HOOK(&CannonSkill::DestroyTrigger, this);
    if (m_skill == nullptr) {
        AttackSkill::DestroyTrigger();
        return;
    }
    onExplosion(m_skill->airEffect);
}

void CannonSkill::onExplosion(std::string_view effect) {
    VOR_HOOK(&CannonSkill::onExplosion, this, effect);
    engine::Transform* t = transform();
    const engine::Vector3 pos = t->position();
    const std::string name = onConverName(effect);
    if (engine::GameObject* fx = SkillResourcer::LoadObject(name, pos, t->forward())) {
        onPlaySound(fx);
        SkillResourcer::UnloadObject(name, fx, SkillResourcer::GetObjectDuration(fx));
    }
    // The parts go back after the area damage: the main collider sits on the body, and the
    // entry tests need it while the query runs.
    if (m_skill != nullptr && m_skill->rangeOfAction > 0 && !m_isDead) {
        useUnitValid = false;
        if (SkillExtensions::NeedFireHalo(m_skill) && HaveIndexs()) {
            CreateHalo(Flat(t->forward()));
        }
        auto scope = SkillChecker::OnColliderCheck(pos, static_cast<float>(m_skill->rangeOfAction), m_allMask);
        for (engine::Collider* c : scope.Results()) {
            if (c == nullptr || !onCanHit(c->gameObject())) {
                continue;
            }
            onCheckSkill(c); // takes nothing while the switch is off
            useUnitValid = true;
            onCheckDefender(c);
            useUnitValid = false;
            const Core* own = c->gameObject()->GetComponent<Core>();
            // A ship whose defense is open is left to the defender check above and takes no hull
            // hit here. The ship is looked up on the collider's own object, not on its parents.
            if (own == nullptr || own->Defense() == nullptr || !own->Defense()->IsOpen()) {
                onCheckSpaceship(c);
            }
            onCheckUAV(c);
        }
        // The switch must be back on, or onCheckValideSkill would refuse skills for whatever uses
        // this object next.
        useUnitValid = true;
    }
    onUnLoadBullet();
    onUnLoadTrail();
    onUnLoadMuzzle(0.0f);
    onLogicProcessDestroyer();
    // Has to follow the area damage, which may have created a halo, and come before the recycle,
    // while m_skill still points at the record it restores.
    DeleteHalo();
    m_isDead = true;
    // Last, because the skill is handed back here and its state no longer belongs to this flight.
    SkillFactory::Recycle(this);
}

void CannonSkill::CreateHalo(engine::Vector3 forward) {
    VOR_HOOK(&CannonSkill::CreateHalo, this, forward);
    const std::int32_t index = GetFromIndexs();
    SkillFactory::CreateHalo(gameObject()->name(), gameObject()->tag(), transform()->position(), forward, m_skill,
                             m_owner.get(), m_target.get(), index);
    // -1 marks an empty cache, so a second call leaves the stored kind alone.
    if (m_skill != nullptr && m_skill->cacheTargetType == -1) {
        // A second halo of the same explosion must not cache the halo kind itself.
        m_skill->cacheTargetType = m_skill->targetType;
        m_skill->targetType = static_cast<std::int32_t>(UnitType::Halo_dM);
    }
}

void CannonSkill::DeleteHalo() {
    VOR_HOOK(&CannonSkill::DeleteHalo, this);
    // Does nothing if no halo was made. After a change from kind 5, it writes 5 back to the record
    // and empties the cache, ready for the next explosion.
    if (m_skill != nullptr && m_skill->cacheTargetType != -1) {
        m_skill->targetType = m_skill->cacheTargetType;
        m_skill->cacheTargetType = -1;
    }
}

} // namespace vor
