/*
 * Ends a skill in the same call that starts it, except for the drone check, which runs through
 * loading steps. A release sets the run state, then checkBuff hands the skill to one living unit
 * through ApplyEffect and marks the skill dead, whether or not a unit took it.
 */
#include "battle/units/skills/BuffSkill.h"

#include <algorithm>

#include "battle/rules/SpaceshipData.h"
#include "battle/rules/UnitTypeHelper.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/ShipExtensions.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {

void ReleaseNow(AbstractSkill& skill, std::int32_t& life, bool& ready, float& cardinal, float& speed,
                float& lifeTimer) {
    // A missing record and a negative life both come out as 0, so a life of -5 starts the same as
    // one of 0.
    life = skill.Data() != nullptr ? std::max(skill.Data()->life, 0) : 0;
    ready = true;
    cardinal = 1.0f;
    speed = 0.0f;
    lifeTimer = 0.0f;
}

} // namespace

void BuffSkill::ReleaseAtOnce() {
    VOR_HOOK(&BuffSkill::ReleaseAtOnce, this);
    ReleaseNow(*this, m_life, m_isReady, m_cardinal, Speed, m_lifeTimer);
    // This has to come before checkBuff, which sets the flag back to true as its last act.
    m_isDead = false;
}

void BuffSkill::Release() {
    VOR_HOOK(&BuffSkill::Release, this);
    ReleaseAtOnce();
    checkBuff();
}

void BuffSkill::checkBuff() {
    VOR_HOOK(&BuffSkill::checkBuff, this);
    ShipCore* owner = OwnerCore();
    if (m_skill != nullptr && UnitTypeHelper::HasSelf(m_skill->attackMask()) && owner != nullptr && !owner->IsDead()) {
        owner->ApplyEffect(this);
    }
    m_isDead = true;
}

void BestowBuffSkill::Release() {
    VOR_HOOK(&BestowBuffSkill::Release, this);
    ReleaseNow(*this, m_life, m_isReady, m_cardinal, Speed, m_lifeTimer);
    m_isDead = false;
    checkBuff();
}

void BestowBuffSkill::checkBuff() {
    VOR_HOOK(&BestowBuffSkill::checkBuff, this);
    BaseCore* target = Target();
    if (m_skill != nullptr && UnitTypeHelper::HasShipNoUav(m_skill->attackMask()) && target != nullptr &&
        !target->IsDead()) {
        target->ApplyEffect(this);
    }
    // Set outside the test, so a null or dead target still ends the skill.
    m_isDead = true;
}

bool UavSkill::onLoadResource(std::int32_t step) {
    VOR_HOOK(&UavSkill::onLoadResource, this, step);
    switch (step) {
    case 0: m_isReady = false; return false;
    case 1: {
        ShipCore* owner = OwnerCore();
        const auto* ship = dynamic_cast<const Core*>(owner);
        // The owner must be a living ship whose record lists at least one drone; otherwise the
        // skill dies at step 1, and m_isReady keeps the false from step 0.
        if (owner == nullptr || owner->IsDead() || !ShipExtensions::IsShip(owner) || ship == nullptr ||
            ship->Data() == nullptr || ship->Data()->uavs().empty()) {
            m_isDead = true;
            return true;
        }
        return false;
    }
    default:
        m_isReady = true;
        m_isDead = true;
        return true;
    }
}

} // namespace vor
