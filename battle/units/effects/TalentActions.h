#pragma once
// The talent actions. Each has a local half (choose and check targets, ask the battle to
// confirm), a confirmed half that changes the battle when the client is the authority, and a
// server half that only adds feedback when the server is.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/units/effects/BaseTalentAction.h"

namespace vor {

class BaseEffect;
class BufferTrigger;
class DeviceData;

using ConfirmTargets = std::vector<Core*>;
using ConfirmParts = std::vector<std::int32_t>;

// Shows the name, asks nothing and never fails.
class NoneTalentAction final : public BaseTalentAction {
public:
    NoneTalentAction() : BaseTalentAction(0, 0) {}
    bool Action(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core) override;
    using BaseTalentAction::Action;

    std::int32_t Show = 0;
    std::string Name;
};

// Adds (kind 1) or removes (kind 2) the listed buffs.
class BuffTalentAction : public BaseTalentAction {
public:
    BuffTalentAction(std::string_view param, std::int32_t acType, std::int32_t targetType, std::int32_t targetNum);
    bool Action(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core) override;
    void Action(bool action, const ConfirmTargets& targets, const ConfirmParts& parts) override;
    void ActionByServer(bool action, const ConfirmTargets& targets, const ConfirmParts& parts) override;

protected:
    // fields: parts an entry must have (id, stacks and, for the chance kind, a chance).
    BuffTalentAction(std::string_view param, std::int32_t acType, std::int32_t targetType, std::int32_t targetNum,
                     std::size_t fields);
    virtual bool CheckTriggerBuff(Core* target);
    virtual bool IsAddBuff(Core* target);
    bool IsRemoveBuff(Core* target);
    bool Below(const BufferTrigger& holder, const BufferData& buff) const;

    std::int32_t m_acType = 0;
    std::vector<std::pair<std::shared_ptr<BufferData>, std::int32_t>> m_buffDic; // definition, stacks
    std::vector<float> m_rateList;
    std::int32_t m_index = 0;
    std::vector<Core*> m_cList;
    BufferTrigger* bufferTrigger = nullptr; // the holder of the target last tested, during a test only
};

// Adds the listed buffs to a target that wins any one chance draw.
class ProbabilityBuffTalentAction final : public BuffTalentAction {
public:
    ProbabilityBuffTalentAction(std::string_view param, std::int32_t targetType, std::int32_t targetNum);

protected:
    bool CheckTriggerBuff(Core* target) override;
    bool IsAddBuff(Core* target) override;
};

// Gives every target the same buff, drawn from the list.
class RandomAddBuffTalentAction final : public BuffTalentAction {
public:
    RandomAddBuffTalentAction(std::string_view param, std::int32_t targetType, std::int32_t targetNum);
    bool Action(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core) override;
    void Action(bool action, const ConfirmTargets& targets, const ConfirmParts& parts) override;
    void ActionByServer(bool, const ConfirmTargets&, const ConfirmParts&) override {}

private:
    std::vector<std::int32_t> m_iList;
};

// Takes one random held buff of a state from each target.
class RandomRemoveBuffTalentAction final : public BaseTalentAction {
public:
    RandomRemoveBuffTalentAction(std::string_view param, std::int32_t targetType, std::int32_t targetNum);
    bool Action(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core) override;
    void Action(bool action, const ConfirmTargets& targets, const ConfirmParts& parts) override;
    void ActionByServer(bool action, const ConfirmTargets& targets, const ConfirmParts& parts) override;

    // The buffs whose choice ends a removal.
    static bool EndsRemoval(std::int32_t buffId) { return buffId >= 10341 && buffId <= 10344; }

private:
    std::int32_t m_buffState = 0;
    std::int32_t m_buffNumber = 0;
    std::int32_t m_index = 0;
    std::vector<Core*> m_cList;
    std::vector<BaseEffect*> m_blist;
    std::vector<std::int32_t> m_ilist;
};

// A device mark and a number, "mark_number"; without two parts there is no mark.
struct MarkedParam {
    std::optional<std::string> mark;
    float number = 0.0f;
    static MarkedParam Parse(std::string_view param, std::string_view owner);
    // The device's feature text is not empty and holds the mark.
    bool Carries(const DeviceData& device) const;
};

// Shortens the running cool-downs of the marked devices.
class AllDeviceTalentAction final : public BaseTalentAction {
public:
    AllDeviceTalentAction(std::string_view param, std::int32_t targetType, std::int32_t targetNum);
    bool Action(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core) override;
    void Action(bool action, const ConfirmTargets& targets, const ConfirmParts& parts) override;

private:
    MarkedParam m_param;
    std::vector<Core*> m_cList;
};

// Lets the marked common weapons ignore their cool-downs for a while.
class DeviceTalentAction final : public BaseTalentAction {
public:
    DeviceTalentAction(std::string_view param, std::int32_t targetType, std::int32_t targetNum);
    bool Action(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core) override;
    void Action(bool action, const ConfirmTargets& targets, const ConfirmParts& parts) override;
    void ActionByServer(bool action, const ConfirmTargets& targets, const ConfirmParts& parts) override;

private:
    void Apply(const ConfirmTargets& targets, bool endCoolDown);

    MarkedParam m_param;
    float m_time = 0.0f;
    std::vector<Core*> m_cList;
};

// Damages the part the target was hit on by a share of its maximum.
class RealDamageTalentAction final : public BaseTalentAction {
public:
    RealDamageTalentAction(std::string_view param, std::int32_t targetType, std::int32_t targetNum);
    bool Action(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core) override;
    void Action(bool action, const ConfirmTargets& targets, const ConfirmParts& parts) override;
    void ActionByServer(bool action, const ConfirmTargets& targets, const ConfirmParts& parts) override;

private:
    float m_percent = 0.0f;
    std::vector<Core*> m_cList;
    std::vector<std::int32_t> m_iList;
};

// Gives a use back to one random marked tactic device and shortens its cool-down.
class TacticTalentAction final : public BaseTalentAction {
public:
    TacticTalentAction(std::string_view param, std::int32_t targetType, std::int32_t targetNum);
    bool Action(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core) override;
    void Action(bool action, const ConfirmTargets& targets, const ConfirmParts& parts) override;

private:
    MarkedParam m_param;
    std::vector<Core*> m_cList;
    std::vector<std::int32_t> m_iList;
    std::vector<std::int32_t> m_candidates;
};

// Gives uses back to one used-up tactic device of the first target.
class IncreaseZeroTacticTalentAction final : public BaseTalentAction {
public:
    IncreaseZeroTacticTalentAction(std::string_view param, std::int32_t targetType, std::int32_t targetNum);
    bool Action(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core) override;
    void Action(bool action, const ConfirmTargets& targets, const ConfirmParts& parts) override;
    void ActionByServer(bool action, const ConfirmTargets& targets, const ConfirmParts& parts) override;

private:
    std::int32_t m_number = 0;
    std::vector<std::int64_t> m_deviceIds;
};

// Gives uses back to the tactic the talent's ship used last, on each target that has it.
class RestoreTacticNumberAction final : public BaseTalentAction {
public:
    RestoreTacticNumberAction(std::string_view detail, std::int32_t targetType, std::int32_t targetNum);
    bool Action(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core) override;
    void Action(bool action, const ConfirmTargets& targets, const ConfirmParts& parts) override;
    void ActionByServer(bool action, const ConfirmTargets& targets, const ConfirmParts& parts) override;

private:
    std::int32_t m_number = 0;
    bool m_valid = true; // the detail was a decimal number (or empty)
    std::vector<Core*> m_cList;
    std::vector<std::int32_t> m_iList;
};

// Breaks the guidance of hostile missiles.
class CancelGuidedMissileAction final : public BaseTalentAction {
public:
    CancelGuidedMissileAction(std::string_view deviceDetail, std::int32_t targetType, std::int32_t targetNum);
    bool Action(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core) override;
    void Action(bool action, const ConfirmTargets& targets, const ConfirmParts& parts) override;
    void ActionByServer(bool action, const ConfirmTargets& targets, const ConfirmParts& parts) override;

private:
    std::vector<Core*> m_self;
};

// The reload mark on a ship, shown when uses are given back.
void ShowReload(Core* ship);

} // namespace vor
