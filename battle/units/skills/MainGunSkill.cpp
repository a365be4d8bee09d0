/*
 * Runs a ship's beam from charge to end of life. Release finds the ship and raises its IsStoraging
 * flag; onLoadResource is then stepped as a state machine whose charge can pause for aiming before
 * the collider and lines are made. From m_isReady on, onUpdate counts the life, pins the beam to
 * the releaser and sizes it. The ship's flag falls when the charge completes, and DestroyTrigger
 * and Reset drop it too, for a charge cut short.
 */
#include "battle/units/skills/MainGunSkill.h"

#include <algorithm>
#include <cmath>

#include "battle/rules/FightTime.h"
#include "battle/units/ships/Core.h"
#include "platform/engine/core/Time.h"
#include "platform/hook/Hook.h"

namespace vor {

void MainGunSkill::Release() {
    VOR_HOOK(&MainGunSkill::Release, this);
    BeamSkill::Release();
    ShipCore* owner = OwnerCore();
    // Any other owner leaves m_core null: SetStoraging then does nothing, the charge runs without
    // aim pauses, and onUpdate takes the releaser's presence as the sign of life.
    m_core = owner != nullptr && owner->Type() == CoreType::Ship ? dynamic_cast<Core*>(owner) : nullptr;
    SetStoraging(true);
}

float MainGunSkill::onCardinal() {
    VOR_HOOK(&MainGunSkill::onCardinal, this);
    // About one count per damage cycle of 0.333 s, rounded up: a life of 2.5 s gives ceil(7.5) =
    // 8.
    return CardinalOf(*m_skill, std::ceil(3.0f * m_skill->lifeTime), "MainGunSkill.Release");
}

void MainGunSkill::SetStoraging(bool value) {
    VOR_HOOK(&MainGunSkill::SetStoraging, this, value);
    if (Core* core = m_core.get()) {
        core->IsStoraging = value;
    }
}

bool MainGunSkill::AimCheck(ShipCore* target) {
    VOR_HOOK(&MainGunSkill::AimCheck, this, target);
    // The time budget is tested before it is spent, so an m_aimTime of 0 turns the aim extension
    // off altogether.
    if (target == nullptr || target->GoObject() == nullptr || m_aimTimer >= m_aimTime || !m_aimAllowed) {
        return false;
    }
    m_aimTimer += FightTime::deltaTime();
    engine::Transform* t = transform();
    const engine::Vector3 to = (target->GoObject()->transform()->position() - t->position()).normalized();
    // A dot product of 0.8 is an angle of about 37 degrees. Once inside it, m_aimAllowed stays
    // false until the next Start phase or Reset, so drifting off again does not pause the charge.
    if (engine::Vector3::Dot(to, t->forward()) > 0.8f) {
        m_aimAllowed = false; // on target: no further extension
        return false;
    }
    m_aimTarget = target;
    return true;
}

bool MainGunSkill::onLoadResource(std::int32_t step) {
    VOR_HOOK(&MainGunSkill::onLoadResource, this, step);
    if (step == 0) {
        m_isReady = false;
        m_phase = Phase::Start;
        return false;
    }
    switch (m_phase) {
    case Phase::Start:
        if (engine::Transform* releaser = Releaser(); releaser != nullptr && m_skill != nullptr) {
            const float s = m_skill->scalingFactor * scaleFactor;
            onLoadMuzzle(releaser->position() + m_correct, releaser->forward(),
                         m_skill->scalingFactor > 0.0f ? engine::Vector3{s, s, s} : engine::Vector3::zero());
        }
        // With connectTime 2 and maxConnectTime 3, the charge takes 1.96 s and aiming may add up
        // to 1.04 s. A maximum below the charge time gives no extension.
        m_chargeTime = m_skill != nullptr ? m_skill->connectTime * 0.98f : 0.0f;
        m_aimTime = m_skill != nullptr ? std::max(m_skill->maxConnectTime - m_chargeTime, 0.0f) : 0.0f;
        m_chargeTimer = 0.0f;
        m_aimTimer = 0.0f;
        m_aimAllowed = true;
        m_phase = Phase::Charge;
        [[fallthrough]];
    case Phase::Charge:
        if (m_chargeTimer < m_chargeTime) {
            m_chargeTimer += FightTime::deltaTime();
            // The pass that enters Aim has already advanced both timers; the passes spent in Aim
            // advance only the aim timer, which is how the charge is held.
            if (Core* core = m_core.get(); core != nullptr && AimCheck(core->GetAttackTarget())) {
                m_phase = Phase::Aim;
            }
            return false;
        }
        SetStoraging(false);
        LoadMainCollider();
        m_phase = Phase::Lines;
        return false;
    case Phase::Aim:
        // The charge holds while the ship turns; a lost target resumes it.
        if (!AimCheck(m_aimTarget.get())) {
            m_phase = Phase::Charge;
        }
        return false;
    case Phase::Lines:
        BindLines();
        m_isReady = true;
        // This wait runs on the engine clock, while the charge used the fight's delta. m_isReady
        // is already set, so life and beam length are updated during the wait.
        m_igniteAt = engine::Time::time() + (m_skill != nullptr ? m_skill->missileIgnitionTime : 0.0f);
        m_phase = Phase::Ignite;
        return false;
    case Phase::Ignite:
        if (engine::Time::time() < m_igniteAt) {
            return false;
        }
        onUnLoadMuzzle(0.0f);
        return true;
    }
    return true;
}

void MainGunSkill::onUpdate() {
    VOR_HOOK(&MainGunSkill::onUpdate, this);
    if (m_isReady && m_skill != nullptr) {
        m_lifeTimer += FightTime::deltaTime();
        const float lifeTime = m_skill->lifeTime;
        if (m_lifeTimer > lifeTime) {
            m_isDead = true;
        }
        onPlayBulletAnimation(lifeTime != 0.0f ? std::clamp(m_lifeTimer / lifeTime, 0.0f, 1.0f) : 1.0f);
    }
    FollowHits();
    engine::Transform* releaser = Releaser();
    if (releaser != nullptr) {
        onUpdateTransform();
    }
    Core* core = m_core.get();
    // A ship that stops channelling ends the beam at once, whatever life is left.
    const bool alive = core != nullptr ? !core->IsDead() && core->UsedContinueSkill : releaser != nullptr;
    if (!alive) {
        m_isDead = true;
    } else if (m_isReady && !m_isDead) {
        onUpdateBeam();
    }
}

void MainGunSkill::onUpdateTransform() {
    VOR_HOOK(&MainGunSkill::onUpdateTransform, this);
    engine::Transform* releaser = Releaser();
    // The pose must be set before onUpdateBeam, which measures from this transform. onUpdate has
    // checked the releaser, so it is not checked here.
    const engine::Vector3 p = releaser->TransformPoint(m_correct);
    onUpdateMuzzle(p, releaser->forward());
    OriginPoint = p;
    engine::Transform* t = transform();
    t->SetPosition(p);
    t->SetForward(releaser->forward());
}

void MainGunSkill::onUpdateBeam() {
    VOR_HOOK(&MainGunSkill::onUpdateBeam, this);
    engine::Transform* t = transform();
    const engine::Vector3 pos = t->position();
    engine::Collider* block = m_blockCollider.get();
    engine::Vector3 reference;
    if (engine::GameObject* target = TargetGo()) {
        reference = target->transform()->TransformPoint(m_offset);
    } else if (ValideTargetPoint) {
        reference = TargetPoint;
    } else if (block != nullptr) {
        reference = block->transform()->position();
    }
    const float d = (reference - pos).magnitude();
    const auto full = static_cast<float>(m_skill->lifeTDistance);
    float length;
    if (m_penetrate) {
        // A penetrating beam ignores the blocker and eases towards full length: at 0.02 s a frame
        // k is 0.3, so 0 of 500 grows to 150, then 255.
        const float k = std::clamp(FightTime::deltaTime() * 15.0f, 0.0f, 1.0f);
        length = m_beamLength.z + (full - m_beamLength.z) * k;
    } else {
        // If no reference was found above, block is null and d goes unused. With a blocker at 300
        // of 500 the length is 300.
        length = d < full && block != nullptr ? d : full;
    }
    m_beamLength.z = length;
    if (engine::Collider* main = m_mainCollider.get()) {
        main->transform()->SetLocalScale(m_beamLength);
    }
    // The drawn lines end at the hit point on an active blocker, while the collider keeps the
    // length computed above.
    m_distance = block != nullptr && block->gameObject()->activeInHierarchy() ? (pos - onGetHitPoint(block)).magnitude()
                                                                            : length;
    SetLineLengths(m_distance);
}

void MainGunSkill::DestroyTrigger() {
    VOR_HOOK(&MainGunSkill::DestroyTrigger, this);
    SetStoraging(false);
    BeamSkill::DestroyTrigger();
}

void MainGunSkill::Reset() {
    VOR_HOOK(&MainGunSkill::Reset, this);
    // Must come before m_core is cleared, or the ship would keep its flag.
    SetStoraging(false);
    BeamSkill::Reset();
    m_core = nullptr;
    m_aimTarget = nullptr;
    m_phase = Phase::Start;
    m_chargeTimer = m_chargeTime = m_aimTimer = m_aimTime = 0.0f;
    m_aimAllowed = true;
}

} // namespace vor
