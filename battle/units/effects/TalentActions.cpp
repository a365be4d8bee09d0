/*
 * Carries out the effects of talents, each in two halves. The local Action picks targets that can
 * be affected, settles random choices that must be shared, and hands ships and an optional
 * matching list of numbers to Trigger. The confirmed half, Action with a flag or ActionByServer,
 * receives such lists, checks again that the ships live and changes buffs, devices, parts or
 * missiles. Where numbers come along, entry i of the list belongs to ship i, so most confirmed
 * halves refuse lists of different length. Scratch lists are members and are refilled on each use.
 */
#include "battle/units/effects/TalentActions.h"

#include <algorithm>

#include "battle/rules/DeviceData.h"
#include "battle/rules/FightMessage.h"
#include "battle/rules/GameMathf.h"
#include "battle/rules/IBattleFacade.h"
#include "battle/rules/ISceneRoot.h"
#include "battle/rules/SkillData.h"
#include "battle/rules/TagUtility.h"
#include "battle/units/effects/BuffAction.h"
#include "battle/units/effects/BufferTrigger.h"
#include "battle/units/effects/TalentText.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/DefenseController.h"
#include "battle/units/ships/DeviceController.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "battle/units/ships/ShipViews.h"
#include "battle/units/skills/CannonSkill.h"
#include "platform/engine/core/Random.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {

// Shares and chances stand in the parameter texts as millionths: 250000 becomes 0.25.
constexpr float kMillionths = 0.000001f;
// CheckTriggerBuff pairs this talent id with the sub-type below: the talent does not pick ships of
// that sub-type for its buffs.
constexpr std::int32_t kNoSubType9Talent = 311;
constexpr std::int32_t kForbiddenSubType = 9;
// Passed to Trigger by the actions whose confirmation needs the ships alone.
const ConfirmParts kNoParts;

// Used mostly in the confirmed halves, because a ship picked by the local half can be dead or gone
// from the list by the time of the confirmation.
bool Live(const Core* core) {
    return core != nullptr && !core->IsDead();
}

void Special(Core* ship, SpecialEffectID id, float time) {
    if (ship != nullptr && ship->Hint() != nullptr) {
        ship->Hint()->ActiveSpecial(id, time);
    }
}

// State 1 has its own hint; every other state shares the second one.
SpecialEffectID TakenHint(std::int32_t state) {
    return state == 1 ? SpecialEffectID::buff_effect_zyjian : SpecialEffectID::buff_effect_zyjia;
}

// Reads the skill without a test, so a caller must have checked that the device has one.
void Refreshed(const DeviceData& device, Core* ship) {
    IBattleFacade::Instance().Broadcast(FIGHT_MESSAGE::SKILL_SPECAIL_EFFECT, device.Skill()->uniqueId, ship);
}

// The running cool-down keeps the rest after the share.
void Shorten(DeviceData& device, float percent) {
    // With 8 left and a share of 0.25 the timer is set to 8 * 0.75 = 6. The clamp makes a share of
    // 1 or more end the cool-down and keeps a negative share from lengthening it.
    device.resetCoolDown(device.currentCoolDownTimer() * std::clamp(1.0f - percent, 0.0f, 1.0f));
}

// Returns a reference, so a ship without a device controller needs a lasting empty list to point
// to. Callers can loop, or take begin and end from two calls, without a null test.
const std::vector<std::shared_ptr<DeviceData>>& Tactics(const Core& ship) {
    static const std::vector<std::shared_ptr<DeviceData>> kNone;
    return ship.Device() != nullptr ? ship.Device()->TacticDeviceCores() : kNone;
}

const std::vector<std::shared_ptr<DeviceData>>& Commons(const Core& ship) {
    static const std::vector<std::shared_ptr<DeviceData>> kNone;
    return ship.Device() != nullptr ? ship.Device()->CommonDeviceCores() : kNone;
}

} // namespace

void ShowReload(Core* ship) {
    Special(ship, SpecialEffectID::buff_effect_reload, 0.9f);
}

// --- none ---

bool NoneTalentAction::Action(std::int32_t, std::int32_t, Core* core) {
    VOR_HOOK_AS(bool (NoneTalentAction::*)(std::int32_t, std::int32_t, Core*), &NoneTalentAction::Action, this, 0, 0,
                core);
    // The message is optional, the result is not: returning true makes the row count as fired,
    // which uses up one firing and starts the cool-down even when nothing is shown.
    if (core != nullptr && Show == 1 && !Name.empty() && core->Msg() != nullptr) {
        core->Msg()->Command(Name);
    }
    return true;
}

// --- buffs ---

BuffTalentAction::BuffTalentAction(std::string_view param, std::int32_t acType, std::int32_t targetType,
                                   std::int32_t targetNum)
    : BuffTalentAction(param, acType, targetType, targetNum, 2) {}

// Reads a comma list of entries, "id_stacks" with two fields or "id_stacks_chance" with three. An
// entry with another field count, a bad number, a repeated id or an unknown buff is left out and
// the others stay, so the list can end up empty; the local half then refuses to fire.
BuffTalentAction::BuffTalentAction(std::string_view param, std::int32_t acType, std::int32_t targetType,
                                   std::int32_t targetNum, std::size_t fields)
    : BaseTalentAction(targetType, targetNum), m_acType(acType) {
    m_hasBuffs = true;
    m_cList.reserve(m_targetList.capacity());
    if (param.empty()) {
        return;
    }
    for (const std::string& entry : talenttext::Split(param, ',')) {
        const auto parts = talenttext::Split(entry, '_');
        if (parts.size() != fields) {
            continue;
        }
        auto id = talenttext::StrictInt(parts[0], "BuffTalentAction.Create");
        auto stacks = talenttext::StrictInt(parts[1], "BuffTalentAction.Create");
        // The preset value lets two-field entries pass the common test below; only a three-field
        // entry can lose its chance through a bad number.
        std::optional<float> chance = 0.0f;
        if (fields == 3) {
            chance = talenttext::StrictFloat(parts[2], "BuffTalentAction.Create");
        }
        if (!id || !stacks || !chance) {
            continue;
        }
        // A buff listed twice enters once.
        if (std::any_of(m_buffDic.begin(), m_buffDic.end(), [&](const auto& e) { return e.first->id == *id; })) {
            continue;
        }
        std::shared_ptr<BufferData> buff = LuaFighterCreator::Instance().GetBuffData(*id);
        if (buff == nullptr) {
            continue;
        }
        m_buffDic.emplace_back(buff, *stacks);
        // Pushed only after every test that could skip the entry, so m_rateList[i] always belongs
        // to m_buffDic[i]. Two-field lists leave the rates empty.
        if (fields == 3) {
            m_rateList.push_back(*chance * kMillionths);
        }
        // Has to come before the last push, which moves the pointer away.
        PreloadRes(buff->effect, FightResourceType::Effect);
        m_buffList.push_back(std::move(buff));
    }
}

// True when the target does not hold the buff, or holds it and the held effect's CheckMaxNum
// agrees.
bool BuffTalentAction::Below(const BufferTrigger& holder, const BufferData& buff) const {
    VOR_HOOK(&BuffTalentAction::Below, this, holder, buff);
    const BaseEffect* held = holder.IsExitsEffect(buff.id);
    return held == nullptr || held->CheckMaxNum();
}

// One buff that can still be added is enough to make the ship a target. The confirmed half then
// applies the whole list, not just the buff that passed here. The target is used untested, so the
// caller must pass a live ship.
bool BuffTalentAction::IsAddBuff(Core* target) {
    VOR_HOOK(&BuffTalentAction::IsAddBuff, this, target);
    bufferTrigger = target->GetBufferTrigger(true);
    if (bufferTrigger == nullptr) {
        return false;
    }
    return std::any_of(m_buffDic.begin(), m_buffDic.end(),
                       [this](const auto& e) { return Below(*bufferTrigger, *e.first); });
}

// The ship qualifies when it holds at least one of the listed buffs.
bool BuffTalentAction::IsRemoveBuff(Core* target) {
    VOR_HOOK(&BuffTalentAction::IsRemoveBuff, this, target);
    bufferTrigger = target->GetBufferTrigger(true);
    if (bufferTrigger == nullptr) {
        return false;
    }
    return std::any_of(m_buffDic.begin(), m_buffDic.end(),
                       [this](const auto& e) { return bufferTrigger->IsExitsEffect(e.first->id) != nullptr; });
}

// Decides for one ship whether firing would be worth it: m_acType 2 asks for a buff to remove, 1
// for a buff to add, and another value never qualifies.
bool BuffTalentAction::CheckTriggerBuff(Core* target) {
    VOR_HOOK(&BuffTalentAction::CheckTriggerBuff, this, target);
    if (m_acType == 2) {
        return IsRemoveBuff(target);
    }
    if (m_acType == 1) {
        if (TalentID == kNoSubType9Talent && target->Data() != nullptr &&
            target->Data()->subType == kForbiddenSubType) {
            return false;
        }
        return IsAddBuff(target);
    }
    return false;
}

// Narrows the targets to live ships on which the buff check succeeds, and fires only when one is
// left. With three live ships of which one lacks the buff, an add action sends just that one.
bool BuffTalentAction::Action(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core) {
    VOR_HOOK_AS(bool (BuffTalentAction::*)(std::int32_t, std::int32_t, Core*), &BuffTalentAction::Action, this,
                triggerIndex, actionIndex, core);
    // Remembered for the confirmed half, which gets no row number of its own but has to pass it
    // along with each buff change.
    m_index = triggerIndex;
    const auto& targets = GetTarget();
    if (targets.empty() || m_buffDic.empty()) {
        return false;
    }
    LiveShips(targets, m_cList);
    std::erase_if(m_cList, [this](Core* t) { return !CheckTriggerBuff(t); });
    // The checks leave the holder of the last ship tested in this member; clearing it keeps no
    // pointer to that ship's holder between evaluations.
    bufferTrigger = nullptr;
    if (m_cList.empty()) {
        return false;
    }
    return Trigger(triggerIndex, actionIndex, core, m_cList, kNoParts);
}

void BuffTalentAction::Action(bool action, const ConfirmTargets& targets, const ConfirmParts& parts) {
    VOR_HOOK_AS(void(BuffTalentAction::*)(bool, const ConfirmTargets&, const ConfirmParts&), &BuffTalentAction::Action,
                this, action, targets, parts);
    if (!action) {
        return;
    }
    // Ships are tested anew, and one that died or has no holder is skipped without stopping the
    // rest.
    for (Core* target : targets) {
        BufferTrigger* holder = Live(target) ? target->GetBufferTrigger(true) : nullptr;
        if (holder == nullptr) {
            continue;
        }
        for (const auto& [buff, stacks] : m_buffDic) {
            if (m_acType == 1) {
                // Buff limits are not looked at here: every entry is handed to the holder with its
                // own stack count.
                holder->ApplyBuffer(Owner, target, buff.get(), stacks, m_index, BuffAction::Talent, TalentID);
            } else if (m_acType == 2 &&
                       holder->ClearBuffer(buff.get(), stacks, m_index, BuffAction::Talent, TalentID)) {
                Special(target, TakenHint(buff->state), 1.0f);
            }
        }
    }
}

void BuffTalentAction::ActionByServer(bool action, const ConfirmTargets& targets, const ConfirmParts& parts) {
    VOR_HOOK(&BuffTalentAction::ActionByServer, this, action, targets, parts);
    // The server path changes no buffs here. It only shows the removal hints, so an adding action
    // has nothing to do.
    if (!action || m_acType != 2) {
        return;
    }
    for (Core* target : targets) {
        if (!Live(target) || target->GetBufferTrigger(true) == nullptr) {
            continue;
        }
        // No holder is asked whether a buff was removed, so a hint is requested for each listed
        // buff, held or not.
        for (const auto& entry : m_buffDic) {
            Special(target, TakenHint(entry.first->state), 1.0f);
        }
    }
}

// Always an adding action with three-field entries; the rates read by IsAddBuff therefore match
// the buffs one to one.
ProbabilityBuffTalentAction::ProbabilityBuffTalentAction(std::string_view param, std::int32_t targetType,
                                                         std::int32_t targetNum)
    : BuffTalentAction(param, 1, targetType, targetNum, 3) {}

bool ProbabilityBuffTalentAction::IsAddBuff(Core* target) {
    VOR_HOOK(&ProbabilityBuffTalentAction::IsAddBuff, this, target);
    bufferTrigger = target->GetBufferTrigger(true);
    if (bufferTrigger == nullptr) {
        return false;
    }
    // Each buff gets its own draw, and the first that passes both the draw and the limit ends the
    // search. The draws decide only whether the ship is a target: the inherited confirmed half
    // applies the full list without drawing again.
    for (std::size_t i = 0; i < m_buffDic.size(); ++i) {
        if (GameMathf::Next(SeedType::None) > m_rateList[i]) {
            continue;
        }
        if (Below(*bufferTrigger, *m_buffDic[i].first)) {
            return true;
        }
    }
    return false;
}

// Replaces the base check entirely, so the sub-type exception for one talent id does not apply
// here.
bool ProbabilityBuffTalentAction::CheckTriggerBuff(Core* target) {
    VOR_HOOK(&ProbabilityBuffTalentAction::CheckTriggerBuff, this, target);
    return m_acType == 1 ? IsAddBuff(target) : false;
}

RandomAddBuffTalentAction::RandomAddBuffTalentAction(std::string_view param, std::int32_t targetType,
                                                     std::int32_t targetNum)
    : BuffTalentAction(param, 1, targetType, targetNum) {
    m_iList.reserve(m_targetList.capacity());
}

bool RandomAddBuffTalentAction::Action(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core) {
    VOR_HOOK_AS(bool (RandomAddBuffTalentAction::*)(std::int32_t, std::int32_t, Core*),
                &RandomAddBuffTalentAction::Action, this, triggerIndex, actionIndex, core);
    const auto& targets = GetTarget();
    m_index = triggerIndex;
    if (targets.empty() || m_buffDic.empty()) {
        return false;
    }
    // A single draw serves all targets, so every ship gets the same buff. The empty list was
    // refused above, so there is always an index to draw.
    const std::int32_t chosen =
        m_buffDic[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(m_buffDic.size())))].first->id;
    LiveShips(targets, m_cList);
    // Repeats the id once for each ship to keep both lists the same length: three ships and buff
    // 40 give 40, 40, 40.
    m_iList.assign(m_cList.size(), chosen);
    if (m_cList.empty()) {
        return false;
    }
    return Trigger(triggerIndex, actionIndex, core, m_cList, m_iList);
}

void RandomAddBuffTalentAction::Action(bool action, const ConfirmTargets& targets, const ConfirmParts& parts) {
    VOR_HOOK_AS(void(RandomAddBuffTalentAction::*)(bool, const ConfirmTargets&, const ConfirmParts&),
                &RandomAddBuffTalentAction::Action, this, action, targets, parts);
    // The ids come in through parts, so a confirmation with lists of different length cannot be
    // paired and is dropped whole.
    if (!action || m_buffDic.empty() || targets.empty() || targets.size() != parts.size()) {
        return;
    }
    for (std::size_t i = 0; i < targets.size(); ++i) {
        BufferTrigger* holder = Live(targets[i]) ? targets[i]->GetBufferTrigger(true) : nullptr;
        if (holder == nullptr) {
            continue;
        }
        // The stack count is not sent; it is looked up again from this action's own list by the
        // buff id.
        auto it = std::find_if(m_buffDic.begin(), m_buffDic.end(),
                               [&](const auto& e) { return e.first->id == parts[i]; });
        // An id that is not in the list ends the loop, so ships after it get nothing.
        if (it == m_buffDic.end()) {
            return;
        }
        holder->ApplyBuffer(Owner, targets[i], it->first.get(), it->second, m_index, BuffAction::Talent, TalentID);
    }
}

RandomRemoveBuffTalentAction::RandomRemoveBuffTalentAction(std::string_view param, std::int32_t targetType,
                                                           std::int32_t targetNum)
    : BaseTalentAction(targetType, targetNum) {
    m_cList.reserve(m_targetList.capacity());
    m_ilist.reserve(m_targetList.capacity());
    m_blist.reserve(32);
    const auto parts = talenttext::Split(param, '_');
    // The text is "state_number", such as "2_1". Both numbers must be readable or neither is
    // stored.
    if (param.empty() || parts.size() != 2) {
        return;
    }
    auto state = talenttext::StrictInt(parts[0], "RandomRemoveBuffTalentAction.Create");
    auto number = talenttext::StrictInt(parts[1], "RandomRemoveBuffTalentAction.Create");
    if (state && number) {
        m_buffState = *state;
        m_buffNumber = *number;
    }
}

// Draws separately for each ship, from the buffs of the wanted state that the ship holds at this
// moment. Ships without one are left out, and nothing fires when no ship remains.
bool RandomRemoveBuffTalentAction::Action(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core) {
    VOR_HOOK_AS(bool (RandomRemoveBuffTalentAction::*)(std::int32_t, std::int32_t, Core*),
                &RandomRemoveBuffTalentAction::Action, this, triggerIndex, actionIndex, core);
    const auto& targets = GetTarget();
    m_index = triggerIndex;
    if (targets.empty()) {
        return false;
    }
    m_cList.clear();
    m_ilist.clear();
    for (BaseCore* unit : targets) {
        if (unit == nullptr || unit->Type() != CoreType::Ship || unit->IsDead()) {
            continue;
        }
        auto* ship = static_cast<Core*>(unit);
        BufferTrigger* holder = ship->GetBufferTrigger(false);
        if (holder == nullptr) {
            continue;
        }
        m_blist.clear();
        for (const auto& effect : holder->Effects()) {
            if (effect->state() == m_buffState) {
                m_blist.push_back(effect.get());
            }
        }
        if (!m_blist.empty()) {
            // Ship and buff id are pushed in the same branch, which keeps the two lists in step.
            // For holders with 3, 0 and 1 matching buffs, two ships and two ids are sent.
            m_ilist.push_back(
                m_blist[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(m_blist.size())))]->id());
            m_cList.push_back(ship);
        }
    }
    // These are bare pointers to effects that the holders own, so none is kept past the search.
    m_blist.clear();
    if (m_cList.empty()) {
        return false;
    }
    return Trigger(triggerIndex, actionIndex, core, m_cList, m_ilist);
}

void RandomRemoveBuffTalentAction::Action(bool action, const ConfirmTargets& targets, const ConfirmParts& parts) {
    VOR_HOOK_AS(void(RandomRemoveBuffTalentAction::*)(bool, const ConfirmTargets&, const ConfirmParts&),
                &RandomRemoveBuffTalentAction::Action, this, action, targets, parts);
    if (!action || targets.empty() || targets.size() != parts.size()) {
        return;
    }
    for (std::size_t i = 0; i < targets.size(); ++i) {
        // Tested before the ship: an id that EndsRemoval accepts stops the whole loop, even when
        // the ship beside it is dead.
        if (EndsRemoval(parts[i])) {
            return;
        }
        BufferTrigger* holder = Live(targets[i]) ? targets[i]->GetBufferTrigger(false) : nullptr;
        // The holder removes by id, and the hint follows only a reported removal. The hint depends
        // on the action's state, since each drawn buff was of that state.
        if (holder != nullptr && holder->ClearBuffer(parts[i], m_buffNumber, m_index, BuffAction::Talent, TalentID)) {
            Special(targets[i], TakenHint(m_buffState), 1.0f);
        }
    }
}

void RandomRemoveBuffTalentAction::ActionByServer(bool action, const ConfirmTargets& targets,
                                                  const ConfirmParts& parts) {
    VOR_HOOK(&RandomRemoveBuffTalentAction::ActionByServer, this, action, targets, parts);
    // Measured against the ids drawn by the last local evaluation, not against the received parts,
    // so this half depends on m_ilist still holding that draw.
    if (!action || targets.empty() || targets.size() != m_ilist.size()) {
        return;
    }
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (EndsRemoval(m_ilist[i])) {
            return;
        }
        // Only the hint is shown here; the holder is asked for to test that it exists, not to
        // clear a buff.
        if (Live(targets[i]) && targets[i]->GetBufferTrigger(false) != nullptr) {
            Special(targets[i], TakenHint(m_buffState), 1.0f);
        }
    }
}

// --- devices ---

MarkedParam MarkedParam::Parse(std::string_view param, std::string_view owner) {
    VOR_HOOK(&MarkedParam::Parse, param, owner);
    MarkedParam result;
    // Expects "mark_number". With another part count or an unreadable number the result keeps no
    // mark, and Carries then refuses every device, so the action finds no target.
    const auto parts = talenttext::Split(param, '_');
    if (param.empty() || parts.size() != 2) {
        return result;
    }
    if (auto number = talenttext::StrictFloat(parts[1], owner)) {
        result.mark = parts[0];
        result.number = *number;
    }
    return result;
}

bool MarkedParam::Carries(const DeviceData& device) const {
    VOR_HOOK(&MarkedParam::Carries, this, device);
    // The mark may stand anywhere in the device's feature text: "ab" is found in "xaby". A device
    // without a feature never matches.
    return mark.has_value() && device.feature.has_value() && !device.feature->empty() &&
           device.feature->find(*mark) != std::string::npos;
}

AllDeviceTalentAction::AllDeviceTalentAction(std::string_view param, std::int32_t targetType,
                                             std::int32_t targetNum)
    : BaseTalentAction(targetType, targetNum), m_param(MarkedParam::Parse(param, "AllDeviceTalentAction.Create")) {
    // The number is a share here; DeviceTalentAction reads the same kind of text but turns its
    // number into a time.
    m_param.number *= kMillionths;
    m_cList.reserve(m_targetList.capacity());
}

bool AllDeviceTalentAction::Action(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core) {
    VOR_HOOK_AS(bool (AllDeviceTalentAction::*)(std::int32_t, std::int32_t, Core*), &AllDeviceTalentAction::Action,
                this, triggerIndex, actionIndex, core);
    const auto& targets = GetTarget();
    if (targets.empty()) {
        return false;
    }
    LiveShips(targets, m_cList);
    // Keeps a ship when at least one tactic or common device carries the mark. Both lists have to
    // fail before it is dropped.
    std::erase_if(m_cList, [this](const Core* ship) {
        auto carries = [this](const auto& d) { return d != nullptr && m_param.Carries(*d); };
        return std::none_of(Tactics(*ship).begin(), Tactics(*ship).end(), carries) &&
               std::none_of(Commons(*ship).begin(), Commons(*ship).end(), carries);
    });
    if (m_cList.empty()) {
        return false;
    }
    return Trigger(triggerIndex, actionIndex, core, m_cList, kNoParts);
}

void AllDeviceTalentAction::Action(bool action, const ConfirmTargets& targets, const ConfirmParts& parts) {
    VOR_HOOK_AS(void(AllDeviceTalentAction::*)(bool, const ConfirmTargets&, const ConfirmParts&),
                &AllDeviceTalentAction::Action, this, action, targets, parts);
    for (Core* ship : targets) {
        if (!Live(ship)) {
            continue;
        }
        for (const auto& device : Tactics(*ship)) {
            // The skill is required because Refreshed reads its id. Common devices below are
            // shortened without a broadcast and need no skill.
            if (device != nullptr && device->Skill() != nullptr && m_param.Carries(*device)) {
                Shorten(*device, m_param.number);
                Refreshed(*device, ship);
            }
        }
        for (const auto& device : Commons(*ship)) {
            if (device != nullptr && m_param.Carries(*device)) {
                Shorten(*device, m_param.number);
            }
        }
    }
}

DeviceTalentAction::DeviceTalentAction(std::string_view param, std::int32_t targetType, std::int32_t targetNum)
    : BaseTalentAction(targetType, targetNum), m_param(MarkedParam::Parse(param, "DeviceTalentAction.Create")) {
    // A number of 1500 becomes a time of 1.5. A text that could not be read also carries no mark,
    // so no ship becomes a target for it.
    m_time = m_param.number / 1000.0f;
    m_cList.reserve(m_targetList.capacity());
}

bool DeviceTalentAction::Action(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core) {
    VOR_HOOK_AS(bool (DeviceTalentAction::*)(std::int32_t, std::int32_t, Core*), &DeviceTalentAction::Action, this,
                triggerIndex, actionIndex, core);
    const auto& targets = GetTarget();
    if (targets.empty()) {
        return false;
    }
    LiveShips(targets, m_cList);
    // Looks at common devices only, the same list that Apply works on.
    std::erase_if(m_cList, [this](const Core* ship) {
        return std::none_of(Commons(*ship).begin(), Commons(*ship).end(),
                            [this](const auto& d) { return d != nullptr && m_param.Carries(*d); });
    });
    if (m_cList.empty()) {
        return false;
    }
    return Trigger(triggerIndex, actionIndex, core, m_cList, kNoParts);
}

// Shared by both confirmed halves. The ordinary one also ends the cool-down of the marked devices;
// the server one leaves it running and sets just the ignore time and the muzzles.
void DeviceTalentAction::Apply(const ConfirmTargets& targets, bool endCoolDown) {
    VOR_HOOK(&DeviceTalentAction::Apply, this, targets, endCoolDown);
    for (Core* ship : targets) {
        if (!Live(ship)) {
            continue;
        }
        for (const auto& device : Commons(*ship)) {
            if (device != nullptr && m_param.Carries(*device)) {
                if (endCoolDown) {
                    device->resetCoolDown(0.0f);
                }
                device->resetIgnoreTime(m_time);
            }
        }
        // Outside the device loop, so it happens once for each live ship and for all its weapon
        // muzzles, not just for marked devices.
        if (ship->Device() != nullptr) {
            ship->Device()->ResetAllWeaponMuzzle(m_time);
        }
    }
}

void DeviceTalentAction::Action(bool action, const ConfirmTargets& targets, const ConfirmParts& parts) {
    VOR_HOOK_AS(void(DeviceTalentAction::*)(bool, const ConfirmTargets&, const ConfirmParts&),
                &DeviceTalentAction::Action, this, action, targets, parts);
    Apply(targets, true);
}

void DeviceTalentAction::ActionByServer(bool action, const ConfirmTargets& targets, const ConfirmParts& parts) {
    VOR_HOOK(&DeviceTalentAction::ActionByServer, this, action, targets, parts);
    Apply(targets, false);
}

RealDamageTalentAction::RealDamageTalentAction(std::string_view param, std::int32_t targetType,
                                               std::int32_t targetNum)
    : BaseTalentAction(targetType, targetNum) {
    m_cList.reserve(m_targetList.capacity());
    m_iList.reserve(m_targetList.capacity());
    if (auto value = talenttext::StrictFloat(param, "RealDamageTalentAction.Create")) {
        m_percent = *value * kMillionths;
    }
}

bool RealDamageTalentAction::Action(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core) {
    VOR_HOOK_AS(bool (RealDamageTalentAction::*)(std::int32_t, std::int32_t, Core*), &RealDamageTalentAction::Action,
                this, triggerIndex, actionIndex, core);
    const auto& targets = GetTarget();
    // This action works with target type 3 alone; with another type it never fires, whatever
    // targets were found.
    if (targets.empty() || m_targetType != 3) {
        return false;
    }
    LiveShips(targets, m_cList);
    m_iList.clear();
    for (const Core* ship : m_cList) {
        // The damaged part is noted now and sent along, so the confirmation hits the part that
        // counted at the firing even if the ship has been hit elsewhere since.
        m_iList.push_back(ship->DamagedPart);
    }
    if (m_cList.empty()) {
        return false;
    }
    return Trigger(triggerIndex, actionIndex, core, m_cList, m_iList);
}

namespace {

// The product in single precision, as the part's share is kept, then cut to a whole number.
std::int32_t Share(std::int32_t maximum, float percent) {
    // A maximum of 999 and a share of 0.25 give 249.75, which is cut to 249. The share is taken
    // from the maximum, not from what is left.
    return GameMathf::TruncateToInt(static_cast<double>(static_cast<float>(maximum) * percent));
}

// The hull parts by the local damaged-part code (2 to 5) or the server's part number (1 to 4).
bool DamagePart(Core& ship, SpaceshipPart part, float percent) {
    const SpaceshipData* d = ship.Data();
    // False means that nothing was damaged: the ship has no data, or the part is none of the four.
    if (d == nullptr) {
        return false;
    }
    std::int32_t maximum = 0;
    switch (part) {
    case SpaceshipPart::Bow:
        maximum = d->maxBowLife;
        break;
    case SpaceshipPart::Poop:
        maximum = d->maxPoopLife;
        break;
    case SpaceshipPart::LeftWing:
        maximum = d->maxLeftWingLife;
        break;
    case SpaceshipPart::RightWing:
        maximum = d->maxRightWingLife;
        break;
    default:
        return false;
    }
    ship.ApplyPartDamage(Share(maximum, percent), part);
    return true;
}

} // namespace

void RealDamageTalentAction::Action(bool action, const ConfirmTargets& targets, const ConfirmParts& parts) {
    VOR_HOOK_AS(void(RealDamageTalentAction::*)(bool, const ConfirmTargets&, const ConfirmParts&),
                &RealDamageTalentAction::Action, this, action, targets, parts);
    if (targets.size() != parts.size()) {
        return;
    }
    for (std::size_t i = 0; i < targets.size(); ++i) {
        Core* ship = targets[i];
        if (!Live(ship)) {
            continue;
        }
        const std::int32_t code = parts[i];
        // Code 1 is the shield, whose damage goes to the defense controller and not to a hull
        // part. All three objects are needed for it, and a ship lacking one takes no damage.
        if (code == 1) {
            if (ship->Data() != nullptr && ship->Data()->shield != nullptr && ship->Defense() != nullptr) {
                ship->Defense()->ApplyDamage(Share(ship->Data()->shield->maxHp, m_percent));
            }
        } else if (code >= 2 && code <= 5) {
            // The local codes lie one above the part numbers, so code 4 becomes part 3. A code
            // outside 1 to 5 does nothing.
            DamagePart(*ship, static_cast<SpaceshipPart>(code - 1), m_percent);
        }
    }
}

void RealDamageTalentAction::ActionByServer(bool action, const ConfirmTargets& targets, const ConfirmParts& parts) {
    VOR_HOOK(&RealDamageTalentAction::ActionByServer, this, action, targets, parts);
    // The test guards front(), which may not be called on an empty list.
    if (!parts.empty()) {
        log::Error(std::to_string(parts.size()) + "   " + std::to_string(parts.front()));
    }
    if (targets.size() != parts.size()) {
        return;
    }
    for (std::size_t i = 0; i < targets.size(); ++i) {
        // The numbers here are part numbers already and are used without the shift of the ordinary
        // half. The range check comes before the cast, so only known hull parts are passed on.
        if (Live(targets[i]) && parts[i] >= 1 && parts[i] <= 4) {
            DamagePart(*targets[i], static_cast<SpaceshipPart>(parts[i]), m_percent);
        }
    }
}

TacticTalentAction::TacticTalentAction(std::string_view param, std::int32_t targetType, std::int32_t targetNum)
    : BaseTalentAction(targetType, targetNum), m_param(MarkedParam::Parse(param, "TacticTalentAction.Create")) {
    m_param.number *= kMillionths;
    m_cList.reserve(m_targetList.capacity());
    m_iList.reserve(m_targetList.capacity());
    m_candidates.reserve(16);
}

// For each live ship, one of its tactics with the mark is drawn and its template id sent. The draw
// is made here and not in the confirmed half, which just looks the id up.
bool TacticTalentAction::Action(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core) {
    VOR_HOOK_AS(bool (TacticTalentAction::*)(std::int32_t, std::int32_t, Core*), &TacticTalentAction::Action, this,
                triggerIndex, actionIndex, core);
    const auto& targets = GetTarget();
    if (targets.empty()) {
        return false;
    }
    m_cList.clear();
    m_iList.clear();
    for (BaseCore* unit : targets) {
        if (unit == nullptr || unit->Type() != CoreType::Ship || unit->IsDead()) {
            continue;
        }
        auto* ship = static_cast<Core*>(unit);
        // Emptied for each ship, or a ship could be given a tactic that belongs to the one before
        // it.
        m_candidates.clear();
        for (const auto& device : Tactics(*ship)) {
            if (device != nullptr && device->Skill() != nullptr && m_param.Carries(*device)) {
                m_candidates.push_back(device->Skill()->templateId);
            }
        }
        if (!m_candidates.empty()) {
            m_iList.push_back(m_candidates[static_cast<std::size_t>(
                engine::Random::Range(0, static_cast<int>(m_candidates.size())))]);
            m_cList.push_back(ship);
        }
    }
    if (m_cList.empty()) {
        return false;
    }
    return Trigger(triggerIndex, actionIndex, core, m_cList, m_iList);
}

void TacticTalentAction::Action(bool action, const ConfirmTargets& targets, const ConfirmParts& parts) {
    VOR_HOOK_AS(void(TacticTalentAction::*)(bool, const ConfirmTargets&, const ConfirmParts&),
                &TacticTalentAction::Action, this, action, targets, parts);
    if (targets.size() != parts.size()) {
        return;
    }
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (!Live(targets[i])) {
            continue;
        }
        for (const auto& device : Tactics(*targets[i])) {
            if (device != nullptr && device->Skill() != nullptr && device->Skill()->templateId == parts[i]) {
                // The device gets its use back first, then loses a share of its running cool-down,
                // then the change is broadcast. The break limits this to the first device with the
                // id, even when two share a template.
                device->increaseNoLimit();
                Shorten(*device, m_param.number);
                Refreshed(*device, targets[i]);
                break;
            }
        }
    }
}

IncreaseZeroTacticTalentAction::IncreaseZeroTacticTalentAction(std::string_view param, std::int32_t targetType,
                                                               std::int32_t targetNum)
    : BaseTalentAction(targetType, targetNum) {
    if (!param.empty()) {
        // An unreadable number counts as 0, while an empty text leaves the member at its default.
        m_number = talenttext::StrictInt(param, "IncreaseZeroTacticTalentAction.Create").value_or(0);
    }
}

bool IncreaseZeroTacticTalentAction::Action(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core) {
    VOR_HOOK_AS(bool (IncreaseZeroTacticTalentAction::*)(std::int32_t, std::int32_t, Core*),
                &IncreaseZeroTacticTalentAction::Action, this, triggerIndex, actionIndex, core);
    const auto& targets = GetTarget();
    // Only the first target counts. Whether one of its tactics is used up is not tested here, so
    // the row can fire and start its cool-down although the confirmed half then finds nothing to
    // refill.
    if (targets.empty() || targets.front() == nullptr || targets.front()->Type() != CoreType::Ship) {
        return false;
    }
    return Trigger(triggerIndex, actionIndex, core, {static_cast<Core*>(targets.front())}, kNoParts);
}

void IncreaseZeroTacticTalentAction::Action(bool action, const ConfirmTargets& targets, const ConfirmParts& parts) {
    VOR_HOOK_AS(void(IncreaseZeroTacticTalentAction::*)(bool, const ConfirmTargets&, const ConfirmParts&),
                &IncreaseZeroTacticTalentAction::Action, this, action, targets, parts);
    if (targets.empty() || !Live(targets.front())) {
        return;
    }
    Core* ship = targets.front();
    // Collects the tactics with no uses left. Unlike the other tactic action, the choice falls in
    // the confirmed half, from the state the ship has at that time.
    m_deviceIds.clear();
    for (const auto& device : Tactics(*ship)) {
        if (device != nullptr && device->Skill() != nullptr && device->surplus() == 0) {
            m_deviceIds.push_back(device->Skill()->uniqueId);
        }
    }
    if (m_deviceIds.empty()) {
        return;
    }
    // Drawn by unique id, so of two used-up tactics with the same template one alone is refilled.
    // The list is not empty at this point, which the draw needs.
    const std::int64_t chosen = m_deviceIds[static_cast<std::size_t>(
        GameMathf::NextInt(0, static_cast<std::int32_t>(m_deviceIds.size()), SeedType::None))];
    for (const auto& device : Tactics(*ship)) {
        if (device != nullptr && device->Skill() != nullptr && device->Skill()->uniqueId == chosen) {
            device->increase(m_number);
            log::Error("IncreaseZeroTacticTalentAction.Action : uses given back : " + std::to_string(chosen));
        }
    }
    // Reached only when a tactic was chosen; the earlier returns skip the hint.
    ShowReload(ship);
}

void IncreaseZeroTacticTalentAction::ActionByServer(bool action, const ConfirmTargets& targets,
                                                    const ConfirmParts& parts) {
    VOR_HOOK(&IncreaseZeroTacticTalentAction::ActionByServer, this, action, targets, parts);
    // Shows the hint on every live target and changes no uses itself.
    for (Core* ship : targets) {
        if (Live(ship)) {
            ShowReload(ship);
        }
    }
}

// --- device and missile actions of the talents ---

RestoreTacticNumberAction::RestoreTacticNumberAction(std::string_view detail, std::int32_t targetType,
                                                     std::int32_t targetNum)
    : BaseTalentAction(targetType, targetNum) {
    m_cList.reserve(m_targetList.capacity());
    m_iList.reserve(m_targetList.capacity());
    if (detail.empty()) {
        return;
    }
    auto number = talenttext::StrictInt(detail, "RestoreTacticNumberAction.Create");
    // An empty text returns before this, so both an empty and an unreadable one keep the action
    // from working, provided the flag starts out false. The value 0 is readable and counts as
    // valid.
    m_valid = number.has_value();
    m_number = number.value_or(0);
}

bool RestoreTacticNumberAction::Action(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core) {
    VOR_HOOK_AS(bool (RestoreTacticNumberAction::*)(std::int32_t, std::int32_t, Core*),
                &RestoreTacticNumberAction::Action, this, triggerIndex, actionIndex, core);
    if (!m_valid || core == nullptr) {
        return false;
    }
    const auto& targets = GetTarget();
    if (targets.empty()) {
        return false;
    }
    m_cList.clear();
    m_iList.clear();
    // The id comes from the ship that runs the talent, not from the targets. Each target is then
    // searched for a tactic with that same template.
    const std::int32_t last = core->LastTacticSkillId();
    for (BaseCore* unit : targets) {
        if (unit == nullptr || unit->Type() != CoreType::Ship || unit->IsDead()) {
            continue;
        }
        auto* ship = static_cast<Core*>(unit);
        for (const auto& device : Tactics(*ship)) {
            if (device != nullptr && device->Skill() != nullptr && device->Skill()->templateId == last) {
                m_cList.push_back(ship);
                m_iList.push_back(last);
                // One entry for each ship is enough. Without the break, a ship with two such
                // tactics would be sent twice and refilled twice.
                break;
            }
        }
    }
    if (m_cList.empty()) {
        return false;
    }
    return Trigger(triggerIndex, actionIndex, core, m_cList, m_iList);
}

void RestoreTacticNumberAction::Action(bool action, const ConfirmTargets& targets, const ConfirmParts& parts) {
    VOR_HOOK_AS(void(RestoreTacticNumberAction::*)(bool, const ConfirmTargets&, const ConfirmParts&),
                &RestoreTacticNumberAction::Action, this, action, targets, parts);
    if (!m_valid || targets.size() != parts.size()) {
        return;
    }
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (!Live(targets[i])) {
            continue;
        }
        // There is no break here: every tactic with the id gets the uses, so two devices of one
        // template each gain m_number.
        for (const auto& device : Tactics(*targets[i])) {
            if (device != nullptr && device->Skill() != nullptr && device->Skill()->templateId == parts[i]) {
                device->increase(m_number);
            }
        }
        // Follows for each live ship, whether or not a device matched.
        ShowReload(targets[i]);
    }
}

void RestoreTacticNumberAction::ActionByServer(bool action, const ConfirmTargets& targets, const ConfirmParts& parts) {
    VOR_HOOK(&RestoreTacticNumberAction::ActionByServer, this, action, targets, parts);
    for (Core* ship : targets) {
        if (Live(ship)) {
            ShowReload(ship);
        }
    }
}

// The parameter text is not read; the missiles come from the target type and number alone.
CancelGuidedMissileAction::CancelGuidedMissileAction(std::string_view, std::int32_t targetType,
                                                     std::int32_t targetNum)
    : BaseTalentAction(targetType, targetNum) {
    m_self.reserve(1);
}

bool CancelGuidedMissileAction::Action(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core) {
    VOR_HOOK_AS(bool (CancelGuidedMissileAction::*)(std::int32_t, std::int32_t, Core*),
                &CancelGuidedMissileAction::Action, this, triggerIndex, actionIndex, core);
    // Sends the talent's own ship as the single target, without looking for missiles first. Which
    // missiles are affected is settled when the confirmation arrives.
    m_self.assign(1, core);
    return Trigger(triggerIndex, actionIndex, core, m_self, kNoParts);
}

void CancelGuidedMissileAction::Action(bool action, const ConfirmTargets& targets, const ConfirmParts& parts) {
    VOR_HOOK_AS(void(CancelGuidedMissileAction::*)(bool, const ConfirmTargets&, const ConfirmParts&),
                &CancelGuidedMissileAction::Action, this, action, targets, parts);
    // Asks for the targets anew, so missiles launched since the firing can be included and those
    // gone are not.
    const auto& missiles = GetTarget();
    if (missiles.empty()) {
        return;
    }
    // The ship whose side decides what is hostile: the first confirmed target, or the action's
    // owner when the list is empty or starts with null.
    const Core* side = !targets.empty() && targets.front() != nullptr ? targets.front() : Owner;
    if (side == nullptr) {
        return;
    }
    for (BaseCore* unit : missiles) {
        // The targets are of the common base type, so anything that is not a cannon skill gives
        // null and is skipped. Dead missiles and those of the ship's own side are left alone.
        auto* missile = dynamic_cast<CannonSkill*>(unit);
        if (missile == nullptr || missile->IsDead() ||
            !TagUtility::IsHostile(missile->PlayerCamp(), side->PlayerCamp())) {
            continue;
        }
        missile->CancelGuided();
        missile->Interfere();
    }
}

void CancelGuidedMissileAction::ActionByServer(bool action, const ConfirmTargets& targets,
                                               const ConfirmParts& parts) {
    VOR_HOOK(&CancelGuidedMissileAction::ActionByServer, this, action, targets, parts);
    // The one action here whose server half does the full work: it repeats the ordinary half, with
    // its own search for missiles.
    Action(action, targets, parts);
}

} // namespace vor
