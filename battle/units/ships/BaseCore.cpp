/*
 * Fills the unit's handles and dead flag on waking and reads them back afterwards.
 */
#include "battle/units/ships/BaseCore.h"

#include "battle/units/effects/BufferTrigger.h"
#include "platform/hook/Hook.h"

namespace vor {

engine::GameObject* BaseCore::GoObject() const {
    VOR_HOOK(&BaseCore::GoObject, this);
    return m_goObject.get();
}

bool BaseCore::IsDead() const {
    VOR_HOOK(&BaseCore::IsDead, this);
    return m_isDead;
}

engine::Transform* BaseCore::CacheTransform() const {
    VOR_HOOK(&BaseCore::CacheTransform, this);
    return m_trans.get();
}

std::int32_t BaseCore::Index() const {
    VOR_HOOK(&BaseCore::Index, this);
    return m_index;
}

// An override has to call this before it uses CacheTransform or GoObject, which read the handles
// stored here.
void BaseCore::Awake() {
    VOR_HOOK(&BaseCore::Awake, this);
    m_trans = transform();
    m_goObject = gameObject();
    SetIsDead(false);
}

void BaseCore::Start() {
    VOR_HOOK(&BaseCore::Start, this);
}

void BaseCore::Update() {
    VOR_HOOK(&BaseCore::Update, this);
}

// Core overrides this and hands the skill's buffs to the scene instead.
void BaseCore::ApplyEffect(AbstractSkill* skill) {
    VOR_HOOK(&BaseCore::ApplyEffect, this, skill);
    BufferTrigger::ApplyBuffer(this, skill);
}

} // namespace vor
