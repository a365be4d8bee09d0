/*
 * Runs a beam that stays attached to its releaser and strikes in cycles. Loading goes through
 * charge, body and ignition; then onUpdate aims, stretches and places the beam each frame, while
 * FixedUpdate works through the contacts that EnterTrigger and ExitTrigger keep in three lists.
 * The two meet in m_blockCollider and m_distance: a hit pass picks the collider that stops the
 * beam, and the frame step ends the line there. Whether the beam pierces is settled once, in
 * Release. Hit effects are kept per collider in m_beamHits and must be unloaded before that list
 * is cleared. A guided variant turns towards its target at intervals.
 */
#include "battle/units/skills/BeamSkill.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/rules/FightTime.h"
#include "battle/rules/GameMathf.h"
#include "battle/rules/LayerManager.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/UAVCore.h"
#include "battle/units/skills/BeamLineDriver.h"
#include "battle/units/skills/HaloSkill.h"
#include "battle/units/skills/SkillChecker.h"
#include "battle/units/skills/SkillCollider.h"
#include "battle/units/skills/SkillFactory.h"
#include "battle/units/skills/SkillResourcer.h"
#include "core/random/LCG.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {

// The next code point of UTF-8 text; a broken byte counts as itself.
std::uint32_t NextCodePoint(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i++]);
    // The lead byte tells how many bytes follow and which of its bits count. For C3 A9 one byte
    // follows: 3 from the lead, shifted by 6, plus 0x29 gives 0xE9.
    int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : 0;
    std::uint32_t cp = extra == 3 ? b0 & 0x07u : extra == 2 ? b0 & 0x0Fu : extra == 1 ? b0 & 0x1Fu : b0;
    // Text cut off in the middle of a character ends the loop early instead of reading past the
    // end. The index has moved by at least one, so the caller's loop always finishes.
    for (; extra > 0 && i < s.size(); --extra) {
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3Fu);
    }
    return cp;
}

bool Alive(engine::Collider* c) {
    // Tells only whether the component is enabled; whether its object is active is a separate test
    // that some callers add.
    return c != nullptr && c->enabled;
}

} // namespace

std::uint32_t BeamSkill::NameHash(std::string_view utf8) {
    VOR_HOOK(&BeamSkill::NameHash, utf8);
    // Multiplies by 31 and adds each UTF-16 unit, wrapping at 32 bits: "ab" gives 97 * 31 + 98 =
    // 3105.
    std::uint32_t h = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::uint32_t cp = NextCodePoint(utf8, i);
        if (cp > 0xFFFF) {
            // A code point above 0xFFFF counts as two units, a surrogate pair. U+1F600 leaves v =
            // 0xF600, which is hashed as 0xD83D and then 0xDE00.
            const std::uint32_t v = cp - 0x10000;
            h = h * 31u + (0xD800u + (v >> 10));
            h = h * 31u + (0xDC00u + (v & 0x3FFu));
        } else {
            h = h * 31u + cp;
        }
    }
    return h;
}

std::int64_t BeamSkill::PenetrateSeed(std::string_view releaserName, std::string_view beamName, std::int32_t ownerIndex,
                                      std::int32_t targetIndex) {
    VOR_HOOK(&BeamSkill::PenetrateSeed, releaserName, beamName, ownerIndex, targetIndex);
    // The sum is unsigned, so a negative index wraps instead of overflowing. With hashes 97 and 98
    // and indices 1 and 2 the result is 97 & 101 = 97. The same names and indices always give the
    // same seed.
    const std::uint32_t mixed = NameHash(releaserName) & (NameHash(beamName) + static_cast<std::uint32_t>(ownerIndex) +
                                                          static_cast<std::uint32_t>(targetIndex));
    const auto v = static_cast<std::int32_t>(mixed);
    // abs of the smallest int32 wraps back to itself.
    const std::int32_t a = v == std::numeric_limits<std::int32_t>::min() ? v : (v < 0 ? -v : v);
    return static_cast<std::int64_t>(a);
}

float BeamSkill::CardinalOf(SkillData& record, float cycles, const char* who) {
    VOR_HOOK(&BeamSkill::CardinalOf, record, cycles, who);
    // Each divisor is held to at least 1, so the result lies above 0 and never exceeds 1. Two
    // muzzles, three shots and four cycles give 1/24.
    const float m = static_cast<float>(std::max(record.virtualMuzzleNum, 1));
    const float s = static_cast<float>(std::max(record.perShootNumber, 1));
    // The flag sits in the record, not in the beam, so a bad record is reported once and not on
    // every release. The result is the same either way.
    if (record.lifeTime <= 0.0f && !record.lifeTimeWarned) {
        record.lifeTimeWarned = true;
        VOR_ERROR(std::string(who) + " : lifeTime <= 0");
    }
    return 1.0f / (m * s * std::max(1.0f, cycles));
}

void BeamSkill::Release() {
    VOR_HOOK(&BeamSkill::Release, this);
    AttackSkill::Release();
    // Starting at a full cycle makes the first check of a ready beam go over the limit, so its
    // first hit does not wait out a cycle.
    m_stayTimer = onGetLaserDamageCycle();
    if (m_skill == nullptr) {
        return;
    }
    m_cardinal = onCardinal();
    // Replaces the uniform scale that AttackSkill::Release has just set.
    if (m_skill->scalingFactor > 0.0f) {
        const float s = m_skill->scalingFactor * scaleFactor;
        transform()->SetLocalScale({s, s, 1.0f}); // the length axis is not scaled
    }
    m_blockCollider = nullptr;
    m_beamColliderComparer = ColliderComparer(transform(), false);
    // This becomes the collider's local scale. The width stays at 1 on x and y, and z carries the
    // length.
    m_beamLength = {1.0f, 1.0f, 0.0f};
    m_allMask = LayerManager::deviceLayerMask() | LayerManager::uavLayerMask() | LayerManager::skillLayerMask();
    // Kept for the whole release, because each effect has to be unloaded under the name it was
    // loaded with.
    m_hitEffect = onConverName(m_skill->hitEffect);
    engine::Transform* releaser = Releaser();
    ShipCore* owner = OwnerCore();
    BaseCore* target = Target();
    // With both ends known the roll is seeded from names and indices, so repeating the same inputs
    // repeats the outcome. Without them an ordinary draw is used. In both cases a chance of 0.3
    // pierces on a draw of 0.2 and not on 0.3.
    if (releaser != nullptr && owner != nullptr && target != nullptr) {
        LCG lcg(PenetrateSeed(releaser->gameObject()->name(), gameObject()->name(), owner->Index(), target->Index()));
        m_penetrate = lcg.next() < m_skill->penetrate;
    } else {
        m_penetrate = GameMathf::Next(SeedType::None) < m_skill->penetrate;
    }
}

float BeamSkill::onCardinal() {
    VOR_HOOK(&BeamSkill::onCardinal, this);
    // Counts two cycles per second of life, rounded up: a lifetime of 1.2 gives 3, so a single
    // muzzle with one shot gets 1/3. The caller has already ruled out a null record.
    return CardinalOf(*m_skill, std::ceil(2.0f * m_skill->lifeTime), "BeamSkill.Release");
}

bool BeamSkill::onLoadResource(std::int32_t step) {
    VOR_HOOK(&BeamSkill::onLoadResource, this, step);
    // This step runs inside the base Release, before the rest of BeamSkill::Release, so it just
    // rewinds the state. Loading proper waits for the next step, when the fields set there are
    // filled.
    if (step == 0) {
        m_isReady = false;
        m_loading = Loading::Start;
        return false;
    }
    engine::Transform* releaser = Releaser();
    switch (m_loading) {
    case Loading::Start:
        m_chargeTimer = 0.0f;
        if (releaser != nullptr && m_skill != nullptr) {
            const float f = m_skill->scalingFactor;
            onLoadMuzzle(releaser->TransformPoint(m_correct), releaser->forward(),
                         f > 0.0f ? engine::Vector3{f, f, f} : engine::Vector3::zero());
        }
        m_loading = Loading::Charge;
        // Charging starts in the same frame as the muzzle, without losing a step.
        [[fallthrough]];
    case Loading::Charge:
        // The body comes slightly before the full connect time: with connectTime 1 it loads once
        // the timer has reached 0.98. Without a record there is no wait.
        if (m_skill != nullptr && m_chargeTimer < m_skill->connectTime * 0.98f) {
            m_chargeTimer += FightTime::deltaTime();
            return false;
        }
        LoadBeamBody();
        return false;
    case Loading::Ignite:
        // The beam is ready and can already hit during this wait; what is held back is taking the
        // muzzle away. This wait runs on engine time, while the charge above runs on fight time.
        if (engine::Time::time() < m_ignitionAt) {
            return false;
        }
        onUnLoadMuzzle(0.0f);
        return true;
    }
    return true;
}

void BeamSkill::LoadMainCollider() {
    VOR_HOOK(&BeamSkill::LoadMainCollider, this);
    // The body has to be loaded first, since the search below looks for a collider among the
    // children.
    onLoadBullet();
    for (engine::Collider* c : gameObject()->GetComponentsInChildren<engine::Collider>()) {
        m_mainCollider = c;
        if (SkillCollider* relay = SkillCollider::Get(c->gameObject())) {
            // The relay forwards contacts to this beam; they are what fills the contact lists.
            relay->SetTrigger(this);
        }
        if (const auto* box = dynamic_cast<const engine::BoxCollider*>(c)) {
            // Half the longest side: a box of 2 by 1 by 10 gives 5.
            m_maxRadius = std::max({box->size.x, box->size.y, box->size.z}) * 0.5f;
        } else if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(c)) {
            m_maxRadius = sphere->radius;
        }
        // Only the first collider found becomes the main one.
        break;
    }
    onLogicProcessCreator();
}

void BeamSkill::BindLines() {
    VOR_HOOK(&BeamSkill::BindLines, this);
    m_lineCtroller.clear();
    for (BeamLineDriver* line : gameObject()->GetComponentsInChildren<BeamLineDriver>()) {
        m_lineCtroller.emplace_back(line);
        // The line shows no length until the first aiming step works one out.
        line->SetLength(0.0f);
        if (m_skill != nullptr && m_skill->scalingFactor > 0.0f) {
            line->SetWidthScale(m_skill->scalingFactor * scaleFactor);
        }
    }
    // x and z of the muzzle correction cross over, signed by the side.
    const auto d = static_cast<float>(m_directionCorrect);
    // Added to what m_offset already holds, so a second call in one release would shift the aim
    // twice. A correction of (1, 2, 3) with direction -1 adds (-3, 2, -1).
    m_offset = m_offset + engine::Vector3{m_correct.z * d, m_correct.y, m_correct.x * d};
}

void BeamSkill::LoadBeamBody() {
    VOR_HOOK(&BeamSkill::LoadBeamBody, this);
    // The line drivers sit in the loaded body, so the body comes before BindLines.
    LoadMainCollider();
    BindLines();
    if (m_skill != nullptr) {
        m_beamLength.z = static_cast<float>(m_skill->lifeTDistance);
    }
    // From here on the lifetime runs, the beam aims and onCheck lets hits through.
    m_isReady = true;
    m_ignitionAt = engine::Time::time() + (m_skill != nullptr ? m_skill->missileIgnitionTime : 0.0f);
    m_loading = Loading::Ignite;
}

void BeamSkill::SetLineLengths(float length) {
    VOR_HOOK(&BeamSkill::SetLineLengths, this, length);
    for (const auto& line : m_lineCtroller) {
        // A driver may be gone before the beam is, so each reference is tested again.
        if (BeamLineDriver* l = line.get()) {
            l->SetLength(length);
        }
    }
}

void BeamSkill::FollowHits() {
    VOR_HOOK(&BeamSkill::FollowHits, this);
    const engine::Vector3 fwd = transform()->forward();
    for (const BeamHit& hit : m_beamHits) {
        engine::GameObject* effect = hit.hitObject.get();
        engine::Collider* c = hit.hitCollider.get();
        // onHit also records contacts for which no effect could be loaded.
        if (effect == nullptr) {
            continue;
        }
        if (c == nullptr) {
            // The effect of a vanished collider is hidden, not unloaded; the entry stays until one
            // of the unloading methods takes it out.
            effect->SetActive(false);
            continue;
        }
        const bool shown = c->gameObject()->activeInHierarchy();
        // An inactive collider may come back, so its effect is hidden and shown again rather than
        // reloaded.
        effect->SetActive(shown);
        if (shown) {
            effect->transform()->SetPosition(onGetHitPoint(c));
            effect->transform()->SetForward(fwd);
        }
    }
}

void BeamSkill::onUpdate() {
    VOR_HOOK(&BeamSkill::onUpdate, this);
    AttackSkill::onUpdate();
    FollowHits();
    if (m_isReady) {
        ShipCore* owner = OwnerCore();
        BaseCore* target = Target();
        // A beam cannot outlive its releaser or its owner, whatever its remaining lifetime.
        if (Releaser() == nullptr || owner == nullptr || owner->IsDead()) {
            // A valid target point keeps the beam going without a target. Otherwise the target
            // must exist, be active and be alive.
            m_isDead = true;
        } else if (ValideTargetPoint || (target != nullptr && target->GoObject() != nullptr &&
                                         target->GoObject()->activeInHierarchy() && !target->IsDead())) {
            onUpdateBeam();
        } else {
            m_isDead = true;
        }
    }
    // Also runs before the beam is ready, so the muzzle follows the releaser during the charge. It
    // comes after aiming, so onUpdateBeam works from the position set last time.
    if (Releaser() != nullptr) {
        onUpdateTransform();
    }
}

void BeamSkill::onUpdateTransform() {
    VOR_HOOK(&BeamSkill::onUpdateTransform, this);
    engine::Transform* releaser = Releaser();
    const engine::Vector3 pos = releaser->TransformPoint(m_correct);
    onUpdateMuzzle(pos, releaser->forward());
    // Origin and beam get the same point, so the distance between them is 0 right after this call.
    // onTriggerCore therefore passes m_distance instead.
    OriginPoint = pos;
    transform()->SetPosition(pos);
}

void BeamSkill::onUpdateBeam() {
    VOR_HOOK(&BeamSkill::onUpdateBeam, this);
    engine::Transform* t = transform();
    const engine::Vector3 pos = t->position();
    BaseCore* target = Target();
    // m_offset is in the target's local space and turns with it. A target takes precedence over
    // TargetPoint.
    const engine::Vector3 aim =
        target != nullptr ? target->GoObject()->transform()->TransformPoint(m_offset) : TargetPoint;
    const float c = (aim - pos).magnitude();
    const auto full = static_cast<float>(m_skill->lifeTDistance);
    engine::Collider* block = m_blockCollider.get();
    // This is the reach of the collider, not of the drawn line. With a full length of 100 and an
    // aim 40 away, a blocked beam that does not pierce reaches 40; an unblocked one keeps 100 and
    // can still touch things beyond its aim.
    m_beamLength.z = !m_penetrate && c < full && block != nullptr ? c : full;
    if (engine::Collider* main = m_mainCollider.get()) {
        main->transform()->SetLocalScale(m_beamLength);
    }
    // An active blocker decides the drawn length, even for a piercing beam. After that a piercing
    // beam takes the full length, and one with a target stops at the target or at full length,
    // whichever is nearer. onTriggerCore reports this value as the hit distance.
    if (block != nullptr && block->gameObject()->activeInHierarchy()) {
        m_distance = (pos - onGetHitPoint(block)).magnitude();
    } else if (m_penetrate) {
        m_distance = full;
    } else if (target != nullptr) {
        m_distance = std::min(c, full);
    } else {
        m_distance = 0.0f;
    }
    // At zero distance there is no direction to divide out, so the last heading is kept.
    if (c > 0.0f) {
        t->SetForward((aim - pos) / c);
    }
    SetLineLengths(m_distance);
}

engine::Vector3 BeamSkill::onGetHitPoint(engine::Collider* collider) {
    VOR_HOOK(&BeamSkill::onGetHitPoint, this, collider);
    engine::Transform* t = transform();
    const engine::Vector3 p = t->position();
    const engine::Vector3 q = collider->transform()->position();
    const float d = collider->bounds().size().magnitude();
    // The point lies on the beam's axis, short of the collider's position by a fifth of its
    // bounds' diagonal. A collider 10 away with a diagonal of 5 gives a point 9 along the beam.
    return p + t->forward() * ((p - q).magnitude() - 0.2f * d);
}

void BeamSkill::SortContacts(std::vector<engine::Ref<engine::Collider>>& list) const {
    VOR_HOOK(&BeamSkill::SortContacts, this, list);
    const engine::Transform* from = m_beamColliderComparer.trans.get();
    if (from == nullptr) {
        return; // every pair compares equal
    }
    // Insertion sort: stable, allocation-free once warm, and linear on the nearly sorted lists
    // that a moving beam keeps. Each collider's distance is worked out once.
    static std::vector<float> keys;
    const engine::Vector3 at = from->position();
    // The buffer is static and shared by all beams, so it is emptied first and two threads must
    // not sort at once.
    keys.clear();
    for (const auto& c : list) {
        keys.push_back(c ? ColliderComparer::Key(at, c.get()) : 0.0f);
    }
    for (std::size_t i = 1; i < list.size(); ++i) {
        engine::Ref<engine::Collider> item = list[i];
        const float key = keys[i];
        std::size_t j = i;
        while (j > 0 && m_beamColliderComparer.CompareKeys(item.get(), key, list[j - 1].get(), keys[j - 1]) < 0) {
            list[j] = list[j - 1];
            // Keys move together with their colliders, or later comparisons would use another
            // collider's distance.
            keys[j] = keys[j - 1];
            --j;
        }
        list[j] = item;
        keys[j] = key;
    }
}

void BeamSkill::RefreshCounts() {
    // The counts mirror the list sizes and go stale unless this follows every change to the lists.
    VOR_HOOK(&BeamSkill::RefreshCounts, this);
    m_shipCount = static_cast<std::int32_t>(m_shipColliders.size());
    m_skillCount = static_cast<std::int32_t>(m_skillColliders.size());
    m_defenderCount = static_cast<std::int32_t>(m_defenderColliders.size());
}

void BeamSkill::EnterTrigger(engine::Collider* other) {
    VOR_HOOK(&BeamSkill::EnterTrigger, this, other);
    // Contacts that are not rivals never enter the lists, and the check pass relies on that for
    // ships and drones as well.
    if (other == nullptr || !onIsRivalry(other->gameObject())) {
        return;
    }
    const std::int32_t layer = other->gameObject()->layer();
    if (layer == LayerManager::skillLayer()) {
        m_skillColliders.emplace_back(other);
    } else if (layer == LayerManager::shieldLayer()) {
        m_defenderColliders.emplace_back(other);
        // Order matters here and for ships, because a beam that does not pierce stops at the first
        // entry it accepts.
        SortContacts(m_defenderColliders);
    } else if (layer == LayerManager::deviceLayer() || layer == LayerManager::uavLayer()) {
        m_shipColliders.emplace_back(other);
        SortContacts(m_shipColliders);
    }
    RefreshCounts();
}

void BeamSkill::ExitTrigger(engine::Collider* other) {
    VOR_HOOK(&BeamSkill::ExitTrigger, this, other);
    if (other == nullptr) {
        return;
    }
    auto drop = [other](std::vector<engine::Ref<engine::Collider>>& list) {
        // Removes every entry for the collider, so one that entered twice leaves no copy behind.
        std::erase_if(list, [other](const engine::Ref<engine::Collider>& c) { return c.get() == other; });
    };
    drop(m_shipColliders);
    drop(m_skillColliders);
    drop(m_defenderColliders);
    RefreshCounts();
    if (other->gameObject()->layer() == LayerManager::deviceLayer()) {
        // One part leaving takes the whole ship off the struck list, but m_isChecked still holds
        // back further hits until the next cycle.
        if (Core* ship = other->GetComponentInParent<Core>()) {
            std::erase_if(m_hitCores, [ship](const engine::Ref<Core>& c) { return c.get() == ship; });
        }
    }
    RemoveHitsOf(other);
}

bool BeamSkill::IsBeamHitExistCollider(engine::Collider* collider) const {
    VOR_HOOK(&BeamSkill::IsBeamHitExistCollider, this, collider);
    return std::any_of(m_beamHits.begin(), m_beamHits.end(),
                       [collider](const BeamHit& h) { return h.hitCollider.get() == collider; });
}

void BeamSkill::UnloadHits() {
    VOR_HOOK(&BeamSkill::UnloadHits, this);
    for (BeamHit& hit : m_beamHits) {
        // Effects go back before the list is cleared, as the entries hold the handles needed for
        // it.
        if (engine::GameObject* go = hit.hitObject.get()) {
            SkillResourcer::UnloadObject(m_hitEffect, go, 0.0f);
        }
    }
    m_beamHits.clear();
}

void BeamSkill::RemoveHitsOf(engine::Collider* collider) {
    VOR_HOOK(&BeamSkill::RemoveHitsOf, this, collider);
    // The predicate also unloads. It is applied exactly once per entry, so no effect is given back
    // twice.
    std::erase_if(m_beamHits, [&](BeamHit& hit) {
        if (hit.hitCollider.get() != collider) {
            return false;
        }
        if (engine::GameObject* go = hit.hitObject.get()) {
            SkillResourcer::UnloadObject(m_hitEffect, go, 0.0f);
        }
        return true;
    });
}

void BeamSkill::RemoveHitsExcept(engine::Collider* collider) {
    VOR_HOOK(&BeamSkill::RemoveHitsExcept, this, collider);
    // Used when the beam settles on one ship part: effects on everything else go, and the one on
    // that part stays without a reload.
    std::erase_if(m_beamHits, [&](BeamHit& hit) {
        if (hit.hitCollider.get() == collider) {
            return false;
        }
        if (engine::GameObject* go = hit.hitObject.get()) {
            SkillResourcer::UnloadObject(m_hitEffect, go, 0.0f);
        }
        return true;
    });
}

void BeamSkill::BlockAt(engine::Collider* collider) {
    VOR_HOOK(&BeamSkill::BlockAt, this, collider);
    m_blockCollider = collider;
    UnloadHits();
    // Marks the pass as done and restarts the cycle from the moment of the block. That matters
    // because a block can also arrive through ByTrigger from the other skill's own check, outside
    // onCheck.
    m_isChecked = true;
    m_stayTimer = 0.0f;
}

bool BeamSkill::StopsBeam(AbstractSkill* other) const {
    VOR_HOOK(&BeamSkill::StopsBeam, this, other);
    // A rival shield stops any beam that does not pierce. A piercing one is stopped only when the
    // shield's Is_BePenetrated is nonzero. The caller must have tested Data() for null.
    return other->Data()->type() == SkillType::Shield && onIsRivalry(other->gameObject()) &&
           (other->Data()->Is_BePenetrated != 0 || !m_penetrate);
}

engine::Collider* BeamSkill::GetNearestCollider() const {
    VOR_HOOK(&BeamSkill::GetNearestCollider, this);
    engine::Transform* releaser = Releaser();
    if (releaser == nullptr) {
        return nullptr;
    }
    // Distances are taken from the releaser, not from the beam.
    const engine::Vector3 from = releaser->position();
    engine::Collider* best = nullptr;
    float bestDistance = 0.0f;
    auto offer = [&](engine::Collider* c, float d) {
        // The strict comparison lets the earlier offer win a tie, so skill shields go before
        // defenders and defenders before ship parts.
        if (best == nullptr || d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    };
    for (const auto& ref : m_skillColliders) {
        engine::Collider* c = ref.get();
        AbstractSkill* skill = Alive(c) ? c->GetComponentInParent<AbstractSkill>() : nullptr;
        if (skill != nullptr && skill->Data() != nullptr && skill->Data()->type() == SkillType::Shield) {
            offer(c, (c->transform()->position() - from).magnitude());
        }
    }
    for (const auto& ref : m_defenderColliders) {
        auto* sphere = dynamic_cast<engine::SphereCollider*>(ref.get());
        if (Alive(sphere) && sphere->gameObject()->activeInHierarchy()) {
            engine::Transform* t = sphere->transform();
            // Spheres are measured to their surface, using the x scale: a centre 10 away with
            // radius 2 and scale 1.5 counts as 7. The other kinds are measured to their position.
            offer(sphere, (t->position() - from).magnitude() - sphere->radius * t->localScale().x);
        }
    }
    for (const auto& ref : m_shipColliders) {
        engine::Collider* c = ref.get();
        // Drones are left out, so one is never the nearest collider.
        if (Alive(c) && c->gameObject()->layer() == LayerManager::deviceLayer()) {
            offer(c, (c->transform()->position() - from).magnitude());
        }
    }
    return best;
}

void BeamSkill::FixedUpdate() {
    VOR_HOOK(&BeamSkill::FixedUpdate, this);
    onCheck();
}

void BeamSkill::onCheck() {
    VOR_HOOK(&BeamSkill::onCheck, this);
    ShipCore* owner = OwnerCore();
    if (Releaser() == nullptr || owner == nullptr || m_isDead || !m_isReady || m_skill == nullptr) {
        return;
    }
    m_stayTimer += FightTime::fixedDeltaTime();
    // A new cycle forgets the blocker and the ships already struck. If the cycle were 0.5 and the
    // step 0.25, two steps would reach the limit and the third would start the pass.
    if (m_stayTimer > onGetLaserDamageCycle()) {
        m_blockCollider = nullptr;
        m_hitCores.clear();
        if (m_shipColliders.empty() && m_skillColliders.empty() && m_defenderColliders.empty()) {
            return; // the timer keeps growing: the next contact starts a pass at once
        }
        m_stayTimer = 0.0f;
        m_isChecked = false;
    }
    if (m_isChecked) {
        return; // this cycle's pass has run: every list below would be skipped
    }
    // Chosen before any hit is dealt, since hits can change the lists.
    engine::Collider* nearest = GetNearestCollider();
    const bool nearestIsPart = nearest != nullptr && nearest->gameObject()->layer() == LayerManager::deviceLayer();
    // Lets another part of the nearest ship count as nearest below.
    Core* nearestShip = nearestIsPart ? nearest->GetComponentInParent<Core>() : nullptr;

    // Indexes, not iterators: a hit may end contacts.
    for (std::size_t i = 0; i < m_skillColliders.size() && !m_isChecked; ++i) {
        engine::Collider* c = m_skillColliders[i].get();
        AbstractSkill* other = Alive(c) ? c->GetComponentInParent<AbstractSkill>() : nullptr;
        if (other == nullptr || other->Data() == nullptr || !m_mainCollider || !onCheckValideSkill(other)) {
            continue;
        }
        // For a shield, ByTrigger may already block the beam and set m_isChecked, which the loop
        // condition picks up. The test after it covers shields that stop a piercing beam too.
        ByTrigger(other, c);
        other->ByTrigger(this, m_mainCollider.get());
        if (StopsBeam(other)) {
            BlockAt(c);
            return;
        }
    }
    if (m_isChecked) {
        return;
    }
    for (std::size_t i = 0; i < m_defenderColliders.size() && !m_isChecked; ++i) {
        engine::Collider* c = m_defenderColliders[i].get();
        if (!Alive(c) || !c->gameObject()->activeInHierarchy() || !m_mainCollider || !onCheckValideDefender(c)) {
            continue;
        }
        Core* ship = c->GetComponentInParent<Core>();
        if (ship == nullptr || static_cast<ShipCore*>(ship) == owner) {
            continue;
        }
        if (m_penetrate && nearest != nullptr) {
            // The nearest collider takes the hit as a direct one, and those behind it as
            // penetration. It is set before the hit is routed.
            IsPenetrateDamage = c != nearest;
        }
        ByTriggerDefender(ship, c);
        // The shield ends the pass, so ships behind it are not reached in this cycle.
        if (!m_penetrate) {
            UnloadHits();
            m_isChecked = true;
            m_blockCollider = c;
            return;
        }
    }
    if (m_isChecked) {
        return;
    }
    // Unlike the loops above, this one does not test m_isChecked: a piercing beam sets it on the
    // first hit and still has to reach the others.
    for (std::size_t i = 0; i < m_shipColliders.size(); ++i) {
        engine::Collider* c = m_shipColliders[i].get();
        if (!Alive(c)) {
            continue;
        }
        const std::int32_t layer = c->gameObject()->layer();
        if (layer == LayerManager::deviceLayer()) {
            Core* ship = c->GetComponentInParent<Core>();
            // A ship can touch the beam with several parts, so m_hitCores limits it to one hit per
            // cycle.
            if (ship == nullptr || static_cast<ShipCore*>(ship) == owner || !onCheckValideSpaceship(ship) ||
                std::any_of(m_hitCores.begin(), m_hitCores.end(),
                            [ship](const engine::Ref<Core>& h) { return h.get() == ship; })) {
                continue;
            }
            if (m_penetrate && nearest != nullptr) {
                // If ship A holds the nearest part, the hit on A is direct and the hit on ship B
                // is penetration, whichever part of A comes first in the list.
                IsPenetrateDamage = !(c == nearest || ship == nearestShip);
            }
            onTriggerCore(ship, c);
            m_hitCores.emplace_back(ship);
            m_isChecked = true;
            if (!m_penetrate) {
                RemoveHitsExcept(c);
                m_blockCollider = c;
                return;
            }
        } else if (layer == LayerManager::uavLayer()) {
            UAVCore* drone = c->GetComponentInParent<UAVCore>();
            if (!onCheckValideUav(drone)) {
                continue;
            }
            // The qualified call goes to the AttackSkill version and bypasses any override.
            AttackSkill::onTriggerUAV(drone, c);
            m_isChecked = true;
            if (!m_penetrate) {
                m_blockCollider = c;
                return;
            }
        }
    }
    // A pass that found no valid target is spent as well, and the next attempt waits for the next
    // cycle.
    m_isChecked = true;
}

bool BeamSkill::onTriggerCore(Core* core, engine::Collider* collider) {
    VOR_HOOK(&BeamSkill::onTriggerCore, this, core, collider);
    return onLogicProcessCollision(core, collider, m_distance);
}

void BeamSkill::ByTrigger(AbstractSkill* other, engine::Collider* collider) {
    VOR_HOOK(&BeamSkill::ByTrigger, this, other, collider);
    // The same tag means the same side, so such skills pass each other untouched.
    if (other == nullptr || other->Data() == nullptr || other->gameObject()->tag() == gameObject()->tag()) {
        return;
    }
    switch (other->Data()->type()) {
    case SkillType::Bullet:
    case SkillType::Landmine:
    case SkillType::Meteorite:
        // Bullets, landmines and meteorites are things the beam can damage; a shield blocks it
        // instead, and other types are ignored.
        onLogicProcessCollision(other, collider, (transform()->position() - OriginPoint).magnitude());
        break;
    case SkillType::Shield:
        if (!m_penetrate) {
            BlockAt(collider);
        }
        break;
    default:
        break;
    }
}

void BeamSkill::ByTriggerDefender(Core* core, engine::Collider* collider) {
    VOR_HOOK(&BeamSkill::ByTriggerDefender, this, core, collider);
    onLogicProcessCollisionDefender(core, collider, (transform()->position() - OriginPoint).magnitude());
}

void BeamSkill::onHit(engine::Vector3 point, engine::Collider* collider) {
    VOR_HOOK(&BeamSkill::onHit, this, point, collider);
    if (collider == nullptr) {
        return;
    }
    const engine::Vector3 fwd = transform()->forward();
    // One effect per collider: repeated hits keep the existing one, which FollowHits moves along.
    if (!IsBeamHitExistCollider(collider)) {
        engine::GameObject* effect = SkillResourcer::LoadObject(m_hitEffect, point, fwd);
        if (effect != nullptr) {
            onPlaySound(effect);
            if (m_skill != nullptr && m_skill->scalingFactor > 0.0f) {
                const float s = m_skill->scalingFactor * scaleFactor;
                effect->transform()->SetLocalScale({s, s, s});
            }
        }
        // Recorded even when the load gave nothing, so the load is not tried again on each hit
        // while the entry lasts.
        m_beamHits.push_back({engine::Ref<engine::GameObject>(effect), engine::Ref<engine::Collider>(collider)});
    }
    // Outside the effect test, so a halo can be made on each hit and not just the first.
    if (SkillExtensions::NeedFireHalo(m_skill)) {
        engine::Vector3 f = collider->transform()->forward();
        // Dropping the vertical part keeps the halo's heading level.
        f.y = 0.0f;
        SkillFactory::CreateDef<HaloSkill>()
            .SetName(gameObject()->name())
            .SetTag(gameObject()->tag())
            .SetPosition(collider->transform()->position())
            .SetForward(f)
            .SetSkill(m_skill)
            .SetOwner(Owner())
            .SetBufferProps()
            .Create();
    }
}

void BeamSkill::onDispose() {
    VOR_HOOK(&BeamSkill::onDispose, this);
    UnloadHits();
    AttackSkill::onDispose();
}

void BeamSkill::DestroyTrigger() {
    VOR_HOOK(&BeamSkill::DestroyTrigger, this);
    // What the beam holds is given back before the base ends the skill.
    UnloadHits();
    onUnLoadBullet();
    onUnLoadMuzzle(0.0f);
    onLogicProcessDestroyer();
    AbstractSkill::DestroyTrigger();
}

void BeamSkill::Reset() {
    VOR_HOOK(&BeamSkill::Reset, this);
    // Must come before the resets, while the entries still hold their effects. After
    // DestroyTrigger the list is already empty and this does nothing.
    UnloadHits();
    AttackSkill::Reset();
    // Release overwrites this with a full damage cycle.
    m_stayTimer = 0.5f;
    m_shipColliders.clear();
    m_skillColliders.clear();
    m_defenderColliders.clear();
    m_hitCores.clear();
    m_shipCount = m_skillCount = m_defenderCount = 0;
    // No contact or blocker may carry over into the next use of a recycled beam.
    m_blockCollider = nullptr;
    m_distance = 0.0f;
    m_beamLength = {};
    m_lineCtroller.clear();
    m_isChecked = false;
    m_penetrate = false;
    m_loading = Loading::Start;
    m_chargeTimer = 0.0f;
}

// --- the guided beam ---

void GuideBeamSkill::Release() {
    VOR_HOOK(&GuideBeamSkill::Release, this);
    BeamSkill::Release();
    // Picks up drivers already present on the object; BindLines rebuilds the list when the body is
    // loaded.
    m_lineCtroller.clear();
    for (BeamLineDriver* line : gameObject()->GetComponentsInChildren<BeamLineDriver>()) {
        m_lineCtroller.emplace_back(line);
    }
    // Counting goes on down to 0, so a guideTime of 2 allows three aims. At -1 both aiming and
    // turning stop.
    m_guideCount = m_skill != nullptr ? m_skill->guideTime : 0;
    m_guideTimer = m_skill != nullptr ? m_skill->guideStartTime : 0.0f;
    m_guideSpeed = 0.0f;
    m_guideDir = transform()->forward();
}

void GuideBeamSkill::onUpdate() {
    VOR_HOOK(&GuideBeamSkill::onUpdate, this);
    engine::Transform* releaser = Releaser();
    if (releaser == nullptr) {
        return;
    }
    engine::Transform* t = transform();
    // The correction is added along world axes here, while the plain beam passes it through the
    // releaser's transform.
    OriginPoint = releaser->position() + m_correct;
    t->SetPosition(OriginPoint);
    BaseCore* target = Target();
    engine::GameObject* targetGo = target != nullptr ? target->GoObject() : nullptr;
    if (!m_isReady || targetGo == nullptr || m_skill == nullptr) {
        return;
    }
    const float dt = FightTime::deltaTime();
    if (m_guideCount >= 0) {
        m_guideTimer -= dt;
        if (m_guideTimer < 0.0f) {
            // The first aim waits for guideStartTime, and later ones for guideInterval.
            m_guideTimer = m_skill->guideInterval;
            m_guideDir = (targetGo->transform()->TransformPoint(m_offset + m_correct) - t->position()).normalized();
            --m_guideCount;
            m_guideAngle = 0.0f;
            const float angle = engine::Vector3::Angle(t->forward(), m_guideDir);
            if (angle > 0.0f) {
                // The speed is a share of the turn per second: a cornerSpeed of 30 over 60 degrees
                // gives 0.5. At zero angle the old speed stays, which avoids dividing by zero.
                m_guideSpeed = m_skill->cornerSpeed / angle;
            }
        }
        if (m_guideAngle < m_skill->maxAngle) {
            // Despite its name this is the fraction handed to Slerp, which starts from the current
            // rotation each frame. At speed 0.5 and steps of 0.1 it is 0.05, then 0.1: of 60
            // degrees the first step turns 3, the next a tenth of the remaining 57.
            m_guideAngle += m_guideSpeed * dt;
            t->SetRotation(
                engine::Quaternion::Slerp(t->rotation(), engine::Quaternion::LookRotation(m_guideDir), m_guideAngle));
        }
    }
    // The line runs to the target's own position and is not shortened by a blocker.
    SetLineLengths((targetGo->transform()->position() - t->position()).magnitude());
}

void GuideBeamSkill::Reset() {
    VOR_HOOK(&GuideBeamSkill::Reset, this);
    BeamSkill::Reset();
    m_guideCount = 0;
    m_guideTimer = 0.0f;
    m_guideAngle = 0.0f;
    m_guideSpeed = 0.0f;
    m_guideDir = {};
}

} // namespace vor
