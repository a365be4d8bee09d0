/*
 * Declares nodes that keep their parameters as public members, pass them to a FieldVisitor in
 * Fields and act in OnAction. Nodes without parameters come from macros, the others are written
 * out. Some nodes also remember things between calls, such as a timer or a done flag, so one node
 * object shared by several ships would mix their state. A new action needs its class here and an
 * entry in the list macro at the end.
 */
#pragma once
// The action leaves of the behaviour trees: stance and movement, targets, commands, support
// requests and devices. Each acts on the ship that runs the tree; a repeated call writes the
// same values again.

#include <cstdint>
#include <string>
#include <vector>

#include "battle/rules/CoreList.h"
#include "battle/rules/TagUtility.h"
#include "battle/units/ai/AINode.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/ships/ShipStatus.h"
#include "platform/engine/math/Vector.h"

namespace vor {
// Declared only, since the header uses nothing but pointers to it.
class ShipCore;
// Absolute sides of the battle for a given buff.
enum class SpaceshipCamp : std::int32_t { Own = 0, Enemy = 1, Self = 2 };
} // namespace vor

namespace vor::AINamespace {

// Spells the type name from the class name: VOR_AI_TYPE(MoveToPoint) returns
// "AINamespace.MoveToPoint". Renaming a class therefore changes the string too. The macro stays
// defined after this header, unlike the two class macros below.
#define VOR_AI_TYPE(T)                                                                                                 \
    const char* TypeName() const override {                                                                            \
        return "AINamespace." #T;                                                                                      \
    }

// Actions that only set the combat preference.
#define VOR_AI_STANCE(T, NAME)                                                                                         \
    class T : public ActionNode {                                                                                      \
    public:                                                                                                            \
        T() { _nodeName = NAME; }                                                                                      \
        VOR_AI_TYPE(T)                                                                                                 \
        void OnAction(Core* core, const AIObject& cdtObject) override;                                                 \
    };
// The macro suits any node without fields, so the list goes beyond stances. The first eight set a
// preference, the next three a meeting side, and the last five lock targets or ask for support.
VOR_AI_STANCE(Immobility, "保持原位(不移动，不旋转)")
VOR_AI_STANCE(DontMove, "保持原位")
VOR_AI_STANCE(Mobility, "保持机动性")
VOR_AI_STANCE(AttackTwoWing, "攻击两翼，随机选取")
VOR_AI_STANCE(KeepDistance, "保持距离")
VOR_AI_STANCE(DoWithdraw, "执行逃跑")
VOR_AI_STANCE(Guard, "警戒")
VOR_AI_STANCE(ImmobilityLook, "保持原位(会朝向目标)")
VOR_AI_STANCE(PositiveToMeetEnemy, "正面迎敌")
VOR_AI_STANCE(LeftWingToMeetEnemy, "左翼迎战")
VOR_AI_STANCE(RightWingToMeetEnemy, "右翼迎战")
VOR_AI_STANCE(RandomTarget, "随机锁定目标")
VOR_AI_STANCE(LockCondtionTarget, "锁定满足条件的对象")
VOR_AI_STANCE(AIAssist, "Action")
VOR_AI_STANCE(RequestAssist, "发送请求助攻")
VOR_AI_STANCE(RequestCure, "发送请求治疗")
#undef VOR_AI_STANCE

// Actions whose step is empty.
#define VOR_AI_NOTHING(T, NAME)                                                                                        \
    class T : public ActionNode {                                                                                      \
    public:                                                                                                            \
        T() { _nodeName = NAME; }                                                                                      \
        VOR_AI_TYPE(T)                                                                                                 \
    };
VOR_AI_NOTHING(CancelWithdraw, "取消逃跑")
VOR_AI_NOTHING(LaunchUAV, "启动无人机")
#undef VOR_AI_NOTHING

class MoveToPoint : public ActionNode {
public:
    MoveToPoint() { _nodeName = "移动到目标位置"; }
    VOR_AI_TYPE(MoveToPoint)
    void Fields(FieldVisitor& v) override;
    void OnAction(Core* core, const AIObject& cdtObject) override;
    // The loaded coordinates x, y and z, copied into target when the action runs.
    float a = 0.0f, b = 0.0f, c = 0.0f;
    engine::Vector3 target;
};

class FollowShip : public ActionNode {
public:
    FollowShip() { _nodeName = "跟随飞船"; }
    VOR_AI_TYPE(FollowShip)
    void Fields(FieldVisitor& v) override;
    void OnAction(Core* core, const AIObject& cdtObject) override;
    // Written to followDistance in the ship's Properties as a float.
    std::int32_t distance = 0;
};

class StandOfDistance : public ActionNode {
public:
    StandOfDistance() { _nodeName = "相距飞船距离"; }
    VOR_AI_TYPE(StandOfDistance)
    void Fields(FieldVisitor& v) override;
    void OnAction(Core* core, const AIObject& cdtObject) override;
    // Written to standOfDistance, and only for a living ship.
    std::int32_t distance = 0;
};

class RandomMeetEnemy : public ActionNode {
public:
    RandomMeetEnemy() { _nodeName = "随机迎战"; }
    VOR_AI_TYPE(RandomMeetEnemy)
    void OnAction(Core* core, const AIObject& cdtObject) override;
    // Empty until the first OnAction, which fills in the two wings; the frontal side isn't among
    // them.
    std::vector<MeetType> meetTypes;
};

// Jumps out of the battle once in the life of the loaded tree; a reset does not re-arm it.
class TransitionOut : public ActionNode {
public:
    TransitionOut() { _nodeName = "跃迁离开战场"; }
    VOR_AI_TYPE(TransitionOut)
    void OnAction(Core* core, const AIObject& cdtObject) override;
    void OnReset() override {}
    // Not visited as a field, so a freshly loaded tree starts with false. It is set only after
    // Retreat has been called.
    bool alreadyAction = false;
};

class SpaceshipRotation : public ActionNode {
public:
    enum class RotationType : std::int32_t { Along = 0, Opposite = 1 };
    VOR_AI_TYPE(SpaceshipRotation)
    void Fields(FieldVisitor& v) override;
    // Returns an empty AIObject whatever ship is passed.
    AIObject OnCalculate(Core*) override { return {}; }
    RotationType rotationType = RotationType::Along;
    float angle = 0.0f;
};

// Chooses one ship of a camp by a list of sort and filter steps and makes it the foe or protect
// target. The order of the steps matters: the last sort has the greatest weight, and a filter
// keeps the order it finds.
class SelectTarget : public ActionNode {
public:
    // The numbers are stored in tree data as integers, so new steps belong at the end. The run
    // from unmannedPlane (3) to titan (9) must stay unbroken and in this order, because the ship
    // subtype is computed from the distance to its first entry.
    enum class SelectType : std::int32_t {
        minDistance = 0,
        maxDistance,
        attackEnemy,
        unmannedPlane,
        frigate,
        destroyer,
        cruiser,
        battleship,
        aircraftCarrier,
        titan,
        minHotResis,
        minKineticResis,
        minEleResis,
        minLife,
        maxLife,
        random,
        command,
        omenSkill,
        priority
    };
    SelectTarget() { _nodeName = "SelectTarget"; }
    VOR_AI_TYPE(SelectTarget)
    void Fields(FieldVisitor& v) override;
    void OnAction(Core* core, const AIObject& cdtObject) override;

    std::int32_t TypeNum = 0;
    // Steps in the order they run, held as integers so that unknown values can be loaded and
    // skipped.
    std::vector<std::int32_t> selectTypes;
    Camp camp = Camp::SelfNeutrality;
    // Runs parallel to selectTypes and is read only by omenSkill steps. It may be shorter; a
    // missing entry makes such a step match no ship.
    std::vector<std::int32_t> skillTypes;
    std::vector<Core*> curList; // rebuilt from live lists on every call, never kept across frames
    // Position of the running ship, refreshed on each call for the distance sorts.
    engine::Vector3 pos;

private:
    // One sort entry: the key taken in advance, the place before the sort to settle ties, and the
    // ship to write back.
    struct SortKey {
        float key;
        std::uint32_t index;
        Core* core;
    };
    template <class Key> void SortBy(Key key, bool descending);
    // A member rather than a local, so its memory is reused from sort to sort. It is emptied at
    // the end of OnAction.
    std::vector<SortKey> m_keys;
    void onSetAction(Core* core, ShipCore* tgt);
    // Keeps a bad omenSkill step from filling the log; one message covers all such steps of the
    // node.
    bool m_loggedOmen = false;
};

// Tells own-side radar contacts within distance to drop their foe target. The sending ship keeps
// its own.
class ChangeTarget : public ActionNode {
public:
    ChangeTarget() { _nodeName = "发送更换目标请求(将当前ai目标置空)"; }
    VOR_AI_TYPE(ChangeTarget)
    void Fields(FieldVisitor& v) override;
    void OnAction(Core* core, const AIObject& cdtObject) override;
    float distance = 0.0f;
};

class FilterFriend : public ActionNode {
public:
    FilterFriend() { _nodeName = "筛选队友"; }
    VOR_AI_TYPE(FilterFriend)
    void Fields(FieldVisitor& v) override;
    void OnAction(Core* core, const AIObject& cdtObject) override;
    float distance = 0.0f;
    // True while the last search result is being held. It is also a stored field of no kind, so a
    // loaded node begins with a search.
    bool isInit = false;
};

class SendCommand : public ActionNode {
public:
    SendCommand() { _nodeName = "发送指令"; }
    VOR_AI_TYPE(SendCommand)
    void Fields(FieldVisitor& v) override;
    void OnAction(Core* core, const AIObject& cdtObject) override;
    // Seen from the sending ship, unlike SpaceshipCamp in GainBuff, which names fixed sides.
    Camp camp = Camp::SelfNeutrality;
    FightCommand cmd = FightCommand::None;
};

class ResetCommand : public ActionNode {
public:
    ResetCommand() { _nodeName = "重置指令"; }
    VOR_AI_TYPE(ResetCommand)
    void Fields(FieldVisitor& v) override;
    void OnAction(Core* core, const AIObject& cdtObject) override;
    // The command to look for. With None the action changes nothing, as matching fields already
    // hold that value.
    FightCommand cmd = FightCommand::None;
};

// Fetches the buff from the scripts on every call, as the branch stays chosen.
class GainBuff : public ActionNode {
public:
    GainBuff() { _nodeName = "获得Buff"; }
    VOR_AI_TYPE(GainBuff)
    void Fields(FieldVisitor& v) override;
    void OnAction(Core* core, const AIObject& cdtObject) override;
    // Looked up through LuaFighterCreator; an id without a buff makes the action do nothing.
    std::int32_t buffId = 0;
    std::int32_t spaceshipId = 0; // 0: any ship
    SpaceshipCamp spaceshipCamp = SpaceshipCamp::Own;
};

class LaunchShield : public ActionNode {
public:
    LaunchShield() { _nodeName = "护盾操作"; }
    VOR_AI_TYPE(LaunchShield)
    void Fields(FieldVisitor& v) override;
    bool Loaded() override;
    void OnAction(Core* core, const AIObject& cdtObject) override;
    // The wanted state: true for an open shield, false for a closed one.
    bool toggle = true;
    // Time of the last shield request in seconds since startup. It is visited as a field, which is
    // why Loaded has to check it against the present clock.
    float m_timer = 0.0f;
};

class StartTacticSkill : public ActionNode {
public:
    StartTacticSkill() { _nodeName = "StartTacticSkill"; }
    VOR_AI_TYPE(StartTacticSkill)
    void Fields(FieldVisitor& v) override;
    void OnAction(Core* core, const AIObject& cdtObject) override;
    // The device release shared with StartTartical.
    static void Release(Core* core, std::int32_t subType, bool intellect);
    // Device subtype to release. Values below 1 are refused, so the default of 0 does nothing.
    std::int32_t subType = 0;
    // Asks for the intellect release, which Release grants only to a main gun with energy to
    // spare.
    bool intellect = false;
};

// Differs from StartTacticSkill only in how the device is named: by an index that
// AIContent::SubType turns into the subtype.
class StartTartical : public ActionNode {
public:
    StartTartical() { _nodeName = "StartTartical"; }
    VOR_AI_TYPE(StartTartical)
    void Fields(FieldVisitor& v) override;
    void OnAction(Core* core, const AIObject& cdtObject) override;
    std::int32_t SkillTypeIndex = 0;
    bool intellect = false;
};

// Carries a name and adds no action of its own.
class DebugAI : public ActionNode {
public:
    DebugAI() { _nodeName = "DebugAI"; }
    VOR_AI_TYPE(DebugAI)
    void Fields(FieldVisitor& v) override;
    std::string name;
};

} // namespace vor::AINamespace

// The action classes of the tree-file table.
#define VOR_AI_ACTIONS(X)                                                                                              \
    X(Immobility)                                                                                                      \
    X(DontMove) X(Mobility) X(AttackTwoWing) X(KeepDistance) X(DoWithdraw) X(Guard) X(ImmobilityLook)                  \
        X(PositiveToMeetEnemy) X(LeftWingToMeetEnemy) X(RightWingToMeetEnemy) X(RandomTarget) X(LockCondtionTarget)    \
            X(AIAssist) X(RequestAssist) X(RequestCure) X(CancelWithdraw) X(LaunchUAV) X(MoveToPoint) X(FollowShip)    \
                X(StandOfDistance) X(RandomMeetEnemy) X(SpaceshipRotation) X(SelectTarget) X(ChangeTarget)             \
                    X(FilterFriend) X(SendCommand) X(ResetCommand) X(GainBuff) X(LaunchShield) X(StartTacticSkill)     \
                        X(StartTartical) X(DebugAI) X(TransitionOut)
