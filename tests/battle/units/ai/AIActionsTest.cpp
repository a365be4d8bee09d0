/*
 * Runs single AI tree actions on ships in a test scene and checks what each one leaves behind:
 * preferences, targets, commands, or calls caught by hooks. The fixture's Own and Rival build
 * ships and enter them in the scene root's two armies, which the selecting and commanding actions
 * search. Tests call OnAction directly, with no tree around it, so every effect must be visible as
 * soon as the call returns. Tests that replace the global random source or real clock put it back
 * with nullptr, because those lambdas may refer to locals of the test.
 */
#include "battle/units/ai/AIActions.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

#include "battle/rules/BufferData.h"
#include "battle/rules/LayerManager.h"
#include "battle/units/ships/DefenseController.h"
#include "battle/units/ships/DeviceController.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "battle/units/ships/RadarController.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/core/Time.h"
#include "tests/battle/units/ai/AITestSupport.h"

namespace vor::test {
namespace {

using namespace AINamespace;

// A ship made with Ship alone is not entered in an army by this fixture; Own and Rival do that.
// Actions that search an army need ships from those two helpers, while actions on a single ship
// can do without.
class AIActionsTest : public AITest {
protected:
    void SetUp() override {
        AITest::SetUp();
        gm = Root();
    }
    // The record number is the army size plus one, so own ships count 1, 2, 3 while rivals start
    // at 50. The numbers stay apart as long as a test makes fewer than 50 own ships. The order of
    // calls is also the army order, which several tests rely on.
    Core* Own(engine::Vector3 at, std::int32_t subType = 3) {
        auto d = Record(static_cast<std::int32_t>(gm->PlayerArmy().size()) + 1);
        d->subType = subType;
        Core* c = Ship(at, d, gm);
        gm->PlayerArmy().emplace_back(c);
        return c;
    }
    // Side, sub-type and hit points are written to the record before the ship is built from it.
    Core* Rival(engine::Vector3 at, std::int32_t subType = 3, std::int32_t hp = 1000) {
        auto d = Record(static_cast<std::int32_t>(gm->EnemyArmy().size()) + 50);
        d->objectTag = "Rivalry";
        d->subType = subType;
        d->SetCurHp(hp);
        Core* c = Ship(at, d, gm);
        gm->EnemyArmy().emplace_back(c);
        return c;
    }
    template <class A> void Run(A& action, Core* core) { action.OnAction(core, {}); }
    ShipSceneRoot* gm = nullptr;
};

TEST_F(AIActionsTest, StanceActionsSetThePreferenceAndTheirParameter) {
    struct Case {
        const char* name;
        std::function<void(Core*)> run;
        CombatPreferences pref;
    };
    // These two carry a parameter and are used again after the table, so they live outside it; the
    // lambdas hold them by reference.
    FollowShip follow;
    follow.distance = 40;
    StandOfDistance stand;
    stand.distance = 70;
    // Each row pairs an action with the preference of the same name, except DoWithdraw, which sets
    // Guerrilla.
    const Case cases[] = {
        {"Immobility", [](Core* c) { Immobility().OnAction(c, {}); }, CombatPreferences::Immobility},
        {"DontMove", [](Core* c) { DontMove().OnAction(c, {}); }, CombatPreferences::DontMove},
        {"Mobility", [](Core* c) { Mobility().OnAction(c, {}); }, CombatPreferences::Mobility},
        {"AttackTwoWing", [](Core* c) { AttackTwoWing().OnAction(c, {}); }, CombatPreferences::AttackTwoWing},
        {"KeepDistance", [](Core* c) { KeepDistance().OnAction(c, {}); }, CombatPreferences::KeepDistance},
        {"DoWithdraw", [](Core* c) { DoWithdraw().OnAction(c, {}); }, CombatPreferences::Guerrilla},
        {"Guard", [](Core* c) { Guard().OnAction(c, {}); }, CombatPreferences::Guard},
        {"ImmobilityLook", [](Core* c) { ImmobilityLook().OnAction(c, {}); }, CombatPreferences::ImmobilityLook},
        {"FollowShip", [&](Core* c) { follow.OnAction(c, {}); }, CombatPreferences::FollowShip},
        {"StandOfDistance", [&](Core* c) { stand.OnAction(c, {}); }, CombatPreferences::StandOfDistance},
    };
    for (const Case& c : cases) {
        Core* ship = Own({});
        // No row expects AttackEngine, so a preference that already stood on a new ship cannot
        // pass for the action's work.
        ship->Properties()->combatPreferences = CombatPreferences::AttackEngine;
        c.run(ship);
        EXPECT_EQ(ship->Properties()->combatPreferences, c.pref) << c.name;
    }
    // Both actions run on one ship: each writes its distance to a field of its own, 40 for
    // following and 70 for standing off.
    Core* ship = Own({});
    follow.OnAction(ship, {});
    EXPECT_EQ(ship->Properties()->followDistance, 40.0f);
    stand.OnAction(ship, {});
    EXPECT_EQ(ship->Properties()->standOfDistance, 70.0f);
    // Withdrawing is not undone by its cancel action.
    DoWithdraw().OnAction(ship, {});
    CancelWithdraw().OnAction(ship, {});
    EXPECT_EQ(ship->Properties()->combatPreferences, CombatPreferences::Guerrilla);
    // A dead ship keeps its stand-off.
    Core* dead = Own({});
    dead->SetIsDead(true);
    stand.OnAction(dead, {});
    // Rules out only the new value, so the test does not depend on which preference a new ship
    // starts with.
    EXPECT_NE(dead->Properties()->combatPreferences, CombatPreferences::StandOfDistance);
}

TEST_F(AIActionsTest, MoveToPointIgnoresTheHeight) {
    Core* ship = Own({});
    engine::Vector3 seen{-1, -1, -1};
    hook::Scoped<&Core::SetMoveTarget> record([&](Core*, engine::Vector3 p) { seen = p; });
    MoveToPoint move;
    // The three numbers are x, height and z. The height of 55 is the one that must not reach the
    // move target.
    move.a = 10.0f;
    move.b = 55.0f;
    move.c = -4.0f;
    move.OnAction(ship, {});
    EXPECT_EQ(ship->Properties()->combatPreferences, CombatPreferences::MoveToPoint);
    EXPECT_EQ(seen.x, 10.0f);
    EXPECT_EQ(seen.z, -4.0f);
    // With the hooks cleared, the second call reaches the real SetMoveTarget, and the stored
    // target can be read back: height 55 went in, 0 is kept.
    hook::Registry::Instance().ClearAll();
    move.OnAction(ship, {});
    EXPECT_EQ(ship->GetMoveTarget().y, 0.0f);
}

TEST_F(AIActionsTest, RandomMeetEnemyDrawsOnceUntilAFixedSideIsChosen) {
    Core* ship = Own({});
    int draws = 0;
    engine::Random::SetSource([&] {
        ++draws;
        return 0xFFFFFFFFu; // the right wing
    });
    RandomMeetEnemy random;
    // The first call draws and raises isRandomMeetType; the next two find it raised and keep the
    // side, so three calls cost one draw.
    for (int i = 0; i < 3; ++i) {
        random.OnAction(ship, {});
    }
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(ship->Properties()->meetType, MeetType::RightWing);
    EXPECT_TRUE(ship->Properties()->isRandomMeetType);
    // Choosing a fixed side lowers the flag again, which is what lets the following random call
    // draw a second time.
    PositiveToMeetEnemy().OnAction(ship, {});
    EXPECT_EQ(ship->Properties()->meetType, MeetType::Positive);
    EXPECT_FALSE(ship->Properties()->isRandomMeetType);
    random.OnAction(ship, {});
    EXPECT_EQ(draws, 2);
    // The source counts into a local variable, so it has to be removed before the test returns.
    engine::Random::SetSource(nullptr);
}

TEST_F(AIActionsTest, EachMeetActionSetsItsSideAndEndsARandomDraw) {
    struct Case {
        std::function<void(Core*)> run;
        MeetType side;
    };
    const Case cases[] = {
        {[](Core* c) { PositiveToMeetEnemy().OnAction(c, {}); }, MeetType::Positive},
        {[](Core* c) { LeftWingToMeetEnemy().OnAction(c, {}); }, MeetType::LiftWing},
        {[](Core* c) { RightWingToMeetEnemy().OnAction(c, {}); }, MeetType::RightWing},
    };
    for (const Case& c : cases) {
        Core* ship = Own({});
        // The starting side always differs from the expected one: LiftWing for the Positive row,
        // Positive for the other two. With the flag raised as well, both writes of the action can
        // be seen.
        ship->Properties()->meetType = c.side == MeetType::Positive ? MeetType::LiftWing : MeetType::Positive;
        ship->Properties()->isRandomMeetType = true;
        c.run(ship);
        EXPECT_EQ(ship->Properties()->meetType, c.side) << static_cast<int>(c.side);
        EXPECT_FALSE(ship->Properties()->isRandomMeetType) << static_cast<int>(c.side);
    }
}

// The names a new node shows in the tree editor, a new shield action's opening, and a rotation
// that is never met as a condition.
TEST_F(AIActionsTest, DefaultNamesAndValuesOfNewActions) {
    // Filled by a lambda called on the spot, because an initializer list copies its elements and a
    // unique_ptr cannot be copied.
    const std::vector<std::pair<std::unique_ptr<AINode>, std::string>> cases = [] {
        std::vector<std::pair<std::unique_ptr<AINode>, std::string>> v;
        const auto add = [&v](std::unique_ptr<AINode> n, std::string name) { v.emplace_back(std::move(n), name); };
        add(std::make_unique<Immobility>(), "保持原位(不移动，不旋转)");
        add(std::make_unique<DontMove>(), "保持原位");
        add(std::make_unique<Mobility>(), "保持机动性");
        add(std::make_unique<AttackTwoWing>(), "攻击两翼，随机选取");
        add(std::make_unique<KeepDistance>(), "保持距离");
        add(std::make_unique<MoveToPoint>(), "移动到目标位置");
        add(std::make_unique<FollowShip>(), "跟随飞船");
        add(std::make_unique<DoWithdraw>(), "执行逃跑");
        add(std::make_unique<Guard>(), "警戒");
        add(std::make_unique<StandOfDistance>(), "相距飞船距离");
        add(std::make_unique<ImmobilityLook>(), "保持原位(会朝向目标)");
        add(std::make_unique<PositiveToMeetEnemy>(), "正面迎敌");
        add(std::make_unique<LeftWingToMeetEnemy>(), "左翼迎战");
        add(std::make_unique<RightWingToMeetEnemy>(), "右翼迎战");
        add(std::make_unique<RandomMeetEnemy>(), "随机迎战");
        add(std::make_unique<TransitionOut>(), "跃迁离开战场");
        add(std::make_unique<CancelWithdraw>(), "取消逃跑");
        add(std::make_unique<LaunchUAV>(), "启动无人机");
        add(std::make_unique<SpaceshipRotation>(), "Action");
        add(std::make_unique<SelectTarget>(), "SelectTarget");
        add(std::make_unique<RandomTarget>(), "随机锁定目标");
        add(std::make_unique<LockCondtionTarget>(), "锁定满足条件的对象");
        add(std::make_unique<AIAssist>(), "Action");
        add(std::make_unique<ChangeTarget>(), "发送更换目标请求(将当前ai目标置空)");
        add(std::make_unique<FilterFriend>(), "筛选队友");
        add(std::make_unique<RequestAssist>(), "发送请求助攻");
        add(std::make_unique<RequestCure>(), "发送请求治疗");
        add(std::make_unique<SendCommand>(), "发送指令");
        add(std::make_unique<ResetCommand>(), "重置指令");
        add(std::make_unique<GainBuff>(), "获得Buff");
        add(std::make_unique<LaunchShield>(), "护盾操作");
        add(std::make_unique<StartTacticSkill>(), "StartTacticSkill");
        add(std::make_unique<StartTartical>(), "StartTartical");
        add(std::make_unique<DebugAI>(), "DebugAI");
        return v;
    }();
    for (const auto& [node, name] : cases) {
        // The type name goes into the failure message because the node name alone is not unique:
        // SpaceshipRotation and AIAssist are both called "Action".
        EXPECT_EQ(node->NodeName(), name) << node->TypeName();
    }
    EXPECT_TRUE(LaunchShield().toggle);
    EXPECT_TRUE(SpaceshipRotation().OnCalculate(nullptr).empty());
}

// A random target is one draw over the enemy army: a dead pick sets nothing.
TEST_F(AIActionsTest, RandomTargetDrawsOnceAndSkipsADeadPick) {
    Core* ship = Own({});
    Core* dead = Rival({0, 0, 100});
    Core* alive = Rival({0, 0, 200});
    dead->SetIsDead(true);
    // The lowest raw value picks the dead rival at index 0 and sets nothing; the highest picks the
    // living one at index 1. The dead pick is not drawn again.
    for (std::uint32_t raw : {0u, 0xFFFFFFFFu}) { // the first, then the last entry
        engine::Random::SetSource([raw] { return raw; });
        RandomTarget().OnAction(ship, {});
    }
    engine::Random::SetSource(nullptr);
    EXPECT_EQ(ship->GetAiFoeTarget(), alive);
    // The loop ended on the living rival, which would cover up a wrong first pick. Clearing the
    // target and drawing only the dead one shows that nothing is set.
    ship->SetAiFoeTarget(nullptr);
    engine::Random::SetSource([] { return 0u; });
    RandomTarget().OnAction(ship, {});
    engine::Random::SetSource(nullptr);
    EXPECT_EQ(ship->GetAiFoeTarget(), nullptr);
}

// Locking the condition's object needs a ship on the ship layer.
TEST_F(AIActionsTest, LockingTheConditionsShipNeedsTheShipLayer) {
    Core* ship = Own({});
    Core* rival = Rival({0, 0, 100});
    // One layer off is enough for the object to be refused, although it carries a living ship.
    rival->gameObject()->SetLayer(LayerManager::spaceshipLayer() + 1);
    LockCondtionTarget().OnAction(ship, AIObject::Object(rival->gameObject()));
    EXPECT_EQ(ship->GetAiFoeTarget(), nullptr);
    rival->gameObject()->SetLayer(LayerManager::spaceshipLayer());
    // AIAssist takes its foe from the condition's object too, and accepts the same ship once it is
    // on the ship layer.
    AIAssist().OnAction(ship, AIObject::Object(rival->gameObject()));
    EXPECT_EQ(ship->GetAiFoeTarget(), rival);
}

TEST_F(AIActionsTest, SelectTargetFiltersAndSortsByCampAndSteps) {
    Core* self = Own({0, 0, 0});
    // Distances from the asking ship are 20 for the friend and 30, 300 and 100 for the rivals.
    // Sub-type 2 plays the frigate and 5 the battleship, with 100, 900 and 500 hit points.
    Core* friendNear = Own({20, 0, 0});
    Core* nearFrigate = Rival({30, 0, 0}, 2, 100);
    Core* farBattleship = Rival({300, 0, 0}, 5, 900);
    Core* nearBattleship = Rival({100, 0, 0}, 5, 500);
    using S = SelectTarget::SelectType;
    struct Case {
        const char* name;
        Camp camp;
        std::vector<S> steps;
        Core* foe;     // expected AI foe target (nullptr: unchanged / none)
        Core* protect; // expected protect target
    };
    // Steps run in order over one candidate list and its first entry wins. "Nearest battleship"
    // keeps the ships at 300 and 100, then sorts 100 to the front. On its own side the ship is a
    // candidate too: by maxDistance the friend at 20 comes first, but by minDistance the ship
    // itself does at 0, and then nobody is protected, not even the next friend.
    const Case cases[] = {
        {"nearest battleship", Camp::Enemy, {S::battleship, S::minDistance}, nearBattleship, nullptr},
        {"farthest", Camp::Enemy, {S::maxDistance}, farBattleship, nullptr},
        {"lowest hull", Camp::EnemyOnly, {S::minLife}, nearFrigate, nullptr},
        {"highest class first", Camp::Enemy, {S::priority, S::maxLife}, farBattleship, nullptr},
        {"no titan leaves targets as they are", Camp::Enemy, {S::titan}, nullptr, nullptr},
        {"own side protects, never attacks", Camp::Own, {S::maxDistance}, nullptr, friendNear},
        {"own side never picks itself", Camp::Own, {S::minDistance}, nullptr, nullptr},
        {"value outside the enumeration is skipped",
         Camp::Enemy,
         {static_cast<S>(40), S::minDistance},
         nearFrigate,
         nullptr},
    };
    for (const Case& c : cases) {
        // The asking ship is shared by all rows, and a row without a match leaves targets
        // untouched, so an earlier winner would otherwise still be there.
        self->SetAiFoeTarget(nullptr);
        self->SetAiProtectTarget(nullptr);
        SelectTarget select;
        select.camp = c.camp;
        // The action stores its steps as plain integers, which is how a value outside the
        // enumeration can get in at all.
        for (S s : c.steps) {
            select.selectTypes.push_back(static_cast<std::int32_t>(s));
        }
        select.OnAction(self, {});
        EXPECT_EQ(self->GetAiFoeTarget(), c.foe) << c.name;
        EXPECT_EQ(self->GetProtectTarget(), c.protect) << c.name;
    }
}

// The steps that read a candidate's target, resistances and commands.
TEST_F(AIActionsTest, SelectTargetStepsOnTargetsResistancesAndCommands) {
    Core* self = Own({0, 0, 0});
    Core* mate = Own({20, 0, 0});
    Core* a = Rival({30, 0, 0});
    Core* b = Rival({60, 0, 0});
    Core* c = Rival({90, 0, 0});
    using S = SelectTarget::SelectType;
    const auto resist = [](Core* ship, float hot, float kinetic, float ele) {
        ship->Data()->hotResis = hot;
        ship->Data()->kineticResis = kinetic;
        ship->Data()->eleResis = ele;
    };
    // Each resistance has a different winner: heat goes to b with 10, kinetic to a with 5,
    // electric to c with 10. A step that read the wrong field would pick the wrong ship.
    resist(a, 30, 5, 20);
    resist(b, 10, 50, 30);
    resist(c, 20, 40, 10);
    // Two rivals have a target, but only c aims at the asking ship, so having any target is not
    // enough for attackEnemy.
    b->SetTarget(mate);
    c->SetTarget(self);
    a->Data()->SetCurHp(300);
    // A high maximum with only 300 points left: maxLife has to go by what remains, which puts b
    // with 800 in front.
    a->Data()->maxHp = 2000;
    b->Data()->SetCurHp(800);
    c->Data()->SetCurHp(500);
    struct Case {
        const char* name;
        S step;
        std::function<void()> setup;
        Core* foe;
    };
    const Case cases[] = {
        {"attacking this ship", S::attackEnemy, [] {}, c},
        {"lowest heat resistance", S::minHotResis, [] {}, b},
        {"lowest kinetic resistance", S::minKineticResis, [] {}, a},
        {"lowest electric resistance", S::minEleResis, [] {}, c},
        {"most hit points left", S::maxLife, [] {}, b},
        {"sent an own-side command", S::command, [&] { b->Properties()->sendOwnCommand = FightCommand::SOS; }, b},
        {"sent a rival-side command", S::command, [&] { c->Properties()->sendRivalryCommand = FightCommand::Wait; },
         c},
    };
    for (const Case& k : cases) {
        // Commands are cleared before each row's setup runs. Otherwise the SOS set on b would
        // still match in the last row, and b stands before c in the army.
        for (Core* ship : {a, b, c}) {
            ship->Properties()->sendOwnCommand = ship->Properties()->sendRivalryCommand = FightCommand::None;
        }
        k.setup();
        self->SetAiFoeTarget(nullptr);
        SelectTarget select;
        select.camp = Camp::Enemy;
        select.selectTypes = {static_cast<std::int32_t>(k.step)};
        select.OnAction(self, {});
        EXPECT_EQ(self->GetAiFoeTarget(), k.foe) << k.name;
    }
}

TEST_F(AIActionsTest, SelectTargetSortsPutNaNFirstAndKeepTiesInArmyOrder) {
    Core* self = Own({0, 0, 0});
    Core* tiedFirst = Rival({10, 0, 0});
    Core* tiedSecond = Rival({20, 0, 0});
    // Added last and farthest away, so neither army order nor distance can explain why it wins.
    // Its NaN has to sort ahead of 0.5, though a plain less-than is false both ways.
    Core* notANumber = Rival({30, 0, 0});
    tiedFirst->Data()->hotResis = 0.5f;
    tiedSecond->Data()->hotResis = 0.5f;
    notANumber->Data()->hotResis = std::numeric_limits<float>::quiet_NaN();
    SelectTarget select;
    select.camp = Camp::Enemy;
    select.selectTypes = {static_cast<std::int32_t>(SelectTarget::SelectType::minHotResis)};
    select.OnAction(self, {});
    EXPECT_EQ(self->GetAiFoeTarget(), notANumber);
    notANumber->SetIsDead(true); // dead entries are left out
    select.OnAction(self, {});
    // With the NaN ship dead, two equal values of 0.5 remain, and the earlier army entry wins; the
    // sort must keep ties in place.
    EXPECT_EQ(self->GetAiFoeTarget(), tiedFirst);
}

TEST_F(AIActionsTest, SelectTargetRandomStepMovesADrawnCandidateToTheFront) {
    Core* self = Own({0, 0, 0});
    Rival({30, 0, 0}, 2, 100);
    Core* second = Rival({60, 0, 0}, 2, 200);
    Rival({90, 0, 0}, 2, 300);
    // About half of the range: 0.5 times 3 candidates is 1.5, which gives index 1. After minLife
    // the order is 100, 200, 300, so the ship with 200 moves to the front.
    engine::Random::SetSource([] { return 0x7FFFFFFFu; }); // the middle index of three
    SelectTarget select;
    select.camp = Camp::Enemy;
    select.selectTypes = {static_cast<std::int32_t>(SelectTarget::SelectType::minLife),
                          static_cast<std::int32_t>(SelectTarget::SelectType::random)};
    select.OnAction(self, {});
    EXPECT_EQ(self->GetAiFoeTarget(), second);
    engine::Random::SetSource(nullptr);
}

TEST_F(AIActionsTest, SelectTargetOmenStepReadsItsSkillTypeAndLogsAMissingOneOnce) {
    Core* self = Own({0, 0, 0});
    Core* omen = Rival({80, 0, 0});
    Rival({10, 0, 0});
    // The two numbers differ on purpose: the action's entry 28 matches a ship whose value is 30,
    // the same pairing that StartTartical uses for its index. The matching ship is the farther of
    // the two, so distance cannot be what selects it.
    omen->Properties()->omenkillType = 30;
    SelectTarget select;
    select.camp = Camp::Enemy;
    select.selectTypes = {static_cast<std::int32_t>(SelectTarget::SelectType::omenSkill)};
    select.skillTypes = {28};
    select.OnAction(self, {});
    EXPECT_EQ(self->GetAiFoeTarget(), omen);

    // A later omen step reads the entry at its own place.
    self->SetAiFoeTarget(nullptr);
    select.selectTypes = {static_cast<std::int32_t>(SelectTarget::SelectType::minDistance),
                          static_cast<std::int32_t>(SelectTarget::SelectType::omenSkill)};
    // Entries line up with steps by position. The 0 only fills the place of minDistance; the omen
    // step in second place reads 28 and overrides the nearer ship that the first step put in
    // front.
    select.skillTypes = {0, 28};
    select.OnAction(self, {});
    EXPECT_EQ(self->GetAiFoeTarget(), omen);
    select.selectTypes = {static_cast<std::int32_t>(SelectTarget::SelectType::omenSkill)};

    self->SetAiFoeTarget(nullptr);
    select.skillTypes.clear();
    // Opened just before the two calls without an entry, so it counts their errors alone: one line
    // for two calls on the same action.
    log::Capture capture;
    select.OnAction(self, {});
    select.OnAction(self, {});
    EXPECT_EQ(self->GetAiFoeTarget(), nullptr);
    EXPECT_EQ(capture.Errors().size(), 1u);
}

TEST_F(AIActionsTest, FilterFriendProtectsTheLaterFriendAndChoosesAgainOnceItIsGone) {
    Core* self = Own({0, 0, 0});
    Own({10, 0, 0});
    Core* later = Own({20, 0, 0});
    Own({500, 0, 0});
    FilterFriend filter;
    // The friends at 10 and 20 are both in reach, and the later army entry wins. The one added
    // last stands at 500 and is out of range.
    filter.distance = 100.0f;
    filter.OnAction(self, {});
    EXPECT_EQ(self->GetProtectTarget(), later);
    EXPECT_TRUE(filter.isInit);
    // An inactive friend counts as gone. The call that notices it ends with isInit false, so a new
    // choice is left to a later call.
    later->GoObject()->SetActive(false);
    filter.OnAction(self, {});
    EXPECT_FALSE(filter.isInit);
}

// The ship never protects itself, and a friend at exactly the distance is too far.
TEST_F(AIActionsTest, FilterFriendSkipsItselfAndAFriendAtTheDistance) {
    Core* near = Own({10, 0, 0});
    Own({0, 0, 100});
    // Since the later entry wins, a ship at the end of the army would choose itself at distance 0
    // if it were not skipped.
    Core* self = Own({0, 0, 0}); // last in the army
    FilterFriend filter;
    filter.distance = 100.0f;
    filter.OnAction(self, {});
    EXPECT_EQ(self->GetProtectTarget(), near);
}

// Neutral sides send on the asking ship's own side or the rival one by whether it is an enemy.
TEST_F(AIActionsTest, NeutralCommandsGoByTheSendersSide) {
    struct Case {
        Camp camp;
        bool enemySender;
        bool ownSide;
    };
    // SelfNeutrality sends a player's command to the own side and an enemy's to the rival side;
    // RivalryNeutral turns both round. So an enemy sending with RivalryNeutral writes
    // sendOwnCommand.
    for (const Case& c : {Case{Camp::SelfNeutrality, false, true}, Case{Camp::SelfNeutrality, true, false},
                          Case{Camp::RivalryNeutral, false, false}, Case{Camp::RivalryNeutral, true, true}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.camp)) + (c.enemySender ? " enemy" : " player"));
        // A new sender for each row starts with both send fields at None, which the second check
        // of each pair depends on.
        Core* sender = c.enemySender ? Rival({}) : Own({});
        SendCommand send;
        send.camp = c.camp;
        send.cmd = FightCommand::Wait;
        send.OnAction(sender, {});
        EXPECT_EQ(sender->Properties()->sendOwnCommand, c.ownSide ? FightCommand::Wait : FightCommand::None);
        EXPECT_EQ(sender->Properties()->sendRivalryCommand, c.ownSide ? FightCommand::None : FightCommand::Wait);
    }
}

TEST_F(AIActionsTest, CommandsReachTheRightSideAndResetOnlyTheirValue) {
    Core* self = Own({0, 0, 0});
    Core* mate = Own({10, 0, 0});
    Core* wreck = Own({20, 0, 0});
    wreck->SetIsDead(true);
    Core* rival = Rival({50, 0, 0});
    SendCommand send;
    send.camp = Camp::Own;
    send.cmd = FightCommand::SOS;
    send.OnAction(self, {});
    EXPECT_EQ(wreck->Properties()->receiveOwnCommand, FightCommand::None); // the dead hear nothing
    EXPECT_EQ(self->Properties()->sendOwnCommand, FightCommand::SOS);
    EXPECT_EQ(self->Properties()->receiveOwnCommand, FightCommand::None); // itself skipped
    EXPECT_EQ(mate->Properties()->receiveOwnCommand, FightCommand::SOS);
    // Commands to the enemy use separate fields on both ends, so the sender now holds SOS for its
    // own side and Attack for the rivals at the same time.
    send.camp = Camp::Enemy;
    send.cmd = FightCommand::Attack;
    send.OnAction(self, {});
    EXPECT_EQ(self->Properties()->sendRivalryCommand, FightCommand::Attack);
    EXPECT_EQ(rival->Properties()->receiveRivalryCommand, FightCommand::Attack);

    ResetCommand reset;
    reset.cmd = FightCommand::SOS;
    // A reset works on the ship it runs on, so sender and receiver each need a call. It clears
    // fields that hold its own value, sent or received, and leaves the sender's Attack alone.
    reset.OnAction(self, {});
    reset.OnAction(mate, {});
    EXPECT_EQ(self->Properties()->sendOwnCommand, FightCommand::None);
    EXPECT_EQ(self->Properties()->sendRivalryCommand, FightCommand::Attack);
    EXPECT_EQ(mate->Properties()->receiveOwnCommand, FightCommand::None);
}

TEST_F(AIActionsTest, LaunchShieldTogglesAtMostEveryThreeSecondsOfRealTime) {
    // The throttle reads the real clock, not stepped engine time, so the test moves this variable
    // instead of stepping the engine.
    double now = 10.0;
    engine::Time::SetRealClock([&] { return now; });
    auto d = Record();
    d->shield = std::make_shared<ShieldData>();
    Core* ship = Ship({}, d, gm);
    bool open = false;
    std::vector<bool> requests;
    hook::Scoped<&DefenseController::IsOpen> isOpen([&](const DefenseController*) { return open; });
    hook::Scoped<&Core::ReleaseShield> release([&](Core*, bool on, bool) { requests.push_back(on); });
    LaunchShield launch; // toggle true: open
    launch.OnAction(ship, {});
    EXPECT_EQ(requests, std::vector<bool>{true});
    now = 12.0;
    launch.OnAction(ship, {});
    EXPECT_EQ(requests.size(), 1u); // within 3 s
    // At 20 the three seconds are long over, so only the open shield can hold this request back.
    open = true;
    now = 20.0;
    launch.OnAction(ship, {}); // already open: nothing
    EXPECT_EQ(requests.size(), 1u);
    // The clock still stands at 20. The skipped call before this one did not renew the stamp, so
    // the last request dates from 10 and the close goes through.
    launch.toggle = false;
    launch.OnAction(ship, {});
    EXPECT_EQ(requests, (std::vector<bool>{true, false}));
    open = false;
    launch.OnAction(ship, {}); // closed and asked to close: nothing
    EXPECT_EQ(requests.size(), 2u);
    engine::Time::SetRealClock(nullptr);
}

TEST_F(AIActionsTest, TheTreeReportTellsTheBattleModeOnceTheCounterHasPassedFour) {
    Core* ship = Ship({}, Record(), gm);
    std::vector<std::int32_t> reported;
    // A report for any other ship would be recorded as -1 and fail the comparison.
    hook::Scoped<&GameProxy::NoticeAiAction> notice(
        [&](GameProxy*, Core* core, std::int32_t id) { reported.push_back(core == ship ? id : -1); });
    ImpAction report;
    report.id = 4101;
    // Four is still too few, and the action leaves the counter as it found it. At five it reports
    // once and sets the counter to 0, so a new count has to build up before the next report.
    ship->Properties()->AsyncAiCount = 4;
    report.OnAction(ship, {});
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(ship->Properties()->AsyncAiCount, 4);
    ship->Properties()->AsyncAiCount = 5;
    report.OnAction(ship, {});
    EXPECT_EQ(reported, std::vector<std::int32_t>{4101});
    EXPECT_EQ(ship->Properties()->AsyncAiCount, 0);
}

// A close request stamps its time as an open one does; an open is not asked while the shield
// protects, and it is asked unforced.
TEST_F(AIActionsTest, LaunchShieldStampsClosesAndAsksOpensUnforced) {
    double now = 10.0;
    engine::Time::SetRealClock([&] { return now; });
    auto d = Record();
    d->shield = std::make_shared<ShieldData>();
    Core* ship = Ship({}, d, gm);
    bool open = true;
    std::vector<std::pair<bool, bool>> requests;
    hook::Scoped<&DefenseController::IsOpen> isOpen([&](const DefenseController*) { return open; });
    hook::Scoped<&Core::ReleaseShield> release([&](Core*, bool on, bool force) { requests.emplace_back(on, force); });
    LaunchShield launch;
    launch.toggle = false;
    launch.OnAction(ship, {});
    // The shield still reads as open, so the closing request would be repeated here if the stamp
    // from 10 did not block it.
    now = 12.0; // 2 s after the close request
    launch.OnAction(ship, {});
    EXPECT_EQ(requests, (std::vector<std::pair<bool, bool>>{{false, false}}));
    open = false;
    launch.toggle = true;
    now = 20.0;
    // Ten seconds have passed since the close, so the protecting flag alone stops this request.
    ship->Properties()->isShieldProtecting = true;
    launch.OnAction(ship, {});
    EXPECT_EQ(requests.size(), 1u);
    ship->Properties()->isShieldProtecting = false;
    // Runs at the same clock time as the refused open, which shows that a refusal does not stamp
    // the time. The second value of the pair is the force argument, false for both requests.
    launch.OnAction(ship, {});
    EXPECT_EQ(requests, (std::vector<std::pair<bool, bool>>{{false, false}, {true, false}}));
    engine::Time::SetRealClock(nullptr);
}

// A tactic needs a sub-type of 1 or more and a ship that is not already operating a skill.
TEST_F(AIActionsTest, StartTacticSkillNeedsASubTypeAndAFreeShip) {
    auto skill = std::make_shared<SkillData>();
    skill->SetDeviceType(DeviceType::Tactical);
    skill->SetType(SkillType::Bullet);
    skill->skillNumb = 5;
    auto device = std::make_shared<DeviceData>(skill);
    // The device and the action both start at 0 and would match each other, so the refusal comes
    // from the sub-type itself.
    device->subType = 0;
    auto d = Record();
    d->AddDeviceData(device);
    Core* ship = Ship({}, d, gm);
    // Readiness is forced to true, which leaves the sub-type and the operating flag as the only
    // things that vary.
    hook::Scoped<&DeviceData::canUse> ready([](const DeviceData*) { return true; });
    int released = 0;
    hook::Scoped<&GameManager::ReleaseSkill> release([&](GameManager*, Core*, DeviceData*) { ++released; });
    StartTacticSkill start;
    start.subType = 0;
    start.OnAction(ship, {});
    EXPECT_EQ(released, 0);
    device->subType = 4;
    start.subType = 4;
    // Sub-types now match at 4, so only the running skill blocks the release; lowering the flag
    // lets the very same call through.
    ship->IsOperatingSkill = true;
    start.OnAction(ship, {});
    EXPECT_EQ(released, 0);
    ship->IsOperatingSkill = false;
    start.OnAction(ship, {});
    EXPECT_EQ(released, 1);
}

// The first usable device of the sub-type goes; an aimed release only for a main gun asked to
// aim with energy strictly above its cost.
TEST_F(AIActionsTest, StartTacticSkillPicksTheFirstUsableDeviceAndHowToRelease) {
    struct Case {
        const char* name;
        SkillType type;
        bool intellect;
        // At exactly 40 the main gun still fires, but by the plain route, since an aimed release
        // wants more than the cost.
        std::int32_t energy; // the cost is 40
        const char* expected;
    };
    const Case cases[] = {
        {"main gun aimed", SkillType::MainGun, true, 100, "aimed 2"},
        {"main gun not asked to aim", SkillType::MainGun, false, 100, "plain 2"},
        {"no main gun", SkillType::Bullet, true, 100, "plain 2"},
        {"energy just the cost", SkillType::MainGun, true, 40, "plain 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = Record();
        for (int i = 0; i < 3; ++i) {
            auto skill = std::make_shared<SkillData>();
            skill->SetDeviceType(DeviceType::Tactical);
            skill->SetType(c.type);
            skill->SetEnergyCost(40);
            skill->skillNumb = 5;
            skill->templateId = 10 - i; // sorted: first, second, third
            // The first device would win by order but is still cooling, so each row expects the
            // second.
            skill->coolDown = i == 0 ? 5.0f : 0.0f; // the first still cools
            auto device = std::make_shared<DeviceData>(skill);
            device->subType = 4;
            device->priority = 10 - i;
            d->AddDeviceData(device);
        }
        Core* ship = Ship({}, d, gm);
        ship->Data()->SetCurEnergy(c.energy);
        std::vector<std::string> released;
        hook::Scoped<&GameManager::ReleaseSkill> plain([&](GameManager*, Core*, DeviceData* dd) {
            // Turns the template number back into a position: the second device has 9, and 10 - 9
            // + 1 is 2.
            released.push_back("plain " + std::to_string(10 - dd->Skill()->templateId + 1));
        });
        // The two ways to release end in different calls, one on the game manager and one on the
        // ship, and the shared list shows that exactly one was taken.
        hook::Scoped<&Core::IntellectReleaseSkill> aimed([&](Core*, std::shared_ptr<DeviceData> dd) {
            released.push_back("aimed " + std::to_string(10 - dd->Skill()->templateId + 1));
        });
        StartTacticSkill start;
        start.subType = 4;
        start.intellect = c.intellect;
        start.OnAction(ship, {});
        EXPECT_EQ(released, std::vector<std::string>{c.expected});
        // All rows share one scene, so this ship is switched off before the next is built.
        ship->gameObject()->SetActive(false);
    }
}

TEST_F(AIActionsTest, StartTarticalMapsItsIndexToADeviceSubType) {
    auto skill = std::make_shared<SkillData>();
    skill->SetDeviceType(DeviceType::Tactical);
    skill->SetType(SkillType::Bullet);
    skill->templateId = 9;
    skill->skillNumb = 5;
    auto device = std::make_shared<DeviceData>(skill);
    device->subType = 30;
    auto d = Record();
    d->AddDeviceData(device);
    Core* ship = Ship({}, d, gm);
    // Makes sure that the ship really took the device as a tactical one; without it, indexes that
    // release nothing would prove nothing.
    ASSERT_EQ(ship->Device()->TacticDeviceCores().size(), 1u);
    hook::Scoped<&DeviceData::canUse> ready([](const DeviceData*) { return true; });
    std::vector<std::int32_t> released; // the index that released
    // The hook sees the device but not the index that led to it, so the loop notes the index here
    // before each call.
    std::int32_t current = 0;
    hook::Scoped<&GameManager::ReleaseSkill> release([&](GameManager*, Core*, DeviceData* dd) {
        EXPECT_EQ(dd->subType, 30);
        released.push_back(current);
    });
    // Index 28 leads to sub-type 30. Its neighbours 27 and 29 find no device, and neither does the
    // negative index.
    for (const std::int32_t index : {28, 29, -1, 27}) {
        current = index;
        StartTartical start;
        start.SkillTypeIndex = index;
        start.OnAction(ship, {});
    }
    EXPECT_EQ(released, std::vector<std::int32_t>{28});

    // A dead ship selects no target.
    Core* rival = Rival({0, 0, 100});
    ship->SetIsDead(true);
    SelectTarget select;
    select.camp = Camp::Enemy;
    select.OnAction(ship, {});
    EXPECT_EQ(ship->GetAiFoeTarget(), nullptr);
    (void)rival;
}

TEST_F(AIActionsTest, GainBuffGivesAFreshBuffToAbsoluteSides) {
    Core* mine = Own({0, 0, 0});
    Core* mate = Own({10, 0, 0});
    // Only this ship carries template 77, so a request for that number reaches one ship of the
    // army instead of both.
    mate->Data()->templateId = 77;
    Core* rival = Rival({50, 0, 0});
    // The player's army comes from the player manager, which this root has not.
    hook::Scoped<&GameManager::GetPlayerArmy> players(
        [this](const GameManager*) -> const CoreList& { return gm->PlayerArmy(); });
    int fetched = 0;
    hook::Scoped<&LuaFighterCreator::GetBuffData> fetch([&](LuaFighterCreator*, std::int32_t id) {
        ++fetched;
        // The number given to the constructor is replaced by the id that was asked for, so the
        // later checks show which buff was requested.
        auto buff = std::make_shared<BufferData>(101);
        buff->id = id;
        return buff;
    });
    std::vector<std::pair<ShipCore*, std::int32_t>> given;
    hook::Scoped<&ShipCore::ApplyBuffer> apply([&](ShipCore* target, ShipCore* releaser,
                                                   const std::vector<std::shared_ptr<BufferData>>& buffs, float rate,
                                                   float randomRate, BuffAction action) {
        // The receiving ship is passed as the releaser too, even when a rival runs the action.
        EXPECT_EQ(target, releaser);
        EXPECT_EQ(rate, 1.0f);
        EXPECT_EQ(randomRate, 0.0f);
        EXPECT_EQ(action, BuffAction::Normal);
        given.emplace_back(target, buffs.at(0)->id);
    });
    struct Case {
        SpaceshipCamp camp;
        std::int32_t spaceshipId;
        Core* actor;
        std::vector<std::pair<ShipCore*, std::int32_t>> expect;
    };
    // Sides are absolute here: Own means the player's army even when the rival acts, and Enemy the
    // other one. Self means the acting ship alone, and a value outside the enumeration reaches
    // nobody.
    const Case cases[] = {
        {SpaceshipCamp::Own, 0, rival, {{mine, 5}, {mate, 5}}}, // the player's army, whoever acts
        {SpaceshipCamp::Own, 77, rival, {{mate, 5}}},
        {SpaceshipCamp::Enemy, 0, mine, {{rival, 5}}},
        {SpaceshipCamp::Self, 0, mate, {{mate, 5}}},
        {static_cast<SpaceshipCamp>(9), 0, mine, {}},
    };
    for (const Case& c : cases) {
        given.clear();
        GainBuff gain;
        gain.buffId = 5;
        gain.spaceshipCamp = c.camp;
        gain.spaceshipId = c.spaceshipId;
        gain.OnAction(c.actor, {});
        EXPECT_EQ(given, c.expect) << static_cast<int>(c.camp);
    }
    // Five rows give four fetches: the unknown side has no candidates, and the two ships of the
    // first row share one fetch.
    EXPECT_EQ(fetched, 4); // fetched again on every call that has candidates

    mate->SetIsDead(true); // a dead ship gets no buff
    given.clear();
    GainBuff gain;
    gain.buffId = 5;
    gain.spaceshipCamp = SpaceshipCamp::Own;
    gain.OnAction(rival, {});
    EXPECT_EQ(given, (std::vector<std::pair<ShipCore*, std::int32_t>>{{mine, 5}}));
}

TEST_F(AIActionsTest, SupportRequestsAndChangeTargetReachFriendsOnTheRadar) {
    Core* self = Own({0, 0, 0});
    Core* mate = Own({30, 0, 0});
    Core* far = Own({400, 0, 0});
    Core* rival = Rival({60, 0, 0});
    // These actions find friends through radar contacts rather than the army list, so a scan must
    // run first. The two contacts are the friends at 30 and 400; the ship itself and the rival are
    // not among them.
    self->Radar()->Initialize(self, 1000.0f);
    self->Radar()->ImmediatelyScan();
    ASSERT_EQ(self->Radar()->GetOwnSpaceShips().size(), 2u);
    mate->SetAiFoeTarget(rival);
    far->SetAiFoeTarget(rival);
    // With a reach of 100 the friend at 30 drops its foe, while the one at 400 keeps it.
    ChangeTarget change;
    change.distance = 100.0f;
    change.OnAction(self, {});
    EXPECT_TRUE(self->Properties()->issueCommand);
    EXPECT_EQ(mate->GetAiFoeTarget(), nullptr);
    EXPECT_TRUE(mate->Properties()->isAcceptChangeTarget);
    EXPECT_EQ(far->GetAiFoeTarget(), rival);
    RequestCure().OnAction(self, {});
    EXPECT_EQ(mate->Properties()->supportActionType, SupportActionType::Cure);
    EXPECT_EQ(mate->GetSupportTarget(), self);
    // Support requests have no distance: the friend at 400 is asked as well.
    RequestAssist().OnAction(self, {});
    EXPECT_EQ(far->Properties()->supportActionType, SupportActionType::Assist);

    // A contact that died since the scan asks for nothing; one at exactly the distance changes target.
    far->SetIsDead(true);
    // The friend at 30 was last asked to assist, so finding Cure on it shows that this request
    // arrived, while the dead contact keeps its old value.
    RequestCure().OnAction(self, {});
    EXPECT_EQ(far->Properties()->supportActionType, SupportActionType::Assist);
    EXPECT_EQ(mate->Properties()->supportActionType, SupportActionType::Cure);
    mate->SetAiFoeTarget(rival);
    // The reach includes its limit, since the friend stands at exactly 30. FilterFriend differs:
    // there a friend at the exact distance is left out.
    change.distance = 30.0f;
    change.OnAction(self, {});
    EXPECT_EQ(mate->GetAiFoeTarget(), nullptr);
}

} // namespace
} // namespace vor::test
