#pragma once
// A ship's radar: twice a second of battle time a snapshot of up to eight enemy ships in
// range (then ordered by health and distance), every enemy drone, up to four friends in range
// and, for ships that can use them, up to twenty hostile missiles. Entries come from per-ship
// pools and go back at the next scan, so no entry may be kept across scans; a steady scan
// allocates nothing.

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/units/ships/RadarInfo.h"
#include "core/pools/UtilsObjectPool.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/math/Vector.h"

namespace vor {

class AbstractSkill;
class Core;
class UAVCore;

class RadarController {
public:
    template <class T> using Info = Logic::Fight::RadarInfo<engine::Ref<T>>;
    template <class T> using InfoList = std::vector<std::unique_ptr<Info<T>>>;
    using SkillInfo = Logic::Fight::RadarInfo<AbstractSkill*>;

    static constexpr std::size_t MAXFRIEND = 4;
    static constexpr std::size_t MAXSKILL = 20;
    static constexpr std::size_t MAXSHIP = 8;

    RadarController();
    ~RadarController();

    // Binds the ship and the range and staggers the first scan by the ship's seed.
    void Initialize(Core* core, float radarRadius);
    void Launch();
    // The last snapshot stays readable.
    void ShutDown();
    // Per-frame tick: scans when on and due.
    void Scan();
    // Scans now, on or off.
    void ImmediatelyScan();
    void BubbleSort();

    const InfoList<Core>& GetOwnSpaceShips() const { return m_ownShipList; }
    const InfoList<Core>& GetEnemySpaceShips() const { return m_enemyShipList; }
    const InfoList<UAVCore>& GetEnemyUavs() const { return m_enemyUavList; }
    const std::vector<std::unique_ptr<SkillInfo>>& GetEnemySkills() const { return m_enemySkillList; }
    // Friendly ships nearer than range to the place of the last scan, in army order.
    std::vector<Core*> GetUnitArmByRange(float range) const;

    bool IsRunning() const { return m_switch; }
    float Radius() const { return m_radarRadius; }
    float Timer() const { return m_timer; }

    float cd = 0.5f;

private:
    // Hostile missiles only for ships with a device that can shoot at them.
    bool UsesMissiles() const;
    // One ship of the other side as the scan meets it: in the list when usable, not hidden and
    // in range; its drones at any range.
    void AddEnemyShip(Core* unit);
    void AddEnemyDrones(Core* unit);
    // One ship of this side: in the list when usable, not this one and in range.
    void AddFriend(Core* unit);
    void ScanMissiles();
    template <class E> static void Give(std::vector<std::unique_ptr<E>>& list, Utils::ObjectPool<E>& pool);
    template <class T> static void Add(InfoList<T>& list, Utils::ObjectPool<Info<T>>& pool, T* unit, engine::Vector3 v);

    engine::Ref<engine::GameObject> m_selfGo;
    float m_timer = 0.0f;
    bool m_switch = false;
    Core* m_core = nullptr; // the owning ship, which owns this controller
    float m_radarRadius = 0.0f;
    engine::Vector3 m_point;
    InfoList<Core> m_ownShipList;
    InfoList<Core> m_enemyShipList;
    InfoList<UAVCore> m_enemyUavList;
    std::vector<std::unique_ptr<SkillInfo>> m_enemySkillList;
    Utils::ObjectPool<Info<Core>> m_infoPools;
    Utils::ObjectPool<Info<UAVCore>> m_infoUavPools;
    Utils::ObjectPool<SkillInfo> m_infoSkillPools;
    Utils::ObjectPool<Info<Core>> m_infoOwnPools;
};

} // namespace vor
