#pragma once
// The shield kind: a bubble a device raises around its owner for a while. It gives the
// record's buffs to its owner once, follows the owner, grows with the owner's size, and hands
// every hostile skill object that enters it to that object's own ByTrigger (a projectile
// reflects or passes). Its time runs on unscaled frame time × battle speed, also while the
// battle is paused.

#include <string_view>

#include "battle/units/skills/AbstractSkill.h"
#include "platform/engine/animation/Animation.h"

namespace vor {

class DefenseSkill : public AbstractSkill {
public:
    static constexpr std::string_view ClassName = "DefenseSkill";

    void Reset() override;
    void EnterTrigger(engine::Collider* other) override;
    void DestroyTrigger() override;

protected:
    void onUpdate() override;
    bool onCheckValideSkill(AbstractSkill* other) override;
    virtual bool onCheckSkill(engine::Collider* collider);

    void onLoadBody(std::string_view effect);
    void onUnLoadBody(std::string_view effect);
    void onPlayBodyAnimation(float percent);

    engine::Ref<engine::Animator> m_bodyAnimator;
    engine::Ref<engine::Rigidbody> m_rigidbody;
};

class ShieldSkill : public DefenseSkill {
public:
    static constexpr std::string_view ClassName = "ShieldSkill";

    void Release() override;

protected:
    bool onLoadResource(std::int32_t step) override;
};

} // namespace vor
