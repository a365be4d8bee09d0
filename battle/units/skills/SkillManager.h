#pragma once
// The battle's live skill objects: listed when the factory creates them, unlisted (by swap
// with the last) when they are recycled, looked up by template id and by battle index. The
// skill objects reach the battle's manager through it.

#include <cstdint>
#include <string_view>
#include <vector>

#include "battle/rules/BattleManager.h"
#include "battle/rules/ISceneRoot.h"
#include "battle/units/skills/ISkillManager.h"

namespace vor {

class SkillManager : public BattleManager, public ISkillManager {
public:
    static constexpr std::string_view ClassName = "SkillManager";

    // Resets the skill factory and binds itself to it.
    void Initialize() override;
    bool IsInitialized() const override { return m_isInitialized; }
    void OnSpawn(AbstractSkill* skill) override;
    void UnSpawn(AbstractSkill* skill) override;
    // The ready object of the template nearest the end of the list.
    AbstractSkill* GetSkill(std::int32_t templateId) const override;
    AbstractSkill* GetSkillByIndex(std::int64_t index) const;
    const std::vector<engine::Ref<AbstractSkill>>& GetAllSkills() const override { return m_skills; }
    void Reset() override {}
    ISceneRoot* GM() const override { return BattleManager::GM(); }

protected:
    void OnDestroy() override;

private:
    std::vector<engine::Ref<AbstractSkill>> m_skills;
};

} // namespace vor
