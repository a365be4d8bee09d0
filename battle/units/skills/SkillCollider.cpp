/*
 * Passes trigger contacts from a collider's object to the skill set with SetTrigger. Contacts are
 * dropped while no skill is set or it is not active and enabled.
 */
#include "battle/units/skills/SkillCollider.h"

#include "battle/units/skills/AbstractSkill.h"
#include "platform/hook/Hook.h"

namespace vor {

void SkillComponent::SetTrigger(AbstractSkill* skillTrigger) {
    m_trigger = skillTrigger;
}

AbstractSkill* SkillComponent::trigger() const {
    VOR_HOOK(&SkillComponent::trigger, this);
    // The cast holds because SetTrigger stores nothing but an AbstractSkill.
    return static_cast<AbstractSkill*>(m_trigger.get());
}

SkillCollider* SkillCollider::Get(engine::GameObject* obj) {
    VOR_HOOK(&SkillCollider::Get, obj);
    if (obj == nullptr) {
        return nullptr;
    }
    SkillCollider* relay = obj->GetComponent<SkillCollider>();
    return relay != nullptr ? relay : obj->AddComponent<SkillCollider>();
}

void SkillCollider::OnTriggerEnter(engine::Collider* other) {
    VOR_HOOK(&SkillCollider::OnTriggerEnter, this, other);
    AbstractSkill* skill = trigger();
    if (skill != nullptr && skill->isActiveAndEnabled() && skill->CheckStatus(other)) {
        skill->EnterTrigger(other);
    }
}

// Unlike entry, exit does not ask CheckStatus, so a skill can be told of a collider leaving whose
// entry was refused. ExitTrigger must cope with that.
void SkillCollider::OnTriggerExit(engine::Collider* other) {
    VOR_HOOK(&SkillCollider::OnTriggerExit, this, other);
    AbstractSkill* skill = trigger();
    if (skill != nullptr && skill->isActiveAndEnabled()) {
        skill->ExitTrigger(other);
    }
}

} // namespace vor
