/*
 * Carries a shot through its life: binding, release, updates, collisions, recycling and reset. The
 * Binding calls supply data and owner before Release sets life, aim offset and the first loading
 * step. Update then runs onUpdate until m_isDead is set, and hands the object to the factory once.
 * Collisions are decided by the manager's GM when a manager is set, and otherwise deal their
 * damage directly. The validity checks choose what may be hit from hostility and the two unit
 * masks of the skill data.
 */
#include "battle/units/skills/AbstractSkill.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "battle/rules/BattleHost.h"
#include "battle/rules/FightResourceFactory.h"
#include "battle/rules/IManager.h"
#include "battle/rules/LayerManager.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/rules/TagUtility.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/ShipStatus.h"
#include "battle/units/ships/UAVCore.h"
#include "battle/units/skills/ISkillManager.h"
#include "battle/units/skills/SkillFactory.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {

// Uniform in [-h, h] for h half the spread; a negative spread draws from the same interval.
float DrawOffset(std::int32_t spread) {
    // Halved as a float, so an odd spread keeps its fraction: 5 draws from -2.5 to 2.5.
    const float h = std::fabs(static_cast<float>(spread) * 0.5f);
    return engine::Random::Range(-h, h);
}

bool InMask(UnitMask mask, std::int32_t kind) {
    // Kind 3 reads bit 3, so mask 8 holds it and mask 4 does not. The & 31 keeps the shift defined
    // for out-of-range kinds, which wrap: 35 reads bit 3 as well.
    return (static_cast<std::uint32_t>(mask) >> (static_cast<std::uint32_t>(kind) & 31u) & 1u) != 0;
}

bool OnShipLayer(const engine::GameObject* go) {
    return go->layer() == LayerManager::spaceshipLayer() || go->layer() == LayerManager::deviceLayer();
}

} // namespace

void AbstractSkill::Binding(std::string_view name, std::string_view tag, engine::Transform* parent,
                            engine::Vector3 pos, engine::Vector3 dir) {
    VOR_HOOK(&AbstractSkill::Binding, this, name, tag, parent, pos, dir);
    engine::GameObject* go = gameObject();
    go->SetName(name);
    go->SetTag(tag);
    engine::Transform* t = transform();
    t->SetParent(parent, true);
    t->SetPosition(pos);
    // A zero direction cannot be turned into a rotation, so the object keeps the one it has.
    if (dir != engine::Vector3::zero()) {
        t->SetRotation(engine::Quaternion::LookRotation(dir, engine::Vector3::up()));
    }
}

void AbstractSkill::BindingData(SkillData* skill) {
    VOR_HOOK(&AbstractSkill::BindingData, this, skill);
    m_skill = skill;
    m_index = 0;
}

void AbstractSkill::BindingOwner(engine::GameObject* owner) {
    VOR_HOOK(&AbstractSkill::BindingOwner, this, owner);
    m_owner = owner;
    // Cleared first, so an owner without a ShipCore leaves index 0 rather than that of an earlier
    // owner.
    m_srcIndex = 0;
    if (owner != nullptr) {
        m_ownerCore = owner->GetComponent<ShipCore>();
        OriginPoint = owner->transform()->position();
    } else {
        m_ownerCore = nullptr;
        OriginPoint = transform()->position();
    }
    if (ShipCore* core = m_ownerCore.get()) {
        m_playerId = core->PlayerID();
        m_srcIndex = core->Index();
    }
}

// Removes the index it returns, so callers have to ask in the order in which the indexes were
// queued: a queue of 4, 7 yields 4, then 7, then 0 once it has run out.
std::int32_t AbstractSkill::GetFromIndexs() {
    VOR_HOOK(&AbstractSkill::GetFromIndexs, this);
    if (!HaveIndexs()) {
        return 0;
    }
    const std::int32_t index = skillIndexs->front();
    skillIndexs->pop_front();
    return index;
}

engine::GameObject* AbstractSkill::TargetGo() const {
    VOR_HOOK(&AbstractSkill::TargetGo, this);
    BaseCore* target = m_target.get();
    return target != nullptr ? target->GoObject() : nullptr;
}

// Needs BindingData beforehand: without skill data the life is 0 and the aim offset is zero. A
// negative life in the data counts as 0.
void AbstractSkill::Release() {
    VOR_HOOK(&AbstractSkill::Release, this);
    m_isDead = false;
    m_life = m_skill != nullptr ? std::max(m_skill->life, 0) : 0;
    m_isReady = true;
    m_cardinal = 1.0f;
    Speed = 0.0f;
    m_lifeTimer = 0.0f;
    if (m_skill != nullptr) {
        // The three draws come from the random source in x, y, z order; changing the order changes
        // the offsets that a given random sequence yields.
        const float x = DrawOffset(m_skill->lockTargetOffseX);
        const float y = DrawOffset(m_skill->lockTargetOffseY);
        const float z = DrawOffset(m_skill->lockTargetOffseZ);
        m_offset = {x, y, z};
    } else {
        m_offset = {};
    }
    m_routineStep = 0;
    // Step 0 runs at once and later steps run one per Update, until onLoadResource returns true.
    // The base version returns false for step 0 and finishes at step 1.
    if (onLoadResource(m_routineStep++)) {
        StopRoutine();
    }
}

bool AbstractSkill::onLoadResource(std::int32_t step) {
    VOR_HOOK(&AbstractSkill::onLoadResource, this, step);
    if (step == 0) {
        return false;
    }
    m_isReady = true;
    return true;
}

void AbstractSkill::Update() {
    VOR_HOOK(&AbstractSkill::Update, this);
    if (m_skill != nullptr && !m_isDead) {
        // Counted at the first live Update, not at Release, so a shot reset before it was ever
        // updated does not enter the live count.
        if (!m_countedLive) {
            m_countedLive = true;
            m_skill->LiveSkillBegan();
        }
        onUpdate();
    }
    // Tested after onUpdate, so a shot that dies there is recycled in the same frame.
    if (m_skill != nullptr && m_isDead && !m_destroyed) {
        EndLiveCount();
        // Set before DestroyTrigger, so a dead shot is not handed over again by a later Update.
        // The return keeps the loading steps from running on an object already given back.
        m_destroyed = true;
        DestroyTrigger();
        return;
    }
    if (m_routineStep > 0 && onLoadResource(m_routineStep++)) {
        StopRoutine();
    }
}

// Reached from Update, Reset and OnDestroy; the flag makes repeated calls harmless, so one
// LiveSkillBegan is matched by one LiveSkillEnded. It needs m_skill, so it has to come before that
// pointer is cleared.
void AbstractSkill::EndLiveCount() {
    VOR_HOOK(&AbstractSkill::EndLiveCount, this);
    if (m_countedLive) {
        m_countedLive = false;
        if (m_skill != nullptr) {
            m_skill->LiveSkillEnded();
        }
    }
}

void AbstractSkill::DestroyTrigger() {
    VOR_HOOK(&AbstractSkill::DestroyTrigger, this);
    SkillFactory::Recycle(this);
}

// Clamps life between 0 and the data's life: 50 less 80 gives 0 and death, while damage of -30 on
// 40 out of 50 gives 50. The subtraction is done in 64 bits, so extreme values cannot overflow. A
// shot whose data gives no life dies at the first call, even with damage 0, and a later gain does
// not clear m_isDead.
void AbstractSkill::ApplyDamage(std::int32_t damage) {
    VOR_HOOK(&AbstractSkill::ApplyDamage, this, damage);
    const std::int64_t cap = m_skill != nullptr ? std::max(m_skill->life, 0) : 0;
    m_life = static_cast<std::int32_t>(std::clamp(static_cast<std::int64_t>(m_life) - damage, std::int64_t{0}, cap));
    if (m_life < 1) {
        m_isDead = true;
    }
}

// Refuses just one case, a ship still in JumpIn. A null collider, another layer or a collider
// without a Core above it passes. The Core is sought in the parents because the collider may sit
// on a child object.
bool AbstractSkill::CheckStatus(engine::Collider* collider) const {
    VOR_HOOK(&AbstractSkill::CheckStatus, this, collider);
    if (collider == nullptr || !OnShipLayer(collider->gameObject())) {
        return true;
    }
    Core* core = collider->GetComponentInParent<Core>();
    return core == nullptr || !core->IsInState(ShipStatus::JumpIn);
}

void AbstractSkill::Reset() {
    VOR_HOOK(&AbstractSkill::Reset, this);
    StopRoutine();
    // Runs while data, owner and manager are still set, so an override can use them for its
    // clean-up.
    onDispose();
    // Has to precede the clearing of m_skill below, or the live count of that skill data would
    // never come down.
    EndLiveCount();
    // Goes up with each Reset and is not cleared with the other fields, so a number noted earlier
    // no longer matches once the object has been reset.
    ++m_spawnNumber;
    m_bodyObject = nullptr;
    m_owner = nullptr;
    m_ownerCore = nullptr;
    m_releaser = nullptr;
    m_target = nullptr;
    m_skill = nullptr;
    m_mainCollider = nullptr;
    m_skillManager = nullptr;
    m_correct = {};
    TargetPoint = {};
    OriginPoint = {};
    m_offset = {};
    ValideTargetPoint = false;
    m_isReady = false;
    m_isDead = false;
    m_destroyed = false;
    Verify = false;
    IsSync = false;
    m_isLock = false;
    IsPenetrateDamage = false;
    m_life = 0;
    // Zero until Release sets it back to 1.
    m_cardinal = 0.0f;
    m_maxRadius = 0.0f;
    Speed = 0.0f;
    m_lifeTimer = 0.0f;
    m_playerId = 0;
    m_index = 0;
    m_srcIndex = 0;
    useUnitValid = true;
    m_directionCorrect = 1;
    ListIndex = -1;
    damageScaleFactor = 1.0f;
    // The last four modifiers survive until the next binding rewrites the snapshot.
    SkillBufferProperties& b = m_buffProperties;
    b.hotHurtRange = b.electHurtRange = b.kineticHurtRange = 0;
    b.hotHurtPercent = b.electHurtPercent = b.kineticHurtPercent = 0.0f;
    b.hitRateRange = b.hitRatePercent = b.moveSpeedPercent = b.allDamagePercent = 0.0f;
}

void AbstractSkill::OnDestroy() {
    VOR_HOOK(&AbstractSkill::OnDestroy, this);
    EndLiveCount();
    m_bodyObject = nullptr;
    m_skill = nullptr;
}

// Null both without a skill manager and when the manager has no GM. The collision methods need to
// tell these apart, so they test m_skillManager themselves.
IManager* AbstractSkill::Gm() const {
    VOR_HOOK(&AbstractSkill::Gm, this);
    return m_skillManager != nullptr ? m_skillManager->GM() : nullptr;
}

bool AbstractSkill::onLogicProcessCollision(Core* core, engine::Collider* collider, float distance) {
    VOR_HOOK_AS(bool(AbstractSkill::*)(Core*, engine::Collider*, float), &AbstractSkill::onLogicProcessCollision, this,
                core, collider, distance);
    const engine::Vector3 point = onGetHitPoint(collider);
    // A manager without a GM, or a GM that refuses the damage, rejects the hit: false is returned
    // and onHit does not run. With no manager at all the hit counts and the damage is applied
    // here.
    if (m_skillManager != nullptr) {
        IManager* gm = m_skillManager->GM();
        if (gm == nullptr || !gm->DamageSpaceship(core, collider, this, distance, point)) {
            return false;
        }
    } else if (core != nullptr && m_skill != nullptr) {
        // Uses the upper damage values and no draw: maxima of 10, 20 and 5 take 35 from the ship.
        core->ApplyDamage(m_skill->maxHotDamage + m_skill->maxKineticDamage + m_skill->maxElectricDamage,
                          SpaceshipPart::Core);
        core->ApplyEffect(this);
    }
    onHit(point, collider);
    return true;
}

bool AbstractSkill::onLogicProcessCollision(UAVCore* drone, engine::Collider* collider, float distance) {
    VOR_HOOK_AS(bool(AbstractSkill::*)(UAVCore*, engine::Collider*, float), &AbstractSkill::onLogicProcessCollision,
                this, drone, collider, distance);
    const engine::Vector3 point = onGetHitPoint(collider);
    if (m_skillManager != nullptr) {
        IManager* gm = m_skillManager->GM();
        // Unlike for a ship, the hit point is not passed on, and the direct path below applies
        // damage without ApplyEffect.
        if (gm == nullptr || !gm->DamageUav(drone, this, distance)) {
            return false;
        }
    } else if (drone != nullptr && m_skill != nullptr) {
        drone->ApplyDamage(m_skill->maxHotDamage + m_skill->maxKineticDamage + m_skill->maxElectricDamage);
    }
    onHit(point, collider);
    return true;
}

bool AbstractSkill::onLogicProcessCollision(AbstractSkill* other, engine::Collider* collider, float distance) {
    VOR_HOOK_AS(bool(AbstractSkill::*)(AbstractSkill*, engine::Collider*, float),
                &AbstractSkill::onLogicProcessCollision, this, other, collider, distance);
    const engine::Vector3 point = onGetHitPoint(collider);
    if (m_skillManager != nullptr) {
        IManager* gm = m_skillManager->GM();
        if (gm == nullptr || !gm->DamageSkill(other, collider, this, distance, point)) {
            return false;
        }
    } else if (other != nullptr && m_skill != nullptr) {
        other->ApplyDamage(m_skill->maxHotDamage + m_skill->maxKineticDamage + m_skill->maxElectricDamage);
    }
    const SkillType kind = m_skill != nullptr ? m_skill->type() : SkillType{};
    // A beam or main gun that strikes another shot damages it and returns true, but skips onHit.
    if (kind != SkillType::Beam && kind != SkillType::MainGun) {
        onHit(point, collider);
    }
    return true;
}

bool AbstractSkill::onLogicProcessCollisionDefender(Core* core, engine::Collider* collider, float distance) {
    VOR_HOOK(&AbstractSkill::onLogicProcessCollisionDefender, this, core, collider, distance);
    const engine::Vector3 point = onGetHitPoint(collider);
    if (m_skillManager != nullptr) {
        IManager* gm = m_skillManager->GM();
        // A refusal by the GM returns false before onHit, as for ships.
        if (gm == nullptr || !gm->DamageDefender(core, collider, this, distance, point)) {
            return false;
        }
    }
    // Without a battle a shield takes nothing, yet the hit shows.
    onHit(point, collider);
    return true;
}

// A null object counts as not hostile.
bool AbstractSkill::onIsRivalry(const engine::GameObject* obj) const {
    VOR_HOOK(&AbstractSkill::onIsRivalry, this, obj);
    return obj != nullptr && TagUtility::IsHostile(gameObject(), obj);
}

// Picks the mask by side, then reads the bit of kind: a hostile kind 2 passes with an enemy mask
// of 4, while a friendly one is looked up in the player mask. Without skill data nothing passes.
bool AbstractSkill::onMaskHolds(bool hostile, std::int32_t kind) const {
    VOR_HOOK(&AbstractSkill::onMaskHolds, this, hostile, kind);
    if (m_skill == nullptr) {
        return false;
    }
    return InMask(hostile ? m_skill->enemyValideMask() : m_skill->playerValideMask(), kind);
}

// Hostility alone decides here, without a mask. Turning useUnitValid off disables this check and
// the one for skills, but not those for ships and drones.
bool AbstractSkill::onCheckValideDefender(engine::Collider* collider) const {
    VOR_HOOK(&AbstractSkill::onCheckValideDefender, this, collider);
    return useUnitValid && collider != nullptr && onIsRivalry(collider->gameObject());
}

bool AbstractSkill::onCheckValideSkill(AbstractSkill* other) {
    VOR_HOOK(&AbstractSkill::onCheckValideSkill, this, other);
    if (!useUnitValid || other == nullptr || other->Data() == nullptr) {
        return false;
    }
    // The other shot's targetType serves as its kind, so the masks also settle which shots can be
    // struck.
    return onMaskHolds(onIsRivalry(other->gameObject()), other->Data()->targetType);
}

bool AbstractSkill::onCheckValideSpaceship(Core* core) {
    VOR_HOOK(&AbstractSkill::onCheckValideSpaceship, this, core);
    if (core == nullptr || !core->IsInitialize() || core->IsDead() || !core->gameObject()->activeInHierarchy()) {
        return false;
    }
    const bool hostile = onIsRivalry(core->gameObject());
    ShipCore* owner = m_ownerCore.get();
    // A ship without a record counts as kind 0 and is tested against bit 0.
    const std::int32_t subType = core->Data() != nullptr ? core->Data()->subType : 0;
    // Foes, ships other than the releaser's own and shots without an owner go by the masks.
    if (owner == nullptr || hostile || owner->Owner() != core) {
        return onMaskHolds(hostile, subType);
    }
    // The releaser's own ship (a drone's mother ship) answers only to the Self bit.
    return m_skill != nullptr &&
           (UnitTypeHelper::HasSelf(m_skill->enemyValideMask()) || UnitTypeHelper::HasSelf(m_skill->playerValideMask()));
}

// Has no exception for the releaser itself: a friendly drone is tested against the player mask
// like any other.
bool AbstractSkill::onCheckValideUav(UAVCore* drone) const {
    VOR_HOOK(&AbstractSkill::onCheckValideUav, this, drone);
    if (drone == nullptr || drone->IsDead() || !drone->gameObject()->activeInHierarchy()) {
        return false;
    }
    const std::int32_t subType = drone->Data() != nullptr ? drone->Data()->subType : 0;
    return onMaskHolds(onIsRivalry(drone->gameObject()), subType);
}

void AbstractSkill::onLogicProcessCreator() {
    VOR_HOOK(&AbstractSkill::onLogicProcessCreator, this);
    if (IManager* gm = Gm()) {
        gm->AddSkill(this);
    }
}

// Has to run before Reset clears m_skillManager; after that Gm() is null and the shot would stay
// registered.
void AbstractSkill::onLogicProcessDestroyer() {
    VOR_HOOK(&AbstractSkill::onLogicProcessDestroyer, this);
    if (IManager* gm = Gm()) {
        gm->RemoveSkill(this);
    }
}

// An empty name or "0" means no effect and gives an empty string. On an enemy's shot "Blast"
// becomes "Blast_Foe" if that resource exists, and stays "Blast" if not. The side is judged from
// this object, so Binding must have set its tag first.
std::string AbstractSkill::onConverName(std::string_view name) const {
    VOR_HOOK(&AbstractSkill::onConverName, this, name);
    if (name.empty() || name == "0") {
        return {};
    }
    if (TagUtility::IsEnemy(gameObject())) {
        std::string foe = std::string(name) + "_Foe";
        if (FightResourceFactory::IsExistResource(foe, FightResourceType::Effect, eResourceType::Global)) {
            return foe;
        }
    }
    return std::string(name);
}

// Without a GM the sound goes to the host's callback, provided one is set and obj is not null;
// otherwise nothing is played.
void AbstractSkill::onPlaySound(engine::GameObject* obj) const {
    VOR_HOOK(&AbstractSkill::onPlaySound, this, obj);
    if (IManager* gm = Gm()) {
        gm->PlaySound(obj);
    } else if (obj != nullptr && BattleHost::Instance().PlaySound) {
        BattleHost::Instance().PlaySound(obj);
    }
}

} // namespace vor
