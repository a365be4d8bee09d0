/*
 * Splits a ship trait into small polymorphic objects: a trigger that judges an event and an action
 * that carries out the result, joined in a row. Character holds the rows of one trait, and
 * CharacterFactory declares the calls that make triggers and actions from plain numbers and text.
 * Event and confirmation use separate overloads at each level: Valide on the trait, Activate on
 * the row, Action on the action. Ownership runs downwards through unique pointers, from trait to
 * row to trigger and action, so raw pointers handed out by the accessors are borrowed and end with
 * the trait.
 */
#pragma once
// One character trait of a ship: rows of a trigger (a test on a battle event or the ship's
// state) and an action. A passing row runs the action's local half, which asks the battle
// mode; only the confirmation runs the confirmed half and counts a use.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/rules/FightResourceFactory.h"
#include "platform/engine/core/Object.h"

namespace vor {

class AbstractSkill;
class BufferData;
class BufferTrigger;
class CharacterData;
class Core;
class RAData;

// The battle events offered to the traits.
enum class CharacterTrigger : std::int32_t {
    // The numbers are spelled out because triggers also travel as plain 32-bit integers, in Sync
    // and in the confirming overloads. Inserting a name must not shift the others.
    Normal = 0,
    DamageBefore = 1,
    DamageAfter = 2,
    Radar = 3,
    FightBegin = 4,
    ReleaseSkill = 5,
    ReleaseUav = 6,
    Hit = 7,
};

// What an event carries besides its text: a damage split, the ship hit or the skill released.
struct CharacterValue {
    // All three pointers are borrowed and default to null, so an event fills in just what it has.
    // The once-a-second tick and FightBegin pass an empty value, which means a reader has to test
    // a pointer before using it.
    const std::array<std::int32_t, 3>* damage = nullptr;
    Core* ship = nullptr;
    AbstractSkill* skill = nullptr;
};

// --- triggers ---

class BaseCharacterTrigger {
public:
    // Rows delete their trigger through a pointer to this base, so the destructor has to be
    // virtual for members such as the text in ReleaseSkillCharacterTrigger to be released.
    virtual ~BaseCharacterTrigger() = default;
    // Not const, because a trigger may keep state between calls, as the interval timer does. One
    // trigger object therefore belongs to one row and is not shared between ships.
    virtual bool CheckCondition(CharacterTrigger type, Core* core, std::string_view param) = 0;
    // Empty by default, so a trigger without a restartable state needs no override. Of the
    // triggers here, IntervalCharacterTrigger is the one that replaces it.
    virtual void Reset() {}
};

// The threshold and the rule are set once by the constructor; m_hp is working state that starts at
// 0, whatever the ship's hull is at that time.
class HPCharacterTrigger final : public BaseCharacterTrigger {
public:
    HPCharacterTrigger(float percent, bool rule) : m_percent(percent), m_rule(rule) {}
    bool CheckCondition(CharacterTrigger type, Core* core, std::string_view param) override;

private:
    float m_percent;
    bool m_rule;
    float m_hp = 0.0f;
};

class SpeedCharacterTrigger final : public BaseCharacterTrigger {
public:
    SpeedCharacterTrigger(std::int32_t speed, bool rule) : m_speed(speed), m_rule(rule) {}
    bool CheckCondition(CharacterTrigger type, Core* core, std::string_view param) override;

private:
    // A whole number, unlike the float percent of the hull and energy triggers, so no fraction of
    // a speed can be given as the threshold.
    std::int32_t m_speed;
    bool m_rule;
    std::int32_t m_curSpeed = 0;
};

class EnergyCharacterTrigger final : public BaseCharacterTrigger {
public:
    EnergyCharacterTrigger(float percent, bool rule) : m_percent(percent), m_rule(rule) {}
    bool CheckCondition(CharacterTrigger type, Core* core, std::string_view param) override;

private:
    float m_percent;
    bool m_rule;
    float m_energy = 0.0f;
};

// Real time, not the battle clock: a paused or sped-up battle does not stretch it.
class IntervalCharacterTrigger final : public BaseCharacterTrigger {
public:
    // Explicit, so that a bare float is not silently turned into a trigger. The timer member
    // starts at 0 before the constructor body runs.
    explicit IntervalCharacterTrigger(float interval);
    bool CheckCondition(CharacterTrigger type, Core* core, std::string_view param) override;
    void Reset() override;

private:
    float m_interval;
    float m_timer = 0.0f;
};

class DamageCharacterTrigger final : public BaseCharacterTrigger {
public:
    explicit DamageCharacterTrigger(bool rule) : m_rule(rule) {}
    bool CheckCondition(CharacterTrigger type, Core* core, std::string_view param) override;

private:
    bool m_rule;
};

class DistanceCharacterTrigger final : public BaseCharacterTrigger {
public:
    DistanceCharacterTrigger(std::int32_t distance, bool rule) : m_distance(distance), m_rule(rule) {}
    bool CheckCondition(CharacterTrigger type, Core* core, std::string_view param) override;

private:
    std::int32_t m_distance;
    bool m_rule;
    std::int32_t m_count = 0;
};

class BattleStartCharacterTrigger final : public BaseCharacterTrigger {
public:
    bool CheckCondition(CharacterTrigger type, Core* core, std::string_view param) override;
};

class ReleaseSkillCharacterTrigger final : public BaseCharacterTrigger {
public:
    // Events bring their parameter as text, so the number is converted once here and not at each
    // check: mark 12 is kept as "12", without padding or sign.
    explicit ReleaseSkillCharacterTrigger(std::int32_t mark) : m_mark(std::to_string(mark)) {}
    bool CheckCondition(CharacterTrigger type, Core* core, std::string_view param) override;

private:
    std::string m_mark;
};

class ReleaseUavCharacterTrigger final : public BaseCharacterTrigger {
public:
    bool CheckCondition(CharacterTrigger type, Core* core, std::string_view param) override;
};

class HitCharacterTrigger final : public BaseCharacterTrigger {
public:
    // The event type alone decides. Ship and text are ignored, so a null ship or an empty text
    // changes nothing, and no state is kept between hits.
    bool CheckCondition(CharacterTrigger type, Core*, std::string_view) override {
        return type == CharacterTrigger::Hit;
    }
};

// --- actions ---

class BaseCharacterAction {
public:
    // Actions are held and deleted through this base by CharacterCombine, hence the virtual
    // destructor.
    virtual ~BaseCharacterAction() = default;
    // The confirmed half.
    virtual void Action(std::int32_t index, Core* core, std::int64_t seed, const std::string& param,
                        const std::string& param2) = 0;
    // The local half.
    virtual void Action(std::int32_t index, std::int32_t triggerType, Core* core, const CharacterValue& param,
                        std::string_view param2) = 0;

    // The flag decides, not the size of the list: null means the action deals in no buffs, while a
    // raised flag with nothing parsed gives a pointer to an empty list. The list belongs to the
    // action, so the pointer must not outlive it.
    const std::vector<std::shared_ptr<BufferData>>* GetBufferData() const {
        return m_hasBuffs ? &m_buffList : nullptr;
    }
    void PreloadRes(std::string_view resName, FightResourceType type);

    // Both ids stay 0 until whoever makes the action sets them; no constructor in this header
    // takes them.
    std::int32_t CharacterId = 0;
    std::int32_t CharacterTypeId = 0;

protected:
    // Protected and const: derived actions can send a request, but sending one cannot change the
    // action's ordinary members.
    void Request(std::int32_t index, std::int32_t triggerType, Core* core, const std::string& param,
                 const std::string& param2) const;
    // "id_stacks" into m_buff and m_number, the definition into the buff list.
    void ParseBuff(std::string_view param);

    // Shared pointers let a caller of GetBufferData keep a single definition after the action and
    // its list are gone.
    std::vector<std::shared_ptr<BufferData>> m_buffList;
    bool m_hasBuffs = false;
    std::shared_ptr<BufferData> m_buff;
    std::int32_t m_number = 0;
};

class NoneCharacterAction final : public BaseCharacterAction {
public:
    void Action(std::int32_t index, Core* core, std::int64_t seed, const std::string& param,
                const std::string& param2) override;
    void Action(std::int32_t index, std::int32_t triggerType, Core* core, const CharacterValue& param,
                std::string_view param2) override;

    // Public and without a constructor, so these two are filled in after creation, unlike the
    // private pair that MsgCharacterAction takes in its constructor.
    bool Show = false;
    std::string CharacterName;
};

class BuffCharacterAction final : public BaseCharacterAction {
public:
    // The type is passed beside the text, so the same class can serve several kinds of buff
    // action. Its own timer and fired flag are per action, and so per row.
    BuffCharacterAction(std::string_view actionParam, std::int32_t type);
    void Action(std::int32_t index, Core* core, std::int64_t seed, const std::string& param,
                const std::string& param2) override;
    void Action(std::int32_t index, std::int32_t triggerType, Core* core, const CharacterValue& param,
                std::string_view param2) override;

    // Traits whose removal the server keeps for itself in a networked battle.
    static bool KeepsRemoval(std::int32_t characterTypeId);

private:
    engine::Ref<BufferTrigger> m_trigger;
    std::int32_t m_type;
    float m_timer = 0.0f;
    bool m_fired = false;
};

// Has no fields and no constructor of its own, so anything that varies between uses must arrive
// with the call or lie in the base class.
class ShieldCharacterAction final : public BaseCharacterAction {
public:
    void Action(std::int32_t index, Core* core, std::int64_t seed, const std::string& param,
                const std::string& param2) override;
    void Action(std::int32_t index, std::int32_t triggerType, Core* core, const CharacterValue& param,
                std::string_view param2) override;
};

class InjuryTransferCharacterAction final : public BaseCharacterAction {
public:
    explicit InjuryTransferCharacterAction(std::string_view actionParam);
    void Action(std::int32_t index, Core* core, std::int64_t seed, const std::string& param,
                const std::string& param2) override;
    void Action(std::int32_t index, std::int32_t triggerType, Core* core, const CharacterValue& param,
                std::string_view param2) override;

private:
    std::int32_t m_type = 0;
    float m_percent = 0.0f;
};

class ReleaseSkillCharacterAction final : public BaseCharacterAction {
public:
    explicit ReleaseSkillCharacterAction(std::string_view actionParam);
    void Action(std::int32_t index, Core* core, std::int64_t seed, const std::string& param,
                const std::string& param2) override;
    void Action(std::int32_t index, std::int32_t triggerType, Core* core, const CharacterValue& param,
                std::string_view param2) override;

private:
    float m_percent = 0.0f;
};

class ReleaseUavCharacterAction final : public BaseCharacterAction {
public:
    explicit ReleaseUavCharacterAction(std::string_view actionParam);
    void Action(std::int32_t index, Core* core, std::int64_t seed, const std::string& param,
                const std::string& param2) override;
    void Action(std::int32_t index, std::int32_t triggerType, Core* core, const CharacterValue& param,
                std::string_view param2) override;
    // Returns a reference into the action, so a caller that outlives the trait must copy the text.
    const std::string& PercentText() const { return m_percentStr; }

private:
    float m_percent = 0.0f;
    std::string m_percentStr;
};

class BuffToCoreCharacterAction final : public BaseCharacterAction {
public:
    explicit BuffToCoreCharacterAction(std::string_view actionParam);
    void Action(std::int32_t index, Core* core, std::int64_t seed, const std::string& param,
                const std::string& param2) override;
    void Action(std::int32_t index, std::int32_t triggerType, Core* core, const CharacterValue& param,
                std::string_view param2) override;
};

class MsgCharacterAction final : public BaseCharacterAction {
public:
    // The name is taken by value and moved into place, so a temporary costs no extra copy.
    MsgCharacterAction(std::string param, bool show) : m_characterName(std::move(param)), m_show(show) {}
    void Action(std::int32_t index, Core* core, std::int64_t seed, const std::string& param,
                const std::string& param2) override;
    void Action(std::int32_t index, std::int32_t triggerType, Core* core, const CharacterValue& param,
                std::string_view param2) override;

private:
    std::string m_characterName;
    bool m_show;
};

// --- rows, traits, factory ---

class CharacterCombine {
public:
    // Takes over both objects. The trigger must not be null, since Reset calls it without a test.
    // The data comes by reference and no member keeps a link to it.
    CharacterCombine(std::int32_t index, std::string name, const RAData& data,
                     std::unique_ptr<BaseCharacterTrigger> trigger, std::unique_ptr<BaseCharacterAction> action);

    BaseCharacterAction* Action() const { return m_action.get(); }
    std::int32_t TriggerType() const { return m_triggerType; }
    std::int32_t Index() const { return m_index; }
    // Not limited, or the count has not gone below 0: N + 1 confirmed firings for max N.
    bool IsAllow() const { return !m_limit || m_count >= 0; }
    bool IsValide() const;
    // The event side: the trigger text is for the test, while the value and second text are for
    // the action's local half.
    bool Activate(CharacterTrigger type, Core* core, std::string_view triggerParam, const CharacterValue& valueParam,
                  std::string_view valueParam2);
    // The confirming side: index and trigger identify the row, and the seed comes from the caller,
    // so it is not drawn here.
    bool Activate(std::int32_t index, std::int32_t trigger, Core* core, std::int64_t seed, const std::string& param,
                  const std::string& param2);
    void Reset() { m_trigger->Reset(); }

private:
    std::int32_t m_index;
    std::int32_t m_triggerType;
    std::unique_ptr<BaseCharacterTrigger> m_trigger;
    std::unique_ptr<BaseCharacterAction> m_action;
    // Matters just while m_limit is set. At 0 the row is still allowed and at -1 it is refused;
    // with m_limit off, -1 is allowed too.
    std::int32_t m_count;
    bool m_limit;
    float m_rate;
    bool m_show;
    std::string m_characterName;
};

class Character {
public:
    Character(std::shared_ptr<const CharacterData> data, bool isNet);

    void Valide(CharacterTrigger type, Core* core, std::string_view triggerParam, const CharacterValue& valueParam,
                std::string_view param2);
    void Valide(std::int32_t index, std::int32_t trigger, Core* core, std::int64_t seed, const std::string& param,
                const std::string& param2);
    // The controller asks this before it passes on a confirmation or looks up an action, so the id
    // given must be a trait's and not a row's index.
    bool Check(std::int32_t id) const;
    BaseCharacterAction* GetAction(std::int32_t index, std::int32_t trigger) const;
    std::shared_ptr<BufferData> GetBufferData(std::int32_t buffId) const;
    const std::vector<std::unique_ptr<CharacterCombine>>& Combines() const { return m_combines; }

private:
    // Shared and const: several ships may hold the same trait definition, so changing state
    // belongs in the rows.
    std::shared_ptr<const CharacterData> m_data;
    // Each row lives in its own allocation, so its address stays the same when the vector grows.
    std::vector<std::unique_ptr<CharacterCombine>> m_combines;
};

class CharacterFactory {
public:
    // The caller owns the result. Both parameters are whole numbers, although some triggers store
    // a float.
    static std::unique_ptr<BaseCharacterTrigger> CreateTrigger(std::int32_t trigger, std::int32_t param1,
                                                               std::int32_t param2);
    static std::unique_ptr<BaseCharacterAction> CreateAction(std::int32_t action, std::string_view actionParam);
};

} // namespace vor
