#pragma once
// The battle's running skill objects. Holds what the scene root drives so far; the skill
// objects join with the skills.

#include <cstdint>
#include <string_view>

#include "battle/core/BattleManager.h"
#include "battle/effects/EffectFactory.h"

namespace vor {

class AbstractSkill;

class SkillManager : public BattleManager {
public:
    static constexpr std::string_view ClassName = "SkillManager";

    bool IsInitialized() const override { return true; }
    // The effect factory reports the battle's buffs through this manager while it lives.
    void Initialize() override {
        EffectFactory::Reset();
        EffectFactory::Init(this);
    }
    // The newest live, ready skill object of the template; nullptr when none.
    AbstractSkill* GetSkill(std::int32_t templateId) const {
        (void)templateId;
        return nullptr;
    }
    AbstractSkill* GetSkillByIndex(std::int64_t index) const {
        (void)index;
        return nullptr;
    }

protected:
    void OnDestroy() override { EffectFactory::Reset(); }
};

} // namespace vor
