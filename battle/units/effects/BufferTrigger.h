#pragma once
// The buff holder of a ship, drone or skill object: one component on the unit's scene
// object. It owns the unit's effects in update and arbitration order, applies, stacks,
// refreshes and clears buffs, switches the effects of a cover group, ticks every effect once
// after each frame and reports every change through EffectFactory.
//
// Effect hooks call back into the holder during its own operations (an immunity purges the
// negative effects while it is made valid, a war cry clears itself during the update), so
// every walk goes by index over the current list, removal is by identity, and an effect taken
// out during an operation is freed only when the outermost operation ends.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/rules/BufferData.h"
#include "battle/rules/BufferType.h"
#include "battle/units/effects/BaseEffect.h"
#include "battle/units/effects/BuffAction.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"

namespace vor {

class AbstractSkill;
class BaseCore;
class ShipCore;
class SkillData;

// Bounds on buffs that come from outside (the server, scripts).
struct BufferTriggerLimits {
    std::int32_t maxLayers = 999; // layers of one buff the server may order

    static BufferTriggerLimits& Instance() {
        static BufferTriggerLimits limits;
        return limits;
    }
};

class BufferTrigger : public engine::MonoBehaviour {
public:
    BufferTrigger();
    ~BufferTrigger() override;

    // The object's holder, added when missing; nullptr for a missing or destroyed object.
    static BufferTrigger* Get(engine::GameObject* go);

    // One buff after the can-apply test; notices are sent.
    void ApplyBuffer(ShipCore* releaseCore, BaseCore* targetCore, const BufferData* buffData, std::int32_t number,
                     std::int32_t index, BuffAction action, std::int32_t param);
    // A list, each definition with its own test at buffRate; randomRate is not used.
    void ApplyBuffer(BaseCore* targetCore, ShipCore* releaseGo,
                     const std::vector<std::shared_ptr<BufferData>>& bufferDatas, float buffRate, float randomRate,
                     BuffAction action);
    // A skill object hit by a skill.
    static void ApplyBuffer(BaseCore* target, AbstractSkill* skill);
    // A skill's buffs as the battle mode decided: canApply below 0.5 applies none.
    void ApplyBufferForSkill(BaseCore* targetCore, ShipCore* releaseGo, const SkillData* skillData, float canApply,
                             BuffAction action);
    // A buff the server ordered: no test, nothing sent.
    void ApplyBufferByServer(ShipCore* releaseCore, BaseCore* targetCore, const BufferData* buffData,
                             std::int32_t number, std::int32_t index, BuffAction action, std::int32_t param);
    // Consumes one draw on every call.
    bool CheckCanApplyBuffer(ShipCore* releaseCore, BaseCore* targetCore, const BufferData* buffData, float baseRate);

    bool ClearBuffer(const BufferData* buffData, std::int32_t number, std::int32_t index, BuffAction action,
                     std::int32_t param);
    bool ClearBuffer(std::int32_t id, std::int32_t number, std::int32_t index, BuffAction action, std::int32_t param);
    bool ClearBufferByServer(std::int32_t id, std::int32_t number, std::int32_t index, BuffAction action,
                             std::int32_t param);
    bool ClearSpecialBuffer(std::int32_t number, std::int32_t index, BuffAction action, std::int32_t param);
    void Clear();
    // Removes every negative effect.
    void ImmunityNegative();

    BaseEffect* GetEffect(std::int32_t buffId) const;
    // The effect while this holder lists it; nullptr once it was taken out, even when a newer
    // effect sits at the same address. Compares addresses only, so a freed one is never read.
    BaseEffect* Listed(const BaseEffect* effect, std::uint64_t serial) const;
    BaseEffect* IsExitsEffect(std::int32_t id) const { return GetEffect(id); }
    bool IsExits(BufferType type) const;
    bool IsInSpecialBuff(std::int32_t buffId) const;
    const std::vector<std::unique_ptr<BaseEffect>>& Effects() const { return m_effects; }
    // The icon count; the first read after a stack removal yields the previous reading.
    std::int32_t Visualization();
    bool IsNeedUpdate() const { return m_updateCount > 0; }
    void ReduceUpdateCount() { --m_updateCount; }
    void ClearUpdateCount() { m_updateCount = 0; }

    // Holders created so far: a cache of "no holder" answers is stale once it moves.
    static std::uint64_t Created() { return s_created; }

    static constexpr std::array<std::int32_t, 6> specialTalentBuffId{10471, 10472, 10473, 10474, 10475, 10476};

    // The effect the current update found finished; nullptr outside the update.
    BaseEffect* baseEffect = nullptr;

protected:
    // The after-frame tick.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // Frees the effects taken out during an operation when the outermost one ends.
    class Operation {
    public:
        explicit Operation(BufferTrigger& holder) : m_holder(holder) { ++m_holder.m_operationDepth; }
        ~Operation();
        Operation(const Operation&) = delete;
        Operation& operator=(const Operation&) = delete;

    private:
        BufferTrigger& m_holder;
    };

    struct PassEntry {
        BaseEffect* effect;
        bool wasEnable;
    };
    struct CoverPair {
        std::int32_t group;
        BufferType type;
        std::int32_t maxValue;
        std::int32_t maxCount;
        std::int32_t count;
    };

    void ApplyOne(ShipCore* releaseCore, BaseCore* targetCore, const BufferData* buffData, std::int32_t number,
                  std::int32_t index, BuffAction action, std::int32_t param, bool isSend);
    // Stacks and refreshes existing or creates a new effect with count stacks.
    void StackOrCreate(BaseEffect* existing, ShipCore* releaseCore, BaseCore* targetCore, const BufferData& buffData,
                       std::int32_t count, std::int32_t createIndex, BuffAction action, std::int32_t createParam,
                       bool isSend);
    bool ClearStacks(bool special, std::int32_t id, std::int32_t number, std::int32_t index, BuffAction action,
                     std::int32_t param, bool isSend);
    void AddEffect(std::unique_ptr<BaseEffect> effect);
    void RemoveEffect(BaseEffect* effect);
    void RemoveAtEffect(BaseEffect* effect);
    void ClearEffect();
    // Out of the list, kept alive until the operation ends.
    void TakeOut(BaseEffect* effect);
    std::int32_t GetEffectIndex(std::int32_t id) const;
    std::int32_t GetEffectIndex(BufferType type) const;
    // The first held effect with the id whose value equals value; nullptr when none.
    BaseEffect* GetEffectIndexs(std::int32_t id, std::int32_t value) const;
    std::int32_t GetEffectInSpecialBuff() const;
    std::int32_t CalcVisualizationCount() const;
    void RecountVisualization();
    void onNotificationAdd(BaseEffect* effect, std::int32_t number, std::int32_t param, BuffAction action,
                           std::int32_t index, bool isSend);
    void onNotificationRemove(BaseEffect* effect, bool isSend);
    void CheckBuffEnable();
    void AddUpdateCount() { ++m_updateCount; }
    void ResistPrompt(BaseCore* targetCore) const;

    static inline std::uint64_t s_created = 0;
    std::vector<std::unique_ptr<BaseEffect>> m_effects;
    std::int32_t m_visualization = 0;
    std::int32_t m_tmpVisualization = 0;
    std::int32_t m_updateCount = 0;
    std::int32_t m_iconCount = 0; // held effects with an icon, enabled or not

    std::int32_t m_operationDepth = 0;
    std::vector<std::unique_ptr<BaseEffect>> m_retired;
    // Arbitration scratch, kept to stay allocation-free; the pass copies go one per nesting
    // level, as a hook of the pass can start another arbitration.
    struct GroupEntry {
        BaseEffect* effect;
        std::uint32_t pair;
    };
    std::vector<GroupEntry> m_groupList;
    std::vector<CoverPair> m_pairs;
    std::vector<std::vector<PassEntry>> m_passes;
    std::int32_t m_passDepth = 0;
};

} // namespace vor
