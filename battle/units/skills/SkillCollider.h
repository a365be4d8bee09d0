#pragma once
// The relay on a collider-bearing object of a skill (usually its body): forwards that
// object's trigger contacts to the skill.

#include "platform/engine/core/Component.h"
#include "platform/engine/physics/Physics.h"

namespace vor {

class AbstractSkill;

class SkillComponent : public engine::MonoBehaviour {
public:
    void SetTrigger(AbstractSkill* skillTrigger);
    AbstractSkill* trigger() const;

protected:
    engine::Ref<engine::MonoBehaviour> m_trigger;
};

class SkillCollider : public SkillComponent, public engine::ContactReceiver {
public:
    // The relay on obj, added when it has none; nullptr without an object.
    static SkillCollider* Get(engine::GameObject* obj);

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};

} // namespace vor
