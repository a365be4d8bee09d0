// The game manager's routes for the skill objects. The least so far: skills are announced to
// the battle mode; the damage routes answer "not taken" until the battle's damage resolution
// joins them, so a skill in a battle hits nothing yet.
#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/modes/IProcesser.h"
#include "platform/hook/Hook.h"

namespace vor {

bool GameManager::DamageSpaceship(Core* core, engine::Collider* collider, AbstractSkill* skill, float distance,
                                  engine::Vector3 point) {
    VOR_HOOK(&GameManager::DamageSpaceship, this, core, collider, skill, distance, point);
    return false;
}

bool GameManager::DamageDefender(Core* core, engine::Collider* collider, AbstractSkill* skill, float distance,
                                 engine::Vector3 point) {
    VOR_HOOK(&GameManager::DamageDefender, this, core, collider, skill, distance, point);
    return false;
}

bool GameManager::DamageUav(UAVCore* drone, AbstractSkill* skill, float distance) {
    VOR_HOOK(&GameManager::DamageUav, this, drone, skill, distance);
    return false;
}

bool GameManager::DamageSkill(AbstractSkill* other, engine::Collider* collider, AbstractSkill* skill, float distance,
                              engine::Vector3 point) {
    VOR_HOOK(&GameManager::DamageSkill, this, other, collider, skill, distance, point);
    return false;
}

void GameManager::AddSkill(AbstractSkill* skill) {
    VOR_HOOK(&GameManager::AddSkill, this, skill);
    if (IProcesser* p = GameProxy::Instance().Processer(); p != nullptr && skill != nullptr) {
        p->RequestAddSkill(skill);
    }
}

void GameManager::RemoveSkill(AbstractSkill* skill) {
    VOR_HOOK(&GameManager::RemoveSkill, this, skill);
    if (IProcesser* p = GameProxy::Instance().Processer(); p != nullptr && skill != nullptr) {
        p->RequestRemoveSkill(skill);
    }
}

} // namespace vor
