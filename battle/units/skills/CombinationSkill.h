#pragma once
// One virtual muzzle's volley: rides along with the real muzzle and emits, one after another,
// the skill objects of the record's kind, each aimed with lead correction, strafing and random
// spread (or, for a halo weapon, a single halo keeping the rest of the indexes).

#include <cstdint>
#include <string>
#include <string_view>

#include "battle/units/skills/SpecialSkill.h"

namespace vor {

class CombinationSkill : public SpecialSkill {
public:
    static constexpr std::string_view ClassName = "CombinationSkill";
    static constexpr float MIN_TARGET_SPEED = 10.0f;
    static constexpr float MIN_TARGET_ANGULE = 15.0f;
    // Real seconds between two children that show a muzzle effect.
    static constexpr float MuzzleEffectInterval = 0.3f;
    static constexpr float MaxWait = 10.0f;

    void Release() override;
    void Reset() override;
    // The aiming direction of the next child.
    engine::Vector3 CalcShootDir();
    void WillCreateHalo();

    float actualSkillCount = 0.0f;

protected:
    void onUpdate() override;
    bool onLoadResource(std::int32_t step) override;

private:
    void FollowReleaser();
    // One child of the emission loop; false when the volley ends here.
    bool EmitNext();
    void Strafe(engine::Vector3& dir);
    AbstractSkill* CreateChild(std::int32_t index, std::string_view name, engine::Vector3 dir, bool withIndexs);

    float strafeAngle = 0.0f;
    std::int32_t strafeDir = 1;
    float shootTimer = 0.0f;
    std::int32_t skillCount = 0;
    std::int32_t skillIndex = 0;
    engine::Vector3 _fwd;
    std::int32_t _halfX = 0;
    std::int32_t _angleX = 0;
    std::int32_t _halfY = 0;
    std::int32_t _angleY = 0;
    float randomTime = 0.0f;
    float m_wait = 0.0f;        // game seconds the routine still waits
    std::int32_t m_phase = 0;   // where the routine resumes
    std::string m_childName;    // reused: naming a child allocates nothing once warm
};

} // namespace vor
