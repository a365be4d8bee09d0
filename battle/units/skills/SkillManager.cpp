/*
 * Keeps the listed skills packed in one vector, where each carries its own slot number in
 * ListIndex, so removal needs no search. Both lookups answer none until Initialize has set the
 * flag, while OnSpawn and UnSpawn do not ask for it.
 */
#include "battle/units/skills/SkillManager.h"

#include "battle/units/effects/EffectFactory.h"
#include "battle/units/skills/SkillFactory.h"
#include "battle/units/skills/SpecialSkill.h"
#include "platform/hook/Hook.h"

namespace vor {

void SkillManager::Initialize() {
    VOR_HOOK(&SkillManager::Initialize, this);
    SkillFactory::Reset();
    SkillFactory::Init(this);
    // The effect factory reports the battle's buffs through this manager while it lives.
    EffectFactory::Reset();
    EffectFactory::Init(this);
    SetIsInitialized(true);
}

void SkillManager::OnDestroy() {
    VOR_HOOK(&SkillManager::OnDestroy, this);
    // The skill factory is reset only while still bound to this manager, so a late teardown leaves
    // another manager's binding alone.
    if (SkillFactory::skillManager() == this) {
        SkillFactory::Reset();
    }
    EffectFactory::Reset();
}

void SkillManager::OnSpawn(AbstractSkill* skill) {
    VOR_HOOK(&SkillManager::OnSpawn, this, skill);
    if (skill == nullptr) {
        return;
    }
    if (dynamic_cast<SpecialSkill*>(skill) != nullptr) {
        // -1 marks a skill as unlisted, which turns a later UnSpawn of it into a no-op.
        skill->ListIndex = -1;
        return;
    }
    skill->ListIndex = static_cast<std::int32_t>(m_skills.size());
    m_skills.emplace_back(skill);
}

void SkillManager::UnSpawn(AbstractSkill* skill) {
    VOR_HOOK(&SkillManager::UnSpawn, this, skill);
    if (skill == nullptr || skill->ListIndex < 0 || static_cast<std::size_t>(skill->ListIndex) >= m_skills.size()) {
        return;
    }
    const std::size_t slot = static_cast<std::size_t>(skill->ListIndex);
    const std::size_t last = m_skills.size() - 1;
    // The last skill fills the hole and takes over its number: removing slot 1 of 4 moves the
    // skill of slot 3 to slot 1. When the skill is itself the last, the pop alone is enough.
    if (slot != last) {
        m_skills[slot] = m_skills[last];
        if (AbstractSkill* moved = m_skills[slot].get()) {
            moved->ListIndex = static_cast<std::int32_t>(slot);
        }
    }
    m_skills.pop_back();
    skill->ListIndex = -1;
}

AbstractSkill* SkillManager::GetSkill(std::int32_t templateId) const {
    VOR_HOOK(&SkillManager::GetSkill, this, templateId);
    if (!IsInitialized()) {
        return nullptr;
    }
    // The index is tested before it is lowered, so the unsigned counter stops at 0 and an empty
    // list is not entered.
    for (std::size_t i = m_skills.size(); i-- > 0;) {
        AbstractSkill* s = m_skills[i].get();
        if (s != nullptr && s->IsReady() && s->Data() != nullptr && s->Data()->templateId == templateId) {
            return s;
        }
    }
    return nullptr;
}

AbstractSkill* SkillManager::GetSkillByIndex(std::int64_t index) const {
    VOR_HOOK(&SkillManager::GetSkillByIndex, this, index);
    if (!IsInitialized()) {
        return nullptr;
    }
    for (std::size_t i = m_skills.size(); i-- > 0;) {
        AbstractSkill* s = m_skills[i].get();
        if (s != nullptr && static_cast<std::int64_t>(s->Index()) == index) {
            return s;
        }
    }
    return nullptr;
}

} // namespace vor
