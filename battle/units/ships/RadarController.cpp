/*
 * Keeps a ship's lists of nearby enemy ships, friends and hostile missiles, and of enemy drones at
 * any distance. Scan counts battle time and calls ImmediatelyScan when cd has passed; that hands
 * the old entries back to their pools, stores the ship's position in m_point and refills the lists
 * from the scene root's armies. Missiles are looked for just when a device or talent needs them,
 * and the enemy ships are sorted last. Entries are pooled, so a pointer to one must not be kept
 * past the next scan.
 */
#include "battle/units/ships/RadarController.h"

#include "battle/rules/FightTime.h"
#include "battle/rules/ISceneRoot.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/rules/TagUtility.h"
#include "battle/units/effects/CharacterController.h"
#include "battle/units/effects/TalentController.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/DeviceController.h"
#include "battle/units/ships/DroneController.h"
#include "battle/units/ships/UAVCore.h"
#include "battle/units/skills/AbstractSkill.h"
#include "battle/units/skills/ISkillManager.h"
#include "battle/units/skills/SkillFactory.h"
#include "core/random/LCG.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {
// Ships, drones and friends are measured in x and z alone, so a change of height does not move
// them in or out of range. An offset of (30, 8, 40) counts as 50.
engine::Vector3 Flat(engine::Vector3 v) {
    v.y = 0.0f;
    return v;
}

bool Usable(const Core* unit) {
    return unit != nullptr && !unit->IsDead() && unit->gameObject() != nullptr &&
           unit->gameObject()->activeInHierarchy();
}

// The places one scan looks at; scans do not nest.
std::vector<std::uint32_t>& NearScratch() {
    static std::vector<std::uint32_t> near;
    return near;
}
} // namespace

RadarController::RadarController() {
    m_infoPools.Init(5, nullptr, nullptr);
    m_infoUavPools.Init(2, nullptr, nullptr);
    m_infoSkillPools.Init(1, nullptr, nullptr);
    m_infoOwnPools.Init(1, nullptr, nullptr);
    // These three lists are capped at the sizes reserved here, so filling them does not
    // reallocate. The drone list has no cap.
    m_enemyShipList.reserve(MAXSHIP);
    m_ownShipList.reserve(MAXFRIEND);
    m_enemySkillList.reserve(MAXSKILL);
}

RadarController::~RadarController() = default;

void RadarController::Initialize(Core* core, float radarRadius) {
    VOR_HOOK(&RadarController::Initialize, this, core, radarRadius);
    m_core = core;
    m_radarRadius = radarRadius;
    m_selfGo = core != nullptr ? core->gameObject() : nullptr;
    const SpaceshipData* data = core != nullptr ? core->Data() : nullptr;
    // The unique id seeds the draw if it is positive, otherwise the template id does; ships that
    // share a template id and have no unique id therefore start with the same timer.
    const std::int64_t seed =
        data == nullptr ? 0 : (data->uniqueId > 0 ? data->uniqueId : std::int64_t{data->templateId});
    // Ships of one fleet do not all scan in one frame; the same ship starts alike in every run.
    LCG lcg(seed);
    // A draw of -3 starts the timer at -3 × cd, so the first timed scan comes after 4 × cd of
    // battle time. A start at or above cd scans in the first frame with the radar on.
    m_timer = lcg.next(-100, 100) * cd;
}

void RadarController::Launch() {
    VOR_HOOK(&RadarController::Launch, this);
    m_switch = true;
}

// The lists keep the results of the last scan, and the timer stands still until Launch.
void RadarController::ShutDown() {
    VOR_HOOK(&RadarController::ShutDown, this);
    m_switch = false;
}

void RadarController::Scan() {
    VOR_HOOK(&RadarController::Scan, this);
    if (!m_switch) {
        return;
    }
    m_timer += FightTime::deltaTime();
    if (m_timer >= cd) {
        m_timer = 0.0f;
        ImmediatelyScan();
    }
}

template <class E> void RadarController::Give(std::vector<std::unique_ptr<E>>& list, Utils::ObjectPool<E>& pool) {
    VOR_HOOK(&RadarController::Give<E>, list, pool);
    for (auto& entry : list) {
        // The move leaves empty pointers behind, which is why the list is cleared after the loop.
        pool.Store(std::move(entry));
    }
    list.clear();
}

template <class T>
void RadarController::Add(InfoList<T>& list, Utils::ObjectPool<Info<T>>& pool, T* unit, engine::Vector3 v) {
    VOR_HOOK(&RadarController::Add<T>, list, pool, unit, v);
    std::unique_ptr<Info<T>> entry = pool.GetObject();
    // A pooled entry may still describe an earlier unit, so object, distance and direction are all
    // overwritten.
    entry->iObject = unit;
    entry->iDistance = v.magnitude();
    entry->iDirection = v.normalized();
    list.push_back(std::move(entry));
}

// Can be called directly for a scan out of turn: it does not look at the switch or touch the
// timer. Without an own object or scene root the lists stay empty, since the old entries are
// handed back first.
void RadarController::ImmediatelyScan() {
    VOR_HOOK(&RadarController::ImmediatelyScan, this);
    Give(m_enemyShipList, m_infoPools);
    Give(m_enemyUavList, m_infoUavPools);
    Give(m_enemySkillList, m_infoSkillPools);
    Give(m_ownShipList, m_infoOwnPools);
    engine::GameObject* self = m_selfGo.get();
    ISceneRoot* gm = m_core != nullptr ? m_core->GM() : nullptr;
    if (self == nullptr || gm == nullptr) {
        return;
    }
    m_point = self->transform()->position();
    // The armies' indexes by place name the ships the circle may reach, in army order, so the
    // lists come out as from a walk over every ship.
    std::vector<std::uint32_t>& near = NearScratch();
    const CoreList& opposition = gm->GetOppositionArmy(self);
    if (gm->ArmyNear(opposition, m_point, m_radarRadius, near)) {
        for (const std::uint32_t place : near) {
            // The cap takes ships in army order, not the nearest ones.
            if (m_enemyShipList.size() >= MAXSHIP) {
                break;
            }
            AddEnemyShip(opposition[place].get());
        }
        // Drones count at any range, so their carriers may lie outside the places found above; the
        // whole army is walked, but just when some drone is listed.
        if (DroneController::AnyListed()) {
            for (const auto& ref : opposition) {
                AddEnemyDrones(ref.get());
            }
        }
    } else {
        for (const auto& ref : opposition) {
            Core* unit = ref.get();
            // A full ship list does not end this loop, because the drones of the remaining ships
            // still have to be added.
            if (unit != nullptr && m_enemyShipList.size() < MAXSHIP) {
                AddEnemyShip(unit);
            }
            AddEnemyDrones(unit);
        }
    }
    const CoreList& unite = gm->GetUniteArmy(self);
    // Refills the shared place list, so the enemy loop has to be finished by now.
    if (gm->ArmyNear(unite, m_point, m_radarRadius, near)) {
        for (const std::uint32_t place : near) {
            if (m_ownShipList.size() >= MAXFRIEND) {
                break;
            }
            AddFriend(unite[place].get());
        }
    } else {
        for (const auto& ref : unite) {
            if (m_ownShipList.size() >= MAXFRIEND) {
                break;
            }
            AddFriend(ref.get());
        }
    }
    // m_core cannot be null here, as gm came from it. When the trigger fires, the ship and drone
    // lists are filled, the missile list is still empty and the enemy ships are still in army
    // order.
    if (CharacterController* traits = m_core->Character()) {
        traits->Once(CharacterTrigger::Radar, {}, CharacterValue{}, {});
    }
    if (UsesMissiles()) {
        ScanMissiles();
    }
    BubbleSort();
}

void RadarController::AddEnemyShip(Core* unit) {
    VOR_HOOK(&RadarController::AddEnemyShip, this, unit);
    if (Usable(unit) && !unit->IsInvisible()) {
        const engine::Vector3 v = Flat(unit->transform()->position() - m_point);
        if (v.magnitude() < m_radarRadius) {
            Add(m_enemyShipList, m_infoPools, unit, v);
        }
    }
}

void RadarController::AddEnemyDrones(Core* unit) {
    VOR_HOOK(&RadarController::AddEnemyDrones, this, unit);
    // Drones at any range, also those of a dead or hidden ship whose object remains.
    const DroneController* bay = unit != nullptr ? unit->Drone() : nullptr;
    if (bay == nullptr) {
        return;
    }
    for (const auto& uavRef : bay->GetUAVs()) {
        UAVCore* uav = uavRef.get();
        if (uav != nullptr && !uav->IsDead() && uav->gameObject()->activeInHierarchy()) {
            Add(m_enemyUavList, m_infoUavPools, uav, Flat(uav->transform()->position() - m_point));
        }
    }
}

void RadarController::AddFriend(Core* unit) {
    VOR_HOOK(&RadarController::AddFriend, this, unit);
    // The ship's own army can contain the ship itself, which is left out. Unlike enemies,
    // invisible friends are listed.
    if (!Usable(unit) || unit == m_core) {
        return;
    }
    const engine::Vector3 v = Flat(unit->transform()->position() - m_point);
    if (v.magnitude() < m_radarRadius) {
        Add(m_ownShipList, m_infoOwnPools, unit, v);
    }
}

bool RadarController::UsesMissiles() const {
    VOR_HOOK(&RadarController::UsesMissiles, this);
    if (m_core == nullptr) {
        return false;
    }
    return (m_core->Device() != nullptr && m_core->Device()->HasSkillTarget()) ||
           (m_core->Talent() != nullptr && m_core->Talent()->HasRestrictSkillTalent());
}

// Relies on UsesMissiles having found m_core. The cheap state checks come first, then the record
// must exist, have destroyed set, be a missile and belong to a hostile camp.
void RadarController::ScanMissiles() {
    VOR_HOOK(&RadarController::ScanMissiles, this);
    const ISkillManager* skills = SkillFactory::skillManager();
    if (skills == nullptr) {
        return;
    }
    const std::int32_t camp = m_core->PlayerCamp();
    for (const auto& ref : skills->GetAllSkills()) {
        if (m_enemySkillList.size() >= MAXSKILL) {
            break;
        }
        AbstractSkill* skill = ref.get();
        if (skill == nullptr || !skill->gameObject()->activeInHierarchy() || !skill->IsReady() || skill->IsDead()) {
            continue;
        }
        const SkillData* record = skill->Data();
        if (record == nullptr || !record->destroyed || !record->IsMissile() ||
            !TagUtility::IsHostile(skill->PlayerCamp(), camp)) {
            continue;
        }
        // Height counts here, unlike for ships: an offset of (30, 8, 40) is about 50.6, so with a
        // radius of 50.5 a missile there is out of range while a ship is in.
        const engine::Vector3 v = skill->transform()->position() - m_point;
        const float distance = v.magnitude();
        if (distance < m_radarRadius) {
            std::unique_ptr<SkillInfo> entry = m_infoSkillPools.GetObject();
            entry->iObject = skill;
            entry->iDistance = distance;
            entry->iDirection = v.normalized();
            m_enemySkillList.push_back(std::move(entry));
        }
    }
}

// The result depends on the starting order. Take A at half health 10 away and B at full health 5
// away: A before B swaps because A is farther, and B before A swaps because B is healthier.
// std::sort needs a consistent order and cannot replace this, and the fixed number of passes is
// what makes it end.
void RadarController::BubbleSort() {
    VOR_HOOK(&RadarController::BubbleSort, this);
    const std::size_t n = m_enemyShipList.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Written as a sum because n - i - 1 could wrap around in unsigned arithmetic.
        for (std::size_t j = 0; j + i + 1 < n; ++j) {
            const Core* a = m_enemyShipList[j]->iObject.get();
            const Core* b = m_enemyShipList[j + 1]->iObject.get();
            // Not a strict order: a farther ship moves back whatever its health.
            const bool healthier = a != nullptr && b != nullptr && a->HpPercent() > b->HpPercent();
            if (healthier || m_enemyShipList[j]->iDistance > m_enemyShipList[j + 1]->iDistance) {
                std::swap(m_enemyShipList[j], m_enemyShipList[j + 1]);
            }
        }
    }
}

// Walks the army afresh, so neither the radar radius nor MAXFRIEND limits the result. Distances
// run from m_point, where the ship stood at its last scan, to where the units are now.
std::vector<Core*> RadarController::GetUnitArmByRange(float range) const {
    VOR_HOOK(&RadarController::GetUnitArmByRange, this, range);
    std::vector<Core*> result;
    engine::GameObject* self = m_selfGo.get();
    ISceneRoot* gm = m_core != nullptr ? m_core->GM() : nullptr;
    if (self == nullptr || gm == nullptr) {
        return result;
    }
    for (const auto& ref : gm->GetUniteArmy(self)) {
        Core* unit = ref.get();
        if (Usable(unit) && unit != m_core && Flat(unit->transform()->position() - m_point).magnitude() < range) {
            result.push_back(unit);
        }
    }
    return result;
}

} // namespace vor
