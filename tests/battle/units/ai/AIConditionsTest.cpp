/*
 * Checks the condition nodes of the AI tree against small battles built by hand. The fixture
 * supplies a scene root, the asking ship and helpers for friends, rivals and drones; a test sets
 * flags, records, lists, radar scans or hooked getters and then asks a node through Met. Several
 * nodes keep something between evaluations, such as a count, a list, a trigger or a remembered
 * enemy, so a test reuses a node to check that memory and builds a new one where it would disturb
 * the result. Nodes that depend on time are driven by engine steps or by a replaced real clock,
 * which is put back afterwards. Two tests run through the whole list of conditions and pin the
 * display names and the stored fields.
 */
#include "battle/units/ai/AIConditions.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <string>
#include <type_traits>

#include "battle/rules/BufferData.h"
#include "battle/rules/DeviceData.h"
#include "battle/rules/FightMessage.h"
#include "battle/rules/Optimize.h"
#include "battle/units/ai/AIContent.h"
#include "battle/units/effects/BufferTrigger.h"
#include "battle/units/ships/AIController.h"
#include "battle/units/ships/DefenseController.h"
#include "battle/units/ships/DeviceController.h"
#include "battle/units/ships/DroneController.h"
#include "battle/units/ships/EngineController.h"
#include "battle/units/ships/RadarController.h"
#include "battle/units/ships/UAVCore.h"
#include "core/files/Nrbf.h"
#include "platform/engine/core/Time.h"
#include "platform/events/EventBus.h"
#include "tests/battle/units/ai/AITestSupport.h"

namespace vor::test {
namespace {

using namespace AINamespace;

class AIConditionsTest : public AITest {
protected:
    // The asking ship stands at the origin and is the first entry of the player army. Counts taken
    // from that army therefore include it: with one friend added they come to 2, while a radar
    // scan of the same battle finds 1 own contact.
    void SetUp() override {
        AITest::SetUp();
        gm = Root();
        self = Own({0, 0, 0});
    }
    // The record's index comes from the list size before the ship is added, so own ships get 1, 2,
    // 3 and so on, and rivals 50, 51, 52. The two ranges stay apart as long as the own side has
    // fewer than 50 ships, which matters to tests that make a fresh ship for each case.
    Core* Own(engine::Vector3 at) {
        Core* c = Ship(at, Record(static_cast<std::int32_t>(gm->PlayerArmy().size()) + 1), gm);
        gm->PlayerArmy().emplace_back(c);
        return c;
    }
    // The tag and the template id are written to the record before the ship is built from it. The
    // template id stays 0 unless a test looks for ships by it.
    Core* Rival(engine::Vector3 at, std::int32_t templateId = 0) {
        auto d = Record(static_cast<std::int32_t>(gm->EnemyArmy().size()) + 50);
        d->objectTag = "Rivalry";
        d->templateId = templateId;
        Core* c = Ship(at, d, gm);
        gm->EnemyArmy().emplace_back(c);
        return c;
    }
    // A drone here is an object with a UAVCore and nothing else: no record, no army. It serves as
    // a target or an attacker that is a unit but not a ship, which is where many conditions have
    // to answer differently.
    UAVCore* Drone(engine::Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create("uav");
        go->transform()->SetPosition(at);
        return go->AddComponent<UAVCore>();
    }
    // Anything but an empty result counts as met, even OBJECT_FALSE, as the special area case
    // shows. The node is really evaluated, so asking twice is not the same as asking once for a
    // node that clears a flag or counts its hits. Tests that care which object comes back call
    // OnCalculate themselves.
    static bool Met(AINode& node, Core* core) { return !node.OnCalculate(core).empty(); }
    ShipSceneRoot* gm = nullptr;
    Core* self = nullptr;
};

// What the tree editor shows of each condition (and stores in the file it writes).
// A node's skill-type index names a device sub-type: 0 to 27 the sub-types 1 to 28, 28 the
// sub-type 30, and nothing outside the table.
TEST(AIContentTest, SkillTypeIndexesAndTheirSubTypes) {
    struct Case {
        std::int32_t index, subType;
    };
    // The pairs stand at the edges of the table: 27 and 28 lie on both sides of the skipped
    // sub-type 29, while 29 and -1 fall just outside and must answer 0.
    for (const Case c : {Case{0, 1}, Case{11, 12}, Case{27, 28}, Case{28, 30}, Case{29, 0}, Case{-1, 0}}) {
        EXPECT_EQ(AIContent::SubType(c.index), c.subType) << c.index;
    }
}

// The two maps are compared whole, so a condition added to the list without a name here fails as
// surely as a changed name. They are keyed by type name because display names repeat: UAVCount and
// UAVNumber show the same text, and so do EnemyAtFront and EnemyAtSide.
TEST_F(AIConditionsTest, EachConditionCarriesItsDisplayName) {
    const std::map<std::string, std::string> names = {
        {"AINamespace.SpaceshipType", "战舰类型"},
        {"AINamespace.AcceptAssistsRequest", "接收到助攻请求"},
        {"AINamespace.AcceptChangeTargetRequest", "接收到切换目标请求"},
        {"AINamespace.AcceptCureRequest", "接收到请求救治"},
        {"AINamespace.ArrivePoint", "到达地点"},
        {"AINamespace.AssignSpaceshipDamaged", "指定战舰受损"},
        {"AINamespace.BeFocusFire", "被集中火力"},
        {"AINamespace.BeLockedToTarget", "被敌人锁定为目标"},
        {"AINamespace.BeTraction", "受到牵引"},
        {"AINamespace.BulletStock", "弹药库存"},
        {"AINamespace.CompareSpaceshipLevel", "Condition"},
        {"AINamespace.CoreDead", "飞船死亡"},
        {"AINamespace.CureOutput", "治疗输出"},
        {"AINamespace.DamageOutput", "伤害输出"},
        {"AINamespace.Damaged", "飞船部位受损情况"},
        {"AINamespace.DestroyNumber", "摧毁数量"},
        {"AINamespace.DeviceInterval", "装置冷却时间增减"},
        {"AINamespace.Distance", "飞船于被锁定目标的距离"},
        {"AINamespace.ElectHurt", "电磁伤害"},
        {"AINamespace.ElectResis", "电磁抗性增减"},
        {"AINamespace.EnemyAtFront", "敌人在前方"},
        {"AINamespace.EnemyAtSide", "敌人在前方"},
        {"AINamespace.EnergyStock", "能源库存"},
        {"AINamespace.EvasiveRise", "闪避"},
        {"AINamespace.FightingConformIndex", "战斗力参数符合指标"},
        {"AINamespace.GuardSkill", "警戒技能"},
        {"AINamespace.HasTarget", "有目标对象"},
        {"AINamespace.HaveShieldProtect", "有护盾保护"},
        {"AINamespace.Hiding", "隐藏"},
        {"AINamespace.HitState", "命中增减"},
        {"AINamespace.HotHurt", "热能伤害"},
        {"AINamespace.HotResis", "热能抗性"},
        {"AINamespace.HowManyEnemyAttacked", "正在被多少个单位攻击"},
        {"AINamespace.IsFreedSkill", "是否释放技能中"},
        {"AINamespace.IssueCommands", "发出指令"},
        {"AINamespace.KineHurt", "动能伤害"},
        {"AINamespace.KineResis", "动能抗性增减"},
        {"AINamespace.Life", "生命增减"},
        {"AINamespace.LockTarget", "锁定目标"},
        {"AINamespace.MoveSpeed", "移动速度增减"},
        {"AINamespace.MuzzleInterval", "炮口冷却时间增减"},
        {"AINamespace.NoTarget", "没目标对象"},
        {"AINamespace.ReceiveCommand", "接收指令"},
        {"AINamespace.RemainingTimeOfFight", "战斗剩余时间"},
        {"AINamespace.RoteSpeed", "转角速度增减"},
        {"AINamespace.Running", "逃跑中"},
        {"AINamespace.SafeState", "安全状态（在没有被炮口锁定）"},
        {"AINamespace.SelfDiscipline", "自律"},
        {"AINamespace.ShipCountOfBattle", "战场范围战舰数目"},
        {"AINamespace.ShipCountOfDistance", "范围内敌舰数目"},
        {"AINamespace.ShipCountOfFightScene", "战场战舰数目"},
        {"AINamespace.ShipCountOfFireRange", "射程范围战舰数目"},
        {"AINamespace.ShipCountOfRadar", "雷达范围战舰数目"},
        {"AINamespace.SkillInterval", "技能的发射间隔时间增减"},
        {"AINamespace.SpaceshipBeDestroy", "战舰被摧毁数量"},
        {"AINamespace.SpaceshipLeftNumber", "战舰剩余数量"},
        {"AINamespace.SpaceshipsNumberOfBothCamp", "敌我战舰数量对比"},
        {"AINamespace.SpecialArea", "Condition"},
        {"AINamespace.SpeedConformIndex", "速度参数符合指标"},
        {"AINamespace.StartBattleTimeOfFight", "战斗开始时间"},
        {"AINamespace.TargetBlood", "目标血量"},
        {"AINamespace.TargetDirection", "目标面向"},
        {"AINamespace.TargetShieldHp", "护盾血量"},
        {"AINamespace.TarticalDistance", "战术技能距离"},
        {"AINamespace.TheNewEnemyAppears", "新敌人出现"},
        {"AINamespace.TimeInterval", "时间间隔"},
        {"AINamespace.Transition", "跃迁中"},
        {"AINamespace.UAVCount", "无人机数量"},
        {"AINamespace.UAVDamagedCount", "无人机受损数量"},
        {"AINamespace.UAVDestroyCount", "无人机摧毁数量"},
        {"AINamespace.UAVNumber", "无人机数量"},
        {"AINamespace.WholeDamaged", "整体受损情况"},
    };
    std::map<std::string, std::string> built;
// Expanded once for each condition. The braces give every expansion its own scope, so the variable
// name can be used again for the next type.
#define VOR_NAME_OF(T)                                                                                                 \
    {                                                                                                                  \
        T node;                                                                                                        \
        built[node.TypeName()] = node.NodeName();                                                                      \
    }
    VOR_AI_CONDITIONS(VOR_NAME_OF)
#undef VOR_NAME_OF
    EXPECT_EQ(built, names);
}

// At first the rival alone is hiding, so a met result can come from nowhere but the target. A
// drone as target, no target and a side value of 5 each leave the node without a subject, and that
// has to read as not met.
TEST_F(AIConditionsTest, TheSubjectIsTheShipOrItsShipTargetAndNothingElse) {
    Core* rival = Rival({100, 0, 0});
    rival->Properties()->isHiding = true;
    Hiding hiding;
    struct Case {
        const char* name;
        std::int32_t camp;
        // Runs right before the evaluation, since the cases share one ship and each needs its own
        // target in place at that moment.
        std::function<void()> target;
        bool met;
    };
    const Case cases[] = {
        {"self, not hiding", 0, [&] { self->SetAiFoeTarget(rival); }, false},
        {"target ship hiding", 1, [&] { self->SetAiFoeTarget(rival); }, true},
        {"target is a drone", 1,
         [&] {
             self->SetAiFoeTarget(Drone({50, 0, 0}));
         },
         false},
        {"no target", 1, [&] { self->SetAiFoeTarget(nullptr); }, false},
        {"camp outside the enumeration", 5, [&] { self->SetAiFoeTarget(rival); }, false},
    };
    for (const Case& c : cases) {
        c.target();
        hiding.camp = static_cast<AICamp>(c.camp);
        EXPECT_EQ(Met(hiding, self), c.met) << c.name;
    }
    EXPECT_FALSE(Met(hiding, nullptr));
    self->Properties()->isHiding = true;
    hiding.camp = static_cast<AICamp>(5);
    EXPECT_FALSE(Met(hiding, self)) << "a camp outside the enumeration measures nobody, not the ship";
}

// Gives the starting point for the flag conditions: on an untouched ship two of the entries are
// met and the others are not. SafeState is met because it asks for the absence of a muzzle lock,
// and ReceiveCommand because its own command and the ship's received ones are all None.
TEST_F(AIConditionsTest, ADefaultShipIsOnlySafeAndReceivesNone) {
    struct Case {
        const char* name;
        AINode* node;
        bool met;
    };
    BeFocusFire f;
    BeLockedToTarget l;
    BeTraction t;
    Hiding h;
    LockTarget lt;
    SafeState s;
    Transition tr;
    HaveShieldProtect hs;
    IssueCommands ic;
    Running r;
    AcceptAssistsRequest aa;
    AcceptCureRequest ac;
    AcceptChangeTargetRequest act;
    // Left at its default command, which matches a ship that has been told nothing. The SOS node
    // beside it shows that the match is on the command and not on the mere presence of the node.
    ReceiveCommand none;
    ReceiveCommand sos;
    sos.cmd = FightCommand::SOS;
    SelfDiscipline sd;
    const Case cases[] = {
        {"BeFocusFire", &f, false},          {"BeLockedToTarget", &l, false},
        {"BeTraction", &t, false},           {"Hiding", &h, false},
        {"LockTarget", &lt, false},          {"SafeState", &s, true},
        {"Transition", &tr, false},          {"HaveShieldProtect", &hs, false},
        {"IssueCommands", &ic, false},       {"Running", &r, false},
        {"AcceptAssists", &aa, false},       {"AcceptCure", &ac, false},
        {"AcceptChangeTarget", &act, false}, {"ReceiveCommand None", &none, true},
        {"ReceiveCommand SOS", &sos, false}, {"SelfDiscipline", &sd, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Met(*c.node, self), c.met) << c.name;
    }
    self->AI()->ChangeSelfDiscipline(true);
    EXPECT_TRUE(Met(sd, self));
}

TEST_F(AIConditionsTest, BuffConditionsLookForTheirKindsOnTheSubjectsTrigger) {
    // The unit's holder as the finished ship answers it: the existing one, never created.
    hook::Scoped<&ShipCore::GetBufferTrigger> existing(
        [](ShipCore* unit, bool) { return unit->GoObject()->GetComponent<BufferTrigger>(); });
    // BufferTrigger::Get supplies the holder for the unit's object here, while the hooked getter
    // looks up an existing component. A ship that was given nothing thus has no trigger at all,
    // which is what the cases with effect 0 rely on. The buff's id repeats its kind, so different
    // kinds also have different ids.
    const auto give = [](ShipCore* unit, std::int32_t type) {
        BufferData buff(type);
        buff.id = type;
        BufferTrigger::Get(unit->GoObject())->ApplyBufferByServer(unit, unit, &buff, 1, 0, BuffAction::Normal, 0);
    };
    struct Case {
        const char* name;
        std::function<std::unique_ptr<BuffCondition>()> make;
        ChangeState state;
        std::int32_t effect; // 0: the ship never had a buff
        bool met;
    };
    // The tag carries a node class as a value, and the result is a factory for it. That lets nodes
    // of different classes stand in one table behind the same std::function type, each built when
    // its case runs.
    const auto make = [](auto tag) { return [] { return std::make_unique<typename decltype(tag)::type>(); }; };
    const Case cases[] = {
        {"no trigger, increase", make(std::type_identity<MoveSpeed>{}), ChangeState::increase, 0, false},
        {"no trigger, decrease", make(std::type_identity<MoveSpeed>{}), ChangeState::decrease, 0, false},
        {"speed down", make(std::type_identity<MoveSpeed>{}), ChangeState::decrease, 210, true},
        {"speed down is no increase", make(std::type_identity<MoveSpeed>{}), ChangeState::increase, 210, false},
        {"longer cool-down", make(std::type_identity<DeviceInterval>{}), ChangeState::increase, 216, true},
        {"shorter cool-down is no increase", make(std::type_identity<DeviceInterval>{}), ChangeState::increase, 119,
         false},
        {"kinetic hurt by value", make(std::type_identity<KineHurt>{}), ChangeState::increase, 104, true},
        {"hit rate down", make(std::type_identity<HitState>{}), ChangeState::decrease, 221, true},
        {"life never", make(std::type_identity<Life>{}), ChangeState::increase, 101, false},
        {"turn speed never", make(std::type_identity<RoteSpeed>{}), ChangeState::decrease, 210, false},
        {"skill interval never", make(std::type_identity<SkillInterval>{}), ChangeState::decrease, 119, false},
    };
    for (const Case& c : cases) {
        // A fresh ship for each case, since a buff given earlier would otherwise stay on the ship
        // and could satisfy a later condition.
        Core* ship = Own({});
        if (c.effect != 0) {
            give(ship, c.effect);
        }
        auto node = c.make();
        node->changeState = c.state;
        EXPECT_EQ(Met(*node, ship), c.met) << c.name;
    }
    // Life, turn speed and skill interval are met by no kind in either direction.
    const std::vector<std::function<std::unique_ptr<BuffCondition>()>> never = {
        make(std::type_identity<Life>{}), make(std::type_identity<RoteSpeed>{}),
        make(std::type_identity<SkillInterval>{})};
    // The kinds are ones that other conditions do answer to, for instance 210 for slower movement
    // and 119 for a shorter cool-down. Twelve kinds, three classes and two directions make 72
    // evaluations, and none of them may be met.
    for (const std::int32_t kind : {101, 104, 107, 110, 111, 113, 119, 121, 201, 210, 216, 222}) {
        Core* ship = Own({});
        give(ship, kind);
        for (const auto& makeNever : never) {
            for (const ChangeState state : {ChangeState::increase, ChangeState::decrease}) {
                auto node = makeNever();
                node->changeState = state;
                EXPECT_FALSE(Met(*node, ship)) << node->TypeName() << " " << kind;
            }
        }
    }
    // A drone target answers with its own trigger, and a lost target's trigger is kept.
    UAVCore* drone = Drone({0, 0, 30});
    // The drone carries kind 210, and the asking ship has no buff, so the condition can be met
    // through the drone alone.
    give(drone, 210);
    MoveSpeed slowed;
    slowed.camp = AICamp::Target;
    slowed.changeState = ChangeState::decrease;
    self->SetAiFoeTarget(drone);
    EXPECT_TRUE(Met(slowed, self));
    self->SetAiFoeTarget(nullptr);
    EXPECT_TRUE(Met(slowed, self));
    // Clearing the target did not change the answer, because the node still holds the drone's
    // trigger. What ends it is the destruction of the object, and the step gives the engine a
    // frame in which to carry that out.
    engine::Object::Destroy(drone->GoObject());
    engine::Engine::Step(0.02f);
    EXPECT_FALSE(Met(slowed, self));
}

// Each state-flag condition reads its own flag: setting one flag on a default ship flips
// exactly the condition that reads it.
TEST_F(AIConditionsTest, EachStateFlagConditionReadsItsOwnFlag) {
    BeFocusFire focus;
    BeLockedToTarget locked;
    BeTraction traction;
    Hiding hiding;
    LockTarget locking;
    SafeState safe;
    Transition transition;
    Running running;
    HaveShieldProtect shield;
    IssueCommands issue;
    AcceptAssistsRequest assist;
    AcceptCureRequest cure;
    AcceptChangeTargetRequest change;
    ReceiveCommand sos;
    sos.cmd = FightCommand::SOS;
    SelfDiscipline discipline;
    // The order of this array is also the order of the recorded answers below; a node is told from
    // the others by its position and its address.
    AINode* const nodes[] = {&focus,  &locked, &traction, &hiding, &locking, &safe, &transition, &running,
                             &shield, &issue,  &assist,   &cure,   &change,  &sos,  &discipline};
    struct Case {
        const char* name;
        std::function<void(Core*)> set;
        AINode* flipped;
    };
    // Each case changes one thing on a new ship. The two SOS cases name the same node because it
    // accepts the command from either side's field. The muzzle lock is the one change that turns a
    // met condition into an unmet one, since SafeState asks for its absence.
    const Case cases[] = {
        {"converge", [](Core* c) { c->Properties()->isConverge = true; }, &focus},
        {"locked by an enemy", [](Core* c) { c->Properties()->isBeLocked = true; }, &locked},
        {"pulled", [](Core* c) { c->Properties()->isTraction = true; }, &traction},
        {"hidden", [](Core* c) { c->Properties()->isHiding = true; }, &hiding},
        {"locking a target", [](Core* c) { c->Properties()->isLocking = true; }, &locking},
        {"muzzle-locked", [](Core* c) { c->Properties()->isBeMuzzleLocked = true; }, &safe},
        {"jumping", [](Core* c) { c->Properties()->isTransitioning = true; }, &transition},
        {"guerrilla", [](Core* c) { c->Properties()->combatPreferences = CombatPreferences::Guerrilla; }, &running},
        {"shield raised", [](Core* c) { c->Properties()->isShieldProtecting = true; }, &shield},
        {"command issued", [](Core* c) { c->Properties()->issueCommand = true; }, &issue},
        {"assist request", [](Core* c) { c->Properties()->supportActionType = SupportActionType::Assist; }, &assist},
        {"cure request", [](Core* c) { c->Properties()->supportActionType = SupportActionType::Cure; }, &cure},
        {"change-target request", [](Core* c) { c->Properties()->isAcceptChangeTarget = true; }, &change},
        {"own side's SOS", [](Core* c) { c->Properties()->receiveOwnCommand = FightCommand::SOS; }, &sos},
        {"rival side's SOS", [](Core* c) { c->Properties()->receiveRivalryCommand = FightCommand::SOS; }, &sos},
        {"self-discipline", [](Core* c) { c->AI()->ChangeSelfDiscipline(true); }, &discipline},
    };
    for (const Case& c : cases) {
        Core* ship = Own({});
        // The answers are taken before the flag is set, so the check speaks of a change and needs
        // no list of default values. After the change each node is asked once; a second question
        // to IssueCommands would find its flag already cleared.
        std::vector<bool> before;
        for (AINode* node : nodes) {
            before.push_back(Met(*node, ship));
        }
        c.set(ship);
        for (std::size_t i = 0; i < std::size(nodes); ++i) {
            // For the named node the answer must be the opposite of the earlier one, and for the
            // other fourteen it must be the same. With the muzzle lock set, SafeState goes from
            // met to not met while LockTarget and BeLockedToTarget stay unmet, so flags with
            // similar names cannot be mixed up unnoticed.
            EXPECT_EQ(Met(*nodes[i], ship), nodes[i] == c.flipped ? !before[i] : before[i])
                << c.name << ", node " << nodes[i]->TypeName();
        }
    }
}

// Every increase and decrease kind of every buff class, tested alone on a fresh ship.
TEST_F(AIConditionsTest, EachBuffConditionIsMetByEachOfItsKindsInItsDirectionOnly) {
    const auto give = [](ShipCore* unit, std::int32_t type) {
        BufferData buff(type);
        buff.id = type;
        BufferTrigger::Get(unit->GoObject())->ApplyBufferByServer(unit, unit, &buff, 1, 0, BuffAction::Normal, 0);
    };
    struct Case {
        const char* name;
        std::function<std::unique_ptr<BuffCondition>()> make;
        std::vector<std::int32_t> up;
        std::vector<std::int32_t> down;
    };
    const auto make = [](auto tag) { return [] { return std::make_unique<typename decltype(tag)::type>(); }; };
    // Kinds in the 100s stand in the increase column and kinds in the 200s in the decrease column,
    // except for the two interval classes. There 216, the longer cool-down, is the increase and
    // 119, the shorter one, is the decrease. Both interval classes answer to the same pair.
    const Case cases[] = {
        {"KineHurt", make(std::type_identity<KineHurt>{}), {101, 104}, {201, 204}},
        {"HotHurt", make(std::type_identity<HotHurt>{}), {102, 105}, {202, 205}},
        {"ElectHurt", make(std::type_identity<ElectHurt>{}), {103, 106}, {203, 206}},
        {"KineResis", make(std::type_identity<KineResis>{}), {107, 113}, {207, 218}},
        {"HotResis", make(std::type_identity<HotResis>{}), {108, 114}, {208, 219}},
        {"ElectResis", make(std::type_identity<ElectResis>{}), {109, 115}, {209, 220}},
        {"HitState", make(std::type_identity<HitState>{}), {111, 121}, {211, 221}},
        {"EvasiveRise", make(std::type_identity<EvasiveRise>{}), {112, 122}, {212, 222}},
        {"MoveSpeed", make(std::type_identity<MoveSpeed>{}), {110}, {210}},
        {"DeviceInterval", make(std::type_identity<DeviceInterval>{}), {216}, {119}},
        {"MuzzleInterval", make(std::type_identity<MuzzleInterval>{}), {216}, {119}},
    };
    for (const Case& c : cases) {
        for (const bool increase : {true, false}) {
            for (const std::int32_t kind : increase ? c.up : c.down) {
                // Each kind gets a ship of its own and is the sole buff on it. If a condition left
                // out one of its two kinds, the other could otherwise hide the gap.
                Core* ship = Own({});
                give(ship, kind);
                auto asked = c.make();
                asked->changeState = increase ? ChangeState::increase : ChangeState::decrease;
                EXPECT_TRUE(Met(*asked, ship)) << c.name << " " << kind;
                auto other = c.make();
                other->changeState = increase ? ChangeState::decrease : ChangeState::increase;
                EXPECT_FALSE(Met(*other, ship)) << c.name << " " << kind << " in the other direction";
                auto outside = c.make();
                // The value 2 is neither increase nor decrease. It must not fall through to one of
                // the two directions, although the ship does carry a kind the condition knows.
                outside->changeState = static_cast<ChangeState>(2);
                EXPECT_FALSE(Met(*outside, ship)) << c.name << " " << kind << " with no direction";
            }
        }
    }
}

// Here the ship's own getter answers, without a hook in its place. The condition is asked first
// and the component looked up afterwards, so a trigger created merely by asking would show.
TEST_F(AIConditionsTest, ABuffConditionCreatesNoTriggerOnAShipThatHasNone) {
    MoveSpeed speed;
    EXPECT_FALSE(Met(speed, self));
    EXPECT_EQ(self->GoObject()->GetComponent<BufferTrigger>(), nullptr);
}

// Reading the flag uses it up: the first question is met, the second is not. The node clears the
// flag of its subject and no other, since the rival's flag is still there when the target node
// asks. Two nodes asking about the same ship therefore cannot both see one command.
TEST_F(AIConditionsTest, IssueCommandsIsSeenOnceAndClearsTheFlagOfItsSubject) {
    Core* rival = Rival({100, 0, 0});
    self->SetAiFoeTarget(rival);
    IssueCommands own;
    IssueCommands target;
    target.camp = AICamp::Target;
    self->Properties()->issueCommand = true;
    rival->Properties()->issueCommand = true;
    EXPECT_TRUE(Met(own, self));
    EXPECT_FALSE(Met(own, self));
    EXPECT_TRUE(Met(target, self));
    EXPECT_FALSE(rival->Properties()->issueCommand);
}

// The part's points are taken as a percentage with the fraction cut: 30 of 120 is 25, and 1 of 3
// is 33. Both bounds belong to the range, as 25 is met in [0, 25] and in [25, 100] but not in [0,
// 24]. A maximum of 0 reads as 0 % instead of dividing. Part 0 measures the hull, 500 of 1000
// being 50, and part 9 is no part at all, so it is not met even in [50, 50].
TEST_F(AIConditionsTest, DamagedTruncatesThePartPercentageAndIncludesItsBounds) {
    struct Case {
        std::int32_t cur, max, lo, hi;
        std::int32_t part;
        bool met;
    };
    const Case cases[] = {
        {30, 120, 0, 25, 1, true}, {30, 120, 0, 24, 1, false}, {30, 120, 25, 100, 1, true},  {1, 3, 33, 33, 1, true},
        {0, 0, 0, 0, 1, true},     {0, 0, 1, 100, 1, false},   {500, 1000, 50, 50, 0, true}, {5, 10, 50, 50, 9, false},
    };
    for (const Case& c : cases) {
        SpaceshipData* d = self->Data();
        d->curBowLife = c.cur;
        d->maxBowLife = c.max;
        d->maxHp = 1000;
        // In the hull case the value goes into the hull points; in the others the hull stays full
        // at 100 %. A node that measured the hull in place of the bow would then miss the expected
        // range in the cases below 100.
        d->SetCurHp(c.part == 0 ? c.cur : 1000);
        Damaged damaged;
        damaged.part = c.part;
        damaged.minNumber = c.lo;
        damaged.maxNumber = c.hi;
        EXPECT_EQ(Met(damaged, self), c.met) << c.cur << "/" << c.max << " in [" << c.lo << "," << c.hi << "]";
        // The node leaves the maximum of the measured part in its stored field, for the bow the
        // value set above.
        if (c.part == 1) {
            EXPECT_EQ(damaged.defaultNumber, c.max);
        }
    }
}

// Half the energy is 50 %, and 50 is outside both (50, 100) and (0, 50), unlike the part damage,
// which includes its bounds. The measured value is written to currentNumber whether or not the
// condition is met.
TEST_F(AIConditionsTest, EnergyStockBoundsAreStrict) {
    self->Data()->maxEnergy = 200;
    self->Data()->SetCurEnergy(100); // 50 %
    struct Case {
        std::int32_t lo, hi;
        bool met;
    };
    for (const Case c : {Case{50, 100, false}, Case{49, 51, true}, Case{0, 50, false}}) {
        EnergyStock stock;
        stock.minNumber = c.lo;
        stock.maxNumber = c.hi;
        EXPECT_EQ(Met(stock, self), c.met) << c.lo << ".." << c.hi;
        EXPECT_EQ(stock.currentNumber, 50);
    }
}

// The ranged measurements of a ship, each at both sides of both bounds. Each reads a value of
// its own (set apart from the others), so a node that reads another source misses its bounds.
TEST_F(AIConditionsTest, EachMeasurementReadsItsOwnValueAndKeepsItsBoundsSide) {
    // How a node compares its value v with its bounds. Inclusive accepts v in [lo, hi], Strict
    // needs lo < v < hi, Above needs v over a single number, and Equals needs the very same value.
    // Above and Equals have no second bound.
    enum class Test { Inclusive, Strict, Above, Equals };
    SpaceshipData* d = self->Data();
    d->maxPoopLife = 40;    // maxima apart, so that a part read for another shows
    d->curPoopLife = 14;    // 35 %
    d->curLeftWingLife = 9; // 45 % of 20
    d->maxRightWingLife = 40;
    d->curRightWingLife = 22; // 55 %
    d->curBowLife = 13;       // 65 % of 20
    d->SetCurHp(750);         // 75 %
    d->SetCurEnergy(37);
    d->cureOutput = 5;
    d->totalDamage = 6;
    d->destroyNumber = 7;
    // The hull's fraction is set on the ship, separately from the points in the record:
    // TargetBlood is checked with the fraction and Damaged with the points.
    self->SetHpPercent(0.75f);
    self->Engine()->SetCurrSpeed(12.0f);
    hook::Scoped<&DeviceController::GetSkillStackPercent> stock([](const DeviceController*) { return 42; });
    // Three drones go out and one is destroyed, and one damage is counted. The three drone nodes
    // must then read 2 out, 1 damaged and 3 for the produced drones less the recycled ones, three
    // different numbers, so one count taken for another is noticed.
    for (int i = 0; i < 3; ++i) {
        self->Drone()->AddUav(Drone({0, 0, 10.0f * static_cast<float>(i + 1)}));
    }
    self->Drone()->DestroyUav(self->Drone()->GetUAVs().front().get()); // 2 out, 3 produced, none recycled
    self->Drone()->AddDamagedCount();
    // Takes the part now and the bounds later. The result has the same shape as the factories
    // below, so parts, ranges and single numbers fit in one table.
    const auto damaged = [](SpaceshipPart part) {
        return [part](std::int32_t lo, std::int32_t hi) {
            auto n = std::make_unique<Damaged>();
            n->part = static_cast<std::int32_t>(part);
            n->minNumber = lo;
            n->maxNumber = hi;
            return std::unique_ptr<AINode>(std::move(n));
        };
    };
    // Works for each class that names its bounds minNumber and maxNumber; others, such as
    // TargetBlood, need a factory of their own in the table.
    const auto ranged = [](auto tag) {
        return [](std::int32_t lo, std::int32_t hi) {
            auto n = std::make_unique<typename decltype(tag)::type>();
            n->minNumber = lo;
            n->maxNumber = hi;
            return std::unique_ptr<AINode>(std::move(n));
        };
    };
    // These nodes compare with one number, so the second argument is dropped. It is there to keep
    // the signature the table expects.
    const auto output = [](auto tag) {
        return [](std::int32_t number, std::int32_t) {
            auto n = std::make_unique<typename decltype(tag)::type>();
            n->number = number;
            return std::unique_ptr<AINode>(std::move(n));
        };
    };
    struct Case {
        const char* name;
        std::function<std::unique_ptr<AINode>(std::int32_t, std::int32_t)> make;
        std::int32_t v;
        Test test;
    };
    const Case cases[] = {
        {"stern", damaged(SpaceshipPart::Poop), 35, Test::Inclusive},
        {"left wing", damaged(SpaceshipPart::LeftWing), 45, Test::Inclusive},
        {"right wing", damaged(SpaceshipPart::RightWing), 55, Test::Inclusive},
        {"bow", damaged(SpaceshipPart::Bow), 65, Test::Inclusive},
        {"hull", damaged(SpaceshipPart::Core), 75, Test::Inclusive},
        {"energy", ranged(std::type_identity<EnergyStock>{}), 37, Test::Strict},
        {"ammunition", ranged(std::type_identity<BulletStock>{}), 42, Test::Strict},
        {"speed", ranged(std::type_identity<SpeedConformIndex>{}), 12, Test::Strict},
        {"drones out", ranged(std::type_identity<UAVCount>{}), 2, Test::Strict},
        {"damaged drones", ranged(std::type_identity<UAVDamagedCount>{}), 1, Test::Strict},
        {"destroyed drones", ranged(std::type_identity<UAVDestroyCount>{}), 3, Test::Inclusive},
        {"hull fraction",
         [](std::int32_t lo, std::int32_t hi) {
             auto n = std::make_unique<TargetBlood>();
             n->MinPercent = lo;
             n->MaxPercent = hi;
             return std::unique_ptr<AINode>(std::move(n));
         },
         75, Test::Inclusive},
        {"cure given", output(std::type_identity<CureOutput>{}), 5, Test::Above},
        {"damage dealt", output(std::type_identity<DamageOutput>{}), 6, Test::Above},
        {"kills", output(std::type_identity<DestroyNumber>{}), 7, Test::Above},
        {"ship class",
         [](std::int32_t type, std::int32_t) {
             auto n = std::make_unique<SpaceshipType>();
             n->spaceshipType = type;
             return std::unique_ptr<AINode>(std::move(n));
         },
         3, Test::Equals},
    };
    for (const Case& c : cases) {
        const std::int32_t v = c.v;
        // Builds a new node for every pair of bounds, so a value kept by one evaluation cannot
        // answer for the next.
        const auto met = [&](std::int32_t lo, std::int32_t hi) { return Met(*c.make(lo, hi), self); };
        switch (c.test) {
        // For the stern at 35 the four ranges are [35, 35], [34, 36], [36, 37] and [33, 34]. The
        // first one fails if either bound is treated as excluded, and the last two fail if the
        // matching bound is not looked at.
        case Test::Inclusive:
            EXPECT_TRUE(met(v, v)) << c.name << " at both bounds";
            EXPECT_TRUE(met(v - 1, v + 1)) << c.name;
            EXPECT_FALSE(met(v + 1, v + 2)) << c.name << " under the lower bound";
            EXPECT_FALSE(met(v - 2, v - 1)) << c.name << " over the upper bound";
            break;
        // For the energy at 37, (36, 38) is met, while (37, 38) and (36, 37) each fail on the
        // bound that equals the value.
        case Test::Strict:
            EXPECT_TRUE(met(v - 1, v + 1)) << c.name;
            EXPECT_FALSE(met(v, v + 1)) << c.name << " at the lower bound";
            EXPECT_FALSE(met(v - 1, v)) << c.name << " at the upper bound";
            EXPECT_FALSE(met(v + 1, v + 2)) << c.name << " under the lower bound";
            break;
        // For 7 kills the number 6 is met and 7 is not, so the value has to exceed the number.
        case Test::Above:
            EXPECT_TRUE(met(v - 1, 0)) << c.name << " above the number";
            EXPECT_FALSE(met(v, 0)) << c.name << " at the number";
            break;
        case Test::Equals:
            EXPECT_TRUE(met(v, 0)) << c.name;
            EXPECT_FALSE(met(v + 1, 0)) << c.name;
            break;
        }
    }
    // A part whose points exceed its maximum counts as whole, no more.
    d->curBowLife = 30;
    // 30 of 20 points would be 150 % and miss [100, 100], so this is met by the cap alone.
    EXPECT_TRUE(Met(*damaged(SpaceshipPart::Bow)(100, 100), self));
    // Percentages are cut, not rounded: 2 of 3 is 66.
    d->maxEnergy = 3;
    d->SetCurEnergy(2);
    // With strict bounds, 66 lies inside (65, 67) and not inside (66, 68). Rounding up to 67 would
    // turn both results around.
    EXPECT_TRUE(Met(*ranged(std::type_identity<EnergyStock>{})(65, 67), self));
    EXPECT_FALSE(Met(*ranged(std::type_identity<EnergyStock>{})(66, 68), self));
    // No maximum: 0 %.
    d->maxEnergy = 0;
    d->SetCurEnergy(0);
    // The range begins at -1 because the bounds are strict; 0 would not lie inside (0, 1).
    EXPECT_TRUE(Met(*ranged(std::type_identity<EnergyStock>{})(-1, 1), self));
    // Never met, whatever the bounds.
    EXPECT_FALSE(Met(*ranged(std::type_identity<FightingConformIndex>{})(-1000, 1000), self));
}

// The hook answers 64 for every ship, also for the one without a shield. The first check can
// therefore fail to be met for one reason only, that the node looks for the shield before it uses
// the percentage.
TEST_F(AIConditionsTest, TheShieldConditionNeedsAShieldAndIncludesItsBounds) {
    hook::Scoped<&DefenseController::GetCurHpPrec> percent([](const DefenseController*) { return 64; });
    TargetShieldHp node;
    node.Min = 0;
    node.Max = 100;
    EXPECT_FALSE(Met(node, self)) << "no shield";
    // The shield is put into the record before the ship is built from it.
    auto d = Record(7);
    d->shield = std::make_shared<ShieldData>();
    d->shield->maxHp = 100;
    Core* shielded = Ship({}, d, gm);
    struct Case {
        std::int32_t lo, hi;
        bool met;
    };
    for (const Case c : {Case{64, 64, true}, Case{63, 65, true}, Case{65, 70, false}, Case{60, 63, false}}) {
        node.Min = c.lo;
        node.Max = c.hi;
        EXPECT_EQ(Met(node, shielded), c.met) << c.lo << ".." << c.hi;
    }
}

// Hull, drones and whole damage read the target for any side value but self; the drone
// count keeps its last value while the target is no ship.
TEST_F(AIConditionsTest, TheTargetMeasurementsAndWhatTheyKeepWithoutATargetShip) {
    // The two ships differ in both readings: the rival has 30 % hull and one drone, the asking
    // ship 90 % and none. Either number shows whose state was read.
    Core* rival = Rival({100, 0, 0});
    rival->SetHpPercent(0.3f);
    rival->Drone()->AddUav(Drone({100, 0, 10}));
    self->SetHpPercent(0.9f);
    self->SetAiFoeTarget(rival);
    struct Case {
        std::int32_t camp;
        bool rivalHull; // 30 % read
    };
    // A side value of 7 reads the target just as 1 does, so these nodes treat whatever is not self
    // as the target. That differs from Hiding, where an unknown value measures nobody.
    for (const Case c : {Case{0, false}, Case{1, true}, Case{7, true}}) {
        TargetBlood blood;
        blood.camp = static_cast<AICamp>(c.camp);
        blood.MinPercent = 29;
        blood.MaxPercent = 31;
        EXPECT_EQ(Met(blood, self), c.rivalHull) << "camp " << c.camp;
        UAVCount drones;
        drones.camp = static_cast<AICamp>(c.camp);
        drones.minNumber = 0;
        // With strict bounds, (0, 2) accepts a count of 1 and nothing else.
        drones.maxNumber = 2; // one drone: met; none: not
        EXPECT_EQ(Met(drones, self), c.rivalHull) << "camp " << c.camp;
    }
    UAVCount drones;
    drones.camp = AICamp::Target;
    drones.minNumber = 0;
    drones.maxNumber = 2;
    EXPECT_TRUE(Met(drones, self));
    // The new target is a drone and has no drone count to read. The node answers from the count of
    // 1 it took from the rival, so a change of target does not reset it.
    self->SetAiFoeTarget(Drone({0, 0, 40}));
    EXPECT_TRUE(Met(drones, self)) << "the last count stays";
    // The full range 0 to 100 would take any hull, so a result of not met means that nothing was
    // read.
    TargetBlood blood;
    blood.camp = AICamp::Target;
    blood.MinPercent = 0;
    blood.MaxPercent = 100;
    EXPECT_FALSE(Met(blood, self)) << "a drone target has no hull to read";
    // Whole damage of the ship itself: 900 of 1080 points, and at both bounds.
    self->Data()->SetCurHp(820);
    // The total is the hull's 1000 and four parts of 20, which makes 1080, and 820 + 80 = 900
    // points are left. Minimum and maximum are the same quotient, so the value has to equal both
    // bounds and both have to be included. One point less in the stern gives 899 of 1080 and falls
    // below the minimum.
    WholeDamaged whole;
    whole.min = 900.0f / 1080.0f;
    whole.max = 900.0f / 1080.0f;
    EXPECT_TRUE(Met(whole, self));
    self->Data()->curPoopLife = 19;
    EXPECT_FALSE(Met(whole, self)) << "every part's points count";
}

// The comparison runs from the asking ship to its target: Bigger is met when the own class number
// is above the target's 3, so 4 is met and 3 is not. Each kind is tried on the other side of 3 or
// at 3 itself, which would show the operands swapped.
TEST_F(AIConditionsTest, CompareSpaceshipLevelComparesClassesAndRemembersTheLastEnemy) {
    Core* destroyer = Rival({100, 0, 0}); // class 3, as the ship
    struct Case {
        std::int32_t own;
        CompareSpaceshipLevel::CompareType type;
        bool met;
    };
    const Case cases[] = {
        {4, CompareSpaceshipLevel::CompareType::Bigger, true},  {3, CompareSpaceshipLevel::CompareType::Bigger, false},
        {2, CompareSpaceshipLevel::CompareType::Bigger, false}, {3, CompareSpaceshipLevel::CompareType::Equals, true},
        {4, CompareSpaceshipLevel::CompareType::Equals, false}, {2, CompareSpaceshipLevel::CompareType::Less, true},
        {3, CompareSpaceshipLevel::CompareType::Less, false},   {4, CompareSpaceshipLevel::CompareType::Less, false},
    };
    self->SetAiFoeTarget(destroyer);
    for (const Case& c : cases) {
        self->Data()->subType = c.own;
        CompareSpaceshipLevel node;
        node.compareType = c.type;
        EXPECT_EQ(Met(node, self), c.met) << c.own << " against 3, kind " << static_cast<int>(c.type);
    }
    self->Data()->subType = 4;
    // A new node asks for Bigger, since 4 against 3 fits no other kind. It keeps the last enemy
    // itself: after the target is cleared it still compares with the destroyer, while a node that
    // has not been evaluated before has nothing to compare with and is not met.
    CompareSpaceshipLevel bigger;
    EXPECT_TRUE(Met(bigger, self));
    self->SetAiFoeTarget(nullptr);
    EXPECT_TRUE(Met(bigger, self)) << "the remembered destroyer";
    CompareSpaceshipLevel fresh;
    EXPECT_FALSE(Met(fresh, self)) << "nothing remembered";
}

// NoTarget on its default side asks whether the ship itself has no target; set to the target side
// it asks the same about the target ship. That second form needs a ship to ask, so with no target
// or a drone it is not met, although neither of them has a target.
TEST_F(AIConditionsTest, TargetConditions) {
    Core* rival = Rival({0, 0, 50});
    HasTarget has;
    NoTarget none;
    NoTarget targetFree;
    targetFree.camp = AICamp::Target;
    EXPECT_FALSE(Met(has, self));
    EXPECT_TRUE(Met(none, self));
    EXPECT_FALSE(Met(targetFree, self)) << "no target to ask";
    self->SetAiFoeTarget(rival);
    EXPECT_TRUE(Met(has, self));
    EXPECT_FALSE(Met(none, self));
    EXPECT_TRUE(Met(targetFree, self)) << "the target has no target";
    rival->SetAiFoeTarget(self);
    EXPECT_FALSE(Met(targetFree, self));
    self->SetAiFoeTarget(Drone({0, 0, 30}));
    EXPECT_TRUE(Met(has, self)) << "a drone is a target";
    EXPECT_FALSE(Met(targetFree, self)) << "a drone target is no ship";
    // Distance at, under and over its bound, both ways; a new node asks for greater.
    self->SetAiFoeTarget(rival);
    struct Case {
        bool greater;
        std::int32_t distance;
        bool met;
    };
    // The rival is 50 away. At a bound of 50 neither direction is met, so both comparisons are
    // strict.
    for (const Case c : {Case{true, 49, true}, Case{true, 50, false}, Case{true, 51, false}, Case{false, 51, true},
                         Case{false, 50, false}, Case{false, 49, false}}) {
        Distance d;
        d.isGreater = c.greater;
        d.distance = c.distance;
        EXPECT_EQ(Met(d, self), c.met) << (c.greater ? "greater than " : "less than ") << c.distance;
    }
    // Only the distance is set here, so being met at 49 shows that the default direction is
    // greater.
    Distance fresh;
    fresh.distance = 49;
    EXPECT_TRUE(Met(fresh, self));
}

// The point is x = 30, z = 40 and the radius 50. The origin is exactly 50 away and does not count;
// from (1, 0, 0) the distance is the root of 29 x 29 + 40 x 40, about 49.4, which does. Height 300
// changes nothing, because the distance is taken in the x-z plane. (70, 0, 10) is again exactly 50
// away, on the far side.
TEST_F(AIConditionsTest, ArrivePointAndTheWeaponSides) {
    ArrivePoint arrive;
    arrive.a = 30.0f;
    arrive.c = 40.0f;
    arrive.radius = 50;
    struct Case {
        engine::Vector3 at;
        bool met;
    };
    for (const Case c : {Case{{0, 0, 0}, false}, Case{{1, 0, 0}, true}, Case{{1, 300, 0}, true},
                         Case{{70, 0, 10}, false}, Case{{40, 0, 30}, true}}) {
        self->transform()->SetPosition(c.at);
        EXPECT_EQ(Met(arrive, self), c.met) << c.at.x << "," << c.at.y << "," << c.at.z;
    }
    // The ship is put right on the point first, so its death is the only thing left that can make
    // the condition fail.
    self->transform()->SetPosition({30, 0, 40});
    self->SetIsDead(true);
    EXPECT_FALSE(Met(arrive, self)) << "a dead ship arrives nowhere";
    self->SetIsDead(false);

    // The hook reads this variable at each call, so changing it moves the held target from one
    // weapon part to the next without a new hook.
    SpaceshipPart held = SpaceshipPart::Core;
    hook::Scoped<&DeviceController::HasWeaponContrllerTarget> holds(
        [&](const DeviceController*, SpaceshipPart part) { return part == held; });
    EnemyAtFront front;
    EnemyAtSide side;
    struct Side {
        SpaceshipPart part;
        bool front, side;
    };
    // The front condition asks the bow alone. The side condition is satisfied by either wing on
    // its own, and a target held by the stern satisfies neither.
    for (const Side c : {Side{SpaceshipPart::Bow, true, false}, Side{SpaceshipPart::LeftWing, false, true},
                         Side{SpaceshipPart::RightWing, false, true}, Side{SpaceshipPart::Poop, false, false}}) {
        held = c.part;
        EXPECT_EQ(Met(front, self), c.front) << static_cast<int>(c.part);
        EXPECT_EQ(Met(side, self), c.side) << static_cast<int>(c.part);
    }
}

// The total has to be worked out again for a new target. The first enemy has 100 + 80 = 180
// points, all there, so its share is 1 and outside [0, 0.5]. The second has 900 of 1900, about
// 0.47, and is met. Divided by the first enemy's 180 it would come to 5 and miss the range.
TEST_F(AIConditionsTest, WholeDamagedComputesTheTotalOfEachNewTarget) {
    Core* small = Rival({100, 0, 0});
    Core* big = Rival({200, 0, 0});
    small->Data()->maxHp = 100;
    small->Data()->SetCurHp(100); // parts 4 x 20: total 180, all whole
    big->Data()->maxHp = 1820;
    big->Data()->SetCurHp(820); // total 1900, 900 whole: under a half
    WholeDamaged whole;
    whole.camp = AICamp::Target;
    whole.min = 0.0f;
    whole.max = 0.5f;
    self->SetAiFoeTarget(small);
    EXPECT_FALSE(Met(whole, self));
    EXPECT_FLOAT_EQ(whole.total, 180.0f);
    self->SetAiFoeTarget(big);
    EXPECT_TRUE(Met(whole, self));
    EXPECT_FLOAT_EQ(whole.total, 1900.0f);
    // Without a target the last record stays.
    self->SetAiFoeTarget(nullptr);
    EXPECT_TRUE(Met(whole, self));
}

// Three ships and two drones attack, so the three ways of counting give 5, 3 and 2. As these
// numbers differ, a node that mixed up the types would miss its equal bounds.
TEST_F(AIConditionsTest, HowManyEnemyAttackedCountsShipsAndDrones) {
    for (int i = 0; i < 3; ++i) {
        self->ApplyAttack(Rival({100.0f + i, 0, 0}), false);
    }
    self->ApplyAttack(Drone({0, 0, 10}), false);
    self->ApplyAttack(Drone({0, 0, 20}), false);
    struct Case {
        HowManyEnemyAttacked::EnemyType type;
        std::int32_t count;
    };
    for (const Case c :
         {Case{HowManyEnemyAttacked::EnemyType::ContainUAV, 5},
          Case{HowManyEnemyAttacked::EnemyType::DontcontainUAV, 3}, Case{HowManyEnemyAttacked::EnemyType::UAV, 2}}) {
        HowManyEnemyAttacked node;
        node.type = c.type;
        node.minNumber = node.maxNumber = c.count;
        EXPECT_TRUE(Met(node, self));
        EXPECT_EQ(node.currentNumber, c.count);
    }
}

// Six frames in a row hold at least one whose count is a multiple of five, so a sample is taken
// wherever the frame count happens to start. The answers must then be a run of not met followed by
// a run of met, with no change back in the frames between samples. The rival is at +x and the ship
// looks along +z, which puts it on the right.
TEST_F(AIConditionsTest, TargetDirectionSamplesEveryFifthFrame) {
    Core* rival = Rival({100, 0, 0}); // to the right of a ship facing +z
    self->SetAiFoeTarget(rival);
    TargetDirection right;
    right.driect = TargetDirection::TargetDriectionType::Right;
    TargetDirection left;
    std::vector<bool> seen;
    for (int frame = 0; frame < 6; ++frame) {
        seen.push_back(Met(right, self));
        EXPECT_FALSE(Met(left, self));
        engine::Engine::Step(0.02f);
    }
    // Met from the first frame whose count is a multiple of five, never before.
    const auto first = std::find(seen.begin(), seen.end(), true);
    ASSERT_NE(first, seen.end());
    EXPECT_TRUE(std::all_of(first, seen.end(), [](bool b) { return b; }));
    EXPECT_TRUE(std::none_of(seen.begin(), first, [](bool b) { return b; }));
}

// Positions are sampled only in every fifth frame; in the frames between, the last sample
// answers, and before the first one the node sees no side at all.
TEST_F(AIConditionsTest, TargetDirectionAnswersFromItsLastSampleAndSeesNoSideStraightAhead) {
    Core* rival = Rival({100, 0, 0}); // right of a ship facing +z
    self->SetAiFoeTarget(rival);
    // Leaves a sampling frame if the test starts in one, so that the new nodes are first asked in
    // a frame that takes no sample.
    while (Optimize::per5Frame()) {
        engine::Engine::Step(0.02f);
    }
    TargetDirection right;
    right.driect = TargetDirection::TargetDriectionType::Right;
    TargetDirection left;
    EXPECT_FALSE(Met(right, self)) << "no sample yet";
    EXPECT_FALSE(Met(left, self)) << "no sample yet";
    while (!Optimize::per5Frame()) {
        engine::Engine::Step(0.02f);
    }
    EXPECT_TRUE(Met(right, self));
    EXPECT_FALSE(Met(left, self));
    // The step leaves the sampling frame before the rival changes sides. Had it moved within that
    // frame, the next question could have sampled the new position at once, and the use of the old
    // sample would not be seen.
    engine::Engine::Step(0.02f);
    rival->transform()->SetPosition({-100, 0, 0});
    EXPECT_TRUE(Met(right, self)) << "the last sample";
    EXPECT_FALSE(Met(left, self)) << "the last sample";
    // Runs on to the next sampling frame, where both nodes pick up the new position and change
    // their answers together.
    while (!Optimize::per5Frame()) {
        engine::Engine::Step(0.02f);
    }
    EXPECT_TRUE(Met(left, self));
    EXPECT_FALSE(Met(right, self));
    engine::Engine::Step(0.02f);
    while (!Optimize::per5Frame()) {
        engine::Engine::Step(0.02f);
    }
    // Straight ahead there is no sideways part, and that must count as neither left nor right. The
    // nodes are new, so their answers come from this sample and not from the earlier positions.
    rival->transform()->SetPosition({0, 0, 100});
    TargetDirection aheadLeft;
    TargetDirection aheadRight;
    aheadRight.driect = TargetDirection::TargetDriectionType::Right;
    EXPECT_FALSE(Met(aheadLeft, self)) << "straight ahead";
    EXPECT_FALSE(Met(aheadRight, self)) << "straight ahead";
}

// The scan finds two own ships, the scanning ship not being one of them, and three enemies. The
// comparison goes from the enemies to the own side: the difference is 3 - 2 = 1 and the ratio 3 /
// 2 = 1.5, which a float holds exactly, so equal bounds are possible. The nodes read the stored
// scan, so it has to be made before they are asked.
TEST_F(AIConditionsTest, RadarCountsAndBothCampsReadTheLastScan) {
    Own({10, 0, 0});
    Own({20, 0, 0});
    Rival({30, 0, 0});
    Rival({40, 0, 0});
    Rival({50, 0, 0});
    self->Radar()->Initialize(self, 1000.0f);
    self->Radar()->ImmediatelyScan();
    ShipCountOfRadar own;
    own.MinCount = own.MaxCount = 2;
    EXPECT_TRUE(Met(own, self));
    ShipCountOfRadar rivals;
    rivals.camp = AICamp::Target;
    rivals.MinCount = rivals.MaxCount = 3;
    EXPECT_TRUE(Met(rivals, self));
    SpaceshipsNumberOfBothCamp diff;
    diff.minNumber = diff.maxNumber = 1;
    EXPECT_TRUE(Met(diff, self));
    SpaceshipsNumberOfBothCamp ratio;
    ratio.usedPercent = true;
    ratio.minPercent = ratio.maxPercent = 1.5f;
    EXPECT_TRUE(Met(ratio, self));
}

// The fleet counts, each at both sides of its bounds and for each side value.
TEST_F(AIConditionsTest, FleetCountsReadTheListOfTheirSide) {
    // Two friends with one drone each and three enemies, of which the nearest has all three
    // drones. Ships and drones give the same totals on a side, 2 and 3, but they are spread
    // differently among the enemies, so the drone count has to add up over the ships.
    for (const engine::Vector3 at : {engine::Vector3{10, 0, 0}, engine::Vector3{20, 0, 0}}) {
        Own(at)->Drone()->AddUav(Drone(at));
    }
    Core* near = Rival({30, 0, 0});
    for (int i = 0; i < 3; ++i) {
        near->Drone()->AddUav(Drone({30, 0, 0}));
    }
    Rival({0, 0, 300}); // beyond the weapon range
    Rival({0, 0, 500});
    self->Radar()->Initialize(self, 1000.0f);
    self->Radar()->ImmediatelyScan(); // 2 own contacts with 2 drones, 3 enemies with 3 drones
    // The weapon range of 30 takes in the friends at 10 and 20 and the enemy at 30. The enemies at
    // 300 and 500 are within the radar's 1000 and out of weapon range, which makes the enemy count
    // 3 by radar and 1 by fire range.
    hook::Scoped<&DeviceController::GetCommonMaxWeaponRange> range([](DeviceController*) { return 30.0f; });
    // Builds the factory from a node class, a side value and a function that fills in the bounds.
    // The last is needed because the classes name these fields differently: camp, MinCount and
    // MaxCount in some, campType, minNumber and maxNumber in others.
    const auto count = [](auto tag, std::int32_t side, auto bounds) {
        return [side, bounds](std::int32_t lo, std::int32_t hi) {
            auto n = std::make_unique<typename decltype(tag)::type>();
            bounds(*n, side, lo, hi);
            return std::unique_ptr<AINode>(std::move(n));
        };
    };
    const auto campMinMaxCount = [](auto& n, std::int32_t side, std::int32_t lo, std::int32_t hi) {
        n.camp = static_cast<AICamp>(side);
        n.MinCount = lo;
        n.MaxCount = hi;
    };
    const auto campTypeMinMax = [](auto& n, std::int32_t side, std::int32_t lo, std::int32_t hi) {
        n.campType = static_cast<Camp>(side);
        n.minNumber = lo;
        n.maxNumber = hi;
    };
    struct Case {
        const char* name;
        std::function<std::unique_ptr<AINode>(std::int32_t, std::int32_t)> make;
        std::int32_t v; // -1: never met
    };
    // Side values are plain numbers here, so values without a name can be tried too. The ship
    // count and the drone count treat the neutral sides differently: for ships, self-neutral reads
    // the own list (2) and rival-neutral the enemy list (3), while for drones both give 0. A value
    // outside the known sides counts 0 and does not keep an earlier list, unlike the fire range
    // below.
    const Case cases[] = {
        {"radar, own", count(std::type_identity<ShipCountOfRadar>{}, 0, campMinMaxCount), 2},
        {"radar, enemies", count(std::type_identity<ShipCountOfRadar>{}, 1, campMinMaxCount), 3},
        {"radar, another side counts none", count(std::type_identity<ShipCountOfRadar>{}, 4, campMinMaxCount), 0},
        {"in fire range, own", count(std::type_identity<ShipCountOfFireRange>{}, 0, campMinMaxCount), 2},
        {"in fire range, enemies", count(std::type_identity<ShipCountOfFireRange>{}, 1, campMinMaxCount), 1},
        {"ships left, self-neutral", count(std::type_identity<SpaceshipLeftNumber>{}, 0, campTypeMinMax), 2},
        {"ships left, own", count(std::type_identity<SpaceshipLeftNumber>{}, 1, campTypeMinMax), 2},
        {"ships left, enemy", count(std::type_identity<SpaceshipLeftNumber>{}, 2, campTypeMinMax), 3},
        {"ships left, rival-neutral", count(std::type_identity<SpaceshipLeftNumber>{}, 3, campTypeMinMax), 3},
        {"ships left, enemy only", count(std::type_identity<SpaceshipLeftNumber>{}, 4, campTypeMinMax), 3},
        {"ships left, another side counts none", count(std::type_identity<SpaceshipLeftNumber>{}, 6, campTypeMinMax),
         0},
        {"drones, self-neutral has none", count(std::type_identity<UAVNumber>{}, 0, campTypeMinMax), 0},
        {"drones, own", count(std::type_identity<UAVNumber>{}, 1, campTypeMinMax), 2},
        {"drones, enemy", count(std::type_identity<UAVNumber>{}, 2, campTypeMinMax), 3},
        {"drones, rival-neutral has none", count(std::type_identity<UAVNumber>{}, 3, campTypeMinMax), 0},
        {"drones, enemy only", count(std::type_identity<UAVNumber>{}, 4, campTypeMinMax), 3},
    };
    for (const Case& c : cases) {
        const auto met = [&](std::int32_t lo, std::int32_t hi) { return Met(*c.make(lo, hi), self); };
        EXPECT_TRUE(met(c.v, c.v)) << c.name << " at both bounds";
        EXPECT_FALSE(met(c.v + 1, c.v + 2)) << c.name << " under the lower bound";
        EXPECT_FALSE(met(c.v - 2, c.v - 1)) << c.name << " over the upper bound";
    }
    // A side value outside self and target keeps the list of the last evaluation.
    ShipCountOfFireRange kept;
    // One enemy is in range against two friends, so these bounds fit the enemy list alone. Still
    // being met with the value 3 shows that the enemy list was kept.
    kept.camp = AICamp::Target;
    kept.MinCount = kept.MaxCount = 1;
    EXPECT_TRUE(Met(kept, self));
    kept.camp = static_cast<AICamp>(3);
    EXPECT_TRUE(Met(kept, self));
    ShipCountOfFireRange never;
    never.camp = static_cast<AICamp>(3);
    // The same side value on a node that has not been evaluated: with no list to fall back on it
    // is not met, even with a lower bound of 0.
    never.MinCount = 0;
    EXPECT_FALSE(Met(never, self)) << "no list yet";
    // Within the weapon range means at it too: the enemy 30 away, the friends 10 and 20 away.
    EXPECT_TRUE(Met(*count(std::type_identity<ShipCountOfFireRange>{}, 1, campMinMaxCount)(1, 1), self));
    // Laid over the earlier hook, which is still in scope. At a range of 20 the farther friend
    // stands exactly at the limit and must still be counted.
    hook::Scoped<&DeviceController::GetCommonMaxWeaponRange> exact([](DeviceController*) { return 20.0f; });
    EXPECT_TRUE(Met(*count(std::type_identity<ShipCountOfFireRange>{}, 0, campMinMaxCount)(2, 2), self));
}

// The drone count's two steps are methods of their own, which the hot-fix layer can replace.
TEST_F(AIConditionsTest, TheDroneCountGoesThroughSearchArmyAndTotalNumber) {
    EXPECT_TRUE(hook::Registry::Instance().Contains("UAVNumber.SearchArmy"));
    EXPECT_TRUE(hook::Registry::Instance().Contains("UAVNumber.TotalNumber"));
    UAVNumber node;
    node.campType = Camp::Enemy;
    node.minNumber = node.maxNumber = 7;
    EXPECT_FALSE(Met(node, self));
    const RadarController::InfoList<Core>* searched = nullptr;
    hook::Scoped<&UAVNumber::TotalNumber> total([&](UAVNumber*, const RadarController::InfoList<Core>& list) {
        searched = &list;
        return 7;
    });
    EXPECT_TRUE(Met(node, self));
    // Compares addresses: the list handed to the total must be the radar's own enemy list and no
    // copy of it.
    EXPECT_EQ(searched, &self->Radar()->GetEnemySpaceShips());
}

// Nothing has been scanned by radar here; the counts come from the armies of the battle. Three
// enemies stand at 100, 200 and 250, and the own side is the asking ship and one friend.
TEST_F(AIConditionsTest, BattleCountsByTheSidesOfTheBattle) {
    Rival({100, 0, 0});
    Rival({200, 0, 0});
    Rival({250, 0, 0});
    Own({10, 0, 0});
    ShipCountOfBattle fresh;
    fresh.MinCount = fresh.MaxCount = 3;
    EXPECT_TRUE(Met(fresh, self)) << "a new node counts the enemies";
    // The count by distance is refreshed every half second of real time. With the clock at 0.2 a
    // node that measured from zero would wait and answer with no count, so this shows that the
    // first evaluation counts at once. The enemy at 100 is included, the ones at 200 and 250 are
    // not.
    engine::Time::SetRealClock([] { return 0.2; }); // the first count comes before half a second has passed
    ShipCountOfDistance within;
    within.distance = 100;
    within.minCount = within.maxCount = 1;
    EXPECT_TRUE(Met(within, self)) << "an enemy exactly at the distance counts, in the first evaluation";
    engine::Time::SetRealClock(nullptr);
    ShipCountOfBattle own;
    own.camp = Camp::Own;
    own.MinCount = own.MaxCount = 2;
    EXPECT_TRUE(Met(own, self)) << "the ship and its friend";
    // The value 9 names no side, so the node keeps the list it read for the own side. The new node
    // below has no list to keep and is not met.
    own.camp = static_cast<Camp>(9);
    EXPECT_TRUE(Met(own, self)) << "another value reuses the last list";
    ShipCountOfBattle none;
    none.camp = static_cast<Camp>(9);
    EXPECT_FALSE(Met(none, self)) << "no list yet";

    // The four totals are all different (4, 6, 1 and 3), so a node that reads the wrong side, or
    // survivors for losses, lands on another number.
    hook::Scoped<&GameManager::PlayerSurplus> players([](const GameManager*) { return 4; });
    hook::Scoped<&GameManager::RivalrySurplus> rivals([](const GameManager*) { return 6; });
    hook::Scoped<&GameManager::PlayerBeDestoryed> playerLost([](const GameManager*) { return 1; });
    hook::Scoped<&GameManager::RivalryBeDestoryed> rivalLost([](const GameManager*) { return 3; });
    Core* rival = Rival({300, 0, 0});
    struct Case {
        const char* name;
        std::function<std::unique_ptr<AINode>(std::int32_t, std::int32_t)> make;
        Core* ship;
        std::int32_t v; // -1: not met at any bounds
    };
    const auto scene = [](std::int32_t side) {
        return [side](std::int32_t lo, std::int32_t hi) {
            auto n = std::make_unique<ShipCountOfFightScene>();
            n->camp = static_cast<AICamp>(side);
            n->MinCount = lo;
            n->MaxCount = hi;
            return std::unique_ptr<AINode>(std::move(n));
        };
    };
    const auto lost = [](Camp side) {
        return [side](std::int32_t lo, std::int32_t hi) {
            auto n = std::make_unique<SpaceshipBeDestroy>();
            n->campType = side;
            n->minNumber = lo;
            n->maxNumber = hi;
            return std::unique_ptr<AINode>(std::move(n));
        };
    };
    // The two nodes see the sides differently. The scene count ties self to the player's side
    // whoever asks, so a rival also gets 4. The losses turn with the asking ship: the own side is
    // 1 for the player's ship and 3 for a rival.
    const Case cases[] = {
        {"scene, self: the player's side", scene(0), self, 4},
        {"scene, self on a rival: still the player's side", scene(0), rival, 4},
        {"scene, target: the rival side", scene(1), self, 6},
        {"scene, another side value", scene(2), self, -1},
        {"losses of the own side", lost(Camp::Own), self, 1},
        {"losses of a rival's own side", lost(Camp::Own), rival, 3},
        {"losses of the enemy", lost(Camp::Enemy), self, 3},
        {"losses of a rival's enemy", lost(Camp::Enemy), rival, 1},
        {"losses of the enemy only", lost(Camp::EnemyOnly), self, 3},
        {"losses, self-neutral", lost(Camp::SelfNeutrality), self, -1},
        {"losses, rival-neutral", lost(Camp::RivalryNeutral), self, -1},
    };
    for (const Case& c : cases) {
        const auto met = [&](std::int32_t lo, std::int32_t hi) { return Met(*c.make(lo, hi), c.ship); };
        // A case that must not be met is tried with bounds wide enough for any count in this
        // battle, so the refusal cannot come from the range.
        if (c.v < 0) {
            EXPECT_FALSE(met(-1000, 1000)) << c.name;
            continue;
        }
        EXPECT_TRUE(met(c.v, c.v)) << c.name << " at both bounds";
        EXPECT_FALSE(met(c.v + 1, c.v + 2)) << c.name << " under the lower bound";
        EXPECT_FALSE(met(c.v - 2, c.v - 1)) << c.name << " over the upper bound";
    }
    // Another side value keeps the last count.
    SpaceshipBeDestroy kept;
    kept.campType = Camp::Enemy;
    kept.minNumber = kept.maxNumber = 3;
    EXPECT_TRUE(Met(kept, self));
    kept.campType = static_cast<Camp>(9);
    EXPECT_TRUE(Met(kept, self));
    EXPECT_EQ(kept.currentNumber, 3);
}

// One enemy against no own contact gives a difference of 1, which is met. The dead ship is asked
// with the same node and the same scan, so its death alone changes the answer.
TEST_F(AIConditionsTest, BothCampsAreNotMetForADeadShipOrWithoutOwnShips) {
    Rival({30, 0, 0});
    self->Radar()->Initialize(self, 1000.0f);
    self->Radar()->ImmediatelyScan(); // one enemy, no own ship
    SpaceshipsNumberOfBothCamp diff;
    diff.minNumber = diff.maxNumber = 1;
    EXPECT_TRUE(Met(diff, self));
    SpaceshipsNumberOfBothCamp ratio;
    ratio.usedPercent = true;
    ratio.minPercent = -1e9f;
    // The upper bound is infinity, so even 1 divided by 0 would lie in the range. Not being met
    // therefore shows that the node refuses the division and does not lean on the bounds.
    ratio.maxPercent = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(Met(ratio, self)) << "no own ships to divide by";
    self->SetIsDead(true);
    EXPECT_FALSE(Met(diff, self));
}

TEST_F(AIConditionsTest, BattleTimeIncludesItsLowerAndExcludesItsUpperBound) {
    fight.totalPlayingTime = 100;
    // curPlayingTime is the time left out of 100. With 30 left, [0, 30) is not met and [30, 31)
    // is; with 70 left, 30 have gone, so the elapsed node is met in [30, 31) and not in [29, 30).
    // Each case gives both nodes the same bounds, which would show one of them reading the other's
    // time.
    struct Case {
        std::int32_t remaining, lo, hi;
        bool remainingMet, elapsedMet;
    };
    // Elapsed is 100 - remaining.
    const Case cases[] = {
        {30, 0, 30, false, false}, {29, 0, 30, true, false},   {30, 30, 31, true, false},
        {70, 30, 31, false, true}, {70, 29, 30, false, false}, {70, 31, 40, false, false},
    };
    for (const Case& c : cases) {
        fight.curPlayingTime = c.remaining;
        RemainingTimeOfFight remaining;
        remaining.minNumber = c.lo;
        remaining.maxNumber = c.hi;
        StartBattleTimeOfFight elapsed;
        elapsed.minNumber = c.lo;
        elapsed.maxNumber = c.hi;
        EXPECT_EQ(Met(remaining, self), c.remainingMet) << c.remaining << " left in [" << c.lo << "," << c.hi << ")";
        EXPECT_EQ(Met(elapsed, self), c.elapsedMet) << 100 - c.remaining << " gone in [" << c.lo << "," << c.hi << ")";
    }
}

// A step of 0.5 at half time scale adds 0.25, so the interval of 1 is full after four frames: 4, 8
// and 12. These fractions are exact in a float, so no rounding error moves a hit to the next
// frame. The limit of 5 hits is not reached and plays no part.
TEST_F(AIConditionsTest, TimeIntervalCountsScaledFrameTimeFromZeroEachInterval) {
    TimeInterval timer;
    timer.timeInverval = 1.0f;
    timer.count = 5;
    engine::Time::SetTimeScale(0.5f);
    std::vector<int> metAt;
    for (int frame = 1; frame <= 12; ++frame) {
        engine::Engine::Step(0.5f); // 0.25 s of scaled time
        if (Met(timer, self)) {
            metAt.push_back(frame);
        }
    }
    // The time scale is set on the engine and not on the node, so it has to be put back for what
    // runs later.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(metAt, (std::vector<int>{4, 8, 12})) << "a whole interval, counted from 0 again after each";
}

// A scene root whose current enemy wave the test sets.
class WaveRoot : public ShipSceneRoot {
public:
    void SetPveIndex(std::int32_t index) { m_pveIndex = index; } // GetCurrentWave answers one less
};

// The ship belongs to the wave root and not to the fixture's, so the node must read wave and
// deaths from the ship's own root. The asked wave counts from one: index 1 is current wave 0,
// asked as 1. Index 0 is a current wave of -1, asked as 0. A negative number is refused even where
// the sum would fit, as with index -1 and asked -1.
TEST_F(AIConditionsTest, CoreDeadCountsWavesFromOne) {
    auto* root = engine::GameObject::Create("GameManager")->AddComponent<WaveRoot>();
    root->BindingData(&fight);
    Core* ship = Ship({}, Record(70), root);
    Core* a = Rival({100, 0, 0}, 9);
    // The root hands out its death list as const; the cast lets the test fill it without playing
    // out a death. The same death stays in the list for all cases, so the wave alone decides.
    auto& deaths = const_cast<CoreList&>(root->GetAllDeathArmy());
    deaths = {engine::Ref<Core>(a)};
    struct Case {
        std::int32_t pveIndex; // GetCurrentWave is one less
        std::int32_t waveIndex;
        bool met;
    };
    for (const Case c : {Case{0, 0, true}, Case{0, 1, false}, Case{1, 1, true}, Case{1, 2, false}, Case{2, 2, true},
                         Case{2, 1, false}, Case{0, -1, false}, Case{-1, -1, false}}) {
        root->SetPveIndex(c.pveIndex);
        // A new node each time, because a node reports a given death once and would stay silent in
        // later cases.
        CoreDead dead;
        dead.assignSpaceshipId = 9;
        dead.waveIndex = c.waveIndex;
        EXPECT_EQ(Met(dead, ship), c.met) << "wave " << c.pveIndex - 1 << ", asked " << c.waveIndex;
    }
}

// The search for the watched ship happens in the first evaluation and is not repeated, even when
// it found nothing. The first node therefore misses the ship added afterwards, although its bounds
// of 0 to 1 would accept 50 %. The second node is asked first when the ship is there and answers
// with that ship's object.
TEST_F(AIConditionsTest, AssignSpaceshipDamagedSearchesOnceAndIncludesItsBounds) {
    // The list behind the const reference is filled by hand and changed again later through the
    // same reference, so the nodes see the ship added in between.
    auto& all = const_cast<CoreList&>(gm->GetAllArmy(false));
    all = {engine::Ref<Core>(self)};
    AssignSpaceshipDamaged late;
    late.assignSpaceshipId = 31;
    late.minPercent = 0.0f;
    late.maxpercent = 1.0f;
    EXPECT_FALSE(Met(late, self));
    Core* watched = Rival({0, 0, 50}, 31);
    all.emplace_back(watched);
    watched->SetHpPercent(0.5f);
    EXPECT_FALSE(Met(late, self)) << "a ship that came later is not found";
    AssignSpaceshipDamaged node;
    node.assignSpaceshipId = 31;
    node.minPercent = 0.5f;
    node.maxpercent = 0.6f;
    EXPECT_EQ(node.OnCalculate(self).AsGameObject(), watched->GoObject()) << "at the lower bound";
}

// The node learns of arrivals from the event bus, so it must exist before the announcement. Ships
// with the asking ship's tag are passed over, and an arrival is gone once it has been reported.
TEST_F(AIConditionsTest, TheNewEnemyAppearsReportsEachForeignArrivalOnce) {
    TheNewEnemyAppears node;
    EXPECT_FALSE(Met(node, self)) << "nothing announced";
    // Building a rival does not by itself reach the node in this test; the broadcast does. Its
    // payload type has to be spelled out as a game object pointer, since that is what the listener
    // takes.
    const auto announce = [](Core* ship) {
        events::EventBus::Instance().Broadcast<engine::GameObject*>(FIGHT_MESSAGE::LOGIC_ADD_GAMEOBJECT.name,
                                                                    ship->GoObject());
    };
    announce(Own({10, 0, 0}));
    EXPECT_FALSE(Met(node, self)) << "a ship of the own tag";
    Core* rival = Rival({100, 0, 0});
    announce(rival);
    EXPECT_TRUE(Met(node, self));
    EXPECT_FALSE(Met(node, self)) << "reported once";
    // Counted while the first node is listening, so the block below measures just the second node:
    // one more while it lives, and the old number after it is destroyed.
    const std::size_t listening = events::EventBus::Instance().ListenerCount(FIGHT_MESSAGE::LOGIC_ADD_GAMEOBJECT.name);
    {
        TheNewEnemyAppears gone;
        EXPECT_EQ(events::EventBus::Instance().ListenerCount(FIGHT_MESSAGE::LOGIC_ADD_GAMEOBJECT.name), listening + 1);
    }
    EXPECT_EQ(events::EventBus::Instance().ListenerCount(FIGHT_MESSAGE::LOGIC_ADD_GAMEOBJECT.name), listening)
        << "a destroyed node no longer listens";
    announce(Rival({200, 0, 0})); // reaches no destroyed node
    EXPECT_TRUE(Met(node, self));
}

// The number chooses what is looked for among ships showing the omen: 0 an enemy that has the
// asking ship as its target, 1 an enemy of the given template, 2 any ship of the side set by camp.
// Another number finds nothing, even with an omen that kind 0 would accept.
TEST_F(AIConditionsTest, GuardSkillKinds) {
    Core* targeting = Rival({100, 0, 0}, 5);
    Core* other = Rival({200, 0, 0}, 6);
    Core* friendShip = Own({10, 0, 0});
    targeting->SetAiFoeTarget(self);
    struct Case {
        const char* name;
        std::int32_t type;
        AICamp camp;
        std::int32_t templateId;
        Core* omen; // the ship showing the omen of sub-type 3
        bool met;
    };
    const Case cases[] = {
        {"0: an enemy that targets the ship", 0, AICamp::Self, 0, targeting, true},
        {"0: an enemy that targets another", 0, AICamp::Self, 0, other, false},
        {"1: an enemy of the template", 1, AICamp::Self, 6, other, true},
        {"1: an enemy of another template", 1, AICamp::Self, 5, other, false},
        {"2 on self: a friend", 2, AICamp::Self, 0, friendShip, true},
        {"2 on self: not an enemy", 2, AICamp::Self, 0, other, false},
        {"2 on the target: an enemy", 2, AICamp::Target, 0, other, true},
        {"2 on the target: not a friend", 2, AICamp::Target, 0, friendShip, false},
        {"another kind", 3, AICamp::Self, 0, targeting, false},
    };
    for (const Case& c : cases) {
        for (Core* ship : {targeting, other, friendShip}) {
            // The other ships show sub-type 4 and not none, so a node that took any omen for the
            // right one would be met in the wrong cases.
            ship->Properties()->omenkillType = ship == c.omen ? 3 : 4;
        }
        GuardSkill guard;
        guard.type = c.type;
        guard.camp = c.camp;
        guard.templateId = c.templateId;
        guard.SkillTypeIndex = 2; // sub-type 3
        EXPECT_EQ(Met(guard, self), c.met) << c.name;
    }
}

// The distance is measured to the ship the device would be released at, not to the asking ship's
// foe. The foe is 400 away and the chosen ship 40, so being met at 41 can only come from the
// chosen one; at exactly 40 it is not met.
TEST_F(AIConditionsTest, TarticalDistanceMeasuresTheReleaseTargetOfTheFirstDeviceOfTheSubType) {
    auto d = Record(90);
    std::vector<std::shared_ptr<DeviceData>> devices;
    for (int i = 0; i < 2; ++i) {
        auto skill = std::make_shared<SkillData>();
        skill->SetDeviceType(DeviceType::Tactical);
        skill->skillNumb = 1;
        auto device = std::make_shared<DeviceData>(skill);
        device->subType = 12;
        d->AddDeviceData(device);
        devices.push_back(device);
    }
    Core* ship = Ship({0, 0, 0}, d, gm);
    Core* nearShip = Rival({0, 0, 40});
    Core* farShip = Rival({0, 0, 400});
    bool usable = true;
    // Answers true for the first device alone, and only while the case allows it. Both devices
    // have sub-type 12, so the order in the record decides which of them is asked.
    hook::Scoped<&DeviceData::canUse> canUse([&](const DeviceData* dd) { return usable && dd == devices[0].get(); });
    ShipCore* chosen = nearShip;
    const DeviceData* asked = nullptr;
    // The choice is given back through the reference parameter while the returned object is null,
    // so the node has to take the ship from the parameter. The device it asked about is remembered
    // for the check after the loop.
    hook::Scoped<&DeviceController::GetReleaseObject> release(
        [&](DeviceController*, DeviceData* dd, ShipCore*& tgt, engine::Vector3&, bool&, std::int32_t&) {
            asked = dd;
            tgt = chosen;
            return static_cast<engine::GameObject*>(nullptr);
        });
    ship->SetAiFoeTarget(farShip);
    struct Case {
        bool usable;
        ShipCore* chosen;
        std::int32_t distance;
        bool met;
    };
    // An unusable device is not met even at 1000, a distance that would otherwise be plenty. With
    // the far ship chosen, 400 is over the limit of 100.
    for (const Case c : {Case{true, nearShip, 41, true}, Case{true, nearShip, 40, false},
                         Case{false, nearShip, 1000, false}, Case{true, farShip, 100, false}}) {
        usable = c.usable;
        chosen = c.chosen;
        TarticalDistance node;
        node.SkillTypeIndex = 11; // sub-type 12
        node.distance = c.distance;
        EXPECT_EQ(Met(node, ship), c.met) << c.distance << (c.usable ? "" : " unusable");
    }
    EXPECT_EQ(asked, devices[0].get()) << "only the first device of the sub-type";
}

// Forty steps of 0.5 make 20 seconds, time for ten intervals of 2. The limit stops the node at
// three, and its counter stays there.
TEST_F(AIConditionsTest, TimeIntervalMeetsAtMostCountTimes) {
    TimeInterval timer;
    timer.timeInverval = 2.0f;
    timer.count = 3;
    int met = 0;
    for (int frame = 0; frame < 40; ++frame) {
        engine::Engine::Step(0.5f);
        met += Met(timer, self) ? 1 : 0;
    }
    EXPECT_EQ(met, 3);
    EXPECT_EQ(timer.accCount, 3);
}

// Two dead ships have the same template, so a death is remembered by ship and not by template.
// Each evaluation gives one of them, in the order of the list; the ship of template 4 at the front
// is skipped. The first evaluation, made with no deaths at all, does not use the node up.
TEST_F(AIConditionsTest, CoreDeadReportsEachMatchingDeathOnce) {
    Core* a = Rival({100, 0, 0}, 9);
    Core* b = Rival({200, 0, 0}, 9);
    Core* other = Rival({300, 0, 0}, 4);
    CoreDead dead;
    dead.assignSpaceshipId = 9;
    EXPECT_FALSE(Met(dead, self));
    auto& deaths = const_cast<CoreList&>(gm->GetAllDeathArmy());
    deaths = {engine::Ref<Core>(other), engine::Ref<Core>(a), engine::Ref<Core>(b)};
    EXPECT_EQ(dead.OnCalculate(self).AsGameObject(), a->GoObject());
    EXPECT_EQ(dead.OnCalculate(self).AsGameObject(), b->GoObject());
    EXPECT_FALSE(Met(dead, self));
    EXPECT_TRUE(dead.init);
}

// The omen is shown through the ship's own call here, so it also runs out by itself. After twelve
// steps of 0.1, which is 1.2 seconds, it is gone. Index 28 is sub-type 30.
TEST_F(AIConditionsTest, GuardSkillSeesAnOmenOnlyWhileItLasts) {
    Core* rival = Rival({100, 0, 0});
    rival->SetAiFoeTarget(self);
    GuardSkill guard;
    guard.SkillTypeIndex = 28; // sub-type 30
    EXPECT_FALSE(Met(guard, self));
    rival->OmenSkill(30);
    EXPECT_TRUE(Met(guard, self));
    for (int frame = 0; frame < 12; ++frame) {
        engine::Engine::Step(0.1f);
    }
    EXPECT_FALSE(Met(guard, self));
    // Index 29 is outside the table. The omen is renewed first, so the index is the reason for not
    // being met and not an omen that has ended.
    guard.SkillTypeIndex = 29;
    rival->OmenSkill(30);
    EXPECT_FALSE(Met(guard, self));
}

// The first evaluation counts one enemy within 100. At 5.4, 0.4 seconds later, the second enemy
// has come within range, but the stored count still answers. At 5.6 the half second is over, the
// count becomes 2, and the bounds of exactly 1 no longer fit.
TEST_F(AIConditionsTest, ShipCountOfDistanceRefreshesEveryHalfSecondOfRealTime) {
    double now = 5.0;
    engine::Time::SetRealClock([&] { return now; });
    Rival({0, 0, 50});
    Core* far = Rival({0, 0, 500});
    ShipCountOfDistance near;
    near.distance = 100;
    near.minCount = near.maxCount = 1;
    EXPECT_TRUE(Met(near, self)); // the first evaluation counts
    far->transform()->SetPosition({0, 0, 60});
    now = 5.4;
    EXPECT_TRUE(Met(near, self)); // still the stored count
    now = 5.6;
    EXPECT_FALSE(Met(near, self));
    EXPECT_EQ(near.tmpConditionCount, 2);
    // The clock function refers to the local variable above, so it must be taken out before the
    // test returns.
    engine::Time::SetRealClock(nullptr);
}

// The ship is in the list from the start, so the first evaluation finds it although 80 % is over
// the limit. The second reads its hull again and is met at exactly 0.5, which shows that the
// search is kept but the value is not, and that the upper bound is included.
TEST_F(AIConditionsTest, AssignSpaceshipDamagedWatchesTheShipFoundFirst) {
    Core* watched = Rival({0, 0, 50}, 31);
    auto& all = const_cast<CoreList&>(gm->GetAllArmy(false));
    all = {engine::Ref<Core>(self), engine::Ref<Core>(watched)};
    AssignSpaceshipDamaged node;
    node.assignSpaceshipId = 31;
    node.minPercent = 0.0f;
    node.maxpercent = 0.5f;
    watched->SetHpPercent(0.8f);
    EXPECT_FALSE(Met(node, self));
    watched->SetHpPercent(0.5f);
    EXPECT_EQ(node.OnCalculate(self).AsGameObject(), watched->GoObject());
}

// Index 29 has no sub-type, so the node must stop before it looks for a device; the large distance
// is there so that the limit is no reason to refuse.
TEST_F(AIConditionsTest, TarticalDistanceRefusesAnIndexOutsideTheTable) {
    TarticalDistance node;
    node.SkillTypeIndex = 29;
    node.distance = 1000;
    EXPECT_FALSE(Met(node, self));
}

// The record holds sub-types 5, 7 and 7 at positions 0, 1 and 2. Sub-type 7 is judged by position
// 1 alone: with just position 2 in use, asking for in use is not met.
TEST_F(AIConditionsTest, IsFreedSkillFollowsTheFirstTacticDeviceOfTheSubType) {
    auto d = Record(90);
    std::vector<std::shared_ptr<SkillData>> skills;
    for (const std::int32_t sub : {5, 7, 7}) {
        auto skill = std::make_shared<SkillData>();
        skill->SetDeviceType(DeviceType::Tactical);
        skill->skillNumb = 1;
        auto device = std::make_shared<DeviceData>(skill);
        device->subType = sub;
        d->AddDeviceData(device);
        skills.push_back(skill);
    }
    Core* ship = Ship({0, 0, 0}, d, gm);
    struct Case {
        const char* name;
        std::int32_t subType;
        // True asks whether the device is in use, false whether it is free. A sub-type without a
        // device counts as free, so 9 is met when asked free and not when asked in use. Sub-type 0
        // is refused before that, even when asked free.
        bool reverse;
        int usingIndex; // record set in use, -1 none
        bool met;
    };
    const Case cases[] = {
        {"in use, asked in use", 7, true, 1, true},
        {"in use, asked free", 7, false, 1, false},
        {"free, asked free", 7, false, -1, true},
        {"only a later device of the sub-type in use", 7, true, 2, false},
        {"no device of the sub-type, asked free", 9, false, -1, true},
        {"no device of the sub-type, asked in use", 9, true, -1, false},
        {"sub-type 0", 0, false, -1, false},
    };
    for (const Case& c : cases) {
        for (std::size_t i = 0; i < skills.size(); ++i) {
            // Writes the flag of each record anew, so a device used in one case is free again in
            // the next.
            skills[i]->isUsing = static_cast<int>(i) == c.usingIndex;
        }
        IsFreedSkill node;
        node.subType = c.subType;
        node.isReverse = c.reverse;
        EXPECT_EQ(Met(node, ship), c.met) << c.name;
    }
    IsFreedSkill none;
    none.subType = 7;
    EXPECT_FALSE(Met(none, nullptr));
}

// The cases run in order and build on each other: the target set in the second is still there for
// the third, where 50 is less than 51. The point lies at x = 3, z = 4, which is 5 from the ship
// and within the radius of 6, while the ship's height of 500 and b = 900 are ignored.
TEST_F(AIConditionsTest, GeometryConditions) {
    Core* rival = Rival({0, 0, 50});
    struct Case {
        const char* name;
        std::function<bool()> met;
        bool expect;
    };
    Distance greater;
    greater.distance = 50;
    Distance less;
    less.isGreater = false;
    less.distance = 51;
    ArrivePoint arrive;
    arrive.a = 3.0f;
    arrive.b = 900.0f; // not read
    arrive.c = 4.0f;
    arrive.radius = 6;
    SpecialArea area;
    const Case cases[] = {
        {"no target: no distance", [&] { return Met(greater, self); }, false},
        {"at exactly the distance",
         [&] {
             self->SetAiFoeTarget(rival);
             return Met(greater, self);
         },
         false},
        {"nearer than 51", [&] { return Met(less, self); }, true},
        {"arrived in the plane",
         [&] {
             self->transform()->SetPosition({0, 500, 0});
             return Met(arrive, self);
         },
         true},
        {"special area is met as OBJECT_FALSE", [&] { return Met(area, self); }, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.met(), c.expect) << c.name;
    }
}

// The stored fields of each condition, in file order, with their types: the tree files the
// editor writes hold exactly these, so a renamed, moved, retyped or extra field breaks them.
TEST_F(AIConditionsTest, EachConditionStoresItsFieldsInFileOrder) {
    // Each entry lists a condition's own fields as name:type, separated by blanks and in the order
    // they are written. An empty text means that the condition adds none to those of its base
    // class.
    const std::map<std::string, std::string> stored = {
        {"AINamespace.AcceptAssistsRequest", ""},
        {"AINamespace.AcceptChangeTargetRequest", ""},
        {"AINamespace.AcceptCureRequest", ""},
        {"AINamespace.ArrivePoint", "a:float b:float c:float radius:int"},
        {"AINamespace.AssignSpaceshipDamaged", "assignSpaceshipId:int minPercent:float maxpercent:float init:bool"},
        {"AINamespace.BeFocusFire", "camp:AINamespace.AICamp"},
        {"AINamespace.BeLockedToTarget", "camp:AINamespace.AICamp"},
        {"AINamespace.BeTraction", "camp:AINamespace.AICamp"},
        {"AINamespace.BulletStock", "camp:AINamespace.AICamp minNumber:int maxNumber:int currentNumber:int"},
        {"AINamespace.CompareSpaceshipLevel", "compareType:AINamespace.CompareSpaceshipLevel+CompareType"},
        {"AINamespace.CoreDead", "init:bool assignSpaceshipId:int waveIndex:int"},
        {"AINamespace.CureOutput", "camp:AINamespace.AICamp number:int"},
        {"AINamespace.DamageOutput", "camp:AINamespace.AICamp number:int"},
        {"AINamespace.Damaged", "camp:AINamespace.AICamp part:Logic.Fight.SpaceshipPart minNumber:int maxNumber:int "
                                "currentNumber:int defaultNumber:int"},
        {"AINamespace.DestroyNumber", "camp:AINamespace.AICamp number:int"},
        {"AINamespace.DeviceInterval", "camp:AINamespace.AICamp changeState:AINamespace.ChangeState"},
        {"AINamespace.Distance", "isGreater:bool distance:int"},
        {"AINamespace.ElectHurt", "camp:AINamespace.AICamp changeState:AINamespace.ChangeState"},
        {"AINamespace.ElectResis", "camp:AINamespace.AICamp changeState:AINamespace.ChangeState"},
        {"AINamespace.EnemyAtFront", ""},
        {"AINamespace.EnemyAtSide", ""},
        {"AINamespace.EnergyStock", "camp:AINamespace.AICamp minNumber:int maxNumber:int currentNumber:int"},
        {"AINamespace.EvasiveRise", "camp:AINamespace.AICamp changeState:AINamespace.ChangeState"},
        {"AINamespace.FightingConformIndex", "camp:AINamespace.AICamp minNumber:int maxNumber:int currentNumber:int"},
        {"AINamespace.GuardSkill",
         "type:int selectTypes:int[] camp:AINamespace.AICamp SkillTypeIndex:int templateId:int"},
        {"AINamespace.HasTarget", ""},
        {"AINamespace.HaveShieldProtect", "camp:AINamespace.AICamp"},
        {"AINamespace.Hiding", "camp:AINamespace.AICamp"},
        {"AINamespace.HitState",
         "camp:AINamespace.AICamp changeState:AINamespace.ChangeState bufferTrigger:Logic.Fight.BufferTrigger"},
        {"AINamespace.HotHurt", "camp:AINamespace.AICamp changeState:AINamespace.ChangeState"},
        {"AINamespace.HotResis", "camp:AINamespace.AICamp changeState:AINamespace.ChangeState"},
        {"AINamespace.HowManyEnemyAttacked", "camp:AINamespace.AICamp type:AINamespace.HowManyEnemyAttacked+EnemyType "
                                             "minNumber:int maxNumber:int currentNumber:int"},
        {"AINamespace.IsFreedSkill", "subType:int isReverse:bool"},
        {"AINamespace.IssueCommands", "camp:AINamespace.AICamp"},
        {"AINamespace.KineHurt", "camp:AINamespace.AICamp changeState:AINamespace.ChangeState"},
        {"AINamespace.KineResis", "camp:AINamespace.AICamp changeState:AINamespace.ChangeState"},
        {"AINamespace.Life", "camp:AINamespace.AICamp changeState:AINamespace.ChangeState"},
        {"AINamespace.LockTarget", "camp:AINamespace.AICamp"},
        {"AINamespace.MoveSpeed", "camp:AINamespace.AICamp changeState:AINamespace.ChangeState"},
        {"AINamespace.MuzzleInterval", "camp:AINamespace.AICamp changeState:AINamespace.ChangeState"},
        {"AINamespace.NoTarget", "camp:AINamespace.AICamp"},
        {"AINamespace.ReceiveCommand", "camp:Logic.Fight.Camp cmd:Logic.Fight.FightCommand"},
        {"AINamespace.RemainingTimeOfFight", "minNumber:int maxNumber:int"},
        {"AINamespace.RoteSpeed",
         "camp:AINamespace.AICamp changeState:AINamespace.ChangeState bufferTrigger:Logic.Fight.BufferTrigger"},
        {"AINamespace.Running", "camp:AINamespace.AICamp"},
        {"AINamespace.SafeState", "camp:AINamespace.AICamp"},
        {"AINamespace.SelfDiscipline", ""},
        {"AINamespace.ShipCountOfBattle", "MinCount:int MaxCount:int camp:Logic.Fight.Camp"},
        {"AINamespace.ShipCountOfDistance", "distance:int minCount:int maxCount:int"},
        {"AINamespace.ShipCountOfFightScene", "camp:AINamespace.AICamp MinCount:int MaxCount:int"},
        {"AINamespace.ShipCountOfFireRange", "camp:AINamespace.AICamp MinCount:int MaxCount:int"},
        {"AINamespace.ShipCountOfRadar", "camp:AINamespace.AICamp MinCount:int MaxCount:int"},
        {"AINamespace.SkillInterval", "camp:AINamespace.AICamp changeState:AINamespace.ChangeState"},
        {"AINamespace.SpaceshipBeDestroy", "campType:Logic.Fight.Camp minNumber:int maxNumber:int currentNumber:int"},
        {"AINamespace.SpaceshipLeftNumber",
         "campType:Logic.Fight.Camp minNumber:int maxNumber:int l:List<Logic.Fight.RadarInfo> init:bool"},
        {"AINamespace.SpaceshipType", "camp:AINamespace.AICamp spaceshipType:Logic.Fight.SpaceshipType"},
        {"AINamespace.SpaceshipsNumberOfBothCamp",
         "usedPercent:bool minNumber:int maxNumber:int minPercent:float maxPercent:float"},
        {"AINamespace.SpecialArea", "camp:AINamespace.AICamp type:AINamespace.SpecialArea+AreaType"},
        {"AINamespace.SpeedConformIndex", "camp:AINamespace.AICamp minNumber:int maxNumber:int"},
        {"AINamespace.StartBattleTimeOfFight", "minNumber:int maxNumber:int"},
        {"AINamespace.TargetBlood", "camp:AINamespace.AICamp MinPercent:int MaxPercent:int"},
        {"AINamespace.TargetDirection", "driect:AINamespace.TargetDirection+TargetDriectionType"},
        {"AINamespace.TargetShieldHp", "Min:int Max:int"},
        {"AINamespace.TarticalDistance", "SkillTypeIndex:int distance:int"},
        {"AINamespace.TheNewEnemyAppears", ""},
        {"AINamespace.TimeInterval", "timeInverval:float count:int accTime:float accCount:int"},
        {"AINamespace.Transition", "camp:AINamespace.AICamp"},
        {"AINamespace.UAVCount", "camp:AINamespace.AICamp minNumber:int maxNumber:int currentNumber:int"},
        {"AINamespace.UAVDamagedCount", "minNumber:int maxNumber:int currentNumber:int"},
        {"AINamespace.UAVDestroyCount", "minNumber:int maxNumber:int currentNumber:int"},
        {"AINamespace.UAVNumber", "campType:Logic.Fight.Camp minNumber:int maxNumber:int init:bool"},
        {"AINamespace.WholeDamaged", "camp:AINamespace.AICamp min:float max:float total:float"},
    };
    // Turns a stored member type into the short name used in the table. A primitive other than
    // int, float or bool is shown with its number, so a failure says what was found. The list of
    // radar records is recognised by a part of its long generic name and shortened; other classes
    // keep the name as written.
    const auto kind = [](const nrbf::MemberType& t) -> std::string {
        switch (t.binaryType) {
        case nrbf::BinaryType::Primitive:
        case nrbf::BinaryType::PrimitiveArray: {
            const std::string p = t.primitive == nrbf::PrimitiveType::Int32    ? "int"
                                  : t.primitive == nrbf::PrimitiveType::Single ? "float"
                                  : t.primitive == nrbf::PrimitiveType::Boolean
                                      ? "bool"
                                      : "primitive " + std::to_string(static_cast<int>(t.primitive));
            return t.binaryType == nrbf::BinaryType::PrimitiveArray ? p + "[]" : p;
        }
        case nrbf::BinaryType::SystemClass:
            return t.className.find("[[Logic.Fight.RadarInfo,") != std::string::npos ? "List<Logic.Fight.RadarInfo>"
                                                                                     : t.className;
        default:
            return t.className;
        }
    };
    std::map<std::string, std::string> written;
// Creates one node of the type in a tree of its own, turns it into the object graph that would be
// written, and reads the member list of the root object. Reading stops at the first field of the
// base class, so this relies on a condition's own fields standing before it.
#define VOR_FIELDS_OF(T)                                                                                               \
    {                                                                                                                  \
        AITree t;                                                                                                      \
        const nrbf::Graph g = AITreeFile::ToGraph(t.Create<T>());                                                      \
        const nrbf::Object* r = g.At(g.root);                                                                          \
        std::string fields;                                                                                            \
        for (const nrbf::Member& m : r->layout->members) {                                                             \
            if (m.name == "AINode+_conditionNode") {                                                                   \
                break; /* the base's fields follow */                                                                  \
            }                                                                                                          \
            fields += (fields.empty() ? "" : " ") + m.name + ":" + kind(m.type);                                       \
        }                                                                                                              \
        written[r->layout->typeName] = fields;                                                                         \
    }
    VOR_AI_CONDITIONS(VOR_FIELDS_OF)
#undef VOR_FIELDS_OF
    for (const auto& [type, fields] : stored) {
        // Compared type by type, so a failure names the condition and shows both field lists,
        // which a comparison of the whole maps would bury.
        EXPECT_EQ(written[type], fields) << type;
    }
    // The loop goes through the table, so a condition that is written but has no entry there would
    // not be looked at; it makes the sizes differ here.
    EXPECT_EQ(written.size(), stored.size());
}

} // namespace
} // namespace vor::test
