#pragma once
// The organiser every device shot is released as: it lays the weapon record's virtual
// muzzles out side by side around the real muzzle and hands each its share of the shot's
// battle indexes as one combination skill, then ends.

#include <cstdint>
#include <string_view>

#include "battle/units/skills/SpecialSkill.h"

namespace vor {

class CombinationSkill;

class VirtualSkill : public SpecialSkill {
public:
    static constexpr std::string_view ClassName = "VirtualSkill";

    // Counts from scripts beyond this are clamped with an error line (a setting).
    static inline std::int32_t MaxMuzzleCount = 64;

    void Release() override;
    void Reset() override;
    void onUpdateVector();

    // The cap a shot's index queue is held to: virtualMuzzleNum × perShootNumber × 2, each
    // count clamped to [1, MaxMuzzleCount].
    static std::size_t IndexCap(const SkillData& record);

protected:
    void onUpdate() override;

private:
    CombinationSkill* CreateMuzzle(std::shared_ptr<SkillIndexQueue> indexs, engine::Vector3 position);
    void TrimIndexs(const SkillData& record);

    engine::Vector3 m_currentForward;
    float m_remainNum = 0.0f;
    float m_muzzleNum = 0.0f;
    float m_leftBegin = 0.0f;
    float m_rightBegin = 0.0f;
    // The side muzzle being placed goes in the base's m_offset (no aim offset here).
    std::int32_t m_flag = 0;
};

} // namespace vor
