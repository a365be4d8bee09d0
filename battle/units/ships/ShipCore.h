#pragma once
// The base shared by ships and drones: side, owner, target, buff hooks and the damage
// statistics of one hit.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/rules/BufferData.h"
#include "battle/units/effects/BuffAction.h"
#include "battle/units/effects/BufferProperties.h"
#include "battle/units/ships/BaseCore.h"
#include "battle/units/ships/ICore.h"

namespace vor {

class BufferTrigger;
class SkillData;

class ShipCore : public BaseCore, public ICore {
public:
    // The ICore operations are BaseCore's.
    std::int32_t Index() const override { return BaseCore::Index(); }
    std::int64_t PlayerID() const override = 0;
    engine::GameObject* GoObject() const override { return BaseCore::GoObject(); }
    engine::Transform* CacheTransform() const override { return BaseCore::CacheTransform(); }
    bool IsDead() const override { return BaseCore::IsDead(); }
    CoreType Type() const override = 0;

    BufferProperties* bufferProperties() const { return m_bufferProperties.get(); }
    void SetBufferProperties(std::shared_ptr<BufferProperties> value) { m_bufferProperties = std::move(value); }
    float MaxRadius() const { return m_maxRadius; }
    const std::string& AliasName() const { return m_aliasName; }
    ShipCore* Target() const { return m_target.get(); }

    // Ships and drones answer it again.
    void ApplyEffect(AbstractSkill* skill) override;

    std::int32_t PlayerCamp() const override = 0;
    virtual ShipCore* Owner() = 0;
    virtual bool IsInvisible() const = 0;
    virtual void ApplyBuffer(ShipCore* releaseGo, const std::vector<std::shared_ptr<BufferData>>& bufferDatas,
                             float buffRate, float randomRate, BuffAction action);
    virtual void ApplyBufferForSkill(ShipCore* releaseGo, SkillData* skillData, float randomRate, BuffAction action);
    virtual BufferTrigger* GetBufferTrigger(bool get);
    virtual ShipCore* GetAttackTarget();
    virtual void SetTarget(ShipCore* tgt);
    // Adds one hit to the statistics of the unit's battle record; maxTotalDamage receives
    // the record's new total (0 without a record).
    virtual void AnalysisData(std::int32_t totalDamage, std::int32_t realDamage, std::int32_t hotDamage,
                              std::int32_t electDamage, std::int32_t kinectDamage, bool beCrit, std::int32_t time,
                              std::int32_t& maxTotalDamage) = 0;
    virtual bool GetIsHosting() const;

protected:
    engine::Ref<ShipCore> m_target;
    float m_maxRadius = 0.0f;
    std::string m_aliasName;
    std::shared_ptr<BufferProperties> m_bufferProperties;
};

} // namespace vor
