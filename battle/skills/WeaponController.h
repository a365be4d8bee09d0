#pragma once
// The weapon controller of one ship part and its muzzles: what the device controller asks of
// them. Holds the least so far (part, arc, tactical object, cool times, target answers); the
// muzzle cycles and target search join with the weapons.

#include <cstdint>
#include <vector>

#include "battle/core/UnitTypeHelper.h"
#include "battle/skills/Muzzle.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace vor {

class BaseCore;
class Core;
class ShipCore;
class SkillData;

class WeaponController : public engine::MonoBehaviour {
public:
    virtual void Initialize(Core* core) { m_core = core; }
    virtual void OnUpdate() {}
    virtual void ImmediatelyUpdate() {}
    // The cool time between shots and the muzzles' radar cycle.
    virtual void SetMuzzles(float coolTime, float radarCycle) {
        m_coolTime = coolTime;
        m_radarCycle = radarCycle;
    }
    virtual void IgnorePartTime(float time) { m_ignorePartTime = time; }
    virtual void ResetMuzzles() {}
    // A target for the record among this part's candidates; none so far.
    virtual BaseCore* GetValideTarget(const SkillData* skill) {
        (void)skill;
        return nullptr;
    }
    virtual ShipCore* GetValideTargetShip(const SkillData* skill) {
        (void)skill;
        return nullptr;
    }
    // Whether the part's list of enemy ship candidates holds any.
    virtual bool HasTarget() const { return false; }
    engine::GameObject* GetTactical() const { return tactical.get(); }
    const std::vector<engine::Ref<Muzzle>>& Muzzles() const { return m_muzzles; }
    void AddMuzzle(Muzzle* muzzle) { m_muzzles.emplace_back(muzzle); }

    float CoolTime() const { return m_coolTime; }
    float RadarCycle() const { return m_radarCycle; }

    SpaceshipPart part = SpaceshipPart::Core;
    float angle = 0.0f; // the firing arc
    engine::Ref<engine::GameObject> tactical;

protected:
    Core* m_core = nullptr; // the ship, which owns the part
    std::vector<engine::Ref<Muzzle>> m_muzzles;
    float m_coolTime = 0.0f;
    float m_radarCycle = 0.0f;
    float m_ignorePartTime = 0.0f;
};

} // namespace vor
