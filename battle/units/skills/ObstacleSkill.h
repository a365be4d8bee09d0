#pragma once
// Skill objects that lie in wait: the mine, placed at its target point, shows a warning
// marker while it arms, then waits (or drifts) until a ship, drone, defender shield or skill
// object touches it, and explodes with area damage around itself.

#include <cstdint>
#include <string_view>
#include <vector>

#include "battle/units/skills/AttackSkill.h"

namespace vor {

class ObstacleSkill : public AttackSkill {};

class LandmineSkill : public ObstacleSkill {
public:
    static constexpr std::string_view ClassName = "LandmineSkill";
    // The engine's default contact offset: the hit point stands this share of the bounds off.
    static constexpr float ContactOffset = 0.01f;

    void Release() override;
    void Reset() override;
    void EnterTrigger(engine::Collider* other) override;
    void DestroyTrigger() override;
    void ByTrigger(AbstractSkill* other, engine::Collider* collider) override;
    void ByTriggerDefender(Core* core, engine::Collider* collider) override;

protected:
    void onUpdate() override;
    bool onLoadResource(std::int32_t step) override;
    engine::Vector3 onGetHitPoint(engine::Collider* collider) override;
    void onHit(engine::Vector3 point, engine::Collider* collider) override;

    engine::Ref<engine::GameObject> m_hitGo;
    engine::Vector3 lastReleaserPos;
    std::int32_t m_allMask = 0;
    std::vector<engine::Ref<AbstractSkill>> m_protectSkill;
    float m_orginSpeed = 0.0f;
    std::int32_t m_acceleration = 0;

private:
    void onExplosion(std::string_view effect);
    bool onCanHit(engine::GameObject* obj);
    engine::Vector3 MarkerForward() const;

    float m_armTimer = 0.0f;
    bool m_placed = false;
};

} // namespace vor
