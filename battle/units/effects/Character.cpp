/*
 * Runs the traits of a ship's character, each built from data rows that pair a condition (trigger)
 * with an effect (action). An event enters Character::Valide by trigger type; each row then checks
 * its own limit, condition and chance, and on success its action packs what it needs into text and
 * asks the scene root through Request. The effect itself is carried out by a second set of
 * overloads, entered with a row index, trigger number and seed, which parse that text again and
 * lower the row's count. So the text an action writes in one overload and reads in the other must
 * keep the same shape. CharacterFactory turns the numbers in the data into trigger and action
 * objects, and rows it can't build are left out.
 */
#include "battle/units/effects/Character.h"

#include <cmath>
#include <cstdio>
#include <deque>

#include "battle/rules/BufferData.h"
#include "battle/rules/CharacterData.h"
#include "battle/rules/DeviceData.h"
#include "battle/rules/GameMathf.h"
#include "battle/rules/IBattleFacade.h"
#include "battle/rules/ISceneRoot.h"
#include "battle/rules/SkillData.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/units/effects/BuffAction.h"
#include "battle/units/effects/BufferTrigger.h"
#include "battle/units/effects/PreloadKeepingOne.h"
#include "battle/units/effects/TalentText.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/DefenseController.h"
#include "battle/units/ships/DeviceController.h"
#include "battle/units/ships/DroneController.h"
#include "battle/units/ships/EngineController.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "battle/units/ships/RadarController.h"
#include "battle/units/ships/ShipViews.h"
#include "battle/units/skills/AbstractSkill.h"
#include "platform/engine/core/Time.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {

// Fractions come from the data as whole millionths, so 250000 times this factor gives 0.25.
constexpr float kMillionths = 0.000001f;
// Only selects which trait logs a refused activation; it has no influence on the result.
constexpr std::int32_t kWatchedTrait = 631201;

// A missing ship or scene root counts as a local battle, so callers need no null check of their
// own.
bool IsNetwork(const Core* core) {
    const ISceneRoot* gm = core != nullptr ? core->GM() : nullptr;
    return gm != nullptr && gm->IsNetwork();
}

// Ships travel between the two halves of an action as index numbers, and this turns one back into
// a pointer. The result may be null, so callers check it before use.
Core* ShipByIndex(const Core* core, std::int32_t index) {
    ISceneRoot* gm = core != nullptr ? core->GM() : nullptr;
    return gm != nullptr ? Core::GetCoreFromIndex(gm->GetAllArmy(false), index) : nullptr;
}

float Now() {
    return engine::Time::realtimeSinceStartup();
}

// A fraction with two decimals, halves away from zero.
std::string TwoDecimals(double millionths) {
    // Rounding happens on whole hundredths before printing, because "%.2f" alone may round a half
    // down. For 125000 this gives 12.5, then 13, and the text is "0.13".
    const double hundredths = std::round(millionths / 10000.0);
    char text[32];
    // The size argument makes snprintf cut a very long number short instead of writing past the
    // buffer.
    std::snprintf(text, sizeof text, "%.2f", hundredths / 100.0);
    return text;
}

} // namespace

// --- triggers ---

bool HPCharacterTrigger::CheckCondition(CharacterTrigger type, Core* core, std::string_view param) {
    VOR_HOOK(&HPCharacterTrigger::CheckCondition, this, type, core, param);
    // Health is tested on the regular check and again right after damage, so a hit that crosses
    // the limit can fire at once. Other events are refused.
    if ((type != CharacterTrigger::Normal && type != CharacterTrigger::DamageAfter) || core == nullptr) {
        return false;
    }
    m_hp = core->HpPercent();
    // Both directions include the limit itself: with m_percent at 0.5, a ship at exactly half
    // health passes whichever way m_rule points.
    return m_rule ? m_hp >= m_percent : m_hp <= m_percent;
}

bool SpeedCharacterTrigger::CheckCondition(CharacterTrigger type, Core* core, std::string_view param) {
    VOR_HOOK(&SpeedCharacterTrigger::CheckCondition, this, type, core, param);
    if (type != CharacterTrigger::Normal || core == nullptr || core->Engine() == nullptr) {
        return false;
    }
    // The fraction is dropped before comparing, so a speed of 99.9 counts as 99 and does not reach
    // a limit of 100.
    m_curSpeed = GameMathf::TruncateToInt(core->Engine()->currSpeed());
    // A true m_rule means "at most" here, while in the health and energy triggers it means "at
    // least". Keep this in mind when adding cases to the factory.
    return m_rule ? m_curSpeed <= m_speed : m_curSpeed >= m_speed;
}

bool EnergyCharacterTrigger::CheckCondition(CharacterTrigger type, Core* core, std::string_view param) {
    VOR_HOOK(&EnergyCharacterTrigger::CheckCondition, this, type, core, param);
    if (type != CharacterTrigger::Normal || core == nullptr) {
        return false;
    }
    m_energy = core->EnergyPercent();
    // As with health, the limit itself passes in both directions.
    return m_rule ? m_energy >= m_percent : m_energy <= m_percent;
}

// The clock starts when the trait is built, so the first firing also has to wait for a full
// interval.
IntervalCharacterTrigger::IntervalCharacterTrigger(float interval) : m_interval(interval), m_timer(Now()) {}

bool IntervalCharacterTrigger::CheckCondition(CharacterTrigger type, Core* core, std::string_view param) {
    VOR_HOOK(&IntervalCharacterTrigger::CheckCondition, this, type, core, param);
    // Checking does not restart the clock. Once the interval has passed, this stays true on every
    // regular check until Reset is called.
    return type == CharacterTrigger::Normal && Now() - m_timer > m_interval;
}

// CharacterCombine::Activate calls this only after the row has fired. A row that fails its chance
// roll therefore keeps its elapsed timer and may roll again on the next regular check.
void IntervalCharacterTrigger::Reset() {
    VOR_HOOK(&IntervalCharacterTrigger::Reset, this);
    m_timer = Now();
}

bool DamageCharacterTrigger::CheckCondition(CharacterTrigger type, Core* core, std::string_view param) {
    VOR_HOOK(&DamageCharacterTrigger::CheckCondition, this, type, core, param);
    // The two damage events are told apart by m_rule alone. The ship is not looked at, so a null
    // core is accepted here.
    return type == (m_rule ? CharacterTrigger::DamageBefore : CharacterTrigger::DamageAfter);
}

bool DistanceCharacterTrigger::CheckCondition(CharacterTrigger type, Core* core, std::string_view param) {
    VOR_HOOK(&DistanceCharacterTrigger::CheckCondition, this, type, core, param);
    if (type != CharacterTrigger::Radar || core == nullptr || core->Radar() == nullptr) {
        return false;
    }
    // Counted afresh on each check, since m_count is a member and would otherwise carry over the
    // earlier result.
    m_count = 0;
    for (const auto& info : core->Radar()->GetEnemySpaceShips()) {
        // Radar entries whose object is gone are passed over, and an enemy at exactly m_distance
        // is not counted as near.
        if (info != nullptr && info->iObject.get() != nullptr && info->iDistance < static_cast<float>(m_distance)) {
            ++m_count;
        }
    }
    // A true m_rule asks for no enemy within range, which also holds when the radar lists nobody;
    // false asks for at least one.
    return m_rule ? m_count == 0 : m_count > 0;
}

bool BattleStartCharacterTrigger::CheckCondition(CharacterTrigger type, Core* core, std::string_view param) {
    VOR_HOOK(&BattleStartCharacterTrigger::CheckCondition, this, type, core, param);
    // The event alone is not enough: the scene root must also report that the fight has begun.
    return type == CharacterTrigger::FightBegin && core != nullptr && core->GM() != nullptr &&
           core->GM()->IsBeginFight();
}

bool ReleaseSkillCharacterTrigger::CheckCondition(CharacterTrigger type, Core* core, std::string_view param) {
    VOR_HOOK(&ReleaseSkillCharacterTrigger::CheckCondition, this, type, core, param);
    // The mark may stand anywhere in the text. Empty text is refused first, so an event without
    // details does not fire the row.
    return type == CharacterTrigger::ReleaseSkill && core != nullptr && !param.empty() &&
           param.find(m_mark) != std::string_view::npos;
}

bool ReleaseUavCharacterTrigger::CheckCondition(CharacterTrigger type, Core* core, std::string_view) {
    return type == CharacterTrigger::ReleaseUav && core != nullptr;
}

// --- action base ---

void BaseCharacterAction::PreloadRes(std::string_view resName, FightResourceType type) {
    VOR_HOOK(&BaseCharacterAction::PreloadRes, this, resName, type);
    PreloadKeepingOne(resName, type);
}

void BaseCharacterAction::Request(std::int32_t index, std::int32_t triggerType, Core* core, const std::string& param,
                                  const std::string& param2) const {
    VOR_HOOK(&BaseCharacterAction::Request, this, index, triggerType, core, param, param2);
    // core is used without a null check, so each caller has to test it first. Without a scene root
    // the request is dropped silently.
    if (ISceneRoot* gm = core->GM()) {
        gm->TriggerCharacter(CharacterId, index, triggerType, core, param, param2);
    }
}

void BaseCharacterAction::ParseBuff(std::string_view param) {
    VOR_HOOK(&BaseCharacterAction::ParseBuff, this, param);
    // Set before parsing, so it is true even when the parameter turns out to be malformed and no
    // buff is stored.
    m_hasBuffs = true;
    // Expected shape is "id_number": "120_3" means buff 120 with m_number 3. Any other count of
    // parts ends quietly, while parts that are not whole numbers are logged.
    const auto parts = talenttext::Split(param, '_');
    if (parts.size() != 2) {
        return;
    }
    auto id = text::ParseInt32(parts[0]);
    auto number = text::ParseInt32(parts[1]);
    if (!id || !number) {
        log::ErrorAt("BaseCharacterAction.ParseBuff", "not whole numbers : " + std::string(param));
        return;
    }
    std::shared_ptr<BufferData> buff = LuaFighterCreator::Instance().GetBuffData(*id);
    // For an unknown id m_buff is left unset, and the actions test it before applying anything.
    if (buff == nullptr) {
        return;
    }
    // Copied here and moved only at the end, because the preload below still reads the effect name
    // through buff. Moving it earlier would leave that pointer null.
    m_buff = buff;
    m_number = *number;
    PreloadRes(buff->effect, FightResourceType::Effect);
    m_buffList.push_back(std::move(buff));
}

// --- actions ---

void NoneCharacterAction::Action(std::int32_t index, Core* core, std::int64_t seed, const std::string& param,
                                 const std::string& param2) {
    // Action is overloaded, so the full signature has to be spelled out to say which of the two
    // member functions is meant. It must be kept in step with the declaration.
    VOR_HOOK_AS(void(NoneCharacterAction::*)(std::int32_t, Core*, std::int64_t, const std::string&, const std::string&),
                &NoneCharacterAction::Action, this, index, core, seed, param, param2);
    // Show and CharacterName are filled in by the Character constructor after the factory has made
    // this action.
    if (core != nullptr && Show && core->Msg() != nullptr) {
        core->Msg()->Queue(CharacterName);
    }
}

void NoneCharacterAction::Action(std::int32_t index, std::int32_t triggerType, Core* core, const CharacterValue& param,
                                 std::string_view param2) {
    VOR_HOOK_AS(
        void(NoneCharacterAction::*)(std::int32_t, std::int32_t, Core*, const CharacterValue&, std::string_view),
        &NoneCharacterAction::Action, this, index, triggerType, core, param, param2);
    if (core != nullptr && Show && core->Msg() != nullptr) {
        core->Msg()->Queue(CharacterName);
    }
}

// The type is the action number from the data: 1 applies the buff and 2 removes it.
BuffCharacterAction::BuffCharacterAction(std::string_view actionParam, std::int32_t type) : m_type(type) {
    ParseBuff(actionParam);
}

// Trait types whose buff removal is not carried out by this class in a network battle. Applying a
// buff is not affected by this list.
bool BuffCharacterAction::KeepsRemoval(std::int32_t characterTypeId) {
    return characterTypeId == 6010 || characterTypeId == 6253 || characterTypeId == 6312 || characterTypeId == 6643;
}

void BuffCharacterAction::Action(std::int32_t index, std::int32_t triggerType, Core* core, const CharacterValue& param,
                                 std::string_view param2) {
    VOR_HOOK_AS(
        void(BuffCharacterAction::*)(std::int32_t, std::int32_t, Core*, const CharacterValue&, std::string_view),
        &BuffCharacterAction::Action, this, index, triggerType, core, param, param2);
    if (core == nullptr) {
        return;
    }
    // Only applying is throttled; removal requests pass each time.
    if (m_type == 1) {
        // At most one request per real second.
        const float now = Now();
        // m_fired lets the first request through whatever m_timer holds. After a request at 10.0
        // seconds, one at 10.9 is dropped and one at 11.0 passes.
        if (m_fired && now - m_timer < 1.0f) {
            return;
        }
        m_fired = true;
        m_timer = now;
    }
    Request(index, triggerType, core, "", "");
}

void BuffCharacterAction::Action(std::int32_t index, Core* core, std::int64_t seed, const std::string& param,
                                 const std::string& param2) {
    VOR_HOOK_AS(void(BuffCharacterAction::*)(std::int32_t, Core*, std::int64_t, const std::string&, const std::string&),
                &BuffCharacterAction::Action, this, index, core, seed, param, param2);
    // m_buff is null when the parameter could not be parsed or named an unknown buff, and then
    // there is nothing to apply or remove.
    if (core == nullptr || m_buff == nullptr) {
        return;
    }
    // The holder is looked up on the ship's game object once and kept, then looked up again only
    // if the kept reference gives null.
    if (m_trigger.get() == nullptr) {
        m_trigger = BufferTrigger::Get(core->gameObject());
    }
    BufferTrigger* holder = m_trigger.get();
    if (holder == nullptr) {
        return;
    }
    if (m_type == 1) {
        // The ship is passed both as source and as receiver, since this action works on its own
        // ship.
        holder->ApplyBuffer(core, core, m_buff.get(), m_number, index, BuffAction::Character, 0);
        return;
    }
    if (IsNetwork(core) && KeepsRemoval(CharacterTypeId)) {
        return;
    }
    // The visual effect plays only when ClearBuffer reports success, so a removal that did nothing
    // shows nothing.
    if (holder->ClearBuffer(m_buff.get(), m_number, index, BuffAction::Character, 0) && core->Hint() != nullptr) {
        core->Hint()->ActiveSpecial(
            m_buff->state == 1 ? SpecialEffectID::buff_effect_zyjian : SpecialEffectID::buff_effect_zyjia, 1.0f);
    }
}

void ShieldCharacterAction::Action(std::int32_t index, std::int32_t triggerType, Core* core,
                                   const CharacterValue& param, std::string_view param2) {
    VOR_HOOK_AS(
        void(ShieldCharacterAction::*)(std::int32_t, std::int32_t, Core*, const CharacterValue&, std::string_view),
        &ShieldCharacterAction::Action, this, index, triggerType, core, param, param2);
    // Without any defense left there is no shield to release, so no request is sent at all.
    if (core != nullptr && core->Defense() != nullptr && !core->Defense()->IsEmpty()) {
        Request(index, triggerType, core, "", "");
    }
}

void ShieldCharacterAction::Action(std::int32_t index, Core* core, std::int64_t seed, const std::string& param,
                                   const std::string& param2) {
    VOR_HOOK_AS(
        void(ShieldCharacterAction::*)(std::int32_t, Core*, std::int64_t, const std::string&, const std::string&),
        &ShieldCharacterAction::Action, this, index, core, seed, param, param2);
    // Tested again because this overload is entered separately from the request, and the defense
    // may have run out by then.
    if (core != nullptr && core->Defense() != nullptr && !core->Defense()->IsEmpty()) {
        core->ReleaseShield(true, true);
    }
}

InjuryTransferCharacterAction::InjuryTransferCharacterAction(std::string_view actionParam) {
    // Expected shape is "type_percent": "1_250000" gives m_type 1 and m_percent 0.25. Both are set
    // together or not at all, so a half-readable parameter changes neither.
    const auto parts = talenttext::Split(actionParam, '_');
    if (parts.size() != 2) {
        return;
    }
    auto type = text::ParseInt32(parts[0]);
    auto percent = text::ParseFloat(parts[1]);
    if (type && percent) {
        m_type = *type;
        m_percent = *percent * kMillionths;
    }
}

void InjuryTransferCharacterAction::Action(std::int32_t index, std::int32_t triggerType, Core* core,
                                           const CharacterValue& param, std::string_view param2) {
    VOR_HOOK_AS(void(InjuryTransferCharacterAction::*)(std::int32_t, std::int32_t, Core*, const CharacterValue&,
                                                       std::string_view),
                &InjuryTransferCharacterAction::Action, this, index, triggerType, core, param, param2);
    // The request needs the damage values of the event, so events that bring none are ignored.
    if (core == nullptr || param.damage == nullptr) {
        return;
    }
    const auto& d = *param.damage;
    // The three values are joined with commas, for example "120,42,0". The other overload splits
    // on the same sign and uses m_type as the position.
    Request(index, triggerType, core, std::to_string(d[0]) + "," + std::to_string(d[1]) + "," + std::to_string(d[2]),
            "");
}

void InjuryTransferCharacterAction::Action(std::int32_t index, Core* core, std::int64_t seed, const std::string& param,
                                           const std::string& param2) {
    VOR_HOOK_AS(void(InjuryTransferCharacterAction::*)(std::int32_t, Core*, std::int64_t, const std::string&,
                                                       const std::string&),
                &InjuryTransferCharacterAction::Action, this, index, core, seed, param, param2);
    // Recovery is done here only in a local battle; in a network battle this overload changes
    // nothing.
    if (core == nullptr || IsNetwork(core) || core->Defense() == nullptr || core->Defense()->IsEmpty() ||
        param.empty()) {
        return;
    }
    const auto parts = talenttext::Split(param, ',');
    // m_type is checked against 0 to 2 before it is used as an index into the three parts.
    if (parts.size() == 3 && m_type >= 0 && m_type <= 2) {
        // With "120,42,0", m_type 1 and m_percent 0.25, the second value 42 gives 10.5, which is
        // cut to 10 and recovered. Values of zero or less are ignored.
        auto value = text::ParseInt32(parts[static_cast<std::size_t>(m_type)]);
        if (value && *value > 0) {
            // The product in single precision, then cut to a whole number.
            core->Defense()->Recover(
                GameMathf::TruncateToInt(static_cast<double>(static_cast<float>(*value) * m_percent)));
        }
        // Leaves even when nothing was recovered, so a triple is not also tried as a single number
        // below.
        return;
    }
    // A single whole number goes to Refresh unchanged, without m_percent being applied.
    if (auto whole = text::ParseInt32(param)) {
        core->Defense()->Refresh(*whole);
    }
}

ReleaseSkillCharacterAction::ReleaseSkillCharacterAction(std::string_view actionParam) {
    // An unreadable parameter leaves m_percent at its initial value.
    if (auto percent = text::ParseFloat(actionParam)) {
        m_percent = *percent * kMillionths;
    }
}

void ReleaseSkillCharacterAction::Action(std::int32_t index, std::int32_t triggerType, Core* core,
                                         const CharacterValue& param, std::string_view param2) {
    VOR_HOOK_AS(void(ReleaseSkillCharacterAction::*)(std::int32_t, std::int32_t, Core*, const CharacterValue&,
                                                     std::string_view),
                &ReleaseSkillCharacterAction::Action, this, index, triggerType, core, param, param2);
    AbstractSkill* skill = param.skill;
    if (core == nullptr || skill == nullptr || skill->Data() == nullptr) {
        return;
    }
    BaseCore* target = skill->Target();
    // No request is made for a skill without a living target, as the repeat would have nobody to
    // hit.
    if (target == nullptr || target->IsDead()) {
        return;
    }
    const SkillData* data = skill->Data();
    // Packed as "template_target_unique", for instance "3001_2_57". The ship is sent as an index
    // because a pointer has no meaning in text.
    Request(index, triggerType, core,
            std::to_string(data->templateId) + "_" + std::to_string(target->Index()) + "_" +
                std::to_string(data->uniqueId),
            "");
}

void ReleaseSkillCharacterAction::Action(std::int32_t index, Core* core, std::int64_t seed, const std::string& param,
                                         const std::string& param2) {
    VOR_HOOK_AS(
        void(ReleaseSkillCharacterAction::*)(std::int32_t, Core*, std::int64_t, const std::string&, const std::string&),
        &ReleaseSkillCharacterAction::Action, this, index, core, seed, param, param2);
    if (core == nullptr || core->Device() == nullptr) {
        return;
    }
    const auto parts = talenttext::Split(param, '_');
    // All three parts must be present, though only the template and the target index are read
    // below.
    if (parts.size() != 3) {
        return;
    }
    auto templateId = text::ParseInt32(parts[0]);
    auto targetIndex = text::ParseInt32(parts[1]);
    if (!templateId || !targetIndex) {
        return;
    }
    DeviceData* device = core->Device()->GetCommonDeviceCoreByTemplate(*templateId);
    Core* target = ShipByIndex(core, *targetIndex);
    // The target is checked once more, since it may have died or left between the request and this
    // call.
    if (device == nullptr || device->Skill() == nullptr || target == nullptr || target->IsDead()) {
        return;
    }
    SkillIndexQueue indexes;
    // In a network battle the skill indexes arrive in param2, joined with underscores; in a local
    // one they are taken from the battle facade.
    if (IsNetwork(core)) {
        for (const std::string& part : talenttext::Split(param2, '_')) {
            if (auto value = text::ParseInt32(part)) {
                // An unreadable part is logged and left out, and the remaining parts are still
                // used in their order.
                indexes.push_back(*value);
            } else {
                log::Error("ReleaseSkillCharacterAction.Action : int.TryParse error : " + part);
                log::Error("ReleaseSkillCharacterAction.Action : int.TryParse error param2 : " + param2);
            }
        }
    } else {
        indexes = IBattleFacade::Instance().GetSkillIndexs(device);
    }
    // The skill starts from this ship's own transform. The prefix keeps the name distinct from the
    // device's own, and a device without a name gives just the prefix.
    core->ReleaseSkill("Clone-" + device->name.value_or(""), device->Skill(), core->transform(), target,
                       std::move(indexes));
}

ReleaseUavCharacterAction::ReleaseUavCharacterAction(std::string_view actionParam) {
    // An unreadable parameter counts as 0, which gives a fraction of 0 and the text "0.00".
    const double millionths = text::ParseFloat(actionParam).value_or(0.0f);
    m_percent = static_cast<float>(millionths) * kMillionths;
    // Built from the raw millionths and not from m_percent, so rounding in the single-precision
    // product cannot reach the text. 500000 becomes "0.50".
    m_percentStr = TwoDecimals(millionths);
}

void ReleaseUavCharacterAction::Action(std::int32_t index, std::int32_t triggerType, Core* core,
                                       const CharacterValue& param, std::string_view param2) {
    VOR_HOOK_AS(
        void(ReleaseUavCharacterAction::*)(std::int32_t, std::int32_t, Core*, const CharacterValue&, std::string_view),
        &ReleaseUavCharacterAction::Action, this, index, triggerType, core, param, param2);
    if (core != nullptr && core->Drone() != nullptr && !core->Drone()->IsEmpty()) {
        Request(index, triggerType, core, m_percentStr, std::string(param2));
    }
}

void ReleaseUavCharacterAction::Action(std::int32_t index, Core* core, std::int64_t seed, const std::string& param,
                                       const std::string& param2) {
    VOR_HOOK_AS(
        void(ReleaseUavCharacterAction::*)(std::int32_t, Core*, std::int64_t, const std::string&, const std::string&),
        &ReleaseUavCharacterAction::Action, this, index, core, seed, param, param2);
    if (core == nullptr || core->Drone() == nullptr) {
        return;
    }
    auto source = text::ParseInt32(param);
    auto added = text::ParseInt32(param2);
    // Both texts must be whole numbers; otherwise the call is logged and no drones are released.
    if (!source || !added) {
        log::Error("ReleaseUavCharacterAction.Action : Exception(not a whole number : " + param + " " + param2 +
                   ") : ");
        return;
    }
    if (core->Drone()->IsEmpty()) {
        return;
    }
    // Only the sign of the seed matters here: above zero the call goes without m_percent,
    // otherwise m_percent is handed over as well.
    if (seed > 0) {
        core->Drone()->ReleaseAddition(*source, *added);
    } else {
        core->Drone()->ReleaseAddition(m_percent, *source, *added);
    }
}

BuffToCoreCharacterAction::BuffToCoreCharacterAction(std::string_view actionParam) {
    ParseBuff(actionParam);
}

void BuffToCoreCharacterAction::Action(std::int32_t index, std::int32_t triggerType, Core* core,
                                       const CharacterValue& param, std::string_view param2) {
    VOR_HOOK_AS(
        void(BuffToCoreCharacterAction::*)(std::int32_t, std::int32_t, Core*, const CharacterValue&, std::string_view),
        &BuffToCoreCharacterAction::Action, this, index, triggerType, core, param, param2);
    // This buff goes to the ship named by the event, so an event without a living ship sends
    // nothing.
    if (core != nullptr && param.ship != nullptr && !param.ship->IsDead()) {
        Request(index, triggerType, core, std::to_string(param.ship->Index()), "");
    }
}

void BuffToCoreCharacterAction::Action(std::int32_t index, Core* core, std::int64_t seed, const std::string& param,
                                       const std::string& param2) {
    VOR_HOOK_AS(
        void(BuffToCoreCharacterAction::*)(std::int32_t, Core*, std::int64_t, const std::string&, const std::string&),
        &BuffToCoreCharacterAction::Action, this, index, core, seed, param, param2);
    // Parsed before the null checks, which is harmless because only param is read; an unreadable
    // index ends the call below.
    auto targetIndex = text::ParseInt32(param);
    if (core == nullptr || m_buff == nullptr || !targetIndex) {
        return;
    }
    Core* target = ShipByIndex(core, *targetIndex);
    if (target == nullptr || target->IsDead()) {
        return;
    }
    if (BufferTrigger* holder = target->GetBufferTrigger(true)) {
        // Here the source and the receiver differ: core gives the buff and target gets it, through
        // the target's own holder.
        holder->ApplyBuffer(core, target, m_buff.get(), m_number, index, BuffAction::Character, 0);
    }
}

void MsgCharacterAction::Action(std::int32_t index, Core* core, std::int64_t seed, const std::string& param,
                                const std::string& param2) {
    VOR_HOOK_AS(void(MsgCharacterAction::*)(std::int32_t, Core*, std::int64_t, const std::string&, const std::string&),
                &MsgCharacterAction::Action, this, index, core, seed, param, param2);
    // m_show decides whether the name is displayed; without a message view the call does nothing.
    if (core != nullptr && m_show && core->Msg() != nullptr) {
        core->Msg()->Queue(m_characterName);
    }
}

void MsgCharacterAction::Action(std::int32_t index, std::int32_t triggerType, Core* core, const CharacterValue& param,
                                std::string_view param2) {
    VOR_HOOK_AS(void(MsgCharacterAction::*)(std::int32_t, std::int32_t, Core*, const CharacterValue&, std::string_view),
                &MsgCharacterAction::Action, this, index, triggerType, core, param, param2);
    if (core != nullptr && m_show && core->Msg() != nullptr) {
        core->Msg()->Queue(m_characterName);
    }
}

// --- row ---

CharacterCombine::CharacterCombine(std::int32_t index, std::string name, const RAData& data,
                                   std::unique_ptr<BaseCharacterTrigger> trigger,
                                   std::unique_ptr<BaseCharacterAction> action)
    : m_index(index),
      m_triggerType(data.trigger),
      m_trigger(std::move(trigger)),
      m_action(std::move(action)),
      m_count(data.max),
      m_limit(data.max != 0),
      m_rate(data.rate),
      m_show(data.show),
      m_characterName(std::move(name)) {}

bool CharacterCombine::IsValide() const {
    VOR_HOOK(&CharacterCombine::IsValide, this);
    // A roll equal to m_rate still passes, so a higher rate means a better chance. Each call draws
    // a new number, so call it once per attempt.
    return GameMathf::Next(SeedType::None) <= m_rate;
}

bool CharacterCombine::Activate(CharacterTrigger type, Core* core, std::string_view triggerParam,
                                const CharacterValue& valueParam, std::string_view valueParam2) {
    VOR_HOOK_AS(
        bool(CharacterCombine::*)(CharacterTrigger, Core*, std::string_view, const CharacterValue&, std::string_view),
        &CharacterCombine::Activate, this, type, core, triggerParam, valueParam, valueParam2);
    // The order matters: the trigger is tested only while the row is allowed, and the chance is
    // rolled only when the condition holds. Events that don't concern the row thus draw no random
    // number.
    const bool allow = IsAllow();
    const bool condition = allow && m_trigger->CheckCondition(type, core, triggerParam);
    const bool chance = condition && IsValide();
    if (!chance) {
        if (m_action->CharacterId == kWatchedTrait && m_index == 1 && type == CharacterTrigger::DamageAfter &&
            m_count > 0) {
            // The three flags print as 0 or 1 and show which stage refused: "1 1 0" means the row
            // was allowed, the condition held and the roll failed.
            log::Error("Character.Activate:" + std::to_string(kWatchedTrait) + " " +
                       std::to_string(core != nullptr ? core->Index() : -1) + " " + std::to_string(allow) + " " +
                       std::to_string(condition) + " " + std::to_string(chance));
        }
        return false;
    }
    // The count is not lowered here, since this only starts the action; that happens in the other
    // overload when the effect is carried out.
    m_action->Action(m_index, m_triggerType, core, valueParam, valueParam2);
    // Runs even if the action returned early without a request, so an interval trigger starts
    // waiting again either way.
    m_trigger->Reset();
    return true;
}

bool CharacterCombine::Activate(std::int32_t index, std::int32_t trigger, Core* core, std::int64_t seed,
                                const std::string& param, const std::string& param2) {
    VOR_HOOK_AS(bool(CharacterCombine::*)(std::int32_t, std::int32_t, Core*, std::int64_t, const std::string&,
                                          const std::string&),
                &CharacterCombine::Activate, this, index, trigger, core, seed, param, param2);
    // Both numbers must match, so a call meant for another row, or for the same index with a
    // different trigger, is ignored. Condition and chance are not tested again.
    if (index != m_index || trigger != m_triggerType) {
        return false;
    }
    m_action->Action(index, core, seed, param, param2);
    // Lowered for unlimited rows too. A row whose maximum is 0 goes to -1 and below, and the
    // constructor has set m_limit to false for it.
    --m_count;
    if (core != nullptr && m_show && core->Msg() != nullptr) {
        core->Msg()->Queue(m_characterName);
    }
    return true;
}

// --- trait ---

Character::Character(std::shared_ptr<const CharacterData> data, bool isNet) : m_data(std::move(data)) {
    (void)isNet;
    // Without data the trait simply has no rows: both Valide overloads loop over nothing and Check
    // answers false.
    if (m_data == nullptr) {
        return;
    }
    const auto& rows = m_data->Rads();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const RAData* row = rows[i].get();
        if (row == nullptr) {
            continue;
        }
        auto trigger = CharacterFactory::CreateTrigger(row->trigger, row->triggerPar1, row->triggerPar2);
        auto action = CharacterFactory::CreateAction(row->action, row->actionParam);
        // The factory returns null for numbers it doesn't know. Dropping such rows here is what
        // lets CharacterCombine use its trigger and action without null checks.
        if (trigger == nullptr || action == nullptr) {
            continue;
        }
        action->CharacterId = m_data->characterId;
        action->CharacterTypeId = m_data->characterTypeId;
        // Only this action type carries a display flag and a name of its own, and the factory call
        // does not receive them.
        if (auto* none = dynamic_cast<NoneCharacterAction*>(action.get())) {
            none->Show = row->show;
            none->CharacterName = m_data->name;
        }
        // The stored index is the row's position in the data, not in m_combines. If row 1 is
        // dropped, row 2 still answers to index 2.
        m_combines.push_back(std::make_unique<CharacterCombine>(static_cast<std::int32_t>(i), m_data->name, *row,
                                                                std::move(trigger), std::move(action)));
    }
}

void Character::Valide(CharacterTrigger type, Core* core, std::string_view triggerParam,
                       const CharacterValue& valueParam, std::string_view param2) {
    VOR_HOOK_AS(void(Character::*)(CharacterTrigger, Core*, std::string_view, const CharacterValue&, std::string_view),
                &Character::Valide, this, type, core, triggerParam, valueParam, param2);
    // Every row sees the event and decides for itself, so one event can fire several rows, in data
    // order.
    for (const auto& combine : m_combines) {
        combine->Activate(type, core, triggerParam, valueParam, param2);
    }
}

void Character::Valide(std::int32_t index, std::int32_t trigger, Core* core, std::int64_t seed,
                       const std::string& param, const std::string& param2) {
    VOR_HOOK_AS(
        void(Character::*)(std::int32_t, std::int32_t, Core*, std::int64_t, const std::string&, const std::string&),
        &Character::Valide, this, index, trigger, core, seed, param, param2);
    // Row indexes are unique within a trait, so at most one row acts on the call.
    for (const auto& combine : m_combines) {
        combine->Activate(index, trigger, core, seed, param, param2);
    }
}

bool Character::Check(std::int32_t id) const {
    return m_data != nullptr && m_data->characterId == id;
}

BaseCharacterAction* Character::GetAction(std::int32_t index, std::int32_t trigger) const {
    VOR_HOOK(&Character::GetAction, this, index, trigger);
    if (index < 0 || static_cast<std::size_t>(index) >= m_combines.size()) {
        return nullptr;
    }
    const CharacterCombine& row = *m_combines[static_cast<std::size_t>(index)];
    // The action remains owned by its row, so the pointer must not outlive this trait.
    return row.TriggerType() == trigger ? row.Action() : nullptr;
}

std::shared_ptr<BufferData> Character::GetBufferData(std::int32_t buffId) const {
    VOR_HOOK(&Character::GetBufferData, this, buffId);
    for (const auto& combine : m_combines) {
        // Actions that hold no buffs may return null here and are passed over.
        const auto* buffs = combine->Action()->GetBufferData();
        if (buffs == nullptr) {
            continue;
        }
        for (const auto& buff : *buffs) {
            if (buff != nullptr && buff->id == buffId) {
                // The first match in row order wins. The result shares ownership, so it stays
                // valid even after the trait is gone.
                return buff;
            }
        }
    }
    return nullptr;
}

// --- factory ---

std::unique_ptr<BaseCharacterTrigger> CharacterFactory::CreateTrigger(std::int32_t trigger, std::int32_t param1,
                                                                      std::int32_t param2) {
    VOR_HOOK(&CharacterFactory::CreateTrigger, trigger, param1, param2);
    // Only the health and energy cases use this fraction; speed and distance take param1 as a
    // plain number.
    const float threshold = static_cast<float>(param1) * kMillionths;
    switch (trigger) {
    case 1:
        return std::make_unique<HPCharacterTrigger>(threshold, true);
    case 2:
        return std::make_unique<HPCharacterTrigger>(threshold, false);
    case 3:
        return std::make_unique<SpeedCharacterTrigger>(param1, true);
    case 4:
        return std::make_unique<SpeedCharacterTrigger>(param1, false);
    case 5:
        // Energy runs the other way round from health: the lower number means "at most" and the
        // higher one "at least".
        return std::make_unique<EnergyCharacterTrigger>(threshold, false);
    case 6:
        return std::make_unique<EnergyCharacterTrigger>(threshold, true);
    case 7:
        // The data gives milliseconds while the clock counts seconds, so 2500 becomes 2.5.
        return std::make_unique<IntervalCharacterTrigger>(static_cast<float>(param1) / 1000.0f);
    case 8:
        // Fires before damage is dealt; number 12 builds the same class for the event after it.
        return std::make_unique<DamageCharacterTrigger>(true);
    case 9:
        // Fires when no enemy is within the distance, and number 10 when at least one is.
        return std::make_unique<DistanceCharacterTrigger>(param1, true);
    case 10:
        return std::make_unique<DistanceCharacterTrigger>(param1, false);
    case 11:
        return std::make_unique<BattleStartCharacterTrigger>();
    case 12:
        return std::make_unique<DamageCharacterTrigger>(false);
    case 13:
        return std::make_unique<ReleaseSkillCharacterTrigger>(param1);
    case 14:
        return std::make_unique<ReleaseUavCharacterTrigger>();
    case 15:
        return std::make_unique<HitCharacterTrigger>();
    default:
        // Not an error for the caller: the Character constructor skips the row and goes on with
        // the next.
        return nullptr;
    }
}

std::unique_ptr<BaseCharacterAction> CharacterFactory::CreateAction(std::int32_t action,
                                                                    std::string_view actionParam) {
    VOR_HOOK(&CharacterFactory::CreateAction, action, actionParam);
    switch (action) {
    case 0:
        return std::make_unique<NoneCharacterAction>();
    case 1:
    case 2:
        // Both numbers share one class, which keeps the number as its type to tell applying from
        // removing.
        return std::make_unique<BuffCharacterAction>(actionParam, action);
    case 3:
        return std::make_unique<ShieldCharacterAction>();
    case 4:
        return std::make_unique<InjuryTransferCharacterAction>(actionParam);
    case 5:
        return std::make_unique<ReleaseSkillCharacterAction>(actionParam);
    case 6:
        return std::make_unique<ReleaseUavCharacterAction>(actionParam);
    case 7:
        return std::make_unique<BuffToCoreCharacterAction>(actionParam);
    default:
        return nullptr;
    }
}

} // namespace vor
