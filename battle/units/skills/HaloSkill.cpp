/*
 * Runs timed area effects that look up the units around a centre and apply the skill to the valid
 * ones. Release prepares the scale, the layer mask and the check interval; loading then brings in
 * the body, sets the ready flag and makes a first check, after which updates repeat the check
 * until the duration ends or the owning ship drops out. The main variant puts a charge with an
 * animated marker before the body. The black hole variant picks its ships once at release and
 * shifts them on physics steps, apart from the periodic check.
 */
#include "battle/units/skills/HaloSkill.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/rules/FightTime.h"
#include "battle/rules/ISceneRoot.h"
#include "battle/rules/LayerManager.h"
#include "battle/rules/UnitTypeHelper.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/UAVCore.h"
#include "battle/units/skills/SkillChecker.h"
#include "battle/units/skills/SkillFactory.h"
#include "battle/units/skills/SkillResourcer.h"
#include "platform/engine/animation/Animation.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {

// Gives null for an owner that is not a ship. A halo with such an owner skips the owner test in
// onUpdate and, as a black hole, pulls nothing.
Core* ShipOwner(ShipCore* owner) {
    return owner != nullptr && owner->Type() == CoreType::Ship ? dynamic_cast<Core*>(owner) : nullptr;
}

} // namespace

void HaloSkill::Release() {
    VOR_HOOK(&HaloSkill::Release, this);
    AbstractSkill::Release();
    if (m_skill == nullptr) {
        return;
    }
    // A record without a range leaves the transform's scale untouched. A range of 200 with a
    // scalingFactor of 0.01 and a scaleFactor of 1 gives a scale of 2.
    if (m_skill->haloRange > 0.0f) {
        const float s = m_skill->haloRange * m_skill->scalingFactor * scaleFactor;
        transform()->SetLocalScale({s, s, s});
    }
    allMask = LayerManager::spaceShipLayerMask();
    const UnitMask player = m_skill->playerValideMask();
    const UnitMask enemy = m_skill->enemyValideMask();
    // Ships are always searched. The UAV and skill layers join only if one of the two masks names
    // them, which keeps needless colliders out of the query.
    if (UnitTypeHelper::HasUav(player) || UnitTypeHelper::HasUav(enemy)) {
        allMask |= LayerManager::uavLayerMask();
    }
    if (UnitTypeHelper::HasSkill(player) || UnitTypeHelper::HasSkill(enemy)) {
        allMask |= LayerManager::skillLayerMask();
    }
    // An interval of 0.1 in the record becomes 0.5. The upper bound is there only because
    // std::clamp needs one.
    checkInvertal = std::clamp(m_skill->haloInterval, MinCheckInterval,
                               static_cast<float>(std::numeric_limits<std::int32_t>::max()));
    m_core = ShipOwner(OwnerCore());
}

void HaloSkill::PlaceAtTargetPoint() {
    VOR_HOOK(&HaloSkill::PlaceAtTargetPoint, this);
    if (ValideTargetPoint) {
        transform()->SetPosition(TargetPoint + m_correct);
    }
}

// Reads the record without a null test, so callers must have checked it. The ready flag comes
// last, since onUpdate stays idle until it is set.
void HaloSkill::LoadHaloBody() {
    VOR_HOOK(&HaloSkill::LoadHaloBody, this);
    onLoadBody(m_skill->haloEffect);
    m_maxRadius = m_skill->haloRange * 0.5f;
    onLogicProcessCreator();
    m_isReady = true;
}

bool HaloSkill::onLoadResource(std::int32_t step) {
    VOR_HOOK(&HaloSkill::onLoadResource, this, step);
    if (m_skill == nullptr) {
        return true;
    }
    switch (step) {
    case 0: m_isReady = false; return false;
    case 1:
        PlaceAtTargetPoint();
        LoadHaloBody();
        return false;
    // The first check happens here, one step after the body, so units already inside need not wait
    // for a full interval.
    default: checkHalo(); return true;
    }
}

void HaloSkill::onUpdate() {
    VOR_HOOK(&HaloSkill::onUpdate, this);
    if (!m_isReady || m_skill == nullptr) {
        return;
    }
    const float dt = FightTime::deltaTime();
    lifeTimer += dt;
    // The halo ends only once the timer has gone past the duration. A check that falls due in this
    // same frame is still carried out.
    if (lifeTimer > m_skill->haloDuration) {
        m_isDead = true; // the rest of the frame still runs
    }
    // A fixed target point takes precedence; otherwise the halo rides along with its releaser.
    // With neither, it stays put.
    if (ValideTargetPoint) {
        transform()->SetPosition(TargetPoint + m_correct);
    } else if (engine::Transform* releaser = Releaser()) {
        transform()->SetPosition(releaser->position());
    }
    if (Core* core = m_core.get(); core != nullptr && (core->IsDead() || !core->UsedContinueSkill)) {
        m_isDead = true; // the ship died, began to run away or is frozen
    }
    checkTimer += dt;
    // The timer restarts from zero and drops the excess. With an interval of 0.5 and frames of 0.2
    // it fires at 0.6, so the real period is a little longer than the set one.
    if (checkTimer > checkInvertal) {
        checkTimer = 0.0f;
        checkHalo();
    }
}

// Keeps no record of who was reached before: a unit that stays inside gets the buffs again at the
// next check.
void HaloSkill::checkHalo() {
    VOR_HOOK(&HaloSkill::checkHalo, this);
    if (m_skill == nullptr || m_skill->haloRange <= 0.0f) {
        return;
    }
    // Held in a named variable so that the query object outlives the loop that walks its results.
    auto scope = SkillChecker::OnColliderCheck(transform()->position(), m_skill->haloRange, allMask);
    for (engine::Collider* c : scope.Results()) {
        if (c == nullptr) {
            continue;
        }
        const std::int32_t layer = c->gameObject()->layer();
        if (layer == LayerManager::skillLayer()) {
            AbstractSkill* other = c->GetComponentInParent<AbstractSkill>();
            // The halo is a skill too and may turn up in its own query, so it has to be left out
            // here.
            if (other != nullptr && other != this && onCheckValideSkill(other)) {
                onTriggerBuffer(other);
            }
        } else if (layer == LayerManager::uavLayer()) {
            UAVCore* drone = c->GetComponentInParent<UAVCore>();
            if (onCheckValideUav(drone)) {
                onTriggerBuffer(drone);
            }
        } else if (layer == LayerManager::spaceshipLayer()) {
            // Looks on the collider's own object and not in its parents, unlike the two branches
            // above, so a collider on a child object does not lead to the ship.
            Core* ship = c->GetComponent<Core>();
            if (onCheckValideSpaceship(ship)) {
                onTriggerBuffer(ship);
            }
        }
    }
}

void HaloSkill::DestroyTrigger() {
    VOR_HOOK(&HaloSkill::DestroyTrigger, this);
    onLogicProcessDestroyer();
    onUnLoadBody(m_skill != nullptr ? std::string_view(m_skill->haloEffect) : std::string_view());
    AbstractSkill::DestroyTrigger();
}

// Clearing m_core keeps the former owner's state from ending a later halo. Release sets both the
// owner and the interval again.
void HaloSkill::Reset() {
    VOR_HOOK(&HaloSkill::Reset, this);
    AuxiliarySkill::Reset();
    m_core = nullptr;
    lifeTimer = 0.0f;
    checkInvertal = 1.0f;
    checkTimer = 0.0f;
}

// --- the main halo ---

void MainHaloSkill::onPlayMuzzleAnimation(float percent, float speed) {
    VOR_HOOK(&MainHaloSkill::onPlayMuzzleAnimation, this, percent, speed);
    // Stored before the animator is looked up, so PlaybackSpeed and ChargePercent give current
    // values even when the marker has no animator.
    m_percent = percent;
    m_speed = speed;
    if (engine::Animator* a = m_muzzleAnimator.get()) {
        a->speed = speed;
        a->SetFloat(SkillEffectParts::DurationHash(), percent);
    }
}

bool MainHaloSkill::onLoadResource(std::int32_t step) {
    VOR_HOOK(&MainHaloSkill::onLoadResource, this, step);
    if (m_skill == nullptr) {
        return true;
    }
    if (step == 0) {
        m_isReady = false;
        m_phase = 0;
        return false;
    }
    // Progress follows m_phase and not the step number, because the charge lasts for as many calls
    // as the battle clock needs.
    switch (m_phase) {
    case 0: {
        PlaceAtTargetPoint();
        engine::Vector3 dir = transform()->forward();
        dir.y = 0.0f;
        const float w = m_skill->warningScalingFactor;
        const float r = m_skill->haloRange;
        onLoadMuzzle(transform()->position(), dir,
                     w > 0.0f && r > 0.0f ? engine::Vector3{w * r, w * r, w * r} : engine::Vector3::zero());
        engine::GameObject* marker = m_parts.muzzle.get();
        m_muzzleAnimator = marker != nullptr ? marker->GetComponentInChildren<engine::Animator>(true) : nullptr;
        const float d = marker != nullptr ? SkillResourcer::GetObjectDuration(marker) : 0.0f;
        // The charge ends slightly before connectTime: 2 seconds become 1.96.
        m_chargeTime = 0.98f * m_skill->connectTime;
        // Fits the marker's animation to the connect time: a 3 second effect over 2 seconds plays
        // at 1.5. The lower bound of 0.1 prevents a division by zero. Without a marker the speed
        // is 0.
        m_speed = d / std::clamp(m_skill->connectTime, 0.1f, static_cast<float>(std::numeric_limits<std::int32_t>::max()));
        m_elapsed = 0.0f;
        m_phase = 1;
        [[fallthrough]];
    }
    case 1:
        // This test also guards the division below: with a charge time of zero the branch is never
        // entered.
        if (m_elapsed < m_chargeTime) {
            m_elapsed += FightTime::deltaTime();
            onPlayMuzzleAnimation(m_elapsed / m_chargeTime, m_speed);
            return false;
        }
        // The last step of the charge can pass 1, as 2.0 / 1.96 does, so the final pose is set
        // exactly before the body appears.
        onPlayMuzzleAnimation(1.0f, m_speed);
        LoadHaloBody();
        m_phase = 2;
        return false;
    default:
        // The marker goes one call after the body was loaded, so there is no gap between the two.
        onUnLoadMuzzle(0.0f);
        checkHalo();
        return true;
    }
}

void MainHaloSkill::DestroyTrigger() {
    VOR_HOOK(&MainHaloSkill::DestroyTrigger, this);
    onUnLoadBody(m_skill != nullptr ? std::string_view(m_skill->haloEffect) : std::string_view());
    HaloSkill::DestroyTrigger();
}

void MainHaloSkill::Reset() {
    VOR_HOOK(&MainHaloSkill::Reset, this);
    HaloSkill::Reset();
    m_muzzleAnimator = nullptr;
    m_phase = 0;
    m_elapsed = m_chargeTime = m_speed = m_percent = 0.0f;
}

// --- the black hole ---

void BlackHoleHaloSkill::AddHole(Core* ship, float pull) {
    VOR_HOOK(&BlackHoleHaloSkill::AddHole, this, ship, pull);
    const float mass = ship->Data() != nullptr ? static_cast<float>(ship->Data()->mass) : 0.0f;
    // Heavier ships are pulled harder, up to MaxPull. With the default pull a mass of 2000 gives
    // 0.45 * 2000 = 900, while 10000 would give 4500 and is cut to 3000. A ship without data gets
    // 0.
    const float clamped = std::clamp(pull / static_cast<float>(m_changeValue) * mass, 0.0f, MaxPull);
    // Spreads the pull over the duration: 900 over 10 seconds gives 90 * 0.033 = 2.97 per physics
    // step.
    m_targetList.push_back({engine::Ref<Core>(ship), clamped / m_skill->haloDuration * 0.033f});
}

void BlackHoleHaloSkill::Release() {
    VOR_HOOK(&BlackHoleHaloSkill::Release, this);
    // The list is filled only here, so a ship that joins the battle later is not pulled, and
    // entries from an earlier use have to go first.
    m_targetList.clear();
    Core* owner = ShipOwner(OwnerCore());
    if (owner != nullptr && m_skill != nullptr) {
        if (m_skill->haloDuration <= 0.0f) {
            // The pull divides by the duration: such a record pulls nothing.
            VOR_ERROR("BlackHoleHaloSkill.Release : haloDuration <= 0");
        } else {
            const float pull = m_skill->transitionValue > 0.0f ? m_skill->transitionValue : DefaultPull;
            // With a scene root the whole opposing army is taken, whatever its distance. Without
            // one, only the current target is.
            if (ISceneRoot* gm = owner->GM()) {
                for (const auto& ref : gm->GetOppositionArmy(owner->gameObject())) {
                    if (Core* ship = ref.get(); ship != nullptr && !ship->IsDead()) {
                        AddHole(ship, pull);
                    }
                }
            } else if (auto* ship = dynamic_cast<Core*>(Target()); ship != nullptr && !ship->IsDead()) {
                AddHole(ship, pull);
            }
        }
    }
    // Runs even when no ship was listed, so the halo still hands out its buffs.
    HaloSkill::Release();
}

void BlackHoleHaloSkill::FixedUpdate() {
    VOR_HOOK(&BlackHoleHaloSkill::FixedUpdate, this);
    if (m_isDead || m_targetList.empty()) {
        return;
    }
    const engine::Vector3 centre = transform()->position();
    // Ties the movement to the battle's speed settings, so the pull keeps pace when the fight runs
    // faster or slower.
    const float scale = FightTime::timeMultiple * FightTime::timeScale;
    for (const Hole& hole : m_targetList) {
        Core* ship = hole.ship.get();
        // Such ships are passed over for this step but stay listed, so one that is transitioning
        // is pulled again afterwards.
        if (ship == nullptr || ship->IsDead() ||
            (ship->Properties() != nullptr && ship->Properties()->isTransitioning)) {
            continue;
        }
        engine::Transform* t = ship->transform();
        const engine::Vector3 at = t->position();
        const engine::Vector3 d = (centre - at).normalized();
        // Height is left alone. The direction was normalized with its vertical part, so a
        // difference in height weakens the pull: an offset of (3, 4, 0) leaves 0.6 of the speed
        // along x.
        t->SetPosition(at + engine::Vector3{d.x, 0.0f, d.z} * (hole.speed * scale));
    }
}

} // namespace vor
