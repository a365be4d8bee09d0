#pragma once
// The links that show talents at work: an effect flying from a dedication talent's ship to
// each ship it serves, a line from a leading ship to each ship under its war cry, and a line
// from a balancing ship to each ally within its averaging range. The talent only asks for a
// link; the manager moves and stretches each and removes it when its condition ends.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "battle/rules/BattleManager.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/math/Vector.h"

namespace vor {

namespace engine {
class GameObject;
class Transform;
} // namespace engine

enum class TalentEffectType : std::int32_t { None = 0, Dedication = 1, TakeTheLead = 2, Balance = 3 };

class TalentEffect {
public:
    TalentEffect(TalentEffectType type, engine::Transform* parentTran, std::string effectName, Core* sourceCore,
                 Core* targetCore);
    virtual ~TalentEffect() = default;
    TalentEffect(const TalentEffect&) = delete;
    TalentEffect& operator=(const TalentEffect&) = delete;

    // One frame's step.
    virtual void Update() {}
    // Hands the effect back and forgets everything.
    virtual void Clear();

    bool IsComplete() const { return m_isComplete; }
    std::string CombineId() const;
    static std::string GetCombineId(TalentEffectType type, std::int32_t sourceCoreIndex, std::int32_t targetCoreIndex);
    engine::GameObject* EffectObject() const { return m_effectObj.get(); }

protected:
    // Points the line from the source along the ground towards the target, scaled by the distance.
    void Stretch(engine::Vector3 scale);

    TalentEffectType m_talentEffectType;
    engine::Ref<engine::Transform> m_parentTran;
    std::string m_effectName;
    engine::Ref<Core> m_sourceCore;
    engine::Ref<engine::Transform> m_sourceCoreTran;
    engine::Ref<Core> m_targetCore;
    engine::Ref<engine::Transform> m_targetCoreTran;
    engine::Ref<engine::GameObject> m_effectObj;
    engine::Ref<engine::Transform> m_effectTran;
    bool m_isComplete = false;

private:
    std::int32_t m_sourceIndex = -1;
    std::int32_t m_targetIndex = -1;
};

// Flies from the source to the target and ends on arrival.
class DedicationTE final : public TalentEffect {
public:
    using TalentEffect::TalentEffect;
    void Update() override;

private:
    float m_speed = 200.0f;
    float m_reachThresholdValue = 10.0f;
};

// Lasts while the target is under a war cry.
class TakeTheLeadTE final : public TalentEffect {
public:
    using TalentEffect::TalentEffect;
    void Update() override;
};

// Shown while the target is within the source's averaging range; ends with the range.
class BalanceTE final : public TalentEffect {
public:
    using TalentEffect::TalentEffect;
    void Update() override;

private:
    engine::Vector3 m_effectScale{5.0f, 5.0f, 1.0f};
};

class TalentEffectManager : public BattleManager {
public:
    static constexpr std::string_view ClassName = "TalentEffectManager";

    void Initialize() override;
    bool IsInitialized() const override { return true; }
    void AddTalentEffect(TalentEffectType type, const std::string& effectName, Core* sourceCore, Core* targetCore);
    const std::vector<std::unique_ptr<TalentEffect>>& TalentEffects() const { return m_talentEffects; }

protected:
    void Update() override;

private:
    std::vector<std::unique_ptr<TalentEffect>> m_talentEffects;
    std::unordered_map<std::string, TalentEffect*> m_talentEffectDic;
    std::vector<TalentEffect*> delTalentEffects;
};

} // namespace vor
