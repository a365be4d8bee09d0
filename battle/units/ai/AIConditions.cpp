/*
 * Decides the conditions a ship's AI can ask about: its own state, its attack target, its radar
 * contacts, the armies in the scene, and the clock. Fields hands a node's settings to a visitor
 * under fixed names and ends with the base class. OnCalculate picks the ship or list to look at,
 * leaves with "not met" when a needed part is missing, and tests one value or flag. Several nodes
 * keep results between evaluations, such as a last target, a cached count, a timer or the deaths
 * already reported. Their answer therefore depends on earlier calls as well as on the present
 * state.
 */
#include "battle/units/ai/AIConditions.h"

#include <algorithm>
#include <cmath>

#include "battle/rules/FightMessage.h"
#include "battle/rules/GameMathf.h"
#include "battle/rules/ISceneRoot.h"
#include "battle/rules/Optimize.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/units/ai/AIContent.h"
#include "battle/units/effects/BufferTrigger.h"
#include "battle/units/ships/AIController.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/DefenseController.h"
#include "battle/units/ships/DeviceController.h"
#include "battle/units/ships/DroneController.h"
#include "battle/units/ships/EngineController.h"
#include "battle/units/ships/RadarController.h"
#include "battle/units/ships/ShipExtensions.h"
#include "platform/engine/core/Time.h"
#include "platform/events/EventBus.h"
#include "platform/hook/Hook.h"

namespace vor::AINamespace {

namespace {

// A default-constructed result stands for "not met". A met condition gives OBJECT_TRUE, or the
// game object of the matching ship in nodes that pass one on.
const AIObject kNotMet{};

AIObject Met(bool met) {
    return met ? AIResult::OBJECT_TRUE : kNotMet;
}

// The attack target when it is a ship; a drone or no target gives none.
Core* TargetShip(Core* core) {
    // GetAttackTarget gives the base type, and static_cast checks nothing at run time, so the type
    // test has to stand before the cast. Nodes that accept a drone as target call GetAttackTarget
    // themselves instead of coming through here.
    ShipCore* t = core != nullptr ? core->GetAttackTarget() : nullptr;
    return t != nullptr && t->Type() == CoreType::Ship ? static_cast<Core*>(t) : nullptr;
}

// Turns the camp setting into the ship to examine. Null covers three cases at once: no evaluating
// ship, no ship as target, and a camp value with no case. Callers therefore need just one null
// test before they read the result.
Core* Subject(Core* core, AICamp camp) {
    if (core == nullptr) {
        return nullptr;
    }
    switch (camp) {
    case AICamp::Self:
        return core;
    case AICamp::Target:
        return TargetShip(core);
    }
    return nullptr; // a value outside the enumeration
}

// Keeps the visited name and enum type identical in the nodes whose camp is an AICamp. Nodes that
// choose among the sides of the battle use the Camp enumeration and visit it themselves, even
// where their field is also named camp.
void CampField(FieldVisitor& v, AICamp& camp) {
    EnumField(v, "camp", "AINamespace.AICamp", camp);
}

// Both bounds count, so 3 lies in the range 3 to 5. If lo is greater than hi, no value passes.
bool Inclusive(std::int32_t v, std::int32_t lo, std::int32_t hi) {
    return lo <= v && v <= hi;
}
// Neither bound counts: a range of 3 to 5 accepts just 4, and 4 to 5 accepts nothing. Swapping
// this for Inclusive changes when a node fires at its limits.
bool Strict(std::int32_t v, std::int32_t lo, std::int32_t hi) {
    return lo < v && v < hi;
}

// Truncated percentage; a maximum of 0 gives 0.
std::int32_t Percent(std::int32_t current, std::int32_t maximum) {
    // Tested before the division, because 0.0f / 0.0f is NaN and has no meaningful integer value.
    if (maximum == 0) {
        return 0;
    }
    // The operands become floats before dividing; integer division would give 0 for a current
    // value below the maximum. For example, 1 of 3 gives 33.3 and then 33, and 199 of 200 gives
    // 99, so 100 is reached at the full amount and not shortly before it.
    return GameMathf::TruncateToInt(static_cast<float>(current) / static_cast<float>(maximum) * 100.0f);
}

} // namespace

// --- state flags ---

#define VOR_FLAG_BODY(T, TEST)                                                                                         \
    void T::Fields(FieldVisitor& v) {                                                                                  \
        VOR_HOOK(&T::Fields, this, v);                                                                                 \
        CampField(v, camp);                                                                                            \
        ConditionNode::Fields(v);                                                                                      \
    }                                                                                                                  \
    AIObject T::OnCalculate(Core* core) {                                                                              \
        VOR_HOOK(&T::OnCalculate, this, core);                                                                         \
        Core* s = Subject(core, camp);                                                                                 \
        if (s == nullptr || s->Properties() == nullptr) {                                                              \
            return kNotMet;                                                                                            \
        }                                                                                                              \
        Properties& p = *s->Properties();                                                                              \
        return Met(TEST);                                                                                              \
    }
// The test expression runs after the subject and its Properties are known to exist, so it can use
// p directly. SafeState is the one negated flag, and Running compares a preference instead of
// reading a flag. IssueCommands changes what it reads: std::exchange returns the flag and clears
// it, so one command is reported by one evaluation, and a second node looking at the same ship
// afterwards finds it false. That is why p is not const here.
VOR_FLAG_BODY(BeFocusFire, p.isConverge)
VOR_FLAG_BODY(BeLockedToTarget, p.isBeLocked)
VOR_FLAG_BODY(BeTraction, p.isTraction)
VOR_FLAG_BODY(Hiding, p.isHiding)
VOR_FLAG_BODY(LockTarget, p.isLocking)
VOR_FLAG_BODY(SafeState, !p.isBeMuzzleLocked)
VOR_FLAG_BODY(Transition, p.isTransitioning)
VOR_FLAG_BODY(Running, p.combatPreferences == CombatPreferences::Guerrilla)
VOR_FLAG_BODY(HaveShieldProtect, p.isShieldProtecting)
VOR_FLAG_BODY(IssueCommands, std::exchange(p.issueCommand, false))
#undef VOR_FLAG_BODY

void NoTarget::Fields(FieldVisitor& v) {
    VOR_HOOK(&NoTarget::Fields, this, v);
    CampField(v, camp);
    ConditionNode::Fields(v);
}

AIObject NoTarget::OnCalculate(Core* core) {
    VOR_HOOK(&NoTarget::OnCalculate, this, core);
    if (core == nullptr) {
        return kNotMet;
    }
    // Asks GetAttackTarget directly, so a ship attacking a drone does have a target here.
    // TargetShip would report none for it.
    if (camp == AICamp::Self) {
        return Met(core->GetAttackTarget() == nullptr);
    }
    // For the target camp the question moves one step on: does the ship being attacked have a
    // target of its own? Without a ship as target there is nobody to ask, and the result is "not
    // met".
    Core* t = camp == AICamp::Target ? TargetShip(core) : nullptr;
    return Met(t != nullptr && t->GetAttackTarget() == nullptr);
}

// These tests look at the evaluating ship itself and have no camp. Properties must exist even for
// tests that read only a controller, and the void cast keeps those expansions free of an unused
// variable warning. Since p is const, a test cannot alter the flags through it.
#define VOR_PLAIN_BODY(T, TEST)                                                                                        \
    AIObject T::OnCalculate(Core* core) {                                                                              \
        VOR_HOOK(&T::OnCalculate, this, core);                                                                         \
        if (core == nullptr || core->Properties() == nullptr) {                                                        \
            return kNotMet;                                                                                            \
        }                                                                                                              \
        const Properties& p = *core->Properties();                                                                     \
        (void)p;                                                                                                       \
        return Met(TEST);                                                                                              \
    }
// Tests that go through AI() or Device() check that pointer inside the expression, because the
// macro body vouches just for the core and its Properties. EnemyAtSide is met when the weapons of
// either wing have a target.
VOR_PLAIN_BODY(AcceptAssistsRequest, p.supportActionType == SupportActionType::Assist)
VOR_PLAIN_BODY(AcceptCureRequest, p.supportActionType == SupportActionType::Cure)
VOR_PLAIN_BODY(AcceptChangeTargetRequest, p.isAcceptChangeTarget)
VOR_PLAIN_BODY(SelfDiscipline, core->AI() != nullptr && core->AI()->SelfDiscipline())
VOR_PLAIN_BODY(HasTarget, core->GetAttackTarget() != nullptr)
VOR_PLAIN_BODY(EnemyAtFront, core->Device() != nullptr && core->Device()->HasWeaponContrllerTarget(SpaceshipPart::Bow))
VOR_PLAIN_BODY(EnemyAtSide,
               core->Device() != nullptr && (core->Device()->HasWeaponContrllerTarget(SpaceshipPart::LeftWing) ||
                                             core->Device()->HasWeaponContrllerTarget(SpaceshipPart::RightWing)))
#undef VOR_PLAIN_BODY

void ReceiveCommand::Fields(FieldVisitor& v) {
    VOR_HOOK(&ReceiveCommand::Fields, this, v);
    // This camp is a side of the battle (Camp), not the Self or Target choice of AICamp, so
    // CampField does not fit here.
    EnumField(v, "camp", "Logic.Fight.Camp", camp);
    EnumField(v, "cmd", "Logic.Fight.FightCommand", cmd);
    ConditionNode::Fields(v);
}

AIObject ReceiveCommand::OnCalculate(Core* core) {
    VOR_HOOK(&ReceiveCommand::OnCalculate, this, core);
    if (core == nullptr || core->Properties() == nullptr) {
        return kNotMet;
    }
    // A match with either received command is enough, whether it sits in the own slot or in the
    // rivalry slot.
    return Met(cmd == core->Properties()->receiveOwnCommand || cmd == core->Properties()->receiveRivalryCommand);
}

// --- buffs ---

void BuffCondition::Fields(FieldVisitor& v) {
    VOR_HOOK(&BuffCondition::Fields, this, v);
    CampField(v, camp);
    EnumField(v, "changeState", "AINamespace.ChangeState", changeState);
    // StoresTrigger decides whether this name is visited, so the list of visited fields can differ
    // between derived conditions. When present, it comes after changeState and before the base
    // fields.
    if (StoresTrigger()) {
        v.Empty("bufferTrigger", "Logic.Fight.BufferTrigger", false);
    }
    ConditionNode::Fields(v);
}

// Shared evaluation for the buff conditions. This method finds the trigger to ask, and the derived
// class supplies through Kinds the buff numbers that count as an increase or a decrease. One
// active kind is enough.
AIObject BuffCondition::OnCalculate(Core* core) {
    VOR_HOOK(&BuffCondition::OnCalculate, this, core);
    if (core != nullptr && camp == AICamp::Self) {
        m_bufferTrigger = core->GetBufferTrigger(false);
    } else if (core != nullptr && camp == AICamp::Target) {
        // With no attack target, m_bufferTrigger is left as it was, so the trigger found by an
        // earlier evaluation goes on answering for as long as its handle still yields one.
        if (ShipCore* t = core->GetAttackTarget()) { // a ship or a drone
            m_bufferTrigger = t->GetBufferTrigger(false);
        }
    }
    const BufferTrigger* trigger = m_bufferTrigger.get();
    // changeState is checked here because BuffKinds::Of treats everything other than increase as a
    // decrease. Without this test an unknown value would be answered from the decrease list.
    if (trigger == nullptr || (changeState != ChangeState::increase && changeState != ChangeState::decrease)) {
        return kNotMet;
    }
    // An empty span skips the loop, so a class without kinds comes out as "not met".
    for (const std::int32_t kind : Kinds(changeState)) {
        if (trigger->IsExits(static_cast<BufferType>(kind))) {
            return AIResult::OBJECT_TRUE;
        }
    }
    return kNotMet;
}

namespace {

// The increase and decrease kinds of one class.
struct BuffKinds {
    // Both arrays have room for two kinds, and n says how many are in use. A 0 in an unused slot
    // is filler that the span leaves out, so it is not looked up as a buff number.
    std::int32_t up[2];
    std::int32_t down[2];
    std::size_t n;
    // The span points into this object and copies nothing. With {110, 0}, {210, 0} and n = 1,
    // increase yields just 110 and any other state just 210.
    std::span<const std::int32_t> Of(ChangeState s) const { return {s == ChangeState::increase ? up : down, n}; }
};

} // namespace

// The table is static because the returned span refers to its arrays; an ordinary local would be
// gone by the time BuffCondition::OnCalculate walks the span.
#define VOR_BUFF_KINDS(T, U1, U2, D1, D2, N)                                                                           \
    std::span<const std::int32_t> T::Kinds(ChangeState state) const {                                                  \
        VOR_HOOK(&T::Kinds, this, state);                                                                              \
        static constexpr BuffKinds kinds{{U1, U2}, {D1, D2}, N};                                                       \
        return kinds.Of(state);                                                                                        \
    }
// Reads as increase kinds, decrease kinds, count. KineHurt set to increase is met by buff 101 or
// 104, and set to decrease by 201 or 204. The two interval conditions share one pair, with 216 as
// the increase and 119 as the decrease. Life and SkillInterval have a count of 0, so neither state
// can be met.
VOR_BUFF_KINDS(KineHurt, 101, 104, 201, 204, 2)
VOR_BUFF_KINDS(HotHurt, 102, 105, 202, 205, 2)
VOR_BUFF_KINDS(ElectHurt, 103, 106, 203, 206, 2)
VOR_BUFF_KINDS(KineResis, 107, 113, 207, 218, 2)
VOR_BUFF_KINDS(HotResis, 108, 114, 208, 219, 2)
VOR_BUFF_KINDS(ElectResis, 109, 115, 209, 220, 2)
VOR_BUFF_KINDS(HitState, 111, 121, 211, 221, 2)
VOR_BUFF_KINDS(EvasiveRise, 112, 122, 212, 222, 2)
VOR_BUFF_KINDS(MoveSpeed, 110, 0, 210, 0, 1)
VOR_BUFF_KINDS(DeviceInterval, 216, 0, 119, 0, 1)
VOR_BUFF_KINDS(MuzzleInterval, 216, 0, 119, 0, 1)
VOR_BUFF_KINDS(Life, 0, 0, 0, 0, 0)
VOR_BUFF_KINDS(SkillInterval, 0, 0, 0, 0, 0)
#undef VOR_BUFF_KINDS

// --- measurements ---

void Damaged::Fields(FieldVisitor& v) {
    VOR_HOOK(&Damaged::Fields, this, v);
    CampField(v, camp);
    // The part is held as a plain integer and cast to SpaceshipPart during evaluation, hence
    // v.Enum here and EnumField for the typed enumerations.
    v.Enum("part", "Logic.Fight.SpaceshipPart", part);
    v.Int("minNumber", minNumber);
    v.Int("maxNumber", maxNumber);
    v.Int("currentNumber", currentNumber);
    v.Int("defaultNumber", defaultNumber);
    ConditionNode::Fields(v);
}

// Measures one part of the subject as a whole percentage of that part's maximum. With 45 of 60
// left the value is 75, which meets a range of 50 to 75 because both ends count.
AIObject Damaged::OnCalculate(Core* core) {
    VOR_HOOK(&Damaged::OnCalculate, this, core);
    Core* s = Subject(core, camp);
    const SpaceshipData* d = s != nullptr ? s->Data() : nullptr;
    if (d == nullptr) {
        return kNotMet;
    }
    // Cleared first so that a part without a case below does not reuse the figures of the previous
    // evaluation. It then counts as 0 of 0, which Percent turns into 0, and a range that includes
    // 0 is met.
    currentNumber = 0;
    defaultNumber = 0;
    switch (static_cast<SpaceshipPart>(part)) {
    case SpaceshipPart::Core:
        defaultNumber = d->maxHp;
        currentNumber = d->curHp();
        break;
    case SpaceshipPart::Bow:
        defaultNumber = d->maxBowLife;
        currentNumber = d->curBowLife;
        break;
    case SpaceshipPart::Poop:
        defaultNumber = d->maxPoopLife;
        currentNumber = d->curPoopLife;
        break;
    case SpaceshipPart::LeftWing:
        defaultNumber = d->maxLeftWingLife;
        currentNumber = d->curLeftWingLife;
        break;
    case SpaceshipPart::RightWing:
        defaultNumber = d->maxRightWingLife;
        currentNumber = d->curRightWingLife;
        break;
    }
    // Clamping keeps a value outside the normal span usable: 120 of 100 counts as 100 and still
    // meets a range of 90 to 100, and a negative amount counts as 0.
    const std::int32_t v = std::clamp(Percent(currentNumber, defaultNumber), 0, 100);
    return Met(Inclusive(v, minNumber, maxNumber));
}

void WholeDamaged::Fields(FieldVisitor& v) {
    VOR_HOOK(&WholeDamaged::Fields, this, v);
    CampField(v, camp);
    // The bounds are fractions of the whole, not percentages, so 0.5 means half. The total is
    // visited as well, which lets a positive stored value act as the divisor.
    v.Float("min", min);
    v.Float("max", max);
    v.Float("total", total);
    ConditionNode::Fields(v);
}

AIObject WholeDamaged::OnCalculate(Core* core) {
    VOR_HOOK(&WholeDamaged::OnCalculate, this, core);
    // Starts from the record of the previous evaluation, so a ship without a ship target goes on
    // being judged by the record used last. Before any record has been found the result is "not
    // met".
    const SpaceshipData* record = m_targetship;
    if (core != nullptr && camp == AICamp::Self) {
        record = core->Data();
    } else if (Core* t = TargetShip(core); t != nullptr) {
        record = t->Data();
    }
    if (record == nullptr) {
        return kNotMet;
    }
    // The total follows the record: a new subject gets its own (a stored total holds for the first).
    if (m_targetship != nullptr && record != m_targetship) {
        total = -1.0f;
    }
    m_targetship = record;
    // The negated comparison also catches NaN, which a plain total <= 0 would let through. It
    // covers the -1 marker set above too, so the sum is worked out again after the record changes.
    // A total that is already positive is kept.
    if (!(total > 0.0f)) {
        total = static_cast<float>(record->maxBowLife + record->maxHp + record->maxLeftWingLife +
                                   record->maxRightWingLife + record->maxPoopLife);
    }
    // Tested a second time because the five maxima can add up to 0, and the division below needs a
    // positive divisor.
    if (!(total > 0.0f)) {
        return kNotMet;
    }
    // The parts are pooled before the comparison, so a wrecked wing can be offset by an intact
    // bow. With 150 points left of 600 the value is 0.25, which meets a range of 0.2 to 0.3.
    const float v = static_cast<float>(record->curBowLife + record->curHp() + record->curLeftWingLife +
                                       record->curRightWingLife + record->curPoopLife) /
                    total;
    return Met(min <= v && v <= max);
}

// For nodes that compare one integer with two bounds. The last measured value, currentNumber, is
// visited along with the settings.
#define VOR_RANGE_FIELDS(T)                                                                                            \
    void T::Fields(FieldVisitor& v) {                                                                                  \
        VOR_HOOK(&T::Fields, this, v);                                                                                 \
        CampField(v, camp);                                                                                            \
        v.Int("minNumber", minNumber);                                                                                 \
        v.Int("maxNumber", maxNumber);                                                                                 \
        v.Int("currentNumber", currentNumber);                                                                         \
        ConditionNode::Fields(v);                                                                                      \
    }
VOR_RANGE_FIELDS(EnergyStock)
VOR_RANGE_FIELDS(BulletStock)
VOR_RANGE_FIELDS(FightingConformIndex)
VOR_RANGE_FIELDS(UAVCount)
#undef VOR_RANGE_FIELDS

AIObject EnergyStock::OnCalculate(Core* core) {
    VOR_HOOK(&EnergyStock::OnCalculate, this, core);
    Core* s = Subject(core, camp);
    if (s == nullptr || s->Data() == nullptr) {
        return kNotMet;
    }
    // currentNumber is a whole percentage. The bounds are exclusive, so a range of 0 to 100 is met
    // by neither an empty nor a full store; including a full one takes a maxNumber above 100.
    currentNumber = Percent(s->Data()->curEnergy(), s->Data()->maxEnergy);
    return Met(Strict(currentNumber, minNumber, maxNumber));
}

AIObject BulletStock::OnCalculate(Core* core) {
    VOR_HOOK(&BulletStock::OnCalculate, this, core);
    Core* s = Subject(core, camp);
    if (s == nullptr || s->Device() == nullptr) {
        return kNotMet;
    }
    // The device controller already delivers a percentage, so Percent is not applied again. The
    // same exclusive bounds as in EnergyStock hold.
    currentNumber = s->Device()->GetSkillStackPercent();
    return Met(Strict(currentNumber, minNumber, maxNumber));
}

AIObject FightingConformIndex::OnCalculate(Core* core) {
    VOR_HOOK(&FightingConformIndex::OnCalculate, this, core);
    return kNotMet;
}

AIObject UAVCount::OnCalculate(Core* core) {
    VOR_HOOK(&UAVCount::OnCalculate, this, core);
    if (core == nullptr) {
        return kNotMet;
    }
    // Every camp other than Self is taken as the target, unlike in Subject, which gives no ship
    // for a value outside the enumeration.
    Core* s = camp == AICamp::Self ? core : TargetShip(core);
    // Without a ship or a drone controller the stored count stays as it was and is still tested
    // below, so this node can be met by the count of an earlier evaluation.
    if (s != nullptr && s->Drone() != nullptr) {
        currentNumber = s->Drone()->GetUAVCount();
    }
    return Met(Strict(currentNumber, minNumber, maxNumber));
}

// GET names the DroneController method that supplies the number, and TEST names the function that
// applies the bounds. Both nodes read the evaluating ship's own drones and have no camp setting.
#define VOR_DRONES_BODY(T, GET, TEST)                                                                                  \
    void T::Fields(FieldVisitor& v) {                                                                                  \
        VOR_HOOK(&T::Fields, this, v);                                                                                 \
        v.Int("minNumber", minNumber);                                                                                 \
        v.Int("maxNumber", maxNumber);                                                                                 \
        v.Int("currentNumber", currentNumber);                                                                         \
        ConditionNode::Fields(v);                                                                                      \
    }                                                                                                                  \
    AIObject T::OnCalculate(Core* core) {                                                                              \
        VOR_HOOK(&T::OnCalculate, this, core);                                                                         \
        if (core == nullptr || core->Drone() == nullptr) {                                                             \
            return kNotMet;                                                                                            \
        }                                                                                                              \
        currentNumber = core->Drone()->GET();                                                                          \
        return Met(TEST(currentNumber, minNumber, maxNumber));                                                         \
    }
// The two nodes treat their limits differently. With bounds of 1 and 3, the damaged count must be
// exactly 2, while the destroyed count may be 1, 2 or 3.
VOR_DRONES_BODY(UAVDamagedCount, GetDamagedCount, Strict)
VOR_DRONES_BODY(UAVDestroyCount, GetUAVDestroyCount, Inclusive)
#undef VOR_DRONES_BODY

#define VOR_OUTPUT_BODY(T, FIELD)                                                                                      \
    void T::Fields(FieldVisitor& v) {                                                                                  \
        VOR_HOOK(&T::Fields, this, v);                                                                                 \
        CampField(v, camp);                                                                                            \
        v.Int("number", number);                                                                                       \
        ConditionNode::Fields(v);                                                                                      \
    }                                                                                                                  \
    AIObject T::OnCalculate(Core* core) {                                                                              \
        VOR_HOOK(&T::OnCalculate, this, core);                                                                         \
        Core* s = Subject(core, camp);                                                                                 \
        return Met(s != nullptr && s->Data() != nullptr && number < s->Data()->FIELD);                                 \
    }
VOR_OUTPUT_BODY(CureOutput, cureOutput)
VOR_OUTPUT_BODY(DamageOutput, totalDamage)
VOR_OUTPUT_BODY(DestroyNumber, destroyNumber)
#undef VOR_OUTPUT_BODY

void SpeedConformIndex::Fields(FieldVisitor& v) {
    VOR_HOOK(&SpeedConformIndex::Fields, this, v);
    CampField(v, camp);
    v.Int("minNumber", minNumber);
    v.Int("maxNumber", maxNumber);
    ConditionNode::Fields(v);
}

AIObject SpeedConformIndex::OnCalculate(Core* core) {
    VOR_HOOK(&SpeedConformIndex::OnCalculate, this, core);
    Core* s = Subject(core, camp);
    if (s == nullptr || s->Engine() == nullptr) {
        return kNotMet;
    }
    currentNumber = s->Engine()->currSpeed();
    // The integer bounds are widened to float and are both exclusive. A ship at speed 0 therefore
    // does not meet a range that starts at 0; the range has to start below 0 to include it.
    return Met(static_cast<float>(minNumber) < currentNumber && currentNumber < static_cast<float>(maxNumber));
}

void TargetShieldHp::Fields(FieldVisitor& v) {
    VOR_HOOK(&TargetShieldHp::Fields, this, v);
    v.Int("Min", Min);
    v.Int("Max", Max);
    ConditionNode::Fields(v);
}

AIObject TargetShieldHp::OnCalculate(Core* core) {
    VOR_HOOK(&TargetShieldHp::OnCalculate, this, core);
    // Reads the defense of the evaluating ship, not that of its attack target. An empty defense is
    // rejected before its value is compared, so a range starting at 0 does not match it.
    if (core == nullptr || core->Defense() == nullptr || core->Defense()->IsEmpty()) {
        return kNotMet;
    }
    return Met(Inclusive(core->Defense()->GetCurHpPrec(), Min, Max));
}

void TargetBlood::Fields(FieldVisitor& v) {
    VOR_HOOK(&TargetBlood::Fields, this, v);
    CampField(v, camp);
    v.Int("MinPercent", MinPercent);
    v.Int("MaxPercent", MaxPercent);
    ConditionNode::Fields(v);
}

AIObject TargetBlood::OnCalculate(Core* core) {
    VOR_HOOK(&TargetBlood::OnCalculate, this, core);
    // As in UAVCount, every camp other than Self means the target. TargetShip accepts a null core,
    // so one null test below covers both branches.
    Core* s = core != nullptr && camp == AICamp::Self ? core : TargetShip(core);
    if (s == nullptr) {
        return kNotMet;
    }
    // HpPercent is scaled by 100 to match the integer bounds but is not truncated. A ship at 49.6
    // meets neither 0 to 49 nor 50 to 100, whereas Damaged would cut such a value to 49. Adjoining
    // ranges should share a bound if no value may fall between them.
    const float v = s->HpPercent() * 100.0f;
    return Met(static_cast<float>(MinPercent) <= v && v <= static_cast<float>(MaxPercent));
}

void HowManyEnemyAttacked::Fields(FieldVisitor& v) {
    VOR_HOOK(&HowManyEnemyAttacked::Fields, this, v);
    CampField(v, camp);
    EnumField(v, "type", "AINamespace.HowManyEnemyAttacked+EnemyType", type);
    v.Int("minNumber", minNumber);
    v.Int("maxNumber", maxNumber);
    v.Int("currentNumber", currentNumber);
    ConditionNode::Fields(v);
}

// Counts who is attacking the subject, so with the Target camp it tells how many are on the ship
// this core is fighting.
AIObject HowManyEnemyAttacked::OnCalculate(Core* core) {
    VOR_HOOK(&HowManyEnemyAttacked::OnCalculate, this, core);
    Core* s = Subject(core, camp);
    if (s == nullptr) {
        return kNotMet;
    }
    // With 2 ships and 3 UAVs attacking, the three settings give 5, 2 and 3 in the order of the
    // cases. A type without a case leaves the previous currentNumber to be tested.
    switch (type) {
    case EnemyType::ContainUAV:
        currentNumber = s->OnBeAttackByHowMuchSpaceship() + s->OnBeAttackByHowMuchUAV();
        break;
    case EnemyType::DontcontainUAV:
        currentNumber = s->OnBeAttackByHowMuchSpaceship();
        break;
    case EnemyType::UAV:
        currentNumber = s->OnBeAttackByHowMuchUAV();
        break;
    }
    return Met(Inclusive(currentNumber, minNumber, maxNumber));
}

void Distance::Fields(FieldVisitor& v) {
    VOR_HOOK(&Distance::Fields, this, v);
    v.Bool("isGreater", isGreater);
    v.Int("distance", distance);
    ConditionNode::Fields(v);
}

AIObject Distance::OnCalculate(Core* core) {
    VOR_HOOK(&Distance::OnCalculate, this, core);
    // The base type is enough here, so a drone as attack target is measured as well as a ship.
    ShipCore* t = core != nullptr ? core->GetAttackTarget() : nullptr;
    if (t == nullptr) {
        return kNotMet;
    }
    const float d = engine::Vector3::Distance(core->transform()->position(), t->transform()->position());
    const auto limit = static_cast<float>(distance);
    // Both comparisons are strict. At exactly the set distance neither setting is met, so a pair
    // of nodes, one greater and one less, leaves that single value to neither.
    return Met(isGreater ? d > limit : d < limit);
}

void TargetDirection::Fields(FieldVisitor& v) {
    VOR_HOOK(&TargetDirection::Fields, this, v);
    EnumField(v, "driect", "AINamespace.TargetDirection+TargetDriectionType", driect);
    ConditionNode::Fields(v);
}

AIObject TargetDirection::OnCalculate(Core* core) {
    VOR_HOOK(&TargetDirection::OnCalculate, this, core);
    ShipCore* t = core != nullptr ? core->GetAttackTarget() : nullptr;
    if (t == nullptr) {
        return kNotMet;
    }
    // The two vectors are members and are refreshed only when per5Frame says so. Evaluations in
    // between work with the stored vectors, so the answer can lag behind a quick turn.
    if (Optimize::per5Frame()) {
        linepoint = t->transform()->position() - core->transform()->position();
        forw = core->transform()->forward();
    }
    // This is the y component of the cross product of the forward vector and the line to the
    // target, so its sign gives the side and height plays no part. Facing (0, 0, 1) with the
    // target at offset (5, 0, 0) gives 5, which is Right; offset (-5, 0, 0) gives -5, which is
    // Left. A target straight ahead or straight behind gives 0 and meets neither.
    const float y = forw.z * linepoint.x - forw.x * linepoint.z;
    switch (driect) {
    case TargetDriectionType::Left:
        return Met(y < 0.0f);
    case TargetDriectionType::Right:
        return Met(y > 0.0f);
    }
    return kNotMet;
}

void ArrivePoint::Fields(FieldVisitor& v) {
    VOR_HOOK(&ArrivePoint::Fields, this, v);
    v.Float("a", a);
    v.Float("b", b);
    v.Float("c", c);
    v.Int("radius", radius);
    ConditionNode::Fields(v);
}

AIObject ArrivePoint::OnCalculate(Core* core) {
    VOR_HOOK(&ArrivePoint::OnCalculate, this, core);
    // A dead ship does not arrive, even when it lies inside the radius.
    if (core == nullptr || core->IsDead()) {
        return kNotMet;
    }
    engine::Vector3 p = core->transform()->position();
    // Changes a local copy, not the ship. Flattening both points leaves a distance in the
    // horizontal plane: a ship at (3, 50, 4) is 5 away from the point a = 0, c = 0. Since the
    // comparison is strict, a radius of 5 is not met and a radius of 6 is.
    p.y = 0.0f;
    return Met(engine::Vector3::Distance(p, {a, 0.0f, c}) < static_cast<float>(radius));
}

void SpecialArea::Fields(FieldVisitor& v) {
    VOR_HOOK(&SpecialArea::Fields, this, v);
    CampField(v, camp);
    EnumField(v, "type", "AINamespace.SpecialArea+AreaType", type);
    ConditionNode::Fields(v);
}

void SpaceshipType::Fields(FieldVisitor& v) {
    VOR_HOOK(&SpaceshipType::Fields, this, v);
    CampField(v, camp);
    v.Enum("spaceshipType", "Logic.Fight.SpaceshipType", spaceshipType);
    ConditionNode::Fields(v);
}

AIObject SpaceshipType::OnCalculate(Core* core) {
    VOR_HOOK(&SpaceshipType::OnCalculate, this, core);
    Core* s = Subject(core, camp);
    // The setting is compared with the subType of the ship's data, the same number that
    // CompareSpaceshipLevel uses for ranking.
    return Met(s != nullptr && s->Data() != nullptr && s->Data()->subType == spaceshipType);
}

void CompareSpaceshipLevel::Fields(FieldVisitor& v) {
    VOR_HOOK(&CompareSpaceshipLevel::Fields, this, v);
    EnumField(v, "compareType", "AINamespace.CompareSpaceshipLevel+CompareType", compareType);
    ConditionNode::Fields(v);
}

AIObject CompareSpaceshipLevel::OnCalculate(Core* core) {
    VOR_HOOK(&CompareSpaceshipLevel::OnCalculate, this, core);
    if (core == nullptr || core->Data() == nullptr) {
        return kNotMet;
    }
    Core* t = TargetShip(core);
    // Keeps the last ship target in m_enemy. A different target replaces it, and when there is no
    // ship target at the moment the comparison goes on with the remembered one, as long as that
    // handle still yields a ship.
    if (!m_enemy || (t != nullptr && t != m_enemy.get())) {
        m_enemy = t;
    } else {
        t = m_enemy.get();
    }
    if (t == nullptr || t->Data() == nullptr) {
        return kNotMet;
    }
    const std::int32_t own = core->Data()->subType;
    const std::int32_t other = t->Data()->subType;
    // The setting describes the evaluating ship in relation to the other one. With an own subType
    // of 3 against 2, Bigger is met; with 2 against 3, Less is.
    switch (compareType) {
    case CompareType::Bigger:
        return Met(other < own);
    case CompareType::Equals:
        return Met(other == own);
    case CompareType::Less:
        return Met(own < other);
    }
    return kNotMet;
}

// --- the battle and the fleets ---

void ShipCountOfRadar::Fields(FieldVisitor& v) {
    VOR_HOOK(&ShipCountOfRadar::Fields, this, v);
    CampField(v, camp);
    v.Int("MinCount", MinCount);
    v.Int("MaxCount", MaxCount);
    ConditionNode::Fields(v);
}

AIObject ShipCountOfRadar::OnCalculate(Core* core) {
    VOR_HOOK(&ShipCountOfRadar::OnCalculate, this, core);
    if (core == nullptr || core->Radar() == nullptr) {
        return kNotMet;
    }
    // Stays 0 for a camp without a branch, and that meets a range starting at 0.
    std::int32_t n = 0;
    if (camp == AICamp::Self) {
        // Takes the size of the radar list as it stands. Entries are not checked for a ship that
        // still exists, as ShipCountOfFireRange does.
        n = static_cast<std::int32_t>(core->Radar()->GetOwnSpaceShips().size());
    } else if (camp == AICamp::Target) {
        n = static_cast<std::int32_t>(core->Radar()->GetEnemySpaceShips().size());
    }
    return Met(Inclusive(n, MinCount, MaxCount));
}

void ShipCountOfFightScene::Fields(FieldVisitor& v) {
    VOR_HOOK(&ShipCountOfFightScene::Fields, this, v);
    CampField(v, camp);
    v.Int("MinCount", MinCount);
    v.Int("MaxCount", MaxCount);
    ConditionNode::Fields(v);
}

AIObject ShipCountOfFightScene::OnCalculate(Core* core) {
    VOR_HOOK(&ShipCountOfFightScene::OnCalculate, this, core);
    ISceneRoot* gm = core != nullptr ? core->GM() : nullptr;
    // An unknown camp is rejected here, because the conditional below would take everything other
    // than Self as the rivalry side.
    if (gm == nullptr || (camp != AICamp::Self && camp != AICamp::Target)) {
        return kNotMet;
    }
    // Self reads the player's counter and Target the rivalry's. The side that the evaluating core
    // belongs to does not enter into it.
    return Met(Inclusive(camp == AICamp::Self ? gm->PlayerSurplus() : gm->RivalrySurplus(), MinCount, MaxCount));
}

namespace {

// Returns a pointer to the radar's own list without copying it. Null means there is no radar,
// which callers can tell apart from a radar that sees nobody.
const RadarController::InfoList<Core>* Contacts(Core* core, bool own) {
    if (core == nullptr || core->Radar() == nullptr) {
        return nullptr;
    }
    return own ? &core->Radar()->GetOwnSpaceShips() : &core->Radar()->GetEnemySpaceShips();
}

} // namespace

void ShipCountOfBattle::Fields(FieldVisitor& v) {
    VOR_HOOK(&ShipCountOfBattle::Fields, this, v);
    v.Int("MinCount", MinCount);
    v.Int("MaxCount", MaxCount);
    EnumField(v, "camp", "Logic.Fight.Camp", camp);
    ConditionNode::Fields(v);
}

AIObject ShipCountOfBattle::OnCalculate(Core* core) {
    VOR_HOOK(&ShipCountOfBattle::OnCalculate, this, core);
    ISceneRoot* gm = core != nullptr ? core->GM() : nullptr;
    if (gm == nullptr) {
        return kNotMet;
    }
    // Worked on as an integer so that a stored value outside the enumeration can be detected
    // before it is used as a Camp.
    int use = static_cast<int>(camp);
    if (use < 0 || use > static_cast<int>(Camp::EnemyOnly)) {
        use = m_lastCamp; // the list of the previous evaluation
    }
    // Remains null if the remembered camp does not name a list either, for example when no valid
    // camp has been evaluated yet.
    const CoreList* list = nullptr;
    switch (static_cast<Camp>(use)) {
    case Camp::Own:
        list = &gm->GetUniteArmy(core->GoObject());
        break;
    case Camp::Enemy:
        list = &gm->GetOppositionArmy(core->GoObject());
        break;
    case Camp::EnemyOnly:
        list = &gm->GetOppositionArmyOnly(core->GoObject());
        break;
    // The scene has one neutral army, so both neutral camps count the same ships.
    case Camp::SelfNeutrality:
    case Camp::RivalryNeutral:
        list = &gm->GetNeutralArmy(core->GoObject());
        break;
    }
    if (list == nullptr) {
        return kNotMet;
    }
    // Recorded only after a list was found, so an unusable value does not replace the last usable
    // one.
    m_lastCamp = use;
    return Met(Inclusive(static_cast<std::int32_t>(list->size()), MinCount, MaxCount));
}

void ShipCountOfDistance::Fields(FieldVisitor& v) {
    VOR_HOOK(&ShipCountOfDistance::Fields, this, v);
    v.Int("distance", distance);
    v.Int("minCount", minCount);
    v.Int("maxCount", maxCount);
    ConditionNode::Fields(v);
}

AIObject ShipCountOfDistance::OnCalculate(Core* core) {
    VOR_HOOK(&ShipCountOfDistance::OnCalculate, this, core);
    ISceneRoot* gm = core != nullptr ? core->GM() : nullptr;
    const float now = engine::Time::realtimeSinceStartup();
    // The count walks the whole opposing army, so it is repeated only after more than half a
    // second. After a count at 10.0 an evaluation at 10.3 reuses it, and one at 10.6 counts again.
    // m_counted forces the first count whatever value the timer starts with.
    if (gm != nullptr && (!m_counted || now - tmpTimer > 0.5f)) {
        const CoreList& army = gm->GetOppositionArmy(core->GoObject());
        // Begins with the full army and takes away the ships beyond the distance. A ship exactly
        // at the limit stays in the count, and so does an entry whose reference yields no ship,
        // since nothing can be measured for it.
        auto n = static_cast<std::int32_t>(army.size());
        const engine::Vector3 here = core->transform()->position();
        for (const auto& ref : army) {
            if (Core* c = ref.get(); c != nullptr && engine::Vector3::Distance(here, c->transform()->position()) >
                                                         static_cast<float>(distance)) {
                --n;
            }
        }
        tmpConditionCount = n;
        tmpTimer = now;
        m_counted = true;
    }
    // m_counted keeps an uncounted number from passing as a real 0. Once a count exists it goes on
    // answering between recounts, and also when no scene root is available.
    return Met(m_counted && Inclusive(tmpConditionCount, minCount, maxCount));
}

void ShipCountOfFireRange::Fields(FieldVisitor& v) {
    VOR_HOOK(&ShipCountOfFireRange::Fields, this, v);
    CampField(v, camp);
    v.Int("MinCount", MinCount);
    v.Int("MaxCount", MaxCount);
    ConditionNode::Fields(v);
}

AIObject ShipCountOfFireRange::OnCalculate(Core* core) {
    VOR_HOOK(&ShipCountOfFireRange::OnCalculate, this, core);
    int use = static_cast<int>(camp);
    // 0 selects the own contacts and 1 the enemy's. Any other value falls back to the camp of the
    // last successful evaluation, and a negative one there means there is no list to use.
    if (use != 0 && use != 1) {
        use = m_lastCamp;
    }
    const auto* list = use >= 0 ? Contacts(core, use == 0) : nullptr;
    // The order matters: a non-null list proves that core is not null, because Contacts returns
    // null for a null core. Only then may core->Device() be read.
    if (list == nullptr || core->Device() == nullptr) {
        return kNotMet;
    }
    m_lastCamp = use;
    const float range = core->Device()->GetCommonMaxWeaponRange();
    const engine::Vector3 here = core->transform()->position();
    std::int32_t n = 0;
    for (const auto& info : *list) {
        // Both the entry and the ship it refers to may be empty, so each is checked before its
        // position is read.
        Core* c = info != nullptr ? info->iObject.get() : nullptr;
        // A ship exactly at the maximum range counts as within reach.
        if (c != nullptr && engine::Vector3::Distance(here, c->transform()->position()) <= range) {
            ++n;
        }
    }
    return Met(Inclusive(n, MinCount, MaxCount));
}

void SpaceshipLeftNumber::Fields(FieldVisitor& v) {
    VOR_HOOK(&SpaceshipLeftNumber::Fields, this, v);
    EnumField(v, "campType", "Logic.Fight.Camp", campType);
    v.Int("minNumber", minNumber);
    v.Int("maxNumber", maxNumber);
    v.Empty("l", "Logic.Fight.RadarInfo", true);
    v.Bool("init", init);
    ConditionNode::Fields(v);
}

AIObject SpaceshipLeftNumber::OnCalculate(Core* core) {
    VOR_HOOK(&SpaceshipLeftNumber::OnCalculate, this, core);
    if (core == nullptr) {
        return kNotMet;
    }
    const RadarController::InfoList<Core>* list = nullptr;
    // Five camps fold onto the two radar lists: the own neutral camp joins the own side, and the
    // other three read the enemy contacts.
    switch (campType) {
    case Camp::SelfNeutrality:
    case Camp::Own:
        list = Contacts(core, true);
        break;
    case Camp::Enemy:
    case Camp::RivalryNeutral:
    case Camp::EnemyOnly:
        list = Contacts(core, false);
        break;
    }
    // No list counts as 0 ships, so without a radar a range starting at 0 is met. ShipCountOfRadar
    // answers "not met" in the same situation.
    const auto v = list != nullptr ? static_cast<std::int32_t>(list->size()) : 0;
    return Met(Inclusive(v, minNumber, maxNumber));
}

void SpaceshipBeDestroy::Fields(FieldVisitor& v) {
    VOR_HOOK(&SpaceshipBeDestroy::Fields, this, v);
    EnumField(v, "campType", "Logic.Fight.Camp", campType);
    v.Int("minNumber", minNumber);
    v.Int("maxNumber", maxNumber);
    v.Int("currentNumber", currentNumber);
    ConditionNode::Fields(v);
}

AIObject SpaceshipBeDestroy::OnCalculate(Core* core) {
    VOR_HOOK(&SpaceshipBeDestroy::OnCalculate, this, core);
    ISceneRoot* gm = core != nullptr ? core->GM() : nullptr;
    if (gm == nullptr) {
        return kNotMet;
    }
    // The scene counts losses per player and rivalry, while campType is relative to the evaluating
    // ship. For a core that IsEnemy reports as hostile the two counters change places: its Own
    // reads the rivalry's losses and its Enemy the player's.
    const bool rival = ShipExtensions::IsEnemy(core);
    switch (campType) {
    case Camp::Own:
        currentNumber = rival ? gm->RivalryBeDestoryed() : gm->PlayerBeDestoryed();
        break;
    case Camp::Enemy:
    case Camp::EnemyOnly:
        currentNumber = rival ? gm->PlayerBeDestoryed() : gm->RivalryBeDestoryed();
        break;
    // The scene's two loss counters belong to the warring sides, so the neutral camps leave at
    // once, even if the range includes 0.
    case Camp::SelfNeutrality:
    case Camp::RivalryNeutral:
        return kNotMet;
    default:
        break; // keeps the stored count
    }
    return Met(Inclusive(currentNumber, minNumber, maxNumber));
}

void UAVNumber::Fields(FieldVisitor& v) {
    VOR_HOOK(&UAVNumber::Fields, this, v);
    EnumField(v, "campType", "Logic.Fight.Camp", campType);
    v.Int("minNumber", minNumber);
    v.Int("maxNumber", maxNumber);
    v.Bool("init", init);
    ConditionNode::Fields(v);
}

AIObject UAVNumber::OnCalculate(Core* core) {
    VOR_HOOK(&UAVNumber::OnCalculate, this, core);
    if (core == nullptr) {
        return kNotMet;
    }
    // Works in two steps: SearchArmy picks the radar list and TotalNumber adds up the drones on
    // it. A missing radar ends as a total of 0, which a range starting at 0 accepts.
    return Met(Inclusive(TotalNumber(SearchArmy(core)), minNumber, maxNumber));
}

const RadarController::InfoList<Core>& UAVNumber::SearchArmy(Core* core) {
    VOR_HOOK(&UAVNumber::SearchArmy, this, core);
    // Lets the method return a reference when there is no list. It is static so that the reference
    // stays valid after the return. Camps other than Own, Enemy and EnemyOnly end up here as well.
    static const RadarController::InfoList<Core> none;
    const RadarController::InfoList<Core>* list = nullptr;
    if (campType == Camp::Own) {
        list = Contacts(core, true);
    } else if (campType == Camp::Enemy || campType == Camp::EnemyOnly) {
        list = Contacts(core, false);
    }
    return list != nullptr ? *list : none;
}

std::int32_t UAVNumber::TotalNumber(const RadarController::InfoList<Core>& list) {
    VOR_HOOK(&UAVNumber::TotalNumber, this, list);
    std::int32_t total = 0;
    for (const auto& info : list) {
        Core* c = info != nullptr ? info->iObject.get() : nullptr;
        // A ship without a drone controller adds nothing. Three ships carrying 2, none and 4 give
        // a total of 6.
        if (c != nullptr && c->Drone() != nullptr) {
            total += c->Drone()->GetUAVCount();
        }
    }
    return total;
}

void AssignSpaceshipDamaged::Fields(FieldVisitor& v) {
    VOR_HOOK(&AssignSpaceshipDamaged::Fields, this, v);
    v.Int("assignSpaceshipId", assignSpaceshipId);
    v.Float("minPercent", minPercent);
    v.Float("maxpercent", maxpercent);
    v.Bool("init", init);
    ConditionNode::Fields(v);
}

AIObject AssignSpaceshipDamaged::OnCalculate(Core* core) {
    VOR_HOOK(&AssignSpaceshipDamaged::OnCalculate, this, core);
    // The search runs once, at the first evaluation, and is not repeated when it finds nothing.
    // Because init is a visited field, a value of true set beforehand skips the search altogether.
    if (!init) {
        init = true;
        ISceneRoot* gm = core != nullptr ? core->GM() : nullptr;
        if (gm != nullptr) {
            for (const auto& ref : gm->GetAllArmy(false)) {
                if (Core* c = ref.get();
                    c != nullptr && c->Data() != nullptr && c->Data()->templateId == assignSpaceshipId) {
                    // The first ship with the wanted template wins. Others of the same template
                    // are not looked at, so the list order decides between them.
                    m_assignShip = c;
                    break;
                }
            }
        }
    }
    // The ship is held through a handle, and once that yields nothing the node stays at "not met".
    Core* ship = m_assignShip.get();
    if (ship == nullptr) {
        return kNotMet;
    }
    const float v = ship->HpPercent();
    // The bounds are compared with HpPercent directly, so they are fractions: 0.25 stands for a
    // quarter of the hit points. The result carries the ship's game object and not just a yes, so
    // whatever receives it also learns which ship matched.
    return minPercent <= v && v <= maxpercent ? AIObject::Object(ship->GoObject()) : kNotMet;
}

void SpaceshipsNumberOfBothCamp::Fields(FieldVisitor& v) {
    VOR_HOOK(&SpaceshipsNumberOfBothCamp::Fields, this, v);
    v.Bool("usedPercent", usedPercent);
    v.Int("minNumber", minNumber);
    v.Int("maxNumber", maxNumber);
    v.Float("minPercent", minPercent);
    v.Float("maxPercent", maxPercent);
    ConditionNode::Fields(v);
}

AIObject SpaceshipsNumberOfBothCamp::OnCalculate(Core* core) {
    VOR_HOOK(&SpaceshipsNumberOfBothCamp::OnCalculate, this, core);
    if (core == nullptr || core->IsDead() || core->Radar() == nullptr) {
        return kNotMet;
    }
    const auto e = static_cast<std::int32_t>(core->Radar()->GetEnemySpaceShips().size());
    const auto o = static_cast<std::int32_t>(core->Radar()->GetOwnSpaceShips().size());
    // The plain mode uses a difference: 5 enemies against 3 own ships give 2. When the own side is
    // larger the value is negative, so such ranges need negative bounds.
    if (!usedPercent) {
        return Met(Inclusive(e - o, minNumber, maxNumber));
    }
    // Only the ratio mode needs this guard, because it divides by the number of own ships. The
    // difference above works with 0 as well.
    if (o == 0) {
        return kNotMet;
    }
    // Enemies per own ship: 5 against 4 gives 1.25, which meets 1.0 to 1.5. Despite the name
    // usedPercent, the bounds are ratios and not values up to 100.
    const float ratio = static_cast<float>(e) / static_cast<float>(o);
    return Met(minPercent <= ratio && ratio <= maxPercent);
}

#define VOR_TIME_FIELDS(T)                                                                                             \
    void T::Fields(FieldVisitor& v) {                                                                                  \
        VOR_HOOK(&T::Fields, this, v);                                                                                 \
        v.Int("minNumber", minNumber);                                                                                 \
        v.Int("maxNumber", maxNumber);                                                                                 \
        ConditionNode::Fields(v);                                                                                      \
    }
VOR_TIME_FIELDS(RemainingTimeOfFight)
VOR_TIME_FIELDS(StartBattleTimeOfFight)
#undef VOR_TIME_FIELDS

AIObject RemainingTimeOfFight::OnCalculate(Core* core) {
    VOR_HOOK(&RemainingTimeOfFight::OnCalculate, this, core);
    // The scene root makes the whole decision, including how the two bounds are treated.
    return Met(core != nullptr && core->GM() != nullptr && core->GM()->IsInTimePeriod(minNumber, maxNumber));
}

AIObject StartBattleTimeOfFight::OnCalculate(Core* core) {
    VOR_HOOK(&StartBattleTimeOfFight::OnCalculate, this, core);
    if (core == nullptr || core->GM() == nullptr) {
        return kNotMet;
    }
    const std::int32_t elapsed = core->GM()->SurplusPlayingTime();
    // The range is half open: 10 to 20 accepts 10 up to 19. Adjoining ranges such as 10 to 20 and
    // 20 to 30 therefore do not overlap at 20.
    return Met(minNumber <= elapsed && elapsed < maxNumber);
}

void TimeInterval::Fields(FieldVisitor& v) {
    VOR_HOOK(&TimeInterval::Fields, this, v);
    v.Float("timeInverval", timeInverval);
    v.Int("count", count);
    // The running time and the number of firings are visited next to the settings, so a node can
    // begin with part of its interval or its count already used up.
    v.Float("accTime", accTime);
    v.Int("accCount", accCount);
    ConditionNode::Fields(v);
}

AIObject TimeInterval::OnCalculate(Core* core) {
    VOR_HOOK(&TimeInterval::OnCalculate, this, core);
    // Time is added per evaluation. Frames in which the node is not evaluated do not count, and
    // two evaluations in one frame add that frame's time twice.
    accTime += engine::Time::deltaTime();
    // count limits how often the node fires in total. Once it is reached the node stays silent,
    // and a count of 0 prevents it from firing at all.
    if (accTime < timeInverval || accCount >= count) {
        return kNotMet;
    }
    // Starts again from 0 and drops the excess. With an interval of 1.0 and 1.2 seconds gathered,
    // the next firing needs another full second and not 0.8.
    accTime = 0.0f;
    ++accCount;
    return AIResult::OBJECT_TRUE;
}

void CoreDead::Fields(FieldVisitor& v) {
    VOR_HOOK(&CoreDead::Fields, this, v);
    v.Bool("init", init);
    v.Int("assignSpaceshipId", assignSpaceshipId);
    v.Int("waveIndex", waveIndex);
    ConditionNode::Fields(v);
}

AIObject CoreDead::OnCalculate(Core* core) {
    VOR_HOOK(&CoreDead::OnCalculate, this, core);
    if (!m_hasList) {
        m_hasList = true;
        init = true;
    }
    ISceneRoot* gm = core != nullptr ? core->GM() : nullptr;
    if (gm == nullptr) {
        return kNotMet;
    }
    // waveIndex counts from 1 while the scene's wave counts from 0, so 3 matches the current wave
    // 2. An index of 0 switches the filter off, and a negative current wave matches no other
    // index.
    if (waveIndex != 0 && !(gm->GetCurrentWave() >= 0 && gm->GetCurrentWave() + 1 == waveIndex)) {
        return kNotMet;
    }
    // Reports each matching death once. The method returns at the first new one, so if two ships
    // of the template die together, they are delivered by two successive evaluations.
    for (const auto& ref : gm->GetAllDeathArmy()) {
        Core* dead = ref.get();
        if (dead == nullptr || dead->Data() == nullptr || dead->Data()->templateId != assignSpaceshipId ||
            std::find(m_deadCore.begin(), m_deadCore.end(), dead) != m_deadCore.end()) {
            continue;
        }
        // Must be recorded before the return; otherwise the same ship would be found again at the
        // next evaluation.
        m_deadCore.emplace_back(dead);
        return AIObject::Object(dead->GoObject());
    }
    return kNotMet;
}

TheNewEnemyAppears::TheNewEnemyAppears() {
    _nodeName = "新敌人出现";
    // The bus is given this object's address, so the node receives added objects from construction
    // on, whether or not it is ever evaluated.
    events::EventBus::Instance().AddListener(FIGHT_MESSAGE::LOGIC_ADD_GAMEOBJECT.name, this,
                                             &TheNewEnemyAppears::OnFightAddObject);
}

TheNewEnemyAppears::~TheNewEnemyAppears() {
    // Mirrors the registration with the same name, object and method. Without it the bus would go
    // on calling into a destroyed node.
    events::EventBus::Instance().RemoveListener(FIGHT_MESSAGE::LOGIC_ADD_GAMEOBJECT.name, this,
                                                &TheNewEnemyAppears::OnFightAddObject);
}

void TheNewEnemyAppears::OnFightAddObject(engine::GameObject* go) {
    VOR_HOOK(&TheNewEnemyAppears::OnFightAddObject, this, go);
    // Keeps just the latest arrival. If two objects are added between evaluations, the earlier one
    // is not seen by OnCalculate.
    m_curEnemyGo = go;
}

AIObject TheNewEnemyAppears::OnCalculate(Core* core) {
    VOR_HOOK(&TheNewEnemyAppears::OnCalculate, this, core);
    engine::GameObject* cur = m_curEnemyGo.get();
    if (core == nullptr || cur == nullptr || core->GoObject() == nullptr) {
        return kNotMet;
    }
    // An object with the ship's own tag counts as a friend and is ignored. The second test makes
    // every arrival count once: the first evaluation after an enemy appears is met, and the
    // following ones are not until a different object arrives. A friendly arrival leaves
    // m_preEnemyGo unchanged.
    if (core->GoObject()->CompareTag(cur->tag()) || (m_preEnemyGo && m_preEnemyGo.get() == cur)) {
        return kNotMet;
    }
    m_preEnemyGo = cur;
    return AIResult::OBJECT_TRUE;
}

void GuardSkill::Fields(FieldVisitor& v) {
    VOR_HOOK(&GuardSkill::Fields, this, v);
    v.Int("type", type);
    v.IntArray("selectTypes", selectTypes);
    CampField(v, camp);
    v.Int("SkillTypeIndex", SkillTypeIndex);
    v.Int("templateId", templateId);
    ConditionNode::Fields(v);
}

AIObject GuardSkill::OnCalculate(Core* core) {
    VOR_HOOK(&GuardSkill::OnCalculate, this, core);
    const std::int32_t want = AIContent::SubType(SkillTypeIndex);
    ISceneRoot* gm = core != nullptr ? core->GM() : nullptr;
    // A wanted subtype of 0 is refused, as it would match ships whose omenkillType is 0. Types
    // outside 0 to 2 have no rule below and are turned away here too.
    if (want == 0 || gm == nullptr || type < 0 || type > 2) {
        return kNotMet;
    }
    // The own army is searched just for type 2 with the Self camp. Types 0 and 1 look at the
    // opposing army whatever the camp says.
    const CoreList& list = type == 2 && camp == AICamp::Self ? gm->GetUniteArmy(core->GoObject())
                                                             : gm->GetOppositionArmy(core->GoObject());
    for (const auto& ref : list) {
        Core* c = ref.get();
        if (c == nullptr || c->Properties() == nullptr || c->Properties()->omenkillType != want) {
            continue;
        }
        // Reached by ships whose omenkillType already matches. Type 0 also asks that the ship is
        // attacking this core, type 1 that it has the given template, and type 2 asks nothing
        // more.
        if ((type == 0 && c->GetAttackTarget() == core) ||
            (type == 1 && c->Data() != nullptr && c->Data()->templateId == templateId) || type == 2) {
            return AIResult::OBJECT_TRUE;
        }
    }
    return kNotMet;
}

void IsFreedSkill::Fields(FieldVisitor& v) {
    VOR_HOOK(&IsFreedSkill::Fields, this, v);
    v.Int("subType", subType);
    v.Bool("isReverse", isReverse);
    ConditionNode::Fields(v);
}

AIObject IsFreedSkill::OnCalculate(Core* core) {
    VOR_HOOK(&IsFreedSkill::OnCalculate, this, core);
    if (subType <= 0 || core == nullptr) {
        return kNotMet;
    }
    bool inUse = false;
    // index and length are members, so both are reset before each search. Afterwards index points
    // at the device found, or equals length if there was none.
    index = 0;
    length = 0;
    if (core->Device() != nullptr) {
        const auto& devices = core->Device()->TacticDeviceCores();
        length = static_cast<std::int32_t>(devices.size());
        for (; index < length; ++index) {
            const DeviceData* d = devices[static_cast<std::size_t>(index)].get();
            // The first device of the subtype decides, even if a later one of the same subtype is
            // in use.
            if (d != nullptr && d->subType == subType) {
                inUse = d->Skill() != nullptr && d->Skill()->isUsing;
                break;
            }
        }
    }
    // The node is met when the two values agree. With isReverse off it is met while the skill is
    // not in use, which includes a ship that has no such device. With isReverse on it is met only
    // while the skill is being used.
    if (inUse != isReverse) {
        return kNotMet;
    }
    OnDeBug(std::string(isReverse ? "True" : "False") + ",result:true", core->Index());
    return AIResult::OBJECT_TRUE;
}

void TarticalDistance::Fields(FieldVisitor& v) {
    VOR_HOOK(&TarticalDistance::Fields, this, v);
    v.Int("SkillTypeIndex", SkillTypeIndex);
    v.Int("distance", distance);
    ConditionNode::Fields(v);
}

AIObject TarticalDistance::OnCalculate(Core* core) {
    VOR_HOOK(&TarticalDistance::OnCalculate, this, core);
    const std::int32_t want = AIContent::SubType(SkillTypeIndex);
    if (want == 0 || core == nullptr || core->Device() == nullptr) {
        return kNotMet;
    }
    // Finds the first tactic device of the wanted subtype. If that one cannot be used the node is
    // not met, and later devices of the same subtype are not tried.
    DeviceData* device = nullptr;
    for (const auto& d : core->Device()->TacticDeviceCores()) {
        if (d != nullptr && d->subType == want) {
            device = d.get();
            break;
        }
    }
    if (device == nullptr || !device->canUse()) {
        return kNotMet;
    }
    ShipCore* target = core->GetAttackTarget();
    engine::Vector3 point;
    bool valid = false;
    std::int32_t part = -1;
    core->Device()->GetReleaseObject(device, target, point, valid, part);
    // The target and its transform are checked before the positions are read. The comparison is
    // strict, so a target exactly at the set distance does not count.
    return Met(target != nullptr && target->transform() != nullptr &&
               engine::Vector3::Distance(target->transform()->position(), core->transform()->position()) <
                   static_cast<float>(distance));
}

} // namespace vor::AINamespace
