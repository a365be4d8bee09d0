#pragma once
// The battle's obstacle skill objects and the queue of object indices the server hands out
// for them in networked battles. Its battle check drives the scene root's stone spawner.

#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "battle/rules/BattleManager.h"
#include "battle/rules/SkillIndexQueue.h"

namespace vor {

class AbstractSkill;

class ObstacleManager : public BattleManager {
public:
    static constexpr std::string_view ClassName = "ObstacleManager";

    void Initialize() override;
    void CheckBattle() override;
    void EndBattle() override;

    void OnSpawn(AbstractSkill* skill);
    // The queue itself; a fresh manager's is empty.
    SkillIndexQueue& GetCacheSkillIndexs() { return m_cacheSkillIndexs; }
    // Replaces the queue (the battle mode refuses one longer than its limit).
    void SetCacheSkillIndexs(SkillIndexQueue list);
    const std::vector<engine::Ref<AbstractSkill>>& Skills() const { return m_skills; }

protected:
    void OnDestroy() override;

private:
    void EndSkills();

    std::vector<engine::Ref<AbstractSkill>> m_skills;
    SkillIndexQueue m_cacheSkillIndexs;
};

} // namespace vor
