/*
 * Keeps a shield object on its owner or a fixed point, ages it until it is marked dead, and passes
 * hostile skill objects that touch it to their own ByTrigger. Loading takes two steps: step 0
 * clears the ready flag, and a later one loads the body, links the colliders to this skill, sizes
 * it and applies the effect. Until m_isReady is set the object follows its anchor but does not
 * age. DestroyTrigger gives the body back under the effect name it was loaded with.
 */
#include "battle/units/skills/ShieldSkill.h"

#include <algorithm>

#include "battle/rules/FightTime.h"
#include "battle/rules/LayerManager.h"
#include "battle/units/skills/SkillCollider.h"
#include "battle/units/skills/SkillEffectParts.h"
#include "battle/units/skills/SkillResourcer.h"
#include "core/util/GameObjectExtensions.h"
#include "platform/hook/Hook.h"

namespace vor {

// An empty converted name skips the loader. With no object m_bodyObject ends null, which
// onUnLoadBody and onLoadResource take as having no body.
void DefenseSkill::onLoadBody(std::string_view effect) {
    VOR_HOOK(&DefenseSkill::onLoadBody, this, effect);
    const std::string name = onConverName(effect);
    engine::GameObject* go = name.empty() ? nullptr : SkillResourcer::LoadObject(name);
    m_bodyObject = go;
    if (go == nullptr) {
        return;
    }
    engine::Transform* t = go->transform();
    t->SetParent(transform(), false);
    t->SetLocalPositionAndRotation(engine::Vector3::zero(), engine::Quaternion::identity());
    t->SetLocalScale(engine::Vector3::one());
    onPlaySound(go);
    Common::GameObjectExtensions::SetTag(go, gameObject()->tag(), true);
    m_bodyAnimator = go->GetComponentInChildren<engine::Animator>(true);
}

// The name is converted again here, so effect must be the string given to onLoadBody. Both
// references are cleared at the end, which makes a second call return early.
void DefenseSkill::onUnLoadBody(std::string_view effect) {
    VOR_HOOK(&DefenseSkill::onUnLoadBody, this, effect);
    engine::GameObject* go = m_bodyObject.get();
    if (go == nullptr) {
        return;
    }
    // Stays 0 without an animator or a layer, so the body goes back with no wait.
    float delay = 0.0f;
    if (engine::Animator* a = m_bodyAnimator.get()) {
        a->Play("Death");
        if (a->layerCount() > 0) {
            delay = a->GetCurrentAnimatorStateInfo(0).length;
        }
    }
    SkillResourcer::UnloadObject(onConverName(effect), go, delay);
    m_bodyObject = nullptr;
    m_bodyAnimator = nullptr;
}

void DefenseSkill::onPlayBodyAnimation(float percent) {
    VOR_HOOK(&DefenseSkill::onPlayBodyAnimation, this, percent);
    if (engine::Animator* a = m_bodyAnimator.get()) {
        a->SetFloat(SkillEffectParts::DurationHash(), percent);
    }
}

// A valid target point wins over the owner. With neither, the object stays where it is.
void DefenseSkill::onUpdate() {
    VOR_HOOK(&DefenseSkill::onUpdate, this);
    engine::Transform* t = transform();
    if (ValideTargetPoint) {
        t->SetPosition(TargetPoint + m_correct);
    } else if (ShipCore* owner = OwnerCore()) {
        engine::Transform* o = owner->transform();
        t->SetPosition(o->position());
        t->SetForward(o->forward());
    }
    if (!m_isReady || m_skill == nullptr) {
        return;
    }
    m_lifeTimer += FightTime::unscaledDeltaTime();
    const float lifeTime = m_skill->lifeTime;
    // With a lifeTime of 4, a timer at 3 plays the body at 0.75, and only a timer above 4 marks
    // the skill dead. A lifeTime of 0 skips the division, plays at 1 and dies on the first frame
    // that adds time.
    if (m_lifeTimer > lifeTime) {
        m_isDead = true;
    }
    onPlayBodyAnimation(lifeTime > 0.0f ? std::clamp(m_lifeTimer / lifeTime, 0.0f, 1.0f) : 1.0f);
}

bool DefenseSkill::onCheckValideSkill(AbstractSkill* other) {
    VOR_HOOK(&DefenseSkill::onCheckValideSkill, this, other);
    // Every hostile skill object, whatever the record's masks say.
    return useUnitValid && other != nullptr && onIsRivalry(other->gameObject());
}

// The layer test comes first and drops other contacts before the component search, which also
// looks at parents because the collider may sit on a child. Nothing is passed on until
// onLoadResource has found a main collider.
bool DefenseSkill::onCheckSkill(engine::Collider* collider) {
    VOR_HOOK(&DefenseSkill::onCheckSkill, this, collider);
    if (collider == nullptr || collider->gameObject()->layer() != LayerManager::skillLayer()) {
        return false;
    }
    AbstractSkill* other = collider->GetComponentInParent<AbstractSkill>();
    if (other == nullptr || !m_mainCollider || !onCheckValideSkill(other)) {
        return false;
    }
    other->ByTrigger(this, m_mainCollider.get());
    return true;
}

void DefenseSkill::EnterTrigger(engine::Collider* other) {
    VOR_HOOK(&DefenseSkill::EnterTrigger, this, other);
    onCheckSkill(other);
}

// The body goes first, since its name comes from m_skill. Without a record a loaded body is still
// given back.
void DefenseSkill::DestroyTrigger() {
    VOR_HOOK(&DefenseSkill::DestroyTrigger, this);
    onUnLoadBody(m_skill != nullptr ? std::string_view(m_skill->bulletEffect) : std::string_view());
    AbstractSkill::DestroyTrigger();
}

void DefenseSkill::Reset() {
    VOR_HOOK(&DefenseSkill::Reset, this);
    AbstractSkill::Reset();
    m_bodyAnimator = nullptr;
    m_rigidbody = nullptr;
}

void ShieldSkill::Release() {
    VOR_HOOK(&ShieldSkill::Release, this);
    AbstractSkill::Release();
    // An existing rigidbody is reused, because Reset drops only the reference and leaves the
    // component. It is kinematic because onUpdate sets the position directly, and physics must not
    // move it as well.
    engine::Rigidbody* body = gameObject()->GetComponent<engine::Rigidbody>();
    if (body == nullptr) {
        body = gameObject()->AddComponent<engine::Rigidbody>();
    }
    body->isKinematic = true;
    body->useGravity = false;
    body->collisionDetectionMode = engine::CollisionDetectionMode::Continuous;
    m_rigidbody = body;
}

bool ShieldSkill::onLoadResource(std::int32_t step) {
    VOR_HOOK(&ShieldSkill::onLoadResource, this, step);
    if (step == 0) {
        m_isReady = false;
        return false;
    }
    // With no record loading still reports true, but m_isReady stays false from step 0, so
    // onUpdate does not age the object.
    if (m_skill == nullptr) {
        return true;
    }
    // Must come before the collider search below, or the body's own colliders would get no relay.
    onLoadBody(m_skill->bulletEffect);
    for (engine::Collider* c : gameObject()->GetComponentsInChildren<engine::Collider>()) {
        if (SkillCollider* relay = SkillCollider::Get(c->gameObject())) {
            relay->SetTrigger(this);
        }
        m_mainCollider = c; // the last one found stays
    }
    if (ShipCore* owner = OwnerCore()) {
        const float f = m_skill->scalingFactor;
        const float s = owner->MaxRadius() * f;
        transform()->SetLocalScale({s, s, s});
        if (engine::GameObject* body = m_bodyObject.get()) {
            // The offset is local, so the scale above multiplies it. With radius 10 and factor 2
            // the scale is 20 and the offset 1.75 / 2 + 0.25 = 1.125, or 22.5 scaled units
            // forward.
            body->transform()->SetLocalPosition({0.0f, 0.0f, f > 0.0f ? 1.75f / f + 0.25f : 0.25f});
        }
        owner->ApplyEffect(this);
    }
    m_isReady = true;
    return true;
}

} // namespace vor
