#pragma once
// A captain's talent: the rows built from its data, the evaluation of an occasion through
// every row, the one cool-down that any firing starts, and the confirmations that run the
// actions' confirmed halves. TalentFactory builds the pieces from the row numbers and texts.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/units/effects/BaseTalentAction.h"
#include "battle/units/effects/TalentOccasion.h"
#include "battle/units/effects/TalentOccasions.h"

namespace vor {

class BufferData;
class TAData;
class TalentData;

using TalentActionList = std::vector<std::unique_ptr<BaseTalentAction>>;

class TalentCombine {
public:
    TalentCombine(std::int32_t index, std::string name, const TAData& data,
                  std::unique_ptr<BaseTalentOccasion> occasion, std::unique_ptr<BaseTalentTrigger> trigger,
                  TalentActionList action, Core* core, bool isServer);

    const TalentActionList& Action() const { return m_action; }
    // Not limited, or firings left.
    bool IsAllow() const { return !m_limit || m_count > 0; }
    // One chance draw.
    bool IsValide() const;
    // The local evaluation: occasion, limit, chance, trigger, then the actions' local halves.
    bool Activate(TalentOccasion type, Core* core, std::string_view param, Core* triggerCore);
    // The confirmed half of one action slot.
    void Activate(std::int32_t actionIndex, bool isAction, const std::vector<Core*>& targets,
                  const std::vector<std::int32_t>& parts);
    void Reset();
    std::int32_t Index() const { return m_index; }
    std::int32_t Count() const { return m_count; }

private:
    void ShowName() const;

    std::int32_t m_index;
    std::int32_t m_triggerType;
    std::unique_ptr<BaseTalentOccasion> m_occasion;
    std::unique_ptr<BaseTalentTrigger> m_trigger;
    TalentActionList m_action;
    std::int32_t m_count;
    bool m_limit = true;
    float m_rate;
    std::string m_talentName;
    std::int32_t m_show;
    engine::Ref<Core> m_cacheCore;
    bool m_isServer;
};

class Talent {
public:
    Talent(Core* core, std::shared_ptr<const TalentData> data);

    bool Valide(TalentOccasion type, Core* core, std::string_view param, Core* triggerCore);
    void Valide(std::int32_t triggerIndex, std::int32_t actionIndex, bool isAction, const std::vector<Core*>& targets,
                const std::vector<std::int32_t>& parts);
    std::int32_t GetActionCount(std::int32_t triggerIndex) const;
    bool IsCoolDown();
    void Reset();
    std::int32_t TalentId() const;
    bool IsServer() const;
    // The first definition with the id among the rows' actions; nullptr when none.
    std::shared_ptr<BufferData> GetBufferData(std::int32_t buffId) const;

    Core* Host() const { return m_host; }
    bool RestrictSkillTalent() const { return m_restrictSkillTalent; }
    const std::vector<std::unique_ptr<TalentCombine>>& Combines() const { return m_combines; }
    std::int32_t Timer() const { return m_timer; }

private:
    std::shared_ptr<const TalentData> m_data;
    std::vector<std::unique_ptr<TalentCombine>> m_combines;
    std::int32_t m_timer = 0;
    float m_cacheScale = -1.0f;
    Core* m_host; // the owning ship
    bool m_restrictSkillTalent = false;
};

class TalentFactory {
public:
    static std::unique_ptr<BaseTalentTrigger> CreateTrigger(Core* core, std::int32_t trigger, std::string_view param);
    static std::unique_ptr<BaseTalentOccasion> CreateOccasion(std::int32_t occasion, std::string_view param);
    // One slot per "|" part; false (no list) when the four texts have different part counts.
    static bool CreateAction(std::string_view actionStr, std::string_view paramStr, std::string_view targetTypeStr,
                             std::string_view targetNumStr, TalentActionList& out);
    static std::unique_ptr<BaseTalentAction> CreateAction(std::int32_t action, std::string_view param,
                                                          std::int32_t targetType, std::int32_t targetNum);
};

} // namespace vor
