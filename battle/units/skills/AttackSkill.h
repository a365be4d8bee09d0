#pragma once
// The branch of skills that fly or reach out and hit: muzzle flash, body with an animator,
// lifetime, size from the record, throttled hit effects, and one entry test per target class
// ending in the base's hit routing.

#include <string_view>

#include "battle/units/skills/AbstractSkill.h"
#include "battle/units/skills/SkillEffectParts.h"

namespace vor {

class AttackSkill : public AbstractSkill {
public:
    void Release() override;
    void Reset() override;

protected:
    void onUpdate() override;
    void onDispose() override;

    // Entry tests: true when the contact was taken as a hit.
    virtual bool onCheckDefender(engine::Collider* collider);
    virtual bool onCheckSkill(engine::Collider* collider);
    virtual bool onCheckSpaceship(engine::Collider* collider);
    bool onCheckUAV(engine::Collider* collider);
    virtual bool onTriggerSkill(AbstractSkill* skill, engine::Collider* collider);
    virtual bool onTriggerCore(Core* core, engine::Collider* collider);
    virtual bool onTriggerUAV(UAVCore* drone, engine::Collider* collider);
    bool onTriggerSkill(AbstractSkill* skill, engine::Collider* collider, float distance);

    void onLoadMuzzle(engine::Vector3 pos, engine::Vector3 fwd, engine::Vector3 scale);
    float onGetMuzzleDuration() const { return m_parts.MuzzleDuration(); }
    void onUpdateMuzzle(engine::Vector3 pos, engine::Vector3 fwd) { m_parts.UpdateMuzzle(pos, fwd); }
    void onUnLoadMuzzle(float duration) { m_parts.UnLoadMuzzle(*this, duration, true); }
    void onLoadBullet();
    void onPlayBulletAnimation(float percent) { m_parts.PlayBodyAnimation(percent); }
    void onUnLoadBullet() { m_parts.UnLoadBody(m_bodyObject); }
    // A hit effect through the throttle; the caller passes a converted name.
    void onLoadAtPoint(std::string_view effect, engine::Vector3 hitPoint, engine::Vector3 forward);

    SkillEffectParts m_parts; // m_muzzleObject and m_bodyAnimator
};

} // namespace vor
