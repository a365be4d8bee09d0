/*
 * Keeps the candidate lists of one ship part and decides from them what a weapon record may hit.
 * OnUpdate drives the cycle: when the scan timer runs out, GetForward refreshes the facing and
 * Scan rebuilds the ship, drone and skill lists from the attack target and the ship's radar; after
 * that the muzzles are ticked. GetSkill hands the part to the device controller, and the target
 * queries pick from the lists as the last scan left them. InArc reads m_forward, so GetForward has
 * to run before Scan. The lists borrow radar entries and m_curTargetInfo without owning them.
 */
#include "battle/units/skills/WeaponController.h"

#include <algorithm>
#include <cmath>

#include "battle/rules/DeviceData.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/GameMathf.h"
#include "battle/rules/SkillData.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/rules/TagUtility.h"
#include "battle/units/effects/BufferProperties.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/DeviceController.h"
#include "battle/units/ships/RadarController.h"
#include "battle/units/ships/UAVCore.h"
#include "battle/units/skills/AbstractSkill.h"
#include "core/random/LCG.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {

// An empty mask matches no kind here, whatever Any answers for it.
bool InMask(UnitMask mask, std::int32_t kind) {
    return UnitTypeHelper::Any(mask, kind) && mask != UnitMask::Nothing;
}

// A unit kind both masks hold.
bool Wanted(const SkillData* skill, std::int32_t kind) {
    return InMask(skill->attackMask(), kind) && InMask(skill->enemyValideMask(), kind);
}

// Inserted before the first entry ranked above it, so equals keep their arrival order.
template <class List, class Rank> void InsertRanked(List& list, typename List::value_type entry, Rank rank) {
    const auto r = rank(entry);
    // The comparison is strict: inserting 20 into 10, 20, 30 stops at the 30 and lands behind the
    // old 20, where >= would put it in front.
    auto at = std::find_if(list.begin(), list.end(), [&](const auto& e) { return rank(e) > r; });
    list.insert(at, entry);
}

} // namespace

void WeaponController::Awake() {
    VOR_HOOK(&WeaponController::Awake, this);
    // The true argument also collects muzzles on inactive children, so one that is switched on
    // later is already listed.
    for (Muzzle* m : gameObject()->GetComponentsInChildren<Muzzle>(true)) {
        AddMuzzle(m);
    }
    m_tactical = gameObject()->GetComponentInChildren<Tactical>(true);
    if (const auto* box = gameObject()->GetComponent<engine::BoxCollider>()) {
        // The part's mesh bounds: the box stands in for them here.
        m_centerToShip = transform()->TransformPoint(box->center);
        const engine::Vector3 size = box->size;
        // Three tenths of the summed box edges, without the transform's scale: 2 by 1 by 3 gives
        // 1.8.
        m_centerSize = 0.3f * (size.x + size.y + size.z);
    }
    const std::string& name = gameObject()->name();
    const char last = name.empty() ? '\0' : name.back();
    static constexpr SpaceshipPart parts[] = {SpaceshipPart::Core, SpaceshipPart::Bow, SpaceshipPart::Poop,
                                              SpaceshipPart::LeftWing, SpaceshipPart::RightWing};
    static constexpr WeaponDir dirs[] = {WeaponDir::Forward, WeaponDir::Forward, WeaponDir::Back, WeaponDir::Left,
                                         WeaponDir::Right};
    // The last character of the object's name picks both part and direction: a name ending in 3 is
    // the left wing facing left, and one ending in 12 counts as 2, the stern facing back. Other
    // endings, or an empty name, keep the defaults of core and forward.
    if (last >= '0' && last <= '4') {
        m_spaceshipPart = parts[last - '0'];
        m_weaponDir = dirs[last - '0'];
    }
    // A confused ship's second walk can add a fifth entry to a full list of four, so the reserve
    // is larger than MAXSHIP.
    m_enemyCores.reserve(MAXSHIP + 2);
    m_enemyUavCores.reserve(MAXUAV + 1);
    m_enemySkills.reserve(MAXSKILL + 1);
}

void WeaponController::Start() {
    VOR_HOOK(&WeaponController::Start, this);
    m_enemyCores.clear();
    m_enemyUavCores.clear();
    m_enemySkills.clear();
    // The arc test reads this cached half, not angle itself, so a later change of angle has no
    // effect until Start or Initialize runs again.
    m_halfAngle = static_cast<float>(angle) * 0.5f;
}

void WeaponController::AddMuzzle(Muzzle* muzzle) {
    VOR_HOOK(&WeaponController::AddMuzzle, this, muzzle);
    // Null and repeated muzzles are dropped, so adding one that Awake has already found leaves a
    // single entry and it isn't ticked twice per frame.
    if (muzzle == nullptr ||
        std::any_of(m_muzzles.begin(), m_muzzles.end(), [muzzle](const auto& m) { return m.get() == muzzle; })) {
        return;
    }
    // The binary search relies on the list being sorted by tag already, which holds because this
    // is the one place that inserts. Equal tags go behind the existing ones. The muzzle is only
    // filed here; Initialize and SetTimes reach it when their loops next run.
    auto at = std::upper_bound(m_muzzles.begin(), m_muzzles.end(), muzzle->MuzzleTag,
                               [](std::int32_t tag, const engine::Ref<Muzzle>& m) { return tag < m->MuzzleTag; });
    m_muzzles.insert(at, engine::Ref<Muzzle>(muzzle));
}

void WeaponController::Initialize(Core* core) {
    VOR_HOOK(&WeaponController::Initialize, this, core);
    m_core = core;
    m_halfAngle = static_cast<float>(angle) * 0.5f;
    const SpaceshipData* d = core != nullptr ? core->Data() : nullptr;
    // The unique id is preferred and the template id steps in when it isn't positive; without ship
    // data the seed is 0. The same seed gives the same starting offset.
    const std::int64_t seed = d == nullptr ? 0 : (d->uniqueId > 0 ? d->uniqueId : d->templateId);
    LCG lcg(seed);
    // The scan timer starts part-way, so ships with different seeds need not scan in the same
    // frame. A draw of 0.6 starts it at 0.3, which already exceeds an interval of 0.25 and makes
    // the first update scan.
    m_curIntervalTimer = lcg.next() * 0.5f;
    for (const auto& m : m_muzzles) {
        if (m) {
            m->Initialize(this);
        }
    }
}

void WeaponController::SetMuzzles(float coolTime, float interval) {
    VOR_HOOK(&WeaponController::SetMuzzles, this, coolTime, interval);
    m_interval = std::clamp(interval, 0.25f, 1.5f);
    m_coolTime = coolTime;
    for (const auto& m : m_muzzles) {
        if (m) {
            m->SetTimes(coolTime);
        }
    }
}

void WeaponController::ResetMuzzles() {
    VOR_HOOK(&WeaponController::ResetMuzzles, this);
    for (const auto& m : m_muzzles) {
        if (m) {
            m->ResetCD();
        }
    }
}

void WeaponController::IgnorePartTime(float time) {
    VOR_HOOK(&WeaponController::IgnorePartTime, this, time);
    m_ignoreTimer = std::clamp(time, 0.0f, 5.0f);
}

void WeaponController::OnUpdate() {
    VOR_HOOK(&WeaponController::OnUpdate, this);
    m_curIntervalTimer += FightTime::deltaTime();
    m_coolTimer -= FightTime::deltaTime();
    m_ignoreTimer -= FightTime::deltaTime();
    if (m_curIntervalTimer > m_interval) {
        // The overshoot is dropped, not carried over: with an interval of 0.5, a timer at 0.55
        // restarts from 0. The scan comes before the muzzle loop so that muzzles choose from fresh
        // candidates in the same frame.
        m_curIntervalTimer = 0.0f;
        GetForward();
        Scan();
    }
    // While the part cools down the muzzles aren't ticked at all, unless an ignore period is still
    // running. Scanning above goes on regardless.
    if (m_coolTimer > 0.0f && m_ignoreTimer <= 0.0f) {
        m_ignoreTimer = 0.0f;
        return;
    }
    for (const auto& m : m_muzzles) {
        // The muzzle is ticked before the ignore timer is looked at, so swapping the operands
        // would stop muzzles from running during an ignore period. Outside one, the first muzzle
        // to report true starts the cool-down and those behind it wait; inside one, the loop goes
        // on and no cool-down starts.
        if (m && m->OnUpdate() && m_ignoreTimer <= 0.0f) {
            m_coolTimer = FightRuntimes::ShipPairAddtionCD;
            return;
        }
    }
}

// Scans out of turn without touching the interval timer, so the regular scan still comes when it
// was due.
void WeaponController::ImmediatelyUpdate() {
    VOR_HOOK(&WeaponController::ImmediatelyUpdate, this);
    GetForward();
    Scan();
}

engine::Vector3 WeaponController::GetForward() {
    VOR_HOOK(&WeaponController::GetForward, this);
    if (m_core == nullptr) {
        return m_forward;
    }
    const engine::Transform* t = m_core->transform();
    switch (m_weaponDir) {
    case WeaponDir::Forward: m_forward = t->forward(); break;
    case WeaponDir::Back: m_forward = -t->forward(); break;
    case WeaponDir::Left: m_forward = -t->right(); break;
    case WeaponDir::Right: m_forward = t->right(); break;
    }
    // Flattening can leave the vector shorter than 1 on a tilted ship, so a caller that needs a
    // unit vector has to normalize it.
    m_forward.y = 0.0f;
    return m_forward;
}

// The limit itself is outside: with an angle of 120 the half is 60, so 59 degrees passes and 60
// does not. The direction is compared as given, height included.
bool WeaponController::InArc(engine::Vector3 direction) const {
    VOR_HOOK(&WeaponController::InArc, this, direction);
    return engine::Vector3::Angle(m_forward, direction) < m_halfAngle;
}

engine::GameObject* WeaponController::GetTactical() const {
    VOR_HOOK(&WeaponController::GetTactical, this);
    const Tactical* marker = m_tactical.get();
    return marker != nullptr ? marker->gameObject() : gameObject();
}

void WeaponController::Scan() {
    VOR_HOOK(&WeaponController::Scan, this);
    m_enemyCores.clear();
    m_enemyUavCores.clear();
    m_enemySkills.clear();
    if (m_core == nullptr) {
        return;
    }
    const engine::Vector3 self = m_core->transform()->position();
    // The attack target goes in first, so the ship queries reach it before radar finds. It is also
    // taken ahead of the interference check below, which means a jammed or uncontrollable ship can
    // still fire at it.
    if (ShipCore* target = m_core->GetAttackTarget(); target != nullptr && target->gameObject()->activeInHierarchy() &&
                                                       !target->IsDead() && target->Type() == CoreType::Ship) {
        const engine::Vector3 to = target->transform()->position() - self;
        if (InArc(to.normalized())) {
            // The list stores pointers, so this entry lives in a member and is overwritten by the
            // next scan that finds a target in the arc.
            m_curTargetInfo.iObject = static_cast<Core*>(target);
            m_curTargetInfo.iDistance = to.magnitude();
            m_curTargetInfo.iDirection = to.normalized();
            m_enemyCores.push_back(&m_curTargetInfo);
        }
    }
    const vor::Properties* props = m_core->Properties();
    if (!m_core->CanControl() || (props != nullptr && props->isInterferenced)) {
        return;
    }
    RadarController* radar = m_core->Radar();
    if (radar == nullptr) {
        return;
    }
    auto walkShips = [&](const RadarController::InfoList<Core>& list) {
        for (const auto& info : list) {
            Core* ship = info->iObject.get();
            if (ship == nullptr || ship == m_core || ship->IsDead() || !ship->gameObject()->activeInHierarchy() ||
                !InArc(info->iDirection)) {
                continue;
            }
            m_enemyCores.push_back(info.get());
            // The attack target counts too: with it in the list, three radar ships fill the four
            // places.
            if (m_enemyCores.size() >= static_cast<std::size_t>(MAXSHIP)) {
                return;
            }
        }
    };
    // Each walk stops once an entry it took fills the list, so after a full confused walk the
    // enemies still add one.
    if (props != nullptr && props->isConfusion) {
        walkShips(radar->GetOwnSpaceShips());
    }
    walkShips(radar->GetEnemySpaceShips());
    for (const auto& info : radar->GetEnemyUavs()) {
        UAVCore* drone = info->iObject.get();
        if (drone == nullptr || drone->IsDead() || !InArc(info->iDirection)) {
            continue;
        }
        // Drones with the lowest current hp come first, and one without data ranks as 0. The
        // cut-off below counts arrivals, so the list holds the first five that pass in radar
        // order, sorted, not the five weakest in range.
        InsertRanked(m_enemyUavCores, info.get(), [](const Info<UAVCore>* e) {
            const UAVCore* u = e->iObject.get();
            return u != nullptr && u->Data() != nullptr ? u->Data()->curHp : 0;
        });
        if (m_enemyUavCores.size() >= static_cast<std::size_t>(MAXUAV)) {
            break;
        }
    }
    for (const auto& info : radar->GetEnemySkills()) {
        AbstractSkill* s = info->iObject;
        if (s == nullptr || s->IsDead() || !s->IsReady() || !s->gameObject()->activeInHierarchy() ||
            s->Data() == nullptr || !InArc(info->iDirection)) {
            continue;
        }
        // Skill objects with the least life left come first, under the same arrival cut-off.
        InsertRanked(m_enemySkills, info.get(),
                     [](const Logic::Fight::RadarInfo<AbstractSkill*>* e) { return e->iObject->Life(); });
        if (m_enemySkills.size() >= static_cast<std::size_t>(MAXSKILL)) {
            break;
        }
    }
}

// Returns the near bound and writes the far one through the reference. A buff's percentage goes
// into both, so the minimum range is recalculated along with the maximum.
float WeaponController::NearFar(const SkillData* skill, float& far) const {
    VOR_HOOK(&WeaponController::NearFar, this, skill, far);
    float near = static_cast<float>(skill->minShootRange);
    far = static_cast<float>(skill->maxShootRange);
    const BufferProperties* buff = m_core != nullptr ? m_core->bufferProperties() : nullptr;
    if (buff != nullptr && buff->shootRangePercent != 0.0f) {
        near = static_cast<float>(GameMathf::Calculate(skill->minShootRange, 0, buff->shootRangePercent));
        far = static_cast<float>(GameMathf::Calculate(skill->maxShootRange, 0, buff->shootRangePercent));
    }
    return near;
}

// Tries drones, then skill objects, then ships, and the own ship last; the first fit wins, so the
// list order is the priority. Both range bounds are exclusive. This is more than a lookup:
// choosing a skill object locks it, so don't call it merely to test whether a target exists.
BaseCore* WeaponController::GetValideTarget(const SkillData* skill) {
    VOR_HOOK_AS(BaseCore * (WeaponController::*)(const SkillData*), &WeaponController::GetValideTarget, this, skill);
    if (skill == nullptr) {
        return nullptr;
    }
    const UnitMask mask = skill->attackMask();
    float far = 0.0f;
    const float near = NearFar(skill, far);
    if (UnitTypeHelper::HasUav(mask)) {
        for (const Info<UAVCore>* info : m_enemyUavCores) {
            UAVCore* drone = info->iObject.get();
            if (drone != nullptr && !drone->IsDead() && drone->Data() != nullptr &&
                Wanted(skill, drone->Data()->subType) && info->iDistance > near && info->iDistance < far) {
                return drone;
            }
        }
    }
    if (UnitTypeHelper::HasSkill(mask) && skill->guideTime < 1 && m_core != nullptr) {
        const engine::Vector3 self = m_core->transform()->position();
        for (auto* info : m_enemySkills) {
            AbstractSkill* s = info->iObject;
            if (s == nullptr || !s->gameObject()->activeInHierarchy() || s->IsDead() || !s->IsReady() ||
                s->Data() == nullptr || s->Data()->life <= 0 || !TagUtility::IsHostile(gameObject(), s->gameObject()) ||
                s->IsLock() || !Wanted(skill, s->Data()->targetType)) {
                continue;
            }
            // The distance is measured anew and written back into the borrowed radar entry, while
            // drones and ships are judged by the distance stored with their entry.
            info->iDistance = (s->transform()->position() - self).magnitude();
            if (info->iDistance > near && info->iDistance < far) {
                s->SetIsLock(true); // no other weapon takes it until it is reused
                return s;
            }
        }
    }
    if (UnitTypeHelper::HasShipNoUav(mask)) {
        for (const Info<Core>* info : m_enemyCores) {
            Core* ship = info->iObject.get();
            if (ship != nullptr && !ship->IsDead() && !ship->IsInvisible() && ship->Data() != nullptr &&
                Wanted(skill, ship->Data()->subType) && info->iDistance > near && info->iDistance < far) {
                return ship;
            }
        }
    }
    return UnitTypeHelper::HasSelf(mask) ? m_core : nullptr;
}

// Stays with the ship chosen last time as long as it still fits, even if the latest scan didn't
// list it, and searches the candidates otherwise. The range is checked against current positions.
ShipCore* WeaponController::GetValideTargetShip(const SkillData* skill) {
    VOR_HOOK(&WeaponController::GetValideTargetShip, this, skill);
    if (skill == nullptr || m_core == nullptr) {
        return nullptr;
    }
    float far = 0.0f;
    const float near = NearFar(skill, far);
    const engine::Vector3 self = m_core->transform()->position();
    auto fits = [&](Core* ship, bool arcOnRaw) {
        engine::Vector3 to = ship->transform()->position() - self;
        // Height is ignored and squares are compared to spare the root: an offset of 300, 50, 400
        // gives 250000, exactly 500 squared, so a far bound of 500 refuses it.
        to.y = 0.0f;
        const float sqr = to.sqrMagnitude();
        return sqr > near * near && sqr < far * far && InArc(arcOnRaw ? to : to.normalized());
    };
    if (auto* current = dynamic_cast<Core*>(m_target.get()); current != nullptr && !current->IsDead() &&
                                                             current->Data() != nullptr &&
                                                             Wanted(skill, current->Data()->subType) &&
                                                             fits(current, true)) {
        return current;
    }
    if (!UnitTypeHelper::HasShipNoUav(skill->attackMask())) {
        return nullptr;
    }
    for (const Info<Core>* info : m_enemyCores) {
        Core* ship = info->iObject.get();
        if (ship != nullptr && !ship->IsDead() && ship->Data() != nullptr && Wanted(skill, ship->Data()->subType) &&
            fits(ship, false)) {
            // Remembered so that the next call tests this ship first.
            m_target = ship;
            return ship;
        }
    }
    return nullptr;
}

// Accepts the ship only if the last scan listed it, and uses the record's own ranges without the
// buff percentage.
BaseCore* WeaponController::GetValideTarget(const SkillData* skill, ShipCore* ship) {
    VOR_HOOK_AS(BaseCore * (WeaponController::*)(const SkillData*, ShipCore*), &WeaponController::GetValideTarget, this,
                skill, ship);
    if (skill == nullptr || ship == nullptr || !UnitTypeHelper::HasShipNoUav(skill->attackMask())) {
        return nullptr;
    }
    for (const Info<Core>* info : m_enemyCores) {
        Core* c = info->iObject.get();
        if (c != nullptr && static_cast<ShipCore*>(c) == ship && c->Data() != nullptr &&
            Wanted(skill, c->Data()->subType) && info->iDistance > static_cast<float>(skill->minShootRange) &&
            info->iDistance < static_cast<float>(skill->maxShootRange)) {
            return c;
        }
    }
    return nullptr;
}

DeviceData* WeaponController::GetSkill(SkillMask mask, BaseCore*& target) {
    VOR_HOOK(&WeaponController::GetSkill, this, mask, target);
    // Cleared first, so the caller gets no stale target when there is no core or device
    // controller.
    target = nullptr;
    return m_core != nullptr && m_core->Device() != nullptr ? m_core->Device()->GetSkill(this, mask, target) : nullptr;
}

DeviceData* WeaponController::GetSkillWithoutMuzzleCD(SkillMask mask, BaseCore*& target) {
    VOR_HOOK(&WeaponController::GetSkillWithoutMuzzleCD, this, mask, target);
    target = nullptr;
    return m_core != nullptr && m_core->Device() != nullptr
               ? m_core->Device()->GetSkillWithoutMuzzleCD(this, mask, target)
               : nullptr;
}

bool WeaponController::MuzzleFire(Muzzle* muzzle, DeviceData* device, BaseCore* target) {
    VOR_HOOK(&WeaponController::MuzzleFire, this, muzzle, device, target);
    if (m_core == nullptr || target == nullptr) {
        return false;
    }
    if (!m_core->MuzzleFire(muzzle != nullptr ? muzzle->CacheTransform() : nullptr, device, target)) {
        if (m_core->Device() != nullptr && device != nullptr) {
            m_core->Device()->ReturnSkill(device);
        }
        return false;
    }
    // Counted after the core has accepted the shot, so refusals don't raise it.
    if (SpaceshipData* d = m_core->Data()) {
        ++d->attackCount;
    }
    return true;
}

// One shared instance: transform and inversion stay as the last Set left them, so call Set before
// each sort.
WeaponComparer& WeaponComparer::Default() {
    VOR_HOOK(&WeaponComparer::Default);
    static WeaponComparer comparer;
    return comparer;
}

std::int32_t WeaponComparer::Compare(const WeaponController* x, const WeaponController* y) const {
    VOR_HOOK_AS(std::int32_t(WeaponComparer::*)(const WeaponController*, const WeaponController*) const,
                &WeaponComparer::Compare, this, x, y);
    const engine::Transform* t = trans.get();
    if (t == nullptr || x == nullptr || y == nullptr) {
        return 0;
    }
    const engine::Vector3 from = t->position();
    float dx = (x->transform()->position() - from).sqrMagnitude();
    float dy = (y->transform()->position() - from).sqrMagnitude();
    // NaN sorts as the nearest, keeping the order strict and weak.
    dx = std::isnan(dx) ? -INFINITY : dx;
    dy = std::isnan(dy) ? -INFINITY : dy;
    const std::int32_t r = dx < dy ? -1 : (dy < dx ? 1 : 0);
    return invert ? -r : r;
}

} // namespace vor
