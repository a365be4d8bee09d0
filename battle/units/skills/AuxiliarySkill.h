#pragma once
// The branch of area effects around a point (the halos): the same muzzle handling and a body
// loaded under any effect name, without lifetime and without hit tests.

#include <string_view>

#include "battle/units/skills/AbstractSkill.h"
#include "battle/units/skills/SkillEffectParts.h"

namespace vor {

class AuxiliarySkill : public AbstractSkill {
public:
    void Reset() override;

protected:
    void onDispose() override { onUnLoadMuzzle(0.0f); }

    void onLoadMuzzle(engine::Vector3 pos, engine::Vector3 fwd, engine::Vector3 scale);
    float onGetMuzzleDuration() const { return m_parts.MuzzleDuration(); }
    void onUpdateMuzzle(engine::Vector3 pos, engine::Vector3 fwd) { m_parts.UpdateMuzzle(pos, fwd); }
    void onUnLoadMuzzle(float duration) { m_parts.UnLoadMuzzle(*this, duration, false); }
    void onLoadBody(std::string_view effect);
    void onPlayBodyAnimation(float percent) { m_parts.PlayBodyAnimation(percent); }
    void onUnLoadBody(std::string_view effect);
    // Shown without the throttle.
    void onLoadAtPoint(std::string_view effect, engine::Vector3 hitPoint, engine::Vector3 forward);

    SkillEffectParts m_parts;
};

} // namespace vor
