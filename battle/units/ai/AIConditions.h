/*
 * Stamps out one small class per question, mostly through macros that are undefined straight after
 * use, so classes of one shape stay identical. The tree loader's view of a node is Fields, which
 * hands its data to a FieldVisitor; the tree's view is OnCalculate, which gets the evaluated Core
 * and answers. Several nodes carry state from one OnCalculate to the next, such as a timer, a
 * remembered unit or the last camp used, and this state belongs to the node object and not to the
 * ship passed in. The buff conditions share a single OnCalculate in BuffCondition and differ only
 * in the kinds they supply. VOR_AI_CONDITIONS at the end names each concrete class once, so code
 * that expands it with its own X covers them all; a new class has to be added there as well.
 */
#pragma once
// The condition leaves of the behaviour trees. Each asks one question about the evaluated
// ship, its attack target or the battle: met answers AIResult::OBJECT_TRUE (or the scene
// object found), not met the empty result. None reports errors.

#include <cstdint>
#include <span>
#include <vector>

#include "battle/rules/TagUtility.h"
#include "battle/units/ai/AINode.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/ships/RadarController.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/math/Vector.h"

namespace vor {
// Both types appear below only behind a Ref or a pointer, so a declaration is enough here; a
// source file that looks inside them has to include their full definitions.
class BufferTrigger;
class SpaceshipData;
} // namespace vor

namespace vor::AINamespace {

// Which unit a node measures.
enum class AICamp : std::int32_t { Self = 0, Target = 1 };

#ifndef VOR_AI_TYPE
// The # operator turns the class name into text and the two literals join into one, so
// VOR_AI_TYPE(Distance) returns "AINamespace.Distance". Renaming a class therefore changes the
// string it reports, and whatever matches on that string has to change too. The #ifndef lets
// several node headers carry this macro while the first one included defines it.
#define VOR_AI_TYPE(T)                                                                                                 \
    const char* TypeName() const override {                                                                            \
        return "AINamespace." #T;                                                                                      \
    }
#endif

// State-flag conditions on the subject chosen by `camp`.
#define VOR_AI_FLAG(T, NAME)                                                                                           \
    class T : public ConditionNode {                                                                                   \
    public:                                                                                                            \
        T() { _nodeName = NAME; }                                                                                      \
        VOR_AI_TYPE(T)                                                                                                 \
        void Fields(FieldVisitor& v) override;                                                                         \
        AIObject OnCalculate(Core* core) override;                                                                     \
        AICamp camp = AICamp::Self;                                                                                    \
    };
// Each line below yields a complete class whose Fields and OnCalculate are only declared, so an
// added name also needs both bodies in a source file or the program will not link. The macro ends
// with its own semicolon, which is why none follows the calls.
VOR_AI_FLAG(BeFocusFire, "被集中火力")
VOR_AI_FLAG(BeLockedToTarget, "被敌人锁定为目标")
VOR_AI_FLAG(BeTraction, "受到牵引")
VOR_AI_FLAG(Hiding, "隐藏")
VOR_AI_FLAG(LockTarget, "锁定目标")
VOR_AI_FLAG(SafeState, "安全状态（在没有被炮口锁定）")
VOR_AI_FLAG(Transition, "跃迁中")
VOR_AI_FLAG(Running, "逃跑中")
VOR_AI_FLAG(HaveShieldProtect, "有护盾保护")
VOR_AI_FLAG(IssueCommands, "发出指令")
VOR_AI_FLAG(NoTarget, "没目标对象")
#undef VOR_AI_FLAG

// Conditions on the evaluated ship without stored fields.
#define VOR_AI_PLAIN(T, NAME)                                                                                          \
    class T : public ConditionNode {                                                                                   \
    public:                                                                                                            \
        T() { _nodeName = NAME; }                                                                                      \
        VOR_AI_TYPE(T)                                                                                                 \
        AIObject OnCalculate(Core* core) override;                                                                     \
    };
VOR_AI_PLAIN(AcceptAssistsRequest, "接收到助攻请求")
VOR_AI_PLAIN(AcceptCureRequest, "接收到请求救治")
VOR_AI_PLAIN(AcceptChangeTargetRequest, "接收到切换目标请求")
VOR_AI_PLAIN(SelfDiscipline, "自律")
VOR_AI_PLAIN(HasTarget, "有目标对象")
VOR_AI_PLAIN(EnemyAtFront, "敌人在前方")
VOR_AI_PLAIN(EnemyAtSide, "敌人在前方")
#undef VOR_AI_PLAIN

// Which direction of a buff a buff condition looks for.
enum class ChangeState : std::int32_t { increase = 0, decrease = 1 };

// Buff conditions: does the subject carry an effect of the class's increase or decrease
// kinds. The trigger looked up last is remembered, read as empty once its unit is gone.
class BuffCondition : public ConditionNode {
public:
    // No class derived below overrides this, so one body serves the records of all buff
    // conditions; the one point where they may differ is asked through StoresTrigger.
    void Fields(FieldVisitor& v) override;
    // Written once for all buff conditions: what sets one class apart is the answer of its Kinds
    // for the current changeState. A change here reaches every class built by VOR_AI_BUFF as well
    // as HitState and RoteSpeed.
    AIObject OnCalculate(Core* core) override;
    AICamp camp = AICamp::Self;
    // Passed on as the argument of Kinds, so the same class can ask for a gain in one tree node
    // and for a loss in another.
    ChangeState changeState = ChangeState::increase;

protected:
    // The kinds tested for a direction (numbers of BufferType); none: never met.
    virtual std::span<const std::int32_t> Kinds(ChangeState state) const = 0;
    // Records that store the (always empty) trigger field.
    virtual bool StoresTrigger() const { return false; }

private:
    // Survives from one evaluation to the next, while the unit that carried the effect may be
    // destroyed in between. It must be checked again before each use and not taken as valid
    // because it was found earlier.
    engine::Ref<BufferTrigger> m_bufferTrigger;
};

// Leaves only Kinds to be written per class. StoresTrigger is not overridden, so these classes
// keep the base answer false. The span returned by Kinds owns nothing: the numbers it views must
// outlive the call, as a static array does and a local vector would not.
#define VOR_AI_BUFF(T, NAME)                                                                                           \
    class T : public BuffCondition {                                                                                   \
    public:                                                                                                            \
        T() { _nodeName = NAME; }                                                                                      \
        VOR_AI_TYPE(T)                                                                                                 \
                                                                                                                       \
    protected:                                                                                                         \
        std::span<const std::int32_t> Kinds(ChangeState state) const override;                                         \
    };
// The effect asked for is set by the body of each Kinds, not by the display name, so the two have
// to be kept in step by hand.
VOR_AI_BUFF(KineHurt, "动能伤害")
VOR_AI_BUFF(HotHurt, "热能伤害")
VOR_AI_BUFF(ElectHurt, "电磁伤害")
VOR_AI_BUFF(KineResis, "动能抗性增减")
VOR_AI_BUFF(HotResis, "热能抗性")
VOR_AI_BUFF(ElectResis, "电磁抗性增减")
VOR_AI_BUFF(EvasiveRise, "闪避")
VOR_AI_BUFF(MoveSpeed, "移动速度增减")
VOR_AI_BUFF(DeviceInterval, "装置冷却时间增减")
VOR_AI_BUFF(MuzzleInterval, "炮口冷却时间增减")
VOR_AI_BUFF(Life, "生命增减")
VOR_AI_BUFF(SkillInterval, "技能的发射间隔时间增减")
#undef VOR_AI_BUFF

class HitState : public BuffCondition {
public:
    HitState() { _nodeName = "命中增减"; }
    VOR_AI_TYPE(HitState)

protected:
    std::span<const std::int32_t> Kinds(ChangeState state) const override;
    // Differs from the classes made by VOR_AI_BUFF, which is the reason this one is spelled out:
    // its records have a trigger slot, and Fields has to account for it.
    bool StoresTrigger() const override { return true; }
};

// Supplies an empty span for both directions, so by the rule stated at Kinds it is never met,
// whatever camp and changeState hold. Its parameter is unnamed because the direction plays no
// part.
class RoteSpeed : public BuffCondition {
public:
    RoteSpeed() { _nodeName = "转角速度增减"; }
    VOR_AI_TYPE(RoteSpeed)

protected:
    std::span<const std::int32_t> Kinds(ChangeState) const override { return {}; }
    bool StoresTrigger() const override { return true; }
};

class ReceiveCommand : public ConditionNode {
public:
    ReceiveCommand() { _nodeName = "接收指令"; }
    VOR_AI_TYPE(ReceiveCommand)
    void Fields(FieldVisitor& v) override;
    AIObject OnCalculate(Core* core) override;
    // A Camp, which names a side in the battle, and not the AICamp used by most nodes here, which
    // picks one unit. The two share the member name camp, but their numbers must not be exchanged.
    Camp camp = Camp::SelfNeutrality; // not read
    FightCommand cmd = FightCommand::None;
};

class Damaged : public ConditionNode {
public:
    Damaged() { _nodeName = "飞船部位受损情况"; }
    VOR_AI_TYPE(Damaged)
    void Fields(FieldVisitor& v) override;
    AIObject OnCalculate(Core* core) override;
    AICamp camp = AICamp::Self;
    // Kept as a plain number, so the compiler does not check it against the enumeration; a value
    // outside it can arrive here and has to be handled where it is used.
    std::int32_t part = 0; // SpaceshipPart
    std::int32_t minNumber = 0, maxNumber = 0, currentNumber = 0, defaultNumber = 0;
};

class WholeDamaged : public ConditionNode {
public:
    WholeDamaged() { _nodeName = "整体受损情况"; }
    VOR_AI_TYPE(WholeDamaged)
    void Fields(FieldVisitor& v) override;
    AIObject OnCalculate(Core* core) override;
    AICamp camp = AICamp::Self;
    // No total of non-negative values can be -1, so the starting value cannot be mistaken for a
    // ship whose real total is 0. It also must not be used as a divisor for a share of damage
    // before it has been replaced.
    float min = 0.0f, max = 0.0f, total = -1.0f;

private:
    // A plain pointer that neither keeps the data alive nor frees it. It is good only as long as
    // the battle that owns the description, so a node that outlives its battle must not follow it.
    const SpaceshipData* m_targetship = nullptr; // the battle description owns it for the battle
    // Starts true so that a total read from the tree file is not discarded at the first ship
    // looked at. For later ships that number would belong to a different record, hence the flag is
    // needed beside total itself.
    bool m_totalFromFile = true;                 // a stored total holds for the first record
};

// The ranged measurements that read one number of the subject.
#define VOR_AI_RANGE(T, NAME)                                                                                          \
    class T : public ConditionNode {                                                                                   \
    public:                                                                                                            \
        T() { _nodeName = NAME; }                                                                                      \
        VOR_AI_TYPE(T)                                                                                                 \
        void Fields(FieldVisitor& v) override;                                                                         \
        AIObject OnCalculate(Core* core) override;                                                                     \
        AICamp camp = AICamp::Self;                                                                                    \
        std::int32_t minNumber = 0, maxNumber = 0, currentNumber = 0;                                                  \
    };
// These classes offer camp, so the same node type can measure either the evaluated ship or its
// target. The drone counts further down have no such member and are tied to the evaluated ship.
VOR_AI_RANGE(EnergyStock, "能源库存")
VOR_AI_RANGE(BulletStock, "弹药库存")
VOR_AI_RANGE(FightingConformIndex, "战斗力参数符合指标")
VOR_AI_RANGE(UAVCount, "无人机数量")
#undef VOR_AI_RANGE

// Three-bound counts of the evaluated ship's drones.
#define VOR_AI_DRONES(T, NAME)                                                                                         \
    class T : public ConditionNode {                                                                                   \
    public:                                                                                                            \
        T() { _nodeName = NAME; }                                                                                      \
        VOR_AI_TYPE(T)                                                                                                 \
        void Fields(FieldVisitor& v) override;                                                                         \
        AIObject OnCalculate(Core* core) override;                                                                     \
        std::int32_t minNumber = 0, maxNumber = 0, currentNumber = 0;                                                  \
    };
VOR_AI_DRONES(UAVDamagedCount, "无人机受损数量")
VOR_AI_DRONES(UAVDestroyCount, "无人机摧毁数量")
#undef VOR_AI_DRONES

// Battle statistics of the subject: met above `number`.
#define VOR_AI_OUTPUT(T, NAME)                                                                                         \
    class T : public ConditionNode {                                                                                   \
    public:                                                                                                            \
        T() { _nodeName = NAME; }                                                                                      \
        VOR_AI_TYPE(T)                                                                                                 \
        void Fields(FieldVisitor& v) override;                                                                         \
        AIObject OnCalculate(Core* core) override;                                                                     \
        AICamp camp = AICamp::Self;                                                                                    \
        std::int32_t number = 0;                                                                                       \
    };
VOR_AI_OUTPUT(CureOutput, "治疗输出")
VOR_AI_OUTPUT(DamageOutput, "伤害输出")
VOR_AI_OUTPUT(DestroyNumber, "摧毁数量")
#undef VOR_AI_OUTPUT

class SpeedConformIndex : public ConditionNode {
public:
    SpeedConformIndex() { _nodeName = "速度参数符合指标"; }
    VOR_AI_TYPE(SpeedConformIndex)
    void Fields(FieldVisitor& v) override;
    AIObject OnCalculate(Core* core) override;
    AICamp camp = AICamp::Self;
    std::int32_t minNumber = 0, maxNumber = 0;
    // A float between whole-number bounds, so the fraction takes part in the comparison: a speed
    // of 10.4 lies above a bound of 10, whereas cut to an integer it would equal it.
    float currentNumber = 0.0f;
};

// Has no camp member, so a tree cannot redirect this measurement to another unit through its data.
class TargetShieldHp : public ConditionNode {
public:
    TargetShieldHp() { _nodeName = "护盾血量"; }
    VOR_AI_TYPE(TargetShieldHp)
    void Fields(FieldVisitor& v) override;
    AIObject OnCalculate(Core* core) override;
    std::int32_t Min = 0, Max = 0;
};

// In spite of its name the node follows camp, which starts as Self: unless the record says Target,
// it is the evaluated ship that is measured.
class TargetBlood : public ConditionNode {
public:
    TargetBlood() { _nodeName = "目标血量"; }
    VOR_AI_TYPE(TargetBlood)
    void Fields(FieldVisitor& v) override;
    AIObject OnCalculate(Core* core) override;
    AICamp camp = AICamp::Self;
    std::int32_t MinPercent = 0, MaxPercent = 0;
};

class HowManyEnemyAttacked : public ConditionNode {
public:
    // The numbers are written out, so a name inserted later does not shift the others and a number
    // already stored in a tree keeps its meaning. Two of the names cover drones, one together with
    // other units and one alone.
    enum class EnemyType : std::int32_t { ContainUAV = 0, DontcontainUAV = 1, UAV = 2 };
    HowManyEnemyAttacked() { _nodeName = "正在被多少个单位攻击"; }
    VOR_AI_TYPE(HowManyEnemyAttacked)
    void Fields(FieldVisitor& v) override;
    AIObject OnCalculate(Core* core) override;
    AICamp camp = AICamp::Self;
    EnemyType type = EnemyType::ContainUAV;
    std::int32_t minNumber = 0, maxNumber = 0, currentNumber = 0;
};

// Uses a single bound and a flag for the side of it, in place of the lower and upper bound found
// in the range nodes. An interval of distances therefore takes two such nodes under a common
// parent.
class Distance : public ConditionNode {
public:
    Distance() { _nodeName = "飞船于被锁定目标的距离"; }
    VOR_AI_TYPE(Distance)
    void Fields(FieldVisitor& v) override;
    AIObject OnCalculate(Core* core) override;
    bool isGreater = true;
    std::int32_t distance = 0;
};

class TargetDirection : public ConditionNode {
public:
    enum class TargetDriectionType : std::int32_t { Left = 0, Right = 1 };
    TargetDirection() { _nodeName = "目标面向"; }
    VOR_AI_TYPE(TargetDirection)
    void Fields(FieldVisitor& v) override;
    AIObject OnCalculate(Core* core) override;
    TargetDriectionType driect = TargetDriectionType::Left;
    // Neither vector has an initialiser here, so both begin with whatever the default constructor
    // of Vector3 leaves in them.
    engine::Vector3 linepoint;
    engine::Vector3 forw;
};

class ArrivePoint : public ConditionNode {
public:
    ArrivePoint() { _nodeName = "到达地点"; }
    VOR_AI_TYPE(ArrivePoint)
    void Fields(FieldVisitor& v) override;
    AIObject OnCalculate(Core* core) override;
    float a = 0.0f, b = 0.0f, c = 0.0f;
    std::int32_t radius = 0;
};

class SpecialArea : public ConditionNode {
public:
    enum class AreaType : std::int32_t { WithdrawArea = 0, CenterArea = 1, StrategicArea = 2, PlanetArea = 3 };
    VOR_AI_TYPE(SpecialArea)
    void Fields(FieldVisitor& v) override;
    AIObject OnCalculate(Core*) override { return AIResult::OBJECT_FALSE; }
    AICamp camp = AICamp::Self;
    AreaType type = AreaType::WithdrawArea;
};

// Within vor::AINamespace the bare name SpaceshipType means this node class and hides a type of
// that name in an outer namespace. Code here that needs the enumeration has to qualify it, and the
// member below holds its value as a plain number.
class SpaceshipType : public ConditionNode {
public:
    SpaceshipType() { _nodeName = "战舰类型"; }
    VOR_AI_TYPE(SpaceshipType)
    void Fields(FieldVisitor& v) override;
    AIObject OnCalculate(Core* core) override;
    AICamp camp = AICamp::Self;
    std::int32_t spaceshipType = 0; // Logic.Fight.SpaceshipType
};

// Declares no constructor and so sets no _nodeName; it keeps what ConditionNode leaves there.
// TypeName still identifies it.
class CompareSpaceshipLevel : public ConditionNode {
public:
    enum class CompareType : std::int32_t { Bigger = 0, Equals = 1, Less = 2 };
    VOR_AI_TYPE(CompareSpaceshipLevel)
    void Fields(FieldVisitor& v) override;
    AIObject OnCalculate(Core* core) override;
    CompareType compareType = CompareType::Bigger;

private:
    // Held between evaluations, during which the ship can be destroyed or another can become the
    // target, so it needs checking before use.
    engine::Ref<Core> m_enemy;
};

// The bounds of the ShipCountOf nodes are alike, but their subjects are not chosen alike: this
// one, the fight-scene one and the fire-range one take an AICamp, the battle one takes a Camp, and
// the distance one has neither.
class ShipCountOfRadar : public ConditionNode {
public:
    ShipCountOfRadar() { _nodeName = "雷达范围战舰数目"; }
    VOR_AI_TYPE(ShipCountOfRadar)
    void Fields(FieldVisitor& v) override;
    AIObject OnCalculate(Core* core) override;
    AICamp camp = AICamp::Self;
    std::int32_t MinCount = 0, MaxCount = 0;
};

class ShipCountOfFightScene : public ConditionNode {
public:
    ShipCountOfFightScene() { _nodeName = "战场战舰数目"; }
    VOR_AI_TYPE(ShipCountOfFightScene)
    void Fields(FieldVisitor& v) override;
    AIObject OnCalculate(Core* core) override;
    AICamp camp = AICamp::Self;
    std::int32_t MinCount = 0, MaxCount = 0;
};

class ShipCountOfBattle : public ConditionNode {
public:
    ShipCountOfBattle() { _nodeName = "战场范围战舰数目"; }
    VOR_AI_TYPE(ShipCountOfBattle)
    void Fields(FieldVisitor& v) override;
    AIObject OnCalculate(Core* core) override;
    std::int32_t MinCount = 0, MaxCount = 0;
    // A side of the battle and not a choice between self and target. It starts as Enemy, unlike
    // the other Camp members here, which start as SelfNeutrality.
    Camp camp = Camp::Enemy;

private:
    // Starts at -1 to mark that no list has been chosen yet. Because the value is carried over,
    // the outcome for a number outside the enumeration depends on the evaluations before it.
    int m_lastCamp = -1; // the camp of the last list, reused for a value outside the enumeration
};

// Refreshed at most every 0.5 s of real time, also while the battle is paused.
class ShipCountOfDistance : public ConditionNode {
public:
    ShipCountOfDistance() { _nodeName = "范围内敌舰数目"; }
    VOR_AI_TYPE(ShipCountOfDistance)
    void Fields(FieldVisitor& v) override;
    // The answer may rest on an older count. With a count made at 10.0 s of real time and a ship
    // coming into range at 10.2 s, an evaluation at 10.3 s still uses the old number; the earliest
    // new count is at 10.5 s. Trees must not rely on this node for an instant reaction.
    AIObject OnCalculate(Core* core) override;
    std::int32_t distance = 0, minCount = 0, maxCount = 0;
    std::int32_t tmpConditionCount = 0;
    float tmpTimer = 0.0f;

private:
    // Tells a node that has never counted from one that counted and found no ship, since
    // tmpConditionCount is 0 in both cases.
    bool m_counted = false;
};

class ShipCountOfFireRange : public ConditionNode {
public:
    ShipCountOfFireRange() { _nodeName = "射程范围战舰数目"; }
    VOR_AI_TYPE(ShipCountOfFireRange)
    void Fields(FieldVisitor& v) override;
    AIObject OnCalculate(Core* core) override;
    AICamp camp = AICamp::Self;
    std::int32_t MinCount = 0, MaxCount = 0;

private:
    // AICamp has only the values 0 and 1, so -1 equals neither and marks the time before the first
    // list is chosen.
    int m_lastCamp = -1;
};

class SpaceshipLeftNumber : public ConditionNode {
public:
    SpaceshipLeftNumber() { _nodeName = "战舰剩余数量"; }
    VOR_AI_TYPE(SpaceshipLeftNumber)
    void Fields(FieldVisitor& v) override;
    AIObject OnCalculate(Core* core) override;
    Camp campType = Camp::SelfNeutrality;
    std::int32_t minNumber = 0, maxNumber = 0;
    bool init = false;
};

// Selected by side through a Camp and bounded at both ends, whereas DestroyNumber reads a
// statistic of a single unit and is met above one number.
class SpaceshipBeDestroy : public ConditionNode {
public:
    SpaceshipBeDestroy() { _nodeName = "战舰被摧毁数量"; }
    VOR_AI_TYPE(SpaceshipBeDestroy)
    void Fields(FieldVisitor& v) override;
    AIObject OnCalculate(Core* core) override;
    Camp campType = Camp::SelfNeutrality;
    std::int32_t minNumber = 0, maxNumber = 0, currentNumber = 0;
};

// Counts drones across a group of ships, where UAVCount reads the number of one subject. The group
// comes from the radar contacts, so the drones of a ship the radar does not list add nothing.
class UAVNumber : public ConditionNode {
public:
    UAVNumber() { _nodeName = "无人机数量"; }
    VOR_AI_TYPE(UAVNumber)
    void Fields(FieldVisitor& v) override;
    // The work is split in two: SearchArmy picks the list and TotalNumber adds up over it. Listed
    // ships with 4, 0 and 2 drones still existing give 6. SearchArmy returns a reference, so even
    // its answer for no group must be a list that outlives the call.
    AIObject OnCalculate(Core* core) override;
    // The radar contacts whose drones count, by `campType`: own ships, enemy ships, or none.
    const RadarController::InfoList<Core>& SearchArmy(Core* core);
    // The drones out of the listed ships that still exist.
    std::int32_t TotalNumber(const RadarController::InfoList<Core>& list);
    Camp campType = Camp::SelfNeutrality;
    std::int32_t minNumber = 0, maxNumber = 0;
    bool init = false;
};

class AssignSpaceshipDamaged : public ConditionNode {
public:
    AssignSpaceshipDamaged() { _nodeName = "指定战舰受损"; }
    VOR_AI_TYPE(AssignSpaceshipDamaged)
    void Fields(FieldVisitor& v) override;
    AIObject OnCalculate(Core* core) override;
    std::int32_t assignSpaceshipId = 0;
    // Fractions are possible here, unlike the whole-number percentages of TargetBlood. Note the
    // small p in maxpercent: the name differs from the maxPercent of SpaceshipsNumberOfBothCamp,
    // and C++ treats them as different.
    float minPercent = 0.0f, maxpercent = 0.0f;
    bool init = false;

private:
    // Remembers the ship that belongs to assignSpaceshipId, so changing the id on a node already
    // in use does not by itself change the ship held here.
    engine::Ref<Core> m_assignShip;
};

class SpaceshipsNumberOfBothCamp : public ConditionNode {
public:
    SpaceshipsNumberOfBothCamp() { _nodeName = "敌我战舰数量对比"; }
    VOR_AI_TYPE(SpaceshipsNumberOfBothCamp)
    void Fields(FieldVisitor& v) override;
    AIObject OnCalculate(Core* core) override;
    // Chooses between the two pairs of bounds below, one in whole ships and one as a share. When
    // editing a tree, the pair has to be changed that matches this flag.
    bool usedPercent = false;
    std::int32_t minNumber = 0, maxNumber = 0;
    float minPercent = 0.0f, maxPercent = 0.0f;
};

// Battle time in whole seconds, lower bound included and upper excluded.
#define VOR_AI_TIME(T, NAME)                                                                                           \
    class T : public ConditionNode {                                                                                   \
    public:                                                                                                            \
        T() { _nodeName = NAME; }                                                                                      \
        VOR_AI_TYPE(T)                                                                                                 \
        void Fields(FieldVisitor& v) override;                                                                         \
        AIObject OnCalculate(Core* core) override;                                                                     \
        std::int32_t minNumber = 0, maxNumber = 0;                                                                     \
    };
// With minNumber 10 and maxNumber 20 the condition holds from second 10 through second 19 and no
// longer at 20. Neighbouring ranges such as 0 to 10 and 10 to 20 therefore join without gap or
// overlap. Equal bounds, including the default 0 and 0, leave an empty range that is never met.
VOR_AI_TIME(RemainingTimeOfFight, "战斗剩余时间")
VOR_AI_TIME(StartBattleTimeOfFight, "战斗开始时间")
#undef VOR_AI_TIME

class TimeInterval : public ConditionNode {
public:
    TimeInterval() { _nodeName = "时间间隔"; }
    VOR_AI_TYPE(TimeInterval)
    void Fields(FieldVisitor& v) override;
    AIObject OnCalculate(Core* core) override;
    float timeInverval = 0.0f;
    std::int32_t count = 0;
    // accTime and accCount are the progress of this node object, kept from one evaluation to the
    // next, while timeInverval and count are its settings. Clearing the progress restarts the
    // waiting without altering the settings.
    float accTime = 0.0f;
    std::int32_t accCount = 0;
};

class CoreDead : public ConditionNode {
public:
    CoreDead() { _nodeName = "飞船死亡"; }
    VOR_AI_TYPE(CoreDead)
    void Fields(FieldVisitor& v) override;
    AIObject OnCalculate(Core* core) override;
    bool init = false;
    std::int32_t assignSpaceshipId = 0;
    std::int32_t waveIndex = 0;

private:
    // Separate from the vector because an empty m_deadCore has two meanings: nothing gathered yet,
    // or gathered with no ship found. Testing empty() alone would repeat the search in the second
    // case.
    bool m_hasList = false;
    // The list does not shrink when a ship goes away; its reference stays in place. Each entry
    // therefore has to be checked on its own, and size() is not the number of ships still alive.
    std::vector<engine::Ref<Core>> m_deadCore;
};

// Reports each newly added ship of another side tag once. Subscribed for its whole life.
class TheNewEnemyAppears : public ConditionNode {
public:
    TheNewEnemyAppears();
    // Has to undo the subscription made in the constructor. Were it left in place, the next ship
    // added to the battle would call OnFightAddObject on a destroyed node.
    ~TheNewEnemyAppears() override;
    VOR_AI_TYPE(TheNewEnemyAppears)
    AIObject OnCalculate(Core* core) override;
    // Runs when an object is added to the battle, not when the tree is evaluated, so it can only
    // note the object in a member for the next OnCalculate to find. The object need not be a ship
    // of another side, or a ship at all, and must be tested first.
    void OnFightAddObject(engine::GameObject* go);

private:
    // Two references are what makes a single report possible: with only the current one, a later
    // evaluation could not tell a ship already reported from a new one.
    engine::Ref<engine::GameObject> m_preEnemyGo;
    engine::Ref<engine::GameObject> m_curEnemyGo;
};

class GuardSkill : public ConditionNode {
public:
    // The braces make a vector of three elements, 0, 1 and 2. A new node thus never starts with an
    // empty selection, and code that loads a stored list has to replace these entries, since
    // appending to them would leave the defaults selected.
    GuardSkill() : selectTypes{0, 1, 2} { _nodeName = "警戒技能"; }
    VOR_AI_TYPE(GuardSkill)
    void Fields(FieldVisitor& v) override;
    AIObject OnCalculate(Core* core) override;
    std::int32_t type = 0;
    std::vector<std::int32_t> selectTypes;
    AICamp camp = AICamp::Self;
    std::int32_t SkillTypeIndex = 0;
    std::int32_t templateId = 0;
};

class IsFreedSkill : public ConditionNode {
public:
    IsFreedSkill() { _nodeName = "是否释放技能中"; }
    VOR_AI_TYPE(IsFreedSkill)
    void Fields(FieldVisitor& v) override;
    AIObject OnCalculate(Core* core) override;
    std::int32_t subType = 0;
    bool isReverse = false;
    std::int32_t index = 0;  // loop counters of the last walk
    std::int32_t length = 0;
};

// Like Distance it holds a whole-number distance, but with no flag for the side of the bound;
// SkillTypeIndex is the other setting.
class TarticalDistance : public ConditionNode {
public:
    TarticalDistance() { _nodeName = "战术技能距离"; }
    VOR_AI_TYPE(TarticalDistance)
    void Fields(FieldVisitor& v) override;
    AIObject OnCalculate(Core* core) override;
    std::int32_t SkillTypeIndex = 0;
    std::int32_t distance = 0;
};

} // namespace vor::AINamespace

// The condition classes of the tree-file table.
#define VOR_AI_CONDITIONS(X)                                                                                           \
    X(BeFocusFire)                                                                                                     \
    X(BeLockedToTarget) X(BeTraction) X(Hiding) X(LockTarget) X(SafeState) X(Transition) X(Running)                    \
        X(HaveShieldProtect) X(IssueCommands) X(NoTarget) X(AcceptAssistsRequest) X(AcceptCureRequest)                 \
            X(AcceptChangeTargetRequest) X(SelfDiscipline) X(HasTarget) X(EnemyAtFront) X(EnemyAtSide)                 \
                X(ReceiveCommand) X(Damaged) X(WholeDamaged) X(EnergyStock) X(BulletStock) X(FightingConformIndex)     \
                    X(UAVCount) X(TargetBlood) X(HowManyEnemyAttacked) X(Distance) X(TargetDirection) X(ArrivePoint)   \
                        X(SpecialArea) X(SpaceshipType) X(CompareSpaceshipLevel) X(ShipCountOfRadar)                   \
                            X(ShipCountOfFightScene) X(SpaceshipsNumberOfBothCamp) X(RemainingTimeOfFight)             \
                                X(StartBattleTimeOfFight) X(TimeInterval) X(CoreDead) X(TheNewEnemyAppears)            \
                                    X(GuardSkill) X(IsFreedSkill) X(TarticalDistance) X(KineHurt) X(HotHurt) X(ElectHurt) X(KineResis) \
                                        X(HotResis) X(ElectResis) X(EvasiveRise) X(MoveSpeed) X(DeviceInterval)        \
                                            X(MuzzleInterval) X(Life) X(SkillInterval) X(HitState) X(RoteSpeed)        \
                                                X(UAVDamagedCount) X(UAVDestroyCount) X(CureOutput) X(DamageOutput)    \
                                                    X(DestroyNumber) X(SpeedConformIndex) X(TargetShieldHp)            \
                                                        X(ShipCountOfBattle) X(ShipCountOfDistance)                    \
                                                            X(ShipCountOfFireRange) X(SpaceshipLeftNumber)             \
                                                                X(SpaceshipBeDestroy) X(UAVNumber)                     \
                                                                    X(AssignSpaceshipDamaged)
