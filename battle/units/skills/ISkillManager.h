#pragma once
// The skill objects' way to the battle: their live list and the battle's manager.

#include <cstdint>
#include <vector>

#include "platform/engine/core/Object.h"

namespace vor {

class AbstractSkill;
class IManager;

class ISkillManager {
public:
    virtual ~ISkillManager() = default;
    virtual void Initialize() = 0;
    virtual void OnSpawn(AbstractSkill* skill) = 0;
    virtual void UnSpawn(AbstractSkill* skill) = 0;
    virtual AbstractSkill* GetSkill(std::int32_t templateId) const = 0;
    virtual const std::vector<engine::Ref<AbstractSkill>>& GetAllSkills() const = 0;
    virtual void Reset() = 0;
    virtual IManager* GM() const = 0;
};

} // namespace vor
