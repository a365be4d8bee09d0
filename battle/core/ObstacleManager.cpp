/*
 * Holds the battle's obstacle skills and ends them when the battle ends or the manager is
 * destroyed. Initialize and CheckBattle ask GameManager to refresh the obstacles, and OnSpawn adds
 * each skill it is given to the list that EndSkills later walks.
 */
#include "battle/core/ObstacleManager.h"

#include <string>

#include "battle/core/GameManager.h"
#include "battle/rules/DeviceData.h"
#include "battle/rules/ObstacleData.h"
#include "battle/rules/SkillData.h"
#include "battle/units/skills/AbstractSkill.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

// The owner is written to the device's skill, so an obstacle without a device or a skill ignores
// the call.
void ObstacleData::SetPlayer(std::int64_t uid, std::int32_t cmp) {
    VOR_HOOK(&ObstacleData::SetPlayer, this, uid, cmp);
    if (m_device != nullptr && m_device->Skill() != nullptr) {
        m_device->Skill()->playerCamp = cmp;
        m_device->Skill()->playerId = uid;
    }
}

void ObstacleManager::Initialize() {
    VOR_HOOK(&ObstacleManager::Initialize, this);
    // Set before the refresh, so that code reached from RefreshObstacles already finds the manager
    // initialized.
    m_isInitialized = true;
    if (GameManager* gm = GM()) {
        gm->RefreshObstacles();
    }
}

void ObstacleManager::CheckBattle() {
    VOR_HOOK(&ObstacleManager::CheckBattle, this);
    if (GameManager* gm = GM(); gm != nullptr && IsInitialized()) {
        gm->RefreshObstacles();
    }
}

void ObstacleManager::EndBattle() {
    VOR_HOOK(&ObstacleManager::EndBattle, this);
    EndSkills();
}

void ObstacleManager::OnDestroy() {
    VOR_HOOK(&ObstacleManager::OnDestroy, this);
    EndSkills();
    m_skills.clear();
}

void ObstacleManager::EndSkills() {
    VOR_HOOK(&ObstacleManager::EndSkills, this);
    // The skill pools ignore an object they already hold, so a second end spawns nothing.
    for (std::size_t i = 0; i < m_skills.size(); ++i) {
        // Access by index stays valid if ending a skill leads to OnSpawn and the vector
        // reallocates; iterators would not.
        if (AbstractSkill* skill = m_skills[i].get()) {
            skill->DestroyTrigger();
        }
    }
}

void ObstacleManager::OnSpawn(AbstractSkill* skill) {
    VOR_HOOK(&ObstacleManager::OnSpawn, this, skill);
    m_skills.emplace_back(skill);
}

void ObstacleManager::SetCacheSkillIndexs(SkillIndexQueue list) {
    VOR_HOOK(&ObstacleManager::SetCacheSkillIndexs, this, list);
    m_cacheSkillIndexs = std::move(list);
}

} // namespace vor
