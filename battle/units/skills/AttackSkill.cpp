/*
 * Takes a striking skill through its life and turns a touched collider into a hit. Release sizes
 * the object, onUpdate ages it and marks it dead, and onDispose gives the visuals back. On contact
 * an entry test filters by layer and validity, then passes ships and drones to a trigger method
 * that works out the distance for the base's routing, and shields and other skills to the
 * ByTrigger methods. Body and muzzle are held through m_parts, while hit effects are handed
 * straight back to SkillResourcer with a delay.
 */
#include "battle/units/skills/AttackSkill.h"

#include <algorithm>

#include "battle/rules/FightTime.h"
#include "battle/rules/LayerManager.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/UAVCore.h"
#include "battle/units/skills/SkillResourcer.h"
#include "platform/hook/Hook.h"

namespace vor {

void AttackSkill::Release() {
    VOR_HOOK(&AttackSkill::Release, this);
    AbstractSkill::Release();
    // A factor of zero or less leaves the current scale alone. Otherwise both factors multiply: 2
    // from the record and 1.5 on the skill give 3 on every axis.
    if (m_skill != nullptr && m_skill->scalingFactor > 0.0f) {
        const float s = m_skill->scalingFactor * scaleFactor;
        transform()->SetLocalScale({s, s, s});
    }
}

void AttackSkill::Reset() {
    VOR_HOOK(&AttackSkill::Reset, this);
    AbstractSkill::Reset();
    m_parts.Forget();
}

void AttackSkill::onUpdate() {
    VOR_HOOK(&AttackSkill::onUpdate, this);
    // Age counts from readiness, so time spent loading does not use up the lifetime.
    if (!m_isReady || m_skill == nullptr) {
        return;
    }
    m_lifeTimer += FightTime::deltaTime();
    const float lifeTime = m_skill->lifeTime;
    // A lifetime of 2 ends on the first frame past 2, not at exactly 2. Nothing is unloaded here,
    // the skill is just marked.
    if (lifeTime != static_cast<float>(SkillData::Endless) && m_lifeTimer > lifeTime) {
        m_isDead = true;
    }
    // A zero lifetime plays as finished instead of dividing by zero; with a lifetime of 4, a timer
    // of 1 gives 0.25.
    onPlayBulletAnimation(lifeTime != 0.0f ? std::clamp(m_lifeTimer / lifeTime, 0.0f, 1.0f) : 1.0f);
}

void AttackSkill::onDispose() {
    VOR_HOOK(&AttackSkill::onDispose, this);
    onUnLoadBullet();
    onUnLoadMuzzle(0.0f);
}

void AttackSkill::onLoadMuzzle(engine::Vector3 pos, engine::Vector3 fwd, engine::Vector3 scale) {
    VOR_HOOK(&AttackSkill::onLoadMuzzle, this, pos, fwd, scale);
    if (m_skill == nullptr) {
        return;
    }
    if (engine::GameObject* go = m_parts.LoadMuzzle(onConverName(m_skill->muzzleEffect), pos, fwd, scale)) {
        onPlaySound(go);
    }
}

void AttackSkill::onLoadBullet() {
    VOR_HOOK(&AttackSkill::onLoadBullet, this);
    if (m_skill == nullptr) {
        return;
    }
    if (engine::GameObject* go = m_parts.LoadBody(*this, onConverName(m_skill->bulletEffect), false)) {
        m_bodyObject = go;
        onPlaySound(go);
    }
}

void AttackSkill::onLoadAtPoint(std::string_view effect, engine::Vector3 hitPoint, engine::Vector3 forward) {
    VOR_HOOK(&AttackSkill::onLoadAtPoint, this, effect, hitPoint, forward);
    SkillResourcer::HitEffectData* head = nullptr;
    SkillResourcer::HitEffectData* current = nullptr;
    // A refusal ends here, before anything is loaded or heard. The two pointers go on to
    // SetHitEffectNextTime below.
    if (!SkillResourcer::CanHitEffect(effect, hitPoint, head, current)) {
        return;
    }
    engine::GameObject* go = SkillResourcer::LoadObject(effect, hitPoint, forward);
    onPlaySound(go);
    // Read while the effect is still held, then used both as the delay for giving it back and for
    // the throttle.
    const float duration = SkillResourcer::GetObjectDuration(go);
    SkillResourcer::UnloadObject(effect, go, duration);
    SkillResourcer::SetHitEffectNextTime(effect, hitPoint, duration, head, current);
}

bool AttackSkill::onCheckDefender(engine::Collider* collider) {
    VOR_HOOK(&AttackSkill::onCheckDefender, this, collider);
    if (collider == nullptr || collider->gameObject()->layer() != LayerManager::shieldLayer() || !m_mainCollider ||
        !onCheckValideDefender(collider)) {
        return false;
    }
    Core* ship = collider->GetComponentInParent<Core>();
    // The owner's own shield is passed over.
    if (ship == nullptr || static_cast<ShipCore*>(ship) == m_ownerCore.get()) {
        return false;
    }
    ByTriggerDefender(ship, collider);
    return true;
}

bool AttackSkill::onCheckSkill(engine::Collider* collider) {
    VOR_HOOK(&AttackSkill::onCheckSkill, this, collider);
    if (collider == nullptr || collider->gameObject()->layer() != LayerManager::skillLayer() || !m_mainCollider) {
        return false;
    }
    AbstractSkill* other = collider->GetComponentInParent<AbstractSkill>();
    if (other == nullptr || !onCheckValideSkill(other)) {
        return false;
    }
    // Both sides are told, this one first. Each gets the other's collider, which is why a missing
    // m_mainCollider was refused above.
    ByTrigger(other, collider);
    other->ByTrigger(this, m_mainCollider.get());
    return true;
}

bool AttackSkill::onCheckSpaceship(engine::Collider* collider) {
    VOR_HOOK(&AttackSkill::onCheckSpaceship, this, collider);
    if (collider == nullptr) {
        return false;
    }
    const int layer = collider->gameObject()->layer();
    if (layer != LayerManager::spaceshipLayer() && layer != LayerManager::deviceLayer()) {
        return false;
    }
    Core* ship = collider->GetComponentInParent<Core>();
    return onCheckValideSpaceship(ship) && onTriggerCore(ship, collider);
}

bool AttackSkill::onCheckUAV(engine::Collider* collider) {
    VOR_HOOK(&AttackSkill::onCheckUAV, this, collider);
    if (collider == nullptr || collider->gameObject()->layer() != LayerManager::uavLayer()) {
        return false;
    }
    UAVCore* drone = collider->GetComponentInParent<UAVCore>();
    return onCheckValideUav(drone) && onTriggerUAV(drone, collider);
}

bool AttackSkill::onTriggerCore(Core* core, engine::Collider* collider) {
    VOR_HOOK(&AttackSkill::onTriggerCore, this, core, collider);
    // Distance from the origin to the skill, not to the collider: from (0, 0, 0) to a skill at (3,
    // 0, 4) it is 5.
    return onLogicProcessCollision(core, collider, (transform()->position() - OriginPoint).magnitude());
}

bool AttackSkill::onTriggerUAV(UAVCore* drone, engine::Collider* collider) {
    VOR_HOOK(&AttackSkill::onTriggerUAV, this, drone, collider);
    return onLogicProcessCollision(drone, collider, (transform()->position() - OriginPoint).magnitude());
}

bool AttackSkill::onTriggerSkill(AbstractSkill* skill, engine::Collider* collider) {
    // The name is overloaded, so taking its address needs the signature spelled out.
    VOR_HOOK_AS(bool(AttackSkill::*)(AbstractSkill*, engine::Collider*), &AttackSkill::onTriggerSkill, this, skill,
                collider);
    // Measured to the other skill's position rather than this one's, with 0 for a null skill.
    const float distance = skill != nullptr ? (skill->transform()->position() - OriginPoint).magnitude() : 0.0f;
    return onLogicProcessCollision(skill, collider, distance);
}

bool AttackSkill::onTriggerSkill(AbstractSkill* skill, engine::Collider* collider, float distance) {
    VOR_HOOK_AS(bool(AttackSkill::*)(AbstractSkill*, engine::Collider*, float), &AttackSkill::onTriggerSkill, this,
                skill, collider, distance);
    return onLogicProcessCollision(skill, collider, distance);
}

} // namespace vor
