#pragma once
// Creates the effect class of a buff kind, keeps the battle's list of live effects and
// forwards add and remove notices to the battle manager.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "battle/rules/BufferType.h"
#include "battle/rules/GameMathf.h"
#include "battle/units/effects/BuffAction.h"
#include "platform/engine/core/Object.h"

namespace vor {

class BaseEffect;
class SkillManager;

// The live effects in the order they were first reported, linked through the effects
// themselves: adding, finding and removing never allocate and cost the same at any size.
// It does not own them; an effect leaves it when it is destroyed.
class EffectCache {
public:
    bool Contains(const BaseEffect* effect) const;
    void Add(BaseEffect* effect);
    void Remove(BaseEffect* effect);
    // Unlinks every effect.
    void Clear();
    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    BaseEffect* front() const { return m_head; }
    static BaseEffect* next(const BaseEffect* effect);

private:
    BaseEffect* m_head = nullptr;
    BaseEffect* m_tail = nullptr;
    std::size_t m_count = 0;
};

class EffectFactory {
public:
    // A new effect of the kind; nullptr, with an error line, for a number without a class.
    static std::unique_ptr<BaseEffect> Create(BufferType bufferType);
    // Whether the kind has a class.
    static bool IsKind(BufferType bufferType);
    static void Init(SkillManager* mgr);
    // Drops the manager and returns every live effect's visual.
    static void Reset();
    static void AddEffect(BaseEffect* effect, std::int32_t number, BuffAction action, std::int32_t param);
    static void NoticeAddEffect(BaseEffect* effect, std::int32_t number, BuffAction action, std::int32_t param);
    static void RemoveEffect(BaseEffect* effect);
    static void NoticeRemoveEffect(BaseEffect* effect);
    static SeedType RandomSeedType(std::int64_t playerId);

    static inline engine::Ref<SkillManager> skillManager;
    static EffectCache& effectCaches();
};

} // namespace vor
