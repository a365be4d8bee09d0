#pragma once
// The weapon controller of one ship part: scans its firing arc at a fixed interval into
// short candidate lists (enemy ships, drones, skill objects), ticks its muzzles, and answers
// the device controller's question of a valid target for a weapon record. After a muzzle's
// main-cycle shot the part waits the battle-wide part fire cool-down, unless an ignore period
// runs.

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/rules/SkillTypeHelper.h"
#include "battle/rules/UnitTypeHelper.h"
#include "battle/units/ships/RadarInfo.h"
#include "battle/units/skills/Muzzle.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"

namespace vor {

class AbstractSkill;
class BaseCore;
class Core;
class DeviceData;
class ShipCore;
class SkillData;
class UAVCore;

enum class WeaponDir : std::int32_t { Forward = 0, Back = 1, Left = 2, Right = 3 };

// Marks the launch point of tactical devices below a weapon part.
class Tactical : public engine::MonoBehaviour {};

class WeaponController : public engine::MonoBehaviour {
public:
    static constexpr std::int32_t MAXSHIP = 4;
    static constexpr std::int32_t MAXUAV = 5;
    static constexpr std::int32_t MAXSKILL = 20;

    template <class T> using Info = Logic::Fight::RadarInfo<engine::Ref<T>>;

    virtual void Initialize(Core* core);
    virtual void OnUpdate();
    virtual void ImmediatelyUpdate();
    // Every muzzle's base cool time, and the scan interval (0.25 to 1.5 s).
    virtual void SetMuzzles(float coolTime, float interval);
    virtual void ResetMuzzles();
    // An ignore period of 0 to 5 s.
    virtual void IgnorePartTime(float time);
    engine::Vector3 GetForward();
    engine::Vector3 GetCenter() const { return m_centerToShip; }
    float GetSize() const { return m_centerSize; }
    // The tactical marker's object, or the part's own.
    engine::GameObject* GetTactical() const;
    // The target for a weapon record among the candidates, or none.
    virtual BaseCore* GetValideTarget(const SkillData* skill);
    // A target ship for a tactical release.
    virtual ShipCore* GetValideTargetShip(const SkillData* skill);
    // That ship when it is a valid candidate of this part.
    BaseCore* GetValideTarget(const SkillData* skill, ShipCore* ship);
    DeviceData* GetSkill(SkillMask mask, BaseCore*& target);
    DeviceData* GetSkillWithoutMuzzleCD(SkillMask mask, BaseCore*& target);
    // A refused shot costs nothing: the device goes back to the stock, attackCount stays.
    bool MuzzleFire(Muzzle* muzzle, DeviceData* device, BaseCore* target);
    // Whether the last scan found an enemy ship.
    virtual bool HasTarget() const { return !m_enemyCores.empty(); }

    const std::vector<Info<Core>*>& EnemyCores() const { return m_enemyCores; }
    const std::vector<Info<UAVCore>*>& EnemyUavCores() const { return m_enemyUavCores; }
    const std::vector<Logic::Fight::RadarInfo<AbstractSkill*>*>& EnemySkills() const { return m_enemySkills; }
    const std::vector<engine::Ref<Muzzle>>& Muzzles() const { return m_muzzles; }
    // A muzzle made after the part: joins in tag order.
    void AddMuzzle(Muzzle* muzzle);
    SpaceshipPart Part() const { return m_spaceshipPart; }
    WeaponDir Dir() const { return m_weaponDir; }
    Core* OwnerCore() const { return m_core; }
    float ScanTimer() const { return m_curIntervalTimer; }
    float PartCoolTimer() const { return m_coolTimer; }
    float IgnoreTimer() const { return m_ignoreTimer; }
    // The last cool time handed to the muzzles, and the scan interval.
    float CoolTime() const { return m_coolTime; }
    float RadarCycle() const { return m_interval; }
    bool InArc(engine::Vector3 direction) const;

    std::int32_t angle = 120; // the firing arc in degrees

protected:
    void Awake() override;
    void Start() override;

private:
    void Scan();
    float NearFar(const SkillData* skill, float& far) const;

    float m_interval = 0.15f;
    std::vector<Info<Core>*> m_enemyCores;
    std::vector<Logic::Fight::RadarInfo<AbstractSkill*>*> m_enemySkills;
    std::vector<Info<UAVCore>*> m_enemyUavCores;
    std::vector<engine::Ref<Muzzle>> m_muzzles;
    float m_curIntervalTimer = 0.0f;
    float m_halfAngle = 60.0f;
    WeaponDir m_weaponDir = WeaponDir::Forward;
    SpaceshipPart m_spaceshipPart = SpaceshipPart::Core;
    engine::Ref<Tactical> m_tactical;
    Info<Core> m_curTargetInfo;
    engine::Vector3 m_forward;
    Core* m_core = nullptr; // the ship, which owns the part
    float m_coolTimer = 0.0f;
    engine::Ref<ShipCore> m_target;
    float m_ignoreTimer = 0.0f;
    engine::Vector3 m_centerToShip;
    float m_centerSize = 0.0f;
    float m_coolTime = 0.0f;
};

// Orders weapon parts by squared distance to a reference transform, nearest first.
class WeaponComparer {
public:
    static WeaponComparer& Default();
    void Set(engine::Transform* t, bool inv) {
        trans = t;
        invert = inv;
    }
    std::int32_t Compare(const WeaponController* x, const WeaponController* y) const;
    bool operator()(const WeaponController* x, const WeaponController* y) const { return Compare(x, y) < 0; }

    engine::Ref<engine::Transform> trans;
    bool invert = false;
};

} // namespace vor
